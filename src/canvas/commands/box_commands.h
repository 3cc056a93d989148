// The rectangle of given size placed by one of nine anchors, bound into the handler table.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of dtBoxsunpo.
void RegisterBoxCommands(HandlerTable& table);

// From the size Box_bd, anchor BoxKiten_ichi, set-back bzure_x/y and angle H_kakudo + Zikukaku
// of SunPo: the first and second corner of the unrotated rectangle relative to the placement
// point, in real lengths, into H_D1 and H_D2. An anchor above 8 leaves them unchanged.
void BoxCornersByAnchor(TcadBox& box);

}  // namespace kelvo
