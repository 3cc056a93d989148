// Throughput of the DXF writer and reader on a drawing of 100,000 mixed elements. Run with
// "--open FILE" it instead opens one DXF file into a drawing and exits, so that bench/dxf_peers.sh
// can time a whole process against other programs' readers.
#include "bench_support.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace kelvo;

void HundredThousand(Drawing& d) {
  d.FPapa_No = 2;
  d.FGrupe_Scale.fill(50);
  d.FMyMoziRetu[0].Haba = d.FMyMoziRetu[0].takasa = 30;
  bench::DrawingMix mix;
  mix.width = 594, mix.height = 420;
  mix.arcShare = 0.3;
  mix.flatShare = 0.02;
  bench::RandomDrawing gen(mix);
  for (int i = 0; i < 100000; ++i) {
    d.store.Filedata_add(gen.Next(i, [&](int n) {
      d.store.FStrList.append(QStringLiteral("室 %1").arg(n));
      return static_cast<int32_t>(d.store.FStrList.size() - 1);
    }));
  }
}

DxfSettingsRec AllLayers() {
  DxfSettingsRec o;
  o.out3 = 1;
  return o;
}

void BM_DxfWrite100k(benchmark::State& state) {
  Drawing d;
  HundredThousand(d);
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
  HundredThousand(source);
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
