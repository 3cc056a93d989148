// The circle point objects: the sector point of a circle or arc (bounds, whole circles, centres)
// with a second reading on random cursors, and the reference points of a figure being placed.
#include "calc_objects/curves/circle_points.h"
#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::CircleElement;

// The cursor at `deg` degrees and distance 5 from (1, 2).
void KeisanAt(TEn4obj& o, double deg, bool ko_han = false) {
  const double a = deg * M_PI / 180;
  o.Keisan(1 + 5 * std::cos(a), 2 + 5 * std::sin(a), ko_han);
}

TEST(TEn4obj, SectorsIncludeTheirLowerBound) {
  const double h = 10 / std::sqrt(2.0);
  // Cursors whose direction comes out exactly on a bound, and others just inside a sector.
  struct Case {
    double cx, cy, bound, x, y;
  };
  const Case cases[] = {
      {1, 0.41421356237309503, 22.5, h, h},    {-1, 2.4142135623730954, 112.5, -h, h},
      {1, 2.414213562373095, 67.5, 0, 10},     {1, -0.4142135623730948, 337.5, 10, 0},
      {1, 0.4142, -1, 10, 0},                  {-1, -2.4142, -1, -h, -h},
      {0, -1, -1, 0, -10},                     {-1, 0, -1, -10, 0},
  };
  for (const Case& k : cases) {
    if (k.bound >= 0) {
      double a = std::atan2(k.cy, k.cx) * 57.29577951308232;
      if (a < 0) a += 360;
      ASSERT_EQ(a, k.bound);
    }
    TEn4obj o(CircleElement(0, 0, 10, 0, 0));
    o.Keisan(k.cx, k.cy, false);
    EXPECT_NEAR(o.fx1, k.x, 1e-12) << k.cx << " " << k.cy;
    EXPECT_NEAR(o.fy1, k.y, 1e-12) << k.cx << " " << k.cy;
  }
  // The axis points are exact, without trigonometry; a cursor on the centre gives the right point.
  TEn4obj o(CircleElement(1, 2, 10, 0, 0));
  KeisanAt(o, 90);
  EXPECT_EQ(o.fx1, 1);
  EXPECT_EQ(o.fy1, 12);
  o.Keisan(1, 2, false);
  EXPECT_EQ(o.fx1, 11);
  EXPECT_EQ(o.fy1, 2);
}

TEST(TEn4obj, WholeCirclesNeverGiveTheCentreAndPartialArcsDoWhenAsked) {
  struct Case {
    double s, e;
    bool partial;
  };
  const Case cases[] = {{0, 0, false}, {0, 360, false}, {30, 30.000009, false}, {30, 30.00002, true}, {0, 90, true},
                        {10, 370, false}};
  for (const Case& k : cases) {
    TEn4obj o(CircleElement(1, 2, 10, k.s, k.e));
    EXPECT_EQ(o.FEnko_han, k.partial) << k.s << " " << k.e;
    KeisanAt(o, 180, true);
    EXPECT_EQ(o.fx1, k.partial ? 1 : -9);
    EXPECT_EQ(o.fy1, 2);
  }
  // A partial arc without ko_han gives the sector point, even off its sweep; Keisan2 the centre.
  TEn4obj arc(CircleElement(1, 2, 10, 0, 90));
  KeisanAt(arc, 270);
  EXPECT_EQ(arc.fx1, 1);
  EXPECT_EQ(arc.fy1, -8);
  arc.Keisan2(100, 100);
  EXPECT_EQ(arc.fx1, 1);
  EXPECT_EQ(arc.fy1, 2);
  // Flattening and tilt of the element are not used.
  Rdata e = CircleElement(0, 0, 4, 0, 0);
  e.henpei = 0.5;
  e.katamuki = 30;
  TEn4obj flat(e);
  flat.Keisan(0, 1, false);
  EXPECT_EQ(flat.fx1, 0);
  EXPECT_EQ(flat.fy1, 4);
}

// A second reading from the description: the sector number is the cursor's direction plus half a
// sector, divided by 45 and cut down; the point lies at that multiple of 45 degrees at distance r.
TEST(TEn4objSecondReading, AgreesOnRandomCursors) {
  std::mt19937_64 rng(108);
  std::uniform_real_distribution<double> coord(-200, 200), rad(0, 80);
  for (int i = 0; i < 20000; ++i) {
    const double cx = coord(rng), cy = coord(rng), r = rad(rng), px = coord(rng), py = coord(rng);
    double deg = std::atan2(py - cy, px - cx) * 180 / M_PI;
    if (deg < 0) deg += 360;
    const double q = (deg + 22.5) / 45;
    if (std::fabs(q - std::round(q)) < 1e-9) continue;  // on a bound within rounding
    const int sector = static_cast<int>(std::floor(q)) % 8;
    const double want = sector * 45 * M_PI / 180;
    TEn4obj o(CircleElement(cx, cy, r, 0, 0));
    o.Keisan(px, py, true);
    ASSERT_NEAR(o.fx1, cx + r * std::cos(want), 1e-9) << deg;
    ASSERT_NEAR(o.fy1, cy + r * std::sin(want), 1e-9) << deg;
  }
}

TEST(TEnKitenobj, ReferencePointsWithFlatteningTiltAndOutOfRangeNumbers) {
  struct Case {
    uint8_t kiten;
    double henpei, tilt, x, y;
  };
  const Case cases[] = {
      {0, 0.5, 30, 10, 20},        {1, 1, 0, 10, 16},         {3, 1, 0, 14, 20},
      {3, 0.5, 0, 14, 20},         {5, 0.5, 0, 10, 22},       {7, 1, 0, 6, 20},
      {4, 1, 0, 10 + 4 / std::sqrt(2.0), 20 + 4 / std::sqrt(2.0)},
      {3, 1, 90, 10, 24},          // a tilt of 90 turns the right point to the top
      {3, 1, 1e-4, 14, 20},        // a tilt of exactly 1e-4 is not applied
  };
  for (const Case& k : cases) {
    TEnKitenobj o;
    o.KitenHen(10, 20, 4, k.henpei, k.tilt, k.kiten);
    EXPECT_NEAR(o.x1, k.x, 1e-12) << int(k.kiten) << " " << k.tilt;
    EXPECT_NEAR(o.y1, k.y, 1e-12) << int(k.kiten) << " " << k.tilt;
  }
  TEnKitenobj o;
  o.KitenHen(10, 20, 4, 1, 0, 9);
  EXPECT_EQ(o.x1, 0);  // nothing yet
  o.KitenHen(10, 20, 4, 1, 0, 1);
  o.KitenHen(50, 50, 4, 1, 0, 9);
  EXPECT_EQ(o.x1, 10);
  EXPECT_EQ(o.y1, 16);
}

}  // namespace
}  // namespace kelvo
