// The centre line between two picks (TCyuusinzaobj): every pick combination by ratio and by
// distance, crossing, parallel, collinear and short lines, and the three projections.
#include "calc_objects/centre_line_geometry.h"

#include "construction_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::PointElement;

Rdata Line(double x1, double y1, double x2, double y2) { return test::LineElement(x1, y1, x2, y2); }

// A pick: an element hit, or a free point when `element` is a point element.
struct Pick {
  // Its type decides whether the pick counts as free or as an element hit.
  Rdata element;
  // The picked place. On crossing lines it tells which arm was meant, so it matters beyond the
  // choice of the element.
  double x, y;
};
// The point element sits at the pick itself, so both describe the same place.
Pick Free(double x, double y) { return {PointElement(x, y), x, y}; }
Pick On(const Rdata& element, double x, double y) { return {element, x, y}; }

// The last flag of each pick is true only for something other than a point element, which is how a
// free pick is told from a hit.
TCyuusinzaobj Make(const Pick& a, const Pick& b) {
  return TCyuusinzaobj(a.x, a.y, b.x, b.y, RHiroiData{a.element, true, a.element.ztyp != DrTen},
                       RHiroiData{b.element, true, b.element.ztyp != DrTen});
}

const double kS = 70.71067811865476;  // 100 along 45 degrees

// The four values separate element and element (1), point and element (2), element and point (3),
// and two points (4). Swapping the picks of a mixed pair therefore changes the value.
TEST(CentreLineGeometry, PickCombinationsGiveBan) {
  const Rdata line = Line(0, 0, 10, 0);
  EXPECT_EQ(Make(On(line, 5, 0), On(EllipseElement(0, 9, 2), 0, 7))._Ban, 1);
  EXPECT_EQ(Make(Free(0, 5), On(line, 5, 0))._Ban, 2);
  EXPECT_EQ(Make(On(line, 5, 0), Free(0, 5))._Ban, 3);
  EXPECT_EQ(Make(Free(0, 5), Free(0, 9))._Ban, 4);
}

