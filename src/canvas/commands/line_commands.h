// The two-point line and line replacement commands, bound into the canvas's handler table.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Binds the handlers of dtDraf and dtSen.
void RegisterLineCommands(HandlerTable& table);

// Deletes a picked element as a new undo step (through the canvas's deletion when one is set),
// and repaints; an index outside the store deletes nothing.
void DeletePickedElement(TcadBox& box, int32_t index);

}  // namespace kelvo
