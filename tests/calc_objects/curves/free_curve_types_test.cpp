// The free curve types: the interpolating splines with their splits at control points and their
// closed form, the clamped B-spline, the Bezier curves, the cloud arcs and cloud marks, and the
// input that gives no curve.
#include "calc_objects/curves/free_curve.h"


#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

struct Pt {
  double x, y;
};

TSupuLineobj Points(std::initializer_list<Pt> pts) {
  TSupuLineobj s;
  for (const Pt& p : pts) s.Add(p.x, p.y);
  return s;
}

double Length(const Rdata& d) { return std::hypot(d.x2 - d.x1, d.y2 - d.y1); }

// The lines of the result with length, in order.
std::vector<Rdata> RealLines(const TSupuLineobj& s) {
  std::vector<Rdata> out;
  // Entry 0 is skipped because curve elements start at index 1. The length limit drops the
  // zero-length pieces that splitting leaves behind.
  for (size_t i = 1; i < s.SenHozonData.size(); ++i)
    if (s.SenHozonData[i].ztyp == DrSen && Length(s.SenHozonData[i]) >= 1e-5) out.push_back(s.SenHozonData[i]);
  return out;
}

// Every element joins the one before it (lines and arcs alike), so the curve has no gap.
void ExpectConnected(const TSupuLineobj& s) {
  // NaN marks that there is no predecessor yet, so the first element is taken in its stored
  // direction and not checked.
  Pt prev{NAN, NAN};
  for (size_t i = 1; i < s.SenHozonData.size(); ++i) {
    const Rdata& d = s.SenHozonData[i];
    Pt a, b;
    if (d.ztyp == DrSen) {
      a = {d.x1, d.y1}, b = {d.x2, d.y2};
    } else {
      // The arc angles are stored in degrees, while the library functions take radians.
      const double k = d.kaisikaku * M_PI / 180, e = d.syurokaku * M_PI / 180;
      a = {d.ex1 + d.r * std::cos(k), d.ey1 + d.r * std::sin(k)};
      b = {d.ex1 + d.r * std::cos(e), d.ey1 + d.r * std::sin(e)};
    }
    // The ends are swapped only if the start misses the previous end. A real gap still fails,
    // since neither end then lies within 1e-6 of it.
    if (!std::isnan(prev.x) && std::hypot(a.x - prev.x, a.y - prev.y) > 1e-6) std::swap(a, b);  // an arc runs ccw
    if (!std::isnan(prev.x)) {
      EXPECT_NEAR(a.x, prev.x, 1e-6) << "entry " << i;
      EXPECT_NEAR(a.y, prev.y, 1e-6) << "entry " << i;
    }
    prev = b;
  }
}

// The curve is a natural cubic spline with one parameter unit per span. Here x = 10t, and on the
// first span y = 15t - 5t^3. Three points by count 2 give 6 steps over 2 spans, so a step is 1/3:
// t = 1/3 gives y = 5 - 5/27 = 4.8148, and t = 1 gives the control point (10, 10).
TEST(SplineCurve, OpenSplineThroughThreePointsSplitsAtTheControlPoints) {
  TSupuLineobj s = Points({{0, 0}, {10, 10}, {20, 0}});
  s.Keisan(2, 0, 0, 4);
  EXPECT_EQ(s.Bunkatu, 2);
  EXPECT_EQ(s.Sb_Type, 0);
  // 6 steps, 4 of them split at a control point on a corner of their box, 3 entries left zero.
  ASSERT_EQ(s.SenHozonData.size(), 1u + 6 + 4 + 3);
  const std::vector<Rdata> lines = RealLines(s);
  const Pt through[] = {{0, 0}, {10.0 / 3, 4.814814814814815}, {20.0 / 3, 8.518518518518519}, {10, 10},
                        {40.0 / 3, 8.518518518518519}, {50.0 / 3, 4.814814814814815}, {20, 0}};
  ASSERT_EQ(lines.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(lines[i].x1, through[i].x, 1e-9);
    EXPECT_NEAR(lines[i].y1, through[i].y, 1e-9);
    EXPECT_NEAR(lines[i].x2, through[i + 1].x, 1e-9);
    EXPECT_NEAR(lines[i].y2, through[i + 1].y, 1e-9);
  }
  for (size_t i = s.SenHozonData.size() - 3; i < s.SenHozonData.size(); ++i) EXPECT_EQ(Length(s.SenHozonData[i]), 0);
}

