// The range query: a coarse pass over editable layers, ascending, true when something was found.
#include "platform/tasks.h"
#include "store/element_store.h"

#include "store/query_context.h"
#include "store_test_support.h"

#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Arc;
using test::Indices;
using test::Line;
using test::Point;
using test::Text;

// Runs the query on a store holding just this one element, and checks on the way that the returned
// flag agrees with the result list. The string is added first so that a text record with string
// index 0 has something to refer to.
bool Taken(const Rdata& d, double bairitu = 1, double lx = 0, double ly = 0, double rx = 10, double ry = 10) {
  Tdrawinp st;
  st.FStrList << "t";
  st.cdata_add(d);
  const bool found = st.sakugaahan_hani(lx, ly, rx, ry, bairitu);
  EXPECT_EQ(found, !st.FSakugaDatah.empty());
  return found;
}

TEST(RangeQuery, NothingFoundReturnsFalse) {
  Tdrawinp st;
  EXPECT_FALSE(st.sakugaahan_hani(0, 0, 10, 10, 1));
  st.data_add(Line(20, 20, 30, 30));
  // A leftover entry from an earlier query: the next call must empty the list even though it finds
  // nothing itself.
  st.FSakugaDatah.push_back({7});
  EXPECT_FALSE(st.sakugaahan_hani(0, 0, 10, 10, 1));
  EXPECT_TRUE(st.FSakugaDatah.empty());
  EXPECT_TRUE(st.sakugaahan_hani(0, 0, 25, 25, 1));
}

TEST(RangeQuery, ElementTests) {
  struct Case {
    const char* what;
    Rdata d;
    double bairitu;
    bool taken;
  };
  // The text rows straddle the margin: at zoom 5 it is 0.1 * 5 = 0.5, so a text at y = -0.4 is
  // taken and one at -0.6 is not. The two lines ending on the side x = 0 differ in slope, and only
  // the flatter one counts.
  const Case cases[] = {
      {"line through the range, ends outside", Line(-5, 2, 15, 8), 1, true},
      {"line ending on the left side from outside", Line(-5, -3, 0, 5), 1, false},
      {"nearly horizontal line ending on the side", Line(-5, 5, 0, 5.5), 1, true},
      {"point on the border", Point(10, 0), 1, true},
      {"point just outside", Point(10.001, 0), 1, false},
      {"text within 0.1 * zoom below", Text(2, -0.4, 8, -0.4, 0), 5, true},
      {"text beyond 0.1 * zoom below", Text(2, -0.6, 8, -0.6, 0), 5, false},
      {"small circle at a tiny zoom", Arc(5, 5, 0.1), 0.01, true},
      {"short line at a tiny zoom", Line(5, 5, 5.01, 5), 0.01, true},
      {"zero-length line inside", Line(5, 5, 5, 5), 1, true},
      {"box", [] { Rdata d = Line(1, 1, 2, 2); d.ztyp = DrBox; return d; }(), 1, false},
      {"solid triangle", [] { Rdata d = Line(1, 1, 2, 2); d.ztyp = Drsankaku; return d; }(), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Taken(c.d, c.bairitu), c.taken);
  }
  // The range's corners lie about 2.8 from the centre, well short of the radius 10, so the outline
  // never enters it. The second range, 35 to 65, holds the whole circle, which spans 40 to 60.
  EXPECT_FALSE(Taken(Arc(50, 50, 10), 1, 48, 48, 52, 52)) << "4 x 4 range inside the circle";
  EXPECT_TRUE(Taken(Arc(50, 50, 10), 1, 35, 35, 65, 65)) << "30 x 30 range";
}

TEST(RangeQuery, OnlyEditableLayersInAscendingOrder) {
  for (int n : {60, 100, 101, 1000}) {
    SCOPED_TRACE(n);
    Tdrawinp st;
    // Every point lies at (5, 5), inside the range, so the layer state alone decides. Groups 1 and
    // 2 get states other than 2 below, which leaves group 0, the indices divisible by 3: for n =
    // 100 that is 0, 3, ... 99.
    for (int i = 0; i < n; ++i) st.data_add(Point(5, 5, i % 3, (i / 3) % 16));
    for (int l = 0; l < 16; ++l) {
      st.FRead_Check[LayerIndex(1, l)] = 1;
      st.FRead_Check[LayerIndex(2, l)] = 0;
    }
    EXPECT_TRUE(st.sakugaahan_hani(0, 0, 10, 10, 1));
    std::vector<int32_t> expected;
    for (int i = 0; i < n; i += 3) expected.push_back(i);
    EXPECT_EQ(Indices(st.FSakugaDatah), expected);
  }
}

// A zero-length line is a candidate by one rule wherever it lies in the list.
TEST(RangeQuery, ZeroLengthLinesAreTakenInEverySlice) {
  Tdrawinp st;
  for (int i = 0; i < 600; ++i) st.data_add(Line(5, 5, 5, 5));
  EXPECT_TRUE(st.sakugaahan_hani(0, 0, 10, 10, 1));
  EXPECT_EQ(st.FSakugaDatah.size(), 600u);
}

TEST(RangeQuery, SwappedCornersChangeNothingButTexts) {
  Tdrawinp st;
  test::FillRandom(st, 2000, 4242);
  for (Rdata& d : st.Fdata)
    if (d.ztyp == DrMozi) d.ztyp = DrTen;  // keep texts out of this comparison
  st.sakugaahan_hani(200, 300, 700, 650, 2);
  const std::vector<int32_t> straight = Indices(st.FSakugaDatah);
  // Without this, the comparisons below could pass on two empty lists.
  EXPECT_FALSE(straight.empty());
  st.sakugaahan_hani(700, 650, 200, 300, 2);
  EXPECT_EQ(Indices(st.FSakugaDatah), straight);
  // Swaps only the y values, where the call before swapped both corners.
  st.sakugaahan_hani(200, 650, 700, 300, 2);
  EXPECT_EQ(Indices(st.FSakugaDatah), straight);
}

// The result equals a plain pass of the per-element test over every element, also for records
// with odd values (NaN or infinite coordinates, negative radii, flattening above 1).
TEST(RangeQuery, EqualsAPlainPassOverOddRecords) {
  // Fixed seeds, here and for the generator below, make a failure repeatable.
  Tdrawinp st;
  test::FillRandom(st, 3000, 2024);
  std::mt19937 rng(5);
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -30, 0, 2.5, 1e300, -0.0};
  for (Rdata& d : st.Fdata) {
    if (rng() % 4 != 0) continue;
    // Stepping from x1 relies on these doubles standing side by side in Rdata; a member put
    // between them would make the write land elsewhere.
    double* field = &d.x1 + rng() % 8;  // any of the eight doubles at 16..79
    *field = odd[rng() % std::size(odd)];
  }
  // The second range is 2e308 wide, more than a double can hold, so its width overflows to
  // infinity; the third is a single point.
  for (const auto& r : {std::array<double, 4>{200, 300, 700, 650}, {-1e308, -1e308, 1e308, 1e308}, {500, 500, 500, 500},
                        {-50, -50, 1100, 1100}}) {
    const QueryContext ctx(r[0], r[1], r[2], r[3], 3.0);
    std::vector<int32_t> expected;
    // Ascending indices, so the comparison checks order as well as content.
    for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i)
      if (LayerStateOf(st.FRead_Check.data(), st.Fdata[i]) == 2 && ctx.RangeTakes(st.Fdata[i])) expected.push_back(i);
    for (bool wide : {true, false}) {
      SetQueryFourAtOnce(wide);
      for (bool sequential : {false, true}) {
        SetTasksSequential(sequential);
        st.sakugaahan_hani(r[0], r[1], r[2], r[3], 3.0);
        EXPECT_EQ(Indices(st.FSakugaDatah), expected) << "four at once " << wide;
      }
    }
    // Both switches live outside the store and outlast it, so they are set back here before the
    // next range and later tests.
    SetQueryFourAtOnce(true);
    SetTasksSequential(false);
  }
}

}  // namespace
}  // namespace kelvo
