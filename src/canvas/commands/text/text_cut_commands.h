// The text cut and delete command (dtMoziDel): a left click cuts the text under it in two at a
// character boundary, a right click deletes the whole text.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of dtMoziDel.
void RegisterTextCutCommands(HandlerTable& table);

// Cuts the first text of the display set (editable layer, pick height) whose frame holds the
// point in two at the character boundary there, as one undo step; a pick beside every boundary,
// or before the first character, changes nothing.
void MoziHitSetuDan(TcadBox& box, double X, double Y);

}  // namespace kelvo
