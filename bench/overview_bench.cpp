// Opening the group and layer overview on 100,000 and 1,000,000 mixed elements: the sixteen
// thumbnail renderers filled from the drawing and drawn into the cells of a 1920 x 1080 grid,
// beside one full redraw of the same drawing at 1920 x 1080. Target: at most twice the redraw.
#include "bench_support.h"
#include "bench_app.h"
#include "in_turn.h"
#include "screen_look.h"
#include "platform/gui/gdi.h"
#include "render/redraw.h"
#include "shapes/thumbnail_renderer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

namespace kelvo {
namespace {

// A 1000 x 700 sheet with `count` random elements spread over the groups and layers.
const Drawing& Sheet(int64_t count) {
  static std::map<int64_t, std::unique_ptr<Drawing>> sheets;
  auto& d = sheets[count];
  if (d) return *d;
  bench::EnsureApp("overview_bench");
  d = std::make_unique<Drawing>();
  bench::GiveScreenLook(*d);
  d->store.FRead_Check.fill(2);
  bench::DrawingMix mix;
  mix.layers = bench::DrawingMix::Layers::Random;
  bench::RandomDrawing gen(mix);
  d->store.Fdata.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    Rdata e = gen.Next(static_cast<int>(i), [&](int k) {
      d->store.FStrList.append(k % 2 ? QStringLiteral("平面図") : QStringLiteral("W=1200"));
      return int32_t(d->store.FStrList.size() - 1);
    });
    e.glp = static_cast<uint8_t>(i % 16);
    d->store.Fdata.push_back(e);
  }
  return *d;
}

// What opening the group view does: fill the sixteen renderers, fit and draw each into its cell
// (with `draw` false only the filling, to show where the time goes). The cells name the
// drawing's elements by index, as the overview does; with `copies` they hold copies of them.
void OpenOverview(const Drawing& d, QImage& grid, bool draw, bool copies) {
  const int cw = (1920 - 4 * 2 - 2) / 4, ch = (1080 - 4 * 2 - 2) / 4;
  std::array<std::unique_ptr<TZukeiDraw>, 16> cells;
  for (auto& c : cells) {
    c = std::make_unique<TZukeiDraw>();
    c->irocopy(d.pens.Pen_color, 256);
    c->FFPapa_No = 0;
  }
  std::array<size_t, 16> counts{};
  for (const Rdata& e : d.store.Fdata) ++counts[e.glp & 15];
  for (int i = 0; i < 16; ++i) {
    if (copies) cells[i]->Reserve(counts[i]);
    else cells[i]->ReserveIndices(counts[i]);
  }
  if (copies) {
    for (const Rdata& e : d.store.Fdata) {
      const bool text = e.ztyp == DrMozi && e.s >= 0 && e.s < d.store.FStrList.size();
      cells[e.glp & 15]->GL_Add(e, text ? d.store.FStrList.at(e.s) : QString());
    }
  } else {
    const int32_t n = static_cast<int32_t>(d.store.Fdata.size());
    for (int32_t i = 0; i < n; ++i) cells[d.store.Fdata[size_t(i)].glp & 15]->GL_AddFrom(d.store, i);
  }
  DeviceContext dc(&grid);
  for (int i = 0; i < 16 && draw; ++i) {
    const QRect r((i % 4) * (cw + 2), (i / 4) * (ch + 2), cw, ch);
    cells[i]->Sa_width = cw, cells[i]->Sa_Height = ch;
    cells[i]->bai_kei(0.98);
    cells[i]->Drawit2(dc, r, 1);
  }
}

void BM_OverviewOpen(benchmark::State& state) {
  const Drawing& d = Sheet(state.range(0));
  QImage grid(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) OpenOverview(d, grid, state.range(1) != 0, state.range(2) != 0);
  state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OverviewOpen)->ArgNames({"elements", "draw", "copies"})->ArgsProduct({{100000, 1000000}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The view of the full redraw: the whole sheet at 1920 x 1080.
ViewTransform SheetView() {
  ViewTransform view;
  view.mm = 96 / 25.4;
  view.width = 1920, view.height = 1080;
  view.Fbairitu = 1080 / (700 * view.mm);
  view.Right_x = 1920 / (view.mm * view.Fbairitu), view.Right_y = 1080 / (view.mm * view.Fbairitu);
  return view;
}

// One full redraw of the same drawing, the whole sheet at 1920 x 1080.
void BM_FullRedraw(benchmark::State& state) {
  const Drawing& d = Sheet(state.range(0));
  QImage img(1920, 1080, QImage::Format_RGB32);
  DeviceContext dc(&img);
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  const ViewTransform view = SheetView();
  for (auto _ : state) RedrawDrawing(d, view, settings, dc);
  state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRedraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the overview and the full redraw taken in turn within each iteration, so that both see
// the same load on a shared machine: "ratio" is the median opening over the median redraw
// (target: 2 or less).
void BM_OverviewAgainstRedraw(benchmark::State& state) {
  const Drawing& d = Sheet(state.range(0));
  const bool copies = state.range(1) != 0;
  QImage grid(1920, 1080, QImage::Format_RGB32), img(1920, 1080, QImage::Format_RGB32);
  DeviceContext dc(&img);
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  const ViewTransform view = SheetView();
  bench::TimeInTurn(state, "open", [&] { OpenOverview(d, grid, true, copies); }, "redraw",
                    [&] { RedrawDrawing(d, view, settings, dc); });
}
BENCHMARK(BM_OverviewAgainstRedraw)->ArgNames({"elements", "copies"})->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvo
