// The special-text panel's actions in the main window: "文特" and the range-calculation hand-over
// open it in their modes, and the text panel's bulk-input button opens it and its bulk editor.
#include "ui/main/main_window.h"

#include "settings/program_settings.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/text/bulk_input_editor.h"
#include "ui/panels/text/text_tools_panel.h"
#include "ui/panels/text/text_panel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// Runs a complete main window on a temporary folder, triggers its actions or clicks a panel
// button, and checks which panel opened and in which mode. The settings and dialog scopes are
// declared before the window, so they outlive it when a test ends. panel() looks into slot 28 anew
// on each call and gives null while another kind of frame, or none, is there, so tests assert it
// before use.
class SpecialTextWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
  }
  TFrame29* panel() { return qobject_cast<TFrame29*>(w->MyFrame[28]); }
};

TEST_F(SpecialTextWindowTest, ActionAndCalculationHandOverOpenThePanelInTheirModes) {
  for (int n : {39, 88, 66}) EXPECT_TRUE(w->Actions[n]->isEnabled()) << n;
  // Preset so that the check after the trigger can tell that opening through action 88 leaves the
  // remembered mode at 1.
  settings().panelState.set<uint8_t>(TFrame29::kModeEntry, 1);
  w->Actions[88]->trigger();
  ASSERT_TRUE(panel());
  EXPECT_EQ(w->buntoku_iko, 1);
  EXPECT_TRUE(panel()->SpeedButton16->isChecked());
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame29::kModeEntry), 1);
  w->Actions[39]->trigger();
  ASSERT_TRUE(panel());
  EXPECT_EQ(w->buntoku_iko, 0);
  EXPECT_TRUE(panel()->SpeedButton7->isChecked());
}

TEST_F(SpecialTextWindowTest, TextPanelBulkInputOpensTheEditorWithItsText) {
  w->Actions[12]->trigger();
  auto* text = qobject_cast<TFrame5*>(w->MyFrame[4]);
  ASSERT_TRUE(text);
  text->ComboBox1->setEditText(QStringLiteral("abc"));
  QStringList given;
  bool editor = false;
  // The hook runs while the dialog is up, so MyMemostr is read as the editor finds it. Rejected
  // closes the editor without taking its text.
  shown->onModal = [&](QDialog& d) {
    editor = qobject_cast<TFmemo1*>(&d) != nullptr;
    given = w->MyMemostr;
    return int(QDialog::Rejected);
  };
  test::Click(text->SpeedButton14, text->SpeedButton14->rect().center());
  QApplication::processEvents();
  EXPECT_TRUE(editor);
  EXPECT_EQ(given, QStringList{QStringLiteral("abc")});
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->SpeedButton6->isVisible());
  // The canvas is left in the placing state although the editor was cancelled.
  EXPECT_EQ(w->canvas_->core().FButonType, dtcopyMenseki);
}

}  // namespace
}  // namespace kelvo
