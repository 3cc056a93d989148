// The area panel driven offscreen with real events: the remembered mode (a mode not offered yet
// opens "壁量"), the wall quantity mode's notifications, the wheel and Space order, the text
// style list, the symbol box with its keypad, right click and pointer focus.
#include "ui/panels/areas/area_panel.h"

#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/areas/floor_area_commands.h"
#include "canvas/commands/areas/site_area_commands.h"
#include "calc_objects/areas/floor_area.h"
#include "calc_objects/areas/site_area.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/range_handlers.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/value_box.h"
#include "support/qstring_print.h"
#include "ui/controls/widget_events.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/areas/formula_result_dialog.h"
#include "ui/panels/calculators/table_calculation_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// Drives the area panel against a test canvas, with a stub host that lends it the canvas and the
// combo lists and records the undo state and the focus handed back. A test first writes the
// remembered mode and other start values into the settings, then builds the panel, which reads
// them as it opens. Canvas notices are fed in by hand through CadMessage: a changed range enables
// the output, a fixed range runs it, and a finished step returns to the mode's input state.
// Results are read from the canvas state, the settings and the copy buffer.
struct Host : PanelHost {
  explicit Host(TcadBox& c) : canvas(c) {}
  TcadBox& canvas;
  ComboListStore store;
  TcadBox& PanelCanvas() override { return canvas; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  void EnableUndoAction(bool on) override { undo = on; }
  int canvasFocused = 0;
  bool undo = true;
};

// The host binds to the canvas box of the CanvasFixture base, which is therefore built first. The
// panel is a child of area and is deleted with it unless a test deletes it earlier; area is
// declared after host, so the panel is gone before the host it refers to.
struct AreaPanel : ::testing::Test, test::CanvasFixture {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  Host host{*box};
  QWidget area;
  TFrame22* panel = nullptr;

  // The lists are filled here so that they are ready before a panel is built on the host.
  AreaPanel() { host.store.DefaultComboLists(); }
  // Whatever the panel reads at its start, such as the remembered mode or the first symbol number,
  // has to be in the settings before this call. Each call builds another panel under the same
  // area.
  TFrame22& Open() {
    area.setGeometry(0, 0, 1200, 47);
    panel = new TFrame22(host, &area);
    panel->setGeometry(0, 0, 1200, 47);
    area.show();
    panel->FrameResize();
    return *panel;
  }
  // The delta is passed as the vertical angle delta, with the pixel delta left empty. The event
  // goes straight to the panel, so the pointer's real position does not matter. A negative delta
  // moves on to the next mode, a positive one goes back.
  void Wheel(int delta) {
    const QPointF at(20, 10);
    QWheelEvent e(at, panel->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panel, &e);
  }
};

// The remembered values 0, 2, 6 and 8 end in the wall mode and are overwritten with kWall. The
// values 9 and 200 select no mode, so SpeedButton1 stays down.
TEST_F(AreaPanel, RemembersTheModeAndOpensTheWallQuantityForAModeNotOfferedYet) {
  struct Case {
    uint8_t remembered;
    bool wall;  // false: the buttons stay as the form has them
  };
  const Case cases[] = {{2, true}, {0, true}, {6, true}, {8, true}, {9, false}, {200, false}};
  for (const Case& c : cases) {
    settings().panelState.set<uint8_t>(TFrame22::kModeEntry, c.remembered);
    // Put into a different state first, so that dtHani below can only come from the opening panel.
    box->SwitchCommand(dtSen, Keep::Everything);
    TFrame22& p = Open();
    EXPECT_EQ(p.SpeedButton10->isChecked(), c.wall) << int(c.remembered);
    if (c.wall) {
      EXPECT_EQ(box->FButonType, dtHani);
      EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame22::kModeEntry), TFrame22::kWall);
      // The wall row and the text style list, nothing of the other rows.
      EXPECT_TRUE(p.SpeedButton9->isVisibleTo(&p));
      EXPECT_FALSE(p.SpeedButton9->isEnabled());
      EXPECT_TRUE(p.SpeedButton5->isVisibleTo(&p));
      EXPECT_TRUE(p.ComboBox3->isVisibleTo(&p));
      EXPECT_FALSE(p.SpeedButton4->isVisibleTo(&p));
      EXPECT_FALSE(p.ComboCalc1->isVisibleTo(&p));
      // Lines of pens 1..6 and line types 1..10.
      const TSyoukyoTyp& f = box->SunPo.SyoukyoTyp;
      EXPECT_TRUE(f.test(SakSen));
      EXPECT_FALSE(f.test(SakMozi));
      // The offsets count from zero: SakLcol1 + 5 is pen 6, the last one let through, and SakLcol1
      // + 6 is pen 7. In the same way SakLStyle1 + 9 is line type 10.
      EXPECT_TRUE(f.test(SakLcol1 + 5));
      EXPECT_FALSE(f.test(SakLcol1 + 6));
      EXPECT_TRUE(f.test(SakLStyle1 + 9));
    } else {
      EXPECT_TRUE(p.SpeedButton1->isChecked());
    }
    // The next case builds a new panel under the same area, so this one has to go first.
    delete panel;
  }
}

TEST_F(AreaPanel, WallNotificationsSwitchTheOutputAndTheUndoAction) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kWall);
  TFrame22& p = Open();
  EXPECT_TRUE(host.undo);
  // With a selection begun, the output button is released and undo is locked until the step is
  // done.
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton9->isEnabled());
  EXPECT_FALSE(host.undo);
  // Set by hand to the state in which a result is being placed, so that the finished step has
  // something to return from.
  box->SwitchCommand(dtcopyMenseki, Keep::Everything);
  EXPECT_TRUE(p.CadMessage(kStepDone));
  EXPECT_FALSE(p.SpeedButton9->isEnabled());
  EXPECT_TRUE(host.undo);
  EXPECT_EQ(box->FButonType, dtHani);
  // A confirmed range runs the output though its button is disabled: nothing selected, so the
  // range selection starts again.
  box->SwitchCommand(dtcopyMenseki, Keep::Everything);
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(box->FButonType, dtHani);
  // A notice this mode has no use for is answered with false.
  EXPECT_FALSE(p.CadMessage(kValueRead));
}

TEST_F(AreaPanel, AConfirmedRangeRunsTheWallQuantityIntoTheCopyBuffer) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kWall);
  TFrame22& p = Open();
  Tdrawinp& store = box->MyDraw1();
  box->FPencol = 1;
  box->AddLineEntity(store, 0, 0, 3000, 0);
  box->AddLineEntity(store, 0, 0, 0, 2000);
  // A flg of 1 marks an element as selected; the output works on these lines.
  for (Rdata& d : store.Fdata) d.flg = 1;
  // Counted after the lines are in, so the growth measured below is the labels alone: two lines
  // with two labels each make four.
  const size_t before = store.Fdata.size();
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  EXPECT_EQ(store.Fdata.size(), before + 4);  // a length and a multiplier label per line
  EXPECT_FALSE(store.FCopydata.empty());
}

// Starts from SpeedButton1 and takes eight notches to reach the ninth button, then tries the end
// of the order, the threshold and the way back.
TEST_F(AreaPanel, WheelAndSpaceFollowTheModeOrder) {
  TFrame22& p = Open();
  // Every mode offered, to see the order; the modes' own handlers are not part of this test.
  const std::vector<QToolButton*> order{p.SpeedButton1, p.SpeedButton27, p.SpeedButton31,
                                        p.SpeedButton2, p.SpeedButton10, p.SpeedButton19,
                                        p.SpeedButton24, p.SpeedButton14, p.SpeedButton28};
  // A disabled button would be left out of the order, so the modes without bound commands are
  // enabled by hand.
  for (QToolButton* b : order) b->setEnabled(true);
  p.SpeedButton1->setChecked(true);
  // Gives the position of the checked button within the order, or -1 when none is down.
  auto down = [&] {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->isChecked()) return static_cast<int>(i);
    return -1;
  };
  for (int i = 1; i < 9; ++i) {
    Wheel(-120);
    EXPECT_EQ(down(), i);
  }
  Wheel(-120);  // the last mode is restarted, no wrap
  EXPECT_EQ(down(), 8);
  Wheel(2);  // below the threshold
  EXPECT_EQ(down(), 8);
  // A delta of 3 is already enough for one step back, from position 8 to 7, where 2 did nothing.
  Wheel(3);
  EXPECT_EQ(down(), 7);
  // Space wraps from the last mode to the first.
  p.SpeedButton28->setChecked(true);
  // The key is sent to the edit inside the symbol box, where a space could otherwise be typed; the
  // panel takes it as a step to the next mode.
  test::KeyDown(p.ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(down(), 0);
  // With the text style list dropped down the wheel leaves the mode alone.
  p.ComboBox3->showPopup();
  Wheel(-120);
  EXPECT_EQ(down(), 0);
  p.ComboBox3->hidePopup();
}

TEST_F(AreaPanel, SixtyTextStylesAndLineKMakesStyleKCurrent) {
  box->FMozi_No = 0;  // no line: style 3
  TFrame22& p = Open();
  ASSERT_EQ(p.ComboBox3->count(), 60);
  // Row k - 1 holds style k: style 3 is index 2, and the last row, index 59, carries the number
  // 60.
  EXPECT_EQ(p.ComboBox3->currentIndex(), 2);
  EXPECT_TRUE(p.ComboBox3->itemText(59).startsWith(QStringLiteral("60   W=")));
  test::KeyDown(p.ComboBox3, Qt::Key_End);
  EXPECT_EQ(box->FMozi_No, 60);
  test::KeyDown(p.ComboBox3, Qt::Key_Home);
  EXPECT_EQ(box->FMozi_No, 1);
  // Page keys and arrows hand the focus to the canvas and leave the style.
  test::KeyDown(p.ComboBox3, Qt::Key_Down);
  test::KeyDown(p.ComboBox3, Qt::Key_PageUp);
  // One hand-over for each of the two keys; End and Home before them moved the style and gave no
  // focus away.
  EXPECT_EQ(host.canvasFocused, 2);
  EXPECT_EQ(box->FMozi_No, 1);
}

// Runs `act` on the calculator keypad as soon as it is the modal window; the keypad opens
// synchronously from the double click, so the check runs inside its own event loop.
void WhenKeypadShown(std::function<void(TFcalc1*)> act) {
  // The zero timer has to be set before the double click. It fires in the next event loop to run,
  // which is the keypad's own, since the emit does not return until the keypad closes. If some
  // other window is modal then, the test is marked as failed and nothing is pressed.
  QTimer::singleShot(0, [act] {
    auto* pad = qobject_cast<TFcalc1*>(QApplication::activeModalWidget());
    if (!pad) {
      ADD_FAILURE() << "no keypad";
      return;
    }
    act(pad);
  });
}

// Button1 of the keypad confirms and Button2 cancels. The second round enters 9 and cancels, so
// the 7 from the first round has to remain in the box and in the settings.
TEST_F(AreaPanel, TheKeypadAppliesItsNumberAtOnceOnOkAndCancelKeepsTheBox) {
  settings().command.AreaSymbolStart = 3;
  TFrame22& p = Open();
  WhenKeypadShown([](TFcalc1* pad) {
    pad->Edit1->setText(QStringLiteral("7"));
    pad->Button1->click();
  });
  emit p.ComboCalc1->OnDblClick();
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("7"));
  EXPECT_EQ(settings().command.AreaSymbolStart, 7);
  // The number is held in two places, the command settings and RFirstData22, and both have to
  // follow the box.
  EXPECT_EQ(settings().RFirstData22.SMen_Ban, 7);

  WhenKeypadShown([](TFcalc1* pad) {
    pad->Edit1->setText(QStringLiteral("9"));
    pad->Button2->click();
  });
  emit p.ComboCalc1->OnDblClick();
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("7"));
  EXPECT_EQ(settings().command.AreaSymbolStart, 7);
}

TEST_F(AreaPanel, ARightClickOnTheSymbolBoxOpensNoMenu) {
  TFrame22& p = Open();
  // A menu opened by the right click would run its own loop: close it from there and note it.
  bool menuShown = false;
  QTimer::singleShot(0, [&menuShown] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      menuShown = true;
      popup->close();
    }
  });
  QLineEdit* edit = p.ComboCalc1->lineEdit();
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
  QCoreApplication::sendEvent(edit, &e);
  // Without a menu no inner loop has run the timer, so it is run here; it then finds no popup and
  // menuShown stays false.
  QCoreApplication::processEvents();
  EXPECT_FALSE(menuShown);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("1"));
}

TEST_F(AreaPanel, ThePointerEnteringAnEnabledSymbolBoxGivesItTheFocus) {
  TFrame22& p = Open();
  p.ComboCalc1->setVisible(true);  // shown by the site and floor modes
  p.ComboBox3->setFocus();
  QEvent enter(QEvent::Enter);
  // The disabled box is tried first: entering it must leave the focus on the style list.
  p.ComboCalc1->setEnabled(false);
  QCoreApplication::sendEvent(p.ComboCalc1, &enter);
  // Asked of area and not of the application, because area remembers which child last took the
  // focus even when its window is not the active one.
  EXPECT_EQ(area.focusWidget(), p.ComboBox3);
  p.ComboCalc1->setEnabled(true);
  QCoreApplication::sendEvent(p.ComboCalc1, &enter);
  // An editable combo box may pass the focus on to its line edit, so either of the two counts.
  EXPECT_TRUE(area.focusWidget() == p.ComboCalc1 || area.focusWidget() == p.ComboCalc1->lineEdit());
}

TEST_F(AreaPanel, TheSymbolBoxKeepsItsNumberAndTheLabelResetsIt) {
  settings().command.AreaSymbolStart = 12;
  TFrame22& p = Open();
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("12"));
  QLineEdit* edit = p.ComboCalc1->lineEdit();
  // The old number is selected so that typing replaces it; otherwise 25 would be inserted next to
  // the 12.
  edit->selectAll();
  test::TypeText(edit, QStringLiteral("25"));
  test::Enter(edit);
  EXPECT_EQ(settings().command.AreaSymbolStart, 25);
  // Enter stores the typed number in both places, as the keypad does.
  EXPECT_EQ(settings().RFirstData22.SMen_Ban, 25);
  test::Click(p.Label1, QPoint(2, 2));
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("1"));
}

// The site and floor modes with the canvas commands bound.
struct SitePanel : AreaPanel {
  // Bound in the constructor, so that a panel opened later finds the commands and offers the site
  // and floor modes, which a plain AreaPanel test does not get.
  SitePanel() {
    RegisterDrawingCommands(*box);
    box->MyDraw1().FRead_Check.fill(2);
  }
  TFrame22& OpenIn(uint8_t mode) {
    settings().panelState.set<uint8_t>(TFrame22::kModeEntry, mode);
    return Open();
  }
};

TEST_F(SitePanel, BoundCommandsEnableTheSiteAndFloorModes) {
  TFrame22& p = OpenIn(TFrame22::kSansya);
  for (QToolButton* b : {p.SpeedButton1, p.SpeedButton27, p.SpeedButton31, p.SpeedButton28, p.SpeedButton2})
    EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(box->FButonType, dtSikichi);
  // There is no input to write yet, so the output is held back while the settings button can be
  // used.
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  EXPECT_TRUE(p.SpeedButton6->isEnabled());
}

TEST_F(SitePanel, SiteNotificationsSwitchTheRowAndAPlacedTableStartsAgain) {
  TFrame22& p = OpenIn(TFrame22::kHeron);
  EXPECT_EQ(box->FButonType, dtSikichi2);
  // Once input has begun, the two input buttons are released, while the settings button, the style
  // list and undo are locked until the step is done.
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton4->isEnabled());
  EXPECT_TRUE(p.SpeedButton3->isEnabled());
  EXPECT_FALSE(p.SpeedButton6->isEnabled());
  EXPECT_FALSE(p.ComboBox3->isEnabled());
  EXPECT_FALSE(host.undo);
  // A confirmed input runs the output: with no input nothing is written, the table is placed.
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  // The table has been placed: the panel returns to this mode's own input state and unlocks what
  // the input had locked.
  EXPECT_TRUE(p.CadMessage(kStepDone));
  EXPECT_EQ(box->FButonType, dtSikichi2);
  EXPECT_TRUE(host.undo);
  EXPECT_TRUE(p.SpeedButton6->isEnabled());
}

