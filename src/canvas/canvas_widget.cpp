// The canvas widget's event translation, its ports to the window system and the blit of the
// retained image with the preview layer over it.
#include "canvas/canvas_widget.h"

#include "canvas/cursor_images.h"
#include "canvas/preview_layer.h"
#include "platform/messages.h"

#include <QApplication>
#include <QCursor>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#ifdef KELVO_X11_KEYS
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace kelvo {
namespace {

TMouseButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

int32_t Rounded(double v) { return static_cast<int32_t>(std::lround(v)); }

#ifdef KELVO_X11_KEYS
// Escape's state in the X server's key map, read with one round trip and without running the
// event loop, so that a long drawing loop sees a press that its own events have not delivered
// yet. Nothing when the application does not run on X11 or the server does not answer.
std::optional<bool> X11EscapeDown() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  constexpr xcb_keysym_t kEscapeSym = 0xff1b;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  const auto freeing = [](void* p) { std::free(p); };
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(freeing)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)),
                                     nullptr),
      freeing);
  std::unique_ptr<xcb_query_keymap_reply_t, decltype(freeing)> keys(
      xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), freeing);
  if (!map || !keys) return std::nullopt;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int perCode = map->keysyms_per_keycode;
  const int symCount = xcb_get_keyboard_mapping_keysyms_length(map.get());
  for (int i = 0; i < count && (i + 1) * perCode <= symCount; ++i) {
    for (int k = 0; k < perCode; ++k) {
      if (syms[i * perCode + k] != kEscapeSym) continue;
      const int code = first + i;
      if (keys->keys[code / 8] & (1u << (code % 8))) return true;
    }
  }
  return false;
}
#else
std::optional<bool> X11EscapeDown() { return std::nullopt; }
#endif

// Touch navigation: a two-finger pinch zooms about the point between the fingers, a two-finger
// drag moves the drawing with the fingers. Both go through the view's own zoom and pan and are
// followed by a redraw, as the keys and the wheel are. True when the view changed.
bool TouchNavigate(TcadBox& c, const QWidget& w, QGestureEvent& e) {
  bool changed = false;
  if (auto* pinch = static_cast<QPinchGesture*>(e.gesture(Qt::PinchGesture))) {
    e.accept(pinch);
    const double f = pinch->scaleFactor();
    if ((pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) && std::isfinite(f) && f > 0 && f != 1) {
      const QPointF at = w.mapFromGlobal(pinch->centerPoint());
      Tpointdbl p;
      c.PixelToWorld(static_cast<int32_t>(std::lround(at.x())), static_cast<int32_t>(std::lround(at.y())), p);
      // The corners of the view as the pixels map them, drawn in towards the fingers.
      Tpointdbl tl, br;
      c.PixelToWorld(0, 0, tl);
      c.PixelToWorld(w.width(), w.height(), br);
      c.ZoomToBox(p.x + (tl.x - p.x) / f, p.y + (tl.y - p.y) / f, p.x + (br.x - p.x) / f, p.y + (br.y - p.y) / f);
      changed = true;
    }
  }
  if (auto* pan = static_cast<QPanGesture*>(e.gesture(Qt::PanGesture))) {
    e.accept(pan);
    const QPointF d = pan->delta();
    if (!d.isNull() && std::isfinite(d.x()) && std::isfinite(d.y())) {
      Tpointdbl from, to;
      c.PixelToWorld(0, 0, from);
      c.PixelToWorld(static_cast<int32_t>(std::lround(d.x())), static_cast<int32_t>(std::lround(d.y())), to);
      // The view moves against the fingers, so the drawing follows them.
      c.PanBy(from.x - to.x, from.y - to.y);
      changed = true;
    }
  }
  if (changed) c.Paint_original(true);
  return changed;
}

}  // namespace

