// The near tests of circles, arcs and ellipses: the distance test, the chord chain (fine around
// the cursor and coarse over the whole figure) and the radial corner test.
#include "snap/snap_arc_tests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Fig {
  double cx, cy, r, s, e, tilt, f;
};

// The three forms the gathering uses: fine distance/chord (quarters 1 and 4), coarse chord
// (quarter 3) and radial (quarter 2), all for the square cursor +- ap.
bool Fine(const Fig& g, double x, double y, double ap) {
  return ArcNearCursor(g.cx, g.cy, g.r, g.s, g.e, g.tilt, g.f, x, y, ap, 100);
}
bool Coarse(const Fig& g, double x, double y, double ap) {
  return ArcNearCursor(g.cx, g.cy, g.r, g.s, g.e, g.tilt, g.f, x, y, ap, 10);
}
bool Radial(const Fig& g, double x, double y, double ap) {
  return ArcNearWindowRadial(g.cx, g.cy, g.r, g.f, g.tilt, g.s, g.e, x - ap, y - ap, x + ap, y + ap);
}

TEST(SnapArcNear, CirclesByQuarterTest) {
  struct Case {
    const char* what;
    Fig g;
    double x, y, ap;
    bool fine, radial;
  };
  const Fig circle{0, 0, 10, 0, 0, 0, 1};
  const Case cases[] = {
      {"ring within ap", circle, 10.5, 0, 0.6, true, true},
      {"ring beyond ap but within half the diagonal", circle, 7.566, 7.566, 0.6, false, true},
      // The square lies wholly right of the circle's box: the box test refuses it first.
      {"square beyond the circle's box", circle, 10.7, 0, 0.6, false, false},
      {"off by exactly ap is not near", circle, 10.5, 0, 0.5, false, true},
      {"inside far from the rim", circle, 5, 0, 0.6, false, false},
      {"arc 0..90, cursor at 180", {0, 0, 10, 0, 90, 0, 1}, -10.3, 0, 0.6, false, true},
      {"arc 0..90, cursor at 45", {0, 0, 10, 0, 90, 0, 1}, 7.2, 7.2, 0.6, true, true},
      {"arc 350..10 across 0, cursor at 0", {0, 0, 10, 350, 10, 0, 1}, 10.2, 0, 0.6, true, true},
      {"arc 350..10 across 0, cursor at 180", {0, 0, 10, 350, 10, 0, 1}, -10.2, 0, 0.6, false, true},
      {"arc 0..90 tilted by 180, cursor at 225", {0, 0, 10, 0, 90, 180, 1}, -7.1, -7.1, 0.6, true, true},
      // Just beyond an end, with the end in the square: the end point is what the user reads.
      {"arc 0..120, cursor just below its end at 0", {0, 0, 10, 0, 120, 0, 1}, 10.1, -0.3, 0.6, true, true},
      {"arc 0..120, cursor just past its end at 120", {0, 0, 10, 0, 120, 0, 1}, -5.3, 8.5, 0.6, true, true},
      {"arc 0..90 tilted by 90, cursor just past its end at 180", {0, 0, 10, 0, 90, 90, 1}, -10, -0.3, 0.6, true, true},
      {"arc 0..120, its end outside the square", {0, 0, 10, 0, 120, 0, 1}, 9.9, -1.5, 0.6, false, true},
      {"small circle whose box meets the square", {1.2, 1.2, 0.5, 0, 0, 0, 1}, 0, 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Fine(c.g, c.x, c.y, c.ap), c.fine);
    EXPECT_EQ(Coarse(c.g, c.x, c.y, c.ap), c.fine);  // circles never reach the chord chain
    EXPECT_EQ(Radial(c.g, c.x, c.y, c.ap), c.radial);
  }
}

TEST(SnapArcNear, RadialDecidesShortArcsByTheirChord) {
  // Both 3-degree arcs are decided by the chord between their ends, whether or not they pass 0.
  const Fig across{0, 0, 10, 358, 1, 0, 1};
  const Fig plain{0, 0, 10, 10, 13, 0, 1};
  EXPECT_TRUE(Radial(across, 10, 0, 0.6));
  EXPECT_FALSE(Radial(across, 0, 10.2, 0.6));  // the top of the circle, away from the chord
  EXPECT_TRUE(Radial(plain, 9.8, 2.0, 0.6));
  EXPECT_FALSE(Radial(plain, 0, 10.2, 0.6));
  // An arc of 5 degrees or more goes to the ring test, which ignores the extent.
  EXPECT_TRUE(Radial(Fig{0, 0, 10, 10, 100, 0, 1}, 0, -10.2, 0.6));
  // A square wholly inside the figure is not near.
  EXPECT_FALSE(Radial(Fig{0, 0, 10, 0, 0, 0, 0.8}, 0, 0, 0.6));
}

TEST(SnapArcNear, EllipseThroughTheCursor) {
  // A whole ellipse through the cursor: the fine chain centres on the cursor; the coarse decagon
  // misses a cursor half-way between two of its corners.
  const Fig e{0, 0, 100, 0, 0, 0, 0.5};
  const double t = 18 * kPi / 180;
  const double x = 100 * std::cos(t), y = 50 * std::sin(t);
  EXPECT_TRUE(Fine(e, x, y, 1));
  EXPECT_FALSE(Coarse(e, x, y, 1));
  EXPECT_TRUE(Radial(e, x, y, 1));
  // On a decagon corner the coarse chain meets it too.
  EXPECT_TRUE(Coarse(e, 100, 0, 1));
  // Tilted by 90 degrees the same figure stands upright.
  const Fig up{0, 0, 100, 0, 0, 90, 0.5};
  EXPECT_TRUE(Fine(up, -y, x, 1));
  EXPECT_TRUE(Radial(up, -y, x, 1));
  EXPECT_FALSE(Fine(up, x, y, 1));
  EXPECT_FALSE(Radial(up, x, y, 1));
}

TEST(SnapArcNear, EllipticArcExtent) {
  // Parametric arc 0..90 of an ellipse 100 x 50: near at t = 45, not at t = 200.
  const Fig arc{0, 0, 100, 0, 90, 0, 0.5};
  const double a = 45 * kPi / 180, b = 200 * kPi / 180;
  EXPECT_TRUE(Fine(arc, 100 * std::cos(a), 50 * std::sin(a), 1));
  EXPECT_TRUE(Coarse(arc, 100 * std::cos(a), 50 * std::sin(a), 1));
  EXPECT_FALSE(Fine(arc, 100 * std::cos(b), 50 * std::sin(b), 1));
  EXPECT_FALSE(Coarse(arc, 100 * std::cos(b), 50 * std::sin(b), 1));
  // An end point in the square.
  EXPECT_TRUE(Fine(arc, 100.5, 0.5, 1));
}

TEST(SnapArcNear, AngularSizeFoldedAfterEachCorner) {
  // A square centred on the ellipse's centre: the angular size folds to 45 degrees, so the chain
  // spans 270 degrees of parameter and reaches the top and bottom of the curve inside the square.
  // Folding each corner on its own would leave 90 degrees around the right end, outside it.
  EXPECT_TRUE(EllipseChordTest(0, 0, 100, 0.5, 0, 0, 0, -60, -60, 60, 60, 100));
  EXPECT_TRUE(Fine(Fig{0, 0, 100, 0, 0, 0, 0.5}, 0, 0, 60));
}

TEST(SnapArcNear, FarEllipseIsNotNear) {
  const Fig e{500, 500, 100, 0, 0, 30, 0.3};
  EXPECT_FALSE(Fine(e, 0, 0, 1));
  EXPECT_FALSE(Coarse(e, 0, 0, 1));
  EXPECT_FALSE(Radial(e, 0, 0, 1));
  // A degenerate ellipse without width is never near in the radial test, and nothing breaks.
  EXPECT_FALSE(Radial(Fig{0, 0, 10, 0, 0, 0, 0}, 0, 3, 0.5));
}

}  // namespace
}  // namespace kelvo
