// The range offset lines (construction kind 7) for 2,000 selected lines, and the crossing cut of
// the double-line conversion on 4,000 parallels, each timed in turn with one bare pass of the
// segment crossing test over all ordered pairs of the same lines ("ratio"; kind 7 aims at 4 or
// less, the crossing cut at 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using calc_detail::BareLine;

// A plan of n walls: rectangles of rooms (four lines meeting at their corners) strewn over a
// sheet, some overlapping their neighbours, so that the joints, T-junctions and crossings of
// a real selection all occur.
std::vector<Rdata> Walls(int n) {
  std::mt19937 rng(7);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::vector<Rdata> out;
  out.reserve(size_t(n));
  while (int(out.size()) + 4 <= n) {
    const double x = uni(0, 20000), y = uni(0, 20000), w = uni(500, 3000), h = uni(500, 3000);
    out.push_back(BareLine(x, y, x + w, y));
    out.push_back(BareLine(x + w, y, x + w, y + h));
    out.push_back(BareLine(x + w, y + h, x, y + h));
    out.push_back(BareLine(x, y + h, x, y));
  }
  return out;
}

// The floor: one crossing test of every ordered pair of lines.
size_t BarePairs(const std::vector<Rdata>& lines) {
  size_t hits = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = 0; j < lines.size(); ++j) {
      if (i == j) continue;
      const Rdata &a = lines[i], &b = lines[j];
      double x, y;
      hits += SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y);
    }
  return hits;
}

void BM_RangeOffsetLines(benchmark::State& state) {
  const std::vector<Rdata> walls = Walls(2000);
  ScopedSettings scoped;
  scoped.get().command.set_ConstructionKind(kRangeOffsets);
  scoped.get().drawingValues.OffsetDistance = 100;
  std::array<Rmoziretu2, kEngineTextStyles> styles{};
  TRenSunpoSenobj engine(styles);
  for (const Rdata& d : walls) engine.FukusenHaniAdd(0, 0, d);
  bench::TimeInTurn(
      state, "kind7",
      [&] {
        engine.Keisan(10000, 10000, 0, 0, 0, 1);
        benchmark::DoNotOptimize(engine.SenData.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(BarePairs(walls)); });
}
BENCHMARK(BM_RangeOffsetLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CutAtCrossings(benchmark::State& state) {
  // The two parallels of every wall, the corners not joined: every crossing of two walls cuts.
  std::vector<Rdata> parallels;
  for (const Rdata& w : Walls(2000))
    for (uint8_t side : {0, 1}) {
      const TpointDblDbl p = OffsetLineToSide(side, w.x1, w.y1, w.x2, w.y2, 60);
      parallels.push_back(BareLine(p.x1, p.y1, p.x2, p.y2));
    }
  std::vector<Rdata> result;
  bench::TimeInTurn(
      state, "cut",
      [&] {
        CutAtCrossings(result, parallels, {}, 1);
        benchmark::DoNotOptimize(result.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(BarePairs(parallels)); });
}
BENCHMARK(BM_CutAtCrossings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
