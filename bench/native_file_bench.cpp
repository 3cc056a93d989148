// Saving and opening native drawing files of 100,000 and 1,000,000 mixed elements through the
// whole path (drawing to file on disk, file on disk to a fresh drawing), in bytes and elements per
// second. Each size is measured on its first runs in this process, so the figures include the
// cold allocations a user's first save and open pay; the cost should grow linearly with the size.
#include "bench_support.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <memory>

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

void BM_NativeSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Drawing& d = BenchDrawing(n);
  const QString path = Folder().filePath(QStringLiteral("save%1.kdv").arg(n));
  for (auto _ : state) {
    const DrawingFileResult r = Qz_save_bk(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
  }
  const int64_t bytes = QFileInfo(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NativeSave)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NativeOpen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QString path = Folder().filePath(QStringLiteral("open%1.kdv").arg(n));
  if (!Qz_save_bk(path, BenchDrawing(n)).ok) {
    state.SkipWithError("the drawing could not be saved");
    return;
  }
  ScopedScriptedDialogs quiet;
  size_t read = 0;
  for (auto _ : state) {
    auto fresh = std::make_unique<Drawing>();
    const NativeFileRead r = ReadNativeDrawingFile(path, *fresh, NativeReadOptions::Main(false));
    if (!r.result.ok) state.SkipWithError(qPrintable(r.result.message));
    read = fresh->store.Fdata.size();
  }
  const int64_t bytes = QFileInfo(path).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(read));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NativeOpen)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvo
