// The double-line conversion with the crossing envelope (mode 1) on 2,000 random lines and on a
// grid of 100 lines each crossing 50, timed in turn with its floor: one bare pass of the segment
// crossing test over the pairs of their offsets whose boxes meet, the pairs found beforehand
// ("ratio"; the aim is 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/point_range.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using calc_detail::BareLine;

std::vector<Rdata> RandomLines(int n) {
  std::mt19937 rng(75);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::vector<Rdata> out;
  for (int i = 0; i < n; ++i) {
    const double x = uni(0, 50000), y = uni(0, 50000);
    out.push_back(BareLine(x, y, x + uni(-3000, 3000), y + uni(-3000, 3000)));
  }
  return out;
}

// 50 horizontal and 50 vertical walls, every one crossing all of the other direction.
std::vector<Rdata> Grid() {
  std::vector<Rdata> out;
  for (int i = 0; i < 50; ++i) out.push_back(BareLine(-100, i * 1000.0, 50000, i * 1000.0));
  for (int i = 0; i < 50; ++i) out.push_back(BareLine(i * 1000.0 + 500, -100, i * 1000.0 + 500, 50000));
  return out;
}

// The pairs of segments whose boxes meet, found once outside the timing.
std::vector<std::pair<uint32_t, uint32_t>> MeetingPairs(const std::vector<TpointDblDbl>& s) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  const auto lo = [](double a, double b) { return a < b ? a : b; };
  const auto hi = [](double a, double b) { return a < b ? b : a; };
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t j = i + 1; j < s.size(); ++j) {
      const TpointDblDbl &a = s[i], &b = s[j];
      if (hi(a.x1, a.x2) < lo(b.x1, b.x2) || hi(b.x1, b.x2) < lo(a.x1, a.x2) || hi(a.y1, a.y2) < lo(b.y1, b.y2) ||
          hi(b.y1, b.y2) < lo(a.y1, a.y2))
        continue;
      out.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    }
  return out;
}

// The floor: one crossing test of every pair of the lines' offsets whose boxes meet.
size_t BarePairsOfOffsets(const std::vector<TpointDblDbl>& offsets,
                          const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  size_t hits = 0;
  for (const auto& [i, j] : pairs) {
    const TpointDblDbl &a = offsets[i], &b = offsets[j];
    double x, y;
    hits += SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y);
  }
  return hits;
}

void ConvertInTurn(benchmark::State& state, const std::vector<Rdata>& lines) {
  std::vector<TpointDblDbl> offsets;
  for (const Rdata& l : lines)
    for (uint8_t side : {0, 1}) offsets.push_back(OffsetLineToSide(side, l.x1, l.y1, l.x2, l.y2, 100));
  const auto pairs = MeetingPairs(offsets);
  ScopedSettings scoped;
  scoped.get().drawing.ToDoubleGap = 100;
  scoped.get().drawing.ToDoubleMode = 1;
  bench::TimeInTurn(
      state, "KeiSan2",
      [&] {
        TTenHaniobj o;
        for (const Rdata& l : lines) o.Add(l);
        o.KeiSan2(DoubleLineSettings::Of(scoped.get()));
        benchmark::DoNotOptimize(o.TenData().data());
      },
      "floor", [&] { benchmark::DoNotOptimize(BarePairsOfOffsets(offsets, pairs)); });
}

void BM_DoubleLinesRandom(benchmark::State& state) { ConvertInTurn(state, RandomLines(2000)); }
BENCHMARK(BM_DoubleLinesRandom)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DoubleLinesGrid(benchmark::State& state) { ConvertInTurn(state, Grid()); }
BENCHMARK(BM_DoubleLinesGrid)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kelvo
