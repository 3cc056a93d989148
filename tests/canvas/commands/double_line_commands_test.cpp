// The double line by two points clicked through the canvas dispatch, its two lines for band and
// commit, and the operations on selected lines: figures at computed points (the stock limit, the
// clipboard stock read through its checks) and double lines, each one undo step opened at the
// first element added.
#include "canvas/commands/command_board.h"
#include "canvas/preview_layer.h"
#include "canvas/panel_notifications.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/double_line_commands.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo {
namespace {

struct Board : test::CommandBoard {
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dialogs;
  Board() {
    box->MyDraw1().FRead_Check.fill(2);
    box->image().fill(0xFFFFFFFF);
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  // A line of pen 1, selected when asked.
  void Line(double x1, double y1, double x2, double y2, bool selected) {
    Store().data_add(LineElement(x1, y1, x2, y2, 1, 1, 0, 0));
    Store().Fdata.back().flg = selected ? 1 : 0;
  }
  size_t Count(ZuDrawType kind) {
    size_t n = 0;
    for (const Rdata& d : Elements()) n += d.ztyp == kind;
    return n;
  }
  // A stock of n short lines on the clipboard; the copy buffer is left empty.
  void Stock(size_t n) {
    std::vector<Rdata> lines;
    for (size_t i = 0; i < n; ++i) lines.push_back(LineElement(0, double(i), 1, double(i), 1, 2, 0, 0));
    Store().FCopydata = lines;
    box->Dstart = {0, 0};
    box->SunPo.b_x = box->SunPo.b_y = 1;
    Clip_Copy(*box);
    Store().CopyData_cls();
  }
};

void ExpectSegment(const Rdata& d, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, x1, 1e-9);
  EXPECT_NEAR(d.y1, y1, 1e-9);
  EXPECT_NEAR(d.x2, x2, 1e-9);
  EXPECT_NEAR(d.y2, y2, 1e-9);
}

// ---- dtwsen -------------------------------------------------------------------------------------

TEST(DoubleLine, WidthsAtTheWriteScaleGiveBothLinesAsOneUndoStep) {
  Board b;
  b.box->FGrupe_Scale().fill(100.0);
  b.box->SunPo.Wsen_Kan1 = 100;
  b.box->SunPo.Wsen_kan2 = 200;
  b.Start(dtwsen);
  b.Click(0, 0);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kDoubleLineStarted});
  b.Move(10, 0);
  b.Click(10, 0);
  ASSERT_EQ(b.Elements().size(), 2u);
  // The first width on the right-hand side of the direction, the second on the left.
  ExpectSegment(b.Elements()[0], 0, -1, 10, -1);
  ExpectSegment(b.Elements()[1], 0, 2, 10, 2);
  for (const Rdata& d : b.Elements()) {
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.typ, 2);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
  }
  EXPECT_FALSE(b.box->S_Switch);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 2u);
}

TEST(DoubleLine, TheTwoLinesOfStartAndEnd) {
  struct Case {
    const char* name;
    Tpointdbl end;
    TpointDblDbl left, right;
  };
  const TpointDblDbl before{1, 2, 3, 4};
  const Case cases[] = {
      {"an end on the start keeps the lines", {5, 5}, before, before},
      {"an end within 1e-4 gives the segment", {5.00005, 4.99995}, {5, 5, 5.00005, 4.99995}, {5, 5, 5.00005, 4.99995}},
      {"upwards: the first width to the right", {5, 9}, {6, 5, 6, 9}, {3, 5, 3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.box->SunPo.Wsen_Kan1 = 1;
    b.box->SunPo.Wsen_kan2 = 2;
    b.box->Wsen_left = b.box->Wsen_right = before;
    ComputeDoubleLine(*b.box, {5, 5}, c.end);
    for (const auto& [got, want] : {std::pair{b.box->Wsen_left, c.left}, std::pair{b.box->Wsen_right, c.right}}) {
      EXPECT_NEAR(got.x1, want.x1, 1e-12);
      EXPECT_NEAR(got.y1, want.y1, 1e-12);
      EXPECT_NEAR(got.x2, want.x2, 1e-12);
      EXPECT_NEAR(got.y2, want.y2, 1e-12);
    }
  }
}

TEST(DoubleLine, TheDirectionConstraintAndAnEndOnTheStart) {
  struct Case {
    uint8_t mode;
    Tpointdbl end;
    size_t added;
    double endY;
  };
  for (const Case& c : {Case{2, {10, 3}, 2, 0}, Case{0, {10, 3}, 2, 3}, Case{0, {0, 0}, 0, 0}}) {
    SCOPED_TRACE(c.mode);
    Board b;
    b.box->SunPo.Wsen_Kan1 = b.box->SunPo.Wsen_kan2 = 1;
    b.box->SunPo.kaku15_han = c.mode;
    b.Start(dtwsen);
    b.Click(0, 0);
    b.Move(c.end.x, c.end.y);
    b.Click(c.end.x, c.end.y);
    ASSERT_EQ(b.Elements().size(), c.added);
    EXPECT_FALSE(b.box->S_Switch);
    if (c.added == 0) continue;
    // The end point is Kold: each line runs from beside the start to beside it.
    EXPECT_NEAR(b.box->Kold.x, 10, 1e-9);
    EXPECT_NEAR(b.box->Kold.y, c.endY, 1e-9);
  }
}

TEST(DoubleLine, EscErasesTheBandAndReturnsToTheStart) {
  Board b;
  b.box->SunPo.Wsen_Kan1 = b.box->SunPo.Wsen_kan2 = 5;
  b.Start(dtwsen);
  b.box->Paint_original(true);
  const QImage clean = ShownImage(*b.box).copy();
  b.Click(0, 0);
  b.Move(40, 20);
  EXPECT_FALSE(b.box->P_Switch);
  b.box->All_Esc(true);
  EXPECT_FALSE(b.box->S_Switch);
  EXPECT_TRUE(b.box->P_Switch);
  EXPECT_EQ(ShownImage(*b.box), clean);
  EXPECT_TRUE(b.Elements().empty());
  // The next click is a new start point.
  b.Click(100, 100);
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(b.box->Dstart, (Tpointdbl{100, 100}));
}

// ---- Figures at the computed points -----------------------------------------------------------

TEST(PointsOnLines, PointsAtTheLineEndsAreOneUndoStep) {
  Board b;
  settings().drawing.TenHaniMode = 0;
  settings().drawing.TenHaniFigure = 0;
  b.Line(0, 0, 100, 0, true);
  b.Line(0, 50, 100, 50, false);
  b.box->RunCommandOperation("Tenhaniziko");
  ASSERT_EQ(b.Count(DrTen), 2u);
  Undo2(*b.box);
  EXPECT_EQ(b.Count(DrTen), 0u);
  EXPECT_EQ(b.Elements().size(), 2u);
  Undo2(*b.box);
  EXPECT_EQ(b.Count(DrTen), 2u);
}

TEST(PointsOnLines, AStockOf200IsRefusedAnd199IsPlacedAtEveryPoint) {
  for (const size_t n : {size_t{199}, size_t{200}}) {
    SCOPED_TRACE(n);
    Board b;
    settings().drawing.TenHaniMode = 0;
    settings().drawing.TenHaniFigure = 2;
    b.Stock(n);
    b.Line(0, 0, 100, 0, true);
    b.box->RunCommandOperation("Tenhaniziko");
    EXPECT_TRUE(b.Store().FCopydata.empty());
    if (n == 200) {
      EXPECT_EQ(b.Elements().size(), 1u);
      ASSERT_EQ(b.dialogs->shown.size(), 1);
      EXPECT_EQ(b.dialogs->shown[0], QStringLiteral("ｽﾄｯｸﾃﾞｰﾀｰ数が200以上有ると実行できません!"));
      continue;
    }
    EXPECT_TRUE(b.dialogs->shown.isEmpty());
    ASSERT_EQ(b.Elements().size(), 1 + 2 * n);
    // The stock's base point lands on each end of the line.
    EXPECT_DOUBLE_EQ(b.Elements()[1].x1, 0);
    EXPECT_DOUBLE_EQ(b.Elements()[1 + n].x1, 100);
    Undo2(*b.box);
    EXPECT_EQ(b.Elements().size(), 1u);
  }
}

TEST(PointsOnLines, AStockThatFailsItsChecksPlacesNothingAndSaysSo) {
  Board b;
  settings().drawing.TenHaniMode = 0;
  settings().drawing.TenHaniFigure = 2;
  b.clip->formats[ClipboardMimeType(QStringLiteral("Qzstock00"))] = QByteArray("\x05\x00\x00\x00garbage", 11);
  b.Line(0, 0, 100, 0, true);
  b.box->RunCommandOperation("Tenhaniziko");
  EXPECT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.dialogs->shown.size(), 1);
}

// With nothing to add, the user's last step stays the one an undo takes back.
TEST(SelectedLines, NothingSelectedKeepsThePreviousStepUndoable) {
  for (const char* op : {"Tenhaniziko", "Wsenziko"}) {
    SCOPED_TRACE(op);
    Board b;
    settings().drawing.TenHaniFigure = 0;
    b.Line(0, 0, 100, 0, false);
    b.box->AddLineEntity(b.Store(), 0, 20, 100, 20);
    b.box->RunCommandOperation(op);
    ASSERT_EQ(b.Elements().size(), 2u);
    Undo2(*b.box);
    EXPECT_EQ(b.Elements().size(), 1u);
  }
}

// ---- Double lines of the selection ------------------------------------------------------------

TEST(SelectedLines, DoubleLinesAreOneUndoStepAndTheCanvasGoesIdle) {
  Board b;
  settings().drawing.ToDoubleGap = 10;
  b.box->SwitchCommand(dtHani, Keep::Everything);
  b.Line(0, 0, 100, 0, true);
  b.Line(0, 0, 0, 100, true);
  b.Line(0, 200, 100, 200, false);
  b.box->RunCommandOperation("Wsenziko");
  const size_t after = b.Elements().size();
  EXPECT_GE(after, 7u);  // two parallels of each line, and more where they are closed
  for (size_t i = 3; i < after; ++i) {
    EXPECT_EQ(b.Elements()[i].ztyp, DrSen);
    EXPECT_EQ(b.Elements()[i].col, 5);
    EXPECT_LT(b.Elements()[i].y1, 150);
  }
  EXPECT_EQ(b.box->FButonType, dtNo);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 3u);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), after);
}

TEST(SelectedLines, TheOperationsAreBoundForThePanels) {
  Board b;
  EXPECT_TRUE(b.box->CommandOperationBound("Tenhaniziko"));
  EXPECT_TRUE(b.box->CommandOperationBound("Wsenziko"));
}

}  // namespace
}  // namespace kelvo
