// The selection passes: collecting, clearing marks and deleting every selected element as one
// undo step.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Arc;
using test::Indices;
using test::Line;
using test::Point;
using test::Text;

// A store of ten elements: 0 line, 1 text, 2 arc, 3 point, 4 triangle, then lines 5..9 on
// group 1 layer i - 5; elements 0..4 on group 0 layer 0.
struct SelectionFixture : ::testing::Test {
  // Built anew for each test, since the framework makes a fresh fixture object per test.
  Tdrawinp st;
  void SetUp() override {
    st.data_add(Line(0, 0, 10, 10));
    test::AddText(st, "one", 0, 0);
    st.data_add(Arc(5, 5, 2));
    st.data_add(Point(1, 1));
    Rdata tri = Line(0, 0, 1, 1);
    tri.ztyp = Drsankaku;
    st.data_add(tri);
    for (int i = 5; i < 10; ++i) st.data_add(Line(0, i, 10, i, 1, i - 5));
    // The tag starts equal to the index. Deletion and undo move elements about, so later checks
    // identify an element by atu and not by its position.
    for (size_t i = 0; i < st.Fdata.size(); ++i) st.Fdata[i].atu = static_cast<uint8_t>(i);
    // Empties the journal, so that the ten additions above do not count as part of the step a test
    // records. The deletion test relies on this when it expects exactly three journal records.
    st.Dcls();
  }
  void Select(std::initializer_list<int> which) {
    for (int i : which) st.Fdata[i].flg = 1;
  }
};

TEST_F(SelectionFixture, CollectorsFilterByMarkKindAndLayerState) {
  Select({0, 1, 2, 3, 4, 5, 6});
  // 10 is a mark other than 1, so element 7 must stay out of each expected list although it is a
  // line on an editable layer.
  st.Fdata[7].flg = 10;
  st.FRead_Check[LayerIndex(1, 1)] = 1;  // element 6: shown only
  struct Case {
    const char* what;
    // Each collector writes to the same FakasenData2, so the cases also show that a collector
    // replaces the previous result: one that appended would give 0, 5, 0, 1 and so on in the
    // second case.
    void (Tdrawinp::*collect)();
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"selected lines", &Tdrawinp::akasen_data_syutoku2, {0, 5}},
      {"selected, any kind", &Tdrawinp::akaall_data_syutoku, {0, 1, 2, 3, 4, 5}},
      {"selected texts", &Tdrawinp::akamoji_data_syutoku, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (st.*c.collect)();
    EXPECT_EQ(Indices(st.FakasenData2), c.expected);
  }
  st.akasendata2_cls();
  EXPECT_TRUE(st.FakasenData2.empty());
}

TEST_F(SelectionFixture, TextsAreCollectedWhateverTheirMarkOrLayer) {
  // Becomes element 10, on group 3 layer 3, behind the ten of the fixture.
  test::AddText(st, "two", 0, 0, 3, 3);
  st.FRead_Check.fill(0);
  st.moji_data_syutoku();
  EXPECT_EQ(Indices(st.FakasenData2), (std::vector<int32_t>{1, 10}));
}

TEST_F(SelectionFixture, SelectedLineCopiesKeepTheirMark) {
  Select({0, 2, 5});
  // This collector takes whole records into FakasenData, not indices, and unmarks the source lines
  // in the store while the copies stay marked.
  st.akasen_data_syutoku();
  ASSERT_EQ(st.FakasenData.size(), 2u);
  EXPECT_EQ(st.FakasenData[0].atu, 0);
  EXPECT_EQ(st.FakasenData[1].atu, 5);
  EXPECT_EQ(st.FakasenData[0].flg, 1);
  EXPECT_EQ(st.Fdata[0].flg, 0);
  EXPECT_EQ(st.Fdata[5].flg, 0);
  EXPECT_EQ(st.Fdata[2].flg, 1) << "an arc is not taken";
  st.akasendata_cls();
  EXPECT_TRUE(st.FakasenData.empty());
}

TEST_F(SelectionFixture, LinesMeetingASegment) {
  // A selected line is still expected below: the crossing test does not look at the mark.
  Select({5});
  st.FRead_Check[LayerIndex(1, 4)] = 1;  // line 9 not editable
  // The segment runs down x = 10, touching lines 0 and 5..9 at their end points.
  st.sen_atari_hanikei(10, 5, 10, 10);
  EXPECT_EQ(Indices(st.FakasenData2), (std::vector<int32_t>{0, 5, 6, 7, 8}));
}

TEST_F(SelectionFixture, DeselectAllMarksAndLists) {
  Select({0, 1, 2, 3, 4, 6});
  st.Fdata[0].Pflg = 2;
  // Element 7 already carries 10, so it must not be listed as newly deselected.
  st.Fdata[7].flg = 10;
  st.FRead_Check[LayerIndex(1, 1)] = 1;  // element 6
  // The result tells whether a marked element was found. Marks of 1 turn into 10 and Pflg goes
  // back to 0, and the elements of editable layers are listed in FSakugaDatah for redrawing.
  EXPECT_TRUE(st.all_akakesi());
  EXPECT_EQ(Indices(st.FSakugaDatah), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(st.Fdata[0].flg, 10);
  EXPECT_EQ(st.Fdata[0].Pflg, 0);
  EXPECT_EQ(st.Fdata[1].flg, 10);
  EXPECT_EQ(st.Fdata[4].flg, 1) << "a triangle keeps its mark but is listed";
  EXPECT_EQ(st.Fdata[6].flg, 10) << "not editable: mark removed, not listed";
  EXPECT_TRUE(st.all_akakesi()) << "the triangle is still marked";
  // The list is rebuilt by each call. Elements 0 to 3 hold 10 by now, which leaves the triangle
  // alone.
  EXPECT_EQ(Indices(st.FSakugaDatah), std::vector<int32_t>{4});
  Tdrawinp empty;
  EXPECT_FALSE(empty.all_akakesi());
}

TEST_F(SelectionFixture, DeleteSelectedIsOneUndoStep) {
  Select({2, 5, 9});
  // Deletion runs from the highest index down, because the last element fills each hole. Removing
  // 9, then 5 (8 moves in), then 2 (7 moves in) leaves the tags 0, 1, 7, 3, 4, 8, 6.
  st.data_sakuzyo3();
  EXPECT_EQ(st.Fdata.size(), 7u);
  ASSERT_EQ(st.FDdata.size(), 3u);
  EXPECT_EQ(st.FDdata[0].atu, 9);
  EXPECT_EQ(st.FDdata[1].atu, 5);
  EXPECT_EQ(st.FDdata[2].atu, 2);
  for (const Rdata& d : st.FDdata) {
    EXPECT_EQ(d.flg, 0);
    // BDcopy is what makes the undo walker put a record back; BDel would make it remove one.
    EXPECT_EQ(d.UndoTyp, BDcopy);
  }
  test::UndoWalk(st);
  ASSERT_EQ(st.Fdata.size(), 10u);
  std::vector<int> tags;
  for (const Rdata& d : st.Fdata) tags.push_back(d.atu);
  // Undo restores the contents but not the order, so the tags are sorted before they are compared.
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SelectionFixture, DeleteSelectedSkipsLayersThatAreNotEditable) {
  Select({1, 3});
  // Elements 1 and 3 both lie on this layer, so nothing may be deleted and the marks must stay.
  st.FRead_Check[LayerIndex(0, 0)] = 1;
  st.data_sakuzyo3();
  EXPECT_EQ(st.Fdata.size(), 10u);
  EXPECT_TRUE(st.FDdata.empty());
  EXPECT_EQ(st.Fdata[1].flg, 1);
}

TEST_F(SelectionFixture, RefusedDeletionKeepsTheSelection) {
  Select({1, 2});
  st.Fdata[1].s = 999;  // a text whose string went missing: the deletion is refused whole
  // The arc at index 2 is sound and comes first in deletion order. That it survives shows the
  // strings are checked before the first element is removed.
  EXPECT_THROW(st.data_sakuzyo3(), std::out_of_range);
  EXPECT_EQ(st.Fdata.size(), 10u);
  EXPECT_EQ(st.Fdata[1].flg, 1);
  EXPECT_EQ(st.Fdata[2].flg, 1);
}

TEST_F(SelectionFixture, DeletingASelectedTextSavesItsString) {
  Select({1});
  st.data_sakuzyo3();
  // The slot stays in FStrList, so the string indices of other texts remain valid. The string
  // itself moves to FDStrList, where the journal record finds it through Bs.
  EXPECT_EQ(st.FStrList, QStringList{""});
  EXPECT_EQ(st.FDStrList, QStringList{"one"});
  EXPECT_EQ(st.FDdata[0].Bs, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 0);
}

TEST(SelectionSets, RangeMemoryClearsEveryMark) {
  for (int n : {41, 42, 500}) {
    Tdrawinp st;
    test::FillRandom(st, n, 3u + n);
    // FillRandom leaves Pflg alone, so it is set here. Marks and layer states are random, which
    // shows that the clearing regards neither kind nor layer state.
    for (Rdata& d : st.Fdata) d.Pflg = 3;
    st.Hanikioku_Cls();
    for (const Rdata& d : st.Fdata) {
      EXPECT_EQ(d.flg, 0);
      EXPECT_EQ(d.Pflg, 0);
    }
  }
}

}  // namespace
}  // namespace kelvo
