// The hand-drawn conversion of the selected lines: other selected elements and a held copy-buffer
// figure survive, one undo takes the whole run back, and Escape stops a long run with "中断".
#include "canvas/commands/cleanup_commands.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

struct RandomBoard : test::XorBoard {
  Tdrawinp& Store() { return box->MyDraw1(); }
  // Marks a copy as selected through flg, so the caller's record keeps flg as it was and can still
  // serve as the unselected source.
  void Select(const Rdata& d) {
    Rdata s = d;
    s.flg = 1;
    Store().data_add(s);
  }
  Rdata SelectLine(double x1, double y1, double x2, double y2) {
    Rdata d{};
    d.ztyp = DrSen;
    d.typ = 1, d.col = 2;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Select(d);
    return d;
  }
  size_t Count(ZuDrawType kind) {
    return std::count_if(Store().Fdata.begin(), Store().Fdata.end(), [kind](const Rdata& d) { return d.ztyp == kind; });
  }
};

TEST(RandomDeformation, SelectedLinesBecomePolylinesTheTextStaysAndOneUndoTakesItBack) {
  RandomBoard b;
  const Rdata a = b.SelectLine(0, 0, 100, 0);
  b.SelectLine(0, 50, 0, 150);
  b.Store().FStrList.append(QStringLiteral("壁"));
  Rdata text{};
  text.ztyp = DrMozi;
  text.no = 1, text.col = 1;
  text.mx1 = 10, text.my1 = 10, text.mx2 = 30, text.my2 = 10;
  b.Select(text);
  Rdata held{};
  held.ztyp = DrTen;
  held.tx1 = 7;
  b.Store().FCopydata = {held};
  b.Store().Dcls();
  const auto before = test::ElementBytes(b.Store());

  All_RandomHen(*b.box);

  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("終了")));
  EXPECT_EQ(b.Count(DrMozi), 1u);
  // Each line became 3 or 4 pieces (b_Min 4, b_Max 5) from end to end of the source.
  const size_t lines = b.Count(DrSen);
  // Two source lines give 2 x 3 = 6 pieces at least and 2 x 4 = 8 at most; the split is random, so
  // only the range can be checked.
  EXPECT_GE(lines, 6u);
  EXPECT_LE(lines, 8u);
  bool startsAtA = false;
  for (const Rdata& d : b.Store().Fdata) {
    if (d.ztyp != DrSen) continue;
    EXPECT_FALSE(d.x1 == a.x1 && d.y1 == a.y1 && d.x2 == a.x2 && d.y2 == a.y2);
    EXPECT_EQ(d.col, 2);
    // Pieces are searched in any order; the other source line starts at (0, 50), not here.
    startsAtA |= d.x1 == 0 && d.y1 == 0;
  }
  EXPECT_TRUE(startsAtA);
  ASSERT_EQ(b.Store().FCopydata.size(), 1u);
  EXPECT_EQ(b.Store().FCopydata[0].tx1, 7);

  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), before);
}

TEST(RandomDeformation, NothingSelectedLeavesThePreviousStepUndoable) {
  RandomBoard b;
  // This line is the previous undo step. If the empty run recorded a step of its own, the single
  // undo below would take that back and leave the line.
  b.box->AddLineEntity(b.Store(), 0, 0, 10, 0);
  All_RandomHen(*b.box);
  EXPECT_EQ(b.Count(DrSen), 1u);
  Undo2(*b.box);
  EXPECT_EQ(b.Count(DrSen), 0u);
}

TEST(RandomDeformation, EscapeHeldAtThe2000thPieceStopsWithInterruptedAndStaysUndoable) {
  RandomBoard b;
  for (int i = 0; i < 1000; ++i) b.SelectLine(0, i, 100, i);  // 3000 pieces at least
  b.Store().Dcls();
  const auto before = test::ElementBytes(b.Store());
  // Escape reads as held from the start, yet 1999 pieces get written, so the run looks at the key
  // only on reaching the 2000th.
  test::EscapeScript() = [] { return true; };
  All_RandomHen(*b.box);
  // The script outlives this board, so it is cleared before the checks.
  test::EscapeScript() = nullptr;
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("中断")));
  EXPECT_FALSE(b.CanvasSaid(QStringLiteral("終了")));
  // The count covers every line in the store: no source line remains, not even those the run had
  // not reached, and the undo must restore all 1000.
  EXPECT_EQ(b.Count(DrSen), 1999u);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), before);
}

}  // namespace
}  // namespace kelvo
