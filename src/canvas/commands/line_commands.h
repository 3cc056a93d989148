// The two-point line and line replacement commands, bound into the canvas's handler table.
#pragma once

#include "canvas/cad_box.h"

#include <optional>

namespace kelvo {

// Binds the handlers of dtDraf and dtSen, and their rows.
void RegisterLineCommands(HandlerTable& table);
// Binds only the rows of dtDraf and dtSen: how each takes a point read by a sub-mode or made by
// a point-construction tool (command_rows.h).
void RegisterLineRows(HandlerTable& table);

// The left-drag offers of a state whose band or preview follows the pointer: the dimension
// (down) and the offset (down and to the right) already at the first distance. Nothing for the
// other drags, which go to the common offers.
std::optional<bool> FollowingPreviewOffer(TcadBox& box, const GestureDrag& drag);

}  // namespace kelvo
