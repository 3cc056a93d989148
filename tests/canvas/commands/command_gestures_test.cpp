// The drag-gesture offers a command registers next to its handlers: what a left drag offers in
// the command's own state, before the canvas's common offers, and what the accepted offer does.
#include "canvas/commands/command_board.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

struct GestureBoard : test::CommandBoard {
  GestureBoard() {
    box->FDridoL1 = 60;
    box->FDridoL2 = 60;
  }
  // A left drag from the origin by (dx, dy) world millimetres (one pixel each), past the first
  // distance and short of the second.
  bool Drag(Sbuttontype state, double dx, double dy) {
    box->DNstart = {0, 0};
    return box->DragGestureTrack(ssLeft, state, dx, dy);
  }
};

TEST(CommandGestures, EachCommandsOwnLeftDragOffers) {
  struct Case {
    const char* what;
    Sbuttontype state;
    _Bswitch step;
    bool figureStarted;  // S_Switch
    double dx, dy;
    Sbuttontype offer;  // dtNo: the drag is held back with nothing offered
    int posted;         // the notification the accepted offer posts, 0 for none checked
  };
  const Case cases[] = {
      {"free copy, right once placing: direction switch", dtCopyFree, on1, false, 80, 0, dtCopyFree, kModeSwitched},
      {"free copy, left: back to the selection", dtCopyFree, _off, false, -80, 0, dtCopy2, kBackToSelection},
      {"free move, left: back to the selection", dtIdoFree, on1, false, -80, 0, dtIdoFree2, kBackToSelection},
      {"free move, down: dimension at the first distance", dtIdoFree, on1, false, 0, -80, dtsunpoHyozi, 0},
      {"line replacement, right: nothing", dtSen, _off, true, 80, 0, dtNo, 0},
      {"line replacement, down: dimension", dtSen, _off, true, 0, -80, dtsunpoHyozi, 0},
      {"area copy, right: nothing", dtcopyMenseki, _off, false, 80, 0, dtNo, 0},
      {"figure copy, down: the common attribute read", dtCopyZukei, _off, false, 0, -80, dtzokusei, 0},
      {"continuous drawing, up: confirm", dtDrafRen, _off, true, 0, 80, dtDrafRen, 0},
      {"continuous drawing, left: single or double", dtDrafRen, _off, true, -80, 0, dtDrafRen, kBackToSelection},
      {"continuous drawing without a point, up: the common text", dtDrafRen, _off, false, 0, 80, dtMozi, 0},
      {"batch lines, up once picked: confirm", dtiikatusin, on1, false, 0, 80, dtiikatusin, 0},
      {"batch lines, up before a pick: the common text", dtiikatusin, _off, false, 0, 80, dtMozi, 0},
      {"area outline, up: confirm the outline", dtSikichi3, _off, false, 0, 80, dtSikichi, kRangeFixed},
      {"floor, up: confirm the outline", dtYuka, _off, false, 0, 80, dtYuka, kRangeFixed},
      {"attribute change, up: the confirmation step", dtkakutei, _off, false, 0, 80, dtkakutei, kStepDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GestureBoard b;
    b.Start(c.state);
    b.box->FB_Switch = c.step;
    b.box->S_Switch = c.figureStarted;
    EXPECT_TRUE(b.Drag(c.state, c.dx, c.dy));
    EXPECT_EQ(b.box->Hit_Hantei, c.offer != dtNo);
    if (c.offer == dtNo) continue;
    EXPECT_EQ(b.box->HitButonType, c.offer);
    EXPECT_EQ(b.box->FlgButonType, c.state);
    if (c.posted == 0) continue;
    b.box->DragGestureExecute(mbLeft, ssLeft, c.dx, c.dy);
    EXPECT_EQ(b.Posted(), std::vector<int>{c.posted});
  }
}

TEST(CommandGestures, TheCommandsPickingWithTheRightButtonKeepTheirRightDrags) {
  struct Case {
    const char* what;
    Sbuttontype state;
    double dx, dy;
    Sbuttontype offer;  // dtNo: the drag is held back with nothing offered
  };
  const Case cases[] = {
      {"trim, right: nothing", dttreming, 80, 0, dtNo},
      {"stretch, left: nothing", dtSenSinsyuku, -80, 0, dtNo},
      {"middle cut, up at the first distance: nothing", dtSennakanuki, 0, 80, dtNo},
      {"middle cut, up past the second distance: the common undo", dtSennakanuki, 0, 150, dtundo},
      {"range exclusion, right: nothing", dtHaniGai, 80, 0, dtNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GestureBoard b;
    b.Start(c.state);
    b.box->DNstart = {0, 0};
    EXPECT_TRUE(b.box->DragGestureTrack(ssRight, c.state, c.dx, c.dy));
    EXPECT_EQ(b.box->Hit_Hantei, c.offer != dtNo);
    if (c.offer != dtNo) { EXPECT_EQ(b.box->HitButonType, c.offer); }
  }
}

// The text command's direction switch and the common text entry share their target: the drag
// to the right switches the direction, the drag up (from any state) asks for the text command.
TEST(CommandGestures, TheTextDirectionSwitchAndTheCommonTextEntryStayApart) {
  GestureBoard b;
  b.Start(dtMozi);
  b.box->SunPo.MoziRetu = QStringLiteral("abc");
  b.box->SunPo.MHeikoEncyoku = 0;
  ASSERT_TRUE(b.Drag(dtMozi, 80, 0));
  EXPECT_EQ(b.box->HitButonType, dtMozi);
  b.box->DragGestureExecute(mbLeft, ssLeft, 80, 0);
  EXPECT_EQ(b.box->SunPo.MHeikoEncyoku, 1);
  EXPECT_EQ(b.Posted(), std::vector<int>{kModeSwitched});
  EXPECT_EQ(b.box->FKomand_ichi, 0);

  ASSERT_TRUE(b.Drag(dtMozi, 0, 80));
  EXPECT_EQ(b.box->HitButonType, dtMozi);
  b.box->DragGestureExecute(mbLeft, ssLeft, 0, 80);
  EXPECT_EQ(b.box->FKomand_ichi, 10);
  EXPECT_EQ(b.box->SunPo.MHeikoEncyoku, 1);
}

TEST(CommandGestures, TheFreeCopysDirectionSwitchStepsThroughTheThreeDirections) {
  GestureBoard b;
  b.Start(dtCopyFree);
  for (int want : {1, 2, 0}) {
    b.box->FB_Switch = on1;
    ASSERT_TRUE(b.Drag(dtCopyFree, 80, 0));
    b.box->DragGestureExecute(mbLeft, ssLeft, 80, 0);
    EXPECT_EQ(b.box->SunPo.HeikoEncyoku, want);
  }
}

}  // namespace
}  // namespace kelvo
