// The formula evaluator: the formulas users type, its failure values, its messages and the
// rounding of every intermediate value to 15 significant digits.
#include "evaluators/formula_evaluator.h"

#include "platform/gui/dialogs.h"
#include "text/text_placeholders.h"

#include <QDateTime>
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr double kFail = TGPcalc::kFailure;

struct FormulaCase {
  const char16_t* formula;
  double value;        // GPcalc
  const char16_t* message;  // the one note returned, or nullptr for none
};

const char16_t kDivMsg[] = u"/ 使用部分に分母が０の計算式が有ります。\r\n結果は999999の値で処理します";
const char16_t kRootMsg[] = u"√()内にﾏｲﾅｽ値があります。\r\n結果はﾌﾟﾗｽ値の値で処理します";

TEST(FormulaEvaluator, FormulaTable) {
  const FormulaCase cases[] = {
      // What users type: full-width, blanks, an old result, commas, percent, braces, signs.
      {u"１２＋３", 15, nullptr},
      {u"12 + 3", 15, nullptr},
      {u"12+3=99", 15, nullptr},
      {u"12+3＝99", 15, nullptr},
      {u"1,000×2", 2000, nullptr},
      {u"1,000x2", 2000, nullptr},
      {u"3X4", 12, nullptr},
      {u"50%", 50, nullptr},
      {u"{2+3}÷5", 1, nullptr},
      {u"12&34", 46, nullptr},
      {u"-5+2", -3, nullptr},
      {u"+5", 5, nullptr},
      {u"2*(-3)", -6, nullptr},
      {u"5--3", 8, nullptr},
      {u"5+-3", 2, nullptr},
      {u"6/-2", -3, nullptr},
      {u"2^-1", 0.5, nullptr},
      {u"2*-sqrt(4)", -4, nullptr},
      {u"√(16)", 4, nullptr},
      {u"sqrt(-9)", 3, kRootMsg},
      {u"2^3^2", 64, nullptr},
      {u"8/2/2", 2, nullptr},
      {u"2+3*4", 14, nullptr},
      {u"2^sqrt(4)", kFail, nullptr},
      {u"2*π", 6.28318530717958, nullptr},
      {u"pi", 3.14159265358979, nullptr},
      // Functions.
      {u"_sin(30)", 0.5, nullptr},
      {u"_cos(60)", 0.5, nullptr},
      {u"_tan(45)", 1, nullptr},
      {u"sin(30)", -0.988031624092862, nullptr},
      {u"sec(0)", 1, nullptr},
      {u"sech(0)", 1, nullptr},
      {u"abs(-7)", 7, nullptr},
      {u"-abs(7)", -7, nullptr},
      {u"lna(1)", 0, nullptr},
      {u"e_p(0)", 1, nullptr},
      {u"loga(8)", 3, nullptr},
      {u"logb(1000)", 3, nullptr},
      {u"round(2.5)", 2, nullptr},
      {u"round(3.5)", 4, nullptr},
      {u"-round(3.5)", -4, nullptr},
      {u"a_sin(1)", 1.5707963267949, nullptr},
      {u"a_cos(1)", 0, nullptr},
      {u"a_tan(1)", 0.785398163397448, nullptr},
      {u"a_sec(1)", 0, nullptr},
      {u"a_sinh(0)", 0, nullptr},
      {u"a_cosh(1)", 0, nullptr},
      {u"a_tanh(0)", 0, nullptr},
      {u"a_sech(1)", 0, nullptr},
      {u"sinh(0)", 0, nullptr},
      {u"cosh(0)", 1, nullptr},
      {u"tanh(0)", 0, nullptr},
      {u"cotan(1)", 0.642092615934331, nullptr},
      {u"degtorad(180)", 3.14159265358979, nullptr},
      {u"radtodeg(pi)", 180, nullptr},
      {u"gradtorad(200)", 3.14159265358979, nullptr},
      {u"radtograd(pi)", 200, nullptr},
      {u"2sin(30)", kFail, nullptr},
      // Domain rules.
      {u"a_tan(2)", kFail, u"a_tan(x)関数は-1≦x≧1の範囲内でなければなりません"},
      {u"a_sin(-2)", kFail, u"a_sin(x)関数は-1≦x≧1の範囲内でなければなりません"},
      {u"a_cos(1.5)", kFail, u"a_cos(x)関数は-1≦x≧1の範囲内でなければなりません"},
      {u"a_sec(0.5)", kFail, u"a_cec(x)関数はx≧1の範囲内でなければなりません"},
      {u"a_cosh(0.5)", kFail, u"a_cosh(x)関数は1≦xでなければなりません"},
      {u"a_tanh(2)", kFail, u"a_tanh(x)関数は-1≦x≧1の範囲内でなければなりません"},
      {u"cotan(0)", kFail, u"cotan(x)関数はx≠0でなければなりません"},
      {u"-a_tan(2)", kFail, u"a_tan(x)関数は-1≦x≧1の範囲内でなければなりません"},
      // Non-finite intermediate values fail.
      {u"lna(0)", kFail, nullptr},
      {u"logb(-1)", kFail, nullptr},
      {u"a_tanh(1)", kFail, nullptr},
      {u"(0-8)^0.5", kFail, nullptr},
      {u"10^400", kFail, nullptr},
      // Division by zero goes on with ±999999.
      {u"5/0", 999999, kDivMsg},
      {u"-5/0", -999999, kDivMsg},
      {u"0/0", -999999, kDivMsg},
      {u"5/0+1", 1000000, kDivMsg},
      // Parentheses and the ")(" rule.
      {u"(2+3", 5, nullptr},
      {u"(1+2)(3+4)", 0, nullptr},
      {u"(1+2) (3+4)", 7, nullptr},
      {u"2(3)", 3, nullptr},
      {u"(1+2)(3+4)=5", 0, nullptr},
      {u"5=(1+2)(3+4)", 5, nullptr},
      // No formula.
      {u"", kFail, nullptr},
      {u"abc", kFail, nullptr},
      {u"5+", kFail, nullptr},
      {u"2)", kFail, nullptr},
      {u"()", kFail, nullptr},
      {u"month()", kFail, nullptr},
      {u"-999999999", kFail, nullptr},
      // Exponents and rounding.
      {u"1e5", 100000, nullptr},
      {u"1e-5", kFail, nullptr},
      {u"1/3*3", 0.999999999999999, nullptr},
      {u"1e20*10", 1e21, nullptr},       // stacked as "1E21" and read back
      {u"0.00001*2", 0.00002, nullptr},  // stacked as "2E-5"
      {u"1e20*10/1e21", 1, nullptr},
      {u"0.1+0.2", 0.3, nullptr},
  };
  for (const auto& c : cases) {
    const QString formula = QString::fromUtf16(c.formula);
    SCOPED_TRACE(formula.toStdString());
    ScopedScriptedDialogs shown;
    const TGPcalc calc;
    const double v = calc.GPcalc(formula);
    if (c.value == kFail || c.value == 0)
      EXPECT_EQ(v, c.value);
    else
      EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-14);
    // The note is returned for the caller to show in a plain box; the evaluator shows nothing.
    if (c.message)
      EXPECT_EQ(calc.Notices, (CalcNotices{{CalcNotice::Kind::Information, QString::fromUtf16(c.message)}}));
    else
      EXPECT_TRUE(calc.Notices.empty()) << calc.Notices.front().text.toStdString();
    EXPECT_TRUE(shown->shown.isEmpty()) << shown->shown.join('|').toStdString();
    EXPECT_EQ(calc.GPcalc2(formula), v == kFail ? 0.0 : v);
  }
}

TEST(FormulaEvaluator, NotesGatherInOrderAcrossEvaluations) {
  // One evaluator keeps the notes of every evaluation until its caller clears them; a formula
  // meeting two conditions gives two notes, in the order met.
  const TGPcalc calc;
  EXPECT_EQ(calc.GPcalc(QStringLiteral("sqrt(-4)/0")), 999999);
  EXPECT_EQ(calc.GPcalc(QStringLiteral("a_sin(2)")), kFail);
  EXPECT_EQ(calc.GPcalc(QStringLiteral("-cotan(0)")), kFail);
  const auto note = [](const QString& t) { return CalcNotice{CalcNotice::Kind::Information, t}; };
  EXPECT_EQ(calc.Notices, (CalcNotices{note(QString::fromUtf16(kRootMsg)), note(QString::fromUtf16(kDivMsg)),
                                        note(QStringLiteral("a_sin(x)関数は-1≦x≧1の範囲内でなければなりません")),
                                        note(QStringLiteral("cotan(x)関数はx≠0でなければなりません"))}));
  EXPECT_EQ(TGPcalc::NegativeRootText(), QString::fromUtf16(kRootMsg));
  EXPECT_EQ(TGPcalc::DivisionByZeroText(), QString::fromUtf16(kDivMsg));
}

TEST(FormulaEvaluator, IntermediateValuesKeepFifteenDigits) {
  // 1/3 is stacked as 0.333333333333333, so the product is not 1.
  EXPECT_EQ(TGPcalc().GPcalc(QStringLiteral("1/3*3")), 0.999999999999999);
  EXPECT_EQ(TGPcalc().TPcalc(QStringLiteral("2/3")), QStringLiteral("0.666666666666667"));
}

TEST(FormulaEvaluator, TokensAndPostfix) {
  QString n;
  ASSERT_TRUE(TGPcalc::Normalize(QStringLiteral("2*-sqrt(4)"), n));
  EXPECT_EQ(TGPcalc::Tokenize(n), (QStringList{"2", "*", "-sqrt", "(", "4", ")"}));
  ASSERT_TRUE(TGPcalc::Normalize(QStringLiteral("6/-2"), n));
  EXPECT_EQ(TGPcalc::Tokenize(n), (QStringList{"6", "/", "-2"}));
  ASSERT_TRUE(TGPcalc::Normalize(QStringLiteral("1e-5"), n));
  EXPECT_EQ(TGPcalc::Tokenize(n), (QStringList{"1", "e", "-", "5"}));
  EXPECT_FALSE(TGPcalc::Normalize(QStringLiteral("(1)(2)"), n));

  QStringList postfix;
  ASSERT_TRUE(TGPcalc::ToPostfix({"2", "^", "3", "^", "2"}, postfix));
  EXPECT_EQ(postfix, (QStringList{"2", "3", "^", "2", "^"}));
  EXPECT_FALSE(TGPcalc::ToPostfix({"2", ")"}, postfix));

  EXPECT_EQ(TGPcalc::TokenRank(")"), 1);
  EXPECT_EQ(TGPcalc::TokenRank("&"), 2);
  EXPECT_EQ(TGPcalc::TokenRank("/"), 3);
  EXPECT_EQ(TGPcalc::TokenRank("-a_cosh"), 4);
  EXPECT_EQ(TGPcalc::TokenRank("radtograd"), 4);
  EXPECT_EQ(TGPcalc::TokenRank("("), 5);
  EXPECT_EQ(TGPcalc::TokenRank("-2"), 6);
  EXPECT_EQ(TGPcalc::TokenRank("2sin"), 6);
}

struct TextCase {
  const char16_t* input;
  const char16_t* tpcalc;
  const char16_t* tpcalc2;
  const char16_t* tpcalc3;
  const char16_t* tpcalck;
};

TEST(FormulaEvaluator, TextOperationsTable) {
  const TextCase cases[] = {
      {u"10*2", u"20", u"20", u"10*2", u"20"},
      {u"abc", u"0", u"abc", u"abc", u"abc"},
      {u"12&34", u"46", u"46", u"12&34", u"46"},
      {u"\"ab\"&\"cd\"", u"0", u"abcd", u"ab&cd", u"ab&cd"},
      {u"\"ab\"+\"cd\"", u"0", u"ab+cd", u"abcd", u"abcd"},
      {u"\"W\"&\"\"&\"1\"", u"0", u"W1", u"W&&1", u"W&&1"},
      {u"1/3", u"0.333333333333333", u"0.333333333333333", u"1/3", u"0.333333333333333"},
  };
  const TGPcalc calc;
  for (const auto& c : cases) {
    const QString in = QString::fromUtf16(c.input);
    SCOPED_TRACE(in.toStdString());
    EXPECT_EQ(calc.TPcalc(in), QString::fromUtf16(c.tpcalc));
    EXPECT_EQ(calc.TPcalc2(in), QString::fromUtf16(c.tpcalc2));
    EXPECT_EQ(calc.TPcalc3(in), QString::fromUtf16(c.tpcalc3));
    EXPECT_EQ(calc.TPcalck(in), QString::fromUtf16(c.tpcalck));
  }
}

TEST(FormulaEvaluator, DisplayTextTable) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"(0+5)", u"+5"},
      {u"(0.5)", u"(0.5)"},
      {u"\"ab\"&\"cd\"", u"ab+cd"},
      {u"(0-3)*(2)", u"-3*(2"},  // every ")" goes once "(0" was found
      {u"a(0", u"a"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(TGPcalc().TPcalc4(QString::fromUtf16(in)), QString::fromUtf16(out));
}

TEST(FormulaEvaluator, DateFunctionsReadTheClock) {
  const TGPcalc calc;
  // Retry once when the clock crosses a minute while we look.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const QDateTime before = QDateTime::currentDateTime();
    const double month = calc.GPcalc(QStringLiteral("month(0)"));
    const double day = calc.GPcalc(QStringLiteral("day(0)"));
    const double year = calc.GPcalc(QStringLiteral("year(0)"));
    const double era = calc.GPcalc(QStringLiteral("year(1)"));
    const double hour24 = calc.GPcalc(QStringLiteral("hour(0)"));
    const double hour12 = calc.GPcalc(QStringLiteral("hour(1)"));
    const double minute = calc.GPcalc(QStringLiteral("minutes(0)"));
    const QDateTime after = QDateTime::currentDateTime();
    if (before.time().minute() != after.time().minute()) continue;
    EXPECT_EQ(month, before.date().month());
    EXPECT_EQ(day, before.date().day());
    EXPECT_EQ(year, before.date().year());
    EXPECT_EQ(era, JapaneseEraYear(before.date()));
    EXPECT_EQ(hour24, before.time().hour());
    const int h = before.time().hour();
    EXPECT_EQ(hour12, h > 12 ? h - 12 : h);
    EXPECT_EQ(minute, before.time().minute());
    break;
  }
}

}  // namespace
}  // namespace kelvo
