// The chamfer and hatch panels driven offscreen with real events: the chamfer kinds and their
// wheel order, the factor buttons, the L legs and the commit notification; the hatch modes, their
// step unlocking, the one computation per set of picks, the kind labels and the angle box.
#include "ui/panels/editing/chamfer_panel.h"
#include "ui/panels/hatch/hatch_panel.h"

#include "canvas/canvas_fixture.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/picture_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/common/panel_test_host.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

using Host = test::PanelTestHost;

// Sends clicks, keys, wheel turns and notification codes to two tool panels and reads the outcome
// from their controls, from the command state and sizes in box, and from the settings. The fixture
// template serves both panels: it owns the host, a parent widget and one panel at a time, and a
// test has to call Open before it touches the panel. A second Open replaces the panel but keeps
// the canvas and the settings, which is how the tests see what a new panel restores.
template <class Panel>
struct PanelFixture : ::testing::Test, test::CanvasFixture {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  Host host{*box};
  QWidget area;
  Panel* panel = nullptr;

  // The destructor body runs before any member is destroyed, so the panel goes while the host, the
  // parent widget and the canvas it was built on still exist.
  ~PanelFixture() override { delete panel; }
  // Deletes the panel of an earlier call first, so a reference from that call dangles afterwards;
  // tests bind the second result to a new name. On the first call the pointer is null and the
  // delete does nothing. The geometry is set before FrameResize, so the set-up sees a panel of
  // 1200 by 47.
  Panel& Open() {
    delete panel;
    area.setGeometry(0, 0, 1200, 47);
    panel = new Panel(host, &area);
    panel->setGeometry(0, 0, 1200, 47);
    area.show();
    panel->FrameResize();
    return *panel;
  }
  // A negative delta is a turn down and steps to the next button of the strip; 120 is one notch of
  // an ordinary wheel.
  void Wheel(int delta) { test::WheelOver(panel, delta); }
};

// ---- Chamfer panel

using ChamferPanel = PanelFixture<TFrame21>;

// The path through the kinds is 0, a click on 2, then 5, 3 and 4 by the wheel. The command state
// changes with the kind: 5 runs in dtMentori2, while 3 goes back to dtMentori, so a wheel step has
// to set both values.
TEST_F(ChamferPanel, KindsSetTheStateTheWheelFollowsTheStripAndSpaceWraps) {
  TFrame21& p = Open();
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(box->FButonType, dtMentori);
  EXPECT_EQ(box->SunPo.MentoriType, 0);
  // Kind 2, then one turn down: the strip's next button is kind 5, not kind 3.
  test::Click(p.SpeedButton3, {3, 3});
  EXPECT_EQ(box->SunPo.MentoriType, 2);
  Wheel(-120);
  EXPECT_TRUE(p.SpeedButton10->isChecked());
  EXPECT_EQ(box->SunPo.MentoriType, 5);
  EXPECT_EQ(box->FButonType, dtMentori2);
  Wheel(-120);
  EXPECT_EQ(box->SunPo.MentoriType, 3);
  EXPECT_EQ(box->FButonType, dtMentori);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame21::kModeEntry), 3);
  Wheel(-120);
  EXPECT_EQ(box->SunPo.MentoriType, 4);
  // The wheel stops at the last kind; Space wraps to the first.
  Wheel(-120);
  EXPECT_EQ(box->SunPo.MentoriType, 4);
  // Kind 4 shows the pair box in place of the size box, so the key goes to the pair box.
  test::KeyClick(p.ComboBCalc2, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(box->SunPo.MentoriType, 0);
}

