// The bulk text table: rows, comment lines, cells and their element slots, the "$" formulas with
// their cut decimals, corrected and out-of-range references, the row limit and the row pitch.
#include "calc_objects/areas/aggregation_engine.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

const QString kForward = QString::fromUtf16(kBulkForwardReferenceMessage);

// Every style 5 mm wide, 4 mm high, 1 mm spacing, style 2 6 mm high; texts of style 3.
struct Table {
  ScopedScriptedDialogs dialogs;
  TKaberyouobj e{2, 7, Styles(), 3, 1.0, kAggBulkText, AggregationSettings{}};
  TextOutputSettingsRec& out = e.Settings.textOutput;
  static std::array<Rmoziretu2, 61> Styles() {
    std::array<Rmoziretu2, 61> s{};
    for (Rmoziretu2& st : s) st.Haba = 50, st.takasa = 40, st.Pitch = 10;
    s[2].takasa = 60;
    return s;
  }
  const QStringList& Build(const QStringList& lines) {
    e.HyouSakuZu(2, 7, lines);
    return e.HyouStrData;
  }
  // The texts of what the build returned to be said; the table shows nothing itself.
  QStringList Said() {
    EXPECT_TRUE(dialogs->shown.isEmpty());
    QStringList out;
    for (const CalcNotice& n : e.Notices) out << n.text;
    return out;
  }
  // The start point of the text holding string s.
  std::pair<double, double> At(int32_t s) const {
    for (const Rdata& d : e.HyouData)
      if (d.ztyp == DrMozi && d.s == s) return {d.mx1, d.my1};
    ADD_FAILURE() << "no text " << s;
    return {};
  }
};

TEST(BulkTextTable, RowsCommentsAndTheSumOfTheCellsToTheLeft) {
  Table t;
  ASSERT_EQ(t.Build({"1\t2\t$+(1,2", "  # note", "3\t4"}), (QStringList{"1", "2", "3", "3", "4"}));
  const std::pair<double, double> want[] = {{0, 0}, {20, 0}, {40, 0}, {0, -5}, {20, -5}};
  for (int32_t s = 0; s < 5; ++s) {
    EXPECT_NEAR(t.At(s).first, want[s].first, 1e-9) << s;
    EXPECT_NEAR(t.At(s).second, want[s].second, 1e-9) << s;
  }
  for (const Rdata& d : t.e.HyouData) {
    EXPECT_EQ(d.no, 3);
    EXPECT_EQ(d.glp, 2);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.typ, 1);
  }
  EXPECT_TRUE(t.Said().isEmpty());
}

TEST(BulkTextTable, FormulaResults) {
  struct Case {
    const char* line;
    int digits;
    const char* want;  // the text of the line's last cell
  } cases[] = {
      {"6\t0\t$/(1,2", 3, "0"},           // division by zero
      {"2\t3\t$/(1,2", 3, "0.666"},       // cut, not rounded
      {"-2\t3\t$/(1,2", 3, "-0.666"},
      {"2\t3\t$/(1,2", 0, "0"},
      {"0.1\t0.2\t$+(1,2", 1, "0.3"},     // a result just below a digit keeps it
      {"2\t3\t$-(1,2", 3, "-1"},
      {"2\t3\t$*(1,2", 3, "6"},
      {"2\t3\t$x(1,2,10", 3, "60"},
      {"2\t3\t$x(1,2,10)", 3, "6"},       // "10)" is no number: factor 1
      {"2\t3\t$X(1,2, 0", 3, "6"},        // a zero factor counts 1
      {"2\t3\t$*(1,2,k", 3, "6"},         // so does one that is no number
      {"2\t3\t$+(1,2,2,9", 3, "10"},      // arguments past the third are ignored
      {"2\t3\t$+(0,2", 3, "5"},           // a first column 0 counts as 1
      {"2\t3\t$+(2,1", 3, "0"},           // an empty range
      {"2\t3\t$*(2,1", 3, "3"},           // the first column alone
      {"2\t3\t$?(1,2", 3, "0"},           // an unknown operator
      {"2\tabc\t$+(1,2", 3, "2"},         // a text reads 0
      {"1\t $+(1,1", 3, " $+(1,1"},       // a blank before "$": no formula
      {"5\t$-(1,0", 3, "5"},              // the column before the first reads 0
      {"5\t$/(1,0", 3, "0"},
      {"$+(1,1", 3, "0"},                 // a formula in the first column reads 0
      {"$*(1,1", 3, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Table t;
    t.out.DigitsChoice = static_cast<uint8_t>(c.digits);
    const QStringList texts = t.Build({QString::fromUtf8(c.line)});
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.back(), QString::fromUtf8(c.want));
  }
}

