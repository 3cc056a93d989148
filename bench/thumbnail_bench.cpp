// One shape picker page: 8 x 8 cells of 130 x 110 pixels, each a 20,000-element shape, drawn
// through the thumbnail passes as the pickers draw them (the smooth pass's routines too without
// antialiasing) and, in turn, through the full redraw of the same elements into the same cells
// ("ratio_to_floor": the pass over the full redraw; target at most 1).
#include "bench_app.h"
#include "bench_support.h"
#include "in_turn.h"
#include "screen_look.h"
#include "platform/gui/gdi.h"
#include "render/redraw.h"
#include "shapes/thumbnail_renderer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace kelvo {
namespace {

constexpr int kColumns = 8, kRows = 8, kCellW = 130, kCellH = 110, kElements = 20000;

// The page: each cell a renderer fitted to its shape, and a drawing of the same elements for the
// full redraw. Eight different shapes, repeated over the page.
struct Page {
  std::array<std::unique_ptr<TZukeiDraw>, kColumns * kRows> cells;
  std::array<Drawing, 8> shapes;
  QImage image{kColumns * (kCellW + 2), kRows * (kCellH + 2), QImage::Format_RGB32};
};

Page& ThePage() {
  static std::unique_ptr<Page> page;
  if (page) return *page;
  bench::EnsureApp("thumbnail_bench");
  page = std::make_unique<Page>();
  for (size_t s = 0; s < page->shapes.size(); ++s) {
    Drawing& d = page->shapes[s];
    bench::GiveScreenLook(d);
    d.store.FRead_Check.fill(2);
    bench::DrawingMix mix;
    mix.seed = uint32_t(7 + s);
    mix.width = 2000, mix.height = 1500;
    mix.arcShare = 0.3, mix.flatShare = 0.2;
    bench::RandomDrawing gen(mix);
    for (int i = 0; i < kElements; ++i) {
      Rdata e = gen.Next(i, [&](int k) {
        d.store.FStrList.append(k % 2 ? QStringLiteral("平面図") : QStringLiteral("W=1200"));
        return int32_t(d.store.FStrList.size() - 1);
      });
      e.glp = 0, e.lay = 0;
      e.typ = uint8_t(1 + i % 9);
      d.store.Fdata.push_back(e);
    }
  }
  for (int c = 0; c < kColumns * kRows; ++c) {
    const Drawing& shape = page->shapes[size_t(c) % page->shapes.size()];
    auto t = std::make_unique<TZukeiDraw>();
    t->irocopy(shape.pens.Pen_color, 256);
    t->Add(shape.store.Fdata.view());
    t->JwkStrList() = shape.store.FStrList;
    t->Sa_width = kCellW, t->Sa_Height = kCellH;
    t->bai_kei(0.98);
    t->Ldbai_keisan(0, 1515, 2015, 0);
    page->cells[size_t(c)] = std::move(t);
  }
  return *page;
}

QRect CellRect(int c) { return QRect((c % kColumns) * (kCellW + 2), (c / kColumns) * (kCellH + 2), kCellW, kCellH); }

// The page as the picker draws it: the smooth pass's routines without antialiasing.
void DrawPage(Page& page, bool smooth) {
  page.image.fill(Qt::white);
  DeviceContext dc(&page.image);
  dc.antialiased = false;
  dc.BeginDraw();
  for (int c = 0; c < kColumns * kRows; ++c) {
    TZukeiDraw& t = *page.cells[size_t(c)];
    t.Sa_width = kCellW, t.Sa_Height = kCellH;
    t.Ldbai_keisan(0, 1515, 2015, 0);
    if (smooth) t.Drawit1d(dc, CellRect(c), 0);
    else t.Drawit(dc, CellRect(c), 0);
  }
  dc.EndDraw();
}

// The full redraw of each cell's elements in the cell's view, each cell into its place, by the
// redraw's own routines for the pass's flavour (the Direct2D ones for the smooth pass) and, as
// the page, without antialiasing.
void RedrawPage(Page& page, bool smooth) {
  QImage cell(kCellW, kCellH, QImage::Format_RGB32);
  QPainter p(&page.image);
  DrawSettings settings;
  settings.FDi2D_han = smooth;
  for (int c = 0; c < kColumns * kRows; ++c) {
    const TZukeiDraw& t = *page.cells[size_t(c)];
    ViewTransform view;
    view.mm = 1;
    view.width = kCellW, view.height = kCellH;
    view.Fbairitu = t.mm * t.bairitu;
    view.left_x = t.Left_x, view.left_y = t.Left_y, view.Right_x = t.Right_x, view.Right_y = t.Right_y;
    cell.fill(Qt::white);
    DeviceContext dc(&cell);
    dc.antialiased = false;
    RedrawDrawing(page.shapes[size_t(c) % page.shapes.size()], view, settings, dc);
    p.drawImage(CellRect(c).topLeft(), cell);
  }
}

void PageAgainstRedraw(benchmark::State& state, bool smooth) {
  Page& page = ThePage();
  bench::TimeInTurn(state, "page", [&] { DrawPage(page, smooth); }, "redraw", [&] { RedrawPage(page, smooth); });
  state.counters["ratio_to_floor"] = state.counters["ratio"];
}

void BM_ThumbnailPageGdi(benchmark::State& state) { PageAgainstRedraw(state, false); }
void BM_ThumbnailPageD2D(benchmark::State& state) { PageAgainstRedraw(state, true); }
BENCHMARK(BM_ThumbnailPageGdi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThumbnailPageD2D)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvo
