// Cursor direction constraints.
#include "geometry/cursor_constraint.h"

#include "geometry/point_angle.h"
#include "platform/numeric.h"

#include <cmath>

namespace kelvo {
namespace {

Tpointdbl Offset(double x0, double y0, const Tpointdbl& d) { return {x0 + d.x, y0 + d.y}; }

Tpointdbl Steps(double x0, double y0, double cx, double cy, double baseAngle, double step,
                double length) {
  const double theta = AngleOfVector(x0, y0, cx, cy);
  const double q = NormalizeAngle(theta - baseAngle) / step;
  // Half up: a fractional part of exactly 0.5 counts up; a negative q is truncated.
  int64_t n = Trunc(q);
  if (!(Frac(q) < 0.5)) n = n + 1;
  const double phi = NormalizeAngle(baseAngle + static_cast<double>(n) * step);
  if (length == 0.0) {
    const Tpointdbl d = Offset(x0, y0, RotateExact(phi, 100, 0));
    Tpointdbl f{cx, cy};
    PerpendicularFoot(x0, y0, d.x, d.y, cx, cy, f.x, f.y);
    return f;
  }
  return Offset(x0, y0, RotateExact(phi, length, 0));
}

}  // namespace

Tpointdbl ConstrainToAngleStep(double x0, double y0, double cx, double cy, double baseAngle,
                               double step, double length) {
  if (step == 0.0) return {cx, cy};
  return Steps(x0, y0, cx, cy, baseAngle, step, length);
}

Tpointdbl ConstrainToAngleStep2(double x0, double y0, double cx, double cy, double baseAngle,
                                double step, double length) {
  if (step == 0.0) step = 1e-5;
  return Steps(x0, y0, cx, cy, baseAngle, step, length);
}

Tpointdbl ConstrainDirection(uint8_t mode, double x0, double y0, double cx, double cy, double R) {
  if (std::fabs(x0 - cx) <= 1e-4 && std::fabs(y0 - cy) <= 1e-4) return {x0, y0};
  const double e = AngleOfVector(x0, y0, cx, cy);
  const double dist = PointDistance(x0, y0, cx, cy);

  if (mode == 1) {
    if (e <= 7.0) return {cx, y0};
    // Above 352 (360 included: a hair below the axis) keeps the cursor's distance.
    if (e > 352.0) return {x0 + dist, y0};
    for (int k = 1; k <= 23; ++k) {
      if (e > 7.0 + 15.0 * k) continue;
      if (k == 6 || k == 18) return {x0, cy};
      if (k == 12) return {cx, y0};
      return Offset(x0, y0, RotateExact(15.0 * k, dist, 0));
    }
    return {x0 + dist, y0};
  }

  if (mode == 2) {
    // The sector of the direction relative to R, with the cursor's offsets taken along R's own
    // axes, so that directions below R and rotated references behave like R = 0 turned by R.
    const double r = NormalizeAngle(R);
    const double rel = NormalizeAngle(e - r);
    const Tpointdbl local = RotateExact(NormalizeAngle(360.0 - r), cx - x0, cy - y0);
    if (rel <= 45.0) return Offset(x0, y0, RotateExact(r, local.x, 0));
    if (rel <= 135.0) return Offset(x0, y0, RotateExact(r, 0, local.y));
    if (rel <= 225.0) return Offset(x0, y0, RotateExact(r, local.x, 0));
    if (rel <= 315.0) return Offset(x0, y0, RotateExact(r, 0, local.y));
    return Offset(x0, y0, RotateExact(r, dist, 0));
  }

  return {cx, cy};
}

}  // namespace kelvo
