// The fittings panel "建具" driven offscreen with real events, the canvas's notifications handed to
// it as the main window hands them; its mark, elevation, direct-input and section forms.
#include "canvas/canvas_fixture.h"
#include "canvas/canvas_widget.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/main/test_elements.h"
#include "ui/panels/fittings/direct_text_input.h"
#include "ui/panels/fittings/fitting_section_form.h"
#include "ui/panels/fittings/finishing_schedule_form.h"
#include "ui/panels/fittings/fitting_elevation_form.h"
#include "ui/panels/fittings/fitting_mark_form.h"
#include "ui/panels/fittings/fitting_plan_form.h"
#include "ui/panels/fittings/fittings_panel.h"
#include "ui/panels/members/member_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace kelvo {
namespace {

using namespace panel_note;

struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  uint8_t entry = 0;
  QTemporaryDir dir;
  bool writable = false;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  uint8_t FittingsPanelEntry() const override { return entry; }
  QString ProgramFolder() const override { return dir.path() + QLatin1Char('/'); }
  bool ProgramFolderWritable() const override { return writable; }
  QString SettingsFilePath() const override { return dir.path() + QStringLiteral("/kelvo.ini"); }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    box->FGrupe_Scale().fill(100.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  void Move(double x, double y) { box->MouseMove(0, box->WorldToPixelX(x), box->WorldToPixelY(y)); }
  void Click(double x, double y, TShiftState shift = 8) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    const TMouseButton b = shift == 16 ? mbRight : mbLeft;
    box->MouseDown(b, shift, px, py);
    box->MouseUp(b, 0, px, py);
  }
  std::vector<int> Deliver(CommandPanel& panel) {
    ports.RunDeferred();
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    std::vector<int> codes;
    for (const auto& p : posted) {
      panel.CadMessage(p.second);
      codes.push_back(p.second);
    }
    ports.RunDeferred();
    return codes;
  }
  QStringList Texts() const {
    QStringList out;
    const Tdrawinp& s = box->MyDraw1();
    for (const Rdata& d : s.Fdata)
      if (d.ztyp == DrMozi) out << s.FStrList.at(d.s);
    return out;
  }
};

void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

void Press(QWidget* w, Qt::MouseButton b, bool release = false) {
  QMouseEvent e(release ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress, QPointF(3, 3),
                w->mapToGlobal(QPointF(3, 3)), b, release ? Qt::NoButton : b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

struct Opened {
  TFrame32 panel;
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1600, 40);
    panel.FrameResize();
  }
  TFrame32* operator->() { return &panel; }
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

// Answers every form by `answer` and counts them by kind.
struct Forms {
  ScopedScriptedDialogs d;
  int plan = 0, elevation = 0, mark = 0, input = 0, section = 0, finishing = 0;
  std::function<int(QDialog&)> answer = [](QDialog&) { return int(QDialog::Rejected); };
  Forms() {
    d->onModal = [this](QDialog& f) {
      if (qobject_cast<TFmtategu5*>(&f)) ++plan;
      else if (qobject_cast<TFmtategu4*>(&f)) ++elevation;
      else if (qobject_cast<TFmtategu3*>(&f)) ++mark;
      else if (qobject_cast<TFinput1*>(&f)) ++input;
      else if (qobject_cast<TFmtate6*>(&f)) ++section;
      else if (qobject_cast<TFsiage1*>(&f)) ++finishing;
      return answer(f);
    };
  }
};

// ---- The panel ------------------------------------------------------------------------------

TEST(FittingsPanel, FirstOpeningIsThePlanWithItsKindAngleAndWidth) {
  Board b;
  Opened p(b);
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->SunPo.Buzaityp, 61);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("1800"));
  EXPECT_TRUE(p->ComboCalc2->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->ComboBCalc1->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->SpeedButton2->isVisibleTo(&p.panel));  // the section mode's button stays hidden
  EXPECT_TRUE(p->SpeedButton9->isChecked());             // "枠外"
  EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakNanameSen));
  EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
  EXPECT_TRUE(b.box->SunPo.SyoukyoTyp.test(SakLcol1 + 9));
}

TEST(FittingsPanel, StoredModesAndHandOvers) {
  struct Case {
    uint8_t stored, entry;
    int mode;
    Sbuttontype state;
  };
  const Case cases[] = {
      {5, 0, TFrame32::kGridMarks, dtiikatufugo}, {2, 0, TFrame32::kElevation, dtBuzaikotei2},
      {3, 0, TFrame32::kMarks, dtBuzaikotei},     {1, 0, TFrame32::kSection, dtNo},
      {4, 0, TFrame32::kFinishing, dtNo},         {9, 0, TFrame32::kNoMode, dtNo},  // an old file's byte
      {0, 1, TFrame32::kGridMarks, dtiikatufugo}, {0, 3, TFrame32::kGridMarks, dtiikatufugo},
      {2, 2, TFrame32::kMarks, dtBuzaikotei},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.entry));
    Board b;
    b.entry = c.entry;
    settings().panelState.set<uint8_t>(TFrame32::kModeEntry, c.stored);
    Opened p(b);
    EXPECT_EQ(p->CurrentMode(), c.mode);
    EXPECT_EQ(b.box->FButonType, c.state);
    if (c.mode == TFrame32::kGridMarks) {
      EXPECT_FALSE(p->SpeedButton22->isEnabled());
    }
    // The grid-mark hand-over leaves the remembered mode for the next plain opening.
    const uint8_t kept = c.entry & TFrame32::kGridMarkHandOver ? c.stored : uint8_t(c.mode < 0 ? c.stored : c.mode);
    EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame32::kModeEntry), kept);
  }
}

TEST(FittingsPanel, LeavingInGridMarksReopensThere) {
  Board b;
  {
    Opened p(b);
    p->SpeedButton21->click();
  }
  b.box->SwitchCommand(dtNo);
  Opened again(b);
  EXPECT_TRUE(again->SpeedButton21->isChecked());
  EXPECT_EQ(b.box->FButonType, dtiikatufugo);
  EXPECT_FALSE(again->SpeedButton22->isEnabled());
}

TEST(FittingsPanel, WheelAndSpaceCycleFiveModes) {
  Board b;
  Opened p(b);
  EXPECT_FALSE(p.Wheel(2));
  EXPECT_FALSE(p.Wheel(-2));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(3));  // back from plan: plan again, which restarts its placing
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  for (QToolButton* want : {p->SpeedButton3, p->SpeedButton13, p->SpeedButton21, p->SpeedButton15, p->SpeedButton15}) {
    EXPECT_TRUE(p.Wheel(-3));
    EXPECT_TRUE(want->isChecked());
  }
  p->SpeedButton1->click();
  QToolButton* cycle[] = {p->SpeedButton3, p->SpeedButton13, p->SpeedButton21, p->SpeedButton15, p->SpeedButton1};
  for (QToolButton* want : cycle) {
    SendKey(p->ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(want->isChecked());
  }
}

TEST(FittingsPanel, AngleTurnsStepsAndRefusesAText) {
  Board b;
  ScopedScriptedDialogs d;
  Opened p(b);
  for (double want : {90.0, 180.0, 270.0, 0.0}) {
    p->SpeedButton7->click();
    EXPECT_EQ(b.box->SunPo.H_kakudo, want);
    EXPECT_EQ(p->ComboCalc1->currentText(), QString::number(want));
  }
  p->ComboCalc1->setEditText(QStringLiteral("15"));
  b.box->SunPo.H_kakudo = 10;
  for (int i = 0; i < 3; ++i) Press(p->SpeedButton6, Qt::LeftButton);
  Press(p->SpeedButton6, Qt::RightButton);
  Press(p->SpeedButton6, Qt::MiddleButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 40);
  EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("15"));
  // Three left presses past 360 are not wrapped.
  b.box->SunPo.H_kakudo = 350;
  Press(p->SpeedButton6, Qt::LeftButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 365);
  // A text that is no plain number (an expression too) leaves the angle and says so.
  p->ComboCalc1->setEditText(QStringLiteral("10+5"));
  Press(p->SpeedButton6, Qt::LeftButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 365);
  ASSERT_EQ(d->shown.size(), 1);
  // A right click on the angle box negates the angle.
  b.box->SunPo.H_kakudo = 30;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), p->ComboCalc1->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(p->ComboCalc1->lineEdit(), &menu);
  EXPECT_EQ(b.box->SunPo.H_kakudo, -30);
  EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("-30"));
}

TEST(FittingsPanel, PlanFlipShowsForItsKindsAndElevationKeepsItsKinds) {
  Board b;
  Opened p(b);
  for (const auto& [kind, shown] : {std::pair{62, false}, std::pair{65, true}, std::pair{77, true}, std::pair{66, false}}) {
    b.box->SunPo.Buzaityp = uint8_t(kind);
    p->SpeedButton1->click();
    EXPECT_EQ(b.box->SunPo.Buzaityp, kind);
    EXPECT_EQ(p->SpeedButton17->isVisibleTo(&p.panel), shown) << kind;
  }
  p->SpeedButton17->setVisible(true);
  p->SpeedButton17->click();
  EXPECT_EQ(settings().RFirstData15.H_Hanten, 1);
  for (const auto& [before, after] : {std::pair{61, 51}, std::pair{53, 53}, std::pair{90, 51}}) {
    b.box->SunPo.Buzaityp = uint8_t(before);
    p->SpeedButton3->click();
    EXPECT_EQ(b.box->SunPo.Buzaityp, after);
    EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
    EXPECT_FALSE(p->SpeedButton17->isVisibleTo(&p.panel));
  }
  b.box->SunPo.Buzaityp = 55;
  p->SpeedButton1->click();
  EXPECT_EQ(b.box->SunPo.Buzaityp, 61);
}

TEST(FittingsPanel, MeasuringFillsTheWidthAndTheElevationSize) {
  Board b;
  Opened p(b);
  p->SpeedButton12->click();
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 18);
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  settings().RFirstData15.W = 2450;
  p->CadMessage(kStepDone);
  EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("2450"));
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);

  b.box->FGrupe_Scale().fill(50.0);
  p->SpeedButton3->click();
  p->SpeedButton12->click();
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 16);
  settings().RFirstData3.HWaku_B = 36;
  settings().RFirstData3.HWaku_H = 90;
  p->CadMessage(kStepDone);
  EXPECT_EQ(settings().RFirstData15.W, 1800);
  EXPECT_EQ(settings().RFirstData15.H, 4500);
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("1800,4500"));
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);

  p->SpeedButton13->click();  // no measuring outside plan and elevation
  p->SpeedButton12->click();
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_FALSE(p->CadMessage(kTextSet));
}

TEST(FittingsPanel, BoxesStoreWidthSizeAndBasePoint) {
  Board b;
  Opened p(b);
  test::TypeAndEnter(p->ComboCalc2, QStringLiteral("0"));
  EXPECT_EQ(settings().RFirstData15.W, 0);  // the width box takes 0
  p->SpeedButton3->click();
  test::TypeAndEnter(p->ComboBCalc1, QStringLiteral("900,2000"));
  EXPECT_EQ(settings().RFirstData15.W, 900);
  EXPECT_EQ(settings().RFirstData15.H, 2000);
  // The placing command takes them as they are entered.
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData15.W, 900);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData15.H, 2000);
  p->SpeedButton13->click();
  EXPECT_EQ(settings().command.BasePointPosition, 4);
  p->CombopiBox1->setCurrentIndex(7);
  emit p->CombopiBox1->activated(7);
  EXPECT_EQ(settings().command.BasePointPosition, 7);
  EXPECT_EQ(PlacingSettings(*b.box).BasePointPosition, 7);
  p->SpeedButton21->click();
  p->SpeedButton8->click();  // "基点": the centre, and placing in any mode
  EXPECT_EQ(settings().command.BasePointPosition, 4);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
}

TEST(FittingsPanel, MarkTextsStepByButtonsListsAutoNumberingAndDirectInput) {
  Board b;
  Forms forms;
  settings().RFirstData5.Fugo_a_str = QStringLiteral("A1");
  settings().RFirstData5.Fugo_b_str = QStringLiteral("b");
  settings().panelState.set<uint8_t>(TFrame32::kModeEntry, TFrame32::kMarks);
  Opened p(b);
  EXPECT_EQ(p->SpeedButton18->text(), QStringLiteral("A1"));
  EXPECT_EQ(p->SpeedButton25->text(), QStringLiteral("A1"));
  p->CadMessage(kStepToTakeBack);  // "ｵｰﾄ" up: text A stays
  EXPECT_EQ(settings().RFirstData5.Fugo_a_str, QStringLiteral("A1"));
  p->SpeedButton30->click();
  EXPECT_TRUE(settings().RFirstData5.auto_nanba);
  p->CadMessage(kStepToTakeBack);
  p->SpeedButton15->click();  // in any mode
  p->CadMessage(kStepToTakeBack);
  EXPECT_EQ(settings().RFirstData5.Fugo_a_str, QStringLiteral("A3"));
  EXPECT_EQ(p->SpeedButton18->text(), QStringLiteral("A3"));
  EXPECT_EQ(p->SpeedButton25->text(), QStringLiteral("A3"));
  p->SpeedButton13->click();
  Press(p->SpeedButton19, Qt::RightButton, true);  // B steps down on the release of the right button
  EXPECT_EQ(settings().RFirstData5.Fugo_b_str, QStringLiteral("a"));
  Press(p->SpeedButton25, Qt::LeftButton, true);
  EXPECT_EQ(p->SpeedButton18->text(), QStringLiteral("A4"));

  p->ComboBox3->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
  p->ComboBox3->setCurrentIndex(1);
  emit p->ComboBox3->activated(1);
  EXPECT_EQ(settings().RFirstData5.Fugo_c_str, QStringLiteral("乙"));
  EXPECT_EQ(p->SpeedButton20->text(), QStringLiteral("乙"));

  // A right click on the start text's list: the direct input, preset with text A.
  QString preset;
  forms.answer = [&preset](QDialog& f) {
    auto* in = qobject_cast<TFinput1*>(&f);
    in->show();
    preset = in->ComboBox1->currentText();
    in->ComboBox1->setEditText(QStringLiteral("X1"));
    in->Button1->click();
    return int(QDialog::Accepted);
  };
  p->SpeedButton21->click();
  Press(p->ComboBox4, Qt::RightButton);
  EXPECT_EQ(preset, QStringLiteral("A4"));
  EXPECT_EQ(settings().RFirstData5.Fugo_a_str, QStringLiteral("X1"));
  EXPECT_EQ(p->SpeedButton18->text(), QStringLiteral("X1"));
  EXPECT_EQ(p->SpeedButton25->text(), QStringLiteral("X1"));
  // An empty answer changes nothing.
  forms.answer = [](QDialog& f) {
    auto* in = qobject_cast<TFinput1*>(&f);
    in->ComboBox1->setEditText(QString());
    in->Button1->click();
    return int(QDialog::Accepted);
  };
  Press(p->ComboBox2, Qt::RightButton);
  EXPECT_EQ(settings().RFirstData5.Fugo_b_str, QStringLiteral("a"));
  EXPECT_EQ(forms.input, 2);
}

