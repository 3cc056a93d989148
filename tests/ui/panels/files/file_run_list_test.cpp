// The run list of continuous print and batch conversion without widgets: target names, the
// lists each run builds, the buttons by type, the drag order and the replacement rows.
#include "ui/panels/files/file_list.h"
#include "ui/panels/files/file_run_list.h"

#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(TargetName, ExtensionReplacedOrAppendedAndCompareExactly) {
  const struct {
    const char* source;
    const char* extension;
    const char* name;
    bool changed;
  } cases[] = {
      {"/d/plan.jww", ".kdv", "/d/plan.kdv", true},
      {"/d/PLAN.KDV", ".kdv", "/d/PLAN.kdv", true},  // letter case differs: converted
      {"/d/plan.kdv", ".kdv", "/d/plan.kdv", false},
      {"/d/a.b.jwc", ".dxf", "/d/a.b.dxf", true},    // only the last part goes
      {"/d/noext", ".jwc", "/d/noext.jwc", true},
      {"/d.v2/noext", ".jww", "/d.v2/noext.jww", true},  // a folder's dot is no extension
      {"/d/trail.", ".kdv", "/d/trail.kdv", true},
  };
  for (const auto& c : cases) {
    const TargetNameResult r = TargetName(QString::fromUtf8(c.source), QString::fromUtf8(c.extension));
    EXPECT_EQ(r.name, QString::fromUtf8(c.name)) << c.source;
    EXPECT_EQ(r.changed, c.changed) << c.source;
  }
}

TEST(RunLists, EachRunFillsTheListItsWay) {
  const QList<ChosenFile> chosen{{"a.jww", "/d/a.jww"}, {"B.KDV", "/d/B.KDV"}, {"c.kdv", "/d/c.kdv"}};
  const std::vector<Frenf_data> print = PrintRunList(chosen);
  ASSERT_EQ(print.size(), 3u);
  EXPECT_EQ(print[1].ren_fneme, QStringLiteral("B.KDV"));
  EXPECT_EQ(print[1].ren_flfname, QStringLiteral("/d/B.KDV"));
  EXPECT_TRUE(print[2].han);

  const std::vector<Frenf_data> convert = ConversionRunList(chosen, QStringLiteral(".kdv"));
  ASSERT_EQ(convert.size(), 3u);
  EXPECT_TRUE(convert[0].han);
  EXPECT_EQ(convert[0].ren_fneme, QStringLiteral("/d/a.jww"));
  EXPECT_EQ(convert[0].ren_flfname, QStringLiteral("/d/a.kdv"));
  EXPECT_TRUE(convert[1].han);  // capitalised extension: marked
  EXPECT_EQ(convert[1].ren_flfname, QStringLiteral("/d/B.kdv"));
  EXPECT_FALSE(convert[2].han);  // already a native file of that name
  EXPECT_TRUE(convert[2].ren_flfname.isEmpty());

  const std::vector<Frenf_data> replace = ReplacementRunList(chosen);
  ASSERT_EQ(replace.size(), 3u);
  EXPECT_EQ(replace[0].ren_fneme, QStringLiteral("/d/a.jww"));
  EXPECT_EQ(replace[0].ren_flfname, QStringLiteral("/d/a.jww"));

  const QList<ChosenFile> back = ChosenFromRunList(print);
  ASSERT_EQ(back.size(), 3);
  EXPECT_EQ(back[2].name, QStringLiteral("c.kdv"));
  EXPECT_EQ(back[2].path, QStringLiteral("/d/c.kdv"));
}

TEST(RunLists, ButtonsByListType) {
  const struct {
    int type;
    bool jwc, kdv, jww;
  } cases[] = {{0, true, false, true}, {1, true, true, false}, {2, false, true, true}};
  for (const auto& c : cases) {
    const ConversionButtons b = ConversionButtonsFor(c.type);
    EXPECT_EQ(b.jwc, c.jwc) << c.type;
    EXPECT_EQ(b.kdv, c.kdv) << c.type;
    EXPECT_EQ(b.jww, c.jww) << c.type;
  }
  EXPECT_TRUE(ReplacementButtonOn(0, true));
  EXPECT_FALSE(ReplacementButtonOn(0, false));
  EXPECT_FALSE(ReplacementButtonOn(1, true));
  EXPECT_FALSE(ReplacementButtonOn(2, true));
}

TEST(RunLists, DragMovesDownAfterAndUpBeforeTheTarget) {
  const auto order = [](const QList<ChosenFile>& l) {
    QString s;
    for (const ChosenFile& f : l) s += f.name;
    return s;
  };
  const struct {
    int from, to;
    bool moved;
    const char* order;
  } cases[] = {
      {0, 2, true, "bcad"},   // downward: right after c
      {3, 1, true, "adbc"},   // upward: right before b
      {1, 1, false, "abcd"},  // on itself
      {1, -1, false, "abcd"}, // on no entry
      {-1, 2, false, "abcd"},
      {0, 3, true, "bcda"},
  };
  for (const auto& c : cases) {
    QList<ChosenFile> l{{"a", "/a"}, {"b", "/b"}, {"c", "/c"}, {"d", "/d"}};
    EXPECT_EQ(MoveChosenEntry(l, c.from, c.to), c.moved) << c.from << "->" << c.to;
    EXPECT_EQ(order(l), QString::fromUtf8(c.order)) << c.from << "->" << c.to;
  }
}

TEST(ReplacementRows, LinesOfFilledRowsAndQuotesRefused) {
  ReplacementGridRows rows;
  EXPECT_FALSE(HasReplacement(rows));
  rows[0] = {"壁", "外壁", "1"};
  rows[2] = {"", "only after", "0"};  // no "変換前": no line, but it counts as a replacement
  rows[4] = {"a\"b", "c", "2"};
  rows[6] = {"d", "e\"", "0"};
  EXPECT_TRUE(HasReplacement(rows));
  EXPECT_EQ(ReplacementLines(rows), (QStringList{QStringLiteral("&H& 壁\" 外壁\"1\""), QStringLiteral("&H& a\"b\" c\"2\""),
                                                 QStringLiteral("&H& d\" e\"\"0\"")}));
  EXPECT_EQ(RowsWithQuotes(rows), (QList<int>{5, 7}));
  EXPECT_TRUE(QuoteRowsMessage({5, 7}).endsWith(QStringLiteral("5, 7")));
  EXPECT_EQ(ReplacementRowNumber(3), QStringLiteral(" 3"));
  EXPECT_EQ(ReplacementRowNumber(20), QStringLiteral("20"));
}

TEST(ReplacementRows, ReadingFillsTheNextRowsAndKeepsTheRest) {
  ReplacementGridRows rows;
  for (int r = 0; r < kReplacementRowCount; ++r) rows[static_cast<size_t>(r)] = {QString::number(r), "kept", "2"};
  const int filled = ReadReplacementRows({QStringLiteral("&h& 壁\" 外壁\"1\""), QString(), QStringLiteral("comment line"),
                                          QStringLiteral("   &H&  柱 \"  主柱 \" 2 \"  ")},
                                         rows);
  EXPECT_EQ(filled, 2);
  EXPECT_EQ(rows[0].before, QStringLiteral("壁"));
  EXPECT_EQ(rows[0].after, QStringLiteral("外壁"));
  EXPECT_EQ(rows[0].anchor, QStringLiteral("1"));
  EXPECT_EQ(rows[1].before, QStringLiteral("柱"));
  EXPECT_EQ(rows[1].after, QStringLiteral("主柱"));
  EXPECT_EQ(rows[1].anchor, QStringLiteral("2"));
  EXPECT_EQ(rows[2].before, QStringLiteral("2"));  // after the last line read: as it was
  EXPECT_EQ(rows[2].after, QStringLiteral("kept"));

  QStringList many;
  for (int i = 0; i < 25; ++i) many.append(QStringLiteral("&H& t%1\" u\"0\"").arg(i));
  EXPECT_EQ(ReadReplacementRows(many, rows), kReplacementRowCount);
  EXPECT_EQ(rows[19].before, QStringLiteral("t19"));
}

TEST(ReplacementRows, CommaTextRoundTrip) {
  const QList<QStringList> rows{{" 1", "壁", "外壁", "1"},
                                {" 2", "a,b", "say \"x\"", ""},
                                {"20", "", "", ""},
                                {" 3", "two words", " lead", "0　"}};
  for (const QStringList& cells : rows) EXPECT_EQ(CommaTextCells(RowCommaText(cells)), cells) << cells.join('|').toStdString();
  EXPECT_EQ(CommaTextCells(QStringLiteral("1,a,,b")), (QStringList{"1", "a", "", "b"}));
  EXPECT_EQ(CommaTextCells(QStringLiteral("x,")), (QStringList{"x", ""}));
}

TEST(FileListSizeText, WidthIsAParameter) {
  EXPECT_EQ(FileListSizeText(2048, 8), QStringLiteral("       3KB"));
  EXPECT_EQ(FileListSizeText(2047, 8), QStringLiteral("       2KB"));
  EXPECT_EQ(FileListSizeText(2048), QStringLiteral("         3KB"));
}

}  // namespace
}  // namespace kelvo
