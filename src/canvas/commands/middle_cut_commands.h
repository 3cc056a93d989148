// The middle cut of a clicked line between its nearest crossings (dtSennakanuki) and the cut of
// every line at a clicked crossing (dtSenkotensetu), with the marking of lines near a point.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Cuts the line under (X, Y) at the nearest crossing with the other shown lines and arcs on each
// side of the click: kind 0 keeps the clicked part, 1 removes it. One undo step. Index receives
// the cut line's index, -1 when no line is under the click. True when the drawing changed.
bool MiddleCutCompute(TcadBox& box, int32_t& Index, uint8_t Kind, double X, double Y);
// Cuts every line passing near (X, Y) at its crossing with another such line, as one undo step;
// the cut pieces are shown in the selection colour. Nothing changes (the undo step stays) when
// no line is cut.
void CutLinesAtCrossing(TcadBox& box, double X, double Y);
// Marks (flg 1) the lines of the shown editable elements that touch the box (partly, when
// Partial) and pass the kind and attribute filters; the other shown editable elements lose
// their mark.
void MarkLinesNearPoint(TcadBox& box, bool Partial, double X1, double Y1, double X2, double Y2);
// True when the circle, arc or ellipse may show in the visible box (the middle cut offers only
// those).
bool ArcMayShowInView(const TcadBox& box, const Rdata& e);

// Binds the handlers of dtSennakanuki and dtSenkotensetu and the latter's cancel step.
void RegisterMiddleCutCommands(HandlerTable& t);

}  // namespace kelvo
