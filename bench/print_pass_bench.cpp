// The printing pass of a random drawing of 100,000 elements (lines and arcs of the dashed types,
// texts) onto a memory page of A3 at 300 dpi, against the full redraw of the same drawing onto an
// image of the same size at the same scale; "x_redraw" is the cost of one print pass in redraws
// (the aim is at most 2).
#include "bench_app.h"
#include "bench_support.h"
#include "mixed_drawing.h"
#include "screen_look.h"
#include "platform/gui/printer.h"
#include "print/print_pass.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kelvo {
namespace {

constexpr double kSheetW = bench::kMixedSheetW, kSheetH = bench::kMixedSheetH;
constexpr double kScale = 0.297;                  // the sheet's width fills A3's short side
constexpr int kDpi = 300;

Drawing& PrintDrawing() {
  static Drawing d;
  if (!d.store.Fdata.empty()) return d;
  bench::GiveScreenLook(d);
  for (int i = 0; i < kPens; ++i) {
    d.pens.Pen_width[size_t(i)] = uint8_t(1 + i % 2);  // both arc renderers
    d.pens.PrPen_color[size_t(i)] = 0x00102030u * uint32_t(i % 5);
  }
  for (Rmoziretu2& s : d.FMyMoziRetu) s.Pfontname = s.fontname;
  d.pens.FPrintSeniro = 1;
  bench::AddMixedElements(d, 100000, [](Rdata& e, int i) {
    e.typ = uint8_t(2 + i % 7);
    e.col = uint8_t(1 + i % 10);
  });
  return d;
}

void BM_PrintPassAgainstRedraw(benchmark::State& state) {
  bench::EnsureApp("print_pass_bench");
  const Drawing& d = PrintDrawing();
  MemoryPrinter printer(QSizeF(297, 420), kDpi);
  const QSize page = printer.PageSizePixels();
  PrintMapping map;
  map.PrintSet(kDpi, kDpi, 297, 420, kScale, page.height());
  map.PRight_x = 297 / kScale, map.PRight_y = 420 / kScale;

  // The redraw of the same drawing at the same pixels per world millimetre.
  ViewTransform v;
  v.mm = kDpi / 25.4, v.Fbairitu = kScale;
  v.width = page.width(), v.height = page.height();
  v.left_x = 0, v.left_y = 0;
  v.Right_x = v.width / (v.mm * v.Fbairitu), v.Right_y = v.height / (v.mm * v.Fbairitu);
  DrawSettings settings;
  settings.PaperWidth = kSheetW, settings.PaperHeight = kSheetH;
  QImage img(page, QImage::Format_RGB32);
  double redraw = 0;
  {
    DeviceContext dc(&img);
    std::vector<double> t;
    for (int i = 0; i < 3; ++i) {
      const auto r0 = std::chrono::steady_clock::now();
      RedrawDrawing(d, v, settings, dc);
      t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count());
    }
    redraw = bench::Median(t);
  }

  printer.BeginDoc(QStringLiteral("bench"));
  const auto p0 = std::chrono::steady_clock::now();
  for (auto _ : state) PrintDrawit(d, map, *printer.Page(), 0);
  const double print = std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count() /
                       double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  printer.EndDoc();
  state.counters["redraw_s"] = redraw;
  state.counters["x_redraw"] = redraw > 0 ? print / redraw : 0;
}
BENCHMARK(BM_PrintPassAgainstRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvo
