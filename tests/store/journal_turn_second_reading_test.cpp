// A second reading of the journal turn that puts elements back in one run (the undo of an erase,
// the redo of an addition): on random steps it must leave the store exactly as the walk of before
// did, element for element in the same order, with the same journal, strings, counts and boxes.
// The walk of before is kept here as the model; turns that take elements out go the same way in
// both stores.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

bool Walkable(const Rdata& d) { return d.ztyp == DrSen || d.ztyp == DrMozi || d.ztyp == Dren || d.ztyp == DrTen; }

// The turn of before when no record takes an element out: record by record from the last, each
// kind flipped; an element put back through undodata_add with its mark, counted; a record that
// cannot be put back dropped from the journal.
Tdrawinp::JournalTurn ModelPutBack(Tdrawinp& st, uint8_t restoredFlg) {
  Tdrawinp::JournalTurn turn;
  std::vector<bool> keep(st.FDdata.size(), true);
  for (auto i = static_cast<int32_t>(st.FDdata.size()) - 1; i >= 0; --i) {
    Rdata& rec = st.FDdata[static_cast<size_t>(i)];
    if (rec.UndoTyp == BDel) {
      rec.UndoTyp = BDcopy;
      continue;
    }
    if (rec.UndoTyp != BDcopy) continue;
    rec.UndoTyp = BDel;
    if (!Walkable(rec)) continue;
    const bool text = rec.ztyp == DrMozi;
    if (rec.glp >= kGroups || rec.lay >= kLayers ||
        (text && (rec.s < 0 || rec.s >= st.FStrList.size() || rec.Bs < 0 || rec.Bs >= st.FDStrList.size()))) {
      keep[static_cast<size_t>(i)] = false;
      continue;
    }
    Rdata e = rec;
    e.flg = restoredFlg;
    e.Pflg = 0;
    st.Kazu_purasu(e.glp, e.lay, text ? 2 : 1);
    st.undodata_add(e);
    ++turn.restored;
  }
  TRdata journal;
  for (size_t r = 0; r < st.FDdata.size(); ++r)
    if (keep[r]) journal.push_back(st.FDdata[r]);
  st.FDdata.swap(journal);
  return turn;
}

bool TakesOut(const Tdrawinp& st) {
  for (const Rdata& r : st.FDdata)
    if (r.UndoTyp == BDel && Walkable(r)) return true;
  return false;
}

using test::SameBytes;

void ExpectSameStore(Tdrawinp& st, Tdrawinp& model) {
  ASSERT_NO_FATAL_FAILURE(test::ExpectSameRecords(st, model));
  const size_t n = st.Fdata.size();
  if (n > 0) { ASSERT_EQ(std::memcmp(st.ElementBoxes(), model.ElementBoxes(), n * sizeof(ElementBox)), 0); }
}

// Adds one random line, arc, point or text (named "t<k>") on a random group and layer.
void AddRandomElement(Tdrawinp& st, std::mt19937& rng, std::uniform_real_distribution<double>& pos, int k) {
    const double x = pos(rng), y = pos(rng);
    const int g = static_cast<int>(rng() % kGroups), l = static_cast<int>(rng() % kLayers);
    switch (rng() % 4) {
      case 0: st.data_add(test::Line(x, y, x + 1, y + 2, g, l)); break;
      case 1: st.data_add(test::Arc(x, y, 2, 0, 0, 1, g, l)); break;
      case 2: st.data_add(test::Point(x, y, g, l)); break;
      default:
        st.FStrList.append(QStringLiteral("t%1").arg(k));
        st.data_add(test::Text(x, y, x + 10, y, static_cast<int32_t>(st.FStrList.size() - 1), g, l));
    }
}

// One random step, the same in both stores for the same seed: additions of every kind (some
// texts), deletions one by one and by set, or the whole drawing erased (`kind` 0, 1, 2 chooses
// one, -1 leaves it to the seed); some records of the journal are spoiled afterwards (a group out
// of range, a text's journal string gone), as a journal changed from outside would be. `scale`
// multiplies the drawing and the step.
void RandomStep(Tdrawinp& st, uint32_t seed, int scale = 1, int kind = -1) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 500);
  const auto add = [&](int k) { AddRandomElement(st, rng, pos, k); };
  for (int k = 0; k < 60 * scale; ++k) add(k);
  st.Dcls();
  const uint32_t roll = rng() % 3;
  switch (kind >= 0 ? static_cast<uint32_t>(kind) : roll) {
    case 0:
      for (int k = 0; k < 40 * scale; ++k) add(100 * scale + k);
      break;
    case 1:
      for (int k = 0; k < 20 * scale && !st.Fdata.empty(); ++k)
        st.data_del(static_cast<int32_t>(rng() % st.Fdata.size()));
      break;
    default: {
      std::vector<int32_t> all(st.Fdata.size());
      for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
      st.data_sakuzyo(all);
    }
  }
  if (rng() % 2 == 0) {
    for (Rdata& r : st.FDdata) {
      const uint32_t roll = rng() % 20;
      if (roll == 0) r.glp = kGroups;
      if (roll == 1 && r.ztyp == DrMozi) r.Bs = 10000;
      if (roll == 2) r.ztyp = Drno;
    }
  }
}

// Turns from one step in both stores, each compared, up to four or (`untilPutBack`) up to the
// first that puts elements back in one run; returns how many did.
int TurnBoth(Tdrawinp& st, Tdrawinp& model, bool untilPutBack = false) {
  int putBack = 0;
  st.ElementBoxes(), model.ElementBoxes();
  EXPECT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
  for (int turn = 0; turn < 4 && !(untilPutBack && putBack > 0); ++turn) {
    SCOPED_TRACE(turn);
    const uint8_t flg = static_cast<uint8_t>(turn);
    if (TakesOut(model)) {
      const auto a = st.TurnJournal(flg), b = model.TurnJournal(flg);
      EXPECT_EQ(a.removed, b.removed);
      EXPECT_EQ(a.restored, b.restored);
    } else {
      const auto a = st.TurnJournal(flg), b = ModelPutBack(model, flg);
      EXPECT_EQ(a.restored, b.restored);
      EXPECT_EQ(a.removed, 0);
      putBack += b.restored > 0 ? 1 : 0;
    }
    EXPECT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    if (::testing::Test::HasFatalFailure()) break;
  }
  return putBack;
}

TEST(JournalTurnSecondReading, PuttingBackInOneRunLeavesTheStoreOfTheWalkOfBefore) {
  int putBack = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    Tdrawinp st, model;
    RandomStep(st, seed);
    RandomStep(model, seed);
    putBack += TurnBoth(st, model);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(putBack, 100);  // the rounds did reach the one-run turn
}

// Steps large enough that the journal is read in parts on the pool (lines, arcs, points and
// texts, some records spoiled): the undo of a large erase and the redo of a large addition, each
// the same as the walk of before; then a turn back and the same turn again must leave the store
// as that turn did. (The model's elements put back carry no identity, so its walk back would
// search the whole drawing per element: the second put-back is compared with the first instead.)
TEST(JournalTurnSecondReading, LargeStepsPutBackInPartsAsTheWalkOfBefore) {
  for (const auto& [seed, kind] : {std::pair{3u, 0}, std::pair{4u, 2}}) {
    SCOPED_TRACE(seed);
    Tdrawinp st, model;
    RandomStep(st, seed, 1300, kind);
    RandomStep(model, seed, 1300, kind);
    ASSERT_EQ(TurnBoth(st, model, true), 1);
    if (HasFatalFailure()) return;
    const uint8_t flg = st.Fdata.back().flg;  // the mark the put-back gave
    const auto back = st.TurnJournal(flg);
    EXPECT_GT(back.removed, 0);
    EXPECT_EQ(back.restored, 0);
    const auto again = st.TurnJournal(flg);
    EXPECT_EQ(again.removed, 0);
    EXPECT_EQ(again.restored, back.removed);
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
  }
}

// Records sorted by their bytes, with a text's journal string index (which the put-back keeps)
// left out.
std::vector<Rdata> Sorted(std::vector<Rdata> v) {
  for (Rdata& d : v)
    if (d.ztyp == DrMozi) d.Bs = 0;
  std::sort(v.begin(), v.end(), [](const Rdata& a, const Rdata& b) { return std::memcmp(&a, &b, sizeof a) < 0; });
  return v;
}

// A large erase with one addition in the middle of the step: the turn must take the addition out
// and put every erased element back, so the one-run reading, which meets the addition only
// part-way through the journal, has to leave the journal exactly as it found it when it hands the
// turn to the walk.
TEST(JournalTurnSecondReading, LargeStepThatAlsoAddsIsWalkedFromAnUntouchedJournal) {
  Tdrawinp st;
  RandomStep(st, 7, 900, 0);
  st.Dcls();
  const std::vector<Rdata> before = st.Fdata.view();
  const RKazu_Data counts = st.Kazu_Data;
  const size_t half = before.size() / 2;
  std::vector<int32_t> upper, lower;
  for (size_t i = 0; i < before.size(); ++i) (i < half ? lower : upper).push_back(static_cast<int32_t>(i));
  st.data_sakuzyo(upper);
  st.data_add(test::Line(1, 2, 3, 4));
  st.data_sakuzyo(lower);
  ASSERT_EQ(st.Fdata.size(), 1u);
  const auto undo = st.TurnJournal(0);
  EXPECT_EQ(undo.removed, 1);
  EXPECT_EQ(undo.restored, static_cast<int32_t>(before.size()));
  ASSERT_TRUE(SameBytes(Sorted(st.Fdata.view()), Sorted(before)));
  EXPECT_EQ(std::memcmp(&st.Kazu_Data, &counts, sizeof counts), 0);
  const auto redo = st.TurnJournal(0);
  EXPECT_EQ(redo.removed, static_cast<int32_t>(before.size()));
  EXPECT_EQ(redo.restored, 1);
  ASSERT_EQ(st.Fdata.size(), 1u);
  EXPECT_EQ(st.Fdata[0].x2, 3);
}

// A step as a move or a change of attributes makes it, the same in both stores for the same seed:
// a drawing of every kind (some texts), part of it deleted as one set, then displaced copies of
// what was deleted added one by one; `freshDeleted` of the copies are then deleted again in the
// same step (their additions leave the journal), and `lateDeleted` of the old elements are
// deleted after the copies (their records follow the additions). With `other`, the step's journal
// begins with a record of a kind the turn only flips.
void MoveLikeStep(Tdrawinp& st, uint32_t seed, int n, int freshDeleted, int lateDeleted, bool other) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 500);
  for (int k = 0; k < n; ++k) AddRandomElement(st, rng, pos, k);
  st.Dcls();
  if (other) {
    Rdata r = test::Head(Drno, 0, 0, 1, 1);
    r.UndoTyp = BDel;
    st.Ddata_add(r);
  }
  std::vector<int32_t> selected;
  for (int32_t i = 0; i < n; ++i)
    if (n == 1 || rng() % 4 != 0) selected.push_back(i);
  std::vector<Rdata> copies;
  for (int32_t i : selected) copies.push_back(std::as_const(st.Fdata)[static_cast<size_t>(i)]);
  st.data_sakuzyo(selected);
  for (Rdata c : copies) {
    c.x1 += 7, c.y1 += 3, c.x2 += 7, c.y2 += 3;  // every kind's first point lies in x1..y2
    if (c.ztyp == DrMozi) {
      st.FStrList.append(QStringLiteral("c%1").arg(c.s));
      c.s = static_cast<int32_t>(st.FStrList.size() - 1);
    }
    st.cdata_add(c);
  }
  const auto oldOnes = static_cast<uint32_t>(st.Fdata.size() - copies.size());
  for (int k = 0; k < freshDeleted; ++k)
    st.data_del(static_cast<int32_t>(st.Fdata.size() - 1 - rng() % (st.Fdata.size() - oldOnes)));
  for (int k = 0; k < lateDeleted && oldOnes > 0; ++k) st.data_del(static_cast<int32_t>(rng() % oldOnes));
}

