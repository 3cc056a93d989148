// Layout of texts with in-text codes, trailing dots, compression and placeholders.
#include "text/text_layout.h"

#include "text_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::Frame;
using test::Style;

struct Cell {
  QString ch;
  uint8_t kind;
  double a, b;  // advance and lift of the cell's top-left corner
};

struct CodeCase {
  const char* name;
  QString text;
  std::vector<Cell> cells;
};

// Style of the code table: full width 3, height 4, full spacing 1 (half width 1.5, half spacing 0.5).
const Rmoziretu2 kStyle = Style(30, 40, 10);

std::vector<CodeCase> CodeCases() {
  const QString A = QString::fromUtf8("あ"), I = QString::fromUtf8("い");
  return {
      {"raised after m", "m^u2", {{"m", 0, 0, 4}, {"2", 1, 2.0, 4}}},
      {"lowered between H and O", "H^d2O", {{"H", 0, 0, 4}, {"2", 2, 2.0, 2.4}, {"O", 0, 4.0, 4}}},
      {"raised first character stays in the first cell", "^uab", {{"a", 1, 0, 4}, {"b", 0, 2.0, 4}}},
      {"centred half-width", "a^cb", {{"a", 0, 0, 4}, {"b", 2, 2.0, 3.2}}},
      {"centred first character has no effect", "^cab", {{"a", 5, 0, 4}, {"b", 0, 2.0, 4}}},
      {"centred full-width gets one more spacing", A + "^c" + I, {{A, 0, 0, 4}, {I, 2, 5.0, 3.2}}},
      {"over, full-width", A + "^B" + I, {{A, 0, 0, 4}, {I, 3, 0.0, 4}}},
      {"over, half-width", "a^Bbc", {{"a", 0, 0, 4}, {"b", 3, -0.75, 4}, {"c", 0, 1.25, 4}}},
      {"partly over, full-width", A + "^b" + I, {{A, 0, 0, 4}, {I, 4, 0.6, 4}}},
      {"partly over, half-width", "a^bb", {{"a", 0, 0, 4}, {"b", 4, 0.525, 4}}},
      {"inside, full-width", A + "^O" + I, {{A, 0, 0, 4}, {I, 10, 0.45, 3.6}}},
      {"inside, half-width advances a full width", "a^obc", {{"a", 0, 0, 4}, {"b", 10, -0.6, 3.4}, {"c", 0, 2.9, 4}}},
      // Stepping back takes the spacing of the character's own class, whatever gap came before it.
      {"over, full-width after half-width", "a^B" + A, {{"a", 0, 0, 4}, {A, 3, -2.0, 4}}},
      {"over, half-width after full-width", A + "^Bb", {{A, 0, 0, 4}, {"b", 3, 1.25, 4}}},
      {"partly over, half-width after full-width", A + "^bc", {{A, 0, 0, 4}, {"c", 4, 2.525, 4}}},
      {"inside, full-width after half-width", "a^O" + A, {{"a", 0, 0, 4}, {A, 10, -1.55, 3.6}}},
      {"unknown caret code is text", "a^x", {{"a", 0, 0, 4}, {"^", 0, 2.0, 4}, {"x", 0, 4.0, 4}}},
      {"code with nothing behind it", "ab^u", {{"a", 0, 0, 4}, {"b", 0, 2.0, 4}}},
      {"later pass wins: lowered over raised", "a^d^u2", {{"a", 0, 0, 4}, {"2", 2, 2.0, 2.4}}},
      {"later pass wins: raised then lowered", "a^u^d2", {{"a", 0, 0, 4}, {"2", 2, 2.0, 2.4}}},
      {"later pass wins: over beats raised", "a^u^B2", {{"a", 0, 0, 4}, {"2", 3, -0.75, 4}}},
      {"kind stays when codes before it go", "^ua^db", {{"a", 1, 0, 4}, {"b", 2, 2.0, 2.4}}},
      {"a code formed by removing one", "a^^uu2", {{"a", 0, 0, 4}, {"2", 1, 2.0, 4}}},
  };
}

