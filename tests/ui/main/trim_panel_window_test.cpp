// The trim panel in the main window: opened by "Ｔ伸" and "ｺ-ﾅ-" whatever mode was used last,
// a corner of two lines clicked on the canvas, and a right click on nothing that opens the
// panel's row choice.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/panels/editing/trim_panel.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <memory>

namespace kelvo {
namespace {

class TrimPanelWindowTest : public testing::Test {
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
  TFrame7* panel() { return qobject_cast<TFrame7*>(w->MyFrame[6]); }
  void Click(TMouseButton b, TShiftState s, double x, double y) {
    const int px = canvas().WorldToPixelX(x), py = canvas().WorldToPixelY(y);
    canvas().MouseMove(0, px, py);
    canvas().MouseDown(b, s, px, py);
    canvas().MouseUp(b, 0, px, py);
    QApplication::processEvents();
  }
};

TEST_F(TrimPanelWindowTest, OpenedByEitherActionInItsOwnMode) {
  struct Case {
    int action;
    Sbuttontype state;
    bool tDown;
  };
  for (const Case& c : {Case{41, dttreming, false}, Case{17, dtSenSinsyuku, true}, Case{41, dttreming, false}}) {
    SCOPED_TRACE(c.action);
    ASSERT_TRUE(w->Actions[c.action]->isEnabled());
    // A batch mode used last does not carry over.
    if (panel()) panel()->SpeedButton4->click();
    w->Actions[c.action]->trigger();
    QApplication::processEvents();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->SpeedButton1->isChecked(), c.tDown);
    EXPECT_EQ(panel()->SpeedButton2->isChecked(), !c.tDown);
    EXPECT_EQ(canvas().FButonType, c.state);
  }
}

TEST_F(TrimPanelWindowTest, CornerOfTwoLinesAndTheRightClickRows) {
  Tdrawinp& store = canvas().MyDraw1();
  store.data_add(test::Line(20, 100, 200, 100));
  store.data_add(test::Line(100, 20, 100, 200));
  store.Dcls();
  canvas().ZoomToBox(0, 250, 250, 0);
  canvas().Drawit(false, false);
  w->Actions[41]->trigger();
  QApplication::processEvents();
  ASSERT_NE(panel(), nullptr);
  Click(mbLeft, ssLeft, 40, 100);
  Click(mbLeft, ssLeft, 100, 180);
  ASSERT_EQ(store.Fdata.size(), 2u);
  for (const Rdata& d : store.Fdata) {
    EXPECT_GE(std::min(d.x1, d.x2), 20 - 1e-9);
    EXPECT_LE(std::max(d.x1, d.x2), 100 + 1e-9);
    EXPECT_GE(std::min(d.y1, d.y2), 100 - 1e-9);
  }
  // A right click on nothing in mode T goes to the panel, which offers the batch modes.
  panel()->SpeedButton1->click();
  int asked = 0;
  panel()->PickRow = [&] { ++asked; return 2; };
  Click(mbRight, ssRight, 230, 30);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(panel()->SpeedButton4->isChecked());
  EXPECT_EQ(canvas().FButonType, dtiikatuBubun);
}

}  // namespace
}  // namespace kelvo
