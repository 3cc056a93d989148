// The mouse handlers of the range states: two clicks give the corners of a range along the axis
// angle, shown as a rubber band; a left second click selects, a right one deselects (Shift or the
// always-partial option for partial mode); a right click without a first corner toggles the
// element under the cursor. Bound into the canvas's handler table by name.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

// Binds "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp" and the cancel step "Hani_Esc"
// (every range state that names them).
void RegisterRangeHandlers(HandlerTable& table);

}  // namespace kelvo
