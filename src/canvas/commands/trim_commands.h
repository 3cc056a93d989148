// Stretching a line or arc to a point or to another element, cutting it at a click, handing a
// picked line over to the line replacement, and the corner of two elements.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/handler_table.h"

namespace kelvo {

// Stretches element DelsenNo (a line or arc) so that the end chosen by the pick point P reaches
// the target T, and replaces it as one undo step. An index outside the store, an element of
// another kind, or a stretch the calculation gives no result for changes nothing.
void StretchCompute(TcadBox& box, double Px, double Py, double Tx, double Ty);
// The corner of elements DelsenNo and DelsenNo2 (lines, circles and arcs) picked at P1 and P2:
// both are trimmed or extended to their crossing and replaced as one undo step. Indices outside
// the store, equal indices, other kinds or a corner that cannot be made change nothing.
void TrimCompute(TcadBox& box, double P1x, double P1y, double P2x, double P2y);

// Binds the handlers of dtSenSinsyuku and dttreming.
void RegisterTrimCommands(HandlerTable& t);

}  // namespace kelvo
