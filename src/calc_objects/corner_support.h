// Private helpers of the corner object: which end of a line stays at a corner, crossings of
// infinite lines, and the length test of result lines.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo::calc_detail {

// The angle between two directions in degrees, in [0, 180]. Points on one line seen from a
// crossing computed in floating point can come out on both sides of 0 degrees (359.9999999 and
// 0.0000001) when the line runs along the x axis within a few units in the last place, as lines
// read from files often do; as plain numbers they would differ by almost 360.
inline double AngleBetween(double u, double v) {
  const double d = std::fabs(u - v);
  return d > 180 ? 360 - d : d;
}

// Whether the start point A of a line stays when it is cut or extended to the corner S, judged
// by the directions from S to A, to the end point B and to the foot F of the pick; when they
// cannot tell, the end farther from S stays (the start point at equal distance).
inline bool KeepStartAtCorner(const Tpointdbl& S, const Tpointdbl& A, const Tpointdbl& B,
                              const Tpointdbl& F, double startTol, double endTol) {
  const double as = AngleOfVector(S.x, S.y, A.x, A.y);
  const double ae = AngleOfVector(S.x, S.y, B.x, B.y);
  const double af = AngleOfVector(S.x, S.y, F.x, F.y);
  if (AngleBetween(as, af) < startTol && AngleBetween(ae, af) > 15) return true;
  if (AngleBetween(as, af) > 15 && AngleBetween(ae, af) < endTol) return false;
  return PointDistance(S.x, S.y, A.x, A.y) >= PointDistance(S.x, S.y, B.x, B.y);
}

// The crossing of the infinite lines A0-B0 and A1-B1, on the first line; false when their cross
// product is zero within 1e-12.
inline bool CrossingOfLines(const Tpointdbl& A0, const Tpointdbl& B0, const Tpointdbl& A1,
                            const Tpointdbl& B1, Tpointdbl& S) {
  const double c = (B0.x - A0.x) * (B1.y - A1.y) - (B0.y - A0.y) * (B1.x - A1.x);
  if (std::fabs(c) <= 1e-12) return false;
  const double t = ((A0.y - A1.y) * (B1.x - A1.x) - (A0.x - A1.x) * (B1.y - A1.y)) / c;
  S = {A0.x + t * (B0.x - A0.x), A0.y + t * (B0.y - A0.y)};
  return std::isfinite(S.x) && std::isfinite(S.y);
}

inline double Length(const RSendata& s) { return PointDistance(s.x1, s.y1, s.x2, s.y2); }

inline Tpointdbl Start(const RSendata& s) { return {s.x1, s.y1}; }
inline Tpointdbl End(const RSendata& s) { return {s.x2, s.y2}; }

}  // namespace kelvo::calc_detail
