// Circles, arcs and ellipses: per-routine circle and whole-figure tolerances, open and closed
// ends of the on-arc tests, the no-point value and the ellipse intersections near the cursor.
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kelvo {
namespace {

// Implicit value of the tilted ellipse at (x, y): 1 on the curve.
double EllipseValue(double x, double y, double cx, double cy, double rx, double ry, double tilt) {
  const double s = std::sin(-tilt * kDegToRad), c = std::cos(-tilt * kDegToRad);
  const double lx = (x - cx) * c - (y - cy) * s;
  const double ly = (x - cx) * s + (y - cy) * c;
  return lx * lx / (rx * rx) + ly * ly / (ry * ry);
}

double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

TEST(ArcEllipse, RandomEllipsePointsLieOnFigureInAskedDirection) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> ang(0, 360), rad(0.5, 50), fl(0.1, 3), tilt(-90, 400);
  for (int i = 0; i < 1000; ++i) {
    const double rx = rad(rng), ry = rx * fl(rng), t = tilt(rng), a = ang(rng);
    double x, y;
    EllipsePointAtAngle(a, t, rx, ry, 3, -4, x, y);
    EXPECT_NEAR(EllipseValue(x, y, 3, -4, rx, ry, t), 1.0, 1e-9);
    EXPECT_LT(AngleGap(AngleOfVector(3, -4, x, y), a), 1e-7) << a << " " << t;
    // The parametric angle of that direction gives the same point.
    const double p = EllipseParamAngle(a, t, rx, ry);
    double px, py;
    EllipsePointAtParam(p - t, t, rx, ry, 3, -4, px, py);
    EXPECT_NEAR(px, x, 1e-8);
    EXPECT_NEAR(py, y, 1e-8);
  }
}

TEST(ArcEllipse, EllipseParamAngleAddsTiltFromThreshold) {
  const double t0 = std::atan2(4.0, 2.0) * kRadToDeg;  // direction 45 on rx 4, ry 2
  EXPECT_NEAR(EllipseParamAngle(45, 0, 4, 2), t0, 1e-12);
  EXPECT_NEAR(EllipseParamAngle(75, 30, 4, 2), t0 + 30, 1e-12);
  // Tilt below 0.0001 is not added back, though it is subtracted from the direction.
  EXPECT_NEAR(EllipseParamAngle(45, 0.00005, 4, 2), EllipseParamAngle(44.99995, 0, 4, 2), 1e-12);
  double x, y;
  EllipsePointAtParam(450, 0, 4, 2, 1, 1, x, y);  // wrapped once to 90
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  // Exactly 0.0001: the point by parameter is not rotated, the parametric angle gets the tilt.
  EllipsePointAtParam(0, 0.0001, 4, 2, 0, 0, x, y);
  EXPECT_EQ(y, 0.0);
  EllipsePointAtParam(0, 0.00011, 4, 2, 0, 0, x, y);
  EXPECT_GT(y, 0.0);
  EXPECT_NEAR(EllipseParamAngle(90.0001, 0.0001, 4, 2), 90.0001, 1e-9);
}

TEST(ArcEllipse, ArcEndPointsCircleExactAtZero) {
  TpointDblDbl p = ArcEndPoints(1, 2, 5, 300, 90, 60, 1.0);
  EXPECT_EQ(p.x1, 6.0);
  EXPECT_EQ(p.y1, 2.0);
  EXPECT_EQ(p.x2, 1 + 5 * std::cos(150 * kDegToRad));  // 90 + 60
  // Flattening not exactly 1: the parametric path, rotated by the tilt.
  p = ArcEndPoints(0, 0, 4, 90, 0, 90, 0.5);
  EXPECT_NEAR(p.x1, -2, 1e-12);
  EXPECT_NEAR(p.y1, 0, 1e-12);
  EXPECT_NEAR(p.x2, 0, 1e-12);
  EXPECT_NEAR(p.y2, 4, 1e-12);
}

TEST(ArcEllipse, ArcToPointsWholeTurns) {
  std::vector<Tpointdbl> pts(5);
  EXPECT_TRUE(ArcToPoints(pts, 0, 0, 10, 1, 30, 30, 0));
  EXPECT_NEAR(pts[0].x, 10 * std::cos(30 * kDegToRad), 1e-12);
  EXPECT_NEAR(pts[4].x, pts[0].x, 1e-12);
  EXPECT_NEAR(pts[2].x, 10 * std::cos(210 * kDegToRad), 1e-12);
  // start 370, end 10: sweep 0, a whole turn from 0.
  EXPECT_FALSE(ArcToPoints(pts, 0, 0, 10, 1, 370, 10, 0));
  EXPECT_EQ(pts[0].x, 10.0);
  EXPECT_NEAR(pts[1].y, 10, 1e-12);
  // Partial arc with flattening and tilt.
  EXPECT_FALSE(ArcToPoints(pts, 1, 1, 4, 0.5, 0, 180, 90));
  EXPECT_NEAR(pts[0].x, 1, 1e-12);
  EXPECT_NEAR(pts[0].y, 5, 1e-12);
  EXPECT_NEAR(pts[2].x, -1, 1e-12);
  // A single point is not a chain: nothing is written.
  std::vector<Tpointdbl> one(1, {7, 7});
  EXPECT_FALSE(ArcToPoints(one, 0, 0, 10, 1, 0, 90, 0));
  EXPECT_EQ(one[0], Tpointdbl({7, 7}));
}

TEST(ArcEllipse, PointOnArcBoundaries) {
  // A point on the circle r = 10 in an exactly known direction.
  const double px = 10 * std::cos(350 * kDegToRad), py = 10 * std::sin(350 * kDegToRad);
  const double a350 = AngleOfVector(0, 0, px, py);
  const double qx = 10 * std::cos(10 * kDegToRad), qy = 10 * std::sin(10 * kDegToRad);
  const double a10 = AngleOfVector(0, 0, qx, qy);
  struct Case {
    const char* name;
    double start, end, tilt, fl, px, py, tol;
    bool on, on2;
  };
  const Case cases[] = {
      {"across 0: direction 0", 350, 10, 0, 1, 10, 0, 0.1, true, true},
      {"across 0: start itself is off (strict)", a350, 10, 0, 1, px, py, 0.1, false, false},
      {"plain arc: start itself is on", a10, 20, 0, 1, qx, qy, 0.1, true, true},
      {"outside the arc", 10, 20, 0, 1, -10, 0, 0.1, false, false},
      {"whole circle at r - tol: off, on for the snap variant", 45, 45, 0, 1, 9.5, 0, 0.5, false, true},
      {"whole circle inside tol", 45, 405, 0, 1, 9.7, 0, 0.5, true, true},
      {"tilt moves the arc", 0, 20, 90, 1, 0, 10, 0.1, true, true},
      {"flattening 0.995: circle only for the snap variant", 0, 180, 0, 0.995, 0, 9.99, 0.02, false, true},
      {"whole circle whatever the tilt", 300, 300, 60, 1, 10, 0, 0.1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointOnArc(0, 0, 10, c.start, c.end, c.tilt, c.fl, c.px, c.py, c.tol), c.on);
    EXPECT_EQ(PointOnArc2(0, 0, 10, c.start, c.end, c.tilt, c.fl, c.px, c.py, c.tol), c.on2);
  }
  // An end of exactly 360 stays 360, so the arc does not pass 0 and its start is closed.
  const double rx = 10 * std::cos(250 * kDegToRad), ry = 10 * std::sin(250 * kDegToRad);
  const double a250 = AngleOfVector(0, 0, rx, ry);
  EXPECT_TRUE(PointOnArc(0, 0, 10, a250, 360, 0, 1, rx, ry, 0.1));
  EXPECT_TRUE(PointOnArc(0, 0, 10, a250, 360, 0, 1, 10, -1e-18, 0.1));  // direction exactly 360
  EXPECT_FALSE(PointOnArc(0, 0, 10, a250, 360, 0, 1, 10, 0, 0.1));     // direction 0
  // Ellipses go through the chord hit test.
  EXPECT_TRUE(PointOnArc(0, 0, 10, 0, 0, 0, 0.5, 0, 5.05, 0.1));
  EXPECT_FALSE(PointOnArc(0, 0, 10, 0, 0, 0, 0.5, 0, 6, 0.1));
  EXPECT_TRUE(PointOnEllipseArc(0, 0, 10, 0, 0, 30, 0.5, 10 * std::cos(30 * kDegToRad),
                                10 * std::sin(30 * kDegToRad), 0.01));
}

TEST(ArcEllipse, AngleNearWindow) {
  const struct {
    double a1, a2;
    bool near;
    uint8_t side;
  } cases[] = {{355, 1, true, 1},  {355, 2, false, 9}, {2, 355, true, 0},   {100, 107, false, 9},
               {100, 93, true, 0}, {100, 100, true, 1}, {3, 0, true, 0},    {0, 353, true, 0},
               {0, 352.9, false, 9}, {359, 358, true, 0}, {6.9, 13.8, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a1 << " " << c.a2);
    uint8_t side = 9;
    EXPECT_EQ(AngleNear(c.a1, c.a2, side), c.near);
    EXPECT_EQ(side, c.side);
  }
}

TEST(ArcEllipse, LineCircleIntersectionAndNoPoint) {
  const TpointDblDbl none{kNoPoint, kNoPoint, kNoPoint, kNoPoint};
  EXPECT_EQ(LineCircleIntersection(1, 1, 1, 1, 0, 0, 5), none);    // zero length
  EXPECT_EQ(LineCircleIntersection(0, 6, 1, 6, 0, 0, 5), none);    // circle on the right
  EXPECT_EQ(LineCircleIntersection(0, -6, 1, -6, 0, 0, 5), none);  // circle on the left
  TpointDblDbl p = LineCircleIntersection(-10, 3, -9, 3, 0, 0, 5);
  EXPECT_NEAR(p.x1, 4, 1e-12);  // further along the direction first
  EXPECT_NEAR(p.y1, 3, 1e-12);
  EXPECT_NEAR(p.x2, -4, 1e-12);
  p = LineCircleIntersection(0, 5, 1, 5, 0, 0, 5);  // tangent: two equal points
  EXPECT_EQ(p.x1, p.x2);
  EXPECT_EQ(p.y1, p.y2);
}

TEST(ArcEllipse, RandomLineCirclePointsLieOnBoth) {
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> u(-50, 50), rr(1, 40);
  int found = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng), cx = u(rng), cy = u(rng), r = rr(rng);
    const TpointDblDbl p = LineCircleIntersection(x1, y1, x2, y2, cx, cy, r);
    if (p.x1 == kNoPoint) continue;
    ++found;
    const double len = PointDistance(x1, y1, x2, y2);
    for (const auto& [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
      EXPECT_NEAR(PointDistance(cx, cy, x, y), r, 1e-9);
      EXPECT_NEAR(((x - x1) * (y2 - y1) - (y - y1) * (x2 - x1)) / len, 0, 1e-9);
    }
  }
  EXPECT_GT(found, 100);
}

