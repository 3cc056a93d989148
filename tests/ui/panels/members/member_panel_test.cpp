// The member panel and its steel, timber and stair forms driven offscreen with real events; the
// canvas's notifications handed to the panel as the main window hands them.
#include "calc_objects/figures/figure_generator.h"
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/combo_list_store.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/main/test_elements.h"
#include "ui/panels/members/member_panel.h"
#include "ui/panels/common/panel_answers.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/drawing/rectangle_panel.h"
#include "ui/panels/members/stair_plan_form.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/members/timber_section_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

// The panel under test gets this struct as its host. Its calls land in plain fields: memberEntry,
// folder and writable are answers a test sets beforehand, and canvasFocused counts FocusCanvas
// calls. It also owns the canvas through CanvasFixture, so one object carries both sides of the
// conversation.
struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  uint8_t memberEntry = 0;
  QString folder;
  bool writable = false;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  uint8_t MemberPanelEntry() const override { return memberEntry; }
  QString ProgramFolder() const override { return folder; }
  bool ProgramFolderWritable() const override { return writable; }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    // Every write group is at scale 100, so 300 real mm come out as 3 paper mm. Tests that need
    // another scale refill this after construction.
    box->FGrupe_Scale().fill(100.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  // Takes drawing coordinates and converts them to pixels, so a test names positions in the units
  // of the stored figures.
  void Move(double x, double y) { box->MouseMove(0, box->WorldToPixelX(x), box->WorldToPixelY(y)); }
  // The move comes before the press so that the command has seen the pointer at this position when
  // the button goes down. All three events share one pixel pair.
  void Click(double x, double y) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(mbLeft, 8, px, py);
    box->MouseUp(mbLeft, 0, px, py);
  }
  // Plays the main window's part: deferred work runs first because it may post messages, then each
  // posted message goes to the panel, then whatever the panel deferred in reply runs. Messages
  // posted during the loop stay in ports.posted for the next call.
  void Deliver(CommandPanel& panel) {
    ports.RunDeferred();
    // The queue is moved out before the loop, so a handler that posts again appends to the emptied
    // queue and not to the one being walked.
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    for (const auto& p : posted) panel.CadMessage(p.second);
    ports.RunDeferred();
  }
};

// sendEvent delivers at once, so the handlers have finished when this returns and a test can check
// the result on the next line.
void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

// The key goes to the line edit inside the combo box, which is where typing arrives in an editable
// one. A box that is not editable has no line edit, so this must not be used on it.
void Space(QComboBox* box) { SendKey(box->lineEdit(), Qt::Key_Space, QStringLiteral(" ")); }

// Sends a press without a release, for controls that act on the press itself, and for the right
// button, which click() cannot simulate.
void Press(QWidget* w, Qt::MouseButton b) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b, b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Builds the panel, gives it a size and lays it out. Declare it after its Board: locals are
// destroyed in reverse order, so the panel goes before the host it was given.
struct Opened {
  TFrame28 panel;
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1400, 40);
    panel.FrameResize();
  }
  TFrame28* operator->() { return &panel; }
  // The wheel handler takes a global position, so a point just inside the panel is mapped first.
  // The result tells whether the panel used the wheel step.
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

// Counts the forms shown and answers each by `answer`.
struct Forms {
  ScopedScriptedDialogs d;
  int steel = 0, timber = 0, stair = 0, other = 0;
  // Looked up each time a form is shown, so a test may replace it halfway. The default cancels, so
  // a form nobody expected confirms nothing.
  std::function<int(QDialog&)> answer = [](QDialog&) { return int(QDialog::Rejected); };
  Forms() {
    // The handler captures this, so a Forms object has to stay where it was built while dialogs
    // can open.
    d->onModal = [this](QDialog& f) {
      if (qobject_cast<TFbuzai1*>(&f)) ++steel;
      else if (qobject_cast<TFbuzai3*>(&f)) ++timber;
      else if (qobject_cast<TFwsen2*>(&f)) ++stair;
      else ++other;
      return answer(f);
    };
  }
};

// ---- The panel ------------------------------------------------------------------------------

TEST(MemberPanel, StoredConnectionModeShowsItsRowAndOpensNoForm) {
  Board b;
  Forms forms;
  // Stored before the panel is built, because the panel picks its mode from this entry as it
  // opens.
  settings().panelState.set<uint8_t>(TFrame28::kModeEntry, 6);
  Opened p(b);
  EXPECT_TRUE(p->SpeedButton19->isChecked());
  EXPECT_TRUE(p->ComboCalc2->isVisibleTo(&p.panel));
  EXPECT_TRUE(p->SpeedButton16->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->SpeedButton3->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->ComboCalc1->isVisibleTo(&p.panel));
  EXPECT_EQ(forms.steel + forms.timber + forms.stair + forms.other, 0);
  EXPECT_EQ(b.box->FButonType, dtNo);
}

TEST(MemberPanel, HandOversOpenTheirFormAtOnceAndEveryClickAgain) {
  // Pointers to members let one loop body check both hand-overs: entry 2 with the steel count and
  // SpeedButton1, entry 1 with the timber count and SpeedButton9.
  struct Case {
    uint8_t entry;
    int Forms::*count;
    QToolButton* TFrame28::*button;
  };
  for (const Case& c : {Case{2, &Forms::steel, &TFrame28::SpeedButton1}, Case{1, &Forms::timber, &TFrame28::SpeedButton9}}) {
    SCOPED_TRACE(int(c.entry));
    Board b;
    Forms forms;
    b.memberEntry = c.entry;
    // A stored mode that differs from the hand-over: the form must open all the same, and the
    // entry must still read 6 at the end, so a hand-over does not overwrite the remembered mode.
    settings().panelState.set<uint8_t>(TFrame28::kModeEntry, 6);
    Opened p(b);
    EXPECT_EQ(forms.*c.count, 1);
    EXPECT_EQ(b.box->FButonType, dtNo);  // cancelled: no placing
    (p.panel.*c.button)->click();
    // The mode is already active, yet the click opens the form once more, taking the count from 1
    // to 2.
    EXPECT_EQ(forms.*c.count, 2);
    EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame28::kModeEntry), 6);
  }
}

TEST(MemberPanel, SpaceStepsTheModeBeforeAFigureAndTurnsTheAngleAfter) {
  Board b;
  Forms forms;
  Opened p(b);
  Space(p->ComboCalc1);
  EXPECT_TRUE(p->SpeedButton7->isChecked());
  // Back to the steel mode that Space has just left, so that the next form is the steel one.
  p->SpeedButton1->click();
  forms.answer = [](QDialog& f) { return test::ChooseWideH(f, 9); };
  p->SpeedButton3->click();
  // Exactly one form: neither Space nor the mode button opened any before SpeedButton3 did.
  ASSERT_EQ(forms.steel, 1);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
  EXPECT_TRUE(p->zusentakugo_han);
  // Each Space adds 90 to the angle, and the fourth gives 270 + 90 = 360, which is held as 0.
  for (double want : {90.0, 180.0, 270.0, 0.0}) {
    Space(p->ComboCalc1);
    EXPECT_EQ(b.box->SunPo.H_kakudo, want);
    EXPECT_EQ(p->ComboCalc1->currentText(), QString::number(want));
  }
  // A value of 45 waits in the angle box while Space goes to the pair box. The angle stays 0 and
  // the mode stays on SpeedButton1, so Space there neither takes the 45 nor turns or steps
  // anything.
  p->ComboCalc1->Anser = 45;
  Space(p->ComboBCalc1);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_TRUE(p->SpeedButton1->isChecked());
}

TEST(MemberPanel, AnglesTakenFromALineAt300) {
  // The line lies at 300 degrees. SpeedButton5 takes that angle as it is, while SpeedButton4 takes
  // the perpendicular: 300 + 90 = 390, brought back to 30.
  for (const auto& [parallel, want] : {std::pair{false, 30.0}, std::pair{true, 300.0}}) {
    Board b;
    const double r = 300 * M_PI / 180;
    b.box->MyDraw1().data_add(test::Line(0, 0, 100 * std::cos(r), 100 * std::sin(r)));
    Opened p(b);
    (parallel ? p->SpeedButton5 : p->SpeedButton4)->click();
    EXPECT_EQ(b.box->FButonType, dtkakudo);
    // Ten units along the 100-unit line from the origin, so the click hits the line and not one of
    // its ends.
    b.Click(10 * std::cos(r), 10 * std::sin(r));
    // The measured angle reaches the panel as a posted message. Without this call the canvas would
    // stay in dtkakudo and the angle would not be set.
    b.Deliver(p.panel);
    EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
    EXPECT_NEAR(b.box->SunPo.H_kakudo, want, 1e-9);
    EXPECT_NEAR(p->ComboCalc1->currentText().toDouble(), want, 1e-9);
  }
}

TEST(MemberPanel, WheelStepsTheCycleAndClicksAgainAtItsEnds) {
  Board b;
  Opened p(b);
  // A delta of 2 is too small to count as a step and is reported as unused; 3 is enough in either
  // direction.
  EXPECT_FALSE(p.Wheel(2));
  EXPECT_TRUE(p.Wheel(3));  // up at 鉄: 鉄 again
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_TRUE(p.Wheel(-3));
  EXPECT_TRUE(p->SpeedButton7->isChecked());
  p->SpeedButton2->click();
  // Puts a placing command on the canvas first, so that its cancelling by the repeated click shows
  // as a change to dtNo.
  b.box->SwitchCommand(dtBuzaikotei2, Keep::Everything);
  EXPECT_TRUE(p.Wheel(-3));  // down at 階平: 階平 again, which cancels the canvas
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_TRUE(p.Wheel(3));
  EXPECT_TRUE(p->SpeedButton20->isChecked());
}

TEST(MemberPanel, FlipInHookModeSwapsTheHookPairs) {
  Board b;
  Opened p(b);
  p->SpeedButton18->click();
  EXPECT_FALSE(p->CombopiBox1->isEnabled());
  EXPECT_TRUE(p->SpeedButton24->isVisibleTo(&p.panel));
  // Hook types 92 and 94 form a pair that the button swaps, so two clicks lead back to 92.
  b.box->SunPo.Buzaityp = 92;
  p->SpeedButton24->click();
  EXPECT_EQ(b.box->SunPo.Buzaityp, 94);
  p->SpeedButton24->click();
  EXPECT_EQ(b.box->SunPo.Buzaityp, 92);
  b.box->SunPo.Buzaityp = 50;  // not a hook: unchanged
  p->SpeedButton24->click();
  EXPECT_EQ(b.box->SunPo.Buzaityp, 50);
  p->SpeedButton1->click();
  EXPECT_TRUE(p->CombopiBox1->isEnabled());
  // Outside the hook mode the same button works as an on/off switch. setChecked does not emit
  // clicked, so the handler is called directly and reads the state just set.
  p->SpeedButton24->setChecked(true);
  p->SpeedButton24Click();
  EXPECT_TRUE(settings().drawing.Buzai_hanten);
}

TEST(MemberPanel, CanvasRightClickWithSpliceDownOpensNoPicker) {
  Board b;
  Opened p(b);
  p->SpeedButton20->click();
  // Starts from dtNo so that a picker which switched to placing would be noticed.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  p->kiten_r_hen();  // a picker would take the base point and switch to placing
  EXPECT_EQ(b.box->FButonType, dtNo);
  EXPECT_EQ(b.canvasFocused, 0);
}

TEST(MemberPanel, TimberMeasurementSetsTheSectionFromTheWriteGroupScale) {
  Board b;
  Forms forms;
  Opened p(b);
  p->SpeedButton9->click();
  EXPECT_FALSE(p->SpeedButton23->isEnabled());
  // The answer is the default cancel: showing the form once is enough to enable SpeedButton23.
  p->SpeedButton3->click();  // cancelled, yet "測定" is offered now
  EXPECT_TRUE(p->SpeedButton23->isEnabled());
  p->SpeedButton23->click();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 16);
  // Changed after the measuring command has begun, so the conversion must use the scale in force
  // when the step ends: 60 x 50 = 3000 and 12 x 50 = 600. At the initial 100 they would be 6000
  // and 1200.
  b.box->FGrupe_Scale().fill(50.0);
  settings().RFirstData3.HWaku_B = 60;
  settings().RFirstData3.HWaku_H = 12;
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_EQ(settings().timber.Moku_B, 3000);
  EXPECT_EQ(settings().timber.Moku_H, 600);
  // The section goes to two places, the timber settings and the canvas's SunPo, from which the
  // figure is placed.
  EXPECT_EQ(b.box->SunPo.SB, 3000);
  EXPECT_EQ(b.box->SunPo.SH, 600);
  EXPECT_EQ(b.box->FButonType, dtBuzaikotei2);
}

