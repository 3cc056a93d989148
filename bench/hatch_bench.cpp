// The range hatch (single lines, crossed lines, brick bond) over ten 120-chord circles and 800
// lines at a pitch of 1/200 of the extent, beside one bare pass of the segment-crossing test over
// the same pairs (hatch lines x edges, and joints x edges for the brick) in the same process; the
// target is the hatch within twice that pass. The stop test is set, as the canvas sets it.
#include "calc_objects/hatch/hatch_lines.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kExtent = 1000;
constexpr double kPitch = kExtent / 200;
constexpr double kAngle = 30;

std::atomic<bool> escapeHeld{false};

struct Scene {
  THachiTenobj hatch;
  std::vector<TpointDblDbl> edges;

  Scene() {
    std::mt19937 rng(58);
    std::uniform_real_distribution<double> at(0, kExtent), len(-150, 150), rad(40, 150);
    Rdata d;
    d.ztyp = DrSen;
    d.x1 = 0, d.y1 = 0, d.x2 = kExtent, d.y2 = kExtent;  // the frame's diagonal places the base point
    hatch.HaniAdd(d);
    for (int i = 1; i < 800; ++i) {
      d.x1 = at(rng), d.y1 = at(rng);
      d.x2 = std::clamp(d.x1 + len(rng), 0.0, kExtent), d.y2 = std::clamp(d.y1 + len(rng), 0.0, kExtent);
      hatch.HaniAdd(d);
    }
    for (int i = 0; i < 10; ++i) {
      Rdata c;
      c.ztyp = Dren;
      c.r = rad(rng);
      c.ex1 = std::clamp(at(rng), c.r, kExtent - c.r), c.ey1 = std::clamp(at(rng), c.r, kExtent - c.r);
      c.henpei = 1;
      hatch.HaniAdd(c);
    }
    for (const RSendata& s : hatch.MyData()) edges.push_back({s.x1, s.y1, s.x2, s.y2});
    hatch.SetStopTest([] { return escapeHeld.load(std::memory_order_relaxed); });
  }
};

Scene& SharedScene() {
  static Scene scene;
  return scene;
}

int32_t Crossings(const TpointDblDbl& l, const std::vector<TpointDblDbl>& edges) {
  int32_t n = 0;
  for (const TpointDblDbl& e : edges) {
    double x, y;
    n += LineSegmentIntersection(l.x1, l.y1, l.x2, l.y2, e.x1, e.y1, e.x2, e.y2, x, y) ? 1 : 0;
  }
  return n;
}

// Every hatch line the single lines at angle k examine: counter x pitch to the left from 0 and to
// the right from 1, each side on to the first line past the limit that meets fewer than two edges.
void SweptLines(std::vector<TpointDblDbl>& lines, const std::vector<TpointDblDbl>& edges, double k, int64_t limit) {
  const TpointDblDbl ref{-0.01, 0, -0.01 + 10 * std::cos(k * kDegToRad), 10 * std::sin(k * kDegToRad)};
  for (uint8_t side : {1, 0}) {
    for (int64_t c = side;; ++c) {
      lines.push_back(OffsetLineToSide2(side, ref.x1, ref.y1, ref.x2, ref.y2, static_cast<double>(c) * kPitch));
      if (c + 1 > limit && Crossings(lines.back(), edges) < 2) break;
    }
  }
}

void BM_HatchRange(benchmark::State& state) {
  const int32_t kind = static_cast<int32_t>(state.range(0));
  const double p2 = kind == 4 ? 2 * kPitch : kPitch;
  Scene& s = SharedScene();
  size_t lines = 0;
  for (auto _ : state) {
    s.hatch.HaniSenKei(kAngle, kPitch, p2, kind);
    lines = s.hatch.MySenData().size();
  }
  state.counters["lines"] = static_cast<double>(lines);
}

// Parallel lines at the pitch through the base point, as many as the kind examines.
void BM_BareLinePass(benchmark::State& state) {
  const int32_t kind = static_cast<int32_t>(state.range(0));
  Scene& s = SharedScene();
  std::vector<TpointDblDbl> hatchLines;
  SweptLines(hatchLines, s.edges, kAngle, kind == 0 ? 300 : 200);
  if (kind == 3) SweptLines(hatchLines, s.edges, kAngle + 90, 200);
  for (auto _ : state) {
    int64_t crossings = 0;
    for (const TpointDblDbl& l : hatchLines) crossings += Crossings(l, s.edges);
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["pairs"] = static_cast<double>(hatchLines.size() * s.edges.size());
}

// The brick's 701 rows and the joints its extent test lets through, each against every edge.
void BM_BareBrickPass(benchmark::State& state) {
  Scene& s = SharedScene();
  const THachiTenobj& h = s.hatch;
  const double p1 = kPitch, p2 = 2 * kPitch;
  const double c = std::cos(kAngle * kDegToRad), sn = std::sin(kAngle * kDegToRad);
  const double bx = h.MyData()[0].x1 - 0.01, by = h.MyData()[0].y1;
  double fx = 0, fy = 0;
  PerpendicularFoot(bx, by, bx + 10 * c, by + 10 * sn, bx + 0.01, by, fx, fy);
  const double bricks = static_cast<double>(std::max(Round(2 * PointDistance(bx, by, h.Lu_x(), h.Lu_y()) / p2),
                                                     Round(2 * PointDistance(bx, by, h.Ld_x(), h.Ld_y()) / p2)));
  const double sx = fx - bricks * p2 * c, sy = fy - bricks * p2 * sn;
  std::vector<TpointDblDbl> rows, joints;
  for (int n = -350; n <= 350; ++n) {
    const TpointDblDbl row = OffsetLineToSide2(n < 0 ? 1 : 0, sx, sy, sx + 10 * c, sy + 10 * sn, std::abs(n) * p1);
    rows.push_back(row);
    const double a = std::abs(n) % 2 == 1 ? p2 / 2 : p2;
    const double px = row.x1 + a * c, py = row.y1 + a * sn;
    for (int j = 0; j <= 400; ++j) {
      const TpointDblDbl t = OffsetLineToSide2(0, px, py, px - p1 * sn, py + p1 * c, j * p2);
      if ((t.y1 < h.Ld_y() && t.y2 < h.Ld_y()) || (t.x1 < h.Ld_x() && t.x2 < h.Ld_x()) ||
          (t.x1 > h.R_x() && t.x2 > h.R_x()) || (t.y1 > h.Lu_y() && t.y2 > h.Lu_y()))
        continue;
      joints.push_back(t);
    }
  }
  for (auto _ : state) {
    int64_t crossings = 0;
    for (const TpointDblDbl& l : rows) crossings += Crossings(l, s.edges);
    for (const TpointDblDbl& l : joints)
      for (const TpointDblDbl& e : s.edges)
        crossings += SegmentsCross(l.x1, l.y1, l.x2, l.y2, e.x1, e.y1, e.x2, e.y2) ? 1 : 0;
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["pairs"] = static_cast<double>((rows.size() + joints.size()) * s.edges.size());
}

// The range hatch as the canvas runs it on the large drawing of scripts/large-drawing.py: a range
// over a tenth of its A2 sheet (1/1000, so world millimetres are paper millimetres) holds about
// 100k of its elements, six in ten lines, one circles, one arcs (each 120 chords), one texts and
// one points (neither an edge), one in twenty doubled; single lines at 45 degrees and the default
// pitch of 1 mm, with no base point, the stop test set; timed from the gathering of the elements
// into the boundary (HaniAdd, as the command does) to the lines. The floor beside it is the least
// work the result needs: one pass over the edges, each projected across the hatch direction and
// tested against just the hatch lines whose offset its span holds, the crossings counted, neither
// sorted nor paired nor stored.
constexpr double kLargeW = 594 * 0.316227766, kLargeH = 420 * 0.316227766;  // a tenth of the sheet
constexpr int kLargeElements = 100'000;

struct LargeScene {
  std::vector<Rdata> elements;
  std::vector<TpointDblDbl> edges;

  LargeScene() {
    std::mt19937 rng(130);
    std::uniform_real_distribution<double> u(0, 1);
    std::exponential_distribution<double> lineLen(1 / 3.0), radius(1 / 1.0);
    while (static_cast<int>(elements.size()) < kLargeElements) {
      const double x = u(rng) * kLargeW, y = u(rng) * kLargeH, kind = u(rng);
      Rdata d;
      if (kind < 0.6) {
        const double len = lineLen(rng), a = u(rng) * 6.283;
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len * std::cos(a), d.y2 = y + len * std::sin(a);
      } else if (kind < 0.8) {
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = radius(rng) + 0.1, d.henpei = 1;
        if (kind >= 0.7) {
          const double s = u(rng) * 360, e = s + 10 + u(rng) * 290;
          d.kaisikaku = s, d.syurokaku = std::fmod(e, 360);
        }
      } else {
        d.ztyp = kind < 0.9 ? DrMozi : DrTen;  // neither adds an edge
        d.x1 = x, d.y1 = y;
      }
      elements.push_back(d);
      if (u(rng) < 0.05) elements.push_back(d);
    }
    THachiTenobj hatch;
    for (const Rdata& d : elements) hatch.HaniAdd(d);
    for (const RSendata& s : hatch.MyData()) edges.push_back({s.x1, s.y1, s.x2, s.y2});
  }
};

LargeScene& SharedLargeScene() {
  static LargeScene scene;
  return scene;
}

constexpr double kLargeAngle = 45, kLargePitch = 1;

void BM_RangeHatchLargeDrawing(benchmark::State& state) {
  LargeScene& s = SharedLargeScene();
  size_t lines = 0;
  for (auto _ : state) {
    THachiTenobj hatch;
    hatch.SetStopTest([] { return escapeHeld.load(std::memory_order_relaxed); });
    hatch.HaniAdd(s.elements);
    hatch.HaniSenKei(kLargeAngle, kLargePitch, kLargePitch, 0);
    lines = hatch.MySenData().size();
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["edges"] = static_cast<double>(s.edges.size());
}

void BM_LargeDrawingCrossingFloor(benchmark::State& state) {
  LargeScene& s = SharedLargeScene();
  const double c = std::cos(kLargeAngle * kDegToRad), sn = std::sin(kLargeAngle * kDegToRad);
  const double nx = -sn, ny = c;  // offsets of the hatch lines are measured along this normal
  const double bx = s.edges[0].x1 - 0.01, by = s.edges[0].y1, base = nx * bx + ny * by;
  int64_t crossings = 0;
  for (auto _ : state) {
    crossings = 0;
    for (const TpointDblDbl& e : s.edges) {
      const double a = nx * e.x1 + ny * e.y1 - base, b = nx * e.x2 + ny * e.y2 - base;
      const auto lo = static_cast<int64_t>(std::ceil(std::min(a, b) / kLargePitch));
      const auto hi = static_cast<int64_t>(std::floor(std::max(a, b) / kLargePitch));
      for (int64_t k = lo; k <= hi; ++k) {
        const double ox = bx + nx * k * kLargePitch, oy = by + ny * k * kLargePitch;
        double x, y;
        crossings += LineSegmentIntersection(ox, oy, ox + 10 * c, oy + 10 * sn, e.x1, e.y1, e.x2, e.y2, x, y);
      }
    }
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["crossings"] = static_cast<double>(crossings);
}

BENCHMARK(BM_HatchRange)
    ->Arg(0)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLinePass)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareBrickPass)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RangeHatchLargeDrawing)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LargeDrawingCrossingFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvo
