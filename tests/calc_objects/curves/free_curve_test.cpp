// The point list of curves and polygons: counting from 1, removal, and the closed polygon.
#include "calc_objects/curves/free_curve.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Equality is exact on all four doubles, so expected sides need coordinates that reach the result
// without rounding.
struct Seg {
  double x1, y1, x2, y2;
  friend bool operator==(const Seg&, const Seg&) = default;
};

std::vector<Seg> Sides(const TSupuLineobj& s) {
  std::vector<Seg> out;
  for (const Rdata& d : s.SenHozonData) {
    EXPECT_EQ(d.ztyp, DrSen);
    out.push_back({d.x1, d.y1, d.x2, d.y2});
  }
  return out;
}

// Once a point exists, both coordinate lists hold kazu + 1 entries and point i sits at index i;
// without points they hold nothing.
TEST(FreeCurvePoints, PointsCountFromOneBehindAnEmptyEntry) {
  TSupuLineobj s;
  EXPECT_TRUE(s.Sp_X.empty());
  s.Add(5, 6);
  s.Add(5, 6);  // repeats are kept
  s.Add(7, 8);
  EXPECT_EQ(s.kazu, 3);
  EXPECT_EQ(s.Sp_X, (std::vector<double>{0, 5, 5, 7}));
  EXPECT_EQ(s.Sp_Y, (std::vector<double>{0, 6, 6, 8}));

  s.Back();
  EXPECT_EQ(s.kazu, 2);
  EXPECT_EQ(s.Sp_X, (std::vector<double>{0, 5, 5}));
  s.Back();
  s.Back();  // the last point goes with entry 0
  EXPECT_EQ(s.kazu, 0);
  EXPECT_TRUE(s.Sp_X.empty());
  EXPECT_TRUE(s.Sp_Y.empty());
  s.Add(1, 2);  // entry 0 comes back
  EXPECT_EQ(s.Sp_X, (std::vector<double>{0, 1}));
  EXPECT_EQ(s.Sp_Y, (std::vector<double>{0, 2}));

  // The one point left gives a result of two lines, so Cls has all three lists to empty.
  s.TakakuKeisan();
  s.Cls();
  EXPECT_EQ(s.kazu, 0);
  EXPECT_TRUE(s.Sp_X.empty() && s.Sp_Y.empty() && s.SenHozonData.empty());
}

// Entry i runs from point i to point i + 1, and the last entry returns to point 1, so n points
// give n + 1 entries. Entry 0 starts at the (0, 0) of the empty point entry. No points give no
// entries, not even entry 0.
TEST(FreeCurvePoints, ClosedPolygonHasItsSidesFromEntryOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> pts;
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"one point closes on itself", {{3, 4}}, {{0, 0, 3, 4}, {3, 4, 3, 4}}},
      {"triangle",
       {{0, 0}, {100, 50}, {0, 100}},
       {{0, 0, 0, 0}, {0, 0, 100, 50}, {100, 50, 0, 100}, {0, 100, 0, 0}}},
      {"square",
       {{10, 10}, {20, 10}, {20, 20}, {10, 20}},
       {{0, 0, 10, 10}, {10, 10, 20, 10}, {20, 10, 20, 20}, {20, 20, 10, 20}, {10, 20, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSupuLineobj s;
    for (auto [x, y] : c.pts) s.Add(x, y);
    s.TakakuKeisan();
    EXPECT_EQ(Sides(s), c.want);
    for (const Rdata& d : s.SenHozonData) {
      EXPECT_EQ(d.typ, 1);
      EXPECT_EQ(d.col, 1);
      EXPECT_EQ(d.glp, 1);
      EXPECT_EQ(d.lay, 1);
      EXPECT_EQ(d.flg, 0);
      EXPECT_EQ(d.Pflg, 0);
      EXPECT_EQ(d.sflg1, 0);
      EXPECT_EQ(d.sflg2, 0);
    }
  }
}

TEST(FreeCurvePoints, ComputingAgainReplacesTheResult) {
  TSupuLineobj s;
  s.Add(0, 0);
  s.Add(1, 0);
  s.Add(1, 1);
  s.TakakuKeisan();
  // Three points gave four entries; the two left give three, and the closing side now leaves (1,
  // 0). Appending would leave seven.
  s.Back();
  s.TakakuKeisan();
  EXPECT_EQ(Sides(s), (std::vector<Seg>{{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}}));
}

}  // namespace
}  // namespace kelvo
