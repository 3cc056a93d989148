// Installing a watch over every event of the application once: the value boxes' button presses,
// the list boxes' typing.
#pragma once

#include <QApplication>
#include <QPointer>

namespace kelvo {

// Installs one `Watch` (a QObject whose eventFilter sees the application's events) the first time
// it is called while the application exists; later calls do nothing.
template <class Watch>
void WatchApplicationOnce() {
  static QPointer<Watch> watch;
  if (watch || !qApp) return;
  watch = new Watch(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace kelvo
