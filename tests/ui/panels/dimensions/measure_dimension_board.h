// The host of the measurement and dimension panel tests: a canvas whose command operations are
// recorded, the window's share (undo action, hand-overs, "同", point list) and the settings.
#pragma once

#include "canvas/canvas_fixture.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/panels/common/command_panel.h"
#include "support/recorded_operations.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvo::test {

struct MeasureBoard : CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int canvasFocused = 0;
  std::vector<std::string> operations;
  std::vector<int> handOvers;
  std::vector<bool> undo;  // every change of the undo action
  bool writable = false;
  QString settingsFile;
  // What a recorded operation does to the canvas (the measuring commands' share), if anything.
  std::function<void(std::string_view)> onOperation;

  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int n) override { handOvers.push_back(n); }
  void FocusCanvas() override { ++canvasFocused; }
  void EnableUndoAction(bool on) override { undo.push_back(on); }
  bool ProgramFolderWritable() const override { return writable; }
  QString SettingsFilePath() const override { return settingsFile; }

  MeasureBoard() {
    RecordOperations(*box, operations, /*alsoUnbound=*/true, /*runBound=*/false, [this](std::string_view name) {
      if (onOperation) onOperation(name);
    });
  }
  // Binds a release handler to `state`, so that its mode counts as built.
  void Bind(const char* releaseHandler) {
    box->handlers().RegisterRelease(releaseHandler, [](TcadBox&, TShiftState, double, double) {});
  }
};

}  // namespace kelvo::test
