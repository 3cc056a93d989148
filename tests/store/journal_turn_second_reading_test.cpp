// A second reading of the journal turn that puts elements back in one run (the undo of an erase,
// the redo of an addition): on random steps it must leave the store exactly as the walk of before
// did, element for element in the same order, with the same journal, strings, counts and boxes.
// The walk of before is kept here as the model; turns that take elements out go the same way in
// both stores.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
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

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectSameStore(Tdrawinp& st, Tdrawinp& model) {
  ASSERT_TRUE(SameBytes(st.Fdata.view(), model.Fdata.view()));
  ASSERT_TRUE(SameBytes(st.FDdata, model.FDdata));
  ASSERT_EQ(st.FStrList, model.FStrList);
  ASSERT_EQ(st.FDStrList, model.FDStrList);
  ASSERT_EQ(std::memcmp(&st.Kazu_Data, &model.Kazu_Data, sizeof st.Kazu_Data), 0);
  const size_t n = st.Fdata.size();
  if (n > 0) ASSERT_EQ(std::memcmp(st.ElementBoxes(), model.ElementBoxes(), n * sizeof(ElementBox)), 0);
}

// One random step, the same in both stores for the same seed: additions of every kind (some
// texts), deletions one by one and by set, or the whole drawing erased; some records of the
// journal are spoiled afterwards (a group out of range, a text's journal string gone), as a
// journal changed from outside would be.
void RandomStep(Tdrawinp& st, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(0, 500);
  const auto add = [&](int k) {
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
  };
  for (int k = 0; k < 60; ++k) add(k);
  st.Dcls();
  switch (rng() % 3) {
    case 0:
      for (int k = 0; k < 40; ++k) add(100 + k);
      break;
    case 1:
      for (int k = 0; k < 20 && !st.Fdata.empty(); ++k)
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

TEST(JournalTurnSecondReading, PuttingBackInOneRunLeavesTheStoreOfTheWalkOfBefore) {
  int putBack = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    Tdrawinp st, model;
    RandomStep(st, seed);
    RandomStep(model, seed);
    st.ElementBoxes(), model.ElementBoxes();
    ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    for (int turn = 0; turn < 4; ++turn) {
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
      ASSERT_NO_FATAL_FAILURE(ExpectSameStore(st, model));
    }
  }
  EXPECT_GT(putBack, 100);  // the rounds did reach the one-run turn
}

}  // namespace
}  // namespace kelvo