TEST(FittingsPanel, RegisteredListsComeFromTheSettingsFileOnlyWhenWritable) {
  for (bool writable : {true, false}) {
    Board b;
    b.writable = writable;
    MemIniFile ini(b.SettingsFilePath());
    ini.WriteString(QStringLiteral("TateFugo"), QStringLiteral("A_mei"), QStringLiteral("甲;乙;"));
    ini.WriteString(QStringLiteral("TateFugo"), QStringLiteral("B_mei"), QStringLiteral(" x ; ;y;"));
    ini.WriteInteger(QStringLiteral("TateFugo"), QStringLiteral("T_type"), 4);
    ASSERT_TRUE(ini.UpdateFile());
    Opened p(b);
    const QStringList a{QStringLiteral("甲"), QStringLiteral("乙")};
    const auto items = [](QComboBox* box) {
      QStringList out;
      for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
      return out;
    };
    if (writable) {
      EXPECT_EQ(items(p->ComboBox1), a);
      EXPECT_EQ(items(p->ComboBox4), a);
      EXPECT_EQ(items(p->ComboBox2), (QStringList{"x", "", "y"}));  // the panel keeps empty pieces
      EXPECT_EQ(settings().RFirstData5.Fugo_Type, 4);
    } else {
      EXPECT_EQ(p->ComboBox1->count(), 0);
      EXPECT_EQ(settings().RFirstData5.Fugo_Type, 0);
    }
  }
}

TEST(FittingsPanel, FormsOpenFromTheirModesAndRightClicks) {
  Board b;
  Forms forms;
  Opened p(b);
  // The plan form: OK places the chosen kind; the panel then shows its width and flip.
  forms.answer = [](QDialog& f) {
    auto* plan = qobject_cast<TFmtategu5*>(&f);
    plan->ComboBox1->setCurrentIndex(4);  // kind 65
    test::TypeAndEnter(plan->ComboCalc1, QStringLiteral("900"));
    plan->Button1->click();
    return plan->result();
  };
  p->SpeedButton10->click();
  EXPECT_EQ(forms.plan, 1);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 65);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("900"));
  EXPECT_TRUE(p->SpeedButton17->isVisibleTo(&p.panel));
  // Right button on "立面": the mode, then its form; cancel leaves no command.
  forms.answer = [](QDialog&) { return int(QDialog::Rejected); };
  Press(p->SpeedButton3, Qt::RightButton);
  EXPECT_EQ(forms.elevation, 1);
  EXPECT_TRUE(p->SpeedButton3->isChecked());
  // The section form produces nothing.
  p->SpeedButton29->click();
  EXPECT_EQ(forms.section, 1);
  // Grid marks: the kind is 95 whatever the form answered, the state stays.
  p->SpeedButton21->click();
  p->SpeedButton24->click();
  EXPECT_EQ(forms.mark, 1);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 95);
  EXPECT_EQ(b.box->FButonType, dtiikatufugo);
  // The finishing schedule's form.
  Press(p->SpeedButton15, Qt::RightButton);
  EXPECT_EQ(forms.finishing, 1);
  EXPECT_EQ(b.box->FButonType, dtNo);
}

TEST(FittingsPanel, AutoNumberedMarksPlacedByTwoClicks) {
  Board b;
  settings().RFirstData5.Fugo_Type = 1;
  settings().RFirstData5.Fugo_a_str = QStringLiteral("A1");
  Opened p(b);
  p->SpeedButton13->click();
  p->SpeedButton30->click();
  b.Move(10, 10);
  b.Click(10, 10);
  EXPECT_EQ(b.Deliver(p.panel).back(), kStepToTakeBack);
  b.Move(40, 10);
  b.Click(40, 10);
  b.Deliver(p.panel);
  EXPECT_EQ(b.Texts(), (QStringList{"A1", "A2"}));
  EXPECT_EQ(p->SpeedButton18->text(), QStringLiteral("A3"));
  Undo2(*b.box);  // each mark is one step
  EXPECT_EQ(b.Texts(), QStringList{"A1"});
}

TEST(FittingsPanel, GridMarksAlongFencedLinesAndTheStock) {
  Board b;
  ScopedMemoryClipboard clip;
  settings().RFirstData5.Fugo_Type = 1;
  settings().RFirstData5.Fugo_a_str = QStringLiteral("A");
  Tdrawinp& store = b.box->MyDraw1();
  for (double x : {0.0, 20.0, 40.0}) store.data_add(test::Line(x, 0, x, 60));
  b.box->RebuildDisplaySet();
  Opened p(b);
  p->SpeedButton21->click();
  b.Click(-10, 30);
  b.Move(50, 30);
  b.Click(50, 30);
  EXPECT_EQ(b.Deliver(p.panel), std::vector<int>{kRangeFixed});
  EXPECT_TRUE(p->SpeedButton22->isEnabled());
  p->SpeedButton22->click();
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 95);
  EXPECT_FALSE(p->SpeedButton22->isEnabled());
  b.Move(20, 80);
  b.Move(21, 80);
  b.Click(21, 80);
  b.Deliver(p.panel);
  QStringList texts = b.Texts();
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"A", "B", "C"}));
  // "ｽﾄｯｸ" writes the figure generated last; reading the stock back fills the copy buffer.
  p->SpeedButton1->click();
  b.Move(100, 100);
  p->SpeedButton31->click();
  ASSERT_FALSE(clip->formats.isEmpty());
  b.box->MyDraw1().CopyData_cls();
  Clip_Get(*b.box, 1.0, 110000);
  EXPECT_FALSE(b.box->MyDraw1().FCopydata.empty());
}

