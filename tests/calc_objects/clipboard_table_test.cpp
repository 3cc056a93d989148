// The ruled table of clipboard text: line cutting, cell kinds, column widths, alignment, unit
// columns, long cells, pitches, the element order and the [Clip_set] keys.
#include "calc_objects/clipboard_table.h"

#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvo {
namespace {

// Style 3 (the default "Mozi_NO" 2 + 1): a full character 3 mm wide, a half one 1.5 mm, no
// spacing, 3 mm high.
struct TableFixture {
  std::array<Rmoziretu2, 61> styles{};
  ClipImportContext ctx;
  ClipTableSettings s;
  TableFixture() {
    styles[3].Haba = 30;
    styles[3].takasa = 30;
    ctx.styles = styles;
  }
  ClipImportResult Build(const QString& text) const { return BuildTable(ClipboardLines(text), s, ctx); }
};

std::vector<const Rdata*> OfKind(const ClipImportResult& r, ZuDrawType kind) {
  std::vector<const Rdata*> v;
  for (const Rdata& e : r.records)
    if (e.ztyp == kind) v.push_back(&e);
  return v;
}

// The right outline is the last vertical line of the first row: the table's width.
double TableWidth(const ClipImportResult& r) {
  double w = 0;
  for (const Rdata& e : r.records)
    if (e.ztyp == DrSen && e.x1 == e.x2) w = std::max(w, e.x1);
  return w;
}

TEST(ClipboardLines, CutAtLineFeedsKeepingCarriageReturns) {
  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"\n\n", {}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"a\n\nb", {"a", "b"}},
      {"a\n\r\nb", {"a", "\r", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardLines(QString::fromUtf8(c.text)), c.lines) << c.text;
  EXPECT_EQ(TableCells(QStringLiteral("a\t\tb\t")), (QStringList{"a", "", "b"}));
}

TEST(ClipboardTable, OneCellIsATextInsideFourOutlines) {
  TableFixture f;
  const ClipImportResult r = f.Build(QStringLiteral("abc"));
  ASSERT_EQ(r.records.size(), 5u);
  const Rdata& t = r.records[0];
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.col, 3);
  EXPECT_EQ(t.glp, 0);
  // Width max(4.5 + 2 + 2, 15) = 15; centred at (7.5, -3), 4.5 wide and 3 high.
  EXPECT_DOUBLE_EQ(t.mx1, 5.25);
  EXPECT_DOUBLE_EQ(t.my1, -4.5);
  EXPECT_DOUBLE_EQ(t.mx2, 9.75);
  EXPECT_EQ(r.strings, QStringList{"abc"});
  const double lines[4][4] = {{0, 0, 0, -6}, {15, 0, 15, -6}, {0, 0, 15, 0}, {0, -6, 15, -6}};
  for (int i = 0; i < 4; ++i) {
    const Rdata& e = r.records[i + 1];
    EXPECT_EQ(e.ztyp, DrSen);
    EXPECT_EQ(e.col, 2);  // outline pen "GaiSen_col" 1 + 1
    EXPECT_EQ(e.typ, 1);
    EXPECT_EQ((std::array<double, 4>{e.x1, e.y1, e.x2, e.y2}),
              (std::array<double, 4>{lines[i][0], lines[i][1], lines[i][2], lines[i][3]}))
        << i;
  }
}

TEST(ClipboardTable, TwoByTwoElementOrderAndCoordinates) {
  TableFixture f;
  f.s.Sen_Lay = 4;
  f.s.Mozi_Lay = 7;
  const ClipImportResult r = f.Build(QStringLiteral("a\tb\r\nc\td\r\n"));
  struct Want {
    ZuDrawType kind;
    double x1, y1, x2, y2;  // line ends; for texts the start point only
    uint8_t col;
  };
  const Want want[] = {
      {DrMozi, 6.75, -3 - 1.5, 0, 0, 3},  // a
      {DrSen, 0, 0, 0, -12, 2},           // left outline
      {DrMozi, 21.75, -4.5, 0, 0, 3},     // b
      {DrSen, 15, 0, 15, -12, 6},         // inner vertical ("TateSen_col" 5 + 1)
      {DrSen, 30, 0, 30, -12, 2},         // right outline
      {DrSen, 0, 0, 30, 0, 2},            // top outline
      {DrSen, 0, -6, 30, -6, 1},          // inner horizontal
      {DrMozi, 6.75, -10.5, 0, 0, 3},     // c
      {DrMozi, 21.75, -10.5, 0, 0, 3},    // d
      {DrSen, 0, -12, 30, -12, 2},        // bottom outline
  };
  ASSERT_EQ(r.records.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const Rdata& e = r.records[i];
    const Want& w = want[i];
    ASSERT_EQ(e.ztyp, w.kind) << i;
    EXPECT_EQ(e.col, w.col) << i;
    if (e.ztyp == DrMozi) {
      EXPECT_DOUBLE_EQ(e.mx1, w.x1) << i;
      EXPECT_DOUBLE_EQ(e.my1, w.y1) << i;
      EXPECT_EQ(e.lay, 7) << i;
    } else {
      EXPECT_EQ((std::array<double, 4>{e.x1, e.y1, e.x2, e.y2}), (std::array<double, 4>{w.x1, w.y1, w.x2, w.y2})) << i;
      EXPECT_EQ(e.lay, 4) << i;
    }
  }
  EXPECT_EQ(r.strings, (QStringList{"a", "b", "c", "d"}));  // carriage returns removed
}

