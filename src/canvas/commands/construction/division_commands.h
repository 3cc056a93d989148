// Division of the space between two picked lines by a count or by a pitch.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Compute and commit the division between the picked lines DelsenNo and DelsenNo2 as one undo
// step; with SpanOfFirst only the stretch of the second line opposite the first is divided.
void DivideByCountCompute(TcadBox& box, bool SpanOfFirst, double x1, double y1, double x2, double y2);
void DivideByPitchCompute(TcadBox& box, bool SpanOfFirst, double x1, double y1, double x2, double y2);

// Binds the handlers of dtsenbunkatu and dtsenbunkatupitch.
void RegisterDivisionCommands(HandlerTable& t);

}  // namespace kelvo
