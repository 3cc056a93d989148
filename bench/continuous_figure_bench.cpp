// One mouse move of the continuous drawing's room kinds (the engine's computation plus the
// figure's element list): a tile room of 20,000 joints and a chain of 500 tatami rooms, each
// reported with its ratio to appending as many line records to a reserved vector in the same run
// ("ratio_to_floor"); the target is at most 3.
#include "bench_app.h"
#include "calc_objects/continuous/continuous_drawing.h"
#include "canvas/cad_box.h"
#include "canvas/commands/continuous/continuous_commands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor: n line records appended one at a time to a reserved vector.
double FloorSeconds(size_t n) {
  double best = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Rdata> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      Rdata d;
      d.ztyp = DrSen;
      d.x1 = static_cast<double>(i), d.x2 = d.x1 + 1;
      out.push_back(d);
    }
    benchmark::DoNotOptimize(out.data());
    best = std::min(best, Seconds(t0));
  }
  return best;
}

// range(0): 0 the tile room, 1 the tatami chain.
void BM_RoomFigureMove(benchmark::State& state) {
  bench::EnsureApp("continuous_figure_bench");
  auto box = std::make_unique<TcadBox>();
  TRenzokuSenobj& engine = ContinuousEngine(*box);
  DrawingValuesRec v;
  Tpointdbl live;
  if (state.range(0) == 0) {
    v.RenSakuga_Typ = 20;
    v.W1 = v.W2 = 10;  // 10,000 joints each way
    engine.Add(0, 0, false, RFigureElement{});
    live = {100000, 100000};
  } else {
    v.RenSakuga_Typ = 19;
    v.Tatami_Typ = 4;
    for (int i = 0; i <= 500; ++i) engine.Add(i * 5000.0, (i % 2) * 4000.0, false, RFigureElement{});
    live = {0, -1000};
  }
  engine.Keisan(live.x, live.y, 0, 0, 0, 1, 1, v, ContinuousAidSettings{});
  const size_t records = FigureElements(*box).size();
  const double floor = FloorSeconds(records);
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Keisan(live.x, live.y, 0, 0, 0, 1, 1, v, ContinuousAidSettings{});
    benchmark::DoNotOptimize(FigureElements(*box).data());
    times.push_back(Seconds(t0));
    live.x += 1e-3;
  }
  std::sort(times.begin(), times.end());
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_RoomFigureMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
}  // namespace kelvo
