// The chamfer and leader actions in the main window: "面取" chamfers two crossing lines clicked on
// the canvas with the size typed in its panel; "引出" and its hand-over from the text panel place
// the leader-text form by their own rules, and closing the panel hides the form.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/editing/chamfer_panel.h"
#include "ui/panels/dimensions/leader_panel.h"
#include "ui/panels/dimensions/leader_text_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <cmath>
#include <memory>

namespace kelvo {
namespace {

class LeaderChamferWindowTest : public testing::Test {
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
  TcadBox& canvas() { return w->canvas_->core(); }
  void Click(double x, double y) {
    const int px = canvas().WorldToPixelX(x), py = canvas().WorldToPixelY(y);
    canvas().MouseMove(0, px, py);
    canvas().MouseDown(mbLeft, ssLeft, px, py);
    canvas().MouseUp(mbLeft, 0, px, py);
    QApplication::processEvents();
  }
};

TEST_F(LeaderChamferWindowTest, ChamfersTwoCrossingLinesByTheTypedSize) {
  Tdrawinp& store = canvas().MyDraw1();
  store.data_add(test::Line(20, 100, 200, 100));
  store.data_add(test::Line(100, 20, 100, 200));
  store.Dcls();
  canvas().ZoomToBox(0, 250, 250, 0);
  canvas().Drawit(false, false);
  ASSERT_TRUE(w->Actions[31]->isEnabled());
  w->Actions[31]->trigger();
  QApplication::processEvents();
  auto* panel = qobject_cast<TFrame21*>(w->MyFrame[20]);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->SpeedButton1->isChecked());  // "辺"
  panel->ComboCalc1->setEditText(QStringLiteral("30"));
  test::Enter(panel->ComboCalc1);
  EXPECT_EQ(canvas().SunPo.MentoriSunpo, 30);
  const double s = canvas().RealToPaperLength(false, 30);
  Click(40, 100);
  Click(100, 180);
  ASSERT_EQ(store.Fdata.size(), 3u);
  int chamfers = 0;
  for (const Rdata& d : store.Fdata) {
    const bool a = std::abs(d.x1 - (100 - s)) < 1e-6 && std::abs(d.y1 - 100) < 1e-6 && std::abs(d.x2 - 100) < 1e-6 &&
                   std::abs(d.y2 - (100 + s)) < 1e-6;
    const bool b = std::abs(d.x2 - (100 - s)) < 1e-6 && std::abs(d.y2 - 100) < 1e-6 && std::abs(d.x1 - 100) < 1e-6 &&
                   std::abs(d.y1 - (100 + s)) < 1e-6;
    if (a || b) ++chamfers;
  }
  EXPECT_EQ(chamfers, 1);
}

TEST_F(LeaderChamferWindowTest, TheLeaderActionsPlaceTheFormByTheirRules) {
  TFhikid1* form = w->Fhikid1;
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->isVisible());
  ASSERT_TRUE(w->Actions[40]->isEnabled());
  ASSERT_TRUE(w->Actions[85]->isEnabled());
  struct Case {
    int action;
    int left, top;          // stored offsets
    int expectX, expectY;   // expected offsets from the window's top left
  };
  const QRect g = w->geometry();
  const int beside = w->Panel3->width() + 12;
  const Case cases[] = {
      {40, 30, 40, beside, 40},
      {40, 30, 5000, beside, g.height() - 8},
      {40, 30, -20, beside, 0},
      {85, 30, 40, 30, 40},
      {85, 5000, 5000, g.width() / 2, g.height() - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    settings().panelState.set<uint8_t>(TFrame30::kModeEntry, 0);
    w->windowSettings.HikiMozi_left = c.left;
    w->windowSettings.Hikimozi_top = c.top;
    w->mozihiki_text = QStringLiteral("A..B");
    w->Actions[c.action]->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    // The form never hides the command panel and stays on the screen; where the rule's place
    // leaves the panel clear, the form opens there.
    const QRect panelArea(w->Panel4->mapToGlobal(QPoint(0, 0)), w->Panel4->size());
    const QRect screen = w->screen()->availableGeometry();
    const QRect shown(form->pos(), form->size());
    EXPECT_FALSE(shown.intersects(panelArea));
    EXPECT_TRUE(screen.contains(shown));
    const QRect wished(g.topLeft() + QPoint(c.expectX, c.expectY), form->size());
    if (!wished.intersects(panelArea) && screen.contains(wished)) { EXPECT_EQ(shown.topLeft(), wished.topLeft()); }
    auto* panel = qobject_cast<TFrame30*>(w->MyFrame[29]);
    ASSERT_NE(panel, nullptr);
    // The hand-over always opens the leader mode and brings the text panel's text.
    EXPECT_EQ(panel->SpeedButton2->isChecked(), c.action == 85);
    if (c.action == 85) {
      EXPECT_EQ(form->HikiBox1->currentText(), QStringLiteral("A..B"));
      EXPECT_EQ(settings().RFirstData11.HikiMozi, QStringLiteral("A..B"));
    }
    // Another command closes the panel and hides the form.
    w->Actions[9]->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
  }
}

// A right click on the two-point leader's angle box opens the window's view-position menu (the
// registrations of "固"); the panel's other boxes show none.
TEST_F(LeaderChamferWindowTest, TheLeaderAngleBoxOpensTheViewPositionMenu) {
  w->Actions[40]->trigger();
  QApplication::processEvents();
  auto* panel = qobject_cast<TFrame30*>(w->MyFrame[29]);
  ASSERT_NE(panel, nullptr);
  QMenu* menu = w->koteiSpeedButton->menu();
  ASSERT_NE(menu, nullptr);
  const auto rightClick = [](QWidget* box) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, {5, 5}, box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &e);
    QApplication::processEvents();
  };
  rightClick(panel->ComboCalc2);
  EXPECT_FALSE(menu->isVisible());
  rightClick(panel->ComboCalc4);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
}

}  // namespace
}  // namespace kelvo
