// The range offset lines (construction kind 7) for 2,000 selected lines, first computed and as the
// cursor moves, and the crossing cut of the double-line conversion on 4,000 parallels, each timed
// in turn with its floor: the least work per line and per pair of lines the result needs, the
// pairs found beforehand (KindSevenFloor, bench::CutFloor; "ratio", the aim is 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"
#include "pair_floors.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// The floor of kind 7: the least work its result needs, with the pairs found beforehand.
// - Per line: its test offset and its two offsets, its copy lengthened at both ends, and the one
//   offset record kept.
// - The joints: one crossing test per pair of lengthened lines with an end of each within
//   2.5 x 0.02 of the other's. A joint needs the crossing within 0.02 of an end of each line, so
//   no other pair can join (these are the pairs kind 7 tests; its NearEnds finds them).
// - The side test: each line's side (inside or outside the figure) decides which offset is kept.
//   Its least work here is, per direction of the rays, one sort of the sides (those not along the
//   ray) by their place along it, and one search of that order per ray: rightward from every
//   line's test point, upward where the rightward count is even, as kind 7 asks. The parity of
//   the place found stands for the side. Nothing for the sides' spans across the rays, nor for the
//   offsets' ends moved at the joints, is counted: the floor is below the least work, not above.
constexpr double kJointReach = 0.02;  // kind 7's lengthening and its ends' match

struct KindSevenFloor {
  std::vector<TpointDblDbl> lines, lengthened, offsets;
  std::vector<double> placeX, placeY;
  std::vector<uint8_t> inside;
  bench::SegmentPairs pairs;
  bench::NearEndPairsByCells pairsByCells;
  std::vector<Rdata> out;

  explicit KindSevenFloor(const std::vector<Rdata>& walls) : lines(bench::SegmentsOfLines(walls)) {
    pairs = bench::NearEndPairs(lines, 2.5 * kJointReach);
  }
  // With `findPairs` the pairs are found again in the pass, as a selection never seen needs.
  size_t Run(bool findPairs = false) {
    placeX.clear(), placeY.clear();
    for (const TpointDblDbl& l : lines) {
      if (l.y1 != l.y2) placeX.push_back(std::min(l.x1, l.x2));
      if (l.x1 != l.x2) placeY.push_back(std::min(l.y1, l.y2));
    }
    std::sort(placeX.begin(), placeX.end());
    std::sort(placeY.begin(), placeY.end());
    // The count of places below `at`, by a search without branches.
    const auto odd = [](const std::vector<double>& places, double at) {
      const double* base = places.data();
      size_t n = places.size();
      if (n == 0) return false;
      while (n > 1) {
        const size_t half = n / 2;
        base += half & -static_cast<size_t>(base[half - 1] < at);
        n -= half;
      }
      return ((static_cast<size_t>(base - places.data()) + (*base < at)) & 1) != 0;
    };
    lengthened.clear(), offsets.clear(), inside.clear();
    for (const TpointDblDbl& l : lines) {
      const TpointDblDbl t = OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, 0.1);
      const double mx = (t.x1 + t.x2) / 2, my = (t.y1 + t.y2) / 2;
      inside.push_back(odd(placeX, mx) || odd(placeY, my));
      offsets.push_back(OffsetLineToSide(calc_detail::kRight, l.x1, l.y1, l.x2, l.y2, 100));
      offsets.push_back(OffsetLineToSide(calc_detail::kLeft, l.x1, l.y1, l.x2, l.y2, 100));
      const double len = PointDistance(l.x1, l.y1, l.x2, l.y2);
      const double ex = (l.x2 - l.x1) / len * kJointReach, ey = (l.y2 - l.y1) / len * kJointReach;
      lengthened.push_back({l.x1 - ex, l.y1 - ey, l.x2 + ex, l.y2 + ey});
    }
    const size_t hits =
        bench::JointTests(lengthened, findPairs ? pairsByCells.Find(lines, 2.5 * kJointReach) : pairs);
    out.clear();
    for (size_t k = 0; k < inside.size(); ++k) {
      const TpointDblDbl& o = offsets[2 * k + (inside[k] ? 0 : 1)];
      out.push_back(BareLine(o.x1, o.y1, o.x2, o.y2));
    }
    return hits + out.size();
  }
};

