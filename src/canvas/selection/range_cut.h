// Range cut: what of the drawing lies inside a range (lines cut at its border, texts, circles,
// arcs and points whole) copied into the copy buffer; the drawing itself is not changed.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/selection/range_quad.h"

namespace kelvo {

// Appends to the copy buffer the elements of editable layers inside the range of the corners
// (X1, Y1), (X2, Y2) turned by Angle that pass the selection filter: lines cut at the border
// (marked selected), texts with both base ends inside (their strings into FDDStrList), circles
// whose surrounding square is inside, arcs with both ends inside, points inside. Nothing is
// emptied first; no undo step. A range without width or height copies nothing.
void RangeCut(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle);

// Both ends of the segment (px, py)-(qx, qy) lie in the range: at an angle within 0.001 of 0 the
// axis-parallel rectangle of the corners, otherwise by counting the crossings of a ray from each
// end 50000 to the right with the four sides.
bool SegmentEndsInRange(const RRangeQuad& q, double px, double py, double qx, double qy);

}  // namespace kelvo
