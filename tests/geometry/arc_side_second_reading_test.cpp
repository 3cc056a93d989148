// A second reading of the arc-side rule of the direction-following arcs, written apart from the
// code from its description: the side is set when the cursor's direction lies from 0 up to (not
// including) 7 degrees counter-clockwise of the start, cleared from 7 degrees clockwise (included)
// up to the start, across 0/360 alike, and kept elsewhere.
#include "geometry/arc_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

// The counter-clockwise turn from `from` to `to` in [0, 360), for angles in [0, 360).
double TurnCcw(double from, double to) {
  double d = to - from;
  if (d < 0) d += 360;
  return d;
}

void SecondReading(bool& side, double start, double angle) {
  const double ccw = TurnCcw(start, angle);
  if (ccw < 7) side = true;
  else if (ccw >= 353) side = false;
}

TEST(ArcSideSecondReading, AgreesWithTheRuleOnRandomDirections) {
  std::mt19937_64 rng(52);
  std::uniform_real_distribution<double> any(0, 360), near(-8, 8);
  for (int i = 0; i < 20000; ++i) {
    const double start = any(rng);
    double angle = i % 2 ? any(rng) : start + near(rng);
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    // A turn within rounding of a bound may fall either way in two readings.
    const double t = TurnCcw(start, angle);
    if (std::fabs(t - 7) < 1e-9 || std::fabs(t - 353) < 1e-9 || t < 1e-9 || t > 360 - 1e-9) continue;
    for (const bool before : {false, true}) {
      bool a = before, b = before;
      UpdateArcSide(a, start, angle);
      SecondReading(b, start, angle);
      ASSERT_EQ(a, b) << "start " << start << " angle " << angle << " before " << before;
    }
  }
}

TEST(ArcSideSecondReading, SeamCasesOfTheStartDirection) {
  struct Case {
    double start, angle;
    bool before, after;
  };
  const Case cases[] = {
      {357, 2, false, true},   // across 360 counter-clockwise
      {357, 352, true, false}, // clockwise
      {357, 357, false, true}, // the start itself counts as counter-clockwise
      {3, 358, true, false},   // clockwise across 0
      {0, 7, false, false},    // 7 is outside: kept
      {0, 353, true, false},   // 7 clockwise is inside
      {90, 45, true, true},    // far away: kept
  };
  for (const Case& k : cases) {
    bool side = k.before;
    UpdateArcSide(side, k.start, k.angle);
    EXPECT_EQ(side, k.after) << k.start << " " << k.angle;
  }
}

}  // namespace
}  // namespace kelvo
