// The free copy and move of the selection (states dtCopyFree, dtIdoFree): the base point, the
// preview that follows the cursor, a placement per click, typed and repeated placements and the
// restart of the base point.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds "dtCopyFree_MouseDown", "dtCopyFree_MouseMove" and "dtCopyFree_MouseUp" (both states).
void RegisterFreeCopyCommands(HandlerTable& table);

// Places the buffer at the typed offset (Fm_x, Fm_y) turned by the axis angle; dtCopyFree and
// dtIdoFree only, and only once the preview has been moved after the base point.
void CopyFree_suchi(TcadBox& box);
// Places the buffer once more, one typed displacement (and extra shift) further; dtCopyFree only.
void CopyFree_Renzoku(TcadBox& box);
// Restarts the base point: the preview (if shown) erased, the base-point step, an empty buffer.
void CopyKitenHenko(TcadBox& box);

// The rescale of the write group (CopyData_Kiten_henkou, Scale_henkouAll) comes with the group and
// layer dialogs, which call it when a group's scale changes.

}  // namespace kelvo