// The result in Hit_sen is a base point and a second point 100 away in the line's direction.
// Comparing both also fixes which way the line runs.
TEST(CentreLineGeometry, RatioRows) {
  const Rdata ground = Line(-50, 0, 50, 0);
  const Rdata high = EllipseElement(0, 20, 5);
  const Rdata xAxis = Line(-10, 0, 10, 0), yAxis = Line(0, -10, 0, 10);
  // `h` is the share of the gap counted from the first pick, except for a line followed by a
  // point, where it counts from the point. Circles are measured from their edge: between y = 0 and
  // a circle reaching down to 15, a quarter is 3.75 from the line and 11.25 when the circle comes
  // first.
  const struct {
    const char* name;
    Pick a, b;
    double h;
    double base[2], dir[2];
  } cases[] = {
      {"two points: the perpendicular bisector", Free(0, 0), Free(10, 0), 0.5, {5, 0}, {5, 100}},
      {"two points leftwards: across 180 is 90 too", Free(0, 0), Free(-10, 0), 0.5, {-5, 0}, {-5, 100}},
      {"concentric circles", On(EllipseElement(0, 0, 10), 10, 0), On(EllipseElement(0, 0, 4), 4, 0), 0.5, {7, 0}, {7, 100}},
      {"line then circle: a quarter from the foot", On(ground, 3, 0), On(high, 0, 15), 0.25, {0, 3.75}, {-100, 3.75}},
      {"circle then line", On(high, 0, 15), On(ground, 3, 0), 0.25, {0, 11.25}, {-100, 11.25}},
      {"point then circle", Free(0, 20), On(EllipseElement(0, 0, 5), 0, 5), 0.5, {0, 12.5}, {-100, 12.5}},
      {"point then line", Free(0, 20), On(ground, 3, 0), 0.5, {0, 10}, {100, 10}},
      {"circle then point", On(EllipseElement(0, 0, 5), 5, 0), Free(20, 0), 0.5, {12.5, 0}, {12.5, 100}},
      {"line then point: measured from the point", On(ground, 3, 0), Free(0, 20), 0.25, {0, 15}, {100, 15}},
      {"line then point, h 0: at the point", On(ground, 3, 0), Free(0, 20), 0, {0, 20}, {100, 20}},
      {"crossing lines: bisector between the picked arms", On(xAxis, 5, 0), On(yAxis, 0, 5), 0.5, {0, 0}, {kS, kS}},
      {"crossing lines, first on its other arm", On(xAxis, -5, 0), On(yAxis, 0, 5), 0.5, {0, 0}, {-kS, kS}},
      // a = 0, b = 270: the angle of at most 180 runs below the axis and phi is -45, unwrapped.
      {"crossing lines across the zero direction", On(xAxis, 5, 0), On(yAxis, 0, -5), 0.5, {0, 0}, {kS, -kS}},
      {"parallel lines: along the first line", On(Line(0, 0, 10, 0), 5, 0), On(Line(20, 10, 30, 10), 25, 10), 0.5,
       {0, 5}, {100, 5}},
      {"collinear horizontal lines: the common line", On(Line(0, 0, 10, 0), 5, 0), On(Line(20, 0, 30, 0), 25, 0), 0.5,
       {0, 0}, {100, 0}},
      {"collinear oblique lines: the common line", On(Line(0, 0, 10, 10), 5, 5), On(Line(20, 20, 30, 30), 25, 25), 0.5,
       {0, 0}, {kS, kS}},
      {"same oblique line twice: the line itself", On(Line(0, 0, 10, 5), 4, 2), On(Line(0, 0, 10, 5), 8, 4), 0.5,
       {0, 0}, {89.44271909999159, 44.721359549995796}},
      // An oblique line too short for a foot: the construction stays at the free point.
      {"no foot on a tiny line", On(Line(0, 0, 1e-7, 1e-7), 0, 0), Free(5, 5), 0.5, {5, 5}, {5, 105}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row, so no result of an earlier row can remain in Hit_sen.
    TCyuusinzaobj g = Make(c.a, c.b);
    g.Cyusin_SenZa(c.h);
    EXPECT_NEAR(g.Hit_sen.x1, c.base[0], 1e-9);
    EXPECT_NEAR(g.Hit_sen.y1, c.base[1], 1e-9);
    EXPECT_NEAR(g.Hit_sen.x2, c.dir[0], 1e-9);
    EXPECT_NEAR(g.Hit_sen.y2, c.dir[1], 1e-9);
  }
}

TEST(CentreLineGeometry, ShortLinesTakeTheParallelConstruction) {
  const double c = std::cos(0.05 * M_PI / 180), s = std::sin(0.05 * M_PI / 180);
  // |D| about 0.00087 for lines 1 long: parallel, the line runs along the first one.
  TCyuusinzaobj shortPair = Make(On(Line(0, 0, 1, 0), 0.5, 0), On(Line(0, 1, c, 1 + s), 0.5, 1));
  shortPair.Cyusin_SenZa(0.5);
  // Equal heights show that the result follows the first line, which is horizontal.
  EXPECT_NEAR(shortPair.Hit_sen.y1, shortPair.Hit_sen.y2, 1e-12);
  // 100 long in the same directions they cross, far to the left.
  TCyuusinzaobj longPair = Make(On(Line(0, 0, 100, 0), 50, 0), On(Line(0, 1, 100 * c, 1 + 100 * s), 50, 1));
  longPair.Cyusin_SenZa(0.5);
  // The second line rises about 0.00087 per unit from y = 1, so it meets y = 0 near x = -1146.
  EXPECT_LT(longPair.Hit_sen.x1, -1000);
}

// Here the argument is a distance from the first element toward the second, not a share, and it is
// not limited by the gap: from the circle's edge at 5, a distance of 30 gives 35, past the point
// at 20. When the first pick is a line, the result is a shifted copy of it with its own ends, not
// a base point with a direction.
TEST(CentreLineGeometry, DistanceRows) {
  const struct {
    const char* name;
    Pick a, b;
    double k;
    double line[4];
  } cases[] = {
      {"two points", Free(0, 0), Free(10, 0), 3, {3, 0, 3, 100}},
      {"circle then point: beyond the point", On(EllipseElement(0, 0, 5), 5, 0), Free(20, 0), 30, {35, 0, 35, 100}},
      {"line then circle: the offset copy", On(Line(0, 0, 10, 0), 5, 0), On(EllipseElement(5, 20, 2), 5, 18), 3,
       {0, 3, 10, 3}},
      {"line then point on it: the left copy", On(Line(0, 0, 10, 0), 5, 0), Free(5, 0), 3, {0, 3, 10, 3}},
      {"two lines: toward the second's start", On(Line(0, 0, 10, 0), 5, 0), On(Line(0, -20, 10, -20), 5, -20), 3,
       {0, -3, 10, -3}},
      {"point then line", Free(0, 20), On(Line(-5, 0, 5, 0), 0, 0), 3, {0, 17, 100, 17}},
      {"circle then line", On(EllipseElement(0, 20, 5), 0, 15), On(Line(-5, 0, 5, 0), 0, 0), 3, {0, 12, -100, 12}},
      {"two circles", On(EllipseElement(0, 0, 5), 5, 0), On(EllipseElement(30, 0, 5), 25, 0), 3, {8, 0, 8, 100}},
      {"point then circle", Free(0, 0), On(EllipseElement(20, 0, 5), 15, 0), 3, {3, 0, 3, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCyuusinzaobj g = Make(c.a, c.b);
    // The return value is checked along with the geometry; each of these rows must report at least
    // 1.
    EXPECT_GE(g.Cyusin_SenZa2(c.k), 1);
    EXPECT_NEAR(g.Hit_sen.x1, c.line[0], 1e-9);
    EXPECT_NEAR(g.Hit_sen.y1, c.line[1], 1e-9);
    EXPECT_NEAR(g.Hit_sen.x2, c.line[2], 1e-9);
    EXPECT_NEAR(g.Hit_sen.y2, c.line[3], 1e-9);
  }
}

TEST(CentreLineGeometry, Projections) {
  // A vertical offset line gives exact feet.
  TCyuusinzaobj v = Make(On(Line(0, 0, 0, 10), 0, 5), Free(5, 5));
  // Shifts the line x = 0 by 3 toward the free point at x = 5, so the line projected on below is x
  // = 3.
  v.Cyusin_SenZa2(3);
  v.Encyoku_Zakei(7, 4.2);
  EXPECT_EQ(v.Encyoku_x, 3);
  EXPECT_EQ(v.Encyoku_y, 4.2);
  // The crossing with a line; a parallel line keeps the previous point.
  EXPECT_TRUE(v.Encyoku_Zakei_a(0, 0, Line(-10, 2, 10, 4)));
  EXPECT_NEAR(v.Encyoku_x, 3, 1e-12);
  // The given line rises 2 over 20 units, so at x = 3 it stands at 2 + 13 * 0.1 = 3.3.
  EXPECT_NEAR(v.Encyoku_y, 3.3, 1e-12);
  EXPECT_FALSE(v.Encyoku_Zakei_a(0, 0, Line(7, 0, 7, 1)));
  EXPECT_NEAR(v.Encyoku_y, 3.3, 1e-12);
  // The two parallels of the bisector of two points pass through the points: right through P2.
  TCyuusinzaobj m = Make(Free(0, 0), Free(10, 0));
  // Half of the gap of 10 gives the bisector x = 5. Its parallels then lie 5 to either side, and
  // the height 3 of the given position is kept on both.
  m.Cyusin_SenZa(0.5);
  m.Encyoku_FukusenZakei(7, 3);
  EXPECT_NEAR(m.Fukusen_x1, 10, 1e-9);
  EXPECT_NEAR(m.Fukusen_y1, 3, 1e-9);
  EXPECT_NEAR(m.Fukusen_x2, 0, 1e-9);
  EXPECT_NEAR(m.Fukusen_y2, 3, 1e-9);
}

// The count is the distance between the elements divided by the pitch, rounded down and held
// between 1 and 100.
TEST(CentreLineGeometry, IntervalCountAndPointLineDistance) {
  const Rdata a = Line(0, 0, 100, 0), b = Line(0, 10, 100, 10);
  // The picks are only 8.5 apart, which would give 4; the lines are 10 apart, and 10 / 2 = 5.
  EXPECT_EQ(IntervalLineCount(a, b, 2, 50, 1, 50, 9.5), 5) << "the feet, not the picks, are 10 apart";
  EXPECT_EQ(IntervalLineCount(a, b, 4, 50, 0, 50, 10), 2);
  // 10 / 6 is about 1.67, so rounding to the nearest number would give 2 here.
  EXPECT_EQ(IntervalLineCount(a, b, 6, 50, 0, 50, 10), 1);
  // The plain quotient would be 1000; the upper limit takes effect.
  EXPECT_EQ(IntervalLineCount(a, b, 0.01, 50, 0, 50, 10), 100);
  // A pitch of zero gives one interval instead of a division by zero.
  EXPECT_EQ(IntervalLineCount(a, b, 0, 50, 0, 50, 10), 1);
  EXPECT_EQ(IntervalLineCount(PointElement(0, 0), PointElement(0, 7), 2, 0, 0, 0, 7), 3);
  // The point lies far above the upper end at y = 10, yet the distance is 3: it is measured to the
  // infinite line, not to the segment.
  EXPECT_DOUBLE_EQ(PointLineDistance(0, 0, 0, 10, 3, 50), 3);
  EXPECT_DOUBLE_EQ(PointLineDistance(0, 0, 10, 10, 10, 0), std::sqrt(50.0));
  EXPECT_EQ(PointLineDistance(0, 0, 1e-7, 1e-7, 3, 4), 0) << "no foot: the point itself";
}

}  // namespace
}  // namespace kelvo
