// "図形" and "Qz図" in the window: the tool bar action opens the shape panel in its remembered
// mode, the menu bar's action goes straight to the native picker and hangs the chosen shape at
// the cursor, "変形" goes to the parametric picker and keeps the chosen script, and closing
// stores the two box lists.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "ui/controls/pair_value_box.h"
#include "ui/panels/common/panel_answers.h"
#include "ui/panels/shapes/native_shape_picker.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/shape_panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

class ShapePanelWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  void SetUp() override { w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}}); }
  void TearDown() override { w.reset(); }
  TcadBox& Canvas() { return w->PanelCanvas(); }
};

TEST_F(ShapePanelWindowTest, ActionsOpenThePanelAndQzGoesToThePicker) {
  EXPECT_TRUE(w->Actions[33]->isEnabled());
  EXPECT_TRUE(w->Actions[77]->isEnabled());
  EXPECT_TRUE(w->Actions[76]->isEnabled());
  settings().panelState.set<uint8_t>(TFrame23::kModeEntry, 1);
  w->ActionExecute(33);
  auto* panel = qobject_cast<TFrame23*>(w->OpenPanel());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->SpeedButton1->isChecked());
  EXPECT_EQ(Canvas().FButonType, dtTateguHani);
  EXPECT_TRUE(shown->shown.isEmpty());  // no picker

  const QString shapes = dir.filePath("shapes");
  ASSERT_TRUE(QDir().mkpath(shapes));
  ASSERT_TRUE(test::SaveOneLineShape(shapes));
  w->windowSettings.QzZukeiFilePath = shapes;
  shown->onModal = test::PickFirstNativeShape;
  w->ActionExecute(77);
  panel = qobject_cast<TFrame23*>(w->OpenPanel());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->SpeedButton2->isChecked());
  EXPECT_TRUE(panel->zusentakugo_han);
  EXPECT_EQ(Canvas().FButonType, dtCopyZukei);
  ASSERT_EQ(Canvas().MyDraw1().FCopydata.size(), 1u);
  EXPECT_EQ(w->windowSettings.QzZukeiFilePath, QDir::cleanPath(shapes));

  // "変形": the parametric picker at once; the chosen script stays the shape being placed after
  // the action has run.
  {
    QFile script(shapes + "/two.pz1");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("line:0:0:%gpread_x2:0:0:1:1:-1\r\ngpoint_read2\r\n");
  }
  w->windowSettings.ParaZukeiFilePath = shapes;
  shown->onModal = [](QDialog& d) {
    auto* p = qobject_cast<TParview1*>(&d);
    if (!p) return 0;
    p->SelectCell(0, 0);
    p->Button1->click();
    return d.result();
  };
  w->ActionExecute(76);
  auto* parametric = qobject_cast<TFrame23*>(w->OpenPanel());
  ASSERT_TRUE(parametric);
  EXPECT_TRUE(parametric->SpeedButton12->isChecked());
  EXPECT_EQ(w->HenkeiText().size(), 2);
  EXPECT_EQ(Canvas().FButonType, dthenkeizukei);
  panel = parametric;

  // Closing stores the scale box's list, then the angle box's, under the panel's key.
  panel->ComboBCalc1->SetHistory({"7,7", "1,1"});
  w->ActionExecute(8);
  int position = -1;
  QString first;
  w->FCombo_alldata.combo_data_read(QStringLiteral("qzzukei_com"), position, first, 1);
  EXPECT_TRUE(first.startsWith(QStringLiteral("7,7"))) << first.toStdString();
}

}  // namespace
}  // namespace kelvo