TEST(MemberPanel, AngleStepReadsAPlainNumberOnly) {
  Board b;
  Opened p(b);
  ScopedScriptedDialogs d;
  p->ComboCalc1->setEditText(QStringLiteral("15"));
  // The box text is the step, not the angle: two left presses give 0 + 15 + 15 = 30 and a right
  // press gives 30 - 15 = 15. Had the box followed the angle, the last would be 0.
  Press(p->SpeedButton6, Qt::LeftButton);
  Press(p->SpeedButton6, Qt::LeftButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  Press(p->SpeedButton6, Qt::RightButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
  // An expression is refused: the angle keeps its 15 and one message is shown.
  p->ComboCalc1->setEditText(QStringLiteral("10*2"));
  Press(p->SpeedButton6, Qt::LeftButton);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
  EXPECT_EQ(d->shown.size(), 1);
}

// ---- Placing through the canvas -------------------------------------------------------------

TEST(MemberPanel, ChosenSectionIsPlacedAtEachClickAsOneUndoStep) {
  Board b;
  Forms forms;
  Opened p(b);
  forms.answer = [](QDialog& f) { return test::ChooseWideH(f, 9); };  // H-300 x 300
  p->SpeedButton3->click();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  EXPECT_EQ(b.box->SunPo.SH, 300);
  EXPECT_EQ(b.box->SunPo.SB, 300);
  Tdrawinp& store = b.box->MyDraw1();
  b.Move(10, 10);
  b.Click(10, 10);
  // The number of entries one figure takes. Later checks count figures in multiples of it.
  const size_t one = store.Fdata.size();
  ASSERT_GT(one, 0u);
  // Turned by 90: the figure's extent turns about the centre base point.
  b.box->SunPo.H_kakudo = 90;
  b.Move(200, 10);
  b.Click(200, 10);
  ASSERT_EQ(store.Fdata.size(), 2 * one);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (size_t i = one; i < store.Fdata.size(); ++i) {
    // Only line entries count towards the extent; other kinds are passed over.
    const Rdata& d = store.Fdata[i];
    if (d.ztyp != DrSen) continue;
    for (double x : {d.x1, d.x2}) minX = std::min(minX, x), maxX = std::max(maxX, x);
    for (double y : {d.y1, d.y2}) minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // 300 x 300 real at scale 100 is 3 x 3 paper mm about the centre base point.
  EXPECT_NEAR(maxX - minX, 3, 1e-6);
  // The figure is 3 wide about x = 200, so its lines run from 198.5 to 201.5.
  EXPECT_NEAR((minX + maxX) / 2, 200, 1e-6);
  EXPECT_NEAR((minY + maxY) / 2, 10, 1e-6);
  // At a side base point the offset pair typed with Enter moves the figure by 100 real mm (1
  // paper mm) against the same base point without offset.
  b.box->SunPo.H_kakudo = 0;
  // Setting the index from code does not emit the signal of a user's choice, so the change handler
  // is called by hand.
  p->CombopiBox1->setCurrentIndex(1);
  p->CombopiBox1Change();
  // Types an offset pair, places one figure at (100, 100) and returns the centre of its lines.
  // Only the entries added after `from` are measured, so earlier figures do not disturb the
  // result.
  const auto centreAfterClick = [&](const char* pair) {
    p->ComboBCalc1->setEditText(QString::fromLatin1(pair));
    // Enter is what commits the pair; setEditText alone changes just the text shown.
    SendKey(p->ComboBCalc1->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
    const size_t from = store.Fdata.size();
    b.Move(100, 100);
    b.Click(100, 100);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (size_t i = from; i < store.Fdata.size(); ++i) {
      const Rdata& d = store.Fdata[i];
      if (d.ztyp != DrSen) continue;
      for (double x : {d.x1, d.x2}) x0 = std::min(x0, x), x1 = std::max(x1, x);
      for (double y : {d.y1, d.y2}) y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    return std::pair{(x0 + x1) / 2, (y0 + y1) / 2};
  };
  const auto plain = centreAfterClick("0,0");
  const auto moved = centreAfterClick("100,0");
  EXPECT_EQ(settings().drawing.Buzai_zure_x, 100);
  EXPECT_EQ(settings().command.BasePointPosition, 1);
  // 100 real mm at scale 100 is 1 paper mm. The distance is compared and not x alone, so the check
  // does not depend on the direction in which the offset is applied.
  EXPECT_NEAR(std::hypot(moved.first - plain.first, moved.second - plain.second), 1, 1e-6);
  // Two figures from the first part and two from the lambda. Undoing one click must then remove
  // exactly one figure's entries and leave three.
  ASSERT_EQ(store.Fdata.size(), 4 * one);
  Undo2(*b.box);  // one click, one step
  EXPECT_EQ(store.Fdata.size(), 3 * one);
}

TEST(MemberPanel, StockWritesTheLastGeneratedFigure) {
  Board b;
  Forms forms;
  ScopedMemoryClipboard clip;
  Opened p(b);
  p->SpeedButton25->click();  // nothing generated: nothing written
  EXPECT_TRUE(clip->formats.isEmpty());
  forms.answer = [](QDialog& f) { return test::ChooseWideH(f, 0); };
  p->SpeedButton3->click();
  // No click follows: a figure that has only been moved over the canvas can already be written to
  // the clipboard.
  b.Move(10, 10);
  p->SpeedButton25->click();
  EXPECT_FALSE(clip->formats.isEmpty());
}

// ---- Steel form -----------------------------------------------------------------------------

struct SteelBoard {
  ScopedSettings scoped;
  RkoteiSun sunpo;
  FigureSettings placing;  // the placing command's values the forms set
  TRRmoziretu2 styles{};
  QTemporaryDir dir;
  QString ini() const { return DialogSettingsFileName(dir.path() + QLatin1Char('/')); }
};

// The five size boxes show the list's row as the form opens, whatever the canvas's fields hold
// (nothing yet, or a stair's sizes); free sizes come back as last given.
TEST(SteelForm, OpeningShowsTheSizesOfTheListsRowOrTheLastFreeSizes) {
  // The fields are in the order of the five size boxes: SH, SB, Stw, Stf, sr. A row with empty
  // braces leaves `shown` null, which selects the check against the list.
  struct Case {
    const char* what;
    uint8_t subtype;
    double fields[5];
    const char* shown[5];  // null: the sizes of the row
  };
  const Case cases[] = {
      {"first use: the fields are 0", 0, {0, 0, 0, 0, 0}, {}},
      {"a stair's sizes in the fields", 2, {200, 200, 10, 20, 30}, {}},
      {"free sizes", 4, {250, 125, 6, 9, 0}, {"250", "125", "6", "9", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SteelBoard s;
    s.sunpo.Buzaisyu = c.subtype;
    s.sunpo.SH = c.fields[0], s.sunpo.SB = c.fields[1], s.sunpo.Stw = c.fields[2];
    s.sunpo.Stf = c.fields[3], s.sunpo.sr = c.fields[4];
    TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), false);
    if (c.shown[0]) {
      for (int i = 0; i < 5; ++i) EXPECT_EQ(f.SaEdits[size_t(i)]->text(), QString::fromLatin1(c.shown[i]));
      continue;
    }
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    // Guards the comparison below: with an empty row, zeros in the boxes would match zeros in the
    // form and prove nothing.
    EXPECT_GT(f.SH, 0);
    const double row[5] = {f.SH, f.SB, f.Stw, f.Stf, f.Sr};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.SaEdits[size_t(i)]->text(), ShortestText(row[i])) << i;
  }
}

TEST(SteelForm, OpeningWithARowBeyondTheListShowsRowZero) {
  SteelBoard s;
  s.sunpo.Buzaityp = 7;
  // The list of page 7 has no such row, so the form falls back to row 0 and the name is built from
  // that row.
  s.sunpo.Buzaiichi = 50;
  TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), false);
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);
  EXPECT_EQ(f.Lists[7]->currentIndex(), 0);
  EXPECT_EQ(f.Buzaiichi, 0);
  EXPECT_EQ(f._BuzaMei, QStringLiteral("I- 100 X  75 X  5.0 X  8.0"));
  EXPECT_EQ(f.ComboBox8->count(), 60);
  EXPECT_EQ(f.ComboBox8->itemText(0), QStringLiteral(" 1 W=0.0  H=0.0  間隔=0.0mm"));
  EXPECT_EQ(f.ComboBox8->currentIndex(), 2);
}

TEST(SteelForm, LhSurvivesAPageChangeAndHandsNoRadius) {
  SteelBoard s;
  s.sunpo.Buzaisyu = 5;
  // The LH list has 31 rows, so 40 is out of range here and row 0 is taken.
  s.sunpo.Buzaiichi = 40;
  TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), false);
  EXPECT_TRUE(f.SpeedButton20->isChecked());
  EXPECT_EQ(f.ComboBox1->count(), 31);
  EXPECT_EQ(f.Buzaiichi, 0);
  // Leaving the H page and coming back fills its list again. It has to be the LH list, since the
  // subtype button is still down.
  f.PageControl1->setCurrentIndex(1);
  f.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(f.ComboBox1->count(), 31);
  EXPECT_EQ(f.ComboBox1->itemText(0), QStringLiteral("LH- 100 X 100 X 3.2 X 4.5"));
  EXPECT_EQ(f.Sr, 0);
  EXPECT_EQ(f.SH, 100);
}

TEST(SteelForm, FreeSizesShowZeroWhenTheHPageReturnsAndBadTextsConfirmNothing) {
  SteelBoard s;
  ScopedScriptedDialogs d;
  TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), false);
  f.SpeedButton4->click();
  // The subtype is written to the record at the click, before the form is confirmed, unlike the
  // sizes, which wait for Button1.
  EXPECT_EQ(s.sunpo.Buzaisyu, 4);
  f.SaEdits[0]->setText(QStringLiteral("250"));
  f.PageControl1->setCurrentIndex(2);
  f.PageControl1->setCurrentIndex(0);
  for (TSaEdit* e : f.SaEdits) EXPECT_EQ(e->text(), QStringLiteral("0"));
  f.SaEdits[0]->setText(QStringLiteral("abc"));
  // A marker value: if the refused confirmation wrote anything, the 7 would be gone.
  s.sunpo.SH = 7;
  f.Button1->click();
  EXPECT_FALSE(f.Sentaku_Han);
  EXPECT_EQ(s.sunpo.SH, 7);
  EXPECT_EQ(d->shown.size(), 1);
  const double typed[5] = {250, 125, 6, 9, 8};
  for (int i = 0; i < 5; ++i) f.SaEdits[size_t(i)]->setText(QString::number(typed[i]));
  f.Button1->click();
  EXPECT_TRUE(f.Sentaku_Han);
  EXPECT_EQ(s.sunpo.SH, 250);
  EXPECT_EQ(s.sunpo.sr, 8);
}

TEST(SteelForm, CtRowOneAndTheNameOnTheClipboard) {
  SteelBoard s;
  ScopedMemoryClipboard clip;
  TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), false);
  f.PageControl1->setCurrentIndex(6);
  f.Lists[6]->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which a real choice would, so the signal is sent by
  // hand to make the form read the row.
  emit f.Lists[6]->activated(1);
  EXPECT_EQ(f._BuzaMei, QStringLiteral("CT-  50 X 100 X  6.0 X 8  "));
  Press(f.Button3, Qt::RightButton);
  EXPECT_EQ(clip->text(), QStringLiteral("CT-  50 X 100 X  6.0 X 8  "));
  EXPECT_FALSE(f.Sentaku_Han);
  // A marker that confirming through Button3 must not touch.
  s.sunpo.Buzaihyozityp = 2;
  f.Button3->click();  // the name only: the drawing type is left alone
  EXPECT_TRUE(f.Sentaku_Han);
  // For this CT row the first number of the name, 50, goes to SB and the second, 100, to SH.
  EXPECT_EQ(s.sunpo.SH, 100);
  EXPECT_EQ(s.sunpo.SB, 50);
  EXPECT_EQ(s.sunpo.Buzaityp, 6);
  EXPECT_EQ(s.sunpo.Buzaihyozityp, 2);
  EXPECT_EQ(settings().drawing.BuzaiMei_han, 1);
}

TEST(SteelForm, TextStyleIsWrittenOnlyWhileTheFolderIsWritable) {
  for (bool writable : {false, true}) {
    SteelBoard s;
    {
      // Written and closed before the form opens, since the form reads its starting style from the
      // file. The 75 lies beyond the 60 styles, so index 2 is shown instead.
      MemIniFile ini(s.ini());
      ini.WriteInteger(QStringLiteral("SDanmen"), QStringLiteral("SMozi_no"), 75);  // beyond the list
      ASSERT_TRUE(ini.UpdateFile());
    }
    TFbuzai1 f(s.sunpo, s.placing, s.styles, s.ini(), writable);
    EXPECT_EQ(f.ComboBox8->currentIndex(), 2);
    f.ComboBox8->setCurrentIndex(5);
    f.Button1->click();
    // The setting counts from 1 and the file from 0: list index 5 is style 6 in the settings and 5
    // in the file. With a read-only folder the setting is made all the same and the file keeps its
    // 75.
    EXPECT_EQ(settings().drawing.BuzaiMei_MoziNo, 6);
    EXPECT_EQ(MemIniFile(s.ini()).ReadInteger(QStringLiteral("SDanmen"), QStringLiteral("SMozi_no"), -1),
              writable ? 5 : 75);
  }
}

// ---- Timber and stair forms -----------------------------------------------------------------

TEST(TimberForm, PresetOkAndTheNextOpening) {
  SteelBoard s;
  const std::array<uint32_t, 257> pens{};
  {
    TFbuzai3 f(s.sunpo, s.placing, pens, s.ini(), true);
    EXPECT_EQ(f.ComboBCalc1->currentText(), QStringLiteral("105,105"));
    EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("1.000"));
    EXPECT_EQ(f.ComboBCalc2->currentText(), QStringLiteral("10,10"));
    // Looks the preset up by its text, so the test does not depend on its place in the list.
    const int i = f.ComboBCalc1->findText(QStringLiteral("150,300"));
    ASSERT_GE(i, 0);
    f.ComboBCalc1->setCurrentIndex(i);
    emit f.ComboBCalc1->activated(i);
    // Pens count from 1, so index 4 is pen 5, both in the settings and under gai_col in the file.
    f.MColorBox1->setCurrentIndex(4);
    f.Button1->click();
    EXPECT_TRUE(f.Sentaku_Han);
  }
  EXPECT_EQ(s.sunpo.SB, 150);
  EXPECT_EQ(s.sunpo.SH, 300);
  EXPECT_EQ(s.sunpo.Buzaityp, 50);
  EXPECT_EQ(settings().timber.Moku_GaiCol, 5);
  EXPECT_EQ(MemIniFile(s.ini()).ReadInteger(QStringLiteral("MokuSet"), QStringLiteral("gai_col"), 0), 5);
  // The first form has been destroyed, so the pair shown here comes from what its confirmation
  // stored.
  TFbuzai3 again(s.sunpo, s.placing, pens, s.ini(), true);
  EXPECT_EQ(again.ComboBCalc1->currentText(), QStringLiteral("150,300"));
}

TEST(TimberForm, CancelAndBadPitchLeaveRecordAndFile) {
  SteelBoard s;
  ScopedScriptedDialogs d;
  const std::array<uint32_t, 257> pens{};
  {
    MemIniFile ini(s.ini());
    ini.WriteString(QStringLiteral("MokuSet"), QStringLiteral("MPH1"), QStringLiteral("-3"));  // not a pitch
    ini.WriteInteger(QStringLiteral("MokuSet"), QStringLiteral("Nai_Typ"), 12);             // not a line type
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The file's bytes as they stand before any form opens; the last check compares against them.
  const QByteArray before = [&] {
    QFile f(s.ini());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  {
    TFbuzai3 f(s.sunpo, s.placing, pens, s.ini(), true);
    // Values out of range are replaced as the form loads: the pitch -3 by 1.0 and the line type 12
    // by 1. The replacements stay in memory and are not written back to the file.
    EXPECT_EQ(settings().timber.Moku_HatchPitch, 1.0);
    EXPECT_EQ(settings().timber.Moku_NaiTyp, 1);
    // Would give pen 8 if confirmed; after the cancel the record must still hold 1.
    f.MColorBox2->setCurrentIndex(7);
    f.reject();
  }
  EXPECT_EQ(settings().timber.Moku_NaiCol, 1);
  {
    TFbuzai3 f(s.sunpo, s.placing, pens, s.ini(), true);
    f.ComboCalc1->setEditText(QStringLiteral("x"));
    f.Button1->click();
    EXPECT_FALSE(f.Sentaku_Han);
    EXPECT_EQ(d->shown.size(), 1);
  }
  QFile f(s.ini());
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), before);
}

TEST(TimberForm, MeasuredSizeShowsAtTheNextOpening) {
  Board b;
  Forms forms;
  QString shown;
  forms.answer = [&shown](QDialog& f) {
    // Overwritten at every opening, so the final check sees the last form, the one shown after the
    // measurement.
    if (auto* t = qobject_cast<TFbuzai3*>(&f)) shown = t->ComboBCalc1->currentText();
    return int(QDialog::Rejected);
  };
  Opened p(b);
  p->SpeedButton9->click();
  p->SpeedButton3->click();
  p->SpeedButton23->click();
  b.box->FGrupe_Scale().fill(50.0);
  // At scale 50 these give 2.1 x 50 = 105 and 4.2 x 50 = 210, the pair expected in the box.
  settings().RFirstData3.HWaku_B = 2.1;
  settings().RFirstData3.HWaku_H = 4.2;
  p->CadMessage(kStepDone);
  p->SpeedButton3->click();
  EXPECT_EQ(shown, QStringLiteral("105,210"));
}

