// Synthesised pointer clicks and the input-method close through Qt's own event delivery.
#include "platform/gui/input_stand_ins.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace kelvo {

bool ClickAtPointer(Qt::MouseButton button) {
  const QPoint global = QCursor::pos();
  QPointer<QWidget> target = QApplication::widgetAt(global);
  if (!target) return false;
  const QPointF local = target->mapFromGlobal(QPointF(global));
  QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  // The press may close or replace the widget.
  if (!target) return true;
  QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(QPointF(global)), QPointF(global),
                      button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
  return true;
}

void CloseInputMethod() {
  QInputMethod* im = QGuiApplication::inputMethod();
  if (!im) return;
  im->commit();
  im->hide();
}

}  // namespace kelvo
