// Throughput of the JWW archive level: reading and writing a file of 100,000 entities, and reading
// the largest shared sample, in bytes per second.
#include "files/jww_archive.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace kelvo;

// 100,000 entities: mostly lines, with arcs, points and texts as a floor plan has them.
JwwArchive Drawing() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  for (int i = 0; i < 100000; ++i) {
    // Places entities on a grid 1000 wide; the integer division gives the row, so i = 12345 lands
    // at (345, 12).
    const double x = i % 1000, y = i / 1000;
    // Colours cycle 1 to 9. Layer and group both take i % 16, so an entity on layer 5 is also in
    // group 5. The casts are needed because braces refuse a narrowing int.
    const CData root{0, 1, uint16_t(1 + i % 9), 0, uint16_t(i % 16), uint16_t(i % 16), 0};
    // Of every ten entities one is an arc, one a point, one a text and seven are lines, 70,000
    // lines in all.
    switch (i % 10) {
      case 0: a.JwwEnko.push_back(CDataEnko{root, x, y, 5, 0, 3.14159, 0, 1, 0}); break;
      case 1: a.JwwTen.push_back(CDataTen{root, x, y, 0, 0, 0, 0}); break;
      case 2:
        // The appended counter makes each text different.
        a.JwwMoji.push_back(CDataMoji{root, x, y, x + 10, y, 1, 3, 3, 0.5, 0, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e",
                                      "\x8e\xba\x93\xe0 " + QByteArray::number(i)});
        break;
      default: a.JwwSen.push_back(CDataSen{root, x, y, x + 1, y + 1}); break;
    }
  }
  return a;
}

void BM_JwwRead100k(benchmark::State& state) {
  const QByteArray bytes = EncodeJwwArchive(Drawing()).bytes;
  for (auto _ : state) {
    JwwReadResult r = ReadJwwArchive(bytes, "bench.jww");
    benchmark::DoNotOptimize(r.archive);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JwwRead100k)->Unit(benchmark::kMillisecond);

void BM_JwwWrite100k(benchmark::State& state) {
  // Built once before the loop, so only the encoding is timed.
  const JwwArchive a = Drawing();
  qsizetype size = 0;
  for (auto _ : state) {
    JwwEncodeResult e = EncodeJwwArchive(a);
    size = e.bytes.size();
    benchmark::DoNotOptimize(e.bytes);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_JwwWrite100k)->Unit(benchmark::kMillisecond);

// Searches from the directory of this source's compiled-in path, at two depths; the first file
// that opens is used, and an empty array means neither did.
QByteArray LargestSample() {
  const QDir source = QFileInfo(QStringLiteral(__FILE__)).dir();
  for (const char* rel : {"../../shared/samples/jww/test1-v600.jww", "../../../shared/samples/jww/test1-v600.jww"}) {
    QFile f(source.filePath(QString::fromLatin1(rel)));
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
  }
  return QByteArray();
}

void BM_JwwReadLargestSample(benchmark::State& state) {
  const QByteArray bytes = LargestSample();
  // Without the sample the benchmark reports an error and returns before its loop, rather than
  // timing a read of nothing.
  if (bytes.isEmpty()) {
    state.SkipWithError("sample not found");
    return;
  }
  for (auto _ : state) {
    JwwReadResult r = ReadJwwArchive(bytes, "test1-v600.jww");
    benchmark::DoNotOptimize(r.archive);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JwwReadLargestSample)->Unit(benchmark::kMicrosecond);

}  // namespace
