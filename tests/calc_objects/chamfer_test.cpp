// Chamfers of two lines: straight and arc chamfers by set-back or face, the L notch and the
// fillet by radius; refused sizes, and tangency over random corners.
#include "calc_objects/corner.h"

#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::ExpectLine;

constexpr double kSqrt3 = 1.7320508075688772;

// Two lines, each with the point where it was picked. The pick decides which side of the corner is
// kept, so it is as much a part of a case as the ends.
struct Pair {
  RSendata l0, l1;
  double p0x, p0y, p1x, p1y;
};

Ttremingobj Loaded(const Pair& in, double box = 0.5) {
  Ttremingobj o(in.p0x, in.p0y, in.p1x, in.p1y, box, 0);
  // The two lines get different attribute numbers, so a test can tell whether a trimmed line kept
  // its own: typ 2 comes from the first line and lay 9 from the second. The last argument is the
  // slot.
  o.Seninput(in.l0.x1, in.l0.y1, in.l0.x2, in.l0.y2, 2, 3, 4, 5, 0);
  o.Seninput(in.l1.x1, in.l1.y1, in.l1.x2, in.l1.y2, 6, 7, 8, 9, 1);
  return o;
}

// What a refusal has to leave: both lines as they were entered, and no chamfer line, arc or
// removed part. Attributes are compared too, since whole records are checked.
void ExpectUnchanged(const Ttremingobj& o) {
  EXPECT_EQ(o.FKekaTyp, kKekaNoCorner);
  EXPECT_EQ(o.FKekasendata[0], o.sendata[0]);
  EXPECT_EQ(o.FKekasendata[1], o.sendata[1]);
  EXPECT_EQ(o.FKekasendata[2], RSendata{});
  EXPECT_EQ(o.FKekaendata[0], Renkodata{});
  EXPECT_EQ(o.Delsendata[0], RSendata{});
}

// The corner is at the origin and both legs are 10 long, picked halfway. The second corner has the
// same legs at 60 degrees, where set-back and face length are equal because the cut-off triangle
// is equilateral.
const Pair kRightAngle{{10, 0, 0, 0}, {0, 10, 0, 0}, 5, 0, 0, 5};
const Pair kSixty{{10, 0, 0, 0}, {5, 5 * kSqrt3, 0, 0}, 5, 0, 2.5, 2.5 * kSqrt3};

// r0 and r1 run from the kept far end to the point where the chamfer begins, and `face` joins
// those two points. For the arc kinds the face is still expected, as the chord of the arc.
struct ChamferCase {
  const char* name;
  Pair in;
  uint8_t type;
  double size;
  RSendata r0, r1, face;
  Renkodata arc;  // r 0: no arc expected
};

