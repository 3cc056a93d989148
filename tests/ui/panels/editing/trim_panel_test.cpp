// The trim, extend and corner panel driven offscreen: its set-up by the remembered mode, the mode
// buttons and the canvas states, the right-click choice and its angle controls, "実行" only in
// the batch modes, the right-click rows, the wheel that stops at the ends and Space that wraps.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/trim_panel.h"
#include "support/recorded_operations.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace kelvo {
namespace {

// Drives the panel through its own widgets and handlers against a real canvas, and reads back the
// checked mode button, the canvas command and the stored settings. PanelBoard is canvas, settings
// scope and host in one, so what the panel writes can be checked directly. A test sets the
// remembered mode first, then constructs the panel, then calls FrameResize, and only after that
// looks at the mode. Named operations are collected in a list, so a test can compare what was
// requested.
struct PanelBoard : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int canvasFocused = 0;
  std::vector<std::string> operations;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  PanelBoard() {
    RegisterDrawingCommands(*box);
    RecordOperations(*box, operations, /*alsoUnbound=*/true, /*runBound=*/false);
  }
  // Byte 11 of panelState is the slot that decides the opening mode, and a mode change writes it
  // back. Call this before the panel is constructed.
  void Remember(uint8_t mode) { settings().panelState.set<uint8_t>(11, mode); }
};

// An editable combo box takes its typing in the inner line edit, so the events go there when there
// is one. sendEvent delivers at once, so the effect can be checked on return and the events may
// live on the stack.
void Key(QComboBox* box, int key, const QString& text = {}) {
  QWidget* w = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &down);
  QApplication::sendEvent(w, &up);
}

// Gives the zero-based mode, the same numbering as the remembered byte, or -1 when no mode button
// is down.
int Checked(const TFrame7& p) {
  const QToolButton* modes[] = {p.SpeedButton1, p.SpeedButton2, p.SpeedButton3, p.SpeedButton4};
  for (int i = 0; i < 4; ++i)
    if (modes[i]->isChecked()) return i;
  return -1;
}

TEST(TrimPanel, OpensInTheRememberedModeWithItsStateAndControls) {
  struct Case {
    uint8_t remembered;
    int checked;
    Sbuttontype state;
    bool executeShown, stretchControlsShown;
  };
  const Case cases[] = {
      {0, 0, dtSenSinsyuku, false, true},
      {1, 1, dttreming, false, false},
      {2, 2, dtiikatusin, true, false},
      {3, 3, dtiikatuBubun, true, false},
      {7, 0, dtDraf, false, true},  // no mode handler: T shown down, the canvas without a command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    PanelBoard b;
    // Starting from dtDraf makes the first four cases prove that opening changes the command,
    // while the case with 7 must end in dtDraf.
    b.box->SwitchCommand(dtDraf, Keep::Everything);
    b.Remember(c.remembered);
    TFrame7 panel(b);
    // isVisible is false for a child until its window is shown, so without this the expectations
    // of true would fail.
    panel.show();
    panel.FrameResize();
    EXPECT_EQ(Checked(panel), c.checked);
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_EQ(panel.SpeedButton5->isVisible(), c.executeShown);
    EXPECT_EQ(panel.ComboBox1->isVisible(), c.stretchControlsShown);
    // The filter takes every member but oblique lines, text styles 51..60 and text names.
    const TSyoukyoTyp f = b.box->SunPo.SyoukyoTyp;
    EXPECT_FALSE(f.test(SakNanameSen));
    // Offsets count from style 1: +49 is style 50, the last one taken, while +50 and +59 are
    // styles 51 and 60, both ends of the excluded range.
    EXPECT_TRUE(f.test(SakLMozi1 + 49));
    EXPECT_FALSE(f.test(SakLMozi1 + 50));
    EXPECT_FALSE(f.test(SakLMozi1 + 59));
    EXPECT_FALSE(f.test(SakMoziMei));
    // One oblique line member, ten text styles and the text names make the 12 left out of 96, so
    // 84 remain and no other member may be missing.
    EXPECT_EQ(f.count(), 96u - 12u);
  }
}

TEST(TrimPanel, StoredAngleStepIsShownWithoutBeingChanged) {
  PanelBoard b;
  b.Remember(0);
  // The index and the angle disagree here: row 5 reads "30" while the stored step is 12.5. Filling
  // the combo box must not run its change handling, or 12.5 would be overwritten.
  b.box->SunPo.tanido_index = 5;
  b.box->SunPo.tanido_kaku = 12.5;
  TFrame7 panel(b);
  panel.FrameResize();
  EXPECT_EQ(panel.ComboBox2->currentText(), QStringLiteral("30"));
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 12.5);
}

TEST(TrimPanel, CutOnRightClickDisablesTheAngleControlsAndKeepsTheAngle) {
  PanelBoard b;
  b.Remember(0);
  TFrame7 panel(b);
  panel.show();
  panel.FrameResize();
  panel.SpeedButton8->click();
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 90.0);
  EXPECT_EQ(b.box->SunPo.tanido_index, 1);
  panel.ComboBox1->setCurrentIndex(1);  // "線切断"
  // Setting the index in code does not emit activated, the signal of a user's choice, so the
  // handler is called by hand.
  panel.ComboBox1Change();
  EXPECT_EQ(b.box->FSinsikuTyp, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{panel.SpeedButton7, panel.SpeedButton8, panel.ComboBox2})
    EXPECT_FALSE(w->isEnabled());
  panel.ComboBox1->setCurrentIndex(0);
  panel.ComboBox1Change();
  EXPECT_EQ(b.box->FSinsikuTyp, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{panel.SpeedButton7, panel.SpeedButton8, panel.ComboBox2})
    EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 90.0);
  // A later opening of mode T shows the stored right-click choice.
  b.box->FSinsikuTyp = 1;
  // FSinsikuTyp was changed behind the panel's back, so the combo box still shows row 0 until the
  // mode is opened again and reads the field.
  panel.SpeedButton1->click();
  EXPECT_EQ(panel.ComboBox1->currentIndex(), 1);
  EXPECT_FALSE(panel.ComboBox2->isEnabled());
  panel.SpeedButton7->click();  // disabled: the step stays
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 90.0);
  panel.ComboBox1->setCurrentIndex(0);
  panel.ComboBox1Change();
  panel.SpeedButton7->click();
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 0.0);
  panel.ComboBox2->setCurrentIndex(6);
  panel.ComboBox2Change();
  EXPECT_EQ(b.box->SunPo.tanido_kaku, 45.0);
  EXPECT_EQ(b.box->SunPo.tanido_index, 6);
}

TEST(TrimPanel, ExecuteActsOnlyInTheBatchModes) {
  PanelBoard b;
  b.Remember(0);
  TFrame7 panel(b);
  panel.FrameResize();
  // The handler is called directly because the button is hidden in modes 0 and 1. The handler
  // itself must refuse there, not just the hidden button.
  panel.SpeedButton5Click();
  panel.SpeedButton2->click();
  panel.SpeedButton5Click();
  EXPECT_TRUE(b.operations.empty());
  panel.SpeedButton3->click();
  panel.SpeedButton5->click();
  panel.SpeedButton4->click();
  panel.SpeedButton5->click();
  // One name for each batch mode, in the order clicked, also proves that the two earlier calls
  // left nothing behind.
  EXPECT_EQ(b.operations, (std::vector<std::string>{"iikatusinexe", "iikatuBubunexe"}));
}

TEST(TrimPanel, RightClickRowsChooseTheBatchModes) {
  struct Case {
    int row;
    int checked;
  };
  // From mode 1, row 0 leads to mode 2 and row 2 to mode 3. Rows 1 and -1 must leave both the mode
  // and the stored byte at 1.
  for (const Case& c : {Case{0, 2}, Case{2, 3}, Case{1, 1}, Case{-1, 1}}) {
    SCOPED_TRACE(c.row);
    PanelBoard b;
    b.Remember(1);
    TFrame7 panel(b);
    panel.FrameResize();
    // Supplies the row in place of a user's choice, so Button_Click can finish without anyone at
    // the menu.
    panel.PickRow = [&] { return c.row; };
    panel.Button_Click(0);
    EXPECT_EQ(Checked(panel), c.checked);
    EXPECT_EQ(settings().panelState.get<uint8_t>(11), c.checked);
  }
}

TEST(TrimPanel, WheelStepsToTheEndsAndStaysThere) {
  PanelBoard b;
  b.Remember(0);
  QWidget area;
  area.setGeometry(0, 0, 600, 40);
  // The panel goes on the heap because area becomes its owner through setParent and deletes it.
  // The board is declared before area and so outlives the panel that refers to it.
  auto* panel = new TFrame7(b);
  panel->setParent(&area);
  panel->setGeometry(0, 0, 600, 40);
  panel->FrameResize();
  const QPoint inside = area.mapToGlobal(QPoint(10, 10));
  EXPECT_FALSE(panel->FrameMouseWheel(-2, inside));  // below the threshold
  EXPECT_EQ(Checked(*panel), 0);
  // A negative delta goes forward and a positive one back, one mode at a time whatever its size:
  // from 0 the modes run 0, 1, 2, 3, 3, 2. At an end the wheel is still reported as handled,
  // though the mode stays.
  const std::pair<int, int> steps[] = {{120, 0}, {-3, 1}, {-120, 2}, {-120, 3}, {-120, 3}, {3, 2}};
  for (const auto& [delta, want] : steps) {
    EXPECT_TRUE(panel->FrameMouseWheel(delta, inside)) << delta;
    EXPECT_EQ(Checked(*panel), want) << delta;
  }
  EXPECT_EQ(b.box->FButonType, dtiikatusin);
}

TEST(TrimPanel, SpaceWrapsAndPageKeysGoToTheCanvas) {
  PanelBoard b;
  b.Remember(2);
  TFrame7 panel(b);
  panel.FrameResize();
  Key(panel.ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(Checked(panel), 3);
  Key(panel.ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(Checked(panel), 0);
  EXPECT_EQ(b.box->FButonType, dtSenSinsyuku);
  Key(panel.ComboCalc1, Qt::Key_PageDown);
  Key(panel.ComboBox2, Qt::Key_Left);
  // Two strokes give two calls although each sends a press and a release, so focus moves once per
  // stroke. The Space keys before them add none.
  EXPECT_EQ(b.canvasFocused, 2);
}

}  // namespace
}  // namespace kelvo
