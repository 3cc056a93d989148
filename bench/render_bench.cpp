// The full redraw of random drawings of 10,000 and 100,000 mixed elements (lines of every type,
// circles, arcs, ellipses, points, horizontal, turned and vertical texts) into a 1920 x 1080
// image, on the plain and the antialiased device context; "fps" is redraws per second and
// "x_fill" the cost of one redraw in passes that only fill the image once; "threads" 1 keeps the
// element pass on one thread, 0 takes what the program takes on this machine (sharing long passes
// among up to four threads on four cores or more: the plain pass in runs of elements, the
// antialiased one in bands of the image); "shared" is the threads it used.
// "x_bare" is the cost of one redraw in bare passes over the records (each record read once), and
// "x_plain" that of an antialiased redraw in plain redraws with the same threads, both measured
// in the same run.
#include "bench_support.h"
#include "bench_app.h"
#include "screen_look.h"
#include "render/line_types.h"
#include "render/redraw.h"
#include "render/shared_pass.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace kelvo {
namespace {

void EnsureApp() { bench::EnsureApp("render_bench"); }

// A drawing of n elements on a 1000 x 700 sheet with every line type, tilted ellipses, arcs and
// texts at all angles, some vertical.
Drawing& MixedDrawing(int n) {
  static std::map<int, Drawing> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  Drawing& d = cache[n];
  bench::GiveScreenLook(d);
  bench::DrawingMix mix;
  mix.arcShare = 0.3, mix.flatShare = 0.2, mix.tiltFlat = true;
  bench::RandomDrawing gen(mix);
  const QString samples[] = {QStringLiteral("平面図"), QStringLiteral("W=1200"), QStringLiteral("縦書きの文字"),
                             QStringLiteral("階段 UP")};
  for (int i = 0; i < n; ++i) {
    Rdata e = gen.Next(i, [&](int k) {
      d.store.FStrList.append(samples[k % 4]);
      return int32_t(d.store.FStrList.size() - 1);
    });
    e.typ = uint8_t(1 + i % 9);
    e.col = uint8_t(1 + i % 10);
    if (e.ztyp == DrMozi) {
      e.kakudo = (i % 5 == 0) ? 30.0 : 0.0;
      e.y_t = (i % 7 == 0) ? 32 : 0;
    }
    d.store.Fdata.push_back(e);
  }
  return d;
}

void BM_FullRedraw(benchmark::State& state) {
  EnsureApp();
  const int n = int(state.range(0));
  const bool smooth = state.range(1) != 0;
  const int threads = state.range(2) == 0 ? DefaultSharedPassThreads()
                                          : int(state.range(2));
  SetSharedPassThreads(threads);
  Drawing& d = MixedDrawing(n);
  const ViewTransform view = bench::FullScreenView();
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  settings.FDi2D_han = smooth;
  settings.FDi2Dsai_han = smooth;
  QImage img(1920, 1080, QImage::Format_RGB32);
  DeviceContext dc(&img);
  const int shared = SharedPassThreads(dc, size_t(n));
  // The cost of a pass that only fills the image once.
  const auto f0 = std::chrono::steady_clock::now();
  constexpr int kFills = 50;
  for (int i = 0; i < kFills; ++i) {
    dc.brush = GdiBrush{BrushStyle::Solid, 0x00FFFFFF};
    dc.FillRect(QRect(0, 0, 1920, 1080));
  }
  const double fill = std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count() / kFills;
  // The cost of a bare pass over the records: each read once, its kind and first point summed.
  const auto b0 = std::chrono::steady_clock::now();
  constexpr int kBare = 20;
  for (int i = 0; i < kBare; ++i) {
    double sum = 0;
    for (const Rdata& e : d.store.Fdata) sum += double(e.ztyp) + e.x1 + e.y1;
    benchmark::DoNotOptimize(sum);
  }
  const double bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count() / kBare;
  // The cost of a plain redraw, for the antialiased one to be measured against.
  double plain = 0;
  if (smooth) {
    DrawSettings flat = settings;
    flat.FDi2D_han = flat.FDi2Dsai_han = false;
    constexpr int kPlain = 3;
    const auto p0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPlain; ++i) RedrawDrawing(d, view, flat, dc);
    plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count() / kPlain;
  }
  const auto r0 = std::chrono::steady_clock::now();
  for (auto _ : state) RedrawDrawing(d, view, settings, dc);
  const double redraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count() /
                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  SetSharedPassThreads(0);
  state.counters["shared"] = shared;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_fill"] = fill > 0 ? redraw / fill : 0;
  state.counters["x_bare"] = bare > 0 ? redraw / bare : 0;
  if (smooth) state.counters["x_plain"] = plain > 0 ? redraw / plain : 0;
  // With KELVO_RENDER_PNG set, the last picture and zoomed-in ones are saved, for a look and for
  // comparing the pixels of two builds.
  if (const char* png = std::getenv("KELVO_RENDER_PNG")) {
    const QString stem = QString::fromLocal8Bit(png) + QStringLiteral("_%1").arg(n) +
                         (smooth ? QStringLiteral("_smooth") : QStringLiteral("_plain"));
    img.save(stem + QStringLiteral(".png"));
    if (n != 10000) return;
    for (const double zoom : {0.8, 1.5, 4.0, 8.0, 40.0}) {
      ViewTransform zoomed = view;
      zoomed.Fbairitu = zoom;
      zoomed.left_x = 300, zoomed.left_y = 300;
      zoomed.Right_x = 300 + zoomed.width / (zoomed.mm * zoom), zoomed.Right_y = 300 + zoomed.height / (zoomed.mm * zoom);
      RedrawDrawing(d, zoomed, settings, dc);
      img.save(stem + QStringLiteral("_zoom%1.png").arg(zoom));
    }
  }
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"elements", "smooth", "threads"})
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({100000, 0, 0})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 1})
    ->Args({100000, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kelvo
