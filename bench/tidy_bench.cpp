// Tidying all lines, points, arcs or texts (duplicate removal) of large drawings, reported with its
// ratio to one bare pass over the same records measured in the same run ("ratio_to_floor").
#include "bench_app.h"
#include "calc_objects/duplicate_removal.h"
#include "canvas/cad_box.h"
#include "canvas/commands/cleanup_commands.h"
#include "canvas/selection/undo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <QStringList>
#include <utility>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// n lines as a large plan holds them at a steady density: loose lines of all directions, 45-degree
// hatching in blocks, wall and grid lines broken into overlapping pieces on shared axis lines, and
// a tenth repeats of earlier lines (some reversed), over four pens.
const std::vector<Rdata>& Lines(int n) {
  static std::map<int, std::vector<Rdata>> cache;
  std::vector<Rdata>& out = cache[n];
  if (!out.empty()) return out;
  std::mt19937 rng(4242);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double side = 40 * std::sqrt(double(n));  // about 1600 lines a 1000 x 1000 block
  const auto line = [&](double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = uint8_t(1 + rng() % 4);
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    out.push_back(d);
  };
  out.reserve(size_t(n));
  while (int(out.size()) < n) {
    const int k = int(rng() % 10);
    if (k < 4) {
      const double x = uni(0, side), y = uni(0, side);
      line(x, y, x + uni(-15, 15), y + uni(-15, 15));
    } else if (k < 6) {  // a hatch line of a 50 x 50 block at spacing 2
      const double bx = std::floor(uni(0, side / 50)) * 50, by = std::floor(uni(0, side / 50)) * 50;
      const double o = std::floor(uni(0, 50)) * 2;
      line(bx + o, by, bx + o + 50, by + 50);
    } else if (k < 9) {  // a piece of an axis line every 5 units
      const double at = std::floor(uni(0, side / 5)) * 5, from = std::floor(uni(0, side));
      const double to = from + std::floor(uni(1, 40));
      if (rng() % 2)
        line(from, at, to, at);
      else
        line(at, from, at, to);
    } else if (!out.empty()) {
      Rdata d = out[rng() % out.size()];
      if (rng() % 2) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
      out.push_back(d);
    }
  }
  return out;
}

// Reads every byte of the records once.
uint64_t BarePass(const std::vector<Rdata>& list) {
  uint64_t sum = 0;
  for (const Rdata& d : list) {
    uint64_t w[sizeof(Rdata) / 8];
    std::memcpy(w, &d, sizeof w);
    for (uint64_t v : w) sum += v;
  }
  return sum;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TidyLines(benchmark::State& state) {
  const std::vector<Rdata>& lines = Lines(int(state.range(0)));
  double floor = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BarePass(lines));
    floor = std::min(floor, Seconds(t0));
  }
  std::vector<double> times;
  int32_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TSenSeiriobj tidy;
    tidy.FSdata = lines;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    tidy.Keisan();
    times.push_back(Seconds(t0));
    removed = tidy.FDelkazu;
  }
  std::sort(times.begin(), times.end());
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["removed"] = removed;
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TidyLines)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// n points, arcs or texts as a large plan holds them at a steady density: spread over the sheet,
// some on a 5-unit grid (so that many share a place in x or y), a tenth exact repeats of earlier
// ones and a twentieth moved within the tolerance of one; arcs are circles of a few radii and
// arcs of them, texts a few hundred strings.
const std::vector<Rdata>& Kind(ZuDrawType kind, int n) {
  static std::map<std::pair<int, int>, std::vector<Rdata>> cache;
  std::vector<Rdata>& out = cache[{int(kind), n}];
  if (!out.empty()) return out;
  std::mt19937 rng(777 + uint32_t(kind));
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double side = 40 * std::sqrt(double(n));
  out.reserve(size_t(n));
  while (int(out.size()) < n) {
    const int k = int(rng() % 20);
    if (k < 2 && !out.empty()) {
      out.push_back(out[rng() % out.size()]);
      continue;
    }
    if (k == 2 && !out.empty()) {
      Rdata d = out[rng() % out.size()];
      const double dx = uni(-9e-4, 9e-4), dy = uni(-9e-4, 9e-4);
      d.tx1 += dx, d.ty1 += dy, d.ex1 += dx, d.ey1 += dy, d.mx1 += dx, d.my1 += dy, d.mx2 += dx, d.my2 += dy;
      out.push_back(d);
      continue;
    }
    const bool onGrid = k < 10;
    const double x = onGrid ? std::floor(uni(0, side / 5)) * 5 : uni(0, side);
    const double y = onGrid ? std::floor(uni(0, side / 5)) * 5 : uni(0, side);
    Rdata d;
    d.ztyp = kind;
    d.typ = 1, d.col = uint8_t(1 + rng() % 4);
    if (kind == DrTen) {
      d.tx1 = x, d.ty1 = y;
    } else if (kind == Dren) {
      d.ex1 = x, d.ey1 = y, d.r = 0.5 * double(1 + rng() % 6), d.henpei = 1;
      if (rng() % 3 == 0) d.kaisikaku = 90 * double(rng() % 4), d.syurokaku = d.kaisikaku + 90;
    } else {
      d.mx1 = x, d.my1 = y, d.mx2 = x + 12, d.my2 = y;
      d.s = int32_t(rng() % 300);
    }
    out.push_back(d);
  }
  for (size_t i = 0; i < out.size(); ++i) out[i].Bs = int32_t(i);
  return out;
}

