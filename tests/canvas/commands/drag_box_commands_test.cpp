// The dragged box through the canvas dispatch: entered by a left drag of a range state, closed by
// a click whose button envelopes, erases inside or chamfers, each change undone and redone; the
// level click that keeps the box, the shape placement and the copy buffer left alone, the return
// to the text command, the cancel, and a box without width.
#include "canvas/commands/drag_box_commands.h"
#include "canvas/commands/line_edit_board.h"
#include "canvas/selection/drag_box_edits.h"
#include "canvas/selection/range_handlers.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvo {
namespace {

using test::Segment;

bool SameSegment(const Segment& a, const Segment& b) {
  const auto near = [](double p, double q) { return std::fabs(p - q) < 1e-9; };
  return (near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2)) ||
         (near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1));
}

struct BoxBoard : test::LineEditBoard {
  BoxBoard() {
    RegisterRangeHandlers(box->handlers());
    box->FDridoL1 = 10;
    box->FDridoL2 = 20;
    box->drawSettings.FDi2D_han = false;
  }
  // A left drag from the press point to the right, far enough for the box gesture: the box
  // command becomes current with its first corner at the press point.
  void Gesture(double x, double y, TShiftState held = ssLeft) {
    Move(x, y);
    box->MouseDown(mbLeft, held, Px(x), Py(y));
    box->MouseMove(held, Px(x + 50), Py(y));
    box->MouseUp(mbLeft, 0, Px(x + 50), Py(y));
  }
  bool HasLine(const Segment& w) {
    for (const Segment& s : Lines())
      if (SameSegment(s, w)) return true;
    return false;
  }
};

TEST(DragBox, TheClosingClicksButtonChoosesTheAction) {
  struct Case {
    const char* what;
    TShiftState close;
    double cx, cy;  // the closing click; the press is at (50, 50)
    std::vector<Segment> lines;
    std::vector<Segment> want;
  };
  const double c = 0.3 / 0.25;  // the far corner's shift, in world millimetres
  const Case cases[] = {
      {"right erases inside and keeps the outside pieces", 16, 150, -5,
       {{0, 20, 200, 20}, {80, 30, 100, 30}, {0, 100, 20, 100}, {60, 10, 90, 10}},
       {{0, 20, 50, 20}, {150 - c, 20, 200, 20}, {0, 100, 20, 100}}},
      {"left envelopes a wall meeting a through wall", 8, 150, -5,
       {{0, 0, 200, 0}, {0, 10, 200, 10}, {95, 0, 95, 100}, {105, 0, 105, 100}},
       {{0, 0, 200, 0}, {95, 10, 95, 100}, {105, 10, 105, 100}, {0, 10, 95, 10}, {105, 10, 200, 10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BoxBoard b;
    for (const Segment& s : k.lines) b.AddLine(s.x1, s.y1, s.x2, s.y2);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.Start(dtHani);
    b.Gesture(50, 50);
    ASSERT_EQ(b.box->FButonType, dtDraggu);
    EXPECT_EQ(b.box->FlgButonType, dtHani);
    EXPECT_TRUE(b.box->Hit_Switch);
    b.Move(120, 10);
    b.Click(k.cx, k.cy, k.close);
    EXPECT_EQ(b.box->FKomand_ichi, kDragBoxRequest);
    EXPECT_EQ(b.box->FButonType, dtHani);
    EXPECT_EQ(b.box->FlgButonType, dtNo);
    EXPECT_FALSE(b.box->Hit_Switch);
    EXPECT_TRUE(b.xor_.Balanced());
    EXPECT_GT(b.xor_.Drawn(), 0);
    ASSERT_EQ(b.Lines().size(), k.want.size());
    for (const Segment& w : k.want) EXPECT_TRUE(b.HasLine(w)) << w.x1 << "," << w.y1 << " " << w.x2 << "," << w.y2;
    for (const Rdata& d : b.Elements()) EXPECT_EQ(d.Pflg, 0);
    b.ExpectUndoRedo(before);
  }
}

TEST(DragBox, TheEnvelopesLimitShowsItsMessageAndChangesNothing) {
  for (const int lines : {kEnvelopeInBoxLimit, kEnvelopeInBoxLimit + 1}) {
    SCOPED_TRACE(lines);
    ScopedScriptedDialogs dialogs;
    BoxBoard b;
    for (int i = 0; i < lines; ++i) b.AddLine(60, 0.5 * i, 140, 0.5 * i);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.Start(dtHani);
    b.Gesture(50, 40);
    b.Click(150, -5);
    EXPECT_EQ(b.box->FButonType, dtHani);
    for (const Rdata& d : b.Elements()) EXPECT_EQ(d.Pflg, 0);
    if (lines > kEnvelopeInBoxLimit) {
      ASSERT_EQ(dialogs->shown.size(), 1);
      EXPECT_EQ(dialogs->shown[0], QString::fromUtf16(kEnvelopeTooMany));
      b.ExpectSameDrawing(before);
      EXPECT_EQ(b.JournalSize(), 0u);
    } else {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      EXPECT_GT(b.JournalSize(), 0u);
    }
  }
}

TEST(DragBox, ShiftTakesEveryLineType) {
  for (const TShiftState close : {TShiftState(16), TShiftState(17)}) {
    SCOPED_TRACE(close);
    BoxBoard b;
    b.AddLine(60, 10, 90, 10, 1, 2);  // dashed
    b.Start(dtHani);
    b.Gesture(50, 50);
    b.Click(150, -5, close);
    EXPECT_EQ(b.Elements().size(), close == 17 ? 0u : 1u);
  }
}

TEST(DragBox, CtrlClickChamfersTheTwoLinesEndingInTheBox) {
  BoxBoard b;
  b.AddLine(55, 0, 200, 0);
  b.AddLine(50, 5, 50, 200);
  b.ClearJournal();
  b.box->SunPo.MentoriType = 0;
  b.box->SunPo.MentoriSunpo = 10;
  const auto before = b.Snapshot();
  b.Start(dtHani);
  b.Gesture(40, -10, ssLeft | ssCtrl);
  ASSERT_EQ(b.box->FButonType, dtDraggu);
  b.Click(70, 20, 12);
  EXPECT_EQ(b.box->FKomand_ichi, kDragBoxRequest);
  EXPECT_EQ(b.Elements().size(), 3u);
  EXPECT_EQ(b.box->FButonType, dtHani);
  b.ExpectUndoRedo(before);
}

TEST(DragBox, ARightOrCtrlClickLevelWithThePressKeepsTheBox) {
  for (const TShiftState close : {TShiftState(16), TShiftState(17), TShiftState(12), TShiftState(20)}) {
    SCOPED_TRACE(close);
    BoxBoard b;
    b.AddLine(60, 40, 90, 40);
    b.Start(dtHani);
    b.Gesture(50, 50);
    b.Click(150, 50, close);
    EXPECT_EQ(b.box->FButonType, dtDraggu);
    EXPECT_TRUE(b.box->Hit_Switch);
    EXPECT_FALSE(b.box->P_Switch);  // still on the screen
    EXPECT_EQ(b.Elements().size(), 1u);
    b.Move(150, 20);  // the next move goes on drawing it
    b.Click(150, 20, 16);
    EXPECT_EQ(b.box->FButonType, dtHani);
    EXPECT_TRUE(b.Elements().empty());
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

TEST(DragBox, ResumingResetsTheCommandsHeldValues) {
  struct Case {
    const char* what;
    Sbuttontype interrupted;
    bool erases;
  };
  const Case cases[] = {
      {"a shape being placed is not cut", dtCopyZukei, false},
      {"nor a deformed shape", dtCopyHenkeiZukei, false},
      {"the text command starts afresh", dtMozi, true},
      {"the line command", dtSen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxBoard b;
    b.AddLine(60, 40, 90, 40);
    b.box->Dstart = {3, 4};
    b.box->FlgButonType = c.interrupted;
    b.box->SwitchCommand(dtDraggu, Keep::Everything);
    b.Click(50, 50);  // the entry: the box starts at the press
    ASSERT_TRUE(b.box->Hit_Switch);
    EXPECT_EQ(b.box->DFNstart.x, 50);
    b.box->HHEn_r = 7;
    b.Click(150, -5, 16);
    EXPECT_EQ(b.box->FButonType, c.interrupted);
    EXPECT_EQ(b.Elements().empty(), c.erases);
    EXPECT_EQ(b.box->HHEn_r, 0.001);
    EXPECT_EQ(b.box->Hb_x, 0.01);
    EXPECT_EQ(b.box->su_y, 0.0001);
    if (c.interrupted == dtMozi) {
      EXPECT_EQ(b.box->Dstart.x, -90000);
      EXPECT_EQ(b.box->Dstart.y, 90000);
    }
  }
}

TEST(DragBox, AnInterruptedCopyKeepsItsFigureAndPlacesIt) {
  BoxBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.AddLine(60, 40, 90, 40);  // in the box
  Rdata figure;
  figure.ztyp = DrSen;
  figure.col = 2, figure.typ = 1, figure.glp = 1, figure.lay = 2;
  figure.x1 = -100, figure.y1 = -100, figure.x2 = -80, figure.y2 = -100;
  store.Copydata_add(figure, 0);  // the copy's figure waiting in the buffer
  ASSERT_EQ(store.FCopydata.size(), 1u);
  // The copy's own states make the gesture; here the box starts as the gesture leaves it.
  b.box->FlgButonType = dtCopyFree;
  b.box->SwitchCommand(dtDraggu, Keep::Everything);
  b.Click(50, 50);
  b.Click(150, -5, 16);
  EXPECT_EQ(b.box->FButonType, dtCopyFree);
  EXPECT_TRUE(b.Elements().empty());  // the line in the box went
  ASSERT_EQ(store.FCopydata.size(), 1u);
  EXPECT_EQ(store.FCopydata[0].x1, -100);
  EXPECT_EQ(store.FCopydata[0].x2, -80);
  // Placed 200 to the right.
  store.Copy_Mainadd(200, 0, 0, 200, 0, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false);
  EXPECT_TRUE(b.HasLine({100, -100, 120, -100}));
}

TEST(DragBox, CancelTakesTheBoxAwayAndReturns) {
  BoxBoard b;
  b.AddLine(60, 40, 90, 40);
  b.Start(dtHani);
  b.Gesture(50, 50);
  b.Move(120, 10);
  EXPECT_FALSE(b.box->P_Switch);
  b.box->handlers().RunCancelStep(*b.box, "dtDraggu_Esc");
  EXPECT_TRUE(b.xor_.Balanced());
  EXPECT_FALSE(b.box->Hit_Switch);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_EQ(b.box->FlgButonType, dtNo);
  EXPECT_EQ(b.Elements().size(), 1u);
}

TEST(DragBox, ABoxWithoutWidthChangesNothing) {
  for (const TShiftState close : {TShiftState(8), TShiftState(16), TShiftState(12)}) {
    SCOPED_TRACE(close);
    ScopedScriptedDialogs dialogs;
    BoxBoard b;
    b.AddLine(50, 20, 50, 40);
    b.AddLine(0, 30, 100, 30);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.box->FlgButonType = dtHani;
    b.box->SwitchCommand(dtDraggu, Keep::Everything);
    b.Click(50, 50);
    // The far corner comes back onto the press point's x.
    const double c = 0.3 / b.box->Fbairitu;
    b.box->handlers().Press(*b.box, dtDraggu, close, 50 + c, -5);
    b.box->handlers().Release(*b.box, dtDraggu, 0, 50 + c, -5);
    EXPECT_EQ(b.box->FButonType, dtHani);
    b.ExpectSameDrawing(before);
    EXPECT_EQ(b.JournalSize(), 0u);
  }
}

}  // namespace
}  // namespace kelvo
