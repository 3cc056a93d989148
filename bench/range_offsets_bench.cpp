// The range offset lines (construction kind 7) for 2,000 selected lines, first computed and as the
// cursor moves, and the crossing cut of the double-line conversion on 4,000 parallels, each timed
// in turn with its floor: the work per line and per pair of lines whose boxes meet, the pairs
// found beforehand (KindSevenFloor, bench::CutFloor; "ratio", the aim is 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"
#include "pair_floors.h"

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

// The floor of kind 7: what it needs per line and per pair, with the pairs found beforehand: each
// line's test offset and its two offsets, its copy lengthened at both ends, one crossing test per
// pair of lengthened lines whose boxes meet (the joints), and one offset record written per line.
// The side test's two rays per line are left out: no pass over pairs stands for them.
struct KindSevenFloor {
  std::vector<TpointDblDbl> lines, lengthened, offsets;
  bench::SegmentPairs pairs;
  std::vector<Rdata> out;

  explicit KindSevenFloor(const std::vector<Rdata>& walls) : lines(bench::SegmentsOfLines(walls)) {
    Prepare();
    pairs = bench::MeetingPairs(lengthened);
  }
  void Prepare() {
    lengthened.clear(), offsets.clear();
    for (const TpointDblDbl& l : lines) {
      const TpointDblDbl t = OffsetLineToSide(0, l.x1, l.y1, l.x2, l.y2, 0.1);
      offsets.push_back(OffsetLineToSide(t.x1 < 0 ? 1 : 0, l.x1, l.y1, l.x2, l.y2, 100));
      offsets.push_back(OffsetLineToSide(1, l.x1, l.y1, l.x2, l.y2, 100));
      const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
      const double ex = (l.x2 - l.x1) / len * 0.02, ey = (l.y2 - l.y1) / len * 0.02;
      lengthened.push_back({l.x1 - ex, l.y1 - ey, l.x2 + ex, l.y2 + ey});
    }
  }
  size_t Run() {
    Prepare();
    const size_t hits = bench::JointTests(lengthened, pairs);
    out.clear();
    for (size_t k = 0; k < offsets.size(); k += 2)
      out.push_back(BareLine(offsets[k].x1, offsets[k].y1, offsets[k].x2, offsets[k].y2));
    return hits + out.size();
  }
};

// Kind 7 on a selection it has not computed before (each pass at another scale, so the side tests
// and the joints are computed again), or as the cursor moves over the same selection (the side
// tests and the joints kept from the first pass; each pass to another cursor point).
void RangeOffsetsInTurn(benchmark::State& state, bool cursorMoves) {
  const std::vector<Rdata> walls = Walls(2000);
  KindSevenFloor floor(walls);
  ScopedSettings scoped;
  scoped.get().command.set_ConstructionKind(kRangeOffsets);
  scoped.get().drawingValues.OffsetDistance = 100;
  std::array<Rmoziretu2, kEngineTextStyles> styles{};
  TRenSunpoSenobj engine(styles);
  for (const Rdata& d : walls) engine.FukusenHaniAdd(0, 0, d);
  int pass = 0;
  bench::TimeInTurn(
      state, "kind7",
      [&] {
        const double at = pass % 2 ? 10000 : 30000;
        const double scale = cursorMoves || pass % 2 ? 1 : 1 + 0x1p-40;
        ++pass;
        engine.Keisan(at, at, 0, 0, 0, scale, ConstructionSettings::Of(scoped.get()));
        benchmark::DoNotOptimize(engine.SenData.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(floor.Run()); });
}

void BM_RangeOffsetLines(benchmark::State& state) { RangeOffsetsInTurn(state, false); }
BENCHMARK(BM_RangeOffsetLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RangeOffsetLinesCursorMoves(benchmark::State& state) { RangeOffsetsInTurn(state, true); }
BENCHMARK(BM_RangeOffsetLinesCursorMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CutAtCrossings(benchmark::State& state) {
  // The two parallels of every wall, the corners not joined: every crossing of two walls cuts.
  std::vector<Rdata> parallels;
  for (const Rdata& w : Walls(2000))
    for (uint8_t side : {0, 1}) {
      const TpointDblDbl p = OffsetLineToSide(side, w.x1, w.y1, w.x2, w.y2, 60);
      parallels.push_back(BareLine(p.x1, p.y1, p.x2, p.y2));
    }
  const std::vector<TpointDblDbl> segments = bench::SegmentsOfLines(parallels);
  const bench::SegmentPairs pairs = bench::MeetingPairs(segments);
  bench::CutFloor floor;
  std::vector<Rdata> result;
  bench::TimeInTurn(
      state, "cut",
      [&] {
        CutAtCrossings(result, parallels, {}, 1);
        benchmark::DoNotOptimize(result.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(floor.Run(segments, pairs)); });
}
BENCHMARK(BM_CutAtCrossings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
