// Range geometry of the selection commands.
#include "canvas/selection/range_quad.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {


// Builds the turned rectangle of two opposite corners and an angle, and tests elements against it
// by way of plain segments. RangeTestSegmentsOf reduces an element to two segments, and
// ElementInRangeQuad passes both to SegmentInRangeQuad, which casts a ray from each end and counts
// crossed sides. Near angle 0 the segment tests go to SegmentInRect with the two corners instead,
// so sides and valid matter there only for turned ranges. The functions keep no state between
// calls. Two further rules, for line direction and for small arcs, stand apart from this path.
bool Near(double a, double b) { return std::fabs(a - b) <= 0.001; }

// q turned about the pivot by the angle; quarter turns exactly, without trigonometry.
Tpointdbl Rotate(Tpointdbl q, Tpointdbl pivot, double angle) {
  const double dx = q.x - pivot.x, dy = q.y - pivot.y;
  // The angle is not wrapped here, so -90 or 450 goes through the trigonometry below. An exact
  // quarter turn keeps sides exactly axis-parallel: (3, 0) about the origin by 90 gives (0, 3).
  if (Near(angle, 0) || Near(angle, 360)) return q;
  if (Near(angle, 90)) return {pivot.x - dy, pivot.y + dx};
  if (Near(angle, 180)) return {pivot.x - dx, pivot.y - dy};
  if (Near(angle, 270)) return {pivot.x + dy, pivot.y - dx};
  const double a = angle * kPi / 180;
  return {pivot.x + dx * std::cos(a) - dy * std::sin(a), pivot.y + dx * std::sin(a) + dy * std::cos(a)};
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The crossing of the line from p through a with the line from q through b.
bool Crossing(Tpointdbl p, Tpointdbl a, Tpointdbl q, Tpointdbl b, Tpointdbl& out) {
  const double ux = a.x - p.x, uy = a.y - p.y, vx = b.x - q.x, vy = b.y - q.y;
  const double den = Cross(ux, uy, vx, vy);
  // The product is zero for parallel directions and also when one direction has no length. out is
  // then left as the caller set it.
  if (std::fabs(den) <= 1e-12) return false;
  // t is measured in lengths of p->a and may lie outside 0..1, because whole lines are crossed.
  // With p (0, 0), a (2, 0), q (4, -1), b (4, 1), den is 4 and t is 8 / 4 = 2, giving (4, 0).
  const double t = Cross(q.x - p.x, q.y - p.y, vx, vy) / den;
  out = {p.x + t * ux, p.y + t * uy};
  return true;
}

// Segment p->p2 crosses segment q->q2, bounds included; parallel segments never cross.
bool Crosses(double px, double py, double p2x, double p2y, const TpointDblDbl& s) {
  const double rx = p2x - px, ry = p2y - py, sx = s.x2 - s.x1, sy = s.y2 - s.y1;
  const double den = Cross(rx, ry, sx, sy);
  if (std::fabs(den) <= 1e-12) return false;
  const double qx = s.x1 - px, qy = s.y1 - py;
  // ua and ub are the positions of the crossing along the first and second segment, 0 at the start
  // and 1 at the end. Both must lie in 0..1 for the segments themselves to meet.
  const double ua = Cross(qx, qy, sx, sy) / den;
  const double ub = Cross(qx, qy, rx, ry) / den;
  return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

// An end lies inside when the horizontal ray from it to the right crosses an odd number of
// sides. Each side counts with its lower end included and its upper end excluded, so that a ray
// through a corner (an end level with a corner, common when both sit on grid points) is counted
// once, not twice or not at all.
bool InsideRange(const RRangeQuad& q, double x, double y) {
  bool inside = false;
  for (const TpointDblDbl& s : q.sides) {
    // Horizontal sides are skipped here too, which keeps the division below from having a zero
    // divisor.
    if ((s.y1 > y) == (s.y2 > y)) continue;
    const double xc = s.x1 + (y - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1);
    // A side running exactly through the point is not counted. For the square (0, 0)-(10, 10), the
    // point (0, 5) meets only the right side and is inside, while (10, 5) meets none and is
    // outside.
    if (xc > x && xc <= x + 50000) inside = !inside;
  }
  return inside;
}

// A crossing at a corner can count for both sides that share it, which does not matter for "at
// least one" but does for odd or even.
int SidesCrossed(const RRangeQuad& q, double x1, double y1, double x2, double y2) {
  int n = 0;
  for (const TpointDblDbl& s : q.sides) n += Crosses(x1, y1, x2, y2, s) ? 1 : 0;
  return n;
}

// A segment without length never satisfies Crosses, so against a turned range such an element
// passes only by lying inside.
TpointDblDbl Dot(double x, double y) { return {x, y, x, y}; }

// The arc point at angle a (degrees, the figure's own frame) as the range tests take it.
Tpointdbl ArcPoint(const Rdata& d, double a) {
  if (std::fabs(d.henpei - 1) < 0.0001) {
    const double w = NormalizeAngle(a + d.katamuki);
    if (std::fabs(w) <= 1e-6) return {d.ex1 + d.r, d.ey1};
    const double t = w * kPi / 180;
    return {d.ex1 + d.r * std::cos(t), d.ey1 + d.r * std::sin(t)};
  }
  // The angle is the ellipse's parameter, applied before the tilt. With r 10, henpei 0.5, angle 90
  // and tilt 90, the point (0, 5) is turned to (-5, 0) from the centre.
  const double t = NormalizeAngle(a) * kPi / 180;
  double px = d.r * std::cos(t), py = d.r * d.henpei * std::sin(t);
  if (std::fabs(d.katamuki) > 0.0001) {
    const double k = d.katamuki * kPi / 180;
    const double rx = px * std::cos(k) - py * std::sin(k), ry = px * std::sin(k) + py * std::cos(k);
    px = rx, py = ry;
  }
  return {d.ex1 + px, d.ey1 + py};
}

TpointDblDbl EnclosingDiagonal(const Rdata& d) { return {d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r}; }

}  // namespace

RRangeQuad BuildRangeQuad(double x1, double y1, double x2, double y2, double angle) {
  RRangeQuad q;
  q.x1 = x1, q.y1 = y1, q.x2 = x2, q.y2 = y2, q.angle = angle;
  const Tpointdbl P1{x1, y1}, P2{x2, y2};
  Tpointdbl C1{x2, y1}, C2{x1, y2};
  // a and b fix the turned vertical through P2 and the turned horizontal through P1, which meet in
  // C1; a2 and b2 do the same with the roles swapped for C2. For P1 (0, 0), P2 (4, 2) and angle
  // 90, C1 is (0, 2) and C2 is (4, 0).
  const Tpointdbl a = Rotate({x2, y1}, P2, angle), b = Rotate({x2, y1}, P1, angle);
  const Tpointdbl a2 = Rotate({x1, y2}, P2, angle), b2 = Rotate({x1, y2}, P1, angle);
  const bool c1 = Crossing(P2, a, P1, b, C1);
  const bool c2 = Crossing(P2, a2, P1, b2, C2);
  // At angle 0 the corners are those of the rectangle even when it has no width or height.
  if (!c1 || !c2) {
    C1 = {x2, y1}, C2 = {x1, y2};
    q.valid = std::fabs(angle) <= 0.001;
  }
  q.sides[0] = {C2.x, C2.y, P2.x, P2.y};
  q.sides[1] = {P2.x, P2.y, C1.x, C1.y};
  q.sides[2] = {C1.x, C1.y, P1.x, P1.y};
  q.sides[3] = {P1.x, P1.y, C2.x, C2.y};
  // C1 and C2 have to take part, since a turned range reaches beyond the box of P1 and P2. For (0,
  // 0), (4, 2) at 45 degrees they are (3, 3) and (1, -1), so y runs from -1 to 3.
  q.minx = std::min({x1, x2, C1.x, C2.x});
  q.maxx = std::max({x1, x2, C1.x, C2.x});
  q.miny = std::min({y1, y2, C1.y, C2.y});
  q.maxy = std::max({y1, y2, C1.y, C2.y});
  return q;
}

// BuildRangeQuad leaves a flat range valid at angle 0, and the area test here overrides that.
// Sides and bounding box are filled in either way, so a caller has to look at valid first.
RRangeQuad RotatedRangeSides(double X1, double Y1, double X2, double Y2, double Angle) {
  RRangeQuad q = BuildRangeQuad(X1, Y1, X2, Y2, Angle);
  // The cross product of the two side directions through P1 is (X2 - X1)(Y2 - Y1) at any angle.
  if (std::fabs((X2 - X1) * (Y2 - Y1)) <= 1e-12) q.valid = false;
  return q;
}

bool SegmentInRangeQuad(const RRangeQuad& q, bool partial, double X1, double Y1, double X2, double Y2) {
  if (std::fabs(q.angle) <= 0.001) return SegmentInRect(partial, X1, Y1, X2, Y2, q.x1, q.y1, q.x2, q.y2);
  if (!q.valid) return false;
  const bool in1 = InsideRange(q, X1, Y1);
  const bool in2 = InsideRange(q, X2, Y2);
  if (in1 && in2) return true;
  // A segment with just one end inside has to cross a side, so the crossing test covers that case
  // as well as a segment passing right through.
  return partial && SidesCrossed(q, X1, Y1, X2, Y2) >= 1;
}

bool SegmentInRangeQuadSloped(const RRangeQuad& q, double X1, double Y1, double X2, double Y2) {
  if (std::fabs(q.angle) <= 0.001) return SegmentInRect(false, X1, Y1, X2, Y2, q.x1, q.y1, q.x2, q.y2);
  if (!q.valid) return false;
  // The ray rises 1 in 10000, and an odd number of crossed sides means inside.
  const auto inside = [&](double x, double y) { return SidesCrossed(q, x, y, x + 500000, y + 50) % 2 == 1; };
  return inside(X1, Y1) && inside(X2, Y2);
}

TpointDblDbl RangeArcChord(const Rdata& d) {
  const Tpointdbl s = ArcPoint(d, d.kaisikaku), e = ArcPoint(d, d.syurokaku);
  return {s.x, s.y, e.x, e.y};
}

RangeTestSegments RangeTestSegmentsOf(const Rdata& d, bool partial, bool deselect) {
  switch (d.ztyp) {
    case DrSen: return {{d.x1, d.y1, d.x2, d.y2}, {d.x1, d.y1, d.x2, d.y2}};
    case DrMozi: return {{d.mx1, d.my1, d.mx2, d.my2}, {d.mx1, d.my1, d.mx2, d.my2}};
    case DrTen: return {Dot(d.tx1, d.ty1), Dot(d.tx1, d.ty1)};
    case Dren: break;
    // Other kinds get a point far off, which fails unless the range reaches that far.
    default: return {Dot(-10000, -10000), Dot(-10000, -10000)};
  }
  const double span = std::fabs(d.kaisikaku - d.syurokaku);
  // Equal start and end angles mean a whole figure; 0 to 360 has a span of 360 and is treated as
  // an arc.
  const bool whole = span <= 1e-5;
  TpointDblDbl extent;
  if (deselect || d.henpei == 1) {
    extent = EnclosingDiagonal(d);
  } else {
    // The axis ratio is folded to at most 1, so henpei 2 and 0.5 give the same length. With r 10
    // both give h = sqrt(100 + 25), about 11.18, laid off to each side of the centre along the
    // tilt.
    const double q = d.henpei < 1 ? d.henpei : 1 / d.henpei;
    const double h = std::sqrt(d.r * d.r + (d.r * q) * (d.r * q));
    const double t = NormalizeAngle(d.katamuki);
    double ux = 1, uy = 0;
    if (std::fabs(t) > 1e-6) ux = std::cos(t * kPi / 180), uy = std::sin(t * kPi / 180);
    extent = {d.ex1 - h * ux, d.ey1 - h * uy, d.ex1 + h * ux, d.ey1 + h * uy};
  }
  // This replaces the extent computed above, leaving an open arc to be judged by its chord alone
  // in partial mode.
  if (!deselect && partial && !whole) extent = Dot(-10000, -10000);
  const TpointDblDbl end = span > 0.001 ? RangeArcChord(d) : extent;
  return {extent, end};
}

bool ElementInRangeQuad(const RRangeQuad& q, const Rdata& d, bool partial, bool deselect) {
  const RangeTestSegments s = RangeTestSegmentsOf(d, partial, deselect);
  return SegmentInRangeQuad(q, partial, s.extent.x1, s.extent.y1, s.extent.x2, s.extent.y2) ||
         SegmentInRangeQuad(q, partial, s.end.x1, s.end.y1, s.end.x2, s.end.y2);
}

bool IsObliqueLine(const Rdata& d) {
  const double a = AngleOfVector(d.x1, d.y1, d.x2, d.y2);
  // The line (0, 0)-(10, 1) runs at about 5.7 degrees and is axial; (0, 0)-(10, 2) at about 11.3
  // is oblique.
  const bool axial = a < 10 || (a > 80 && a < 100) || (a > 170 && a < 190) || (a > 260 && a < 280) || a > 350;
  return !axial;
}

bool SkipSmallArcRedraw(const Rdata& d, double left_x, double left_y, double Right_x, double Right_y) {
  const double cx = d.ex1, cy = d.ey1, r = d.r;
  // False makes the caller draw the element; a figure without radius and one wholly outside the
  // view both end that way.
  if (PointDistance(cx, cy, cx + r, cy + r) <= 1e-5) return false;
  const double minx = std::min(left_x, Right_x), maxx = std::max(left_x, Right_x);
  const double miny = std::min(left_y, Right_y), maxy = std::max(left_y, Right_y);
  const double k = d.henpei > 1 ? d.henpei : 1;
  const double rk = r * k;
  if (miny > cy + rk || maxy < cy - rk || minx > cx + rk || maxx < cx - rk) return false;
  if (minx < cx - rk && maxx > cx + rk) return true;
  // Past this point the view is smaller than the figure, so what remains is whether the outline
  // itself shows in it.
  if (PointDistance(minx, miny, maxx, maxy) > 2 * r) return true;
  uint8_t side = 0;
  if (std::fabs(d.kaisikaku - d.syurokaku) >= 0.0001 && AngleNear(d.kaisikaku, d.syurokaku, side) && side == 1) {
    const TpointDblDbl c = ArcEndPoints(cx, cy, r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei);
    return SegmentTouchesRect2(c.x1, c.y1, c.x2, c.y2, minx, miny, maxx, maxy);
  }
  const double k2 = d.henpei < 1 ? d.henpei : 1;
  const double corners[4][2] = {{minx, miny}, {maxx, miny}, {maxx, maxy}, {minx, maxy}};
  bool allNear = true;
  for (const auto& c : corners) allNear = allNear && PointDistance(cx, cy, c[0], c[1]) < r * k2;
  // With all four corners nearer the centre than the shorter half-axis, the view lies within the
  // figure and the outline misses it.
  if (allNear) return false;
  const double bx = (minx + maxx) / 2, by = (miny + maxy) / 2;
  const double dist = PointDistance(cx, cy, bx, by);
  if (std::fabs(d.henpei - 1) < 0.001) {
    const double h = PointDistance(minx, miny, maxx, maxy) / 2;
    // The view is taken as a circle of half its diagonal. With r 10 and a view of 6 by 8, h is 5,
    // and the outline counts as visible for distances above 5 up to 15.
    return !(dist <= r - h || dist > r + h);
  }
  const double f = d.henpei >= 1 ? 2 * d.henpei : d.henpei <= 0 ? 2 : 2 / std::max(d.henpei, 0.0001);
  const bool centreInBox = cx >= minx && cx <= maxx && cy >= miny && cy <= maxy;
  if (r * f < dist && !centreInBox) return false;
  double px = 0, py = 0;
  // For an ellipse one point decides: the one obtained for the direction from its centre to the
  // middle of the view, which must fall in the view, bounds included.
  EllipsePointAtAngle(AngleOfVector(cx, cy, bx, by), d.katamuki, r, r * d.henpei, cx, cy, px, py);
  return px >= minx && px <= maxx && py >= miny && py <= maxy;
}

}  // namespace kelvo