// Every code, horizontal and vertical, at 0, 90 and 30 degrees: the cells sit at the table's
// advance and lift in the text's rotated frame. Vertical text with the width and height of the
// style exchanged lays out exactly like horizontal text.
TEST(MoziLayout, CodesPlaceCellsInTheRotatedFrame) {
  for (const CodeCase& c : CodeCases()) {
    for (const bool tate : {false, true}) {
      for (const double angle : {0.0, 90.0, 30.0}) {
        SCOPED_TRACE(testing::Message() << c.name << (tate ? " vertical " : " horizontal ") << angle);
        Rmoziretu2 style = kStyle;
        if (tate) std::swap(style.Haba, style.takasa);
        TMoziViewobj view;
        view.inp(10, 20, c.text, angle, style, tate ? kMoziTate : 0);
        ASSERT_EQ(view.FMoziv.size(), c.cells.size());
        EXPECT_EQ(view.MoziRetu.Haba, 30);
        EXPECT_EQ(view.MoziRetu.takasa, 40);
        EXPECT_EQ(view.FMozi_bairitu, 1.0);
        const Frame f{10, 20, angle};
        for (size_t i = 0; i < c.cells.size(); ++i) {
          SCOPED_TRACE(i);
          const RMoziview_data& e = view.FMoziv[i];
          EXPECT_EQ(e.MoziMei, c.cells[i].ch);
          EXPECT_EQ(e.MoziType, c.cells[i].kind);
          EXPECT_NEAR(e.mx, f.X(c.cells[i].a, c.cells[i].b), 1e-9);
          EXPECT_NEAR(e.my, f.Y(c.cells[i].a, c.cells[i].b), 1e-9);
        }
      }
    }
  }
}

struct SpreadCase {
  const char* name;
  QString text;
  Rmoziretu2 style;
  std::vector<double> advances;  // of the remaining characters
  double end;                    // where the last remaining cell ends
};

TEST(MoziLayout, TrailingDotsSpreadTheRestOverTheLengthWithDots) {
  const QString dot = QString::fromUtf8("・"), hdot = QString::fromUtf8("･");
  const QString aiu = QString::fromUtf8("あいう");
  const SpreadCase cases[] = {
      // 6 full-width cells: 6 x 3 + 5 x 1 = 23 mm; three characters spread over it.
      {"full-width with three dots", aiu + dot + dot + dot, kStyle, {0, 10, 20}, 23},
      // "ab･": 3 x 1.5 + 2 x 0.5 = 5.5 mm.
      {"one half-width dot", "ab" + hdot, kStyle, {0, 4.0}, 5.5},
      // "ab・": 1.5 + 0.5 + 1.5 + 0.5 + 3 = 7 mm.
      {"half-width letters, full-width dot", "ab" + dot, kStyle, {0, 5.5}, 7},
      {"half-width dot after a full-width dot", "ab" + dot + hdot, kStyle, {0, 8.0}, 9.5},
      // Mixed classes: the gap after a character is its own spacing, so the spread ends at the
      // length with the dots (1.5 + 0.5 + 3 + 1 + 3 = 9 mm) whichever class comes last.
      {"half-width then full-width", "a" + QString::fromUtf8("あ") + dot, kStyle, {0, 6.0}, 9},
      {"full-width then half-width", QString::fromUtf8("あ") + "b" + dot, kStyle, {0, 7.5}, 9},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMoziViewobj view;
    view.inp(0, 0, c.text, 0, c.style, 0);
    ASSERT_EQ(view.FMoziv.size(), c.advances.size());
    for (size_t i = 0; i < c.advances.size(); ++i) EXPECT_NEAR(view.FMoziv[i].mx, c.advances[i], 1e-9);
    const RMoziview_data& last = view.FMoziv.back();
    const double lastWidth = last.MoziMei == "b" ? 1.5 : 3.0;
    EXPECT_NEAR(last.mx + lastWidth, c.end, 1e-9);
  }
}

