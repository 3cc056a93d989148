// Two passes timed in turn within each iteration of a benchmark, so that both see the same load
// on a shared machine, reported as their medians and the ratio of the first to the second.
#pragma once

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace kelvo::bench {

// Sets the counters "<first>_ms", "<second>_ms" and "ratio" (the first's median over the second's).
// With `block` above 1 each iteration runs `block` passes of the first, then `block` of the
// second, and the first pass of each block is not counted: each is then timed in its steady
// state (a pass that is repeated, as a preview that follows the cursor, finds its pixels in the
// cache) instead of finding the cache filled by the other.
template <class First, class Second>
void TimeInTurn(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
                Second second, int block = 1) {
  std::vector<double> a, b;
  auto timed = [block](auto& pass, std::vector<double>& into) {
    for (int k = 0; k < block; ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      pass();
      const auto t1 = std::chrono::steady_clock::now();
      if (block == 1 || k > 0) into.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
  };
  for (auto _ : state) {
    timed(first, a);
    timed(second, b);
  }
  const double ma = Median(a), mb = Median(b);
  state.counters[firstName + "_ms"] = ma;
  state.counters[secondName + "_ms"] = mb;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0;
}

}  // namespace kelvo::bench
