// Edits of a select-all on a large mixed drawing, driven as a user drives them: the base point and
// the placement of a move and of a copy, the undo of each, a change of attributes and its undo, and
// a clipboard copy and read of the buffer. Each is reported beside a floor measured in the same run.
//
// The floor is the least any of these edits can do: one pass that reads every record and writes a
// displaced copy of it into a fresh buffer (a move, copy, attribute change or undo of a select-all
// reads and writes every element once). "ratio_to_floor" is each step's time over that pass.
#include "bench_app.h"
#include "bench_support.h"
#include "huge_pages.h"
#include "canvas/cad_box.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/selection/undo.h"
#include "platform/binary_stream.h"
#include "platform/gui/clipboard.h"
#include "platform/memory_hints.h"
#include "render/shared_pass.h"
#include "store/clipboard_stock.h"
#include "store/reserve_for.h"
#include "store/text_style_stream.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The CPU time of the whole process (every thread), in seconds: on a loaded machine the wall
// time also holds the waits for a core, which this leaves out.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}
double lastCpuSeconds = 0;  // the CPU time of the last Timed or floor pass
int64_t lastFaults = 0;      // the page faults (fresh pages) the last Timed took

// n mixed elements on a 1000 x 700 sheet (lines, circles and arcs, texts, points), every one
// selected and in an editable layer, with their strings.
struct Source {
  std::vector<Rdata> records;
  QStringList strings;
};
const Source& Mixed(int n) {
  static std::map<int, Source> cache;
  Source& s = cache[n];
  if (!s.records.empty()) return s;
  bench::DrawingMix mix;
  mix.seed = 130;
  mix.arcShare = 0.4;
  bench::RandomDrawing gen(mix);
  s.records.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    Rdata d = gen.Next(i, [&](int k) {
      s.strings.append(QStringLiteral("text %1").arg(k % 97));
      return int32_t(s.strings.size() - 1);
    });
    d.flg = 1;
    s.records.push_back(d);
  }
  return s;
}

// The room a floor pass writes: pages mapped afresh for each pass (a list from the heap may be
// given memory that an earlier board freed and that is written already), advised for huge pages
// as the store's large lists are (where the process allows them); given back when dropped, after
// the timing.
struct FreshRoom {
  void* at = MAP_FAILED;
  size_t bytes = 0;
  explicit FreshRoom(size_t n) : bytes(std::max<size_t>(n, 1)) {
    at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at != MAP_FAILED) AdviseLargeBuffer(at, bytes);
  }
  ~FreshRoom() {
    if (at != MAP_FAILED) munmap(at, bytes);
  }
  FreshRoom(const FreshRoom&) = delete;
  FreshRoom& operator=(const FreshRoom&) = delete;
};

// One pass of the floor: every record read and a displaced copy written into fresh room, which
// `room` keeps until its caller drops it; with `journal`, the same copy written a second time
// into fresh room of its own (a step's undo needs its records apart from the list).
void FloorPass(const std::vector<Rdata>& records, std::unique_ptr<FreshRoom>& room,
               std::unique_ptr<FreshRoom>* journal = nullptr) {
  room = std::make_unique<FreshRoom>(records.size() * sizeof(Rdata));
  if (journal) *journal = std::make_unique<FreshRoom>(records.size() * sizeof(Rdata));
  if (room->at == MAP_FAILED || (journal && (*journal)->at == MAP_FAILED)) return;
  Rdata* out = static_cast<Rdata*>(room->at);
  Rdata* second = journal ? static_cast<Rdata*>((*journal)->at) : nullptr;
  for (const Rdata& d : records) {
    Rdata e = d;
    e.x1 += 100, e.y1 += 10, e.x2 += 100, e.y2 += 10;
    *out++ = e;
    if (second) *second++ = e;
  }
  benchmark::DoNotOptimize(room->at);
  if (journal) benchmark::DoNotOptimize((*journal)->at);
}