TEST(FittingsPanel, ADragGestureConfirmsEvenWhileConfirmIsDisabled) {
  Board b;
  settings().panelState.set<uint8_t>(TFrame32::kModeEntry, TFrame32::kGridMarks);
  Opened p(b);
  EXPECT_FALSE(p->SpeedButton22->isEnabled());
  EXPECT_TRUE(p->CadMessage(kModeSwitched));
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 95);
  p->SpeedButton26->click();  // "選択解除": selecting again
  EXPECT_EQ(b.box->FButonType, dtiikatufugo);
}

// ---- Mark form ------------------------------------------------------------------------------

struct MarkBoard {
  Board b;
  std::unique_ptr<TFmtategu3> Form(bool writable = true) {
    b.writable = writable;
    auto f = std::make_unique<TFmtategu3>(*b.box, b.SettingsFilePath(), writable);
    f->ShowPages({TFmtategu3::kMarkPage, TFmtategu3::kRegistrationPage});
    return f;
  }
};

// The mark form's OK gives the placing command its mark: what the settings hold afterwards does
// not reach the figure.
TEST(FittingMarkForm, OkSetsThePlacingValuesTheMarkIsPlacedWith) {
  MarkBoard m;
  {
    auto f = m.Form(false);
    f->TypeButtons[1]->setChecked(true);
    f->ComboBox1->addItem(QStringLiteral("Q7"));
    f->ComboBox1->setCurrentIndex(f->ComboBox1->count() - 1);
    f->Button1->click();
  }
  EXPECT_EQ(PlacingSettings(*m.b.box).RFirstData5.Fugo_a_str, QStringLiteral("Q7"));
  settings().RFirstData5 = RFirstData5Rec{};
  m.b.box->SwitchCommand(dtBuzaikotei);
  m.b.Move(10, 10);
  m.b.Click(10, 10);
  EXPECT_TRUE(m.b.Texts().contains(QStringLiteral("Q7"))) << m.b.Texts().join(u',').toStdString();
}

TEST(FittingMarkForm, TypeAndCornerItemsRoundTrip) {
  MarkBoard m;
  struct Case {
    uint8_t stored;
    int item;
    uint8_t chosen, saved;
  };
  const Case cases[] = {{9, 7, 0, 0}, {1, 0, 7, 9}, {2, 0, 1, 3}, {5, 3, 3, 5}, {12, 0, 2, 4}};
  for (const Case& c : cases) {
    settings().RFirstData5.Fugo_Takaku = c.stored;
    settings().RFirstData5.Fugo_Type = 5;
    auto f = m.Form(false);
    EXPECT_EQ(f->ComboBox3->currentIndex(), c.item) << int(c.stored);
    EXPECT_TRUE(f->TypeButtons[5]->isChecked());
    f->ComboBox3->setCurrentIndex(c.chosen);
    f->Button1->click();
    EXPECT_EQ(settings().RFirstData5.Fugo_Takaku, c.saved);
    EXPECT_EQ(settings().RFirstData5.Fugo_Type, 5);
    EXPECT_EQ(m.b.box->SunPo.Buzaityp, 90);
    EXPECT_TRUE(f->OK_Han);
  }
}

TEST(FittingMarkForm, GridMarksRestrictTheTypes) {
  MarkBoard m;
  settings().RFirstData5.Fugo_Type = 0;
  auto f = m.Form();
  f->renfu_Han = true;
  f->show();
  EXPECT_TRUE(f->TypeButtons[2]->isChecked());
  for (size_t code : {0u, 3u, 4u}) EXPECT_FALSE(f->TypeButtons[code]->isEnabled());
  EXPECT_FALSE(f->ComboBox2->isEnabled());
  EXPECT_FALSE(f->LabelC->isEnabled());
  f->Button1->click();
  EXPECT_EQ(settings().RFirstData5.Fugo_Type, 2);
}

