// Input through the X server (XTEST) and the waits for what the server delivers.
#include "window/real_input.h"
#include "canvas/preview_layer.h"

#include "canvas/cad_box.h"
#include "platform/messages.h"
#include "ui/main/test_elements.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/text_panel.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace kelvo::test {
namespace {

xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether the server hands typed keys to a shown window of this program that takes them: its input
// focus is one of them (the modal window, or one of its own, while one is open), or a popup of the
// program holds the keyboard. When a window closes, the server lets the
// focus fall back to the window under the pointer until the window manager gives it to another
// window; a key typed in between goes to what lies there (the closed window's frame, which a
// busy window manager has not taken down yet) and never reaches the program.
bool KeysReachTheProgram(xcb_connection_t* c) {
  if (QApplication::activePopupWidget()) return true;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!reply) return false;
  const xcb_window_t focus = reply->focus;
  free(reply);
  const QWidget* modal = QApplication::activeModalWidget();
  for (const QWindow* window : QGuiApplication::allWindows()) {
    if (!window->isVisible() || !window->handle() || static_cast<xcb_window_t>(window->winId()) != focus) continue;
    if (!modal) return true;
    // While a modal window is open the program drops the keys that reach the windows it blocks.
    for (const QWindow* w = window; w; w = w->transientParent())
      if (w == modal->windowHandle()) return true;
    return false;
  }
  return false;
}

// The server's keyboard mapping: `perCode` keysyms for each keycode from `first` on.
struct KeyboardMap {
  int first = 0, perCode = 0;
  std::vector<xcb_keysym_t> syms;
  int Codes() const { return perCode > 0 ? static_cast<int>(syms.size()) / perCode : 0; }
  xcb_keysym_t At(int code, int column) const { return syms[static_cast<size_t>(code * perCode + column)]; }
};

KeyboardMap MapOf(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  const auto freeing = [](void* p) { std::free(p); };
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(freeing)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)),
                                     nullptr),
      freeing);
  KeyboardMap m;
  m.first = setup->min_keycode;
  if (!map) return m;
  m.perCode = map->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  m.syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
  return m;
}

// The keycode the server gives `keysym` in its first column; 0 when none does.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
  const KeyboardMap m = MapOf(c);
  for (int i = 0; i < m.Codes(); ++i)
    if (m.At(i, 0) == keysym) return static_cast<xcb_keycode_t>(m.first + i);
  return 0;
}

// A keycode the server maps to nothing, which typing may lend to a character; 0 when none is free.
xcb_keycode_t SpareKeycode(xcb_connection_t* c) {
  const KeyboardMap m = MapOf(c);
  // From the top: the low codes are the keyboard's own keys.
  for (int i = m.Codes() - 1; i >= 0; --i) {
    bool empty = true;
    for (int k = 0; k < m.perCode && empty; ++k) empty = m.At(i, k) == 0;
    if (empty) return static_cast<xcb_keycode_t>(m.first + i);
  }
  return 0;
}

// Maps `code` to `keysym` alone (0: to nothing again); the server tells every client, the
// application among them, before the keys that follow.
void MapKeycode(xcb_connection_t* c, xcb_keycode_t code, xcb_keysym_t keysym) {
  xcb_change_keyboard_mapping(c, 1, code, 1, &keysym);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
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

namespace {

// The X window directly below the root that holds `window`: its window manager's frame.
xcb_window_t FrameOf(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = Root(c);
  for (int depth = 0; depth < 16 && window != XCB_NONE; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return XCB_NONE;
    const xcb_window_t parent = tree->parent;
    free(tree);
    if (parent == root) return window;
    window = parent;
  }
  return XCB_NONE;
}

// Counts the button releases the server sends this process, on any of its windows: core events,
// or the input extension's that Qt asks for instead.
class ReleaseCounter : public QAbstractNativeEventFilter {
 public:
  explicit ReleaseCounter(xcb_connection_t* c) {
    static constexpr char kInput[] = "XInputExtension";
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kInput - 1, kInput), nullptr);
    if (ext && ext->present) inputOpcode_ = ext->major_opcode;
    free(ext);
    qApp->installNativeEventFilter(this);
  }
  ~ReleaseCounter() override { qApp->removeNativeEventFilter(this); }
  ReleaseCounter(const ReleaseCounter&) = delete;
  ReleaseCounter& operator=(const ReleaseCounter&) = delete;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = e->response_type & 0x7f;
    if (kind == XCB_BUTTON_RELEASE) ++releases;
    if (kind == XCB_GE_GENERIC) {
      const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
      constexpr uint16_t kInputButtonRelease = 5;
      if (inputOpcode_ >= 0 && g->extension == inputOpcode_ && g->event_type == kInputButtonRelease) ++releases;
    }
    return false;
  }
  int releases = 0;

 private:
  int inputOpcode_ = -1;
};

}  // namespace

