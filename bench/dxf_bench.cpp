// Throughput of the DXF writer and reader on a drawing of 100,000 mixed elements. Run with
// "--open FILE" it instead opens one DXF file into a drawing and exits, so that bench/dxf_peers.sh
// can time a whole process against other programs' readers.
#include "dxf_drawing.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace kelvo;

DxfSettingsRec AllLayers() {
  DxfSettingsRec o;
  o.out3 = 1;
  return o;
}

void BM_DxfWrite100k(benchmark::State& state) {
  Drawing d;
  bench::FillDxfDrawing(d, 100000);
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray bytes = DxfFileBytes(d, AllLayers());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_DxfWrite100k)->Unit(benchmark::kMillisecond);

void BM_DxfRead100k(benchmark::State& state) {
  Drawing source;
  bench::FillDxfDrawing(source, 100000);
  const QByteArray bytes = DxfFileBytes(source, AllLayers());
  for (auto _ : state) {
    Drawing d;
    TDXFin1 reader(d.FMyMoziRetu);
    const DrawingFileResult r = reader.Datain(bytes, QStringLiteral("bench.dxf"), d);
    benchmark::DoNotOptimize(r.ok);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_DxfRead100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
    Drawing d;
    const DrawingFileResult r = ReadDxfDrawing(QString::fromLocal8Bit(argv[2]), d);
    if (!r.ok) {
      std::fprintf(stderr, "%s\n", qPrintable(r.message));
      return 1;
    }
    std::printf("%zu elements\n", d.store.Fdata.size());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
