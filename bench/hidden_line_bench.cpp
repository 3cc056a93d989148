// The hidden-line cut of a placed 299-line figure (an outline of 299 edges) over 100,000 drawing
// lines, beside one bare pass of the segment-against-edge crossing test over the same pairs
// measured in the same process; the target is the cut within twice that pass.
#include "bench_app.h"
#include "bench_support.h"
#include "canvas/cad_box.h"
#include "canvas/selection/hidden_lines.h"
#include "geometry/segment_range.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

constexpr int kDrawingLines = 100000;
constexpr int kFigureLines = 299;

// A canvas with the drawing's lines and a figure in the buffer: a closed polygon of 299 sides
// around (500, 350), placed where it stands.
struct Scene {
  std::unique_ptr<TcadBox> box;
  std::vector<TpointDblDbl2> outline;

  Scene() {
    bench::EnsureApp("hidden_line_bench");
    box = std::make_unique<TcadBox>();
    box->Resize(1280, 900);
    box->FSenUrakesicol.set(1);
    bench::DrawingMix mix;
    mix.seed = 7;
    mix.layers = bench::DrawingMix::Layers::First;
    mix.lineShare = 1, mix.circleShare = 0, mix.textShare = 0;
    bench::RandomDrawing drawing(mix);
    Tdrawinp& st = box->MyDraw1();
    for (int i = 0; i < kDrawingLines; ++i) {
      Rdata d = drawing.Next(i, [](int) { return 0; });
      d.typ = 1, d.col = 2;
      st.cdata_add(d);
    }
    for (int i = 0; i < kFigureLines; ++i) {
      const double a0 = 2 * M_PI * i / kFigureLines, a1 = 2 * M_PI * (i + 1) / kFigureLines;
      Rdata l;
      l.ztyp = DrSen;
      l.typ = 1, l.col = 1;
      l.x1 = 500 + 60 * std::cos(a0), l.y1 = 350 + 40 * std::sin(a0);
      l.x2 = 500 + 60 * std::cos(a1), l.y2 = 350 + 40 * std::sin(a1);
      st.FCopydata.push_back(l);
    }
    st.Dcls();
    box->ZoomToBox(0, 700, 1000, 0);
    outline = HiddenLineOutline(*box, Placement());
  }
  static CopyPlacement Placement() { return CopyPlacement::FromParts(0, 0, 0, 0, 0, 1, 1); }
};

Scene& SharedScene() {
  static Scene scene;
  return scene;
}

// The cut; the drawing is put back (one undo turn) outside the timing.
void BM_HiddenLineCut(benchmark::State& state) {
  Scene& s = SharedScene();
  for (auto _ : state) {
    HiddenLineRemoval(*s.box, Scene::Placement());
    state.PauseTiming();
    s.box->MyDraw1().TurnJournal();
    state.ResumeTiming();
  }
  state.counters["pairs"] = static_cast<double>(kDrawingLines) * static_cast<double>(s.outline.size());
}

// The floor: every drawing line against every outline edge, one crossing test each.
void BM_BareCrossingPass(benchmark::State& state) {
  Scene& s = SharedScene();
  const std::vector<Rdata>& lines = s.box->MyDraw1().Fdata;
  for (auto _ : state) {
    int64_t crossings = 0;
    for (const Rdata& d : lines)
      for (const TpointDblDbl2& e : s.outline)
        crossings += SegmentsCross(d.x1, d.y1, d.x2, d.y2, e.x1, e.y1, e.x2, e.y2) ? 1 : 0;
    benchmark::DoNotOptimize(crossings);
  }
}

BENCHMARK(BM_HiddenLineCut)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareCrossingPass)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvo
