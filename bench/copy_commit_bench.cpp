// Committing a copy buffer of 100,000 mixed elements into a drawing: a plain move, a turn with
// scaling, and a mirror across an oblique line.
#include "store/element_store.h"

#include <benchmark/benchmark.h>

#include <random>

namespace kelvo {
namespace {

constexpr int kElements = 100000;

// A buffer of 60 % lines, 15 % arcs, 15 % texts and 10 % points over a 1000 x 700 sheet.
void FillBuffer(Tdrawinp& st) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> x(0, 1000), y(0, 700), len(-15, 15), u(0, 1);
  st.FCopydata.reserve(kElements);
  for (int i = 0; i < kElements; ++i) {
    Rdata d;
    d.typ = 1;
    d.col = 1;
    d.glp = static_cast<uint8_t>(i % 16);
    d.lay = static_cast<uint8_t>((i / 16) % 16);
    const double p = u(rng), px = x(rng), py = y(rng);
    if (p < 0.60) {
      d.ztyp = DrSen;
      d.x1 = px, d.y1 = py, d.x2 = px + len(rng), d.y2 = py + len(rng);
    } else if (p < 0.75) {
      d.ztyp = Dren;
      d.ex1 = px, d.ey1 = py, d.r = 1 + std::abs(len(rng)), d.henpei = 1;
    } else if (p < 0.90) {
      d.ztyp = DrMozi;
      st.FDDStrList.append(QStringLiteral("text %1").arg(i));
      d.s = static_cast<int32_t>(st.FDDStrList.size() - 1);
      d.mx1 = px, d.my1 = py, d.mx2 = px + 12, d.my2 = py;
    } else {
      d.ztyp = DrTen;
      d.tx1 = px, d.ty1 = py;
    }
    st.FCopydata.push_back(d);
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
