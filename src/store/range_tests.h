// The element tests of the window and range queries: a line, an arc and a text against an
// axis-parallel rectangle, with the rectangle's derived values computed once per query (range_tests.cpp).
#pragma once

#include "store/element_record.h"

namespace kelvo {

// The query rectangle with its corners ordered and the values the tests reuse.
struct RangeBox {
  double xlo, xhi, ylo, yhi;
  double diag;      // length of the diagonal
  double mx, my;    // centre
  static RangeBox Of(double left_x, double left_y, double Right_x, double Right_y);
};

// A line against the rectangle: box rejection, an end strictly inside, a nearly axis-parallel
// line whose box overlaps (|dx| < 1 or |dy| < 1), or a crossing of either diagonal.
bool SegmentMeetsRange(double x1, double y1, double x2, double y2, const RangeBox& b);

// An arc, circle or ellipse (centre, radius r, flattening f, tilt, start s and end e) against
// the rectangle. Deliberately coarse: arcs of 5 degrees or more are tested as the whole curve.
bool ArcMeetsRange(double cx, double cy, double r, double f, double tilt, double s, double e, const RangeBox& b);

}  // namespace kelvo
