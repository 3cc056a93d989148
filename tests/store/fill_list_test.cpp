// The colour-fill list: chaining closed boundaries from the fill layers and picking the
// boundaries that meet the view window.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;

void Rect(Tdrawinp& st, double x1, double y1, double x2, double y2, int g = 0, int l = 14) {
  st.data_add(Line(x1, y1, x2, y1, g, l));
  st.data_add(Line(x2, y1, x2, y2, g, l));
  st.data_add(Line(x2, y2, x1, y2, g, l));
  st.data_add(Line(x1, y2, x1, y1, g, l));
}

// The closing mark (no) of every vertex of the fill list, in order.
std::vector<int> Marks(const Tdrawinp& st) {
  std::vector<int> out;
  for (const Rironuri& v : st.Fironuri) out.push_back(v.no);
  return out;
}

int Boundaries(const Tdrawinp& st) {
  const std::vector<int> marks = Marks(st);
  return static_cast<int>(std::count(marks.begin(), marks.end(), 1));
}

// The group and layer of every vertex, in order.
std::vector<std::pair<int, int>> Layers(const Tdrawinp& st) {
  std::vector<std::pair<int, int>> out;
  for (const Rironuri& v : st.Fironuri) out.emplace_back(v.glp, v.lay);
  return out;
}

using XY = std::pair<double, double>;
XY Vertex(const Tdrawinp& st, size_t i) { return {st.Fironuri[i].x, st.Fironuri[i].y}; }

TEST(FillList, RectangleGivesOneClosedBoundary) {
  Tdrawinp st;
  Rect(st, 10, 10, 20, 30);
  st.iro_out();
  ASSERT_EQ(Marks(st), (std::vector<int>{0, 0, 0, 0, 1}));
  // The chain starts with the last segment and closes on its first point.
  EXPECT_EQ(Vertex(st, 0), XY(10, 30));
  EXPECT_EQ(Vertex(st, 4), XY(10, 30));
}

TEST(FillList, FullCircleGivesFiftyOneEntries) {
  Tdrawinp st;
  st.data_add(Arc(100, 50, 10, 0, 0, 1, 0, 0, 13));
  st.iro_out();
  ASSERT_EQ(st.Fironuri.size(), 51u);
  auto at = [](int i, double& x, double& y) {
    const double a = (i * 360.0 / 50) * 0.017453292519943295;
    x = 100 + 10 * std::cos(a), y = 50 + 10 * std::sin(a);
  };
  double x, y;
  at(49, x, y);
  EXPECT_NEAR(st.Fironuri[0].x, x, 1e-12);
  EXPECT_NEAR(st.Fironuri[0].y, y, 1e-12);
  EXPECT_NEAR(st.Fironuri[50].x, x, 1e-12);
  EXPECT_EQ(st.Fironuri[50].no, 1);
  at(50, x, y);
  EXPECT_NEAR(st.Fironuri[1].x, x, 1e-12);
  EXPECT_NEAR(st.Fironuri[1].y, y, 1e-12);
}

TEST(FillList, WhatGivesNoBoundary) {
  struct Case {
    const char* what;
    void (*build)(Tdrawinp&);
  } cases[] = {
      {"open polyline",
       [](Tdrawinp& st) {
         st.data_add(Line(0, 0, 10, 0, 0, 14));
         st.data_add(Line(10, 0, 10, 10, 0, 14));
         st.data_add(Line(10, 10, 0, 10, 0, 14));
       }},
      {"layer 12", [](Tdrawinp& st) { Rect(st, 1, 1, 5, 5, 0, 12); }},
      {"hidden layer",
       [](Tdrawinp& st) {
         Rect(st, 1, 1, 5, 5, 2, 15);
         st.FRead_Check[LayerIndex(2, 15)] = 0;
       }},
      {"group taken out of the fills",
       [](Tdrawinp& st) {
         Rect(st, 1, 1, 5, 5, 3, 13);
         st.ironuri_Typ[3] = 2;
       }},
      {"texts and points",
       [](Tdrawinp& st) {
         test::AddText(st, "t", 0, 0, 0, 14);
         st.data_add(Point(0, 0, 0, 14));
       }},
      {"a lone segment whose ends meet", [](Tdrawinp& st) { st.data_add(Line(3, 3, 3.0005, 3, 0, 14)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tdrawinp st;
    c.build(st);
    st.iro_out();
    EXPECT_TRUE(st.Fironuri.empty());
  }
}

TEST(FillList, ShownOnlyLayersCountAndMixedSegmentsChainIntoOne) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 10, 0, 1, 13));
  st.data_add(Line(10, 0, 10, 10, 2, 14));
  st.data_add(Line(10, 10, 0, 0, 3, 15));
  st.FRead_Check[LayerIndex(3, 15)] = 1;
  st.iro_out();
  // Started with the last segment (group 3) ending at the origin, then the first segment
  // (group 1), which meets that end, then the second (group 2), which closes the chain.
  EXPECT_EQ(Layers(st), (std::vector<std::pair<int, int>>{{3, 15}, {3, 15}, {1, 13}, {2, 14}}));
  EXPECT_EQ(Marks(st), (std::vector<int>{0, 0, 0, 1}));
}

TEST(FillList, VerticesAtTheSheetOriginAreKept) {
  // Two frames sharing the origin corner: every corner stays and each frame ends with its own
  // closing vertex, so the two fills stay apart.
  Tdrawinp st;
  Rect(st, 0, 0, 10, 10);
  Rect(st, 0, 0, -10, -10);
  st.iro_out();
  EXPECT_EQ(Marks(st), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  int origins = 0;
  for (size_t i = 0; i < st.Fironuri.size(); ++i) origins += Vertex(st, i) == XY(0, 0);
  EXPECT_GE(origins, 2);
}

TEST(FillList, ThreeSegmentsAtOnePointLeaveTheSpareForALaterChain) {
  Tdrawinp st;
  Rect(st, 0, 0, 10, 10);
  st.data_add(Line(10, 10, 20, 20, 0, 14));  // a spur off a corner, found first from the end
  st.iro_out();
  // The spur starts the first chain, which cannot close; the rectangle's segments still close.
  EXPECT_LE(Boundaries(st), 1);
  for (size_t i = 0; i < st.Fironuri.size(); ++i) EXPECT_LE(std::fabs(st.Fironuri[i].x), 20);
}

TEST(FillList, SlicedScanKeepsStoreOrder) {
  for (int rects : {10, 11}) {  // 40 elements on the calling thread, 44 in four slices
    Tdrawinp st;
    for (int i = 0; i < rects; ++i) Rect(st, i * 100, 0, i * 100 + 50, 50, i % 16, 13 + i % 3);
    st.iro_out();
    ASSERT_EQ(st.Fironuri.size(), static_cast<size_t>(rects) * 5);
    // The last rectangle is chained first.
    for (int k = 0; k < rects; ++k) EXPECT_EQ(st.Fironuri[k * 5].x, (rects - 1 - k) * 100.0);
  }
}

TEST(FillList, WindowPicksByBoundingBox) {
  Tdrawinp st;
  Rect(st, 0, 0, 100, 100);     // encloses the window below
  Rect(st, 200, 0, 210, 10);    // far from the window
  Rect(st, 60, 60, 70, 70);     // has a vertex on the window's border
  st.iro_out();
  ASSERT_EQ(Boundaries(st), 3);
  EXPECT_TRUE(st.ironurihan_kei(40, 40, 60, 60, 1));
  // The enclosing frame and the one with a vertex on the border; not the far one.
  EXPECT_EQ(st.Fironuriview.size(), 10u);
  for (int32_t i : st.Fironuriview) EXPECT_LT(st.Fironuri[i].x, 200);
  EXPECT_EQ(st.Fironuri[st.Fironuriview.back()].no, 1);

  EXPECT_FALSE(st.ironurihan_kei(40, 40, 60, 60, 0.15));
  EXPECT_TRUE(st.Fironuriview.empty());
  EXPECT_TRUE(st.ironurihan_kei(40, 40, 60, 60, 0.16));
  EXPECT_FALSE(st.ironurihan_kei(500, 500, 600, 600, 1));
}

TEST(FillList, ClearingReleasesTheList) {
  Tdrawinp st;
  Rect(st, 1, 1, 5, 5);
  st.iro_out();
  st.ironurihan_kei(0, 0, 10, 10, 1);
  st.All_clear();
  EXPECT_TRUE(st.Fironuri.empty());
  EXPECT_TRUE(st.Fironuriview.empty());
  EXPECT_EQ(st.Fironuri.capacity(), 0u);
}

}  // namespace
}  // namespace kelvo
