// A range hatch over many separate rectangles whose stop test reads Escape through the canvas's
// key-state poll, with a source that counts its calls and spends what a round trip to the display
// server costs. Counters: the stop tests the hatch made, the calls that reached the source, and
// those calls per 30 ms of work (at most about one); "every_edge" asks on each stop test as the
// canvas did before.
#include "calc_objects/hatch/hatch_lines.h"
#include "canvas/key_state_poll.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

namespace kelvo {
namespace {

// A hatch over n elements: rectangles of four lines scattered over a square.
THachiTenobj& Scene(int n) {
  static std::map<int, std::unique_ptr<THachiTenobj>> cache;
  auto& h = cache[n];
  if (h) return *h;
  h = std::make_unique<THachiTenobj>();
  std::mt19937 rng(91);
  const double side = 30 * std::sqrt(double(n));
  std::uniform_real_distribution<double> at(0, side), size(2, 12);
  for (int i = 0; i < n / 4; ++i) {
    const double x = at(rng), y = at(rng), w = size(rng), t = size(rng);
    const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + t, y + t, y};
    for (int k = 0; k < 4; ++k) {
      Rdata d;
      d.ztyp = DrSen;
      d.x1 = xs[k], d.y1 = ys[k], d.x2 = xs[k + 1], d.y2 = ys[k + 1];
      h->HaniAdd(d);
    }
  }
  return *h;
}

// A round trip's cost, spent on the clock.
void Spend(std::chrono::microseconds us) {
  const auto until = std::chrono::steady_clock::now() + us;
  while (std::chrono::steady_clock::now() < until) {
  }
}

void BM_RangeHatchEscapePolls(benchmark::State& state, bool everyEdge) {
  THachiTenobj& hatch = Scene(int(state.range(0)));
  const std::chrono::microseconds roundTrip(state.range(1));
  int64_t calls = 0, tests = 0;
  KeyStatePoll poll(
      [&]() -> std::optional<bool> {
        ++calls;
        Spend(roundTrip);
        return false;
      },
      everyEdge ? KeyStatePoll::Clock::duration::zero() : KeyStatePoll::kEvery);
  hatch.SetStopTest([&] {
    ++tests;
    return poll.Read().value_or(false);
  });
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    hatch.HaniSenKei(30, 0.5, 0.5, 0);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(hatch.MySenData().size());
  }
  const double runs = double(state.iterations());
  state.counters["stop_tests"] = double(tests) / runs;
  state.counters["source_calls"] = double(calls) / runs;
  state.counters["calls_per_30ms"] = double(calls) / (seconds * 1e3 / 30);
  state.counters["lines"] = double(hatch.MySenData().size());
}
BENCHMARK_CAPTURE(BM_RangeHatchEscapePolls, throttled, false)
    ->Args({10000, 0})->Args({10000, 60})->Args({100000, 60})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_RangeHatchEscapePolls, every_edge, true)
    ->Args({10000, 0})->Args({10000, 60})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kelvo
