// The fittings panel in the main window: "建具" and the two hand-overs open it, the hand-overs in
// their own modes, and the grid-mark hand-over leaves the remembered mode alone.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/fittings/fittings_panel.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

TEST(FittingsPanelWindow, ItsActionAndTheHandOversOpenItInTheirModes) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  auto w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
  w->resize(1200, 700);
  w->show();
  QApplication::processEvents();
  for (int action : {58, 87, 94}) ASSERT_TRUE(w->Actions[action]->isEnabled()) << action;
  const auto open = [&](int action) {
    w->Actions[action]->trigger();
    QApplication::processEvents();
    auto* panel = qobject_cast<TFrame32*>(w->MyFrame[31]);
    EXPECT_TRUE(panel);
    return panel ? panel->CurrentMode() : -2;
  };
  EXPECT_EQ(open(58), TFrame32::kPlan);
  EXPECT_EQ(w->canvas_->core().FButonType, dtBuzaikotei);
  EXPECT_EQ(open(87), TFrame32::kGridMarks);  // the dimension panel's "通り符号"
  EXPECT_EQ(w->canvas_->core().FButonType, dtiikatufugo);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame32::kModeEntry), TFrame32::kPlan);
  EXPECT_EQ(open(94), TFrame32::kGridMarks);  // the grid-mark flag stays until "建具" runs
  EXPECT_EQ(open(58), TFrame32::kPlan);
  EXPECT_EQ(open(94), TFrame32::kMarks);  // the circle panel's "通り符号"
  EXPECT_EQ(w->canvas_->core().SunPo.Buzaityp, 90);
  EXPECT_EQ(open(58), TFrame32::kMarks);
}

}  // namespace
}  // namespace kelvo
