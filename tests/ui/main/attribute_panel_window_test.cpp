// The attribute-change panel in the main window: opened by "属変" and by the canvas's write-pen
// requests, a range of lines recoloured with "Back" undoing it, and the erase hand-over that
// keeps the selection.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/editing/attribute_panel.h"
#include "ui/panels/editing/erase_panel.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <memory>

namespace kelvo {
namespace {

using test::Line;

// Drives a real main window through its actions and canvas, then compares the panel in MyFrame[17]
// with the stored lines. Draw fills the store and sets the zoom, and Click converts world
// coordinates to pixels with that zoom, so a test that clicks has to draw first. Open triggers the
// panel's action and returns the panel from its slot.
class AttributePanelWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  // Declared last and therefore destroyed first, while the directory, settings and scripted
  // dialogs still exist.
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
  }
  TcadBox& canvas() { return w->canvas_->core(); }
  Tdrawinp& store() { return canvas().MyDraw1(); }
  void Draw(std::initializer_list<Rdata> lines) {
    for (const Rdata& d : lines) store().data_add(d);
    store().Dcls();
    // Brings world coordinates 0 to 250 into view, which hold the lines and clicks used below.
    canvas().ZoomToBox(0, 250, 250, 0);
    canvas().Drawit(false, false);
    w->LeiyabaSakugasyori();
  }
  void Click(double x, double y) {
    const int px = canvas().WorldToPixelX(x), py = canvas().WorldToPixelY(y);
    canvas().MouseMove(0, px, py);
    canvas().MouseDown(mbLeft, ssLeft, px, py);
    canvas().MouseUp(mbLeft, 0, px, py);
    QApplication::processEvents();  // the panel hears the notifications
  }
  TFrame18* Open() {
    w->Actions[26]->trigger();
    // Gives null when the slot is empty or holds another type, so callers assert on the result.
    return qobject_cast<TFrame18*>(w->MyFrame[17]);
  }
};

TEST_F(AttributePanelWindowTest, RecolourARangeOfLinesAndBackUndoesIt) {
  Draw({Line(20, 100, 200, 100), Line(20, 30, 200, 30)});
  // Has to be set before Open, to show that the panel starts with the inside range regardless of
  // it.
  settings().panelState.set<uint8_t>(26, 1);  // a remembered outside range
  ASSERT_TRUE(w->Actions[26]->isEnabled());
  TFrame18* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(w->Actions[26]->isChecked());
  EXPECT_TRUE(panel->SpeedButton1->isChecked());  // opens inside
  EXPECT_EQ(canvas().FButonType, dtHani);
  EXPECT_EQ(canvas().FcursorHan, 100);
  EXPECT_EQ(panel->SpeedButton28->isEnabled(), w->Actions[82]->isEnabled());
  EXPECT_EQ(panel->SpeedButton25->isEnabled(), w->Actions[79]->isEnabled());

  // The two clicks are opposite corners, spanning x 10 to 220 and y 80 to 150. The line at y 100
  // lies wholly inside and the one at y 30 outside.
  Click(10, 150);  // a range around the upper line
  Click(220, 80);
  ASSERT_EQ(store().Fdata[0].flg, 1);
  ASSERT_TRUE(panel->SpeedButton2->isEnabled());
  panel->SpeedButton2->click();
  ASSERT_TRUE(panel->SpeedButton9->isChecked());
  panel->ColorBox2->setCurrentIndex(4);
  // Emitted by hand because a combo box sends activated for a user's choice, not for
  // setCurrentIndex. Index 4 stands for colour 5.
  emit panel->ColorBox2->activated(4);
  panel->SpeedButton8->click();
  EXPECT_EQ(store().Fdata.size(), 2u);
  int recoloured = 0;
  // Lines are recognised by their y, so the check does not depend on their order in the store
  // after the change.
  for (const Rdata& d : store().Fdata) recoloured += d.col == 5 && d.y1 == 100;
  EXPECT_EQ(recoloured, 1);
  for (const Rdata& d : store().Fdata) {
    if (d.y1 == 30) {
      EXPECT_EQ(d.col, 1);
    }
  }

  w->Actions[1]->trigger();  // back
  for (const Rdata& d : store().Fdata) EXPECT_EQ(d.col, 1);
}

TEST_F(AttributePanelWindowTest, EraseHandOverKeepsTheSelection) {
  Draw({Line(20, 100, 200, 100), Line(20, 30, 200, 30)});
  TFrame18* panel = Open();
  ASSERT_NE(panel, nullptr);
  Click(10, 150);
  Click(220, 80);
  ASSERT_EQ(store().Fdata[0].flg, 1);
  ASSERT_TRUE(panel->SpeedButton28->isEnabled());
  panel->SpeedButton28->click();
  QApplication::processEvents();
  auto* erase = qobject_cast<TFrame11*>(w->MyFrame[10]);
  ASSERT_NE(erase, nullptr);
  // The panel has left its slot, so `panel` must not be used from here on.
  EXPECT_EQ(w->MyFrame[17], nullptr);
  EXPECT_TRUE(w->zokukara_syokyo);
  EXPECT_EQ(store().Fdata[0].flg, 1);  // still selected
  // Shows that the selection was carried over and not widened to both lines.
  EXPECT_NE(store().Fdata[1].flg, 1);
}

TEST_F(AttributePanelWindowTest, WritePenRequestsOpenThePanelReadyForTheWritePen) {
  // Both requests go to the same window, so 50 arrives after 45 has already opened the panel; the
  // pointer is fetched anew each time.
  for (int32_t request : {45, 50}) {
    SCOPED_TRACE(request);
    int32_t n = request;
    w->cadBox1BanGo_Click(n);
    auto* panel = qobject_cast<TFrame18*>(w->MyFrame[17]);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->SpeedButton22->isChecked());
    EXPECT_TRUE(panel->SpeedButton30->isChecked());
    EXPECT_TRUE(w->Actions[26]->isChecked());
  }
}

}  // namespace
}  // namespace kelvo
