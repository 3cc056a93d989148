// The rotated range: exact quarter turns, corners in any order, and range selection compared on
// random drawings and ranges with an independent containment and crossing test in the range's
// own frame, for elements kept clear of its edges.
#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

TEST(RangeQuad, QuarterTurnsGiveTheRectangleExactly) {
  // Binary-exact corners: any rounding of a turn by sine and cosine would show.
  const double x1 = 1.5, y1 = 2.25, x2 = 7.75, y2 = 5.5;
  const RRangeQuad q0 = BuildRangeQuad(x1, y1, x2, y2, 0);
  EXPECT_EQ(q0.sides[1].x2, x2);
  EXPECT_EQ(q0.sides[1].y2, y1);  // C1 = (x2, y1)
  for (double angle : {90.0, 180.0, 270.0, 90.0005, 359.9995}) {
    SCOPED_TRACE(angle);
    const RRangeQuad q = BuildRangeQuad(x1, y1, x2, y2, angle);
    ASSERT_TRUE(q.valid);
    // True for the half and the full turn, 180 and 359.9995, where the other two corners are those
    // of angle 0. It is false for 90, 270 and 90.0005. The two slightly odd angles must give the
    // same exact corners as the true quarter turns.
    const bool quarter = std::fabs(angle - 180) < 1 || std::fabs(angle - 359.9995) < 1;
    // At 90 and 270 the other corners are exchanged; at 180 and 360 they stay.
    const Tpointdbl c1{q.sides[1].x2, q.sides[1].y2}, c2{q.sides[0].x1, q.sides[0].y1};
    EXPECT_EQ(c1, quarter ? (Tpointdbl{x2, y1}) : (Tpointdbl{x1, y2}));
    EXPECT_EQ(c2, quarter ? (Tpointdbl{x1, y2}) : (Tpointdbl{x2, y1}));
    // The bounds are the same at each of these angles, because the corners are only exchanged and
    // the rectangle stays in place.
    EXPECT_EQ(q.minx, x1);
    EXPECT_EQ(q.maxx, x2);
    EXPECT_EQ(q.miny, y1);
    EXPECT_EQ(q.maxy, y2);
  }
  const RRangeQuad q = BuildRangeQuad(0, 0, 10, 10, 90);
  EXPECT_EQ((Tpointdbl{q.sides[1].x2, q.sides[1].y2}), (Tpointdbl{0, 10}));
  EXPECT_EQ((Tpointdbl{q.sides[0].x1, q.sides[0].y1}), (Tpointdbl{10, 0}));
}

TEST(RangeQuad, MinusNinetyTakesTheGeneralTurnAndAZeroWidthTurnedRangeHoldsNothing) {
  // Unlike the angles above, -90 goes through sine and cosine, so C1 is (0, 10) only up to
  // rounding and is compared with a tolerance.
  const RRangeQuad q = BuildRangeQuad(0, 0, 10, 10, -90);
  EXPECT_NEAR(q.sides[1].x2, 0, 1e-12);
  EXPECT_NEAR(q.sides[1].y2, 10, 1e-12);
  // The corners share x 0. In a frame turned by 30 degrees they would still span an area, yet the
  // range counts as invalid and refuses even a segment that runs straight across the line between
  // them.
  const RRangeQuad flat = BuildRangeQuad(0, 0, 0, 10, 30);
  EXPECT_FALSE(flat.valid);
  EXPECT_FALSE(SegmentInRangeQuad(flat, true, -5, 5, 5, 5));
}

TEST(RangeQuad, ObliqueLinesAndTheirBounds) {
  // A line is oblique when it is at least about 10 degrees away from both axes, in whichever
  // direction it is drawn: 80 counts and 85 does not, 350 counts and 355 does not.
  const struct {
    double deg;
    bool oblique;
  } cases[] = {{0, false}, {5, false}, {9.999, false}, {10.001, true}, {45, true}, {80, true}, {85, false}, {100, true},
               {170, true}, {185, false}, {190, true}, {260, true}, {275, false}, {280, true},
               {350, true}, {355, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deg);
    Rdata d = SelLine(0, 0, 0, 0);
    d.x2 = std::cos(c.deg * M_PI / 180), d.y2 = std::sin(c.deg * M_PI / 180);
    EXPECT_EQ(IsObliqueLine(d), c.oblique);
  }
  // A line of no length has no direction, so it is not oblique.
  EXPECT_FALSE(IsObliqueLine(SelLine(3, 3, 3, 3)));
}