TEST_F(ChamferPanel, FactorButtonsScaleTheSizeBoxWithEitherMouseButton) {
  struct Case {
    QToolButton* TFrame21::*button;
    Qt::MouseButton mouse;
    const char* shown;
  };
  // With 100 in the box, SpeedButton6 works by 2, SpeedButton7 by 3 and SpeedButton8 by 4: the
  // left button divides and the right one multiplies, so 100 becomes 25 or 400 with SpeedButton8.
  // SpeedButton9 gives 0 either way. The middle button gives 0 on SpeedButton6, and that row
  // stands last because the check after the loop expects the size it leaves.
  const Case cases[] = {
      {&TFrame21::SpeedButton6, Qt::RightButton, "200"},
      {&TFrame21::SpeedButton6, Qt::LeftButton, "50"},
      {&TFrame21::SpeedButton7, Qt::LeftButton, "33.3333333333333"},
      {&TFrame21::SpeedButton7, Qt::RightButton, "300"},
      {&TFrame21::SpeedButton8, Qt::LeftButton, "25"},
      {&TFrame21::SpeedButton8, Qt::RightButton, "400"},
      {&TFrame21::SpeedButton9, Qt::LeftButton, "0"},
      {&TFrame21::SpeedButton9, Qt::RightButton, "0"},
      {&TFrame21::SpeedButton6, Qt::MiddleButton, "0"},
  };
  TFrame21& p = Open();
  for (const Case& c : cases) {
    // Each press replaces the text with its result, so without this reset the factors would pile
    // up from row to row.
    p.ComboCalc1->setEditText(QStringLiteral("100"));
    test::Click(p.*c.button, {3, 3}, c.mouse);
    EXPECT_EQ(p.ComboCalc1->currentText(), QString::fromLatin1(c.shown)) << c.shown;
    EXPECT_EQ(box->SunPo.MentoriSunpo, p.ComboCalc1->Anser) << c.shown;
  }
  EXPECT_DOUBLE_EQ(box->SunPo.MentoriSunpo, 0);
  p.ComboCalc1->setEditText(QStringLiteral("100"));
  test::Click(p.SpeedButton7, {3, 3});
  // The stored size equals the shown text read back as a number, not the full quotient: 100.0 / 3
  // differs from this literal in the last digits and would fail the exact comparison.
  EXPECT_EQ(box->SunPo.MentoriSunpo, 33.3333333333333);
  // A text that is no plain number is refused with a message and the size stays.
  p.ComboCalc1->setEditText(QStringLiteral("100*2"));
  test::Click(p.SpeedButton6, {3, 3}, Qt::RightButton);
  // The count covers the whole test, so it also shows that the ten presses before this one raised
  // no message.
  EXPECT_EQ(scripted->shown.size(), 1);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("100*2"));
  EXPECT_EQ(box->SunPo.MentoriSunpo, 33.3333333333333);
}

TEST_F(ChamferPanel, TheLegsAreStoredAtEnterAndTheFactorsStillActOnTheSize) {
  TFrame21& p = Open();
  p.ComboCalc1->setEditText(QStringLiteral("100"));
  test::Enter(p.ComboCalc1);
  test::Click(p.SpeedButton5, {3, 3});
  EXPECT_EQ(box->SunPo.MentoriType, 4);
  EXPECT_EQ(box->FButonType, dtMentori2);
  // isVisibleTo asks whether the box would show if the panel did, so the answer does not depend on
  // the widgets above the panel.
  EXPECT_FALSE(p.ComboCalc1->isVisibleTo(&p));
  EXPECT_TRUE(p.ComboBCalc2->isVisibleTo(&p));
  EXPECT_EQ(p.ComboBCalc2->currentText(), QStringLiteral("0,0"));
  p.ComboBCalc2->setEditText(QStringLiteral("30,50"));
  test::Enter(p.ComboBCalc2);
  // The first number of the pair goes to MentoriB and the second to MentoriD, and the size keeps
  // the 100 entered before the kind changed.
  EXPECT_EQ(settings().drawing.MentoriB, 30);
  EXPECT_EQ(settings().drawing.MentoriD, 50);
  EXPECT_EQ(box->SunPo.MentoriSunpo, 100);
  // The factor works on the size box although kind 4 hides it: 100 doubles to 200 and the leg
  // stays 30.
  test::Click(p.SpeedButton6, {3, 3}, Qt::RightButton);
  EXPECT_EQ(box->SunPo.MentoriSunpo, 200);
  EXPECT_EQ(settings().drawing.MentoriB, 30);
  // The commit notification re-applies the hidden size box.
  box->SunPo.MentoriSunpo = 7;
  EXPECT_TRUE(p.CadMessage(kStepDone));
  EXPECT_EQ(box->SunPo.MentoriSunpo, 200);
  // CadMessage returns false for a code the panel does not act on, and true for one it has dealt
  // with.
  EXPECT_FALSE(p.CadMessage(kValueRead));
  // Reopening restores the L kind and its legs.
  TFrame21& again = Open();
  EXPECT_TRUE(again.SpeedButton5->isChecked());
  EXPECT_EQ(again.ComboBCalc2->currentText(), QStringLiteral("30,50"));
}

TEST_F(ChamferPanel, TypingInTheSizeBoxRestartsThePickAndReopeningShowsTheSize) {
  TFrame21& p = Open();
  EXPECT_EQ(box->FButonType, dtMentori);
  p.ComboCalc1->setFocus();
  p.ComboCalc1->setEditText(QString());
  test::TypeText(p.ComboCalc1, QStringLiteral("75"));
  // This is checked before Enter, so editing the text alone moves the command from dtMentori to
  // dtMentori2. The size itself is checked after Enter.
  EXPECT_EQ(box->FButonType, dtMentori2);
  test::Enter(p.ComboCalc1);
  EXPECT_EQ(box->SunPo.MentoriSunpo, 75);
  test::Click(p.SpeedButton4, {3, 3});
  TFrame21& again = Open();
  EXPECT_TRUE(again.SpeedButton4->isChecked());
  EXPECT_EQ(box->FButonType, dtMentori);
  EXPECT_EQ(again.ComboCalc1->currentText(), QStringLiteral("75"));
}

