// Point placement (dttenk), the pick of the coordinate-measurement origin (dtTenza) and the idle
// move of the states without a command (dtNo, dtkakutei), which still tracks drag gestures.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

void RegisterPointCommands(HandlerTable& table);

}  // namespace kelvo
