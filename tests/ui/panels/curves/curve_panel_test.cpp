// The curve panel and the random settings dialog driven offscreen with real key and mouse events;
// the curve states stand bound as they will be once their commands exist.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/value_box.h"
#include "ui/panels/curves/curve_panel.h"
#include "ui/panels/editing/random_settings_dialog.h"
#include "support/recorded_operations.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  std::vector<std::string> operations;
  std::vector<bool> undo;
  QString settingsFile;
  bool writable = true;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}
  void EnableUndoAction(bool on) override { undo.push_back(on); }
  bool ProgramFolderWritable() const override { return writable; }
  QString SettingsFilePath() const override { return settingsFile; }
  // `bound`: the drawing commands with the curve states and the range selection bound;
  // otherwise a canvas without commands.
  explicit Board(bool bound = true) {
    store.DefaultComboLists();
    if (bound) {
      RegisterDrawingCommands(*box);
      for (const char* name : {"dtkyokusen3ten_MouseUp", "dtSupuLine_MouseUp", "dtsinko_MouseUp", "dtHani_MouseUp"})
        box->handlers().RegisterRelease(name, [](TcadBox&, TShiftState, double, double) {});
    }
    RecordOperations(*box, operations, /*alsoUnbound=*/true, /*runBound=*/false);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
};

void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

void Type(QComboBox* box, const QString& text) {
  box->setEditText(text);
  SendKey(box, Qt::Key_Return, QStringLiteral("\r"));
}

struct Curves {
  TFrame27 panel;
  explicit Curves(Board& b) : panel(b) {
    panel.resize(1400, 40);
    panel.FrameResize();
  }
  TFrame27* operator->() { return &panel; }
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

TEST(CurvePanel, ModesAreOfferedByTheirCommandsAndTheFirstOpening) {
  {
    Board unbound(false);
    EXPECT_FALSE(CurvePanelOffered(*unbound.box));
    Curves p(unbound);
    EXPECT_FALSE(p->SpeedButton1->isEnabled());
    EXPECT_FALSE(p->SpeedButton13->isEnabled());
  }
  Board b;
  EXPECT_TRUE(CurvePanelOffered(*b.box));
  b.box->SunPo.RenzokuSen = 2;
  Curves p(b);
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtkyokusen3ten);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_EQ(b.box->SunPo.EnSets_r, 90);
  EXPECT_EQ(b.box->SunPo.RenzokuSen, 10);
  EXPECT_TRUE(p->SpeedButton3->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->SpeedButton3->isEnabled());
  EXPECT_FALSE(p->ComboCalc1->isVisibleTo(&p.panel));
}

TEST(CurvePanel, DivisionsAreLimitedAndSplineTypesFollowTheirButtons) {
  Board b;
  Curves p(b);
  p->SpeedButton2->click();
  EXPECT_EQ(b.box->FButonType, dtSupuLine);
  EXPECT_EQ(b.box->SunPo.SpBeze_type, 0);
  EXPECT_EQ(settings().panelState.bytes[18], TFrame27::kSplineA);
  for (const auto& [typed, count] : {std::pair{"2", 4}, std::pair{"55", 40}, std::pair{"15", 15}}) {
    p->ComboCalc1->lineEdit()->setText(QString());
    p->ComboCalc1->setFocus();
    for (QChar ch : QString::fromLatin1(typed))
      SendKey(p->ComboCalc1->lineEdit(), ch.unicode(), QString(ch));
    EXPECT_EQ(b.box->SunPo.RenzokuSen, count) << typed;
  }
  EXPECT_EQ(settings().drawing.Bunkatu_No, 7);  // "15" is the list's eighth item
  // Both "開曲線" and "閉曲線" up: a closed type.
  p->SpeedButton10->click();
  EXPECT_FALSE(p->SpeedButton10->isChecked());
  EXPECT_FALSE(p->SpeedButton11->isChecked());
  p->SpeedButton2->click();
  EXPECT_EQ(b.box->SunPo.SpBeze_type, 2);
  p->SpeedButton22->click();
  EXPECT_EQ(b.box->SunPo.SpBeze_type, 7);
  // "線" in the Bezier layout turns the curve into spline a without cancelling.
  p->SpeedButton8->click();
  p->SpeedButton11->click();
  EXPECT_EQ(b.box->SunPo.SpBeze_type, 3);
  b.box->SwitchCommand(dtNo, Keep::Everything);
  p->SpeedButton21->click();
  EXPECT_EQ(b.box->FButonType, dtSupuLine);
  EXPECT_EQ(b.box->SunPo.SpBeze_type, 2);
  // Points collected: confirm and back are offered until the sequence is committed.
  p->SpeedButton2->click();
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_TRUE(p->SpeedButton5->isEnabled());
  EXPECT_EQ(b.undo.back(), false);
  p->SpeedButton5->click();
  EXPECT_EQ(b.operations.back(), "SupuLine_Zikou");
  EXPECT_TRUE(p->CadMessage(kSequenceCommitted));
  EXPECT_FALSE(p->SpeedButton5->isEnabled());
  EXPECT_EQ(b.undo.back(), true);
}

TEST(CurvePanel, SineAndInsulationBoxes) {
  Board b;
  Curves p(b);
  p.panel.show();
  QApplication::setActiveWindow(&p.panel);
  b.box->SunPo.En_f_kaku = 0;
  p->SpeedButton7->click();
  EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("100"));
  EXPECT_EQ(b.box->FButonType, dtsinko);
  EXPECT_EQ(b.box->SunPo.En_f_kaku, 100);
  EXPECT_EQ(settings().drawing.Dan_typ, 0);
  Type(p->ComboCalc2, QStringLiteral("300"));
  EXPECT_EQ(b.box->SunPo.En_f_kaku, 300);
  EXPECT_EQ(b.box->SunPo.Wsen_Kan1, 150);

  // "毎" twice from a step of 45.
  Type(p->ComboCalc5, QStringLiteral("45"));
  EXPECT_EQ(b.box->SunPo.EnSets_r, 45);
  p->SpeedButton18->click();
  EXPECT_EQ(b.box->SunPo.EnSets_r, 0);
  EXPECT_EQ(p->ComboCalc5->currentText(), QStringLiteral("0"));
  p->SpeedButton18->click();
  EXPECT_EQ(b.box->SunPo.EnSets_r, 90);
  // The angle applied while the step reads 0: the step becomes 90.
  Type(p->ComboCalc5, QStringLiteral("0"));
  Type(p->ComboCalc6, QStringLiteral("30"));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  EXPECT_EQ(b.box->SunPo.EnSets_r, 90);
  EXPECT_EQ(p->ComboCalc5->currentText(), QStringLiteral("90"));

  // "角度取得" while the size toggle is down puts the toggle up without its click.
  p->SpeedButton17->click();
  p->SpeedButton19->click();
  EXPECT_EQ(settings().drawing.Dan_typ, 2);
  EXPECT_EQ(p->SpeedButton19->text(), QStringLiteral("線長さ"));
  p->SpeedButton9->click();
  EXPECT_TRUE(p->SpeedButton9->isChecked());
  EXPECT_FALSE(p->SpeedButton19->isChecked());
  EXPECT_EQ(p->SpeedButton19->text(), QStringLiteral("線長さ"));
  EXPECT_EQ(settings().drawing.Dan_typ, 2);
  b.box->SunPo.H_kakudo = 12.5;
  EXPECT_TRUE(p->CadMessage(kValueRead));
  EXPECT_EQ(p->ComboCalc6->currentText(), QStringLiteral("12.5"));
  EXPECT_FALSE(p->SpeedButton9->isChecked());
  p->SpeedButton17->click();
  EXPECT_EQ(settings().drawing.Dan_typ, 1);

  // The arc diameter box: a bad text reads 0 on a click and 0.1 on a key release. Keys reach the
  // box itself, the focus proxy of its line edit, as a user's keys do.
  p->ComboCalc8->setEditText(QStringLiteral("x"));
  SendKey(p->ComboCalc8, Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(settings().drawing.Dannetu_r_kei, 0.1);
  emit p->ComboCalc8->OnClick();
  EXPECT_EQ(settings().drawing.Dannetu_r_kei, 0);
}

// A division count left below the list by another command would draw the sine as a straight
// line (two samples per cycle, both on the axis): the list's first item is taken instead.
TEST(CurvePanel, TheSineTakesFourDivisionsForACountBelowItsList) {
  Board b;
  Curves p(b);
  p.panel.show();
  QApplication::setActiveWindow(&p.panel);
  for (int count : {0, 2, 12}) {
    p->SpeedButton1->click();
    b.box->SunPo.Bunkatu = count;  // as another command leaves it
    p->SpeedButton7->click();
    const int expected = count < 4 ? 4 : count;
    EXPECT_EQ(p->ComboCalc4->currentText(), QString::number(expected)) << count;
    EXPECT_EQ(b.box->SunPo.Bunkatu, expected) << count;
  }
}

TEST(CurvePanel, WheelSpaceAndTheHandDrawnRun) {
  Board b;
  Curves p(b);
  EXPECT_FALSE(p.Wheel(2));
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(3));  // up at "連続弧": chosen again
  EXPECT_EQ(b.box->FButonType, dtkyokusen3ten);
  p->SpeedButton13->click();
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(b.box->SunPo.SyoukyoTyp.test(SakSen));
  EXPECT_FALSE(p->SpeedButton14->isEnabled());
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(-3));  // down at "手描き": chosen again
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(p->CadMessage(kRangeChanged));
  EXPECT_TRUE(p->SpeedButton14->isEnabled());
  // The selected line is replaced by its hand-drawn polyline.
  Rdata line{};
  line.ztyp = DrSen;
  line.typ = line.col = 1;
  line.x2 = 100;
  line.flg = 1;
  b.box->MyDraw1().data_add(line);
  p->SpeedButton14->click();
  EXPECT_FALSE(p->SpeedButton14->isEnabled());
  EXPECT_GT(b.box->MyDraw1().Fdata.size(), 1u);
  EXPECT_TRUE(p->CadMessage(kRangeFixed));
  EXPECT_FALSE(p->SpeedButton14->isEnabled());
  SendKey(p->ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
}

