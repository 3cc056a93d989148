// The polygon range and range exclusion in the canvas widget under real mouse events: a clicked
// polygon selects what lies inside it, and a range closed with the right button deselects.
#include "canvas/canvas_widget.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/selection/selection_fixture.h"
#include "settings/program_settings.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::SelLine;
using test::SelPoint;

// Drives the range commands through a shown canvas widget by sending it Qt mouse events at world
// coordinates. A test adds elements, calls Ready to fix the view, switches to a command and
// clicks; the outcome is read back from each element's flg in the store. Elements are addressed by
// the index Add returns.
struct RangeWidget : ::testing::Test {
  // Declared before the widget, so it is constructed first and destroyed last.
  ScopedSettings scoped;
  CanvasWidget w;
  TcadBox& b = w.core();
  RangeWidget() {
    w.resize(640, 480);
    w.show();
    QApplication::processEvents();
    RegisterDrawingCommands(b);
    b.SunPo.SyoukyoTyp.set();
    b.SunPo.SyoukyoTyp.reset(SakNanameSen);
    b.SunPo.SyoukyoTyp.reset(SakMoziMei);
    b.FDridoL1 = 40;
    b.FDridoL2 = 40;
  }
  int32_t Add(const Rdata& d) {
    b.MyDraw1().data_add(d);
    return static_cast<int32_t>(b.MyDraw1().Fdata.size() - 1);
  }
  void Ready() {
    b.ZoomToBox(0, 250, 250, 0);
    b.MyDraw1().Dcls();
    b.Drawit(false, false);
  }
  // Uses the view in force at the call, so a click made before Ready's zoom would land on other
  // pixels.
  QPoint At(double x, double y) const { return {b.WorldToPixelX(x), b.WorldToPixelY(y)}; }
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
    // sendEvent delivers before returning and takes no ownership, so the event can live on the
    // stack.
    QCoreApplication::sendEvent(&w, &e);
  }
  void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint p = At(x, y);
    Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, p, button, button);
    // Qt reports the buttons still held after the event, hence none on release.
    Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    QApplication::processEvents();
  }
  uint8_t Flg(int32_t i) { return b.MyDraw1().Fdata[static_cast<size_t>(i)].flg; }
};

TEST_F(RangeWidget, AClickedPolygonSelectsWhatLiesInside) {
  const int32_t inside = Add(SelLine(60, 60, 120, 90));
  const int32_t point = Add(SelPoint(100, 140));
  const int32_t outside = Add(SelLine(200, 20, 240, 20));
  // Starts inside but leaves through the right edge near x = 175, so partial overlap must not
  // select.
  const int32_t crossing = Add(SelLine(100, 100, 230, 100));
  Ready();
  b.SwitchCommand(dtHanipg, Keep::Everything);
  Click(50, 50);
  Click(180, 40);
  Click(170, 170);
  // Also supplies the fourth corner: the triangle of the first three clicks would miss the point
  // at (100, 140).
  Click(40, 160, Qt::RightButton);
  EXPECT_EQ(Flg(inside), 1);
  EXPECT_EQ(Flg(point), 1);
  EXPECT_EQ(Flg(outside), 0);
  EXPECT_EQ(Flg(crossing), 0);
  EXPECT_EQ(b.FB_Switch, _off);
}

TEST_F(RangeWidget, ARightClosedExclusionRangeDeselects) {
  const int32_t inside = Add(SelLine(60, 60, 120, 90));
  const int32_t outside = Add(SelLine(200, 20, 240, 20));
  Ready();
  // Everything starts selected, so only the line within 40 to 150 should lose its mark.
  for (Rdata& d : b.MyDraw1().Fdata) d.flg = 1;
  b.FHaniAka_Cyu = true;
  b.SwitchCommand(dtHaniGai, Keep::Everything);
  Click(40, 40);
  Send(QEvent::MouseMove, At(150, 150), Qt::NoButton, Qt::NoButton);
  Click(150, 150, Qt::RightButton);
  EXPECT_EQ(Flg(inside), 0);
  EXPECT_EQ(Flg(outside), 1);
  EXPECT_FALSE(b.S_Switch);
}

}  // namespace
}  // namespace kelvo
