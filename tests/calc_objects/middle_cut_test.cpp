// The middle cut of a picked line by lines and arcs on either side of the click, with both
// buttons, and the cut at crossings of the lines passing a small square: pieces, order, marks.
#include "calc_objects/middle_cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2, uint8_t typ = 1, uint8_t col = 1) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col, d.glp = 3, d.lay = 4;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

Rdata Arc(double cx, double cy, double r, double s = 0, double e = 0, double henpei = 1, double tilt = 0) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = 1, d.col = 1;
  d.ex1 = cx, d.ey1 = cy, d.r = r;
  d.kaisikaku = s, d.syurokaku = e, d.henpei = henpei, d.katamuki = tilt;
  return d;
}

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectPieces(const std::vector<Rdata>& got, const std::vector<Seg>& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].ztyp, DrSen);
    EXPECT_NEAR(got[i].x1, want[i].x1, tol);
    EXPECT_NEAR(got[i].y1, want[i].y1, tol);
    EXPECT_NEAR(got[i].x2, want[i].x2, tol);
    EXPECT_NEAR(got[i].y2, want[i].y2, tol);
  }
}

// One click of the middle cut on a picked line and the pieces it must leave.
struct CutCase {
  const char* what;
  double clickX;
  uint8_t lr;
  std::vector<Rdata> cutters;
  std::vector<Seg> want;
  double tol = 1e-9;
};

std::vector<Rdata> MiddleCut(const Rdata& picked, double x, double y, uint8_t lr, const std::vector<Rdata>& cutters) {
  TSennakanukiobj o(x, y, picked, lr);
  EXPECT_TRUE(o.Hantei());
  for (const Rdata& c : cutters) o.Add(c);
  o.KeiSan();
  return o.NSenData();
}

