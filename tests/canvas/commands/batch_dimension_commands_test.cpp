// The dimension panel's batch operations: numeric texts corrected from their lines (each line at
// its own group's scale), texts left alone, one undo step, and a value on every selected line.
#include "canvas/commands/batch_dimension_commands.h"

#include "canvas/commands/text_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

struct Board : test::TextBoard {
  Board() {
    DimensionSettingsRec& d = scoped.get().dimension;
    d.set_Ataiaki(0.5f);
    d.set_SyosuTen(0);
    d.set_Kanma(1);
    d.set_Tani(0);
    box->SunPo.Spo_strNo = 4;
    box->FGrupe_Scale()[0] = 100;
    box->FGrupe_Scale()[1] = 50;
    box->FGrupe_Scale()[3] = 20;
  }
  int32_t SelectedLine(double x1, double y1, double x2, double y2, uint8_t glp, bool selected = true) {
    box->AddLineEntityAttr(store, x1, y1, x2, y2, 1, 1, glp, 2, 0, false);
    const int32_t i = static_cast<int32_t>(store.Fdata.size()) - 1;
    store.Fdata[static_cast<size_t>(i)].flg = selected ? 1 : 0;
    return i;
  }
  QStringList Strings() {
    QStringList out;
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi) out << store.FStrList.at(d.s);
    out.sort();
    return out;
  }
  const Rdata* TextOf(const QString& s) {
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi && store.FStrList.at(d.s) == s) return &d;
    return nullptr;
  }
};

TEST(BatchDimensionCommands, CorrectionTakesEachLineAtItsGroupsScale) {
  Board b;
  // The text of group 1 (scale 50) is examined before the line of group 3 (scale 20): the line
  // still measures 12.5 x 20.
  b.SelectedLine(0, 0, 12.5, 0, 3);
  b.SelectedText(QStringLiteral("１，２００"), 4, 1);
  b.SelectedText(QStringLiteral("abc"), 4, 30);
  b.SelectedText(QStringLiteral("77"), 40, 40, 45);  // no parallel line
  const QStringList before = b.Strings();
  ASSERT_TRUE(b.box->aids.RevalueDimensionRange);
  EXPECT_TRUE(b.box->aids.RevalueDimensionRange(*b.box));
  EXPECT_EQ(b.Strings(), (QStringList{"250", "77", "abc"}));
  const Rdata* t = b.TextOf("250");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->no, 4);
  // "250" in style 4 (2.5 mm a character, 0.5 mm between them) centred over the middle.
  EXPECT_NEAR(t->mx1, 6.25 - 4.25, 1e-9);
  EXPECT_NEAR(t->my1, 0.5, 1e-9);
  for (const Rdata& d : b.store.Fdata) EXPECT_EQ(d.flg, 0);
  // Lines stay; texts were replaced in one step.
  Undo2(*b.box);
  EXPECT_EQ(b.Strings(), before);
}

TEST(BatchDimensionCommands, RangeWritesAValueOnEverySelectedLine) {
  Board b;
  b.SelectedLine(0, 0, 10, 0, 0);
  b.SelectedLine(10, 0, 10, -20, 0);  // downward: read upward
  b.SelectedLine(0, 5, 30, 5, 0, false);
  b.box->RunCommandOperation("hanisen_ikkatusunpou");
  EXPECT_EQ(b.Strings(), (QStringList{"1,000", "2,000"}));
  const Rdata* t = b.TextOf("2,000");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->kakudo, 90, 1e-9);
  Undo2(*b.box);
  EXPECT_TRUE(b.Strings().isEmpty());
}

TEST(BatchDimensionCommands, EmptyDrawingChangesNothing) {
  Board b;
  EXPECT_FALSE(sunpo_ikkatusyusei(*b.box));
  hanisen_ikkatusunpou(*b.box);
  EXPECT_TRUE(b.store.Fdata.empty());
}

}  // namespace
}  // namespace kelvo
