// A plain reading of the rectangle tests and of the window and range queries, written from their
// rules alone, compared with the program's routines on edge-heavy seeded random inputs.
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/tasks.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// ---- The reading ------------------------------------------------------------------------------

struct Win {
  // The corners are kept as given, so lx may exceed rx and ly may exceed ry. Sides and
  // RefTextMeets depend on that order, and other tests sort the corners through Ordered first.
  double lx, ly, rx, ry;
};

// The common intersection of two segments, both parameters inclusive.
bool Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  // d is zero for parallel segments, so two that overlap on the same line count as not crossing.
  // The limit of 1e-12 is absolute: two perpendicular segments 1e-7 long give 1e-14 and are
  // rejected even where they cross.
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (std::fabs(d) <= 1e-12) return false;
  const double t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
  const double u = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
  // An infinite d turns a finite numerator into 0, which is accepted, and an infinite one into
  // NaN, which fails these comparisons.
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// The four sides S1..S4 of the rectangle as its corners were given.
std::array<std::array<double, 4>, 4> Sides(const Win& r) {
  return {{{r.lx, r.ly, r.rx, r.ly}, {r.rx, r.ly, r.rx, r.ry}, {r.rx, r.ry, r.lx, r.ry}, {r.lx, r.ry, r.lx, r.ly}}};
}

// Even-odd count of a 500000 long horizontal ray from the point.
bool RayInside(double x, double y, const Win& r) {
  int hits = 0;
  // Cross accepts both ends of the ray and of a side, so the borders are not symmetric. For the
  // square 0..10, the point (0, 5) hits the left side at t = 0 and the right side as well, giving
  // 2 and outside. The point (10, 5) hits just the right side and is inside. Horizontal sides are
  // parallel to the ray and add nothing.
  for (const auto& s : Sides(r))
    if (Cross(x, y, x + 500000, y, s[0], s[1], s[2], s[3])) ++hits;
  return hits % 2 == 1;
}

bool RefSegmentTouchesRect(double x1, double y1, double x2, double y2, const Win& r) {
  // The ends are tested first because a segment wholly inside crosses no side. A segment lying
  // along the left side fails both parts: its ends count as outside, and the side itself is
  // parallel to it.
  if (RayInside(x1, y1, r) || RayInside(x2, y2, r)) return true;
  for (const auto& s : Sides(r))
    if (Cross(x1, y1, x2, y2, s[0], s[1], s[2], s[3])) return true;
  return false;
}

struct Box {
  double xlo, xhi, ylo, yhi;
};
Box Ordered(const Win& w) {
  return {std::min(w.lx, w.rx), std::max(w.lx, w.rx), std::min(w.ly, w.ry), std::max(w.ly, w.ry)};
}

bool RefSegmentMeetsRange(double x1, double y1, double x2, double y2, const Win& w) {
  const Box b = Ordered(w);
  // The comparisons are strict, so a segment that just touches the border is not rejected here.
  if ((x1 < b.xlo && x2 < b.xlo) || (x1 > b.xhi && x2 > b.xhi) || (y1 < b.ylo && y2 < b.ylo) ||
      (y1 > b.yhi && y2 > b.yhi))
    return false;
  const auto strictly = [&](double x, double y) { return b.xlo < x && x < b.xhi && b.ylo < y && y < b.yhi; };
  if (strictly(x1, y1) || strictly(x2, y2)) return true;
  // A segment less than one unit wide or high is accepted once the box rejection has passed,
  // without a crossing test. This also takes zero-length segments on the border, which the strict
  // test above leaves out.
  if (std::fabs(x2 - x1) < 1 || std::fabs(y2 - y1) < 1) return true;
  // With both ends outside, a segment that cuts through the box has to cross one of its diagonals,
  // so two crossings replace four. In the box 0..10, the segment (-1, 3)-(3, -1) clips a corner
  // and meets the rising diagonal at (1, 1), with t = 0.5 and u = 0.1.
  return Cross(x1, y1, x2, y2, b.xlo, b.ylo, b.xhi, b.yhi) || Cross(x1, y1, x2, y2, b.xlo, b.yhi, b.xhi, b.ylo);
}

