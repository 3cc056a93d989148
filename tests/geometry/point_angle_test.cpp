// Point and angle routines: the one-step wrap, the closed [0, 360] direction range, the exact
// axis path of the polar point, the tolerances of the foot and the decimal truncation with its
// large values.
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

namespace kelvo {
namespace {

TEST(PointAngle, WrapIsOneStepNotModulo) {
  const struct {
    double in, out;
  } cases[] = {{360, 0},     {359.9999, 359.9999}, {-0.5, 359.5}, {720, 360}, {-360, 0},
               {-400, -40},  {725, 365},           {0, 0},        {-720, -360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(NormalizeAngle(c.in), c.out);
    EXPECT_EQ(WrapAngle360Once(c.in), c.out);
  }
}

// The whole wrap lands in [0, 360) from any finite angle, also where one step would give 360
// (a hair below 0) or stay outside (a file's angle many turns out).
TEST(PointAngle, WholeWrapLandsInTheHalfOpenTurn) {
  const struct {
    double in, out;
  } cases[] = {{360, 0}, {-0.5, 359.5}, {720, 0}, {725, 5}, {-360, 0}, {-400, 320}, {-1e-20, 0},
               {359.9999, 359.9999}, {3600.25, 0.25}, {-7200.5, 359.5}, {1e300, std::fmod(1e300, 360.0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WrapAngle360(c.in), c.out);
  }
}

TEST(PointAngle, AngleOfVectorCoversClosedRange) {
  const struct {
    double x1, y1, x2, y2, deg;
  } cases[] = {
      {3, 4, 3, 4, 0}, {0, 0, 0, -1, 270}, {0, 0, -1, 0, 180}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 90},
      // A hair clockwise of the x axis lands on exactly 360 and is not wrapped again.
      {0, 0, 1, -1e-18, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deg);
    EXPECT_EQ(AngleOfVector(c.x1, c.y1, c.x2, c.y2), c.deg);
  }
}

TEST(PointAngle, PolarPointExactOnlyNearZero) {
  for (double a : {360.0, 0.0000005, 0.0, 360.000001}) {
    SCOPED_TRACE(a);
    double x = -1, y = -1;
    PolarPoint(a, 7.3, 1.1, 2.2, x, y);
    EXPECT_EQ(x, 1.1 + 7.3);
    EXPECT_EQ(y, 2.2);
  }
  double x, y;
  PolarPoint(90, 5, 1, 1, x, y);
  EXPECT_EQ(x, 1 + 5 * std::cos(90 * kDegToRad));
  EXPECT_NE(x, 1.0);
  // Just below zero wraps to 359.9999999 and takes the general path.
  PolarPoint(-1e-7, 1, 0, 0, x, y);
  EXPECT_EQ(y, std::sin(-1e-7 * kDegToRad));
  EXPECT_NE(y, 0.0);
}

TEST(PointAngle, RotateOffsetZeroAngleIsExact) {
  double x, y;
  RotateOffset(0, 0.1, 0.7, 1.3, -2.9, x, y);
  EXPECT_EQ(x, 1.3 + 0.1);
  EXPECT_EQ(y, -2.9 + 0.7);
  RotateOffset(90, 1, 0, 0, 0, x, y);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 1, 1e-15);
}

TEST(PointAngle, TurnsNearTheQuarterTurnsAreExact) {
  struct Case {
    double angle;
    Tpointdbl want;  // (4, 2.25) turned about (1.5, -0.5)
  };
  const Case cases[] = {
      {0, {4, 2.25}},       {0.001, {4, 2.25}},      {359.9995, {4, 2.25}}, {360, {4, 2.25}},
      {90, {-1.25, 2}},     {89.9991, {-1.25, 2}},   {180, {-1, -3.25}},    {270.001, {4.25, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(TurnAbout(c.angle, {1.5, -0.5}, {4, 2.25}), c.want);
  }
  // Off the quarter turns by sine and cosine; the point on a circle starts from its rightmost point.
  const Tpointdbl p = TurnAbout(0.0011, {0, 0}, {1, 0});
  EXPECT_NE(p.y, 0);
  EXPECT_NEAR(p.y, std::sin(0.0011 * kDegToRad), 1e-18);
  EXPECT_EQ(PointOnCircleAt(90, {3, 4}, 2), (Tpointdbl{3, 6}));
  EXPECT_EQ(PointOnCircleAt(360.0004, {3, 4}, 2), (Tpointdbl{5, 4}));
  const Tpointdbl q = PointOnCircleAt(30, {3, 4}, 2);
  EXPECT_NEAR(q.x, 3 + std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(q.y, 5, 1e-15);
}

TEST(PointAngle, PerpendicularFootCases) {
  const struct {
    double x1, y1, x2, y2, px, py;
    bool ok;
    double fx, fy;
  } cases[] = {
      {2, 0, 2, 10, 7, 3, true, 2, 3},           // vertical
      {0, 4, 10, 4, 7, 3, true, 7, 4},           // horizontal
      {1, 1, 1, 1, 5, 6, true, 1, 6},            // zero length: caught by the vertical test
      {0, 0, 1e-7, 1e-7, 5, 6, false, -7, -7},   // oblique and too short: untouched
      {10, 10, 0, 0, 4, 0, true, 2, 2},          // ends in decreasing x
      {0, 0, 2, 2, 10, -10, true, 0, 0},         // not limited to the segment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    double x = -7, y = -7;
    EXPECT_EQ(PerpendicularFoot(c.x1, c.y1, c.x2, c.y2, c.px, c.py, x, y), c.ok);
    EXPECT_DOUBLE_EQ(x, c.fx);
    EXPECT_DOUBLE_EQ(y, c.fy);
  }
}

TEST(PointAngle, TruncToDecimals) {
  constexpr double kTwo53 = 9007199254740992.0;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    int32_t digits;
    double x, out;
  } cases[] = {
      // Ordinary values: toward zero, counting up a value just short of the next step.
      {2, 1.23999999, 1.24},
      {2, -1.23999999, -1.24},
      {2, 1.2349, 1.23},
      {0, 2.9995, 3},
      {0, -2.9985, -2},
      {0, -2.9995, -3},
      {3, 0.1239999, 0.124},
      {12, 1.5, 1.5},
      // Large values have no fraction to cut and come back whole, never clamped to 2^63.
      {0, 1e20, 1e20},
      {0, -1e20, -1e20},
      {3, 1e18, 1e18},
      {3, -1e18, -1e18},
      {2, 123456789012345.67, 123456789012345.67},
      {2, -123456789012345.67, -123456789012345.67},
      {0, kInf, kInf},
      {0, -kInf, -kInf},
      {4, -kInf, -kInf},
      // Around 2^53 of the scaled value: below it the fraction is still cut, from it on the value
      // is kept as it is.
      {0, kTwo53, kTwo53},
      {0, -kTwo53, -kTwo53},
      {0, kTwo53 - 1, kTwo53 - 1},
      {0, 2251799813685248.5, 2251799813685248.0},
      {0, -2251799813685248.5, -2251799813685248.0},
      {2, 90000000000000.25, 90000000000000.25},
      {2, 90000000000000.125, 90000000000000.12},
      {2, 100000000000000.25, 100000000000000.25},
      {2, -100000000000000.25, -100000000000000.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.digits << " " << std::setprecision(17) << c.x);
    EXPECT_EQ(TruncToDecimals(c.digits, c.x), c.out);
  }
  EXPECT_TRUE(std::isnan(TruncToDecimals(0, std::nan(""))));
  EXPECT_TRUE(std::isnan(TruncToDecimals(3, std::nan(""))));
}

TEST(PointAngle, OrderPairByValueHalfOpen) {
  const struct {
    double a, b, x, outA, outB;
  } cases[] = {{5, 1, 3, 1, 5}, {5, 1, 5, 5, 1}, {5, 1, 1, 1, 5}, {5, 1, 7, 5, 1},
               {1, 5, 0, 5, 1}, {1, 5, 4.9, 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    double a = c.a, b = c.b;
    OrderPairByValue(a, b, c.x);
    EXPECT_EQ(a, c.outA);
    EXPECT_EQ(b, c.outB);
  }
}

TEST(PointAngle, ExtendLineEnd) {
  double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
  ExtendLineEnd(x1, y1, x2, y2, 5, 2);
  EXPECT_EQ(TpointDblDbl({x1, y1, x2, y2}), TpointDblDbl({0, 0, 10, 0}));
  ExtendLineEnd(x1, y1, x2, y2, 5, 1);
  EXPECT_EQ(x2, 15.0);
  EXPECT_EQ(y2, 0.0);
  x2 = 10;
  ExtendLineEnd(x1, y1, x2, y2, 5, 0);
  EXPECT_DOUBLE_EQ(x1, -5);
  // Direction 180 takes the general path: y is the sine term.
  EXPECT_EQ(y1, 15 * std::sin(180 * kDegToRad));
  EXPECT_NE(y1, 0.0);
  // A zero-length line has direction 0.
  double a = 3, b = 4, c = 3, d = 4;
  ExtendLineEnd(a, b, c, d, 2.5, 1);
  EXPECT_EQ(c, 5.5);
  EXPECT_EQ(d, 4.0);
}

TEST(PointAngle, RandomPolarPointsRoundTrip) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> coord(-1000, 1000), ang(0.001, 359.999), len(0.01, 500);
  for (int i = 0; i < 500; ++i) {
    const double x0 = coord(rng), y0 = coord(rng), a = ang(rng), l = len(rng);
    double x, y;
    PolarPoint(a, l, x0, y0, x, y);
    EXPECT_NEAR(PointDistance(x0, y0, x, y), l, 1e-9);
    EXPECT_NEAR(AngleOfVector(x0, y0, x, y), a, 1e-7);
  }
}

TEST(GeometryRecords, ShortStringCutsAt80) {
  ShortString80 s;
  s.assign(QByteArray(100, 'a'));
  EXPECT_EQ(s.len, 80);
  EXPECT_EQ(s.bytes(), QByteArray(80, 'a'));
  s.assign("MS");
  EXPECT_EQ(s.bytes(), QByteArray("MS"));
}

}  // namespace
}  // namespace kelvo
