// Mirror move and mirror copy of the copy buffer (states dtIdoHanten and dtCopyHanten): the mirror
// line picked as an existing line or read as two points, the result painted and committed.
#pragma once

#include "canvas/cad_box.h"

#include <vector>

namespace kelvo {

// Binds "dtIdoHanten_MouseDown", "dtIdoHanten_MouseMove" and "dtIdoHanten_MouseUp" (both states).
void RegisterMirrorCommands(HandlerTable& table);

// The first line of the view list on an editable layer that passes within 4 screen millimetres
// of (px, py) (not the nearest one); its ends in x1..y2. False when none passes.
bool PickLineAtPoint(TcadBox& box, double px, double py, double& x1, double& y1, double& x2, double& y2);

// The buffer records mirrored across the line through (X1, Y1), (X2, Y2), in buffer order, by
// the same routine and with the same omissions as the store's mirror commit; each gets the
// selection mark `flg` (1 for a move).
std::vector<Rdata> MirrorResultRecords(TcadBox& box, double X1, double Y1, double X2, double Y2, bool flg);

// Paints the mirrored buffer in copy mode (on the antialiased context when FDi2D_han is on):
// lines, arcs and points in their own colours, or in the selection colour when `flg` is set;
// texts always in their style's colour.
void MirrorResultDraw(TcadBox& box, double X1, double Y1, double X2, double Y2, bool flg);

// Commits the mirror of the buffer across the line: a move deletes the selected elements of the
// kinds it mirrors first; the result is painted, added as one undo step, and the state goes back
// to the free copy or move state with its step ended. A line too short to have a direction is
// refused with a status message and nothing changes.
void MirrorCommit(TcadBox& box, double X1, double Y1, double X2, double Y2);

}  // namespace kelvo
