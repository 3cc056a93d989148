// The two-point line and line replacement commands, bound into the canvas's handler table.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of dtDraf and dtSen.
void RegisterLineCommands(HandlerTable& table);

}  // namespace kelvo
