// The main window's "○" and "点 ↓" actions and the point panel's hand-overs open the real circle
// and point panels, in the mode each action asks for.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/circle_panel.h"
#include "ui/panels/point_panel.h"

#include <QAction>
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
  // The arrow command is not built, so its hand-over gives way to the point mode, which works.
  const Case cases[] = {{91, 1, TFrame17::kPoint}, {92, 2, TFrame17::kPoint}, {25, 0, TFrame17::kPoint}};
  for (const Case& c : cases) {
    w->RunHandOverAction(c.action);
    auto* panel = qobject_cast<TFrame17*>(w->OpenPanel());
    ASSERT_NE(panel, nullptr) << c.action;
    EXPECT_EQ(w->PointPanelEntry(), c.entry);
    EXPECT_EQ(panel->CheckedMode(), c.checked) << c.action;
    EXPECT_TRUE(w->Actions[25]->isChecked());
  }
  // The mode shown last is remembered.
  EXPECT_EQ(settings().panelState.get<uint8_t>(27), TFrame17::kPoint);
}

}  // namespace
}  // namespace kelvo