TEST(BulkTextTable, AForwardReferenceIsMovedBeforeTheFormulaWithItsMessage) {
  Table t;
  EXPECT_EQ(t.Build({"1\t2\t$+(1,5"}).back(), QStringLiteral("3"));
  EXPECT_EQ(t.Said(), QStringList{kForward});
  EXPECT_EQ(t.e.Notices, (CalcNotices{{CalcNotice::Kind::Warning, kForward}}));
  Table both;
  EXPECT_EQ(both.Build({"4\t$+(3,9"}).back(), QStringLiteral("4"));
  EXPECT_EQ(both.Said(), (QStringList{kForward, kForward}));
}

TEST(BulkTextTable, AColumnThatIsNoWholeNumberStopsTheTable) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {{"1\t$+(a,2", "'a' is not a valid integer value"},
               {"1\t$+(1", "'' is not a valid integer value"},
               {"1\t$+(1,2.5", "'2.5' is not a valid integer value"},
               {"1\t$", "'' is not a valid integer value"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Table t;
    EXPECT_TRUE(t.Build({"x\ty", QString::fromUtf8(c.line), "z"}).isEmpty());
    EXPECT_TRUE(t.e.HyouData.empty());
    EXPECT_EQ(t.Said(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(t.e.Notices, (CalcNotices{{CalcNotice::Kind::Error, QString::fromUtf8(c.message)}}));
  }
}

TEST(BulkTextTable, RowLimitCountsCommentLines) {
  Table t;
  t.out.MaxRows = 3;
  EXPECT_EQ(t.Build({"a", "b", "c", "d", "e"}), (QStringList{"a", "b", "c"}));
  Table c;
  c.out.MaxRows = 3;
  EXPECT_EQ(c.Build({"a", "#", "b", "c"}), (QStringList{"a", "b"}));
  EXPECT_NEAR(c.At(1).second, -5, 1e-9);
}

TEST(BulkTextTable, EmptyLinesUseARowAndEmptyCellsKeepTheirSlot) {
  Table t;
  ASSERT_EQ(t.Build({"a\t \tb", "", "\t", "c\t\t"}), (QStringList{"a", "b", "c"}));
  // Slots: a, (blank), b, c — the blank cell's record stays all zero.
  ASSERT_EQ(t.e.HyouData.size(), 4u);
  EXPECT_EQ(t.e.HyouData[1].ztyp, DrSen);
  EXPECT_EQ(t.e.HyouData[1].x2, 0);
  EXPECT_EQ(t.e.HyouData[3].s, 2);
  EXPECT_NEAR(t.At(1).first, 40, 1e-9);
  EXPECT_NEAR(t.At(2).second, -15, 1e-9);
  EXPECT_EQ(t.Build({"  x  \t\t"}), QStringList{"  x  "});
}

TEST(BulkTextTable, RowPitch) {
  const struct {
    double spacing;
    int style;
    double want;
  } cases[] = {{7, 1, 7}, {0, 1, 4}, {-0.5, 1, 4.5}, {-1, 2, 7}, {0, 2 + 256, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    Table t;
    t.out.RowSpacing = c.spacing;
    t.out.OutputTextStyle = c.style;
    t.Build({"a", "b"});
    EXPECT_NEAR(t.At(1).second, -c.want, 1e-9);
  }
}

TEST(BulkTextTable, ColumnValuesGrowWithTheLine) {
  QStringList cells;
  for (int i = 0; i < 60; ++i) cells << QStringLiteral("1");
  cells << QStringLiteral("$+(1,60") << QStringLiteral("$*(60,61");
  Table t;
  t.out.ColumnSpacing = 10;
  const QStringList texts = t.Build({cells.join(QLatin1Char('\t'))});
  ASSERT_EQ(texts.size(), 62);
  EXPECT_EQ(texts[60], QStringLiteral("60"));
  EXPECT_EQ(texts[61], QStringLiteral("60"));
  EXPECT_NEAR(t.At(61).first, 610, 1e-9);
}

TEST(BulkTextTable, BasePointAnchorsEveryText) {
  Table t;
  t.e.Settings.BulkBasePoint = 6;  // middle centre
  t.Build({"ab"});
  // Two half-width characters of 2.5 mm and their 0.5 mm spacing, 4 mm high.
  EXPECT_NEAR(t.At(0).first, -2.75, 1e-9);
  EXPECT_NEAR(t.At(0).second, -2, 1e-9);
}

}  // namespace
}  // namespace kelvo
