// The canvas widget on the offscreen platform: it fits the sheet, zooms with the wheel, pans
// with the keys, turns Qt's mouse events into the dispatch with the shift code and tells the
// drawing loops whether Escape is held.
#include "canvas/canvas_widget.h"
#include "canvas/preview_layer.h"
#include "canvas/cursor_images.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGestureEvent>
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
  EXPECT_EQ(ShownImage(b).size(), QSize(800, 600));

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

// Two fingers: a pinch zooms about the point between them (that point stays where it is), a drag
// moves the drawing with them.
TEST(CanvasWidget, TouchPinchZoomsAndTwoFingerDragPans) {
  auto drawing = std::make_unique<Drawing>();
  drawing->FPapa_No = 3;
  CanvasWidget w(std::move(drawing));
  w.resize(800, 600);
  w.show();
  QApplication::processEvents();
  TcadBox& b = w.core();
  const double s = b.Fbairitu;
  const QPoint at(200, 150);
  Tpointdbl before;
  b.PixelToWorld(at.x(), at.y(), before);

  QPinchGesture pinch;
  pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
  pinch.setScaleFactor(2.0);
  pinch.setCenterPoint(w.mapToGlobal(QPointF(at)));
  QGestureEvent zoom({&pinch});
  QCoreApplication::sendEvent(&w, &zoom);
  EXPECT_NEAR(b.Fbairitu, 2 * s, s * 1e-6);
  Tpointdbl after;
  b.PixelToWorld(at.x(), at.y(), after);
  const double pixel = 1 / (b.Fbairitu * b.mm);  // one pixel in world millimetres
  EXPECT_NEAR(after.x, before.x, 2 * pixel);
  EXPECT_NEAR(after.y, before.y, 2 * pixel);

  // The fingers move 100 pixels right and 50 down: the point under them moves along.
  Tpointdbl under;
  b.PixelToWorld(300, 300, under);
  QPanGesture pan;
  pan.setLastOffset(QPointF(0, 0));
  pan.setOffset(QPointF(100, 50));
  QGestureEvent drag({&pan});
  QCoreApplication::sendEvent(&w, &drag);
  EXPECT_NEAR(b.Fbairitu, 2 * s, s * 1e-6);
  Tpointdbl moved;
  b.PixelToWorld(400, 350, moved);
  EXPECT_NEAR(moved.x, under.x, 2 * pixel);
  EXPECT_NEAR(moved.y, under.y, 2 * pixel);
}

// The command cursors are drawn images: each command's mark beside cross hairs (or beside a small
// arrow while the guide is always on), different from command to command; no command, the arrow.
TEST(CanvasWidget, CommandCursorsAreImagesWithTheCommandsMark) {
  CanvasWidget w;
  w.resize(400, 300);
  w.show();
  QApplication::processEvents();
  TcadBox& b = w.core();
  const auto cursorIn = [&](Sbuttontype state, uint8_t ring) {
    b.FRing_han = ring;
    b.SwitchCommand(state, Keep::Everything);
    b.CMaeButonType = dtNo;
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), w.mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    return w.cursor();
  };
  const QCursor erase = cursorIn(dtSenDel, 0);
  ASSERT_EQ(erase.shape(), Qt::BitmapCursor);
  EXPECT_EQ(erase.hotSpot(), QPoint(16, 16));
  const QImage eraseImage = erase.pixmap().toImage();
  const QCursor text = cursorIn(dtMozi, 0);
  ASSERT_EQ(text.shape(), Qt::BitmapCursor);
  EXPECT_NE(text.pixmap().toImage(), eraseImage);
  const QCursor plainErase = cursorIn(dtSenDel, 2);  // the guide aims: an arrow with the mark
  ASSERT_EQ(plainErase.shape(), Qt::BitmapCursor);
  EXPECT_EQ(plainErase.hotSpot(), QPoint(0, 0));
  EXPECT_EQ(cursorIn(dtNo, 0).shape(), Qt::ArrowCursor);
  EXPECT_EQ(CursorMark(7), QStringLiteral("消"));
  for (int n = 1; n <= 55; ++n)
    if (n != 4 && n != 10 && n != 14) { EXPECT_FALSE(CursorMark(n).isEmpty()) << n; }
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
    EXPECT_EQ(ShownImage(b).pixel(5, 5) & 0xFFFFFF, ColorFromRef(0x102030).rgb() & 0xFFFFFF);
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
