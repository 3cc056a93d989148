// Time of one erase click (text step, pick, paint-out, deletion and display-set rebuild) and of the
// previous-range command with 100,000 and 1,000,000 elements in view, each beside the store's
// window query over the same view; the target is an erase click within three window queries.
#include "bench_app.h"
#include "bench_support.h"
#include "canvas/cad_box.h"
#include "canvas/selection/erase_click.h"
#include "canvas/selection/previous_range.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

// A canvas of 1280 x 900 pixels showing a 1000 x 700 sheet of n mixed elements, all in view on
// one editable layer.
struct Scene {
  std::unique_ptr<TcadBox> box;
  std::vector<std::pair<double, double>> cursors;

  explicit Scene(int n) {
    bench::EnsureApp("erase_click_bench");
    box = std::make_unique<TcadBox>();
    box->Resize(1280, 900);
    for (Rmoziretu2& s : box->FMyMoziRetu()) s.takasa = 35, s.Haba = 35;
    bench::DrawingMix mix;
    mix.seed = 11;
    mix.layers = bench::DrawingMix::Layers::First;
    mix.lineShare = 0.6, mix.circleShare = 0.15, mix.textShare = 0.15;
    bench::RandomDrawing drawing(mix);
    Tdrawinp& st = box->MyDraw1();
    for (int i = 0; i < n; ++i) {
      Rdata d = drawing.Next(i, [&](int) {
        st.FStrList.append(QStringLiteral("text"));
        return static_cast<int32_t>(st.FStrList.size() - 1);
      });
      d.no = 1;
      st.cdata_add(d);
    }
    st.Dcls();
    box->ZoomToBox(0, 700, 1000, 0);
    Query();
    for (int i = 0; i < 256; ++i) cursors.push_back(drawing.PointOnSheet());
  }
  void Query() {
    box->MyDraw1().sakugaahan_kei(box->left_x, box->left_y, box->Right_x, box->Right_y, box->Fbairitu, false);
  }
  double QuerySeconds() {
    const auto t0 = std::chrono::steady_clock::now();
    Query();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

// Each click is followed by a window query over the same view; both medians and their ratio are
// reported, so that the load of a shared machine weighs on both alike, and the first click alone.
void BM_EraseAtPoint(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  size_t i = 0, erased = 0;
  std::vector<double> times, queries;
  for (auto _ : state) {
    const auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    const auto t0 = std::chrono::steady_clock::now();
    erased += EraseAtPoint(*sc.box, true, x, y) ? 1 : 0;
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    queries.push_back(sc.QuerySeconds());
    state.ResumeTiming();
  }
  const double t = bench::Median(times), q = bench::Median(queries);
  state.counters["in_view"] = static_cast<double>(sc.box->MyDraw1().FSakugaData.size());
  state.counters["erased"] = static_cast<double>(erased);
  state.counters["click_ms"] = t * 1e3;
  // The first click also builds the grid over the element boxes.
  if (!times.empty()) state.counters["first_click_ms"] = times.front() * 1e3;
  state.counters["query_ms"] = q * 1e3;
  state.counters["queries_per_click"] = t / q;
}
BENCHMARK(BM_EraseAtPoint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(40);

// The previous range with one element in ten marked 10 (marked again before each call).
void BM_Zen_HaniGet(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  Tdrawinp& st = sc.box->MyDraw1();
  std::vector<double> times, queries;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t k = 0; k < st.Fdata.size(); ++k) st.Fdata[k].flg = k % 10 == 0 ? 10 : 0;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    Zen_HaniGet(*sc.box);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    queries.push_back(sc.QuerySeconds());
    state.ResumeTiming();
  }
  const double t = bench::Median(times), q = bench::Median(queries);
  state.counters["previous_range_ms"] = t * 1e3;
  state.counters["query_ms"] = q * 1e3;
  state.counters["queries_per_call"] = t / q;
}
BENCHMARK(BM_Zen_HaniGet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kelvo