TEST_F(SitePanel, InputMethodsAndTheCoordinateMode) {
  TFrame22& p = OpenIn(TFrame22::kSansya);
  p.SpeedButton36->click();  // "半自動": range selection of lines and points
  EXPECT_EQ(box->FButonType, dtHani);
  // menseki_typ follows the input method: SpeedButton34 gives 0, SpeedButton35 gives 1 and
  // SpeedButton36 gives 2.
  EXPECT_EQ(box->SunPo.menseki_typ, 2);
  EXPECT_TRUE(box->SunPo.SyoukyoTyp.test(SakTen));
  // "座標" has no "半自動": "自動" is set down instead.
  p.SpeedButton31->click();
  EXPECT_TRUE(p.SpeedButton35->isChecked());
  EXPECT_FALSE(p.SpeedButton36->isVisibleTo(&p));
  EXPECT_EQ(box->SunPo.menseki_typ, 1);
  p.SpeedButton34->click();
  EXPECT_EQ(box->FButonType, dtSikichi4);
  EXPECT_EQ(box->SunPo.menseki_typ, 0);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame22::kModeEntry), TFrame22::kCoordinate);
  // Method 0 is still down from the step before, so the mode starts in its own state and not in a
  // range selection.
  p.SpeedButton28->click();
  EXPECT_EQ(box->FButonType, dtSikichi3);
}

TEST_F(SitePanel, AutomaticOutputFromASelectedOutline) {
  TFrame22& p = OpenIn(TFrame22::kSansya);
  p.SpeedButton35->click();
  Tdrawinp& store = box->MyDraw1();
  const std::pair<double, double> c[] = {{0, 0}, {40, 0}, {50, 30}, {20, 45}, {-10, 30}};
  // Five selected lines join the corners in order; (i + 1) % 5 leads the last line back to the
  // first corner, which closes the outline. A pentagon divides into 5 - 2 = 3 triangles.
  for (int i = 0; i < 5; ++i) {
    Rdata d;
    d.ztyp = DrSen, d.typ = 1, d.col = 1, d.flg = 1;
    d.x1 = c[i].first, d.y1 = c[i].second, d.x2 = c[(i + 1) % 5].first, d.y2 = c[(i + 1) % 5].second;
    store.data_add(d);
  }
  store.Dcls();
  // The handler is called directly, so the output runs whether or not the button is enabled.
  p.SpeedButton4Click();
  EXPECT_TRUE(scripted->shown.isEmpty());
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  EXPECT_GT(store.Fdata.size(), 5u);  // the construction of three triangles
  EXPECT_FALSE(store.FCopydata.empty());
  // The site area object is dropped once its result has been written.
  EXPECT_EQ(SiteAreaOf(*box), nullptr);
}

TEST_F(SitePanel, FloorModeKindsAndAConfirmRunsTheOutput) {
  TFrame22& p = OpenIn(TFrame22::kFloor);
  EXPECT_EQ(box->FButonType, dtYuka);
  EXPECT_TRUE(p.SpeedButton7->isChecked());
  p.SpeedButton8->click();
  EXPECT_EQ(box->SunPo.YukaMenType, 1);
  p.SpeedButton11->click();
  EXPECT_EQ(box->SunPo.YukaMenType, 2);
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton12->isEnabled());
  EXPECT_TRUE(p.SpeedButton13->isEnabled());
  // A builder with one row; the confirm writes it though the button were disabled.
  const TRRmoziretu2& styles = box->FMyMoziRetu();
  // The reference points into MyYukaMen and must not be used after the confirm below, which leaves
  // no floor area there.
  TYukaMenobj& b = box->MyYukaMen.emplace<TYukaMenobj>(0, 0, 1.0, std::vector<Rmoziretu2>(styles.begin(), styles.end()),
                                                       1, 1, settings().RFirstData22);
  // The triangle has its corners at (0, 0), (40, 0) and (10, 30); the fourth pair stays zero.
  b.Add(0, 0, 40, 0, 10, 30, 0, 0, kYukaTriangle);
  // Disabled on purpose, to show that a fixed range does not go through the button.
  p.SpeedButton12->setEnabled(false);
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  EXPECT_FALSE(box->MyDraw1().Fdata.empty());
  EXPECT_EQ(FloorAreaOf(*box), nullptr);
  EXPECT_TRUE(p.CadMessage(kStepDone));
  EXPECT_EQ(box->FButonType, dtYuka);
}

TEST_F(SitePanel, TheSettingsButtonsOpenTheirPage) {
  TFrame22& p = OpenIn(TFrame22::kSansya);
  int shown = -1;
  // The page is told by the first tab: visible counts as 0, hidden or no tab widget as 1. The
  // start value -1 would remain if no dialog had opened.
  scripted->onModal = [&](QDialog& d) {
    auto* tabs = d.findChild<QTabWidget*>();
    shown = tabs && tabs->isTabVisible(0) ? 0 : 1;
    return int(QDialog::Rejected);
  };
  p.SpeedButton6->click();
  EXPECT_EQ(shown, 0);
  // The mode is changed before the other settings button is pressed. Since shown is still 0 from
  // the first dialog, a second one that failed to open would be noticed.
  p.SpeedButton2->click();
  p.SpeedButton15->click();
  EXPECT_EQ(shown, 1);
}

