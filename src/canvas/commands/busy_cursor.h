// The hourglass cursor of the application while a long batch operation runs.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace kelvo {

// Shows the wait cursor over the application from construction to destruction; nothing without
// a GUI application (tests of the core, batch runs).
class BusyCursor {
 public:
  BusyCursor() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() {
    if (on_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool on_;
};

}  // namespace kelvo
