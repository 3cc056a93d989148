// The range state driven by mouse events on the canvas: a drawn line selected by a range with its
// rubber band, deleted, undone and redone, with the display and the counts after each step.
#include "canvas/selection/range_handlers.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/undo.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

using test::SelectionFixture;
using test::SelLine;

struct RangeFlow : SelectionFixture, ::testing::Test {
  RangeFlow() {
    RegisterRangeHandlers(box->handlers());
    box->drawSettings.FDi2D_han = false;  // plain pixels
    box->drawSettings.Color = 0x000000;
    box->drawSettings.FSentakucol = 0x0000FF;
    box->Pen_color()[1] = 0x00FF00;
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFrame2");
  }
  int X(double x) { return box->WorldToPixelX(x); }
  int Y(double y) { return box->WorldToPixelY(y); }
  void Click(TMouseButton button, TShiftState held, double x, double y) {
    box->MouseMove(0, X(x), Y(y));
    box->MouseDown(button, held, X(x), Y(y));
    box->MouseUp(button, 0, X(x), Y(y));
  }
  QRgb Pixel(double x, double y) { return ShownImage(*box).pixel(X(x), Y(y)) & 0xFFFFFF; }
};

TEST_F(RangeFlow, SelectDeleteUndoRedo) {
  const int32_t line = Add(SelLine(20, 100, 200, 100));
  Ready();
  box->SwitchCommand(dtHani, Keep::Everything);
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);  // green: pen 1
  const QRgb bandBefore = Pixel(10, 120);

  Click(mbLeft, ssLeft, 10, 150);
  box->MouseMove(0, X(220), Y(50));
  EXPECT_NE(Pixel(10, 120), bandBefore);  // the rubber band's left side
  Click(mbLeft, ssLeft, 220, 50);
  EXPECT_EQ(Pixel(10, 120), bandBefore);  // taken away again
  EXPECT_EQ(Flg(line), 1);
  EXPECT_TRUE(box->FHaniAka_Cyu);
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);  // red: the selection colour
  ports.RunDeferred();
  ASSERT_EQ(ports.posted.size(), 1u);
  EXPECT_EQ(ports.posted[0].second, kRangeChanged);

  Sakuzyo(*box, true, false, true);
  EXPECT_TRUE(store().Fdata.empty());
  EXPECT_EQ(store().Kazu_Data[0][0].sen, 0);
  EXPECT_EQ(Pixel(100, 100), 0x000000u);

  Undo2(*box);
  ASSERT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(store().Fdata[0].flg, 0);
  EXPECT_EQ(store().Kazu_Data[0][0].sen, 1);
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);

  Undo2(*box);
  EXPECT_TRUE(store().Fdata.empty());
  EXPECT_EQ(Pixel(100, 100), 0x000000u);
  Undo2(*box);
  EXPECT_EQ(store().Fdata.size(), 1u);
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
}

TEST_F(RangeFlow, RightClicksDeselectAndToggleAndEscapeEndsTheSelection) {
  const int32_t line = Add(SelLine(20, 100, 200, 100));
  Ready();
  box->SwitchCommand(dtHani, Keep::Everything);
  Click(mbRight, ssRight, 100, 100);  // no first corner: toggles the line under the cursor
  EXPECT_EQ(Flg(line), 1);
  Click(mbLeft, ssLeft, 10, 150);
  Click(mbRight, ssRight, 220, 50);  // a right second corner deselects
  EXPECT_EQ(Flg(line), 0);
  Click(mbRight, ssRight | ssShift, 100, 100);
  EXPECT_EQ(Flg(line), 1);
  box->All_Esc(true);
  EXPECT_EQ(Flg(line), 10);  // kept as the previous range
  EXPECT_FALSE(box->FHaniAka_Cyu);
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
}

}  // namespace
}  // namespace kelvo
