// The geometry of range selection: the range of two corners whose sides run along the axis angle
// (exact quarter turns without trigonometry), the segment test against it, the two test segments
// of each element kind, the oblique-line rule and the small-arc redraw test.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <array>

namespace kelvo {

// The range of one call: corners P1 and P2, the other corners C1 and C2, the sides S0 = C2->P2,
// S1 = P2->C1, S2 = C1->P1, S3 = P1->C2 and the bounding box of the four corners.
struct RRangeQuad {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // P1 and P2
  double angle = 0;                        // axis angle in degrees, as passed
  std::array<TpointDblDbl, 4> sides{};
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  // False for a turned range of zero width or height: its side lines are parallel and it holds
  // nothing.
  bool valid = true;
};

// Builds the range from two opposite corners and the axis angle (not wrapped).
RRangeQuad BuildRangeQuad(double x1, double y1, double x2, double y2, double angle);
// The range of the erase and envelope in a dragged box and of the range cut: BuildRangeQuad's
// turned rectangle, whose `valid` is false whenever the range has no width or no height (at any
// angle, 0 included), because its corners are then undefined and those operations change nothing.
RRangeQuad RotatedRangeSides(double X1, double Y1, double X2, double Y2, double Angle);
// The segment against the range: both ends inside, or (partial) also one end inside or a side
// crossed. At angle 0 the axis-parallel rectangle of the two corners is used.
bool SegmentInRangeQuad(const RRangeQuad& q, bool partial, double X1, double Y1, double X2, double Y2);

// The inclusion test of the stretch range: both ends inside, with the rays cast from the ends
// sloping slightly, to (X + 500000, Y + 50), so that a ray through a corner of a turned range is
// rare. At angle 0 as SegmentInRangeQuad without partial mode.
bool SegmentInRangeQuadSloped(const RRangeQuad& q, double X1, double Y1, double X2, double Y2);

// The extent segment and the end segment an element is tested with.
struct RangeTestSegments {
  TpointDblDbl extent, end;
};
// Lines, texts and points: their own segment twice. Circles and arcs: the enclosing square's
// diagonal or the tilted axis (whole figures or full mode; for deselection always the square),
// a point far outside for an open arc in partial mode, and the chord of an open arc.
RangeTestSegments RangeTestSegmentsOf(const Rdata& d, bool partial, bool deselect);
// The element passes the range test by either of its segments.
bool ElementInRangeQuad(const RRangeQuad& q, const Rdata& d, bool partial, bool deselect);

// A line is oblique unless its direction lies within 10 degrees (bounds excluded) of an axis;
// a line of zero length is not oblique.
bool IsObliqueLine(const Rdata& d);
// The start and end points of an arc as the range tests take them.
TpointDblDbl RangeArcChord(const Rdata& d);

// For a circle or arc too small to show: true when it lies in the visible box, so that it is
// marked without being redrawn.
bool SkipSmallArcRedraw(const Rdata& d, double left_x, double left_y, double Right_x, double Right_y);

}  // namespace kelvo
