// The full redraw of 5,000 rectangles on paint layer D, all in a 1920 x 1080 view, with their
// solid colour fills shown and, in the same run, with the fills off; "x_nofill" is the cost of
// the redraw with fills against the one without (the aim: at most 2). Beside it, the rebuild of the
// fill list from n rectangles whose lines are stored in chain order and shuffled ("x_chained": the
// shuffled rebuild against the chained one, measured in the same run), with "x_sort": the rebuild
// against one sort of every line end by its tolerance cell, what a rebuild from lines in no useful
// order must do at least (measured in the same run; the aim: at most 2).
#include "bench_app.h"
#include "geometry/tolerance_cells.h"
#include "screen_look.h"
#include "render/colour_fills.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

constexpr int kAreas = 5000;

Drawing& Rectangles() {
  static Drawing d;
  if (!d.store.Fdata.empty()) return d;
  bench::GiveScreenLook(d);
  // A grid of 100 x 50 rectangles of 8 x 8 mm, all inside the view of the sheet.
  for (int i = 0; i < kAreas; ++i) {
    const double x = 10 + (i % 100) * 9.8, y = 10 + (i / 100) * 11.0, w = 8, h = 8;
    const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
    for (int k = 0; k < 4; ++k) {
      Rdata e;
      e.ztyp = DrSen;
      e.typ = 1, e.col = 1, e.glp = 0, e.lay = 13;
      e.x1 = xs[k], e.y1 = ys[k], e.x2 = xs[k + 1], e.y2 = ys[k + 1];
      d.store.Fdata.push_back(e);
    }
  }
  d.store.ironuri_Typ.fill(1);
  d.store.iro_out();
  return d;
}

void BM_RedrawWithFills(benchmark::State& state) {
  bench::EnsureApp("fill_bench");
  const bool smooth = state.range(0) != 0;
  Drawing& d = Rectangles();
  const ViewTransform view = bench::FullScreenView();
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  settings.FDi2D_han = smooth;
  QImage img(1920, 1080, QImage::Format_RGB32);
  DeviceContext dc(&img);
  FillTextures textures;
  FillSource src;
  src.drawing = &d;
  src.textures = &textures;
  RedrawOptions options;
  options.fills = [&src](RenderContext& rc, int pass, bool ran) {
    if (pass == 0) iro_PrintDraw(rc, src, 0);
    else if (pass == 1) return iro_ScreenDraw(rc, src, 0, true);
    else iro_D2DDraw(rc, src, 0, ran);
    return false;
  };
  const auto timed = [&](bool fills, int times) {
    settings.FGra_on = fills;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) RedrawDrawing(d, view, settings, dc, options);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / times;
  };
  const double plain = timed(false, 5);
  for (auto _ : state) {
    settings.FGra_on = true;
    RedrawDrawing(d, view, settings, dc, options);
  }
  const double filled = timed(true, 5);
  state.counters["areas"] = double(d.store.Fironuri.size() / 5);
  state.counters["x_nofill"] = plain > 0 ? filled / plain : 0;
}
BENCHMARK(BM_RedrawWithFills)->ArgNames({"smooth"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// n rectangles of 8 x 8 mm on fill layer D, sharing no corner, their lines in chain order or
// shuffled.
Tdrawinp& Boundaries(int n, bool shuffled) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Tdrawinp>> cache;
  auto& st = cache[{n, shuffled}];
  if (st) return *st;
  st = std::make_unique<Tdrawinp>();
  const int across = int(std::sqrt(double(n))) + 1;
  std::vector<Rdata> lines;
  for (int i = 0; i < n; ++i) {
    const double x = 10 + (i % across) * 9.8, y = 10 + (i / across) * 11.0, w = 8, h = 8;
    const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
    for (int k = 0; k < 4; ++k) {
      Rdata e;
      e.ztyp = DrSen;
      e.typ = 1, e.col = 1, e.glp = 0, e.lay = 13;
      e.x1 = xs[k], e.y1 = ys[k], e.x2 = xs[k + 1], e.y2 = ys[k + 1];
      lines.push_back(e);
    }
  }
  if (shuffled) std::shuffle(lines.begin(), lines.end(), std::mt19937(5));
  st->Fdata = lines;
  st->ironuri_Typ.fill(1);
  return *st;
}

double RebuildSeconds(Tdrawinp& st, int times) {
  double best = HUGE_VAL;
  for (int i = 0; i < times; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    st.iro_out();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// The floor of a rebuild from shuffled lines: every end of the store's lines put in the order of
// its tolerance cell (row, then column), once.
double SortFloorSeconds(const Tdrawinp& st, int times) {
  struct End {
    int64_t cy, cx;
    uint32_t end;
  };
  std::vector<End> ends;
  double best = HUGE_VAL;
  for (int i = 0; i < times; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    ends.clear();
    ends.reserve(2 * st.Fdata.size());
    uint32_t k = 0;
    for (const Rdata& d : st.Fdata.view()) {
      ends.push_back({ToleranceCell(d.y1), ToleranceCell(d.x1), k++});
      ends.push_back({ToleranceCell(d.y2), ToleranceCell(d.x2), k++});
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
      return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx;
    });
    benchmark::DoNotOptimize(ends.data());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void BM_FillListRebuild(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool shuffled = state.range(1) != 0;
  Tdrawinp& st = Boundaries(n, shuffled);
  // The first rebuild of a store is timed by BM_FillListFirstRebuild: left here, it would be the one
  // iteration a large row runs and stand for the later ones.
  st.iro_out();
  for (auto _ : state) st.iro_out();
  const double chained = RebuildSeconds(Boundaries(n, false), 3), own = RebuildSeconds(st, 3);
  const double sorted = SortFloorSeconds(st, 3);
  state.counters["areas"] = double(st.Fironuri.size() / 5);
  state.counters["x_chained"] = chained > 0 ? own / chained : 0;
  state.counters["sort_ms"] = sorted * 1e3;
  state.counters["x_sort"] = sorted > 0 ? own / sorted : 0;
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_FillListRebuild)->ArgNames({"n", "shuffled"})->ArgsProduct({{2000, 4000, 8000, 16000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The first rebuild of a drawing just read, as an open makes it: a fresh store each iteration
// (made outside the timing), against the later rebuilds of one store (`x_warm`).
void BM_FillListFirstRebuild(benchmark::State& state) {
  const int n = int(state.range(0));
  const Tdrawinp& model = Boundaries(n, true);
  for (auto _ : state) {
    state.PauseTiming();
    auto st = std::make_unique<Tdrawinp>();
    st->Fdata = model.Fdata;
    st->ironuri_Typ.fill(1);
    state.ResumeTiming();
    st->iro_out();
    state.PauseTiming();
    st.reset();
    state.ResumeTiming();
  }
  const double warm = RebuildSeconds(Boundaries(n, true), 3);
  state.counters["warm_ms"] = warm * 1e3;
  state.counters["areas"] = double(n);
}
BENCHMARK(BM_FillListFirstRebuild)->ArgNames({"n"})->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
