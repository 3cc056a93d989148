// A panel host for the panel tests: the fixture's canvas, a default list store, and counters of
// what a panel asked of the window.
#pragma once

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"
#include "ui/panels/common/command_panel.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace kelvo::test {

struct PanelTestHost : PanelHost {
  explicit PanelTestHost(TcadBox& c) : canvas(c) { store.DefaultComboLists(); }
  TcadBox& canvas;
  ComboListStore store;
  int refreshed = 0;       // whole-content refreshes asked for
  int canvasFocused = 0;   // times the canvas was given the focus
  TcadBox& PanelCanvas() override { return canvas; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RefreshDrawingContent() override { ++refreshed; }
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
};

// A wheel turn of `delta` over the top left of `w`, as the window system delivers it.
inline void WheelOver(QWidget* w, int delta) {
  const QPointF at(20, 10);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace kelvo::test
