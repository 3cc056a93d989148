// The numeric edit box: number-mode key filter, caret rules, clipboard keys, Enter focus move.
#include "ui/controls/numeric_edit.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kelvo {

TSaEdit::TSaEdit(QWidget* parent) : QLineEdit(parent) {}

void TSaEdit::setNumberOnly(bool v) {
  FNumberOnly = v;
  // An input method or a drop would put text into the field without passing the key filter.
  setAttribute(Qt::WA_InputMethodEnabled, !v);
  setAcceptDrops(!v);
}

void TSaEdit::dropEvent(QDropEvent* e) {
  if (FNumberOnly) {
    e->ignore();
    return;
  }
  QLineEdit::dropEvent(e);
}

void TSaEdit::CaretToEnd() {
  deselect();
  setCursorPosition(static_cast<int>(text().size()));
}

bool TSaEdit::NumberCharAccepted(QChar c) {
  const bool digit = c >= u'0' && c <= u'9';
  if (!digit && c != u'-' && c != u'.') return false;

  const QString t = text();
  if (!t.isEmpty() && selectedText() == t) {
    if ((c == u'-' && FMinusEnabled) || (c == u'.' && FDotEnabled) ||
        (digit && (!FLimitEnabled || FLimitInteger > 0)))
      clear();
  }
  const QString s = text();
  const qsizetype len = s.size();
  const bool m = s.contains(u'-');
  const bool d = s.contains(u'.');
  const qsizetype decimals = d ? len - (s.indexOf(u'.') + 1) : 0;
  const qsizetype integers = len - (m ? 1 : 0) - (d ? 1 : 0) - decimals;
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();

  if (c == u'-') return FMinusEnabled && !m && caret == 0;
  if (c == u'.') return FDotEnabled && !d && caret == len;
  if (FLimitEnabled) {
    if (!d && integers >= FLimitInteger) return false;
    if (d && decimals >= FLimitDecimal) return false;
  }
  return true;
}

void TSaEdit::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (FEnterFocusMove && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    e->accept();
    focusNextChild();
    return;
  }
  if (FNumberOnly) {
    switch (key) {
      case Qt::Key_Delete:
        e->accept();
        return;
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Left:
      case Qt::Key_Right:
        CaretToEnd();
        e->accept();
        return;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Backspace:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        QLineEdit::keyPressEvent(e);
        return;
      default:
        break;
    }
    // Shortcuts with Ctrl type no accepted character: Ctrl+A, C and X act on their press, as
    // the keys are held (acting on the release would miss a release that comes after Ctrl's,
    // and what is typed before it would be appended); pasting and the other editing shortcuts
    // are refused like any other character.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
      if (e->modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_A) selectAll();
        else if (key == Qt::Key_C) copy();
        else if (key == Qt::Key_X) cut();  // only the selection goes: the rest of the number stays
      }
      e->accept();
      return;
    }
    // Only what would be typed into the text is filtered: Escape and the other control keys
    // keep their meaning for the dialog around the box.
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint()) {
      if (t.size() != 1 || !NumberCharAccepted(t.at(0))) {
        e->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TSaEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (FAutoSelect && e->reason() != Qt::MouseFocusReason) selectAll();
}

void TSaEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (FNumberOnly) CaretToEnd();
}

}  // namespace kelvo