// A selected number text of style 4 at (x, y) on the write layer, as its own step.
void NumberText(TcadBox& box, const QString& str, double x, double y) {
  Rdata t;
  t.ztyp = DrMozi;
  t.mx1 = t.mx2 = x;
  t.my1 = t.my2 = y;
  t.no = 4;
  t.col = 1;
  t.glp = box.FWriteGrupe_No();
  t.lay = box.FWriteReiya_No();
  MoziAddAndRefresh(box, t, str, true);
  // The flag is set on the stored element and not on the local t; this relies on the new text
  // being the last one in Fdata.
  box.MyDraw1().Fdata.back().flg = 1;
}

// Lists the texts waiting to be placed in the order of the buffer, skipping other elements. An
// element holds only an index, d.s, into the store's string list.
QStringList CopiedTexts(Tdrawinp& store) {
  QStringList out;
  for (const Rdata& d : store.FCopydata)
    if (d.ztyp == DrMozi) out << store.FDDStrList.value(d.s);
  return out;
}

TEST_F(AreaPanel, TheRememberedTotalsSubModeAndItsFilters) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kTotals);
  // TotalsKind picks the button of the sub-mode: 4 is SpeedButton30 here, and the clicks below
  // show 0 for SpeedButton21 and 5 for SpeedButton32.
  settings().drawingOptions.TotalsKind = 4;
  TFrame22& p = Open();
  EXPECT_TRUE(p.SpeedButton19->isChecked());
  EXPECT_TRUE(p.SpeedButton30->isChecked());
  EXPECT_EQ(box->FButonType, dtHani);
  EXPECT_TRUE(p.SpeedButton20->isVisibleTo(&p));
  EXPECT_FALSE(p.SpeedButton20->isEnabled());
  EXPECT_FALSE(p.SpeedButton26->isVisibleTo(&p));
  EXPECT_FALSE(p.SpeedButton33->isVisibleTo(&p));
  const TSyoukyoTyp& f = box->SunPo.SyoukyoTyp;
  // Pen 10 and line type 9 pass the filter, while line type 10 and texts do not.
  EXPECT_TRUE(f.test(SakSen) && f.test(SakEn) && f.test(SakLcol1 + 9) && f.test(SakLStyle1 + 8));
  EXPECT_FALSE(f.test(SakLStyle1 + 9) || f.test(SakMozi));
  test::Click(p.SpeedButton21, QPoint(3, 3));
  EXPECT_EQ(settings().drawingOptions.TotalsKind, 0);
  // Kind 0 filters texts in place of lines, up to style 60, which is SakLMozi1 + 59.
  EXPECT_TRUE(box->SunPo.SyoukyoTyp.test(SakLMozi1 + 59));
  EXPECT_FALSE(box->SunPo.SyoukyoTyp.test(SakSen));
  test::Click(p.SpeedButton32, QPoint(3, 3));
  EXPECT_EQ(settings().drawingOptions.TotalsKind, 5);
  // For kind 5 text style 50 still passes and style 51 does not.
  EXPECT_TRUE(box->SunPo.SyoukyoTyp.test(SakLMozi1 + 49));
  EXPECT_FALSE(box->SunPo.SyoukyoTyp.test(SakLMozi1 + 50));
  // The step after a placed result starts the range selection again.
  box->SwitchCommand(dtcopyMenseki, Keep::Everything);
  EXPECT_TRUE(p.CadMessage(kStepDone));
  EXPECT_EQ(box->FButonType, dtHani);
}

TEST_F(AreaPanel, TotalsOfSelectedNumbersAreComputedOnAConfirmedRange) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kTotals);
  TFrame22& p = Open();
  EXPECT_TRUE(p.SpeedButton21->isChecked());
  // The comma in "1,250" is skipped, the full-width digits and point with their unit give 3.5, and
  // "abc" adds nothing: 1250 + 3.5 = 1253.5, written with four decimals.
  for (const auto& [s, y] : {std::pair{"1,250", 0.0}, {"３．５m", 10.0}, {"abc", 20.0}})
    NumberText(*box, QString::fromUtf8(s), 0, y);
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton20->isEnabled());
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  EXPECT_FALSE(p.SpeedButton20->isEnabled());
  EXPECT_EQ(CopiedTexts(box->MyDraw1()), (QStringList{"1253.5000"}));
}

TEST_F(AreaPanel, FormulaResultsKeepTheirHeightsWhenPlacedParallel) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kTotals);
  settings().drawingOptions.TotalsKind = 5;
  settings().RFirstData22.susiki_tanni = 2;
  settings().RFirstData22.susiki_Marume = 1;
  TFrame22& p = Open();
  // The text is worked out as a formula: 10/3 = 3.333..., which comes out as "3.33" under the two
  // settings above.
  NumberText(*box, QStringLiteral("10/3"), 0, 0);
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  test::Click(p.SpeedButton20, QPoint(3, 3));
  EXPECT_EQ(CopiedTexts(box->MyDraw1()), (QStringList{"3.33"}));
  EXPECT_EQ(box->SunPo.HeikoEncyoku, 1);
}

TEST_F(AreaPanel, TheFormulaSettingsPressFormulaOnlyWhenConfirmed) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kTotals);
  TFrame22& p = Open();
  scripted->onModal = [](QDialog& d) {
    // The cast is unchecked and holds only because SpeedButton29 opens this dialog; another dialog
    // reaching the hook would be misread.
    auto& f = static_cast<TFsusiki1&>(d);
    f.ComboBox1->setCurrentIndex(1);
    // Button2 cancels: the new choice in the list is dropped, susiki_tanni keeps its 3 and the
    // sub-mode stays at 0.
    f.Button2->click();
    return int(QDialog::Rejected);
  };
  p.SpeedButton29->click();
  EXPECT_TRUE(p.SpeedButton21->isChecked());
  EXPECT_EQ(settings().RFirstData22.susiki_tanni, 3);
  EXPECT_EQ(settings().drawingOptions.TotalsKind, 0);
  scripted->onModal = [](QDialog& d) {
    auto& f = static_cast<TFsusiki1&>(d);
    f.ComboBox1->setCurrentIndex(1);
    // Button1 confirms the same choice: susiki_tanni becomes 1 and the panel changes to the
    // formula sub-mode.
    f.Button1->click();
    return int(QDialog::Accepted);
  };
  p.SpeedButton29->click();
  EXPECT_TRUE(p.SpeedButton32->isChecked());
  EXPECT_EQ(settings().RFirstData22.susiki_tanni, 1);
  EXPECT_EQ(settings().drawingOptions.TotalsKind, 5);
}

TEST_F(AreaPanel, TheTableDialogWritesItsColumnsToPlace) {
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kWall);
  TFrame22& p = Open();
  scripted->onModal = [](QDialog& d) {
    auto& t = static_cast<TFhyou1&>(d);
    // Cells are addressed by column, then row. This row is 2 × 3.5 = 7, and as the only row it
    // also gives the total of 7.
    t.CtrlGrid1->SetCells(1, 1, QStringLiteral("2"));
    t.CtrlGrid1->SetCells(2, 1, QStringLiteral("3.5"));
    t.SpeedButton1->click();
    // Hands back the result that the clicked button gave the dialog, so the panel sees the
    // dialog's own outcome.
    return d.result();
  };
  // A right press on "表計算" opens the mode and the dialog at once.
  test::Mouse(p.SpeedButton24, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
  EXPECT_TRUE(p.SpeedButton24->isChecked());
  EXPECT_TRUE(p.SpeedButton33->isVisibleTo(&p));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  // What the dialog showed is placed: the rows and the "合計" row under them.
  EXPECT_EQ(host.TableColumns(), (QStringList{"/", "2", "/", "3.5", "/", "7", "/", "合計", "7", "/"}));
  EXPECT_EQ(CopiedTexts(box->MyDraw1()), (QStringList{"2", "3.5", "7", "合計", "7"}));
  // With "結果のみ出力" the results and their total.
  box->MyDraw1().FCopydata.clear();
  scripted->onModal = [](QDialog& d) {
    auto& t = static_cast<TFhyou1&>(d);
    t.CtrlGrid1->SetCells(1, 1, QStringLiteral("2"));
    t.CtrlGrid1->SetCells(2, 1, QStringLiteral("3.5"));
    t.CtrlGrid1->SetCells(1, 2, QStringLiteral("4"));
    t.CtrlGrid1->SetCells(2, 2, QStringLiteral("0.5"));
    // Only the results are wanted: 2 × 3.5 = 7 and 4 × 0.5 = 2, with a total of 9. The factors
    // must not appear among the copied texts.
    t.SpeedButton8->setChecked(true);
    t.SpeedButton1->click();
    return d.result();
  };
  p.SpeedButton33->click();
  EXPECT_EQ(CopiedTexts(box->MyDraw1()), (QStringList{"7", "2", "合計", "9"}));
  // Cancelled: nothing new to place.
  box->MyDraw1().FCopydata.clear();
  // The buffer was emptied just before, so anything found in it afterwards would have come from
  // the cancelled dialog.
  scripted->onModal = [](QDialog& d) {
    static_cast<TFhyou1&>(d).SpeedButton10->click();
    return d.result();
  };
  p.SpeedButton33->click();
  EXPECT_TRUE(box->MyDraw1().FCopydata.empty());
}

