// Two passes timed in turn within each iteration of a benchmark, so that both see the same load
// on a shared machine, reported as their medians and the ratio of the first to the second.
#pragma once

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace kelvo::bench {

// The CPU time of the whole process so far (all its threads), in milliseconds.
inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Sets the counters "<first>_ms", "<second>_ms" and "ratio" (the first's median over the second's),
// and the same of the process's CPU time ("<first>_cpu_ms", "<second>_cpu_ms", "cpu_ratio"): on a
// machine shared with other work the wall time counts the waits for a core, the CPU time does not.
// With `block` above 1 each iteration runs `block` passes of the first, then `block` of the
// second, and the first pass of each block is not counted: each is then timed in its steady
// state (a pass that is repeated, as a preview that follows the cursor, finds its pixels in the
// cache) instead of finding the cache filled by the other.
template <class First, class Second>
void TimeInTurn(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
                Second second, int block = 1) {
  std::vector<double> a, b, ca, cb;
  auto timed = [block](auto& pass, std::vector<double>& into, std::vector<double>& cpuInto) {
    for (int k = 0; k < block; ++k) {
      const double c0 = ProcessCpuMs();
      const auto t0 = std::chrono::steady_clock::now();
      pass();
      const auto t1 = std::chrono::steady_clock::now();
      const double c1 = ProcessCpuMs();
      if (block == 1 || k > 0) {
        into.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        cpuInto.push_back(c1 - c0);
      }
    }
  };
  for (auto _ : state) {
    timed(first, a, ca);
    timed(second, b, cb);
  }
  const double ma = Median(a), mb = Median(b), mca = Median(ca), mcb = Median(cb);
  state.counters[firstName + "_ms"] = ma;
  state.counters[secondName + "_ms"] = mb;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0;
  state.counters[firstName + "_cpu_ms"] = mca;
  state.counters[secondName + "_cpu_ms"] = mcb;
  state.counters["cpu_ratio"] = mcb > 0 ? mca / mcb : 0;
}

// The same with a second floor timed in turn after the first: also sets "<third>_ms",
// "<third>_cpu_ms", and the first's medians over the third's as "ratio_<third>" and
// "cpu_ratio_<third>".
template <class First, class Second, class Third>
void TimeInTurn(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
                Second second, const std::string& thirdName, Third third) {
  std::vector<double> a, b, c, ca, cb, cc;
  const auto timed = [](auto& pass, std::vector<double>& into, std::vector<double>& cpuInto) {
    const double c0 = ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    pass();
    const auto t1 = std::chrono::steady_clock::now();
    into.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    cpuInto.push_back(ProcessCpuMs() - c0);
  };
  for (auto _ : state) {
    timed(first, a, ca);
    timed(second, b, cb);
    timed(third, c, cc);
  }
  const double ma = Median(a), mb = Median(b), mc = Median(c);
  const double mca = Median(ca), mcb = Median(cb), mcc = Median(cc);
  state.counters[firstName + "_ms"] = ma;
  state.counters[secondName + "_ms"] = mb;
  state.counters[thirdName + "_ms"] = mc;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0;
  state.counters["ratio_" + thirdName] = mc > 0 ? ma / mc : 0;
  state.counters[firstName + "_cpu_ms"] = mca;
  state.counters[secondName + "_cpu_ms"] = mcb;
  state.counters[thirdName + "_cpu_ms"] = mcc;
  state.counters["cpu_ratio"] = mcb > 0 ? mca / mcb : 0;
  state.counters["cpu_ratio_" + thirdName] = mcc > 0 ? mca / mcc : 0;
}

}  // namespace kelvo::bench
