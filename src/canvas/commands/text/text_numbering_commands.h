// The text numbering command (dtnanbering): one character of a placed text stepped up or down,
// deleted, or preceded by a "1", per click.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Binds the handlers of dtnanbering.
void RegisterTextNumberingCommands(HandlerTable& table);

// Edits the character under the point of the text found there (the shortest base line of the
// texts hit) by the split calculation's mode (1 down, 2 up, 3 delete, 10 insert "1"), as one
// undo step. True when a text was found, whether or not it changed.
bool MoziNanbering(TcadBox& box, uint8_t mode, double X, double Y);

}  // namespace kelvo
