// The main window's settings dialog: OK reaches the canvas at once and leaves the drawing's own
// state (scales) alone; a cancelled dialog changes nothing.
#include "canvas/cad_box.h"
#include "files/drawing_files.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

namespace kelvo {
namespace {

class SettingsHookTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
};

TEST_F(SettingsHookTest, OkShowsANewPenColourAndTextSizeOnTheCanvasAtOnce) {
  TFKelvo1 w(StartOptions{dir.filePath("kelvo"), {}});
  EXPECT_TRUE(w.Actions[5]->isEnabled());
  EXPECT_TRUE(w.Actions[29]->isEnabled());
  TcadBox& c = w.PanelCanvas();
  c.drawing().FGrupe_Scale[0] = 50;  // changed since start-up: OK must keep it
  TPagesDlg d(w.SettingsHost(), SettingsDialogMode::Basic, &w);
  d.pickers = SettingsDialogPickers{};
  d.pickers.colour = [](uint32_t) { return std::optional<uint32_t>(0x0000FF); };
  d.PenColour[0]->onLeftClick(d.PenColour[0]);
  d.CtrlGrid1->SetCells(2, 1, QStringLiteral("77"));
  d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  EXPECT_EQ(c.drawing().pens.Pen_color[1], 0x0000FFu);
  EXPECT_EQ(c.drawing().FMyMoziRetu[1].takasa, 77);
  EXPECT_EQ(settings().sd.Pen_color[1], 0x0000FFu);
  EXPECT_EQ(c.drawing().FGrupe_Scale[0], 50);
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST_F(SettingsHookTest, CancelLeavesTheCanvasAsItWas) {
  TFKelvo1 w(StartOptions{dir.filePath("kelvo"), {}});
  TcadBox& c = w.PanelCanvas();
  const uint32_t before = c.drawing().pens.Pen_color[1];
  TPagesDlg d(w.SettingsHost(), SettingsDialogMode::Basic, &w);
  d.pickers = SettingsDialogPickers{};
  d.pickers.colour = [](uint32_t) { return std::optional<uint32_t>(0x00FF00); };
  d.PenColour[0]->onLeftClick(d.PenColour[0]);
  d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  EXPECT_EQ(c.drawing().pens.Pen_color[1], before);
  EXPECT_NE(settings().sd.Pen_color[1], 0x00FF00u);
}

// Opening the dialog (it counts the texts of each style) and cancelling it is no change to the
// drawing: opening another file afterwards asks nothing.
TEST_F(SettingsHookTest, ShownAndCancelledLeavesTheDrawingUnchanged) {
  const QString plan = dir.filePath("plan.kdv");
  {
    Drawing d;
    d.store.Filedata_add(test::Line(0, 0, 100, 50));
    ASSERT_TRUE(SaveDrawing(plan, d).ok);
  }
  TFKelvo1 w(StartOptions{dir.filePath("kelvo"), {plan}});
  w.resize(1000, 700);
  w.show();
  QApplication::processEvents();  // the file named at start opens at the first show
  TcadBox& c = w.PanelCanvas();
  ASSERT_EQ(c.drawing().store.Fdata.size(), 1u);
  ASSERT_FALSE(w.session.HasUnsavedChanges(c.drawing()));
  TPagesDlg d(w.SettingsHost(), SettingsDialogMode::Basic, &w);
  d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  EXPECT_FALSE(w.session.HasUnsavedChanges(c.drawing()));
}

}  // namespace
}  // namespace kelvo
