// The small pop-up forms that close when the pointer leaves them: the test by which they tell a
// real leaving from a move onto one of their own child controls, and the form that applies it.
#pragma once

#include "ui/controls/value_box.h"

#include <QCursor>
#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QRect>

namespace kelvo {

// Whether `cursor` lies within the window rectangle `window` (whose right and bottom edges are
// x + width and y + height, as the window system counts them) shrunk by the given margins.
inline bool CursorWithin(const QRect& window, QPoint cursor, int left, int top, int right,
                         int bottom) {
  const int R = window.x() + window.width();
  const int B = window.y() + window.height();
  return window.x() + left <= cursor.x() && cursor.x() <= R - right &&
         window.y() + top <= cursor.y() && cursor.y() <= B - bottom;
}

// A modal pop-up that acts when the window system reports that the pointer left it, unless the
// cursor is still inside its window rectangle shrunk by the form's own margins.
class PointerLeaveDialog : public QDialog {
 public:
  // The pointer left the form while at `cursor` (screen coordinates).
  void MouseLeft(QPoint cursor) {
    if (CursorWithin(frameGeometry(), cursor, margins_.left(), margins_.top(), margins_.right(),
                     margins_.bottom()))
      return;
    // Leaving may be the form's OK: what was typed into its focused box counts, as after Enter.
    CalcComboBase::TakeFocusedTypedText(this);
    PointerLeft();
  }

 protected:
  PointerLeaveDialog(QWidget* parent, QMargins margins) : QDialog(parent), margins_(margins) {}

  // What the form does when the pointer really left it (close, or save and close).
  virtual void PointerLeft() = 0;

  void leaveEvent(QEvent* e) override {
    QDialog::leaveEvent(e);
    if (isVisible()) MouseLeft(QCursor::pos());
  }

 private:
  QMargins margins_;
};

}  // namespace kelvo
