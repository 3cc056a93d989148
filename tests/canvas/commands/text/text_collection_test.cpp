// Reading the selected texts out top to bottom: the strings for the special-text panel, and one
// column of numbers with its row pitch and column distance for the area panel's table.
#include "canvas/commands/text/text_collection_commands.h"

#include "canvas/commands/text_board.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo::test {
namespace {

// The texts are added with y 10, 30 and 20, so neither insertion order nor x can give the expected
// result: y grows upwards and the highest text comes first.
TEST(TextCollection, StringsOfTheSelectedTextsFollowTheListTopToBottomAndTheSelectionEnds) {
  TextBoard b;
  b.SelectedText(QStringLiteral("ten"), 50, 10);
  b.SelectedText(QStringLiteral("thirty"), 0, 30);
  b.PlainText(QStringLiteral("not selected"), 0, 40);
  b.SelectedText(QStringLiteral("twenty"), 20, 20);
  b.box->AddLineEntity(b.store, 0, 0, 5, 5);
  b.store.Fdata.back().flg = 1;  // a selected line is not read
  b.box->FHaniAka_Cyu = true;  // the selection is shown highlighted
  // Starting with an entry shows that Mozitoridasi appends to the caller's list and does not clear
  // it.
  QStringList list = {QStringLiteral("kept")};
  Mozitoridasi(*b.box, list);
  EXPECT_EQ(list, (QStringList{"kept", "thirty", "twenty", "ten"}));
  // This covers the line too: it contributes no string but still loses its selection.
  for (const Rdata& d : b.store.Fdata) EXPECT_NE(d.flg, 1);
  EXPECT_FALSE(b.box->FHaniAka_Cyu);
}

TEST(TextCollection, AColumnReadsNumbersInTheirOwnFormAndEverythingElseAsZero) {
  TextBoard b;
  b.SelectedText(QStringLiteral("1,200"), 0, 50);
  b.SelectedText(QStringLiteral("3,456,789"), 0, 45);
  b.SelectedText(QStringLiteral("１２３"), 0, 40);
  b.SelectedText(QStringLiteral("0.00"), 0, 35);
  b.SelectedText(QStringLiteral("abc"), 0, 30);
  b.SelectedText(QStringLiteral("-2.5"), 0, 25);
  b.box->AddLineEntity(b.store, 0, 0, 5, 5);
  b.store.Fdata.back().flg = 1;
  QStringList list;
  // Both start values differ from the expected pitch, so an untouched variable can be told from a
  // written one. The rows lie 5 apart, which replaces the 9 in yp, while a first column (last
  // argument 0) leaves xp at 7.
  double xp = 7, yp = 9;
  HaniMozi_Torikomi(*b.box, list, xp, yp, 0);
  // A number keeps its spelling, separators and full-width digits included, but "0.00" has the
  // value zero and comes out as "0", just like "abc".
  EXPECT_EQ(list, (QStringList{"1,200", "3,456,789", "１２３", "0", "0", "-2.5"}));
  EXPECT_DOUBLE_EQ(yp, 5);
  EXPECT_DOUBLE_EQ(xp, 7);
  // The selection stays.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b.store.Fdata[i].flg, 1);
}

TEST(TextCollection, NumbersReadWithAPointAndWithoutGroupSeparators) {
  // Blanks around a number are accepted, but a trailing unit spoils the whole string: "1.5m" gives
  // 0, not 1.5.
  const std::vector<std::pair<QString, double>> cases = {
      {"1,234.5", 1234.5}, {"１，２３４．５", 1234.5}, {" 12 ", 12}, {"1.5m", 0}, {"", 0}, {"x", 0}};
  for (const auto& [text, want] : cases) EXPECT_DOUBLE_EQ(ColumnNumber(text), want) << text.toStdString();
}

TEST(TextCollection, RowPitchNeedsThreeTextsAndMoreThanTwoMillimetres) {
  struct Case {
    std::vector<double> ys;
    double want;
  };
  // A want of 9 means yp was left as passed in: two texts are too few, and a pitch of 1.5 is too
  // small. Below zero the pitch is still positive: -10 - (-15) = 5.
  const std::vector<Case> cases = {{{10, 5}, 9}, {{10, 5, 0}, 5}, {{3, 1.5, 0}, 9}, {{-10, -15, -20}, 5}};
  for (const Case& c : cases) {
    TextBoard b;
    for (double y : c.ys) b.SelectedText(QStringLiteral("1"), 0, y);
    QStringList list;
    double xp = 0, yp = 9;
    HaniMozi_Torikomi(*b.box, list, xp, yp, 0);
    EXPECT_DOUBLE_EQ(yp, c.want) << c.ys.size() << " texts from " << c.ys[0];
  }
}

TEST(TextCollection, TheColumnDistanceIsMeasuredFromTheLastFirstColumnOfTwoTextsOrMore) {
  TextBoard b;
  b.SelectedText(QStringLiteral("1"), 12, 30);
  b.SelectedText(QStringLiteral("2"), 12, 20);
  QStringList list;
  double xp = 0, yp = 0;
  HaniMozi_Torikomi(*b.box, list, xp, yp, 0);
  EXPECT_DOUBLE_EQ(b.box->Torikomi_x, 12);
  // A first column of one text leaves the kept x alone.
  for (Rdata& d : b.store.Fdata) d.flg = 0;
  // At x 99 this lone text would visibly change Torikomi_x if it were taken.
  b.SelectedText(QStringLiteral("3"), 99, 10);
  HaniMozi_Torikomi(*b.box, list, xp, yp, 0);
  EXPECT_DOUBLE_EQ(b.box->Torikomi_x, 12);
  // The second column measures against it.
  for (Rdata& d : b.store.Fdata) d.flg = 0;
  b.SelectedText(QStringLiteral("4"), 40, 30);
  b.SelectedText(QStringLiteral("5"), 40, 20);
  // The last argument 1 reads a later column, so xp becomes 40 - 12 = 28, using the x that the
  // first call left in the box.
  HaniMozi_Torikomi(*b.box, list, xp, yp, 1);
  EXPECT_DOUBLE_EQ(xp, 28);
  // Reading the second column does not move the reference x.
  EXPECT_DOUBLE_EQ(b.box->Torikomi_x, 12);
}

}  // namespace
}  // namespace kelvo::test
