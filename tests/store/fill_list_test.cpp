// The colour-fill list: chaining closed boundaries from the fill layers and picking the
// boundaries that meet the view window.
#include "store/element_store.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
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

// The chaining as a plain scan, kept as the model: each step searches the remaining segments
// from the last for one with an end meeting the open end, and erases it.
std::vector<Rironuri> ModelChains(const std::vector<Rdata>& lines) {
  const auto meet = [](double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < 0.001 && std::fabs(ay - by) < 0.001;
  };
  std::vector<Rdata> segs = lines;
  std::vector<Rironuri> out, chain;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  while (!segs.empty()) {
    if (chain.size() < 2) {
      const Rdata s = segs.back();
      segs.pop_back();
      chain.assign({Rironuri{s.x1, s.y1, 0, s.glp, s.lay}, Rironuri{s.x2, s.y2, 0, s.glp, s.lay}});
      sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
      continue;
    }
    bool taken = false;
    for (size_t j = segs.size(); j-- > 0;) {
      const Rdata& s = segs[j];
      if (meet(s.x1, s.y1, ex, ey)) {
        ex = s.x2, ey = s.y2;
      } else if (meet(s.x2, s.y2, ex, ey)) {
        ex = s.x1, ey = s.y1;
      } else {
        continue;
      }
      chain.push_back(Rironuri{ex, ey, 0, s.glp, s.lay});
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(j));
      taken = true;
      break;
    }
    if (!taken) {
      chain.clear();
      continue;
    }
    if (meet(ex, ey, sx, sy)) {
      chain.back().no = 1;
      out.insert(out.end(), chain.begin(), chain.end());
      chain.clear();
    }
  }
  return out;
}

void ExpectChainsAsModel(const std::vector<Rdata>& lines) {
  Tdrawinp st;
  for (const Rdata& d : lines) st.data_add(d);
  st.iro_out();
  const std::vector<Rironuri> expected = ModelChains(lines);
  ASSERT_EQ(st.Fironuri.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Rironuri &a = st.Fironuri[i], &b = expected[i];
    ASSERT_TRUE(std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
                a.no == b.no && a.glp == b.glp && a.lay == b.lay)
        << "vertex " << i;
  }
}

// Shuffled boundaries, dense in what makes the choice of segment matter: rectangles sharing edges
// and corners, corners moved within and just past the tolerance, several segments at one point,
// open chains, zero-length segments and a few ends that are not numbers.
TEST(FillList, ChainsThroughTheEndCellsAsThePlainScan) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
    static const double nudges[] = {0, 0, 0, 0.0004, 0.0009, 0.00099, 0.001, 0.0011, 0.004, 0.0039};
    const auto nudge = [&] { return nudges[pick(10)] * (pick(2) ? 1 : -1); };
    std::vector<Rdata> lines;
    const int rects = 5 + pick(60);
    for (int r = 0; r < rects; ++r) {
      const double x = pick(8) * 10 + (seed % 3 == 0 ? 1e6 : 0), y = pick(8) * 10, w = 10 * (1 + pick(2)), h = 10;
      const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
      const int sides = pick(6) == 0 ? 3 : 4;  // now and then an open chain
      for (int k = 0; k < sides; ++k) {
        Rdata d = test::Line(xs[k] + nudge(), ys[k], xs[k + 1], ys[k + 1] + nudge(), pick(3), 13 + pick(3));
        if (pick(2)) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
        if (pick(40) == 0) d.x2 = d.x1, d.y2 = d.y1;
        if (pick(150) == 0) d.y1 = std::nan("");
        lines.push_back(d);
      }
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    ExpectChainsAsModel(lines);
  }
}

// Polygons over a pool of points packed so close that most ends have others within a few cells,
// each end moved by up to the tolerance: meetings across the borders of cells, and of the blocks
// the cells are grouped in, wherever they fall. With far-off segments beside them (huge, beyond
// the numbers, not numbers) and piles of the same polygon.
TEST(FillList, DenseAndFarFlungEndsChainAsThePlainScan) {
  enum Extra { kNone, kFarOff, kPiled };
  for (const Extra extra : {kNone, kFarOff, kPiled}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "extra " << extra << " seed " << seed);
      std::mt19937 rng(seed * 7 + extra);
      std::uniform_real_distribution<double> at(0, 0.3 + 0.3 * (seed % 3)), shift(-0.001, 0.001);
      const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
      std::vector<std::pair<double, double>> pool(40 + pick(200));
      for (auto& p : pool) p = {at(rng), at(rng)};
      std::vector<Rdata> lines;
      const int polygons = 20 + pick(80);
      for (int g = 0; g < polygons; ++g) {
        const int corners = 2 + pick(4);
        std::vector<std::pair<double, double>> ring;
        for (int c = 0; c < corners; ++c) ring.push_back(pool[size_t(pick(int(pool.size())))]);
        const int copies = extra == kPiled && pick(4) == 0 ? 2 + pick(20) : 1;
        for (int copy = 0; copy < copies; ++copy)
          for (int c = 0; c < corners; ++c) {
            const auto &p = ring[size_t(c)], &q = ring[size_t((c + 1) % corners)];
            lines.push_back(test::Line(p.first + shift(rng), p.second + shift(rng), q.first + shift(rng),
                                       q.second + shift(rng), pick(2), 13 + pick(3)));
          }
      }
      if (extra == kFarOff) {
        static const double far[] = {1e15, -1e15, 1e300, -1e300, 1e308 * 10, std::nan("")};
        for (int i = 0; i < 12; ++i) {
          const double x = far[pick(6)], y = far[pick(6)];
          lines.push_back(test::Line(x, y, x + pick(2), y, 0, 13));
          lines.push_back(test::Line(x + pick(2), y, x, y, 0, 13));
        }
      }
      std::shuffle(lines.begin(), lines.end(), rng);
      ExpectChainsAsModel(lines);
    }
  }
}

// Enough boundaries that the ends spread over many stripes of blocks: a shuffled plan of rooms
// sharing walls, with long lines across the whole plan whose two ends lie in stripes far apart.
TEST(FillList, ManyRoomsAndLongLinesChainAsThePlainScan) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
    std::vector<Rdata> lines;
    const int across = 20 + pick(10), down = 20 + pick(10);
    for (int i = 0; i < across; ++i)
      for (int j = 0; j < down; ++j) {
        const double x = i * 3.6, y = j * 2.7, w = 3.6, h = 2.7;
        const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
        for (int k = 0; k < 4; ++k) lines.push_back(test::Line(xs[k], ys[k], xs[k + 1], ys[k + 1], pick(2), 13 + pick(3)));
      }
    for (int k = 0; k < 30; ++k) {
      const double a = pick(across) * 3.6, b = pick(down) * 2.7;
      lines.push_back(test::Line(a, 0, across * 3.6 - a, down * 2.7, 0, 13));
      lines.push_back(test::Line(0, b, across * 3.6, down * 2.7 - b, 0, 14));
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    ExpectChainsAsModel(lines);
  }
}

}  // namespace
}  // namespace kelvo
