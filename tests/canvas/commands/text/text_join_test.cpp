// Joining texts by clicks through the canvas's dispatch: in front, behind or inserted, moved or
// copied, the template of the joined text, the undo step, and a base text gone stale between the
// two clicks.
#include "canvas/commands/text/text_join_commands.h"
#include "canvas/selection/undo.h"
#include "text/text_layout.h"
#include "text_edit_board.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Board = test::TextEditBoard;

struct JoinCase {
  const char* name;
  QString base;
  double firstX;  // first click, 3 mm above the base text at y 0
  TShiftState first, second;
  QStringList texts;  // the texts afterwards, in store order
};

TEST(TextJoin, FrontBackAndInsertedMovedOrCopied) {
  const QString suffix = MoziOverrideSuffix(100, 100, 0, 0, 0, 0);
  const JoinCase cases[] = {
      {"behind, near the end", "AB", 8, 8, 8, {"ABCD"}},
      {"in front, near the start", "AB", 2, 8, 8, {"CDAB"}},
      {"exactly in the middle joins behind", "AB", 5, 8, 8, {"ABCD"}},
      {"copied: the other text stays", "AB", 8, 8, 16, {"CD", "ABCD"}},
      {"inserted at a boundary", "ABEF", 10, 16, 8, {"ABCDEF"}},
      {"inserted and copied", "ABEF", 10, 16, 16, {"CD", "ABCDEF"}},
      {"strings as stored, suffix inside", "AB" + suffix, 2, 8, 8, {"CDAB" + suffix}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.AddText(c.base, 0, 0, 0, c.base.startsWith("AB#") ? 10 : 0);
    b.AddText("CD", 40, 50, 30);
    b.Ready();
    b.Start(dtRenKetuMozi);
    b.Click(c.firstX, 3, c.first);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Click(42, 52, c.second);
    EXPECT_EQ(b.Texts(), c.texts);
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.komand, 49);
    // The joined text is the last element and keeps the base text's place, angle and attributes.
    const Rdata& j = b.store().Fdata.back();
    EXPECT_EQ(j.mx1, 0);
    EXPECT_EQ(j.my1, 0);
    EXPECT_EQ(j.kakudo, 0);
    EXPECT_EQ(j.my2, 0);
    EXPECT_EQ(j.col, 6);
    EXPECT_EQ(j.flg, 0);
    // One undo puts both texts back.
    Undo2(*b.box);
    QStringList back = b.Texts();
    back.sort();
    QStringList before{c.base, "CD"};
    before.sort();
    EXPECT_EQ(back, before);
  }
}

TEST(TextJoin, SecondClickOnNothingOrTheBaseKeepsWaiting) {
  Board b;
  b.AddText("AB", 0, 0);
  b.AddText("CD", 0, 50);
  b.Ready();
  b.Start(dtRenKetuMozi);
  b.Click(8, 3);
  b.Click(200, 200);
  b.Click(2, 3);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Texts(), QStringList({"AB", "CD"}));
  b.Click(2, 53);
  EXPECT_EQ(b.Texts(), QStringList({"ABCD"}));
}

TEST(TextJoin, AnInsertionPointBesideEveryBoundaryJoinsNothingAndUnmarksTheBase) {
  Board b;
  // With 4 mm spacing the characters start at 0, 7, 14 and 21: 10 is 3 mm from the nearest.
  b.box->FMyMoziRetu()[1].Pitch = 40;
  b.AddText("ABCD", 0, 0, 0, 26);
  b.AddText("XY", 0, 50);
  b.Ready();
  b.Start(dtRenKetuMozi);
  b.Click(10, 3, 16);
  EXPECT_EQ(b.At(0).flg, 1);
  b.Click(2, 53);
  EXPECT_EQ(b.Texts(), QStringList({"ABCD", "XY"}));
  EXPECT_EQ(b.At(0).flg, 0);
  EXPECT_EQ(b.At(1).flg, 0);
  EXPECT_TRUE(b.store().FDdata.empty());
  EXPECT_EQ(b.box->FB_Switch, _off);
}

TEST(TextJoin, ABaseTextGoneBetweenTheClicksCallsTheJoinOff) {
  Board b;
  b.AddText("AB", 0, 0);
  b.AddText("CD", 0, 50);
  b.AddText("EF", 0, 100);
  b.Ready();
  b.Start(dtRenKetuMozi);
  b.Click(8, 3);
  ASSERT_EQ(b.box->DelsenNo, 0);
  // Another edit deletes the base text: the last text moves into its place.
  b.store().Dcls();
  b.store().data_del(0);
  b.box->RebuildDisplaySet();
  ASSERT_EQ(b.Texts(), QStringList({"EF", "CD"}));
  b.Click(2, 53);
  EXPECT_EQ(b.Texts(), QStringList({"EF", "CD"}));
  EXPECT_EQ(b.box->FB_Switch, _off);
  // The command starts again from the first click.
  b.Click(8, 103);
  b.Click(2, 53);
  EXPECT_EQ(b.Texts(), QStringList({"EFCD"}));
}

}  // namespace
}  // namespace kelvo
