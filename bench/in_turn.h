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
template <class First, class Second>
void TimeInTurn(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
                Second second) {
  std::vector<double> a, b;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    first();
    const auto t1 = std::chrono::steady_clock::now();
    second();
    const auto t2 = std::chrono::steady_clock::now();
    a.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    b.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const double ma = Median(a), mb = Median(b);
  state.counters[firstName + "_ms"] = ma;
  state.counters[secondName + "_ms"] = mb;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0;
}

}  // namespace kelvo::bench