TEST(ArcEllipse, NearestLineArcIntersection) {
  TpointDblDbl r{1, 2, 3, 4};
  NearestLineArcIntersection(5, 5, 5, 5, 10, 0, 0, 0, 0, 0, 1, 0, 0, r);
  EXPECT_EQ(r, TpointDblDbl({1, 2, 3, 4}));  // zero-length line: untouched
  // Both crossings equally far from the cursor: the second one wins.
  NearestLineArcIntersection(-20, 0, 20, 0, 10, 0, 0, 0, 90, 0, 1, 0, 5, r);
  EXPECT_NEAR(r.x1, -10, 1e-12);
  EXPECT_EQ(r.x2, 3.0);  // the second point is not written for a circle
  NearestLineArcIntersection(-20, 0, 20, 0, 10, 0, 0, 0, 90, 0, 1, 9, 1, r);
  EXPECT_NEAR(r.x1, 10, 1e-12);
  // Missing circle: the no-point value.
  NearestLineArcIntersection(-20, 20, 20, 20, 10, 0, 0, 0, 0, 0, 1, 9, 1, r);
  EXPECT_EQ(r.x1, kNoPoint);
  EXPECT_EQ(r.y1, kNoPoint);
  // Ellipse near the cursor's direction.
  NearestLineArcIntersection(0, -20, 0, 20, 10, 0, 0, 0, 0, 0, 0.5, 0.3, 6, r);
  EXPECT_NEAR(r.x1, 0, 1e-9);
  EXPECT_NEAR(r.y1, 5, 1e-3);
  EXPECT_EQ(r.x2, kNoPoint);
  NearestLineArcIntersection(0, -20, 0, 20, 10, 0, 0, 0, 0, 0, 0.5, 10, 0.1, r);
  EXPECT_EQ(r.x1, kNoPoint);
}

