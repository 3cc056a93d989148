// Throughput of the geometry routines called per element and per cursor move: segment
// intersections, rectangle and range tests, and the hit tests of circles and ellipses.
#include "geometry/arc_ellipse.h"
#include "geometry/segment_range.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace kelvo {
namespace {

// Runs call over 1024 tuples of K random coordinates in -100..100, one tuple an iteration.
template <size_t K, class Call>
void OverRandomTuples(benchmark::State& state, Call call) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> d(-100, 100);
  std::vector<double> c(K * 1024);
  for (double& x : c) x = d(rng);
  size_t i = 0;
  for (auto _ : state) call(&c[(i++ % 1024) * K]);
  state.SetItemsProcessed(state.iterations());
}

void BM_SegmentIntersection(benchmark::State& state) {
  OverRandomTuples<8>(state, [](const double* s) {
    double x, y;
    benchmark::DoNotOptimize(SegmentIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y));
    benchmark::DoNotOptimize(x);
  });
}
BENCHMARK(BM_SegmentIntersection);

void BM_SegmentTouchesRect(benchmark::State& state) {
  OverRandomTuples<4>(state, [](const double* s) {
    benchmark::DoNotOptimize(SegmentTouchesRect(s[0], s[1], s[2], s[3], -20, -20, 30, 25));
  });
}
BENCHMARK(BM_SegmentTouchesRect);

void BM_ClipSegmentToQuad(benchmark::State& state) {
  const std::vector<TpointDblDbl> range = {{0, -40, 40, 0}, {40, 0, 0, 40}, {0, 40, -40, 0}, {-40, 0, 0, -40}};
  OverRandomTuples<4>(state, [&](const double* s) {
    double o[4];
    benchmark::DoNotOptimize(ClipSegmentToQuad(range, s[0], s[1], s[2], s[3], o[0], o[1], o[2], o[3]));
  });
}
BENCHMARK(BM_ClipSegmentToQuad);

// The hit test of an arc of a circle (flattening 1) and of an ellipse.
void BM_PointOnArc(benchmark::State& state, double henpei) {
  OverRandomTuples<2>(state, [&](const double* p) {
    benchmark::DoNotOptimize(PointOnArc(0, 0, 50, 30, 300, 10, henpei, p[0], p[1], 0.5));
  });
}
BENCHMARK_CAPTURE(BM_PointOnArc, Circle, 1.0);
BENCHMARK_CAPTURE(BM_PointOnArc, Ellipse, 0.6);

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
