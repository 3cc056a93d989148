// Ear cutting of a site outline: Keisan_heron on a shuffled 1,000-segment star-shaped boundary,
// beside a floor measured in the same run, the segment crossing tests alone, as many as the ear
// cutting made (three per candidate per boundary segment).
#include "calc_objects/hatch/boundary_triangulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr int kSegments = 1000;

// The outline's lines in a shuffled order, each in a random direction.
std::vector<Rdata> StarOutline() {
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < kSegments; ++i) {
    const double a = 2 * M_PI * i / kSegments;
    const double r = i % 2 == 0 ? 10000 : 7000;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<Rdata> lines;
  std::mt19937 rng(7);
  for (int i = 0; i < kSegments; ++i) {
    Rdata d;
    d.ztyp = DrSen;
    auto a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % kSegments)];
    if (rng() % 2) std::swap(a, b);
    d.x1 = a.first, d.y1 = a.second, d.x2 = b.first, d.y2 = b.second;
    lines.push_back(d);
  }
  std::shuffle(lines.begin() + 1, lines.end(), rng);
  return lines;
}

void BM_KeisanHeronStar(benchmark::State& state) {
  const std::vector<Rdata> lines = StarOutline();
  int64_t tests = 0;
  size_t triangles = 0;
  for (auto _ : state) {
    Tskoten_zyunbanobj o;
    for (const Rdata& d : lines) o.Add(d);
    if (!o.Keisan_heron(1)) state.SkipWithError("no outline");
    tests = o.CrossingTests;
    triangles = o.Fheron.size();
    benchmark::DoNotOptimize(o.Fheron.data());
  }
  state.counters["crossing_tests"] = static_cast<double>(tests);
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_KeisanHeronStar)->Unit(benchmark::kMillisecond);

// The floor: the crossing tests of one ear cutting of the same outline, nothing else.
void BM_CrossingTestsFloor(benchmark::State& state) {
  const std::vector<Rdata> lines = StarOutline();
  Tskoten_zyunbanobj o;
  for (const Rdata& d : lines) o.Add(d);
  o.Keisan_heron(1);
  const int64_t tests = o.CrossingTests;
  const std::vector<Rarray_za>& b = o.DFza2;
  for (auto _ : state) {
    int64_t crossings = 0;
    size_t k = 0;
    double gx = 1, gy = 2;
    for (int64_t i = 0; i < tests; ++i) {
      const Rarray_za& s = b[k];
      if (++k == b.size()) k = 0, gx += 0.5, gy -= 0.25;
      crossings += EarSegmentsCross(gx, gy, gx + 500000, gy + 500, s.x1, s.y1, s.x2, s.y2);
    }
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["crossing_tests"] = static_cast<double>(tests);
}
BENCHMARK(BM_CrossingTestsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
