// Saving and opening native drawing files of 100,000 and 1,000,000 mixed elements through the
// whole path (drawing to file on disk, file on disk to a fresh drawing), in bytes and elements per
// second. Each size is measured on its first runs in this process, so the figures include the
// cold allocations a user's first save and open pay; the cost should grow linearly with the size.
// The second argument allows (1) or refuses (0) huge pages to the process for the run; beside each
// figure stand the page faults per run and the floor, under the same huge-page state: for the save,
// an atomic write of the same bytes from a buffer filled once; for the open, a plain read of the
// file into a fresh buffer (floor_ms, of_floor: means over the runs, as the time column). The open
// has a second floor: that read plus writing every byte of a fresh room the size of the list the
// open fills (fill_med_ms, of_fill_med), the part of an open no reader can leave out. The open and
// its floors run in alternating order, each while the other still holds its memory, so the first
// of each (first_ms, first_floor_ms, first_fill_ms) meets memory the process has never touched and
// the later ones memory the run before freed; the medians (open_med_ms, floor_med_ms,
// of_floor_med) compare typical runs without one cold first run deciding. An of_ figure is the
// floor's time over the path's (1 = as fast as the floor). With the third argument 1, the path and
// the floor each start after the process has been idle for 4 s, as a user opening or saving after a
// pause does: a virtual machine whose guest hands free memory back to its host (free page
// reporting) gives such memory a slower first touch than memory freed a moment ago, so these rows
// compare both sides on memory in that state. Those rows sleep about 96 s in all, so a run without
// a filter leaves them out; name them to run them (--benchmark_filter=idle:1, or any filter that
// matches them).
#include "bench_support.h"
#include "files/native_file.h"
#include "huge_pages.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/gui/dialogs.h"
#include "platform/memory_hints.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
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

// The middle of a few timings (the mean of the middle two for an even count).
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// What an open's floors hold while the open runs beside them: the file's bytes and the room of
// the list. The read floor is the read into a fresh buffer; the fill floor adds writing every byte
// of a fresh room the size of the open's list, which no open can avoid, on one thread.
struct OpenFloor {
  QByteArray bytes;
  std::unique_ptr<std::byte[]> room;
  double readSeconds = 0;
  double fillSeconds = 0;

  void Run(const QString& path, size_t roomBytes) {
    const auto t = std::chrono::steady_clock::now();
    QString reason;
    ReadRegularFile(path, int64_t{1} << 32, bytes, reason);
    benchmark::DoNotOptimize(bytes.data());
    readSeconds = Seconds(t);
    room.reset(new std::byte[roomBytes]);
    // Taken as the program takes any large buffer it is about to fill, so the floor pays no more
    // page faults than a reader need.
    AdviseLargeBuffer(room.get(), roomBytes);
    // Not zero, so the fill cannot become a calloc of pages the system hands out cleared.
    std::memset(room.get(), 0x5a, roomBytes);
    benchmark::DoNotOptimize(room.get());
    benchmark::ClobberMemory();
    fillSeconds = Seconds(t);
  }
};

void BM_NativeOpen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QString path = Folder().filePath(QStringLiteral("open%1.kdv").arg(n));
  if (!Qz_save_bk(path, BenchDrawing(n)).ok) {
    state.SkipWithError("the drawing could not be saved");
    return;
  }
  ScopedScriptedDialogs quiet;
  const bench::ScopedHugePages huge(state.range(1) != 0);
  // The list the open fills: one record per element the file holds.
  const size_t roomBytes = BenchDrawing(n).store.Fdata.size() * sizeof(Rdata);
  int64_t faults = 0;
  std::vector<double> opens, reads, fills;
  size_t read = 0;
  for (auto _ : state) {
    // Both halves run while the other still holds its memory, so neither reuses what the other
    // has just given back: in the first iteration both meet memory this process has never
    // touched, later both meet what the iteration before freed. The floor goes first on even
    // iterations, the open on odd ones.
    const bool floorFirst = opens.size() % 2 == 0;
    OpenFloor floor;
    auto runFloor = [&] {
      IdleIfAsked(state);
      state.PauseTiming();
      floor.Run(path, roomBytes);
      reads.push_back(floor.readSeconds);
      fills.push_back(floor.fillSeconds);
      state.ResumeTiming();
    };
    if (floorFirst) runFloor();
    IdleIfAsked(state);
    const int64_t faultsBefore = bench::MinorFaults();
    const auto t = std::chrono::steady_clock::now();
    auto fresh = std::make_unique<Drawing>();
    const NativeFileRead r = ReadNativeDrawingFile(path, *fresh, NativeReadOptions::Main(false));
    if (!r.result.ok) state.SkipWithError(qPrintable(r.result.message));
    read = fresh->store.Fdata.size();
    opens.push_back(Seconds(t));
    faults += bench::MinorFaults() - faultsBefore;
    if (!floorFirst) runFloor();
    state.PauseTiming();
    fresh.reset();
    floor = OpenFloor();
    state.ResumeTiming();
  }
  const int64_t bytes = QFileInfo(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(read));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["list_MB"] = static_cast<double>(roomBytes) / 1e6;
  // The first open and floors in the process take their memory fresh from the system, as a
  // user's first open does; the later ones reuse what the iteration before gave back.
  state.counters["first_ms"] = 1e3 * opens.front();
  state.counters["first_floor_ms"] = 1e3 * reads.front();
  state.counters["first_fill_ms"] = 1e3 * fills.front();
  double pathSeconds = 0, floorSeconds = 0;
  for (const double s : opens) pathSeconds += s;
  for (const double s : reads) floorSeconds += s;
  if (opens.size() > 1) {
    state.counters["later_ms"] = 1e3 * (pathSeconds - opens.front()) / static_cast<double>(opens.size() - 1);
  }
  ReportFloor(state, faults, pathSeconds, floorSeconds);
  // The middle run of each, so one cold run on either side does not decide the comparison.
  const double open = Median(opens);
  state.counters["open_med_ms"] = 1e3 * open;
  state.counters["floor_med_ms"] = 1e3 * Median(reads);
  state.counters["fill_med_ms"] = 1e3 * Median(fills);
  state.counters["of_floor_med"] = Median(reads) / open;
  state.counters["of_fill_med"] = Median(fills) / open;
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
