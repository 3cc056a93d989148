// The view copy of a 100,000-element drawing: DrawitMeta of the 1920 x 1080 view onto a metafile
// canvas, ended into its bytes, against the full redraw of the same view into an image, timed in
// turn ("ratio" is the copy's cost in redraws; the aim is at most 2).
#include "bench_app.h"
#include "bench_support.h"
#include "in_turn.h"
#include "mixed_drawing.h"
#include "screen_look.h"
#include "platform/gui/metafile.h"
#include "print/metafile_output.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

namespace kelvo {
namespace {

constexpr double kSheetW = bench::kMixedSheetW, kSheetH = bench::kMixedSheetH;

Drawing& ViewDrawing() {
  static Drawing d;
  if (!d.store.Fdata.empty()) return d;
  bench::GiveScreenLook(d);
  bench::AddMixedElements(d, 100000, [](Rdata& e, int i) { e.col = uint8_t(1 + i % 10); });
  return d;
}

void BM_ViewCopyAgainstRedraw(benchmark::State& state) {
  bench::EnsureApp("metafile_bench");
  const Drawing& d = ViewDrawing();
  // The whole sheet in a 1920 x 1080 view.
  ViewTransform v;
  v.width = 1920, v.height = 1080;
  v.mm = 96 / 25.4;
  v.Fbairitu = std::min(v.width / (kSheetW * v.mm), v.height / (kSheetH * v.mm));
  v.Right_x = v.width / (v.mm * v.Fbairitu), v.Right_y = v.height / (v.mm * v.Fbairitu);
  DrawSettings settings;
  settings.PaperWidth = kSheetW, settings.PaperHeight = kSheetH;
  const TRsakuga shown = WindowDisplaySet(d.store, v);
  QImage img(QSize(v.width, v.height), QImage::Format_RGB32);
  DeviceContext screen(&img);
  RedrawOptions redraw;
  redraw.displaySet = &shown;
  size_t bytes = 0;
  bench::TimeInTurn(
      state, "copy",
      [&] {
        MetafileCanvas canvas(QSize(v.width, v.height), 96, 96);
        DrawitMeta(d, shown, v, settings, canvas.dc(), false);
        bytes = size_t(canvas.End().emf.size());
      },
      "redraw", [&] { RedrawDrawing(d, v, settings, screen, redraw); });
  state.counters["shown"] = double(shown.size());
  state.counters["emf_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ViewCopyAgainstRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvo
