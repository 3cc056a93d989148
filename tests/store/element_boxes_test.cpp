// The element boxes kept beside the records: rebuilt after every kind of change of the records,
// and their verdicts never contradicting the verdicts read from the records themselves.
#include "store/element_boxes.h"

#include "platform/tasks.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"
#include "store/text_letters.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace kelvo {
namespace {

using test::Indices;
using test::Line;

// Whether the store's boxes are those a fresh build from the records gives, byte for byte.
void ExpectFresh(Tdrawinp& st) {
  const ElementBox* boxes = st.ElementBoxes();
  const std::vector<Rdata>& records = std::as_const(st.Fdata).view();
  for (size_t i = 0; i < records.size(); ++i) {
    const ElementBox fresh = StoreBoxOf(records[i], st.FStrList);
    ASSERT_EQ(std::memcmp(&boxes[i], &fresh, sizeof fresh), 0) << "element " << i;
  }
}

// The window query against one plain pass of the elements' own tests.
void ExpectWindowAsPlain(Tdrawinp& st, double lx, double ly, double rx, double ry, double bairitu) {
  const QueryContext ctx(lx, ly, rx, ry, bairitu);
  std::vector<int32_t> a, b;
  for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i) {
    const Rdata& d = std::as_const(st.Fdata)[i];
    const uint8_t s = LayerStateOf(st.FRead_Check.data(), d);
    if ((s == 1 || s == 2) && ctx.WindowTakes(d)) (s == 1 ? a : b).push_back(i);
  }
  a.insert(a.end(), b.begin(), b.end());
  st.sakugaahan_kei(lx, ly, rx, ry, bairitu);
  EXPECT_EQ(Indices(st.FSakugaData), a);
}

TEST(ElementBoxes, EveryKindOfChangeRebuildsThem) {
  Rdata far = Line(5000, 5000, 5001, 5001);
  Rdata near = Line(10, 10, 30, 30);
  const std::pair<const char*, std::function<void(Tdrawinp&)>> changes[] = {
      {"element write", [&](Tdrawinp& st) { st.Fdata[3].x1 = 5000, st.Fdata[3].x2 = 5001; }},
      {"pointer write", [&](Tdrawinp& st) { st.Fdata.data()[4] = far; }},
      {"iterator write", [&](Tdrawinp& st) { *(st.Fdata.begin() + 5) = far; }},
      {"loop write", [&](Tdrawinp& st) { for (Rdata& d : st.Fdata) d.glp = 1; }},
      {"front", [&](Tdrawinp& st) { st.Fdata.front() = far; }},
      {"back", [&](Tdrawinp& st) { st.Fdata.back() = far; }},
      {"at", [&](Tdrawinp& st) { st.Fdata.at(2).ztyp = DrTen; }},
      {"push_back", [&](Tdrawinp& st) { st.Fdata.push_back(near); }},
      {"emplace_back", [&](Tdrawinp& st) { st.Fdata.emplace_back(near); }},
      {"pop_back", [&](Tdrawinp& st) { st.Fdata.pop_back(); }},
      {"resize", [&](Tdrawinp& st) { st.Fdata.resize(7); }},
      {"clear", [&](Tdrawinp& st) { st.Fdata.clear(); }},
      {"insert", [&](Tdrawinp& st) { st.Fdata.insert(st.Fdata.cbegin(), near); }},
      {"erase", [&](Tdrawinp& st) { st.Fdata.erase(st.Fdata.cbegin() + 1); }},
      {"assign", [&](Tdrawinp& st) { st.Fdata = std::vector<Rdata>(3, near); }},
      {"swap", [&](Tdrawinp& st) {
         std::vector<Rdata> other(12, far);
         st.Fdata.swap(other);
       }},
      {"vector", [&](Tdrawinp& st) { st.Fdata.Mutable()[6] = far; }},
      {"sort", [&](Tdrawinp& st) {
         std::sort(st.Fdata.begin(), st.Fdata.end(), [](const Rdata& p, const Rdata& q) { return p.x1 > q.x1; });
       }},
      {"data_add", [&](Tdrawinp& st) { st.data_add(near); }},
      {"data_del", [&](Tdrawinp& st) { st.data_del(0); }},
      {"data_sakuzyo", [&](Tdrawinp& st) { st.data_sakuzyo({1, 4, 7}); }},
      {"undo", [&](Tdrawinp& st) {
         st.Dcls();
         st.data_del(2);
         st.TurnJournal();
       }},
      {"sort by kind", [&](Tdrawinp& st) { st.yoso_seiri(); }},
      {"cls", [&](Tdrawinp& st) { st.cls(); }},
      {"All_clear", [&](Tdrawinp& st) { st.All_clear(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Tdrawinp st;
    test::FillRandom(st, 10, 3);
    for (Rdata& d : st.Fdata) d.glp = 0, d.lay = 0;
    ExpectWindowAsPlain(st, 0, 0, 1000, 1000, 1.0);  // the boxes are built here
    change(st);
    ExpectFresh(st);
    ExpectWindowAsPlain(st, 0, 0, 1000, 1000, 1.0);
    st.sakugaahan_hani(0, 0, 1000, 1000, 1.0);
    std::vector<int32_t> editable;
    for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i)
      if (LayerStateOf(st.FRead_Check.data(), std::as_const(st.Fdata)[i]) == 2 &&
          QueryContext(0, 0, 1000, 1000, 1.0).RangeTakes(std::as_const(st.Fdata)[i]))
        editable.push_back(i);
    EXPECT_EQ(Indices(st.FSakugaDatah), editable);
  }
}

// The store's own additions, deletions and journal turns carry the boxes along instead of
// leaving them to a rebuild, and what they carry is what a fresh build gives.
TEST(ElementBoxes, TheStoresOwnChangesKeepThem) {
  const Rdata near = Line(10, 10, 30, 30);
  const std::pair<const char*, std::function<void(Tdrawinp&)>> changes[] = {
      {"data_add", [&](Tdrawinp& st) { st.data_add(near); }},
      {"cdata_add", [&](Tdrawinp& st) { st.cdata_add(near); }},
      {"Filedata_add", [&](Tdrawinp& st) { st.Filedata_add(near); }},
      {"data_del first", [&](Tdrawinp& st) { st.data_del(0); }},
      {"data_del last", [&](Tdrawinp& st) { st.data_del(static_cast<int32_t>(st.Fdata.size() - 1)); }},
      {"data_sakuzyo", [&](Tdrawinp& st) { st.data_sakuzyo({1, 4, 7, 30, 31}); }},
      {"added then deleted", [&](Tdrawinp& st) {
         st.data_add(near);
         st.data_del(3);
         st.data_del(static_cast<int32_t>(st.Fdata.size() - 1));
       }},
      {"undo and redo of deletions", [&](Tdrawinp& st) {
         st.Dcls();
         st.data_sakuzyo({2, 9, 20, 44});
         st.TurnJournal();
         st.TurnJournal();
       }},
      {"undo and redo of additions", [&](Tdrawinp& st) {
         st.Dcls();
         for (int k = 0; k < 5; ++k) st.data_add(Line(k, k, k + 3, 40));
         st.data_del(7);
         st.TurnJournal();
         st.TurnJournal(10);
       }},
      {"texts added, deleted and put back", [&](Tdrawinp& st) {
         // A text's box reads its string: each path that puts a string back does so before the
         // box is made.
         st.Dcls();
         st.FStrList.append(QStringLiteral("文字の長い一行 ^ 符号入り"));
         st.data_add(test::Text(5, 5, 50, 8, static_cast<int32_t>(st.FStrList.size() - 1), 0, 0, 3));
         for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()) - 1; ++i)
           if (std::as_const(st.Fdata)[static_cast<size_t>(i)].ztyp == DrMozi) st.data_del(i);
         st.TurnJournal();
         st.TurnJournal();
         st.TurnJournal();
       }},
      {"a list large enough for room of its own added", [&](Tdrawinp& st) {
         st.cdata_add_shaped(std::vector<Rdata>(50000, near), [](Rdata&) { return true; });
       }},
      {"marks rewritten", [&](Tdrawinp& st) {
         const bool current = st.BoxesCurrent();
         st.Fdata[5].flg = 1, st.Fdata[6].x1 = 900;
         st.BoxesRewritten(current, {5, 6});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Tdrawinp st;
    test::FillRandom(st, 60, 5);
    for (Rdata& d : st.Fdata) d.glp = 0, d.lay = 0;
    st.ElementBoxes();
    change(st);
    EXPECT_TRUE(st.BoxesCurrent());
    ExpectFresh(st);
    ExpectWindowAsPlain(st, 0, 0, 1000, 1000, 1.0);
  }
}

// Room taken for more records keeps the records, their order and their summaries: it is no change.
TEST(ElementBoxes, RoomForMoreRecordsIsNoChange) {
  for (const size_t extra : {size_t{10}, size_t{60000}, size_t{120000}}) {
    SCOPED_TRACE(extra);
    Tdrawinp st;
    test::FillRandom(st, 60000, 7);  // about 6 MB of records: large enough for the huge-page room
    st.ElementBoxes();
    const std::vector<Rdata> before = std::as_const(st.Fdata).view();
    const uint64_t generation = st.Fdata.Generation();
    const size_t need = st.Fdata.size() + extra, capacity = st.Fdata.capacity();
    ReserveFor(st.Fdata, extra);
    EXPECT_EQ(st.Fdata.capacity(), need <= capacity ? capacity : std::max(need, 2 * capacity));
    EXPECT_EQ(st.Fdata.Generation(), generation);
    EXPECT_TRUE(st.BoxesCurrent());
    ASSERT_EQ(st.Fdata.size(), before.size());
    EXPECT_EQ(std::memcmp(std::as_const(st.Fdata).data(), before.data(), before.size() * sizeof(Rdata)), 0);
  }
}

TEST(ElementBoxes, ReadingLeavesThemAsTheyAre) {
  Tdrawinp st;
  test::FillRandom(st, 10, 4);
  const ElementBox* boxes = st.ElementBoxes();
  const uint64_t generation = st.Fdata.Generation();
  const Tdrawinp& view = st;
  double sum = 0;
  for (const Rdata& d : view.Fdata) sum += d.x1;
  sum += view.Fdata[2].y1 + view.Fdata.data()->x2 + view.Fdata.back().y2;
  EXPECT_TRUE(std::isfinite(sum));
  st.sakugaahan_kei(0, 0, 1000, 1000, 1.0);
  st.sakugaahan_hani(0, 0, 1000, 1000, 1.0);
  EXPECT_EQ(st.Fdata.Generation(), generation);
  EXPECT_EQ(st.ElementBoxes(), boxes);
}

// A list's instance number is its own: a copy or a list moved into draws a new one, an
// assignment keeps the list's, so that (instance, generation) never names two states of records.
TEST(ElementBoxes, ListsKeepTheirOwnInstanceNumbers) {
  ElementList a;
  a.push_back(test::Point(1, 2));
  const uint64_t first = a.Instance();
  ElementList copy(a);
  EXPECT_NE(copy.Instance(), first);
  ElementList moved(std::move(copy));
  EXPECT_NE(moved.Instance(), first);
  EXPECT_NE(moved.Instance(), copy.Instance());
  const uint64_t generation = a.Generation();
  a = moved;
  EXPECT_EQ(a.Instance(), first);
  EXPECT_GT(a.Generation(), generation);
  a = std::move(moved);
  EXPECT_EQ(a.Instance(), first);
}

// A box verdict of kTake or kDrop is the verdict read from the record; near a side, within a
// float's rounding, it leaves the element to its own test. Elements on and a hair beside the
// sides, odd values and every kind are tried against windows with float and non-float sides.
TEST(ElementBoxes, VerdictsAgreeWithTheRecords) {
  Tdrawinp st;
  test::FillRandom(st, 4000, 99);
  std::mt19937 rng(8);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double sides[] = {100.1, 100.1, 800.3, 650.7};
  const double odd[] = {nan, inf, -inf, 1e300, -1e300, 1e-300, -0.0, 3e38, 4e38};
  for (Rdata& d : st.Fdata) {
    const unsigned pick = rng() % 6;
    double* field = &d.x1 + rng() % 8;
    if (pick == 0) *field = odd[rng() % std::size(odd)];
    if (pick == 1 || pick == 2) {  // on a side, or one or a few units in the last place beside it
      double v = sides[rng() % 4];
      for (int steps = static_cast<int>(rng() % 4); steps > 0; --steps) v = std::nextafter(v, rng() % 2 ? inf : -inf);
      *field = v;
    }
    if (pick == 3) d.ztyp = static_cast<ZuDrawType>(rng() % 14);
  }
  const std::vector<Rdata>& records = std::as_const(st.Fdata).view();
  const ElementBox* boxes = st.ElementBoxes();
  for (const double zoom : {1.0, 0.3, 0.05, 2.0, 95.0, -1.0}) {
    for (const auto& w : {std::array<double, 4>{sides[0], sides[1], sides[2], sides[3]}, {0, 0, 1000, 700},
                          {-1e300, -1e300, 1e300, 1e300}, {500, 500, 500, 500}}) {
      const QueryContext ctx(w[0], w[1], w[2], w[3], zoom);
      int settled = 0;
      for (size_t i = 0; i < records.size(); ++i) {
        const unsigned box = ctx.BoxVerdict<true>(boxes[i]), range = ctx.BoxVerdict<false>(boxes[i]);
        if (box != QueryContext::kExact) {
          ++settled;
          ASSERT_EQ(box, ctx.QuickVerdict<true>(records[i])) << "element " << i << " zoom " << zoom;
          ASSERT_EQ(box == QueryContext::kTake, ctx.WindowTakes(records[i])) << "element " << i;
        }
        if (range != QueryContext::kExact) {
          ASSERT_EQ(range, ctx.QuickVerdict<false>(records[i])) << "element " << i << " zoom " << zoom;
          ASSERT_EQ(range == QueryContext::kTake, ctx.RangeTakes(records[i])) << "element " << i;
        }
      }
      EXPECT_GT(settled, 0);
#if defined(KELVO_QUERY_WIDE)
      if (QueryFourAtOnce()) {  // four at once: lane by lane the one-at-a-time verdicts
        for (size_t i = 0; i + 4 <= records.size(); i += 4) {
          const QueryContext::Verdicts4 w4 = ctx.BoxVerdict4<true>(boxes + i), r4 = ctx.BoxVerdict4<false>(boxes + i);
          for (unsigned j = 0; j < 4; ++j) {
            const unsigned one = ctx.BoxVerdict<true>(boxes[i + j]), range = ctx.BoxVerdict<false>(boxes[i + j]);
            ASSERT_EQ((w4.take >> j & 1) | (w4.exact >> j & 1) << 1, one) << "element " << i + j;
            ASSERT_EQ((r4.take >> j & 1) | (r4.exact >> j & 1) << 1, range) << "element " << i + j;
          }
        }
      }
#endif
    }
  }
}

// The boxes settle what they can without the record: a line with an end strictly inside and a
// text whose box meets the window are taken across a side; a line across a corner, one whose
// inner end lies on a side, and an arc across a side are left to their own tests.
TEST(ElementBoxes, LinesAndTextsAcrossASideAreSettled) {
  struct Case {
    const char* what;
    Rdata d;
    unsigned verdict;
    bool takes;  // the element's own test
  };
  const Case cases[] = {
      {"line out through the right side", test::Line(700, 300, 900, 320), QueryContext::kTake, true},
      {"line out through the bottom", test::Line(300, 150, 310, 50), QueryContext::kTake, true},
      {"line with its inner end on the left side", test::Line(100, 300, 50, 320), QueryContext::kExact, false},
      {"line across the top left corner", test::Line(50, 560, 150, 700), QueryContext::kExact, true},
      {"line past the top left corner", test::Line(50, 640, 110, 700), QueryContext::kExact, false},
      {"text across the left side", test::Text(80, 300, 140, 300, 0), QueryContext::kTake, true},
      {"text across two sides", test::Text(780, 640, 900, 660, 0), QueryContext::kTake, true},
      {"circle across the right side", test::Arc(795, 300, 10), QueryContext::kExact, true},
  };
  Tdrawinp st;
  st.FStrList.append(QStringLiteral("A"));
  for (const Case& c : cases) st.Fdata.push_back(c.d);
  const ElementBox* boxes = st.ElementBoxes();
  const QueryContext ctx(100, 100, 800, 650, 2.0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(ctx.BoxVerdict<true>(boxes[i]), cases[i].verdict);
    EXPECT_EQ(ctx.BoxVerdict<false>(boxes[i]), cases[i].verdict);
    EXPECT_EQ(ctx.WindowTakes(cases[i].d), cases[i].takes);
  }
}

TEST(ElementBoxes, FloatsRoundOutward) {
  const double values[] = {0.1, -0.1, 1e300, -1e300, 3.4028235677973366e38, 1e-50, -1e-50, 2.5, -0.0};
  for (const double v : values) {
    EXPECT_LE(static_cast<double>(FloatDown(v)), v) << v;
    EXPECT_GE(static_cast<double>(FloatUp(v)), v) << v;
    EXPECT_TRUE(FloatDown(v) == FloatUp(v) || std::nextafter(FloatDown(v), INFINITY) == FloatUp(v)) << v;
  }
  EXPECT_TRUE(std::isnan(FloatDown(std::nan(""))));
}

// The rounding outward on the bits is the conversion stepped by std::nextafter where it rounded
// the wrong way, over random doubles of every range (floats among them), values that convert
// to zeros of both signs, the smallest and largest floats and beyond, the infinities and NaN.
TEST(ElementBoxes, FloatsRoundOutwardAsNextafterDoes) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0, -0.0, 1e-50, -1e-50, 1e-46, -1e-46, std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 3.5e38,
                                -3.5e38, 1e300, -1e300, inf, -inf, std::nan(""), 1.0, -1.0, 0.1, -0.1};
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = rng();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(static_cast<float>(v));  // an exact float
    values.push_back(std::ldexp(static_cast<double>(static_cast<int32_t>(bits)), -static_cast<int>(bits >> 58)));
  }
  for (const double v : values) {
    const float f = static_cast<float>(v);
    const float up = static_cast<double>(f) < v ? std::nextafter(f, INFINITY) : f;
    const float down = static_cast<double>(f) > v ? std::nextafter(f, -INFINITY) : f;
    ASSERT_EQ(std::bit_cast<uint32_t>(FloatUp(v)), std::bit_cast<uint32_t>(up)) << v;
    ASSERT_EQ(std::bit_cast<uint32_t>(FloatDown(v)), std::bit_cast<uint32_t>(down)) << v;
  }
}

}  // namespace
}  // namespace kelvo
