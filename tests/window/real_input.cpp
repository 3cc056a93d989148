// Input through the X server (XTEST) and the waits for what the server delivers.
#include "window/real_input.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "platform/messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace kelvo::test {
namespace {

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The keycode the server gives `keysym` in its first column; 0 when none does.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  const auto freeing = [](void* p) { std::free(p); };
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(freeing)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)),
                                     nullptr),
      freeing);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int perCode = map->keysyms_per_keycode;
  const int symCount = xcb_get_keyboard_mapping_keysyms_length(map.get());
  for (int i = 0; i < count && (i + 1) * perCode <= symCount; ++i)
    if (syms[i * perCode] == keysym) return static_cast<xcb_keycode_t>(first + i);
  return 0;
}

// Where this process last put the server's pointer, in screen coordinates; the server's one pointer
// is shared by every RealInput.
QPoint lastPointer{-1, -1};

uint8_t ButtonNumber(Qt::MouseButton b) {
  switch (b) {
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 1;
  }
}

}  // namespace

QString RealInputUnavailable() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return qEnvironmentVariableIsSet("KELVO_TEST_DISPLAY")
               ? QStringLiteral("the X server %1 could not be reached").arg(qEnvironmentVariable("KELVO_TEST_DISPLAY"))
               : QStringLiteral("no X server: KELVO_TEST_DISPLAY is not set (test.sh starts one with "
                                "scripts/x-session.sh)");
  }
  xcb_connection_t* c = Connection();
  if (!c) return QStringLiteral("Qt's X11 connection is not available");
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_test_id);
  if (!ext || !ext->present) return QStringLiteral("the X server has no XTEST extension");
  return {};
}

bool RunEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer guard;
  guard.start();
  while (!done()) {
    if (guard.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void SettleEvents() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeliverPostedMessages();
  }
}

int PixelsARepaintChanges(TcadBox& canvas, const QRect& area) {
  const QRect in = area.intersected(ShownImage(canvas).rect());
  const QImage before = ShownImage(canvas).copy(in);
  canvas.Paint_original(false);
  // A pass drawn on a thread of its own swaps its picture in when it is done.
  EXPECT_TRUE(RunEventsUntil([&] { return !canvas.PictureAwaited(); }));
  SettleEvents();
  const QImage after = ShownImage(canvas).copy(in);
  int differ = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) differ += before.pixel(x, y) != after.pixel(x, y);
  return differ;
}

int PixelsOffAWholeRedraw(QWidget& canvasWidget, TcadBox& canvas) {
  SettleEvents();
  const QImage shown = canvasWidget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  canvas.Paint_original(false);
  EXPECT_TRUE(RunEventsUntil([&] { return !canvas.PictureAwaited(); }));
  SettleEvents();
  const QImage redrawn = canvasWidget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != redrawn.size()) return shown.width() * shown.height();
  int differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != redrawn.pixel(x, y);
  return differ;
}

bool ShowManaged(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 60000)) return false;
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window, 60000);
}

void PressPanelButton(QWidget& window, const QString& text) {
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (b->text() != text || !b->isVisible()) continue;
    if (!b->isCheckable() || !b->isChecked()) b->click();
    SettleEvents();
    return;
  }
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Counts the events the target and the application's windows receive.
class RealInput::Watcher : public QObject {
 public:
  Watcher(RealInput& input, QWidget& target) : input_(input), target_(target) { qApp->installEventFilter(this); }
  ~Watcher() override { qApp->removeEventFilter(this); }
  QPoint lastMove{-1, -1};

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &target_) {
      switch (e->type()) {
        case QEvent::MouseButtonPress: ++input_.presses; break;
        case QEvent::MouseButtonRelease: ++input_.releases; break;
        case QEvent::MouseButtonDblClick: ++input_.doubleClicks; break;
        case QEvent::MouseMove:
          ++input_.moves;
          lastMove = static_cast<QMouseEvent*>(e)->position().toPoint();
          break;
        default: break;
      }
    }
    // A key's release reaches the window even when a shortcut took its press.
    if (e->type() == QEvent::KeyRelease && watched->isWindowType()) ++input_.keyPresses;
    return false;
  }

 private:
  RealInput& input_;
  QWidget& target_;
};

RealInput::RealInput(QWidget& target) : target_(target), watcher_(new Watcher(*this, target)) {}

RealInput::~RealInput() { delete watcher_; }

void RealInput::Fake(uint8_t type, uint8_t detail, QPoint global) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? Root(c) : XCB_NONE,
                      static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
  if (type == XCB_MOTION_NOTIFY) lastPointer = global;
  // A round trip: the server has taken the input before the wait for its event begins.
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void RealInput::MoveTo(QPoint local, int steps) {
  const QPoint from = lastPointer.x() < 0 ? local : target_.mapFromGlobal(lastPointer);
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = from + (local - from) * i / steps;
    if (target_.mapToGlobal(p) == lastPointer) continue;
    const int before = moves;
    Fake(XCB_MOTION_NOTIFY, 0, target_.mapToGlobal(p));
    if (!target_.rect().contains(p)) continue;
    ASSERT_TRUE(RunEventsUntil([&] { return moves > before && watcher_->lastMove == p; }))
        << "the pointer's move to " << p.x() << "," << p.y() << " did not reach the widget";
  }
}

void RealInput::HoverOver() {
  const QPoint p = target_.rect().center();
  Fake(XCB_MOTION_NOTIFY, 0, target_.mapToGlobal(p));
  ASSERT_TRUE(RunEventsUntil([&] { return target_.underMouse(); })) << "the pointer did not come over the widget";
  SettleEvents();
}

void RealInput::Press(Qt::MouseButton button) {
  const int before = presses + doubleClicks;
  Fake(XCB_BUTTON_PRESS, ButtonNumber(button), {});
  ASSERT_TRUE(RunEventsUntil([&] { return presses + doubleClicks > before; })) << "the press did not reach the widget";
}

void RealInput::Release(Qt::MouseButton button) {
  const int before = releases;
  Fake(XCB_BUTTON_RELEASE, ButtonNumber(button), {});
  ASSERT_TRUE(RunEventsUntil([&] { return releases > before; })) << "the release did not reach the widget";
  SettleEvents();
}

void RealInput::Click(QPoint local, Qt::MouseButton button) {
  MoveTo(local);
  Press(button);
  Release(button);
}

void RealInput::DoubleClick(QPoint local) {
  MoveTo(local);
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  const int clicks = doubleClicks, released = releases;
  // Qt makes the second press a double click by the server's times of the two presses. The four
  // inputs go in one request batch, and the interval is widened while they arrive, so that a
  // loaded machine (the server or this process held back between them) still delivers a double
  // click; the presses stay at one point, which is what a double click needs besides.
  QStyleHints* hints = QGuiApplication::styleHints();
  const int interval = hints->mouseDoubleClickInterval();
  hints->setMouseDoubleClickInterval(60000);
  for (uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
    xcb_test_fake_input(c, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  const bool delivered = RunEventsUntil([&] { return doubleClicks > clicks && releases >= released + 2; });
  hints->setMouseDoubleClickInterval(interval);
  ASSERT_TRUE(delivered) << "the double click did not reach the widget";
  SettleEvents();
}

void RealInput::Key(uint32_t keysym) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  const xcb_keycode_t code = KeycodeOf(c, keysym);
  ASSERT_NE(code, 0) << "the X server's keyboard has no key for keysym " << keysym;
  const int before = keyPresses;
  Fake(XCB_KEY_PRESS, code, {});
  Fake(XCB_KEY_RELEASE, code, {});
  ASSERT_TRUE(RunEventsUntil([&] { return keyPresses > before; })) << "the key did not reach the window";
  SettleEvents();
}

void MainWindowTest::SetUp() {
  if (const QString why = RealInputUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
  w->resize(1100, 800);
  ASSERT_TRUE(ShowManaged(*w));
  input = std::make_unique<RealInput>(*w->canvas_);
}

void MainWindowTest::TearDown() {
  input.reset();
  w.reset();
}

TcadBox& MainWindowTest::canvas() { return w->canvas_->core(); }

QPoint MainWindowTest::At(double fx, double fy) const {
  return {static_cast<int>(fx * w->canvas_->width()), static_cast<int>(fy * w->canvas_->height())};
}

}  // namespace kelvo::test