// Waits for the first shown window that matches and then queues the act (see WhenShown).
class WhenShown::Filter : public QObject {
 public:
  Filter(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> act)
      : match_(std::move(match)), act_(std::move(act)) {
    qApp->installEventFilter(this);
  }
  ~Filter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (seen_ || e->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || !match_(*w)) return false;
    seen_ = true;
    QPointer<QWidget> shown(w);
    QTimer::singleShot(0, this, [this, shown] {
      if (shown) act_(*shown);
      acted = true;
    });
    return false;
  }
  bool acted = false;

 private:
  std::function<bool(QWidget&)> match_;
  std::function<void(QWidget&)> act_;
  bool seen_ = false;
};

WhenShown::WhenShown(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> act)
    : filter_(std::make_unique<Filter>(std::move(match), std::move(act))) {}

WhenShown::~WhenShown() = default;

bool WhenShown::Acted() const { return filter_->acted; }

void ClickOnScreen(QPoint global, Qt::MouseButton button) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  ReleaseCounter counter(c);
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(c), static_cast<int16_t>(global.x()),
                      static_cast<int16_t>(global.y()), 0);
  lastPointer = global;
  xcb_test_fake_input(c, XCB_BUTTON_PRESS, ButtonNumber(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c, XCB_BUTTON_RELEASE, ButtonNumber(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  ASSERT_TRUE(RunEventsUntil([&] { return counter.releases > 0; })) << "the click did not reach the program";
  SettleEvents();
}

bool WaitFramed(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  return RunEventsUntil([&] {
    const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t frame = FrameOf(c, id);
    if (frame == XCB_NONE || frame == id) return false;
    // The window manager may still move the window it framed: the program knows where it is.
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(c), 0, 0), nullptr);
    if (!at) return false;
    const QPoint server(at->dst_x, at->dst_y);
    free(at);
    return server == window.mapToGlobal(QPoint(0, 0));
  });
}

bool StackedAbove(const QWidget& upper, const QWidget& lower) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_window_t a = FrameOf(c, static_cast<xcb_window_t>(upper.winId()));
  const xcb_window_t b = FrameOf(c, static_cast<xcb_window_t>(lower.winId()));
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr);
  if (!tree) return false;
  // The root's children come from the bottom of the stack to its top.
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int n = xcb_query_tree_children_length(tree);
  int at = -1, bt = -1;
  for (int i = 0; i < n; ++i) {
    if (children[i] == a) at = i;
    if (children[i] == b) bt = i;
  }
  free(tree);
  return at >= 0 && bt >= 0 && at > bt;
}

int PixelsOffAWholeRedraw(QWidget& canvasWidget, TcadBox& canvas) {
  SettleEvents();
  const QImage shown = canvasWidget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The cross-line guide follows the pointer whatever the command showed: it is put back where it
  // was, as the next move of the pointer would.
  const bool guide = !canvas.Ring_Switch;
  canvas.Paint_original(false);
  EXPECT_TRUE(RunEventsUntil([&] { return !canvas.PictureAwaited(); }));
  if (guide && canvas.Ring_Switch) {
    canvas.Ring_Switch = false;
    canvas.DrawRingCursor();
  }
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

QAbstractButton* VisibleButton(QWidget& window, const QString& text) {
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

void PressPanelButton(QWidget& window, const QString& text) {
  QAbstractButton* b = VisibleButton(window, text);
  if (!b) {
    ADD_FAILURE() << "no button " << text.toStdString();
    return;
  }
  if (!b->isCheckable() || !b->isChecked()) b->click();
  SettleEvents();
}

void ClickOn(QWidget& widget) {
  ASSERT_TRUE(widget.isVisible() && widget.isEnabled()) << "the widget cannot be clicked";
  RealInput on(widget);
  on.Click(widget.rect().center());
}

void TypeInto(QLineEdit& box, const QString& text) {
  ASSERT_TRUE(box.isVisible()) << "the box is not shown";
  RealInput on(box);
  on.Click(box.rect().center());
  box.selectAll();
  on.Type(text);
}

namespace {
int FailuresSoFar() {
  const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
  return failed;
}
}  // namespace

RowFailures::RowFailures() : before_(FailuresSoFar()) {}

bool RowFailures::Any() const { return FailuresSoFar() > before_; }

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
    if (e->type() == QEvent::KeyPress && watched->isWindowType()) ++input_.keysDown;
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
  // Until then a window that closed may still stand framed where the input goes.
  ASSERT_TRUE(RunEventsUntil([&] { return KeysReachTheProgram(c); }))
      << "the window manager did not give the keyboard to a window of the program";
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
  const int before = keyPresses, downBefore = keysDown;
  Fake(XCB_KEY_PRESS, code, {});
  Fake(XCB_KEY_RELEASE, code, {});
  // A press that closes its window (Enter in a dialog) reaches it, while its release may go to no
  // window of the program at all until the window manager hands the keyboard on: either counts.
  ASSERT_TRUE(RunEventsUntil([&] { return keyPresses > before || keysDown > downBefore; }))
      << "the key did not reach the window";
  SettleEvents();
}

void RealInput::KeyWith(uint32_t modifier, uint32_t keysym) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  const xcb_keycode_t held = KeycodeOf(c, modifier);
  ASSERT_NE(held, 0) << "the X server's keyboard has no key for keysym " << modifier;
  Fake(XCB_KEY_PRESS, held, {});
  Key(keysym);
  const int before = keyPresses;
  Fake(XCB_KEY_RELEASE, held, {});
  ASSERT_TRUE(RunEventsUntil([&] { return keyPresses > before; })) << "the modifier's release did not reach the window";
  SettleEvents();
}

void RealInput::Type(const QString& text) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    // Latin-1 characters are their own keysyms; the others are 0x01000000 + their code.
    const uint32_t keysym = (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff) ? u : 0x01000000u + u;
    if (KeycodeOf(c, keysym) != 0) {
      Key(keysym);
      continue;
    }
    const xcb_keycode_t spare = SpareKeycode(c);
    ASSERT_NE(spare, 0) << "the X server's keyboard has no spare key to type with";
    MapKeycode(c, spare, keysym);
    Key(keysym);
    MapKeycode(c, spare, 0);
  }
}

void RealInput::TypeAtOnce(const QString& text) {
  xcb_connection_t* c = Connection();
  ASSERT_NE(c, nullptr);
  std::vector<xcb_keycode_t> codes;
  for (QChar ch : text) {
    const xcb_keycode_t code = KeycodeOf(c, ch.unicode());
    ASSERT_NE(code, 0) << "the X server's keyboard has no key for " << ch.toLatin1();
    codes.push_back(code);
  }
  ASSERT_TRUE(RunEventsUntil([&] { return KeysReachTheProgram(c); }))
      << "the window manager did not give the keyboard to a window of the program";
  const int before = keyPresses;
  for (xcb_keycode_t code : codes)
    for (uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
      xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  ASSERT_TRUE(RunEventsUntil([&] { return keyPresses >= before + static_cast<int>(codes.size()); }))
      << "the keys did not all reach the application";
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

Tpointdbl MainWindowTest::WorldAt(QPoint p) {
  Tpointdbl at;
  canvas().PixelToWorld(p.x(), p.y(), at);
  return at;
}

void MainWindowTest::Start(int action, const char16_t* mode) {
  w->ActionExecute(action);
  SettleEvents();
  if (mode) PressPanelButton(*w, QString::fromUtf16(mode));
}

void MainWindowTest::UndoFromTheMenuBar() {
  QMenuBar* bar = w->menuBar();
  for (QAction* a : bar->actions()) {
    if (a->text() != QStringLiteral("元に戻す")) continue;
    RealInput onBar(*bar);
    onBar.Click(bar->actionGeometry(a).center());
    return;
  }
  ADD_FAILURE() << "no undo on the menu bar";
}

void MainWindowTest::ChooseFromTheMenu(const QString& menu, const QString& item) {
  QMenuBar* bar = w->menuBar();
  QMenu* popup = nullptr;
  for (QAction* a : bar->actions()) {
    if (a->text().trimmed() != menu || !a->menu()) continue;
    popup = a->menu();
    // The open menu takes the release of the press that opened it: clicked on the screen.
    ClickOnScreen(bar->mapToGlobal(bar->actionGeometry(a).center()));
    break;
  }
  ASSERT_NE(popup, nullptr) << "no menu " << menu.toStdString();
  ASSERT_TRUE(RunEventsUntil([popup] { return popup->isVisible(); })) << "the menu did not open";
  for (QAction* a : popup->actions()) {
    if (a->text().trimmed() != item) continue;
    ClickOnScreen(popup->mapToGlobal(popup->actionGeometry(a).center()));
    return;
  }
  ADD_FAILURE() << "no item " << item.toStdString() << " in the menu " << menu.toStdString();
}

void MainWindowTest::OntoTheDrawing(double fx, double fy) {
  input->MoveTo(At(fx, fy));
  input->MoveTo(At(fx + 0.02, fy));
}

const std::vector<Rdata>& MainWindowTest::Elements() { return canvas().drawing().store.Fdata; }

std::vector<QString> MainWindowTest::TextStrings() {
  const auto& store = canvas().drawing().store;
  std::vector<QString> strings;
  for (const Rdata& d : store.Fdata)
    if (d.ztyp == DrMozi) strings.push_back(store.FStrList[d.s]);
  return strings;
}

Rdata MainWindowTest::ALineTakenForPlacing(int action) {
  constexpr int kLineAction = 8;
  Start(kLineAction, u"単独");
  input->Click(At(0.30, 0.55));
  input->Click(At(0.45, 0.55));
  SettleEvents();
  EXPECT_EQ(Elements().size(), 1u) << "the line to place was not drawn";
  const Rdata line = Elements().empty() ? Rdata{} : Elements().front();
  Start(action);
  PressPanelButton(*w, QStringLiteral("全選択"));
  PressPanelButton(*w, QStringLiteral("範囲確定"));
  OntoTheDrawing(0.5, 0.6);
  input->Click(At(0.5, 0.6));
  SettleEvents();
  return line;
}

QString MainWindowTest::CaptionOnTheCanvas() {
  input->MoveTo(At(0.1, 0.1));
  input->MoveTo(At(0.12, 0.12));
  return w->windowTitle();
}

void MainWindowTest::DrawLines(std::initializer_list<std::array<double, 4>> lines) {
  Tdrawinp& store = canvas().MyDraw1();
  for (const auto& [fx1, fy1, fx2, fy2] : lines) {
    const Tpointdbl a = WorldAt(At(fx1, fy1)), b = WorldAt(At(fx2, fy2));
    store.data_add(Line(a.x, a.y, b.x, b.y));
  }
  store.Dcls();
  canvas().Drawit(false, false);
  w->LeiyabaSakugasyori();
  SettleEvents();
}

QLineEdit* MainWindowTest::FirstBox() {
  CommandPanel* p = w->OpenPanel();
  if (!p) return nullptr;
  for (QLineEdit* e : p->findChildren<QLineEdit*>())
    if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) return e;
  return nullptr;
}

void MainWindowTest::TypeIntoTextBox(const QString& text) {
  auto* panel = w->Panel4->findChild<TFrame5*>();
  ASSERT_NE(panel, nullptr) << "the text panel is not open";
  QLineEdit* box = panel->ComboBox1->lineEdit();
  TypeInto(*box, text);
  ASSERT_EQ(box->text(), text);
}

void FormsLeftWindowTest::SetUp() {
  MainWindowTest::SetUp();
  shown->onModal = [](QDialog&) { return 0; };
}

}  // namespace kelvo::test
