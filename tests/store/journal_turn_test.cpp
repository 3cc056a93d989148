// The one-step undo journal turned back and forth: chains of undo and redo over steps that add,
// delete, move, and add elements that the same step deletes again, checked against snapshots of
// the drawing before and after the step.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// The drawing as a sorted list of element images: order, marks and journal fields do not count,
// a text's string is compared instead of its slot; plus the per-layer counts.
struct Snapshot {
  std::vector<std::string> elements;
  RKazu_Data counts{};
  bool operator==(const Snapshot& o) const {
    if (elements != o.elements) return false;
    for (int g = 0; g < kGroups; ++g)
      for (int e = 0; e < 17; ++e)
        if (counts[g][e].sen != o.counts[g][e].sen || counts[g][e].mozi != o.counts[g][e].mozi) return false;
    return true;
  }
};

Snapshot Take(const Tdrawinp& st) {
  Snapshot s;
  for (Rdata d : st.Fdata) {
    d.flg = 0;
    d.Pflg = 0;
    d.UndoTyp = Btandoku;
    std::string text;
    if (d.ztyp == DrMozi) {
      text = st.FStrList.value(d.s).toStdString();
      d.s = 0;
      d.Bs = 0;
    }
    std::string img(reinterpret_cast<const char*>(&d), sizeof d);
    s.elements.push_back(img + text);
  }
  std::sort(s.elements.begin(), s.elements.end());
  s.counts = st.Kazu_Data;
  return s;
}

// Every element that is still in the store knows its string and its layer counts add up.
void ExpectConsistent(const Tdrawinp& st) {
  RKazu_Data counted{};
  for (const Rdata& d : st.Fdata) {
    (d.ztyp == DrMozi ? counted[d.glp][d.lay].mozi : counted[d.glp][d.lay].sen)++;
    if (d.ztyp == DrMozi) {
      ASSERT_GE(d.s, 0);
      ASSERT_LT(d.s, st.FStrList.size());
      EXPECT_FALSE(st.FStrList[d.s].isEmpty());
    }
  }
  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < kLayers; ++l) {
      EXPECT_EQ(counted[g][l].sen, st.Kazu_Data[g][l].sen);
      EXPECT_EQ(counted[g][l].mozi, st.Kazu_Data[g][l].mozi);
    }
}

void AddTextElement(Tdrawinp& st, const QString& str, double x, double y) {
  st.FStrList.append(str);
  st.data_add(Text(x, y, x + 10, y, static_cast<int32_t>(st.FStrList.size() - 1)));
}

// A drawing of ten distinct elements of the four kinds, committed outside any step.
void FillOld(Tdrawinp& st) {
  for (int i = 0; i < 4; ++i) st.data_add(Line(i, 0, i, 10));
  st.data_add(Arc(50, 50, 5));
  st.data_add(Arc(60, 50, 5, 10, 100));
  st.data_add(Point(70, 70));
  AddTextElement(st, "old a", 0, 90);
  AddTextElement(st, "old b", 0, 95);
  st.data_add(Line(100, 100, 120, 130));
  st.Dcls();
}

int32_t IndexOf(const Tdrawinp& st, double x1, double y1) {
  for (size_t i = 0; i < st.Fdata.size(); ++i) {
    const Rdata& d = st.Fdata[i];
    const bool hit = (d.ztyp == DrSen && d.x1 == x1 && d.y1 == y1) || (d.ztyp == Dren && d.ex1 == x1 && d.ey1 == y1) ||
                     (d.ztyp == DrTen && d.tx1 == x1 && d.ty1 == y1) || (d.ztyp == DrMozi && d.mx1 == x1 && d.my1 == y1);
    if (hit) return static_cast<int32_t>(i);
  }
  ADD_FAILURE() << "no element at " << x1 << ", " << y1;
  return 0;
}

// Runs the step on a filled store and checks: undo gives the drawing before, redo the drawing
// after, and a second undo the drawing before again; then one more redo.
void CheckChain(const std::function<void(Tdrawinp&)>& step) {
  Tdrawinp st;
  FillOld(st);
  const Snapshot before = Take(st);
  st.Dcls();
  step(st);
  ExpectConsistent(st);
  const Snapshot after = Take(st);
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn % 2 == 0 ? "undo" : "redo");
    st.TurnJournal();
    ExpectConsistent(st);
    EXPECT_TRUE(Take(st) == (turn % 2 == 0 ? before : after));
  }
}

TEST(JournalTurn, ChainsOfUndoAndRedoGiveTheDrawingsBeforeAndAfterTheStep) {
  struct Case {
    const char* what;
    std::function<void(Tdrawinp&)> step;
  };
  const Case cases[] = {
      {"add", [](Tdrawinp& st) { st.data_add(Line(200, 0, 210, 0)); }},
      {"add a text", [](Tdrawinp& st) { AddTextElement(st, "new", 200, 5); }},
      {"delete selected",
       [](Tdrawinp& st) {
         st.Fdata[IndexOf(st, 1, 0)].flg = 1;
         st.Fdata[IndexOf(st, 0, 90)].flg = 1;
         st.Fdata[IndexOf(st, 50, 50)].flg = 1;
         st.data_sakuzyo3();
       }},
      {"move: delete then add the moved copies",
       [](Tdrawinp& st) {
         Rdata a = st.Fdata[IndexOf(st, 2, 0)], t = st.Fdata[IndexOf(st, 0, 95)];
         st.data_sakuzyo({IndexOf(st, 2, 0), IndexOf(st, 0, 95)});
         a.x1 += 5, a.x2 += 5;
         t.mx1 += 5, t.mx2 += 5;
         st.data_add(a);
         st.FStrList.append(QStringLiteral("old b"));
         t.s = static_cast<int32_t>(st.FStrList.size() - 1);
         st.data_add(t);
       }},
      // The step of a new rectangle's envelope or an offset-chain corner: elements added and
      // then deleted again within the same step, together with older ones, then more added.
      {"add, delete some new with old ones, add more",
       [](Tdrawinp& st) {
         st.data_add(Line(300, 0, 310, 0));
         st.data_add(Line(300, 5, 310, 5));
         st.data_add(Arc(300, 50, 3));
         AddTextElement(st, "temp", 300, 90);
         st.data_sakuzyo({IndexOf(st, 300, 0), IndexOf(st, 0, 0), IndexOf(st, 300, 90), IndexOf(st, 70, 70)});
         st.data_add(Line(400, 0, 410, 0));
         AddTextElement(st, "kept", 400, 90);
       }},
      {"add then delete one at a time, the last element moving each time",
       [](Tdrawinp& st) {
         st.data_add(Line(300, 0, 310, 0));
         st.data_del(IndexOf(st, 3, 0));  // an old element: the new line moves into its slot
         st.data_add(Line(300, 5, 310, 5));
         st.data_del(IndexOf(st, 300, 0));
         st.data_del(IndexOf(st, 100, 100));
       }},
      {"add and delete everything the step added",
       [](Tdrawinp& st) {
         st.data_add(Line(300, 0, 310, 0));
         st.data_add(Point(300, 5));
         st.data_del(IndexOf(st, 300, 5));
         st.data_del(IndexOf(st, 300, 0));
       }},
      {"delete an old element and add an identical one",
       [](Tdrawinp& st) {
         const Rdata d = st.Fdata[IndexOf(st, 100, 100)];
         st.data_del(IndexOf(st, 100, 100));
         st.data_add(d);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckChain(c.step);
  }
}

TEST(JournalTurn, AnElementAddedAndDeletedInOneStepLeavesNoRecord) {
  Tdrawinp st;
  FillOld(st);
  st.data_add(Line(300, 0, 310, 0));
  st.data_add(Line(300, 5, 310, 5));
  st.data_del(IndexOf(st, 300, 0));
  ASSERT_EQ(st.FDdata.size(), 1u);
  EXPECT_EQ(st.FDdata[0].UndoTyp, BDel);
  EXPECT_EQ(st.FDdata[0].y1, 5);
}

TEST(JournalTurn, RandomStepsUndoAndRedoExactly) {
  std::mt19937 rng(20);
  std::uniform_int_distribution<int> op(0, 9), pct(0, 99);
  std::uniform_real_distribution<double> pos(0, 500);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    CheckChain([&](Tdrawinp& st) {
      const int ops = 1 + pct(rng) % 12;
      for (int k = 0; k < ops; ++k) {
        const int o = op(rng);
        if (o < 4 || st.Fdata.empty()) {
          const double x = pos(rng), y = pos(rng);
          switch (pct(rng) % 4) {
            case 0: st.data_add(Line(x, y, x + 1, y + 2)); break;
            case 1: st.data_add(Arc(x, y, 2)); break;
            case 2: st.data_add(Point(x, y)); break;
            default: AddTextElement(st, QStringLiteral("t%1").arg(k), x, y);
          }
        } else if (o < 8) {
          st.data_del(static_cast<int32_t>(pct(rng) % st.Fdata.size()));
        } else {
          std::vector<int32_t> set;
          for (int n = 0; n < 3; ++n) set.push_back(static_cast<int32_t>(pct(rng) % st.Fdata.size()));
          st.data_sakuzyo(set);
        }
      }
    });
  }
}

// The edits of a selection as the commands make them: the buffer taken from the selection, the
// selection deleted in a new step (not for a copy), the buffer changed (an attribute change) and
// committed moved or in place. Returns false when nothing was selected.
enum class Edit { Move, Copy, TypedMove, Attributes };

bool MakeEdit(Tdrawinp& st, Edit e, double dx, double dy, double angle) {
  st.CopyData_cls();
  st.FDDStrList.clear();
  st.Copy_add(0, 0);
  if (st.FCopydata.empty()) return false;
  if (e != Edit::Copy) {
    st.Dcls();
    st.ReserveJournal(2 * st.FCopydata.size());
    st.data_sakuzyo3();
    st.senmozikaku();
  }
  switch (e) {
    case Edit::Move: st.Copy_Mainadd(dx, dy, 0, dx, dy, angle, 0, 1, 1, 0, 0, 0, false, 1, false, false); break;
    case Edit::Copy: st.Copy_Mainadd(dx, dy, 0, dx, dy, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false); break;
    case Edit::TypedMove:
      st.Copy_Mainadd2(dx, dy, 1, dx, dy, 0, 30, 1, 1, 0, 0, 0, false, 1, false, false, 0, 0, false);
      break;
    case Edit::Attributes:
      for (Rdata& d : st.FCopydata)
        if (d.ztyp != DrMozi) d.col = 3;
      st.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, false, 0, false, false);
      break;
  }
  st.CopyData_cls();
  return true;
}

