// The arithmetic, formats, splitting and history rule of the value boxes, without widgets.
#include "ui/controls/value_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

// Checks the functions behind the value boxes on plain strings, so no widget or application object
// is created. Three tests run tables, and SCOPED_TRACE adds a row's input to its failure message.
// Siki_Keisan is tested with its special forms and EvalExpression with its sign switch. The Enter
// functions then turn the value into shown text and carry a press counter, kai, from call to call,
// which is why some tests keep one kai across several calls. History and pair splitting work on
// text alone.
struct EvalCase {
  const char* text;
  double value;
};

TEST(ValueEval, ExpressionsAndSpecialForms) {
  // Reading stops at the first character that does not fit: "12abc" gives 12, and " 12" gives 0
  // because of its leading blank. A missing operand counts as 0, so "2*-3" is 2*0-3 = -3. In the
  // @@ form the parts are added as sixtieths: 35 + 30/60 + 36/3600 = 35.51. An unreadable part
  // counts as 0 there ("x@@30" is 0.5), but with nothing before @@ the whole result is 0.
  const EvalCase cases[] = {
      {"", 0},
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10/4", 2.5},
      {"12abc", 12},
      {"2)+3", 2},
      {" 12", 0},
      {"(2+3", 5},
      {"-5", -5},
      {"2*-3", -3},
      {"+5", 5},
      {"+(2+3)", 5},
      {"910*2", 1820},
      {"455+5", 460},
      {"2*(3+4)-1", 13},
      {"1.5*2", 3},
      {".5+.25", 0.75},
      {"1.2.3", 1.2},
      {"8/2/2", 2},
      {"7-2-1", 4},
      {"(2+3]*2", 10},
      {"//1", 45},
      {"//0", 0},
      {"//(2-1)", 45},
      {"35@@30@36", 35.51},
      {"5@@30@36", 5.51},
      {"120@@30@36", 120.51},
      {"30@@30", 30.5},
      {"30@@x", 30},
      {"x@@30", 0.5},
      {"@@30", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Allows a few units in the last place, since sums such as 35 + 0.5 + 0.01 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(Siki_Keisan(QString::fromUtf8(c.text)), c.value);
  }
}

TEST(ValueEval, DivisionByZeroGivesInfinityOrNaN) {
  EXPECT_EQ(Siki_Keisan(QStringLiteral("1/0")), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Siki_Keisan(QStringLiteral("-1/0")), -std::numeric_limits<double>::infinity());
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(Siki_Keisan(QStringLiteral("0/0"))));
}

TEST(ValueEval, HostileTextsDoNotFail) {
  // Nesting this deep yields 0 instead of the 1 inside, while 50 levels are still evaluated; the
  // limit lies somewhere between.
  EXPECT_EQ(Siki_Keisan(QString(100000, u'(') + u'1'), 0.0);
  EXPECT_EQ(Siki_Keisan(QString(50, u'(') + QStringLiteral("2+3")), 5.0);
  // 400 digits exceed the largest double, about 1.8e308, and the next text, 1e-401, lies below the
  // smallest one, so they become infinity and 0.
  EXPECT_EQ(Siki_Keisan(QString(400, u'9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Siki_Keisan(QStringLiteral("0.") + QString(400, u'0') + u'1'), 0.0);
}

TEST(ValueEval, OlderBoxSkipsASignBeforeAnOperand) {
  // With true the sign is passed over and the operand read without it, so "3*-2" is 3*2 = 6. With
  // false the empty operand is 0 and the minus subtracts: 3*0-2 = -2.
  EXPECT_EQ(EvalExpression(QStringLiteral("-5"), true), 5.0);
  EXPECT_EQ(EvalExpression(QStringLiteral("3*-2"), true), 6.0);
  EXPECT_EQ(EvalExpression(QStringLiteral("3*-2"), false), -2.0);
  // The older box has no special forms: "//1" reads as the expression 0 / 0 / 1.
  EXPECT_TRUE(std::isnan(EvalExpression(QStringLiteral("//1"), true)));
}

struct EnterCase {
  const char* text;
  ComboCalcSwitches sw;
  const char* shown;
  // The value of the text as shown, not the raw result: 1/3 is expected with its fifteen printed
  // digits, and 0.0001 shown as "0.00" gives 0.
  double Anser;
};

TEST(ValueEval, EnterFormatsTheValue) {
  const ComboCalcSwitches plain{};
  const ComboCalcSwitches minus{.Mainasu = true};
  const ComboCalcSwitches zero{.zerokyohi = true};
  const ComboCalcSwitches integer{.seisu = true};
  const ComboCalcSwitches integerZero{.seisu = true, .zerokyohi = true};
  const ComboCalcSwitches integerMinus{.Mainasu = true, .seisu = true};
  // Without Mainasu the sign is dropped, so "-5" shows 5. With seisu 2.6 rounds to 3, but 0.5 and
  // -2 show two decimals. With zerokyohi a zero becomes 1, and so does 0.0001 under seisu, which
  // would otherwise show as "0.00".
  const EnterCase cases[] = {
      {"10/4", plain, "2.5", 2.5},
      {"1+2*3", plain, "7", 7},
      {"", plain, "0", 0},
      {"", zero, "1", 1},
      {"0*5", zero, "1", 1},
      {"-5", plain, "5", 5},
      {"-5", minus, "-5", -5},
      {"2.6", integer, "3", 3},
      {"0.5", integer, "0.50", 0.5},
      {"0.9991", integer, "1", 1},
      {"0.0001", integer, "0.00", 0},
      {"0.0001", integerZero, "1", 1},
      {"-2", integerMinus, "-2.00", -2},
      {"1/3", plain, "0.333333333333333", 0.333333333333333},
      {"35@@30@36", plain, "35.51", 35.51},
      {"1/0", plain, "INF", std::numeric_limits<double>::infinity()},
      {"1/0", integer, "INF", std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t kai = 0;
    const auto r = ComboCalcEnter(QString::fromUtf8(c.text), c.sw, kai);
    EXPECT_EQ(r.text, QString::fromUtf8(c.shown));
    EXPECT_DOUBLE_EQ(r.Anser, c.Anser);
    // Without Wenter a press leaves the counter alone.
    EXPECT_EQ(kai, 0);
  }
}

TEST(ValueEval, NaNIsShownInTheGeneralFormat) {
  int32_t kai = 0;
  // Kept out of the table above because its EXPECT_DOUBLE_EQ fails for NaN on both sides. Even
  // with seisu set the text is neither rounded nor given decimals.
  const auto r = ComboCalcEnter(QStringLiteral("0/0"), {.seisu = true}, kai);
  EXPECT_EQ(r.text, QStringLiteral("NAN"));
  EXPECT_TRUE(std::isnan(r.Anser));
}

TEST(ValueEval, RepeatedEnterAlternatesBetweenValueAndThousandfold) {
  int32_t kai = 0;
  QString text = QStringLiteral("5");
  QStringList shown;
  for (int i = 0; i < 4; ++i) {
    // The shown text goes back in as the next input, and kai decides the step: at 0 the 5 stays,
    // at 1 it becomes 5000, at 2 it returns to 5, at 3 it is 5000 again.
    text = ComboCalcEnter(text, {.Wenter = true}, kai).text;
    shown << text;
  }
  EXPECT_EQ(shown, (QStringList{"5", "5000", "5", "5000"}));
  EXPECT_EQ(kai, 4);
  // A zero is left alone but still counts.
  kai = 1;
  EXPECT_EQ(ComboCalcEnter(QStringLiteral("0"), {.Wenter = true}, kai).text, QStringLiteral("0"));
  EXPECT_EQ(kai, 2);
}

TEST(ValueEval, OlderBoxEnterKeepsSignAndGeneralFormat) {
  int32_t kai = 0;
  EXPECT_EQ(CustomCombocalcEnter(QStringLiteral("-5"), false, kai).text, QStringLiteral("5"));
  // This minus stands between two operands and subtracts, unlike the leading one above, which is
  // skipped.
  EXPECT_EQ(CustomCombocalcEnter(QStringLiteral("2-5"), false, kai).text, QStringLiteral("-3"));
  EXPECT_EQ(CustomCombocalcEnter(QStringLiteral("0"), false, kai).Anser, 0.0);
  // Shows 7 only because the three calls with false left kai at 0; had they counted, it would be
  // odd here and the text would be 7000.
  EXPECT_EQ(CustomCombocalcEnter(QStringLiteral("7"), true, kai).text, QStringLiteral("7"));
  EXPECT_EQ(CustomCombocalcEnter(QStringLiteral("7"), true, kai).text, QStringLiteral("7000"));
}

TEST(ValueEval, HistoryKeepsFifteenNewestWithoutDuplicates) {
  QStringList items;
  for (int i = 1; i <= 16; ++i) HistoryCommit(items, QString::number(i));
  // Stops the test on a wrong size, since first() and last() must not be called on an empty list.
  ASSERT_EQ(items.size(), kValueBoxHistoryMax);
  EXPECT_EQ(items.first(), QStringLiteral("16"));
  EXPECT_EQ(items.last(), QStringLiteral("2"));  // "1" dropped

  // Moves an existing entry to the front, so nothing is pushed out and the size stays 15.
  HistoryCommit(items, QStringLiteral("10"));
  EXPECT_EQ(items.size(), 15);
  EXPECT_EQ(items.first(), QStringLiteral("10"));
  EXPECT_EQ(items.count(QStringLiteral("10")), 1);

  // Comparison is exact: "10.0" is another text.
  HistoryCommit(items, QStringLiteral("10.0"));
  EXPECT_EQ(items.count(QStringLiteral("10")), 1);

  // A loaded list of 20 loses only one item per commit.
  QStringList loaded;
  for (int i = 0; i < 20; ++i) loaded << QStringLiteral("t%1").arg(i);
  // Makes 21 items and drops the last, t19, rather than cutting the list down to fifteen.
  HistoryCommit(loaded, QStringLiteral("new"));
  EXPECT_EQ(loaded.size(), 20);
  EXPECT_EQ(loaded.first(), QStringLiteral("new"));
  EXPECT_EQ(loaded.last(), QStringLiteral("t18"));

  // Duplicates already in a loaded list all go.
  QStringList dup{"a", "b", "a", "a"};
  HistoryCommit(dup, QStringLiteral("a"));
  EXPECT_EQ(dup, (QStringList{"a", "b"}));
}

struct SplitCase {
  const char* text;
  bool zerokyohi;
  const char* b;
  const char* h;
  const char* textAfter;
};

TEST(ValueEval, PairSplitting) {
  // Both "," and ".." separate, a single value serves for both parts, and a third part is ignored.
  // With zerokyohi a part that is "0" after trimming becomes "1"; this compares text, so "0.0"
  // stays. Only the first part's replacement reaches the text: "0,5" turns into "1,5", while "5,0"
  // keeps its 0 although SAnser_H is 1.
  const SplitCase cases[] = {
      {"1800,900", false, "1800", "900", "1800,900"},
      {"1800..900", false, "1800", "900", "1800..900"},
      {"5", false, "5", "5", "5"},
      {"", false, "0", "0", "0,0"},
      {"", true, "1", "1", "1,1"},
      {"1,2,3", false, "1", "2", "1,2,3"},
      {"0,5", true, "1", "5", "1,5"},
      {"5,0", true, "5", "1", "5,0"},
      {" 0 ,7", true, "1", "7", "1,7"},
      {"0.0,5", true, "0.0", "5", "0.0,5"},
      {"0", true, "1", "1", "1,0"},
      {"910*2,455+5", false, "910*2", "455+5", "910*2,455+5"},
      {",4", false, "", "4", ",4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PairParts p = Atai_Bunkatu(QString::fromUtf8(c.text), c.zerokyohi);
    EXPECT_EQ(p.SAnser_B, QString::fromUtf8(c.b));
    EXPECT_EQ(p.SAnser_H, QString::fromUtf8(c.h));
    EXPECT_EQ(p.text, QString::fromUtf8(c.textAfter));
  }
}

TEST(ValueEval, PairPartsAreExpressionsWithoutSpecialForms) {
  EXPECT_EQ(EvalPairPart(QString()), 0.0);
  EXPECT_EQ(EvalPairPart(QStringLiteral("910*2")), 1820.0);
  EXPECT_TRUE(std::isnan(EvalPairPart(QStringLiteral("//1"))));
  // Without the @@ form, reading ends at the first @.
  EXPECT_EQ(EvalPairPart(QStringLiteral("35@@30")), 35.0);
  EXPECT_EQ(FormatPair(1820, 460), QStringLiteral("1820,460"));
  // Negative zero must not print as "-0".
  EXPECT_EQ(FormatPair(-0.0, 3), QStringLiteral("0,3"));
}

}  // namespace
}  // namespace kelvo