CanvasWidget::CanvasWidget(std::unique_ptr<Drawing> drawing, QWidget* parent)
    : QWidget(parent),
      escapePoll_(X11EscapeDown),
      pointerPoll_([] {
        return std::optional<PointerState>({QCursor::pos(), ShiftCodeOf({}, QGuiApplication::mouseButtons())});
      }) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  grabGesture(Qt::PinchGesture);
  grabGesture(Qt::PanGesture);
  CanvasPorts ports;
  ports.surface = this;
  ports.input = this;
  ports.poster = this;
  ports.prompt = this;
  ports.cursor = this;
  ports.tasks = this;
  ports.screen = this;
  core_ = std::make_unique<TcadBox>(ports, std::move(drawing));
}

CanvasWidget::~CanvasWidget() { core_.reset(); }

TShiftState CanvasWidget::ShiftCodeOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= ssShift;
  if (modifiers & Qt::AltModifier) s |= ssAlt;
  if (modifiers & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect r = event->rect();
  p.drawImage(r, core_->image(), r);
  // What the running command shows lies on a layer of its own, XORed over the picture: it looks as
  // XOR drawn on the picture would, and the picture never holds it.
  if (const QImage* layer = ShownPreviewLayer(*core_)) {
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(r, *layer, r);
  }
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  core_->Resize(width(), height());
  core_->Paint();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  ++pointerEvents_;
  const QPointF pos = event->position();
  core_->MouseDown(ButtonOf(event->button()), ShiftCodeOf(event->modifiers(), event->buttons()),
                   Rounded(pos.x()), Rounded(pos.y()));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  ++pointerEvents_;
  const QPointF pos = event->position();
  core_->MouseDown(ButtonOf(event->button()),
                   static_cast<TShiftState>(ShiftCodeOf(event->modifiers(), event->buttons()) | ssDouble),
                   Rounded(pos.x()), Rounded(pos.y()));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  ++pointerEvents_;
  const QPointF pos = event->position();
  core_->MouseMove(ShiftCodeOf(event->modifiers(), event->buttons()), Rounded(pos.x()), Rounded(pos.y()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const uint64_t seen = ++pointerEvents_;
  core_->MouseUp(ButtonOf(event->button()), ShiftCodeOf(event->modifiers(), event->buttons()),
                 Rounded(pos.x()), Rounded(pos.y()));
  // The click may have moved the command to its next step, whose prompt and rubber band the
  // move handler sets: run it where the pointer rests, so that the title names the new step at
  // once rather than at the next movement. It waits until the panel has taken what the release
  // posted: a panel that ends the step on that message (a single line, a fixed rectangle) commits
  // the figure as the release left it, never one the move has stretched to the raw pointer. A
  // pointer event in between makes it needless.
  if (event->buttons() == Qt::NoButton) {
    const TShiftState shift = ShiftCodeOf(event->modifiers(), Qt::NoButton);
    const int32_t x = Rounded(pos.x()), y = Rounded(pos.y());
    core_->AfterPanelMessages([this, seen, shift, x, y] {
      if (pointerEvents_ == seen) core_->MouseMove(shift, x, y);
    });
  }
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
  const TShiftState shift = ShiftCodeOf(event->modifiers(), event->buttons());
  if (core_->DoMouseWheel(shift, event->angleDelta().y())) event->accept();
  else event->ignore();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  int code = 0;
  switch (event->key()) {
    case Qt::Key_PageUp: code = 33; break;
    case Qt::Key_PageDown: code = 34; break;
    case Qt::Key_End: code = 35; break;
    case Qt::Key_Home: code = 36; break;
    case Qt::Key_Left: code = 37; break;
    case Qt::Key_Up: code = 38; break;
    case Qt::Key_Right: code = 39; break;
    case Qt::Key_Down: code = 40; break;
    default: break;
  }
  if (code != 0 && core_->NavigateByKey(code)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Escape is tracked from the events that reach the canvas, before any shortcut takes the press
// (the override) and whatever handles it; the release clears it, as does losing the focus, after
// which the release never comes here. A pointer event makes the next read of the pointer ask the
// server again.
bool CanvasWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: case QEvent::KeyPress: case QEvent::KeyRelease: {
      const auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Escape && !k->isAutoRepeat()) escapeHeld_ = event->type() != QEvent::KeyRelease;
      break;
    }
    case QEvent::MouseMove: case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: case QEvent::Wheel: case QEvent::Enter: case QEvent::Leave:
      pointerPoll_.Forget();  // the handler reads the pointer as it stands now
      break;
    case QEvent::Gesture:
      TouchNavigate(*core_, *this, *static_cast<QGestureEvent*>(event));
      return true;
    default: break;
  }
  return QWidget::event(event);
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
  escapeHeld_ = false;
  QWidget::focusOutEvent(event);
}

// The pointer coming onto the drawing brings the keys with it (Home, the arrows, Page Up/Down,
// Esc and the function keys act on the canvas): panel boxes take the focus when the pointer
// passes over them, and would otherwise keep it. A box the user has typed into keeps it.
void CanvasWidget::enterEvent(QEnterEvent*) {
  if (!hasFocus() && KeysFollowThePointer()) setFocus(Qt::MouseFocusReason);
  core_->CMMouseEnter();
}

bool CanvasWidget::KeysFollowThePointer() const {
  if (!isActiveWindow()) return false;
  const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
  return !edit || !edit->isModified();
}

bool CanvasWidget::TakeKeysUnderThePointer() {
  if (!hasFocus() && underMouse() && KeysFollowThePointer()) setFocus(Qt::MouseFocusReason);
  return hasFocus();
}

void CanvasWidget::leaveEvent(QEvent*) { core_->CMMouseLeave(); }

// ---- Ports ----------------------------------------------------------------------------------

void CanvasWidget::InvalidateRect(const QRect& rect) { update(rect); }

void CanvasWidget::Repaint() { update(); }

uint16_t CanvasWidget::ButtonsDown() const { return pointerPoll_.Read()->buttons; }

QPoint CanvasWidget::CursorScreenPos() const { return pointerPoll_.Read()->pos; }

bool CanvasWidget::KeyDown(InputKey key) const {
  if (key != InputKey::Escape) return false;
  if (const std::optional<bool> held = escapePoll_.Read()) return *held;
  return escapeHeld_;
}

// Through the application's message queue: the open panel's hook sees it before the next input
// event, and a window that is gone receives nothing.
void CanvasWidget::Post(const QString& className, int code) { PostWindowMessage(className, code); }

void CanvasWidget::SetHint(const QString& hint) { emit hintChanged(hint); }

void CanvasWidget::ShowPopupHint(const QRect& screenRect, const QString& text, int64_t background) {
  if (!popup_) {
    popup_ = new QLabel(this, Qt::ToolTip);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPixelSize(15);
    popup_->setFont(f);
    popup_->setAutoFillBackground(true);
  }
  QPalette pal = popup_->palette();
  pal.setColor(QPalette::Window, background >= 0 ? ColorFromRef(static_cast<uint32_t>(background))
                                                 : palette().color(QPalette::ToolTipBase));
  popup_->setPalette(pal);
  popup_->setText(text);
  popup_->setGeometry(screenRect);
  popup_->show();
}

void CanvasWidget::HidePopupHint() {
  if (popup_) popup_->hide();
}

void CanvasWidget::SetCursorShape(int number) {
  // The command cursors draw their own cross hairs and the command's mark; the plain variants used
  // while the cross-line guide is always on are a small arrow with the mark; 0 and 4 the standard
  // pointer.
  setCursor(CommandCursor(number));
}

void CanvasWidget::Defer(std::function<void()> task) {
  // In the message queue's order; dropped when the widget is gone before it runs.
  PostQueuedCall(this, std::move(task));
}

void CanvasWidget::PostFromWorker(std::function<void()> task) {
  // A queued call from any thread; Qt drops it with the widget.
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

double CanvasWidget::PixelsPerInch() const {
  const QScreen* s = screen();
  return s ? s->logicalDotsPerInch() : 96.0;
}

double CanvasWidget::LogicalPixelsPerInchX() const {
  const QScreen* s = screen();
  return s ? s->logicalDotsPerInchX() : 96.0;
}

}  // namespace kelvo
