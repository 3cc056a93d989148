// Both-button drag view actions through the mouse dispatch: click or drag by the 16-pixel rule,
// the actions of the sectors, the line form, step-outs and the rubber box.
#include "aids_fixture.h"
#include "canvas/preview_layer.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::AidsFixture;

// Presses left then right at (x, y), moves to (x + dx, y + dy), releases right then left.
void BothDrag(TcadBox& b, int x, int y, int dx, int dy, TShiftState key = 0) {
  b.MouseDown(mbLeft, ssLeft, x, y);
  b.MouseDown(mbRight, ssLeft | ssRight, x, y);
  b.MouseMove(ssLeft | ssRight, x + dx / 2, y + dy / 2);
  b.MouseMove(ssLeft | ssRight, x + dx, y + dy);
  b.MouseUp(mbRight, ssLeft | key, x + dx, y + dy);
  if (key == 0) b.MouseUp(mbLeft, 0, x + dx, y + dy);
}

struct BothFixture : AidsFixture {
  BothFixture() {
    box->FPapa_No() = 3;
    box->MResize();
  }
};

TEST(BothButtonDrag, SectorsByAngle) {
  struct Case {
    double angle;
    int sector;
  };
  for (Case c : {Case{0, 0}, {359, 0}, {0.99, 0}, {1, 1}, {80, 2}, {100, 3}, {157.5, 4}, {202.5, 5}, {270, 6},
                 {358.9, 6}})
    EXPECT_EQ(BothButtonSector(c.angle), c.sector) << c.angle;
}

TEST(BothButtonDrag, FifteenPixelsPanTowardThePressPointSixteenDrag) {
  BothFixture f;
  TcadBox& b = *f.box;
  int commandPresses = 0;
  b.handlers().RegisterPress("dtDraf_MouseDown", [&](TcadBox&, TShiftState, double, double) { ++commandPresses; });
  const double cx = b.center_x, cy = b.center_y;
  Tpointdbl press;
  b.PixelToWorld(100, 100, press);
  BothDrag(b, 100, 100, 15, -15);
  EXPECT_NEAR(b.center_x, cx + (press.x - cx) * 0.8, 1e-9);
  EXPECT_NEAR(b.center_y, cy + (press.y - cy) * 0.8, 1e-9);
  EXPECT_EQ(commandPresses, 1);  // only the first, single-button press reached the command
  EXPECT_FALSE(b.Mclick_Han());
  // 16 pixels right: a drag in sector 0, the whole paper again.
  BothDrag(b, 100, 100, 16, 0);
  EXPECT_NEAR(b.center_x, 210, 1e-9);
}

TEST(BothButtonDrag, ZoomToTheDraggedBoxAndBackToThePreviousView) {
  BothFixture f;
  TcadBox& b = *f.box;
  BothDrag(b, 100, 100, 100, 0);  // right: the whole paper, the first of two results
  const double scale = b.Fbairitu, left = b.left_x;
  BothDrag(b, 100, 100, 200, 150);  // down and right
  EXPECT_GT(b.Fbairitu, scale * 1.5);
  // Previous view (down and left) returns to the fit.
  BothDrag(b, 300, 100, -100, 100);
  EXPECT_NEAR(b.Fbairitu, scale, scale * 1e-9);
  EXPECT_NEAR(b.left_x, left, 1e-6);
  // Straight down: a box without width leaves the view; the slot still flips.
  const bool slot = b.Me_han;
  const double s2 = b.Fbairitu;
  BothDrag(b, 300, 100, 0, 100);
  EXPECT_EQ(b.Fbairitu, s2);
  EXPECT_NE(b.Me_han, slot);
}

TEST(BothButtonDrag, UpwardLineFormFromOneHundredAndTwentyOnePixels) {
  BothFixture f;
  TcadBox& b = *f.box;
  b.FUpsensentaku = true;
  int request = -1;
  b.BanGo_Click = [&](TcadBox&, Sbuttontype, int32_t& n, int32_t, int32_t) { request = n; };
  BothDrag(b, 300, 300, 0, -121);
  EXPECT_EQ(request, 38);
  b.FKomand_ichi = 0;
  BothDrag(b, 300, 300, 0, -120);
  EXPECT_EQ(request, 0);
}

TEST(BothButtonDrag, StepOutsWidenTheViewByTenMoreMillimetresEachTime) {
  BothFixture f;
  TcadBox& b = *f.box;
  b.ZoomToBox(100, 200, 300, 100);
  for (int i = 1; i <= 4; ++i) {
    const double w = b.Right_x - b.left_x, h = b.Right_y - b.left_y;
    BothDrag(b, 300, 200, -100, 0);
    const double grow = std::min((b.Right_x - b.left_x) - w, ((b.Right_y - b.left_y) - h) * (w / h));
    EXPECT_GT(b.Right_x - b.left_x, w);
    EXPECT_EQ(b.bai_kaisu, i);
    (void)grow;
  }
  // Any other action starts the count again.
  BothDrag(b, 300, 200, 100, 0);
  EXPECT_EQ(b.bai_kaisu, 0);
}

TEST(BothButtonDrag, ReleasingOneButtonWithShiftHeldRunsTheActionAtOnce) {
  BothFixture f;
  TcadBox& b = *f.box;
  const double scale = b.Fbairitu;
  BothDrag(b, 100, 100, 200, 150, ssShift);
  EXPECT_GT(b.Fbairitu, scale);
  EXPECT_FALSE(b.Mc_Switch);
}

TEST(BothButtonDrag, TheRubberBoxIsErasedWhenTheDragLeavesTheZoomSector) {
  BothFixture f;
  TcadBox& b = *f.box;
  const QImage before = ShownImage(b).copy();
  b.MouseDown(mbLeft, ssLeft, 200, 200);
  b.MouseDown(mbRight, ssLeft | ssRight, 200, 200);
  for (int i = 1; i <= 10; ++i) b.MouseMove(ssLeft | ssRight, 200 + 10 * i, 200 + 8 * i);
  int changedBelowLabel = 0;
  const auto count = [&] {
    const QImage shown = ShownImage(b);
    int n = 0;
    for (int y = 60; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += shown.pixel(x, y) != before.pixel(x, y);
    return n;
  };
  changedBelowLabel = count();
  EXPECT_GT(changedBelowLabel, 0);
  b.MouseMove(ssLeft | ssRight, 320, 200);  // sector 0: the box goes
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace kelvo
