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

BENCHMARK(BM_HatchRange)
    ->Arg(0)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareLinePass)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareBrickPass)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvo
