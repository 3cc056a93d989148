// Small helpers shared by the calculation objects: finiteness checks of results and moving a
// segment sideways by the offset rule of the division objects.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "geometry/parallel_offset.h"

#include <cmath>

namespace kelvo::calc_detail {

inline bool Finite(double v) { return std::isfinite(v); }

inline bool Finite(const RSendata& s) {
  return Finite(s.x1) && Finite(s.y1) && Finite(s.x2) && Finite(s.y2);
}

inline bool Finite(const Renkodata& e) {
  return Finite(e.x) && Finite(e.y) && Finite(e.r) && Finite(e.henpei) && Finite(e.kaisikaku) &&
         Finite(e.syurokaku) && Finite(e.katamuki);
}

inline RSendata LineRecord(const TpointDblDbl& p) { return RSendata{p.x1, p.y1, p.x2, p.y2}; }

// The segment moved by d to its right (side 0) or left (side 1), looking from its first end to
// its second; a segment whose ends lie within 1e-4 in both axes stays where it is.
inline TpointDblDbl Moved(uint8_t side, const TpointDblDbl& s, double d) {
  return OffsetLineToSide(side, s.x1, s.y1, s.x2, s.y2, d);
}

inline constexpr uint8_t kRight = 0;
inline constexpr uint8_t kLeft = 1;

}  // namespace kelvo::calc_detail
