// The chamfer of two picked lines (states dtMentori and dtMentori2), its cut and cut-at-crossing
// clicks, and the chamfer of the two lines whose ends lie in a dragged box.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/handler_table.h"

namespace kelvo {

// The chamfer of lines DelsenNo and DelsenNo2 picked at P1 and P2 by SunPo.MentoriType and
// SunPo.MentoriSunpo: both lines trimmed and the chamfer element (built on the second line's
// attributes) added, as one undo step. Indices outside the store, equal indices, elements that are
// not lines or a chamfer the calculation cannot make change nothing.
void ChamferCompute(TcadBox& box, double P1x, double P1y, double P2x, double P2y);

// The chamfer of the two lines of editable layers with exactly one end inside the box of corners
// C1, C2 whose sides follow the axis angle; any other count of such lines shows a message and
// changes nothing.
void ChamferInDragBox(TcadBox& box, double Zikukaku, double C1x, double C1y, double C2x, double C2y);

// Binds the handlers of dtMentori and dtMentori2.
void RegisterChamferCommands(HandlerTable& t);

}  // namespace kelvo
