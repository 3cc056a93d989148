// Window and range queries of the element store over large mixed drawings, each reported with
// its ratio to a plain pass that only reads every record once (the memory-bandwidth floor), and
// to one that also writes as many result entries as the query found: on the pool against every
// thread reading, in sequential mode against one thread reading.
#include "bench_support.h"
#include "platform/tasks.h"
#include "store/element_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

// A drawing of n mixed elements on a 1000 x 700 sheet: 60 % lines, 15 % arcs, 15 % texts,
// 10 % points (half the circles arcs, a fifth flattened), over 16 groups of 16 layers with a few
// layers shown only.
Tdrawinp& Drawing(int n) {
  static std::map<int, std::unique_ptr<Tdrawinp>> cache;
  auto& slot = cache[n];
  if (slot) return *slot;
  slot = std::make_unique<Tdrawinp>();
  Tdrawinp& st = *slot;
  bench::DrawingMix mix;
  mix.seed = 12345;
  mix.arcShare = 0.5;
  mix.flatShare = 0.2;
  bench::RandomDrawing drawing(mix);
  st.Fdata.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    st.Filedata_add(drawing.Next(i, [&](int) {
      st.FStrList.append(QStringLiteral("text"));
      return static_cast<int32_t>(st.FStrList.size() - 1);
    }));
  }
  for (int i = 0; i < 256; i += 7) st.FRead_Check[i] = 1;
  return st;
}

// Reads every byte of records [first, last) once, sequentially.
uint64_t FloorPass(const Tdrawinp& st, size_t first, size_t last) {
  uint64_t sum = 0;
  for (size_t i = first; i < last; ++i) {
    uint64_t w[13];
    std::memcpy(w, &st.Fdata[i], sizeof w);
    for (uint64_t v : w) sum += v;
  }
  return sum;
}

uint64_t FloorPass(const Tdrawinp& st) { return FloorPass(st, 0, st.Fdata.size()); }

// FloorPass that also writes `found` of every `count` records' indices into `out`, spread evenly
// over the records without a branch, as a query writes what it takes.
uint64_t FloorPassWriting(const Tdrawinp& st, size_t first, size_t last, size_t found, size_t count, Rsakuga* out) {
  uint64_t sum = 0;
  size_t acc = 0, w = 0;
  for (size_t i = first; i < last; ++i) {
    uint64_t v[13];
    std::memcpy(v, &st.Fdata[i], sizeof v);
    for (uint64_t x : v) sum += x;
    out[w].DataBan = static_cast<int32_t>(i);
    acc += found;
    const bool step = acc >= count;
    acc -= step ? count : 0;
    w += step;
  }
  return sum + w;
}

// The floor of a mode: one thread reading every record, or every thread of the pool reading its
// own contiguous part; with `out`, each also writing its share of `found` result entries there.
double FloorSeconds(const Tdrawinp& st, bool sequential, size_t found = 0, Rsakuga* out = nullptr) {
  const size_t count = st.Fdata.size();
  const auto pass = [&](size_t first, size_t last) {
    return out ? FloorPassWriting(st, first, last, found, count, out + found * first / count)
               : FloorPass(st, first, last);
  };
  const auto t0 = std::chrono::steady_clock::now();
  if (sequential) {
    benchmark::DoNotOptimize(pass(0, count));
  } else {
    const int n = TaskPoolSize();
    std::vector<uint64_t> sums(static_cast<size_t>(n) * 8);  // a cache line apart
    RunSlices(n, [&](int j) { sums[static_cast<size_t>(j) * 8] = pass(count * j / n, count * (j + 1) / n); });
    benchmark::DoNotOptimize(sums.data());
  }
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times the query and, right after each run, the floors of its mode (pool: all threads reading;
// sequential: one thread; then the same also writing the query's result size), and reports the
// medians and their ratios, so that the load of a shared machine weighs on all alike.
template <class Query>
void RunQuery(benchmark::State& state, Query query) {
  Tdrawinp& st = Drawing(static_cast<int>(state.range(0)));
  const bool sequential = state.range(1) != 0;
  SetTasksSequential(sequential);
  size_t found = query(st);  // the first run sizes the store's result buffers
  std::vector<Rsakuga> written(found + 1);  // the writing floor's result, its pages touched once
  std::vector<double> times, floors, writeFloors;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    found = query(st);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    SetTasksSequential(false);
    floors.push_back(FloorSeconds(st, sequential));
    writeFloors.push_back(FloorSeconds(st, sequential, found, written.data()));
    SetTasksSequential(sequential);
    state.ResumeTiming();
  }
  SetTasksSequential(false);
  const double time = bench::Median(times), floor = bench::Median(floors), writeFloor = bench::Median(writeFloors);
  state.SetLabel(sequential ? "sequential vs one-thread read" : "pool vs all-thread read");
  state.counters["found"] = static_cast<double>(found);
  state.counters["query_ms"] = time * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio_to_floor"] = time / floor;
  state.counters["rw_floor_ms"] = writeFloor * 1e3;
  state.counters["ratio_to_rw_floor"] = time / writeFloor;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole sheet in view at zoom 1, and a quarter of it zoomed in.
void BM_WindowQuery_Sheet(benchmark::State& state) {
  RunQuery(state, [](Tdrawinp& st) {
    st.sakugaahan_kei(0, 0, 1000, 700, 1.0);
    return st.FSakugaData.size();
  });
}
void BM_WindowQuery_Quarter(benchmark::State& state) {
  RunQuery(state, [](Tdrawinp& st) {
    st.sakugaahan_kei(250, 175, 750, 525, 2.0);
    return st.FSakugaData.size();
  });
}
void BM_RangeQuery(benchmark::State& state) {
  RunQuery(state, [](Tdrawinp& st) {
    st.sakugaahan_hani(300, 200, 600, 500, 1.0);
    return st.FSakugaDatah.size();
  });
}
void BM_FloorPass(benchmark::State& state) {
  Tdrawinp& st = Drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FloorPass(st));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Arguments: element count, sequential mode (1) or the task pool (0).
#define KELVO_SCAN_ARGS ->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_WindowQuery_Sheet) KELVO_SCAN_ARGS;
BENCHMARK(BM_WindowQuery_Quarter) KELVO_SCAN_ARGS;
BENCHMARK(BM_RangeQuery) KELVO_SCAN_ARGS;
BENCHMARK(BM_FloorPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvo
