// Basic point and angle routines: distance, vector direction, one-step angle wrap, polar point,
// rotated offset, exact quarter turns, perpendicular foot, decimal truncation, pair ordering and line extension.
#pragma once

#include "geometry/geometry_records.h"
#include "platform/angle_units.h"

#include <cmath>
#include <cstdint>

namespace kelvo {

// The program's general "no point" coordinate value.
inline constexpr double kNoPoint = -90000.0;
// The "no point" value of a displacement a command hands on (the placing commands' su_x, su_y
// when the placement is read from a point instead): a placement given it commits nothing.
inline constexpr double kNoDisplacement = -9000.0;
// True for a coordinate or displacement that stands for no point (kNoDisplacement, kNoPoint):
// anything at or below kNoDisplacement + 100, since a computed value may land near it, and NaN.
inline constexpr bool IsNoPoint(double v) { return !(v > kNoDisplacement + 100); }

// Inline: the drawing loops call it for every record and every dash.
inline double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// Direction from (x1, y1) to (x2, y2) in degrees, in [0, 360] (a hair below the x axis gives
// exactly 360); equal points give 0.
double AngleOfVector(double x1, double y1, double x2, double y2);

// One wrap step, never a modulo: a >= 360 loses 360 once, a < 0 gains 360 once. Inline: the
// placements of the copy buffer's commits call it for every arc and text.
inline double NormalizeAngle(double a) {
  if (a >= 360.0) return a - 360.0;
  if (a < 0.0) return a + 360.0;
  return a;
}
double WrapAngle360Once(double a);
// Any finite angle into [0, 360): one step for angles within a turn of the range (as
// NormalizeAngle), a remainder for those further out; what rounds up to 360 becomes 0.
double WrapAngle360(double a);

// The point at `length` from (x0, y0) in direction `angle`; a wrapped angle within 1e-6 of 0
// gives exactly (x0 + length, y0).
void PolarPoint(double angle, double length, double x0, double y0, double& x, double& y);

// (dx, dy) rotated counter-clockwise by `angle` and added to (cx, cy).
void RotateOffset(double angle, double dx, double dy, double cx, double cy, double& x, double& y);

// (vx, vy) turned counter-clockwise by `angle` degrees; within 0.001 of 0, 360, 90, 180 or 270
// (tested in that order) the result is exact, without trigonometry.
Tpointdbl RotateExact(double angle, double vx, double vy);
// P turned counter-clockwise about C by `angle` degrees: within 0.001 of 0 or 360 P itself (bit
// for bit), within 0.001 of 90, 180 or 270 the exact quarter turn, otherwise by sine and cosine.
Tpointdbl TurnAbout(double angle, const Tpointdbl& C, const Tpointdbl& P);
// The point at `angle` degrees on the circle (K, r): (Kx + r, Ky) turned about K as TurnAbout.
Tpointdbl PointOnCircleAt(double angle, const Tpointdbl& K, double r);

// Foot of the perpendicular from (px, py) on the infinite line through the two ends. False
// (outputs untouched) only for an oblique line of squared length at most 1e-12.
bool PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& x,
                       double& y);

// x truncated toward zero to `digits` decimals, with a small allowance away from zero; a value
// whose scaled magnitude is 2^53 or more (or not finite) has no fraction to cut and comes back as it is.
double TruncToDecimals(int32_t digits, double x);

// (a, b) := (lo, hi) when lo <= x < hi, otherwise (hi, lo).
void OrderPairByValue(double& a, double& b, double x);

// Lengthens (shortens for a negative extension) the line at end 2 (whichEnd 1) or end 1
// (whichEnd 0); other values change nothing.
void ExtendLineEnd(double& x1, double& y1, double& x2, double& y2, double extension,
                   uint8_t whichEnd);

}  // namespace kelvo
