// Partial erase of a line or arc: the part between two points removed and what remains put back
// as one undo step, drawn in place; and the cut of a picked element at one point.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Removes from the element at DelsenNo the part between the world points P1 and P2 as one undo
// step. Mode 0 erases between two points; mode 1 cuts at a point (on a circle or arc it removes
// the short gap between the two points' directions). Lines, circles, arcs and ellipses of
// editable layers are taken; a piece shorter than 1e-5 is not added. A DelsenNo outside the element
// list, or an element of another kind, changes nothing. DelsenNo becomes -1000 after a line (also
// one of a layer that is not editable) and keeps its value after an arc.
// True when a line runs within 0.1 degree of an axis. On the plain context such a line is painted
// over in place; a slanted one would leave stair pixels of the old line, so its band is repainted.
bool AxisParallel(const Rdata& d);

void PartialErase(TcadBox& box, uint8_t Mode, double P1x, double P1y, double P2x, double P2y);

// The cut of the element at DelsenNo at the clicked world point D: PartialErase in mode 1 with
// P1 = D + (c, c) and P2 = D - (c, c), c being 0.8 millimetres on the screen.
void PartialEraseCutAt(TcadBox& box, double Dx, double Dy);

}  // namespace kelvo
