// A second reading of the store's batched delete (data_sakuzyo3 and the sets of data_sakuzyo, so
// the deletion of a move's selection) and batched adds (cdata_add_shaped, through which the
// commits of the copy buffer add): on random drawings
// (hidden, shown-only and editable layers, unselected elements, texts, kinds the scans skip),
// each must leave the store exactly as the one-at-a-time loops of before did: the same elements
// in the same order, the same journal, strings, counts, boxes and grid, and the same undo and
// redo after. The loops of before are kept here as the model.
#include "store/element_store.h"

#include "geometry/point_angle.h"
#include "store/copy_placement.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// The loops of before: the deletion of the selection and the addition, one element at a time.
void ModelDeleteSelection(Tdrawinp& st) { test::DeleteSelectionOneByOne(st); }
void ModelAddList(Tdrawinp& st, const std::vector<Rdata>& list) { test::AddOneByOne(st, list); }

using test::SameBytes;

std::vector<int32_t> GridCandidates(Tdrawinp& st, double x, double y, double w) {
  std::vector<int32_t> out;
  std::array<double, BoxGrid::kClasses> widen{};
  st.ElementGrid().Candidates(x, y, x + w, y + w, widen, out);
  std::sort(out.begin(), out.end());
  return out;
}

void ExpectSameStore(Tdrawinp& st, Tdrawinp& model) {
  ASSERT_NO_FATAL_FAILURE(test::ExpectSameRecords(st, model));
  ASSERT_EQ(std::memcmp(&st.Fleyson, &model.Fleyson, sizeof st.Fleyson), 0);
  // The boxes the edit carried along, against those the loop carried (or both rebuilt).
  ASSERT_EQ(st.BoxesCurrent(), model.BoxesCurrent());
  const size_t n = st.Fdata.size();
  if (n > 0) {
    ASSERT_EQ(std::memcmp(st.ElementBoxes(), model.ElementBoxes(), n * sizeof(ElementBox)), 0);
  }
  for (const auto& [x, y, w] : {std::array{0.0, 0.0, 1100.0}, std::array{200.0, 300.0, 80.0}, std::array{900.0, 40.0, 5.0}})
    ASSERT_EQ(GridCandidates(st, x, y, w), GridCandidates(model, x, y, w));
}

// Undo, then redo, in both stores: the same counts and the same stores after each turn (with the
// content map computed again from the counts first when `remap`).
void ExpectSameTurns(Tdrawinp& st, Tdrawinp& model, bool remap) {
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    const auto a = st.TurnJournal(1), b = model.TurnJournal(1);
    EXPECT_EQ(a.removed, b.removed);
    EXPECT_EQ(a.restored, b.restored);
    if (remap) {
      st.senmozikaku();
      model.senmozikaku();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
  }
}

// Random records to add, every kind the commits add, some texts whose strings are appended to
// FStrList (the same way in both stores for the same seed).
std::vector<Rdata> RandomAdditions(Tdrawinp& st, std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> pos(0, 1000), len(0, 30);
  std::vector<Rdata> list;
  for (int k = 0; k < n; ++k) {
    const int g = static_cast<int>(rng() % kGroups), l = static_cast<int>(rng() % kLayers);
    const double x = pos(rng), y = pos(rng);
    Rdata d;
    switch (rng() % 4) {
      case 0: d = test::Line(x, y, x + len(rng), y - len(rng), g, l); break;
      case 1: d = test::Arc(x, y, len(rng), 0, 0, 1, 0, g, l); break;
      case 2: d = test::Point(x, y, g, l); break;
      default:
        st.FStrList.append(QStringLiteral("c%1").arg(k));
        d = test::Text(x, y, x + len(rng), y, static_cast<int32_t>(st.FStrList.size() - 1), g, l);
    }
    d.flg = static_cast<uint8_t>(rng() % 2);
    d.UndoTyp = static_cast<Blocktype>(rng() % 3);  // kept on the stored element by both
    list.push_back(d);
  }
  return list;
}

struct Case {
  const char* name;
  bool boxesFirst;    // boxes and grid built before the edit, so that both carry them along
  bool addFirst;      // the step already added elements (some selected): their identity is known
  bool allEditable;   // every layer editable and every element selected: the select-all move
};

class BatchedEdits : public ::testing::TestWithParam<Case> {};

