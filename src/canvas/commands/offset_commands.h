// Offsets of lines and circles: parallel lines at a typed, measured or automatic distance, the
// two-point and end-point variants, concentric circles, the repeat and the corner join of
// consecutive right-button offsets.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// The foot of P on the infinite line through `line`; an axis-parallel line (ends equal within
// 1e-16 in x or in y) gives the exact foot, others the projection with the ends ordered by x.
Tpointdbl FootOnLine(const TpointDblDbl& line, const Tpointdbl& P);
// The distance from P to that foot.
double DistanceToLine(const TpointDblDbl& line, const Tpointdbl& P);

// The filter of the offset commands: lines of every colour and every line type, nothing else.
TSyoukyoTyp OffsetLineFilter();

// The repeat of the panel's "連続": the next parallel outward from the last line offset.
void FukuSenRenzoku(TcadBox& box);
// Joins the two stored lines A and B at their corner, as part of the undo step in progress.
void OffsetTrimCompute(TcadBox& box, int32_t A, int32_t B, double PAx, double PAy, double PBx, double PBy);

// Binds the handlers of dtFukusen, dtFukuen and dtFukuSenTanbu, their cancel steps and the
// hand-back rows of dtFukusen and dtFukuen.
void RegisterOffsetCommands(HandlerTable& t);

}  // namespace kelvo
