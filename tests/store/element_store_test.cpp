// The element store's adding, deleting, journal and string slots, the file-load validation and
// an undo walker that reads the journal back.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelvo {
namespace {

using test::AddText;
using test::Line;
using test::Point;
using test::Text;

// Tags elements so that tests can tell them apart after they moved.
Rdata Tagged(int tag) {
  Rdata d = Line(tag, 0, tag + 1, 0);
  d.atu = static_cast<uint8_t>(tag);
  return d;
}

std::vector<int> Tags(const Tdrawinp& st) {
  std::vector<int> out;
  for (const Rdata& d : st.Fdata) out.push_back(d.atu);
  return out;
}

TEST(ElementStore, NewStoreIsEmptyAndEditable) {
  Tdrawinp st;
  EXPECT_TRUE(st.Fdata.empty());
  EXPECT_TRUE(st.FDdata.empty());
  for (uint8_t s : st.FRead_Check) EXPECT_EQ(s, 2);
  for (uint8_t e : st.Fleyson) EXPECT_EQ(e, 0);
}

TEST(ElementStore, AddingOperationsDifferInDisplaySetJournalAndUndoKind) {
  struct Case {
    const char* what;
    void (*add)(Tdrawinp&, const Rdata&);
    bool inDisplaySet, journalled;
    Blocktype storedUndo;
  };
  const Case cases[] = {
      {"data_add", [](Tdrawinp& st, const Rdata& d) { st.data_add(d); }, true, true, BDel},
      {"cdata_add", [](Tdrawinp& st, const Rdata& d) { st.cdata_add(d, 1); }, false, true, BNO},
      {"Filedata_add", [](Tdrawinp& st, const Rdata& d) { st.Filedata_add(d); }, false, false, BNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tdrawinp st;
    Rdata d = Line(0, 0, 1, 1, 3, 4);
    d.UndoTyp = BNO;
    c.add(st, d);
    ASSERT_EQ(st.Fdata.size(), 1u);
    EXPECT_EQ(st.Fdata[0].UndoTyp, c.storedUndo);
    EXPECT_EQ(st.FSakugaData.size(), c.inDisplaySet ? 1u : 0u);
    ASSERT_EQ(st.FDdata.size(), c.journalled ? 1u : 0u);
    if (c.journalled) {
      EXPECT_EQ(st.FDdata[0].UndoTyp, BDel);
    }
    EXPECT_EQ(st.Kazu_Data[3][4].sen, 1);
    EXPECT_EQ(st.Kazu_Data[3][4].mozi, 0);
  }
}

// Adding an element of the store itself again (a copy in place) must survive the list growing.
TEST(ElementStore, AddingAnElementOfTheStoreItself) {
  Tdrawinp st;
  AddText(st, "a");
  for (int i = 0; i < 40; ++i) {
    st.data_add(st.Fdata[0]);
    st.cdata_add(st.Fdata[0]);
    st.Filedata_add(st.Fdata[0]);
    st.undodata_add(st.FDdata[0]);
  }
  EXPECT_EQ(st.Fdata.size(), 161u);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 121);
  EXPECT_EQ(st.FDStrList.size(), 81);
}

TEST(ElementStore, AddingATextJournalsItsString) {
  Tdrawinp st;
  st.FStrList << "a" << "b";
  st.data_add(Text(0, 0, 1, 0, 1, 2, 5));
  EXPECT_EQ(st.Kazu_Data[2][5].mozi, 1);
  ASSERT_EQ(st.FDStrList, QStringList{"b"});
  EXPECT_EQ(st.FDdata[0].Bs, 0);
  st.Dcls();
  EXPECT_TRUE(st.FDdata.empty());
  EXPECT_TRUE(st.FDStrList.isEmpty());
  EXPECT_EQ(st.FStrList, (QStringList{"a", "b"})) << "the drawing's strings stay";
}

TEST(ElementStore, DeletionMovesTheLastElementIntoTheFreedPlace) {
  struct Case {
    int n, del;
    std::vector<int> after;
  };
  const Case cases[] = {
      {5, 1, {0, 4, 2, 3}},
      {5, 4, {0, 1, 2, 3}},  // the last: nothing moves
      {5, 0, {4, 1, 2, 3}},
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.del);
    Tdrawinp st;
    for (int i = 0; i < c.n; ++i) st.data_add(Tagged(i));
    st.Dcls();
    st.data_del(c.del);
    EXPECT_EQ(Tags(st), c.after);
    ASSERT_EQ(st.FDdata.size(), 1u);
    EXPECT_EQ(st.FDdata[0].atu, c.del);
    EXPECT_EQ(st.FDdata[0].UndoTyp, BDcopy);
    EXPECT_EQ(st.Kazu_Data[0][0].sen, c.n - 1);
  }
}

TEST(ElementStore, BatchDeletionDeletesExactlyTheGivenElements) {
  // Mixed kinds at the indices to delete, and given in any order.
  for (const std::vector<int32_t>& del : {std::vector<int32_t>{2, 5, 9}, {9, 2, 5, 5}}) {
    Tdrawinp st;
    for (int i = 0; i < 10; ++i) {
      if (i == 5) {
        st.FStrList << "five";
        Rdata t = Text(0, 0, 1, 0, 0);
        t.atu = 5;
        st.data_add(t);
      } else {
        st.data_add(Tagged(i));
      }
    }
    st.Dcls();
    st.data_sakuzyo(del);
    std::vector<int> left = Tags(st);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int>{0, 1, 3, 4, 6, 7, 8}));
    ASSERT_EQ(st.FDdata.size(), 3u);
    EXPECT_EQ(st.FDdata[0].atu, 9);  // highest first
    EXPECT_EQ(st.FDdata[1].atu, 5);
    EXPECT_EQ(st.FDdata[2].atu, 2);
    EXPECT_EQ(st.FStrList, QStringList{""});
    EXPECT_EQ(st.Fleyson[LeysonIndex(0, 0)], 1) << "content map recomputed";
  }
}

TEST(ElementStore, DeletingATextEmptiesItsSlotAndKeepsTheString) {
  Tdrawinp st;
  AddText(st, "keep");
  AddText(st, "gone");
  st.Dcls();
  st.data_del(1);
  EXPECT_EQ(st.FStrList, (QStringList{"keep", ""})) << "slot emptied, not removed";
  ASSERT_EQ(st.FDStrList, QStringList{"gone"});
  EXPECT_EQ(st.FDdata[0].Bs, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 1);
}

