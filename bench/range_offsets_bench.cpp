// The range offset lines (construction kind 7) for 2,000 selected lines, and the crossing cut of
// the double-line conversion on 4,000 parallels, each timed in turn with one bare pass of the
// segment crossing test over the ordered pairs of the same lines whose boxes meet, the pairs found
// beforehand ("ratio"; kind 7 aims at 4 or less, the crossing cut at 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <utility>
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

// The ordered pairs of lines whose boxes meet, found once outside the timing.
std::vector<std::pair<uint32_t, uint32_t>> MeetingPairs(const std::vector<Rdata>& lines) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  const auto lo = [](double a, double b) { return a < b ? a : b; };
  const auto hi = [](double a, double b) { return a < b ? b : a; };
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = 0; j < lines.size(); ++j) {
      const Rdata &a = lines[i], &b = lines[j];
      if (i == j || hi(a.x1, a.x2) < lo(b.x1, b.x2) || hi(b.x1, b.x2) < lo(a.x1, a.x2) ||
          hi(a.y1, a.y2) < lo(b.y1, b.y2) || hi(b.y1, b.y2) < lo(a.y1, a.y2))
        continue;
      out.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    }
  return out;
}

// The floor: one crossing test of every ordered pair of lines whose boxes meet.
size_t BarePairs(const std::vector<Rdata>& lines, const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  size_t hits = 0;
  for (const auto& [i, j] : pairs) {
    const Rdata &a = lines[i], &b = lines[j];
    double x, y;
    hits += SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y);
  }
  return hits;
}

void BM_RangeOffsetLines(benchmark::State& state) {
  const std::vector<Rdata> walls = Walls(2000);
  const auto pairs = MeetingPairs(walls);
  ScopedSettings scoped;
  scoped.get().command.set_ConstructionKind(kRangeOffsets);
  scoped.get().drawingValues.OffsetDistance = 100;
  std::array<Rmoziretu2, kEngineTextStyles> styles{};
  TRenSunpoSenobj engine(styles);
  for (const Rdata& d : walls) engine.FukusenHaniAdd(0, 0, d);
  bench::TimeInTurn(
      state, "kind7",
      [&] {
        engine.Keisan(10000, 10000, 0, 0, 0, 1, ConstructionSettings::Of(scoped.get()));
        benchmark::DoNotOptimize(engine.SenData.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(BarePairs(walls, pairs)); });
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
  const auto pairs = MeetingPairs(parallels);
  std::vector<Rdata> result;
  bench::TimeInTurn(
      state, "cut",
      [&] {
        CutAtCrossings(result, parallels, {}, 1);
        benchmark::DoNotOptimize(result.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(BarePairs(parallels, pairs)); });
}
BENCHMARK(BM_CutAtCrossings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
