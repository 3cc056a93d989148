// Time of one right-click snap (candidate gathering, evaluation and acceptance) with 10,000 and
// 100,000 elements in view against one read of the elements in view, and of the candidate
// gathering alone.
#include "bench_support.h"
#include "platform/tasks.h"
#include "store/element_store.h"
#include "snap/snap.h"
#include "snap/snap_candidates.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

// A drawing of n elements of the usual kinds spread over a 1000 x 1000 sheet, all in the view:
// mostly short lines, circles and arcs (some elliptic), points and texts.
struct Scene {
  Tdrawinp st;
  std::vector<Rdata> grid;
  std::vector<Rmoziretu2> styles = std::vector<Rmoziretu2>(kTextStyles);
  std::vector<std::pair<double, double>> cursors;
  double bairitu = 0.4;  // 1000 world units across 400 screen millimetres

  explicit Scene(int n) {
    bench::DrawingMix mix;
    mix.seed = 7;
    mix.height = 1000;
    mix.layers = bench::DrawingMix::Layers::First;
    mix.lineShare = 0.5, mix.circleShare = 0.2, mix.textShare = 0.2;
    mix.lineReach = 20;
    mix.radiusMin = 1, mix.radiusMax = 30;
    mix.arcShare = 0.5;
    mix.flatShare = 0.2, mix.flatMin = 0.3, mix.flatMax = 0.9, mix.tiltFlat = true;
    mix.textWidth = 14;
    bench::RandomDrawing drawing(mix);
    st.Papa_w = 1000, st.Papa_h = 1000;
    for (auto& s : styles) s.takasa = 35;
    for (int i = 0; i < n; ++i) {
      st.cdata_add(drawing.Next(i, [&](int) {
        st.FStrList.append(QStringLiteral("text"));
        return static_cast<int32_t>(st.FStrList.size() - 1);
      }));
    }
    st.Dcls();
    st.sakugaahan_kei(0, 0, 1000, 1000, bairitu);
    for (int i = 0; i < 64; ++i) cursors.push_back(drawing.PointOnSheet());
  }
};

// The floor of a right click: one read of every record of the display set, through the set as the
// gathering reads them, on one thread.
double FloorSeconds(const Tdrawinp& st) {
  const auto t0 = std::chrono::steady_clock::now();
  uint64_t sum = 0;
  for (const Rsakuga& s : st.FSakugaData) {
    uint64_t w[13];
    std::memcpy(w, &st.Fdata[static_cast<size_t>(s.DataBan)], sizeof w);
    for (uint64_t v : w) sum += v;
  }
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each right click is followed by the floor pass; both medians and their ratio are reported, so
// that the load of a shared machine weighs on both alike.
void BM_SenTanZa(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  const SnapContext c{sc.st, sc.bairitu, sc.grid, sc.styles};
  size_t i = 0;
  std::vector<double> times, floors;
  for (auto _ : state) {
    auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SenTanZa(c, x, y, 0));
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(x);
    state.PauseTiming();
    floors.push_back(FloorSeconds(sc.st));
    state.ResumeTiming();
  }
  const double time = bench::Median(times), floor = bench::Median(floors);
  state.counters["in_view"] = static_cast<double>(sc.st.FSakugaData.size());
  state.counters["candidates"] = static_cast<double>(sc.st.M_SakugaData.size());
  state.counters["snap_ms"] = time * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio_to_floor"] = time / floor;
}
BENCHMARK(BM_SenTanZa)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The gathering alone, on the pool (second argument 0) or in sequential mode (1).
void BM_Point_kei(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  const double ap = 4.0 / sc.bairitu;
  SetTasksSequential(state.range(1) != 0);
  size_t i = 0;
  for (auto _ : state) {
    auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    benchmark::DoNotOptimize(Point_kei(sc.st, x - ap, y - ap, x + ap, y + ap, sc.bairitu));
  }
  SetTasksSequential(false);
}
BENCHMARK(BM_Point_kei)->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// What the gathering through the grid costs to set up after the records change, against the walk
// it replaces (the weights Point_kei's choice gives each part): per change of one record written
// in place, the element boxes made again, the walk of the display set, the grid built over the
// boxes, and the first gathering through the grid (which summarises the records) less a later one.
void BM_Point_kei_AfterChange(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  const double ap = 4.0 / sc.bairitu;
  std::vector<double> walks, boxes, grids, summaries;
  size_t i = 0;
  const auto timed = [](auto&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : state) {
    // A record written in place: the boxes are made again. Then the same again with the display
    // set built anew, which makes the boxes on its way, as a redraw would.
    state.PauseTiming();
    Rdata& changed = sc.st.Fdata[i % sc.st.Fdata.size()];
    changed.flg = changed.flg;
    state.ResumeTiming();
    boxes.push_back(timed([&] { sc.st.ElementBoxes(); }));
    state.PauseTiming();
    sc.st.Fdata[i % sc.st.Fdata.size()].flg = changed.flg;
    sc.st.sakugaahan_kei(0, 0, 1000, 1000, sc.bairitu);
    state.ResumeTiming();
    auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    const auto gather = [&, x = x, y = y](SnapGather how) {
      benchmark::DoNotOptimize(Point_kei(sc.st, x - ap, y - ap, x + ap, y + ap, sc.bairitu, how));
    };
    walks.push_back(timed([&] { gather(SnapGather::Walk); }));
    grids.push_back(timed([&] { sc.st.ElementGrid(); }));
    const double first = timed([&] { gather(SnapGather::Grid); });
    summaries.push_back(first - timed([&] { gather(SnapGather::Grid); }));
  }
  const double walk = bench::Median(walks);
  state.counters["walk_ms"] = walk * 1e3;
  state.counters["boxes_per_walk"] = bench::Median(boxes) / walk;
  state.counters["grid_per_walk"] = bench::Median(grids) / walk;
  state.counters["summary_per_walk"] = bench::Median(summaries) / walk;
}
BENCHMARK(BM_Point_kei_AfterChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
