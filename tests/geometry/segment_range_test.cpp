// Segment intersections and rectangle / four-sided range tests: inclusive bounds, the finite
// even-odd ray, the side order of clipped points and the parts returned by the range cuts.
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelvo {
namespace {

// Distance from a point to the infinite line through a segment.
double DistanceToLine(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return std::fabs((px - x1) * dy - (py - y1) * dx) / std::sqrt(dx * dx + dy * dy);
}

TEST(SegmentIntersect, TouchingEndsCrossAndDegenerateCasesFail) {
  struct Case {
    const char* name;
    double s[8];
    bool cross;
    double x, y;  // expected outputs of SegmentIntersection, (x1, y1) when false
    bool lines;   // the line variants find the crossing
  };
  const Case cases[] = {
      {"common end", {0, 0, 10, 0, 10, 0, 10, 5}, true, 10, 0, true},
      {"proper crossing", {0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5, true},
      {"collinear overlap", {0, 0, 10, 0, 5, 0, 15, 0}, false, 0, 0, false},
      {"zero length first", {3, 3, 3, 3, 0, 0, 10, 10}, false, 3, 3, false},
      {"zero length second", {1, 2, 10, 0, 5, 5, 5, 5}, false, 1, 2, false},
      {"short of second", {0, 0, 4, 0, 5, -1, 5, 1}, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double* s = c.s;
    EXPECT_EQ(SegmentsCross(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.cross);
    double x = -1, y = -1;
    EXPECT_EQ(SegmentIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y), c.cross);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
    // Parallel or degenerate input fails every intersection routine, outputs untouched.
    double lx = -1, ly = -1, mx = -1, my = -1;
    EXPECT_EQ(LineSegmentIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], lx, ly),
              c.lines);
    EXPECT_EQ(LineLineIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], mx, my), c.lines);
    if (!c.lines) {
      EXPECT_EQ(TpointDblDbl({lx, ly, mx, my}), TpointDblDbl({-1, -1, -1, -1}));
    }
  }
}

TEST(SegmentIntersect, LineVariantsLeaveOutputsWhenFalse) {
  double x = -1, y = -1;
  // The line's segment stops at x = 4, the second segment at x = 5 still contains the crossing.
  EXPECT_TRUE(LineSegmentIntersection(0, 0, 4, 0, 5, -1, 5, 1, x, y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  x = y = -1;
  EXPECT_FALSE(LineSegmentIntersection(0, 0, 4, 0, 5, 1, 5, 2, x, y));
  EXPECT_EQ(x, -1);
  EXPECT_TRUE(LineLineIntersection(0, 0, 1, 0, 5, 1, 5, 2, x, y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  x = y = -1;
  EXPECT_FALSE(LineLineIntersection(0, 0, 1, 1, 0, 1, 1, 2, x, y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

TEST(SegmentIntersect, RandomCrossingsLieOnBothSegments) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> c(-100, 100);
  int found = 0;
  for (int i = 0; i < 2000; ++i) {
    double s[8];
    for (double& v : s) v = c(rng);
    double x, y;
    if (!SegmentIntersection(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], x, y)) continue;
    ++found;
    EXPECT_LT(DistanceToLine(x, y, s[0], s[1], s[2], s[3]), 1e-8);
    EXPECT_LT(DistanceToLine(x, y, s[4], s[5], s[6], s[7]), 1e-8);
    EXPECT_GE(x, std::min(s[4], s[6]) - 1e-9);
    EXPECT_LE(x, std::max(s[4], s[6]) + 1e-9);
  }
  EXPECT_GT(found, 100);
}

// The crossing cut of the double lines tests each pair once and takes the point on each line
// from its own parameter: the swapped test must give exactly the same two parameters and point.
TEST(SegmentIntersect, SwappedSegmentsSwapTheParametersExactly) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> c(-1000, 1000);
  for (int k = 0; k < 20000; ++k) {
    const double a[4] = {c(rng), c(rng), c(rng), c(rng)}, b[4] = {c(rng), c(rng), c(rng), c(rng)};
    double t, u, t2, u2;
    const bool ab = CrossingParameters(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], t, u);
    const bool ba = CrossingParameters(b[0], b[1], b[2], b[3], a[0], a[1], a[2], a[3], t2, u2);
    ASSERT_EQ(ab, ba);
    if (!ab) continue;
    EXPECT_EQ(t, u2);
    EXPECT_EQ(u, t2);
    double x, y;
    if (SegmentIntersection(b[0], b[1], b[2], b[3], a[0], a[1], a[2], a[3], x, y)) {
      EXPECT_EQ(x, b[0] + (b[2] - b[0]) * u);
      EXPECT_EQ(y, b[1] + (b[3] - b[1]) * u);
    }
  }
}

TEST(RectTests, RayParityOnSidesAndFiniteRay) {
  struct Case {
    const char* name;
    double px, py;
    double r[4];
    bool inside;
  };
  const Case cases[] = {
      {"left side counts outside", 0, 5, {0, 0, 10, 10}, false},
      {"right side counts inside", 10, 5, {0, 0, 10, 10}, true},
      {"bottom side counts inside", 5, 0, {0, 0, 10, 10}, true},
      {"corners in other order", 5, 5, {10, 10, 0, 0}, true},
      {"outside", 11, 5, {0, 0, 10, 10}, false},
      {"ray stops short of the far side", 1, 5, {0, 0, 600000, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A zero-length segment crosses no side, so only the parity of its ends decides.
    EXPECT_EQ(SegmentInRect(false, c.px, c.py, c.px, c.py, c.r[0], c.r[1], c.r[2], c.r[3]),
              c.inside);
    EXPECT_EQ(SegmentTouchesRect(c.px, c.py, c.px, c.py, c.r[0], c.r[1], c.r[2], c.r[3]),
              c.inside);
  }
  // Touching a side is enough for SegmentTouchesRect, whatever the parity says.
  EXPECT_TRUE(SegmentTouchesRect(-5, 5, 0, 5, 0, 0, 10, 10));
  EXPECT_TRUE(SegmentTouchesRect2(-5, 5, 0, 5, 0, 0, 10, 10));
  EXPECT_FALSE(SegmentTouchesRect(-5, 5, -1, 5, 0, 0, 10, 10));
}

// SegmentTouchesRect settles an end lying inside without the crossing counts; its answers stay
// those of the counts (SegmentInRect with partial set) over random segments and rectangles of
// every size, ends on and a few units in the last place beside the sides, thin and huge
// rectangles (wider than the test ray reaches), far coordinates and values that are not numbers.
TEST(RectTests, TouchesAsTheCountsSay) {
  std::mt19937 rng(41);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e13,
                        -1e13};
  int inside = 0;
  for (int i = 0; i < 200000; ++i) {
    const double scale = std::pow(10.0, uniform(-7, 6.5)), cx = uniform(-1e4, 1e4), cy = uniform(-1e4, 1e4);
    double r[4] = {cx, cy, cx + uniform(-1, 1) * scale, cy + uniform(-1, 1) * scale * (rng() % 8 ? 1 : 1e-8)};
    double p[4];
    for (int k = 0; k < 4; ++k) {
      const bool x = k % 2 == 0;
      const double lo = std::min(r[x ? 0 : 1], r[x ? 2 : 3]), hi = std::max(r[x ? 0 : 1], r[x ? 2 : 3]);
      switch (rng() % 4) {
        case 0: p[k] = uniform(lo - (hi - lo), hi + (hi - lo)); break;
        case 1: p[k] = uniform(lo, hi); break;
        case 2: {  // on a side or a few units in the last place beside it
          double v = rng() % 2 ? lo : hi;
          for (int steps = static_cast<int>(rng() % 4); steps > 0; --steps)
            v = std::nextafter(v, rng() % 2 ? 1e300 : -1e300);
          p[k] = v;
          break;
        }
        default: p[k] = rng() % 16 ? uniform(lo + (hi - lo) * 1e-10, lo + (hi - lo) * 1e-8) : odd[rng() % 4];
      }
    }
    if (rng() % 64 == 0) r[rng() % 4] = odd[rng() % 4];
    const bool counts = SegmentInRect(true, p[0], p[1], p[2], p[3], r[0], r[1], r[2], r[3]);
    ASSERT_EQ(SegmentTouchesRect(p[0], p[1], p[2], p[3], r[0], r[1], r[2], r[3]), counts)
        << i << ": " << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << " in " << r[0] << " " << r[1] << " "
        << r[2] << " " << r[3];
    inside += counts;
  }
  EXPECT_GT(inside, 20000);
}

TEST(RectTests, SegmentInRectPartialFlag) {
  const struct {
    double s[4];
    bool whole, partial;
  } cases[] = {
      {{2, 2, 8, 8}, true, true},       // both ends inside
      {{5, 5, 15, 5}, false, true},     // one end inside
      {{-5, 5, 15, 5}, false, true},    // passes through
      {{-5, 5, -5, 15}, false, false},  // outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s[0]);
    EXPECT_EQ(SegmentInRect(false, c.s[0], c.s[1], c.s[2], c.s[3], 0, 0, 10, 10), c.whole);
    EXPECT_EQ(SegmentInRect(true, c.s[0], c.s[1], c.s[2], c.s[3], 0, 0, 10, 10), c.partial);
  }
}

TEST(RectTests, ClipSegmentOrderFollowsFirstEndRay) {
  struct Case {
    const char* name;
    double s[4];
    bool ok;
    double out[4];
  };
  const Case cases[] = {
      {"left to right, first ray hits", {-5, 5, 15, 5}, true, {0, 5, 10, 5}},
      {"right to left, first ray hits nothing", {15, 5, -5, 5}, true, {10, 5, 0, 5}},
      {"bottom to top", {5, -5, 5, 15}, true, {5, 0, 5, 10}},
      {"top to bottom keeps side order", {5, 15, 5, -5}, true, {5, 0, 5, 10}},
      {"first end inside", {5, 5, 15, 5}, true, {5, 5, 10, 5}},
      {"second end inside", {5, 15, 5, 5}, true, {5, 10, 5, 5}},
      {"whole inside", {2, 3, 4, 5}, true, {2, 3, 4, 5}},
      {"outside: false with the segment", {-5, -5, -1, 20}, false, {-5, -5, -1, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double o[4] = {-1, -1, -1, -1};
    EXPECT_EQ(ClipSegmentToRect(c.s[0], c.s[1], c.s[2], c.s[3], 0, 0, 10, 10, o[0], o[1], o[2], o[3]),
              c.ok);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(o[i], c.out[i]) << i;
  }
}

TEST(RectTests, LineAcrossRectUsesSideLines) {
  double p[4] = {-1, -1, -1, -1};
  // Vertical line: crossings with y = ry1 and y = ry2.
  ASSERT_TRUE(LineAcrossRect(3, -100, 3, 100, 0, 0, 10, 20, p[0], p[1], p[2], p[3]));
  EXPECT_DOUBLE_EQ(p[0], 3);
  EXPECT_DOUBLE_EQ(p[1], 0);
  EXPECT_DOUBLE_EQ(p[2], 3);
  EXPECT_DOUBLE_EQ(p[3], 20);
  // Horizontal line: crossings with x = rx1 and x = rx2.
  ASSERT_TRUE(LineAcrossRect(-1, 7, 1, 7, 0, 0, 10, 20, p[0], p[1], p[2], p[3]));
  EXPECT_DOUBLE_EQ(p[0], 0);
  EXPECT_DOUBLE_EQ(p[2], 10);
  EXPECT_DOUBLE_EQ(p[3], 7);
  // An oblique line returns its crossings with the horizontal side lines, even outside.
  ASSERT_TRUE(LineAcrossRect(0, 0, 1, 1, 0, 0, 10, 20, p[0], p[1], p[2], p[3]));
  EXPECT_DOUBLE_EQ(p[2], 20);
  EXPECT_DOUBLE_EQ(p[3], 20);
  EXPECT_FALSE(LineAcrossRect(4, 4, 4, 4, 0, 0, 10, 20, p[0], p[1], p[2], p[3]));
}

// A square range (0, 0)..(10, 10) as four sides, and a rotated diamond around (0, 0).
const std::vector<TpointDblDbl> kSquare = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
const std::vector<TpointDblDbl> kDiamond = {{10, 0, 0, 10}, {0, 10, -10, 0}, {-10, 0, 0, -10}, {0, -10, 10, 0}};

TEST(QuadTests, ClassifyCodes) {
  const struct {
    const char* name;
    const std::vector<TpointDblDbl>* range;
    double s[4];
    int32_t code;
  } cases[] = {
      {"both inside", &kSquare, {2, 2, 8, 8}, 1},
      {"first inside", &kSquare, {5, 5, 15, 5}, 2},
      {"second inside", &kSquare, {15, 5, 5, 5}, 3},
      {"through", &kSquare, {-5, 5, 15, 5}, 0},
      {"outside, extension would cross", &kSquare, {-5, 5, -1, 5}, 10},
      // The ray from (-5, 0) passes the far corner (10, 0) and counts both of its sides.
      {"diamond: ray through a corner counts both sides", &kDiamond, {-5, 0, -4, 0.5}, 3},
      {"diamond through", &kDiamond, {-20, 1, 20, 1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifySegmentInQuad(*c.range, c.s[0], c.s[1], c.s[2], c.s[3]), c.code);
  }
  EXPECT_TRUE(PointInQuad(kDiamond, 1, 1));
  EXPECT_FALSE(PointInQuad(kDiamond, -5, 0));
  EXPECT_FALSE(PointInQuad(kDiamond, 6, 6));
  // A range wider than the ray: a point near its left side counts as outside.
  const std::vector<TpointDblDbl> wide = {{0, 0, 60000, 0}, {60000, 0, 60000, 10}, {60000, 10, 0, 10}, {0, 10, 0, 0}};
  EXPECT_FALSE(PointInQuad(wide, 1, 5));
  EXPECT_TRUE(PointInQuad(wide, 20000, 5));
}

TEST(QuadTests, ClipKeepsCrossingAtOrigin) {
  // The left side of this range runs through the origin, where the segment crosses it.
  const std::vector<TpointDblDbl> range = {{0, -5, 10, -5}, {10, -5, 10, 5}, {10, 5, 0, 5}, {0, 5, 0, -5}};
  double o[4];
  ASSERT_TRUE(ClipSegmentToQuad(range, -5, 0, 5, 0, o[0], o[1], o[2], o[3]));
  EXPECT_EQ(o[0], 0.0);
  EXPECT_EQ(o[1], 0.0);
  EXPECT_EQ(o[2], 5.0);
  EXPECT_EQ(o[3], 0.0);
  ASSERT_TRUE(ClipSegmentToQuad(range, -5, 0, 15, 0, o[0], o[1], o[2], o[3]));
  EXPECT_DOUBLE_EQ(o[0], 10);  // side order: the right side comes first, the left side last
  EXPECT_DOUBLE_EQ(o[2], 0);
}

TEST(QuadTests, ClipSegmentToQuadCases) {
  const struct {
    const char* name;
    double s[4];
    bool ok;
    double out[4];
  } cases[] = {
      {"shorter than 1e-5: untouched", {1, 1, 1.000001, 1}, false, {-1, -1, -1, -1}},
      {"outside", {-5, 5, -1, 5}, false, {-5, 5, -1, 5}},
      {"inside", {1, 2, 3, 4}, true, {1, 2, 3, 4}},
      {"first inside", {5, 5, 15, 5}, true, {5, 5, 10, 5}},
      {"second inside", {15, 5, 5, 5}, true, {10, 5, 5, 5}},
      {"through: first crossing then last", {5, -5, 5, 15}, true, {5, 0, 5, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double o[4] = {-1, -1, -1, -1};
    EXPECT_EQ(ClipSegmentToQuad(kSquare, c.s[0], c.s[1], c.s[2], c.s[3], o[0], o[1], o[2], o[3]), c.ok);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(o[i], c.out[i]) << i;
  }
}

TEST(QuadTests, SplitAndPartInside) {
  const struct {
    const char* name;
    double s[4];
    int32_t split;
    double a[4], b[4];
    int32_t part;
    double p[4];
  } cases[] = {
      {"inside", {2, 2, 8, 8}, 1, {2, 2, 8, 8}, {-1, -1, -1, -1}, 1, {2, 2, 8, 8}},
      {"first inside", {5, 5, 15, 5}, 0, {15, 5, 10, 5}, {-1, -1, -1, -1}, 0, {5, 5, 10, 5}},
      {"second inside", {15, 5, 5, 5}, 0, {15, 5, 10, 5}, {-1, -1, -1, -1}, 0, {5, 5, 10, 5}},
      // C1 on the right side (side 2), C2 on the left side (side 4): C2 is nearer the first end.
      {"through", {-5, 5, 15, 5}, 2, {10, 5, 15, 5}, {0, 5, -5, 5}, 2, {10, 5, 0, 5}},
      {"through upward", {5, -5, 5, 15}, 2, {5, 0, 5, -5}, {5, 10, 5, 15}, 2, {5, 0, 5, 10}},
      {"outside", {-5, 5, -1, 5}, -1, {-1, -1, -1, -1}, {-1, -1, -1, -1}, -1, {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double a[4] = {-1, -1, -1, -1}, b[4] = {-1, -1, -1, -1}, p[4] = {-1, -1, -1, -1};
    EXPECT_EQ(SplitSegmentByQuad(kSquare, c.s[0], c.s[1], c.s[2], c.s[3], a[0], a[1], a[2], a[3],
                                 b[0], b[1], b[2], b[3]),
              c.split);
    EXPECT_EQ(SegmentPartInQuad(kSquare, c.s[0], c.s[1], c.s[2], c.s[3], p[0], p[1], p[2], p[3]),
              c.part);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(a[i], c.a[i]) << i;
      EXPECT_DOUBLE_EQ(b[i], c.b[i]) << i;
      EXPECT_DOUBLE_EQ(p[i], c.p[i]) << i;
    }
  }
  // The diamond reports the second end inside (its first end's ray passes a corner) although
  // the segment crosses no side: with no crossing to cut at, the segment counts as inside.
  double a[4] = {-1, -1, -1, -1}, b[4] = {-1, -1, -1, -1}, p[4] = {-1, -1, -1, -1};
  ASSERT_EQ(ClassifySegmentInQuad(kDiamond, -5, 0, -4, 0.5), 3);
  EXPECT_EQ(SplitSegmentByQuad(kDiamond, -5, 0, -4, 0.5, a[0], a[1], a[2], a[3], b[0], b[1], b[2],
                               b[3]),
            1);
  EXPECT_EQ(SegmentPartInQuad(kDiamond, -5, 0, -4, 0.5, p[0], p[1], p[2], p[3]), 1);
  for (const double* q : {a, p})
    EXPECT_EQ(TpointDblDbl({q[0], q[1], q[2], q[3]}), TpointDblDbl({-5, 0, -4, 0.5}));
  EXPECT_EQ(b[0], -1);
}

TEST(QuadTests, LineEndInRange) {
  struct Case {
    const char* name;
    double s[4];
    double axis;
    bool ok;
    uint8_t which;
    double o[4];
  };
  const Case cases[] = {
      {"box: both inside touching a side reports the first end", {0, 5, 5, 5}, 0, true, 1, {5, 5, 0, 5}},
      {"box: second end inside", {-5, 5, 5, 5}, 0, true, 2, {-5, 5, 5, 5}},
      {"box: no side crossed", {2, 2, 3, 3}, 0, false, 0, {-1, -1, -1, -1}},
      {"range: first inside", {5, 5, 15, 5}, 30, true, 1, {15, 5, 5, 5}},
      {"range: both inside", {2, 2, 3, 3}, 30, false, 0, {-1, -1, -1, -1}},
      {"zero length: which untouched", {5, 5, 5, 5}, 0, false, 77, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t which = 77;
    double o[4] = {-1, -1, -1, -1};
    EXPECT_EQ(LineEndInRange(kSquare, which, c.s[0], c.s[1], c.s[2], c.s[3], 0, 0, 10, 10, c.axis,
                             o[0], o[1], o[2], o[3]),
              c.ok);
    EXPECT_EQ(which, c.which);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(o[i], c.o[i]) << i;
  }
  EXPECT_TRUE(SegmentCrossesRectSides(5, 5, 5, 15, 10, 10, 0, 0));
  EXPECT_FALSE(SegmentCrossesRectSides(2, 2, 3, 3, 0, 0, 10, 10));
}

TEST(QuadTests, ShortRangeListReadsOnlyWhatExists) {
  const std::vector<TpointDblDbl> two = {kSquare[0], kSquare[1]};
  EXPECT_EQ(ClassifySegmentInQuad(two, -1, -1, -2, -2), 10);
  EXPECT_FALSE(PointInQuad({}, 5, 5));
}

}  // namespace
}  // namespace kelvo
