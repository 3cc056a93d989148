// A panel host for the panel tests: the fixture's canvas, a default list store, and counters of
// what a panel asked of the window.
#pragma once

#include "canvas/cad_box.h"
#include "settings/combo_list_store.h"
#include "ui/panels/command_panel.h"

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

}  // namespace kelvo::test
