// Segment and line intersections and rectangle and four-sided range tests.
#include "geometry/segment_range.h"

#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kelvo {
namespace {

constexpr double kParallel = 1e-12;
constexpr double kRectRay = 500000.0;
constexpr double kQuadRay = 50000.0;

// Parameters t (first segment) and u (second) of the crossing; false when parallel.
inline bool CrossParams(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double& t, double& u) {
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (std::fabs(d) <= kParallel) return false;
  t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
  u = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
  return true;
}

inline bool Inside01(double p) { return p >= 0.0 && p <= 1.0; }

inline bool SegSeg(const TpointDblDbl& a, const TpointDblDbl& b) {
  return SegmentsCross(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
}

// The horizontal test ray from (x, y) hits the side.
inline bool RayHits(double x, double y, double rayLength, const TpointDblDbl& side) {
  return SegSeg({x, y, x + rayLength, y}, side);
}

struct RectSides {
  TpointDblDbl s[4];
};

RectSides SidesOf(double rx1, double ry1, double rx2, double ry2) {
  return {{{rx1, ry1, rx2, ry1}, {rx2, ry1, rx2, ry2}, {rx2, ry2, rx1, ry2}, {rx1, ry2, rx1, ry1}}};
}

struct RectCounts {
  int end1 = 0;
  int end2 = 0;
  int crossings = 0;
};

RectCounts CountRect(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2,
                     double ry2) {
  const RectSides r = SidesOf(rx1, ry1, rx2, ry2);
  RectCounts c;
  for (const TpointDblDbl& side : r.s) {
    if (RayHits(x1, y1, kRectRay, side)) ++c.end1;
    if (RayHits(x2, y2, kRectRay, side)) ++c.end2;
    if (SegSeg({x1, y1, x2, y2}, side)) ++c.crossings;
  }
  return c;
}

inline size_t SideCount(QuadRange range) { return std::min<size_t>(range.size(), 4); }

// The code of the segment for the range cuts, with the first and last side crossings. An end
// reported inside without any side crossing (rounding at a side) counts as the segment lying
// inside, so that no cut is made at a crossing that does not exist.
int32_t ClassifyForCut(QuadRange range, double x1, double y1, double x2, double y2, Tpointdbl& c1,
                       Tpointdbl& c2) {
  int32_t n = 0;
  const int32_t c = ClassifySegmentInQuad(range, x1, y1, x2, y2, c1, c2, n);
  return (c == 2 || c == 3) && n == 0 ? 1 : c;
}

}  // namespace

bool CrossingParameters(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double& t, double& u) {
  return CrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u);
}

bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
  double t, u;
  if (!CrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u)) return false;
  return Inside01(t) && Inside01(u);
}

bool SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& x, double& y) {
  x = x1;
  y = y1;
  double t, u;
  if (!CrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u)) return false;
  if (!Inside01(t) || !Inside01(u)) return false;
  x = x1 + (x2 - x1) * t;
  y = y1 + (y2 - y1) * t;
  return true;
}

bool LineSegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double& x, double& y) {
  double t, u;
  if (!CrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u)) return false;
  if (!Inside01(u)) return false;
  x = x1 + (x2 - x1) * t;
  y = y1 + (y2 - y1) * t;
  return true;
}

bool LineLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& x, double& y) {
  double t, u;
  if (!CrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u)) return false;
  x = x1 + (x2 - x1) * t;
  y = y1 + (y2 - y1) * t;
  return true;
}

namespace {

// Whether the test ray from (x, y) surely hits the rectangle's far side and no other, so that the
// end counts as inside without the twelve crossing tests: the point lies strictly between the
// sides in x, within a hair's margin of the height in y, and the ray (of half a million) reaches
// the far side by far. The ray's and the sides' own crossings are then decided exactly: the
// horizontal sides are parallel to it, the near vertical side lies behind its start, and on the
// far one both parameters lie clear of 0 and 1 by far more than their rounding. The bounds on the
// distance to the near side and on the height keep those products and quotients from underflowing
// to 0 (a point a subnormal step right of the near side makes its ray hit that side at t = 0) or
// overflowing (a height near the largest double makes the denominator infinite): the counts
// would then say outside.
bool EndSurelyInside(double x, double y, double rx1, double ry1, double rx2, double ry2) {
  const double xlo = std::min(rx1, rx2), xhi = std::max(rx1, rx2);
  const double ylo = std::min(ry1, ry2), yhi = std::max(ry1, ry2);
  const double margin = 1e-9 * (yhi - ylo);
  return yhi - ylo > 1e-6 && yhi - ylo < 1e200 && x - xlo > 1e-200 && x < xhi && xhi - x < kRectRay / 2 &&
         std::fabs(x) < 1e12 && ylo + margin < y && y < yhi - margin;
}

}  // namespace

bool SegmentTouchesRect(double x1, double y1, double x2, double y2, double rx1, double ry1,
                        double rx2, double ry2) {
  // Most segments tested lie in the rectangle (the elements of a view fitted to them): an end
  // surely inside settles it as the counts would.
  if (EndSurelyInside(x1, y1, rx1, ry1, rx2, ry2) || EndSurelyInside(x2, y2, rx1, ry1, rx2, ry2)) return true;
  const RectCounts c = CountRect(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
  return (c.end1 % 2 == 1) || (c.end2 % 2 == 1) || c.crossings > 0;
}

bool SegmentTouchesRect2(double x1, double y1, double x2, double y2, double rx1, double ry1,
                         double rx2, double ry2) {
  return SegmentTouchesRect(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
}

bool SegmentInRect(bool partial, double x1, double y1, double x2, double y2, double rx1,
                   double ry1, double rx2, double ry2) {
  const RectCounts c = CountRect(x1, y1, x2, y2, rx1, ry1, rx2, ry2);
  const bool in1 = c.end1 % 2 == 1;
  const bool in2 = c.end2 % 2 == 1;
  if (in1 && in2) return true;
  if (in1 || in2) return partial;
  return c.crossings > 0 ? partial : false;
}

bool ClipSegmentToRect(double x1, double y1, double x2, double y2, double rx1, double ry1,
                       double rx2, double ry2, double& cx1, double& cy1, double& cx2, double& cy2) {
  cx1 = x1;
  cy1 = y1;
  cx2 = x2;
  cy2 = y2;
  const double xlo = std::min(rx1, rx2), xhi = std::max(rx1, rx2);
  const double ylo = std::min(ry1, ry2), yhi = std::max(ry1, ry2);
  // Inside as this clip has always taken it: the left side itself lies outside (which decides the
  // direction of a line with an end on it; its pixels are the same either way).
  const auto inside = [&](double x, double y) { return xlo < x && x <= xhi && ylo <= y && y <= yhi; };
  const bool in1 = inside(x1, y1), in2 = inside(x2, y2);
  if (in1 && in2) return true;
  const double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return false;
  // Where the segment meets the line of each side, in the order bottom, right, top, left, as a
  // parameter from the first end (0) to the second (1); not a number where it runs along it. Each
  // comes from the segment and its own side alone, and so does the cut made there: it lies on the
  // side exactly. A side that stays where it is then cuts every segment at the same point whatever
  // the other sides do, and a pan moves the cut's pixels with the picture.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const double at[4] = {dy != 0 ? (ylo - y1) / dy : kNone, dx != 0 ? (xhi - x1) / dx : kNone,
                        dy != 0 ? (yhi - y1) / dy : kNone, dx != 0 ? (xlo - x1) / dx : kNone};
  // The part inside the closed rectangle, [t0, t1].
  double t0 = 0, t1 = 1;
  if (dx == 0 && (x1 < xlo || x1 > xhi)) return false;
  if (dy == 0 && (y1 < ylo || y1 > yhi)) return false;
  if (dx != 0) t0 = std::max(t0, std::min(at[1], at[3])), t1 = std::min(t1, std::max(at[1], at[3]));
  if (dy != 0) t0 = std::max(t0, std::min(at[0], at[2])), t1 = std::min(t1, std::max(at[0], at[2]));
  if (!(t0 <= t1)) return false;
  // The side a cut lies on: the first in the order above that meets the segment there (a cut at a
  // corner lies on two); the left side for an end lying on it along a segment that runs along it.
  const auto sideAt = [&](double t) {
    for (int i = 0; i < 4; ++i)
      if (std::fabs(at[i] - t) <= 1e-9) return i;
    return 3;
  };
  const auto cut = [&](double t, int side, double& x, double& y) {
    if (t == 0) x = x1, y = y1;
    else if (t == 1) x = x2, y = y2;
    else if (side == 0 || side == 2) x = x1 + dx * t, y = side == 0 ? ylo : yhi;
    else x = side == 1 ? xhi : xlo, y = y1 + dy * t;
  };
  const int s0 = sideAt(t0), s1 = sideAt(t1);
  // An end inside keeps its end; the other is cut where the segment leaves, however many sides it
  // touched on the way (an end lying on a side is a crossing too).
  if (in1) {
    cut(t1, s1, cx2, cy2);
    return true;
  }
  if (in2) {
    cut(t0, s0, cx1, cy1);
    return true;
  }
  // Both ends outside: the part between the two crossings (one point when the segment only touches
  // a side or a corner). Its direction is the one this clip has always given, since a line's
  // pixels and its dashes' phase follow its direction: from the crossing on the earlier side in
  // the order above, unless the first end lies level with the rectangle on its left (or on that
  // side).
  double ax, ay, bx, by;
  cut(t0, s0, ax, ay);
  cut(t1, s1, bx, by);
  bool forward = s0 <= s1;
  if (ylo <= y1 && y1 <= yhi && x1 <= xlo) forward = !forward;
  if (!forward) std::swap(ax, bx), std::swap(ay, by);
  cx1 = ax;
  cy1 = ay;
  cx2 = bx;
  cy2 = by;
  return true;
}

bool LineAcrossRect(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2,
                    double ry2, double& px1, double& py1, double& px2, double& py2) {
  const TpointDblDbl sides[4] = {
      {rx1, ry1, rx2, ry1}, {rx1, ry2, rx2, ry2}, {rx1, ry1, rx1, ry2}, {rx2, ry1, rx2, ry2}};
  int hits = 0;
  for (const TpointDblDbl& s : sides) {
    double x, y;
    if (!LineLineIntersection(s.x1, s.y1, s.x2, s.y2, x1, y1, x2, y2, x, y)) continue;
    if (hits == 0) {
      px1 = x;
      py1 = y;
      hits = 1;
    } else {
      px2 = x;
      py2 = y;
      return true;
    }
  }
  return false;
}

int32_t ClassifySegmentInQuad(QuadRange range, double x1, double y1, double x2, double y2,
                              Tpointdbl& c1, Tpointdbl& c2, int32_t& crossings) {
  int hits1 = 0, hits2 = 0;
  crossings = 0;
  for (size_t i = 0; i < SideCount(range); ++i) {
    const TpointDblDbl& side = range[i];
    double px, py;
    if (SegmentIntersection(x1, y1, x2, y2, side.x1, side.y1, side.x2, side.y2, px, py)) {
      if (crossings == 0)
        c1 = {px, py};
      else
        c2 = {px, py};
      ++crossings;
    }
    if (RayHits(x1, y1, kQuadRay, side)) ++hits1;
    if (RayHits(x2, y2, kQuadRay, side)) ++hits2;
  }
  if (crossings == 1) c2 = c1;
  const bool in1 = hits1 % 2 == 1;
  const bool in2 = hits2 % 2 == 1;
  if (in1 && in2) return 1;
  if (in1) return 2;
  if (in2) return 3;
  return crossings > 0 ? 0 : 10;
}

int32_t ClassifySegmentInQuad(QuadRange range, double x1, double y1, double x2, double y2) {
  Tpointdbl c1, c2;
  int32_t n;
  return ClassifySegmentInQuad(range, x1, y1, x2, y2, c1, c2, n);
}

bool PointInQuad(QuadRange range, double x, double y) {
  int hits = 0;
  for (size_t i = 0; i < SideCount(range); ++i)
    if (RayHits(x, y, kQuadRay, range[i])) ++hits;
  return hits % 2 == 1;
}

bool QuadSideCrossings(QuadRange range, double x1, double y1, double x2, double y2,
                       Tpointdbl (&points)[4], bool (&found)[4]) {
  bool any = false;
  for (size_t i = 0; i < 4; ++i) {
    points[i] = {0, 0};
    found[i] = false;
    if (i >= SideCount(range)) continue;
    const TpointDblDbl& s = range[i];
    double px, py;
    if (SegmentIntersection(x1, y1, x2, y2, s.x1, s.y1, s.x2, s.y2, px, py)) {
      points[i] = {px, py};
      found[i] = true;
      any = true;
    }
  }
  return any;
}

bool ClipSegmentToQuad(QuadRange range, double x1, double y1, double x2, double y2, double& cx1,
                       double& cy1, double& cx2, double& cy2) {
  if (PointDistance(x1, y1, x2, y2) < 1e-5) return false;
  cx1 = x1;
  cy1 = y1;
  cx2 = x2;
  cy2 = y2;
  const int32_t c = ClassifySegmentInQuad(range, x1, y1, x2, y2);
  if (c == 10) return false;
  if (c == 1) return true;
  Tpointdbl pts[4];
  bool found[4];
  // A found flag per side, so that a real crossing at the origin is kept.
  if (!QuadSideCrossings(range, x1, y1, x2, y2, pts, found)) return true;
  bool first = true;
  for (int i = 0; i < 4; ++i) {
    if (!found[i]) continue;
    if (c == 2) {
      cx2 = pts[i].x;
      cy2 = pts[i].y;
      return true;
    }
    if (c == 3) {
      cx1 = pts[i].x;
      cy1 = pts[i].y;
      return true;
    }
    if (first) {
      cx1 = pts[i].x;
      cy1 = pts[i].y;
      first = false;
    } else {
      cx2 = pts[i].x;
      cy2 = pts[i].y;
    }
  }
  return true;
}

int32_t SplitSegmentByQuad(QuadRange range, double x1, double y1, double x2, double y2,
                           double& a1x, double& a1y, double& a2x, double& a2y, double& b1x,
                           double& b1y, double& b2x, double& b2y) {
  Tpointdbl c1, c2;
  switch (ClassifyForCut(range, x1, y1, x2, y2, c1, c2)) {
    case 1:
      a1x = x1, a1y = y1, a2x = x2, a2y = y2;
      return 1;
    case 2:
      a1x = x2, a1y = y2, a2x = c1.x, a2y = c1.y;
      return 0;
    case 3:
      a1x = x1, a1y = y1, a2x = c1.x, a2y = c1.y;
      return 0;
    case 0: {
      const double d1 = PointDistance(x1, y1, c1.x, c1.y);
      const double d2 = PointDistance(x1, y1, c2.x, c2.y);
      if (d2 >= d1) {
        a1x = c1.x, a1y = c1.y, a2x = x1, a2y = y1;
        b1x = c2.x, b1y = c2.y, b2x = x2, b2y = y2;
      } else {
        a1x = c1.x, a1y = c1.y, a2x = x2, a2y = y2;
        b1x = c2.x, b1y = c2.y, b2x = x1, b2y = y1;
      }
      return 2;
    }
    default:
      return -1;
  }
}

int32_t SegmentPartInQuad(QuadRange range, double x1, double y1, double x2, double y2,
                          double& p1x, double& p1y, double& p2x, double& p2y) {
  Tpointdbl c1, c2;
  switch (ClassifyForCut(range, x1, y1, x2, y2, c1, c2)) {
    case 1:
      p1x = x1, p1y = y1, p2x = x2, p2y = y2;
      return 1;
    case 2:
      p1x = x1, p1y = y1, p2x = c1.x, p2y = c1.y;
      return 0;
    case 3:
      p1x = x2, p1y = y2, p2x = c1.x, p2y = c1.y;
      return 0;
    case 0:
      p1x = c1.x, p1y = c1.y, p2x = c2.x, p2y = c2.y;
      return 2;
    default:
      return -1;
  }
}

bool SegmentCrossesRectSides(double x1, double y1, double x2, double y2, double bx1, double by1,
                             double bx2, double by2) {
  return SegmentsCross(x1, y1, x2, y2, bx1, by1, bx2, by1) ||
         SegmentsCross(x1, y1, x2, y2, bx1, by2, bx2, by2) ||
         SegmentsCross(x1, y1, x2, y2, bx1, by1, bx1, by2) ||
         SegmentsCross(x1, y1, x2, y2, bx2, by1, bx2, by2);
}

bool LineEndInRange(QuadRange range, uint8_t& which, double x1, double y1, double x2, double y2,
                    double bx1, double by1, double bx2, double by2, double axisAngle, double& ox,
                    double& oy, double& ix, double& iy) {
  if (PointDistance(x1, y1, x2, y2) == 0.0) return false;
  bool in1, in2;
  if (axisAngle == 0.0) {
    if (!SegmentCrossesRectSides(x1, y1, x2, y2, bx1, by1, bx2, by2)) {
      which = 0;
      return false;
    }
    const double xmin = std::min(bx1, bx2), xmax = std::max(bx1, bx2);
    const double ymin = std::min(by1, by2), ymax = std::max(by1, by2);
    in1 = xmin <= x1 && x1 <= xmax && ymin <= y1 && y1 <= ymax;
    in2 = xmin <= x2 && x2 <= xmax && ymin <= y2 && y2 <= ymax;
  } else {
    const int32_t c = ClassifySegmentInQuad(range, x1, y1, x2, y2);
    if (c != 2 && c != 3) {
      which = 0;
      return false;
    }
    in1 = PointInQuad(range, x1, y1);
    in2 = !in1 && PointInQuad(range, x2, y2);
  }
  if (in1) {
    which = 1;
    ox = x2, oy = y2, ix = x1, iy = y1;
    return true;
  }
  if (in2) {
    which = 2;
    ox = x1, oy = y1, ix = x2, iy = y2;
    return true;
  }
  which = 0;
  return false;
}

}  // namespace kelvo
