// The sine wave and insulation band between two points (dtsinko), with the band it fills shown
// while the second point is sought.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds "dtsinko_MouseDown", "dtsinko_MouseMove" and "dtsinko_MouseUp" (its cancel is the band
// erase of dtwsen_Esc).
void RegisterSineCommands(HandlerTable& table);

}  // namespace kelvo
