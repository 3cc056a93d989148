// The point-construction tools: two points, a point on a line and a point on a circle, handed to
// the interrupted command (a two-point line or an arc).
#include "aids_fixture.h"

#include "geometry/point_angle.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::GestureFixture;

// Clicks at the world point with the button.
void Click(GestureFixture& f, TMouseButton button, double x, double y) {
  const TShiftState s = button == mbLeft ? ssLeft : ssRight;
  f.box->MouseDown(button, s, f.X(x), f.Y(y));
  f.box->MouseUp(button, 0, f.X(x), f.Y(y));
}

TEST(PointConstruction, MidpointOfTwoReadPointsCommitsAWaitingLine) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(40, 60, 140, 100);
  b.Dstart = b.Dold = {10, 10};
  b.S_Switch = true;
  b.P_Switch = true;
  b.dtcommand_Stock(dtNitenkan);
  b.S_Switch = true;  // the line keeps its first point across the interruption
  Click(f, mbRight, 40, 60);
  EXPECT_EQ(b.FN_Switch, on1);
  Click(f, mbRight, 140, 100);
  EXPECT_EQ(b.FButonType, dtSen);
  ASSERT_EQ(f.line.committed.size(), 1u);
  EXPECT_EQ(f.line.committed[0].second, (Tpointdbl{90, 80}));
  EXPECT_EQ(b.FN_Switch, _off);
}

TEST(PointConstruction, MidpointBecomesTheFirstPointOfALineWithoutOne) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(40, 60, 140, 100);
  b.dtcommand_Stock(dtNitenkan);
  Click(f, mbRight, 40, 60);
  Click(f, mbRight, 300, 300);  // nothing to read: the step stays
  EXPECT_EQ(b.FButonType, dtNitenkan);
  Click(f, mbRight, 140, 100);
  EXPECT_EQ(b.FButonType, dtSen);
  EXPECT_EQ(b.Dstart, (Tpointdbl{90, 80}));
  EXPECT_TRUE(b.S_Switch);
  EXPECT_TRUE(f.line.committed.empty());
}

TEST(PointConstruction, PointOnAVerticalLineHasExactlyItsX) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(77.25, 10, 77.25, 200);
  b.dtcommand_Stock(dtSenZyouTen);
  Click(f, mbRight, 77.25, 50);  // a right first click does nothing
  EXPECT_EQ(b.FN_Switch, _off);
  Click(f, mbLeft, 77.25, 50);
  ASSERT_EQ(b.FN_Switch, on1);
  Click(f, mbLeft, 120, 93);
  EXPECT_EQ(b.FButonType, dtSen);
  EXPECT_EQ(b.Dstart.x, 77.25);
}

TEST(PointConstruction, PointOnACircleAndItsEditableLayerRule) {
  GestureFixture f;
  TcadBox& b = *f.box;
  b.MyDraw1().Fdata.push_back(test::CircleElement(100, 100, 30));
  b.dtcommand_Stock(dtEnZyouTen);
  Click(f, mbLeft, 130, 100);
  ASSERT_EQ(b.FN_Switch, on1);
  EXPECT_EQ(b.MyDraw1().Fdata[0].flg, 1);  // highlighted by the pick
  Click(f, mbLeft, 170, 100.2);  // to the right of the centre
  EXPECT_NEAR(b.Dstart.x, 130, 0.01);
  EXPECT_NEAR(b.Dstart.y, 100, 0.01);
  EXPECT_EQ(b.MyDraw1().Fdata[0].flg, 0);
  // A point at the centre has direction 0.
  double x = 100, y = 100;
  b.PointOnPickedCircle(x, y);
  EXPECT_EQ(x, 130);
  EXPECT_EQ(y, 100);
  // Shown but not editable: nothing is picked and the tool stays at its first step.
  b.MyDraw1().FRead_Check.fill(1);
  b.dtcommand_Stock(dtEnZyouTen);
  Click(f, mbLeft, 130, 100);
  EXPECT_EQ(b.FN_Switch, _off);
  EXPECT_EQ(b.FButonType, dtEnZyouTen);
}

TEST(PointConstruction, ArcThirdStepTakesItsDirectionFlagAcrossZero) {
  GestureFixture f;
  TcadBox& b = *f.box;
  int released = 0;
  b.handlers().RegisterRelease("dtEnkoKotei_MouseUp", [&](TcadBox&, TShiftState, double, double) { ++released; });
  b.SwitchCommand(dtEnkoKotei, Keep::Everything);
  b.FlgButonType = dtEnkoKotei;
  const auto handBack = [&](double direction) {
    PolarPoint(direction, 50, 100, 100, b.DNold.x, b.DNold.y);
    b.HandBackReadPoint(0, 0, 0);
  };
  b.DNold = {100, 100};
  b.HandBackReadPoint(0, 0, 0);  // the centre
  EXPECT_EQ(b.FB_Switch, on1);
  handBack(355);  // the start direction: both flags set
  EXPECT_EQ(b.FB_Switch, on2);
  EXPECT_TRUE(b.en_han1);
  handBack(2);  // 7 degrees on past 0: the flag stays set
  EXPECT_TRUE(b.en_han1);
  EXPECT_EQ(released, 1);
  b.SunPo.En_f_kaku = 355;
  handBack(350);  // within 7 degrees clockwise: cleared
  EXPECT_FALSE(b.en_han1);
  handBack(358);  // within 7 degrees counter-clockwise: set
  EXPECT_TRUE(b.en_han1);
  b.SunPo.En_f_kaku = 3;
  b.en_han1 = true;
  handBack(358);  // across 0 clockwise: cleared
  EXPECT_FALSE(b.en_han1);
}

TEST(PointConstruction, ADragRecognisedAsAGestureDropsTheClick) {
  GestureFixture f;
  TcadBox& b = *f.box;
  b.MyDraw1().Fdata.push_back(test::CircleElement(100, 100, 30));
  b.dtcommand_Stock(dtEnZyouTen);
  b.MouseDown(mbLeft, ssLeft, f.X(130), f.Y(100));
  b.MouseMove(ssLeft, f.X(130) + 100, f.Y(100) - 100);
  b.MouseUp(mbLeft, 0, f.X(130) + 100, f.Y(100) - 100);
  EXPECT_EQ(b.FN_Switch, _off);
  EXPECT_EQ(f.request, 19);  // the gesture itself ran
  EXPECT_EQ(b.FlgButonType, dtEnZyouTen);
}

}  // namespace
}  // namespace kelvo