// The journal after a turn that takes out and puts back, as the walk lays it out: the records of
// the elements taken out, then those of the elements put back, each in walk order (from the last
// record), then every other record in its old order, every record's kind flipped. (Read from the
// journal before the turn; no record of these steps is dropped.)
std::vector<Rdata> ModelTurnedJournal(const std::vector<Rdata>& journal) {
  std::vector<Rdata> out, back, others;
  for (auto i = journal.size(); i-- > 0;) {
    Rdata r = journal[i];
    const Blocktype kind = r.UndoTyp;
    if (kind == BDel) r.UndoTyp = BDcopy;
    else if (kind == BDcopy) r.UndoTyp = BDel;
    if (Walkable(r) && kind == BDel) out.push_back(r);
    else if (Walkable(r) && kind == BDcopy) back.push_back(r);
  }
  for (Rdata r : journal)
    if (!Walkable(r) || (r.UndoTyp != BDel && r.UndoTyp != BDcopy)) {
      if (r.UndoTyp == BDel) r.UndoTyp = BDcopy;
      else if (r.UndoTyp == BDcopy) r.UndoTyp = BDel;
      others.push_back(r);
    }
  out.insert(out.end(), back.begin(), back.end());
  out.insert(out.end(), others.begin(), others.end());
  return out;
}

// The turns of a move-like step lay the journal out as the walk does, and leave the store as the
// same step whose journal also holds a record the turn only flips (laid out by the general
// reorder, which puts that record last): undo, redo, undo, redo, each compared.
TEST(JournalTurnSecondReading, AMoveLikeStepTurnsAsTheGeneralReorderLaysItOut) {
  struct Case {
    uint32_t seed;
    int n, freshDeleted, lateDeleted;
  };
  for (const Case& c : {Case{11, 200, 0, 0}, Case{12, 3000, 0, 0}, Case{13, 200, 9, 0}, Case{14, 200, 0, 5},
                        Case{15, 400, 6, 4}, Case{16, 1, 0, 0}}) {
    SCOPED_TRACE(c.seed);
    Tdrawinp st, model;
    MoveLikeStep(st, c.seed, c.n, c.freshDeleted, c.lateDeleted, false);
    MoveLikeStep(model, c.seed, c.n, c.freshDeleted, c.lateDeleted, true);
    st.ElementGrid(), model.ElementGrid();  // carried along by both turns
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(turn);
      const std::vector<Rdata> expected = ModelTurnedJournal(st.FDdata);
      const auto a = st.TurnJournal(1), b = model.TurnJournal(1);
      EXPECT_GT(a.removed, 0);
      EXPECT_EQ(a.removed, b.removed);
      EXPECT_EQ(a.restored, b.restored);
      ASSERT_TRUE(SameBytes(st.FDdata.Records(), expected));
      ASSERT_EQ(model.FDdata.size(), st.FDdata.size() + 1);
      EXPECT_EQ(model.FDdata.back().ztyp, Drno);
      const std::vector<Rdata> modelJournal(model.FDdata.begin(), model.FDdata.end() - 1);
      ASSERT_TRUE(SameBytes(st.FDdata.Records(), modelJournal));
      ASSERT_TRUE(SameBytes(st.Fdata.view(), model.Fdata.view()));
      ASSERT_EQ(st.FStrList, model.FStrList);
      ASSERT_EQ(st.FDStrList, model.FDStrList);
      ASSERT_EQ(std::memcmp(&st.Kazu_Data, &model.Kazu_Data, sizeof st.Kazu_Data), 0);
      const size_t n = st.Fdata.size();
      ASSERT_EQ(st.BoxesCurrent(), model.BoxesCurrent());
      if (n > 0) {
        ASSERT_EQ(std::memcmp(st.ElementBoxes(), model.ElementBoxes(), n * sizeof(ElementBox)), 0);
      }
      for (const auto& [x, y, w] : {std::array{0.0, 0.0, 600.0}, std::array{100.0, 200.0, 40.0}}) {
        std::array<double, BoxGrid::kClasses> widen{};
        std::vector<int32_t> a, b;
        st.ElementGrid().Candidates(x, y, x + w, y + w, widen, a);
        model.ElementGrid().Candidates(x, y, x + w, y + w, widen, b);
        std::sort(a.begin(), a.end()), std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b);
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
