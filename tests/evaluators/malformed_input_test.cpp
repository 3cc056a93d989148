// Hostile and malformed input for every evaluator: each gives its failure value or text,
// never a crash, a hang or a sanitizer report (deep nesting included).
#include "evaluators/arithmetic_evaluator.h"
#include "evaluators/calculation_sheet.h"
#include "evaluators/formula_evaluator.h"

#include "support/qstring_print.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QString Repeat(const char* unit, int n) { return QString(QLatin1String(unit)).repeated(n); }

TEST(MalformedInput, FormulaEvaluatorTable) {
  const QString divMsg = QStringLiteral("/ 使用部分に分母が０の計算式が有ります。\r\n結果は999999の値で処理します");
  struct Case {
    QString text;
    double value;
    int messages;
  };
  const Case cases[] = {
      {QString(), TGPcalc::kFailure, 0},
      {QStringLiteral("   "), TGPcalc::kFailure, 0},
      {QStringLiteral("{2+3"), 5, 0},                  // an unclosed brace is dropped at the end
      {QStringLiteral("2+3}"), TGPcalc::kFailure, 0},  // a closing brace without an opening one
      {QStringLiteral("}{"), TGPcalc::kFailure, 0},   // braces become ")(" only after the ")(" test
      {QStringLiteral("5/0"), 999999, 1},
      {QStringLiteral("(5/0)/0"), 999999, 2},
      {QStringLiteral("foo(2)"), TGPcalc::kFailure, 0},
      {QStringLiteral("sqrt"), TGPcalc::kFailure, 0},
      {QStringLiteral("1e400"), TGPcalc::kFailure, 0},
      {QStringLiteral("1") + Repeat("0", 400), TGPcalc::kFailure, 0},
      {QStringLiteral("1e300*1e300"), TGPcalc::kFailure, 0},
      {QStringLiteral("9^9^9^9"), TGPcalc::kFailure, 0},  // (9^9)^9 is finite, ^9 again is not
      {QStringLiteral("nan"), TGPcalc::kFailure, 0},
      {QStringLiteral("inf"), TGPcalc::kFailure, 0},
      {QStringLiteral("++--**//"), TGPcalc::kFailure, 0},
      {QStringLiteral("|||"), TGPcalc::kFailure, 0},
      {QStringLiteral("\"12\""), TGPcalc::kFailure, 0},
      {Repeat("(", 100000), TGPcalc::kFailure, 0},
      {Repeat("(", 100000) + QStringLiteral("1") + Repeat(")", 100000), 1, 0},
      {Repeat(")", 100000), TGPcalc::kFailure, 0},
      {Repeat("-", 100001) + QStringLiteral("1"), TGPcalc::kFailure, 0},  // "+" signs without operands
      {Repeat("sqrt(", 50000) + QStringLiteral("4"), 1, 0},
      {Repeat("1+", 50000) + QStringLiteral("1"), 50001, 0},
      {QString(QChar(0xD800)) + QStringLiteral("1"), TGPcalc::kFailure, 0},  // a lone surrogate
  };
  const TGPcalc calc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.left(40).toStdString());
    ScopedScriptedDialogs shown;
    calc.Notices.clear();  // the text operations of the case before added theirs
    const double v = calc.GPcalc(c.text);
    if (c.value == TGPcalc::kFailure)
      EXPECT_EQ(v, c.value);
    else
      EXPECT_NEAR(v, c.value, 1e-9);
    EXPECT_TRUE(shown->shown.isEmpty());
    EXPECT_EQ(calc.Notices.size(), static_cast<size_t>(c.messages));
    for (const CalcNotice& m : calc.Notices) EXPECT_EQ(m.text, divMsg);
    // The text operations read a failed text as a string, never crash on it.
    (void)calc.TPcalc2(c.text);
    (void)calc.TPcalc3(c.text);
    (void)calc.TPcalc4(c.text);
  }
}

TEST(MalformedInput, ArithmeticEvaluatorTable) {
  const std::pair<QString, double> cases[] = {
      {QString(), 0},
      {QStringLiteral("{2+3"), 5},
      {QStringLiteral("2+3}"), 5},  // reading stops at the brace
      {QStringLiteral("5/0"), 0},
      {QStringLiteral("1+5/(2-2)"), 0},
      {QStringLiteral("1.2.3"), 0},
      {QStringLiteral("sqrt(4)"), 0},
      {QStringLiteral("SQRT(4)"), 0},
      {QStringLiteral("1") + Repeat("0", 400), 0},  // beyond the double range
      {Repeat("(", 100000), 0},
      {Repeat("(", 100000) + QStringLiteral("1") + Repeat(")", 100000), 0},  // deeper than allowed
      {Repeat("(", kArithMaxDepth) + QStringLiteral("7") + Repeat(")", kArithMaxDepth), 7},
      {Repeat(")", 100000), 0},
      {Repeat("1+", 100000) + QStringLiteral("1"), 100001},
      {Repeat("-", 100000), 0},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text.left(40).toStdString());
    EXPECT_DOUBLE_EQ(EvalArithmetic(text), value);
  }
}

TEST(MalformedInput, CalculationSheetTable) {
  struct Case {
    QString line;
    QString out;
    bool ng;
  };
  const Case cases[] = {
      {QStringLiteral("[a: 1 ="), QStringLiteral("[a: 1 =1"), false},  // a label without "]" names nothing
      {QStringLiteral("]a[: 2 ="), QStringLiteral("]a[: 2 =2"), false},
      {QStringLiteral("[b]: max{1,2 ="), QStringLiteral("[b]: max{1,2 =0"), true},  // no "}": no function
      {QStringLiteral("[c]: }{ ="), QStringLiteral("[c]: }{ ="), true},
      {QStringLiteral("{"), QStringLiteral("{"), false},
      {QStringLiteral("}"), QStringLiteral("}"), false},
      {QStringLiteral("="), QStringLiteral("=0"), true},
      {QStringLiteral(":"), QStringLiteral(":"), false},
      {QStringLiteral(";;;"), QStringLiteral(";;;"), false},
      {QStringLiteral("Σ"), QStringLiteral("Σ"), false},
      {QStringLiteral("<"), QStringLiteral("< NG"), true},
      {QStringLiteral("[d]: 5/0 ="), QStringLiteral("[d]: 5/0 =999999"), false},
      {QStringLiteral("[e]: foo(2) ="), QStringLiteral("[e]: foo(2) =0"), true},
      {QStringLiteral("[f]: 1e400 ="), QStringLiteral("[f]: 1e400 =0"), true},
      {QStringLiteral("[g]: if{3>2 and, 1} ="), QStringLiteral("[g]: if{3>2 and, 1} =0"), true},
      {QStringLiteral("[h]: ") + Repeat("(", 100000) + QStringLiteral(" ="),
       QStringLiteral("[h]: ") + Repeat("(", 100000) + QStringLiteral(" =0"), true},
      {QStringLiteral("[i]: max{") + Repeat("(", 100000) + QStringLiteral("} ="),
       QStringLiteral("[i]: max{") + Repeat("(", 100000) + QStringLiteral("} =0"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.left(40).toStdString());
    ScopedScriptedDialogs shown;
    Tprogcalc sheet;
    sheet.calc({c.line}, 3, 0);
    ASSERT_EQ(sheet.Fkekalist.size(), 1);
    EXPECT_EQ(sheet.Fkekalist[0], c.out);
    EXPECT_EQ(sheet.FNG_Han, c.ng);
  }
}

TEST(MalformedInput, SheetVariablesCannotRecurse) {
  // A variable whose value names another variable is substituted once per name, in list order.
  Tprogcalc sheet;
  sheet.calc({QStringLiteral("[a]: 1 ="), QStringLiteral("[b]: [a]+[zz] ="), QStringLiteral("[zz]: 2 =")}, 3, 0);
  EXPECT_EQ(sheet.Fkekalist, (QStringList{"[a]: 1 =1", "[b]: [a]+[zz] =0", "[zz]: 2 =2"}));
  EXPECT_TRUE(sheet.FNG_Han);
}

}  // namespace
}  // namespace kelvo