// Random sequences of edits of random and whole selections (moves, copies, typed moves, attribute
// changes), some of their additions deleted again in the same step, each followed by a few undo
// and redo turns, the next edit made on whatever the turns left. Beside the store, a second one
// makes every step one element at a time (data_del from the highest, cdata_add of each record the
// commit added): both must hold the same elements in the same order, the same journal, strings
// and counts after every step and every turn, and each undo gives the drawing before the step,
// each redo the drawing after it.
TEST(JournalTurn, RandomEditSequencesTurnAsTheStepsOneElementAtATime) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pct(0, 99);
    Tdrawinp st, model;
    const int n = 150 + static_cast<int>(seed) * 40;
    test::FillRandom(st, n, seed, seed % 3 != 0);
    test::FillRandom(model, n, seed, seed % 3 != 0);
    // Without the kinds an undo does not put back (rectangles, triangles), so that each undo can
    // give the whole drawing before its step.
    for (Tdrawinp* s : {&st, &model}) {
      for (auto i = static_cast<int32_t>(s->Fdata.size()) - 1; i >= 0; --i) {
        const ZuDrawType kind = s->Fdata[static_cast<size_t>(i)].ztyp;
        if (kind != DrSen && kind != DrMozi && kind != Dren && kind != DrTen) s->data_del(i);
      }
      s->Dcls();
    }
    if (seed % 2 == 0) st.ElementGrid();
    for (int step = 0; step < 14; ++step) {
      SCOPED_TRACE(step);
      // A new selection: the whole drawing (every layer editable), a random part of it, or what
      // the last step left selected.
      const int choice = pct(rng);
      const bool all = choice < 40;
      for (Tdrawinp* s : {&st, &model})
        if (all) s->FRead_Check.fill(2);
      for (size_t i = 0; i < st.Fdata.size(); ++i) {
        if (choice >= 80) break;
        const uint8_t flg = all || pct(rng) < 30 ? 1 : 0;
        st.Fdata[i].flg = flg;
        model.Fdata[i].flg = flg;
      }
      const Edit e = static_cast<Edit>(pct(rng) % 4);
      const double dx = pct(rng) - 50, dy = pct(rng) - 50, angle = pct(rng) < 30 ? 90 : 0;
      const Snapshot before = Take(st);
      const size_t strings = st.FStrList.size();
      if (!MakeEdit(st, e, dx, dy, angle)) continue;
      // The same step one element at a time: the deletion, then each element the commit added.
      if (e == Edit::Copy) {
        model.Dcls();
      } else {
        model.Dcls();
        test::DeleteSelectionOneByOne(model);
      }
      const size_t from = model.Fdata.size();
      ASSERT_LE(from, st.Fdata.size());
      model.FStrList.append(st.FStrList.mid(static_cast<qsizetype>(strings)));
      test::AddOneByOne(model, std::vector<Rdata>(st.Fdata.begin() + static_cast<std::ptrdiff_t>(from), st.Fdata.end()));
      // Some additions deleted again within the step, and an element of before.
      for (int k = pct(rng) % 4; k > 0 && !st.Fdata.empty(); --k) {
        const auto i = static_cast<int32_t>(pct(rng) < 70 ? st.Fdata.size() - 1 - rng() % std::min<size_t>(st.Fdata.size(), 20)
                                                          : rng() % st.Fdata.size());
        st.data_del(i);
        model.data_del(i);
      }
      st.senmozikaku();
      model.senmozikaku();
      ASSERT_NO_FATAL_FAILURE(test::ExpectSameRecords(st, model));
      ASSERT_NO_FATAL_FAILURE(ExpectConsistent(st));
      const Snapshot after = Take(st);
      const int turns = pct(rng) % 4;
      for (int turn = 0; turn < turns; ++turn) {
        SCOPED_TRACE(turn);
        const uint8_t mark = e == Edit::Copy ? 0 : 1;
        const auto a = st.TurnJournal(mark), b = model.TurnJournal(mark);
        EXPECT_EQ(a.removed, b.removed);
        EXPECT_EQ(a.restored, b.restored);
        st.senmozikaku();
        model.senmozikaku();
        ASSERT_NO_FATAL_FAILURE(test::ExpectSameRecords(st, model));
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(st));
        ASSERT_TRUE(Take(st) == (turn % 2 == 0 ? before : after));
      }
    }
  }
}

TEST(JournalTurn, RestoredElementsTakeTheGivenMark) {
  Tdrawinp st;
  FillOld(st);
  st.Fdata[0].flg = 1;
  st.data_sakuzyo3();
  const auto turn = st.TurnJournal(1);
  EXPECT_EQ(turn.restored, 1);
  EXPECT_EQ(turn.removed, 0);
  EXPECT_EQ(st.Fdata.back().flg, 1);
  EXPECT_EQ(st.Fdata.back().Pflg, 0);
}

TEST(JournalTurn, OtherKindsAreOnlyFlippedAndAnEmptyJournalDoesNothing) {
  Tdrawinp st;
  FillOld(st);
  const Snapshot before = Take(st);
  EXPECT_EQ(st.TurnJournal().removed, 0);
  EXPECT_TRUE(Take(st) == before);

  Rdata box = Line(0, 0, 5, 5);
  box.ztyp = DrBox;
  st.data_add(box);
  st.data_add(Line(7, 7, 8, 8));
  const size_t count = st.Fdata.size();
  const auto turn = st.TurnJournal();
  EXPECT_EQ(turn.removed, 1);  // the line only
  EXPECT_EQ(st.Fdata.size(), count - 1);
  ASSERT_EQ(st.FDdata.size(), 2u);
  EXPECT_EQ(st.FDdata[0].UndoTyp, BDcopy);
  EXPECT_EQ(st.FDdata[0].ztyp, DrBox);
}

// A journal record whose element is gone (the drawing was changed without a new step) is
// dropped: the undo never takes out an unrelated element in its place.
TEST(JournalTurn, ARecordWhoseElementIsGoneRemovesNothingElse) {
  Tdrawinp st;
  FillOld(st);
  st.data_add(Line(300, 0, 310, 0));
  st.undodata_del(static_cast<int32_t>(st.Fdata.size() - 1));  // gone without a journal record
  const Snapshot now = Take(st);
  const auto turn = st.TurnJournal();
  EXPECT_EQ(turn.removed, 0);
  EXPECT_TRUE(Take(st) == now);
  EXPECT_TRUE(st.FDdata.empty());
}

// After the list was compacted from outside the tracking, the undo still finds the added
// element by its figure.
TEST(JournalTurn, AnUntrackedAdditionIsFoundByItsFigure) {
  Tdrawinp st;
  FillOld(st);
  const Snapshot before = Take(st);
  st.data_add(Line(300, 0, 310, 0));
  std::swap(st.Fdata.front(), st.Fdata.back());
  st.FDdata.push_back(Rdata());  // a journal changed from outside: the tracking is dropped
  st.TurnJournal();
  EXPECT_TRUE(Take(st) == before);
}

// A new step keeps the room of the journal it clears. The steps after a large one (their
// undo and redo too) leave the same records, journal, strings and counts as in a store that
// never had the room.
TEST(JournalTurn, StepsAfterALargeStepMatchAStoreWithoutItsRoom) {
  Tdrawinp roomy, fresh;
  test::FillRandom(roomy, 200, 31, false);
  test::FillRandom(fresh, 200, 31, false);
  // The large step adds 3000 points and deletes them again: the drawing is as before.
  std::vector<int32_t> added;
  for (int i = 0; i < 3000; ++i) {
    added.push_back(static_cast<int32_t>(roomy.Fdata.size()));
    roomy.cdata_add(Point(i, -5));
  }
  roomy.data_sakuzyo(added);
  roomy.Dcls();
  EXPECT_TRUE(roomy.FDdata.empty());
  EXPECT_GE(roomy.FDdata.capacity(), 6000u);
  test::ExpectSameRecords(roomy, fresh);
  std::mt19937 rng(32);
  std::uniform_int_distribution<int> pct(0, 99);
  std::uniform_real_distribution<double> pos(0, 500);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // The same step on both stores: the same choices drawn once.
    std::vector<int> choices;
    for (int k = 0; k < 24; ++k) choices.push_back(pct(rng));
    const double x = pos(rng), y = pos(rng);
    for (Tdrawinp* st : {&roomy, &fresh}) {
      st->Dcls();
      for (size_t k = 0; k + 1 < choices.size(); k += 2) {
        if (choices[k] < 50 || st->Fdata.empty()) {
          if (choices[k + 1] % 2 == 0) AddTextElement(*st, QStringLiteral("r%1").arg(round), x + k, y);
          else st->data_add(Line(x, y + k, x + 1, y + k + 2));
        } else {
          st->data_del(static_cast<int32_t>(choices[k + 1] % st->Fdata.size()));
        }
      }
    }
    test::ExpectSameRecords(roomy, fresh);
    for (int turn = 0; turn < 2; ++turn) {
      roomy.TurnJournal();
      fresh.TurnJournal();
      test::ExpectSameRecords(roomy, fresh);
    }
  }
}

}  // namespace
}  // namespace kelvo
