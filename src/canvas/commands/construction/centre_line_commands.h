// The centre line between two picked lines or points (dtSencyusin) and the drawing of it between
// two chosen ends (dtSencyusin2).
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Computes the infinite centre line Hit_sen of the reference pair: 1 line and line, 2 point and
// line, 3 line and point, 4 point and point (P1, P2 the picked points; the lines at DelsenNo and
// DelsenNo2). False when nothing was computed: two lines on one infinite line (told in a modal
// message, their highlights removed), a kind outside 1..4 or a picked line that is gone.
bool CalcCentreLine(TcadBox& box, int32_t kind, double x1, double y1, double x2, double y2);
// Removes the highlight of the lines the command picked.
void ClearCentreLinePicks(TcadBox& box);

// Binds the press, move and release handlers of both states and the band's return after an area
// redraw.
void RegisterCentreLineCommands(TcadBox& box);

}  // namespace kelvo
