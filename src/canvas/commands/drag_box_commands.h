// The dragged-box state dtDraggu, entered from a command drag gesture: the box follows the
// cursor from the gesture's press point; the closing click's button envelopes (left), erases
// inside (right) or chamfers inside (Ctrl) the box, then the interrupted command resumes.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

// The request number the main window gets after a box action (it refreshes the group/layer bar).
inline constexpr int kDragBoxRequest = 46;

// Binds "dtDraggu_MouseDown", "dtDraggu_MouseMove", "dtDraggu_MouseUp" and "dtDraggu_Esc".
void RegisterDragBoxCommands(HandlerTable& t);

}  // namespace kelvo
