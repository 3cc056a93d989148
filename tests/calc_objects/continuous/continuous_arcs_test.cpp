// The arc through three points of the continuous-arc chain, across the 0/360 seam, its refusal
// of points that give no circle, and the chain's step back.
#include "calc_objects/continuous/continuous_arcs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

TEST(ContinuousArcs, TheArcThatPassesTheMiddlePointRunsCounterClockwise) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    double cx, cy, r, start, end;
  } cases[] = {
      {"right to left over the top", 0, 0, 1, 1, 2, 0, 1, 0, 1, 0, 180},
      {"left to right over the top", 2, 0, 1, 1, 0, 0, 1, 0, 1, 0, 180},
      {"under the chord", 0, 0, 1, -1, 2, 0, 1, 0, 1, 180, 0},
      {"across the seam", 0, 0, 3, 4, 0, 10, -2.5, 5, std::sqrt(31.25), 296.5650511770780, 63.43494882292201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRenzokuKoobj k;
    ASSERT_TRUE(k.Keisan(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3));
    const Rdata& d = k.EnData;
    EXPECT_EQ(d.ztyp, Dren);
    EXPECT_NEAR(d.ex1, c.cx, 1e-9);
    EXPECT_NEAR(d.ey1, c.cy, 1e-9);
    EXPECT_NEAR(d.r, c.r, 1e-9);
    EXPECT_NEAR(d.kaisikaku, c.start, 1e-9);
    EXPECT_NEAR(d.syurokaku, c.end, 1e-9);
    EXPECT_EQ(d.henpei, 1);
  }
}

TEST(ContinuousArcs, AStartAHairBelowTheAxisCountsAsZeroDegrees) {
  // Centre (1, 0): the start lies a hair below the x axis, where the direction comes out as 360.
  TRenzokuKoobj k;
  ASSERT_TRUE(k.Keisan(2, -1e-300, 1, 1, 0, 0));
  EXPECT_NEAR(k.EnData.kaisikaku, 0, 1e-9);
  EXPECT_NEAR(k.EnData.syurokaku, 180, 1e-9);
}

TEST(ContinuousArcs, PointsThatGiveNoCircleAreRefusedAndTheChainStepsBack) {
  TRenzokuKoobj k;
  ASSERT_TRUE(k.Add(0, 0, 1, 1, 2, 0));
  const Rdata first = k.EnData;
  for (auto p : {std::array<double, 6>{2, 0, 3, 0, 4, 0}, std::array<double, 6>{2, 0, 2.005, 0.005, 3, 1}}) {
    EXPECT_FALSE(k.Add(p[0], p[1], p[2], p[3], p[4], p[5]));
    EXPECT_EQ(k.kazu, 1);
    EXPECT_EQ(k.EnHozonData.size(), 1u);
    EXPECT_EQ(k.EnData.r, first.r);  // the last arc stays
  }
  ASSERT_TRUE(k.Add(2, 0, 3, 1, 4, 0));
  EXPECT_EQ(k.kazu, 2);
  EXPECT_EQ(k.PointData[1].RDstart.x, 2);
  EXPECT_EQ(k.PointData[1].RKold.y, 1);
  k.Back();
  EXPECT_EQ(k.kazu, 1);
  EXPECT_EQ(k.PointData.size(), 1u);
  k.Back();
  k.Back();  // nothing left: as Cls
  EXPECT_EQ(k.kazu, 0);
  EXPECT_TRUE(k.EnHozonData.empty());
}

}  // namespace
}  // namespace kelvo
