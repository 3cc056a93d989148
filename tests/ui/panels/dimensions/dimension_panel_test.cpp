// The dimension panel and the dimension settings dialog driven offscreen: the modes and their
// states, the angle box and the angle read, the end setting and the construction kind, the
// cumulative and batch options, the text pick, the reversal list, the wheel; the dialog's
// checks before writing, the prefix cut and the start-up keys.
#include "ui/panels/dimensions/measure_dimension_board.h"

#include "platform/gui/dialogs.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "support/qstring_print.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/dimensions/dimension_panel.h"
#include "ui/panels/dimensions/dimension_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

using namespace panel_note;

using test::MeasureBoard;

// Drives a panel and its settings dialog by clicks, keys and messages and reads the outcome from
// the canvas, the settings records and the controls. Dimension binds its canvas handlers by name
// and stores the opening mode before it builds the panel, because the panel looks at both: a mode
// button whose command has no handler is disabled. Messages go straight to CadMessage, so a test
// first puts on the canvas the value that the message reports. Dialog tests the settings dialog
// alone, which changes the running settings on OK and the file on saving.
struct Dimension : MeasureBoard {
  std::unique_ptr<TFrame14> panel;
  explicit Dimension(uint8_t stored = 0) {
    for (const char* h : {"dtsunposen_MouseUp", "dtRenSunpo_MouseUp", "dtiikatusunpo_MouseUp", "dtkakudo_MouseUp"}) Bind(h);
    settings().panelState.set<uint8_t>(3, stored);
    panel = std::make_unique<TFrame14>(*this);
    panel->resize(1200, 60);
    panel->FrameResize();
  }
  TcadBox& c() { return *box; }
};

TEST(DimensionPanel, StoredModeGivesStateAndParameters) {
  struct Case {
    uint8_t stored;
    int mode;
    Sbuttontype state;
  };
  // Some modes share a command (0 and 1, 2 and 10, 6 and 7), so both the mode and the command are
  // compared. A stored 77 is no mode, and the panel falls back to 0.
  const Case cases[] = {
      {0, 0, dtsunposen},     {1, 1, dtsunposen},   {2, 2, dtHanisunpo},   {3, 3, dtSunpochi},
      {4, 4, dtRenSunpokaku}, {5, 5, dtRenSunpo},   {6, 6, dtRenSunpoKei}, {7, 7, dtRenSunpoKei},
      {8, 8, dtSunpochiHen},  {9, 9, dtiikatusunpo}, {10, 10, dtHanisunpo}, {77, 0, dtsunposen},
  };
  for (const Case& c : cases) {
    // Cast to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int{c.stored});
    Dimension d(c.stored);
    EXPECT_EQ(d.panel->Mode(), c.mode);
    EXPECT_EQ(d.c().FButonType, c.state);
    // The angle box belongs to modes 0 and 1 and SpeedButton22 to batch mode 9; each is hidden
    // elsewhere.
    EXPECT_EQ(d.panel->ComboCalc1->isVisibleTo(d.panel.get()), c.mode <= 1);
    EXPECT_EQ(d.panel->SpeedButton22->isVisibleTo(d.panel.get()), c.mode == 9);
  }
  Dimension d(7);
  EXPECT_EQ(settings().command.ConstructionKind(), 5);
  EXPECT_EQ(d.c().SunPo.SyoukyoTyp.test(SakMozi), true);  // the set-up filter until a range mode
  // Entering a range mode replaces the selection filter, so that texts are no longer picked.
  d.panel->PressMode(2);
  EXPECT_FALSE(d.c().SunPo.SyoukyoTyp.test(SakMozi));
  EXPECT_TRUE(d.c().SunPo.SyoukyoTyp.test(SakLStyle1 + 9));
  EXPECT_FALSE(d.panel->ModeButtons[3]->isEnabled());  // no handler for the value mode yet
  EXPECT_TRUE(d.panel->ModeButtons[5]->isEnabled());
}

TEST(DimensionPanel, VerticalAngleReadTurnsByNinety) {
  // 90 is added and a full turn taken off where needed: 300 gives 390 and so 30, 270 gives exactly
  // 360 and so 0, and 10 gives 100.
  const std::pair<double, double> cases[] = {{300, 30}, {270, 0}, {10, 100}};
  for (const auto& [read, shown] : cases) {
    Dimension d(1);
    d.panel->SpeedButton8->click();  // "鉛直取得"
    // The canvas is put where an angle pick would have left it, in dtkakudo with the angle in
    // H_kakudo, before the panel is told.
    d.c().SwitchCommand(dtkakudo, Keep::Everything);
    d.c().SunPo.H_kakudo = read;
    d.panel->CadMessage(kValueRead);
    EXPECT_EQ(d.c().SunPo.H_kakudo, shown);
    EXPECT_EQ(d.panel->ComboCalc1->currentText(), FormatG(shown));
    EXPECT_EQ(settings().drawing.SunpoSenKakudo, shown);
    // The panel has to end the pick and return to the dimension command by itself.
    EXPECT_EQ(d.c().FButonType, dtsunposen);
  }
  Dimension p(0);
  p.panel->SpeedButton3->click();  // "平行取得": the angle stays as read
  p.c().SunPo.H_kakudo = 300;
  p.panel->CadMessage(kValueRead);
  EXPECT_EQ(p.c().SunPo.H_kakudo, 300);
}

TEST(DimensionPanel, AngleBoxRightClickNegatesAndEnterStarts) {
  Dimension d(0);
  d.panel->ComboCalc1->setEditText(QStringLiteral("30"));
  test::Enter(d.panel->ComboCalc1);
  EXPECT_EQ(d.c().SunPo.H_kakudo, 30);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), d.panel->ComboCalc1->lineEdit()->mapToGlobal(QPoint(3, 3)));
  // The right click is applied at once, without Enter: canvas and text both go from 30 to -30, and
  // the mode stays.
  QCoreApplication::sendEvent(d.panel->ComboCalc1->lineEdit(), &menu);
  EXPECT_EQ(d.c().SunPo.H_kakudo, -30);
  EXPECT_EQ(d.panel->ComboCalc1->currentText(), QStringLiteral("-30"));
  EXPECT_EQ(d.panel->Mode(), 0);
  EXPECT_EQ(d.c().FButonType, dtsunposen);
}

// The construction kind follows from the mode and the end setting together. Mode 5 gives 0 with
// end setting 0 and 1 with end setting 1; mode 4 with end setting 1 gives 3.
TEST(DimensionPanel, EndSettingDecidesTheConstructionKind) {
  Dimension d(5);
  EXPECT_EQ(settings().command.ConstructionKind(), 0);
  ScopedScriptedDialogs answer;
  // Called while the click on SpeedButton12 below waits for the dialog, so the new setting is in
  // place when that click returns.
  answer->onModal = [](QDialog& dlg) {
    auto& s = static_cast<TsunpoSet&>(dlg);
    s.ComboBox6->setCurrentIndex(1);  // "矢印"
    s.Button1Click();
    return dlg.result();
  };
  d.panel->SpeedButton12->click();
  EXPECT_EQ(settings().dimension.Tanbustori(), 1);
  EXPECT_EQ(settings().command.ConstructionKind(), 1);  // follows at once in arc-length mode
  d.panel->PressMode(4);
  EXPECT_EQ(settings().command.ConstructionKind(), 3);
}

TEST(DimensionPanel, CumulativeSwitchesTheOverallLength) {
  Dimension d(9);
  d.panel->SpeedButton31->click();
  EXPECT_EQ(settings().batchDimension.ZentyoHan, 1);
  EXPECT_TRUE(d.panel->ComboCalc6->isEnabled());
  // The overall length and the cumulative mode exclude each other, so switching this on releases
  // SpeedButton31, disables it and clears its setting. The direction button works in the opposite
  // sense and is enabled just now.
  d.panel->SpeedButton17->click();  // "累寸" on
  EXPECT_FALSE(d.panel->SpeedButton31->isEnabled());
  EXPECT_FALSE(d.panel->SpeedButton31->isChecked());
  EXPECT_EQ(settings().batchDimension.ZentyoHan, 0);
  EXPECT_TRUE(d.panel->SpeedButton34->isEnabled());
  d.panel->SpeedButton34->click();
  EXPECT_EQ(settings().RFirstData5.Fugo_muki, 1);
  EXPECT_EQ(d.panel->SpeedButton34->text(), QStringLiteral("←↓"));
  // Leaving the cumulative mode also puts the direction back to 0, so a reversed direction doesn't
  // carry over.
  d.panel->SpeedButton17->click();  // off
  EXPECT_TRUE(d.panel->SpeedButton31->isEnabled());
  EXPECT_FALSE(d.panel->SpeedButton34->isEnabled());
  EXPECT_EQ(settings().RFirstData5.Fugo_muki, 0);
  EXPECT_EQ(settings().drawing.RuisunHan, 0);
}

TEST(DimensionPanel, BatchBoxesAndPointSpacing) {
  Dimension d(9);
  d.panel->SpeedButton31->click();
  // 2 is below the least value of this box, so it is raised to 3 in the setting and in the text.
  d.panel->ComboCalc6->setEditText(QStringLiteral("2"));
  test::KeyClick(d.panel->ComboCalc6, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(settings().batchDimension.ZentyoHikidasiL, 3);
  EXPECT_EQ(d.panel->ComboCalc6->currentText(), QStringLiteral("3"));
  // A click on the label is a shortcut for 0 and applies it without Enter.
  test::Click(d.panel->Label6, {2, 2});
  EXPECT_EQ(settings().batchDimension.KitenAki, 0);
  EXPECT_EQ(d.panel->ComboCalc4->currentText(), QStringLiteral("0"));

  d.panel->SpeedButton30->click();  // "●点"
  EXPECT_EQ(d.c().FButonType, dtiikatusunpoten);
  EXPECT_EQ(d.c().SunPo.Buzaityp, 114);
  EXPECT_EQ(d.panel->SpeedButton30->text(), QStringLiteral("●点"));
  d.panel->CadMessage(kModeSwitched);  // the mode gesture fixes the range
  EXPECT_EQ(d.c().FButonType, dtBuzaikotei);
  EXPECT_FALSE(d.panel->SpeedButton22->isEnabled());
  d.panel->CadMessage(kRangeFixed);
  EXPECT_FALSE(d.panel->SpeedButton22->isEnabled());  // this table has no placing state bound
  // Once the handler has a binding, the same message enables the button: the panel looks the
  // binding up at each message and not just when it is built.
  d.Bind("dtBuzaikotei_MouseUp");
  d.panel->CadMessage(kRangeFixed);
  EXPECT_TRUE(d.panel->SpeedButton22->isEnabled());

  // The first panel goes and the running command is cancelled before the second panel opens, so
  // the point state found afterwards comes from the settings.
  d.panel.reset();
  d.c().All_Esc(false);
  TFrame14 again(d);  // reopened in batch mode with points: the point state
  again.FrameResize();
  EXPECT_EQ(d.c().FButonType, dtiikatusunpoten);
  EXPECT_EQ(d.c().SunPo.Buzaityp, 114);
  EXPECT_EQ(again.SpeedButton30->text(), QStringLiteral("●点"));
}

TEST(DimensionPanel, PickedTextStyleAndItsEdges) {
  Dimension d(8);
  // Styles count from 1 and the list from 0, so style 5 is entry 4.
  d.c().SunPo.MozizokuHenNo = 5;
  d.panel->CadMessage(kTextRead);
  EXPECT_EQ(settings().dimension.strNo(), 5);
  EXPECT_EQ(d.c().SunPo.Spo_strNo, 5);
  EXPECT_EQ(d.panel->ComboBox1->currentIndex(), 4);
  // In mode 8 the picked style is also carried out on the drawing, and the mode stays for the next
  // text.
  EXPECT_EQ(d.operations.back(), "SunpoMoziHenko");
  EXPECT_EQ(d.panel->Mode(), 8);
  d.c().SunPo.MozizokuHenNo = 0;  // style 0 leaves the lists
  d.panel->CadMessage(kTextRead);
  EXPECT_EQ(d.panel->ComboBox3->currentIndex(), 4);
  Dimension p(3);
  p.c().SunPo.MozizokuHenNo = 2;
  p.panel->CadMessage(kTextRead);
  EXPECT_EQ(p.panel->Mode(), 0);  // other modes go to parallel
}

TEST(DimensionPanel, ReversalListSetsTheBatchButtons) {
  Dimension d(9);
  ScopedScriptedDialogs answer;
  // Entries 0 and 2 are ticked and 1 is left out, so a mix-up in their order would show in
  // SenHanten. No button of the list is pressed: the ticks count without an accepting result.
  answer->onModal = [](QDialog& dlg) {
    auto& l = static_cast<Tsunpoi1&>(dlg);
    EXPECT_FALSE(l.Checked(0));
    l.SetChecked(0, true);
    l.SetChecked(2, true);
    return dlg.result();
  };
  d.panel->sen_hanten();
  EXPECT_TRUE(d.panel->SpeedButton24->isChecked());
  EXPECT_TRUE(d.panel->SpeedButton36->isChecked());
  EXPECT_EQ(settings().batchDimension.AtaiHanten, 1);
  EXPECT_EQ(settings().batchDimension.SenHanten, 0);
  EXPECT_EQ(settings().batchDimension.ZentyoHan, 1);
  // Turning the overall length on from the list opens its box too, just as SpeedButton31 does.
  EXPECT_TRUE(d.panel->ComboCalc6->isEnabled());
}

TEST(DimensionPanel, RangeRevalueWarnsAboutMissingLines) {
  ScopedScriptedDialogs dlg;
  Dimension d(10);
  // The calculation is replaced by a fixed answer, so the test needs no dimensions in the drawing.
  d.c().aids.RevalueDimensionRange = [](TcadBox&) { return true; };
  d.panel->CadMessage(kRangeChanged);
  EXPECT_TRUE(d.panel->SpeedButton35->isEnabled());
  d.panel->CadMessage(kRangeFixed);
  // The whole list is compared, so the warning appears once and the earlier range change showed
  // nothing.
  EXPECT_EQ(dlg->shown, QStringList{QStringLiteral("寸法線が選択されていない箇所が有ります")});
  d.panel->PressMode(2);
  d.panel->SpeedButton35->click();
  EXPECT_EQ(d.operations.back(), "hanisen_ikkatusunpou");
}

// The two directions use different orders. Turning forward goes from 2 to 8 and on to 10, leaving
// out batch mode 9; turning back visits 9 between 8 and 2. Each order stops at its end: 10 stays
// 10, and 4 stays 4.
TEST(DimensionPanel, WheelFollowsItsOrders) {
  Dimension d(4);
  const QPoint inside = d.panel->mapToGlobal(QPoint(5, 5));
  const int forward[] = {5, 6, 7, 3, 0, 1, 2, 8, 10, 10};
  for (int expected : forward) {
    d.panel->FrameMouseWheel(-3, inside);
    EXPECT_EQ(d.panel->Mode(), expected);
  }
  const int backward[] = {8, 9, 2, 1, 0, 3, 7, 6, 5, 4, 4};
  for (int expected : backward) {
    d.panel->FrameMouseWheel(3, inside);
    EXPECT_EQ(d.panel->Mode(), expected);
  }
  // As with the other panels, a delta of less than 3 is not handled.
  EXPECT_FALSE(d.panel->FrameMouseWheel(-2, inside));
  d.panel->PressMode(0);
  // Space goes round three modes: parallel 0, then 1, then batch 9, and back to 0.
  for (int expected : {1, 9, 0}) {
    test::KeyClick(d.panel->ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(d.panel->Mode(), expected);
  }
}

// ---- The settings dialog ----

struct Dialog : MeasureBoard {
  std::unique_ptr<TsunpoSet> dlg;
  Dialog() { dlg = std::make_unique<TsunpoSet>(*box, writable, settingsFile); }
};

TEST(DimensionSettingsDialog, OkChecksEveryBoxBeforeWriting) {
  Dialog d;
  // Valid entries are made first and one box is then emptied, so a dialog that wrote while it was
  // checking would already have changed the style or the spacing.
  d.dlg->ComboBox1->setCurrentIndex(9);
  d.dlg->SaEdit1->setText(QStringLiteral("2.5"));
  d.dlg->SaEdit4->clear();
  d.dlg->Button1Click();
  // Rejected is also the result of a dialog that has not been closed yet, so this shows that OK
  // did not accept.
  EXPECT_EQ(d.dlg->result(), QDialog::Rejected);
  EXPECT_FALSE(d.dlg->ErrorLabel->text().isEmpty());
  EXPECT_EQ(settings().dimension.strNo(), DimensionSettingsRec{}.strNo());  // nothing written
  EXPECT_EQ(settings().dimension.Ataiaki(), DimensionSettingsRec{}.Ataiaki());

  d.dlg->SaEdit4->setText(QStringLiteral("30"));
  d.dlg->ComboBox2->setCurrentIndex(3);
  d.dlg->Edit1->setText(QStringLiteral("直径半径"));
  d.dlg->Button1Click();
  EXPECT_EQ(d.dlg->result(), QDialog::Accepted);
  // List entry 9 is style 10, and entry 3 below is pen 4, because both lists start from number 1.
  EXPECT_EQ(settings().dimension.strNo(), 10);
  EXPECT_EQ(settings().dimension.PenNo(), 4);
  EXPECT_EQ(settings().dimension.Ataiaki(), 2.5f);
  EXPECT_EQ(settings().dimension.YaKakudo(), 30.0f);
  // OK passes the values on to the canvas as well, so the next dimension uses them at once.
  EXPECT_EQ(d.box->SunPo.Spo_strNo, 10);
  EXPECT_EQ(d.box->SunPo.Spo_SenNo, 4);
  // The text has four characters of 2 bytes each, 8 in all; 6 bytes hold three of them.
  EXPECT_EQ(settings().drawing.hankeimozimei, QStringLiteral("直径半"));  // 6 bytes, whole characters
}

TEST(DimensionSettingsDialog, PenSwatchFollowsTheListAtOnce) {
  Dialog d;
  // Pen colours are found by pen number, so list entry 5 needs the colour of pen 6.
  d.box->Pen_color()[6] = 0x0000FF;
  d.dlg->ComboBox2->setCurrentIndex(5);
  EXPECT_EQ(d.dlg->Shape1->property("penColour").toUInt(), 0x0000FFu);
  // The swatch is a preview; the stored pen waits for OK.
  EXPECT_EQ(settings().dimension.PenNo(), DimensionSettingsRec{}.PenNo());
}

TEST(DimensionSettingsDialog, SaveWritesTheFileOnlyWhenWritable) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kelvo.ini"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A section of someone else's is put in first, so that the last check can tell whether saving
    // keeps the rest of the file.
    f.write("[Other]\nkey=1\n");
  }
  MeasureBoard b;
  settings().dimension.set_strNo(3);
  // The second argument says whether the file may be written. With false, saving must leave the
  // file without the section.
  TsunpoSet readOnly(*b.box, false, file);
  readOnly.Button3Click();
  MemIniFile before(file);
  EXPECT_FALSE(before.SectionExists(QStringLiteral("SunpoSet")));

  TsunpoSet dlg(*b.box, true, file);
  dlg.ComboBox6->setCurrentIndex(1);
  dlg.Edit1->setText(QStringLiteral("R="));
  dlg.Button3Click();
  dlg.reject();  // cancel after saving: the running settings stay
  // Saving goes to the file and not to the running settings, so the end setting is 1 in the file
  // and still 0 here.
  EXPECT_EQ(settings().dimension.Tanbustori(), 0);
  MemIniFile after(file);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(after.ReadInteger(QStringLiteral("SunpoSet"), QStringLiteral("Tanbustori"), -1), 1);
  EXPECT_EQ(after.ReadInteger(QStringLiteral("SunpoSet"), QStringLiteral("Enshori"), -1), 1);
  EXPECT_EQ(after.ReadString(QStringLiteral("SunpoSet"), QStringLiteral("hankeimozimei"), {}), QStringLiteral("R="));
  EXPECT_EQ(after.ReadInteger(QStringLiteral("Other"), QStringLiteral("key"), 0), 1);
}

TEST(DimensionSettingsDialog, EnterMovesTheFocus) {
  Dialog d;
  d.dlg->show();
  d.dlg->activateWindow();
  d.dlg->SaEdit1->setFocus();
  // The activation has to be processed before the focus is real; without it the checks on hasFocus
  // would prove nothing.
  QApplication::processEvents();
  test::KeyDown(d.dlg->SaEdit1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_FALSE(d.dlg->SaEdit1->hasFocus());
  // In a Qt dialog Enter normally presses the default button, so it has to be caught by the box
  // and must not accept the dialog.
  EXPECT_NE(d.dlg->result(), QDialog::Accepted);
  // Sent to whichever widget now has the focus; with Shift the step goes back to where it began.
  test::KeyDown(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
  EXPECT_TRUE(d.dlg->SaEdit1->hasFocus());
}

}  // namespace
}  // namespace kelvo
