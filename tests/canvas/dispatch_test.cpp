// The mouse dispatch in its step order, the state changes inside an event, the both-button
// press, the wheel mode, notifications after the event, cancel and the temporary state.
#include "canvas_fixture.h"
#include "canvas/preview_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

using test::CanvasFixture;

// Binds every hook the dispatch calls to a recorder of its name and state.
struct Trace : CanvasFixture {
  // Entries have the form hook@state, so comparing the whole vector checks the order of the calls
  // and the state each one met.
  std::vector<std::string> log;
  void Note(const std::string& what, const TcadBox& b) { log.push_back(what + "@" + StateName(b.FButonType)); }
  Trace() {
    TcadBox& b = *box;
    HandlerTable& t = b.handlers();
    // This handler also runs for dtHachitenHen, where it switches to dtHachiTen in the middle of
    // the press; hooks called later in the same event then log the new state.
    t.RegisterPress("dtHachiTen_MouseDown", [this](TcadBox& c, TShiftState, double, double) {
      Note("press", c);
      if (c.FButonType == dtHachitenHen) c.SwitchCommand(dtHachiTen, Keep::Everything);
    });
    t.RegisterMove("dtHachi2ten_MouseMove", [this](TcadBox& c, TShiftState, double, double) { Note("move", c); });
    // Leaves values for the later steps of the same release: BanGo_Click logs the 47, Mouse_up
    // logs the 1, and the two posted messages wait until the event is over.
    t.RegisterRelease("dtHachiTen_MouseUp", [this](TcadBox& c, TShiftState, double, double) {
      Note("release", c);
      c.FKomand_ichi = 47;
      c.FMhan1 = 1;
      c.PostPanelMessage(kValueRead);
      c.PostPanelMessage(kStepDone);
    });
    b.aids.PointOnLineReadDown = [this](TcadBox& c, TShiftState, double, double) { Note("lineDown", c); };
    b.aids.MidpointReadDown = [this](TcadBox& c, TShiftState, double, double) { Note("midDown", c); };
    b.aids.MidpointReadUp = [this](TcadBox& c, TShiftState, double, double) { Note("midUp", c); };
    b.aids.PointOnLineReadUp = [this](TcadBox& c, TShiftState, double, double) { Note("lineUp", c); };
    b.aids.DragGestureExecute = [this](TcadBox& c, TMouseButton, TShiftState, double, double) { Note("gesture", c); };
    b.aids.UpdateCursorShape = [this](TcadBox& c) { Note("cursor", c); };
    b.Mouse_dwn = [this](TcadBox& c, TMouseButton, TShiftState, double, double) { Note("Mouse_dwn", c); };
    b.Mouse_move = [this](TcadBox& c, TShiftState, double, double) { Note("Mouse_move", c); };
    b.BanGo_Click = [this](TcadBox& c, Sbuttontype s, int32_t& genBan, int32_t, int32_t) {
      Note("BanGo_Click(" + std::string(StateName(s)) + "," + std::to_string(genBan) + ")", c);
      genBan = 0;
    };
    b.Mouse_up = [this](TcadBox& c, TMouseButton, TShiftState, double, double) {
      Note("Mouse_up(" + std::to_string(c.FMhan1) + ")", c);
    };
    b.Fpmsg_on = true;
    b.Fmessage_name = QStringLiteral("TFKelvo1");
  }
};

TEST(Dispatch, PressMoveReleaseRunInTheirOrderAndAStateChangeIsHonouredAtTheNextStep) {
  Trace t;
  t.box->SwitchCommand(dtHachitenHen, Keep::Everything);
  t.box->MouseDown(mbLeft, 8, 100, 100);
  t.box->MouseMove(0, 110, 100);
  t.box->MouseUp(mbLeft, 0, 110, 100);
  // The read hooks run in opposite orders: the line before the midpoint on the press, the midpoint
  // before the line on the release, where both come ahead of the release handler.
  EXPECT_EQ(t.log, (std::vector<std::string>{
                       "press@dtHachitenHen", "lineDown@dtHachiTen", "midDown@dtHachiTen", "Mouse_dwn@dtHachiTen",
                       "cursor@dtHachiTen", "Mouse_move@dtHachiTen",  // dtHachiTen's move is its own, unbound
                       "midUp@dtHachiTen", "lineUp@dtHachiTen", "gesture@dtHachiTen", "release@dtHachiTen",
                       "BanGo_Click(dtHachiTen,47)@dtHachiTen", "Mouse_up(1)@dtHachiTen"}));
  EXPECT_EQ(t.box->FMhan1, 0);
  EXPECT_EQ(t.box->FKomand_ichi, 0);
  // Pixels become drawing units by dividing by mm times Fbairitu: with 4 and 0.25, 100 pixels
  // would be 100 units. The 100 is the press position, so the move and release at 110 have not
  // shifted DNstart.
  EXPECT_EQ(t.box->DNstart.x, t.box->left_x + 100 / (t.box->mm * t.box->Fbairitu));
}

TEST(Dispatch, NotificationsArriveAfterTheEventInPostingOrder) {
  Trace t;
  t.box->SwitchCommand(dtHachiTen, Keep::Everything);
  t.box->MouseUp(mbLeft, 0, 5, 5);
  EXPECT_TRUE(t.ports.posted.empty());  // nothing during the event
  t.ports.RunDeferred();
  ASSERT_EQ(t.ports.posted.size(), 2u);
  EXPECT_EQ(t.ports.posted[0], (std::pair<QString, int>(QStringLiteral("TFKelvo1"), kValueRead)));
  EXPECT_EQ(t.ports.posted[1].second, kStepDone);

  // The first pass turns posting off and keeps the working name; the second leaves it on with the
  // name FNO. Either alone keeps the release handler's two messages from being posted.
  for (bool on : {false, true}) {
    Trace off;
    off.box->Fpmsg_on = on;
    if (on) off.box->Fmessage_name = QStringLiteral("FNO");
    off.box->SwitchCommand(dtHachiTen, Keep::Everything);
    off.box->MouseUp(mbLeft, 0, 5, 5);
    off.ports.RunDeferred();
    EXPECT_TRUE(off.ports.posted.empty());
  }
}

// A press with both buttons down (24) reaches none of the recorded hooks: it sets FMclick_Han and
// leaves S_button at none.
TEST(Dispatch, SecondButtonOfABothButtonDragIsWithheld) {
  Trace t;
  t.box->SwitchCommand(dtHachiTen, Keep::Everything);
  t.box->MouseDown(mbRight, 24, 10, 10);
  EXPECT_TRUE(t.log.empty());
  EXPECT_TRUE(t.box->FMclick_Han);
  EXPECT_EQ(t.box->S_button, none);
  t.box->MouseMove(24, 20, 10);
  EXPECT_TRUE(t.log.empty());  // no move handler, no Mouse_move
  // A drag release fires BanGo_Click only with Upsensentaku, and never Mouse_up.
  t.box->FKomand_ichi = 38;
  t.box->MouseUp(mbRight, 8, 20, 10);
  EXPECT_TRUE(t.log.empty());
  t.box->FUpsensentaku = true;
  // The 38 set before the first drag is still there, since that release neither delivered nor
  // cleared it, so this second drag hands it to BanGo_Click.
  t.box->MouseDown(mbRight, 24, 10, 10);
  t.box->MouseUp(mbRight, 8, 20, 10);
  EXPECT_EQ(t.log, (std::vector<std::string>{"BanGo_Click(dtHachiTen,38)@dtHachiTen"}));

  // Shift with both buttons (25) is an ordinary press.
  t.log.clear();
  t.box->MouseDown(mbRight, 25, 10, 10);
  EXPECT_FALSE(t.box->FMclick_Han);
  EXPECT_EQ(t.log.back(), "Mouse_dwn@dtHachiTen");
}

TEST(Dispatch, CtrlWithOneButtonSetsShiftHan) {
  struct Case {
    TShiftState code;
    bool expected;
  };
  // 12 and 20 are a single button, 8 or 16, plus 4 for Ctrl. 13 and 21 add 1 for Shift and must
  // not match, and 8 lacks Ctrl, so testing the Ctrl bit alone would not be enough.
  for (const Case& c : {Case{12, true}, Case{20, true}, Case{13, false}, Case{21, false}, Case{8, false}}) {
    CanvasFixture f;
    f.box->MouseDown(mbLeft, c.code, 1, 1);
    EXPECT_EQ(f.box->Shift_Han, c.expected) << c.code;
  }
}

// The mode runs 0, 1, 2 and back to 0. After four clicks it is 1, and with FWheel_typ at 1 the
// next click goes to 0 where the cycle would give 2.
TEST(Dispatch, MiddleClickCyclesTheWheelMode) {
  CanvasFixture f;
  std::vector<int> modes;
  for (int i = 0; i < 4; ++i) {
    f.box->MouseUp(mbMiddle, 0, 1, 1);
    modes.push_back(f.box->Wheel_UD_LR);
  }
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 0, 1}));
  f.box->FWheel_typ = 1;
  f.box->MouseUp(mbMiddle, 0, 1, 1);
  EXPECT_EQ(f.box->Wheel_UD_LR, 0);
}

TEST(Dispatch, GestureExecutorIsSkippedInTheMidpointSubMode) {
  Trace t;
  t.box->SwitchCommand(dthitsuru, Keep::Everything);
  t.box->MouseUp(mbLeft, 0, 1, 1);
  for (const std::string& s : t.log) EXPECT_EQ(s.find("gesture"), std::string::npos);
}

TEST(Cancel, RunsTheStateCancelStepBeforeTheResets) {
  std::vector<std::string> seen;  // outlives the canvas, whose destruction cancels once more
  CanvasFixture f;
  TcadBox& b = *f.box;
  // Records the state, S_Switch and the picked number as the step finds them; had the resets run
  // first, the entry would read dtNo with a dash and no "picked".
  b.handlers().RegisterCancelStep("dtSen_Esc", [&](TcadBox& c) {
    seen.push_back(std::string(StateName(c.FButonType)) + (c.S_Switch ? " S" : " -") +
                   (c.DelsenNo == 7 ? " picked" : ""));
  });
  b.aids.ClearSelectionHighlight = [&](TcadBox&, int32_t i) { seen.push_back("clear " + std::to_string(i)); };
  b.SwitchCommand(dtSen, Keep::Everything);
  b.S_Switch = true;
  b.DelsenNo = 7;
  b.FlgButonType = dtDraf;
  b.Dstart = {3, 4};
  // The test asks only whether the holder is empty afterwards, so an int is content enough.
  // MySpline is different: the object stays and its points go.
  b.MyBuzai.emplace<int>(1);
  b.MySpline.Add(1, 2);
  b.All_Esc(false);
  // The 7 is cleared right after the cancel step: the highlight is taken off under the picked
  // number, which is lost once DelsenNo becomes -1.
  EXPECT_EQ(seen, (std::vector<std::string>{"dtSen S picked", "clear 7", "clear 0", "clear 0", "clear 0",
                                            "clear 0"}));
  EXPECT_EQ(b.FButonType, dtNo);
  EXPECT_EQ(b.FlgButonType, dtNo);
  EXPECT_FALSE(b.S_Switch);
  EXPECT_TRUE(b.P_Switch);
  EXPECT_EQ(b.DelsenNo, -1);
  EXPECT_EQ(b.Dstart, (Tpointdbl{0, 0}));
  EXPECT_FALSE(b.MyBuzai);
  EXPECT_EQ(b.MySpline.kazu, 0);  // long-lived: emptied
  EXPECT_TRUE(b.MySpline.Sp_X.empty());
  EXPECT_EQ(b.SunPo.hzuData1.ztyp, Drno);

  // Twice in a row and with the state kept.
  b.SwitchCommand(dtBoxSen, Keep::Everything);
  b.All_Esc(true);
  EXPECT_EQ(b.FButonType, dtBoxSen);
  EXPECT_EQ(b.HitButonType, dtNo);
  b.All_Esc(false);
  EXPECT_EQ(b.FButonType, dtNo);
}