// A move or copy as the placement does it: one step opened, the selection deleted, copies added;
// then undo and redo, each compared.
TEST_P(BatchedEdits, LeaveTheStoreOfTheLoopsOfBefore) {
  const Case c = GetParam();
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Tdrawinp st, model;
    const int n = 200 + static_cast<int>(seed) * 37;
    test::FillRandom(st, n, seed);
    test::FillRandom(model, n, seed);
    if (c.allEditable) {
      for (Tdrawinp* s : {&st, &model}) {
        s->FRead_Check.fill(2);
        for (size_t i = 0; i < s->Fdata.size(); ++i) s->Fdata[i].flg = 1;
      }
    }
    if (c.boxesFirst) {
      st.ElementGrid();
      model.ElementGrid();
    }
    std::mt19937 rngA(seed * 7919u), rngB(seed * 7919u);
    st.Dcls();
    model.Dcls();
    if (c.addFirst) {
      ModelAddList(st, RandomAdditions(st, rngA, 25));
      ModelAddList(model, RandomAdditions(model, rngB, 25));
    }
    st.data_sakuzyo3();
    ModelDeleteSelection(model);
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    test::AddAll(st, RandomAdditions(st, rngA, 30 + static_cast<int>(seed % 5) * 40));
    ModelAddList(model, RandomAdditions(model, rngB, 30 + static_cast<int>(seed % 5) * 40));
    st.senmozikaku();
    model.senmozikaku();
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    // Later deletions in the same step, many of them of the copies just added: each must find
    // its element known as an addition (its record goes, nothing is journalled).
    for (int k = 0; k < 30 && !model.Fdata.empty(); ++k) {
      const auto size = static_cast<uint32_t>(model.Fdata.size());
      const auto i = static_cast<int32_t>(k % 2 == 0 ? size - 1 - rngA() % std::min(size, 60u) : rngA() % size);
      rngB();
      st.data_del(i);
      model.data_del(i);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTurns(st, model, true));
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, BatchedEdits,
                         ::testing::Values(Case{"Plain", false, false, false}, Case{"BoxesKept", true, false, false},
                                           Case{"AddedFirst", true, true, false},
                                           Case{"SelectAll", true, false, true},
                                           Case{"SelectAllAddedFirst", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The commit of the buffer of before (Copy_Mainadd to a target layer): the buffer walked in
// order, each line, text, arc and point shaped by the placement's own routines and the commit's
// rules, its string moved into the drawing's list, then added by one cdata_add.
void ModelCommit(Tdrawinp& st, const CopyPlacement& pl, uint8_t glp, uint8_t lay, uint8_t flg, bool leaveOutAux) {
  for (const Rdata& rec : st.FCopydata) {
    if (rec.ztyp != DrSen && rec.ztyp != DrMozi && rec.ztyp != Dren && rec.ztyp != DrTen) continue;
    if (rec.ztyp == DrMozi && (rec.s < 0 || rec.s >= st.FDDStrList.size())) continue;
    Rdata c = rec;
    if ((c.ztyp == DrSen || c.ztyp == Dren) && leaveOutAux && c.typ == 9) continue;
    switch (c.ztyp) {
      case DrSen: pl.PlaceLine(c), c.Pflg = 0; break;
      case DrMozi: pl.PlaceText(c), c.kakudo = NormalizeAngle(c.kakudo); break;
      case Dren: pl.PlaceArc(c); break;
      default: pl.PlacePoint(c); break;
    }
    c.glp = glp, c.lay = lay, c.flg = flg;
    if (c.ztyp == DrMozi) {
      st.FStrList.append(st.FDDStrList.at(c.s));
      c.s = static_cast<int32_t>(st.FStrList.size() - 1);
    }
    st.cdata_add(c);
  }
}

// A random copy buffer: every kind the commit adds (auxiliary lines and arcs among them), a kind
// it leaves out, and texts whose string the buffer lacks.
void FillBuffer(Tdrawinp& st, uint32_t seed, int n) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 1000), len(0, 30);
  st.FDDStrList.clear();
  for (int k = 0; k < n; ++k) {
    const double x = pos(rng), y = pos(rng);
    Rdata d;
    switch (rng() % 6) {
      case 0: d = test::Line(x, y, x + len(rng), y - len(rng)); break;
      case 1: d = test::Arc(x, y, len(rng), 10, 200, 1, 0); break;
      case 2: d = test::Point(x, y); break;
      case 3: d = test::Head(Drno, 0, 0, 1, 1); break;
      default:
        st.FDDStrList.append(QStringLiteral("b%1").arg(k));
        d = test::Text(x, y, x + len(rng), y, static_cast<int32_t>(st.FDDStrList.size() - (rng() % 9 == 0 ? 0 : 1)));
        d.kakudo = 350 + len(rng);
    }
    if (rng() % 5 == 0) d.typ = 9;
    d.glp = static_cast<uint8_t>(rng() % kGroups), d.lay = static_cast<uint8_t>(rng() % kLayers);
    d.flg = static_cast<uint8_t>(rng() % 2), d.Pflg = 1;
    st.FCopydata.push_back(d);
  }
}

// The copies of a commit go in as one run, and leave the store as the loop of before: a copy
// turned, scaled and moved to a target layer, after a step that deleted or added or with a new
// step, the boxes kept or not, auxiliary lines left out or not; then undo and redo.
TEST(BatchedCommit, LeavesTheStoreOfTheLoopOfBefore) {
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    const bool boxes = seed % 2 == 0, leaveOutAux = seed % 3 == 0;
    Tdrawinp st, model;
    for (Tdrawinp* s : {&st, &model}) {
      test::FillRandom(*s, 300, seed);
      if (boxes) s->ElementGrid();
      s->Dcls();
      FillBuffer(*s, seed, 150 + static_cast<int>(seed) * 20);
    }
    std::mt19937 rngA(seed), rngB(seed);
    switch (seed % 4) {
      case 0: break;  // the commit opens its own step
      case 1: st.data_sakuzyo3(), ModelDeleteSelection(model); break;  // a move's step
      default:  // a step that added first: the later adds follow tracked additions
        ModelAddList(st, RandomAdditions(st, rngA, 20));
        ModelAddList(model, RandomAdditions(model, rngB, 20));
    }
    const double angle = 37.0 * seed, scale = seed % 5 == 0 ? -1.5 : 2.0;
    const auto pl = CommitPlacement(12, -7, 0, 40, 30, angle, 0, scale, 2.0, false);
    ASSERT_TRUE(pl);
    st.Copy_Mainadd(12, -7, 0, 40, 30, angle, 0, scale, 2.0, 1, 3, 5, true, 1, seed % 4 == 0, leaveOutAux);
    if (seed % 4 == 0) model.Dcls();
    ModelCommit(model, *pl, 3, 5, 1, leaveOutAux);
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    ASSERT_NO_FATAL_FAILURE(ExpectSameTurns(st, model, false));
  }
}

// A set in any order with repeats deletes as the sorted set does, one at a time from the highest.
TEST(BatchedDelete, AnIndexSetInAnyOrderDeletesAsTheLoopOfBefore) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Tdrawinp st, model;
    test::FillRandom(st, 500, seed, false);
    test::FillRandom(model, 500, seed, false);
    st.ElementGrid();
    model.ElementGrid();
    std::mt19937 rng(seed);
    std::vector<int32_t> del;
    for (int k = 0; k < 200; ++k) del.push_back(static_cast<int32_t>(rng() % 500));
    st.data_sakuzyo(del);
    std::vector<int32_t> set(del);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    for (auto it = set.rbegin(); it != set.rend(); ++it) model.data_del(*it);
    model.senmozikaku();
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
  }
}

// A bad record anywhere in the list throws where the loop of cdata_add would, and leaves the
// store as that loop leaves it: the records before it added, in one step with them.
TEST(BatchedAdd, ABadRecordStopsWhereTheLoopStops) {
  Tdrawinp st, model;
  test::FillRandom(st, 50, 3, false);
  test::FillRandom(model, 50, 3, false);
  const size_t journal = st.FDdata.size();
  std::vector<Rdata> list{test::Line(0, 0, 1, 1), test::Point(2, 2), test::Line(0, 0, 1, 1)};
  const auto both = [&](const std::vector<Rdata>& l) {
    EXPECT_THROW(test::AddAll(st, l), std::out_of_range);
    EXPECT_THROW(ModelAddList(model, l), std::out_of_range);
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
  };
  list[2].glp = kGroups;
  both(list);
  list[2] = test::Text(0, 0, 5, 0, static_cast<int32_t>(st.FStrList.size()));  // no such string
  both(list);
  list[0].lay = kLayers;  // the first: nothing added
  both(list);
  EXPECT_EQ(st.FDdata.size(), journal + 4);
}

// The store's own elements as the list: each is added once, as the loop adds them.
TEST(BatchedAdd, TheStoresOwnElementsAreAddedOnce) {
  Tdrawinp st, model;
  test::FillRandom(st, 300, 5, false);
  test::FillRandom(model, 300, 5, false);
  test::AddAll(st, st.Fdata.view());
  const size_t n = model.Fdata.size();
  for (size_t k = 0; k < n; ++k) model.cdata_add(std::as_const(model.Fdata)[k]);
  ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
}

}  // namespace
}  // namespace kelvo
