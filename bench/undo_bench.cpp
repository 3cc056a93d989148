// Undo and redo of steps that move every element of a large drawing: the undo of an erase-all
// and the redo of a copy of the whole drawing, each followed by the element boxes the next query
// reads, beside one plain pass that reads every record once on one thread (the floor).
#include "bench_support.h"
#include "store/element_store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace kelvo {
namespace {

// n mixed elements on a 1000 x 700 sheet, all on editable layers. With `asStep` they are added
// as one undo step (a copy), otherwise read in as from a file.
std::unique_ptr<Tdrawinp> Drawing(int n, bool asStep) {
  auto st = std::make_unique<Tdrawinp>();
  bench::DrawingMix mix;
  mix.seed = 77;
  bench::RandomDrawing drawing(mix);
  st->Fdata.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Rdata d = drawing.Next(i, [&](int) {
      st->FStrList.append(QStringLiteral("text"));
      return static_cast<int32_t>(st->FStrList.size() - 1);
    });
    if (asStep) st->cdata_add(d);
    else st->Filedata_add(d);
  }
  return st;
}

// Reads every byte of every record once.
double FloorSeconds(const Tdrawinp& st) {
  const auto t0 = std::chrono::steady_clock::now();
  uint64_t sum = 0;
  for (const Rdata& d : st.Fdata) {
    uint64_t w[13];
    std::memcpy(w, &d, sizeof w);
    for (uint64_t v : w) sum += v;
  }
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One turn of the journal and the boxes after it.
double TurnSeconds(Tdrawinp& st) {
  const auto t0 = std::chrono::steady_clock::now();
  st.TurnJournal();
  benchmark::DoNotOptimize(st.ElementBoxes());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times the turn that puts every element back (`restore`) and the one that takes them out
// again, with the floor measured over the full drawing after each pair.
void RunTurns(benchmark::State& state, Tdrawinp& st, const char* restoreName, const char* removeName) {
  std::vector<double> restores, removes, floors;
  for (auto _ : state) {
    restores.push_back(TurnSeconds(st));
    state.PauseTiming();
    floors.push_back(FloorSeconds(st));
    removes.push_back(TurnSeconds(st));
    state.ResumeTiming();
  }
  const double restore = bench::Median(restores), remove = bench::Median(removes), floor = bench::Median(floors);
  state.counters[restoreName] = restore * 1e3;
  state.counters[removeName] = remove * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio_to_floor"] = restore / floor;
  state.counters["remove_ratio"] = remove / floor;
}

// Erase everything as one step; the undo puts it all back, the redo erases it again.
void BM_UndoEraseAll(benchmark::State& state) {
  auto st = Drawing(static_cast<int>(state.range(0)), false);
  st->ElementBoxes();
  std::vector<int32_t> all(st->Fdata.size());
  std::iota(all.begin(), all.end(), 0);
  st->Dcls();
  st->data_sakuzyo(all);
  RunTurns(state, *st, "undo_ms", "redo_ms");
}
BENCHMARK(BM_UndoEraseAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Copy the whole drawing as one step (its elements added); undo it, then the redo puts the copy
// back and the undo takes it out again.
void BM_RedoCopy(benchmark::State& state) {
  auto st = Drawing(static_cast<int>(state.range(0)), true);
  st->ElementBoxes();
  st->TurnJournal();
  RunTurns(state, *st, "redo_ms", "undo_ms");
}
BENCHMARK(BM_RedoCopy)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
