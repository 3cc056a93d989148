// The free copy and move of the selection (states dtCopyFree, dtIdoFree): the base point, the
// preview that follows the cursor, a placement per click, typed and repeated placements and the
// restart of the base point.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds "dtCopyFree_MouseDown", "dtCopyFree_MouseMove" and "dtCopyFree_MouseUp" (both states).
// Binds the rows too.
void RegisterFreeCopyCommands(HandlerTable& table);
// Binds only the rows of both states: how each takes a point read by a sub-mode or made by a
// point-construction tool (command_rows.h).
void RegisterFreeCopyRows(HandlerTable& table);

// Places the buffer at the typed offset (Fm_x, Fm_y) turned by the axis angle; dtCopyFree and
// dtIdoFree only, and only once the preview has been moved after the base point.
void CopyFree_suchi(TcadBox& box);
// Places the buffer once more, one typed displacement (and extra shift) further; dtCopyFree only.
void CopyFree_Renzoku(TcadBox& box);
// Restarts the base point: the preview (if shown) erased, the base-point step, an empty buffer.
void CopyKitenHenko(TcadBox& box);

// Rescales the write group's elements by `Bai` after its scale was changed (old scale / new
// scale): with a pasted stock the stock is read again at the new scale, with a buffer of the
// placing states the buffer is brought to the group scales too; the buffer's texts are measured
// again and the held base point Dstart scaled.
void CopyData_Kiten_henkou(TcadBox& box, double Bai);

}  // namespace kelvo