// Kind 7 on a selection it has not computed before (each pass at another scale, so the side tests
// and the joints are computed again; with `moved` lines, that many lines' ends also move by the
// least step each pass: one line lets the rays' bands and the meeting ends be patched, every line
// makes them be found again from nothing, as for a selection never seen), or as the cursor moves
// over the same selection (the side tests and the joints kept from the first pass; each pass to
// another cursor point). Where every line moves, a second floor ("floor_pairs") also finds the
// pairs of near ends in each pass, as a selection never seen must.
void RangeOffsetsInTurn(benchmark::State& state, bool cursorMoves, size_t moved = 0) {
  const std::vector<Rdata> walls = Walls(2000);
  KindSevenFloor floor(walls);
  ScopedSettings scoped;
  scoped.get().command.set_ConstructionKind(kRangeOffsets);
  scoped.get().drawingValues.OffsetDistance = 100;
  std::array<Rmoziretu2, kEngineTextStyles> styles{};
  TRenSunpoSenobj engine(styles);
  for (const Rdata& d : walls) engine.FukusenHaniAdd(0, 0, d);
  int pass = 0;
  const auto kind7 = [&] {
    const double at = pass % 2 ? 10000 : 30000;
    const double scale = cursorMoves || pass % 2 ? 1 : 1 + 0x1p-40;
    ++pass;
    for (size_t k = 1; k <= moved && k < engine.HiroiData.size(); ++k) {
      double& x1 = engine.HiroiData[k].HitRdata.x1;
      x1 = std::nextafter(x1, pass % 2 ? HUGE_VAL : -HUGE_VAL);
    }
    engine.Keisan(at, at, 0, 0, 0, scale, ConstructionSettings::Of(scoped.get()));
    benchmark::DoNotOptimize(engine.SenData.data());
  };
  const auto floorPass = [&] { benchmark::DoNotOptimize(floor.Run()); };
  // Where every line moves, each timed pass stands for a user's later selection, and a user's
  // engine has computed other selections before: one untimed pass on another selection (the same
  // walls half a unit to the right), and one of each floor, take the first allocations and the
  // engine's first ask of the rays (a fresh engine builds the rays' bands where a later selection
  // sweeps) out of the timed passes. Each timed pass still computes a selection never seen.
  if (moved >= walls.size()) {
    const std::vector<RHiroiData> kept = engine.HiroiData;
    for (RHiroiData& h : engine.HiroiData) h.HitRdata.x1 += 0.5, h.HitRdata.x2 += 0.5;
    engine.Keisan(20000, 20000, 0, 0, 0, 1, ConstructionSettings::Of(scoped.get()));
    engine.HiroiData = kept;
    benchmark::DoNotOptimize(floor.Run());
    benchmark::DoNotOptimize(floor.Run(true));
  }
  if (moved < walls.size())
    bench::TimeInTurn(state, "kind7", kind7, "floor", floorPass);
  else
    bench::TimeInTurn(state, "kind7", kind7, "floor", floorPass, "floor_pairs",
                      [&] { benchmark::DoNotOptimize(floor.Run(true)); });
}

void BM_RangeOffsetLines(benchmark::State& state) { RangeOffsetsInTurn(state, false); }
BENCHMARK(BM_RangeOffsetLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RangeOffsetLinesMovedLine(benchmark::State& state) { RangeOffsetsInTurn(state, false, 1); }
BENCHMARK(BM_RangeOffsetLinesMovedLine)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RangeOffsetLinesEveryLineMoved(benchmark::State& state) {
  RangeOffsetsInTurn(state, false, SIZE_MAX);
}
BENCHMARK(BM_RangeOffsetLinesEveryLineMoved)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RangeOffsetLinesCursorMoves(benchmark::State& state) { RangeOffsetsInTurn(state, true); }
BENCHMARK(BM_RangeOffsetLinesCursorMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CutAtCrossings(benchmark::State& state) {
  // The two parallels of every wall, the corners not joined: every crossing of two walls cuts.
  // They come two by two, each wall's side by side, and are cut as the double-line conversion
  // cuts them.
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
        CutAtCrossings(result, parallels, {}, 1, 2);
        benchmark::DoNotOptimize(result.data());
      },
      "floor", [&] { benchmark::DoNotOptimize(floor.Run(segments, pairs)); });
}
BENCHMARK(BM_CutAtCrossings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
