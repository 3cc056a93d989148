// Gathering snap candidates from the display set: the quarters and their order, the per-kind
// tests and their zoom thresholds, layer states and stale display-set entries.
#include "snap/snap_candidates.h"

#include "platform/tasks.h"
#include "store/query_context.h"
#include "store/store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Indices;
using test::Line;
using test::Point;
using test::Text;

// The gathering around (x, y) at the zoom whose aperture is ap.
bool Gather(Tdrawinp& st, double x, double y, double ap) {
  const double bai = 4.0 / ap;
  return Point_kei(st, x - ap, y - ap, x + ap, y + ap, bai);
}

// One element alone in the display set: is it a candidate around (x, y) at zoom bai?
bool Taken(const Rdata& d, double x, double y, double bai) {
  Tdrawinp st;
  st.FStrList << "t";
  st.data_add(d);
  const double ap = 4.0 / bai;
  const bool found = Point_kei(st, x - ap, y - ap, x + ap, y + ap, bai);
  EXPECT_EQ(found, !st.M_SakugaData.empty());
  return found;
}

Rdata Kind(Rdata d, ZuDrawType k) {
  d.ztyp = k;
  return d;
}

TEST(SnapCandidates, ElementTests) {
  struct Case {
    const char* what;
    Rdata d;
    double x, y, bai;
    bool taken;
  };
  Rdata tagged = Line(0, 0, 0.1, 0.1);
  tagged.sflg2 = 64;
  const Case cases[] = {
      {"slanted line through the centre, ends outside", Line(-5, -4, 5, 4), 0, 0, 4, false},
      {"the same moved sideways a little", Line(-5, -3.9, 5, 4.1), 0, 0, 4, true},
      {"slanted line beyond half the diagonal", Line(-5, -2, 5, 8), 0, 0, 4, false},
      {"end strictly inside", Line(0.5, 0.5, 30, 50), 0, 0, 4, true},
      {"both ends beyond one side", Line(1.5, -5, 2, 5), 0, 0, 4, false},
      {"narrow line beside the square, not touching it", Line(0.9, 3, 1.8, -3), 0, 0, 4, true},
      {"line of 0.8 screen millimetres", Line(0, 0, 0.8, 0), 0.4, 0.1, 1, false},
      {"line a little longer", Line(0, 0, 0.81, 0), 0.4, 0.1, 1, true},
      {"short line with a tag of 64", tagged, 0.05, 0.05, 1, true},
      {"point on the edge of the square", Point(1, 1), 0, 0, 4, true},
      {"point just outside", Point(1.0001, 0), 0, 0, 4, false},
      {"point at a zoom below 0.2", Point(1, 1), 0, 0, 0.19, false},
      {"point at a zoom of 0.2", Point(1, 1), 0, 0, 0.2, true},
      {"circle of 0.4 screen millimetres", Arc(0, 0, 0.4), 0.4, 0, 1, true},
      {"circle under 0.4 screen millimetres", Arc(0, 0, 0.39), 0.39, 0, 1, false},
      {"text at a zoom above 90", Text(-0.01, 0, 0.01, 0, 0), 0, 0, 91, false},
      {"text at a zoom of 90", Text(-0.01, 0, 0.01, 0, 0), 0, 0, 90, true},
      {"short text at a zoom below 0.4", Text(0, 0, 1, 0, 0), 0.5, 0, 0.3, false},
      {"longer text at a zoom below 0.4", Text(0, 0, 2, 0, 0), 0.5, 0, 0.3, true},
      {"rectangle", Kind(Line(-1, -1, 1, 1), DrBox), 0, 0, 4, false},
      {"solid triangle", Kind(Line(-1, -1, 1, 1), Drsankaku), 0, 0, 4, false},
      {"deleted line", Kind(Line(-1, -1, 1, 1), delSen), 0, 0, 4, false},
      {"deleted point", Kind(Point(0.5, 0.5), delTen), 0, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Taken(c.d, c.x, c.y, c.bai), c.taken);
  }
}

TEST(SnapCandidates, TextBoxBelowTheSquare) {
  // At zoom 5 the aperture is 0.8 and the text window reaches 0.5 below the square. A base line
  // running right to left has its box (up to the line 3 * zoom to its left) below it.
  EXPECT_TRUE(Taken(Text(2, -1.0, -2, -1.0, 0), 0, 0, 5));   // wholly below, within 0.5
  EXPECT_FALSE(Taken(Text(2, -1.4, -2, -1.4, 0), 0, 0, 5));  // beyond the allowance
  // Running left to right the box rises 15 units from a base below the square and meets it.
  EXPECT_TRUE(Taken(Text(-2, -10, 2, -10, 0), 0, 0, 5));
  EXPECT_FALSE(Taken(Text(-2, 0.9, 2, 0.9, 0), 0, 0, 5));    // above the square, box rising
}

TEST(SnapCandidates, LayerStatesCount) {
  // The element alone, and at the first, a middle and the last position of a split set whose
  // other entries lie far away: every quarter applies the same rule.
  for (const auto& [n, at] : {std::pair{1, 0}, {42, 0}, {42, 15}, {42, 25}, {42, 41}})
    for (uint8_t state : {0, 1, 2, 3}) {
      Tdrawinp st;
      for (int i = 0; i < n; ++i) st.data_add(i == at ? Point(0.5, 0.5, 3, 7) : Point(50, 50));
      st.FRead_Check[LayerIndex(3, 7)] = state;
      SCOPED_TRACE(testing::Message() << "state " << int{state} << " at " << at << " of " << n);
      EXPECT_EQ(Gather(st, 0, 0, 1), state == 1 || state == 2);
    }
}

// A display set of n points far away with a circle at position `at` that only the radial test
// of quarter 2 accepts (the cursor lies 0.7 beyond the rim, the aperture is 0.6).
bool RadialOnlyCircleTaken(int n, int at) {
  Tdrawinp st;
  for (int i = 0; i < n; ++i) st.data_add(i == at ? Arc(0, 0, 10) : Point(1000, 1000));
  Gather(st, 7.566, 7.566, 0.6);
  return Indices(st.M_SakugaData) == std::vector<int32_t>{at};
}

TEST(SnapCandidates, QuartersSplitFrom42Entries) {
  // 41 entries: one quarter scans all. 42: positions 0..10, 11..20, 21..30, 31..41.
  EXPECT_FALSE(RadialOnlyCircleTaken(41, 11));
  EXPECT_FALSE(RadialOnlyCircleTaken(42, 10));
  EXPECT_TRUE(RadialOnlyCircleTaken(42, 11));
  EXPECT_TRUE(RadialOnlyCircleTaken(42, 20));
  EXPECT_FALSE(RadialOnlyCircleTaken(42, 21));
  // 100 entries: quarter 2 is 25..48.
  EXPECT_FALSE(RadialOnlyCircleTaken(100, 24));
  EXPECT_TRUE(RadialOnlyCircleTaken(100, 48));
  EXPECT_FALSE(RadialOnlyCircleTaken(100, 49));
}

TEST(SnapCandidates, CandidatesComeInDisplayOrder) {
  for (int n : {41, 42, 100}) {
    Tdrawinp st;
    std::vector<int32_t> expected;
    for (int i = 0; i < n; ++i) {
      const bool near = i % 3 == 0;
      st.data_add(near ? Point(0.1 * (i % 5), 0) : Point(50, 50));
    }
    // Reverse the display order to see it kept rather than the element order.
    std::reverse(st.FSakugaData.begin(), st.FSakugaData.end());
    for (const Rsakuga& r : st.FSakugaData)
      if (r.DataBan % 3 == 0) expected.push_back(r.DataBan);
    SCOPED_TRACE(n);
    EXPECT_TRUE(Gather(st, 0, 0, 1));
    EXPECT_EQ(Indices(st.M_SakugaData), expected);
  }
}

TEST(SnapCandidates, StaleEntryStopsOnlyItsQuarter) {
  Tdrawinp st;
  for (int i = 0; i < 42; ++i) st.data_add(Point(0.5, 0));
  // Position 12 (quarter 2) names an element beyond the end; so does one in quarter 4's middle.
  st.FSakugaData[12].DataBan = 42;
  st.FSakugaData[35].DataBan = -1;
  EXPECT_TRUE(Gather(st, 0, 0, 1));
  std::vector<int32_t> expected;
  for (int p = 0; p <= 11; ++p) expected.push_back(p);  // quarter 1 and the first of quarter 2
  for (int p = 21; p <= 34; ++p) expected.push_back(p);  // quarter 3 and quarter 4 up to 34
  EXPECT_EQ(Indices(st.M_SakugaData), expected);
}

TEST(SnapCandidates, EmptyStoreOrDisplaySet) {
  Tdrawinp st;
  st.M_SakugaData.push_back({5});
  EXPECT_FALSE(Gather(st, 0, 0, 1));
  EXPECT_TRUE(st.M_SakugaData.empty());
  st.data_add(Point(0, 0));
  st.FSakugaData.clear();
  st.M_SakugaData.push_back({0});
  EXPECT_FALSE(Gather(st, 0, 0, 1));
  EXPECT_TRUE(st.M_SakugaData.empty());
}

TEST(SnapCandidates, CornersInAnyOrder) {
  Tdrawinp st;
  st.data_add(Point(0.9, -0.9));
  EXPECT_TRUE(Point_kei(st, 1, 1, -1, -1, 4));
  EXPECT_EQ(Indices(st.M_SakugaData), std::vector<int32_t>{0});
}


// The gathering with its early box rejection equals one plain pass of the per-kind tests, in both
// task modes: over drawings with odd records (NaN or infinite values, negative radii, any
// flattening, kinds without a test), cursors everywhere, zooms that switch every filter, and
// squares that are not the aperture around their centre (wider, narrower, flat, NaN).
TEST(SnapCandidates, GatheringEqualsOnePlainPass) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const bool odd : {false, true}) {
    Tdrawinp st;
    test::FillRandom(st, 3000, odd ? 91u : 19u);
    std::mt19937 rng(odd ? 5u : 6u);
    if (odd) {
      const double values[] = {nan, inf, -inf, -30, 0, 2.5, 1e300, -0.0, 1.0005};
      for (Rdata& d : st.Fdata)
        if (rng() % 3 == 0) (&d.x1)[rng() % 8] = values[rng() % std::size(values)];
    }
    st.FSakugaData.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i) st.FSakugaData.push_back({i});
    std::shuffle(st.FSakugaData.begin(), st.FSakugaData.end(), rng);
    const int32_t e = static_cast<int32_t>(st.FSakugaData.size()) - 1;
    const int32_t q = e / 4;
    std::uniform_real_distribution<double> pos(-60, 1060);
    for (const double bai : {0.05, 0.3, 1.0, 4.0, 50.0, 95.0, -1.0}) {
      for (int c = 0; c < 12; ++c) {
        const double x = pos(rng), y = pos(rng), ap = 4.0 / bai;
        // The aperture square, then wider, narrower, flat and NaN squares around the cursor.
        const double half[] = {ap, 3 * ap, ap / 5, 0};
        for (int k = 0; k < 5; ++k) {
          const double h = k < 4 ? half[k] : ap;
          const double lx = x - h, ly = k == 4 ? nan : y - h / 2, rx = x + h, ry = y + h;
          SCOPED_TRACE(testing::Message() << "odd " << odd << " zoom " << bai << " cursor " << x << "," << y
                                          << " square " << k);
          const SnapWindow w = SnapWindow::Of(lx, ly, rx, ry);
          std::vector<int32_t> expected;
          for (int32_t p = 0; p <= e; ++p) {
            const int quarter = p <= q ? 1 : p <= 2 * q ? 2 : p <= 3 * q ? 3 : 4;
            const Rdata& d = st.Fdata[static_cast<size_t>(st.FSakugaData[static_cast<size_t>(p)].DataBan)];
            const uint8_t s = LayerStateOf(st.FRead_Check.data(), d);
            if ((s == 1 || s == 2) && SnapCandidateTakes(d, w, ly, ry, bai, quarter))
              expected.push_back(st.FSakugaData[static_cast<size_t>(p)].DataBan);
          }
          for (const bool wide : {true, false}) {
            SetQueryFourAtOnce(wide);
            for (const bool sequential : {false, true}) {
              SetTasksSequential(sequential);
              EXPECT_EQ(Point_kei(st, lx, ly, rx, ry, bai), !expected.empty());
              EXPECT_EQ(Indices(st.M_SakugaData), expected) << "four at once " << wide;
            }
          }
          SetQueryFourAtOnce(true);
          SetTasksSequential(false);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
