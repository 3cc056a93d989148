// Committing 100,000 hatch lines from a prepared result on a 1920 x 1080 canvas (drawn, added
// unindexed as one undo step, the display set rebuilt once, Escape polled), against adding the
// same lines with AddLineEntityUnindexed and drawing them once by the full redraw, taken in turn in
// the same run: "ratio" is the hatch commit's time over that; the target is within 2.
#include "bench_app.h"
#include "in_turn.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/hatch/hatch_commands.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kelvo {
namespace {

constexpr int kLines = 100000;

// Horizontal lines over a 1000 x 700 sheet, at a pitch that fits 100,000 of them, each cut in
// two by a gap in the middle as a hatch around an opening is.
RHSendata PreparedResult() {
  RHSendata lines;
  lines.reserve(kLines);
  const double pitch = 700.0 / (kLines / 2);
  for (int i = 0; lines.size() < kLines; ++i) {
    const double y = i * pitch;
    lines.push_back({0, y, 480, y});
    lines.push_back({520, y, 1000, y});
  }
  return lines;
}

TcadBox& Board() {
  static std::unique_ptr<TcadBox> box = [] {
    bench::EnsureApp("hatch_commit_bench");
    auto b = std::make_unique<TcadBox>();
    RegisterDrawingCommands(*b);
    b->Resize(1920, 1080);
    b->mm = 96 / 25.4;
    b->Fbairitu = 1080 / (700 * b->mm);
    b->left_x = 0, b->left_y = 0;
    b->Right_x = 1920 / (b->mm * b->Fbairitu), b->Right_y = 1080 / (b->mm * b->Fbairitu);
    b->FGrupe_Scale().fill(1.0);
    b->drawSettings.FDi2D_han = false;
    return b;
  }();
  return *box;
}

void Empty(TcadBox& b) {
  b.MyDraw1().cls();
  b.RebuildDisplaySet();
}

// The same lines added one by one, the display set rebuilt and the canvas drawn by a full redraw.
void AddAndRedraw(TcadBox& b, const RHSendata& lines) {
  bool first = true;
  for (const RSendata& l : lines) {
    b.AddLineEntityUnindexed(b.MyDraw1(), first, l.x1, l.y1, l.x2, l.y2);
    first = false;
  }
  b.RebuildDisplaySet();
  b.Paint_original(false);
}

// Each pass from an empty drawing; the emptying is not timed.
template <class Pass>
void FromEmpty(benchmark::State& state, Pass pass) {
  TcadBox& b = Board();
  const RHSendata lines = PreparedResult();
  for (auto _ : state) {
    state.PauseTiming();
    Empty(b);
    state.ResumeTiming();
    pass(b, lines);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_HatchCommit(benchmark::State& state) {
  FromEmpty(state, [](TcadBox& b, const RHSendata& lines) { CommitHatchLines(b, lines, true); });
}
BENCHMARK(BM_HatchCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddUnindexedAndRedraw(benchmark::State& state) { FromEmpty(state, AddAndRedraw); }
BENCHMARK(BM_AddUnindexedAndRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two in turn, each from an empty drawing (the emptying is timed in both).
void BM_HatchCommitAgainstAddAndRedraw(benchmark::State& state) {
  TcadBox& b = Board();
  const RHSendata lines = PreparedResult();
  bench::TimeInTurn(
      state, "hatch",
      [&] {
        Empty(b);
        CommitHatchLines(b, lines, true);
      },
      "add_redraw",
      [&] {
        Empty(b);
        AddAndRedraw(b, lines);
      });
}
BENCHMARK(BM_HatchCommitAgainstAddAndRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace kelvo