// ---- TFrandam1 ----------------------------------------------------------------------------------

struct RandomBoard : Board {
  QTemporaryDir dir;
  RandomBoard() { settingsFile = dir.filePath(QStringLiteral("kelvo.ini")); }
};

TEST(RandomSettings, AFreshFileShowsTheDefaultsInEverySetting) {
  RandomBoard b;
  TFrandam1 d(b);
  EXPECT_EQ(d.TabControl1->currentIndex(), 0);
  for (int k = 0; k < 3; ++k) {
    d.TabControl1->setCurrentIndex(k);
    EXPECT_EQ(d.CtrlGrid1->Cells(1, 10), QStringLiteral("1"));
    EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("4"));
    EXPECT_EQ(d.CtrlGrid1->Cells(3, 5), QStringLiteral("5"));
    EXPECT_EQ(d.CtrlGrid1->Cells(4, 3), QStringLiteral("0"));
    EXPECT_EQ(d.ComboCalc1->currentText(), QStringLiteral("0"));
  }
  // The cell editors attach at the first click into the grid.
  EXPECT_EQ(d.CtrlGrid1->Ctrls().GetCount(), 0);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 30), d.CtrlGrid1->viewport()->mapToGlobal(QPointF(100, 30)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.CtrlGrid1->viewport(), &press);
  EXPECT_EQ(d.CtrlGrid1->Ctrls().GetCount(), 4);
}

TEST(RandomSettings, TabsKeepTheirEditsAndOkActivatesTheChosenOne) {
  RandomBoard b;
  {
    TFrandam1 d(b);
    d.CtrlGrid1->SetCells(1, 1, QStringLiteral("12"));  // setting 1, pen 1
    d.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(d.CtrlGrid1->Cells(1, 1), QStringLiteral("1"));
    d.CtrlGrid1->SetCells(1, 10, QStringLiteral("7"));  // setting 2, pen 10
    d.CtrlGrid1->SetCells(3, 2, QStringLiteral("99"));   // outside the list: the default
    d.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(d.CtrlGrid1->Cells(1, 1), QStringLiteral("12"));
    d.TabControl1->setCurrentIndex(1);
    d.Button1Click();
  }
  EXPECT_EQ(settings().random.NO, 1);
  EXPECT_EQ(settings().random.yure[9], 7);
  EXPECT_EQ(settings().random.b_Max[1], 5);
  MemIniFile ini(b.settingsFile);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Random_set"), QStringLiteral("NO"), -1), 1);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Random_set"), QStringLiteral("yure00"), -1), 12);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Random_set"), QStringLiteral("yure19"), -1), 7);
  TFrandam1 again(b);
  EXPECT_EQ(again.TabControl1->currentIndex(), 1);
  EXPECT_EQ(again.CtrlGrid1->Cells(1, 10), QStringLiteral("7"));
}

TEST(RandomSettings, StoredZerosAndOutsideValuesAndAnUnwritableFolder) {
  RandomBoard b;
  {
    MemIniFile ini(b.settingsFile);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("NO"), 7);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("yure00"), 0);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("b_Min01"), 0);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("b_Max02"), 0);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("type03"), 0);
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("yure04"), 11);   // not in the list
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("type05"), 300);  // beyond a byte
    ini.WriteInteger(QStringLiteral("Random_set"), QStringLiteral("yure06"), 30);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QByteArray before = [&] {
    QFile f(b.settingsFile);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  b.writable = false;
  TFrandam1 d(b);
  EXPECT_EQ(d.TabControl1->currentIndex(), 0);  // a chosen number outside 0..2
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 1), QStringLiteral("1"));
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 2), QStringLiteral("4"));
  EXPECT_EQ(d.CtrlGrid1->Cells(3, 3), QStringLiteral("5"));
  EXPECT_EQ(d.CtrlGrid1->Cells(4, 4), QStringLiteral("0"));
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 5), QStringLiteral("1"));
  EXPECT_EQ(d.CtrlGrid1->Cells(4, 6), QStringLiteral("0"));
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 7), QStringLiteral("30"));
  // The folder cannot be written: the edit still serves this run, the file stays as it was.
  d.CtrlGrid1->SetCells(2, 1, QStringLiteral("9"));
  d.Button1Click();
  EXPECT_EQ(settings().random.b_Min[0], 9);
  QFile f(b.settingsFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

}  // namespace
}  // namespace kelvo
