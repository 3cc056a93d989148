#include "calc_objects/dimensions/angle_measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

struct AngleCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3;
  bool han;
  bool wantHan;
  double wantStart, wantEnd, wantAngle, wantRadius;
};

// A point at `deg` degrees, distance 10 from the origin.
double Px(double deg) { return 10 * std::cos(deg * 0.017453292519943295); }
double Py(double deg) { return 10 * std::sin(deg * 0.017453292519943295); }

TEST(AngleMeasure, TableOfDirectionsArcsAndSigns) {
  const AngleCase cases[] = {
      {"quarter counter-clockwise", 0, 0, 10, 0, 0, 10, true, true, 0, 90, 90, 10},
      {"quarter measured clockwise", 0, 0, 10, 0, 0, 10, false, false, 90, 0, -270, 10},
      {"start at the vertex", 0, 0, 0, 0, 0, 10, true, true, 0, 90, 90, 0},
      {"end on the start ray", 0, 0, 10, 0, 20, 0, true, false, 0, 0, 0, 10},
      // The direction switches within 4 degrees of the start ray, across the 0/360 seam too; the
      // value keeps the sign of the arc shown in this call.
      {"1 to 359 switches clockwise", 0, 0, Px(1), Py(1), Px(359), Py(359), true, false, 1, 359, 358, 10},
      {"359 to 1 switches counter-clockwise", 0, 0, Px(359), Py(359), Px(1), Py(1), false, true, 1, 359, -358,
       10},
      {"next call after the switch", 0, 0, Px(1), Py(1), Px(359), Py(359), false, false, 359, 1, -2, 10},
      {"far from the ray keeps the direction", 0, 0, 10, 0, Px(200), Py(200), true, true, 0, 200, 200, 10},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TKakuSokuteiobj m;
    m.Keisan(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.han);
    EXPECT_EQ(m.FHan, c.wantHan);
    EXPECT_EQ(m.FEnData.ztyp, Dren);
    EXPECT_NEAR(m.FEnData.kaisikaku, c.wantStart, 1e-9);
    EXPECT_NEAR(m.FEnData.syurokaku, c.wantEnd, 1e-9);
    EXPECT_NEAR(m.FKakudokeka, c.wantAngle, 1e-9);
    EXPECT_NEAR(m.FEnData.r, c.wantRadius, 1e-12);
    EXPECT_EQ(m.FEnData.ex1, c.x1);
    EXPECT_EQ(m.FEnData.henpei, 1.0);
    EXPECT_EQ(m.FEnData.typ, 1);
    EXPECT_EQ(m.FEnData.col, 1);
    EXPECT_EQ(m.FEnData.glp, 1);
    EXPECT_EQ(m.FEnData.lay, 1);
  }
}

// The value and the arc of one call always agree: the sign follows the arc's direction even in
// the call that switches the direction (formerly -358 beside an arc of 358).
TEST(AngleMeasure, ValueAgreesWithArcInTheSwitchingCall) {
  for (double end = 355; end < 360; end += 0.5) {
    TKakuSokuteiobj m;
    m.Keisan(0, 0, Px(1), Py(1), Px(end), Py(end), true);
    double sweep = m.FEnData.syurokaku - m.FEnData.kaisikaku;
    if (sweep < 0) sweep += 360;
    EXPECT_NEAR(m.FKakudokeka, sweep, 1e-9) << end;
  }
}

}  // namespace
}  // namespace kelvo