bool RefTextMeets(const Rdata& d, const Win& w, double bairitu) {
  const double xlo = std::min(w.lx, w.rx), xhi = std::max(w.lx, w.rx);
  // The margin is taken from ly as given, before sorting, so the corner order changes the result.
  // At zoom 5, ly = 0 and ry = 10 give the band -0.5..10, while ly = 10 and ry = 0 give 0..9.5.
  // Using Ordered here would lose that difference.
  const double yA = w.ly - 0.1 * bairitu;
  const double ylo = std::min(yA, w.ry), yhi = std::max(yA, w.ry);
  // Text is judged by its two end points alone: it is taken unless both lie beyond the same side.
  // A slanted text passing near a corner is therefore taken without touching the box.
  return !((d.mx1 < xlo && d.mx2 < xlo) || (d.mx1 > xhi && d.mx2 > xhi) || (d.my1 < ylo && d.my2 < ylo) ||
           (d.my1 > yhi && d.my2 > yhi));
}

bool RefArcMeetsRange(const Rdata& d, const Win& w) {
  const Box b = Ordered(w);
  const double cx = d.ex1, cy = d.ey1, r = d.r, f = d.henpei, tilt = d.katamuki, s = d.kaisikaku, e = d.syurokaku;
  // The vertical radius is r * f, so r * k is the larger of the two radii and bounds the ellipse
  // at any tilt. With r = 5, f = 2 gives a reach of 10 and f = 0.5 a reach of 5.
  const double k = f > 1 ? f : 1;
  if (cy + r * k < b.ylo || cy - r * k > b.yhi || cx + r * k < b.xlo || cx - r * k > b.xhi) return false;
  // Only x is compared because the line above has already established that the vertical extents
  // overlap.
  if (b.xlo < cx - r * k && cx + r * k < b.xhi) return true;
  // A box whose diagonal exceeds 2 * r is accepted with no finer test. For r = 5, a 10 by 10 box
  // has a diagonal of about 14.1 and passes. The order matters, since the later tests could still
  // reject such a box.
  if (std::sqrt((b.xhi - b.xlo) * (b.xhi - b.xlo) + (b.yhi - b.ylo) * (b.yhi - b.ylo)) > 2 * r) return true;
  // Equal start and end angles mean a full ellipse here, so they must not reach the short arc
  // test, where a sweep of 0 would count as short.
  if (std::fabs(s - e) >= 1e-4) {
    // Short means a sweep under 5 degrees. The second clause handles arcs that pass 360: from 358
    // to 1, e - s is -357, which lies in -360..-355. A sweep of exactly 5 is not short.
    const bool shortArc = (e - s >= 0 && e - s < 5) || (s >= 355 && s < 360 && e - s >= -360 && e - s < -355);
    if (shortArc) {
      double px, py, qx, qy;
      // On a circle the tilt simply adds to the angle. On an ellipse the point has to be found on
      // the untilted curve first and its offset then rotated about the centre.
      if (f == 1) {
        PolarPoint(NormalizeAngle(NormalizeAngle(s + tilt)), r, cx, cy, px, py);
        PolarPoint(NormalizeAngle(NormalizeAngle(e + tilt)), r, cx, cy, qx, qy);
      } else {
        const double sw = WrapAngle360(s) * kDegToRad, ew = WrapAngle360(e) * kDegToRad;
        px = cx + r * std::cos(sw), py = cy + r * f * std::sin(sw);
        qx = cx + r * std::cos(ew), qy = cy + r * f * std::sin(ew);
        if (std::fabs(tilt) > 0.001) {
          RotateOffset(tilt, px - cx, py - cy, cx, cy, px, py);
          RotateOffset(tilt, qx - cx, qy - cy, cx, cy, qx, qy);
        }
      }
      // A short arc is treated like the straight line between its two ends and is dropped only
      // when both ends lie beyond the same side.
      return !((px < b.xlo && qx < b.xlo) || (px > b.xhi && qx > b.xhi) || (py < b.ylo && qy < b.ylo) ||
               (py > b.yhi && qy > b.yhi));
    }
  }
  // From here on the start and end angles are no longer used, so a longer arc is tested as the
  // whole ellipse, including the stretch that is not part of it.
  const double k2 = f < 1 ? f : 1;
  bool allNear = true;
  for (const auto& [x, y] : {std::pair{b.xlo, b.ylo}, {b.xhi, b.ylo}, {b.xhi, b.yhi}, {b.xlo, b.yhi}})
    allNear = allNear && PointDistance(cx, cy, x, y) < r * k2;
  // r * k2 is the radius of the largest circle that fits in the ellipse. If all four corners are
  // inside that circle, the box lies in the hollow middle and cannot meet the curve.
  if (allNear) return false;
  const double wcx = (b.xlo + b.xhi) / 2, wcy = (b.ylo + b.yhi) / 2;
  const double dist = PointDistance(cx, cy, wcx, wcy);
  if (std::fabs(f - 1) < 0.001) {
    const double h = PointDistance(b.xlo, b.ylo, b.xhi, b.yhi) / 2;
    // h is half the box diagonal, so the box is stood in for by its surrounding circle. With r =
    // 10 and a 6 by 8 box, h is 5 and centre distances above 5 and up to 15 are accepted. The near
    // limit is excluded and the far one included.
    return !(dist <= r - h || dist > r + h);
  }
  // F widens the distance limit for flattened ellipses in either direction: f = 0.5 and f = 2 both
  // give 4. The limit does not apply when the box contains the arc's centre.
  const double F = f > 0 && f < 1 ? 2 / f : f >= 1 ? 2 * f : 2;
  const double f2 = f > 0 && f < 1e-4 ? 1e-4 : f;
  const bool centreIn = b.xlo <= cx && cx <= b.xhi && b.ylo <= cy && cy <= b.yhi;
  if (dist > r * F && !centreIn) return false;
  // The remaining cases pick one point of the ellipse, in the direction from its centre to the
  // box's centre, and accept the arc when that point lies in the box, borders included.
  const double a = AngleOfVector(cx, cy, wcx, wcy);
  double px, py;
  if (std::fabs(f) < 1e-4) {
    px = cx + r * std::cos(a * kDegToRad), py = cy + r * f2 * std::sin(a * kDegToRad);
  } else if (r * f2 == 0 || r == 0) {
    return false;
  } else if (std::fabs(r - 1) < 0.001 && std::fabs(r * f2 - 1) < 0.001) {
    px = cx + r * std::cos(a * kDegToRad), py = cy + r * f2 * std::sin(a * kDegToRad);
    if (std::fabs(tilt) > 0.001) RotateOffset(tilt, px - cx, py - cy, cx, cy, px, py);
  } else {
    EllipsePointAtAngle(a, std::fabs(tilt) < 1e-4 ? 0 : tilt, r, r * f2, cx, cy, px, py);
  }
  return b.xlo <= px && px <= b.xhi && b.ylo <= py && py <= b.yhi;
}

// The per-element test; `window` adds the window query's visibility filters.
bool RefTakes(const Rdata& d, const Win& w, double bairitu, bool window) {
  const Box b = Ordered(w);
  switch (d.ztyp) {
    case DrSen:
      // Below zoom 1.2 a line must be longer than 0.8 once scaled, unless sflg2 is 64 or more. At
      // zoom 0.3, a length of 2 gives 0.6 and is hidden, while a length of 3 gives 0.9 and is
      // shown.
      if (window && !(bairitu >= 1.2 || PointDistance(d.x1, d.y1, d.x2, d.y2) * bairitu > 0.8 || d.sflg2 >= 64))
        return false;
      return RefSegmentMeetsRange(d.x1, d.y1, d.x2, d.y2, w);
    case DrMozi:
      // Text disappears above zoom 90, and below zoom 0.4 when its scaled length is 0.4 or less.
      // Zoom 90 itself still shows it.
      if (window && (bairitu > 90 || (bairitu < 0.4 && PointDistance(d.mx1, d.my1, d.mx2, d.my2) * bairitu <= 0.4)))
        return false;
      return RefTextMeets(d, w, bairitu);
    case Dren:
      return RefArcMeetsRange(d, w) && (!window || d.r * bairitu >= 0.4);
    case DrTen:
      return b.xlo <= d.tx1 && d.tx1 <= b.xhi && b.ylo <= d.ty1 && d.ty1 <= b.yhi && (!window || bairitu >= 0.2);
    default:
      // Element types without a case are taken by neither query, whatever their coordinates.
      // Inputs::Element creates some to check this.
      return false;
  }
}

// Elements in layers of state 1 come first, then those of state 2, each group in ascending index
// order. If elements 0, 1 and 2 all qualify with states 2, 1 and 2, the result is 1, 0, 2.
std::vector<int32_t> RefWindowQuery(const Tdrawinp& st, const Win& w, double bairitu) {
  std::vector<int32_t> shown, editable;
  for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i) {
    const Rdata& d = st.Fdata[i];
    const int state = st.FRead_Check[LayerIndex(d.glp, d.lay)];
    if ((state == 1 || state == 2) && RefTakes(d, w, bairitu, true)) (state == 1 ? shown : editable).push_back(i);
  }
  shown.insert(shown.end(), editable.begin(), editable.end());
  return shown;
}

// Unlike the window query, this takes state 2 layers alone and applies no visibility filter. The
// zoom is still needed because the text margin depends on it.
std::vector<int32_t> RefRangeQuery(const Tdrawinp& st, const Win& w, double bairitu) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < static_cast<int32_t>(st.Fdata.size()); ++i) {
    const Rdata& d = st.Fdata[i];
    if (st.FRead_Check[LayerIndex(d.glp, d.lay)] == 2 && RefTakes(d, w, bairitu, false)) out.push_back(i);
  }
  return out;
}

// ---- Edge-heavy inputs ------------------------------------------------------------------------

class Inputs {
 public:
  explicit Inputs(uint32_t seed) : rng_(seed) {}

  // Returns 0 to n - 1, so n must be positive.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  // A rectangle at one of several scales, corners in either order, sometimes flat or a point.
  Win Rect() {
    // The extremes make products underflow or overflow, and 3e5 and 1e6 lie on either side of the
    // 500000 long test ray.
    static const double scales[] = {1e-310, 1e-9, 1e-3, 1, 10, 1000, 3e5, 1e6, 1e9, 1e12, 1e14, 1e303};
    // The scale is kept for Along and Element, so Rect has to be called before them for the shapes
    // to match the rectangle's size.
    scale_ = scales[Pick(std::size(scales))];
    const double ox = Pick(3) == 0 ? 0 : Uniform(-2, 2) * scale_ * (Pick(4) == 0 ? 1000 : 1);
    const double oy = Pick(3) == 0 ? 0 : Uniform(-2, 2) * scale_ * (Pick(4) == 0 ? 1000 : 1);
    // One width in eight is zero and the height is drawn the same way, so about one rectangle in
    // 64 is a single point.
    const double wdt = Pick(8) == 0 ? 0 : Pick(3) == 0 ? std::round(Uniform(1, 20)) * scale_ : Uniform(0, 3) * scale_;
    const double hgt = Pick(8) == 0 ? 0 : Pick(3) == 0 ? std::round(Uniform(1, 20)) * scale_ : Uniform(0, 3) * scale_;
    Win w{ox, oy, ox + wdt, oy + hgt};
    if (Pick(2)) std::swap(w.lx, w.rx);
    if (Pick(2)) std::swap(w.ly, w.ry);
    return w;
  }

