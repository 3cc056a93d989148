// Cost of the drawing calls of rubber bands and redraws on a screen-sized image: XOR lines and
// filled figures (which go through a layer), copy-mode lines and Japanese text.
#include "bench_app.h"
#include "platform/gui/gdi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace kelvo {
namespace {

void EnsureApp() { bench::EnsureApp("gdi_bench"); }

// Runs draw on a screen-sized white image, its device context first readied by setup.
template <class Setup, class Draw>
void OnScreen(benchmark::State& state, Setup setup, Draw draw) {
  EnsureApp();
  QImage img(1920, 1080, QImage::Format_RGB32);
  img.fill(0xFFFFFFFF);
  DeviceContext dc(&img);
  setup(dc);
  for (auto _ : state) draw(dc);
}

void BM_XorDiagonalLine(benchmark::State& state) {
  OnScreen(
      state, [](DeviceContext& dc) { dc.pen = {PenStyle::Solid, PenMode::Xor, 1, 0x00C0C0C0}; },
      [](DeviceContext& dc) {
        dc.MoveTo(0, 0);
        dc.LineTo(1919, 1079);
      });
}
BENCHMARK(BM_XorDiagonalLine);

void BM_CopyDashedLine(benchmark::State& state) {
  OnScreen(
      state,
      [](DeviceContext& dc) {
        dc.pen = {PenStyle::Dash, PenMode::Copy, 1, 0x000000FF};
        dc.brush.style = BrushStyle::Clear;
      },
      [](DeviceContext& dc) {
        dc.MoveTo(0, 1079);
        dc.LineTo(1919, 0);
      });
}
BENCHMARK(BM_CopyDashedLine);

// The dashes of a redraw: many lines of a few pixels at scattered places, in one batch; the time
// is per line.
void BM_ShortCopyLines(benchmark::State& state) {
  EnsureApp();
  QImage img(1920, 1080, QImage::Format_RGB32);
  img.fill(0xFFFFFFFF);
  DeviceContext dc(&img);
  dc.pen = {PenStyle::Solid, PenMode::Copy, 1, 0x000000FF};
  std::vector<QPoint> ends;
  uint32_t s = 7;
  auto next = [&](uint32_t n) {
    s = s * 1103515245u + 12345u;
    return int((s >> 8) % n);
  };
  for (int i = 0; i < 10000; ++i) {
    const QPoint p(next(1900) + 10, next(1060) + 10);
    ends.insert(ends.end(), {p, p + QPoint(next(7) - 3, next(7) - 3)});
  }
  dc.BeginDraw();
  for (auto _ : state)
    for (size_t i = 0; i < ends.size(); i += 2) {
      dc.MoveTo(ends[i].x(), ends[i].y());
      dc.LineTo(ends[i + 1].x(), ends[i + 1].y());
    }
  dc.EndDraw();
  state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_ShortCopyLines);

// A filled figure under XOR is drawn on a layer of its size and then combined.
void BM_XorFilledEllipse(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  OnScreen(
      state,
      [](DeviceContext& dc) {
        dc.pen = {PenStyle::Solid, PenMode::Xor, 1, 0x00C0C0C0};
        dc.brush = {BrushStyle::Solid, 0x00404040};
      },
      [r](DeviceContext& dc) { dc.Ellipse(960 - r, 540 - r, 960 + r, 540 + r); });
}
BENCHMARK(BM_XorFilledEllipse)->Arg(20)->Arg(500);

void BM_TextOut(benchmark::State& state) {
  const int escapement = static_cast<int>(state.range(0));
  OnScreen(
      state,
      [escapement](DeviceContext& dc) {
        dc.brush.style = BrushStyle::Clear;
        dc.font.height = -16;
        dc.font.escapement = escapement;
      },
      [](DeviceContext& dc) { dc.TextOut(100, 500, QStringLiteral("図面の文字 Text 123")); });
}
BENCHMARK(BM_TextOut)->Arg(0)->Arg(300);

}  // namespace
}  // namespace kelvo
