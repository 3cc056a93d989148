// The regular polygon generator: corner counts, the six modes with their exact axis corners, the
// tilt, the kept result of an unknown mode, the emptying and the bound on the corner count.
#include "calc_objects/curves/regular_polygon.h"

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

const double kS2 = std::sqrt(2.0);

Tpointdbl Corner(const TTakakukeiobj& o, size_t i) { return {o.FTakData[i].x1, o.FTakData[i].y1}; }

// Every line ends where the next begins, the last at the first corner, all of one length.
void ExpectClosedRing(const TTakakukeiobj& o, double side, double tol = 1e-9) {
  const size_t n = o.FTakData.size();
  for (size_t i = 0; i < n; ++i) {
    const Rdata& a = o.FTakData[i];
    const Rdata& b = o.FTakData[(i + 1) % n];
    EXPECT_EQ(a.x2, b.x1);
    EXPECT_EQ(a.y2, b.y1);
    EXPECT_NEAR(std::hypot(a.x2 - a.x1, a.y2 - a.y1), side, tol);
    EXPECT_EQ(a.ztyp, DrSen);
    EXPECT_EQ(a.col, 0);
  }
}

TEST(TTakakukeiobj, CornerCountsBelowThreeGiveTriangles) {
  TTakakukeiobj o;
  EXPECT_EQ(o.kakusu, 3);
  EXPECT_TRUE(o.FTakData.empty());
  for (const int32_t n : {2, 0, -5}) {
    o.Keisan(n, 0, 0, 0, 0, 10, 0, 1);
    EXPECT_EQ(o.kakusu, 3);
    EXPECT_EQ(o.FTakData.size(), 3u);
  }
}

TEST(TTakakukeiobj, ModesGiveTheirCornersExactlyOnTheAxes) {
  struct Case {
    const char* name;
    int32_t n;
    double x2, y2, r, tilt;
    uint8_t mode;
    double R;
    std::vector<Tpointdbl> exact;  // (index, corner) pairs that must be bit for bit
    std::vector<size_t> at;
  };
  // Centre (1, 2) throughout.
  const Case cases[] = {
      {"mode 1, triangle: top corner exact", 3, 0, 0, 10, 0, 1, 10, {{1, 12}}, {2}},
      {"mode 1, hexagon: third and sixth corners exact", 6, 0, 0, 10, 0, 1, 10, {{11, 2}, {-9, 2}}, {2, 5}},
      {"mode 1, hexagon tilted 0.0005: still exact", 6, 0, 0, 10, 0.0005, 1, 10, {{11, 2}, {-9, 2}}, {2, 5}},
      {"mode 0: corner distance from the second point", 4, 1, 12, 0, 45, 0, 10, {{1, -8}, {11, 2}, {1, 12}, {-9, 2}},
       {0, 1, 2, 3}},
      {"mode 4: first corner at the second point", 4, 11, 2, 0, 0, 4, 10, {{11, 2}, {1, 12}, {-9, 2}, {1, -8}},
       {0, 1, 2, 3}},
      {"mode 1, negative radius: turned half a turn", 3, 0, 0, -10, 0, 1, -10, {{1, -8}}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTakakukeiobj o;
    o.Keisan(c.n, 1, 2, c.x2, c.y2, c.r, c.tilt, c.mode);
    ASSERT_EQ(o.FTakData.size(), static_cast<size_t>(c.n));
    EXPECT_NEAR(o.r, c.R, 1e-12);
    for (size_t k = 0; k < c.at.size(); ++k) EXPECT_EQ(Corner(o, c.at[k]), c.exact[k]) << k;
    // The corners snapped onto the axes lie up to 0.0005 degree off the tilted ring.
    ExpectClosedRing(o, 2 * std::fabs(c.R) * std::sin(M_PI / c.n), c.tilt == 0 ? 1e-9 : 1e-4);
  }
}

TEST(TTakakukeiobj, SizesAndTheBottomSide) {
  // Mode 1, square, tilt 0: line 0 is the bottom side from left to right.
  TTakakukeiobj o;
  o.Keisan(4, 0, 0, 0, 0, 10, 0, 1);
  const Rdata& bottom = o.FTakData[0];
  EXPECT_NEAR(bottom.x1, -10 / kS2, 1e-12);
  EXPECT_NEAR(bottom.x2, 10 / kS2, 1e-12);
  EXPECT_NEAR(bottom.y1, -10 / kS2, 1e-12);
  EXPECT_NEAR(bottom.y2, -10 / kS2, 1e-12);
  // Mode 2, square of side 6: R = 6 / sqrt 2, every side 6.
  o.Keisan(4, 0, 0, 0, 0, 6, 0, 2);
  EXPECT_NEAR(o.r, 6 / kS2, 1e-12);
  ExpectClosedRing(o, 6);
  // Mode 3, square, second point 5 away: R = 5 sqrt 2 and the bottom side on y = -5.
  o.Keisan(4, 0, 0, 3, 4, 0, 0, 3);
  EXPECT_NEAR(o.r, 5 * kS2, 1e-12);
  EXPECT_NEAR(o.FTakData[0].y1, -5, 1e-12);
  EXPECT_NEAR(o.FTakData[0].y2, -5, 1e-12);
  // Mode 3, triangle, tilt 30: the first side runs at 30 degrees.
  o.Keisan(3, 0, 0, 0, 4, 0, 30, 3);
  const Rdata& s = o.FTakData[0];
  EXPECT_NEAR(std::atan2(s.y2 - s.y1, s.x2 - s.x1) * 180 / M_PI, 30, 1e-9);
  // Mode 4 off the axes: the first line starts at the second point.
  o.Keisan(5, 1, 2, 4, 6, 0, 0, 4);
  EXPECT_NEAR(o.FTakData[0].x1, 4, 1e-12);
  EXPECT_NEAR(o.FTakData[0].y1, 6, 1e-12);
  // Mode 5, square, second point 10 to the right: the first corner lies beyond it at 10 sqrt 2.
  o.Keisan(4, 1, 2, 11, 2, 0, 0, 5);
  EXPECT_NEAR(o.r, 10 * kS2, 1e-12);
  EXPECT_NEAR(o.FTakData[0].x1, 1 + 10 * kS2, 1e-12);
  EXPECT_EQ(o.FTakData[0].y1, 2);
  // A second point on the centre: zero-length lines at the centre.
  o.Keisan(5, 1, 2, 1, 2, 0, 0, 4);
  EXPECT_EQ(o.r, 0);
  EXPECT_EQ(Corner(o, 3), (Tpointdbl{1, 2}));
}

TEST(TTakakukeiobj, UnknownModeKeepsTheLinesClsEmptiesThemAndHugeCountsComputeNothing) {
  TTakakukeiobj o;
  o.Keisan(6, 0, 0, 0, 0, 10, 0, 1);
  const std::vector<Rdata> hexagon = o.FTakData;
  o.Keisan(4, 5, 6, 7, 8, 9, 10, 6);
  EXPECT_EQ(o.kakusu, 4);
  EXPECT_EQ(o.px1, 5);
  EXPECT_EQ(o.py2, 8);
  EXPECT_EQ(o.r, 9);
  EXPECT_EQ(o.katamuki, 10);
  EXPECT_EQ(o.Sitei, 0);
  ASSERT_EQ(o.FTakData.size(), 6u);
  EXPECT_EQ(std::memcmp(o.FTakData.data(), hexagon.data(), 6 * sizeof(Rdata)), 0);
  o.cls();
  EXPECT_TRUE(o.FTakData.empty());

  // A typed count beyond the bound allocates nothing; the bound itself still works.
  o.Keisan(6, 0, 0, 0, 0, 10, 0, 1);
  o.Keisan(kMaxDivisionParts + 1, 0, 0, 0, 0, 10, 0, 1);
  EXPECT_TRUE(o.FTakData.empty());
  o.Keisan(2147483647, 0, 0, 0, 0, 10, 0, 0);
  EXPECT_TRUE(o.FTakData.empty());
  o.Keisan(kMaxDivisionParts, 0, 0, 0, 0, 10, 0, 1);
  EXPECT_EQ(o.FTakData.size(), static_cast<size_t>(kMaxDivisionParts));
}

}  // namespace
}  // namespace kelvo
