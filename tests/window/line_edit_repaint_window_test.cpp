// What the canvas shows after a line edit replaces lines, in the main window in a real X server:
// the lines that meet the edited ones at their other ends keep their pixels.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "canvas/canvas_widget.h"
#include "window/real_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr int kCornerAction = 41;

class LineEditRepaintWindowTest : public test::MainWindowTest {};

// A frame of four lines whose bottom stops short of the left side; the corner joins bottom and left.
// Taking the old bottom off the screen must not wipe the end of the right side where the two meet.
TEST_F(LineEditRepaintWindowTest, ACornerLeavesTheLinesMeetingTheEditedOnesWhole) {
  DrawLines({{0.20, 0.30, 0.80, 0.30}, {0.80, 0.30, 0.80, 0.70}, {0.80, 0.70, 0.30, 0.70}, {0.20, 0.30, 0.20, 0.60}});
  ASSERT_EQ(w->DrawingElementCount(), 4);
  Start(kCornerAction);
  input->Click(At(0.55, 0.70));
  input->Click(At(0.20, 0.45));
  test::SettleEvents();
  ASSERT_EQ(w->DrawingElementCount(), 4);
  const Tpointdbl corner = WorldAt(At(0.20, 0.70));
  bool joined = false;
  for (const Rdata& d : canvas().MyDraw1().Fdata)
    if (std::abs(d.y1 - d.y2) < 1e-6 && std::abs(std::min(d.x1, d.x2) - corner.x) < 1e-6) joined = true;
  EXPECT_TRUE(joined) << "the bottom was not brought to the left side";
  EXPECT_EQ(test::PixelsOffAWholeRedraw(*w->canvas_, canvas()), 0);
}

}  // namespace
}  // namespace kelvo
