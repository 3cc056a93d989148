// The Enter key as a focus step inside a form.
#include "ui/controls/enter_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kelvo {

EnterKeyFilter::EnterKeyFilter(QWidget* form) : QObject(form), form_(form) {}

EnterKeyFilter* EnterKeyFilter::Install(QWidget* form) {
  auto* f = new EnterKeyFilter(form);
  form->installEventFilter(f);
  for (QWidget* w : form->findChildren<QWidget*>()) w->installEventFilter(f);
  return f;
}

bool EnterKeyFilter::eventFilter(QObject*, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  const bool back = (k->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
  QWidget* start = QApplication::focusWidget();
  if (!start || start->window() != form_->window()) start = form_;
  // Walk the focus chain to the next control that takes the focus by Tab.
  QWidget* w = start;
  for (int guard = 0; guard < 10000; ++guard) {
    w = back ? w->previousInFocusChain() : w->nextInFocusChain();
    if (!w || w == start) break;
    if (w->window() == form_->window() && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()) {
      w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      break;
    }
  }
  return true;
}

}  // namespace kelvo
