// The panel of "中分" in the main window in a real X server: its mode buttons and the pitch
// layouts of "数値分割" stay down side by side, and Space steps on from the mode that is down.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/construction/centre_line_panel.h"
#include "window/real_input.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr int kDivideAction = 11;
constexpr uint32_t kXkSpace = 0x20;

class CentreLinePanelWindowTest : public test::MainWindowTest {};

// "数値分割" with its layout "間隔以下": both are shown down; pressing "間隔以上" changes the
// layout and leaves the mode down; Space in the pitch box then goes on to "円分割".
TEST_F(CentreLinePanelWindowTest, ThePitchModeStaysDownBesideItsLayout) {
  Start(kDivideAction, u"数値分割");
  auto* panel = qobject_cast<TFrame9*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->SpeedButton3->isChecked()) << "the mode is not shown down";
  EXPECT_TRUE(panel->SpeedButton4->isChecked()) << "the layout is not shown down";

  test::ClickOn(*panel->SpeedButton6);
  test::SettleEvents();
  EXPECT_TRUE(panel->SpeedButton6->isChecked());
  EXPECT_FALSE(panel->SpeedButton4->isChecked());
  EXPECT_EQ(canvas().SunPo.Bunika_izyo, 1);
  EXPECT_TRUE(panel->SpeedButton3->isChecked()) << "a layout lifted the mode";

  test::TypeInto(*panel->ComboCalc2->lineEdit(), QStringLiteral("100"));
  input->Key(kXkSpace);
  test::SettleEvents();
  EXPECT_TRUE(panel->SpeedButton12->isChecked()) << "Space did not go on to the next mode";
  EXPECT_FALSE(panel->SpeedButton3->isChecked());
}

}  // namespace
}  // namespace kelvo