  // One coordinate along an axis whose rectangle bounds are a and b.
  double Along(double a, double b) {
    // Taking at least scale_ keeps the span above zero for a flat rectangle; otherwise the cases
    // that spread values around it would collapse onto its bounds.
    const double lo = std::min(a, b), hi = std::max(a, b), span = std::max(hi - lo, scale_);
    switch (Pick(10)) {
      case 0: return lo;
      case 1: return hi;
      case 2: return (lo + hi) / 2;
      // The neighbouring double just outside or inside a bound shows whether a comparison is
      // strict or inclusive.
      case 3: return std::nextafter(lo, -INFINITY);
      case 4: return std::nextafter(hi, INFINITY);
      case 5: return Pick(2) ? std::nextafter(lo, INFINITY) : std::nextafter(hi, -INFINITY);
      // Steps from -3 to 4, either whole units or half spans. With lo = 0 and a span of 10, the
      // half-span steps run from -15 to 20 and can land exactly on the far bound.
      case 6: return lo + std::round(Uniform(-3, 4)) * (Pick(2) ? 1.0 : span / 2);
      case 7: return Uniform(lo - span, hi + span);
      case 8: return Uniform(lo - 3 * span, hi + 3 * span);
      default: return Uniform(lo, hi);
    }
  }

  // A segment against the rectangle: ends on corners and sides, along sides, zero length,
  // nearly axis-parallel, across.
  std::array<double, 4> Segment(const Win& w) {
    // A braced list is evaluated left to right, which fixes the order of the random draws.
    std::array<double, 4> s{Along(w.lx, w.rx), Along(w.ly, w.ry), Along(w.lx, w.rx), Along(w.ly, w.ry)};
    switch (Pick(8)) {
      case 0: s[2] = s[0], s[3] = s[1]; break;  // zero length
      case 1: s[3] = s[1]; break;               // horizontal
      case 2: s[2] = s[0]; break;               // vertical
      // Staying under one unit of height exercises the shortcut for nearly axis-parallel segments
      // in the range test.
      case 3: s[3] = s[1] + Uniform(-0.99, 0.99); break;  // nearly horizontal in drawing units
      default: break;
    }
    // Swapping the ends covers both directions, including for the special shapes made above.
    if (Pick(2)) std::swap(s[0], s[2]), std::swap(s[1], s[3]);
    return s;
  }

  Rdata Element(const Win& w) {
    const int g = Pick(3), l = Pick(3);
    const auto s = Segment(w);
    switch (Pick(10)) {
      case 0: case 1: case 2: case 3: {
        Rdata d = test::Line(s[0], s[1], s[2], s[3], g, l);
        // 63 and 64 sit on either side of the limit that exempts short lines from the window
        // filter.
        if (Pick(8) == 0) d.sflg2 = static_cast<uint16_t>(Pick(2) ? 64 : 63);
        return d;
      }
      case 4: return test::Point(s[0], s[1], g, l);
      case 5: case 6: return test::Text(s[0], s[1], s[2], s[3], 0, g, l);
      case 7: case 8: {
        // The pairs cover equal angles, short arcs with and without passing 360, a long arc, and
        // sweeps of 4.9 and 5 around the short arc limit.
        static const double spans[][2] = {{0, 0}, {10, 13}, {358, 1}, {30, 200}, {356, 359}, {0, 4.9}, {0, 5}};
        const auto& sp = spans[Pick(std::size(spans))];
        // Along can return a negative value, notably when rx is less than lx, hence the absolute
        // value. One radius in six is zero.
        const double r = Pick(6) == 0 ? 0 : std::fabs(Along(0, w.rx - w.lx)) + (Pick(2) ? 0 : scale_);
        const double flat = Pick(2) ? 1.0 : Pick(2) ? 0.5 : 2.0;
        const double tilt = Pick(2) ? 0.0 : 30.0;
        return test::Arc(s[0], s[1], r, sp[0], sp[1], flat, tilt, g, l);
      }
      default: {
        Rdata d = test::Line(s[0], s[1], s[2], s[3], g, l);
        // The element keeps a line's coordinates but gets a type that neither query takes, so a
        // routine that ignored the type would report it.
        d.ztyp = Pick(2) ? DrBox : Drsankaku;
        return d;
      }
    }
  }

 private:
  std::mt19937 rng_;
  double scale_ = 1;
};

// Fixed seeds repeat the same inputs on each run, so the seed in a failure message is enough to
// find the case again.
const uint32_t kSeeds[] = {1, 7, 2026, 90210, 31337};

std::string Describe(const std::array<double, 4>& s, const Win& w) {
  char buf[400];
  // Seventeen significant digits identify a double exactly, so a printed case can be copied into
  // the table test unchanged.
  std::snprintf(buf, sizeof buf, "segment (%.17g, %.17g)-(%.17g, %.17g) rect (%.17g, %.17g)-(%.17g, %.17g)", s[0],
                s[1], s[2], s[3], w.lx, w.ly, w.rx, w.ry);
  return buf;
}

// ---- Comparisons ------------------------------------------------------------------------------

// Cases where the quick answers are easy to get wrong: an end on a side or corner, segments along
// a side, flat rectangles, and rectangles far from the origin or wider than the test ray.
TEST(WindowRangeSecondReading, SegmentTouchesRectTable) {
  struct Case {
    const char* what;
    std::array<double, 4> s;
    Win r;
    bool touches;
  };
  // The expected values follow from the inclusive ray count. In the rectangle 1e6 wide, the ray
  // from x = 1 stops at 500001 before reaching the right side, giving 0 hits and outside, whereas
  // from x = 9e5 it reaches that side and gives 1. Inside a flat rectangle, the long sides are
  // parallel to the segment and the short ones have no length, so nothing crosses.
  const Case cases[] = {
      {"point on the left side", {0, 5, 0, 5}, {0, 0, 10, 10}, false},
      {"point on the right side", {10, 5, 10, 5}, {0, 0, 10, 10}, true},
      {"point on the bottom side", {5, 0, 5, 0}, {0, 0, 10, 10}, true},
      {"point on the lower left corner", {0, 0, 0, 0}, {0, 0, 10, 10}, false},
      {"point on the lower right corner", {10, 0, 10, 0}, {0, 0, 10, 10}, true},
      {"point strictly inside", {5, 5, 5, 5}, {0, 0, 10, 10}, true},
      {"point strictly inside, corners swapped", {5, 5, 5, 5}, {10, 10, 0, 0}, true},
      {"segment along the left side", {0, 2, 0, 8}, {0, 0, 10, 10}, false},
      {"segment ending on the left side", {-5, 5, 0, 5}, {0, 0, 10, 10}, true},
      {"segment through a corner only", {-1, 1, 1, -1}, {0, 0, 10, 10}, true},
      {"segment across a flat rectangle", {5, -1, 5, 1}, {0, 0, 10, 0}, true},
      {"segment inside a flat rectangle", {2, 0, 8, 0}, {0, 0, 10, 0}, false},
      {"segment inside a rectangle wider than the ray", {1, 1, 2, 2}, {0, 0, 1e6, 10}, false},
      {"segment near the right of a rectangle wider than the ray", {9e5, 1, 9e5 + 1, 2}, {0, 0, 1e6, 10}, true},
      {"segment inside, far from the origin", {1e9 + 1, 1e9 + 1, 1e9 + 2, 1e9 + 2}, {1e9, 1e9, 1e9 + 10, 1e9 + 10}, true},
      // The ray from an end a subnormal step right of the near side meets that side at t = 0
      // once rounded, and the end counts as outside; a shortcut must not say otherwise.
      {"point a subnormal step right of the left side", {4.9406564584124654e-324, 5, 4.9406564584124654e-324, 5},
       {0, 0, 10, 10}, false},
      {"point a tiny but normal step right of the left side", {1e-300, 5, 1e-300, 5}, {0, 0, 10, 10}, true},
      // A height near the largest double makes the crossing's denominator infinite: both
      // vertical sides count at t = 0 and the end is outside.
      {"point inside a rectangle of height 1e305", {5, 5e304, 5, 5e304}, {0, 0, 10, 1e305}, false},
      {"point inside a rectangle of height 1e200", {5, 5e199, 5, 5e199}, {0, 0, 10, 1e200}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reading is itself held to the hand-set answers, because the random tests rely on it as
    // their reference.
    EXPECT_EQ(RefSegmentTouchesRect(c.s[0], c.s[1], c.s[2], c.s[3], c.r), c.touches) << "the reading";
    EXPECT_EQ(SegmentTouchesRect(c.s[0], c.s[1], c.s[2], c.s[3], c.r.lx, c.r.ly, c.r.rx, c.r.ry), c.touches);
    EXPECT_EQ(SegmentTouchesRect2(c.s[0], c.s[1], c.s[2], c.s[3], c.r.lx, c.r.ly, c.r.rx, c.r.ry), c.touches);
  }
}

TEST(WindowRangeSecondReading, SegmentTouchesRectMatchesTheReading) {
  for (uint32_t seed : kSeeds) {
    Inputs in(seed);
    int differences = 0;
    // Each seed stops after five differences, which keeps the log readable when a routine is
    // broadly wrong.
    for (int i = 0; i < 4000 && differences < 5; ++i) {
      const Win r = in.Rect();
      const auto s = in.Segment(r);
      const bool want = RefSegmentTouchesRect(s[0], s[1], s[2], s[3], r);
      const bool got = SegmentTouchesRect(s[0], s[1], s[2], s[3], r.lx, r.ly, r.rx, r.ry);
      const bool got2 = SegmentTouchesRect2(s[0], s[1], s[2], s[3], r.lx, r.ly, r.rx, r.ry);
      if (got != want || got2 != want) {
        ++differences;
        ADD_FAILURE() << "seed " << seed << ": " << Describe(s, r) << " reading " << want << " got " << got
                      << " second routine " << got2;
      }
    }
  }
}

// Whole queries over random stores of lengths around the slicing threshold and beyond, in every
// mode of the scan, against one plain pass of the reading.
TEST(WindowRangeSecondReading, QueriesMatchThePlainPass) {
  const int sizes[] = {0, 1, 37, 100, 101, 102, 120, 613, 2500};
  // These values fall on either side of the zoom limits in RefTakes: 0.2 for points, 0.4 and 90
  // for text, and 1.2 for lines.
  const double zooms[] = {0.01, 0.3, 1, 1.25, 5, 90, 95};
  for (uint32_t seed : kSeeds) {
    Inputs in(seed);
    for (int n : sizes) {
      const Win w = in.Rect();
      Tdrawinp st;
      st.FStrList << "t";
      std::vector<Rdata> list;
      for (int i = 0; i < n; ++i) list.push_back(in.Element(w));
      test::AddAll(st, list);
      // The nine layers match the groups and layers 0 to 2 that Element draws, and each gets a
      // state of 0, 1 or 2.
      for (int g = 0; g < 3; ++g)
        for (int l = 0; l < 3; ++l) st.FRead_Check[LayerIndex(g, l)] = static_cast<uint8_t>(in.Pick(3));
      const double bairitu = zooms[in.Pick(std::size(zooms))];
      // The query's box is the window as given and, on a second round, with its corners swapped.
      for (const Win& q : {w, Win{w.rx, w.ry, w.lx, w.ly}}) {
        // The expected lists are computed again for the swapped corners because the text margin
        // follows ly, so the two rounds may rightly differ.
        const std::vector<int32_t> wantWindow = RefWindowQuery(st, q, bairitu);
        const std::vector<int32_t> wantRange = RefRangeQuery(st, q, bairitu);
        for (bool wide : {true, false}) {
          SetQueryFourAtOnce(wide);
          for (bool sequential : {false, true}) {
            SetTasksSequential(sequential);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " n " << n << " zoom " << bairitu << " four "
                                            << wide << " sequential " << sequential << " window (" << q.lx << ", "
                                            << q.ly << ")-(" << q.rx << ", " << q.ry << ")");
            // The two queries report in opposite senses: sakugaahan_kei returns true for an empty
            // result, sakugaahan_hani for a non-empty one.
            EXPECT_EQ(st.sakugaahan_kei(q.lx, q.ly, q.rx, q.ry, bairitu), wantWindow.empty());
            const std::vector<int32_t> gotWindow = test::Indices(st.FSakugaData);
            EXPECT_EQ(gotWindow, wantWindow);
            EXPECT_EQ(st.sakugaahan_hani(q.lx, q.ly, q.rx, q.ry, bairitu), !wantRange.empty());
            const std::vector<int32_t> gotRange = test::Indices(st.FSakugaDatah);
            EXPECT_EQ(gotRange, wantRange);
            // Reports just the first position that differs, which is hard to spot in two long
            // printed lists.
            for (size_t i = 0; i < gotRange.size() && i < wantRange.size(); ++i)
              if (gotRange[i] != wantRange[i]) {
                ADD_FAILURE() << "first range difference at " << i << ": element " << wantRange[i] << " / "
                              << gotRange[i];
                break;
              }
          }
        }
        // Both switches outlive the loops above, so they are set back here rather than left at the
        // last mode tried.
        SetQueryFourAtOnce(true);
        SetTasksSequential(false);
      }
    }
  }
}

// A result long enough that the slices' parts are copied into the result on the pool: shown and
// editable layers interleaved, so both parts of every slice are non-empty.
TEST(WindowRangeSecondReading, LongResultsJoinInOrder) {
  Inputs in(4711);
  const Win w{0, 0, 100, 100};
  Tdrawinp st;
  std::vector<Rdata> list;
  for (int i = 0; i < 120000; ++i) {
    const double x = in.Uniform(-5, 105), y = in.Uniform(-5, 105);
    // i % 4 puts 30000 elements in each layer, with neighbouring elements in different ones. The
    // states set below leave 90000 candidates for the window query and 60000 for the range query.
    list.push_back(in.Pick(2) ? test::Point(x, y, 0, i % 4) : test::Line(x, y, x + 30, y - 7, 0, i % 4));
  }
  test::AddAll(st, list);
  st.FRead_Check[LayerIndex(0, 0)] = 1;
  st.FRead_Check[LayerIndex(0, 1)] = 2;
  st.FRead_Check[LayerIndex(0, 2)] = 2;
  st.FRead_Check[LayerIndex(0, 3)] = 0;
  // At zoom 2 the window query's filters drop no lines or points, so the result length depends on
  // position and layer state alone.
  const std::vector<int32_t> wantWindow = RefWindowQuery(st, w, 2);
  const std::vector<int32_t> wantRange = RefRangeQuery(st, w, 2);
  // These guard the test's premise: with shorter results the comparisons could pass without
  // exercising the long copy. They stop the test before any mode has been changed.
  ASSERT_GT(wantWindow.size(), 65536u);
  ASSERT_GT(wantRange.size(), 50000u);
  for (bool sequential : {false, true}) {
    SetTasksSequential(sequential);
    // A longer and a shorter result than the one before it, so the list is both grown and cut.
    for (const Win& q : {w, Win{40, 40, 60, 60}, w}) {
      SCOPED_TRACE(testing::Message() << "sequential " << sequential << " window " << q.lx << ", " << q.rx);
      // The expected lists are worked out for each window, since the small one in the middle gives
      // a different result from the one checked above.
      EXPECT_EQ(st.sakugaahan_kei(q.lx, q.ly, q.rx, q.ry, 2), RefWindowQuery(st, q, 2).empty());
      EXPECT_EQ(test::Indices(st.FSakugaData), RefWindowQuery(st, q, 2));
      EXPECT_TRUE(st.sakugaahan_hani(q.lx, q.ly, q.rx, q.ry, 2));
      EXPECT_EQ(test::Indices(st.FSakugaDatah), RefRangeQuery(st, q, 2));
    }
  }
  SetTasksSequential(false);
}

}  // namespace
}  // namespace kelvo
