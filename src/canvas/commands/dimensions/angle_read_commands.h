// The angle read dtkakudo: a panel's command waits while a line, text or arc (or two read
// points) gives SunPo.H_kakudo; then the command resumes and its panel learns of the angle.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of dtkakudo and the grid-angle command's read hook.
void RegisterAngleReadCommands(TcadBox& box);

}  // namespace kelvo
