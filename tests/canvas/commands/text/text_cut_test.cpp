// Cutting a text in two and deleting a text by clicks through the canvas's dispatch: which text,
// where the parts start, the undo step and the notices to the main window.
#include "canvas/commands/text/text_cut_commands.h"
#include "canvas/selection/undo.h"
#include "text/text_layout.h"
#include "text_edit_board.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Board = test::TextEditBoard;

TEST(TextCut, LeftClickCutsAtTheBoundaryIntoTwoTextsOfOneUndoStep) {
  Board b;
  b.AddText("ABCD", 0, 0);
  b.Ready();
  b.Start(dtMoziDel);
  b.Click(10, 3);
  ASSERT_EQ(b.Texts(), QStringList({"AB", "CD"}));
  for (int i = 0; i < 2; ++i) {
    const Rdata& t = b.At(i);
    EXPECT_EQ(t.no, 1);
    EXPECT_EQ(t.col, 6);
    EXPECT_EQ(t.glp, 2);
    EXPECT_EQ(t.lay, 4);
    EXPECT_EQ(t.kakudo, 0);
  }
  // Each part starts where its first character did and is measured anew.
  EXPECT_DOUBLE_EQ(b.At(0).mx1, 0);
  EXPECT_DOUBLE_EQ(b.At(0).mx2, 10);
  EXPECT_DOUBLE_EQ(b.At(1).mx1, 10);
  EXPECT_DOUBLE_EQ(b.At(1).mx2, 20);
  EXPECT_EQ(b.komand, 0);
  EXPECT_EQ(b.mhan1, 0);
  // The parts are in the display set: the next click cuts again, and one undo takes back the
  // whole cut (the deletion and both additions).
  b.Click(15, 3);
  EXPECT_EQ(b.Texts(), QStringList({"AB", "C", "D"}));
  Undo2(*b.box);
  EXPECT_EQ(b.Texts(), QStringList({"AB", "CD"}));
}

TEST(TextCut, PicksBesideEveryBoundaryOrBeforeTheFirstChangeNothing) {
  for (const double x : {10.0, 0.0, 1.0}) {
    SCOPED_TRACE(x);
    Board b;
    // With 4 mm spacing the characters start at 0, 7, 14 and 21; a cut needs a start within 2.5.
    b.box->FMyMoziRetu()[1].Pitch = 40;
    b.AddText("ABCD", 0, 0, 0, 26);
    b.Ready();
    b.Start(dtMoziDel);
    b.Click(x, 3);
    EXPECT_EQ(b.Texts(), QStringList({"ABCD"}));
    EXPECT_TRUE(b.store().FDdata.empty());
  }
}

TEST(TextCut, OverrideSuffixStaysWithTheSecondPartAndEnlargesOnlyTheCutFrame) {
  const QString suffix = MoziOverrideSuffix(100, 300, 0, 0, 0, 0);  // 30 mm high
  Board b;
  b.AddText("ABCD" + suffix, 0, 0, 0, 20);
  b.Ready();
  b.Start(dtMoziDel);
  // Above the style's 10 mm, inside the override's 30 mm: a right click deletes nothing and hands
  // the click to the main window.
  b.Click(10, 20, 16);
  EXPECT_EQ(b.Texts().size(), 1);
  EXPECT_EQ(b.mhan1, 1);
  EXPECT_EQ(b.komand, 49);
  b.Click(10, 20);
  EXPECT_EQ(b.Texts(), QStringList({"AB", "CD" + suffix}));
}

TEST(TextCut, RightClickDeletesTheShorterOfOverlappingTextsLeftClickCutsTheFirst) {
  Board b;
  b.AddText("ABCDEF", 0, 0);  // first in the display set, longer
  b.AddText("WXYZ", 0, 0);
  b.Ready();
  b.Start(dtMoziDel);
  b.Click(10, 3);
  EXPECT_EQ(b.Texts(), QStringList({"WXYZ", "AB", "CDEF"}));
  b.Click(2, 3, 16);
  EXPECT_EQ(b.Texts(), QStringList({"WXYZ", "CDEF"}));
  EXPECT_EQ(b.mhan1, 0);
  EXPECT_EQ(b.komand, 49);
}

TEST(TextCut, ThePressPointCountsAndLockedLayersAreNeverPicked) {
  Board b;
  b.AddText("ABCD", 0, 0);
  b.AddText("LOCK", 0, 50);
  b.store().FRead_Check[2 * 16 + 4] = 2;
  b.Ready();
  b.Start(dtMoziDel);
  b.PressRelease(10, 3, 100, 100, 8);
  EXPECT_EQ(b.Texts(), QStringList({"LOCK", "AB", "CD"}));
  // Visible only: the cut and the delete pass it by.
  b.store().Fdata[0].lay = 5;
  b.store().FRead_Check[2 * 16 + 5] = 1;
  b.Ready();
  b.Click(10, 53);
  b.Click(10, 53, 16);
  EXPECT_EQ(b.Texts(), QStringList({"LOCK", "AB", "CD"}));
}

}  // namespace
}  // namespace kelvo
