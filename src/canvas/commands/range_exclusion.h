// Range exclusion (states dtHaniGai, dtHaniCopyGai): a range closed with a left click selects what
// does not lie wholly inside it, one closed with a right click deselects what lies inside it; a
// lone right click toggles the element under the cursor.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

// Binds "dtHaniGai_MouseDown", "dtHaniGai_MouseMove" and "dtHaniGai_MouseUp".
void RegisterRangeExclusion(HandlerTable& table);

}  // namespace kelvo