TEST(ArcEllipse, CircleCircleIntersection) {
  struct Case {
    const char* name;
    double c[6];
    double p[4];
  };
  const Case cases[] = {
      {"equal centres", {1, 2, 3, 1, 2, 4}, {1, 6, 1, -2}},
      {"first left of base to other", {0, 0, 5, 6, 0, 5}, {3, 4, 3, -4}},
      {"base is the centre with smaller x", {6, 0, 5, 0, 0, 5}, {3, 4, 3, -4}},
      {"vertical: base is the second centre", {0, 0, 5, 0, 6, 5}, {4, 3, -4, 3}},
      // Circles that do not meet: the mirror points on the chord line at sqrt(-q), swapped.
      {"apart: mirror points, swapped", {0, 0, 1, 10, 0, 1}, {5, -std::sqrt(24.0), 5, std::sqrt(24.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TpointDblDbl r = CircleCircleIntersection(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]);
    EXPECT_NEAR(r.x1, c.p[0], 1e-6);
    EXPECT_NEAR(r.y1, c.p[1], 1e-6);
    EXPECT_NEAR(r.x2, c.p[2], 1e-6);
    EXPECT_NEAR(r.y2, c.p[3], 1e-6);
  }
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-50, 50), rr(1, 40);
  for (int i = 0; i < 500; ++i) {
    const double x1 = u(rng), y1 = u(rng), r1 = rr(rng), x2 = u(rng), y2 = u(rng), r2 = rr(rng);
    const double d = PointDistance(x1, y1, x2, y2);
    if (d > r1 + r2 || d < std::fabs(r1 - r2) || d < 1e-3) continue;
    const TpointDblDbl r = CircleCircleIntersection(x1, y1, r1, x2, y2, r2);
    EXPECT_NEAR(PointDistance(x1, y1, r.x1, r.y1), r1, 1e-7);
    EXPECT_NEAR(PointDistance(x2, y2, r.x1, r.y1), r2, 1e-7);
    EXPECT_NEAR(PointDistance(x1, y1, r.x2, r.y2), r1, 1e-7);
    EXPECT_NEAR(PointDistance(x2, y2, r.x2, r.y2), r2, 1e-7);
  }
}

TEST(ArcEllipse, DaenSenKeisanSearchesOnlyNearCursor) {
  TDaenKoten k;
  // The vertical line x = 2 crosses the ellipse (r 10, ry 5) near the top.
  k.DaenSenKeisan(2, -20, 2, 20, 10, 0, 0, 0, 0, 0, 0.5, 2.4, 5.88, 10);
  ASSERT_TRUE(k.FKotenHan);
  EXPECT_NEAR(k.Fkoten_x, 2, 1e-12);
  EXPECT_NEAR(k.Fkoten_y, 5 * std::sqrt(1 - 0.04), 1e-3);
  // The same line seen from a cursor on the far left: nothing, fields hold the line's first end.
  TDaenKoten far;
  far.DaenSenKeisan(2, -20, 2, 20, 10, 0, 0, 0, 0, 0, 0.5, -20, 0, 10);
  EXPECT_FALSE(far.FKotenHan);
  EXPECT_EQ(far.Fkoten_x, 2.0);
  EXPECT_EQ(far.Fkoten_y, -20.0);
}

TEST(ArcEllipse, DaenDaenKeisanNearestCrossing) {
  // Two equal ellipses, the second shifted right: they cross at x = 3 above and below.
  for (double scale : {1.0, 20000.0}) {
    SCOPED_TRACE(scale);
    TDaenKoten k;
    k.DaenDaenKeisan(10, 0, 0, 0, 0, 0, 0.5, 10, 6, 0, 0, 0, 0, 0.5, 3, 6, scale);
    ASSERT_TRUE(k.FKotenHan);
    EXPECT_NEAR(k.Fkoten_x, 3, 0.05);
    EXPECT_NEAR(k.Fkoten_y, 5 * std::sqrt(1 - 0.09), 0.05);
  }
  TDaenKoten none;
  none.Fkoten_x = 42;
  none.DaenDaenKeisan(10, 0, 0, 0, 0, 0, 0.5, 10, 60, 0, 0, 0, 0, 0.5, 30, 0, 1);
  EXPECT_FALSE(none.FKotenHan);
  EXPECT_EQ(none.Fkoten_x, 42.0);
  // Large ellipses crossing at (3e6, about 4.77e6): within both windows, but a crossing more
  // than 1000000 from the cursor is not taken.
  const double yc = 5e6 * std::sqrt(1 - 0.09);
  for (const double gap : {0.5e6, 1.5e6}) {
    SCOPED_TRACE(gap);
    TDaenKoten big;
    big.Fkoten_y = 42;
    big.DaenDaenKeisan(1e7, 0, 0, 0, 0, 0, 0.5, 1e7, 6e6, 0, 0, 0, 0, 0.5, 3e6, yc + gap, 1);
    EXPECT_EQ(big.FKotenHan, gap < 1e6);
    EXPECT_NEAR(big.Fkoten_y, gap < 1e6 ? yc : 42, 1e4);
  }
}

TEST(ArcHitTest, SweepAngle) {
  const struct {
    double s, e, sweep;
  } cases[] = {{10, 10, 0}, {10, 30, 20}, {350, 10, 20}, {0, 360, 360}, {370, 10, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ArcSweepAngle(c.s, c.e), c.sweep);
}

TEST(ArcHitTest, ArcTouchesRectCases) {
  struct Case {
    const char* name;
    double r, fl, start, end, tilt;
    double rect[4];
    bool hit;
  };
  const Case cases[] = {
      {"whole circle through the box", 10, 1, 0, 0, 0, {9.5, -0.5, 10.5, 0.5}, true},
      {"whole circle, corners reversed", 10, 1, 77, 77, 0, {10.5, 0.5, 9.5, -0.5}, true},
      {"circle arc misses a box off its extent", 10, 1, 0, 90, 0, {-10.5, -0.5, -9.5, 0.5}, false},
      {"circle arc, box at its middle", 10, 1, 0, 90, 0, {6.5, 6.5, 7.5, 7.5}, true},
      {"whole ellipse, box on its top", 10, 0.5, 0, 0, 0, {-0.1, 4.9, 0.1, 5.1}, true},
      {"whole ellipse, corners reversed", 10, 0.5, 0, 0, 0, {0.1, 5.1, -0.1, 4.9}, true},
      {"whole ellipse, box far away", 10, 0.5, 30, 30, 0, {100, 100, 101, 101}, false},
      {"whole ellipse, box inside off the curve", 10, 0.5, 0, 0, 0, {-0.1, 3.9, 0.1, 4.1}, false},
      {"tilted whole ellipse", 10, 0.5, 0, 0, 90, {-5.1, -0.1, -4.9, 0.1}, true},
      {"partial arc with an end in the box", 10, 0.5, 90, 180, 0, {-0.1, 4.9, 0.1, 5.1}, true},
      {"partial arc, box on the other half", 10, 0.5, 0, 180, 0, {-0.1, -5.1, 0.1, -4.9}, false},
      {"partial arc passing 0", 10, 0.5, 300, 60, 0, {9.9, -0.1, 10.1, 0.1}, true},
      {"partial arc not near: whole arc chained", 10, 0.5, 0, 180, 0, {-9.9, 0.5, -9.7, 0.9}, true},
      {"zero radius: the centre in the box", 0, 0.5, 0, 0, 0, {-1, -1, 1, 1}, true},
      {"zero radius: the centre outside", 0, 0.5, 0, 0, 0, {1, 1, 2, 2}, false},
      // The box looks about 177 degrees wide from the centre: a once-wrapped window would lie
      // on the far side; the whole ellipse is chained instead.
      {"box wider than 120 degrees from the centre", 10, 0.5, 0, 0, 0, {-50, 1, 50, 20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArcTouchesRect(0, 0, c.r, c.fl, c.start, c.end, c.tilt, c.rect[0], c.rect[1],
                             c.rect[2], c.rect[3]),
              c.hit);
  }
}

// The point in a direction worked out on its own, each call turning the tilt in with its own
// sine and cosine: the model that EllipseDirections, which works them out once per figure, must
// equal bit for bit.
namespace model {
double SinD(double a) { return std::sin(a * kDegToRad); }
double CosD(double a) { return std::cos(a * kDegToRad); }
double Atan2D(double y, double x) { return std::atan2(y, x) * kRadToDeg; }
void Turn(double tilt, double& lx, double& ly) {
  const double s = SinD(tilt), c = CosD(tilt);
  const double rx = lx * c - ly * s;
  const double ry = lx * s + ly * c;
  lx = rx, ly = ry;
}
double ParamOfDirection(double a, double rx, double ry) {
  const int64_t q = static_cast<int64_t>(std::trunc(a / 90.0));
  const double phi = a - 90.0 * static_cast<double>(q);
  if (q % 2 == 0) return 90.0 * static_cast<double>(q) + Atan2D(rx * SinD(phi), ry * CosD(phi));
  return 90.0 * static_cast<double>(q - 1) + NormalizeAngle(Atan2D(ry * SinD(phi), rx * CosD(phi)) + 90.0);
}
void PointAtAngle(double angle, double tilt, double rx, double ry, double cx, double cy, double& x, double& y) {
  const bool unit = std::fabs(rx - 1.0) < 0.001 && std::fabs(ry - 1.0) < 0.001;
  const double a = NormalizeAngle(angle - tilt);
  const double t = unit ? a : ParamOfDirection(a, rx, ry);
  double lx = rx * CosD(t), ly = ry * SinD(t);
  if (unit ? std::fabs(tilt) > 0.0001 : std::fabs(tilt) >= 0.0001) Turn(tilt, lx, ly);
  x = cx + lx, y = cy + ly;
}
}  // namespace model

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

TEST(ArcEllipse, EllipseDirectionsEqualThePointWorkedOutAlone) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> ang(-400, 800), rad(0.001, 60), fl(-1.5, 3), pos(-1e4, 1e4), u(0, 1);
  // Tilts at and around both thresholds, axes at and around the near-unit band, odd values.
  const double tilts[] = {0, 0.0001, -0.0001, 0.00011, 0.00005, 30, -720.25, 1e-300, NAN};
  const double units[] = {1.0, 0.9991, 1.0009, 0.999, 1.001};
  for (int i = 0; i < 4000; ++i) {
    const double tilt = i % 3 ? ang(rng) : tilts[i / 3 % 9];
    double rx = rad(rng), ry = rx * fl(rng);
    if (i % 5 == 0) rx = units[i % 25 / 5], ry = units[(i / 25) % 5];
    if (i % 97 == 0) ry = 0;
    if (i % 101 == 0) rx = -rx;
    const double cx = pos(rng), cy = pos(rng);
    const EllipseDirections figure(tilt, rx, ry, cx, cy);
    const double first = ang(rng), step = u(rng) < 0.5 ? 0.1 : 20.0 / 110;
    for (int k = 0; k <= 12; ++k) {
      const double a = first + k * step;
      double x, y, mx, my, ox, oy;
      figure.Point(a, x, y);
      model::PointAtAngle(a, tilt, rx, ry, cx, cy, mx, my);
      EllipsePointAtAngle(a, tilt, rx, ry, cx, cy, ox, oy);
      ASSERT_TRUE(SameBits(x, mx) && SameBits(y, my)) << i << " " << k << " " << tilt << " " << rx << " " << ry;
      ASSERT_TRUE(SameBits(ox, mx) && SameBits(oy, my)) << i << " " << k;
    }
  }
}

}  // namespace
}  // namespace kelvo
