// The figure hatch and the arc points at equal direction steps: the cases of a square boundary,
// notches, corners, circles, the pitch check, and the sweep rules of the arc polyline.
#include "calc_objects/curves/arc_steps.h"
#include "calc_objects/figures/figure_hatch.h"

#include "geometry/arc_ellipse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct Seg {
  double x1, y1, x2, y2;
};

// The square (0, 0)-(10, 10) as four boundary lines.
void Square(THachiZuobj& h) {
  h.LeiyaSenAdd(Line(0, 0, 10, 0));
  h.LeiyaSenAdd(Line(10, 0, 10, 10));
  h.LeiyaSenAdd(Line(10, 10, 0, 10));
  h.LeiyaSenAdd(Line(0, 10, 0, 0));
}

std::vector<Seg> Result(const THachiZuobj& h) {
  std::vector<Seg> out;
  for (const Rdata& d : h.MySenData) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.typ | d.col | d.glp | d.lay | d.flg, 0);
    out.push_back({d.x1, d.y1, d.x2, d.y2});
  }
  return out;
}

void ExpectSegs(const std::vector<Seg>& got, const std::vector<Seg>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << i;
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9) << i;
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9) << i;
  }
}

TEST(THachiZuobj, SegmentsAgainstASquare) {
  struct Case {
    const char* name;
    Seg figure;
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"outside to outside", {-5, 5, 15, 5}, {{0, 5, 10, 5}}},
      {"one end inside", {5, 3, 15, 3}, {{10, 3, 5, 3}}},
      {"inside", {2, 2, 8, 6}, {{2, 2, 8, 6}}},
      {"outside", {20, 2, 30, 2}, {}},
      {"zero length inside", {5, 5, 5, 5}, {{5, 5, 5, 5}}},
      {"zero length outside", {50, 5, 50, 5}, {}},
      {"right to left", {15, 7, -5, 7}, {{0, 7, 10, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THachiZuobj h;
    h.ZukeiSenAdd(Line(c.figure.x1, c.figure.y1, c.figure.x2, c.figure.y2));
    Square(h);
    ASSERT_TRUE(h.HaniSenKei(45, 5, 5, 1));
    ExpectSegs(Result(h), c.want);
  }
}

TEST(THachiZuobj, ANotchKeepsOnlyTheFirstPairOfCrossings) {
  // A U-shaped region: the square with a notch from the top down to y = 4 between x = 4 and 6.
  THachiZuobj h;
  for (const Rdata& l : {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 6, 10), Line(6, 10, 6, 4),
                         Line(6, 4, 4, 4), Line(4, 4, 4, 10), Line(4, 10, 0, 10), Line(0, 10, 0, 0)})
    h.LeiyaSenAdd(l);
  h.ZukeiSenAdd(Line(2, 7, 8, 7));  // both ends inside, through the notch
  h.HaniSenKei(45, 5, 5, 1);
  ExpectSegs(Result(h), {{4, 7, 6, 7}});
}

TEST(THachiZuobj, ACircleIsAPolygonOfOneHundredTwentySides) {
  THachiZuobj h;
  Rdata c;
  c.ztyp = Dren;
  c.ex1 = 0, c.ey1 = 0, c.r = 10, c.henpei = 1;
  h.LeiyaSenAdd(c);
  EXPECT_EQ(h.Fichi, 120);
  EXPECT_EQ(h.R_x, 10);
  h.ZukeiSenAdd(Line(-20, 0, 20, 0));
  h.HaniSenKei(45, 5, 5, 1);
  ExpectSegs(Result(h), {{-10, 0, 10, 0}});
}

TEST(THachiZuobj, PitchCheckNoBoundaryAndBack) {
  THachiZuobj h;
  h.ZukeiSenAdd(Line(2, 2, 8, 8));
  EXPECT_TRUE(h.HaniSenKei(45, 0.1, 5, 1));  // the Double 0.1 passes
  EXPECT_TRUE(h.MySenData.empty());          // no boundary: dropped
  Square(h);
  EXPECT_FALSE(h.HaniSenKei(45, std::nextafter(0.1, 0.0), 5, 1));
  EXPECT_TRUE(h.MySenData.empty());  // left as it was
  h.Back();
  EXPECT_EQ(h.Fichi, 3);
  h.LeiyaSenAdd(Line(0, 10, 0, 0));  // writes over the forgotten side
  EXPECT_EQ(h.MyData.size(), 4u);
  ASSERT_TRUE(h.HaniSenKei(45, 5, 5, 1));
  ExpectSegs(Result(h), {{2, 2, 8, 8}});
  h.Clear();
  EXPECT_EQ(h.Fichi, 0);
  EXPECT_TRUE(h.MySenData.empty());
}

TEST(ArcToPointsByAngle, SweepRules) {
  struct Case {
    double start, end;
    bool whole;
    double firstAngle, lastAngle;
  };
  const Case cases[] = {
      {30, 30, true, 30, 390}, {350, 10, false, 350, 370}, {10, 350, false, 10, 350},
      {360, 0, false, 0, 360}, {10, 10.05, true, 10, 10.05}, {10.05, 10, true, 10.05, 370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    std::vector<Tpointdbl> p(51);
    EXPECT_EQ(ArcToPointsByAngle(p, 50, 1, 2, 10, 1, c.start, c.end, 0), c.whole);
    const double a0 = c.firstAngle * M_PI / 180, a1 = c.lastAngle * M_PI / 180;
    EXPECT_NEAR(p.front().x, 1 + 10 * std::cos(a0), 1e-9);
    EXPECT_NEAR(p.front().y, 2 + 10 * std::sin(a0), 1e-9);
    EXPECT_NEAR(p.back().x, 1 + 10 * std::cos(a1), 1e-9);
    EXPECT_NEAR(p.back().y, 2 + 10 * std::sin(a1), 1e-9);
  }
  // An ellipse: every point lies in its direction from the centre and on the tilted ellipse.
  std::vector<Tpointdbl> p(121);
  ArcToPointsByAngle(p, 120, 0, 0, 10, 0.5, 0, 0, 30);
  for (int i = 0; i <= 120; ++i) {
    const double a = 3.0 * i;
    const double dir = std::atan2(p[i].y, p[i].x) * 180 / M_PI;
    EXPECT_NEAR(std::remainder(dir - a, 360.0), 0, 1e-6) << i;
    const double t = -30 * M_PI / 180;
    const double u = p[i].x * std::cos(t) - p[i].y * std::sin(t), v = p[i].x * std::sin(t) + p[i].y * std::cos(t);
    EXPECT_NEAR(u * u / 100 + v * v / 25, 1, 1e-9) << i;
  }
  std::vector<Tpointdbl> untouched(3, Tpointdbl{7, 7});
  ArcToPointsByAngle(untouched, -1, 0, 0, 1, 1, 0, 90, 0);
  EXPECT_EQ(untouched[0].x, 7);
}

// A run of figures stepped with one ArcTurns gives, bit for bit, the points each direction gives
// on its own: whole circles and arcs that share their steps, start and tilt (reusing the
// directions) between figures that do not, near-unit ones, ellipses and values that are not numbers.
TEST(ArcToPointsByAngle, ARunOfFiguresGivesThePointsOfEachDirectionAlone) {
  std::mt19937_64 rng(121);
  std::uniform_real_distribution<double> u(0, 1), ang(-400, 800), pos(-1e4, 1e4);
  const double odd[] = {NAN, INFINITY, -0.0, 1e-300};
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); };
  ArcTurns turns;
  for (int i = 0; i < 3000; ++i) {
    const int32_t n = i % 50 == 0 ? static_cast<int32_t>(rng() % 8) : i % 7 == 0 ? 50 : 120;
    const double shape = u(rng);
    double start = 0, end = 0, tilt = 0, r = 0.05 + 30 * u(rng), flattening = 1;
    if (shape < 0.4) {
      start = end = i % 3 == 0 ? 90 : 0;  // whole circles, most from 0
    } else if (shape < 0.6) {
      start = ang(rng), end = ang(rng);
    } else if (shape < 0.7) {
      start = 0, end = 0, tilt = i % 2 ? 30 : 0.0001, flattening = 0.2 + u(rng);
    } else if (shape < 0.8) {
      r = i % 2 ? 1.0 : 1.0005, flattening = i % 4 < 2 ? 1 : 0.9996;  // near-unit
      start = end = 0, tilt = i % 3 == 0 ? 45 : 0;
    } else if (shape < 0.9) {
      start = 12.5, end = start + 0.05 * (i % 3);  // an arc of 0 to 0.1 degrees: a whole figure
    } else {
      start = i % 2 ? odd[rng() % 4] : 0, end = 0, tilt = i % 3 ? 0 : odd[rng() % 4];
      if (i % 5 == 0) r = odd[rng() % 4];
    }
    const double cx = pos(rng), cy = pos(rng);
    SCOPED_TRACE(testing::Message() << i << " n " << n << " r " << r << " f " << flattening << " start " << start
                                    << " end " << end << " tilt " << tilt);
    std::vector<Tpointdbl> got(static_cast<size_t>(n) + 1), alone(got.size());
    const bool whole = turns.Points(got, n, cx, cy, r, flattening, start, end, tilt);
    EXPECT_EQ(ArcToPointsByAngle(alone, n, cx, cy, r, flattening, start, end, tilt), whole);
    // Each point as the direction alone gives it.
    const double sweep = end > start ? end - start : std::fabs(end + 360 - start);
    const double step = n == 0 ? 0.0 : sweep == 0 ? 360.0 / n : sweep / n;
    for (int32_t k = 0; k <= n; ++k) {
      double x = 0, y = 0;
      EllipsePointAtAngle(sweep == 0 ? k * step : start + k * step, tilt, r, r * flattening, cx, cy, x, y);
      const Tpointdbl& g = got[static_cast<size_t>(k)];
      const Tpointdbl& a = alone[static_cast<size_t>(k)];
      ASSERT_TRUE(same(g.x, x) && same(g.y, y)) << k << ": " << g.x << " " << g.y << " want " << x << " " << y;
      ASSERT_TRUE(same(a.x, x) && same(a.y, y)) << k;
    }
  }
  // A list too short is left alone.
  std::vector<Tpointdbl> untouched(3, Tpointdbl{7, 7});
  turns.Points(untouched, 5, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(untouched[2].x, 7);
}

}  // namespace
}  // namespace kelvo
