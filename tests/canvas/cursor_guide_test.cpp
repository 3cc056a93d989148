// The cross-line cursor guide: its figure at the axis angles and view scales that matter, the
// ticks, following the pointer without leaving marks, and the shown-in-state rules.
#include "aids_fixture.h"
#include "canvas/preview_layer.h"

#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::AidsFixture;

TRingobj GuideOver(double lx, double ly, double rx, double ry) {
  TRingobj g;
  g.FRleft_x = lx;
  g.FRleft_y = ly;
  g.FRRight_x = rx;
  g.FRRight_y = ry;
  return g;
}

double DirectionOf(const Rdata& d) { return std::atan2(d.y2 - d.y1, d.x2 - d.x1) * 180 / M_PI; }

TEST(CursorGuideFigure, TwoLinesAcrossTheViewAtAxisZero) {
  TRingobj g = GuideOver(0, 0, 200, 100);
  for (double axis : {0.0, 0.00005, 90.0}) {
    g.KeiSan(50, 40, axis, 1, 1);
    ASSERT_EQ(g.FRingData.size(), 2u) << axis;
    const Rdata &h = g.FRingData[0], &v = g.FRingData[1];
    EXPECT_NEAR(h.x1, 0, 1e-9);
    EXPECT_NEAR(h.x2, 200, 1e-9);
    EXPECT_NEAR(h.y1, 40, 1e-9);
    EXPECT_NEAR(h.y2, 40, 1e-9);
    EXPECT_NEAR(v.y1, 0, 1e-9);
    EXPECT_NEAR(v.y2, 100, 1e-9);
    EXPECT_NEAR(v.x1, 50, 1e-9);
    EXPECT_EQ(g.kazu, 1);
  }
}

TEST(CursorGuideFigure, TurnedAxesAreReducedNearZeroAndEndOnTheSideLines) {
  struct Case {
    double axis, direction;
  };
  for (const Case& c : {Case{30, 30}, Case{240, -30}, Case{0.0001, 0.0001}, Case{300, 30}}) {
    TRingobj g = GuideOver(0, 0, 200, 100);
    g.KeiSan(50, 40, c.axis, 1, 1);
    ASSERT_EQ(g.FRingData.size(), 2u) << c.axis;
    const double d0 = DirectionOf(g.FRingData[0]);
    EXPECT_NEAR(std::fmod(d0 - c.direction + 360, 180), 0, 1e-6) << c.axis;
    const double d1 = DirectionOf(g.FRingData[1]);
    EXPECT_NEAR(std::fmod(d1 - c.direction + 360 - 90, 180), 0, 1e-6) << c.axis;
  }
  // At 30 degrees the first line meets the bottom side line first.
  TRingobj g = GuideOver(0, 0, 200, 100);
  g.KeiSan(50, 40, 30, 1, 1);
  EXPECT_NEAR(g.FRingData[0].y1, 0, 1e-9);
  EXPECT_NEAR(g.FRingData[0].y2, 100, 1e-9);
}

TEST(CursorGuideFigure, TicksFromScaleOneWithEveryFifthLong) {
  TRingobj g = GuideOver(0, 0, 100, 50);
  g.ruler.Memori_hyozi = true;
  g.ruler.Memori_Lx = 10;
  g.ruler.Memori_Ly = 10;
  g.KeiSan(50, 20, 0, 0.99, 1);
  EXPECT_EQ(g.FRingData.size(), 2u);
  g.KeiSan(50, 20, 0, 1.0, 1);
  // Left 5, right 5, down 2, up 3.
  ASSERT_EQ(g.FRingData.size(), 2u + 5 + 5 + 2 + 3);
  const auto half = [](const Rdata& d) { return std::fabs(d.y2 - d.y1) / 2; };
  EXPECT_NEAR(half(g.FRingData[2]), 1.0, 1e-12);  // tick 1 of the left arm: short (2 mm / 2)
  EXPECT_NEAR(half(g.FRingData[6]), 2.0, 1e-12);  // tick 5: long
  EXPECT_NEAR(g.FRingData[6].x1, 0, 1e-12);
  // The pitch is a real length: scale 1/100 puts ticks 0.1 apart, limited to what the view shows.
  g.ruler.Memori_totukan = 0;
  g.KeiSan(50, 20, 0, 1.0, 100);
  EXPECT_GT(g.FRingData.size(), 1000u);
  for (size_t i = 2; i < g.FRingData.size(); ++i) EXPECT_LE(std::max(std::fabs(g.FRingData[i].y2 - g.FRingData[i].y1), std::fabs(g.FRingData[i].x2 - g.FRingData[i].x1)), 2.0 + 1e-9);
}

