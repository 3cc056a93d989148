// One mouse move of the batch dimensions (the figure generator's syokika and Keisan of kind 113)
// across 5,000 upright reference lines, and one of the numbered marks (kind 95) across 2,000,
// each against a floor measured in the same run: as many output records appended to a vector
// reserved once and as many values formatted as the compute makes ("ratio_to_floor"; the target
// is at most 3).
#include "calc_objects/dimensions/dimension_value_text.h"
#include "calc_objects/figures/figure_generator.h"
#include "settings/program_settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace kelvo {
namespace {

constexpr int kLines = 5000;

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor: `records` line records appended to a vector reserved once, and `values` lengths
// formatted as dimension values.
struct Floor {
  std::vector<Rdata> out;
  QStringList texts;
  Floor(size_t records, size_t values) {
    out.reserve(records);
    texts.reserve(static_cast<qsizetype>(values));
  }
  double Seconds(size_t records, size_t values, const DimensionSettingsRec& d) {
    out.clear();
    texts.clear();
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < records; ++i) {
      Rdata e;
      e.ztyp = DrSen;
      e.x1 = static_cast<double>(i), e.x2 = e.x1 + 1;
      out.push_back(e);
    }
    for (size_t i = 0; i < values; ++i) texts.append(LinearDimensionValueText(100.0 + static_cast<double>(i), d));
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(texts.data());
    return kelvo::Seconds(t0);
  }
};

void BM_BatchDimensions(benchmark::State& state) {
  FigureInput in;
  in.kind = FigureCode(FigureKind::BatchDimensions);
  in.x = 250;
  DimensionSettingsRec& d = in.settings.dimension;
  d.set_strNo(3);
  d.set_PenNo(1);
  d.set_TenNo(1);
  d.set_Ataiaki(0.5f);
  d.set_YaNagasa(1.5f);
  d.set_YaKakudo(15);
  d.set_Kanma(1);
  std::array<Rmoziretu2, kFigureTextStyles> styles{};
  for (Rmoziretu2& s : styles) s.Haba = 25, s.takasa = 30, s.Pitch = 5;

  TBuzaidanmenobj g(styles, 1);
  g.Furencls();
  for (int i = 0; i < kLines; ++i) {
    Rdata l;
    l.ztyp = DrSen;
    l.x1 = l.x2 = i * 100.0 + (i % 7) * 3.0;
    l.y1 = 0, l.y2 = 1000;
    g.FurenAdd(l);
  }
  g.Furennarabekae(0, 0);
  in.y = 300;
  g.syokika(styles, 1);
  g.Keisan(in);
  const size_t records = g.Out.BuzaiData.size();
  const size_t values = static_cast<size_t>(g.Out.BStrData.size());
  // The floor is measured beside every compute, so that both see the same load on the machine.
  Floor floorRun(records, values);
  std::vector<double> times, floors;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    g.syokika(styles, 1);
    g.Keisan(in);
    benchmark::DoNotOptimize(g.Out.BuzaiData.data());
    times.push_back(Seconds(t0));
    floors.push_back(floorRun.Seconds(records, values, d));
    in.y += 1e-3;  // a mouse move
  }
  std::sort(times.begin(), times.end());
  std::sort(floors.begin(), floors.end());
  const double floor = floors[floors.size() / 2];
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_BatchDimensions)->Unit(benchmark::kMillisecond)->Iterations(31);

constexpr int kGridLines = 2000;

// A mark with a label on each of 2,000 grid lines, handed over from right to left as a selection
// may list them: the first compute orders them, every later one finds them in order.
void BM_NumberedMarks(benchmark::State& state) {
  FigureInput in;
  in.kind = FigureCode(FigureKind::NumberMarks);
  in.x = 250;
  RFirstData5Rec& m = in.settings.RFirstData5;
  m.Fugo_Type = 1;
  m.Fugo_Takaku = 0;
  m.Fugo_Haba = m.Fugo_Takasa = 8;
  m.Fugo_a_str = "A";
  m.Fugo_StrNo = 3;
  in.settings.BasePointPosition = 4;
  std::array<Rmoziretu2, kFigureTextStyles> styles{};
  for (Rmoziretu2& s : styles) s.Haba = 25, s.takasa = 30, s.Pitch = 5;

  TBuzaidanmenobj g(styles, 1);
  g.Furencls();
  for (int i = kGridLines - 1; i >= 0; --i) {
    Rdata l;
    l.ztyp = DrSen;
    l.x1 = l.x2 = i * 20.0 + (i % 3) * 2.0;
    l.y1 = 0, l.y2 = 1000;
    g.FurenAdd(l);
  }
  in.y = 300;
  g.syokika(styles, 1);
  g.Keisan(in);
  const size_t records = g.Out.BuzaiData.size();
  const size_t values = static_cast<size_t>(g.Out.BStrData.size());
  Floor floorRun(records, values);
  std::vector<double> times, floors;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    g.syokika(styles, 1);
    g.Keisan(in);
    benchmark::DoNotOptimize(g.Out.BuzaiData.data());
    times.push_back(Seconds(t0));
    floors.push_back(floorRun.Seconds(records, values, in.settings.dimension));
    in.y += 1e-3;  // a mouse move
  }
  std::sort(times.begin(), times.end());
  std::sort(floors.begin(), floors.end());
  const double floor = floors[floors.size() / 2];
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_NumberedMarks)->Unit(benchmark::kMillisecond)->Iterations(31);

// The numbered marks' first ordering of 8k to 64k lines handed over from right to left, two lines
// on each x (equal keys): each run orders a fresh list, as the first mouse move does.
void BM_NumberedMarksFirstOrder(benchmark::State& state) {
  ScopedSettings scoped;
  std::array<Rmoziretu2, kFigureTextStyles> styles{};
  TBuzaidanmenobj g(styles, 1);
  const auto lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    g.Furencls();
    for (int i = lines - 1; i >= 0; --i) {
      Rdata l;
      l.ztyp = DrSen;
      l.x1 = l.x2 = (i / 2) * 20.0;
      l.y1 = i % 2, l.y2 = 1000;
      g.FurenAdd(l);
    }
    state.ResumeTiming();
    g.Furennarabekae(0, 0);
    benchmark::DoNotOptimize(g.fugorensenData.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_NumberedMarksFirstOrder)->RangeMultiplier(2)->Range(8192, 65536)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
