// Putting the store's elements in a new order: a bad order changes nothing, and an element the
// current step added stays known as its addition wherever it goes, so that undo and redo still
// take out exactly it.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace kelvo {
namespace {

using test::Line;

bool Same(const Rdata& a, const Rdata& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ElementReorder, ABadOrderThrowsAndChangesNothing) {
  Tdrawinp st;
  for (int i = 0; i < 3; ++i) st.Filedata_add(Line(i, 0, i + 1, 0));
  const std::vector<Rdata> before = st.Fdata.view();
  for (const std::vector<int32_t>& bad : std::vector<std::vector<int32_t>>{{0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 1, 2}}) {
    EXPECT_THROW(st.ReorderElements(bad), std::out_of_range);
    ASSERT_EQ(st.Fdata.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(Same(st.Fdata[i], before[i]));
  }
}

TEST(ElementReorder, TheStepsAdditionsFollowTheirElements) {
  Tdrawinp st;
  for (int i = 0; i < 4; ++i) st.Filedata_add(Line(i, 0, i + 1, 0));
  st.Dcls();
  // Two additions of the same figure as an old element: only the tracking tells them apart.
  st.cdata_add(Line(0, 0, 1, 0));
  st.cdata_add(Line(9, 9, 10, 9));
  st.data_del(1);  // the last element moves into place 1
  const std::vector<int32_t> from = {4, 3, 1, 0, 2};
  std::vector<Rdata> want;
  for (const int32_t e : from) want.push_back(st.Fdata[static_cast<size_t>(e)]);
  st.ReorderElements(from);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(Same(st.Fdata[i], want[i])) << i;
  st.TurnJournal(0);  // undo: the two additions go, the deleted line comes back
  ASSERT_EQ(st.Fdata.size(), 4u);
  int lines09 = 0, lines00 = 0;
  for (const Rdata& d : st.Fdata.view()) lines09 += d.y1 == 9, lines00 += d.x1 == 0;
  EXPECT_EQ(lines09, 0);
  EXPECT_EQ(lines00, 1) << "the old line at the origin stays, its repeat goes";
  st.TurnJournal(0);  // redo
  EXPECT_EQ(st.Fdata.size(), 5u);
}

}  // namespace
}  // namespace kelvo
