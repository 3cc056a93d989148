// The tidy of lines, points and circles, which now changes only what the tidy removes or alters,
// against the command it replaced, kept here whole as the model (every survivor added again, then
// every source deleted): on random drawings the same records in the same order, one undo step
// that brings back the same drawing, and a redo that repeats the result.
#include "calc_objects/duplicate_removal.h"
#include "canvas/commands/cleanup_commands.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "command_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---- The old command ----

void ModelClearSpareFlags(Rdata& d) {
  switch (d.ztyp) {
    case DrSen: d.sflg10 = 0, d.sflg11 = 0; break;
    case DrTen: d.tflg1 = 0, d.tflg2 = 0; break;
    case Dren: d.eflg1 = 0, d.eflg2 = 0, d.eflg3 = 0; break;
    default: break;
  }
}

bool ModelRebuilt(const Rdata& r, Rdata& out) {
  out = Rdata{};
  out.ztyp = r.ztyp;
  out.typ = r.typ, out.col = r.col, out.glp = r.glp, out.lay = r.lay;
  switch (r.ztyp) {
    case DrSen:
      if (std::hypot(r.x2 - r.x1, r.y2 - r.y1) < 1e-5) return false;
      out.x1 = r.x1, out.y1 = r.y1, out.x2 = r.x2, out.y2 = r.y2;
      return true;
    case DrTen:
      out.tx1 = r.tx1, out.ty1 = r.ty1;
      return true;
    case Dren:
      out.ex1 = r.ex1, out.ey1 = r.ey1, out.r = std::fabs(r.r);
      out.kaisikaku = r.kaisikaku, out.syurokaku = r.syurokaku, out.katamuki = r.katamuki, out.henpei = r.henpei;
      return true;
    default:
      return false;
  }
}

void ModelTidyKind(Tdrawinp& store, ZuDrawType kind, void (TSenSeiriobj::*compute)()) {
  if (store.Fdata.empty()) return;
  store.Dcls();
  TSenSeiriobj tidy;
  std::vector<int32_t> sources;
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    Rdata& d = store.Fdata[i];
    if (d.ztyp != kind) {
      if (d.flg == 1) d.flg = 0;
      continue;
    }
    ModelClearSpareFlags(d);
    if (d.flg != 1 || LayerStateOf(store, d) != 2) continue;
    d.flg = 0;
    d.Pflg = 0;
    tidy.Add(d);
    sources.push_back(static_cast<int32_t>(i));
  }
  (tidy.*compute)();
  for (const Rdata& r : tidy.FSdata) {
    Rdata add;
    if (r.ztyp == kind && ModelRebuilt(r, add)) store.cdata_add(add);
  }
  if (kind == DrSen)
    store.data_sakuzyo(sources);
  else
    store.data_sakuzyo_a(sources);
}

// ---- Random drawings ----

