// The inscribed circle of three points and the circle touching three lines, circles or points:
// the worked cases, the failures reported instead of unasked circles, and random touching checks.
#include "calc_objects/curves/three_condition_circles.h"
#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::CircleElement;
using test::LineElement;

struct Circle {
  double x, y, r;
};

void ExpectCircle(const Rdata& d, const Circle& want, double tol) {
  EXPECT_NEAR(d.ex1, want.x, tol);
  EXPECT_NEAR(d.ey1, want.y, tol);
  EXPECT_NEAR(d.r, want.r, tol);
}

TEST(TEnSeSantenobj, InscribedCirclesAndDegenerateTriangles) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    bool found;
    Circle want;
  };
  const double s2 = std::sqrt(2.0);
  const Case cases[] = {
      {"right triangle", 0, 0, 4, 0, 0, 3, true, {1, 1, 1}},
      {"mean of 45 and 135 is exactly 90", 0, 0, 1, 1, -1, 1, true, {0, 2 - s2, s2 - 1}},
      {"on a line, P3 in the middle: parallel bisectors", 0, 0, 2, 0, 1, 0, false, {0, 0, 0}},
      {"on a line, P2 in the middle", 0, 0, 1, 0, 2, 0, true, {1, 0, 0}},
      {"on a line, P1 in the middle", 0, 0, 1, 0, -1, 0, true, {0, 0, 0}},
      {"P1 equal to P2", 1, 1, 1, 1, 4, 5, false, {0, 0, 0}},
      // P1 and P3 closer than 1e-6 on a slant: the side P1-P3 has no direction to measure to.
      {"P1 and P3 almost together", 0, 0, 5, 1, 3e-7, 4e-7, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEnSeSantenobj o(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
    EXPECT_EQ(o.Keisan(), c.found);
    EXPECT_EQ(o.EnHan, c.found);
    ExpectCircle(o.FEnData, c.want, 1e-9);
    EXPECT_EQ(o.FEnData.ztyp, 0);
    EXPECT_EQ(o.FEnData.col, 0);
    EXPECT_EQ(o.FEnData.henpei, c.found ? 1 : 0);
  }
}

TEST(TEnSeSantenobj, AFailedSecondCallKeepsTheFirstCircle) {
  TEnSeSantenobj o(0, 0, 4, 0, 0, 3);
  ASSERT_TRUE(o.Keisan());
  o.px3 = 1, o.py3 = 0;
  o.px2 = 2;  // now on one line with P3 in the middle
  EXPECT_FALSE(o.Keisan());
  EXPECT_TRUE(o.EnHan);
  ExpectCircle(o.FEnData, {1, 1, 1}, 1e-12);
}

// Distance from a circle to a line element, a circle element (outside or inside) or a point: 0
// when it touches or passes through.
double Gap(const Rdata& d, double px, double py, double cx, double cy, double r) {
  if (d.ztyp == DrSen) {
    return std::fabs(test::DistanceToLine(RSendata{d.x1, d.y1, d.x2, d.y2}, cx, cy) - r);
  }
  if (d.ztyp == Dren) {
    const double c = std::hypot(cx - d.ex1, cy - d.ey1);
    return std::min(std::fabs(c - (r + d.r)), std::fabs(c - std::fabs(r - d.r)));
  }
  return std::fabs(std::hypot(px - cx, py - cy) - r);
}

TEST(TEnSeSanSenobj, WorkedCases) {
  struct Case {
    const char* name;
    Rdata e1, e2, e3;  // kind Drno stands for a point pick
    double x1, y1, x2, y2, x3, y3, r;
    bool found;
    Circle want;
  };
  Rdata pt;
  pt.ztyp = Drno;
  const double s3 = std::sqrt(3.0), in = 4 - 2 * std::sqrt(2.0);
  const Case cases[] = {
      {"three points, free radius", pt, pt, pt, 0, 0, 2, 0, 0, 2, 0, true, {1, 1, std::sqrt(2.0)}},
      {"three points on a line", pt, pt, pt, 0, 0, 1, 0, 2, 0, 0, false, {0, 0, 0}},
      {"two points within 0.01", pt, pt, pt, 0, 0, 0.005, 0.005, 2, 0, 0, false, {0, 0, 0}},
      {"radius 2, third point above", pt, pt, pt, 0, 0, 2, 0, 1, 5, 2, true, {1, s3, 2}},
      {"radius 2, third point below", pt, pt, pt, 0, 0, 2, 0, 1, -5, 2, true, {1, -s3, 2}},
      // Points too far apart for the radius: the stand-in circle is written but is no answer.
      {"radius 0.5, points 2 apart", pt, pt, pt, 0, 0, 2, 0, 0, 2, 0.5, false, {1, 0, 5}},
      {"negative radius", pt, pt, pt, 0, 0, 1, 0, 0, 2, -1, false, {0.5, 0, 4}},
      {"two lines and a point", LineElement(0, 0, 10, 0), LineElement(0, 2, 10, 2), pt, 3, 0, 2, 2, 0, 1, 0, true,
       {1, 1, 1}},
      {"triangle x = 0, y = 0, x + y = 4", LineElement(0, 0, 0, 4), LineElement(0, 0, 4, 0), LineElement(4, 0, 0, 4),
       0, 1, 1, 0, 2, 2, 0, true, {in, in, in}},
      {"two circles and a point", CircleElement(0, 0, 1), CircleElement(5, 0, 1), pt, 1, 0, 4, 0, 2.5, 2, 0, true,
       {2.5, 0.4583333333, 1.5416666667}},
      {"two lines, radius 1", LineElement(0, -5, 0, 5), LineElement(-5, 0, 5, 0), pt, 0, 2, 2, 0, 3, 3, 1, true,
       {1, 1, 1}},
      {"a line and two points", LineElement(-5, 0, 5, 0), pt, pt, 1, 0, 0, 2, 2, 2, 0, true, {1, 1.25, 1.25}},
      {"three parallel lines", LineElement(0, 0, 10, 0), LineElement(0, 1, 10, 1), LineElement(0, 2, 10, 2), 1, 0,
       2, 1, 3, 2, 0, false, {0, 0, 0}},
      {"a point element is no pick", pt, test::CircleElement(0, 0, 1), [] {
         Rdata d;
         d.ztyp = DrTen;
         return d;
       }(), 0, 0, 1, 0, 2, 0, 0, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pick = [](const Rdata& d) { return d.ztyp == Drno ? nullptr : &d; };
    TEnSeSanSenobj o(pick(c.e1), pick(c.e2), pick(c.e3), c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.r);
    EXPECT_EQ(o.Keisan_up(), c.found);
    ExpectCircle(o.FEnData, c.want, 1e-4);
    if (c.found) {
      EXPECT_EQ(o.FEnData.henpei, 1);
    }
  }
}

TEST(TEnSeSanSenobj, ThePreviewNeedsAPointAsThirdPickAndKeepsTheRecordsItWasGiven) {
  const Rdata l1 = LineElement(0, 0, 0, 4), l2 = LineElement(0, 0, 4, 0), l3 = LineElement(4, 0, 0, 4);
  TEnSeSanSenobj lines(&l1, &l2, &l3, 0, 1, 1, 0, 2, 2, 0);
  EXPECT_FALSE(lines.Keisan());
  EXPECT_EQ(lines.FEnData.r, 0);
  EXPECT_TRUE(lines.Keisan_up());

  // A given radius takes no third element: the third pick is a point record.
  TEnSeSanSenobj given(&l1, &l2, &l3, 0, 2, 2, 0, 3, 3, 1);
  EXPECT_EQ(given.ZuData3.ztyp, Drno);
  EXPECT_EQ(given.ZuData3.flg, 202);
  EXPECT_EQ(given.ZuData3.x1, 0);
  EXPECT_TRUE(given.Keisan());
  ExpectCircle(given.FEnData, {1, 1, 1}, 0.1);
  EXPECT_EQ(given.ZuData1.x2, 0);
  EXPECT_EQ(given.ZuData1.y2, 4);
}

TEST(TEnSeSanSenobj, RandomFinalCirclesTouchTheirPicks) {
  std::mt19937 rng(105);
  std::uniform_real_distribution<double> coord(-50, 50), unit(0, 1), radius(0.5, 5);
  const auto along = [&](const Rdata& l) {
    const double t = 0.2 + 0.6 * unit(rng);
    return Tpointdbl{l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1)};
  };
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    // Three lines along the sides of a random triangle, picked on the sides: the inscribed circle.
    const Tpointdbl A{coord(rng), coord(rng)}, B{coord(rng), coord(rng)}, C{coord(rng), coord(rng)};
    const double area = std::fabs((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) / 2;
    const double longest = std::max({std::hypot(B.x - A.x, B.y - A.y), std::hypot(C.x - B.x, C.y - B.y),
                                     std::hypot(A.x - C.x, A.y - C.y)});
    if (area < 0.2 * longest * longest) continue;  // a fair triangle
    const Rdata s[3] = {LineElement(A.x, A.y, B.x, B.y), LineElement(B.x, B.y, C.x, C.y),
                        LineElement(C.x, C.y, A.x, A.y)};
    const Tpointdbl p[3] = {along(s[0]), along(s[1]), along(s[2])};
    TEnSeSanSenobj tri(&s[0], &s[1], &s[2], p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, 0);
    if (tri.Keisan_up()) {
      for (const Rdata& e : s) EXPECT_LT(Gap(e, 0, 0, tri.FEnData.ex1, tri.FEnData.ey1, tri.FEnData.r), 1e-4);
    }

    // Two circles apart, a line and a point: whatever is found touches its picks.
    const Rdata c1 = CircleElement(A.x, A.y, radius(rng)), c2 = CircleElement(B.x, B.y, radius(rng));
    const double ox = C.x, oy = C.y;
    TEnSeSanSenobj two(&c1, &c2, nullptr, c1.ex1 + c1.r, c1.ey1, c2.ex1 - c2.r, c2.ey1, ox, oy, 0);
    if (two.Keisan_up()) {
      const Rdata& f = two.FEnData;
      EXPECT_LT(Gap(c1, 0, 0, f.ex1, f.ey1, f.r), 1e-4);
      EXPECT_LT(Gap(c2, 0, 0, f.ex1, f.ey1, f.r), 1e-4);
      EXPECT_NEAR(std::hypot(ox - f.ex1, oy - f.ey1), f.r, 1e-9);
    }
    const Tpointdbl q = along(s[2]);
    TEnSeSanSenobj mixed(&s[0], &c2, nullptr, p[0].x, p[0].y, c2.ex1, c2.ey1 + c2.r, q.x, q.y, 0);
    if (mixed.Keisan_up()) {
      const Rdata& f = mixed.FEnData;
      EXPECT_LT(Gap(s[0], 0, 0, f.ex1, f.ey1, f.r), 1e-4);
      EXPECT_LT(Gap(c2, 0, 0, f.ex1, f.ey1, f.r), 1e-4);
    }
  }
}

}  // namespace
}  // namespace kelvo
