// The dimension panel's batch operations on the selection (the correction of dimension values
// from their lines and a value text on every selected line) and the picks of the batch commands.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Every numeric text of the selection takes the value of its nearest parallel selected line, each
// line measured at its own group's scale; one undo step. True when some numeric text found no
// line. An empty drawing returns false.
bool sunpo_ikkatusyusei(TcadBox& box);
// A value text over every selected line, at the scale of its group; one undo step.
void hanisen_ikkatusunpou(TcadBox& box);
// The cancel of the point pick: every mark erased, the list emptied.
void dtiikatusunpoten_Esc(TcadBox& box);
// Binds both to the panel's hook and to the command operation "hanisen_ikkatusunpou", and the
// line picks of the batch dimensions and symbols and the point pick with its cancel.
void RegisterBatchDimensionCommands(TcadBox& box);

}  // namespace kelvo
