// DXF save of 100,000 and 1,000,000 mixed elements: the whole file built and written to disk in
// one piece beside its target, then put in its place; reported in MB/s of file written (the
// median of the runs), and the building alone beside it.
#include "dxf_drawing.h"
#include "files/dxf_writer.h"
#include "settings/program_settings.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

namespace kelvo {
namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DxfSave(benchmark::State& state) {
  Drawing d;
  bench::FillDxfDrawing(d, static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("save.dxf"));
  std::vector<double> saves, builds;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const DrawingFileResult r = WriteDxfDrawing(path, d);
    saves.push_back(Seconds(t0));
    if (!r.ok) state.SkipWithError("the save failed");
    state.PauseTiming();
    t0 = std::chrono::steady_clock::now();
    const QByteArray bytes = DxfFileBytes(d, settings().dxf);
    builds.push_back(Seconds(t0));
    benchmark::DoNotOptimize(bytes.data());
    state.ResumeTiming();
  }
  const double mb = static_cast<double>(QFileInfo(path).size()) / 1e6;
  state.counters["file_MB"] = mb;
  state.counters["save_ms"] = bench::Median(saves) * 1e3;
  state.counters["MB_per_s"] = mb / bench::Median(saves);
  state.counters["build_MB_per_s"] = mb / bench::Median(builds);
}
BENCHMARK(BM_DxfSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kelvo
