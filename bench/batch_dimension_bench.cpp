// The batch correction of dimension values: n selected value texts (1,000 to 8,000) with their n
// lines in a drawing of 10 n elements, against a linear floor measured in the same run: the
// collection of the selected records into the corrector (value texts of the lines included) and
// one full redraw, "ratio_to_floor". A correction that stays linear keeps the ratio flat as n grows.
#include "bench_app.h"
#include "bench_support.h"
#include "calc_objects/dimensions/dimension_correction.h"
#include "canvas/cad_box.h"
#include "canvas/commands/dimensions/batch_dimension_commands.h"
#include "settings/program_settings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace kelvo {
namespace {


double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A canvas of 1280 x 900 pixels showing the sheet: 16,000 mixed elements, then 2,000 dimension
// lines (across or upright) each with its value text beside its middle, all selected.
struct Scene {
  std::unique_ptr<TcadBox> box;
  explicit Scene(int kDimensions) {
    const int kElements = 10 * kDimensions;
    bench::EnsureApp("batch_dimension_bench");
    box = std::make_unique<TcadBox>();
    box->Resize(1280, 900);
    for (Rmoziretu2& s : box->FMyMoziRetu()) s.takasa = 25, s.Haba = 25, s.Pitch = 5;
    box->SunPo.Spo_strNo = 4;
    box->FGrupe_Scale().fill(1.0);
    bench::DrawingMix mix;
    mix.seed = 7;
    mix.layers = bench::DrawingMix::Layers::First;
    bench::RandomDrawing drawing(mix);
    Tdrawinp& st = box->MyDraw1();
    const auto addString = [&](const QString& s) {
      st.FStrList.append(s);
      return static_cast<int32_t>(st.FStrList.size() - 1);
    };
    for (int i = 0; i < kElements - 2 * kDimensions; ++i) {
      Rdata d = drawing.Next(i, [&](int) { return addString(QStringLiteral("text")); });
      d.no = 1;
      st.cdata_add(d);
    }
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> x(20, 980), y(20, 680), len(5, 40);
    for (int k = 0; k < kDimensions; ++k) {
      const bool upright = k % 2 == 1;
      const double x1 = x(rng), y1 = y(rng), l = len(rng);
      Rdata line;
      line.ztyp = DrSen;
      line.typ = 1, line.col = 2;
      line.x1 = x1, line.y1 = y1, line.x2 = upright ? x1 : x1 + l, line.y2 = upright ? y1 + l : y1;
      line.flg = 1;
      st.cdata_add(line);
      Rdata text;
      text.ztyp = DrMozi;
      text.no = 4;
      text.kakudo = upright ? 90 : 0;
      const double mx = (line.x1 + line.x2) / 2, my = (line.y1 + line.y2) / 2;
      text.mx1 = upright ? mx - 1 : mx - 4, text.my1 = upright ? my - 4 : my + 1;
      text.mx2 = upright ? text.mx1 : text.mx1 + 8, text.my2 = upright ? text.my1 + 8 : text.my1;
      text.s = addString(QString::number(int(l * 90)));  // a value the geometry no longer has
      text.flg = 1;
      st.cdata_add(text);
    }
    st.Dcls();
    box->ZoomToBox(0, 700, 1000, 0);
    box->RebuildDisplaySet();
  }
};

// The floor: the corrector fed the same selected records, and one full redraw.
double FloorSeconds(Scene& sc) {
  TcadBox& box = *sc.box;
  Tdrawinp& st = box.MyDraw1();
  const auto t0 = std::chrono::steady_clock::now();
  TSunposyuobj corrector(box.FMyMoziRetu(), 1.0, 60, box.SunPo.Spo_strNo,
                         DimensionCorrectionSettings::Of(settings()));
  for (size_t i = st.Fdata.size(); i-- > 0;) {
    const Rdata& d = st.Fdata[i];
    if (d.flg != 1) continue;
    if (d.ztyp == DrMozi) {
      const QString s = st.FStrList.at(d.s);
      if (corrector.suchi_han(s, 1.0)) corrector.Madd(d, s);
    } else if (d.ztyp == DrSen) {
      corrector.Sadd2(d, 1.0);
    }
  }
  benchmark::DoNotOptimize(corrector.Sdata().data());
  box.Paint_original(false);
  return Seconds(t0);
}

void BM_BatchDimensionCorrection(benchmark::State& state) {
  std::vector<double> times, floors;
  bool missing = false;
  for (auto _ : state) {
    state.PauseTiming();
    Scene sc(static_cast<int>(state.range(0)));
    floors.push_back(FloorSeconds(sc));
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    missing = sunpo_ikkatusyusei(*sc.box);
    times.push_back(Seconds(t0));
  }
  const double t = bench::Median(times), f = bench::Median(floors);
  state.counters["correction_ms"] = t * 1e3;
  state.counters["floor_ms"] = f * 1e3;
  state.counters["ratio_to_floor"] = t / f;
  state.counters["missing"] = missing ? 1 : 0;
}
BENCHMARK(BM_BatchDimensionCorrection)->Name("BatchDimensionCorrection")->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000);

}  // namespace
}  // namespace kelvo
