// The line and text erase panel driven offscreen with real events: opening in the remembered or
// handed-over mode, each mode's canvas state and controls, the middle cut's check boxes, the
// filter button, the right-click rows, the notifications it handles and leaves, the wheel that
// stops at the ends, Space that wraps, and modes whose handlers are missing.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/erase_commands.h"
#include "canvas/commands/middle_cut_commands.h"
#include "platform/gui/dialogs.h"
#include "platform/messages.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/text/text_erase_panel.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

constexpr int kEntry = 21;

struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int canvasFocused = 0;
  uint8_t entry = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  uint8_t TextErasePanelEntry() const override { return entry; }
  explicit Board(bool commands = true) {
    if (commands) RegisterDrawingCommands(*box);
  }
  void Remember(uint8_t mode) { settings().panelState.set<uint8_t>(kEntry, mode); }
};

// The panel in a panel area of 700 x 40, shown and set up.
struct Open {
  QWidget area;
  TFrame6* panel;
  explicit Open(Board& b) {
    area.setGeometry(0, 0, 700, 40);
    panel = new TFrame6(b, &area);
    panel->setGeometry(0, 0, 700, 40);
    area.show();
    panel->FrameResize();
  }
};

QToolButton* ModeButton(const TFrame6& p, int mode) {
  const std::array<QToolButton*, 7> all{p.SpeedButton1, p.SpeedButton2, p.SpeedButton3, p.SpeedButton5,
                                        p.SpeedButton6, p.SpeedButton7, p.SpeedButton11};
  return all[static_cast<size_t>(mode)];
}

void Wheel(QWidget* target, QPoint globalPos, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF local = target->mapFromGlobal(QPointF(globalPos));
  QWheelEvent e(local, QPointF(globalPos), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

TEST(TextErasePanel, OpensInTheRememberedModeWithItsStateAndControls) {
  struct Case {
    uint8_t remembered;
    uint8_t entry;  // 1: the numbering hand-over
    int mode;
    Sbuttontype state;
    bool filterShown, boxesShown;
    QString filterCaption;
    uint8_t constructionKind;
  };
  const QString eraseLines = QStringLiteral("消去線指定"), cutLines = QStringLiteral("切断対象線円指定");
  const Case cases[] = {
      {0, 0, 0, dtSenDel, true, false, eraseLines, 0},
      {1, 0, 1, dtMoziDel, false, false, eraseLines, 0},
      {2, 0, 2, dtRenKetuMozi, false, false, eraseLines, 8},
      {3, 0, 3, dtSennakanuki, true, true, cutLines, 0},
      {4, 0, 4, dtSenkotensetu, false, false, eraseLines, 8},
      {5, 0, 5, dtnanbering, false, false, eraseLines, 0},
      {6, 0, 6, dtnanbering, false, false, eraseLines, 0},
      {2, 1, 5, dtnanbering, false, false, eraseLines, 0},  // the hand-over asks for numbering
      {3, 1, 5, dtnanbering, false, false, eraseLines, 0},
      {17, 0, 0, dtSenDel, true, false, eraseLines, 0},  // no such mode: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.remembered) << "/" << int(c.entry));
    Board b;
    b.Remember(c.remembered);
    b.entry = c.entry;
    settings().command.set_ConstructionKind(0);
    Open o(b);
    TFrame6& p = *o.panel;
    EXPECT_EQ(p.CurrentMode(), c.mode);
    EXPECT_TRUE(ModeButton(p, c.mode)->isChecked());
    EXPECT_EQ(b.box->FButonType, c.state);
    EXPECT_EQ(p.SpeedButton4->isVisible(), c.filterShown);
    if (c.filterShown) {
      EXPECT_EQ(p.SpeedButton4->text(), c.filterCaption);
    }
    for (QCheckBox* box : {p.CheckBox1, p.CheckBox2, p.CheckBox3}) EXPECT_EQ(box->isVisible(), c.boxesShown);
    EXPECT_EQ(settings().command.ConstructionKind(), c.constructionKind);
    EXPECT_EQ(settings().panelState.get<uint8_t>(kEntry), c.mode);
    EXPECT_FALSE(p.SpeedButton11->isVisible());
    // The erase panels' filter (its members are checked with the trim panel's).
    EXPECT_EQ(b.box->SunPo.SyoukyoTyp, DefaultEraseFilter());
  }
}

TEST(TextErasePanel, ModeButtonsClickedSetTheirStatesAndTheFilterCaption) {
  Board b;
  Open o(b);
  TFrame6& p = *o.panel;
  test::Click(p.SpeedButton5, QPoint(4, 4));
  EXPECT_EQ(b.box->FButonType, dtSennakanuki);
  EXPECT_EQ(p.SpeedButton4->text(), QStringLiteral("切断対象線円指定"));
  EXPECT_TRUE(p.CheckBox3->isVisible());
  test::Click(p.SpeedButton2, QPoint(4, 4));
  EXPECT_EQ(b.box->FButonType, dtMoziDel);
  EXPECT_FALSE(p.SpeedButton4->isVisible());
  EXPECT_FALSE(p.CheckBox1->isVisible());
  EXPECT_EQ(settings().panelState.get<uint8_t>(kEntry), 1);
  test::Click(p.SpeedButton1, QPoint(4, 4));
  EXPECT_EQ(b.box->FButonType, dtSenDel);
  EXPECT_EQ(p.SpeedButton4->text(), QStringLiteral("消去線指定"));
  // Exactly one mode is down at a time.
  int down = 0;
  for (int m = 0; m < 7; ++m) down += ModeButton(p, m)->isChecked();
  EXPECT_EQ(down, 1);
}

// The three check boxes: the stored rule shown at set-up, then each click's rule.
TEST(TextErasePanel, CheckBoxesFollowTheMiddleCutRule) {
  struct Shown {
    uint8_t rule;
    bool same, solid, sameOnly;
  };
  for (const Shown s : {Shown{0, false, false, false}, Shown{1, true, false, false}, Shown{2, false, true, false},
                        Shown{3, true, true, false}, Shown{4, false, false, true}}) {
    SCOPED_TRACE(int(s.rule));
    Board b;
    b.Remember(3);
    b.box->drawSettings.FNakaZokuMusi = s.rule;
    Open o(b);
    EXPECT_EQ(o.panel->CheckBox1->isChecked(), s.same);
    EXPECT_EQ(o.panel->CheckBox2->isChecked(), s.solid);
    EXPECT_EQ(o.panel->CheckBox3->isChecked(), s.sameOnly);
    EXPECT_EQ(b.box->drawSettings.FNakaZokuMusi, s.rule);
  }
  // A run of clicks: box clicked, then the rule and the three boxes.
  struct Step {
    int box;  // 1, 2, 3
    uint8_t rule;
    bool same, solid, sameOnly;
  };
  const Step steps[] = {
      {1, 1, true, false, false},  {2, 3, true, true, false},   {1, 2, false, true, false},
      {3, 2, false, true, false},  // "同一属性のみ対象" gives way while "実線のみ対象" is on
      {2, 0, false, false, false}, {3, 4, false, false, true},  {1, 1, true, false, false},
      {3, 1, true, false, false},  {1, 0, false, false, false},
  };
  Board b;
  b.Remember(3);
  Open o(b);
  TFrame6& p = *o.panel;
  for (const Step& s : steps) {
    QCheckBox* box = s.box == 1 ? p.CheckBox1 : s.box == 2 ? p.CheckBox2 : p.CheckBox3;
    test::Click(box, QPoint(6, box->height() / 2));
    SCOPED_TRACE(s.box);
    EXPECT_EQ(b.box->drawSettings.FNakaZokuMusi, s.rule);
    EXPECT_EQ(p.CheckBox1->isChecked(), s.same);
    EXPECT_EQ(p.CheckBox2->isChecked(), s.solid);
    EXPECT_EQ(p.CheckBox3->isChecked(), s.sameOnly);
  }
}

TEST(TextErasePanel, FilterButtonOpensTheLineFilterAndDropsSolidOnly) {
  struct Case {
    uint8_t before, after;
  };
  for (const Case c : {Case{3, 1}, Case{2, 0}, Case{1, 1}, Case{4, 4}}) {
    SCOPED_TRACE(int(c.before));
    Board b;
    b.Remember(3);
    b.box->drawSettings.FNakaZokuMusi = c.before;
    Open o(b);
    ScopedScriptedDialogs d;
    int opened = 0;
    d->onModal = [&](QDialog& form) {
      auto& f = dynamic_cast<TSen_Set2&>(form);
      ++opened;
      f.TypeButtons[1]->setChecked(false);  // line type 2 left out
      f.Button3->click();
      return f.result();
    };
    test::Click(o.panel->SpeedButton4, QPoint(4, 4));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakLStyle1 + 1));
    EXPECT_EQ(b.box->drawSettings.FNakaZokuMusi, c.after);
    EXPECT_FALSE(o.panel->CheckBox2->isChecked());
    EXPECT_EQ(o.panel->CheckBox1->isChecked(), c.after == 1);
  }
}

TEST(TextErasePanel, RightClickRowsPressTheirModes) {
  struct Case {
    int rowSet, row, mode;
  };
  const Case cases[] = {
      {4, 0, 5}, {4, 2, 0}, {4, 1, 3}, {4, -1, 3},  // 増　減 / 線文消; the middle row or none: nothing
      {5, 0, 1}, {5, 2, 2}, {5, 1, 3}, {5, -1, 3},  // 文字消 / 連　結
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowSet << ":" << c.row);
    Board b;
    b.Remember(3);
    Open o(b);
    int askedSet = 0;
    o.panel->PickRow = [&](int set) {
      askedSet = set;
      return c.row;
    };
    o.panel->Button_Click(c.rowSet);
    EXPECT_EQ(askedSet, c.rowSet);
    EXPECT_EQ(o.panel->CurrentMode(), c.mode);
    EXPECT_EQ(settings().panelState.get<uint8_t>(kEntry), c.mode);
  }
}

TEST(TextErasePanel, HandlesOnlyTheShiftWheelNotification) {
  Board b;
  QObject window;
  std::vector<int> passedOn;
  RegisterMessageWindow(&window, QStringLiteral("TFKelvo1"),
                        [&](const WindowMessage& m) { passedOn.push_back(m.code); });
  Open o(b);
  o.panel->ComboCalc1->setFocus();
  for (int code : {kStepDone, kRangeChanged, kShiftWheel, kRightClickRead, kRangeFixed, kPointGiven,
                   kStepToTakeBack})
    PostWindowMessage(QStringLiteral("TFKelvo1"), code);
  DeliverPostedMessages();
  EXPECT_EQ(passedOn, (std::vector<int>{kStepDone, kRangeChanged, kRightClickRead, kRangeFixed,
                                        kPointGiven, kStepToTakeBack}));
  EXPECT_EQ(o.area.focusWidget(), o.panel->Button1);
  EXPECT_EQ(o.panel->CurrentMode(), 0);
}

TEST(TextErasePanel, WheelStepsAlongTheModeOrderAndStopsAtTheEnds) {
  Board b;
  b.Remember(0);
  Open o(b);
  TFrame6& p = *o.panel;
  const QPoint inside = o.area.mapToGlobal(QPoint(300, 10));
  // Down through 線文字消, 線分中抜, 交点切断, 文字消･切断, 文字連結, 増減 and no further.
  for (int mode : {3, 4, 1, 2, 5, 5}) {
    Wheel(&p, inside, -120);
    EXPECT_EQ(p.CurrentMode(), mode);
  }
  for (int mode : {2, 1, 4, 3, 0, 0}) {
    Wheel(&p, inside, 120);
    EXPECT_EQ(p.CurrentMode(), mode);
  }
  EXPECT_EQ(b.canvasFocused, 0);
  // The bottom two rows of the area and the outside hand the turn to the canvas; with Shift the
  // mode steps wherever the pointer is.
  EXPECT_TRUE(p.Wheel(-120, o.area.mapToGlobal(QPoint(300, 38)), Qt::NoModifier));
  EXPECT_EQ(b.canvasFocused, 1);
  EXPECT_EQ(p.CurrentMode(), 0);
  EXPECT_TRUE(p.Wheel(-120, o.area.mapToGlobal(QPoint(300, 300)), Qt::ShiftModifier));
  EXPECT_EQ(p.CurrentMode(), 3);
  EXPECT_TRUE(p.Wheel(-120, o.area.mapToGlobal(QPoint(300, 300)), Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_EQ(p.CurrentMode(), 3);
  EXPECT_EQ(b.canvasFocused, 2);
  // In the hidden numbering mode the wheel over the panel is left alone.
  ModeButton(p, 6)->setChecked(true);
  p.ModeClick(6);
  EXPECT_FALSE(p.Wheel(-120, inside, Qt::NoModifier));
  EXPECT_EQ(p.CurrentMode(), 6);
}

TEST(TextErasePanel, ShiftWheelOverAnotherWindowStepsOnceThePanelHoldsTheFocus) {
  Board b;
  b.Remember(0);
  Open o(b);
  QWidget canvas;
  canvas.setGeometry(0, 100, 300, 300);
  canvas.show();
  QApplication::setActiveWindow(&o.area);
  o.panel->Button1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), o.panel->Button1);
  const QPoint over = canvas.mapToGlobal(QPoint(50, 50));
  Wheel(&canvas, over, -120, Qt::ShiftModifier);
  EXPECT_EQ(o.panel->CurrentMode(), 3);
  Wheel(&canvas, over, -120);  // without Shift the other window keeps its wheel
  EXPECT_EQ(o.panel->CurrentMode(), 3);
}

TEST(TextErasePanel, SpaceWrapsAndPageKeysGoToTheCanvas) {
  Board b;
  b.Remember(0);
  Open o(b);
  TFrame6& p = *o.panel;
  QWidget* keys = p.ComboCalc1->lineEdit() ? static_cast<QWidget*>(p.ComboCalc1->lineEdit()) : p.ComboCalc1;
  for (int mode : {3, 4, 1, 2, 5, 0}) {
    test::KeyClick(keys, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(p.CurrentMode(), mode);
  }
  EXPECT_TRUE(p.ComboCalc1->currentText().trimmed().isEmpty());
  for (int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Down}) test::KeyClick(keys, key);
  EXPECT_EQ(b.canvasFocused, 4);
}

TEST(TextErasePanel, ModesWithoutHandlersAreDisabledAndPassedOver) {
  Board b(false);
  RegisterEraseCommands(b.box->handlers());
  RegisterMiddleCutCommands(b.box->handlers());
  b.Remember(2);  // 文字連結 has no handler here: the panel opens in 線文字消
  Open o(b);
  TFrame6& p = *o.panel;
  EXPECT_EQ(p.CurrentMode(), 0);
  EXPECT_EQ(b.box->FButonType, dtSenDel);
  for (int m : {1, 2, 5, 6}) EXPECT_FALSE(ModeButton(p, m)->isEnabled()) << m;
  for (int m : {0, 3, 4}) EXPECT_TRUE(ModeButton(p, m)->isEnabled()) << m;
  QWidget* keys = p.ComboCalc1->lineEdit() ? static_cast<QWidget*>(p.ComboCalc1->lineEdit()) : p.ComboCalc1;
  for (int mode : {3, 4, 0}) {
    test::KeyClick(keys, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(p.CurrentMode(), mode);
  }
  const QPoint inside = o.area.mapToGlobal(QPoint(300, 10));
  for (int mode : {3, 4, 4}) {
    Wheel(&p, inside, -120);
    EXPECT_EQ(p.CurrentMode(), mode);
  }
  p.PickRow = [](int) { return 0; };
  p.Button_Click(5);  // 文字消 cannot run: nothing happens
  EXPECT_EQ(p.CurrentMode(), 4);
}

}  // namespace
}  // namespace kelvo
