// The view steps a user takes on a large drawing, from the key press to the new picture on the
// canvas's image: a pan of 64 pixels (arrow key), a zoom step (Page Up and Page Down in turn) and
// the whole-drawing view (Home, from a view zoomed in once), on a 1,000,000-element mixed drawing
// in a 1920 x 1080 canvas, plain and antialiased, long passes shared among threads as the program
// shares them (and the plain zoom and whole view also on 1, 2 and 4 threads, to weigh the
// program's choice against others). Each step goes through TcadBox::NavigateByKey, the call the canvas widget makes for
// the key, so it holds the view change, the display set, the drawing pass and the previews.
//
// The floor (floor_ms) is a bare pass over the records, measured in the same run: every record
// read once, its kind and first point summed (best of five). A step cannot draw what it has not
// read, and at this size reading the records is most of what a pass that skips nothing costs.
// "ratio_to_floor" is the step's median time over that pass.
//
// Antialiased with "deferred" set, the canvas hears from worker threads as the window's does: a
// step shows the plain picture at once ("step_ms") and draws the smoothed one on a thread of its
// own; "swap_ms" is the time from the key to the smoothed picture swapped in (waited for at once).
#include "bench_app.h"
#include "bench_support.h"
#include "mixed_drawing.h"
#include "screen_look.h"
#include "canvas/cad_box.h"
#include "render/shared_pass.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

constexpr int kElements = 1000000;
constexpr int kKeyRight = 39, kKeyLeft = 37, kPageUp = 33, kPageDown = 34, kHome = 36;

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The canvas's task port: deferred tasks run at once (as without a window), and whole passes of many
// elements and the antialiased pass go to a thread of their own while `workers` is set (their ends
// are taken by FinishWorkerPass).
struct BenchTasks final : TaskRunner {
  bool workers = false;
  void Defer(std::function<void()> task) override { task(); }
  bool PostsFromWorkers() const override { return workers; }
  void PostFromWorker(std::function<void()>) override {}
};

BenchTasks& Tasks() {
  static BenchTasks tasks;
  return tasks;
}

// One canvas for the whole run: 1920 x 1080 pixels at 2.56 pixels per screen millimetre, so that an
// arrow key (25 screen millimetres at the first speed) moves the drawing by 64 pixels, showing the
// A0 paper that holds the 1000 x 700 mm drawing.
TcadBox& Board() {
  static std::unique_ptr<TcadBox> box = [] {
    bench::EnsureApp("view_step_bench");
    auto drawing = std::make_unique<Drawing>();
    bench::GiveScreenLook(*drawing);
    bench::AddMixedElements(*drawing, kElements, [](Rdata& e, int i) {
      if (e.ztyp == DrSen) e.typ = uint8_t(1 + i % 9);
      e.col = uint8_t(1 + i % 10);
    });
    drawing->FPapa_No = 0;
    CanvasPorts ports;
    ports.tasks = &Tasks();
    auto b = std::make_unique<TcadBox>(ports, std::move(drawing));
    b->Fkey_kasoku = 0;
    b->mm = 2.56;
    b->Resize(1920, 1080);
    b->MyDraw1().Dcls();
    b->MyDraw1().ElementBoxes();
    return b;
  }();
  return *box;
}

// The bare pass over the records, best of five.
double FloorSeconds(const Tdrawinp& store) {
  double best = HUGE_VAL;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    double sum = 0;
    for (const Rdata& e : std::as_const(store.Fdata).view()) sum += double(e.ztyp) + e.x1 + e.y1;
    benchmark::DoNotOptimize(sum);
    best = std::min(best, Seconds(t0));
  }
  return best;
}

enum Step { kPan = 0, kZoom = 1, kWhole = 2 };

// range(0): the step; range(1): 1 for the antialiased canvas; range(2): the threads long passes
// are shared among, 0 for the program's default; range(3): 1 for the antialiased pass on its own
// thread.
void BM_ViewStep(benchmark::State& state) {
  TcadBox& b = Board();
  const auto step = Step(state.range(0));
  const bool smooth = state.range(1) != 0;
  const int threads = int(state.range(2));
  Tasks().workers = state.range(3) != 0;
  SetSharedPassThreads(threads == 0 ? DefaultSharedPassThreads() : threads);
  b.drawSettings.FDi2D_han = b.drawSettings.FDi2Dsai_han = smooth;
  b.NavigateByKey(kHome);
  b.FinishWorkerPass();
  const double floor = FloorSeconds(b.MyDraw1());
  std::vector<double> times, swaps;
  int turn = 0;
  for (auto _ : state) {
    int key = kHome;
    if (step == kPan) key = turn % 2 ? kKeyLeft : kKeyRight;
    else if (step == kZoom) key = turn % 2 ? kPageDown : kPageUp;
    else {
      b.NavigateByKey(kPageUp);  // untimed: the view the whole-drawing view is taken from
      b.FinishWorkerPass();
    }
    ++turn;
    const auto t0 = std::chrono::steady_clock::now();
    b.NavigateByKey(key);
    // A whole pass on a thread of its own: until its picture (the plain one of a smoothed step) is in.
    if (b.PictureAwaited()) b.FinishWorkerPass();
    const double s = Seconds(t0);
    if (b.WorkerPassPending()) {
      b.FinishWorkerPass();
      swaps.push_back(Seconds(t0));
    }
    state.SetIterationTime(s);
    times.push_back(s);
  }
  if (!swaps.empty()) {
    std::sort(swaps.begin(), swaps.end());
    state.counters["swap_ms"] = swaps[swaps.size() / 2] * 1e3;
  }
  Tasks().workers = false;
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0 : times[times.size() / 2];
  state.counters["step_ms"] = median * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio_to_floor"] = floor > 0 ? median / floor : 0;
  state.counters["shown"] = double(b.MyDraw1().FSakugaData.size());
  b.drawSettings.FDi2D_han = b.drawSettings.FDi2Dsai_han = false;
}
BENCHMARK(BM_ViewStep)
    ->ArgNames({"step", "smooth", "threads", "deferred"})
    ->Args({kPan, 0, 0, 0})
    ->Args({kZoom, 0, 0, 0})
    ->Args({kWhole, 0, 0, 0})
    ->Args({kPan, 1, 0, 0})
    ->Args({kZoom, 1, 0, 0})
    ->Args({kWhole, 1, 0, 0})
    // The antialiased steps with the smoothed picture drawn on a thread of its own.
    ->Args({kPan, 1, 0, 1})
    ->Args({kZoom, 1, 0, 1})
    ->Args({kWhole, 1, 0, 1})
    // The plain steps on a set number of threads, to weigh the default against others.
    ->Args({kZoom, 0, 1, 0})
    ->Args({kZoom, 0, 2, 0})
    ->Args({kZoom, 0, 4, 0})
    ->Args({kWhole, 0, 1, 0})
    ->Args({kWhole, 0, 2, 0})
    ->Args({kWhole, 0, 4, 0})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