TEST(ElementStore, CallerErrorsThrowAndChangeNothing) {
  struct Case {
    const char* what;
    void (*act)(Tdrawinp&);
  };
  const Case cases[] = {
      {"data_del past the end", [](Tdrawinp& st) { st.data_del(3); }},
      {"data_del negative", [](Tdrawinp& st) { st.data_del(-1); }},
      {"data_sakuzyo with one bad index", [](Tdrawinp& st) { st.data_sakuzyo({0, 1, 7}); }},
      {"undodata_del past the end", [](Tdrawinp& st) { st.undodata_del(3); }},
      {"text whose string is missing", [](Tdrawinp& st) { st.data_add(Text(0, 0, 1, 0, 5)); }},
      {"group 16", [](Tdrawinp& st) { st.data_add(Line(0, 0, 1, 1, 16, 0)); }},
      {"layer 200", [](Tdrawinp& st) { st.cdata_add(Line(0, 0, 1, 1, 0, 200)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tdrawinp st;
    for (int i = 0; i < 3; ++i) st.data_add(Tagged(i));
    st.Dcls();
    EXPECT_THROW(c.act(st), std::out_of_range);
    EXPECT_EQ(Tags(st), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(st.FDdata.empty());
    EXPECT_EQ(st.FSakugaData.size(), 3u);
    EXPECT_EQ(st.Kazu_Data[0][0].sen, 3);
  }
}

TEST(ElementStore, FileAddDropsInvalidLinesAndRefusesRecordsOutsideTheTables) {
  struct Case {
    const char* what;
    Rdata rec;
    bool added, reported;
  };
  auto with = [](Rdata d, auto set) {
    set(d);
    return d;
  };
  const Rdata line = Line(0, 0, 1, 1);
  const Rdata text = Text(0, 0, 1, 0, 0);
  const Case cases[] = {
      {"line typ 0", with(line, [](Rdata& d) { d.typ = 0; }), false, false},
      {"line typ 10", with(line, [](Rdata& d) { d.typ = 10; }), false, false},
      {"line col 0", with(line, [](Rdata& d) { d.col = 0; }), false, false},
      {"line col 11", with(line, [](Rdata& d) { d.col = 11; }), false, false},
      {"arc col 11", with(test::Arc(0, 0, 1), [](Rdata& d) { d.col = 11; }), false, false},
      {"point col 0", with(Point(0, 0), [](Rdata& d) { d.col = 0; }), false, false},
      {"point with typ 0", with(Point(0, 0), [](Rdata& d) { d.typ = 0; }), true, false},
      {"line typ 9 col 10", with(line, [](Rdata& d) { d.typ = 9, d.col = 10; }), true, false},
      {"text any typ and col", with(text, [](Rdata& d) { d.typ = 200, d.col = 0; }), true, false},
      {"box with col 0", with(line, [](Rdata& d) { d.ztyp = DrBox, d.col = 0; }), true, false},
      {"group 16", with(line, [](Rdata& d) { d.glp = 16; }), false, true},
      {"layer 255", with(Point(0, 0), [](Rdata& d) { d.lay = 255; }), false, true},
      {"text style 61", with(text, [](Rdata& d) { d.no = 61; }), false, true},
      {"text style 60", with(text, [](Rdata& d) { d.no = 60; }), true, false},
      {"text string -1", with(text, [](Rdata& d) { d.s = -1; }), false, true},
  };
  // One record at a time, and a whole list taken over by an empty store.
  for (const bool adopt : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (adopt ? " (adopted)" : ""));
      ScopedScriptedDialogs dlg;
      Tdrawinp st;
      st.FStrList << "s0";
      if (adopt) {
        st.Filedata_adopt({c.rec});
      } else {
        st.Filedata_add(c.rec);
      }
      EXPECT_EQ(st.Fdata.size(), c.added ? 1u : 0u);
      EXPECT_EQ(st.Kazu_Data[0][0].sen + st.Kazu_Data[0][0].mozi, c.added && c.rec.glp == 0 && c.rec.lay == 0 ? 1 : 0);
      EXPECT_TRUE(st.FDdata.empty());
      EXPECT_TRUE(st.FSakugaData.empty());
      st.Filedata_err_del();
      EXPECT_EQ(dlg->shown.size(), c.reported ? 1 : 0);
      if (c.reported) {
        EXPECT_EQ(dlg->shown[0], QStringLiteral("不正な文字要素(1)個を削除しました"));
      }
    }
  }
}

// A large list taken over whole gives the store of the same records added one by one (the
// refused and dropped ones left out, the same counts), and holds room for a copy of all of it:
// copying every element into the drawing then neither moves the records nor changes the result.
TEST(ElementStore, AdoptedLargeListMatchesRecordsAddedOneByOneAndTakesACopyInPlace) {
  constexpr int kRecords = 60000;  // past the size where the list is given room ahead
  std::vector<Rdata> records;
  for (int i = 0; i < kRecords; ++i) {
    Rdata d = i % 3 == 0 ? Point(i, 1, i % 16, i % 16) : Line(i, 0, i, 2, i % 16, (i / 16) % 16);
    if (i % 997 == 0) d.glp = 16;  // refused
    if (i % 1009 == 0) d.col = 0;  // dropped
    records.push_back(d);
  }
  ScopedScriptedDialogs dlg;
  Tdrawinp adopted, added;
  adopted.Filedata_adopt(std::vector<Rdata>(records));
  for (const Rdata& d : records) added.Filedata_add(d);
  test::ExpectSameRecords(adopted, added);
  EXPECT_EQ(adopted.FileRejected, added.FileRejected);
  const Rdata* before = adopted.Fdata.data();
  for (Tdrawinp* st : {&adopted, &added}) {
    st->cdata_add_shaped(st->Fdata, [](Rdata& c) {
      c.x1 += 5;
      return true;
    });
  }
  EXPECT_EQ(adopted.Fdata.data(), before);
  test::ExpectSameRecords(adopted, added);
}

// The clean-up after a load answers from the string indices the file checks saw only while the
// elements have not changed otherwise: a text given another index after the adoption, or added by
// the file checks later, is judged by its own.
TEST(ElementStore, LoadCleanUpSeesTextsChangedOrAddedAfterTheAdoption) {
  struct Case {
    const char* what;
    void (*after)(Tdrawinp&);
    std::vector<int32_t> strings;  // of the texts left, in order
    int reported;
  };
  const Case cases[] = {
      {"nothing changed", [](Tdrawinp&) {}, {0, 1}, 0},
      {"a text's index changed", [](Tdrawinp& st) { st.Fdata[1].s = 7; }, {0}, 1},
      {"a text past the strings added by a file", [](Tdrawinp& st) { st.Filedata_add(Text(0, 0, 1, 0, 5, 1, 2)); }, {0, 1}, 1},
      {"a text on a string appended later", [](Tdrawinp& st) {
         st.FStrList << "c";
         st.Filedata_add(Text(0, 0, 1, 0, 2, 1, 2));
       }, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedDialogs dlg;
    Tdrawinp st;
    st.Filedata_adopt({Text(0, 0, 1, 0, 0, 1, 2), Text(0, 0, 1, 0, 1, 1, 2)});
    st.FStrList << "a" << "b";
    c.after(st);
    st.Filedata_err_del();
    std::vector<int32_t> strings;
    for (const Rdata& d : st.Fdata) strings.push_back(d.s);
    EXPECT_EQ(strings, c.strings);
    EXPECT_EQ(st.Kazu_Data[1][2].mozi, static_cast<int32_t>(c.strings.size()));
    EXPECT_EQ(dlg->shown.size(), c.reported ? 1 : 0);
  }
}

TEST(ElementStore, LoadRemovesTextsWithoutAStringKeepingTheOrder) {
  ScopedScriptedDialogs dlg;
  Tdrawinp st;
  // As the native reader does: elements first, strings after.
  st.Filedata_add(Tagged(0));
  Rdata t1 = Text(0, 0, 1, 0, 0, 1, 2);
  t1.atu = 1;
  Rdata bad1 = Text(0, 0, 1, 0, 5, 1, 2);
  bad1.atu = 2;
  Rdata t2 = Text(0, 0, 1, 0, 1, 1, 2);
  t2.atu = 3;
  Rdata bad2 = Text(0, 0, 1, 0, 2, 1, 2);
  bad2.atu = 4;
  for (const Rdata& d : {t1, bad1, t2, bad2}) st.Filedata_add(d);
  st.Filedata_add(Tagged(5));
  st.FStrList << "a" << "b";
  EXPECT_EQ(st.Kazu_Data[1][2].mozi, 4);

  st.Filedata_err_del();
  EXPECT_EQ(Tags(st), (std::vector<int>{0, 1, 3, 5}));
  EXPECT_EQ(st.Kazu_Data[1][2].mozi, 2);
  EXPECT_EQ(dlg->shown, QStringList{QStringLiteral("不正な文字要素(2)個を削除しました")});

  dlg->shown.clear();
  st.Filedata_err_del();
  EXPECT_TRUE(dlg->shown.isEmpty()) << "nothing removed, nothing shown";
}

TEST(ElementStore, AllClearResetsTablesButKeepsTheRangeSet) {
  Tdrawinp st;
  AddText(st, "x", 0, 0, 3, 3);
  st.data_add(Line(0, 0, 1, 1, 3, 3));
  st.FRead_Check[LayerIndex(3, 3)] = 0;
  st.senmozikaku();
  st.FSakugaDatah.push_back({0});
  st.CopyData_cls();
  st.FCopydata.push_back(Line(0, 0, 1, 1));
  st.All_clear();
  EXPECT_TRUE(st.Fdata.empty());
  EXPECT_TRUE(st.FDdata.empty());
  EXPECT_TRUE(st.FCopydata.empty());
  EXPECT_TRUE(st.FStrList.isEmpty());
  EXPECT_TRUE(st.FSakugaData.empty());
  EXPECT_EQ(st.FSakugaDatah.size(), 1u);
  for (uint8_t s : st.FRead_Check) EXPECT_EQ(s, 2);
  for (uint8_t e : st.Fleyson) EXPECT_EQ(e, 0);
  EXPECT_EQ(st.Kazu_Data[3][3].sen, 0);
  EXPECT_EQ(st.Kazu_Data[3][3].mozi, 0);
}

TEST(ElementStore, ClsEmptiesTheDrawingButKeepsLayerStatesAndCopyBuffer) {
  Tdrawinp st;
  AddText(st, "x");
  st.FRead_Check[5] = 1;
  st.FCopydata.push_back(Line(0, 0, 1, 1));
  st.cls();
  EXPECT_TRUE(st.Fdata.empty());
  EXPECT_TRUE(st.FStrList.isEmpty());
  EXPECT_TRUE(st.FDdata.empty());
  EXPECT_EQ(st.FRead_Check[5], 1);
  EXPECT_EQ(st.FCopydata.size(), 1u);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 0);
}

TEST(ElementStore, JournalRecordRemovalSwapsWithTheLast) {
  Tdrawinp st;
  for (int i = 0; i < 3; ++i) st.Ddata_add(Tagged(i));
  st.Ddata_del(5);
  st.Ddata_del(-1);
  ASSERT_EQ(st.FDdata.size(), 3u);
  st.Ddata_del(0);
  ASSERT_EQ(st.FDdata.size(), 2u);
  EXPECT_EQ(st.FDdata[0].atu, 2);
  EXPECT_EQ(st.FDdata[1].atu, 1);
}

// One step deletes A (a text) and B and adds C (a text); undo and redo walk the journal.
TEST(ElementStore, UndoWalkerUndoesAndRedoesAStep) {
  Tdrawinp st;
  st.data_add(Tagged(0));
  AddText(st, "A");  // index 1, slot 0
  st.Fdata.back().atu = 10;
  st.data_add(Tagged(11));  // B, index 2
  st.data_add(Tagged(3));
  const std::vector<int> before = {0, 10, 11, 3};
  ASSERT_EQ(Tags(st), before);

  st.Dcls();
  st.data_sakuzyo({1, 2});
  st.FStrList << "C";
  Rdata c = Text(5, 5, 9, 5, 1);
  c.atu = 12;
  st.data_add(c);
  ASSERT_EQ(Tags(st), (std::vector<int>{0, 3, 12}));
  ASSERT_EQ(st.FStrList, (QStringList{"", "C"}));
  const auto counted = [&] { return std::pair(st.Kazu_Data[0][0].sen, st.Kazu_Data[0][0].mozi); };
  ASSERT_EQ(counted(), std::pair(2, 1));

  test::UndoWalk(st);  // undo
  EXPECT_EQ(Tags(st), (std::vector<int>{0, 3, 10, 11}));
  EXPECT_EQ(st.FStrList, (QStringList{"A", ""}));
  EXPECT_EQ(st.Fdata[2].s, 0) << "A keeps its slot";
  EXPECT_EQ(counted(), std::pair(3, 1));

  test::UndoWalk(st);  // redo
  EXPECT_EQ(Tags(st), (std::vector<int>{0, 3, 12}));
  EXPECT_EQ(st.FStrList, (QStringList{"", "C"}));
  EXPECT_EQ(counted(), std::pair(2, 1));

  test::UndoWalk(st);  // undo again
  EXPECT_EQ(Tags(st), (std::vector<int>{0, 3, 10, 11}));
  EXPECT_EQ(st.FStrList, (QStringList{"A", ""}));
  EXPECT_EQ(counted(), std::pair(3, 1));
}

}  // namespace
}  // namespace kelvo
