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

// A sheet of labelled lines, each making a variable the next one reads, with a number line and
// a sum every ten groups: `groups` groups, or more until it has `lines` lines.
QStringList SheetLines(int groups, qsizetype lines = 0) {
  QStringList out;
  for (int i = 0; i < groups || out.size() < lines; ++i) {
    out << QStringLiteral("[a%1]: %1*2.5 =").arg(i) << QStringLiteral("[b%1]: [a%1]/3 = < 1000").arg(i)
        << QStringLiteral("%1").arg(i + 1);
    if (i % 10 == 9) out << QStringLiteral("[s%1]: Σ =").arg(i);
  }
  return out;
}

void RunSheet(benchmark::State& state, const QStringList& lines) {
  for (auto _ : state) {
    Tprogcalc sheet;
    sheet.calc(lines, 3, 0);
    benchmark::DoNotOptimize(sheet.Fkekalist);
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
}

void BM_SheetOfLines(benchmark::State& state) { RunSheet(state, SheetLines(int(state.range(0)))); }
BENCHMARK(BM_SheetOfLines)->Arg(10)->Arg(100);

// A sheet of 8k to 64k lines: the time per line stays flat when the look-ups and the
// substitution do not grow with the number of variables.
void BM_SheetGrowth(benchmark::State& state) { RunSheet(state, SheetLines(0, state.range(0))); }
BENCHMARK(BM_SheetGrowth)->RangeMultiplier(2)->Range(8192, 65536)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