// ---- Hatch panel

using HatchPanel = PanelFixture<TFrame20>;

TEST_F(HatchPanel, FirstOpeningIsThePointModeWithTheStepsLocked) {
  TFrame20& p = Open();
  EXPECT_TRUE(p.SpeedButton8->isChecked());
  EXPECT_EQ(box->FButonType, dtHachiTen);
  for (QToolButton* b : {p.SpeedButton6, p.SpeedButton1, p.SpeedButton11, p.SpeedButton9})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_FALSE(p.SpeedButton2->isVisibleTo(&p));
  EXPECT_EQ(box->SunPo.H_kakudo, 45);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("45"));
  EXPECT_EQ(box->SunPo.H_D1.x, settings().command.HatchPitch1());
  // Lines and arcs of every colour and type, nothing else.
  const TSyoukyoTyp& f = box->SunPo.SyoukyoTyp;
  EXPECT_TRUE(f.test(SakSen));
  EXPECT_TRUE(f.test(SakEn));
  EXPECT_FALSE(f.test(SakMozi));
  EXPECT_TRUE(f.test(SakLcol1 + 9));
  EXPECT_TRUE(f.test(SakLStyle1 + 9));
  // Two kinds, ten colours and ten line types make 22, so the count exposes a stray flag that the
  // single tests above do not name.
  EXPECT_EQ(f.count(), 22u);
  EXPECT_EQ(p.SpeedButton4->text(), QStringLiteral("実寸"));
}

// In the point mode the first kPointGiven unlocks SpeedButton1 and SpeedButton11, and the second
// unlocks SpeedButton6 and SpeedButton9. kaisu stands at 2 after both and returns to 0 when the
// picks are dropped.
TEST_F(HatchPanel, BoundaryStepsUnlockTheButtonsAndAHatchIsComputedOncePerSetOfPicks) {
  TFrame20& p = Open();
  EXPECT_TRUE(p.CadMessage(kPointGiven));
  EXPECT_TRUE(p.SpeedButton1->isEnabled());
  EXPECT_TRUE(p.SpeedButton11->isEnabled());
  EXPECT_FALSE(p.SpeedButton6->isEnabled());
  EXPECT_TRUE(p.CadMessage(kPointGiven));
  EXPECT_TRUE(p.SpeedButton6->isEnabled());
  EXPECT_TRUE(p.SpeedButton9->isEnabled());
  EXPECT_EQ(p.kaisu, 2);
  // "実行" twice: one computation, "BK" locked until the next picks.
  test::Click(p.SpeedButton6, {3, 3});
  // The host counts the refreshes of the drawing, and the test uses that count to tell how often a
  // hatch was computed.
  EXPECT_EQ(host.refreshed, 1);
  EXPECT_FALSE(p.SpeedButton9->isEnabled());
  test::Click(p.SpeedButton6, {3, 3});
  EXPECT_EQ(host.refreshed, 1);
  // A changed spacing allows it again.
  p.ComboCalc2->setEditText(QString());
  test::TypeText(p.ComboCalc2, QStringLiteral("20"));
  // No Enter is pressed here: the spacing reaches the canvas and the settings while it is being
  // typed.
  EXPECT_EQ(box->SunPo.H_D1.x, 20);
  EXPECT_EQ(settings().command.HatchPitch1(), 20);
  test::Click(p.SpeedButton6, {3, 3});
  EXPECT_EQ(host.refreshed, 2);
  // "再選択" locks the steps again.
  test::Click(p.SpeedButton1, {3, 3});
  EXPECT_FALSE(p.SpeedButton1->isEnabled());
  EXPECT_FALSE(p.SpeedButton11->isEnabled());
  EXPECT_FALSE(p.SpeedButton6->isEnabled());
  EXPECT_EQ(p.kaisu, 0);
}

