// The text join command (dtRenKetuMozi): a base text and a second text made one, in front of or
// behind the base text or inserted at a character boundary of it, the second text moved or copied.
#pragma once

#include "canvas/cad_box.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// Binds the handlers of dtRenKetuMozi.
void RegisterTextJoinCommands(HandlerTable& table);

// The front or back join: joined := base's string then other's (behind) or the reverse, both as
// stored; Hiroi_Data := the base record; opens the undo step and deletes both texts (move) or
// the base text only (copy), repainting their areas. Nothing (joined empty) unless both indices
// name texts of the store.
void MoziRenketu(TcadBox& box, int32_t base, int32_t other, QString& joined, bool behind, bool move);

// The other text's string inserted into the base text's at the character boundary near (X, Y);
// empty when there is no boundary there (or it is the one before the first character), in which
// case the base text's highlight is removed and its area repainted.
void MoziSounyuRenketu(TcadBox& box, int32_t base, int32_t other, QString& joined, double X, double Y);

}  // namespace kelvo
