// The plain arithmetic evaluator: its reading rules, the texts it gives 0 for, and calls that
// must not disturb each other.
#include "evaluators/arithmetic_evaluator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kelvo {
namespace {

TEST(ArithmeticEvaluator, ArithmeticTable) {
  const std::pair<const char16_t*, double> cases[] = {
      {u"12+3", 15},
      {u"12 + 3 * 2", 18},
      {u"(12+3)*2", 30},
      {u"1,000×2", 2000},
      {u"{2+3}÷5", 1},
      {u"3X4", 12},
      {u"3x4", 12},
      {u"12+3=15", 327},  // "=" is removed, not cut
      {u"1..5", 0},
      {u"", 0},
      {u"12abc", 12},
      {u"12A", 0},
      {u"2+12Z", 0},
      {u"ｱ5", 0},
      {u"5ｱ", 0},
      {u"2*", 0},
      {u"(2+3", 5},
      {u"-5", -5},
      {u"(-3)", -3},
      {u"2*-3", -3},
      {u"+5", 5},
      {u"+(2+3)*2", 10},
      {u"1.5*2", 3},
      {u".5+.5", 1},
      {u"10/4", 2.5},
      {u"8/2/2", 2},
      {u"１２", 0},  // full-width digits are not read
      {u"((2))", 2},
  };
  for (const auto& [text, value] : cases) {
    const QString t = QString::fromUtf16(text);
    SCOPED_TRACE(t.toStdString());
    EXPECT_DOUBLE_EQ(EvalArithmetic(t), value);
  }
}

TEST(ArithmeticEvaluator, CallsOnSeveralThreadsKeepTheirOwnPosition) {
  // Each call holds its own parse state: concurrent calls give each their own value.
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &wrong] {
      const QString text = QStringLiteral("(%1+1)*2+%1").arg(t);
      for (int i = 0; i < 2000; ++i)
        if (EvalArithmetic(text) != (t + 1) * 2 + t) ++wrong[t];
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << t;
}

}  // namespace
}  // namespace kelvo
