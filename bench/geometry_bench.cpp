// Throughput of the geometry routines called per element and per cursor move: segment
// intersections, rectangle and range tests, and the hit tests of circles and ellipses.
#include "geometry/arc_ellipse.h"
#include "geometry/segment_range.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace kelvo {
namespace {

std::vector<double> RandomCoords(size_t n) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> d(-100, 100);
  std::vector<double> v(n);
  for (double& x : v) x = d(rng);
  return v;
}

void BM_SegmentIntersection(benchmark::State& state) {
  const auto c = RandomCoords(8 * 1024);
  size_t i = 0;
  for (auto _ : state) {
    const double* s = &c[(i++ % 1024) * 8];
    double x, y;
    benchmark::DoNotOptimize(SegmentIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y));
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SegmentIntersection);

void BM_SegmentTouchesRect(benchmark::State& state) {
  const auto c = RandomCoords(4 * 1024);
  size_t i = 0;
  for (auto _ : state) {
    const double* s = &c[(i++ % 1024) * 4];
    benchmark::DoNotOptimize(SegmentTouchesRect(s[0], s[1], s[2], s[3], -20, -20, 30, 25));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SegmentTouchesRect);

void BM_ClipSegmentToQuad(benchmark::State& state) {
  const auto c = RandomCoords(4 * 1024);
  const std::vector<TpointDblDbl> range = {{0, -40, 40, 0}, {40, 0, 0, 40}, {0, 40, -40, 0}, {-40, 0, 0, -40}};
  size_t i = 0;
  for (auto _ : state) {
    const double* s = &c[(i++ % 1024) * 4];
    double o[4];
    benchmark::DoNotOptimize(ClipSegmentToQuad(range, s[0], s[1], s[2], s[3], o[0], o[1], o[2], o[3]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipSegmentToQuad);

void BM_PointOnArcCircle(benchmark::State& state) {
  const auto c = RandomCoords(2 * 1024);
  size_t i = 0;
  for (auto _ : state) {
    const double* p = &c[(i++ % 1024) * 2];
    benchmark::DoNotOptimize(PointOnArc(0, 0, 50, 30, 300, 10, 1, p[0], p[1], 0.5));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointOnArcCircle);

void BM_PointOnArcEllipse(benchmark::State& state) {
  const auto c = RandomCoords(2 * 1024);
  size_t i = 0;
  for (auto _ : state) {
    const double* p = &c[(i++ % 1024) * 2];
    benchmark::DoNotOptimize(PointOnArc(0, 0, 50, 30, 300, 10, 0.6, p[0], p[1], 0.5));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointOnArcEllipse);

void BM_NearestLineEllipse(benchmark::State& state) {
  for (auto _ : state) {
    TpointDblDbl r;
    NearestLineArcIntersection(-100, 3, 100, 7, 50, 0, 0, 0, 0, 20, 0.6, 20, 30, r);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestLineEllipse);

void BM_EllipseEllipse(benchmark::State& state) {
  for (auto _ : state) {
    TDaenKoten k;
    k.DaenDaenKeisan(50, 0, 0, 0, 0, 0, 0.6, 40, 30, 5, 0, 0, 15, 0.5, 20, 30, state.range(0));
    benchmark::DoNotOptimize(k.FKotenHan);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EllipseEllipse)->Arg(1)->Arg(20000);

}  // namespace
}  // namespace kelvo
