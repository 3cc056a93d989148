// Private helpers of the corner object: which end of a line stays at a corner, crossings of
// infinite lines, and the length test of result lines.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo::calc_detail {

// Whether the start point A of a line stays when it is cut or extended to the corner S, judged
// by the directions from S to A, to the end point B and to the foot F of the pick. The
// directions are compared as plain numbers; when they cannot tell, the end farther from S stays
// (the start point at equal distance).
inline bool KeepStartAtCorner(const Tpointdbl& S, const Tpointdbl& A, const Tpointdbl& B,
                              const Tpointdbl& F, double startTol, double endTol) {
  const double as = AngleOfVector(S.x, S.y, A.x, A.y);
  const double ae = AngleOfVector(S.x, S.y, B.x, B.y);
  const double af = AngleOfVector(S.x, S.y, F.x, F.y);
  if (std::fabs(as - af) < startTol && std::fabs(ae - af) > 15) return true;
  if (std::fabs(as - af) > 15 && std::fabs(ae - af) < endTol) return false;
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
