// The copy buffer's XOR preview of 10,000 mixed records (lines of every type, circles, arcs,
// ellipses, points and texts) on a 1920 x 1080 canvas, against a full redraw of the same
// elements in the same view (fit 0: the whole sheet; 1: the sheet's width); "fps" is passes per
// second. The preview should cost no more than the redraw; the last bench takes the two in turn
// and gives their ratio.
#include "bench_support.h"
#include "bench_app.h"
#include "in_turn.h"
#include "screen_look.h"
#include "canvas/cad_box.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kelvo {
namespace {

constexpr int kRecords = 10000;
constexpr int kPassesInBlock = 5;

// A canvas of 1920 x 1080 with the same random elements in its copy buffer (base point at the
// origin) and in its drawing, a 1000 x 700 sheet.
TcadBox& Board() {
  static std::unique_ptr<TcadBox> box = [] {
    bench::EnsureApp("copy_preview_bench");
    auto b = std::make_unique<TcadBox>();
    b->Resize(1920, 1080);
    b->mm = 96 / 25.4;
    Drawing& d = b->drawing();
    bench::GiveScreenLook(d);
    bench::DrawingMix mix;
    mix.arcShare = 0.3, mix.flatShare = 0.2, mix.tiltFlat = true;
    mix.layers = bench::DrawingMix::Layers::First;
    bench::RandomDrawing gen(mix);
    for (int i = 0; i < kRecords; ++i) {
      Rdata e = gen.Next(i, [&](int k) {
        d.store.FStrList.append(k % 2 ? QStringLiteral("平面図") : QStringLiteral("W=1200"));
        d.store.FDDStrList.append(d.store.FStrList.back());
        return int32_t(d.store.FStrList.size() - 1);
      });
      e.typ = uint8_t(1 + i % 9);
      e.col = uint8_t(1 + i % 10);
      d.store.Fdata.push_back(e);
      d.store.FCopydata.push_back(e);
    }
    return b;
  }();
  return *box;
}

// The view: 0 the whole sheet, 1 the sheet's width (its top edge out of view).
void SetView(TcadBox& b, int64_t fit) {
  b.Fbairitu = fit == 0 ? 1080 / (700 * b.mm) : 1920 / (1000 * b.mm);
  b.left_x = 0, b.left_y = 0;
  b.Right_x = 1920 / (b.mm * b.Fbairitu), b.Right_y = 1080 / (b.mm * b.Fbairitu);
}

// One preview pass (the XOR image toggles, so two passes leave it as it was).
void BM_CopyPreview(benchmark::State& state) {
  TcadBox& b = Board();
  SetView(b, state.range(0));
  b.drawSettings.FDi2D_han = false;
  for (auto _ : state) {
    b.CopyPreviewDraw(0, 10, 0, 0, 0, 0, 0, 1, 1);
    benchmark::DoNotOptimize(b.Sakuga_Kazu);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyPreview)->ArgName("fit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The painted result of the same buffer, on the plain (0) and the antialiased (1) context.
void BM_CopyResult(benchmark::State& state) {
  TcadBox& b = Board();
  SetView(b, 0);
  b.drawSettings.FDi2D_han = state.range(0) != 0;
  b.drawSettings.FDi2Dsai_han = state.range(0) != 0;
  for (auto _ : state) b.CopyResultDraw(0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopyResult)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full redraw of the same elements in the same view on the plain context.
void BM_FullRedrawSameElements(benchmark::State& state) {
  TcadBox& b = Board();
  SetView(b, state.range(0));
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  DeviceContext dc(&b.image());  // the canvas's own picture, as the window's redraw
  const ViewTransform view = b.View();
  for (auto _ : state) RedrawDrawing(b.drawing(), view, settings, dc);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRedrawSameElements)->ArgName("fit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview and the full redraw taken in turn, in blocks of passes, so that both see the same
// load on a shared machine and each is timed in its steady state (the preview is drawn again and
// again as the cursor moves): "ratio" is the preview's time over the redraw's.
void BM_PreviewAgainstRedraw(benchmark::State& state) {
  TcadBox& b = Board();
  SetView(b, state.range(0));
  b.drawSettings.FDi2D_han = false;
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  DeviceContext dc(&b.image());  // the canvas's own picture, as the window's redraw
  const ViewTransform view = b.View();
  bench::TimeInTurn(state, "preview", [&] { b.CopyPreviewDraw(0, 10, 0, 0, 0, 0, 0, 1, 1); }, "redraw",
                    [&] { RedrawDrawing(b.drawing(), view, settings, dc); }, kPassesInBlock);
}
BENCHMARK(BM_PreviewAgainstRedraw)->ArgName("fit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvo
