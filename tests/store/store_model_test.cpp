// Random sequences of adding, deleting, selecting, deleting the selection and undoing, checked
// against a plain model of what the store should hold.
#include "store/element_store.h"

#include "platform/tasks.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace kelvo {
namespace {

// Takes the store and a simple vector through the same random steps and demands the same order,
// marks, strings and counts after each one. Both sides fill a hole with the last element, so an
// index means the same element in either. A step clears the journal, deletes, then adds, so that
// one undo walk covers exactly that step. Since undo changes the order, contents are then compared
// by tag and the model is rearranged to follow the store.
struct MElem {
  int32_t tag;
  bool text;
  int g, l;
  uint8_t flg;
  QString str;
};

struct Model {
  std::vector<MElem> elems;
  // Removing index 1 from a, b, c, d gives a, d, c. This must stay the store's own rule, as
  // ExpectSame compares index by index.
  void remove(size_t i) {
    elems[i] = elems.back();
    elems.pop_back();
  }
};

// Texts are built through mx1 but read here through x1, so the tag relies on both naming the same
// place in the record.
int32_t TagOf(const Rdata& d) { return static_cast<int32_t>(d.x1); }

// Tag -> (text?, string) for comparing contents regardless of order.
std::map<int32_t, QString> Contents(const Tdrawinp& st) {
  std::map<int32_t, QString> out;
  // Tags are unique within a run, so no entry overwrites another. The dash cannot be mistaken for
  // a text, whose string is always an s and its tag.
  for (const Rdata& d : st.Fdata) out[TagOf(d)] = d.ztyp == DrMozi ? st.FStrList.at(d.s) : QStringLiteral("-");
  return out;
}
std::map<int32_t, QString> Contents(const Model& m) {
  std::map<int32_t, QString> out;
  for (const MElem& e : m.elems) out[e.tag] = e.text ? e.str : QStringLiteral("-");
  return out;
}

// A failed ASSERT leaves this function only; the caller carries on until RunSequence ends, and the
// seed loop stops there.
void ExpectSame(const Tdrawinp& st, const Model& m) {
  ASSERT_EQ(st.Fdata.size(), m.elems.size());
  RKazu_Data counts{};
  for (size_t i = 0; i < m.elems.size(); ++i) {
    const Rdata& d = st.Fdata[i];
    const MElem& e = m.elems[i];
    ASSERT_EQ(TagOf(d), e.tag) << "index " << i;
    ASSERT_EQ(d.ztyp == DrMozi, e.text);
    ASSERT_EQ(d.flg, e.flg);
    if (e.text) {
      ASSERT_EQ(st.FStrList.at(d.s), e.str);
    }
    (e.text ? counts[e.g][e.l].mozi : counts[e.g][e.l].sen)++;
  }
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 17; ++l) {
      ASSERT_EQ(st.Kazu_Data[g][l].sen, counts[g][l].sen) << g << "/" << l;
      ASSERT_EQ(st.Kazu_Data[g][l].mozi, counts[g][l].mozi) << g << "/" << l;
    }
}

void RunSequence(uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  Tdrawinp st;
  Model m;
  // About one layer in five is display-only, which matters to the deletion of the selection and
  // not to deletion by index.
  for (auto& s : st.FRead_Check) s = pick(5) == 0 ? 1 : 2;
  auto editable = [&](const MElem& e) { return st.FRead_Check[LayerIndex(e.g, e.l)] == 2; };
  int32_t nextTag = 1;

  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(step);
    // Selection changes between steps.
    for (int k = pick(6); k > 0 && !m.elems.empty(); --k) {
      const size_t i = pick(static_cast<int>(m.elems.size()));
      const uint8_t f = pick(3) == 0 ? 0 : 1;
      m.elems[i].flg = f;
      st.Fdata[i].flg = f;
    }
    // Taken before the deletions, as the state an undo must bring back.
    const auto before = Contents(m);
    // Starts a new undo step. Without it the walk below would also take back earlier steps.
    st.Dcls();
    // Deletions first ...
    switch (pick(4)) {
      case 0:
        for (int k = pick(3); k > 0 && !m.elems.empty(); --k) {
          const int i = pick(static_cast<int>(m.elems.size()));
          st.data_del(i);
          // The model follows at once, so the next random index is drawn for the shortened store.
          m.remove(i);
        }
        break;
      case 1: {
        std::vector<int32_t> del;
        for (size_t i = 0; i < m.elems.size(); ++i)
          if (pick(4) == 0) del.push_back(static_cast<int32_t>(i));
        st.data_sakuzyo(del);
        // Highest first, so that indices still to come stay valid. Going upwards with 1 and 4 out
        // of five elements would move 4 into slot 1 and then find no index 4.
        for (auto it = del.rbegin(); it != del.rend(); ++it) m.remove(*it);
        break;
      }
      case 2: {
        std::vector<size_t> del;
        // The expected victims are noted before the call, while marks and indices still hold.
        // Marked elements on display-only layers stay in the model.
        for (size_t i = 0; i < m.elems.size(); ++i)
          if (m.elems[i].flg == 1 && editable(m.elems[i])) del.push_back(i);
        st.data_sakuzyo3();
        for (auto it = del.rbegin(); it != del.rend(); ++it) m.remove(*it);
        break;
      }
      default:
        break;
    }
    // ... then additions.
    for (int k = pick(4); k > 0; --k) {
      // Braces evaluate their items from left to right, so the same seed always makes the same
      // draws.
      MElem e{nextTag++, pick(3) == 0, pick(4), pick(16), 0, QString()};
      Rdata d = test::Line(e.tag, 0, e.tag + 1, 0, e.g, e.l);
      if (e.text) {
        e.str = QStringLiteral("s%1").arg(e.tag);
        st.FStrList.append(e.str);
        d = test::Text(e.tag, 0, e.tag + 1, 0, static_cast<int32_t>(st.FStrList.size() - 1), e.g, e.l);
      }
      // Either way of adding must leave the same journal and counts, as the checks below do not
      // tell them apart.
      pick(2) ? st.data_add(d) : st.cdata_add(d);
      m.elems.push_back(e);
    }
    ExpectSame(st, m);

    if (pick(3) == 0) {
      const auto after = Contents(m);
      test::UndoWalk(st);
      ASSERT_EQ(Contents(st), before) << "undo";
      // The first walk rewrote the journal, so the second one redoes the step.
      test::UndoWalk(st);
      ASSERT_EQ(Contents(st), after) << "redo";
      // Undo and redo reorder: follow the store's order, keeping the model's marks.
      std::map<int32_t, MElem> byTag;
      for (const MElem& e : m.elems) byTag[e.tag] = e;
      m.elems.clear();
      for (Rdata& d : st.Fdata) {
        MElem e = byTag.at(TagOf(d));
        d.flg = e.flg;  // the walker cleared the marks of what it put back
        m.elems.push_back(e);
      }
      ExpectSame(st, m);
    }
    // Runs after steps 39, 79 and 119. Compaction empties the journal, which does no harm here
    // because the step's undo is over.
    if (step % 40 == 39) {
      st.Mozi_seiri();
      ExpectSame(st, m);
      ASSERT_EQ(st.FStrList.size(),
                std::count_if(m.elems.begin(), m.elems.end(), [](const MElem& e) { return e.text; }));
    }
  }
}

TEST(StoreModel, RandomSequencesAgreeWithTheModel) {
  for (bool sequential : {false, true}) {
    SetTasksSequential(sequential);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(seed);
      RunSequence(seed);
      // A fatal failure inside RunSequence does not end this loop by itself.
      if (HasFatalFailure()) break;
    }
  }
  SetTasksSequential(false);
}

}  // namespace
}  // namespace kelvo
