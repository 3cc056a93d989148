// A parametric script loop (a 10-line body over the 24 predefined variables) at 1,000 and
// 10,000 repetitions, with the ratio of the two times ("ratio"); a run that is linear in its
// lines stays near 10.
#include "shapes/script_interpreter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace kelvo {
namespace {

// The body is written once whatever the count, 13 lines in all, so both sizes cost the same to
// assign and only the work of the loop grows. The header carries one less than repetitions: 1000
// gives "loop 999 do".
QStringList LoopScript(int repetitions) {
  QStringList s;
  s << QStringLiteral("%i = 0") << QStringLiteral("loop %1 do").arg(repetitions - 1)
    << QStringLiteral("%i = %i + 1")
    << QStringLiteral("%result_a = %i * 2")
    << QStringLiteral("$sen_nagasa:0:0:%i:%result_a")
    << QStringLiteral("$rotate:0:0:%i:0:30")
    << QStringLiteral("line:%result_x1:%result_y1:%gpread_x1:%gpread_y1:0:1:1:0")
    << QStringLiteral("%result_x2 = %result_x1 + %sread_glp1")
    << QStringLiteral("box:0:0:%result_x2:%result_a:0:1:1:0")
    << QStringLiteral("%result_y2 = %result_gscale / 2")
    << QStringLiteral("$atai_marume:%result_y2:2:0")
    << QStringLiteral("dot:%result_x1:%result_y2:3")
    << QStringLiteral("endloop");
  return s;
}

// Each call builds a fresh interpreter, so no state carries over between runs. Construction and
// assign are timed along with keisan, but the destructor runs after the clock is read.
double RunSeconds(const QStringList& script, const std::array<Rmoziretu2, 61>& styles) {
  const auto t0 = std::chrono::steady_clock::now();
  TParamezobj p(100, styles);
  p.setTimeLimitMs(0);
  p.assign(script);
  // A failed run counts as 0 seconds, which sorts first among the samples.
  if (!p.keisan(true)) return 0;
  benchmark::DoNotOptimize(p.ksdata().size());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ScriptLoop(benchmark::State& state) {
  std::array<Rmoziretu2, 61> styles{};
  const QStringList small = LoopScript(1000), large = LoopScript(10000);
  std::vector<double> ts, tl;
  // Both sizes run in every iteration, so the reported time column is their sum.
  for (auto _ : state) {
    ts.push_back(RunSeconds(small, styles));
    tl.push_back(RunSeconds(large, styles));
  }
  std::sort(ts.begin(), ts.end());
  std::sort(tl.begin(), tl.end());
  // With three iterations this is index 1, the median.
  const double a = ts[ts.size() / 2], b = tl[tl.size() / 2];
  state.counters["ms_1000"] = a * 1e3;
  state.counters["ms_10000"] = b * 1e3;
  // Medians of 2 ms and 20 ms give 10; a zero small median gives 0 instead of a division by zero.
  state.counters["ratio"] = a > 0 ? b / a : 0;
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvo
