// The element-in-range tests of the window and range queries: a line, an arc and a text against
// an axis-parallel rectangle.
#include "store/range_tests.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo {

RangeBox RangeBox::Of(double left_x, double left_y, double Right_x, double Right_y) {
  RangeBox b;
  b.xlo = left_x <= Right_x ? left_x : Right_x;
  b.xhi = left_x <= Right_x ? Right_x : left_x;
  b.ylo = left_y <= Right_y ? left_y : Right_y;
  b.yhi = left_y <= Right_y ? Right_y : left_y;
  b.diag = std::sqrt((b.xhi - b.xlo) * (b.xhi - b.xlo) + (b.yhi - b.ylo) * (b.yhi - b.ylo));
  b.mx = (b.xlo + b.xhi) / 2;
  b.my = (b.ylo + b.yhi) / 2;
  return b;
}

bool SegmentMeetsRange(double x1, double y1, double x2, double y2, const RangeBox& b) {
  if (x1 < b.xlo && x2 < b.xlo) return false;
  if (x1 > b.xhi && x2 > b.xhi) return false;
  if (y1 < b.ylo && y2 < b.ylo) return false;
  if (y1 > b.yhi && y2 > b.yhi) return false;
  auto inside = [&b](double x, double y) { return b.xlo < x && x < b.xhi && b.ylo < y && y < b.yhi; };
  if (inside(x1, y1) || inside(x2, y2)) return true;
  if (std::fabs(x2 - x1) < 1 || std::fabs(y2 - y1) < 1) return true;
  return SegmentsCross(x1, y1, x2, y2, b.xlo, b.ylo, b.xhi, b.yhi) ||
         SegmentsCross(x1, y1, x2, y2, b.xlo, b.yhi, b.xhi, b.ylo);
}

namespace {

bool InClosedBox(double x, double y, const RangeBox& b) {
  return b.xlo <= x && x <= b.xhi && b.ylo <= y && y <= b.yhi;
}

void RotateAbout(double tilt, double& lx, double& ly) {
  const double t = tilt * kDegToRad;
  const double c = std::cos(t), s = std::sin(t);
  const double rx = lx * c - ly * s;
  ly = lx * s + ly * c;
  lx = rx;
}

// The end points of a short arc, as the arc end routine computes them but with 0.001 as the
// tilt threshold.
void ShortArcEnds(double cx, double cy, double r, double f, double tilt, double s, double e, double& x1,
                  double& y1, double& x2, double& y2) {
  if (f == 1) {
    PolarPoint(NormalizeAngle(NormalizeAngle(s + tilt)), r, cx, cy, x1, y1);
    PolarPoint(NormalizeAngle(NormalizeAngle(e + tilt)), r, cx, cy, x2, y2);
    return;
  }
  auto end = [&](double a, double& x, double& y) {
    const double w = NormalizeAngle(a) * kDegToRad;
    double lx = r * std::cos(w), ly = r * f * std::sin(w);
    if (std::fabs(tilt) > 0.001) RotateAbout(tilt, lx, ly);
    x = cx + lx, y = cy + ly;
  };
  end(s, x1, y1);
  end(e, x2, y2);
}

}  // namespace

bool ArcMeetsRange(double cx, double cy, double r, double f, double tilt, double s, double e, const RangeBox& b) {
  // 1. Bounding box of the whole curve.
  const double k = f > 1 ? f : 1;
  const double rk = r * k;
  if (cy + rk < b.ylo || cy - rk > b.yhi || cx + rk < b.xlo || cx - rk > b.xhi) return false;
  // 2. The whole width lies strictly between the window's sides.
  if (b.xlo < cx - rk && cx + rk < b.xhi) return true;
  // 3. A window larger than the circle.
  if (b.diag > 2 * r) return true;
  // 4. Short arcs are decided by the box of their two end points.
  if (std::fabs(s - e) >= 1e-4) {
    const double span = e - s;
    const bool isShort = (0 <= span && span < 5) || (s >= 355 && s < 360 && span >= -360 && span < -355);
    if (isShort) {
      double x1, y1, x2, y2;
      ShortArcEnds(cx, cy, r, f, tilt, s, e, x1, y1, x2, y2);
      const double lx = x1 < x2 ? x1 : x2, hx = x1 < x2 ? x2 : x1;
      const double ly = y1 < y2 ? y1 : y2, hy = y1 < y2 ? y2 : y1;
      return !(hx < b.xlo || lx > b.xhi || hy < b.ylo || ly > b.yhi);
    }
  }
  // 5. The window lies inside the inner circle.
  const double k2 = f < 1 ? f : 1;
  const double inner = r * k2;
  if (PointDistance(cx, cy, b.xlo, b.ylo) < inner && PointDistance(cx, cy, b.xlo, b.yhi) < inner &&
      PointDistance(cx, cy, b.xhi, b.ylo) < inner && PointDistance(cx, cy, b.xhi, b.yhi) < inner)
    return false;
  const double d = PointDistance(cx, cy, b.mx, b.my);
  // 6. Circle: the ring of the window's half diagonal around the curve.
  if (std::fabs(f - 1) < 0.001) {
    const double h = b.diag / 2;
    return !(d <= r - h || d > r + h);
  }
  // 7. Ellipse far from the window.
  const double F = (0 < f && f < 1) ? 2 / f : (f >= 1 ? 2 * f : 2);
  const double fp = (0 < f && f < 1e-4) ? 1e-4 : f;
  if (d > r * F && !InClosedBox(cx, cy, b)) return false;
  // 8. The curve's point in the direction of the window's centre.
  const double a = AngleOfVector(cx, cy, b.mx, b.my);
  double px, py;
  if (std::fabs(f) < 1e-4) {
    px = cx + r * std::cos(a * kDegToRad);
    py = cy + r * fp * std::sin(a * kDegToRad);
  } else if (r * fp == 0 || r == 0) {
    return false;
  } else if (std::fabs(r - 1) < 0.001 && std::fabs(r * fp - 1) < 0.001) {
    double lx = r * std::cos(a * kDegToRad), ly = r * fp * std::sin(a * kDegToRad);
    if (std::fabs(tilt) > 0.001) RotateAbout(tilt, lx, ly);
    px = cx + lx, py = cy + ly;
  } else {
    EllipsePointAtAngle(a, tilt, r, r * fp, cx, cy, px, py);
  }
  return InClosedBox(px, py, b);
}

}  // namespace kelvo