// Kinds 2 and 3 both take the set-back. At 60 degrees set-back 2 gives the radius 2 * tan 30 = 2 /
// sqrt 3 with the centre at (2, 2 / sqrt 3). The concave arc is that fillet mirrored in the face,
// which moves the centre to (1, 1 / sqrt 3), and at a right angle to the corner itself.
TEST(Chamfer, KindsAtARightAndASixtyDegreeCorner) {
  const ChamferCase cases[] = {
      {"set-back", kRightAngle, 0, 2, {10, 0, 2, 0}, {0, 10, 0, 2}, {2, 0, 0, 2}, {}},
      {"face length", kRightAngle, 1, 2 * std::sqrt(2.0), {10, 0, 2, 0}, {0, 10, 0, 2},
       {2, 0, 0, 2}, {}},
      {"concave arc centred on the corner", kRightAngle, 3, 2, {10, 0, 2, 0}, {0, 10, 0, 2},
       {2, 0, 0, 2}, {0, 0, 2, 1, 0, 90, 0}},
      {"fillet on the far corner of the square", kRightAngle, 2, 2, {10, 0, 2, 0},
       {0, 10, 0, 2}, {2, 0, 0, 2}, {2, 2, 2, 1, 180, 270, 0}},
      {"face length at 60 degrees", kSixty, 1, 3, {10, 0, 3, 0}, {5, 5 * kSqrt3, 1.5, 1.5 * kSqrt3},
       {3, 0, 1.5, 1.5 * kSqrt3}, {}},
      {"concave arc at 60 degrees", kSixty, 3, 2, {10, 0, 2, 0}, {5, 5 * kSqrt3, 1, kSqrt3},
       {2, 0, 1, kSqrt3}, {1, 1 / kSqrt3, 2 / kSqrt3, 1, 330, 90, 0}},
      {"fillet at 60 degrees", kSixty, 2, 2, {10, 0, 2, 0}, {5, 5 * kSqrt3, 1, kSqrt3},
       {2, 0, 1, kSqrt3}, {2, 2 / kSqrt3, 2 / kSqrt3, 1, 150, 270, 0}},
      {"lines that do not reach are extended first", {{3, 0, 10, 0}, {0, 4, 0, 10}, 5, 0, 0, 5},
       0, 2, {10, 0, 2, 0}, {0, 10, 0, 2}, {2, 0, 0, 2}, {}},
      {"crossing lines keep their picked sides", {{-10, 0, 10, 0}, {0, -10, 0, 10}, 5, 0, 0, 5},
       0, 2, {10, 0, 2, 0}, {0, 10, 0, 2}, {2, 0, 0, 2}, {}},
      {"a foot on the corner point has direction 0", {{-10, 0, 5, 0}, {0, 10, 0, 0}, 0, 3, 0, 5},
       0, 2, {5, 0, 2, 0}, {0, 10, 0, 2}, {2, 0, 0, 2}, {}},
      {"arc kind with size 0 is a sharp corner", kRightAngle, 2, 0, {10, 0, 0, 0}, {0, 10, 0, 0},
       {0, 0, 0, 0}, {}},
      {"set-back 0 is a sharp corner", kRightAngle, 0, 0, {10, 0, 0, 0}, {0, 10, 0, 0},
       {0, 0, 0, 0}, {}},
      {"face 0 is a sharp corner", kSixty, 1, 0, {10, 0, 0, 0}, {5, 5 * kSqrt3, 0, 0},
       {0, 0, 0, 0}, {}},
  };
  for (const ChamferCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in);
    o.KeisanMentori(c.type, c.size, 1.0);
    ASSERT_EQ(o.FKekaTyp, kKekaCorner);
    ExpectLine(o.FKekasendata[0], c.r0);
    ExpectLine(o.FKekasendata[1], c.r1);
    ExpectLine(o.FKekasendata[2], c.face);
    EXPECT_EQ(o.FKekasendata[0].typ, 2);  // trimmed lines keep their attributes
    EXPECT_EQ(o.FKekasendata[1].lay, 9);
    EXPECT_EQ(o.FKekasendata[2].typ, 0);  // the chamfer line gets none here
    if (c.arc.r == 0) {
      // Only the arc kinds are checked for the missing arc; for kinds 0 and 1 the arc record is
      // left unexamined.
      if (c.type >= 2) { EXPECT_EQ(o.FKekaendata[0].r, 0); }
      continue;
    }
    const Renkodata& a = o.FKekaendata[0];
    EXPECT_NEAR(a.x, c.arc.x, 1e-9);
    EXPECT_NEAR(a.y, c.arc.y, 1e-9);
    EXPECT_NEAR(a.r, c.arc.r, 1e-9);
    EXPECT_NEAR(a.kaisikaku, c.arc.kaisikaku, 1e-9);
    EXPECT_NEAR(a.syurokaku, c.arc.syurokaku, 1e-9);
    EXPECT_EQ(a.henpei, 1.0);
    EXPECT_EQ(a.katamuki, 0);
    EXPECT_EQ(a.typ, 1);
    EXPECT_EQ(a.lay, 1);
  }
}

TEST(Chamfer, CollinearLinesAreJoinedAndParallelLinesLeftAlone) {
  for (uint8_t type : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(static_cast<int>(type));
    Ttremingobj joined = Loaded({{0, 0, 10, 0}, {5, 0, 20, 0}, 1, 0, 6, 0});
    // Kind 4 reads its sizes from these two members and not from the argument. With valid sizes
    // set, a refusal of the parallel lines can only come from their position.
    joined.MentoriB = joined.MentoriD = 1;
    joined.KeisanMentori(type, 1, 1);
    EXPECT_EQ(joined.FKekaTyp, kKekaJoined);
    ExpectLine(joined.FKekasendata[0], {0, 0, 20, 0});
    Ttremingobj parallel = Loaded({{0, 0, 10, 0}, {0, 5, 10, 5}, 1, 0, 1, 5});
    parallel.MentoriB = parallel.MentoriD = 1;
    parallel.KeisanMentori(type, 1, 1);
    ExpectUnchanged(parallel);
  }
}