TEST(MiddleCut, LinesOnEitherSideOfTheClick) {
  // The picked line runs from A (0, 0) to B (100, 0).
  const Rdata h = Line(0, 0, 100, 0, 2, 7);
  const Rdata v30 = Line(30, -10, 30, 10), v70 = Line(70, -10, 70, 10), v10 = Line(10, -10, 10, 10);
  const Rdata v100 = Line(100, -10, 100, 10), v0 = Line(0, -10, 0, 10), v99 = Line(99.999995, -5, 99.999995, 5);
  using Case = CutCase;
  const Case cases[] = {
      {"keep between two crossings", 50, 0, {v30, v70}, {{30, 0, 70, 0}}},
      {"remove between two crossings", 50, 1, {v30, v70}, {{30, 0, 0, 0}, {70, 0, 100, 0}}},
      {"keep without crossings", 50, 0, {}, {{0, 0, 100, 0}}},
      {"remove without crossings", 50, 1, {}, {}},
      {"keep with a crossing on the first half only", 50, 0, {v30}, {{100, 0, 30, 0}}},
      {"keep with a crossing on the second half only", 50, 0, {v70}, {{70, 0, 0, 0}}},
      {"remove with a crossing on the second half only", 50, 1, {v70}, {{100, 0, 70, 0}}},
      {"remove with a crossing on the first half only", 50, 1, {v30}, {{0, 0, 30, 0}}},
      {"remove with the crossing at the second end keeps all", 50, 1, {v100}, {{100, 0, 0, 0}}},
      {"remove with the crossing at the first end keeps all", 50, 1, {v0}, {{0, 0, 100, 0}}},
      {"remove with crossings at both ends keeps all", 50, 1, {v0, v100}, {{0, 0, 100, 0}}},
      // A crossing a hair before the end leaves no sliver of a piece behind.
      {"remove leaves no sliver at an end", 50, 1, {v30, v99}, {{30, 0, 0, 0}}},
      {"the nearest of several on one half", 50, 0, {v10, v30, v70}, {{30, 0, 70, 0}}},
      {"a line through the click cuts the first half", 50, 0, {Line(50, -10, 50, 10), v70},
       {{50, 0, 70, 0}}},
      {"a crossing outside the line is no crossing", 50, 0, {Line(-20, -10, -20, 10)}, {{0, 0, 100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = MiddleCut(h, c.clickX, 3, c.lr, c.cutters);
    ExpectPieces(got, c.want, c.tol);
    for (const Rdata& d : got) {
      EXPECT_EQ(d.typ, 2);  // the picked line's attributes
      EXPECT_EQ(d.col, 7);
      EXPECT_EQ(d.glp, 3);
      EXPECT_EQ(d.lay, 4);
      EXPECT_EQ(d.flg, 0);
    }
  }
}

TEST(MiddleCut, PickFootAndRefusals) {
  // The click's foot on a slanted line decides the halves.
  TSennakanukiobj o(0, 10, Line(0, 0, 10, 10), 0);
  ASSERT_TRUE(o.Hantei());
  EXPECT_NEAR(o.ox, 5, 1e-12);
  EXPECT_NEAR(o.oy, 5, 1e-12);
  // A vertical and a horizontal line take the click's other coordinate.
  TSennakanukiobj v(3, 7, Line(1, 0, 1, 10), 1);
  EXPECT_EQ(v.ox, 1);
  EXPECT_EQ(v.oy, 7);
  // Lines without length, and other kinds, are refused and give nothing.
  for (const Rdata& d : {Line(5, 5, 5, 5), Line(5, 5, 5 + 1e-7, 5 + 1e-7), Arc(0, 0, 5)}) {
    TSennakanukiobj r(5, 5, d, 0);
    EXPECT_FALSE(r.Hantei());
    r.Add(Line(0, 0, 10, 10));
    r.KeiSan();
    EXPECT_TRUE(r.NSenData().empty());
  }
}

TEST(MiddleCut, CirclesArcsAndEllipses) {
  const Rdata h = Line(0, 0, 100, 0);
  using Case = CutCase;
  const Case cases[] = {
      // The click lies inside the circle: one crossing on each half.
      {"circle around the click", 50, 0, {Arc(50, 3, 20)}, {{50 - std::sqrt(391.0), 0, 50 + std::sqrt(391.0), 0}}, 1e-9},
      // A line through the centre meets the circle at corners of its chord polygon (0 and 180
      // degrees); each corner is one crossing, whether the click lies inside or outside.
      {"through the centre, click inside", 55, 0, {Arc(50, 0, 20)}, {{30, 0, 70, 0}}},
      {"through the centre, click outside", 90, 1, {Arc(50, 0, 20)}, {{0, 0, 70, 0}}},
      // The first half enters and leaves the circle: the crossing nearer the click counts.
      {"circle on the first half", 80, 0, {Arc(30, 2, 10)}, {{100, 0, 30 + std::sqrt(96.0), 0}}, 1e-9},
      {"circle on the first half, remove", 80, 1, {Arc(30, 2, 10)}, {{0, 0, 30 + std::sqrt(96.0), 0}}, 1e-9},
      // An upper half-circle (0..180) crossed by both halves of the line.
      {"arc across both halves", 50, 1, {Arc(50, -5, 20, 0, 180)},
       {{50 - std::sqrt(375.0), 0, 0, 0}, {50 + std::sqrt(375.0), 0, 100, 0}}, 1e-9},
      // A lower half-circle does not reach the line.
      {"arc turned away", 50, 0, {Arc(50, -5, 20, 180, 360)}, {{0, 0, 100, 0}}, 1e-9},
      {"circle beyond reach", 50, 0, {Arc(50, 30, 20)}, {{0, 0, 100, 0}}, 1e-9},
      // An ellipse of semi-axes 20 and 10 turned by 90 degrees: crossings at x = 40 and 60.
      {"turned ellipse", 50, 0, {Arc(50, 0, 20, 0, 0, 0.5, 90)}, {{40, 0, 60, 0}}, 1e-6},
      // Semi-axes 10 across and 20 up: the line 15 above the centre lies beyond r but meets it.
      {"tall ellipse", 50, 0, {Arc(50, -15, 10, 0, 0, 2)}, {{50 - std::sqrt(43.75), 0, 50 + std::sqrt(43.75), 0}}, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPieces(MiddleCut(h, c.clickX, 2, c.lr, c.cutters), c.want, c.tol);
  }
}

TEST(CutAtCrossings, SquareTestAndPieces) {
  struct Case {
    const char* what;
    double x, y, a;
    std::vector<Rdata> lines;
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"two crossing lines give four pieces", 50, 0, 2,
       {Line(0, 0, 100, 0), Line(50, -50, 50, 50)},
       {{50, 0, 100, 0}, {0, 0, 50, 0}, {50, 0, 50, 50}, {50, -50, 50, 0}}},
      {"parallel partners only: the line stays whole", 50, 0, 2,
       {Line(0, 0, 100, 0), Line(0, 1, 100, 1)},
       {{0, 0, 100, 0}, {0, 1, 100, 1}}},
      // The second line only touches the square's edge: it is not cut but still cuts the first.
      {"a line outside the open square is a partner only", 50, 0, 2,
       {Line(0, 0, 100, 0), Line(52, -50, 52, 50)},
       {{52, 0, 100, 0}, {0, 0, 52, 0}, {52, -50, 52, 50}}},
      {"three lines through one point", 50, 50, 2,
       {Line(0, 50, 100, 50), Line(50, 0, 50, 100), Line(0, 0, 100, 100)},
       {{50, 50, 100, 50}, {0, 50, 50, 50}, {50, 50, 50, 100}, {50, 0, 50, 50}, {50, 50, 100, 100}, {0, 0, 50, 50}}},
      // An L corner: the crossing is an end of both lines, so each keeps one piece.
      {"crossing at an end makes no zero piece", 0, 0, 2,
       {Line(0, 0, 100, 0), Line(0, 0, 0, 100)},
       {{0, 0, 100, 0}, {0, 0, 0, 100}}},
      {"a line of no length does not pass", 0, 0, 2, {Line(0, 0, 0, 0), Line(-5, -5, 5, 5)}, {{0, 0, 0, 0}, {-5, -5, 5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSennakanukiobj o(c.x, c.y, Rdata{}, 3);
    o.KoHani_a = c.a;
    for (const Rdata& d : c.lines) o.KoAdd(d);
    o.KoAdd(Arc(0, 0, 5));  // not a line: ignored
    EXPECT_EQ(o.MoKazu, static_cast<int32_t>(c.lines.size()) - 1);
    o.kosetuKeiSan();
    ExpectPieces(o.NSenData(), c.want);
    EXPECT_EQ(o.MoKazu, -1);
    EXPECT_TRUE(o.motoData.empty());
  }
}

TEST(CutAtCrossings, MarksOfPiecesAndUntouchedLines) {
  TSennakanukiobj o(50, 0, Rdata{}, 3);
  o.KoHani_a = 2;
  Rdata h = Line(0, 0, 100, 0, 3, 6);
  h.flg = 1;  // the caller's selection mark
  o.KoAdd(h);
  o.KoAdd(Line(50, -50, 50, 50));
  o.KoAdd(Line(0, 40, 100, 40));  // far from the square: returned unchanged
  o.kosetuKeiSan();
  const auto& r = o.NSenData();
  ASSERT_EQ(r.size(), 5u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r[i].flg, 2);
  EXPECT_EQ(r[0].typ, 3);
  EXPECT_EQ(r[0].col, 6);
  EXPECT_EQ(r[4].flg, 0);
  EXPECT_EQ(r[4].y1, 40);
}

TEST(CutAtCrossings, ManyLinesSearchPartnersOnlyFromTheTopHalf) {
  // With more than 11 entries the partners are searched from the top down to (n - 1) / 2 - 1
  // only: a vertical line first, then 14 horizontal ones. The vertical line meets the last
  // horizontal one; the horizontal ones find only parallel partners above the bound.
  TSennakanukiobj o(50, 0, Rdata{}, 3);
  o.KoHani_a = 100;
  o.KoAdd(Line(50, -10, 50, 20));
  for (int k = 0; k < 14; ++k) o.KoAdd(Line(0, k, 100, k));
  o.kosetuKeiSan();
  const auto& r = o.NSenData();
  ASSERT_EQ(r.size(), 16u);
  EXPECT_NEAR(r[0].y1, 13, 1e-9);
  EXPECT_NEAR(r[1].y2, 13, 1e-9);
  for (size_t k = 2; k < r.size(); ++k) EXPECT_EQ(r[k].x1, 0);
}

TEST(CutAtCrossings, TinySquareTakesLinesWhoseFootLiesWithinItsDiagonal) {
  struct Case {
    double y;
    size_t pieces;
  };
  // The horizontal line touches the open square of half width 1e-6 nowhere; at 1e-6 from the
  // click it still passes by its foot, at 1e-5 it does not and only serves as a partner.
  for (const Case& c : {Case{1e-6, 4}, Case{1e-5, 3}}) {
    TSennakanukiobj o(50, c.y, Rdata{}, 3);
    o.KoHani_a = 1e-6;
    o.KoAdd(Line(0, 0, 100, 0));
    o.KoAdd(Line(50, -1, 50, 1));
    o.kosetuKeiSan();
    EXPECT_EQ(o.NSenData().size(), c.pieces);
  }
}

}  // namespace
}  // namespace kelvo
