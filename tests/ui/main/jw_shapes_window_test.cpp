// "JW図" in the window: the tool bar action opens the shape panel, the menu bar's action goes
// straight to the picker and places the chosen shape, and the closing stores the box lists.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "shapes/shape_bytes.h"
#include "ui/panels/shapes/jw_shape_picker.h"
#include "ui/panels/shapes/jw_shapes_panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

class JwShapesWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  void SetUp() override { w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}}); }
  void TearDown() override { w.reset(); }
  TcadBox& Canvas() { return w->PanelCanvas(); }
};

TEST_F(JwShapesWindowTest, ActionsOpenThePanelAndTheMenuBarsGoesToThePicker) {
  for (int n : {27, 67, 78}) EXPECT_TRUE(w->Actions[n]->isEnabled()) << n;
  w->ActionExecute(27);
  auto* panel = qobject_cast<TFrame19*>(w->OpenPanel());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->SpeedButton9->isChecked());
  EXPECT_TRUE(shown->shown.isEmpty());  // no picker yet

  // Action 67 remembers the fittings mode and opens it.
  w->ActionExecute(67);
  panel = qobject_cast<TFrame19*>(w->OpenPanel());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->SpeedButton3->isChecked());
  EXPECT_FALSE(panel->PlanRow->isHidden());
  EXPECT_EQ(Canvas().FButonType, dtNo);

  // A one-line library at 1:100 in the folder the window remembers.
  test::Bytes b;
  b.zeros(200);
  QByteArray fields("1,0,0,0,0,0,1,0,100");
  fields.resize(200, '\0');
  b.raw(fields);
  b.f32(0).f32(0).f32(1000).f32(0).u8(1).u8(2).u8(0).u8(0).u16(0);
  const QString shapes = dir.filePath("shapes");
  ASSERT_TRUE(QDir().mkpath(shapes));
  QFile f(shapes + "/line.jwk");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b.data);
  f.close();
  w->windowSettings.ZukeiFilePath = shapes;
  shown->onModal = [](QDialog& d) {
    auto* p = qobject_cast<Tz_view*>(&d);
    if (!p) return 0;
    p->SelectCell(0, 0);
    p->Button1->click();
    return d.result();
  };
  w->ActionExecute(78);
  panel = qobject_cast<TFrame19*>(w->OpenPanel());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->zusentakugo_han);
  EXPECT_EQ(Canvas().FButonType, dtCopyZukei);
  ASSERT_EQ(Canvas().MyDraw1().FCopydata.size(), 1u);
  EXPECT_EQ(w->windowSettings.ZukeiFilePath, QDir::cleanPath(shapes));
}

}  // namespace
}  // namespace kelvo
