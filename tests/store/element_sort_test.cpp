// Reordering the element list by layer state, by kind and by visibility in the view.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

const QString kDone = QStringLiteral("処理が完了しました。");

// The multiset of records, ignoring order.
std::multiset<std::array<uint8_t, kRdataSize>> Contents(const Tdrawinp& st) {
  std::multiset<std::array<uint8_t, kRdataSize>> out;
  for (const Rdata& d : st.Fdata) out.insert(SerializeRdata(d));
  return out;
}

TEST(DataSort, OrdersByLayerStateAndClearsTheJournal) {
  ScopedScriptedDialogs dlg;
  Tdrawinp empty;
  empty.Data_sort();
  EXPECT_TRUE(dlg->shown.isEmpty());

  Tdrawinp st;
  test::FillRandom(st, 300, 4);
  st.data_add(Line(0, 0, 1, 1));  // a journal the sort must clear
  const auto before = Contents(st);
  st.Data_sort();
  EXPECT_EQ(Contents(st), before);
  for (size_t i = 1; i < st.Fdata.size(); ++i)
    EXPECT_LE(st.FRead_Check[LayerIndex(st.Fdata[i - 1].glp, st.Fdata[i - 1].lay)],
              st.FRead_Check[LayerIndex(st.Fdata[i].glp, st.Fdata[i].lay)]);
  EXPECT_TRUE(st.FDdata.empty());
  const auto sorted = Contents(st);
  test::UndoWalk(st);
  EXPECT_EQ(Contents(st), sorted);
  EXPECT_EQ(dlg->shown, QStringList{kDone});
}

TEST(YosoSeiri, OrdersByKind) {
  ScopedScriptedDialogs dlg;
  Tdrawinp st;
  test::AddText(st, "t");
  st.data_add(Point(1, 1));
  st.data_add(Line(0, 0, 1, 1));
  st.data_add(Arc(0, 0, 1));
  st.yoso_seiri();
  ASSERT_EQ(st.Fdata.size(), 4u);
  EXPECT_EQ(st.Fdata[0].ztyp, DrSen);
  EXPECT_EQ(st.Fdata[1].ztyp, Dren);
  EXPECT_EQ(st.Fdata[2].ztyp, DrTen);
  EXPECT_EQ(st.Fdata[3].ztyp, DrMozi);
  EXPECT_EQ(dlg->shown, QStringList{kDone});
}

struct HyoziFixture : ::testing::Test {
  ScopedScriptedDialogs dlg;
  Tdrawinp st;
  // The window (0, 0)-(100, 100); group 0 layer 0 editable, layer 1 shown only, layer 2 hidden.
  void SetUp() override {
    st.FRead_Check[LayerIndex(0, 1)] = 1;
    st.FRead_Check[LayerIndex(0, 2)] = 0;
  }
  void Sort() { st.Data_sort_hyozi(0, 0, 100, 100, 1); }
  int IndexOfAtu(int atu) const {
    for (size_t i = 0; i < st.Fdata.size(); ++i)
      if (st.Fdata[i].atu == atu) return static_cast<int>(i);
    return -1;
  }
  void Add(Rdata d, int tag) {
    d.atu = static_cast<uint8_t>(tag);
    st.cdata_add(d);
  }
};

TEST_F(HyoziFixture, PartitionsByClassAndKeepsOrderWithin) {
  Add(Line(10, 10, 20, 20, 0, 0), 1);      // editable inside
  Add(Line(0, 200, 50, 200, 0, 1), 2);     // shown-only outside (above the window)
  Add(Line(0, 200, 50, 200, 0, 0), 3);     // editable outside
  Add(Point(100, 50, 0, 1), 4);            // shown-only inside (on the edge)
  Add(Line(30, 30, 40, 40, 0, 0), 5);      // editable inside, after 1
  Add(Line(5, 5, 6, 6, 0, 2), 6);          // hidden
  Rdata tri = Line(10, 10, 20, 20, 0, 0);
  tri.ztyp = Drsankaku;
  Add(tri, 7);                             // no test of its own: editable outside
  Rdata box = Line(10, 10, 20, 20, 0, 1);
  box.ztyp = DrBox;
  Add(box, 8);                             // shown-only outside
  Sort();
  std::vector<int> order;
  for (const Rdata& d : st.Fdata) order.push_back(d.atu);
  EXPECT_EQ(order, (std::vector<int>{6, 2, 8, 3, 7, 4, 1, 5}));
  EXPECT_EQ(dlg->shown, QStringList{kDone});
}

TEST_F(HyoziFixture, CirclesAndTexts) {
  Add(Arc(50, 150, 80, 0, 0, 1, 0, 0, 0), 1);      // circumference passes through the window
  Add(Arc(50, 50, 1000, 0, 0, 1, 0, 0, 0), 2);     // encloses the whole window
  Add(Arc(500, 500, 10, 0, 0, 1, 0, 0, 0), 3);     // far away
  Add(Arc(50, 50, 10, 0, 0, 1, 0, 0, 0), 4);       // small, well inside
  st.FStrList << "t";
  Add(Text(40, 100.05, 60, 100.05, 0, 0, 0), 5);   // in the lowered text window? no: above
  Add(Text(40, -0.05, 60, -0.05, 0, 0, 0), 6);     // just below, within the 0.1 allowance
  Sort();
  auto inside = [&](int tag) { return IndexOfAtu(tag) >= 3; };  // the three outside come first
  EXPECT_TRUE(inside(1));
  EXPECT_FALSE(inside(2));
  EXPECT_FALSE(inside(3));
  EXPECT_TRUE(inside(4));
  EXPECT_FALSE(inside(5));
  EXPECT_TRUE(inside(6));
}

TEST_F(HyoziFixture, NeverLosesAnElementAndRecounts) {
  test::FillRandom(st, 2000, 9);
  st.FStrList << "x";
  const auto before = Contents(st);
  Sort();
  EXPECT_EQ(st.Fdata.size(), 2000u);
  EXPECT_EQ(Contents(st), before);
  RKazu_Data counts = st.Kazu_Data;
  RRleyson map = st.Fleyson;
  st.glplay_saikochiku();
  for (int g = 0; g < kGroups; ++g)
    for (int l = 0; l < 17; ++l) {
      EXPECT_EQ(counts[g][l].sen, st.Kazu_Data[g][l].sen);
      EXPECT_EQ(counts[g][l].mozi, st.Kazu_Data[g][l].mozi);
    }
  EXPECT_EQ(map, st.Fleyson);
  EXPECT_TRUE(st.FDdata.empty());
}

}  // namespace
}  // namespace kelvo
