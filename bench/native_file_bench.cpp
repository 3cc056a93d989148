// Saving and opening native drawing files of 100,000 and 1,000,000 mixed elements through the
// whole path (drawing to file on disk, file on disk to a fresh drawing), in bytes and elements per
// second. Each size is measured on its first runs in this process, so the figures include the
// cold allocations a user's first save and open pay; the cost should grow linearly with the size.
// The second argument allows (1) or refuses (0) huge pages to the process for the run; beside each
// figure stand the page faults per run and the floor: a plain read (open) or atomic write (save)
// of the same bytes into or from a fresh buffer, under the same huge-page state. With the third
// argument 1, the path and the floor each start after the process has been idle for 4 s, as a user
// opening or saving after a pause does: a virtual machine whose guest hands free memory back to
// its host (free page reporting) gives such memory a slower first touch than memory freed a moment ago.
// Those rows sleep about 96 s in all, so a run without a filter leaves them out; name them to run
// them (--benchmark_filter=idle:1, or any filter that matches them).
#include "bench_support.h"
#include "files/native_file.h"
#include "huge_pages.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/gui/dialogs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

// A drawing of n elements: 60 % lines, 15 % arcs, 15 % texts in Japanese, 10 % points, on every
// group and layer.
Drawing& BenchDrawing(int n) {
  static std::map<int, std::unique_ptr<Drawing>> cache;
  auto& slot = cache[n];
  if (slot) return *slot;
  slot = std::make_unique<Drawing>();
  Drawing& d = *slot;
  bench::DrawingMix mix;
  mix.seed = 2024;
  mix.arcShare = 0.3;
  bench::RandomDrawing random(mix);
  d.store.Fdata.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Rdata e = random.Next(i, [&](int k) {
      d.store.FStrList.append(QStringLiteral("寸法 %1 mm").arg(k));
      return static_cast<int32_t>(d.store.FStrList.size() - 1);
    });
    if (e.ztyp == DrMozi) e.no = static_cast<uint8_t>(1 + i % 60);
    d.store.Filedata_add(e);
  }
  return d;
}

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Outside the timing: 4 s of nothing when the run asks for an idle start.
void IdleIfAsked(benchmark::State& state) {
  if (state.range(2) == 0) return;
  state.PauseTiming();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  state.ResumeTiming();
}

// Sizes by huge pages refused / allowed, then the large size after an idle pause both ways.
void FileArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"n", "huge", "idle"});
  for (const int n : {100000, 1000000})
    for (const int huge : {0, 1}) b->Args({n, huge, 0});
  for (const int huge : {0, 1}) b->Args({1000000, huge, 1});
}

// The faults per run and the floor's share of the path's time (1 = as fast as the plain transfer).
void ReportFloor(benchmark::State& state, int64_t faults, double pathSeconds, double floorSeconds) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["faults"] = static_cast<double>(faults) / runs;
  state.counters["floor_ms"] = 1e3 * floorSeconds / runs;
  state.counters["of_floor"] = floorSeconds / pathSeconds;
}

void BM_NativeSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Drawing& d = BenchDrawing(n);
  const bench::ScopedHugePages huge(state.range(1) != 0);
  const QString path = Folder().filePath(QStringLiteral("save%1.kdv").arg(n));
  const QString plain = Folder().filePath(QStringLiteral("plain%1.kdv").arg(n));
  int64_t faults = 0;
  double pathSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    IdleIfAsked(state);
    const int64_t faultsBefore = bench::MinorFaults();
    auto t = std::chrono::steady_clock::now();
    const DrawingFileResult r = Qz_save_bk(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
    pathSeconds += Seconds(t);
    faults += bench::MinorFaults() - faultsBefore;
    IdleIfAsked(state);
    state.PauseTiming();
    // The floor: the same number of bytes, in a buffer filled once, written the same way.
    t = std::chrono::steady_clock::now();
    QByteArray bytes(QFileInfo(path).size(), 'x');
    QString reason;
    WriteFileAtomically(plain, bytes, reason);
    floorSeconds += Seconds(t);
    state.ResumeTiming();
  }
  const int64_t bytes = QFileInfo(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  ReportFloor(state, faults, pathSeconds, floorSeconds);
}
BENCHMARK(BM_NativeSave)
    ->Apply(FileArgs)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NativeOpen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QString path = Folder().filePath(QStringLiteral("open%1.kdv").arg(n));
  if (!Qz_save_bk(path, BenchDrawing(n)).ok) {
    state.SkipWithError("the drawing could not be saved");
    return;
  }
  ScopedScriptedDialogs quiet;
  const bench::ScopedHugePages huge(state.range(1) != 0);
  int64_t faults = 0;
  double pathSeconds = 0, floorSeconds = 0, firstSeconds = -1;
  size_t read = 0;
  for (auto _ : state) {
    IdleIfAsked(state);
    const int64_t faultsBefore = bench::MinorFaults();
    auto t = std::chrono::steady_clock::now();
    auto fresh = std::make_unique<Drawing>();
    const NativeFileRead r = ReadNativeDrawingFile(path, *fresh, NativeReadOptions::Main(false));
    if (!r.result.ok) state.SkipWithError(qPrintable(r.result.message));
    read = fresh->store.Fdata.size();
    fresh.reset();
    if (firstSeconds < 0) firstSeconds = Seconds(t);
    pathSeconds += Seconds(t);
    faults += bench::MinorFaults() - faultsBefore;
    IdleIfAsked(state);
    state.PauseTiming();
    // The floor: the file's bytes read whole into a fresh buffer.
    t = std::chrono::steady_clock::now();
    QByteArray bytes;
    QString reason;
    ReadRegularFile(path, int64_t{1} << 32, bytes, reason);
    benchmark::DoNotOptimize(bytes.data());
    bytes = QByteArray();
    floorSeconds += Seconds(t);
    state.ResumeTiming();
  }
  const int64_t bytes = QFileInfo(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(read));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  // The first open in the process takes its memory fresh from the system, as a user's first open
  // does; the later ones may reuse what the previous open gave back.
  state.counters["first_ms"] = 1e3 * firstSeconds;
  if (state.iterations() > 1) {
    state.counters["later_ms"] = 1e3 * (pathSeconds - firstSeconds) / static_cast<double>(state.iterations() - 1);
  }
  ReportFloor(state, faults, pathSeconds, floorSeconds);
}
BENCHMARK(BM_NativeOpen)
    ->Apply(FileArgs)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool filtered = false;
  for (int i = 1; i < argc; ++i) filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
  static char withoutIdle[] = "--benchmark_filter=-idle:1";
  if (!filtered) args.push_back(withoutIdle);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
