// The tangent objects: from a point to a circle, between two circles (kind, tie rules, refusals
// where no tangent exists) and at a position or in a direction, with random touching checks.
#include "calc_objects/curves/tangent_lines.h"
#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::CircleElement;
using test::DistanceToLine;
using test::LineElement;

RSendata Segment(double x1, double y1, double x2, double y2) { return RSendata{x1, y1, x2, y2}; }
template <class T>
RSendata Result(const T& o) { return Segment(o.FSe_x1, o.FSe_y1, o.FSe_x2, o.FSe_y2); }

const double kH = 5 * std::sqrt(3.0) / 2;  // height of the touching points seen from (10, 0) on r 5

TEST(TSesenTenenobj, PicksTheTouchingPointNearerThePickAndP2OnATie) {
  struct Case {
    const char* name;
    double px, py, tx, ty;
    RSendata want;
  };
  const Case cases[] = {
      {"pick above", 2, 4, 10, 0, Segment(10, 0, 2.5, kH)},
      {"pick below", 2, -4, 10, 0, Segment(10, 0, 2.5, -kH)},
      {"pick on the centre: equal distances give P2", 0, 0, 10, 0, Segment(10, 0, 2.5, -kH)},
      {"through point on the circle: zero length", 0, 7, 5, 0, Segment(5, 0, 5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSesenTenenobj o(c.px, c.py, c.tx, c.ty, CircleElement(0, 0, 5, 30, 60));
    ASSERT_TRUE(o.Hantei());
    o.Keisan();
    test::ExpectLine(Result(o), c.want, 1e-7);
  }
}

TEST(TSesenTenenobj, RefusesALineAndAThroughPointInsideTheCircle) {
  TSesenTenenobj line(1, 1, 10, 0, LineElement(0, 0, 5, 5));
  EXPECT_FALSE(line.EnHan);
  EXPECT_FALSE(line.Hantei());
  TSesenTenenobj inside(0, 5, 1, 0, CircleElement(0, 0, 5));
  EXPECT_TRUE(inside.EnHan);
  EXPECT_FALSE(inside.Hantei());
  TSesenTenenobj onCentre(0, 5, 0, 0, CircleElement(0, 0, 5));
  EXPECT_FALSE(onCentre.Hantei());
}

TEST(TSesEnEnenobj, KindTiesSwapsAndNearlyEqualRadii) {
  struct Case {
    const char* name;
    Rdata c1, c2;
    double px1, py1, px2, py2;
    RSendata want;
  };
  const double r2 = 1.00005;
  const Case cases[] = {
      // Radii within 0.0001: the outer tangents touch at a + 90 and a + 270, exactly on the axes.
      {"near-equal radii, picks above", CircleElement(0, 0, 1), CircleElement(10, 0, r2), 0, 2, 10, 2,
       Segment(0, 1, 10, r2)},
      {"near-equal radii, picks below", CircleElement(0, 0, 1), CircleElement(10, 0, r2), 0, -2, 10, -2,
       Segment(0, -1, 10, -r2)},
      // Pick 1 equally far from both circle-1 points: tangent 1 (the upper one, at a + 90).
      {"equal distances give tangent 1", CircleElement(0, 0, 1), CircleElement(10, 0, r2), -3, 0, 7, 0,
       Segment(0, 1, 10, r2)},
      // Pick 2 only chooses the kind: picks at about 170 and 198 degrees give the outer tangents,
      // and pick 1, just above the axis, the upper one although pick 2 lies below.
      {"pick 2 does not choose the tangent", CircleElement(0, 0, 1), CircleElement(10, 0, r2), -3, 0.5, 7, -1,
       Segment(0, 1, 10, r2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSesEnEnenobj o(c.px1, c.py1, c.px2, c.py2, c.c1, c.c2);
    ASSERT_TRUE(o.Hantei());
    o.Keisan();
    test::ExpectLine(Result(o), c.want, 1e-12);
  }

  // The second circle smaller: circles and picks change places and the segment starts on it.
  TSesEnEnenobj swapped(10, 4, 0, 2, CircleElement(10, 0, 3), CircleElement(0, 0, 1));
  EXPECT_EQ(swapped.Kizyunendata1.r, 1);
  EXPECT_EQ(swapped.px1, 0);
  EXPECT_EQ(swapped.py1, 2);
  ASSERT_TRUE(swapped.Hantei());
  swapped.Keisan();
  EXPECT_NEAR(std::hypot(swapped.FSe_x1, swapped.FSe_y1), 1, 1e-12);
  EXPECT_NEAR(std::hypot(swapped.FSe_x2 - 10, swapped.FSe_y2), 3, 1e-12);
  EXPECT_GT(swapped.FSe_y1, 0);
  EXPECT_GT(swapped.FSe_y2, 0);

  // Picks at 350 and 10 degrees differ by 340, not 20: the crossing tangents, which cross the
  // line of the centres.
  const double d = 0.017453292519943295;
  TSesEnEnenobj crossing(2 * std::cos(350 * d), 2 * std::sin(350 * d), 10 + 3 * std::cos(10 * d),
                         3 * std::sin(10 * d), CircleElement(0, 0, 1), CircleElement(10, 0, 2));
  ASSERT_TRUE(crossing.Hantei());
  crossing.Keisan();
  EXPECT_LT(crossing.FSe_y1, 0);
  EXPECT_GT(crossing.FSe_y2, 0);
}

TEST(TSesEnEnenobj, RefusesWhereNoTangentOfTheChosenKindExists) {
  struct Case {
    const char* name;
    Rdata c1, c2;
    double px1, py1, px2, py2;
    bool want;
  };
  const Case cases[] = {
      {"one circle picked twice", CircleElement(0, 0, 2), CircleElement(0, 0, 2), 0, 3, 0, 3, false},
      {"one circle picked twice, far apart", CircleElement(0, 0, 2), CircleElement(0, 0, 2), 0, 3, 0, -3, false},
      {"outer: small circle inside the big one", CircleElement(1, 0, 1), CircleElement(0, 0, 5), 1, 2, 0, 6, false},
      {"outer: touching from inside", CircleElement(4, 0, 1), CircleElement(0, 0, 5), 6, 0, 6, 0, true},
      {"outer: overlapping circles", CircleElement(0, 0, 2), CircleElement(3, 0, 2), 0, 3, 3, 3, true},
      {"crossing: overlapping circles", CircleElement(0, 0, 2), CircleElement(3, 0, 2), 0, 3, 3, -3, false},
      {"crossing: touching circles", CircleElement(0, 0, 2), CircleElement(4, 0, 2), 0, 3, 4, -3, false},
      {"crossing: apart", CircleElement(0, 0, 2), CircleElement(5, 0, 2), 0, 3, 5, -3, true},
      {"a line", CircleElement(0, 0, 2), LineElement(5, 0, 6, 1), 0, 3, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSesEnEnenobj o(c.px1, c.py1, c.px2, c.py2, c.c1, c.c2);
    EXPECT_EQ(o.Hantei(), c.want);
  }
}

TEST(TangentLines, RandomChosenTangentsTouchEveryCircle) {
  std::mt19937 rng(65);
  std::uniform_real_distribution<double> coord(-100, 100), radius(0.5, 40), angle(0, 360);
  for (int i = 0; i < 2000; ++i) {
    const Rdata a = CircleElement(coord(rng), coord(rng), radius(rng));
    Rdata b = CircleElement(coord(rng), coord(rng), radius(rng));
    const double dist = std::hypot(b.ex1 - a.ex1, b.ey1 - a.ey1);
    // A through point outside the first circle.
    const double t = angle(rng) * 0.017453292519943295, far = a.r + 0.5 + radius(rng);
    TSesenTenenobj one(coord(rng), coord(rng), a.ex1 + far * std::cos(t), a.ey1 + far * std::sin(t), a);
    ASSERT_TRUE(one.Hantei());
    one.Keisan();
    EXPECT_NEAR(DistanceToLine(Result(one), a.ex1, a.ey1), a.r, 1e-9);
    EXPECT_NEAR(std::hypot(one.FSe_x2 - a.ex1, one.FSe_y2 - a.ey1), a.r, 1e-9);

    TSesEnEnenobj two(coord(rng), coord(rng), coord(rng), coord(rng), a, b);
    if (!two.Hantei()) {
      // Refused only where the chosen kind has no tangent.
      EXPECT_TRUE(dist <= a.r + b.r || dist < std::fabs(a.r - b.r)) << i;
      continue;
    }
    two.Keisan();
    const RSendata s = Result(two);
    if (test::Length(s) < 1e-6) continue;  // circles touching from inside: the touching point
    EXPECT_NEAR(DistanceToLine(s, two.Kizyunendata1.x, two.Kizyunendata1.y), two.Kizyunendata1.r, 1e-9) << i;
    EXPECT_NEAR(DistanceToLine(s, two.Kizyunendata2.x, two.Kizyunendata2.y), two.Kizyunendata2.r, 1e-9) << i;
  }
}

TEST(TSesSenEnSiteiobj, TangentAtThePositionAndInAGivenDirection) {
  struct Case {
    const char* name;
    double posx, posy, angle;
    bool sitei;
    RSendata want;  // the feet of the start (-3, 0) and the end (4, -9)
  };
  // Circle (1, 2) radius 5: top (1, 7), bottom (1, -3), right (6, 2), left (-4, 2).
  const Case cases[] = {
      {"position on the centre: direction 0, vertical tangent", 1, 2, 0, false, Segment(6, 0, 6, -9)},
      {"position straight above: horizontal tangent", 1, 20, 0, false, Segment(-3, 7, 4, 7)},
      {"angle 0, position above", 3, 9, 0, true, Segment(-3, 7, 4, 7)},
      {"angle 180, position below", 3, -9, 180, true, Segment(-3, -3, 4, -3)},
      {"angle 90, position right", 9, 3, 90, true, Segment(6, 0, 6, -9)},
      {"angle 270, position left", -9, 3, 270, true, Segment(-4, 0, -4, -9)},
      {"angle 0 wrapped from 360", 3, 9, 360, true, Segment(-3, 7, 4, 7)},
      // A position on the diameter in the given direction: the tangent a quarter turn on.
      {"position on the diameter in the direction", 20, 2, 0, true, Segment(-3, 7, 4, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSesSenEnSiteiobj o(c.posx, c.posy, CircleElement(1, 2, 5));
    o.Keisan(-3, 0, 4, -9, c.angle, c.sitei);
    test::ExpectLine(Result(o), c.want, 0);
  }
}

TEST(TSesSenEnSiteiobj, RandomDirectionsTouchTheCircleOnThePositionsSide) {
  std::mt19937 rng(1102);
  std::uniform_real_distribution<double> coord(-50, 50), radius(0.5, 20), angle(0, 360);
  for (int i = 0; i < 1000; ++i) {
    const Rdata c = CircleElement(coord(rng), coord(rng), radius(rng));
    const double px = coord(rng), py = coord(rng), a = angle(rng);
    TSesSenEnSiteiobj o(px, py, c);
    o.Keisan(coord(rng), coord(rng), coord(rng), coord(rng), a, true);
    const RSendata s = Result(o);
    if (test::Length(s) < 1e-3) continue;
    EXPECT_NEAR(DistanceToLine(s, c.ex1, c.ey1), c.r, 1e-9);
    // The tangent lies on the side of the position pick: both on one side of the parallel
    // diameter.
    const double ux = std::cos(a * 0.017453292519943295), uy = std::sin(a * 0.017453292519943295);
    const double side = (px - c.ex1) * -uy + (py - c.ey1) * ux;
    const double line = (s.x1 - c.ex1) * -uy + (s.y1 - c.ey1) * ux;
    if (std::fabs(side) > 1e-6) {
      EXPECT_GT(side * line, 0) << i;
    }
  }
}

}  // namespace
}  // namespace kelvo