TEST(ClipboardTable, ShortLinesAndLoneCarriageReturnsAreRowsOfTheWholeWidth) {
  TableFixture f;
  const ClipImportResult r = f.Build(QStringLiteral("a\tb\tc\n\r\nd"));
  EXPECT_EQ(OfKind(r, DrMozi).size(), 4u);
  EXPECT_DOUBLE_EQ(TableWidth(r), 45);
  // Three rows: the lines reach -18, and the two inner horizontal lines span the whole width.
  int inner = 0;
  for (const Rdata* e : OfKind(r, DrSen)) {
    if (e->x1 == e->x2) {
      EXPECT_DOUBLE_EQ(e->y2, -18);
    }
    if (e->y1 == e->y2 && e->y1 != 0 && e->y1 != -18) {
      ++inner;
      EXPECT_DOUBLE_EQ(e->x2, 45);
    }
  }
  EXPECT_EQ(inner, 2);
}

TEST(ClipboardTable, CellKindsForMeasuringAndPlacing) {
  // Both alignments "左" (base point 8): a text starts at L + (W - S)/2, a number at L + (W - N)/2.
  const struct {
    const char* cell;
    double startX;  // with the cell alone in its column
  } cases[] = {
      {"-9999998", 2},      // a number: 8 × 1.5 = 12 wide, W = 16, (16 - 12)/2
      {"-9,999,999", 9.5},  // measured as a number (S = 0, W = 19) but placed as a text: W/2
      {"-99999999", 2},     // no number even for measuring: a text 13.5 wide, W = 17.5
      {"1,234", 3.75},      // commas do not stop a number: 7.5 wide, W = 15
      {"１２", 4.5},         // full-width digits are a number: 6 wide, W = 15
  };
  for (const auto& c : cases) {
    TableFixture f;
    f.s.Mkiten = 0;
    f.s.Skiten = 0;
    const ClipImportResult r = f.Build(QString::fromUtf8(c.cell));
    const auto texts = OfKind(r, DrMozi);
    ASSERT_EQ(texts.size(), 1u) << c.cell;
    EXPECT_DOUBLE_EQ(texts[0]->mx1, c.startX) << c.cell;
  }
}

TEST(ClipboardTable, NumbersOfAColumnShareTheirRightEdge) {
  TableFixture f;  // numbers "右" (base point 3)
  const ClipImportResult r = f.Build(QStringLiteral("1,234\n99"));
  const auto texts = OfKind(r, DrMozi);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_DOUBLE_EQ(texts[0]->mx2, 11.25);
  EXPECT_DOUBLE_EQ(texts[1]->mx2, 11.25);
  EXPECT_EQ(r.strings, (QStringList{"1,234", "99"}));
}

TEST(ClipboardTable, UnitColumnsLoseTheirLeftLine) {
  const struct {
    const char* cell;
    bool unit;
  } cases[] = {{"㎡", true}, {"m", true}, {"mm", true}, {"ｍ", true}, {"M2", true}, {"x", false}, {"am", false}};
  for (const auto& c : cases) {
    TableFixture f;
    const ClipImportResult r = f.Build(QStringLiteral("12\t") + QString::fromUtf8(c.cell));
    EXPECT_EQ(OfKind(r, DrSen).size(), c.unit ? 4u : 5u) << c.cell;
    f.s.M_KeiHan = false;
    EXPECT_EQ(OfKind(f.Build(QStringLiteral("12\t") + QString::fromUtf8(c.cell)), DrSen).size(), 5u) << c.cell;
  }
  TableFixture f;  // the first column keeps its outline
  EXPECT_EQ(OfKind(f.Build(QStringLiteral("m\t1")), DrSen).size(), 5u);
}

TEST(ClipboardTable, LongCellsDoNotWidenTheirColumn) {
  TableFixture f;
  EXPECT_DOUBLE_EQ(TableWidth(f.Build(QStringLiteral("abcdefghijk"))), 15);  // 11 units: long
  EXPECT_DOUBLE_EQ(TableWidth(f.Build(QStringLiteral("abcdefghij"))), 19);   // 10: 15 + 4
  f.s.M_cyouHan = false;
  EXPECT_DOUBLE_EQ(TableWidth(f.Build(QStringLiteral("abcdefghijk"))), 20.5);
  f.s.M_cyouHan = true;
  f.s.M_Maxl = QStringLiteral("x");
  const ClipImportResult bad = f.Build(QStringLiteral("a"));
  EXPECT_FALSE(bad.error.isEmpty());
  EXPECT_TRUE(bad.records.empty());
}

TEST(ClipboardTable, ZeroOrMissingPitchesCountSix) {
  const struct {
    const char *pitch, *width;
    bool reset;
  } cases[] = {{"0", "0", true}, {"abc", "", false}};
  for (const auto& c : cases) {
    TableFixture f;
    f.s.Mozi_kan = QString::fromUtf8(c.pitch);
    f.s.Mozi_pt = QString::fromUtf8(c.width);
    f.s.L_aki = f.s.R_aki = QStringLiteral("?");  // no number: no gap
    const ClipImportResult r = f.Build(QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(TableWidth(r), 6) << c.pitch;
    EXPECT_DOUBLE_EQ(r.records.back().y1, -6) << c.pitch;
    EXPECT_EQ(r.rowPitchReset, c.reset);
    EXPECT_EQ(r.minWidthReset, c.reset);
  }
}

TEST(ClipboardTable, StringsKeepTheirBlanksWhileWidthsAreTrimmed) {
  TableFixture f;
  f.s.L_aki = f.s.R_aki = QStringLiteral("0");
  f.s.Mozi_pt = QStringLiteral("1");
  const ClipImportResult r = f.Build(QStringLiteral("  ab  \r\r"));
  EXPECT_EQ(r.strings, QStringList{"  ab  \r"});
  EXPECT_DOUBLE_EQ(TableWidth(r), 3);
}

TEST(ClipboardTable, LineOutputChoices) {
  const size_t lines[] = {6, 5, 5, 4, 0};  // 2 × 2 table
  for (int k = 0; k < 5; ++k) {
    TableFixture f;
    f.s.Senout = k;
    EXPECT_EQ(OfKind(f.Build(QStringLiteral("a\tb\nc\td")), DrSen).size(), lines[k]) << k;
  }
}

TEST(ClipboardTable, EmptyTextGivesNothing) {
  TableFixture f;
  EXPECT_TRUE(f.Build(QString()).records.empty());
  EXPECT_TRUE(f.Build(QStringLiteral("\n")).records.empty());
}

TEST(ClipSettings, OutOfRangeItemsTakeTheirDefaults) {
  MemIniFile ini;
  ini.SetText(QStringLiteral("[Clip_set]\nMkiten=7\nSkiten=-1\nSenout=5\nGaiSen_typ=9\nGaiSen_col=10\nSen_Lay=16\n"
                             "TateSen_col=3\nMozi_NO=50\nMozi_Lay=15\nMozi_kan=4.5\nM_KeiHan=0\n"));
  const ClipTableSettings s = ReadClipSettings(ini);
  EXPECT_EQ(s.Mkiten, 1);
  EXPECT_EQ(s.Skiten, 2);
  EXPECT_EQ(s.Senout, 0);
  EXPECT_EQ(s.GaiSen_typ, 0);
  EXPECT_EQ(s.GaiSen_col, 1);
  EXPECT_EQ(s.Sen_Lay, 0);
  EXPECT_EQ(s.TateSen_col, 3);
  EXPECT_EQ(s.Mozi_NO, 2);
  EXPECT_EQ(s.Mozi_Lay, 15);
  EXPECT_EQ(s.Mozi_kan, QStringLiteral("4.5"));
  EXPECT_FALSE(s.M_KeiHan);
  EXPECT_EQ(s.M_Maxl, QStringLiteral("11"));
}

TEST(ClipSettings, BoxesThatHoldNoNumberWriteTheirFallbacks) {
  ClipTableSettings s;
  s.L_aki = QStringLiteral("x");
  s.Mozi_kan = QString();
  s.Mozi_pt = QStringLiteral("?");
  s.M_Maxl = QStringLiteral("-");
  s.Senout = 3;
  MemIniFile ini;
  WriteClipSettings(ini, s);
  const ClipTableSettings back = ReadClipSettings(ini);
  EXPECT_EQ(back.L_aki, QStringLiteral("0"));
  EXPECT_EQ(back.R_aki, QStringLiteral("2"));
  EXPECT_EQ(back.Mozi_kan, QStringLiteral("6"));
  EXPECT_EQ(back.Mozi_pt, QStringLiteral("6"));
  EXPECT_EQ(back.M_Maxl, QStringLiteral("11"));
  EXPECT_EQ(back.Senout, 3);
}

}  // namespace
}  // namespace kelvo
