// Committing a copy buffer of 100,000 mixed elements into a drawing: a plain move, a turn with
// scaling, and a mirror across an oblique line.
#include "bench_support.h"
#include "store/element_store.h"

#include <benchmark/benchmark.h>

namespace kelvo {
namespace {

constexpr int kElements = 100000;

// A buffer of 60 % lines, 15 % circles, 15 % texts (each its own string) and 10 % points over a
// 1000 x 700 sheet, groups and layers in turn.
void FillBuffer(Tdrawinp& st) {
  bench::DrawingMix mix;
  mix.seed = 99;
  mix.layers = bench::DrawingMix::Layers::ByIndex;
  bench::RandomDrawing drawing(mix);
  st.FCopydata.reserve(kElements);
  for (int i = 0; i < kElements; ++i) {
    st.FCopydata.push_back(drawing.Next(i, [&](int n) {
      st.FDDStrList.append(QStringLiteral("text %1").arg(n));
      return static_cast<int32_t>(st.FDDStrList.size() - 1);
    }));
  }
}

template <class Commit>
void Run(benchmark::State& state, Commit commit) {
  Tdrawinp st;
  FillBuffer(st);
  for (auto _ : state) {
    state.PauseTiming();
    st.cls();
    state.ResumeTiming();
    commit(st);
    benchmark::DoNotOptimize(st.Fdata.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_CopyCommitMove(benchmark::State& state) {
  Run(state, [](Tdrawinp& st) { st.Copy_Mainadd(25, 40, 0, 125, 140, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false); });
}
BENCHMARK(BM_CopyCommitMove)->Unit(benchmark::kMillisecond);

void BM_CopyCommitTurnAndScale(benchmark::State& state) {
  Run(state, [](Tdrawinp& st) {
    st.Copy_Mainadd(25, 40, 0, 125, 140, 33, 0, 1.5, 0.75, 1, 3, 4, true, 0, true, false);
  });
}
BENCHMARK(BM_CopyCommitTurnAndScale)->Unit(benchmark::kMillisecond);

void BM_CopyCommitMirror(benchmark::State& state) {
  Run(state, [](Tdrawinp& st) { st.Copy_Hantenadd(0, 0, 300, 200, 0); });
}
BENCHMARK(BM_CopyCommitMirror)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
