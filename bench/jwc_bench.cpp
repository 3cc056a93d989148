// Throughput of JWC files: writing and reading a drawing of 100,000 elements (the archive level and
// the whole conversion to a drawing), beside the JWW archive reader on the same elements.
#include "bench_support.h"
#include "files/jwc_convert.h"
#include "files/jww_archive.h"
#include "platform/charset.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace kelvo;

constexpr int kElements = 100000;

// 420 x 297 is A3 landscape in millimetres, the same sheet as paper number 3 set in Plan().
bench::DrawingMix Mix() {
  bench::DrawingMix mix;
  mix.width = 420, mix.height = 297;
  mix.lineShare = 0.7, mix.circleShare = 0.1, mix.textShare = 0.1;
  mix.arcShare = 0.5, mix.flatShare = 0.2, mix.flatMin = 0.3, mix.flatMax = 0.9, mix.tiltFlat = true;
  return mix;
}

// 100,000 elements on an A3 sheet.
const Drawing& Plan() {
  // Built on the first call and kept for the life of the process: the pointer is never deleted, so
  // no destructor runs at exit. Every benchmark here draws on this one drawing, which callers see
  // only as const.
  static Drawing* d = [] {
    auto* dr = new Drawing;
    dr->FPapa_No = 3;
    bench::RandomDrawing random(Mix());
    for (int i = 0; i < kElements; ++i) {
      // The callback stores the new string and returns its index in FStrList; PlanAsJww() later
      // finds the text again through that index in d.s.
      Rdata e = random.Next(i, [&](int n) {
        dr->store.FStrList.append(QStringLiteral("室名 %1").arg(n));
        return static_cast<int32_t>(dr->store.FStrList.size() - 1);
      });
      // Colours run 1 to 6 in turn: element 5 gets 6, element 6 gets 1 again.
      e.col = static_cast<uint8_t>(1 + i % 6);
      // Only texts have their number replaced, cycling 1 to 10; other kinds keep what the
      // generator gave.
      if (e.ztyp == DrMozi) e.no = static_cast<uint8_t>(1 + i % 10);
      dr->store.Filedata_add(e);
    }
    return dr;
  }();
  return *d;
}

// The read benchmarks call this before their loop, so conversion and encoding stay out of their
// times.
QByteArray PlanBytes() {
  return EncodeJwcArchive(DrawingToJwc(Plan(), DimensionSettingsRec{}, TjwData{}, JwcWriteOptions{}).archive).bytes;
}

// The same elements as JWW entities.
JwwArchive PlanAsJww() {
  JwwArchive a;
  jwwHeadInit(a.JWWHd);
  const Drawing& dr = Plan();
  for (const Rdata& d : dr.store.Fdata) {
    // The fields are filled by position: line type, colour, layer and layer group carry over, the
    // rest are 0.
    const CData root{0, d.typ, d.col, 0, d.lay, d.glp, 0};
    switch (d.ztyp) {
      case DrSen: a.JwwSen.push_back(CDataSen{root, d.x1, d.y1, d.x2, d.y2}); break;
      case Dren: {
        const double rad = std::numbers::pi / 180;
        // Degrees become radians, and the end angle becomes a sweep from the start: 30 to 120
        // gives a sweep of 90 degrees, about 1.571. Equal start and end angles mark a full circle,
        // which sets the last field to 1.
        a.JwwEnko.push_back(CDataEnko{root, d.ex1, d.ey1, d.r, d.kaisikaku * rad, (d.syurokaku - d.kaisikaku) * rad,
                                      d.katamuki * rad, d.henpei, d.kaisikaku == d.syurokaku ? 1u : 0u});
        break;
      }
      case DrTen: a.JwwTen.push_back(CDataTen{root, d.tx1, d.ty1, 0, 0, 0, 0}); break;
      // Whatever is not a line, circle or point is written as a text.
      default:
        a.JwwMoji.push_back(CDataMoji{root, d.mx1, d.my1, d.mx2, d.my2, d.no, 3, 3, 0.5, 0,
                                      "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e",
                                      ToCp932(dr.store.FStrList.value(d.s))});
    }
  }
  return a;
}

// Each pass times the conversion and the encoding together, in memory; no file is written.
void BM_JwcWrite100k(benchmark::State& state) {
  qsizetype size = 0;
  for (auto _ : state) {
    const JwcFromDrawing records = DrawingToJwc(Plan(), DimensionSettingsRec{}, TjwData{}, JwcWriteOptions{});
    const JwcEncodeResult e = EncodeJwcArchive(records.archive);
    size = e.bytes.size();
    benchmark::DoNotOptimize(e.bytes);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_JwcWrite100k)->Unit(benchmark::kMillisecond);

void BM_JwcReadArchive100k(benchmark::State& state) {
  const QByteArray bytes = PlanBytes();
  for (auto _ : state) {
    JwcReadResult r = ReadJwcArchive(bytes, "bench.jwc");
    benchmark::DoNotOptimize(r.archive);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JwcReadArchive100k)->Unit(benchmark::kMillisecond);

void BM_JwcReadToDrawing100k(benchmark::State& state) {
  const QByteArray bytes = PlanBytes();
  for (auto _ : state) {
    JwcReadResult r = ReadJwcArchive(bytes, "bench.jwc");
    // Fresh targets on each pass, so every conversion starts from an empty drawing; freeing them
    // also falls within the timed body.
    Drawing d;
    DimensionSettingsRec dimension;
    TjwData component;
    JwcToDrawing(*r.archive, QString(), JwcReadOptions{}, d, dimension, component);
    benchmark::DoNotOptimize(d.store.Fdata.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JwcReadToDrawing100k)->Unit(benchmark::kMillisecond);

void BM_JwwReadSameElements(benchmark::State& state) {
  const QByteArray bytes = EncodeJwwArchive(PlanAsJww()).bytes;
  for (auto _ : state) {
    JwwReadResult r = ReadJwwArchive(bytes, "bench.jww");
    benchmark::DoNotOptimize(r.archive);
  }
  // The rate counts JWW bytes, so compare the time per pass, not bytes per second, with the JWC
  // readers.
  state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_JwwReadSameElements)->Unit(benchmark::kMillisecond);

}  // namespace
