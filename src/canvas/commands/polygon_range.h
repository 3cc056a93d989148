// The polygon range (states dtHanipg, dtHanipgc, dthanipgm): a polygon clicked point by point
// selects or deselects what lies inside it; a right click at the first point toggles one element.
#pragma once

#include "canvas/cad_box.h"
#include "geometry/geometry_records.h"

#include <cstdint>

namespace kelvo {

// The bounding box of a closed polygon's sides 1..last.
struct PolygonBounds {
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
};
// The bounding box over both ends of the sides 1..last of `edges` (entry 0 is no side). All
// zeros without sides.
PolygonBounds PolygonRangeBounds(const TRRdata& edges, int32_t last);

// The segment (x1, y1)-(x2, y2) against the polygon of sides 1..last (lines only): without
// `partial` both ends must lie inside, each by an odd count of side crossings of the horizontal
// ray to the right (a ray through a vertex meets both of its sides); with `partial` a segment
// that crosses a side counts as well.
bool SegmentInPolygon(const TRRdata& edges, int32_t last, bool partial, double x1, double y1, double x2,
                      double y2);

// The two segments an element is tested with, the second tried when the first fails. The select
// pass and the deselect pass build them differently for circles and arcs.
struct PolygonTestSegments {
  TpointDblDbl first, second;
  bool any = false;  // false for kinds that are never tested
};
PolygonTestSegments PolygonSelectSegments(const Rdata& d, bool partial);
PolygonTestSegments PolygonDeselectSegments(const Rdata& d);

// Selects the elements inside the polygon held in MySpline that pass the selection filter and
// draws them in the selection colour.
void PolygonRangeSelect(TcadBox& box, bool partial);
// Takes the selected elements inside the polygon out of the selection and draws them in their
// own colours.
void PolygonRangeDeselect(TcadBox& box, bool partial);
// Takes the polygon off the screen by drawing its area again and empties the point list.
void PolygonRangeErase(TcadBox& box);

// Empties the point list of a half-drawn polygon or curve and draws the area it covered (its
// points, Dstart and the rubber band's end Sold) again from the drawing, which takes its sides and
// rubber lines off the screen and leaves whole every element they crossed.
void EmptyCollectedPoints(TcadBox& box);

// Takes the last vertex off the polygon being drawn: its side and the rubber lines are taken off
// the screen, the rubber lines drawn again from the vertex before, and `kSequenceCommitted` posted.
// In dtSupuLine the free curve's step back (FreeCurveBack). Nothing in other states or without a
// vertex.
void SupuLine_Back(TcadBox& box);

// Binds "dtHanipg_MouseDown", "dtHanipg_MouseMove", "dtHanipg_MouseUp" and the cancel step
// "dtSupuLine_Esc", which paints a half-drawn polygon or curve over (the polygon states,
// dtSupuLine and dthenkeizukei).
void RegisterPolygonRange(HandlerTable& table);

}  // namespace kelvo
