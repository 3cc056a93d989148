// Small helpers shared by the calculation objects: finiteness checks of results and moving a
// segment sideways by the offset rule of the division objects.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "geometry/parallel_offset.h"
#include "store/element_record.h"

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

// A line record with every field but the kind and the coordinates zero: line type, pen colour,
// group and layer 0 are the current ones at the commit.
inline Rdata BareLine(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  return d;
}

// Moves the start (or the end) of a segment or line record to p.
template <class Segment>
void MoveLineEnd(Segment& l, bool start, const Tpointdbl& p) {
  (start ? l.x1 : l.x2) = p.x;
  (start ? l.y1 : l.y2) = p.y;
}

inline constexpr uint8_t kRight = 0;
inline constexpr uint8_t kLeft = 1;

}  // namespace kelvo::calc_detail