TEST(StairForm, OkHandsTheSizesAndAForeignKindOpensOnTheReturnStair) {
  ScopedSettings scoped;
  ScopedScriptedDialogs d;
  RkoteiSun sunpo;
  // Type 3 is not a stair, so the form opens on its first choice, and confirming replaces the type
  // with 20.
  sunpo.Buzaityp = 3;
  TFwsen2 f(sunpo);
  EXPECT_EQ(f.RadioGroup1->checkedId(), 0);
  EXPECT_EQ(f.SaEdits[4]->text(), QStringLiteral("2.9"));
  const char* texts[6] = {"250", "180", "900", "900", "3", "100"};
  for (int i = 0; i < 6; ++i) f.SaEdits[size_t(i)]->setText(QString::fromLatin1(texts[i]));
  // One blank among six valid sizes must stop the whole confirmation, so Kai_Fumi keeps 200
  // although the first box already reads 250.
  f.SaEdits[2]->setText(QString());
  f.Button1->click();
  EXPECT_FALSE(f.Sentaku_Han);  // an empty size: nothing stored
  EXPECT_EQ(settings().drawingValues.Kai_Fumi, 200);
  f.SaEdits[2]->setText(QStringLiteral("900"));
  f.Button1->click();
  EXPECT_TRUE(f.Sentaku_Han);
  EXPECT_EQ(sunpo.Buzaityp, 20);
  EXPECT_EQ(sunpo.SB, 250);
  EXPECT_EQ(sunpo.SH, 180);
  EXPECT_EQ(sunpo.Stw, 900);
  EXPECT_EQ(sunpo.Stf, 900);
  // The last two boxes go to sr and sr2 in that order: the fifth text, 3, to sr and the sixth,
  // 100, to sr2.
  EXPECT_EQ(sunpo.sr2, 100);
  EXPECT_EQ(sunpo.sr, 3);
  EXPECT_EQ(settings().drawingValues.Kai_Fumi, 250);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The steel form's output gives the placing command its options: what the settings hold
// afterwards does not reach the figure (here the name alone, one text).
TEST(MemberPanel, SteelFormSetsThePlacingValuesTheFigureIsPlacedWith) {
  Board b;
  Forms forms;
  forms.answer = [](QDialog& f) {
    auto* s = qobject_cast<TFbuzai1*>(&f);
    if (!s) return int(QDialog::Rejected);
    s->PageControl1->setCurrentIndex(6);
    s->Lists[6]->setCurrentIndex(1);
    emit s->Lists[6]->activated(1);
    s->ComboBox8->setCurrentIndex(5);
    s->Button3->click();  // "部材名出力"
    // The button's click has already set the dialog's result. Returning it makes the scripted run
    // end as a real one would, and the panel goes on to placing.
    return s->result();
  };
  Opened p(b);
  p->SpeedButton1->click();
  p->SpeedButton3->click();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  const FigureSettings& placing = PlacingSettings(*b.box);
  EXPECT_EQ(placing.BuzaiMei_han, 1);
  EXPECT_EQ(placing.BuzaiMei_MoziNo, 6);
  // Both settings are changed after the form has closed. If the figure read them, it would not be
  // the single text in style 6 that is expected.
  settings().drawing.BuzaiMei_han = 0;
  settings().drawing.BuzaiMei_MoziNo = 1;
  b.Move(10, 10);
  b.Click(10, 10);
  const Tdrawinp& store = b.box->MyDraw1();
  ASSERT_EQ(store.Fdata.size(), 1u);
  EXPECT_EQ(store.Fdata[0].ztyp, DrMozi);
  EXPECT_EQ(store.Fdata[0].no, 6);
}

// The timber form's OK gives the placing command the section's pens and type: what the settings
// hold afterwards does not reach the figure.
TEST(MemberPanel, TimberFormSetsThePlacingValuesTheFigureIsPlacedWith) {
  Board b;
  Forms forms;
  forms.answer = [](QDialog& f) {
    auto* t = qobject_cast<TFbuzai3*>(&f);
    if (!t) return int(QDialog::Rejected);
    t->MColorBox1->setCurrentIndex(4);
    t->Button1->click();
    return t->result();
  };
  Opened p(b);
  p->SpeedButton9->click();
  p->SpeedButton3->click();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  EXPECT_EQ(PlacingSettings(*b.box).timber.Moku_GaiCol, 5);
  // Resets the timber settings to their defaults before the figure is placed, so pen 5 can only
  // come from the placing command's own values.
  settings().timber = TimberSectionSettingsRec{};
  b.Move(10, 10);
  b.Click(10, 10);
  const Tdrawinp& store = b.box->MyDraw1();
  ASSERT_FALSE(store.Fdata.empty());
  int outline = 0;
  // The comparison adds 1 for each entry drawn in pen 5. At least one is asked for, not a fixed
  // number, because the section also has parts in other pens.
  for (const Rdata& d : store.Fdata) outline += d.col == 5;
  EXPECT_GT(outline, 0);  // the outline in the form's pen
}

TEST(MemberPanel, TimberSectionFromItsFormIsPlacedAtTheClick) {
  Board b;
  Forms forms;
  forms.answer = [](QDialog& f) {
    auto* t = qobject_cast<TFbuzai3*>(&f);
    if (!t) return int(QDialog::Rejected);
    t->Button1->click();
    return t->result();
  };
  Opened p(b);
  p->SpeedButton9->click();
  p->SpeedButton3->click();
  ASSERT_EQ(b.box->FButonType, dtBuzaikotei2);
  // The timber type is set by confirming the form with its opening values, without any choice made
  // in it.
  EXPECT_EQ(b.box->SunPo.Buzaityp, 50);
  b.Move(10, 10);
  b.Click(10, 10);
  EXPECT_FALSE(b.box->MyDraw1().Fdata.empty());
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(RectanglePanel, TimberAndSteelButtonsHandOverToTheMemberPanel) {
  // Extends Board to report every action as available and to record the numbers requested in place
  // of running them, so the hand-over is checked without a main window.
  struct HandOverBoard : Board {
    QList<int> run;
    bool ActionAvailable(int) const override { return true; }
    void RunHandOverAction(int n) override { run.append(n); }
  } b;
  TFrame2 panel(b);
  panel.FrameResize();
  EXPECT_EQ(panel.SpeedButton10->statusTip(), QStringLiteral("木断面に移行する。"));
  panel.SpeedButton10->click();
  panel.SpeedButton11->click();
  // The order follows the clicks: SpeedButton10, the timber one, asks for action 89 and
  // SpeedButton11 for 90.
  EXPECT_EQ(b.run, (QList<int>{89, 90}));
}

}  // namespace
}  // namespace kelvo
