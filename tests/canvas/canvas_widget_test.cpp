// The canvas widget on the offscreen platform: it fits the sheet, zooms with the wheel, pans
// with the keys, turns Qt's mouse events into the dispatch with the shift code and tells the
// drawing loops whether Escape is held.
#include "canvas/canvas_widget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(CanvasWidget, ShowsAFittedSheetThatZoomsAndPans) {
  auto drawing = std::make_unique<Drawing>();
  drawing->FPapa_No = 3;
  CanvasWidget w(std::move(drawing));
  w.resize(800, 600);
  w.show();
  QApplication::processEvents();
  TcadBox& b = w.core();
  ASSERT_GT(b.Fbairitu, 0);
  EXPECT_NEAR(b.center_x, 210, 1e-9);
  EXPECT_EQ(b.image().size(), QSize(800, 600));

  const double s = b.Fbairitu;
  QMouseEvent move(QEvent::MouseMove, QPointF(400, 300), QPointF(400, 300), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &move);
  QWheelEvent wheel(QPointF(400, 300), w.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&w, &wheel);
  EXPECT_NEAR(b.Fbairitu, s * 1.2, 1e-9);

  const double cx = b.center_x;
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &right);
  EXPECT_GT(b.center_x, cx);
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &home);
  EXPECT_DOUBLE_EQ(b.Fbairitu, s);
}

TEST(CanvasWidget, MouseEventsReachTheDispatchWithTheShiftCode) {
  CanvasWidget w;
  w.resize(400, 300);
  TcadBox& b = w.core();
  std::vector<TShiftState> codes;
  b.handlers().RegisterPress("dtDraf_MouseDown",
                             [&](TcadBox&, TShiftState s, double, double) { codes.push_back(s); });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::RightButton, Qt::RightButton,
                    Qt::ControlModifier);
  QCoreApplication::sendEvent(&w, &press);
  EXPECT_EQ(codes, (std::vector<TShiftState>{20}));
  EXPECT_TRUE(b.Shift_Han);
  EXPECT_EQ(CanvasWidget::ShiftCodeOf(Qt::ShiftModifier, Qt::LeftButton | Qt::RightButton), 25);
}

// The canvas's own drawings (previews, marks, repaints) are antialiased exactly when the redraw is:
// the antialiased back end with smoothing on. The back end alone draws aliased.
TEST(CanvasWidget, BothDrawingModesRedraw) {
  struct Row {
    bool d2d, smoothing, antialiased;
  };
  for (const Row r : {Row{false, false, false}, Row{false, true, false}, Row{true, false, false}, Row{true, true, true}}) {
    TcadBox b;
    b.drawSettings.FDi2D_han = r.d2d;
    b.drawSettings.FDi2Dsai_han = r.smoothing;
    b.drawSettings.Color = 0x102030;
    b.Resize(200, 100);
    EXPECT_EQ(b.Context()->antialiased, r.antialiased) << r.d2d << r.smoothing;
    b.Paint_original(false);
    EXPECT_EQ(b.image().pixel(5, 5) & 0xFFFFFF, ColorFromRef(0x102030).rgb() & 0xFFFFFF);
  }
}

// The hatch commit polls Escape through the canvas's probe. On X11 the probe reads the server's
// key map; elsewhere it answers from the key events: the shortcut override that comes before a
// press any shortcut takes, the press itself, the release, and losing the focus.
TEST(CanvasWidget, TheKeyProbeAnswersEscapeFromTheKeyEvents) {
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) GTEST_SKIP() << "the X server's key map answers";
  CanvasWidget w;
  const InputProbe& probe = *w.core().ports().input;
  const auto send = [&w](QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&w, &e);
  };
  EXPECT_FALSE(probe.Down(InputKey::Escape));
  send(QEvent::ShortcutOverride, Qt::Key_Escape);
  EXPECT_TRUE(probe.Down(InputKey::Escape));
  send(QEvent::KeyRelease, Qt::Key_Escape, true);  // an auto-repeat release: still held
  EXPECT_TRUE(probe.Down(InputKey::Escape));
  send(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_TRUE(probe.Down(InputKey::Escape));
  EXPECT_FALSE(probe.Down(InputKey::Up));
  send(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(probe.Down(InputKey::Escape));
  send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(probe.Down(InputKey::Escape));
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(&w, &out);
  EXPECT_FALSE(probe.Down(InputKey::Escape));
}

}  // namespace
}  // namespace kelvo
