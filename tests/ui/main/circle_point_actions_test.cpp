// The main window's "○" and "点 ↓" actions and the point panel's hand-overs open the real circle
// and point panels, in the mode each action asks for.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/curves/circle_panel.h"
#include "ui/panels/drawing/point_panel.h"
#include "ui/panels/drawing/rectangle_panel.h"
#include "canvas/cad_box.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

class CirclePointActions : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override { w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}}); }
  void TearDown() override { w.reset(); }
};

TEST_F(CirclePointActions, TheCircleActionOpensTheCirclePanel) {
  ASSERT_TRUE(w->Actions[13]->isEnabled());
  w->Actions[13]->trigger();
  auto* panel = qobject_cast<TFrame12*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, w->MyFrame[11]);
  EXPECT_EQ(panel->kazu, 1);
  EXPECT_TRUE(w->Actions[13]->isChecked());
}

TEST_F(CirclePointActions, ThePointActionsOpenThePointPanelInTheirModes) {
  struct Case {
    int action;
    uint8_t entry;
    int checked;  // the mode button pressed
  };
  settings().panelState.set<uint8_t>(27, TFrame17::kPitch);
  // The arrow hand-over opens the arrow mode, which the plain point action then reopens.
  const Case cases[] = {{91, 1, TFrame17::kPoint}, {92, 2, TFrame17::kArrow}, {25, 0, TFrame17::kArrow}};
  for (const Case& c : cases) {
    w->RunHandOverAction(c.action);
    auto* panel = qobject_cast<TFrame17*>(w->OpenPanel());
    ASSERT_NE(panel, nullptr) << c.action;
    EXPECT_EQ(w->PointPanelEntry(), c.entry);
    EXPECT_EQ(panel->CheckedMode(), c.checked) << c.action;
    EXPECT_TRUE(w->Actions[25]->isChecked());
  }
  // The mode shown last is remembered.
  EXPECT_EQ(settings().panelState.get<uint8_t>(27), TFrame17::kArrow);
}

// A value typed into a box and confirmed stays in the box and at the top of its list through
// changes of panel and through a restart (the settings file keeps the lists).
TEST_F(CirclePointActions, TypedValuesStayThroughPanelChangesAndRestarts) {
  w->resize(1000, 700);
  w->show();
  QApplication::processEvents();
  const auto rectangle = [this] {
    w->Actions[9]->trigger();
    auto* p = qobject_cast<TFrame2*>(w->OpenPanel());
    EXPECT_NE(p, nullptr);
    return p;
  };
  const auto circle = [this] {
    w->Actions[13]->trigger();
    auto* p = qobject_cast<TFrame12*>(w->OpenPanel());
    EXPECT_NE(p, nullptr);
    return p;
  };
  TFrame2* r = rectangle();
  ASSERT_NE(r, nullptr);
  r->ToolButton2->click();  // "固定"
  test::TypeAndEnter(r->ComboBox1, QStringLiteral("4000,2500"));
  ASSERT_EQ(r->ComboBox1->currentText(), QStringLiteral("4000,2500"));
  TFrame12* o = circle();
  ASSERT_NE(o, nullptr);
  test::TypeAndEnter(o->ComboBox1, QStringLiteral("750"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "panel change" : "restart");
    r = rectangle();
    ASSERT_NE(r, nullptr);
    r->ToolButton2->click();
    EXPECT_EQ(r->ComboBox1->currentText(), QStringLiteral("4000,2500"));
    EXPECT_EQ(r->ComboBox1->itemText(0), QStringLiteral("4000,2500"));
    EXPECT_EQ(w->canvas_->core().SunPo.Box_bd.x, 4000);
    EXPECT_EQ(w->canvas_->core().SunPo.Box_bd.y, 2500);
    o = circle();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ComboBox1->itemText(0), QStringLiteral("750"));
    EXPECT_EQ(o->ComboBox1->currentText(), QStringLiteral("750"));
    // The settings are written when the window goes; a new window reads them.
    w.reset();
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace kelvo
