// Tidying all lines (duplicate removal) of large drawings, reported with its ratio to one bare pass
// over the same records measured in the same run ("ratio_to_floor").
#include "calc_objects/duplicate_removal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace kelvo {
namespace {

// n lines as a large plan holds them at a steady density: loose lines of all directions, 45-degree
// hatching in blocks, wall and grid lines broken into overlapping pieces on shared axis lines, and
// a tenth repeats of earlier lines (some reversed), over four pens.
const std::vector<Rdata>& Lines(int n) {
  static std::map<int, std::vector<Rdata>> cache;
  std::vector<Rdata>& out = cache[n];
  if (!out.empty()) return out;
  std::mt19937 rng(4242);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double side = 40 * std::sqrt(double(n));  // about 1600 lines a 1000 x 1000 block
  const auto line = [&](double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = uint8_t(1 + rng() % 4);
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    out.push_back(d);
  };
  out.reserve(size_t(n));
  while (int(out.size()) < n) {
    const int k = int(rng() % 10);
    if (k < 4) {
      const double x = uni(0, side), y = uni(0, side);
      line(x, y, x + uni(-15, 15), y + uni(-15, 15));
    } else if (k < 6) {  // a hatch line of a 50 x 50 block at spacing 2
      const double bx = std::floor(uni(0, side / 50)) * 50, by = std::floor(uni(0, side / 50)) * 50;
      const double o = std::floor(uni(0, 50)) * 2;
      line(bx + o, by, bx + o + 50, by + 50);
    } else if (k < 9) {  // a piece of an axis line every 5 units
      const double at = std::floor(uni(0, side / 5)) * 5, from = std::floor(uni(0, side));
      const double to = from + std::floor(uni(1, 40));
      if (rng() % 2)
        line(from, at, to, at);
      else
        line(at, from, at, to);
    } else if (!out.empty()) {
      Rdata d = out[rng() % out.size()];
      if (rng() % 2) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
      out.push_back(d);
    }
  }
  return out;
}

// Reads every byte of the records once.
uint64_t BarePass(const std::vector<Rdata>& list) {
  uint64_t sum = 0;
  for (const Rdata& d : list) {
    uint64_t w[sizeof(Rdata) / 8];
    std::memcpy(w, &d, sizeof w);
    for (uint64_t v : w) sum += v;
  }
  return sum;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TidyLines(benchmark::State& state) {
  const std::vector<Rdata>& lines = Lines(int(state.range(0)));
  double floor = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BarePass(lines));
    floor = std::min(floor, Seconds(t0));
  }
  std::vector<double> times;
  int32_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TSenSeiriobj tidy;
    tidy.FSdata = lines;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    tidy.Keisan();
    times.push_back(Seconds(t0));
    removed = tidy.FDelkazu;
  }
  std::sort(times.begin(), times.end());
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["removed"] = removed;
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TidyLines)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
