// Throughput of laying out and measuring texts: a plain mixed text as every repaint lays it out,
// and long texts full of in-text codes.
#include "text/text_layout.h"
#include "text/text_measure.h"

#include <benchmark/benchmark.h>

namespace {

kelvo::Rmoziretu2 BenchStyle() {
  kelvo::Rmoziretu2 s;
  s.Haba = 30;
  s.takasa = 40;
  s.Pitch = 5;
  return s;
}

void BM_LayoutPlainText(benchmark::State& state) {
  kelvo::TMoziViewobj view;
  const QString text = QString::fromUtf8("平面図 S=1/100 (A-101) 鉄骨造3階建");
  const kelvo::Rmoziretu2 style = BenchStyle();
  for (auto _ : state) {
    view.inp(10, 20, text, 30, style, 0);
    benchmark::DoNotOptimize(view.FMoziv.data());
  }
  state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LayoutPlainText);

void BM_LayoutManyCodes(benchmark::State& state) {
  kelvo::TMoziViewobj view;
  QString text;
  for (int64_t i = 0; i < state.range(0); ++i) text += QStringLiteral("m^u2H^d2a^Bb");
  const kelvo::Rmoziretu2 style = BenchStyle();
  for (auto _ : state) {
    view.inp(0, 0, text, 0, style, 0);
    benchmark::DoNotOptimize(view.FMoziv.data());
  }
  state.SetItemsProcessed(state.iterations() * text.size());
  // The cost of one character (CPU time), which stays flat as the text grows when the layout is linear.
  state.counters["per_char"] = benchmark::Counter(static_cast<double>(text.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
// 120, 1,200, 12,000 and 120,000 characters.
BENCHMARK(BM_LayoutManyCodes)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

void BM_MeasureWithOverride(benchmark::State& state) {
  kelvo::TMoziViewobj view;
  const QString text = QString::fromUtf8("記号A-1 通り芯##35/40/5/0/0/0");
  const kelvo::Rmoziretu2 style = BenchStyle();
  for (auto _ : state) benchmark::DoNotOptimize(kelvo::MoziMeasure(view, text, style, 0, 1, 2, 45));
}
BENCHMARK(BM_MeasureWithOverride);

}  // namespace