TEST(SplineCurve, AClosedCurveWhoseLastPointRepeatsTheFirstIsTheSameCurve) {
  for (uint8_t type : {2, 7}) {
    SCOPED_TRACE(type);
    TSupuLineobj a = Points({{0, 0}, {10, 0}, {5, 8}});
    // The fourth point is only 0.00005 from the first, near enough to count as the closing repeat
    // and not as a point of its own.
    TSupuLineobj b = Points({{0, 0}, {10, 0}, {5, 8}, {0, 0.00005}});
    // 3 points by 4 and 4 points (the repeat counted) by 3: 12 steps each, at the same parameters.
    a.Keisan(4, type, 0, 4);
    b.Keisan(3, type, 0, 4);
    // Type 2 is compared without its zero-length pieces, while type 7 is compared entry by entry
    // because RealLines would discard its arcs.
    const std::vector<Rdata> la = type == 2 ? RealLines(a) : a.SenHozonData;
    const std::vector<Rdata> lb = type == 2 ? RealLines(b) : b.SenHozonData;
    ASSERT_EQ(la.size(), lb.size());
    ASSERT_GT(la.size(), 4u);
    for (size_t i = 0; i < la.size(); ++i) {
      // Each sum joins a line field with an arc field, so the same check serves both kinds of
      // element without looking at ztyp.
      EXPECT_NEAR(la[i].x1 + la[i].ex1, lb[i].x1 + lb[i].ex1, 1e-9);
      EXPECT_NEAR(la[i].y2 + la[i].r, lb[i].y2 + lb[i].r, 1e-9);
    }
    ExpectConnected(a);
  }
  TSupuLineobj c = Points({{0, 0}, {10, 0}, {5, 8}});
  c.Keisan(4, 2, 0, 4);
  const std::vector<Rdata> lines = RealLines(c);
  EXPECT_EQ(lines.front().x1, 0);
  EXPECT_EQ(lines.front().y1, 0);
  EXPECT_NEAR(lines.back().x2, 0, 1e-9);
  EXPECT_NEAR(lines.back().y2, 0, 1e-9);
}

TEST(SplineCurve, ArcsThroughSampleTriplesLeaveNoGapAtTheStart) {
  TSupuLineobj s = Points({{0, 0}, {10, 10}, {20, 0}});
  s.Keisan(4, 6, 0, 4);
  ASSERT_GT(s.SenHozonData.size(), 2u);
  // The first run repeats the first point: its circle does not exist and a line takes its place.
  const Rdata& first = s.SenHozonData[1];
  EXPECT_EQ(first.ztyp, DrSen);
  EXPECT_EQ(first.x1, 0);
  EXPECT_EQ(first.y1, 0);
  ExpectConnected(s);
}

TEST(SplineCurve, RepeatedPointsAreMergedAndTooFewGiveNoCurve) {
  TSupuLineobj s = Points({{0, 0}, {0, 0}, {10, 10}, {20, 0}});
  s.Keisan(2, 0, 0, 4);
  const std::vector<Rdata> lines = RealLines(s);
  ASSERT_FALSE(lines.empty());
  // This walks the raw result because RealLines would hide a NaN: a NaN length fails its >= test,
  // and the line would silently drop out.
  for (const Rdata& d : s.SenHozonData) {
    EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2) && std::isfinite(d.y2));
  }
  EXPECT_EQ(lines.back().x2, 20);
  struct Case {
    const char* name;
    // The brace lists live as long as the local array that they initialize, so the loop below can
    // still read them.
    std::initializer_list<Pt> pts;
    uint8_t type;
    int32_t count;
  } cases[] = {
      {"one point twice, open", {{5, 5}, {5, 5}}, 0, 4},
      {"two distinct points, closed", {{0, 0}, {5, 5}, {5, 5}}, 2, 4},
      {"count 0", {{0, 0}, {5, 5}, {9, 0}}, 6, 0},
      {"count flooding the drawing", {{0, 0}, {5, 5}, {9, 0}}, 0, 1000000},
      {"Bezier count 2", {{0, 0}, {5, 5}, {9, 0}}, 1, 2},
      {"cloud count 2", {{0, 0}, {5, 5}, {9, 0}}, 4, 2},
      {"Bezier of two points", {{0, 0}, {5, 5}}, 1, 4},
      {"smoothed Bezier of two points", {{0, 0}, {5, 5}}, 8, 4},
      {"B-spline of two points", {{0, 0}, {5, 5}}, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSupuLineobj t = Points(c.pts);
    t.Keisan(c.count, c.type, 0, 4);
    // A refused input leaves entry 0 alone, so the size is 1 and not 0. Repeats are merged before
    // points are counted, which is why three points with one repeat are too few for a closed
    // curve.
    EXPECT_EQ(t.SenHozonData.size(), 1u);
  }
}

TEST(SplineCurve, TypeTenKeepsThePreviousResult) {
  TSupuLineobj s = Points({{0, 0}, {10, 10}, {20, 0}});
  s.Keisan(2, 0, 0, 4);
  const size_t before = s.SenHozonData.size();
  // Type 10 is recorded in Sb_Type, but the entries computed by the call before it stay.
  s.Keisan(2, 10, 0, 4);
  EXPECT_EQ(s.Sb_Type, 10);
  EXPECT_EQ(s.SenHozonData.size(), before);
}

// The span count does not simply grow with the points: 3 points give 4 spans, 5 give 6, and 8 give
// 5. Each span adds 21 entries, so 4 spans make 1 + 84 = 85. The count argument of 99 has no part
// in this size.
TEST(BSplineCurve, SpansFromTheDensifiedPolygonFromFirstToLastPointExactly) {
  struct Case {
    std::initializer_list<Pt> pts;
    size_t spans;
  } cases[] = {
      {{{0, 0}, {10, 10}, {20, 0}}, 4},
      {{{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}, 6},
      {{{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {50, 5}, {60, 0}, {70, 9}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spans);
    TSupuLineobj s = Points(c.pts);
    s.Keisan(99, 9, 0, 4);
    ASSERT_EQ(s.SenHozonData.size(), 1 + c.spans * 21);
    const Rdata& first = s.SenHozonData[1];
    const Rdata& last = s.SenHozonData.back();
    // The ends are compared without a tolerance: the curve must start and finish on the given
    // points themselves, not on rounded values.
    EXPECT_EQ(first.x1, c.pts.begin()->x);
    EXPECT_EQ(first.y1, c.pts.begin()->y);
    EXPECT_EQ(last.x2, (c.pts.end() - 1)->x);
    EXPECT_EQ(last.y2, (c.pts.end() - 1)->y);
    ExpectConnected(s);
  }
}

TEST(BezierCurve, OpenCurveLeadsInThroughOnePieceAndLeadsOut) {
  TSupuLineobj s = Points({{0, 0}, {10, 10}, {20, 0}});
  s.Keisan(4, 1, 0, 4);
  // The curve runs between the midpoints of the legs, (5, 5) and (15, 5), with (10, 10) as its
  // control point. Halfway, y = 5/4 + 10/2 + 5/4 = 7.5. The second entry has no length, and the
  // first and last are the straight leads from and to the outer points.
  const Pt ends[][2] = {{{0, 0}, {5, 5}}, {{5, 5}, {5, 5}}, {{5, 5}, {10, 7.5}}, {{10, 7.5}, {15, 5}}, {{15, 5}, {20, 0}}};
  ASSERT_EQ(s.SenHozonData.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    const Rdata& d = s.SenHozonData[i + 1];
    EXPECT_NEAR(d.x1, ends[i][0].x, 1e-12);
    EXPECT_NEAR(d.y1, ends[i][0].y, 1e-12);
    EXPECT_NEAR(d.x2, ends[i][1].x, 1e-12);
    EXPECT_NEAR(d.y2, ends[i][1].y, 1e-12);
  }
  // Smoothing moves the middle point to (10, 5) from the given points.
  TSupuLineobj b = Points({{0, 0}, {10, 10}, {20, 0}});
  // Weights 1/4, 1/2, 1/4 lower the middle y to 10/2 = 5, so the leg midpoints fall to 2.5.
  // Halfway, y = 2.5/4 + 5/2 + 2.5/4 = 3.75.
  b.Keisan(4, 8, 0, 4);
  EXPECT_NEAR(b.SenHozonData[3].y2, 3.75, 1e-12);
}

TEST(CloudArc, TheArcPassesTheChordEndsAndTheApex) {
  Rdata arc;
  // The ratio times the chord is the height of the arc: 0.3 * 10 = 3. The radius is (5^2 + 3^2) /
  // (2 * 3) = 17/3, and the centre lies at 3 - 17/3 = -8/3. The arc rises to the left of the
  // direction from the first point to the second.
  ASSERT_TRUE(TSupuLineobj::KumoEnko({0, 0}, {10, 0}, 0.3, arc));
  EXPECT_NEAR(arc.ex1, 5, 1e-9);
  EXPECT_NEAR(arc.ey1, -8.0 / 3, 1e-9);
  EXPECT_NEAR(arc.r, 17.0 / 3, 1e-9);
  EXPECT_NEAR(arc.kaisikaku, 28.072486935852954, 1e-9);
  EXPECT_NEAR(arc.syurokaku, 151.92751306414706, 1e-9);

  // Index 8 gives a half circle: the height equals half the chord, so the centre falls on the
  // chord.
  ASSERT_TRUE(TSupuLineobj::KumoEnko({0, 0}, {10, 0}, CloudRatio(8), arc));
  EXPECT_NEAR(arc.ex1, 5, 1e-9);
  EXPECT_NEAR(arc.ey1, 0, 1e-9);
  EXPECT_NEAR(arc.r, 5, 1e-9);
  // Equal ends have no chord and so no circle; the return value reports this.
  EXPECT_FALSE(TSupuLineobj::KumoEnko({3, 3}, {3, 3}, 0.3, arc));
  EXPECT_DOUBLE_EQ(CloudRatio(4), 0.3);
  EXPECT_DOUBLE_EQ(CloudRatio(12), 0.3);  // an index from a settings file outside the list
  EXPECT_DOUBLE_EQ(CloudRatio(-1), 0.3);
}

// Arcs bulge to the left of the direction of travel. Going clockwise the inside is on the right,
// so they point outwards; the opposite order turns them inwards.
TEST(CloudMark, ClockwiseBulgesOutCounterClockwiseIn) {
  struct Case {
    const char* name;
    std::initializer_list<Pt> pts;
    bool outside;
  } cases[] = {
      {"clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
      {"counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
      {"clockwise, closed by a repeat", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSupuLineobj s = Points(c.pts);
    s.Keisan(6, 4, 0, 4);
    ASSERT_GT(s.SenHozonData.size(), 4u);
    for (size_t i = 1; i < s.SenHozonData.size(); ++i) {
      const Rdata& d = s.SenHozonData[i];
      ASSERT_EQ(d.ztyp, Dren);
      double mid = (d.kaisikaku + d.syurokaku) / 2;
      // An arc that passes 0 degrees has an end angle below its start. From 350 to 10 the mean is
      // 180, on the wrong side; adding 180 gives 360, the true middle.
      if (d.syurokaku < d.kaisikaku) mid += 180;
      const double x = d.ex1 + d.r * std::cos(mid * M_PI / 180), y = d.ey1 + d.r * std::sin(mid * M_PI / 180);
      // The apex lies beyond the sampled curve (the square's corners rounded), inwards or outwards.
      const double fromCentre = std::hypot(x - 5, y - 5), chordMid = std::hypot(d.ex1 - 5, d.ey1 - 5);
      // Both distances are taken from (5, 5), the middle of the square. chordMid measures to the
      // centre of the arc's circle, so an apex farther out than that centre means an outward
      // bulge.
      EXPECT_EQ(fromCentre > chordMid, c.outside) << i;
    }
  }
  // Lines to the centre of each cloud arc, two per chord; with ratio index 8 they lie on the chord.
  TSupuLineobj s = Points({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  s.Keisan(6, 5, 3, 8);
  ASSERT_GT(s.SenHozonData.size(), 2u);
  // Entries come in pairs, one line from each chord end to the shared arc centre. With half
  // circles that centre is the middle of the chord, which the averages below check.
  for (size_t i = 1; i + 1 < s.SenHozonData.size(); i += 2) {
    const Rdata& a = s.SenHozonData[i];
    const Rdata& b = s.SenHozonData[i + 1];
    EXPECT_NEAR(a.x2, b.x2, 1e-9);
    EXPECT_NEAR(a.x2, (a.x1 + b.x1) / 2, 1e-9);
    EXPECT_NEAR(a.y2, (a.y1 + b.y1) / 2, 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
