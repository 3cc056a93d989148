// Basic point and angle routines.
#include "geometry/point_angle.h"

#include "platform/numeric.h"

#include <cmath>

namespace kelvo {

double AngleOfVector(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) * kRadToDeg;
  if (a < 0) a = a + 360.0;
  return a;
}

double WrapAngle360Once(double a) { return NormalizeAngle(a); }

double WrapAngle360(double a) {
  if (a >= 0.0 && a < 360.0) return a;
  double w = a >= -360.0 && a < 720.0 ? NormalizeAngle(a) : std::fmod(a, 360.0);
  if (w < 0.0) w += 360.0;
  return w >= 360.0 ? 0.0 : w;
}

void PolarPoint(double angle, double length, double x0, double y0, double& x, double& y) {
  if (std::fabs(NormalizeAngle(angle)) <= 1e-6) {
    x = x0 + length;
    y = y0;
    return;
  }
  const double rad = angle * kDegToRad;
  x = x0 + length * std::cos(rad);
  y = y0 + length * std::sin(rad);
}

Tpointdbl RotateExact(double angle, double vx, double vy) {
  const auto near = [angle](double q) { return std::fabs(angle - q) <= 0.001; };
  if (near(0) || near(360)) return {vx, vy};
  if (near(90)) return {-vy, vx};
  if (near(180)) return {-vx, -vy};
  if (near(270)) return {vy, -vx};
  const double r = angle * kDegToRad;
  return {vx * std::cos(r) - vy * std::sin(r), vx * std::sin(r) + vy * std::cos(r)};
}

Tpointdbl TurnAbout(double angle, const Tpointdbl& C, const Tpointdbl& P) {
  // No turn keeps the point itself: centre plus offset could round.
  if (std::fabs(angle) <= 0.001 || std::fabs(angle - 360) <= 0.001) return P;
  const Tpointdbl v = RotateExact(angle, P.x - C.x, P.y - C.y);
  return {C.x + v.x, C.y + v.y};
}

Tpointdbl PointOnCircleAt(double angle, const Tpointdbl& K, double r) { return TurnAbout(angle, K, {K.x + r, K.y}); }

void RotateOffset(double angle, double dx, double dy, double cx, double cy, double& x, double& y) {
  const double rad = angle * kDegToRad;
  const double s = std::sin(rad);
  const double c = std::cos(rad);
  x = cx + dx * c - dy * s;
  y = cy + dx * s + dy * c;
}

bool PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& x,
                       double& y) {
  if (std::fabs(x1 - x2) <= 1e-16) {
    x = x1;
    y = py;
    return true;
  }
  if (std::fabs(y1 - y2) <= 1e-16) {
    x = px;
    y = y1;
    return true;
  }
  double ax = x1, ay = y1, bx = x2, by = y2;
  if (x1 > x2) {
    ax = x2;
    ay = y2;
    bx = x1;
    by = y1;
  }
  const double vx = bx - ax;
  const double vy = by - ay;
  const double l2 = vx * vx + vy * vy;
  if (l2 <= 1e-12) return false;
  const double t = ((px - ax) * vx + (py - ay) * vy) / l2;
  x = ax + t * vx;
  y = ay + t * vy;
  return true;
}

double TruncToDecimals(int32_t digits, double x) {
  // From 2^53 on every double is a whole number, so a value scaled that far has no fraction left
  // to cut; it is returned as it is rather than squeezed through a 64-bit integer.
  constexpr double kTwo53 = 9007199254740992.0;
  if (digits == 0) {
    if (!(std::fabs(x) < kTwo53)) return x;
    if (x >= 0) return static_cast<double>(Trunc(x + 0.001));
    return static_cast<double>(Trunc(x - 0.001));
  }
  // The scale is formed in single precision, which is exact up to 10^10; beyond that a double
  // power keeps the scale exact as far as a double can.
  double s;
  if (digits <= 10)
    s = static_cast<double>(std::pow(10.0f, static_cast<float>(digits)));
  else
    s = std::pow(10.0, static_cast<double>(digits));
  if (!(std::fabs(x * s) < kTwo53)) return x;
  if (x >= 0) return static_cast<double>(Trunc(x * s + 0.0001)) / s;
  return static_cast<double>(Trunc(x * s - 0.0001)) / s;
}

void OrderPairByValue(double& a, double& b, double x) {
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  if (lo <= x && x < hi) {
    a = lo;
    b = hi;
  } else {
    a = hi;
    b = lo;
  }
}

void ExtendLineEnd(double& x1, double& y1, double& x2, double& y2, double extension,
                   uint8_t whichEnd) {
  const double len = PointDistance(x1, y1, x2, y2) + extension;
  if (whichEnd == 1) {
    const double a = AngleOfVector(x1, y1, x2, y2);
    PolarPoint(a, len, x1, y1, x2, y2);
  } else if (whichEnd == 0) {
    const double a = AngleOfVector(x2, y2, x1, y1);
    PolarPoint(a, len, x2, y2, x1, y1);
  }
}

}  // namespace kelvo
