// The slicing of the store's parallel scans, and that every scan's joined result equals a
// sequential pass over random stores.
#include "store/store_scans.h"

#include "platform/tasks.h"
#include "store/element_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvo {
namespace {

using test::Indices;
using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Pins down how a scan is cut into index ranges and shows that the cutting leaves no trace in the
// results. PlanScanSlices yields inclusive first and last pairs, and RunScan calls a function for
// each of them. RunAll leads one random store through the passes in a fixed order and copies each
// result at once, because several passes write to the same list. The same seed is then run with
// tasks sequential and parallel, and the two snapshots must be equal.
Ranges AsRanges(const std::vector<ScanSlice>& slices) {
  Ranges out;
  for (const ScanSlice& s : slices) out.emplace_back(s.first, s.last);
  return out;
}

TEST(StoreScans, SliceBounds) {
  struct Case {
    const char* what;
    int32_t count;
    int n;
    bool sliced;
    int32_t base;
    Ranges expected;
  };
  // The step is base / n. The first slice runs from 0 to step inclusive, so it is one longer than
  // the next ones, and the last takes what is left. For 101 in six the step is 16: 0..16, 17..32,
  // up to 81..100. Unsliced, the first range takes everything and the others are empty as 0..-1.
  const Case cases[] = {
      {"window, 100: one slice", 100, 6, false, 100, {{0, 99}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}}},
      {"window, 101", 101, 6, true, 101, {{0, 16}, {17, 32}, {33, 48}, {49, 64}, {65, 80}, {81, 100}}},
      {"window, 102", 102, 6, true, 102, {{0, 17}, {18, 34}, {35, 51}, {52, 68}, {69, 85}, {86, 101}}},
      {"window, 120: last one short", 120, 6, true, 120,
       {{0, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 100}, {101, 119}}},
      {"collectors, 42", 42, 6, true, 41, {{0, 6}, {7, 12}, {13, 18}, {19, 24}, {25, 30}, {31, 41}}},
      {"range cleanup, 42", 42, 4, true, 41, {{0, 10}, {11, 20}, {21, 30}, {31, 41}}},
      {"deselect all, 101", 101, 4, true, 101, {{0, 25}, {26, 50}, {51, 75}, {76, 100}}},
      {"compaction, 40", 40, 5, true, 40, {{0, 8}, {9, 16}, {17, 24}, {25, 32}, {33, 39}}},
      {"empty", 0, 4, false, 0, {{0, -1}, {0, -1}, {0, -1}, {0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AsRanges(PlanScanSlices(c.count, c.n, c.sliced, c.base)), c.expected);
  }
}

TEST(StoreScans, SlicesCoverEveryIndexOnce) {
  for (int n : {2, 3, 4, 5, 6})
    for (int32_t count = 1; count < 400; count += 7)
      for (int32_t base : {count, count - 1}) {
        // A step of zero would give no usable slices, so such small counts are left out.
        if (base / n < 1) continue;
        std::vector<int> seen(count, 0);
        int32_t next = 0;
        for (const ScanSlice& s : PlanScanSlices(count, n, true, base)) {
          if (s.empty()) continue;
          // Each slice must begin right after the one before; together with the check on next
          // after the loop this rules out gaps.
          ASSERT_EQ(s.first, next);
          for (int32_t i = s.first; i <= s.last; ++i) ++seen[i];
          next = s.last + 1;
        }
        ASSERT_EQ(next, count);
        for (int v : seen) ASSERT_EQ(v, 1);
      }
}

TEST(StoreScans, AnErrorInASliceReachesTheCaller) {
  const auto slices = PlanScanSlices(600, 6, true, 600);
  // The exception may arise on a worker thread and must still come out of RunScan in the caller.
  EXPECT_THROW(RunScan(slices,
                       [](int j, int32_t, int32_t) {
                         if (j == 3) throw std::runtime_error("slice");
                       }),
               std::runtime_error);
}

// Everything a scan can leave behind, for comparing two runs.
struct Snapshot {
  std::vector<int32_t> display, range, selected, textsAll, crossing, hyozi, senseiri, journalSet;
  std::vector<uint8_t> marks;
  std::vector<int32_t> deletedTags;
  bool windowEmpty = false, rangeFound = false, deselected = false;
  // The defaulted comparison covers each member, so a field added to Snapshot is compared without
  // further work.
  bool operator==(const Snapshot&) const = default;
};

Snapshot RunAll(int n, uint32_t seed) {
  Tdrawinp st;
  test::FillRandom(st, n, seed);
  // The tag has eight bits and repeats after 256 elements: index 300 gets 44. It serves to compare
  // two runs, not to name an element in a large store.
  for (size_t i = 0; i < st.Fdata.size(); ++i) st.Fdata[i].atu = static_cast<uint8_t>(i);
  Snapshot s;
  s.windowEmpty = st.sakugaahan_kei(100, 150, 700, 600, 0.5);
  s.display = Indices(st.FSakugaData);
  s.rangeFound = st.sakugaahan_hani(200, 100, 600, 900, 1.0);
  // Copied before the next pass, which overwrites FSakugaDatah; FakasenData2 is shared in the same
  // way further down.
  s.range = Indices(st.FSakugaDatah);
  st.sakuga_hyozinomi();
  s.hyozi = Indices(st.FSakugaDatah);
  st.sakuga_senseiri();
  s.senseiri = Indices(st.FSakugaDatah);
  st.akaall_data_syutoku();
  s.selected = Indices(st.FakasenData2);
  st.moji_data_syutoku();
  s.textsAll = Indices(st.FakasenData2);
  st.sen_atari_hanikei(0, 0, 1000, 1000);
  s.crossing = Indices(st.FakasenData2);
  // Comes after the collectors because it renumbers the elements. It also fills the journal, which
  // FillRandom left empty, for the journal pass below.
  st.data_sakuzyo3();
  for (const Rdata& d : st.FDdata) s.deletedTags.push_back(d.atu);
  st.sakugaahan_undo();
  s.journalSet = Indices(st.FSakugaDatadh);
  // The elements still marked 1 are by now those on layers that are not editable.
  s.deselected = st.all_akakesi();
  for (const Rdata& d : st.Fdata) s.marks.push_back(d.flg);
  return s;
}

TEST(StoreScans, ParallelEqualsSequential) {
  // Sizes on both sides of the points where slicing may begin, such as 41 and 42 or 100 and 101,
  // besides the empty store.
  for (int n : {0, 1, 41, 42, 100, 101, 102, 120, 199, 200, 777, 3000}) {
    SCOPED_TRACE(n);
    SetTasksSequential(true);
    const Snapshot sequential = RunAll(n, 500u + n);
    SetTasksSequential(false);
    const Snapshot parallel = RunAll(n, 500u + n);
    EXPECT_TRUE(sequential == parallel);
    // Two empty results would agree and prove nothing. Smaller stores may rightly find nothing,
    // and few lines meet the single diagonal, so crossing is asked for only at 3000.
    if (n >= 100) {
      EXPECT_FALSE(parallel.display.empty());
      EXPECT_FALSE(parallel.range.empty());
      EXPECT_FALSE(parallel.selected.empty());
      if (n >= 3000) {
        EXPECT_FALSE(parallel.crossing.empty());
      }
      EXPECT_FALSE(parallel.deletedTags.empty());
    }
    // Each result in ascending order, no index twice (the display set is two ascending runs).
    for (const auto* list : {&parallel.range, &parallel.selected, &parallel.textsAll, &parallel.crossing,
                             &parallel.hyozi, &parallel.senseiri, &parallel.journalSet}) {
      EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
      // is_sorted accepts equal neighbours, so a repeated index has to be caught by the size of
      // the set.
      EXPECT_EQ(std::set<int32_t>(list->begin(), list->end()).size(), list->size());
    }
    EXPECT_EQ(std::set<int32_t>(parallel.display.begin(), parallel.display.end()).size(), parallel.display.size());
  }
}

}  // namespace
}  // namespace kelvo
