// The batch stretch, batch partial erase and arc partial erase objects: where the lines end on
// line and circle bases, which side the range line keeps, the cut between two base lines, and the
// arcs left after an erase between two points or a cut at one point.
#include "calc_objects/batch_line_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// Sets only the type and the ends, the part of the element that describes a line.
Rdata LineBase(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// The defaults, with both angles 0, describe a whole circle: equal angles mean a closed figure,
// not an empty arc.
Rdata CircleBase(double cx, double cy, double r, double s = 0, double e = 0, double henpei = 1) {
  Rdata d;
  d.ztyp = Dren;
  d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = henpei, d.kaisikaku = s, d.syurokaku = e;
  return d;
}

struct Seg {
  double x1, y1, x2, y2;
};

// Order of the ends matters. The default tolerance serves line bases; circle bases are checked
// with 1e-7.
void ExpectLine(const RLinedata& got, const Seg& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x1, want.x1, tol);
  EXPECT_NEAR(got.y1, want.y1, tol);
  EXPECT_NEAR(got.x2, want.x2, tol);
  EXPECT_NEAR(got.y2, want.y2, tol);
}

// The base is x = 10 from y = -5 to 5. The part on the fence's side survives: for a line from 0 to
// 15, a fence at 12 leaves 10..15 and a fence at 5 leaves 0..10. A line that falls short, 0..5,
// has its far end moved to 10.
TEST(BatchStretch, OnALineBase) {
  struct Case {
    const char* name;
    Seg line;
    Seg range;  // equal ends: a single pick point
    Seg want;
  };
  const Case cases[] = {
      {"stretched up to the base", {0, 0, 5, 0}, {4, -1, 4, 1}, {0, 0, 10, 0}},
      {"range beyond the base keeps the far part", {0, 0, 15, 0}, {12, -1, 12, 1}, {10, 0, 15, 0}},
      {"range before the base keeps the near part", {0, 0, 15, 0}, {5, -1, 5, 1}, {0, 0, 10, 0}},
      {"parallel to the base is unchanged", {20, -3, 20, 3}, {4, -1, 4, 1}, {20, -3, 20, 3}},
      {"pick point on the far side", {0, 0, 15, 0}, {13, 4, 13, 4}, {10, 0, 15, 0}},
      {"pick point on the near side", {0, 0, 15, 0}, {2, -4, 2, -4}, {0, 0, 10, 0}},
      {"pick point, line to be stretched", {0, 2, 4, 2}, {1, 0, 1, 0}, {0, 2, 10, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tcommand_a a(LineBase(10, -5, 10, 5), c.range.x1, c.range.y1, c.range.x2, c.range.y2);
    a.Add(2, 3, 4, 5, c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    a.keisan();
    // Fichi counts the added lines, and the result list is one longer because slot 0 is not used.
    // Both are asserted before slot 1 is read.
    ASSERT_EQ(a.Fichi, 1);
    ASSERT_EQ(a.FSinsikuatoLine.size(), 2u);
    const RLinedata& r = a.FSinsikuatoLine[1];
    ExpectLine(r, c.want);
    // The first four arguments of Add are type, colour, glp and layer, and they reach the result
    // unchanged.
    EXPECT_EQ(r.typ, 2);
    EXPECT_EQ(r.col, 3);
    EXPECT_EQ(r.glp, 4);
    EXPECT_EQ(r.lay, 5);
  }
}

// The base is replaced by 100 chords, so exact crossings are found only at chord ends. The lines
// along x = 0 meet the circle at 90 and 270 degrees, both multiples of the 3.6 degree step. In the
// middle of a chord the crossing would lie about 0.005 inside the circle, far beyond the
// tolerance.
TEST(BatchStretch, OnACircleBase) {
  struct Case {
    const char* name;
    Rdata base;
    Seg line;
    Seg range;
    Seg want;
  };
  const Case cases[] = {
      {"outside, kept end below", CircleBase(0, 0, 10), {0, -20, 0, -15}, {-1, -17, 1, -17}, {0, -20, 0, -10}},
      {"through, range inside: the chord part", CircleBase(0, 0, 10), {0, -20, 0, 20}, {-1, 0, 1, 0},
       {0, 10, 0, -10}},
      {"through, range below: up to the near crossing", CircleBase(0, 0, 10), {0, -20, 0, 20}, {-1, -15, 1, -15},
       {0, -20, 0, -10}},
      {"missing the circle is unchanged", CircleBase(0, 0, 10), {20, -5, 20, 5}, {15, 0, 25, 0}, {20, -5, 20, 5}},
      {"an arc crossed once", CircleBase(0, 0, 10, 0, 180), {0, -20, 0, 20}, {-1, 15, 1, 15}, {0, 10, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tcommand_a a(c.base, c.range.x1, c.range.y1, c.range.x2, c.range.y2);
    EXPECT_TRUE(a.Sen_EnHan);
    EXPECT_EQ(a.kizyunLine.size(), 100u);
    a.Add(1, 1, 0, 0, c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    a.keisan();
    ExpectLine(a.FSinsikuatoLine[1], c.want, 1e-7);
  }
}

TEST(BatchStretch, ALineThroughAChordEndCrossesOnceThere) {
  // The line runs through the end shared by chords 10 and 11 and through the centre; the fence
  // across the centre keeps the part inside the circle.
  Tcommand_a probe(CircleBase(0, 0, 10), 0, 0, 1, 0);
  // Takes the chord end from an object's own list, so the line passes through exactly the stored
  // coordinates and not a separately rounded copy.
  const double vx = probe.kizyunLine[11].x1, vy = probe.kizyunLine[11].y1;
  // The fence is the direction of the chord end turned by 90 degrees, so it passes through the
  // centre at a right angle to the line.
  Tcommand_a a(CircleBase(0, 0, 10), -vy, vx, vy, -vx);
  // The line runs from 2v to -2v and crosses the circle at v and -v. The opposite point is a chord
  // end too, 39.6 + 180 = 61 * 3.6 degrees, so both crossings are met by two chords each.
  a.Add(1, 1, 0, 0, 2 * vx, 2 * vy, -2 * vx, -2 * vy);
  a.keisan();
  ExpectLine(a.FSinsikuatoLine[1], {-vx, -vy, vx, vy}, 1e-7);
}

// The first keisan runs on an empty batch and leaves only the unused slot 0. Lines may still be
// added afterwards and computed by a second call.
TEST(BatchStretch, ManyLinesKeepTheirSlotsAndNothingAddedComputesNothing) {
  Tcommand_a a(LineBase(10, -50, 10, 50), 4, -100, 4, 100);
  a.keisan();
  EXPECT_EQ(a.FSinsikuatoLine.size(), 1u);
  // The colour i + 1 marks each line, so a result in the wrong slot shows up even where the
  // geometry is right. The heights run from 0 to 12, well within the base's -50 to 50.
  for (int i = 0; i < 5; ++i) a.Add(1, static_cast<uint8_t>(i + 1), 0, 0, 0, i * 3.0, 5, i * 3.0);
  a.keisan();
  ASSERT_EQ(a.FSinsikuatoLine.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    ExpectLine(a.FSinsikuatoLine[static_cast<size_t>(i) + 1], {0, i * 3.0, 10, i * 3.0});
    EXPECT_EQ(a.FSinsikuatoLine[static_cast<size_t>(i) + 1].col, i + 1);
  }
  a.clear();
  EXPECT_EQ(a.Fichi, 0);
}

// A point offers nothing to stretch to or trim at, yet the line still gets its result slot, with
// its ends unchanged.
TEST(BatchStretch, APointBaseLeavesLinesAlone) {
  Rdata point;
  point.ztyp = DrTen;
  Tcommand_a a(point, 4, -1, 4, 1);
  a.Add(1, 1, 0, 0, 0, 0, 5, 0);
  a.keisan();
  ExpectLine(a.FSinsikuatoLine[1], {0, 0, 5, 0});
}

TEST(BatchStretch, SinglePickWithACircleBaseKeepsThePickSide) {
  // The fence runs through the pick point across the radius: lines toward the circle keep the
  // side the point lies on.
  Tcommand_a a(CircleBase(0, 0, 10), 0, -15, 0, -15);
  // The line points at the circle from below and stops at -16. Its far end moves to the first
  // crossing at y = -10, not to the one at y = 10.
  a.Add(1, 1, 0, 0, 0, -20, 0, -16);
  a.keisan();
  ExpectLine(a.FSinsikuatoLine[1], {0, -20, 0, -10}, 1e-7);
}

// The pieces follow the direction of the added line. For -5..15 the piece at the left comes first,
// for 15..-5 the one at the right, and both outer pieces start at their crossing and run outward.
// A line that meets only one base is returned whole.
TEST(BatchPartialErase, BetweenTwoBaseLines) {
  struct Case {
    const char* name;
    Seg line;
    Seg range;
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"range outside: the outer parts", {-5, 0, 15, 0}, {12, -1, 12, 1}, {{0, 0, -5, 0}, {10, 0, 15, 0}}},
      {"range between: the middle", {-5, 0, 15, 0}, {5, -1, 5, 1}, {{0, 0, 10, 0}}},
      {"reversed line, outer parts", {15, 0, -5, 0}, {12, -1, 12, 1}, {{10, 0, 15, 0}, {0, 0, -5, 0}}},
      {"an end on a base line leaves no piece there", {0, 0, 15, 0}, {12, -1, 12, 1}, {{10, 0, 15, 0}}},
      {"crossing one base only is unchanged", {5, 0, 15, 0}, {12, -1, 12, 1}, {{5, 0, 15, 0}}},
      {"a single pick point between", {-5, 1, 15, 1}, {3, 3, 3, 3}, {{0, 1, 10, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tcommand_b b(0, -5, 0, 5, 10, -5, 10, 5, c.range.x1, c.range.y1, c.range.x2, c.range.y2);
    b.Add(6, 7, 8, 9, c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    b.keisan();
    // Fkazu is the number of pieces, and the list holds one more entry for the unused slot 0.
    ASSERT_EQ(b.Fkazu, static_cast<int32_t>(c.want.size()));
    ASSERT_EQ(b.FSinsikuatoLine.size(), c.want.size() + 1);
    for (size_t i = 0; i < c.want.size(); ++i) {
      ExpectLine(b.FSinsikuatoLine[i + 1], c.want[i]);
      // Each piece of a divided line carries the attributes of the line it came from.
      EXPECT_EQ(b.FSinsikuatoLine[i + 1].col, 7);
    }
  }
}

// An empty `want` means that no arc is left.
struct ArcCase {
  const char* name;
  uint8_t mode;
  double s, e;      // the arc (equal: whole circle)
  double p1, p2;    // directions of the two points
  std::vector<std::pair<double, double>> want;  // results 0..Fkazu
};

// The points are placed 20 from the centre of an arc of radius 10, so the cases depend on
// direction alone.
void RunArcCases(const std::vector<ArcCase>& cases) {
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double k = 0.017453292519943295;
    Tcommand_c t(c.mode, 100 + 20 * std::cos(c.p1 * k), 50 + 20 * std::sin(c.p1 * k), 100 + 20 * std::cos(c.p2 * k),
                 50 + 20 * std::sin(c.p2 * k));
    t.Add(2, 3, 4, 5, 100, 50, 10, 1, c.s, c.e, 0);
    t.keisan();
    // Fkazu is the last index, so one arc gives 0 and none gives -1. The size is cast before the
    // subtraction because an unsigned zero minus one would wrap round.
    ASSERT_EQ(t.Fkazu, static_cast<int32_t>(c.want.size()) - 1);
    for (size_t i = 0; i < c.want.size(); ++i) {
      // The angles are compared without reducing them to one turn, so an end at 0 must be stored
      // as 0 and not as 360.
      EXPECT_NEAR(t.FSinsikuatoEn[i].kaisikaku, c.want[i].first, 1e-9) << i;
      EXPECT_NEAR(t.FSinsikuatoEn[i].syurokaku, c.want[i].second, 1e-9) << i;
      EXPECT_EQ(t.FSinsikuatoEn[i].col, 3);
      EXPECT_EQ(t.FSinsikuatoEn[i].r, 10);
    }
  }
}

// Mode 0 erases counter-clockwise from the first point to the second, so swapping the points keeps
// the other part. On 300..60, the order 350, 10 leaves 10..60 and 300..350, while 10, 350 leaves
// the single arc 350..10.
TEST(ArcPartialErase, BetweenTwoPoints) {
  RunArcCases({
      {"arc, ccw from first to second erased", 0, 0, 90, 30, 60, {{60, 90}, {0, 30}}},
      {"arc, points the other way", 0, 0, 90, 60, 30, {{30, 60}}},
      {"whole circle", 0, 0, 0, 0, 90, {{90, 0}}},
      {"arc across 0", 0, 300, 60, 350, 10, {{10, 60}, {300, 350}}},
      {"arc across 0, the other way", 0, 300, 60, 10, 350, {{350, 10}}},
      {"a point on the arc's start leaves no empty piece", 0, 30, 180, 30, 90, {{90, 180}}},
      {"a point on the arc's end leaves no piece round the figure", 0, 0, 90, 45, 90, {{0, 45}}},
      {"another mode gives nothing", 2, 0, 90, 30, 60, {}},
  });
}

// Mode 1 ignores the order of the points and removes the shorter way between them, even across 0:
// 359 and 1 remove 2 degrees, not 358. A gap reaching past an end only shortens the arc, one
// beside it changes nothing, and one covering it leaves no result.
TEST(ArcPartialErase, CutAtAPointRemovesTheShortGapOnEitherSide) {
  RunArcCases({
      {"arc, first below second", 1, 0, 180, 80, 100, {{100, 180}, {0, 80}}},
      {"arc, first above second", 1, 0, 180, 100, 80, {{100, 180}, {0, 80}}},
      {"whole circle", 1, 0, 0, 80, 100, {{100, 80}}},
      {"whole circle, first above second", 1, 0, 0, 100, 80, {{100, 80}}},
      {"whole circle across 0", 1, 0, 0, 359, 1, {{1, 359}}},
      {"arc across 0, gap across 0", 1, 300, 60, 1, 359, {{1, 60}, {300, 359}}},
      {"gap over the arc's end", 1, 0, 90, 89, 91, {{0, 89}}},
      {"gap over the arc's start", 1, 10, 90, 9, 11, {{11, 90}}},
      {"gap off the arc keeps it whole", 1, 0, 90, 179, 181, {{0, 90}}},
      {"gap covering a tiny arc leaves nothing", 1, 10, 10.5, 9, 12, {}},
  });
}

TEST(ArcPartialErase, EllipseWorksInParametricAngles) {
  // An ellipse 20 x 10 with no tilt: the point at parameter t is (20 cos t, 10 sin t).
  const double k = 0.017453292519943295;
  // On this ellipse the point at parameter 80 is seen from the centre at about 70.6 degrees. A cut
  // made with plain directions would therefore end there and not at 80.
  Tcommand_c t(1, 20 * std::cos(80 * k), 10 * std::sin(80 * k), 20 * std::cos(100 * k), 10 * std::sin(100 * k));
  t.Add(1, 1, 0, 0, 0, 0, 20, 0.5, 0, 0, 0);
  t.keisan();
  // Zero is the index of the only piece, the ellipse from 100 round to 80.
  ASSERT_EQ(t.Fkazu, 0);
  // Looser than in the circle cases because the angle is recovered from the coordinates of the
  // point.
  EXPECT_NEAR(t.FSinsikuatoEn[0].kaisikaku, 100, 1e-6);
  EXPECT_NEAR(t.FSinsikuatoEn[0].syurokaku, 80, 1e-6);
  EXPECT_EQ(t.FSinsikuatoEn[0].henpei, 0.5);
}

}  // namespace
}  // namespace kelvo