struct Board : test::CommandBoard {
  Tdrawinp& Store() { return box->MyDraw1(); }
  // The drawing as sorted element bytes (the order an undo leaves is its own).
  std::vector<std::string> Sorted() {
    std::vector<std::string> out;
    for (Rdata d : Store().Fdata) {
      d.UndoTyp = BNO;
      d.flg = 0;
      out.push_back(std::string(reinterpret_cast<const char*>(&d), sizeof d));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Lines (repeated, reversed, pieces of one straight line, too short to keep), points and circles
// (repeated, within the tolerance), with spare flags and marks set on some so that their
// survivors differ from them, in groups and layers some of which are not editable, most selected.
void Fill(Board& b, uint32_t seed, int n) {
  std::mt19937 rng(seed);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  Tdrawinp& st = b.Store();
  st.FRead_Check.fill(2);
  for (int k = 0; k < 6; ++k) st.FRead_Check[rng() % st.FRead_Check.size()] = static_cast<uint8_t>(rng() % 2);
  std::vector<Rdata> made;
  for (int i = 0; i < n; ++i) {
    Rdata d;
    const int what = static_cast<int>(rng() % 10);
    if (what < 2 && !made.empty()) {
      d = made[rng() % made.size()];  // a repeat
      if (d.ztyp == DrSen && rng() % 2) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
      if (d.ztyp == DrTen && rng() % 2) d.tx1 += 0.0004;
    } else {
      const int kind = static_cast<int>(rng() % 3);
      d.typ = static_cast<uint8_t>(1 + rng() % 2), d.col = static_cast<uint8_t>(1 + rng() % 3);
      d.glp = static_cast<uint8_t>(rng() % 2), d.lay = static_cast<uint8_t>(rng() % 3);
      const double x = std::floor(uni(0, 40)), y = std::floor(uni(0, 40));
      if (kind == 0) {
        d.ztyp = DrSen;
        const bool across = rng() % 2;
        const double a = std::floor(uni(0, 20)), len = rng() % 15 == 0 ? 1e-6 : std::floor(uni(1, 10));
        d.x1 = across ? a : x, d.y1 = across ? y : a, d.x2 = across ? a + len : x, d.y2 = across ? y : a + len;
        if (rng() % 4 == 0) d.sflg1 = 1;
        if (rng() % 4 == 0) d.sflg10 = 3;
      } else if (kind == 1) {
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
        if (rng() % 4 == 0) d.tflg1 = 1;
      } else {
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = rng() % 5 == 0 ? -2.0 : 1.0 + rng() % 3, d.henpei = 1;
        if (rng() % 3 == 0) d.kaisikaku = 30, d.syurokaku = 120;
        if (rng() % 6 == 0) d.eflg3 = 50;
      }
    }
    d.flg = rng() % 8 == 0 ? 0 : 1;
    made.push_back(d);
    st.data_add(d);
  }
  st.Dcls();
}

struct Case {
  const char* name;
  ZuDrawType kind;
  void (*command)(TcadBox&);
  void (TSenSeiriobj::*compute)();
};

// The two drawings hold the same records, byte for byte, in the same order.
void ExpectSameRecords(Board& got, Board& want) {
  const std::vector<Rdata>& g = got.Store().Fdata.view();
  const std::vector<Rdata>& w = want.Store().Fdata.view();
  ASSERT_EQ(g.size(), w.size());
  for (size_t i = 0; i < g.size(); ++i)
    ASSERT_EQ(std::memcmp(&g[i], &w[i], sizeof(Rdata)), 0) << "element " << i << " of " << g.size();
}

class TidyCommandModel : public ::testing::TestWithParam<Case> {};

TEST_P(TidyCommandModel, SameRecordsInTheSameOrderAndOneUndoStep) {
  const Case c = GetParam();
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
    const int n = seed == 6 ? 3000 : 40 + static_cast<int>(seed) * 60;
    Board got, want;
    Fill(got, seed, n);
    Fill(want, seed, n);
    const std::vector<std::string> before = got.Sorted();
    c.command(*got.box);
    ModelTidyKind(want.Store(), c.kind, c.compute);
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(got, want));
    const std::vector<std::string> after = got.Sorted();
    // The spare flags are cleared in place before the step, so an undo brings back the
    // elements as they stood then: the same as the old command's undo brought back.
    Undo2(*got.box);
    Undo2(*want.box);
    EXPECT_TRUE(got.Sorted() == want.Sorted()) << "one undo brings back what the old one did";
    EXPECT_EQ(got.Store().Fdata.size(), before.size());
    Undo2(*got.box);
    Undo2(*want.box);
    EXPECT_TRUE(got.Sorted() == after) << "redo repeats the tidy";
    EXPECT_TRUE(want.Sorted() == after) << "the model's redo";
  }
}

// The lists the command keeps in the canvas between runs: a second and third tidy on the same
// canvas, of drawings of other sizes (a larger one after a smaller, then a smaller again), give
// what the model gives on a canvas of its own.
TEST_P(TidyCommandModel, RepeatedRunsOnOneCanvas) {
  const Case c = GetParam();
  Board got;
  for (const uint32_t seed : {7u, 8u, 9u}) {
    SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
    const int n = seed == 8 ? 2500 : 300;
    got.Store().cls();
    Board want;
    Fill(got, seed, n);
    Fill(want, seed, n);
    c.command(*got.box);
    ModelTidyKind(want.Store(), c.kind, c.compute);
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(got, want));
    Undo2(*got.box);
    Undo2(*want.box);
    EXPECT_TRUE(got.Sorted() == want.Sorted()) << "one undo brings back what the old one did";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TidyCommandModel,
                         ::testing::Values(Case{"lines", DrSen, SenSeiriRenketu, &TSenSeiriobj::Keisan},
                                           Case{"points", DrTen, TenSeiriRenketu, &TSenSeiriobj::TenKeisan},
                                           Case{"circles", Dren, EnSeiriRenketu, &TSenSeiriobj::EnKeisan}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo
