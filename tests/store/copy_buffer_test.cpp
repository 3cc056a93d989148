// Filling the copy buffer from the selection or a whole group or layer, its colour rule, and
// rescaling groups and the buffer.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

TEST(Copydata, ShortLinesNeverEnterAndTheColourRule) {
  Tdrawinp st;
  st.Copydata_add(Line(0, 0, 0.9e-5, 0), 0);
  EXPECT_TRUE(st.FCopydata.empty());
  st.Copydata_add(Line(0, 0, 1e-5, 0), 0);
  ASSERT_EQ(st.FCopydata.size(), 1u);
  EXPECT_EQ(st.FCopydata[0].col, 1);

  struct Case {
    Rdata d;
    uint8_t sencol, want;
  } cases[] = {
      {Line(0, 0, 1, 1), 7, 7},  {Arc(0, 0, 1), 10, 10}, {Point(0, 0), 0, 1},
      {Text(0, 0, 1, 0, 0), 7, 5}, {Line(0, 0, 1, 1), 200, 5}, {Line(0, 0, 1, 1), 11, 5},
  };
  for (Case& c : cases) {
    c.d.col = 5;
    Tdrawinp b;
    b.Copydata_add(c.d, c.sencol);
    ASSERT_EQ(b.FCopydata.size(), 1u);
    EXPECT_EQ(b.FCopydata[0].col, c.want);
  }
}

// Taking a whole list into the buffer leaves what adding its records one by one leaves: the same
// records in the same order, short lines left out, the colour rule applied, into an empty buffer
// and after records already there.
TEST(Copydata, AdoptingAListAddsAsTheLoopDoes) {
  const std::vector<Rdata> list = {Line(0, 0, 1, 1), Line(2, 2, 2, 2.5e-6), Arc(1, 1, 2), Point(3, 4),
                                   Text(0, 0, 1, 0, 0), Line(5, 5, 5.5, 5), Line(0, 0, 0, 0)};
  for (const uint8_t sencol : {uint8_t(0), uint8_t(7), uint8_t(200)}) {
    for (const bool before : {false, true}) {
      Tdrawinp loop, adopt;
      if (before) {
        loop.Copydata_add(Point(9, 9), 3);
        adopt.Copydata_add(Point(9, 9), 3);
      }
      for (const Rdata& d : list) loop.Copydata_add(d, sencol);
      std::vector<Rdata> taken = list;
      adopt.Copydata_adopt(std::move(taken), sencol);
      ASSERT_EQ(adopt.FCopydata.size(), loop.FCopydata.size()) << int(sencol) << " " << before;
      for (size_t i = 0; i < loop.FCopydata.size(); ++i)
        EXPECT_EQ(SerializeRdata(adopt.FCopydata[i]), SerializeRdata(loop.FCopydata[i])) << i;
      EXPECT_TRUE(taken.empty());
    }
  }
}

// An emptied buffer keeps its room; the next buffer filled into it is the one a buffer given
// back (as it was emptied before) takes, byte for byte, strings too.
TEST(CopyAdd, AnEmptiedBufferKeepsItsRoomAndFillsAsAFreshOne) {
  Tdrawinp roomy, fresh;
  test::FillRandom(roomy, 400, 41, false);
  test::FillRandom(fresh, 400, 41, false);
  for (Tdrawinp* st : {&roomy, &fresh}) {
    for (size_t i = 0; i < st->Fdata.size(); ++i) st->Fdata[i].flg = 1;
    st->Copy_add(3, 4);
  }
  const size_t filled = roomy.FCopydata.size();
  ASSERT_GT(filled, 250u);
  roomy.CopyData_cls();
  TRdata().swap(fresh.FCopydata);
  EXPECT_TRUE(roomy.FCopydata.empty());
  EXPECT_GE(roomy.FCopydata.capacity(), filled);
  for (Tdrawinp* st : {&roomy, &fresh}) {
    for (size_t i = 0; i < st->Fdata.size(); i += 2) st->Fdata[i].flg = 0;
    st->Copy_add(-7, 2);
  }
  EXPECT_TRUE(test::SameBytes(roomy.FCopydata, fresh.FCopydata));
  EXPECT_EQ(roomy.FDDStrList, fresh.FDDStrList);
}

TEST(CopyAdd, CopiesSelectedEditableElementsShifted) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 10, 0));
  st.FStrList << "shared";
  st.data_add(Text(1, 1, 5, 1, 0));
  st.data_add(Text(2, 2, 6, 2, 0));  // the same string slot
  st.data_add(Arc(3, 3, 7));
  Rdata p = Point(4, 4);
  p.tkakudo = 33;
  st.data_add(p);
  st.data_add(Line(0, 5, 10, 5, 1, 1));  // selected, but on a shown-only layer
  st.data_add(Line(0, 6, 10, 6));        // editable, not selected
  st.data_add(Line(0, 0, 0, 0.000001));  // selected, too short to copy
  st.Fdata[0].sflg10 = 9;
  for (int i : {0, 1, 2, 3, 4, 5, 7}) st.Fdata[i].flg = 1;
  st.FRead_Check[LayerIndex(1, 1)] = 1;
  st.Copy_add(100, 200);
  ASSERT_EQ(st.FCopydata.size(), 5u);
  EXPECT_EQ(st.FCopydata[0].x1, 100);
  EXPECT_EQ(st.FCopydata[0].y2, 200);
  EXPECT_EQ(st.FCopydata[0].sflg10, 0);
  EXPECT_EQ(st.FCopydata[0].flg, 0);
  EXPECT_EQ(st.FDDStrList, (QStringList{"shared", "shared"}));
  EXPECT_EQ(st.FCopydata[1].s, 0);
  EXPECT_EQ(st.FCopydata[2].s, 1);
  EXPECT_EQ(st.FCopydata[2].mx2, 106);
  EXPECT_EQ(st.FCopydata[3].ex1, 103);
  EXPECT_EQ(st.FCopydata[3].r, 7);
  EXPECT_EQ(st.FCopydata[4].ty1, 204);
  EXPECT_EQ(st.FCopydata[4].tkakudo, 33);
  EXPECT_TRUE(st.FakasenData2.empty());
  EXPECT_EQ(st.Fdata[0].flg, 1);  // the sources stay selected

  Tdrawinp none;
  none.data_add(Line(0, 0, 1, 1));
  none.Copy_add(0, 0);
  EXPECT_TRUE(none.FCopydata.empty());
  EXPECT_TRUE(none.FakasenData2.empty());
}

TEST(AllGlLayCopyadd, CopyAndSwapModes) {
  auto build = [](Tdrawinp& st) {
    st.data_add(Line(0, 0, 1, 1, 2, 3));
    st.data_add(Line(0, 0, 1, 2, 2, 4));
    st.data_add(Line(0, 0, 1, 3, 5, 3));
    st.FStrList << "s";
    st.data_add(Text(0, 0, 1, 0, 0, 7, 0));
    for (auto& s : st.FRead_Check) s = 0;
  };
  struct Case {
    bool gl;
    uint8_t mae, maeLay, typ, ato, atoLay;
    std::vector<std::pair<int, int>> want;  // group, layer of the copies in order
  } cases[] = {
      {true, 2, 0, 0, 0, 0, {{2, 3}, {2, 4}}},
      {false, 2, 4, 0, 0, 0, {{2, 4}}},
      {true, 2, 0, 1, 5, 0, {{5, 3}, {5, 4}, {2, 3}}},
      {false, 2, 3, 1, 0, 4, {{2, 4}, {2, 3}}},
  };
  for (const Case& c : cases) {
    Tdrawinp st;
    build(st);
    st.All_GlLay_Copyadd(c.gl, c.mae, c.maeLay, c.typ, c.ato, c.atoLay);
    ASSERT_EQ(st.FCopydata.size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(st.FCopydata[i].glp, c.want[i].first);
      EXPECT_EQ(st.FCopydata[i].lay, c.want[i].second);
      EXPECT_EQ(st.FCopydata[i].flg, 0);
    }
    // Every group and layer that holds an element is editable now, matched or not.
    for (const Rdata& d : st.Fdata) EXPECT_EQ(st.FRead_Check[LayerIndex(d.glp, d.lay)], 2);
    EXPECT_EQ(st.FRead_Check[LayerIndex(0, 0)], 0);
  }
  Tdrawinp texts;
  build(texts);
  texts.All_GlLay_Copyadd(true, 7, 0, 0, 0, 0);
  ASSERT_EQ(texts.FCopydata.size(), 1u);
  EXPECT_EQ(texts.FDDStrList, QStringList{"s"});
  EXPECT_EQ(texts.Fdata[3].flg, 1);
}

TEST(ScaleHen, ScalesOneGroupEverywhere) {
  Tdrawinp st;
  st.data_add(Line(1, 2, 3, 4, 1));
  st.FStrList << "t";
  Rdata t = Text(1, 1, 2, 1, 0, 1);
  t.m_h = 35;
  st.data_add(t);
  st.data_add(Point(5, 5, 2));
  st.Fironuri = {Rironuri{1, 1, 0, 1, 13}, Rironuri{1, 1, 1, 2, 13}};
  st.MyBitMapData[0].FileName = "x.png";
  st.MyBitMapData[0].glp = 1;
  st.MyBitMapData[0].x2 = 3;
  st.MyBitMapData[1].glp = 1;  // no file: left alone
  st.MyBitMapData[1].x2 = 3;
  st.FCopydata = {Arc(1, 1, 1, 0, 0, 1, 0, 1), Point(1, 1, 2)};
  st.Scale_Hen(1, 0, 2);
  EXPECT_EQ(st.Fdata[0].y2, 8);
  EXPECT_EQ(st.Fdata[1].mx2, 4);
  EXPECT_EQ(st.Fdata[1].m_h, 35);
  EXPECT_EQ(st.Fdata[2].tx1, 5);
  EXPECT_EQ(st.Fironuri[0].x, 2);
  EXPECT_EQ(st.Fironuri[1].x, 1);
  EXPECT_EQ(st.MyBitMapData[0].x2, 6);
  EXPECT_EQ(st.MyBitMapData[1].x2, 3);
  EXPECT_EQ(st.FCopydata[0].r, 2);
  EXPECT_EQ(st.FCopydata[1].tx1, 1);
  st.Scale_Hen(1, 1, 2);
  EXPECT_EQ(st.FCopydata[1].tx1, 2);  // the whole buffer
  EXPECT_TRUE(st.FDdata.size() == 3u);  // not journalled
}

TEST(ScaleCopydataHen, ConvertsToTheTargetGroupsScale) {
  Tdrawinp st;
  Rdata l = Line(1, 2, 3, 4, 3);
  l.sflg10 = 7, l.sflg11 = 7;
  st.FCopydata = {l, Point(10, 10, 5)};
  TRScale from{}, to{};
  from.fill(1), to.fill(1);
  st.ScaleCopydata_Hen(0, 1, from, to);
  EXPECT_EQ(st.FCopydata[0].x2, 3);
  EXPECT_EQ(st.FCopydata[0].sflg10, 0);
  EXPECT_EQ(st.FCopydata[0].sflg11, 0);
  from[5] = 100, to[2] = 50;
  st.ScaleCopydata_Hen(2, 0, from, to);
  EXPECT_EQ(st.FCopydata[1].tx1, 20);
  EXPECT_EQ(st.FCopydata[0].x2, 0.06);
  // A target scale of zero would make infinities of every coordinate.
  to[4] = 0;
  st.ScaleCopydata_Hen(4, 0, from, to);
  EXPECT_EQ(st.FCopydata[1].tx1, 20);
}

}  // namespace
}  // namespace kelvo