TEST(FittingMarkForm, SettingsRoundTripInAScratchFolderAndNotWhenReadOnly) {
  MarkBoard m;
  {
    auto f = m.Form();
    f->TypeButtons[3]->click();
    f->Memo1->setPlainText(QStringLiteral("甲\n\n乙"));
    f->Memo4->setPlainText(QStringLiteral("10,12"));
    test::TypeAndEnter(f->ComboBCalc1, QStringLiteral("6,7"));
    f->Button1->click();
  }
  const MemIniFile ini(m.b.SettingsFilePath());
  EXPECT_EQ(ini.ReadString("TateFugo", "A_mei", {}), QStringLiteral("甲;乙;"));
  EXPECT_EQ(ini.ReadString("TateFugo", "BD_mei", {}), QStringLiteral("10,12;"));
  EXPECT_EQ(ini.ReadInteger("TateFugo", "T_type", -1), 3);
  EXPECT_EQ(ini.ReadFloat("TateFugo", "T_haba", 0), 6);
  settings().RFirstData5 = RFirstData5Rec{};
  {
    auto f = m.Form();
    EXPECT_TRUE(f->TypeButtons[3]->isChecked());
    EXPECT_EQ(f->ComboBox1->count(), 2);  // the non-empty lines only
    EXPECT_EQ(f->ComboBox1->currentText(), QStringLiteral("甲"));  // an empty field shows the first
    EXPECT_EQ(f->ComboBCalc2->count(), 6);  // the presets and the registered pair
    EXPECT_EQ(settings().RFirstData5.Fugo_L1, 1);  // read from an empty file at the first opening
  }
  // Not writable: nothing read, nothing written.
  const QByteArray before = [&] {
    QFile file(m.b.SettingsFilePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  {
    auto f = m.Form(false);
    EXPECT_EQ(f->ComboBox1->count(), 0);
    EXPECT_TRUE(f->Memo1->toPlainText().isEmpty());
    f->Memo1->setPlainText(QStringLiteral("丙"));
    f->Button5->click();
    f->Button1->click();
  }
  QFile file(m.b.SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST(FittingMarkForm, RegistrationCaptionsShowAsWritten) {
  Board b;
  TFmtategu3 f(*b.box, b.SettingsFilePath(), false);
  QStringList shown;
  for (QLabel* l : f.PageControl1->widget(TFmtategu3::kRegistrationPage)->findChildren<QLabel*>())
    if (l->textFormat() == Qt::PlainText) shown << l->text();
  EXPECT_EQ(shown, (QStringList{"< A >", "< B >", "< C >", "< 幅X高および線長さ>"}));
}

TEST(FittingMarkForm, HostileSettingsTakeTheirDefaults) {
  MarkBoard m;
  MemIniFile ini(m.b.SettingsFilePath());
  const std::pair<const char*, const char*> values[] = {
      {"T_type", "7"}, {"T_haba", "-3"}, {"T_Takasa", "inf"}, {"T_L1", "0"}, {"T_L2", "-2"}};
  for (const auto& [key, value] : values) ini.WriteString("TateFugo", key, value);
  ASSERT_TRUE(ini.UpdateFile());
  auto f = m.Form();
  const RFirstData5Rec& r = settings().RFirstData5;
  EXPECT_EQ(r.Fugo_Type, 0);
  EXPECT_EQ(r.Fugo_Haba, 8);
  EXPECT_EQ(r.Fugo_Takasa, 8);
  EXPECT_EQ(r.Fugo_L1, 1);
  EXPECT_EQ(r.Fugo_L2, -2);  // a negative length draws outside the circle
  // Missing lengths read as 1, though the record starts with 2.
  MemIniFile empty(m.b.SettingsFilePath());
  empty.EraseSection("TateFugo");
  ASSERT_TRUE(empty.UpdateFile());
  auto g = m.Form();
  EXPECT_EQ(r.Fugo_L1, 1);
  EXPECT_EQ(r.Fugo_L2, 1);
}

TEST(FittingMarkForm, SizePairAndHookTypeSurviveCancel) {
  MarkBoard m;
  m.b.box->SunPo.Buzaityp = 61;
  auto f = m.Form();
  test::TypeAndEnter(f->ComboBCalc1, QStringLiteral("12,9"));
  emit f->HookButton2->pressed();
  f->reject();
  EXPECT_EQ(settings().RFirstData5.Fugo_Haba, 12);
  EXPECT_EQ(settings().RFirstData5.Fugo_Takasa, 9);
  EXPECT_EQ(settings().drawing.Fukku_typ, 1);
  EXPECT_EQ(m.b.box->SunPo.Buzaityp, 61);
  EXPECT_FALSE(QFile::exists(m.b.SettingsFilePath()));
}

TEST(FittingMarkForm, HookPageGivesKindsAndFallsBackOnTexts) {
  struct Case {
    bool second, mirrored;
    const char* radius;
    uint8_t kind;
    double sb;
  };
  const Case cases[] = {{true, true, "abc", 94, 88}, {false, false, "50", 91, 50}, {false, true, "", 93, 88},
                        {true, false, "75.5", 92, 75.5}};
  for (const Case& c : cases) {
    Board b;
    TFmtategu3 f(*b.box, b.SettingsFilePath(), false);
    f.ShowPages({TFmtategu3::kHookPage});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("フック作成"));
    EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("88"));  // no size set yet: the start values
    (c.second ? f.HookButton2 : f.HookButton1)->click();
    f.CheckBox1->setChecked(c.mirrored);
    f.ComboCalc1->setEditText(QString::fromLatin1(c.radius));
    f.Button3->click();
    EXPECT_EQ(b.box->SunPo.Buzaityp, c.kind);
    EXPECT_EQ(b.box->SunPo.SB, c.sb);
    EXPECT_EQ(b.box->SunPo.SH, 330);
    EXPECT_TRUE(f.OK_Han);
  }
}

TEST(FittingMarkForm, LeavingActsAsTheOkOfItsShownPage) {
  Board b;
  {
    TFmtategu3 f(*b.box, b.SettingsFilePath(), false);
    f.ShowPages({TFmtategu3::kMarkPage, TFmtategu3::kRegistrationPage});
    f.PageControl1->setCurrentIndex(TFmtategu3::kRegistrationPage);
    EXPECT_TRUE(f.Toroku_Han);
    f.setGeometry(100, 100, 300, 200);
    f.MouseLeft(f.frameGeometry().center());  // still inside
    EXPECT_FALSE(f.OK_Han);
    f.MouseLeft(f.frameGeometry().bottomRight() + QPoint(1, 1));
    EXPECT_TRUE(f.OK_Han);
    EXPECT_EQ(b.box->SunPo.Buzaityp, 90);
  }
  TFmtategu3 hook(*b.box, b.SettingsFilePath(), false);
  hook.ShowPages({TFmtategu3::kHookPage});
  hook.MouseLeft(QPoint(-1000, -1000));
  EXPECT_TRUE(hook.OK_Han);
  EXPECT_EQ(b.box->SunPo.Buzaityp, 91);
}

// The hook form shows the canvas's sizes only when they are a hook's: after the stair form
// (the same two fields at 200 and 200) it opens on its own sizes.
TEST(FittingMarkForm, TheHookPageShowsOnlyAHooksSizes) {
  struct Case {
    const char* what;
    uint8_t kind;
    double SB, SH;
    const char *radius, *length;
  };
  for (const Case& c : {Case{"nothing placed yet", 0, 0, 0, "88", "330"},
                        Case{"a stair plan", 20, 200, 200, "88", "330"},
                        Case{"a steel section", 3, 150, 300, "88", "330"},
                        Case{"a hook", 92, 100, 400, "100", "400"}}) {
    SCOPED_TRACE(c.what);
    Board b;
    b.box->SunPo.Buzaityp = c.kind, b.box->SunPo.SB = c.SB, b.box->SunPo.SH = c.SH;
    TFmtategu3 hook(*b.box, b.SettingsFilePath(), false);
    hook.ShowPages({TFmtategu3::kHookPage});
    EXPECT_EQ(hook.ComboCalc1->currentText(), QString::fromLatin1(c.radius));
    EXPECT_EQ(hook.ComboCalc2->currentText(), QString::fromLatin1(c.length));
  }
}

TEST(FittingMarkForm, TheMemberPanelsHookModeOpensTheHookPage) {
  Board b;
  Forms forms;
  QString title;
  forms.answer = [&title](QDialog& f) {
    auto* hook = qobject_cast<TFmtategu3*>(&f);
    title = hook->windowTitle();
    EXPECT_FALSE(hook->PageControl1->isTabVisible(TFmtategu3::kMarkPage));
    hook->HookButton2->click();
    hook->Button3->click();
    return hook->result();
  };
  settings().panelState.set<uint8_t>(TFrame28::kModeEntry, TFrame28::kHook);
  TFrame28 member(b);
  member.resize(1400, 40);
  member.FrameResize();
  ASSERT_TRUE(member.SpeedButton3->isEnabled());
  member.SpeedButton3->click();
  EXPECT_EQ(forms.mark, 1);
  EXPECT_EQ(title, QStringLiteral("フック作成"));
  EXPECT_EQ(b.box->SunPo.Buzaityp, 92);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
  member.SpeedButton24->click();  // "反転": the mirrored pair
  EXPECT_EQ(b.box->SunPo.Buzaityp, 94);
}

// ---- Elevation form -------------------------------------------------------------------------

TEST(FittingElevationForm, StilesResetPagesFollowAndCancelKeepsNothing) {
  Board b;
  settings().RFirstData15.KamachiHan = 1;
  settings().RFirstData15.Waku_uw = 70;
  b.box->SunPo.Buzaityp = 65;  // after a plan: the first elevation
  settings().command.BasePointPosition = 2;
  TFmtategu4 f(*b.box);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(f.Values.Waku_uw, 40);  // "基準値" resets the stiles at every opening
  // The preview is built about its centre; the placements keep their base point.
  EXPECT_EQ(PlacingSettings(f.TateBox1->core()).BasePointPosition, 4);
  EXPECT_EQ(settings().command.BasePointPosition, 2);
  EXPECT_TRUE(f.PageControl1->isTabVisible(0));
  EXPECT_FALSE(f.PageControl1->isTabVisible(2));
  f.RadioGroup3->button(2)->click();  // "下数値" keeps typed values
  EXPECT_TRUE(f.ComboCalc3->isEnabled());
  test::TypeAndEnter(f.ComboCalc3, QStringLiteral("55"));
  EXPECT_EQ(f.Values.Waku_uw, 55);
  f.CheckBox4->click();
  EXPECT_EQ(f.Values.Mizukiri, 0);
  f.CheckBox4->click();
  EXPECT_EQ(f.Values.Mizukiri, 45);
  for (const auto& [entry, page, transom] :
       {std::tuple{2, 2, true}, std::tuple{3, -1, false}, std::tuple{4, -1, true}, std::tuple{1, 1, true}}) {
    f.ComboBox1->setCurrentIndex(entry);
    emit f.ComboBox1->activated(entry);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.PageControl1->isTabVisible(i), i == page) << entry;
    EXPECT_EQ(f.TransomGroup->isVisibleTo(&f), transom);
  }
  EXPECT_EQ(b.box->SunPo.Buzaityp, 65);  // the kind list leaves the main canvas alone
  f.ComboCalc1->setEnabled(true);
  test::TypeAndEnter(f.ComboCalc1, QStringLiteral("33"));
  EXPECT_EQ(f.Values.Gakuw, 33);
  f.close();  // the close box cancels: nothing the form showed is kept
  EXPECT_EQ(settings().RFirstData15.Waku_uw, 70);
  EXPECT_EQ(settings().RFirstData15.Gakuw, 25);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData15.Waku_uw, 70);
  EXPECT_EQ(settings().command.BasePointPosition, 2);
  EXPECT_EQ(b.box->FButonType, dtNo);
}

