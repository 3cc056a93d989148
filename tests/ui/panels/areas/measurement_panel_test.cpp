// The measurement panel driven offscreen: the modes and their states, the display of each pick
// with its step, "同", the result output and the restart, the copied lists, the origin box, the
// wheel and Space, and the settings dialog.
#include "ui/panels/dimensions/measure_dimension_board.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/clipboard.h"
#include "support/qstring_print.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/areas/measurement_panel.h"
#include "calc_objects/areas/area_measure.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/areas/measurement_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

using namespace panel_note;

using test::MeasureBoard;

// Runs the measurement panel on a test board and checks its text, buttons and clipboard against
// the drawing box it steers. In most tests the canvas is imitated: Pick puts a formatted total in
// the box and sends the panel the notification, and the panel works out the step from the total it
// remembers. LiveMeasure instead binds the real drawing commands and passes their posted
// notifications on to the panel. The board holds the box, the operation log and the switch shared
// by successive panels. The remembered mode must be stored before the panel is built, as the
// constructor does here.
struct Measure : MeasureBoard {
  std::unique_ptr<TFrame13> panel;
  explicit Measure(uint8_t stored = 0) {
    Bind("dtSokuteiMen_MouseUp");
    Bind("dtKakudoSokutei_MouseUp");
    settings().panelState.set<uint8_t>(17, stored);
    panel = std::make_unique<TFrame13>(*this);
    panel->resize(900, 40);
    panel->FrameResize();
  }
  // The canvas's measuring step: the total it formatted, then its notification.
  void Pick(const QString& total) {
    box->SunPo.MoziRetu_a = total;
    panel->CadMessage(kValueRead);
  }
  QString Shown() const { return panel->Edit1->text(); }
};

// The step is the new total less the one kept in maedata: 7 after 3 gives L=4. Going back forgets
// the earlier total, so the next total of 3 appears whole as L=3 and not as a step of -4.
TEST(MeasurementPanel, DistanceStepsThenBackShowTheWholeRemainder) {
  Measure m;
  m.Pick(QStringLiteral("3"));
  EXPECT_EQ(m.Shown(), QStringLiteral(" L=3m ΣL=3m"));
  m.Pick(QStringLiteral("7"));
  EXPECT_EQ(m.Shown(), QStringLiteral(" L=4m ΣL=7m"));
  EXPECT_EQ(m.panel->maedata, 7);
  EXPECT_TRUE(m.panel->SpeedButton6->isEnabled());
  EXPECT_TRUE(m.panel->SpeedButton8->isEnabled());
  EXPECT_EQ(m.undo.back(), false);  // no undo while a measurement has results

  m.panel->SpeedButton8->click();  // "BK"
  EXPECT_EQ(m.operations.back(), "SokuteiMenBack");
  m.Pick(QStringLiteral("3"));
  EXPECT_EQ(m.Shown(), QStringLiteral(" L=3m ΣL=3m"));

  // The difference is 0.00004, under the limit, yet the total beside it keeps all its digits.
  m.Pick(QStringLiteral("3.00004"));  // a step below 0.0001 shows as 0
  EXPECT_EQ(m.Shown(), QStringLiteral(" L=0m ΣL=3.00004m"));
  // The unreadable total counts as 0, so the step is 0 - 3.00004, while the total's text is shown
  // as it came.
  m.Pick(QStringLiteral("abc"));  // no number: a total of 0
  EXPECT_EQ(m.Shown(), QStringLiteral(" L=-3.00004m ΣL=abcm"));
  EXPECT_EQ(m.panel->maedata, 0);
}

TEST(MeasurementPanel, DisplayByModeUnitAndTogether) {
  struct Case {
    int mode;
    bool together;
    uint8_t distanceUnit, areaUnit;
    QString shown;
  };
  // With the switch on, the text has no step and takes the area unit even in distance mode: unit 1
  // there gives cm2. Mode 3 adds no unit at all.
  const Case cases[] = {
      {0, false, 1, 0, QStringLiteral(" L=12.5cm ΣL=12.5cm")},
      {1, false, 0, 2, QStringLiteral(" A=12.5mm2 ΣA=12.5mm2")},
      {0, true, 0, 1, QStringLiteral("12.5cm2")},
      {1, true, 0, 0, QStringLiteral("12.5m2")},
      {3, false, 0, 0, QStringLiteral("12.5")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Measure m;
    m.box->SunPo.TaniStyle = {c.distanceUnit, c.areaUnit, 0};
    m.panel->SpeedButton7->setChecked(c.together);
    // setChecked does not emit clicked, so the handler has to be called by hand.
    m.panel->SpeedButton7Click();
    m.panel->PressMode(c.mode);
    m.Pick(QStringLiteral("12.5"));
    EXPECT_EQ(m.Shown(), c.shown);
    // Only modes 0 and 1 remember the total, because only they show a step.
    EXPECT_EQ(m.panel->maedata, c.mode <= 1 ? 12.5 : 0);
  }
}

TEST(MeasurementPanel, ModesSetTheirStatesAndButtons) {
  struct Case {
    uint8_t stored;
    Sbuttontype state;
    uint8_t kind;
    bool copies;
  };
  // Stored mode 3 has a state of its own and no measuring kind, so the kinds skip it: stored mode
  // 4 is kind 3. The two copy buttons are enabled just for the modes in the dtSokuteiMen state.
  const Case cases[] = {
      {0, dtSokuteiMen, 0, true}, {1, dtSokuteiMen, 1, true}, {2, dtSokuteiMen, 2, true},
      {3, dtKakudoSokutei, 0, false}, {4, dtSokuteiMen, 3, true}, {5, dtTenza, 0, false},
      {40, dtSokuteiMen, 0, true},  // a remembered mode out of range starts in distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.stored});
    Measure m(c.stored);
    EXPECT_EQ(m.box->FButonType, c.state);
    if (c.state == dtSokuteiMen) { EXPECT_EQ(m.box->SunPo.SokuteiType, c.kind); }
    EXPECT_EQ(m.panel->SpeedButton4->isEnabled(), c.copies);
    EXPECT_EQ(m.panel->SpeedButton13->isEnabled(), c.copies);
    EXPECT_FALSE(m.panel->SpeedButton6->isEnabled());
  }
  // The fixture binds handlers for only two states and dtTenza is not one of them, so its button
  // is disabled while the distance button stays usable.
  Measure m;  // the origin pick has no handler here: offered disabled
  EXPECT_FALSE(m.panel->SpeedButton12->isEnabled());
  EXPECT_TRUE(m.panel->SpeedButton1->isEnabled());
}

// The switch adds 4 to the kind of the current mode: 0 becomes 4, area 1 becomes 5, and switching
// off returns to 1. The setting is kept on the board, which is why a second panel on the same
// board starts with the button checked.
TEST(MeasurementPanel, TogetherSwitchSetsTheKindAndOutlivesThePanel) {
  Measure m;
  m.panel->SpeedButton7->click();
  EXPECT_EQ(m.box->SunPo.SokuteiType, 4);
  m.panel->PressMode(1);
  EXPECT_EQ(m.box->SunPo.SokuteiType, 5);
  m.panel->SpeedButton7->click();
  EXPECT_EQ(m.box->SunPo.SokuteiType, 1);
  m.panel->SpeedButton7->click();
  EXPECT_TRUE(m.MeasureBothSwitch());
  TFrame13 again(m);
  again.FrameResize();
  EXPECT_TRUE(again.SpeedButton7->isChecked());
}

// In centroid mode the confirm gesture runs its own operation and stays in the measuring state. In
// distance mode the output button first changes to dtSokuteiKeka, and measuring resumes only after
// the notification that the point was given. Both paths empty the old result so that it cannot
// enter the next step.
TEST(MeasurementPanel, ResultOutputAndRestart) {
  Measure m(2);  // centroid
  m.Pick(QStringLiteral("x"));
  m.panel->CadMessage(kRangeFixed);  // the confirm gesture
  EXPECT_EQ(m.operations.back(), "SokuteizusinKakutei");
  EXPECT_EQ(m.box->FButonType, dtSokuteiMen);
  EXPECT_TRUE(m.Shown().isEmpty());
  EXPECT_EQ(m.undo.back(), true);

  Measure d;
  d.Pick(QStringLiteral("5"));
  d.panel->SpeedButton6->click();
  EXPECT_EQ(d.box->FButonType, dtSokuteiKeka);
  EXPECT_EQ(d.panel->maedata, 0);
  d.panel->CadMessage(kPointGiven);  // the result was placed: a fresh distance measurement
  EXPECT_EQ(d.box->FButonType, dtSokuteiMen);
  EXPECT_FALSE(d.panel->SpeedButton6->isEnabled());
  EXPECT_FALSE(d.panel->SpeedButton8->isEnabled());
  d.Pick(QStringLiteral("2"));
  d.panel->CadMessage(kBackToSelection);  // the alternative gesture clears
  EXPECT_TRUE(d.Shown().isEmpty());
  EXPECT_EQ(d.panel->maedata, 0);
}

TEST(MeasurementPanel, CopiedListsGoToTheClipboardAndTheWindow) {
  ScopedMemoryClipboard cb;
  ScopedScriptedDialogs dlg;
  Measure m;
  // A run of 3 m then 4 m picked at scale 100, held as the measurement holds it.
  m.box->FGrupe_Scale().fill(100);
  // At scale 100, 30 paper millimetres are 3 m and 40 are 4 m, so the running length ends at 7.00.
  auto& run = m.box->MySokuteiMen.emplace<TSokuteiMenobj>();
  for (auto [x, y] : {std::pair{10.0, 20.0}, {40.0, 20.0}, {40.0, 60.0}}) run.Add(x, y, 100);
  m.box->SunPo.Tanikazu = {3, 0, 2};
  m.box->SunPo.Skiten_typ = 1;

  // The running length at the previous vertex and at this one.
  m.panel->SpeedButton13->click();
  EXPECT_EQ(cb->text(), QStringLiteral("      0.00,      0.00\r\n      0.00,      3.00\r\n      3.00,      7.00\r\n"));
  // The window's list is compared with a direct call on the same box, so the button has to pass
  // the matching flag: true for lengths, false for coordinates.
  QStringList direct;
  SokuteiMenzatoru(*m.box, direct, true);
  EXPECT_EQ(m.MeasuredPointList(), direct);
  m.panel->SpeedButton4->click();
  EXPECT_EQ(cb->text(), QStringLiteral("   1.000\t   2.000\r\n   4.000\t   2.000\r\n   4.000\t   6.000\r\n"));
  EXPECT_EQ(m.MeasuredPointList().first(), QStringLiteral("   1.000,   2.000"));  // the window keeps commas
  direct.clear();
  SokuteiMenzatoru(*m.box, direct, false);
  EXPECT_EQ(m.MeasuredPointList(), direct);

  // The right button asks two questions in this order, height and first number. The height of 2.5
  // m is written as 250.000 between the two plane coordinates, which are in centimetres: 10 paper
  // millimetres at scale 100 give 100.000.
  dlg->replies = {QStringLiteral("2.5"), QStringLiteral("7")};
  test::Mouse(m.panel->SpeedButton4, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
  EXPECT_EQ(cb->text(), QStringLiteral("7 100.000 250.000 200.000\r\n8 400.000 250.000 200.000\r\n9 400.000 250.000 600.000\r\n"));
  direct.clear();
  SokuteiMenzatoru2(*m.box, direct, 0, 2.5, 7);
  EXPECT_EQ(m.MeasuredPointList(), direct);
  // The fallback list has no height column and measures from the first vertex: x runs from 10 to
  // 40 on paper, giving 300.000.
  dlg->replies = {QStringLiteral("tief"), QStringLiteral("x")};  // not numbers: the flat list from 1
  test::Mouse(m.panel->SpeedButton4, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton);
  EXPECT_EQ(cb->text(), QStringLiteral("1 0.000 0.000\r\n2 300.000 0.000\r\n3 300.000 400.000\r\n"));

  m.box->SwitchCommand(dtKakudoSokutei, Keep::Everything);  // outside the measuring state the list is empty
  m.panel->SpeedButton13->click();
  EXPECT_EQ(cb->text(), QString());
  EXPECT_TRUE(m.MeasuredPointList().isEmpty());
}

// The panel over a canvas with the measuring commands bound, clicked in world coordinates (one
// pixel per paper millimetre) and told of every notification the canvas posts.
struct LiveMeasure : MeasureBoard {
  std::unique_ptr<TFrame13> panel;
  LiveMeasure() {
    RegisterDrawingCommands(*box);
    // Four pixels per millimetre times the zoom of 0.25 gives the one pixel per millimetre that
    // the clicks rely on.
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300, box->left_y = -200, box->Right_x = 340, box->Right_y = 280;
    box->FGrupe_Scale().fill(100);
    box->SunPo.TaniStyle = {0, 0, 0};
    box->SunPo.Tanikazu = {3, 3, 3};
    box->SunPo.TaniMarume = 0;
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
    panel = std::make_unique<TFrame13>(*this);
  }
  // Sends a whole click: move, press, release. Deferred work runs before the posted notifications
  // are handed over, so what it posts reaches the panel too; the list is then emptied so the next
  // click does not deliver them again.
  void Click(double x, double y) {
    const int32_t px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(mbLeft, 8, px, py);
    box->MouseUp(mbLeft, 0, px, py);
    ports.RunDeferred();
    for (const auto& p : ports.posted) panel->CadMessage(p.second);
    ports.posted.clear();
  }
};

TEST(MeasurementPanel, ClickedOutlineShowsLengthAreaAndCentroid) {
  LiveMeasure m;
  m.panel->PressMode(0);
  // The outline is 4 m by 3 m at scale 100: perimeter 4+3+4+3 = 14, area 12, centroid at 2.00 and
  // 1.50. The fifth click returns to the start, making the last step 3 m.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}, {0.0, 30.0}, {0.0, 0.0}}) m.Click(x, y);
  EXPECT_EQ(m.panel->Edit1->text(), QStringLiteral(" L=3m ΣL=14.00m"));
  m.panel->PressMode(1);  // the same outline read as an area
  EXPECT_EQ(m.panel->Edit1->text(), QStringLiteral("A=0 ΣA=12.00"));
  m.panel->PressMode(2);
  EXPECT_EQ(m.panel->Edit1->text(), QStringLiteral("Xc:2.00m Yc:1.50m"));
  // Without the closing side the four corners still bound the same area, so the centroid stays,
  // while the length falls from 14 to 4+3+4 = 11.
  m.panel->SpeedButton8->click();  // "BK": the closing side goes
  EXPECT_EQ(m.box->SunPo.MoziRetu_a, QStringLiteral("Xc:2.00m Yc:1.50m"));
  m.panel->PressMode(0);
  EXPECT_EQ(m.box->SunPo.MoziRetu_a, QStringLiteral("11.00"));
}

// The box works both ways: the notification writes the stored origin as text with four decimals,
// and Enter reads the typed pair back into the same field.
TEST(MeasurementPanel, OriginBoxPickAndEnter) {
  Measure m(0);
  m.box->SunPo.Skiten_za = {1234.5, -20};
  m.panel->CadMessage(kPointPicked);
  EXPECT_EQ(m.panel->ComboBCalc1->currentText(), QStringLiteral("1234.5000 ,-20.0000"));
  m.panel->ComboBCalc1->setEditText(QStringLiteral("100,200"));
  test::Enter(m.panel->ComboBCalc1->lineEdit());
  EXPECT_EQ(m.box->SunPo.Skiten_za, (Tpointdbl{100, 200}));
}

TEST(MeasurementPanel, WheelAndSpaceStepTheModes) {
  Measure m(3);
  const QPoint inside = m.panel->mapToGlobal(QPoint(5, 5));
  // A delta of 2 is too small for a step: the handler reports false and the mode stays. A full
  // notch of -120 goes one mode forward, +120 one back.
  EXPECT_FALSE(m.panel->FrameMouseWheel(2, inside));
  EXPECT_EQ(m.panel->Mode(), 3);
  m.panel->FrameMouseWheel(-120, inside);
  EXPECT_EQ(m.panel->Mode(), 4);
  // The state is changed behind the panel's back, so finding dtSokuteiMen again proves the mode
  // was really run and not merely left at 4.
  m.box->SwitchCommand(dtNo, Keep::Everything);
  m.panel->FrameMouseWheel(-120, inside);  // at the last mode it runs again
  EXPECT_EQ(m.panel->Mode(), 4);
  EXPECT_EQ(m.box->FButonType, dtSokuteiMen);
  test::KeyClick(m.panel->ComboBCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(m.panel->Mode(), 0);  // Space wraps to distance
  m.panel->FrameMouseWheel(120, inside);
  EXPECT_EQ(m.panel->Mode(), 0);

  Measure o(5);
  o.panel->FrameMouseWheel(-120, o.panel->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(o.panel->Mode(), 5);  // the origin pick ignores the wheel
}

TEST(MeasurementPanel, SettingsDialogWritesOnlyOnOk) {
  Measure m;
  ScopedScriptedDialogs answer;
  // The callback takes the place of the modal loop: it gets the open dialog, sets its controls and
  // returns the result the panel acts on.
  answer->onModal = [](QDialog& d) {
    auto& t = static_cast<TFtani1&>(d);
    t.ComboBox3->setCurrentIndex(2);
    t.ComboBox7->setCurrentIndex(4);
    t.ComboBox1->setCurrentIndex(1);
    t.ComboBox5->setCurrentIndex(2);
    t.RadioGroup1[2]->setChecked(true);
    t.Button1Click();
    return d.result();
  };
  m.panel->SpeedButton11->click();
  const RkoteiSun& s = m.box->SunPo;
  EXPECT_EQ(s.TaniStyle, (std::array<uint8_t, 3>{2, 1, 0}));
  EXPECT_EQ(s.Tanikazu[2], 4);
  EXPECT_EQ(s.TaniMarume, 2);
  EXPECT_EQ(s.Skiten_typ, 2);
  // The second round changes a control and rejects. The reference still points at the live record,
  // so the unit staying 2 shows that nothing was written.
  answer->onModal = [](QDialog& d) {
    static_cast<TFtani1&>(d).ComboBox3->setCurrentIndex(0);
    d.reject();
    return d.result();
  };
  m.panel->SpeedButton11->click();
  EXPECT_EQ(s.TaniStyle[0], 2);
}

}  // namespace
}  // namespace kelvo
