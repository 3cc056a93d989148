// One call that binds the drawing commands (lines, continuous lines, rectangles, texts) into a canvas.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of the line, line replacement, continuous drawing and rectangle commands
// into the canvas's handler table, sets up the continuous-drawing engine, binds the copy
// buffer's placing states, the free copy and move, the text command, the batch line edits, the
// polygon range and range exclusion, the erase command and the dragged-box actions, and the
// external transform's picks.
void RegisterDrawingCommands(TcadBox& box);

}  // namespace kelvo
