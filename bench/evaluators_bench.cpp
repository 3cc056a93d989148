// Throughput of the evaluators as the text tools and calculation sheets call them: typed
// formulas, plain arithmetic and a sheet of a few hundred lines.
#include "evaluators/arithmetic_evaluator.h"
#include "evaluators/calculation_sheet.h"
#include "evaluators/formula_evaluator.h"

#include <benchmark/benchmark.h>

namespace kelvo {
namespace {

void BM_FormulaTyped(benchmark::State& state) {
  const TGPcalc calc;
  const QString formula = QStringLiteral("１２×(３.５＋{2^3}÷4)-_sin(30)*1,000");
  for (auto _ : state) benchmark::DoNotOptimize(calc.GPcalc(formula));
}
BENCHMARK(BM_FormulaTyped);

void BM_ArithmeticPlain(benchmark::State& state) {
  const QString text = QStringLiteral("(12+3)*2-1,000÷4+{7.5x2}");
  for (auto _ : state) benchmark::DoNotOptimize(EvalArithmetic(text));
}
BENCHMARK(BM_ArithmeticPlain);

void BM_SheetOfLines(benchmark::State& state) {
  QStringList lines;
  for (int i = 0; i < state.range(0); ++i) {
    lines << QStringLiteral("[a%1]: %1*2.5 =").arg(i) << QStringLiteral("[b%1]: [a%1]/3 = < 1000").arg(i)
          << QStringLiteral("%1").arg(i + 1);
    if (i % 10 == 9) lines << QStringLiteral("[s%1]: Σ =").arg(i);
  }
  for (auto _ : state) {
    Tprogcalc sheet;
    sheet.calc(lines, 3, 0);
    benchmark::DoNotOptimize(sheet.Fkekalist);
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_SheetOfLines)->Arg(10)->Arg(100);

}  // namespace
}  // namespace kelvo
