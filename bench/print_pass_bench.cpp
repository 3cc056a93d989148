// The printing pass of a random drawing of 100,000 elements (lines and arcs of the dashed types,
// texts) onto a memory page of A3 at 300 dpi, against the full redraw of the same drawing onto an
// image of the same size at the same scale; "x_redraw" is the cost of one print pass in redraws
// (the aim is at most 2). The same pass into a PDF through the Qt printer, in vectors and as
// raster pages, gives "pdf_bytes_per_element" beside its own "x_redraw". "x_redraw_cpu" is the same
// ratio in CPU time, which on a loaded machine leaves out the waits for a core.
#include "bench_app.h"
#include "bench_support.h"
#include "in_turn.h"
#include "mixed_drawing.h"
#include "screen_look.h"
#include "platform/gui/printer.h"
#include "print/print_pass.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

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

// The median of three full redraws of the drawing onto an image of `page` pixels at the print's
// pixels per world millimetre, and the median of their CPU times (in seconds) when asked.
double RedrawSeconds(const Drawing& d, QSize page, double* cpuSeconds = nullptr) {
  ViewTransform v;
  v.mm = kDpi / 25.4, v.Fbairitu = kScale;
  v.width = page.width(), v.height = page.height();
  v.left_x = 0, v.left_y = 0;
  v.Right_x = v.width / (v.mm * v.Fbairitu), v.Right_y = v.height / (v.mm * v.Fbairitu);
  DrawSettings settings;
  settings.PaperWidth = kSheetW, settings.PaperHeight = kSheetH;
  QImage img(page, QImage::Format_RGB32);
  DeviceContext dc(&img);
  std::vector<double> t, cpu;
  for (int i = 0; i < 3; ++i) {
    const double c0 = bench::ProcessCpuMs();
    const auto r0 = std::chrono::steady_clock::now();
    RedrawDrawing(d, v, settings, dc);
    t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count());
    cpu.push_back((bench::ProcessCpuMs() - c0) / 1e3);
  }
  if (cpuSeconds) *cpuSeconds = bench::Median(cpu);
  return bench::Median(t);
}

PrintMapping A3Mapping(QSize page) {
  PrintMapping map;
  map.PrintSet(kDpi, kDpi, 297, 420, kScale, page.height());
  map.PRight_x = 297 / kScale, map.PRight_y = 420 / kScale;
  return map;
}

void BM_PrintPassAgainstRedraw(benchmark::State& state) {
  bench::EnsureApp("print_pass_bench");
  const Drawing& d = PrintDrawing();
  MemoryPrinter printer(QSizeF(297, 420), kDpi);
  const QSize page = printer.PageSizePixels();
  const PrintMapping map = A3Mapping(page);
  double redrawCpu = 0;
  const double redraw = RedrawSeconds(d, page, &redrawCpu);

  printer.BeginDoc(QStringLiteral("bench"));
  const double c0 = bench::ProcessCpuMs();
  const auto p0 = std::chrono::steady_clock::now();
  for (auto _ : state) PrintDrawit(d, map, *printer.Page(), 0);
  const double passes = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double print = std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count() / passes;
  const double printCpu = (bench::ProcessCpuMs() - c0) / 1e3 / passes;
  printer.EndDoc();
  state.counters["redraw_s"] = redraw;
  state.counters["x_redraw"] = redraw > 0 ? print / redraw : 0;
  state.counters["x_redraw_cpu"] = redrawCpu > 0 ? printCpu / redrawCpu : 0;
}
BENCHMARK(BM_PrintPassAgainstRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pass into an A3 PDF through the Qt printer, one page per iteration, in vectors (argument 1)
// or as raster pages (0); the time includes writing the file.
void BM_PdfPrintPass(benchmark::State& state) {
  bench::EnsureApp("print_pass_bench");
  const Drawing& d = PrintDrawing();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.pdf"));
  QtPrinter printer;
  printer.SetOutputFile(file);
  printer.SetResolution(kDpi);
  printer.SetPaperSize(QSizeF(297, 420));
  printer.Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.SetVectorPages(state.range(0) != 0);
  const QSize page = printer.PageSizePixels();
  const PrintMapping map = A3Mapping(page);
  const double redraw = RedrawSeconds(d, page);

  const auto p0 = std::chrono::steady_clock::now();
  printer.BeginDoc(QStringLiteral("bench"));
  bool first = true;
  for (auto _ : state) {
    if (!first) printer.NewPage();
    first = false;
    PrintDrawit(d, map, *printer.Page(), 0);
  }
  printer.EndDoc();
  const double pages = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double print = std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count() / pages;
  state.counters["redraw_s"] = redraw;
  state.counters["x_redraw"] = redraw > 0 ? print / redraw : 0;
  state.counters["pdf_bytes_per_element"] = double(QFileInfo(file).size()) / (pages * double(d.store.Fdata.size()));
}
BENCHMARK(BM_PdfPrintPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace kelvo