TEST(MoziLayout, TrailingDotEdgeCases) {
  const QString dot = QString::fromUtf8("・"), hdot = QString::fromUtf8("･");
  TMoziViewobj view;
  // A single remaining character keeps its place at the start.
  view.inp(5, 6, QString::fromUtf8("あ") + dot + dot + dot, 0, kStyle, 0);
  ASSERT_EQ(view.FMoziv.size(), 1u);
  EXPECT_NEAR(view.FMoziv[0].mx, 5, 1e-12);
  // "･･" keeps both dots as characters, laid out plainly.
  view.inp(0, 0, "ab" + hdot + hdot, 0, kStyle, 0);
  ASSERT_EQ(view.FMoziv.size(), 4u);
  EXPECT_EQ(view.FMoziv[3].MoziMei, hdot);
  EXPECT_NEAR(view.FMoziv[3].mx, 6.0, 1e-12);
  // Two characters are too short to spread.
  view.inp(0, 0, "a" + dot, 0, kStyle, 0);
  ASSERT_EQ(view.FMoziv.size(), 2u);
  EXPECT_EQ(view.FMoziv[1].MoziMei, dot);
}

struct CompressCase {
  const char* name;
  QString text;
  Rmoziretu2 style;
  double bairitu;
  size_t count;
  double lastAdvance;
};

TEST(MoziLayout, TrailingDigitCodeCompressesTheWholeText) {
  const CompressCase cases[] = {
      // 4 half widths (6 mm) lose 2 half widths: factor 0.5, four cells in 3 mm.
      {"four letters, ^2, no spacing", "abcd^2", Style(30, 40, 0), 0.5, 4, 2.25},
      // "ab": 1.5 + 0.5 + 1.5 = 3.5 mm, less one half width: 2 / 3.5.
      {"two letters, ^1 (four units)", "ab^1", kStyle, 2.0 / 3.5, 2, 2.0 * (2.0 / 3.5)},
      {"two letters, ^2 (four units)", "ab^2", kStyle, 0.5 / 3.5, 2, 2.0 * (0.5 / 3.5)},
      {"one letter and ^2 (three units) is text", "a^2", kStyle, 1.0, 3, 4.0},
      {"only a code at the very end compresses", "a^1b^3", kStyle, 3.0 / 7.5, 4, 6.0 * 0.4},
      {"a code not at the end is text", "ab^5c", kStyle, 1.0, 5, 8.0},
      {"zero-size style is left uncompressed", "abcd^2", Style(0, 40, 0), 1.0, 4, 0.0},
      // A negative spacing wider than the letters gives a negative length: the same formula,
      // (-0.5 - 0.5) / -0.5 = 2.
      {"negative length", "ab^1", Style(10, 40, -30), 2.0, 2, -2.0},
  };
  for (const CompressCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMoziViewobj view;
    view.inp(0, 0, c.text, 0, c.style, 0);
    EXPECT_NEAR(view.FMozi_bairitu, c.bairitu, 1e-12);
    ASSERT_EQ(view.FMoziv.size(), c.count);
    EXPECT_NEAR(view.FMoziv.back().mx, c.lastAdvance, 1e-9);
  }
}

TEST(MoziLayout, EmptyTextChangesNothingAndSurrogatePairsAreOneCharacter) {
  TMoziViewobj view;
  ASSERT_TRUE(view.wh_check("abcd##60/40/0/0/0/0", kStyle));
  view.inp(0, 0, "ab", 0, kStyle, 0);
  EXPECT_FALSE(view.FMoziwhKobetu);
  view.inp(0, 0, "", 0, Style(99, 99, 9), kMoziTate);
  ASSERT_EQ(view.FMoziv.size(), 2u);
  EXPECT_EQ(view.MoziRetu.Haba, 30);

  // A wide character outside the BMP takes one full cell; a half-width one takes two half cells.
  const QString wide = QString::fromUcs4(U"\U0001F600"), narrow = QString::fromUcs4(U"\U0001D400");
  view.inp(0, 0, wide + "a" + narrow + "b", 0, kStyle, 0);
  ASSERT_EQ(view.FMoziv.size(), 4u);
  EXPECT_EQ(view.FMoziv[0].MoziMei, wide);
  EXPECT_NEAR(view.FMoziv[1].mx, 4.0, 1e-12);   // 3 + full spacing 1
  EXPECT_NEAR(view.FMoziv[2].mx, 6.0, 1e-12);   // + 1.5 + 0.5
  EXPECT_NEAR(view.FMoziv[3].mx, 10.0, 1e-12);  // + 3 (two half widths) + 1 (two half spacings)
}

struct PlaceholderCase {
  const char* text;
  const char* at2026;  // 2026-12-13 07:05 (Reiwa 8)
  const char* at2005;  // 2005-03-04 19:30 (Heisei 17)
};

TEST(MoziLayout, PlaceholdersUseTheInjectedClock) {
  const PlaceholderCase cases[] = {
      {"$Y", "8", "17"},   {"$y", "26", "05"},  {"$m", "12", "3"},   {"$d", "13", "4"},
      {"$H", "7", "19"},   {"$h", "7", "19"},   {"&Y", " 8", "17"},  {"&y", "26", " 5"},
      {"&m", "12", " 3"},  {"&d", "13", " 4"},  {"&H", " 7", "19"},  {"&h", " 7", "19"},
      {"%Y", "08", "17"},  {"%y", "26", "05"},  {"%m", "12", "03"},  {"%d", "13", "04"},
      {"%H", "07", "19"},  {"%h", "07", "19"},  {"$Yx", "$Yx", "$Yx"}, {"x$Y", "x$Y", "x$Y"},
      {"$q", "$q", "$q"},  {"$F", "$F", "$F"},  {"$f", "$f", "$f"},
  };
  const FixedTextClock late(QDateTime(QDate(2026, 12, 13), QTime(7, 5)));
  const FixedTextClock early(QDateTime(QDate(2005, 3, 4), QTime(19, 30)));
  for (const PlaceholderCase& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto& [clock, expected] : {std::pair{&late, c.at2026}, std::pair{&early, c.at2005}}) {
      TMoziViewobj view(clock);
      view.inp(0, 0, QString::fromUtf8(c.text), 0, kStyle, 0);
      QString laid;
      for (const auto& e : view.FMoziv) laid += e.MoziMei;
      EXPECT_EQ(laid, QString::fromUtf8(expected));
    }
  }
}

TEST(MoziLayout, EraYearAtTheEraBoundaries) {
  EXPECT_EQ(JapaneseEraYear(QDate(2019, 4, 30)), 31);
  EXPECT_EQ(JapaneseEraYear(QDate(2019, 5, 1)), 1);
  EXPECT_EQ(JapaneseEraYear(QDate(2026, 12, 13)), 8);
  EXPECT_EQ(JapaneseEraYear(QDate(1989, 1, 7)), 64);
  EXPECT_EQ(JapaneseEraYear(QDate(1989, 1, 8)), 1);
  EXPECT_EQ(JapaneseEraYear(QDate(1926, 12, 25)), 1);
  EXPECT_EQ(JapaneseEraYear(QDate(1912, 7, 29)), 45);
}

TEST(MoziLayout, FileNamePlaceholdersTakeTheDrawingsNamesAndAreNotCodeText) {
  TMoziViewobj view;
  // Codes and a trailing dot in a file name are not applied to it.
  view.Filemei_Yomu(QString::fromUtf8("/home/u/a^ub・"), QString::fromUtf8("a^ub・"));
  view.inp(0, 0, "$F", 0, kStyle, 0);
  QString laid;
  for (const auto& e : view.FMoziv) laid += e.MoziMei;
  EXPECT_EQ(laid, QString::fromUtf8("/home/u/a^ub・"));
  view.inp(0, 0, "$f", 0, kStyle, 0);
  ASSERT_EQ(view.FMoziv.size(), 5u);
  EXPECT_EQ(view.FMoziv[1].MoziMei, "^");
  EXPECT_EQ(view.FMoziv[2].MoziType, 0);
}

}  // namespace
}  // namespace kelvo
