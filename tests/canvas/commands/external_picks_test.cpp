// The external transform's picks on the canvas: single points, picked lines and circles into the
// copy buffer, the point chain with its rubber band, its erase on cancel and its repaint.
#include "canvas/commands/external_picks.h"
#include "canvas/preview_layer.h"

#include "canvas/commands/line_edit_board.h"

#include <gtest/gtest.h>

namespace kelvo::test {
namespace {

using namespace panel_note;


struct PickBoard : LineEditBoard {
  explicit PickBoard(uint8_t kind) {
    Start(dttenGaibuopt);
    box->FGkasen = kind;
    box->drawSettings.Color = 0xFFFFFF;
    box->drawSettings.FSentakucol2 = 0x0000FF;
    box->drawSettings.FDi2D_han = false;  // aliased, so that a pixel on a line has the line's colour
    box->Paint_original(false);
  }
  // The pixel at a world point as 0x00RRGGBB.
  uint32_t At(double x, double y) { return ShownImage(*box).pixel(Px(x), Py(y)) & 0xFFFFFFu; }
  static uint32_t Rgb(uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }
  uint32_t Background() const { return Rgb(box->drawSettings.Color); }
  uint32_t ChainColour() const { return Rgb(box->drawSettings.FSentakucol2); }
  void Press(double x, double y, TShiftState shift = 8) {
    box->MouseDown(shift >= 16 ? mbRight : mbLeft, shift, Px(x), Py(y));
  }
  void Release(double x, double y) { box->MouseUp(mbLeft, 0, Px(x), Py(y)); }
};

TEST(ExternalPicks, SinglePointNotifiesOnceOnTheRelease) {
  PickBoard b(0);
  b.Move(10, 20);
  b.Press(10, 20);
  EXPECT_TRUE(b.Posted().empty());
  b.Release(10, 20);
  EXPECT_EQ(b.Posted(), std::vector<int>{kPointPicked});
  EXPECT_EQ(b.box->SunPo.Enc_za, (Tpointdbl{10, 20}));

  // A press that turns into a drag gesture sends nothing.
  b.ports.posted.clear();
  b.box->aids.DragGestureTrack = [](TcadBox&, TShiftState, double, double, Sbuttontype) { return true; };
  b.Press(30, 30);
  b.Move(80, 30, 8);
  b.Release(80, 30);
  EXPECT_TRUE(b.Posted().empty());
  b.box->aids.DragGestureTrack = nullptr;

  // A right press that reads no point is dropped.
  b.Move(200, 150);
  b.Press(200, 150, 16);
  b.Release(200, 150);
  EXPECT_TRUE(b.Posted().empty());
  EXPECT_EQ(b.box->SunPo.Enc_za, (Tpointdbl{30, 30}));  // left as the last press set it
}

TEST(ExternalPicks, LinesAndCirclesGoToTheCopyBuffer) {
  PickBoard b(2);
  b.AddLine(0, 0, 100, 0);
  b.AddArc(200, 100, 20, 0, 0);
  b.box->Paint_original(false);
  b.Click(50, 50);  // empty paper
  b.Click(220, 100);  // a circle is no line
  EXPECT_TRUE(b.Posted().empty());
  EXPECT_TRUE(b.box->MyDraw1().FCopydata.empty());
  const uint32_t before = b.At(50, 0);
  b.Click(50, 0);
  EXPECT_NE(before, 0xFF8040u);
  EXPECT_EQ(b.Posted(), std::vector<int>{kPointPicked});
  ASSERT_EQ(b.box->MyDraw1().FCopydata.size(), 1u);
  EXPECT_EQ(b.box->MyDraw1().FCopydata[0].ztyp, DrSen);
  EXPECT_DOUBLE_EQ(b.box->MyDraw1().FCopydata[0].x2, 100);
  EXPECT_EQ(b.At(50, 0), 0xFF8040u);  // shown picked

  b.ports.posted.clear();
  b.box->FGkasen = 3;
  b.Click(50, 0);  // no circle under a line
  EXPECT_TRUE(b.Posted().empty());
  b.Click(220, 100);
  EXPECT_EQ(b.Posted(), std::vector<int>{kPointPicked});
  ASSERT_EQ(b.box->MyDraw1().FCopydata.size(), 2u);
  EXPECT_EQ(b.box->MyDraw1().FCopydata[1].ztyp, Dren);

  b.ports.posted.clear();
  b.box->FGkasen = 4;  // texts are refused: the pick stays open
  b.Click(50, 0);
  EXPECT_TRUE(b.Posted().empty());
  EXPECT_EQ(b.box->MyDraw1().FCopydata.size(), 2u);
}

TEST(ExternalPicks, ChainWithRubberBandCancelAndRepaint) {
  PickBoard b(1);
  b.AddLine(200, -100, 250, -100);  // a drawing with something in view puts the previews back
  b.Click(0, 0);
  b.Click(60, 0);
  b.Click(60, 60);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kPointPicked, kPointPicked, kPointPicked}));
  ASSERT_EQ(b.box->MySpline.kazu, 3);
  EXPECT_EQ(b.box->SunPo.Enc_za, (Tpointdbl{60, 60}));
  EXPECT_EQ(b.At(30, 0), b.ChainColour());
  EXPECT_EQ(b.At(60, 30), b.ChainColour());

  // The band follows the cursor from the last point.
  b.Move(0, 60);
  EXPECT_NE(b.At(30, 60), b.Background());
  b.Move(60, 120);
  EXPECT_EQ(b.At(30, 60), b.Background());
  EXPECT_NE(b.At(60, 90), b.Background());

  // A full redraw draws the chain again.
  b.box->Paint_original(false);
  EXPECT_EQ(b.At(30, 0), b.ChainColour());
  EXPECT_EQ(b.At(60, 30), b.ChainColour());
  b.Move(0, 60);

  // Cancelling erases both sides and the band.
  b.box->All_Esc(false);
  EXPECT_EQ(b.At(30, 0), b.Background());
  EXPECT_EQ(b.At(60, 30), b.Background());
  EXPECT_EQ(b.At(30, 60), b.Background());
  EXPECT_EQ(b.box->MySpline.kazu, 0);
}

TEST(ExternalPicks, CancelOfSinglePicksPaintsNothing) {
  PickBoard b(0);
  b.AddLine(0, 0, 100, 0);
  b.box->Paint_original(false);
  const uint32_t line = b.At(50, 0);
  ASSERT_NE(line, b.Background());
  b.Click(10, 20);
  b.box->Dstart = {0, 0};  // points left over from another command
  b.box->Sold = {100, 0};
  b.box->All_Esc(false);
  EXPECT_EQ(b.At(50, 0), line);
}

}  // namespace
}  // namespace kelvo::test
