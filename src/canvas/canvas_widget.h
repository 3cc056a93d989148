// The canvas widget: a thin QWidget around the canvas core that turns Qt's mouse, wheel, key,
// enter and leave events into the core's calls and blits the core's retained image when painted.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/key_state_poll.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace kelvo {

class CanvasWidget : public QWidget,
                     private DrawingSurface,
                     private PointerProbe,
                     private NotificationPoster,
                     private PromptSink,
                     private CursorSink,
                     private TaskRunner,
                     private ScreenResolution {
  Q_OBJECT

 public:
  // A canvas showing `drawing` (a new, empty drawing when null).
  explicit CanvasWidget(std::unique_ptr<Drawing> drawing = nullptr, QWidget* parent = nullptr);
  ~CanvasWidget() override;

  TcadBox& core() { return *core_; }

  // Whether the keys belong to the drawing because the pointer is over it: the window is active
  // and no box holds a value the user has typed and not yet entered.
  bool KeysFollowThePointer() const;
  // Takes the keys when the pointer rests on the drawing and they may follow it (above); true
  // when the canvas has the keys afterwards.
  bool TakeKeysUnderThePointer();

  // The shift code of Qt's modifiers and buttons (1 Shift, 2 Alt, 4 Ctrl, 8 left, 16 right, 32 middle).
  static TShiftState ShiftCodeOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

 signals:
  // The step prompt changed (the main window shows it as its title).
  void hintChanged(const QString& hint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void InvalidateRect(const QRect& rect) override;
  void Repaint() override;
  uint16_t ButtonsDown() const override;
  // Escape as the server's key map holds it now (X11), else as the key events left it.
  bool KeyDown(InputKey key) const override;
  QPoint CursorScreenPos() const override;
  void Post(const QString& className, int code) override;
  void SetHint(const QString& hint) override;
  void ShowPopupHint(const QRect& screenRect, const QString& text, int64_t background) override;
  void HidePopupHint() override;
  void SetCursorShape(int number) override;
  void Defer(std::function<void()> task) override;
  bool PostsFromWorkers() const override { return true; }
  void PostFromWorker(std::function<void()> task) override;
  double PixelsPerInch() const override;
  double LogicalPixelsPerInchX() const override;

  QLabel* popup_ = nullptr;
  uint64_t pointerEvents_ = 0;  // presses, moves and releases seen, to tell a release's last event
  bool escapeHeld_ = false;  // Escape pressed and not yet released, as the key events tell
  // Escape in the display server's key map: a long loop asks per edge or element, the server at
  // most every 30 ms (each ask is two round trips).
  mutable KeyStatePoll escapePoll_;
  // The pointer's place and buttons, as a preview of many elements asks for them every few
  // elements: each ask is a round trip to the server, made at most every 30 ms and afresh at the
  // first ask after each pointer event the canvas receives.
  struct PointerState {
    QPoint pos;
    uint16_t buttons = 0;
  };
  mutable SlowStatePoll<PointerState> pointerPoll_;
  std::unique_ptr<TcadBox> core_;
};

}  // namespace kelvo
