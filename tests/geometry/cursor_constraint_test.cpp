// Cursor constraints: half-up angle steps, exact axis directions, the fifteen-degree windows
// with their closed and open ends, and the reference-direction axes.
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// A cursor at distance 10 from the origin whose direction is exactly `deg`.
Tpointdbl AtExactAngle(double deg) {
  const double x0 = 10 * std::cos(deg * kDegToRad), y0 = 10 * std::sin(deg * kDegToRad);
  double x = x0;
  for (int i = 0; i < 64; ++i, x = std::nextafter(x, 1e300)) {
    double y = y0;
    for (int j = 0; j < 64; ++j, y = std::nextafter(y, 1e300))
      if (AngleOfVector(0, 0, x, y) == deg) return {x, y};
    y = y0;
    for (int j = 0; j < 64; ++j, y = std::nextafter(y, -1e300))
      if (AngleOfVector(0, 0, x, y) == deg) return {x, y};
  }
  ADD_FAILURE() << "no point found in direction " << deg;
  return {x0, y0};
}

TEST(CursorConstraint, AngleStepRoundsHalfUp) {
  // The cursor lies exactly on the x axis; the base angle puts it at an exact step fraction.
  const Tpointdbl c0{10, 0};
  const Tpointdbl c10 = AtExactAngle(10);
  const struct {
    const char* name;
    Tpointdbl cursor;
    double base, step;
    double wantDeg;
  } cases[] = {
      {"half a step goes up", c0, -7.5, 15, 7.5},
      {"two and a half steps go up, not to even", c0, -37.5, 15, 7.5},
      {"below half stays", c0, -7.4999, 15, 352.5001},
      {"base 30, step 90: n = 4 wraps to 30", c10, 30, 90, 30},
      {"negative step: negative q is truncated", c10, 0, -15, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tpointdbl p = ConstrainToAngleStep(0, 0, c.cursor.x, c.cursor.y, c.base, c.step, 10);
    EXPECT_NEAR(AngleOfVector(0, 0, p.x, p.y), c.wantDeg, 1e-9);
    EXPECT_NEAR(PointDistance(0, 0, p.x, p.y), 10, 1e-12);
  }
}

TEST(CursorConstraint, AngleStepExactPoints) {
  // Length 0: the foot on the constrained direction; an axis direction gives the cursor's
  // coordinate exactly.
  EXPECT_EQ(ConstrainToAngleStep(0, 0, 10, 1, 0, 15, 0), Tpointdbl({10, 0}));
  EXPECT_EQ(ConstrainToAngleStep(1, 1, 2, 9, 0, 15, 0), Tpointdbl({1, 9}));
  // Length 5 along 90 and 180: exact.
  EXPECT_EQ(ConstrainToAngleStep(1, 2, 1.1, 9, 0, 45, 5), Tpointdbl({1, 7}));
  EXPECT_EQ(ConstrainToAngleStep(1, 2, -9, 2.2, 0, 45, 5), Tpointdbl({-4, 2}));
  EXPECT_EQ(ConstrainToAngleStep(1, 2, -9, 2.2, 0, 45, -5), Tpointdbl({6, 2}));
  // Step 0: the cursor; the second variant takes 1e-5 degrees instead.
  EXPECT_EQ(ConstrainToAngleStep(0, 0, 3, 4, 0, 0, 10), Tpointdbl({3, 4}));
  const Tpointdbl p = ConstrainToAngleStep2(0, 0, 3, 4, 0, 0, 10);
  EXPECT_NEAR(p.x, 6, 1e-5);
  EXPECT_NEAR(p.y, 8, 1e-5);
  const Tpointdbl f = ConstrainToAngleStep2(0, 0, 3, 4, 0, 0, 0);
  EXPECT_NEAR(f.x, 3, 1e-5);
  EXPECT_NEAR(f.y, 4, 1e-5);
}

TEST(CursorConstraint, FifteenDegreeWindows) {
  const Tpointdbl a7 = AtExactAngle(7);
  const Tpointdbl a7b = AtExactAngle(7.0001);
  const Tpointdbl a97 = AtExactAngle(97);
  const double d1 = std::sqrt(101.0);
  const struct {
    const char* name;
    Tpointdbl cursor;
    Tpointdbl want;
    double tol;
  } cases[] = {
      {"just above the axis keeps x", {10, 1}, {10, 0}, 0},
      {"just below the axis keeps the distance", {10, -1}, {d1, 0}, 0},
      {"exactly 7 keeps x", a7, {a7.x, 0}, 0},
      {"7.0001 goes to 15 at the distance", a7b,
       {10 * std::cos(15 * kDegToRad), 10 * std::sin(15 * kDegToRad)}, 1e-12},
      {"97 still keeps y", a97, {0, a97.y}, 0},
      {"near 180 keeps x", {-10, 1}, {-10, 0}, 0},
      {"near 270 keeps y", {0.5, -10}, {0, -10}, 0},
      {"45", {5, 5.2}, {std::sqrt(52.04) * std::cos(45 * kDegToRad), std::sqrt(52.04) * std::sin(45 * kDegToRad)}, 1e-12},
      {"exactly 360 counts below the axis", {10, -1e-18}, {10, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tpointdbl p = ConstrainDirection(1, 0, 0, c.cursor.x, c.cursor.y, 0);
    EXPECT_NEAR(p.x, c.want.x, c.tol);
    EXPECT_NEAR(p.y, c.want.y, c.tol);
  }
}

TEST(CursorConstraint, ReferenceAxesAndFreeMode) {
  const double d31 = std::sqrt(10.0);
  const struct {
    const char* name;
    double R;
    Tpointdbl cursor, want;
  } cases[] = {
      {"R 0: near x", 0, {3, 1}, {3, 0}},
      {"R 0: near y", 0, {1, 3}, {0, 3}},
      {"R 0: near -x", 0, {-3, -1}, {-3, 0}},
      {"R 0: near -y", 0, {1, -3}, {0, -3}},
      {"R 0: below the axis keeps the distance", 0, {3, -1}, {d31, 0}},
      // Rotated references: offsets along R's own axes, every direction in a sector.
      {"R 90: near -x of the drawing is R's -y", 90, {-1, 3}, {0, 3}},
      {"R 90: near +x of the drawing", 90, {3, 1}, {3, 0}},
      {"R 30: a direction just below R keeps the distance along R", 30, {10, 1},
       {std::sqrt(101.0) * std::cos(30 * kDegToRad), std::sqrt(101.0) * std::sin(30 * kDegToRad)}},
      {"R 45: projected on R's axis", 45, {3, 4}, {3.5, 3.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tpointdbl p = ConstrainDirection(2, 0, 0, c.cursor.x, c.cursor.y, c.R);
    EXPECT_NEAR(p.x, c.want.x, 1e-12);
    EXPECT_NEAR(p.y, c.want.y, 1e-12);
  }
  // R = 0 turns exactly: no trigonometry.
  EXPECT_EQ(ConstrainDirection(2, 1, 1, 4.3, 2.1, 0), Tpointdbl({4.3, 1}));
  // Within 1e-4 of the base in both axes: the base, in every mode.
  for (uint8_t mode : {0, 1, 2})
    EXPECT_EQ(ConstrainDirection(mode, 1, 1, 1.0001, 0.9999, 0), Tpointdbl({1, 1}));
  EXPECT_EQ(ConstrainDirection(0, 1, 1, 3, 7, 0), Tpointdbl({3, 7}));
  EXPECT_EQ(ConstrainDirection(5, 1, 1, 3, 7, 0), Tpointdbl({3, 7}));
}

}  // namespace
}  // namespace kelvo
