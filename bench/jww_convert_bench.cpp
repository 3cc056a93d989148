// Opening and saving a JWW drawing of 1,000,000 lines and 100,000 texts, the whole path: file to
// drawing (read, archive, conversion) and drawing to file (conversion, archive, atomic write), in
// MB/s of the file and elements/s, beside a plain read or write of the same bytes in the same
// process (the floor), and the time of each stage. Each runs once; run one at a time for a fresh
// process (bench/jww_speed.sh runs each several times and prints medians).
#include "bench_support.h"
#include "drawing/drawing.h"
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>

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

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The floor beside a path of `seconds` over `bytes`: the plain transfer's MB/s and the path's share
// of it (1 = as fast as the plain transfer).
void ReportFloor(benchmark::State& state, int64_t bytes, double pathSeconds, double floorSeconds) {
  state.counters["floor MB/s"] = double(bytes) / 1e6 / floorSeconds;
  state.counters["of floor"] = floorSeconds / pathSeconds;
}

// A plain read of the whole file into a fresh buffer.
double PlainReadSeconds(const QString& path) {
  const auto t = std::chrono::steady_clock::now();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = file.readAll();
  benchmark::DoNotOptimize(bytes.data());
  return Seconds(t);
}

// A plain atomic write of `size` bytes already in memory.
double PlainWriteSeconds(const QString& path, qsizetype size) {
  QByteArray bytes(size, 'x');
  QString reason;
  const auto t = std::chrono::steady_clock::now();
  WriteFileAtomically(path, bytes, reason);
  return Seconds(t);
}

void BM_JwwOpen(benchmark::State& state) {
  ScopedScriptedDialogs quiet;
  const QString& path = BenchFile();
  double seconds = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    Drawing d;
    const DrawingFileResult r = ReadJwwDrawing(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
    benchmark::DoNotOptimize(d.store.Fdata.data());
    seconds = Seconds(t);
  }
  const int64_t size = QFileInfo(path).size();
  Report(state, size);
  ReportFloor(state, size, seconds, PlainReadSeconds(path));
}
BENCHMARK(BM_JwwOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_JwwSave(benchmark::State& state) {
  Drawing d;
  Fill(d);
  QTemporaryDir dir;
  const QString path = dir.filePath("saved.jww");
  double seconds = 0;
  for (auto _ : state) {
    const auto t = std::chrono::steady_clock::now();
    const DrawingFileResult r = WriteJwwDrawing(path, d);
    if (!r.ok) state.SkipWithError(qPrintable(r.message));
    seconds = Seconds(t);
  }
  const int64_t size = QFileInfo(path).size();
  Report(state, size);
  ReportFloor(state, size, seconds, PlainWriteSeconds(dir.filePath("plain.jww"), size));
}
BENCHMARK(BM_JwwSave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Where an open spends its time: loading the file, the archive level, the conversion (in ms).
void BM_JwwOpenStages(benchmark::State& state) {
  ScopedScriptedDialogs quiet;
  const QString& path = BenchFile();
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    QByteArray bytes;
    QString reason;
    ReadRegularFile(path, int64_t{1} << 32, bytes, reason);
    state.counters["load ms"] = 1e3 * Seconds(t);
    t = std::chrono::steady_clock::now();
    JwwReadResult read = ReadJwwArchive(bytes, path);
    bytes = QByteArray();  // freed before the conversion, as the open path does
    state.counters["archive ms"] = 1e3 * Seconds(t);
    if (!read.archive) {
      state.SkipWithError(qPrintable(read.error));
      break;
    }
    t = std::chrono::steady_clock::now();
    Drawing d;
    JwwToDrawing(*read.archive, d, settings().jwwOpen);
    benchmark::DoNotOptimize(d.store.Fdata.data());
    state.counters["convert ms"] = 1e3 * Seconds(t);
  }
}
BENCHMARK(BM_JwwOpenStages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Where a save spends its time: the conversion, then the archive level writing the file (in ms).
void BM_JwwSaveStages(benchmark::State& state) {
  Drawing d;
  Fill(d);
  QTemporaryDir dir;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    const JwwArchive a = DrawingToJww(d);
    state.counters["convert ms"] = 1e3 * Seconds(t);
    t = std::chrono::steady_clock::now();
    QString reason;
    if (!WriteJwwArchive(dir.filePath("saved.jww"), a, reason)) state.SkipWithError(qPrintable(reason));
    state.counters["archive+write ms"] = 1e3 * Seconds(t);
  }
}
BENCHMARK(BM_JwwSaveStages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
