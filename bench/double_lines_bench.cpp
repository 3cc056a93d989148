// The double-line conversion with the crossing envelope (mode 1) on 2,000 random lines and on a
// grid of 100 lines each crossing 50, timed in turn with its floor: the offsets, the joint tests
// and the crossing cut over the pairs whose boxes meet, the pairs found beforehand (see Floor;
// "ratio", the aim is 2 or less).
#include "calc_objects/calc_support.h"
#include "calc_objects/double_line_joints.h"
#include "calc_objects/point_range.h"
#include "geometry/parallel_offset.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"

#include "in_turn.h"
#include "pair_floors.h"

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

// The floor: what the conversion needs per line and per pair, with the pairs found beforehand:
// each line's two offsets and its copy lengthened at both ends, one crossing test per pair of
// lengthened lines whose boxes meet (the joints), and the crossing cut of the offsets over the
// pairs of offsets whose boxes meet (a test per pair, the points sorted along each offset, the
// pieces written).
struct Floor {
  const std::vector<Rdata>& lines;
  bench::SegmentPairs jointPairs, cutPairs;
  std::vector<TpointDblDbl> offsets, lengthened;
  bench::CutFloor cut;

  explicit Floor(const std::vector<Rdata>& l) : lines(l) {
    Prepare();
    jointPairs = bench::MeetingPairs(lengthened);
    cutPairs = bench::MeetingPairs(offsets);
  }
  void Prepare() {
    offsets.clear(), lengthened.clear();
    for (const Rdata& l : lines) {
      for (uint8_t side : {0, 1}) offsets.push_back(OffsetLineToSide(side, l.x1, l.y1, l.x2, l.y2, 100));
      TpointDblDbl m{l.x1, l.y1, l.x2, l.y2};
      double_lines::LengthenEnds(m.x1, m.y1, m.x2, m.y2, true, true, 0.02);
      lengthened.push_back(m);
    }
  }
  size_t Run() {
    Prepare();
    return bench::JointTests(lengthened, jointPairs) + cut.Run(offsets, cutPairs);
  }
};

void ConvertInTurn(benchmark::State& state, const std::vector<Rdata>& lines) {
  Floor floor(lines);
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
      "floor", [&] { benchmark::DoNotOptimize(floor.Run()); });
}

void BM_DoubleLinesRandom(benchmark::State& state) { ConvertInTurn(state, RandomLines(2000)); }
BENCHMARK(BM_DoubleLinesRandom)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DoubleLinesGrid(benchmark::State& state) { ConvertInTurn(state, Grid()); }
BENCHMARK(BM_DoubleLinesGrid)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kelvo
