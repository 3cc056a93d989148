// The element pick of a click: distances by kind, first-come points, the shorter of lines on one
// spot, the single-candidate rules and the line-only pick with its own acceptance.
#include "snap/element_pick.h"

#include "store/store_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// Candidates added with the indices 0, 1, 2 ... unless given; returns the picked index or -1.
int32_t Pick(double x, double y, double a, std::initializer_list<Rdata> cands, bool lineOnly = false) {
  THitSen hs(x, y, a);
  int32_t i = 0;
  for (const Rdata& d : cands) hs.Add(d, i++);
  if (lineOnly)
    hs.Sennomikeisancalc();
  else
    hs.Senkeisancalc();
  return hs.FHitaru ? hs.FHitpointKeka : -1;
}

TEST(SnapElementPick, NoCandidates) {
  EXPECT_EQ(Pick(0, 0, 4, {}), -1);
  EXPECT_EQ(Pick(0, 0, 4, {}, true), -1);
}

TEST(SnapElementPick, SingleCandidates) {
  EXPECT_EQ(Pick(0, 0, 4, {Arc(100, 100, 5)}), 0);               // however far
  EXPECT_EQ(Pick(0, 0, 4, {Text(50, 50, 60, 50, 0)}), 0);        // however far
  EXPECT_EQ(Pick(0, 5, 4, {Line(-10, 0, 10, 0)}), -1);           // 5 away, aperture 4
  EXPECT_EQ(Pick(0, 4, 4, {Line(-10, 0, 10, 0)}), 0);            // at the aperture
  EXPECT_EQ(Pick(0, 0, 4, {Point(3, 0)}), 0);
  EXPECT_EQ(Pick(0, 0, 4, {Point(5, 0)}), -1);
}

TEST(SnapElementPick, PointsComeFirst) {
  // A point within the aperture after a line through the cursor.
  EXPECT_EQ(Pick(0, 0, 4, {Line(-10, 0, 10, 0), Point(3, 0)}), 1);
  // Of two points within the aperture the first added, though the second is nearer.
  EXPECT_EQ(Pick(0, 0, 4, {Point(3, 0), Point(1, 0)}), 0);
  // A point just outside hinders nothing, wherever it stands.
  EXPECT_EQ(Pick(0, 0, 4, {Point(4.01, 0), Line(-10, 1, 10, 1)}), 1);
  EXPECT_EQ(Pick(0, 0, 4, {Line(-10, 1, 10, 1), Point(4.01, 0), Arc(0, 0, 0.5)}), 2);
  EXPECT_EQ(Pick(0, 0, 4, {Point(4.01, 0)}), -1);
}

TEST(SnapElementPick, ShorterOfLinesOnOneSpot) {
  const Rdata longer = Line(-100, 0, 100, 0);
  const Rdata shorter = Line(-5, 0, 5, 0);
  EXPECT_EQ(Pick(0, 1, 4, {longer, shorter}), 1);
  EXPECT_EQ(Pick(0, 1, 4, {shorter, longer}), 0);
  EXPECT_EQ(Pick(0, 1, 4, {longer, shorter}, true), 1);
  EXPECT_EQ(Pick(0, 1, 4, {shorter, longer}, true), 0);
  // The nearer line wins even when it is much longer.
  EXPECT_EQ(Pick(0, 1, 4, {Line(-5, 2, 5, 2), Line(-1000, 0.5, 1000, 0.5)}), 1);
  EXPECT_EQ(Pick(0, 1, 4, {Line(-1000, 0.5, 1000, 0.5), Line(-5, 2, 5, 2)}), 0);
}

TEST(SnapElementPick, Distances) {
  THitSen hs(0, 0, 4);
  // At the centre of a circle: direction 0, distance the radius.
  EXPECT_DOUBLE_EQ(hs.DistanceTo(Arc(0, 0, 7)), 7);
  // An arc counts as its whole circle.
  THitSen beside(-10, 0, 4);
  EXPECT_NEAR(beside.DistanceTo(Arc(0, 0, 10, 0, 90)), 0, 1e-12);
  // Ellipse 10 x 5: 8 above the centre is 3 from the curve; tilted upright, 8 to the left.
  THitSen above(0, 8, 4);
  EXPECT_NEAR(above.DistanceTo(Arc(0, 0, 10, 0, 0, 0.5)), 3, 1e-9);
  THitSen left(-8, 0, 4);
  EXPECT_NEAR(left.DistanceTo(Arc(0, 0, 10, 0, 0, 0.5, 90)), 3, 1e-9);
  // A line's straight extension through the cursor: distance 0 beyond its end.
  THitSen beyond(30, 30, 4);
  EXPECT_EQ(beyond.DistanceTo(Line(0, 0, 10, 10)), 0);
  EXPECT_EQ(beyond.DistanceTo(Line(0, 30, 10, 30)), 0);
  // A text by its frame line.
  EXPECT_DOUBLE_EQ(above.DistanceTo(Text(-5, 2, 5, 2, 0)), 6);
}

TEST(SnapElementPick, IndexZeroIsAnElement) {
  THitSen hs(0, 0, 4);
  hs.Add(Line(-10, 1, 10, 1), 0);
  hs.Add(Line(-10, 3, 10, 3), 1);
  hs.Senkeisancalc();
  EXPECT_TRUE(hs.FHitaru);
  EXPECT_EQ(hs.FHitpointKeka, 0);
  EXPECT_EQ(hs.FHitKeka.y1, 1);
}

TEST(SnapElementPick, LineOnlyAcceptance) {
  EXPECT_EQ(Pick(0, 2.4, 0.1, {Line(-10, 0, 10, 0)}, true), 0);
  EXPECT_EQ(Pick(0, 2.6, 100, {Line(-10, 0, 10, 0)}, true), -1);
  // Only lines take part there.
  EXPECT_EQ(Pick(0, 0, 4, {Point(0.5, 0), Arc(0, 0, 1), Line(-10, 2, 10, 2)}, true), 2);
  // Parallel lines not on one straight line are both kept: the nearer is picked.
  EXPECT_EQ(Pick(0, 1, 4, {Line(-100, 0, 100, 0), Line(-5, 1.5, 5, 1.5)}, true), 1);
}

TEST(SnapElementPick, TieRuleAfterAnEqualDistance) {
  // Three lines at the same distance: the shortest of them, whatever order.
  const Rdata a = Line(-50, 1, 50, 1), b = Line(-5, 1, 5, 1), c = Line(-20, -1, 20, -1);
  EXPECT_EQ(Pick(0, 0, 4, {a, c, b}), 2);
  EXPECT_EQ(Pick(0, 0, 4, {b, a, c}), 0);
  // An arc or text is not replaced by a line at the same distance.
  EXPECT_EQ(Pick(0, 0, 4, {Arc(0, 0, 1), Line(-5, 1, 5, 1)}), 0);
}

}  // namespace
}  // namespace kelvo