// The floor's best of three passes.
double FloorSeconds(const std::vector<Rdata>& records) {
  double best = HUGE_VAL, bestCpu = HUGE_VAL;
  for (int r = 0; r < 3; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessCpuSeconds();
    std::unique_ptr<FreshRoom> room;
    FloorPass(records, room);
    best = std::min(best, Seconds(t0));
    bestCpu = std::min(bestCpu, ProcessCpuSeconds() - c0);
  }
  lastCpuSeconds = bestCpu;
  return best;
}

// The app, and long passes shared among threads as the program shares them.
void Setup() {
  bench::EnsureApp("selection_edit_bench");
  SetSharedPassThreads(DefaultSharedPassThreads());
}

// The source's strings and records in `st`, every layer editable, no step pending.
void FillFrom(Tdrawinp& st, const Source& src) {
  st.FStrList = src.strings;
  st.Filedata_adopt(std::vector<Rdata>(src.records));
  st.FRead_Check.fill(2);
  st.Dcls();
}

// The copies a select-all move of the source places: each element displaced, none selected.
std::vector<Rdata> DisplacedCopies(const Source& src) {
  std::vector<Rdata> copies(src.records);
  for (Rdata& d : copies) d.x1 += 100, d.y1 += 10, d.x2 += 100, d.y2 += 10, d.flg = 0;
  return copies;
}

// A canvas of 1920 x 1080 pixels, the drawing commands bound, one pixel per paper millimetre.
std::unique_ptr<TcadBox> Board(const Source& src) {
  auto box = std::make_unique<TcadBox>();
  TcadBox& b = *box;
  RegisterDrawingCommands(b);
  b.Resize(1920, 1080);
  b.mm = 4.0;
  b.Fbairitu = 0.25;
  b.left_x = -300;
  b.left_y = -200;
  b.Right_x = 1340;
  b.Right_y = 980;
  b.FGrupe_Scale().fill(1.0);
  b.SunPo.b_x = b.SunPo.b_y = 1;
  Tdrawinp& st = b.MyDraw1();
  FillFrom(st, src);
  st.ElementBoxes();
  b.RebuildDisplaySet();  // the view's display set, as the drawing shown before the edit left it
  return box;
}

void Click(TcadBox& b, double x, double y) {
  const int32_t px = b.WorldToPixelX(x), py = b.WorldToPixelY(y);
  b.MouseMove(0, px, py);
  b.MouseDown(mbLeft, 8, px, py);
  b.MouseUp(mbLeft, 0, px, py);
}

// Reports the median of each named step and its ratio to the floor, in wall time and (`_cpu_`)
// in the process's CPU time against the floor's.
struct Steps {
  double floorCpu = lastCpuSeconds;  // the floor measured just before the steps are made
  std::map<std::string, std::vector<double>> times, cpu, faults;
  // The step's wall time; its CPU time and page faults are the ones Timed measured last.
  void Add(const std::string& name, double s) {
    times[name].push_back(s);
    cpu[name].push_back(lastCpuSeconds);
    faults[name].push_back(double(lastFaults));
  }
  // The median wall (or, with `cpuTime`, CPU) time of a step, in seconds.
  double Median(const std::string& name, bool cpuTime = false) const {
    return MedianOf((cpuTime ? cpu : times).at(name));
  }
  double MedianFaults(const std::string& name) const { return MedianOf(faults.at(name)); }
  static double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  void Report(benchmark::State& state, double floor) {
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["floor_cpu_ms"] = floorCpu * 1e3;
    for (auto& [name, v] : times) {
      std::sort(v.begin(), v.end());
      const double m = v[v.size() / 2];
      state.counters[name + "_ms"] = m * 1e3;
      state.counters[name + "_ratio"] = m / floor;
      std::vector<double>& c = cpu[name];
      std::sort(c.begin(), c.end());
      state.counters[name + "_cpu_ms"] = c[c.size() / 2] * 1e3;
      state.counters[name + "_cpu_ratio"] = c[c.size() / 2] / floorCpu;
    }
  }
};

template <class F>
double Timed(F&& f) {
  const int64_t faults = bench::MinorFaults();
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = ProcessCpuSeconds();
  f();
  lastCpuSeconds = ProcessCpuSeconds() - c0;
  const double s = Seconds(t0);
  lastFaults = bench::MinorFaults() - faults;
  return s;
}

// One select-all edit per iteration on a fresh board of the drawing of state.range(0) elements:
// `prepare` sets the board up outside the timing, `run` times its steps into `steps`; the board's
// teardown is not timed either.
template <class Prepare, class Run>
void SelectAllSteps(benchmark::State& state, Prepare prepare, Run run) {
  Setup();
  const Source& src = Mixed(int(state.range(0)));
  const double floor = FloorSeconds(src.records);
  Steps steps;
  for (auto _ : state) {
    state.PauseTiming();
    auto box = Board(src);
    prepare(*box);
    state.ResumeTiming();
    run(*box, steps);
    state.PauseTiming();
    box.reset();
    state.ResumeTiming();
  }
  steps.Report(state, floor);
}

// Move (dtIdoFree) or copy (dtCopyFree) of the whole selection: base point, placement, undo.
void BM_SelectAllPlace(benchmark::State& state, Sbuttontype kind) {
  SelectAllSteps(
      state, [&](TcadBox& box) { box.SwitchCommand(kind); },
      [](TcadBox& box, Steps& steps) {
        steps.Add("base", Timed([&] { Click(box, 0, 0); }));
        steps.Add("place", Timed([&] { Click(box, 100, 10); }));
        steps.Add("undo", Timed([&] { Undo2(box); }));
        benchmark::DoNotOptimize(box.MyDraw1().Fdata.data());
      });
}
BENCHMARK_CAPTURE(BM_SelectAllPlace, Move, dtIdoFree)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SelectAllPlace, Copy, dtCopyFree)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The placement of a select-all move or copy taken apart, on the same board as above after its
// base point: "redraw" is a whole redraw of the drawing before the edit, "paint_buffer" the paint
// of the placed buffer (the drawing a placement adds, with its preview's draw and erase), "commit"
// what the placement changes in the store with no drawing at all (a move's deletion of the
// selection, the commit of the displaced buffer and the display set it leaves), "undo_journal" the
// undo's turn of the journal and "undo_redraw" the redraw after it. The store parts compare with
// the floor, the drawing parts with the redraw.
void BM_SelectAllPlaceParts(benchmark::State& state, Sbuttontype kind) {
  SelectAllSteps(
      state,
      [&](TcadBox& box) {
        box.SwitchCommand(kind);
        Click(box, 0, 0);
      },
      [kind](TcadBox& box, Steps& steps) {
        const bool move = kind == dtIdoFree;
        Tdrawinp& store = box.MyDraw1();
        const RkoteiSun& s = box.SunPo;
        steps.Add("redraw", Timed([&] { box.Drawit(false, false); }));
        steps.Add("paint_buffer", Timed([&] {
          box.CopyResultDraw(s.HeikoEncyoku, move ? 1 : 0, 100, 10, 100, 10, s.H_kakudo, s.b_x, s.b_y, 0);
        }));
        steps.Add("commit", Timed([&] {
          if (move) SakuzyoForStep(box, 2 * store.FCopydata.size(), false);
          store.Copy_Mainadd2(100, 10, s.HeikoEncyoku, 100, 10, s.H_kakudo, s.Zikukaku, s.b_x, s.b_y, s.KakikomiLay,
                              box.FWriteGrupe_No(), box.FWriteReiya_No(), !move, move ? 1 : 0, true, s.Pen_colsyu,
                              box.FPencol, box.FPentyp, false);
          box.RebuildDisplaySet();
        }));
        steps.Add("undo_journal", Timed([&] {
          store.TurnJournal(move ? 1 : 0);
          store.senmozikaku();
        }));
        steps.Add("undo_redraw", Timed([&] { box.Drawit(false, false); }));
        benchmark::DoNotOptimize(store.Fdata.data());
      });
}
BENCHMARK_CAPTURE(BM_SelectAllPlaceParts, Move, dtIdoFree)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SelectAllPlaceParts, Copy, dtCopyFree)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The attribute change the edits below make: every line, arc and point to pen colour 3.
void ChooseAttributeChange(TcadBox& box) {
  box.SunPo.SenColzokuHenNo = 3;
  box.SunPo.TenColzokuHenNo = 3;
}

// A select-all move placed after an earlier step of the same size (an attribute change of the
// whole selection, made outside the timing): the step's journal of a million records is cleared
// for the move's, as it is after every edit but the first.
void BM_SelectAllPlaceAfterStep(benchmark::State& state) {
  SelectAllSteps(
      state,
      [](TcadBox& box) {
        ChooseAttributeChange(box);
        All_ZokuSeiHen(box, false);
        for (Rdata& d : box.MyDraw1().Fdata) d.flg = 1;
        box.SwitchCommand(dtIdoFree);
      },
      [](TcadBox& box, Steps& steps) {
        steps.Add("base", Timed([&] { Click(box, 0, 0); }));
        steps.Add("place", Timed([&] { Click(box, 100, 10); }));
        benchmark::DoNotOptimize(box.MyDraw1().Fdata.data());
      });
}
BENCHMARK(BM_SelectAllPlaceAfterStep)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A select-all move placed by a typed displacement (the move panel's figures): base point, the
// typed placement, undo.
void BM_SelectAllTypedMove(benchmark::State& state) {
  SelectAllSteps(
      state, [&](TcadBox& box) { box.SwitchCommand(dtIdoFree); },
      [](TcadBox& box, Steps& steps) {
        steps.Add("base", Timed([&] { Click(box, 0, 0); }));
        box.MouseMove(0, box.WorldToPixelX(100), box.WorldToPixelY(10));
        box.SunPo.Fm_x = 100, box.SunPo.Fm_y = 10;
        steps.Add("typed", Timed([&] { CopyFree_suchi(box); }));
        steps.Add("undo", Timed([&] { Undo2(box); }));
        benchmark::DoNotOptimize(box.MyDraw1().Fdata.data());
      });
}
BENCHMARK(BM_SelectAllTypedMove)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The attribute change of the whole selection (pen colour and line type) and its undo.
void BM_SelectAllAttributes(benchmark::State& state) {
  SelectAllSteps(
      state,
      ChooseAttributeChange,
      [](TcadBox& box, Steps& steps) {
        steps.Add("change", Timed([&] { All_ZokuSeiHen(box, false); }));
        steps.Add("undo", Timed([&] { Undo2(box); }));
      });
}
BENCHMARK(BM_SelectAllAttributes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The select-all edits of state.range(0) elements against their goals, with huge pages allowed
// (state.range(1) 1) or refused (0) for the whole process. Each iteration times the five steps
// below in turn, each iteration starting one step further on (the iterations a multiple of five),
// so that each step comes first, second, ... equally often and meets memory in the same mix of
// states: on a virtual machine, pages not touched for a while can take many times longer to
// fault in, and a step always timed after the others would meet them more often. The steps:
// - "floor": one pass of the floor (FloorPass), the least a select-all edit's store can do;
// - "floor2": the floor writing its copy twice (the list and the journal an undo needs);
// - "redraw": one whole plain redraw of the drawing, which the user must see after the edit;
// - "store": the store's part of the edit, on a board made ready for it: the calls that change
//   the records, the journal and the buffer, with nothing drawn and no display set made;
// - "whole": the edit as the user makes it, on a second board made ready the same way (and the
//   redraw on a third).
// A board is ready when the command is chosen and, for a placement, the base point taken and
// the pointer moved to the place (its preview drawn): what is timed starts with the click, the
// typed figures' entry or the change of attributes. "store_goal" is the store's part over the
// two-copy floor (the aim is 1.5 or less), "whole_goal" the whole edit over that floor and the
// redraw together (the aim is 1.3 or less); "store_floor1" the store's part over the one-copy
// floor; `_cpu` the same of the process's CPU time; `_faults` each step's page faults (a buffer
// given huge pages takes one per 2 MB, one left to 4 KB pages one per 4 KB).
enum class Edit { Move, Copy, TypedMove, Attributes };

void ReadyFor(TcadBox& box, Edit e) {
  if (e == Edit::Attributes) {
    ChooseAttributeChange(box);
    return;
  }
  box.SwitchCommand(e == Edit::Copy ? dtCopyFree : dtIdoFree);
  Click(box, 0, 0);
  box.MouseMove(0, box.WorldToPixelX(100), box.WorldToPixelY(10));
  box.SunPo.Fm_x = 100, box.SunPo.Fm_y = 10;
}

void MakeEdit(TcadBox& box, Edit e) {
  const int32_t px = box.WorldToPixelX(100), py = box.WorldToPixelY(10);
  switch (e) {
    case Edit::Move:
    case Edit::Copy:
      box.MouseDown(mbLeft, 8, px, py);
      box.MouseUp(mbLeft, 0, px, py);
      break;
    case Edit::TypedMove: CopyFree_suchi(box); break;
    case Edit::Attributes: All_ZokuSeiHen(box, false); break;
  }
}

void StorePart(TcadBox& box, Edit e) {
  Tdrawinp& store = box.MyDraw1();
  const RkoteiSun& s = box.SunPo;
  if (e == Edit::Attributes) {
    // The change of a select-all in place, with the pen the change gives lines, arcs and points
    // (the texts' measure is the canvas's part).
    const Tdrawinp::SelectionChangePlan plan = store.PlanSelectionChange();
    store.ChangeSelection(plan, s.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(),
                          [](Rdata& d, const QString&) {
                            if (d.ztyp != DrMozi) d.col = 3;
                          });
    return;
  }
  const bool move = e != Edit::Copy;
  if (move) SakuzyoForStep(box, 2 * store.FCopydata.size(), false);
  store.Copy_Mainadd2(100, 10, s.HeikoEncyoku, 100, 10, s.H_kakudo, s.Zikukaku, s.b_x, s.b_y, s.KakikomiLay,
                      box.FWriteGrupe_No(), box.FWriteReiya_No(), !move, move ? 1 : 0, true, s.Pen_colsyu,
                      box.FPencol, box.FPentyp, false);
}

void BM_SelectAllEditGoal(benchmark::State& state, Edit e) {
  Setup();
  const Source& src = Mixed(int(state.range(0)));
  const bench::ScopedHugePages huge(state.range(1) != 0);
  Steps steps;
  size_t iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = Board(src), b = Board(src), c = Board(src);
    ReadyFor(*a, e), ReadyFor(*b, e), ReadyFor(*c, e);
    state.ResumeTiming();
    std::unique_ptr<FreshRoom> room, room2, journal2;
    // The five steps, the first of them turned each iteration; the redraw has a board of its own,
    // which neither edit has changed whichever comes first.
    const std::array<std::pair<const char*, std::function<void()>>, 5> order{{
        {"floor", [&] { FloorPass(src.records, room); }},
        {"floor2", [&] { FloorPass(src.records, room2, &journal2); }},
        {"redraw", [&] { c->Drawit(false, false); }},
        {"store", [&] { StorePart(*a, e); }},
        {"whole", [&] { MakeEdit(*b, e); }},
    }};
    for (size_t k = 0; k < order.size(); ++k) {
      const auto& [name, step] = order[(k + iteration) % order.size()];
      steps.Add(name, Timed(step));
    }
    ++iteration;
    benchmark::DoNotOptimize(a->MyDraw1().Fdata.data());
    benchmark::DoNotOptimize(b->MyDraw1().Fdata.data());
    state.PauseTiming();
    room.reset(), room2.reset(), journal2.reset(), a.reset(), b.reset(), c.reset();
    state.ResumeTiming();
  }
  for (const bool cpuTime : {false, true}) {
    const std::string tail = cpuTime ? "_cpu" : "";
    const double floor = steps.Median("floor2", cpuTime), redraw = steps.Median("redraw", cpuTime);
    for (const char* name : {"floor", "floor2", "redraw", "store", "whole"}) {
      state.counters[name + tail + "_ms"] = steps.Median(name, cpuTime) * 1e3;
      if (!cpuTime) state.counters[name + std::string("_faults")] = steps.MedianFaults(name);
    }
    state.counters["store_goal" + tail] = steps.Median("store", cpuTime) / floor;
    state.counters["store_floor1" + tail] = steps.Median("store", cpuTime) / steps.Median("floor", cpuTime);
    state.counters["whole_goal" + tail] = steps.Median("whole", cpuTime) / (floor + redraw);
  }
}
BENCHMARK_CAPTURE(BM_SelectAllEditGoal, Move, Edit::Move)
    ->ArgsProduct({{1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SelectAllEditGoal, Copy, Edit::Copy)
    ->ArgsProduct({{1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SelectAllEditGoal, TypedMove, Edit::TypedMove)
    ->ArgsProduct({{1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SelectAllEditGoal, Attributes, Edit::Attributes)
    ->ArgsProduct({{1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);

// The redraw at the end of a select-all attribute change: the area its texts ask for (the sheet's
// rectangle, which holds nearly every element in view), the display set filtered to the area and
// each element clipped.
void BM_SelectAllAttributeRedraw(benchmark::State& state) {
  Setup();
  const Source& src = Mixed(int(state.range(0)));
  const double floor = FloorSeconds(src.records);
  auto box = Board(src);
  box->Drawit(false, false);
  QRect sheet;
  box->WorldRectToDevice(0, 0, 1000, 700, sheet);
  Steps steps;
  for (auto _ : state)
    steps.Add("area", Timed([&] {
      TcadBox::EventScope event(*box);
      box->RedrawRect(sheet);
    }));
  steps.Report(state, floor);
}
BENCHMARK(BM_SelectAllAttributeRedraw)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(6);

// The buffer of a select-all (taken by a copy's base point) written to the clipboard as a stock,
// and read back into the buffer, each beside its floor timed in turn in the same iteration (the
// floor after its step in one iteration, before it in the next, over an even count of them):
// - "copy_floor" writes a fresh buffer of the stock's size: each record displaced to the base
//   point and the strings as the stock counts them (no header, no checks, nothing skipped);
// - "read_floor" takes the stock's records into a list whose room was written before (as the read
//   takes them into the emptied buffer's room), makes the same strings and measures the same
//   texts (no checks, no adaptation, no rescaling).
// Each writes as much fresh memory as its step: the stock's bytes, and the strings read.
// "copy_goal" and "read_goal" are each step over its floor (the aim is 1.5 or less).
struct ClipboardFloors {
  const Tdrawinp& store;
  TcadBox& box;
  std::vector<Rdata> room;  // as much as the buffer holds, written before the timing

  qsizetype StringsBytes() const {
    qsizetype n = 4;
    for (const QString& t : store.FDDStrList) n += CountedStringBytes(t, CountWidth::Bits32);
    return n;
  }
  void Copy() const {
    const std::vector<Rdata>& records = store.FCopydata;
    const size_t bytes = records.size() * kRdataSize + size_t(StringsBytes());
    QByteArray out(qsizetype(bytes), Qt::Uninitialized);
    AdviseLargeBuffer(out.constData(), bytes);
    char* at = out.data();
    for (const Rdata& d : records) {
      Rdata c = d;
      c.x1 -= box.Dstart.x, c.y1 -= box.Dstart.y, c.x2 -= box.Dstart.x, c.y2 -= box.Dstart.y;
      std::memcpy(at, static_cast<const void*>(&c), kRdataSize);
      at += kRdataSize;
    }
    for (const QString& t : store.FDDStrList) at = PutCountedString(at, t, CountWidth::Bits32);
    benchmark::DoNotOptimize(out.data());
  }
  // From the stock's bytes, whose records and strings end it.
  void Read(const QByteArray& stock) {
    const size_t n = store.FCopydata.size();
    const size_t recordsAt = size_t(stock.size()) - n * kRdataSize - size_t(StringsBytes());
    std::vector<Rdata>& records = room;
    records.clear();
    for (size_t i = 0; i < n; ++i) {
      Rdata d;
      std::memcpy(static_cast<void*>(&d), stock.constData() + recordsAt + i * kRdataSize, kRdataSize);
      records.push_back(d);
    }
    BinaryReader r(stock);
    r.seek(recordsAt + n * kRdataSize);
    QStringList strings;
    const int32_t m = r.i32();
    strings.reserve(m);
    for (int32_t i = 0; i < m; ++i) {
      QString t;
      ReadCountedString(r, t, CountWidth::Bits32);
      strings.append(t);
    }
    for (Rdata& d : records) box.Moziokosahen_Element(d, strings);
    benchmark::DoNotOptimize(records.data());
  }
};

void BM_SelectAllClipboard(benchmark::State& state) {
  Setup();
  const Source& src = Mixed(int(state.range(0)));
  Steps steps;
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto box = Board(src);
    box->SwitchCommand(dtCopyFree);
    Click(*box, 0, 0);
    ClipboardFloors floors{box->MyDraw1(), *box, box->MyDraw1().FCopydata};
    state.ResumeTiming();
    // Each step beside its floor, the floor first every other iteration.
    const bool floorFirst = iteration++ % 2 == 1;
    const auto pair = [&](const char* step, const std::function<void()>& run, const char* floor,
                          const std::function<void()>& pass) {
      if (floorFirst) steps.Add(floor, Timed(pass));
      steps.Add(step, Timed(run));
      if (!floorFirst) steps.Add(floor, Timed(pass));
    };
    pair("clip_copy", [&] { Clip_Copy(*box); }, "copy_floor", [&] { floors.Copy(); });
    const QByteArray stock = clipboard().formatData(StockFormatName(box->Fstock_no)).value_or(QByteArray());
    // The read gives the buffer back as it was: the floor measures the same records either side.
    pair("clip_read", [&] { Clip_Get(*box, 1.0, 0); }, "read_floor", [&] { floors.Read(stock); });
    benchmark::DoNotOptimize(box->MyDraw1().FCopydata.data());
    state.PauseTiming();
    box.reset();
    state.ResumeTiming();
  }
  for (const bool cpuTime : {false, true}) {
    const std::string tail = cpuTime ? "_cpu" : "";
    for (const char* name : {"clip_copy", "copy_floor", "clip_read", "read_floor"})
      state.counters[name + tail + "_ms"] = steps.Median(name, cpuTime) * 1e3;
    state.counters["copy_goal" + tail] = steps.Median("clip_copy", cpuTime) / steps.Median("copy_floor", cpuTime);
    state.counters["read_goal" + tail] = steps.Median("clip_read", cpuTime) / steps.Median("read_floor", cpuTime);
  }
}
BENCHMARK(BM_SelectAllClipboard)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(6);

// Each iteration makes two fresh stores outside the timing and runs `first` on one and `second` on
// the other, starting with the other one each time, so that neither always meets the memory the
// other has just freed; `check` sees both after the runs, and both are dropped outside the timing.
template <class Make, class First, class Second, class Check>
void TwoStoresInTurn(benchmark::State& state, Make store, First first, Second second, Check check) {
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto a = store();
    auto b = store();
    state.ResumeTiming();
    if (iteration++ % 2 == 0) first(*a), second(*b);
    else second(*b), first(*a);
    check(*a, *b);
    state.PauseTiming();
    a.reset(), b.reset();
    state.ResumeTiming();
  }
}

// The store's part of a select-all move at placement: one step that deletes the selection and adds
// the displaced copies. "batched" is the store's own set deletion and list addition; "loop" is the
// way they were made before, one data_del per element (highest first) and one cdata_add per copy,
// measured in the same run. Each part is reported on its own (`_delete`, `_add`).
void BM_SelectAllStoreMove(benchmark::State& state) {
  const Source& src = Mixed(int(state.range(0)));
  const double floor = FloorSeconds(src.records);
  const std::vector<Rdata> copies = DisplacedCopies(src);
  const auto store = [&] {
    auto st = std::make_unique<Tdrawinp>();
    FillFrom(*st, src);
    st->ElementBoxes();
    return st;
  };
  Steps steps;
  TwoStoresInTurn(
      state, store,
      [&](Tdrawinp& a) {
        steps.Add("batched_delete", Timed([&] {
          a.data_sakuzyo3();
          a.ElementBoxes();  // as the redraw between the two does
        }));
        steps.Add("batched_add", Timed([&] { a.cdata_add_shaped(copies, [](Rdata&) { return true; }); }));
      },
      [&](Tdrawinp& b) {
        steps.Add("loop_delete", Timed([&] {
          Rdata* records = b.Fdata.data();
          for (size_t i = 0; i < b.Fdata.size(); ++i) records[i].flg = 0;
          for (auto i = int32_t(b.Fdata.size()) - 1; i >= 0; --i) b.data_del(i);
          b.senmozikaku();
          b.ElementBoxes();
        }));
        steps.Add("loop_add", Timed([&] {
          for (const Rdata& d : copies) b.cdata_add(d);
        }));
      },
      [](Tdrawinp& a, Tdrawinp& b) {
        benchmark::DoNotOptimize(a.Fdata.data());
        benchmark::DoNotOptimize(b.Fdata.data());
      });
  steps.Report(state, floor);
}
BENCHMARK(BM_SelectAllStoreMove)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(4);

// The display set after a select-all copy's commit: "extended" tests only the appended copies
// (RefreshDisplaySet), "queried" is the window query over every element, as before; both on the
// same drawing in the same run, the order turned each iteration.
void BM_SelectAllCopyDisplaySet(benchmark::State& state) {
  const Source& src = Mixed(int(state.range(0)));
  const double floor = FloorSeconds(src.records);
  const std::vector<Rdata> copies = DisplacedCopies(src);
  const double view[5] = {-1e5, -1e5, 1e5, 1e5, 1};
  const auto store = [&] {
    auto st = std::make_unique<Tdrawinp>();
    FillFrom(*st, src);
    st->RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
    st->cdata_add_shaped(copies, [](Rdata&) { return true; });
    return st;
  };
  Steps steps;
  TwoStoresInTurn(
      state, store,
      [&](Tdrawinp& a) {
        steps.Add("extended", Timed([&] { a.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]); }));
      },
      [&](Tdrawinp& b) {
        steps.Add("queried", Timed([&] { b.sakugaahan_kei(view[0], view[1], view[2], view[3], view[4]); }));
      },
      [&](Tdrawinp& a, Tdrawinp& b) {
        if (a.FSakugaData.size() != b.FSakugaData.size()) state.SkipWithError("the two sets differ");
      });
  steps.Report(state, floor);
}
BENCHMARK(BM_SelectAllCopyDisplaySet)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(4);

// The growth of the element list at a select-all copy's commit, from n records to room for 2n, and
// the n copies written after: "advised" is the list's own growth (fresh room advised for huge pages
// before the records are copied in), "plain" the way it grew before (a plain reserve, which copies
// the records, then the advice). The two run on fresh lists in turn, the order turned each
// iteration.
void BM_SelectAllCopyListGrowth(benchmark::State& state) {
  const Source& src = Mixed(int(state.range(0)));
  const double floor = FloorSeconds(src.records);
  const auto list = [&] { return std::make_unique<std::vector<Rdata>>(src.records); };
  const auto grown = [&](std::vector<Rdata>& v, auto grow) {
    return Timed([&] {
      grow(v);
      v.insert(v.end(), src.records.begin(), src.records.end());
    });
  };
  Steps steps;
  TwoStoresInTurn(
      state, list,
      [&](std::vector<Rdata>& a) {
        steps.Add("advised", grown(a, [&](std::vector<Rdata>& v) { ReserveFor(v, src.records.size()); }));
      },
      [&](std::vector<Rdata>& b) {
        steps.Add("plain", grown(b, [&](std::vector<Rdata>& v) {
          v.reserve(std::max(2 * v.size(), v.size() + src.records.size()));
          AdviseLargeBuffer(v.data(), v.capacity() * sizeof(Rdata));
        }));
      },
      [&](std::vector<Rdata>& a, std::vector<Rdata>& b) {
        if (a.size() != b.size() || a.capacity() != b.capacity()) state.SkipWithError("the two lists differ");
      });
  steps.Report(state, floor);
}
BENCHMARK(BM_SelectAllCopyListGrowth)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace kelvo
