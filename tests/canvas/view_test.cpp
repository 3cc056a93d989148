// The view: paper fit, device conversion, zoom limits, pans, world-box invalidation, wheel and keys.
#include "canvas_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

using test::CanvasFixture;

TEST(View, PaperFitCentresTheSheetAndConvertsWithFloor) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.FPapa_No() = 3;  // A3, 420 x 297: wider than the 4:3 window, so the width rule
  b.MResize();
  const double mm = 96 / 25.4;
  EXPECT_DOUBLE_EQ(b.Fbairitu, 640 / mm / 420 * 0.98);
  EXPECT_DOUBLE_EQ(b.center_x, 210);
  EXPECT_DOUBLE_EQ(b.center_y, 148.5);
  EXPECT_NEAR(b.Right_x - b.left_x, b.cadbox_width / b.Fbairitu, 1e-9);
  Tpointdbl p;
  b.PixelToWorld(0, 480, p);
  EXPECT_EQ(p, (Tpointdbl{b.left_x, b.left_y}));
  EXPECT_EQ(b.WorldToPixelX(100), static_cast<int>(std::floor(mm * b.Fbairitu * (100 - b.left_x))));
  EXPECT_EQ(b.WorldToPixelY(100), 480 - static_cast<int>(std::floor(mm * b.Fbairitu * (100 - b.left_y))));
  // The held view is not written by the fit; the previous-view slot is.
  EXPECT_EQ(b.H_bairitu, 0);
  EXPECT_EQ(b.Me2_Left_x, b.left_x);
}

TEST(View, EmptyPaperEntriesSwitchThePaperAndAZeroSizeChangesNothing) {
  struct Case {
    uint8_t paper, becomes;
  };
  for (const Case& c : {Case{5, 12}, Case{7, 14}, Case{9, 3}}) {
    CanvasFixture f;
    f.box->Fpapa[c.paper] = {0, 0};
    f.box->FPapa_No() = c.paper;
    f.box->MResize();
    EXPECT_EQ(f.box->FPapa_No(), c.becomes);
  }
  TcadBox b;
  b.Resize(0, 300);
  EXPECT_EQ(b.Fbairitu, 0);
  EXPECT_EQ(b.cadbox_width, 0);
}

TEST(View, ZoomToBoxLimits) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  const double scale = b.Fbairitu, lx = b.left_x;
  for (auto box : {std::array<double, 4>{0, 10, 0.00005, 0}, {0, 200000, 10, 0}}) {
    b.ZoomToBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(b.Fbairitu, scale);
    EXPECT_EQ(b.left_x, lx);
    EXPECT_EQ(b.H_bairitu, 0);
  }
  b.ZoomToBox(0, 0.001, 0.001, 0);
  EXPECT_EQ(b.Fbairitu, 100000);
  EXPECT_EQ(b.H_bairitu, 100000);

  // A picture in view caps the scale at 12.
  CanvasFixture g;
  RBitMapData& pic = g.box->MyDraw1().MyBitMapData[0];
  pic.imageNo = 4;
  pic.x1 = 10;
  pic.y1 = 10;
  pic.x2 = 50;
  pic.y2 = 40;
  g.box->ZoomToBox(0, 0.001, 0.001, 0);
  EXPECT_EQ(g.box->Fbairitu, 12);

  // A box given right to left keeps its scale but not its middle.
  CanvasFixture h;
  h.box->ZoomToBox(100, 0, 0, 50);
  EXPECT_DOUBLE_EQ(h.box->center_x, 150);
  EXPECT_DOUBLE_EQ(h.box->center_y, 75);
}

TEST(View, HeldViewReturnsOnFit) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.ZoomToBox(10, 60, 90, 0);
  const double held = b.Fbairitu;
  b.FView_hani_Kotei = true;
  b.ZoomToBox(0, 500, 500, 0);
  EXPECT_NE(b.Fbairitu, held);
  EXPECT_EQ(b.H_bairitu, held);
  b.bai_kei(0.44, false);
  EXPECT_EQ(b.Fbairitu, held);
}

TEST(View, PansMoveBoxAndCentreTogether) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.dai_kaisu = b.sai_kaisu = 1;
  const double w = b.Right_x - b.left_x, cx = b.center_x;
  b.PanBy(10, -5);
  EXPECT_DOUBLE_EQ(b.center_x, cx + 10);
  EXPECT_DOUBLE_EQ(b.Right_x - b.left_x, w);
  EXPECT_EQ(b.dai_kaisu, 0);
  EXPECT_EQ(b.sai_kaisu, 0);
  b.PanToward(b.center_x + 100, b.center_y);
  EXPECT_DOUBLE_EQ(b.center_x, cx + 10 + 80);
  EXPECT_EQ(b.Me2_Left_x, b.left_x);
}

TEST(View, WorldBoxInvalidation) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  QRect r;
  // Inside: exactly its own device rectangle.
  ASSERT_TRUE(b.WorldRectToDevice(100, 100, 200, 150, r));
  EXPECT_EQ(r, QRect(QPoint(b.WorldToPixelX(100), b.WorldToPixelY(150)),
                     QPoint(b.WorldToPixelX(200) - 1, b.WorldToPixelY(100) - 1)));
  // Zero height (a horizontal line): one row of pixels, so that the line's place is drawn again.
  ASSERT_TRUE(b.WorldRectToDevice(100, 100, 200, 100, r));
  EXPECT_EQ(r, QRect(QPoint(b.WorldToPixelX(100), b.WorldToPixelY(100)), QPoint(b.WorldToPixelX(200) - 1, b.WorldToPixelY(100))));
  // A long flat box beside the view: nothing.
  EXPECT_FALSE(b.WorldRectToDevice(b.left_x - 1000, b.Right_y + 1, b.Right_x + 1000, b.Right_y + 2, r));
  // A box whose diagonal misses the view but whose corner covers a part of it: that part.
  ASSERT_TRUE(b.WorldRectToDevice(b.left_x - 1000, b.left_y + 10, b.left_x + 20, b.Right_y + 1000, r));
  EXPECT_EQ(r.left(), b.WorldToPixelX(b.left_x));
  EXPECT_EQ(r.right(), b.WorldToPixelX(b.left_x + 20) - 1);
  EXPECT_EQ(r.top(), b.WorldToPixelY(b.Right_y));
  EXPECT_EQ(r.bottom(), b.WorldToPixelY(b.left_y + 10) - 1);
  // A box covering the whole view: the whole view.
  const double w = b.Right_x - b.left_x;
  ASSERT_TRUE(b.WorldRectToDevice(b.left_x - w, b.left_y - w, b.Right_x + w, b.Right_y + w, r));
  EXPECT_EQ(r, QRect(QPoint(b.WorldToPixelX(b.left_x), b.WorldToPixelY(b.Right_y)),
                     QPoint(b.WorldToPixelX(b.Right_x) - 1, b.WorldToPixelY(b.left_y) - 1)));
  EXPECT_FALSE(b.WorldRectToDevice(std::nan(""), 0, 10, 10, r));
  b.InvalidateWorldRect(100, 100, 200, 150);
  ASSERT_FALSE(f.ports.invalidated.empty());
}

TEST(Navigation, WheelZoomKeepsThePointerColumn) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.MouseMove(0, 200, 100);
  const double mx = b.Mouseichi_x, cx0 = b.center_x;
  const double scale = b.Fbairitu;
  ASSERT_TRUE(b.DoMouseWheel(0, -120));  // zoom in
  EXPECT_DOUBLE_EQ(b.Fbairitu, scale * 1.2);
  EXPECT_NEAR(b.center_x, mx + (cx0 - mx) / 1.2, 1e-9);
  EXPECT_EQ(f.ports.hint, QStringLiteral("  拡大表示"));
  ASSERT_TRUE(b.DoMouseWheel(0, 120));  // zoom out
  EXPECT_NEAR(b.Fbairitu, scale, 1e-12);
  const double s = b.Fbairitu;
  EXPECT_TRUE(b.DoMouseWheel(0, 1));  // within the dead zone
  EXPECT_EQ(b.Fbairitu, s);
  b.Fscl_han = true;
  b.DoMouseWheel(0, 1);
  EXPECT_GT(b.Fbairitu, s);
}

TEST(Navigation, ShiftWheelPostsInsteadOfZooming) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.Fpmsg_on = true;
  b.Fmessage_name = QStringLiteral("TFKelvo1");
  const double s = b.Fbairitu;
  EXPECT_FALSE(b.DoMouseWheel(ssShift, 120));
  f.ports.RunDeferred();
  ASSERT_EQ(f.ports.posted.size(), 1u);
  EXPECT_EQ(f.ports.posted[0].second, kShiftWheel);
  EXPECT_EQ(b.Fbairitu, s);
  b.DoMouseWheel(ssShift | ssCtrl, 120);
  EXPECT_LT(b.Fbairitu, s);
}

TEST(Navigation, KeysPanZoomAndFit) {
  struct Case {
    int32_t rate;
    double factor;
  };
  for (const Case& c : {Case{6, 1.8}, Case{7, 1.0}, Case{-1, 1.0}, Case{0, 1.0}}) {
    CanvasFixture f;
    f.box->Fkey_kasoku = c.rate;
    const double cx = f.box->center_x;
    EXPECT_TRUE(f.box->NavigateByKey(39));
    // The step, to the nearest whole pixel.
    EXPECT_NEAR(f.box->center_x - cx, 25 / f.box->Fbairitu * c.factor, 0.5 / f.box->View().PixelsPerWorldMm());
  }
  CanvasFixture f;
  const double s = f.box->Fbairitu;
  f.box->NavigateByKey(33);
  EXPECT_NEAR(f.box->Fbairitu, s * 1.2, 1e-12);
  f.box->NavigateByKey(36);
  EXPECT_EQ(f.box->Fbairitu, s);
  EXPECT_FALSE(f.box->NavigateByKey(65));
}

}  // namespace
}  // namespace kelvo
