// Placing a 100-element clipboard stock at the 1,000 computed points (the ends of 500 selected
// lines) on a 1920 x 1080 canvas, against the floor: the same 100,000 records appended by one
// cdata_add loop and one full redraw, measured in turn in the same run ("ratio_to_floor", the
// median placement over the median floor; the target is within 2).
#include "bench_app.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/entity_commit.h"
#include "platform/gui/clipboard.h"
#include "settings/program_settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

constexpr int kLines = 500;     // their ends are the 1,000 points
constexpr int kStock = 100;     // elements of the stock figure

TcadBox& Board() {
  static std::unique_ptr<TcadBox> box = [] {
    bench::EnsureApp("points_on_lines_bench");
    auto b = std::make_unique<TcadBox>();
    RegisterDrawingCommands(*b);
    b->Resize(1920, 1080);
    b->mm = 96 / 25.4;
    b->Fbairitu = 1080 / (1200 * b->mm);
    b->left_x = -100, b->left_y = -100;
    b->Right_x = b->left_x + 1920 / (b->mm * b->Fbairitu), b->Right_y = b->left_y + 1080 / (b->mm * b->Fbairitu);
    b->FGrupe_Scale().fill(1.0);
    b->drawSettings.FDi2D_han = false;
    b->MyDraw1().FRead_Check.fill(2);
    return b;
  }();
  return *box;
}

// The stock figure: a small cross-hatched square of 100 lines, based at the origin.
std::vector<Rdata> StockFigure() {
  std::vector<Rdata> out;
  for (int i = 0; i < kStock; ++i) {
    const double t = (i / 2) * 0.2;
    out.push_back(i % 2 == 0 ? LineElement(0, t, 10, t, 1, 2, 0, 0) : LineElement(t, 0, t, 10, 1, 2, 0, 0));
  }
  return out;
}

// 500 short vertical lines on a grid, selected: each end is one computed point.
void SelectedLines(TcadBox& b) {
  Tdrawinp& store = b.MyDraw1();
  store.cls();
  for (int i = 0; i < kLines; ++i) {
    const double x = (i % 25) * 40.0, y = (i / 25) * 50.0;
    store.data_add(LineElement(x, y, x, y + 20, 1, 1, 0, 0));
    store.Fdata.back().flg = 1;
  }
  store.Dcls();
  b.RebuildDisplaySet();
}

// The floor: the records the placement adds, appended by one cdata_add loop, then one full redraw.
void Floor(TcadBox& b, const std::vector<Rdata>& records) {
  Tdrawinp& store = b.MyDraw1();
  store.Dcls();
  for (const Rdata& d : records) store.cdata_add(d);
  b.RebuildDisplaySet();
  b.Paint_original(false);
}

double Ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_PointsOnLinesStock(benchmark::State& state) {
  TcadBox& b = Board();
  ScopedMemoryClipboard clip;
  ScopedSettings scoped;
  scoped.get().drawing.TenHaniMode = 0;    // line ends
  scoped.get().drawing.TenHaniFigure = 2;  // the stock figure
  Tdrawinp& store = b.MyDraw1();
  store.FCopydata = StockFigure();
  b.Dstart = {0, 0};
  b.SunPo.b_x = b.SunPo.b_y = 1;
  Clip_Copy(b);
  store.CopyData_cls();
  // The records a placement adds, taken once for the floor.
  SelectedLines(b);
  b.RunCommandOperation("Tenhaniziko");
  const std::vector<Rdata> added(store.Fdata.begin() + kLines, store.Fdata.end());
  std::vector<double> placing, floor;
  for (auto _ : state) {
    SelectedLines(b);
    auto t0 = std::chrono::steady_clock::now();
    b.RunCommandOperation("Tenhaniziko");
    placing.push_back(Ms(t0));
    SelectedLines(b);
    t0 = std::chrono::steady_clock::now();
    Floor(b, added);
    floor.push_back(Ms(t0));
  }
  const double p = Median(placing), f = Median(floor);
  state.counters["placing_ms"] = p;
  state.counters["floor_ms"] = f;
  state.counters["records"] = static_cast<double>(added.size());
  state.counters["ratio_to_floor"] = f > 0 ? p / f : 0;
}
BENCHMARK(BM_PointsOnLinesStock)->Name("PointsOnLinesStock")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

}  // namespace
}  // namespace kelvo