// A set-back must be shorter than both legs, and equal length is refused too, as nothing of the
// leg would remain. Face 20 at a right angle needs a set-back of 20 / sqrt 2 = 14.1 on legs of 10.
// In the case without length the line is picked beyond its end at the corner, so the kept part
// shrinks to a point.
TEST(Chamfer, DegenerateSizesAreRefused) {
  const struct {
    const char* name;
    Pair in;
    uint8_t type;
    double size;
  } cases[] = {
      {"set-back longer than the leg", kRightAngle, 0, 12},
      {"set-back equal to the leg", kRightAngle, 0, 10},
      {"set-back longer than the shorter leg", {{10, 0, 0, 0}, {0, 3, 0, 0}, 5, 0, 0, 2}, 2, 4},
      {"negative set-back", kRightAngle, 0, -1},
      {"negative arc set-back", kRightAngle, 3, -1},
      {"face wider than the corner allows", kRightAngle, 1, 20},
      {"kept leg without length", {{0, 0, -10, 0}, {0, -10, 0, 10}, 5, 1, 0, 5}, 1, 1},
      {"size that is not a number", kRightAngle, 2, std::nan("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in);
    o.KeisanMentori(c.type, c.size, 1.0);
    ExpectUnchanged(o);
  }
}

// Sizes are divided by the scale: 150 and 100 at scale 50 give the same notch as 3 and 2 at scale
// 1. B is measured along the first line and D along the second.
TEST(LChamfer, NotchOfTwoSizes) {
  for (const double scale : {1.0, 50.0}) {
    SCOPED_TRACE(scale);
    Ttremingobj o = Loaded(kRightAngle);
    o.MentoriB = 3 * scale;
    o.MentoriD = 2 * scale;
    // The size argument 99 would exceed both legs; the notch must come out right regardless,
    // because kind 4 does not use it.
    o.KeisanMentori(4, 99, scale);
    ASSERT_EQ(o.FKekaTyp, kKekaCorner);
    ExpectLine(o.FKekasendata[0], {10, 0, 3, 0});
    ExpectLine(o.FKekasendata[1], {0, 10, 0, 2});
    ExpectLine(o.FKekasendata[2], {3, 0, 3, 2});  // length D
    ExpectLine(o.FKekasendata[3], {0, 2, 3, 2});  // length B
    // The first line already ends at the corner, so the removed part has no length.
    ExpectLine(o.Delsendata[0], {0, 0, 0, 0});
    EXPECT_EQ(o.FKekaendata[0], Renkodata{});
  }
}

TEST(LChamfer, KeptEndFollowsThePickBox) {
  const struct {
    const char* name;
    Pair in;
    RSendata r0, del0;
  } cases[] = {
      {"start nearer the corner, picked away from it: far end kept",
       {{3, 0, 10, 0}, {0, 10, 0, 0}, 5, 0, 0, 5}, {10, 0, 1, 0}, {3, 0, 0, 0}},
      {"start is the far end: kept", {{10, 0, 3, 0}, {0, 10, 0, 0}, 5, 0, 0, 5}, {10, 0, 1, 0},
       {3, 0, 0, 0}},
      {"picked within the box of the near end: the gap is kept",
       {{3, 0, 10, 0}, {0, 10, 0, 0}, 3.2, 0, 0, 5}, {3, 0, 1, 0}, {10, 0, 0, 0}},
      {"crossing, picked on the end side", {{-10, 0, 10, 0}, {0, 10, 0, 0}, 5, 0, 0, 5},
       {10, 0, 1, 0}, {-10, 0, 0, 0}},
      {"crossing, picked on the start side", {{-10, 0, 10, 0}, {0, 10, 0, 0}, -5, 0, 0, 5},
       {-10, 0, -1, 0}, {10, 0, 0, 0}},
      {"a box holding the corner keeps the start", {{10, 0, -10, 0}, {0, 10, 0, 0}, -0.2, 0, 0, 5},
       {10, 0, 1, 0}, {-10, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in, 0.5);
    // With both sizes 1 the kept part ends one unit from the corner on the side of the kept end:
    // at x 1 or at x -1.
    o.MentoriB = o.MentoriD = 1;
    o.KeisanMentori(4, 0, 1.0);
    ASSERT_EQ(o.FKekaTyp, kKekaCorner);
    ExpectLine(o.FKekasendata[0], c.r0);
    ExpectLine(o.Delsendata[0], c.del0);
  }
}

TEST(LChamfer, DegenerateSizesAreRefused) {
  const struct {
    const char* name;
    double b, d, scale;
    double box;
    Pair in;
  } cases[] = {
      {"both sizes 0", 0, 0, 1, 0.5, kRightAngle},
      {"one size 0", 3, 0, 1, 0.5, kRightAngle},
      {"size longer than the leg", 12, 2, 1, 0.5, kRightAngle},
      {"negative size", -3, 2, 1, 0.5, kRightAngle},
      {"scale 0", 3, 2, 0, 0.5, kRightAngle},
      {"point-sized box on a start lying on the corner", 3, 2, 1, 0,
       {{0, 0, 10, 0}, {0, 10, 0, 0}, 0, 0, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in, c.box);
    o.MentoriB = c.b;
    o.MentoriD = c.d;
    o.KeisanMentori(4, 0, c.scale);
    ExpectUnchanged(o);
    // ExpectUnchanged does not look at the fourth line, which the notch fills with its second
    // side, so it is checked here.
    EXPECT_EQ(o.FKekasendata[3], RSendata{});
  }
}

TEST(RoundChamfer, FilletOfAGivenRadius) {
  // The right-angle corner with its lines entered in the other order. The arc must not depend on
  // that order, while the trimmed lines follow it.
  const Pair swapped{{0, 10, 0, 0}, {10, 0, 0, 0}, 0, 5, 5, 0};
  const struct {
    const char* name;
    Pair in;
    double r;
    RSendata r0, r1;
    Renkodata arc;
  } cases[] = {
      {"right angle", kRightAngle, 2, {10, 0, 2, 0}, {0, 10, 0, 2}, {2, 2, 2, 1, 180, 270, 0}},
      {"picks in the other order give the same arc", swapped, 2, {0, 10, 0, 2}, {10, 0, 2, 0},
       {2, 2, 2, 1, 180, 270, 0}},
      {"radius 0 is a sharp corner", kRightAngle, 0, {10, 0, 0, 0}, {0, 10, 0, 0}, {}},
      {"crossing lines: arc between the kept parts", {{-10, 0, 10, 0}, {0, -10, 0, 10}, -5, 0, 0,
       5}, 1, {-10, 0, -1, 0}, {0, 10, 0, 1}, {-1, 1, 1, 1, 270, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in);
    o.KeisanMentori(5, c.r, 1.0);
    ASSERT_EQ(o.FKekaTyp, kKekaCorner);
    ExpectLine(o.FKekasendata[0], c.r0);
    ExpectLine(o.FKekasendata[1], c.r1);
    // Expects the removed part to run from the end that was not kept to the corner. Each
    // coordinate is chosen by comparison with the kept end: for the crossing line kept at x -10
    // this gives 10. The fixed 0, 0 requires every case in this table to have its corner at the
    // origin.
    ExpectLine(o.Delsendata[0], {c.in.l0.x1 == c.r0.x1 ? c.in.l0.x2 : c.in.l0.x1,
                                 c.in.l0.y1 == c.r0.y1 ? c.in.l0.y2 : c.in.l0.y1, 0, 0});
    const Renkodata& a = o.FKekaendata[0];
    EXPECT_NEAR(a.x, c.arc.x, 1e-9);
    EXPECT_NEAR(a.y, c.arc.y, 1e-9);
    // Compared exactly, because kind 5 gets the radius as input; in kinds 2 and 3 it is derived
    // and needs a tolerance.
    EXPECT_EQ(a.r, c.arc.r);
    EXPECT_NEAR(a.kaisikaku, c.arc.kaisikaku, 1e-9);
    EXPECT_NEAR(a.syurokaku, c.arc.syurokaku, 1e-9);
    EXPECT_EQ(o.FKekasendata[2], RSendata{});
  }
}

TEST(RoundChamfer, RadiusThatFitsAWideCornerWithAShortLeg) {
  // 120-degree corner whose first kept part is only 1.1 long: the fillet of radius 1 touches
  // it 0.577 from the corner and fits.
  const Pair wide{{1.1, 0, 0, 0}, {-2.5, 2.5 * kSqrt3, 0, 0}, 0.8, 0, -1, kSqrt3};
  Ttremingobj o = Loaded(wide);
  o.KeisanMentori(5, 1, 1.0);
  ASSERT_EQ(o.FKekaTyp, kKekaCorner);
  const Renkodata& a = o.FKekaendata[0];
  EXPECT_NEAR(a.x, 1 / kSqrt3, 1e-9);
  EXPECT_NEAR(a.y, 1, 1e-9);
  EXPECT_NEAR(o.FKekasendata[0].x2, 1 / kSqrt3, 1e-9);
  // The distance to the second line must equal the radius as well, which together with the
  // centre's height of 1 above the first line proves tangency to both.
  EXPECT_NEAR(test::DistanceToLine(wide.l1, a.x, a.y), 1, 1e-9);
}

TEST(RoundChamfer, RadiusThatDoesNotFitIsRefused) {
  const Pair swapped{{0, 10, 0, 0}, {10, 0, 0, 0}, 0, 5, 5, 0};
  for (const Pair& in : {kRightAngle, swapped}) {
    // At a right angle the fillet touches each line at its radius from the corner, so 10 would use
    // up the whole leg and is refused like 12.
    for (const double r : {12.0, 10.0, -2.0, std::nan("")}) {
      SCOPED_TRACE(r);
      Ttremingobj o = Loaded(in);
      o.KeisanMentori(5, r, 1.0);
      ExpectUnchanged(o);
    }
  }
  // A kept part without length has no direction to move by the radius: no centre.
  Ttremingobj zeroLeg = Loaded({{0, 0, -10, 0}, {0, -10, 0, 10}, 5, 1, 0, 5});
  zeroLeg.KeisanMentori(5, 2, 1.0);
  ExpectUnchanged(zeroLeg);
}

// Random corners: two lines leaving a common corner in random directions, picked on their
// far halves, with a size that fits both legs.
struct RandomCorner {
  Pair in;
  // halfAngle is in degrees and is half the opening between the legs, so it lies between 10 and
  // 80.
  double leg0, leg1, halfAngle;
};

RandomCorner MakeCorner(std::mt19937& rng) {
  // The opening stays between 20 and 160 degrees, away from the nearly parallel lines that would
  // be joined or left alone instead of getting a corner.
  std::uniform_real_distribution<double> coord(-100, 100), ang(0, 360), open(20, 160),
      leg(5, 50);
  const double sx = coord(rng), sy = coord(rng);
  const double a0 = ang(rng), a1 = a0 + (rng() % 2 ? 1 : -1) * open(rng);
  const double l0 = leg(rng), l1 = leg(rng);
  double e0x, e0y, e1x, e1y, p0x, p0y, p1x, p1y;
  test::CirclePoint(sx, sy, l0, a0, e0x, e0y);
  test::CirclePoint(sx, sy, l1, a1, e1x, e1y);
  test::CirclePoint(sx, sy, 0.7 * l0, a0, p0x, p0y);
  test::CirclePoint(sx, sy, 0.7 * l1, a1, p1x, p1y);
  // Folds the difference of the directions into 0 to 180, whichever way the second leg was turned.
  const double between = std::fabs(std::remainder(a1 - a0, 360.0));
  return {{{e0x, e0y, sx, sy}, {e1x, e1y, sx, sy}, p0x, p0y, p1x, p1y}, l0, l1, between / 2};
}

double Sweep(const Renkodata& a) {
  // An arc that passes direction 0 ends at a smaller angle than it starts: from 270 to 0 gives
  // -270 and, after the added turn, 90.
  double s = a.syurokaku - a.kaisikaku;
  if (s < 0) s += 360;
  return s;
}

TEST(ChamferIdentities, FilletArcsAreTangentToBothLines) {
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 400; ++trial) {
    const RandomCorner c = MakeCorner(rng);
    const double half = c.halfAngle * 0.017453292519943295;
    // A fillet touches the lines at r / tan(half) from the corner. Limiting that to 0.9 of the
    // shorter leg gives this largest radius, so a refusal is never the right answer here. For legs
    // of 10 at a right angle it is 9.
    const double fitRadius = 0.9 * std::min(c.leg0, c.leg1) * std::tan(half);
    const double r = std::uniform_real_distribution<double>(0.01, 1.0)(rng) * fitRadius;
    for (const uint8_t type : {2, 5}) {
      // Kind 2 takes the set-back, kind 5 the radius.
      const double size = type == 2 ? r / std::tan(half) : r;
      Ttremingobj o = Loaded(c.in);
      o.KeisanMentori(type, size, 1.0);
      ASSERT_EQ(o.FKekaTyp, kKekaCorner) << "trial " << trial << " kind " << int(type);
      const Renkodata& a = o.FKekaendata[0];
      // Rounding grows with the size of the coordinates, and the corners lie up to 100 units from
      // the origin, so the tolerance grows with the centre.
      const double tol = 1e-8 * (1 + std::fabs(a.x) + std::fabs(a.y));
      ASSERT_NEAR(a.r, r, tol);
      ASSERT_NEAR(test::DistanceToLine(c.in.l0, a.x, a.y), a.r, tol);
      ASSERT_NEAR(test::DistanceToLine(c.in.l1, a.x, a.y), a.r, tol);
      // The arc runs between the two tangent points, where the trimmed lines end, and bulges
      // towards the corner (less than a half turn).
      double sx, sy, ex, ey;
      test::CirclePoint(a.x, a.y, a.r, a.kaisikaku, sx, sy);
      test::CirclePoint(a.x, a.y, a.r, a.syurokaku, ex, ey);
      const RSendata& t0 = o.FKekasendata[0];
      const RSendata& t1 = o.FKekasendata[1];
      // Which line the arc starts on depends on the side to which the corner opens, so the start
      // is first matched with the second line's end and the other tangent point is then expected
      // on the first.
      const bool forward = std::hypot(sx - t1.x2, sy - t1.y2) < 1e-6;
      ASSERT_NEAR(forward ? ex : sx, t0.x2, 1e-6);
      ASSERT_NEAR(forward ? ey : sy, t0.y2, 1e-6);
      ASSERT_NEAR(forward ? sx : ex, t1.x2, 1e-6);
      ASSERT_NEAR(forward ? sy : ey, t1.y2, 1e-6);
      // The radii to the tangent points are perpendicular to the lines, so sweep and opening add
      // up to 180: a 60 degree corner gives an arc of 120.
      ASSERT_NEAR(Sweep(a), 180 - 2 * c.halfAngle, 1e-6);
    }
  }
}

TEST(ChamferIdentities, SetBackAndFaceAgree) {
  std::mt19937 rng(555);
  for (int trial = 0; trial < 300; ++trial) {
    const RandomCorner c = MakeCorner(rng);
    // At most 0.95 of the shorter leg, so both trimmed lines keep some length and the corner
    // cannot be refused.
    const double v = std::uniform_real_distribution<double>(0.05, 0.95)(rng) *
                     std::min(c.leg0, c.leg1);
    Ttremingobj bySide = Loaded(c.in);
    bySide.KeisanMentori(0, v, 1.0);
    ASSERT_EQ(bySide.FKekaTyp, kKekaCorner);
    const RSendata face = bySide.FKekasendata[2];
    ASSERT_NEAR(test::Length(bySide.FKekasendata[0]), c.leg0 - v, 1e-9 * 100);
    ASSERT_NEAR(test::Length(bySide.FKekasendata[1]), c.leg1 - v, 1e-9 * 100);
    Ttremingobj byFace = Loaded(c.in);
    // The face made by the set-back is measured and fed back as the size of kind 1, which must
    // find the same set-back and so the same chamfer line. The tolerance is wider because the
    // length passes through two computations.
    byFace.KeisanMentori(1, test::Length(face), 1.0);
    ASSERT_EQ(byFace.FKekaTyp, kKekaCorner);
    ExpectLine(byFace.FKekasendata[2], face, 1e-7);
  }
}

}  // namespace
}  // namespace kelvo