// The range in its own frame: P1 the origin, axes along the angle and across it.
struct Frame {
  double ox, oy, ux, uy, lo_u, hi_u, lo_v, hi_v;
  // P2 is projected on both axes, and taking the minimum and maximum with 0 sorts the limits for
  // corners given in any order. For (0, 0) and (10, 10) at 90 degrees the axis is (0, 1), du is 10
  // and dv is -10, so u runs from 0 to 10 and v from -10 to 0.
  Frame(double x1, double y1, double x2, double y2, double angle) : ox(x1), oy(y1) {
    const double a = angle * M_PI / 180;
    ux = std::cos(a), uy = std::sin(a);
    const double du = (x2 - x1) * ux + (y2 - y1) * uy, dv = -(x2 - x1) * uy + (y2 - y1) * ux;
    lo_u = std::min(0.0, du), hi_u = std::max(0.0, du), lo_v = std::min(0.0, dv), hi_v = std::max(0.0, dv);
  }
  void Local(double x, double y, double& u, double& v) const {
    u = (x - ox) * ux + (y - oy) * uy;
    v = -(x - ox) * uy + (y - oy) * ux;
  }
  bool Inside(double x, double y) const {
    double u, v;
    Local(x, y, u, v);
    return u > lo_u && u < hi_u && v > lo_v && v < hi_v;
  }
  // Measures the distance to the four side lines at their full length, so a point far outside but
  // level with a side is rejected as well. That only costs some samples.
  bool Clear(double x, double y, double m) const {
    double u, v;
    Local(x, y, u, v);
    return std::fabs(u - lo_u) > m && std::fabs(u - hi_u) > m && std::fabs(v - lo_v) > m && std::fabs(v - hi_v) > m;
  }
  // Some part of the segment lies in the range (clipping in the range's frame).
  bool Meets(double x1, double y1, double x2, double y2) const {
    // Each side cuts the segment's parameter span from 0 to 1. With u and v both from 0 to 10, the
    // segment (-5, 5) to (5, 5) enters at t = -5 / -10 = 0.5 and would leave at 1.5, so 0.5 to 1
    // remains and it meets the range.
    double u1, v1, u2, v2;
    Local(x1, y1, u1, v1);
    Local(x2, y2, u2, v2);
    double t0 = 0, t1 = 1;
    const double du = u2 - u1, dv = v2 - v1;
    const double p[4] = {-du, du, -dv, dv};
    const double q[4] = {u1 - lo_u, hi_u - u1, v1 - lo_v, hi_v - v1};
    for (int i = 0; i < 4; ++i) {
      // Parallel to this side: there is no crossing to divide for, and the segment is either
      // wholly beyond the side or not limited by it.
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    return t0 <= t1;
  }
  // The segment passes no corner closer than m.
  bool ClearOfCorners(double x1, double y1, double x2, double y2, double m) const {
    for (double u : {lo_u, hi_u})
      for (double v : {lo_v, hi_v}) {
        const double cx = ox + u * ux - v * uy, cy = oy + u * uy + v * ux;
        const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
        // The nearest point is held within the segment's ends; a segment of no length, such as a
        // point element, uses its start.
        const double t = l2 > 0 ? std::clamp(((cx - x1) * dx + (cy - y1) * dy) / l2, 0.0, 1.0) : 0;
        if (std::hypot(x1 + t * dx - cx, y1 + t * dy - cy) <= m) return false;
      }
    return true;
  }
};

TEST(RangeQuad, RangeSelectionAgreesWithAnIndependentTestOnRandomRanges) {
  SelectionFixture f;
  std::mt19937 rng(8102);
  // Range sides are at least 20 in both directions, so no trial gets a zero-width range.
  std::uniform_real_distribution<double> pos(0, 400), len(-60, 60), size(20, 150), rad(1, 30), any(0, 360);
  std::uniform_int_distribution<int> kind(0, 4), sign(0, 1);
  for (int i = 0; i < 120; ++i) {
    const double x = pos(rng), y = pos(rng);
    switch (kind(rng)) {
      case 0: case 1: f.Add(SelLine(x, y, x + len(rng), y + len(rng))); break;
      case 2: f.Add(SelPoint(x, y)); break;
      case 3: f.AddText(QStringLiteral("t"), x, y, 5 + std::fabs(len(rng))); break;
      default: f.Add(SelArc(x, y, rad(rng))); break;
    }
  }
  f.Ready();
  Tdrawinp& st = f.store();
  const double angles[] = {0, 90, 180, 270, 30, -45, 135.5};
  int judged = 0, taken = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const double x1 = 50 + pos(rng) / 2, y1 = 50 + pos(rng) / 2;
    const double x2 = x1 + (sign(rng) ? 1 : -1) * size(rng), y2 = y1 + (sign(rng) ? 1 : -1) * size(rng);
    // Seven trials of eight take an angle from the list, the eighth a random one.
    const double angle = trial % 8 < 7 ? angles[trial % 7] : any(rng);
    const bool partial = sign(rng) == 1;
    // Marks outlast a range selection, so those of the trial before must be cleared first.
    for (Rdata& d : st.Fdata) d.flg = 0;
    RangeSelect(*f.box, partial, x1, y1, x2, y2, angle);
    const Frame fr(x1, y1, x2, y2, angle);
    constexpr double m = 1e-6;
    for (const Rdata& d : st.Fdata) {
      double ax = 0, ay = 0, bx = 0, by = 0;
      switch (d.ztyp) {
        case DrSen: ax = d.x1, ay = d.y1, bx = d.x2, by = d.y2; break;
        case DrMozi: ax = d.mx1, ay = d.my1, bx = d.mx2, by = d.my2; break;
        case DrTen: ax = bx = d.tx1, ay = by = d.ty1; break;
        default:
          if (partial) continue;  // circles are compared in full mode: the square inside
          ax = d.ex1 - d.r, ay = d.ey1 - d.r, bx = d.ex1 + d.r, by = d.ey1 + d.r;
      }
      // So close to an edge or a corner, rounding alone could decide, and the two methods might
      // rightly differ.
      if (!fr.Clear(ax, ay, m) || !fr.Clear(bx, by, m) || !fr.ClearOfCorners(ax, ay, bx, by, m)) continue;
      const bool inside = fr.Inside(ax, ay) && fr.Inside(bx, by);
      const bool expected = inside || (partial && d.ztyp != Dren && fr.Meets(ax, ay, bx, by));
      ++judged;
      taken += expected ? 1 : 0;
      EXPECT_EQ(d.flg == 1, expected) << "trial " << trial << " kind " << int(d.ztyp) << " angle " << angle
                                      << (partial ? " partial" : " full");
    }
  }
  // Both answers must occur often; otherwise the loop could pass by skipping nearly everything or
  // by judging only one side.
  EXPECT_GT(taken, 200);  // the ranges do take elements, not only leave them
  EXPECT_GT(judged - taken, 200);
}

}  // namespace
}  // namespace kelvo