// Reads one column of selected numbers, then a second, and passes both to the table dialog.
// SpeedButton17 and SpeedButton16 show which of the two steps is due.
TEST_F(AreaPanel, TheImportReadsTwoColumnsAndWritesTheTableEvenWhenCancelled) {
  // The range state's cancel, which ends the first column's selection, as the window binds it.
  RegisterRangeHandlers(box->handlers());
  settings().panelState.set<uint8_t>(TFrame22::kModeEntry, TFrame22::kImport);
  TFrame22& p = Open();
  EXPECT_TRUE(p.SpeedButton17->isChecked());
  EXPECT_FALSE(p.SpeedButton16->isEnabled());
  // A column is read from the top down, so the 4 at y 10 comes before the 5 at y 0, whatever order
  // they were added in.
  NumberText(*box, QStringLiteral("4"), 0, 10);
  NumberText(*box, QStringLiteral("5"), 0, 0);
  box->FHaniAka_Cyu = true;  // shown highlighted, as a range selection leaves it
  p.SpeedButton18->click();
  EXPECT_TRUE(p.SpeedButton16->isEnabled());
  EXPECT_FALSE(p.SpeedButton17->isEnabled());
  // Each "/" closes off a column: the first holds 4 and 5, the second is still empty.
  EXPECT_EQ(host.TableColumns(), (QStringList{"/", "4", "5", "/", "/"}));
  EXPECT_EQ(box->FButonType, dtHani);
  // The first column's selection ended with its reading: the second range starts afresh.
  EXPECT_FALSE(box->FHaniAka_Cyu);
  // The first numbers must be deselected, or they would be read again with the second column.
  for (const Rdata& d : box->MyDraw1().Fdata) EXPECT_NE(d.flg, 1);
  NumberText(*box, QStringLiteral("3"), 20, 10);
  NumberText(*box, QStringLiteral("2"), 20, 0);
  box->FHaniAka_Cyu = true;
  QStringList seen;
  scripted->onModal = [&seen](QDialog& d) {
    auto& t = static_cast<TFhyou1&>(d);
    // Row 2 is looked at in both columns, which shows that the 5 and the 2 stand side by side in
    // the dialog.
    seen << t.CtrlGrid1->Cells(1, 2) << t.CtrlGrid1->Cells(2, 2);
    // Cancels the dialog; the two columns are written to place all the same.
    t.SpeedButton10->click();
    return d.result();
  };
  p.SpeedButton16->click();
  EXPECT_EQ(seen, (QStringList{"5", "2"}));
  EXPECT_EQ(host.TableColumns(), (QStringList{"/", "4", "5", "/", "3", "2", "/", "/"}));
  EXPECT_EQ(CopiedTexts(box->MyDraw1()), (QStringList{"4", "5", "3", "2"}));
  EXPECT_EQ(box->FButonType, dtcopyMenseki);
  // The panel is back at its first step, ready to read another pair of columns.
  EXPECT_FALSE(p.SpeedButton16->isEnabled());
  EXPECT_TRUE(p.SpeedButton17->isChecked() && p.SpeedButton17->isEnabled());
}

}  // namespace
}  // namespace kelvo