TEST(CursorGuideFigure, NearlyLevelTurnedGuideKeepsItsTicksWithinReach) {
  TRingobj g = GuideOver(0, 0, 100, 50);
  g.ruler.Memori_hyozi = true;
  g.ruler.Memori_Lx = 1;
  g.ruler.Memori_Ly = 1;
  g.KeiSan(50, 20, 0.0002, 2.0, 1);
  // The lines end far away, the ticks stop near the view's farthest corner.
  EXPECT_GT(std::fabs(g.FRingData[0].x1), 1e6);
  EXPECT_LT(g.FRingData.size(), 2u + 4 * 120);
}

// A pointer that moves two pixels every time it is looked at.
struct MovingPointer : test::RecordingPorts {
  mutable int reads = 0;
  bool moving = false;
  QPoint CursorScreenPos() const override {
    ++reads;
    return moving ? QPoint(reads * 2, 0) : QPoint(0, 0);
  }
};

TEST(CursorGuide, FollowsThePointerAndLeavingTakesItOff) {
  ScopedSettings scoped;
  settings().ruler.Memori_hyozi = true;
  settings().ruler.Memori_Lx = 10;
  settings().ruler.Memori_Ly = 10;
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.drawSettings.FRingcol = 0x808080;
  b.FRing_han = 2;
  const QImage before = ShownImage(b).copy();
  for (int i = 0; i < 10; ++i) {
    b.MouseMove(0, 100 + i * 7, 200 - i * 3);
    EXPECT_FALSE(b.Ring_Switch);
    EXPECT_GT(f.Changed(before), 0);
  }
  EXPECT_GT(b.MyRing1.FRingData.size(), 2u);
  b.CMMouseLeave();
  EXPECT_TRUE(b.Ring_Switch);
  EXPECT_EQ(f.Changed(before), 0);
}

TEST(CursorGuide, ARepaintLeavesNoGuideForTheNextMoveToErase) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.drawSettings.FRingcol = 0x808080;
  b.FRing_han = 2;
  b.MouseMove(0, 100, 100);
  b.Paint();  // the window system's repaint: a full pass over the image
  const QImage repainted = ShownImage(b).copy();
  b.MouseMove(0, 140, 120);
  b.CMMouseLeave();
  EXPECT_EQ(f.Changed(repainted), 0);
}

TEST(CursorGuide, APointerThatMovesOnCutsTheFigureToWhatWasDrawn) {
  ScopedSettings scoped;
  settings().ruler.Memori_hyozi = true;
  settings().ruler.Memori_Lx = 5;
  settings().ruler.Memori_Ly = 5;
  MovingPointer ports;
  TcadBox b(ports.ports());
  b.Resize(640, 480);
  b.drawSettings.Color = 0xFFFFFF;
  b.image().fill(Qt::white);
  b.drawSettings.FRingcol = 0x808080;
  b.FRing_han = 2;
  b.Fbairitu = 1;
  b.left_x = b.left_y = 0;
  b.Right_x = b.cadbox_width;
  b.Right_y = b.cadbox_height;
  const QImage before = ShownImage(b).copy();
  ports.moving = true;
  b.MouseMove(0, 300, 200);
  // Drawn: entries 0..3, then the pointer had moved.
  EXPECT_EQ(b.MyRing1.FRingData.size(), 4u);
  ports.moving = false;
  b.MouseMove(0, 320, 210);
  EXPECT_GT(b.MyRing1.FRingData.size(), 4u);
  b.CMMouseLeave();
  const QImage& now = ShownImage(b);
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) changed += now.pixel(x, y) != before.pixel(x, y);
  EXPECT_EQ(changed, 0);
}

TEST(CursorGuide, SettingOneShowsItInRangeStatesOnlyAndReleasesTakeItOff) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.drawSettings.FRingcol = 0x808080;
  b.FRing_han = 1;
  b.SwitchCommand(dtSenDel, Keep::Everything);
  const QImage before = ShownImage(b).copy();
  b.MouseMove(0, 100, 100);
  EXPECT_EQ(f.Changed(before), 0);
  EXPECT_TRUE(b.Ring_Switch);
  b.SwitchCommand(dtHani, Keep::Everything);
  b.MouseMove(0, 110, 100);
  EXPECT_FALSE(b.Ring_Switch);
  EXPECT_GT(f.Changed(before), 0);
  b.MouseDown(mbLeft, ssLeft, 110, 100);
  b.MouseUp(mbLeft, 0, 110, 100);
  EXPECT_TRUE(b.Ring_Switch);
  EXPECT_EQ(f.Changed(before), 0);
  // A cancel takes it off too; with setting 2 it stays across the cancel.
  b.MouseMove(0, 120, 100);
  b.All_Esc(true);
  EXPECT_EQ(f.Changed(before), 0);
  b.FRing_han = 2;
  b.MouseMove(0, 130, 100);
  b.All_Esc(true);
  EXPECT_FALSE(b.Ring_Switch);
  EXPECT_GT(f.Changed(before), 0);
}

}  // namespace
}  // namespace kelvo
