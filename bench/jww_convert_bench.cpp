// Opening and saving a JWW drawing of 1,000,000 lines and 100,000 texts, the whole path: file to
// drawing (read, archive, conversion) and drawing to file (conversion, archive, atomic write), in
// MB/s of the file and elements/s. Each runs once; run one at a time for a fresh process, e.g.
// `jww_convert_bench --benchmark_filter=Open`.
#include "bench_support.h"
#include "drawing/drawing.h"
#include "files/jww_convert.h"
#include "platform/gui/dialogs.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace kelvo;

constexpr int kLines = 1'000'000;
constexpr int kTexts = 100'000;

// Lines and texts at random over an A1 sheet, texts in a few styles.
void Fill(Drawing& d) {
  bench::DrawingMix mix;
  mix.width = 841;
  mix.height = 594;
  mix.lineShare = double(kLines) / (kLines + kTexts);
  mix.circleShare = 0;
  mix.textShare = 1;  // everything that is no line is a text
  bench::RandomDrawing random(mix);
  d.FPapa_No = 1;
  for (int n = 1; n <= 4; ++n) {
    d.FMyMoziRetu[n].Haba = d.FMyMoziRetu[n].takasa = static_cast<uint16_t>(20 + 5 * n);
  }
  d.store.Fdata.reserve(kLines + kTexts);
  int lines = 0, texts = 0;
  for (int i = 0; lines < kLines || texts < kTexts; ++i) {
    Rdata r = random.Next(i, [&](int k) {
      d.store.FStrList.append(QStringLiteral("壁芯 W%1").arg(k));
      return static_cast<int32_t>(d.store.FStrList.size() - 1);
    });
    if (r.ztyp == DrSen ? lines >= kLines : texts >= kTexts) {
      if (r.ztyp == DrMozi) d.store.FStrList.removeLast();
      continue;
    }
    if (r.ztyp == DrMozi) {
      r.no = static_cast<uint8_t>(1 + i % 4);
      ++texts;
    } else {
      ++lines;
    }
    d.store.Filedata_add(r);
  }
}

// The file both benchmarks use, written once per process.
const QString& BenchFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath("bench.jww");
    Drawing d;
    Fill(d);
    WriteJwwDrawing(p, d);
    return p;
  }();
  return path;
}

void Report(benchmark::State& state, int64_t bytes) {
  state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["elements/s"] =
      benchmark::Counter(double(kLines + kTexts), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_JwwOpen(benchmark::State& state) {
  ScopedScriptedDialogs quiet;
  const QString& path = BenchFile();
  for (auto _ : state) {
    Drawing d;
    const DrawingFileResult r = ReadJwwDrawing(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
    benchmark::DoNotOptimize(d.store.Fdata.data());
  }
  Report(state, QFileInfo(path).size());
}
BENCHMARK(BM_JwwOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_JwwSave(benchmark::State& state) {
  Drawing d;
  Fill(d);
  QTemporaryDir dir;
  const QString path = dir.filePath("saved.jww");
  for (auto _ : state) {
    const DrawingFileResult r = WriteJwwDrawing(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
  }
  Report(state, QFileInfo(path).size());
}
BENCHMARK(BM_JwwSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