TEST_F(HatchPanel, RangeModeComputesAtTheFixedRangeOnly) {
  TFrame20& p = Open();
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(host.refreshed, 0);  // not in the point mode
  Wheel(-120);
  EXPECT_TRUE(p.SpeedButton10->isChecked());
  EXPECT_EQ(box->FButonType, dtHachi2ten);
  // One kPointGiven unlocks all four buttons in dtHachi2ten, where the point mode needs two.
  EXPECT_TRUE(p.CadMessage(kPointGiven));
  for (QToolButton* b : {p.SpeedButton1, p.SpeedButton11, p.SpeedButton6, p.SpeedButton9}) EXPECT_TRUE(b->isEnabled());
  Wheel(-120);
  EXPECT_TRUE(p.SpeedButton5->isChecked());
  EXPECT_EQ(box->FButonType, dtHachiHani);
  EXPECT_EQ(settings().panelState.get<uint8_t>(TFrame20::kModeEntry), TFrame20::kRange);
  // The range mode swaps SpeedButton6 for SpeedButton2, which stays locked until kRangeChanged
  // arrives. kRangeFixed then computes without any button press, and the refresh count goes from 0
  // to 1.
  EXPECT_TRUE(p.SpeedButton2->isVisibleTo(&p));
  EXPECT_FALSE(p.SpeedButton6->isVisibleTo(&p));
  EXPECT_FALSE(p.SpeedButton2->isEnabled());
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton2->isEnabled());
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(host.refreshed, 1);
  EXPECT_TRUE(p.SpeedButton1->isEnabled());
  // Space wraps from the range mode to the point mode.
  test::KeyClick(p.ComboCalc2, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p.SpeedButton8->isChecked());
}

TEST_F(HatchPanel, KindLabelsDifferAfterAChangeAndAfterAResizeWhichRestartsTheMode) {
  TFrame20& p = Open();
  p.ComboBox1->setCurrentIndex(0);
  p.ComboBox1Change();
  EXPECT_FALSE(p.ComboCalc3->isVisibleTo(&p));
  EXPECT_EQ(p.Label2->text(), QStringLiteral("間隔"));
  p.ComboBox1->setCurrentIndex(3);
  p.ComboBox1Change();
  EXPECT_TRUE(p.ComboCalc3->isVisibleTo(&p));
  EXPECT_EQ(p.Label2->text(), QStringLiteral("Ｙ間隔"));
  EXPECT_EQ(p.Label3->text(), QStringLiteral("Ｘ間隔"));
  EXPECT_EQ(box->SunPo.Bunkatu, 3);
  EXPECT_EQ(settings().drawingOptions.HatchKind, 3);
  test::Click(p.SpeedButton10, {3, 3});
  // The canvas is taken to another command first, so that finding dtHachi2ten after the resize
  // proves the panel restarted its own mode.
  box->SwitchCommand(dtkakudo, Keep::Everything);
  p.resize(1100, 47);
  EXPECT_EQ(p.Label2->text(), QStringLiteral("Y間隔"));
  EXPECT_EQ(p.Label3->text(), QStringLiteral("X間隔"));
  EXPECT_EQ(box->FButonType, dtHachi2ten);
  // A later panel opens in the mode and kind last chosen.
  TFrame20& again = Open();
  EXPECT_TRUE(again.SpeedButton10->isChecked());
  EXPECT_EQ(again.ComboBox1->currentIndex(), 3);
  EXPECT_EQ(again.Label2->text(), QStringLiteral("Y間隔"));
}

TEST_F(HatchPanel, TheAngleBoxTurnsOverOnARightClickAndTakesTheReadAngle) {
  TFrame20& p = Open();
  p.ComboCalc1->setFocus();
  p.ComboCalc1->setEditText(QStringLiteral("30"));
  test::Enter(p.ComboCalc1);
  EXPECT_EQ(box->SunPo.H_kakudo, 30);
  // The turn-over hangs on the context menu event, so the event is built and sent directly, with
  // the position given both in the box and on the screen.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, {5, 5}, p.ComboCalc1->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(p.ComboCalc1, &menu);
  EXPECT_EQ(box->SunPo.H_kakudo, -30);
  EXPECT_EQ(settings().command.HatchAngle, -30);
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("-30"));
  // The angle read from a line releases "角度取得".
  test::Click(p.SpeedButton7, {3, 3});
  EXPECT_TRUE(p.SpeedButton7->isChecked());
  // The test plays the canvas's part: the angle read must already be in H_kakudo when kValueRead
  // arrives, because the panel takes it from there into the box and the settings.
  box->SunPo.H_kakudo = 12.5;
  EXPECT_TRUE(p.CadMessage(kValueRead));
  EXPECT_FALSE(p.SpeedButton7->isChecked());
  EXPECT_EQ(p.ComboCalc1->currentText(), QStringLiteral("12.5"));
  EXPECT_EQ(settings().command.HatchAngle, 12.5);
  // "図寸" sets paper sizes and its caption.
  test::Click(p.SpeedButton4, {3, 3});
  EXPECT_TRUE(box->SunPo.Hatch_sun);
  EXPECT_EQ(p.SpeedButton4->text(), QStringLiteral("図寸"));
}

}  // namespace
}  // namespace kelvo
