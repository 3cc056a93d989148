// Compaction of the text string list: one entry per text element in store order.
#include "store/element_store.h"

#include "platform/tasks.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Line;
using test::Text;

// Builds stores whose string list has gaps, orphans or shared slots and checks what Mozi_seiri
// leaves. The pass walks the elements in store order, gives each text an entry of its own and
// rewrites its index to match. A list without an empty entry is left as it is, but the journal is
// cleared in either case.
struct StoreSetup {
  QStringList strings;
  std::vector<int32_t> textSlots;  // -1: a line
};

TEST(StringCompaction, RebuildsTheListInStoreOrder) {
  struct Case {
    const char* what;
    StoreSetup in;
    QStringList out;
  };
  // In the second case the first text points at slot 3 and the other at slot 0, so the new list is
  // d, a with indices 0 and 1. Texts sharing a slot each get their own copy.
  const Case cases[] = {
      {"no empty entry: unchanged", {{"a", "b", "orphan"}, {1, -1, 0}}, {"a", "b", "orphan"}},
      {"empty slots and an orphan dropped", {{"a", "", "orphan", "d"}, {3, -1, 0}}, {"d", "a"}},
      {"no texts, only empty entries", {{"", ""}, {-1, -1}}, {}},
      {"two texts share a slot", {{"", "x"}, {1, 1}}, {"x", "x"}},
      {"empty list", {{}, {-1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tdrawinp st;
    st.FStrList = c.in.strings;
    for (int32_t s : c.in.textSlots) st.cdata_add(s < 0 ? Line(0, 0, 1, 1) : Text(0, 0, 1, 0, s));
    // Makes sure there is a journal to clear.
    ASSERT_FALSE(st.FDdata.empty());
    st.Mozi_seiri();
    EXPECT_TRUE(st.FDdata.empty()) << "journal always cleared";
    EXPECT_EQ(st.FStrList, c.out);
    // Without an empty entry nothing is renumbered: the first case keeps the indices 1 and 0.
    if (c.in.strings.contains(QString())) {
      int j = 0;
      for (const Rdata& d : st.Fdata)
        if (d.ztyp == DrMozi) {
          EXPECT_EQ(d.s, j++);
        }
    }
  }
}

TEST(StringCompaction, LargeStoresGiveTheSameResultSlicedOrNot) {
  for (int n : {39, 40, 41, 1000}) {
    SCOPED_TRACE(n);
    QStringList results[2];
    std::vector<int32_t> textSlotsOf[2];
    for (int mode = 0; mode < 2; ++mode) {
      SetTasksSequential(mode == 1);
      Tdrawinp st;
      test::FillRandom(st, n, 99u + n, false);
      // Free every third string slot.
      for (size_t i = 0; i < st.Fdata.size(); ++i)
        if (st.Fdata[i].ztyp == DrMozi && i % 3 == 0) st.FStrList[st.Fdata[i].s] = QString();
      // Guarantees an empty entry, and so a real compaction, even if no text was freed above.
      st.FStrList << QString();
      QStringList expected;
      // Must be read before the pass, which rewrites s. A freed text still counts and contributes
      // an empty string.
      for (const Rdata& d : st.Fdata)
        if (d.ztyp == DrMozi) expected << st.FStrList[d.s];
      st.Mozi_seiri();
      EXPECT_EQ(st.FStrList, expected);
      results[mode] = st.FStrList;
      // The string index means something for texts only, so other kinds are recorded as -1.
      for (const Rdata& d : st.Fdata) textSlotsOf[mode].push_back(d.ztyp == DrMozi ? d.s : -1);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(textSlotsOf[0], textSlotsOf[1]);
  }
  SetTasksSequential(false);
}

TEST(StringCompaction, ATextWithoutAStringKeepsAnEmptyOne) {
  Tdrawinp st;
  st.FStrList << "" << "a";
  st.cdata_add(Text(0, 0, 1, 0, 1));
  // Slot 9 lies beyond the two strings. The pass must not fail on it but give the text an empty
  // entry at index 1.
  st.Fdata.push_back(Text(0, 0, 1, 0, 9));  // as a bad loader might leave it
  st.Mozi_seiri();
  EXPECT_EQ(st.FStrList, (QStringList{"a", ""}));
  EXPECT_EQ(st.Fdata[1].s, 1);
}

}  // namespace
}  // namespace kelvo
