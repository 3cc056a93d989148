// Division between two segments or points by count and by pitch: worked layouts, options,
// refused input and the equal-spacing identity over random input.
#include "calc_objects/division.h"

#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelvo {
namespace {


// Heights of horizontal result lines, in list order; every line must be horizontal and span
// x 0..1000 as the boundaries do.
std::vector<double> Heights(const std::vector<RSendata>& lines) {
  std::vector<double> h;
  for (const RSendata& s : lines) {
    EXPECT_NEAR(s.y1, s.y2, 1e-9);
    h.push_back(s.y1);
  }
  return h;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "item " << i;
}

struct CountCase {
  const char* name;
  bool pickRight;  // picks at the right ends instead of the left ends
  int32_t n;
  double ratio;
  double atumi;       // thickness from the caller
  double panelAtumi;  // panel thickness (real length), used when atumi <= 0
  std::vector<double> heights;
};

TEST(DivisionByCount, LayoutsBetweenTwoHorizontalSegments) {
  const CountCase cases[] = {
      {"equal parts", false, 4, 1.0, 0, 0, {250, 500, 750}},
      {"thick, boundaries apart", false, 4, 1.0, 20, 0, {235, 255, 490, 510, 745, 765}},
      {"thick, boundaries towards each other", true, 4, 1.0, 20, 0,
       {265, 245, 510, 490, 755, 735}},
      {"panel thickness at scale 2", false, 4, 1.0, 0, 40, {235, 255, 490, 510, 745, 765}},
      {"negative panel thickness moves once to the left", false, 4, 1.0, 0, -40, {260, 510, 760}},
      {"ratio 0.9", false, 4, 0.9, 0, 0, {164.025, 364.5, 607.5}},
      {"ratio 0.5", false, 4, 0.5, 0, 0, {15.625, 62.5, 187.5}},
      {"two parts, ratio 0.5", false, 2, 0.5, 0, 0, {125}},
      {"ratio 0 means equal parts", false, 4, 0.0, 0, 0, {250, 500, 750}},
      {"count 1", false, 1, 1.0, 0, 0, {}},
      {"count 0", false, 0, 1.0, 0, 0, {}},
      {"negative count", false, -3, 1.0, 0, 0, {}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double px = c.pickRight ? 1000 : 0;
    TKansuobj o(0, 0, 1000, 0, 0, 1000, 1000, 1000, c.n, c.ratio, px, 0, px, 1000, 2.0, false,
                c.atumi, c.panelAtumi);
    ExpectValues(Heights(o.FZahyo), c.heights);
  }
}

TEST(DivisionByCount, SegmentsAreOrderedByTheirPicks) {
  // b is given right to left but picked at its left end: the lines still join left to left.
  TKansuobj o(0, 0, 1000, 0, 1000, 1000, 0, 1000, 2, 1.0, 0, 0, 0, 1000, 1.0, false, 0, 0);
  ASSERT_EQ(o.FZahyo.size(), 1u);
  EXPECT_EQ(o.FZahyo[0], (RSendata{0, 500, 1000, 500}));
  EXPECT_EQ(o.bx1, 0);
  EXPECT_EQ(o.bx2, 1000);
}

TEST(DivisionByCount, FanBetweenSegmentsThatAreNotParallel) {
  TKansuobj o(0, 0, 100, 0, 0, 100, 100, 300, 2, 1.0, 0, 0, 0, 100, 1.0, false, 0, 0);
  ASSERT_EQ(o.FZahyo.size(), 1u);
  EXPECT_EQ(o.FZahyo[0], (RSendata{0, 50, 100, 150}));
}

TEST(DivisionByCount, TwoPointFormWithThicknessListsEachPointTwice) {
  TKansuobj o(0, 0, 0, 0, 0, 0, 0, 0, 4, 1.0, 0, 0, 1000, 0, 1.0, true, 20, 0);
  std::vector<double> xs;
  for (const RSendata& s : o.FZahyo) {
    EXPECT_DOUBLE_EQ(s.y1, 0);
    xs.push_back(s.x1);
  }
  ExpectValues(xs, {265, 245, 510, 490, 755, 735});
  EXPECT_DOUBLE_EQ(o.ax1, 10);  // the end points moved towards each other
  EXPECT_DOUBLE_EQ(o.bx1, 990);
}

TEST(DivisionByCount, RefusedInputGivesAnEmptyList) {
  // The panel thickness cannot be converted without a scale.
  TKansuobj noScale(0, 0, 1000, 0, 0, 1000, 1000, 1000, 4, 1.0, 0, 0, 0, 1000, 0.0, false, 0, 20);
  EXPECT_TRUE(noScale.FZahyo.empty());
  // Without any thickness there is nothing to convert.
  TKansuobj noScaleNoThickness(0, 0, 1000, 0, 0, 1000, 1000, 1000, 4, 1.0, 0, 0, 0, 1000, 0.0,
                               false, 0, 0);
  EXPECT_EQ(noScaleNoThickness.FZahyo.size(), 3u);
  // A caller's thickness needs no scale.
  TKansuobj ownThickness(0, 0, 1000, 0, 0, 1000, 1000, 1000, 4, 1.0, 0, 0, 0, 1000, 0.0, false,
                         20, 0);
  EXPECT_EQ(ownThickness.FZahyo.size(), 6u);
  // Absurd counts are refused instead of filling memory.
  TKansuobj huge(0, 0, 1000, 0, 0, 1000, 1000, 1000, std::numeric_limits<int32_t>::max(), 1.0, 0,
                 0, 0, 1000, 1.0, false, 0, 0);
  EXPECT_TRUE(huge.FZahyo.empty());
  TKansuobj atLimit(0, 0, 1000, 0, 0, 1000, 1000, 1000, kMaxDivisionParts, 1.0, 0, 0, 0, 1000,
                    1.0, false, 0, 0);
  EXPECT_EQ(atLimit.FZahyo.size(), static_cast<size_t>(kMaxDivisionParts - 1));
  // A ratio whose powers overflow would give infinite coordinates.
  TKansuobj overflow(0, 0, 1000, 0, 0, 1000, 1000, 1000, 5000, 2.0, 0, 0, 0, 1000, 1.0, false, 0, 0);
  EXPECT_TRUE(overflow.FZahyo.empty());
}

struct PitchCase {
  const char* name;
  uint8_t kind;
  double gap;  // distance between the two horizontal segments
  double pitch;
  double atumi;
  std::vector<double> heights;
};

TEST(DivisionByPitch, LayoutsBetweenTwoHorizontalSegments) {
  const double third = 1000.0 / 3;
  const PitchCase cases[] = {
      {"kind 0: pitch or less", 0, 1000, 300, 0, {250, 500, 750}},
      {"kind 1: pitch or more", 1, 1000, 300, 0, {third, 2 * third}},
      {"kind 2: from the first segment", 2, 1000, 300, 0, {300, 600, 900}},
      {"kind 3: centred", 3, 1000, 300, 0, {200, 500, 800}},
      {"kind 3, 900 apart", 3, 900, 300, 0, {150, 450, 750}},
      {"kind 2, exact multiple ends on b", 2, 900, 300, 0, {300, 600, 900}},
      {"kind 2, count below 2", 2, 500, 300, 0, {}},
      {"kind 3, count below 2", 3, 500, 300, 0, {}},
      {"pitch 0 is 100000", 0, 1000, 0, 0, {}},
      {"negative pitch", 0, 1000, -300, 0, {}},
      {"pitch above the distance", 0, 1000, 1200, 0, {}},
      {"unknown kind", 4, 1000, 300, 0, {}},
      {"kind 0 thick: right then left", 0, 1000, 300, 20, {240, 260, 490, 510, 740, 760}},
      {"kind 1 thick: right then left", 1, 1000, 300, 20,
       {third - 10, third + 10, 2 * third - 10, 2 * third + 10}},
      {"kind 2 thick", 2, 1000, 300, 20, {290, 310, 590, 610, 890, 910}},
  };
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    TKansupitchobj o(0, 0, 1000, 0, 0, c.gap, 1000, c.gap, c.pitch, c.kind, 0, 0, 0, c.gap, 1.0,
                     false, c.atumi, 0);
    // Right of a segment running to +x is below it, so the heights of a thick line come in
    // the order lower, upper.
    std::vector<double> want = c.heights;
    ExpectValues(Heights(o.FZahyo), want);
  }
}

TEST(DivisionByPitch, PointsBetweenTwoPoints) {
  const double third = 1000.0 / 3;
  const struct {
    uint8_t kind;
    std::vector<double> xs;
  } cases[] = {
      {0, {250, 500, 750}}, {1, {third, 2 * third}}, {2, {300, 600, 900}}, {3, {200, 500, 800}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The scale is 0: points carry no thickness, so they need none.
    TKansupitchobj o(0, 0, 0, 0, 0, 0, 0, 0, 300, c.kind, 0, 0, 1000, 0, 0.0, true, 20, 0);
    std::vector<double> xs;
    for (const RSendata& s : o.FZahyo) {
      EXPECT_EQ(s.y1, 0);
      xs.push_back(s.x1);
    }
    ExpectValues(xs, c.xs);
  }
}

TEST(DivisionByPitch, RefusedInputGivesAnEmptyList) {
  TKansupitchobj noScale(0, 0, 1000, 0, 0, 1000, 1000, 1000, 300, 0, 0, 0, 0, 1000, 0.0, false,
                         0, 20);
  EXPECT_TRUE(noScale.FZahyo.empty());
  // A tiny pitch would ask for 10^15 lines.
  for (uint8_t kind = 0; kind <= 3; ++kind) {
    TKansupitchobj tiny(0, 0, 1000, 0, 0, 1000, 1000, 1000, 1e-12, kind, 0, 0, 0, 1000, 1.0,
                        false, 10, 0);
    EXPECT_TRUE(tiny.FZahyo.empty()) << int(kind);
    TKansupitchobj tinyPoints(0, 0, 0, 0, 0, 0, 0, 0, 1e-12, kind, 0, 0, 1000, 0, 1.0, true, 0, 0);
    EXPECT_TRUE(tinyPoints.FZahyo.empty()) << int(kind);
  }
  // A first segment without length has no direction to lay lines at a pitch from.
  TKansupitchobj pointA(5, 5, 5, 5, 0, 1000, 1000, 1000, 300, 2, 5, 5, 0, 1000, 1.0, false, 0, 0);
  EXPECT_TRUE(pointA.FZahyo.empty());
  TKansupitchobj nanPitch(0, 0, 1000, 0, 0, 1000, 1000, 1000, std::nan(""), 0, 0, 0, 0, 1000,
                          1.0, false, 0, 0);
  EXPECT_TRUE(nanPitch.FZahyo.empty());
}

// Offsets of the result lines from a along the normal towards b, each checked to be a full
// parallel copy of a.
std::vector<double> OffsetsAlongNormal(const std::vector<RSendata>& lines, double px, double py,
                                       double ux, double uy, double len) {
  const double nx = -uy, ny = ux;
  std::vector<double> out;
  for (const RSendata& s : lines) {
    EXPECT_NEAR((s.x2 - s.x1) * nx + (s.y2 - s.y1) * ny, 0, 1e-7);
    EXPECT_NEAR(test::Length(s), len, 1e-7);
    out.push_back((s.x1 - px) * nx + (s.y1 - py) * ny);
  }
  return out;
}

TEST(DivisionIdentities, ThickLinesLeaveEqualClearSpaces) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586), coord(-500, 500),
      gapDist(10, 2000), lenDist(1, 1000), frac(0.05, 0.9);
  std::uniform_int_distribution<int> parts(2, 25);
  for (int trial = 0; trial < 300; ++trial) {
    const double a = angle(rng), ux = std::cos(a), uy = std::sin(a);
    const double px = coord(rng), py = coord(rng), D = gapDist(rng), L = lenDist(rng);
    const int n = parts(rng);
    const double w = frac(rng) * D / n;  // clear spaces stay positive
    const double qx = px - uy * D, qy = py + ux * D;  // b lies on the left of a
    TKansuobj o(px, py, px + L * ux, py + L * uy, qx, qy, qx + L * ux, qy + L * uy, n, 1.0, px,
                py, qx, qy, 1.0, false, w, 0);
    ASSERT_EQ(o.FZahyo.size(), static_cast<size_t>(2 * (n - 1)));
    std::vector<double> edges = OffsetsAlongNormal(o.FZahyo, px, py, ux, uy, L);
    std::sort(edges.begin(), edges.end());
    edges.insert(edges.begin(), 0.0);
    edges.push_back(D);
    const double clear = (D - (n - 1) * w) / n;
    for (size_t i = 0; i + 1 < edges.size(); i += 2)
      ASSERT_NEAR(edges[i + 1] - edges[i], clear, 1e-7 * D) << "trial " << trial;
    for (size_t i = 1; i + 1 < edges.size(); i += 2)
      ASSERT_NEAR(edges[i + 1] - edges[i], w, 1e-7 * D) << "trial " << trial;
  }
}

TEST(DivisionIdentities, PitchKindsSpaceTheirLinesEvenly) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586), gapDist(50, 3000),
      pitchFrac(0.02, 0.45);
  for (int trial = 0; trial < 300; ++trial) {
    const double a = angle(rng), ux = std::cos(a), uy = std::sin(a);
    const double D = gapDist(rng), pitch = pitchFrac(rng) * D, L = 100;
    const double qx = -uy * D, qy = ux * D;
    for (uint8_t kind = 0; kind <= 3; ++kind) {
      TKansupitchobj o(0, 0, L * ux, L * uy, qx, qy, qx + L * ux, qy + L * uy, pitch, kind, 0, 0,
                       qx, qy, 1.0, false, 0, 0);
      std::vector<double> offs = OffsetsAlongNormal(o.FZahyo, 0, 0, ux, uy, L);
      ASSERT_GE(offs.size(), 1u);
      std::vector<double> spaces;
      double prev = 0;
      for (double v : offs) spaces.push_back(v - prev), prev = v;
      const double tail = D - prev;
      const double tol = 1e-9 * D;
      for (size_t i = 0; i < spaces.size(); ++i) {
        const double s = spaces[i];
        if (kind == 0) { ASSERT_LE(s, pitch + tol); }
        if (kind == 1) { ASSERT_GE(s, pitch - tol); }
        if (kind <= 1) { ASSERT_NEAR(s, spaces[0], tol); }
        if (kind == 2 || (kind == 3 && i > 0)) { ASSERT_NEAR(s, pitch, tol); }
      }
      if (kind <= 1) { ASSERT_NEAR(tail, spaces[0], tol); }
      if (kind == 2) { ASSERT_LT(tail, pitch + tol); }
      if (kind == 3) { ASSERT_NEAR(tail, spaces[0], tol); }  // centred: equal ends
    }
  }
}

}  // namespace
}  // namespace kelvo
