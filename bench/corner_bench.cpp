// Cost of one corner, chamfer and division as the editing commands ask for them: an object
// created, loaded with its picks, computed and read back.
#include "calc_objects/corner.h"
#include "calc_objects/division.h"

#include <benchmark/benchmark.h>

namespace kelvo {
namespace {

void BM_CornerOfTwoLines(benchmark::State& state) {
  for (auto _ : state) {
    Ttremingobj o(5, 1, 1, 5, 0.1, 0);
    o.Seninput(-10, 0, 10, 0.5, 1, 1, 0, 0, 0);
    o.Seninput(0.3, -10, 0, 10, 1, 1, 0, 0, 1);
    o.KeisanSen();
    benchmark::DoNotOptimize(o.FKekasendata);
  }
}
BENCHMARK(BM_CornerOfTwoLines);

void BM_CornerOfTwoCircles(benchmark::State& state) {
  for (auto _ : state) {
    Ttremingobj o(7.07, 7.07, 2.93, 7.07, 0.1, 1);
    o.Eninput(0, 0, 10, 1, 0, 90, 0, 1, 1, 0, 0, 0);
    o.Eninput(10, 0, 10, 1, 90, 180, 0, 1, 1, 0, 0, 1);
    o.KeisanEnEn();
    benchmark::DoNotOptimize(o.FKekaendata);
  }
}
BENCHMARK(BM_CornerOfTwoCircles);

// Chamfer kinds: 0 straight, 2 fillet by set-back (mirrored arc), 4 L notch, 5 fillet by radius.
void BM_Chamfer(benchmark::State& state) {
  const auto kind = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    Ttremingobj o(5, 0.5, 0.5, 5, 0.5, 0);
    o.MentoriB = 3;  // the L notch's sizes
    o.MentoriD = 2;
    o.Seninput(10, 0, 0, 0, 1, 1, 0, 0, 0);
    o.Seninput(0, 10, 0, 0, 1, 1, 0, 0, 1);
    o.KeisanMentori(kind, 2, 1);
    benchmark::DoNotOptimize(o.FKekasendata);
    benchmark::DoNotOptimize(o.FKekaendata);
    if (o.FKekaTyp != kKekaCorner) state.SkipWithError("no chamfer");
  }
}
BENCHMARK(BM_Chamfer)->Arg(0)->Arg(2)->Arg(4)->Arg(5);

// Division of the space between two lines into many parts, thick lines doubling the records.
void BM_DivisionByCount(benchmark::State& state) {
  const auto parts = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TKansuobj o(0, 0, 1000, 0, 0, 1000, 1000, 1000, parts, 1.0, 0, 0, 0, 1000, 1.0, false, 0.1, 0.0);
    benchmark::DoNotOptimize(o.FZahyo.data());
  }
  state.SetItemsProcessed(state.iterations() * (parts - 1));
}
BENCHMARK(BM_DivisionByCount)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace kelvo