// While FhatchHozi is set, a cancel spares MyHachiTen and FSenUrakesi; the same call clears both
// once the flag is off.
TEST(Cancel, HatchHoldKeepsTheHatchObjectAndSettings) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.FhatchHozi = true;
  b.SwitchCommand(dtHachiTen, Keep::Everything);
  b.MyHachiTen.emplace<int>(5);
  b.FSenUrakesi = 3;
  b.All_Esc(false);
  EXPECT_TRUE(b.MyHachiTen);
  EXPECT_EQ(b.FSenUrakesi, 3);
  b.FhatchHozi = false;
  b.All_Esc(false);
  EXPECT_FALSE(b.MyHachiTen);
  EXPECT_EQ(b.FSenUrakesi, 0);
}

TEST(TemporaryState, RemembersTheInterruptedStateAndErasesTheCopyPreview) {
  struct Case {
    Sbuttontype from;
    bool erases, pSwitch;
  };
  // The two erasing states both go through dtCopyFree_Esc and have FB_Switch turned off, yet only
  // dtCopyTazuMen sets P_Switch to true. dtCopyHenkeiZukei2 keeps on2 and the false P_Switch.
  for (const Case& c : {Case{dtCopyTazuMen, true, true}, Case{dtCopyFree, true, false},
                        Case{dtCopyHenkeiZukei2, false, false}}) {
    // Declared before the fixture because the cancel step holds a reference to it and the canvas
    // cancels once more when destroyed.
    int erased = 0;
    CanvasFixture f;
    TcadBox& b = *f.box;
    b.handlers().RegisterCancelStep("dtCopyFree_Esc", [&](TcadBox&) { ++erased; });
    b.SwitchCommand(c.from, Keep::Everything);
    b.P_Switch = false;
    b.S_Switch = true;
    b.FB_Switch = on2;
    b.dtcommand_Stock(dtkakudo);
    EXPECT_EQ(b.FlgButonType, c.from);
    EXPECT_EQ(b.FButonType, dtkakudo);
    EXPECT_FALSE(b.S_Switch);
    EXPECT_EQ(erased, c.erases ? 1 : 0) << StateName(c.from);
    EXPECT_EQ(b.P_Switch, c.pSwitch) << StateName(c.from);
    EXPECT_EQ(b.FB_Switch, c.erases ? _off : on2);
  }
}

TEST(PointerLeave, ErasesTheCirclePreviewOnceAndEnterNotifies) {
  CanvasFixture f;
  TcadBox& b = *f.box;
  b.SwitchCommand(dtEnKotei, Keep::Everything);
  b.SunPo.En_r = 1000;
  b.SunPo.En_henpei = 1;
  b.Dold = {200, 150};
  // Draw the preview as the command would, then leave: the image is back to what it was.
  b.Paint();
  const QImage before = ShownImage(b).copy();
  // XOR drawing is its own inverse: the same circle drawn twice with the same pen restores the
  // pixels. The leave can erase this one only if it draws with equal centre, radius and colour,
  // which is why Dold and the SunPo values are set to match.
  b.pen.mode = PenMode::Xor;
  b.pen.color = b.XorColor(b.Pen_color()[b.FPencol]);
  b.figures.Arcd2(b, 200, 150, b.RealToPaperLength(false, 1000), 1, 0, 0, 0, 1);
  b.pen.mode = PenMode::Copy;
  b.P_Switch = false;  // the preview is on the screen
  EXPECT_NE(ShownImage(b), before);
  b.CMMouseLeave();
  EXPECT_EQ(ShownImage(b), before);
  EXPECT_TRUE(b.P_Switch);
  // The leave must also record that the circle is gone, here by P_Switch and the moved Dold;
  // otherwise the second leave would XOR it back onto the screen.
  EXPECT_EQ(b.Dold, (Tpointdbl{-50000, -50000}));
  EXPECT_TRUE(b.Ring_NaiGai);
  b.CMMouseLeave();  // a second leave erases nothing
  EXPECT_EQ(ShownImage(b), before);
  int entered = 0;
  b.Sakuga_Click = [&](TcadBox&) { ++entered; };
  b.CMMouseEnter();
  EXPECT_FALSE(b.Ring_NaiGai);
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace kelvo