QStringList Strings() {
  QStringList s;
  for (int i = 0; i < 300; ++i) s.push_back(QStringLiteral("ROOM %1").arg(i % 250));
  return s;
}

void BM_TidyKind(benchmark::State& state, ZuDrawType kind) {
  const std::vector<Rdata>& list = Kind(kind, int(state.range(0)));
  const QStringList strings = Strings();
  double floor = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BarePass(list));
    floor = std::min(floor, Seconds(t0));
  }
  std::vector<double> times;
  int32_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TSenSeiriobj tidy;
    tidy.FSdata = list;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (kind == DrTen)
      tidy.TenKeisan();
    else if (kind == Dren)
      tidy.EnKeisan();
    else
      tidy.MoziKeisan(strings);
    times.push_back(Seconds(t0));
    removed = tidy.FDelkazu;
  }
  std::sort(times.begin(), times.end());
  state.counters["ratio_to_floor"] = times[times.size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["removed"] = removed;
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(BM_TidyKind, Points, DrTen)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TidyKind, Arcs, Dren)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TidyKind, Texts, DrMozi)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tidy commands on a drawing of n selected lines, points or circles (the same records as
// above, all selected, in editable layers): the tidy, the change of the store in one undo step and
// the canvas's redraw that ends the command (on the canvas's own 640 x 480 image), against the same
// bare pass over the records. Before the first command the canvas is left as opening the drawing
// in the window leaves it: fitted to the paper and drawn once (untimed), which builds the element
// boxes, their grid and the display set and takes their memory; the command is timed from its call,
// as from the user's click that runs it. "first" is the command on that canvas (every working list
// of the tidy taken fresh, as the first tidy after opening a drawing); "again" is the command on
// the same canvas after an undo of the first and a select-all (as a user who tidies again), where
// the lists the tidy keeps between runs are reused. Each is reported as wall time (`_ms`) and as
// the process's CPU time over both cores (`_cpu_ms`), which a loaded machine inflates less.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void BM_TidyCommand(benchmark::State& state, ZuDrawType kind) {
  bench::EnsureApp("tidy_bench");
  std::vector<Rdata> list = kind == DrSen ? Lines(int(state.range(0))) : Kind(kind, int(state.range(0)));
  for (Rdata& d : list) d.flg = 1, d.Bs = 0;
  double floor = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BarePass(list));
    floor = std::min(floor, Seconds(t0));
  }
  std::map<std::string, std::vector<double>> times;
  size_t left = 0;
  const auto command = [&](TcadBox& box, const std::string& name) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessCpuSeconds();
    if (kind == DrSen) SenSeiriRenketu(box);
    else if (kind == DrTen) TenSeiriRenketu(box);
    else EnSeiriRenketu(box);
    times[name + "_cpu_ms"].push_back(ProcessCpuSeconds() - c0);
    times[name + "_ms"].push_back(Seconds(t0));
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto box = std::make_unique<TcadBox>();
    Tdrawinp& store = box->MyDraw1();
    store.Filedata_adopt(std::vector<Rdata>(list));
    store.FRead_Check.fill(2);
    // As the window shows a drawing it has opened.
    box->MResize();
    box->Paint_original(true);
    state.ResumeTiming();
    command(*box, "first");
    left = store.Fdata.size();
    state.PauseTiming();
    Undo2(*box);
    for (size_t i = 0; i < store.Fdata.size(); ++i) store.Fdata[i].flg = 1;
    state.ResumeTiming();
    command(*box, "again");
    state.PauseTiming();
    if (store.Fdata.size() != left) state.SkipWithError("the second tidy left another count");
    box.reset();
    state.ResumeTiming();
  }
  for (auto& [name, v] : times) {
    std::sort(v.begin(), v.end());
    state.counters[name] = v[v.size() / 2] * 1e3;
  }
  state.counters["first_ratio"] = times["first_ms"][times["first_ms"].size() / 2] / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["left"] = double(left);
}
BENCHMARK_CAPTURE(BM_TidyCommand, Lines, DrSen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TidyCommand, Points, DrTen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TidyCommand, Arcs, Dren)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvo
