// The window query: which elements enter the display set at which zoom, in which order, and
// its result sense (true means nothing to draw); plus the whole-store passes.
#include "store/range_tests.h"

#include "platform/tasks.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace kelvo {
namespace {

using test::Arc;
using test::Indices;
using test::Line;
using test::Point;
using test::Text;

// Whether one element enters the display set of the window [0, 100] x [0, 100] (or the given one).
bool Shown(const Rdata& d, double bairitu, double lx = 0, double ly = 0, double rx = 100, double ry = 100) {
  Tdrawinp st;
  st.FStrList << "t";
  st.cdata_add(d);
  const bool empty = st.sakugaahan_kei(lx, ly, rx, ry, bairitu);
  EXPECT_EQ(empty, st.FSakugaData.empty());
  return !empty;
}

Rdata Tag64(Rdata d) {
  d.sflg2 = 64;
  return d;
}

TEST(WindowQuery, EmptyResultsReturnTrue) {
  Tdrawinp st;
  EXPECT_TRUE(st.sakugaahan_kei(0, 0, 100, 100, 1));
  st.data_add(Line(10, 10, 50, 50));
  EXPECT_TRUE(st.sakugaahan_kei(200, 200, 300, 300, 1)) << "window meets nothing";
  EXPECT_TRUE(st.FSakugaData.empty());
  EXPECT_FALSE(st.sakugaahan_kei(0, 0, 100, 100, 1));
  st.FRead_Check.fill(0);
  EXPECT_TRUE(st.sakugaahan_kei(0, 0, 100, 100, 1)) << "every layer hidden";
}

TEST(WindowQuery, ElementTestsAndZoomFilters) {
  struct Case {
    const char* what;
    Rdata d;
    double bairitu;
    bool shown;
  };
  const Case cases[] = {
      {"line 0.5 long at zoom 1", Line(50, 50, 50.5, 50), 1.0, false},
      {"tagged line 0.5 long at zoom 1", Tag64(Line(50, 50, 50.5, 50)), 1.0, true},
      {"line 0.5 long at zoom 1.25", Line(50, 50, 50.5, 50), 1.25, true},
      {"line through the window, both ends outside", Line(-50, 20, 150, 80), 1.0, true},
      {"line beside the window", Line(-50, 120, 150, 180), 1.0, false},
      {"zero-length line at zoom 1", Line(50, 50, 50, 50), 1.0, false},
      {"tagged zero-length line inside", Tag64(Line(50, 50, 50, 50)), 1.0, true},
      {"tagged zero-length line on the border", Tag64(Line(100, 30, 100, 30)), 1.0, true},
      {"tagged zero-length line outside", Tag64(Line(100.01, 30, 100.01, 30)), 1.0, false},
      {"zero-length line at zoom 1.2 on a corner", Line(0, 0, 0, 0), 1.2, true},
      {"text at zoom 90", Text(40, 50, 60, 50, 0), 90, true},
      {"text at zoom 90.5", Text(40, 50, 60, 50, 0), 90.5, false},
      {"text 1 mm long at zoom 0.3", Text(40, 50, 41, 50, 0), 0.3, false},
      {"text 2 mm long at zoom 0.3", Text(40, 50, 42, 50, 0), 0.3, true},
      {"text just below the window within 0.1 * zoom", Text(40, -0.4, 60, -0.4, 0), 5, true},
      {"text below the window beyond 0.1 * zoom", Text(40, -0.6, 60, -0.6, 0), 5, false},
      {"point inside at zoom 0.19", Point(50, 50), 0.19, false},
      {"point inside at zoom 0.21", Point(50, 50), 0.21, true},
      {"point on the border", Point(100, 100), 1, true},
      {"circle r 1 inside at zoom 0.39", Arc(50, 50, 1), 0.39, false},
      {"circle r 1 inside at zoom 0.41", Arc(50, 50, 1), 0.41, true},
      {"circle r 0 inside", Arc(50, 50, 0), 1000, false},
      {"box", [] { Rdata d = Line(10, 10, 20, 20); d.ztyp = DrBox; return d; }(), 1, false},
      {"box line", [] { Rdata d = Line(10, 10, 20, 20); d.ztyp = Drboxsen; return d; }(), 1, false},
      {"solid triangle", [] { Rdata d = Line(10, 10, 20, 20); d.ztyp = Drsankaku; return d; }(), 1, false},
      {"no element", [] { Rdata d = Line(10, 10, 20, 20); d.ztyp = Drno; return d; }(), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(c.d, c.bairitu), c.shown);
  }
}

TEST(WindowQuery, CirclesAgainstSmallAndLargeWindows) {
  struct Case {
    const char* what;
    Rdata d;
    double lx, ly, rx, ry;
    bool shown;
  };
  const Case cases[] = {
      {"r 10 around a 4 x 4 window", Arc(50, 50, 10), 48, 48, 52, 52, false},
      {"r 10 around a 30 x 30 window", Arc(50, 50, 10), 35, 35, 65, 65, true},
      {"window on the curve", Arc(0, 0, 100), 99, -1, 101, 1, true},
      {"window inside, off the curve", Arc(0, 0, 100), 49, -1, 51, 1, false},
      {"zero-size window on the curve", Arc(0, 0, 100), 100, 0, 100, 0, false},
      {"ellipse crossing the window", Arc(0, 0, 100, 0, 0, 0.5), 99, -1, 101, 1, true},
      {"ellipse missing the window", Arc(0, 0, 100, 0, 0, 0.5), -1, 99, 1, 101, false},
      {"tilted ellipse crossing the window", Arc(0, 0, 100, 0, 0, 0.5, 90), -1, 99, 1, 101, true},
      // Short arcs are decided by the box of their end points.
      {"3-degree arc through 0 at its ends", Arc(0, 0, 100, 358, 1), 99, -1, 101, 1, true},
      {"3-degree arc through 0, window elsewhere on the circle", Arc(0, 0, 100, 358, 1), -1, 99, 1, 101, false},
      {"3-degree arc 10..13 at its ends", Arc(0, 0, 100, 10, 13), 97, 16, 99, 19, true},
      {"3-degree arc 10..13, window elsewhere on the circle", Arc(0, 0, 100, 10, 13), -1, 99, 1, 101, false},
      {"long arc is tested as the whole circle", Arc(0, 0, 100, 10, 20), -1, 99, 1, 101, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(c.d, 1, c.lx, c.ly, c.rx, c.ry), c.shown);
  }
}

TEST(WindowQuery, DisplayOnlyLayersComeFirst) {
  // Elements on distinct groups and layers so that the group * 16 + layer stride matters.
  Tdrawinp st;
  for (int i = 0; i < 10; ++i) st.data_add(Line(10, 10 + i, 90, 10 + i, i % 4, 15 - i % 16));
  // 3 (state 2), 5 (state 1), 7 (state 2), 9 (state 1); everything else hidden.
  st.FRead_Check.fill(0);
  auto state = [&](int i) -> uint8_t& { return st.FRead_Check[LayerIndex(st.Fdata[i].glp, st.Fdata[i].lay)]; };
  state(3) = 2, state(5) = 1, state(7) = 2, state(9) = 1;
  EXPECT_FALSE(st.sakugaahan_kei(0, 0, 100, 100, 1));
  EXPECT_EQ(Indices(st.FSakugaData), (std::vector<int32_t>{5, 9, 3, 7}));
}

// The sliced query with its per-kind fast verdicts equals one plain pass of the element test, in
// both task modes, over windows and zooms that switch every filter (lines all shown from 1.2,
// texts by length below 0.4 and hidden above 90, points hidden below 0.2, a zero or negative
// zoom, a NaN corner) and over records with odd values (NaN or infinite coordinates, negative
// radii, flattening above 1, lines within a hair of the shortest shown length).
TEST(WindowQuery, SlicedResultEqualsOnePlainPass) {
  struct Query {
    double lx, ly, rx, ry, bairitu;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Query queries[] = {{150, 100, 800, 700, 0.7}, {-100, -100, 1200, 1200, 1.0}, {800, 700, 150, 100, 1.25},
                           {150, 100, 800, 700, 0.3}, {150, 100, 800, 700, 95},    {150, 100, 800, 700, 0.1},
                           {150, 100, 800, 700, 0},   {150, 100, 800, 700, -2},    {150, nan, 800, 700, 1}};
  for (const bool odd : {false, true}) {
    for (int n : {100, 101, 2500}) {
      Tdrawinp st;
      test::FillRandom(st, n, 77u + n);
      if (odd) {
        std::mt19937 rng(n);
        const double values[] = {nan, std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), -30, 0, 2.5, 1e300, -0.0};
        for (Rdata& d : st.Fdata) {
          if (d.ztyp == DrSen && rng() % 4 == 0) {  // 0.8 / 0.7 long, give or take a few units in the last place
            d.x2 = std::nextafter(d.x1 + 0.8 / 0.7, rng() % 2 ? 1e9 : -1e9), d.y2 = d.y1;
          } else if (rng() % 4 == 0) {
            (&d.x1)[rng() % 8] = values[rng() % std::size(values)];  // any of the eight doubles at 16..79
          }
        }
      }
      for (const Query& q : queries) {
        SCOPED_TRACE(testing::Message() << "odd " << odd << " n " << n << " zoom " << q.bairitu << " ly " << q.ly);
        const QueryContext ctx(q.lx, q.ly, q.rx, q.ry, q.bairitu);
        std::vector<int32_t> a, b;
        for (int32_t i = 0; i < n; ++i) {
          const uint8_t s = LayerStateOf(st.FRead_Check.data(), st.Fdata[i]);
          if ((s == 1 || s == 2) && ctx.WindowTakes(st.Fdata[i])) (s == 1 ? a : b).push_back(i);
        }
        a.insert(a.end(), b.begin(), b.end());
        for (bool wide : {true, false}) {
          SetQueryFourAtOnce(wide);
          for (bool sequential : {false, true}) {
            SetTasksSequential(sequential);
            st.sakugaahan_kei(q.lx, q.ly, q.rx, q.ry, q.bairitu);
            EXPECT_EQ(Indices(st.FSakugaData), a) << "four at once " << wide;
          }
        }
        SetQueryFourAtOnce(true);
        SetTasksSequential(false);
      }
    }
  }
}

TEST(WindowQuery, OnlyDataAddKeepsTheDisplaySetCurrent) {
  Tdrawinp st;
  st.data_add(Line(10, 10, 20, 20));
  st.sakugaahan_kei(0, 0, 100, 100, 1);
  ASSERT_EQ(Indices(st.FSakugaData), std::vector<int32_t>{0});
  st.data_add(Line(30, 30, 40, 40));
  st.cdata_add(Line(50, 50, 60, 60));
  st.Filedata_add(Line(50, 50, 70, 60));
  EXPECT_EQ(Indices(st.FSakugaData), (std::vector<int32_t>{0, 1}));
  st.sakugaahan_kei(0, 0, 100, 100, 1);
  EXPECT_EQ(Indices(st.FSakugaData), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(WindowQuery, RecordsOutsideTheTablesAreNeverTaken) {
  Tdrawinp st;
  st.data_add(Line(10, 10, 20, 20));
  Rdata wild = Line(10, 10, 20, 20);
  wild.glp = 200;
  st.Fdata.push_back(wild);  // as a careless caller might
  st.sakugaahan_kei(0, 0, 100, 100, 1);
  EXPECT_EQ(Indices(st.FSakugaData), std::vector<int32_t>{0});
}

// A display set kept through deletions is the one the query builds afresh: a second reading on
// random drawings with display-only, editable and hidden layers, down to the last element; and
// any change the mending does not know of (an element written, a layer state, another window)
// makes the next refresh ask the query again.
TEST(DisplaySetKeptThroughDeletions, MatchesAFreshQueryAfterEveryDeletion) {
  for (const uint32_t seed : {3u, 17u}) {
    Tdrawinp st, fresh;  // the same drawing: one mended, one queried afresh
    test::FillRandom(st, 700, seed);
    test::FillRandom(fresh, 700, seed);
    std::mt19937 rng(seed);
    const bool empty = st.RefreshDisplaySet(0, 0, 600, 600, 1);
    EXPECT_EQ(empty, st.FSakugaData.empty());
    while (!st.Fdata.empty()) {
      // Now an element in view, now the last, now any.
      const auto n = static_cast<int32_t>(st.Fdata.size());
      const int32_t i = rng() % 3 == 0 && !st.FSakugaData.empty()
                            ? st.FSakugaData[rng() % st.FSakugaData.size()].DataBan
                            : rng() % 4 == 0 ? n - 1 : static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
      st.data_del_shown(i);
      fresh.data_del(i);
      fresh.sakugaahan_kei(0, 0, 600, 600, 1);
      ASSERT_EQ(Indices(st.FSakugaData), Indices(fresh.FSakugaData)) << "seed " << seed << " after deleting " << i;
      EXPECT_EQ(st.RefreshDisplaySet(0, 0, 600, 600, 1), fresh.FSakugaData.empty());
      ASSERT_EQ(Indices(st.FSakugaData), Indices(fresh.FSakugaData));
    }
  }
  Tdrawinp st, fresh;
  test::FillRandom(st, 300, 5, false);
  test::FillRandom(fresh, 300, 5, false);
  st.RefreshDisplaySet(0, 0, 600, 600, 1);
  const std::vector<int32_t> before = Indices(st.FSakugaData);
  ASSERT_FALSE(before.empty());
  const int32_t moved = before[0];
  const auto again = [&](double right) {
    fresh.FRead_Check = st.FRead_Check;
    fresh.Fdata[moved] = std::as_const(st.Fdata)[moved];
    fresh.sakugaahan_kei(0, 0, right, 600, 1);
    st.RefreshDisplaySet(0, 0, right, 600, 1);
    return Indices(st.FSakugaData) == Indices(fresh.FSakugaData);
  };
  Rdata& far = st.Fdata[moved];  // moved out of the window
  far.x1 = far.y1 = far.x2 = far.y2 = 5000;
  EXPECT_TRUE(again(600));
  EXPECT_NE(Indices(st.FSakugaData), before);
  st.FRead_Check.fill(0);
  EXPECT_TRUE(again(600));
  EXPECT_TRUE(st.FSakugaData.empty());
  st.FRead_Check.fill(2);
  EXPECT_TRUE(again(600));
  EXPECT_TRUE(again(300));
}

// A random move of a window by up to 100 each way: level (kind 0), upright (1), four times as far
// across (2), or both ways (any other).
std::pair<double, double> RandomMove(std::mt19937& rng, int kind) {
  double dx = (static_cast<double>(rng() % 20001) - 10000) / 100, dy = (static_cast<double>(rng() % 20001) - 10000) / 100;
  if (kind == 0) dy = 0;
  if (kind == 1) dx = 0;
  if (kind == 2) dx *= 4;
  return {dx, dy};
}

// A display set shifted to a window moved from the one it was built for holds what the query
// builds for the moved window, entry for entry, after random moves: level, upright, both, by a
// little or by most of the window, at three zooms, with elements of every kind, display-only
// and editable layers, lines across the sides and zero-length ones; with the set's marks made
// before each shift (the set's parts are then placed by them, in pieces) and without.
TEST(ShiftDisplaySet, GivesWhatTheQueryGives) {
  // The last drawings are large enough for the moves to find thousands of elements near the sides.
  struct Case {
    uint32_t seed;
    int count;
    bool marked;
  };
  for (const Case c : {Case{4, 6000, false}, Case{5, 6000, true}, Case{6, 60000, false}, Case{7, 60000, true}}) {
    SCOPED_TRACE(c.seed);
    Tdrawinp st;
    test::FillRandom(st, c.count, c.seed);
    std::mt19937 rng(c.seed);
    for (const double zoom : {0.3, 1.0, 2.5}) {
      double l = 100, b = 150, r = 700, t = 600;
      st.sakugaahan_kei(l, b, r, t, zoom);
      for (int step = 0; step < 30; ++step) {
        if (c.marked) ASSERT_NE(st.DisplayMarks({l, b, r, t, zoom}), nullptr) << step;
        const auto [dx, dy] = RandomMove(rng, static_cast<int>(rng() % 4));
        ASSERT_TRUE(st.ShiftDisplaySet(l, b, r, t, l + dx, b + dy, r + dx, t + dy, zoom)) << step;
        const TRsakuga shifted = st.FSakugaData;
        l += dx, b += dy, r += dx, t += dy;
        // The stamp says the set is that of the new window: the query keeps it.
        st.RefreshDisplaySet(l, b, r, t, zoom);
        ASSERT_EQ(st.FSakugaData.size(), shifted.size()) << step;
        st.sakugaahan_kei(l, b, r, t, zoom);
        ASSERT_EQ(st.FSakugaData.size(), shifted.size()) << step;
        for (size_t i = 0; i < shifted.size(); ++i)
          ASSERT_EQ(st.FSakugaData[i].DataBan, shifted[i].DataBan) << "step " << step << " entry " << i;
      }
      // A set built for another window is not shifted.
      EXPECT_FALSE(st.ShiftDisplaySet(l + 1, b, r + 1, t, l, b, r, t, zoom));
    }
  }
}

// A display set extended by the elements a copy appended holds what the query builds afresh,
// entry for entry: random drawings and layer states, windows and zooms, copies in one run or
// several, onto layers of every state (a display-only one puts its entries before the editable
// ones). Anything else changed between (a single add, a layer state, another window) makes the
// refresh ask the query; and the extended set can be shifted like one the query built.
TEST(DisplaySetExtendedByAppends, MatchesAFreshQuery) {
  struct Case {
    uint32_t seed;
    int runs;         // append runs between two refreshes
    int between;  // 0 nothing, 1 a single add and an element written, 2 a layer state, 3 another window
  };
  const std::vector<Case> cases = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 1, 1}, {5, 2, 2}, {6, 1, 3}, {7, 1, 0},
                                   {8, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Tdrawinp st;
    test::FillRandom(st, 2500, c.seed);
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<double> at(-100, 900), size(50, 1200), shift(-300, 300);
    // A copy of element i, a text with its own copy of the string, as a copy is made.
    const auto copyOf = [&](size_t i) {
      Rdata d = std::as_const(st).Fdata[i];
      if (d.ztyp == DrMozi) {
        st.FStrList.append(st.FStrList.at(d.s));
        d.s = static_cast<int32_t>(st.FStrList.size() - 1);
      }
      return d;
    };
    for (int round = 0; round < 4; ++round) {
      const double l = at(rng), b = at(rng), w = size(rng);
      const double zoom = std::array<double, 3>{0.3, 1.0, 2.5}[rng() % 3];
      double view[5] = {l, b, l + w, b + w * 0.7, zoom};
      st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      for (int run = 0; run < c.runs; ++run) {
        // A copy: some of the elements, displaced, now and then onto one layer.
        const double dx = shift(rng), dy = shift(rng);
        const int layer = rng() % 2 == 0 ? -1 : static_cast<int>(rng() % 4);
        const size_t n = std::as_const(st).Fdata.size();
        std::vector<Rdata> source;
        for (size_t k = 0; k < 400; ++k) source.push_back(copyOf(rng() % n));
        st.cdata_add_shaped(source, [&](Rdata& d) {
          if (rng() % 7 == 0) return false;
          d.x1 += dx, d.x2 += dx, d.y1 += dy, d.y2 += dy;
          if (layer >= 0) d.lay = static_cast<uint8_t>(layer);
          return true;
        });
      }
      if (c.between == 1) {  // a single add, and an element of the set moved out of the window
        st.cdata_add(Line(view[0] + 1, view[1] + 1, view[0] + 5, view[1] + 5));
        if (!st.FSakugaData.empty()) {
          Rdata& d = st.Fdata[st.FSakugaData[rng() % st.FSakugaData.size()].DataBan];
          switch (d.ztyp) {
            case DrMozi: d.mx1 = d.mx2 = d.my1 = d.my2 = 1e7; break;
            case Dren: d.ex1 = d.ey1 = 1e7; break;
            case DrTen: d.tx1 = d.ty1 = 1e7; break;
            default: d.x1 = d.x2 = d.y1 = d.y2 = 1e7; break;
          }
        }
      }
      if (c.between == 2) st.FRead_Check[rng() % 64] ^= 3;
      if (c.between == 3) view[2] += 10;
      const bool empty = st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      const std::vector<int32_t> extended = Indices(st.FSakugaData);
      EXPECT_EQ(empty, extended.empty());
      st.sakugaahan_kei(view[0], view[1], view[2], view[3], view[4]);
      ASSERT_EQ(extended, Indices(st.FSakugaData)) << "round " << round;
      // Extended again, then mended through deletions and shifted: the stamp says where the
      // editable entries begin.
      test::AddAll(st, {copyOf(0), copyOf(1)});
      st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      for (int k = 0; k < 3 && !st.FSakugaData.empty(); ++k)
        st.data_del_shown(st.FSakugaData[rng() % st.FSakugaData.size()].DataBan);
      const std::vector<int32_t> mended = Indices(st.FSakugaData);
      st.sakugaahan_kei(view[0], view[1], view[2], view[3], view[4]);
      ASSERT_EQ(mended, Indices(st.FSakugaData)) << "round " << round;
      test::AddAll(st, {copyOf(2)});
      st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      if (st.ShiftDisplaySet(view[0], view[1], view[2], view[3], view[0] + 20, view[1] - 15, view[2] + 20,
                             view[3] - 15, view[4])) {
        const std::vector<int32_t> shifted = Indices(st.FSakugaData);
        st.sakugaahan_kei(view[0] + 20, view[1] - 15, view[2] + 20, view[3] - 15, view[4]);
        ASSERT_EQ(shifted, Indices(st.FSakugaData)) << "round " << round;
      }
    }
  }
}

// The display set's marks say, bit for bit, which elements a walk of the set finds in it: made
// from a query's set, kept along by shifts (level, upright, both, small and large), and made
// again after a deletion that mends the set, an append the refresh extends it by, or a layer
// state changed; and none are given for another window or while an element changed unseen.
TEST(DisplayMarks, HoldWhatAWalkOfTheSetFinds) {
  for (const auto [seed, count] : {std::pair{11u, 5000}, std::pair{12u, 5000}, std::pair{13u, 40000}}) {
    SCOPED_TRACE(seed);
    Tdrawinp st;
    test::FillRandom(st, count, seed);
    std::mt19937 rng(seed);
    std::array<double, 5> view{100, 150, 700, 600, std::array<double, 3>{0.3, 1.0, 2.5}[seed % 3]};
    const auto walked = [&] {
      std::vector<uint64_t> bits((std::as_const(st).Fdata.size() + 63) / 64, 0);
      for (const Rsakuga& e : st.FSakugaData) bits[size_t(e.DataBan) >> 6] |= uint64_t(1) << (e.DataBan & 63);
      return bits;
    };
    const auto check = [&](int step) {
      const uint64_t* marks = st.DisplayMarks(view);
      ASSERT_NE(marks, nullptr) << step;
      const std::vector<uint64_t> bits = walked();
      for (size_t w = 0; w < bits.size(); ++w) ASSERT_EQ(marks[w], bits[w]) << "step " << step << " word " << w;
    };
    st.sakugaahan_kei(view[0], view[1], view[2], view[3], view[4]);
    check(-1);
    for (int step = 0; step < 40; ++step) {
      const int kind = static_cast<int>(rng() % 8);
      if (kind <= 4) {  // a shift: level, upright, both, by a little or by most of the window
        const auto [dx, dy] = RandomMove(rng, kind);
        ASSERT_TRUE(st.ShiftDisplaySet(view[0], view[1], view[2], view[3], view[0] + dx, view[1] + dy, view[2] + dx,
                                       view[3] + dy, view[4]))
            << step;
        view[0] += dx, view[1] += dy, view[2] += dx, view[3] += dy;
      } else if (kind == 5 && !st.FSakugaData.empty()) {  // a deletion that mends the set
        st.data_del_shown(st.FSakugaData[rng() % st.FSakugaData.size()].DataBan);
      } else if (kind == 6) {  // an append the refresh extends the set by
        Rdata d = std::as_const(st).Fdata[rng() % std::as_const(st).Fdata.size()];
        if (d.ztyp == DrMozi) {
          st.FStrList.append(st.FStrList.at(d.s));
          d.s = static_cast<int32_t>(st.FStrList.size() - 1);
        }
        st.cdata_add_shaped({d}, [](Rdata&) { return true; });
        // Until the refresh, the set is not the window's answer for the elements as they are.
        EXPECT_EQ(st.DisplayMarks(view), nullptr) << step;
        st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      } else {  // a layer state changed, then the query again
        st.FRead_Check[rng() % 64] ^= 3;
        EXPECT_EQ(st.DisplayMarks(view), nullptr) << step;
        st.RefreshDisplaySet(view[0], view[1], view[2], view[3], view[4]);
      }
      check(step);
      // Another window's set has no marks.
      std::array<double, 5> other = view;
      other[2] += 1;
      EXPECT_EQ(st.DisplayMarks(other), nullptr) << step;
    }
  }
}

TEST(WholeStorePasses, LayersSelectedLinesAndJournal) {
  Tdrawinp st;
  EXPECT_FALSE(st.sakuga_hyozinomi());
  EXPECT_FALSE(st.sakugaahan_undo());
  for (int i = 0; i < 5; ++i) st.data_add(Line(0, 0, 1, 1, 0, i));
  st.Fdata[1].flg = 1;
  st.Fdata[2].flg = 1;
  st.Fdata[3].flg = 1;
  st.Fdata[3].ztyp = DrTen;
  st.FRead_Check[LayerIndex(0, 2)] = 1;
  EXPECT_TRUE(st.sakuga_hyozinomi());
  EXPECT_EQ(Indices(st.FSakugaDatah), (std::vector<int32_t>{0, 1, 3, 4}));
  EXPECT_TRUE(st.sakuga_senseiri());
  ASSERT_EQ(st.FSakugaDatah.size(), 1u);
  EXPECT_EQ(st.FSakugaDatah[0].DataBan, 1);
  EXPECT_TRUE(st.sakugaahan_undo());
  EXPECT_EQ(Indices(st.FSakugaDatadh), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace kelvo
