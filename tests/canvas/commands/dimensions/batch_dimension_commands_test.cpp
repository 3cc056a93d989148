// The dimension panel's batch operations: numeric texts corrected from their lines (each line at
// its own group's scale), texts left alone, one undo step, and a value on every selected line.
#include "canvas/commands/dimensions/batch_dimension_commands.h"
#include "canvas/panel_notifications.h"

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


// With nothing selected, or nothing to change, the operations leave the undo journal alone: the
// next undo takes back the step before them.
TEST(BatchDimensionCommands, NothingChangedOpensNoUndoStep) {
  Board b;
  b.SelectedLine(0, 0, 10, 0, 0, false);
  b.SelectedText(QStringLiteral("abc"), 4, 1);  // selected but not numeric
  const QStringList before = b.Strings();
  EXPECT_FALSE(sunpo_ikkatusyusei(*b.box));
  b.box->Paint_original(false);
  Undo2(*b.box);  // takes back the text added last, not an empty step
  EXPECT_TRUE(b.Strings().isEmpty());
  EXPECT_EQ(b.store.Fdata.size(), 1u);
}

TEST(BatchDimensionCommands, TwoTextsNearOneLineAndATextWithASpace) {
  Board b;
  b.SelectedLine(0, 0, 12, 0, 0);   // 1,200 at scale 100
  b.SelectedLine(0, 30, 8, 30, 0);  // 800
  b.SelectedText(QStringLiteral("５"), 4, 1);
  // Collected last first: "6" uses up the first line, "５" takes the next nearest one.
  b.SelectedText(QStringLiteral("6"), 5, 2);
  b.SelectedText(QStringLiteral("1 2"), 4, 60);  // an inner space: left alone
  EXPECT_FALSE(sunpo_ikkatusyusei(*b.box));
  QStringList s = b.Strings();
  s.sort();
  EXPECT_EQ(s, (QStringList{"1 2", "1,200", "800"}));
  EXPECT_EQ(b.TextOf("1,200")->my1 < 10, true);
}

// What counts as a dimension value: full-width digits and blanks are converted and trimmed, so a
// blank text is a value and takes the line's; an empty string is a value without a replacement; a
// line that measures "0" is never offered; a text whose string index is outside the string list
// is not a value.
TEST(BatchDimensionCommands, BlankEmptyFullWidthAndZeroTexts) {
  enum Fix { None, EmptyString, BadIndex };
  struct Case {
    QString text;
    double length;  // of the line under the text, at scale 100
    Fix fix;
    QStringList want;
    size_t elements;  // after the correction
  } cases[] = {
      {QStringLiteral("８００"), 12, None, {"1,200"}, 2},
      {QStringLiteral("   "), 12, None, {"1,200"}, 2},
      {QStringLiteral("\u3000\u3000"), 12, None, {"1,200"}, 2},  // ideographic spaces are blanks too
      {QStringLiteral("x"), 12, EmptyString, {}, 1},              // deleted, nothing in its place
      {QStringLiteral("5"), 0.004, None, {"5"}, 2},               // the line reads "0": not offered
      {QStringLiteral("5"), 12, BadIndex, {}, 2},                 // left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.fix));
    Board b;
    b.SelectedLine(0, 0, c.length, 0, 0);
    const int32_t t = b.SelectedText(c.text, 4, 1);
    Rdata& d = b.store.Fdata[size_t(t)];
    if (c.fix == EmptyString) b.store.FStrList[d.s] = QString();
    if (c.fix == BadIndex) d.s = int32_t(b.store.FStrList.size()) + 5;
    sunpo_ikkatusyusei(*b.box);
    EXPECT_EQ(b.store.Fdata.size(), c.elements);
    if (c.fix != BadIndex) {
      QStringList got = b.Strings();
      got.removeAll(QString());
      EXPECT_EQ(got, c.want);
    } else {
      EXPECT_EQ(b.store.Fdata.back().ztyp, DrMozi);
      EXPECT_EQ(b.store.Fdata.back().mx1, 4);
    }
  }
}

// The batch dimension's line picks: a fence selects, a right fence deselects, a right click
// toggles one line; each fence posts 1135.
TEST(BatchDimensionPicks, FencesAndSingleLines) {
  for (Sbuttontype state : {dtiikatusunpo, dtiikatufugo}) {
    Board b;
    b.box->SunPo.SyoukyoTyp.set();  // every line, as the panels set the filter
    const int32_t a = b.SelectedLine(0, 0, 0, 40, 0, false);
    const int32_t c = b.SelectedLine(20, 0, 20, 40, 0, false);
    b.box->RebuildDisplaySet();
    b.Start(state);
    b.Click(-10, 20);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Move(30, 20);
    b.Click(30, 20);
    EXPECT_EQ(b.store.Fdata[size_t(a)].flg, 1);
    EXPECT_EQ(b.store.Fdata[size_t(c)].flg, 1);
    EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kRangeFixed});
    EXPECT_EQ(b.box->SunP2.x, 30);
    // A right fence end deselects what it crosses.
    b.Click(10, 20);
    b.Move(30, 25);
    b.Click(30, 25, 16);
    EXPECT_EQ(b.store.Fdata[size_t(a)].flg, 1);
    EXPECT_EQ(b.store.Fdata[size_t(c)].flg, 0);
    // One by one: a right click toggles the line under it; the main window's release report
    // reads the right-click flag of the batch dimensions.
    uint8_t reported = 0;
    b.box->Mouse_up = [&](TcadBox& c, TMouseButton, TShiftState, double, double) { reported = c.FMhan1; };
    b.Click(20, 10, 16);
    EXPECT_EQ(b.box->FB_Switch, on2);
    EXPECT_EQ(b.store.Fdata[size_t(c)].flg, 1);
    b.Click(20, 10, 16);
    EXPECT_EQ(b.store.Fdata[size_t(c)].flg, 0);
    EXPECT_EQ(reported, state == dtiikatusunpo ? 1 : 0);
  }
}

TEST(BatchDimensionPicks, APointClickedThreeTimesGoesOffAndOnAgain) {
  Board b;
  b.Start(dtiikatusunpoten);
  const bool want[] = {true, false, true};  // Add gives 0, 1, 2
  for (bool on : want) {
    b.ports.posted.clear();
    b.Click(15, 15);
    ASSERT_EQ(b.box->Mytendraw.Fza.size(), 1u);
    EXPECT_EQ(b.box->Mytendraw.Fza[0].del_han, on);
    EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kRangeFixed});
  }
  b.Click(-250, 250, 16);  // a right click where nothing is read is void
  EXPECT_EQ(b.box->Mytendraw.Fza.size(), 1u);
  b.box->All_Esc(false);
  EXPECT_TRUE(b.box->Mytendraw.Fza.empty());
}

}  // namespace
}  // namespace kelvo