// The width and height pair previews as it is typed, without Enter, once it reads as two plain
// numbers: the preview's figure takes the new width. A pair still being typed, or one holding an
// expression, changes nothing until Enter.
TEST(FittingElevationForm, TheSizePairPreviewsAsTyped) {
  Board b;
  b.box->SunPo.Buzaityp = 51;
  settings().RFirstData15.W = 1800;
  settings().RFirstData15.H = 1800;
  TFmtategu4 f(*b.box);
  // The preview figure's width on its sheet.
  const auto previewWidth = [&f] {
    double lo = 1e300, hi = -1e300;
    for (const Rdata& d : f.TateBox1->core().MyDraw1().Fdata.view()) {
      if (d.ztyp != DrSen) continue;
      lo = std::min({lo, d.x1, d.x2});
      hi = std::max({hi, d.x1, d.x2});
    }
    return hi - lo;
  };
  const double before = previewWidth();
  ASSERT_GT(before, 0);
  const auto clear = [&f] {
    f.ComboBCalc1->lineEdit()->selectAll();
    f.ComboBCalc1->lineEdit()->del();
  };
  f.ComboBCalc1->setFocus();
  clear();
  for (const QString& partial : {QStringLiteral("3600"), QStringLiteral(","), QStringLiteral("(9"), QStringLiteral("00)")}) {
    test::TypeText(f.ComboBCalc1, partial);
    EXPECT_EQ(f.Values.W, 1800) << partial.toStdString();
    EXPECT_EQ(previewWidth(), before) << partial.toStdString();
  }
  clear();
  test::TypeText(f.ComboBCalc1, QStringLiteral("3600,900"));
  EXPECT_EQ(f.Values.W, 3600);
  EXPECT_EQ(f.Values.H, 900);
  EXPECT_GT(previewWidth(), 1.5 * before);
  // Decimals are plain numbers too.
  clear();
  test::TypeText(f.ComboBCalc1, QStringLiteral("1800.5,900.5"));
  EXPECT_EQ(f.Values.W, 1800.5);
  EXPECT_EQ(f.Values.H, 900.5);
}

TEST(FittingElevationForm, OkPlacesTheKindAndZeroRules) {
  Board b;
  b.box->SunPo.Buzaityp = 53;
  TFmtategu4 f(*b.box);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
  EXPECT_TRUE(f.PageControl1->isTabVisible(2));
  // Only the opening-position and transom-height boxes keep 0.
  const std::pair<TComboCalc*, double> boxes[] = {{f.ComboCalc7, 0}, {f.ComboCalc8, 0}, {f.ComboCalc9, 1}};
  for (const auto& [box, want] : boxes) {
    test::TypeAndEnter(box, QStringLiteral("0"));
    EXPECT_EQ(box->Anser, want);
  }
  EXPECT_EQ(f.Values.Kaiichi, 0);
  EXPECT_EQ(f.Values.NakaSanW, 1);
  f.SpeedButton18->click();
  EXPECT_TRUE(f.Values.NakaSanHan);
  f.OpeningButtons[6]->click();
  EXPECT_EQ(f.Values.Hiraki, 6);
  f.Button3->click();
  EXPECT_EQ(b.box->SunPo.Buzaityp, 53);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
  // OK remembers the values and hands them to the placing command.
  EXPECT_EQ(settings().RFirstData15.NakaSanW, 1);
  EXPECT_EQ(settings().RFirstData15.Hiraki, 6);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData15.Hiraki, 6);
}

// ---- Direct input and section forms ---------------------------------------------------------

TEST(DirectTextInput, WidthAndCaseConversionsOfAnyLength) {
  TFinput1 f;
  f.Finpmozi = QStringLiteral("ｱｲｳ12ab");
  f.show();
  f.SpeedButton1->click();
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("アイウ１２ａｂ"));
  f.SpeedButton4->click();  // full-width small letters stay
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("アイウ１２ａｂ"));
  f.SpeedButton2->click();
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("ｱｲｳ12ab"));
  f.SpeedButton4->click();
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("ｱｲｳ12AB"));
  f.SpeedButton3->click();
  EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("ｱｲｳ12ab"));
  const QString longText = QString(u'ｱ').repeated(2000);
  f.ComboBox1->setEditText(longText);
  f.SpeedButton1->click();
  EXPECT_EQ(f.ComboBox1->currentText(), QString(u'ア').repeated(2000));
  f.Button2->click();
  EXPECT_EQ(f.Finpmozi, QStringLiteral("ｱｲｳ12ab"));  // cancel keeps the caller's text
  TFinput1 g;
  g.Finpmozi = QStringLiteral("x");
  g.show();
  g.ComboBox1->setEditText(QStringLiteral("y"));
  g.Button1->click();
  EXPECT_EQ(g.Finpmozi, QStringLiteral("y"));
}

TEST(FittingSectionForm, ShowsItsPageAndProducesNothing) {
  TFmtate6 f;
  EXPECT_EQ(f.CtrlGrid1->ColCount(), 2);
  EXPECT_EQ(f.CtrlGrid1->RowCount(), 15);
  EXPECT_EQ(f.tateBox1->core().FButonType, dtDraf);
  f.Button1->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kelvo
