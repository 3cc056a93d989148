// The bulk operation on whole groups or layers: copy, move, erase or swap through the copy
// buffer, as one undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Gl_Syoti: whole groups (source Mae_Gl, target Ato_Gl) or one layer (Mae_Gl/Mae_Lay to
// Ato_Gl/Ato_Lay). _Copy: 0 copy, 1 move, 2 erase, 3 swap. The copy buffer is empty afterwards.
// A selection made before is dropped first, so that only the source elements are deleted.
void All_GlLayCopyMove(TcadBox& box, bool Gl_Syoti, uint8_t _Copy, uint8_t Mae_Gl, uint8_t Mae_Lay,
                       uint8_t Ato_Gl, uint8_t Ato_Lay);

// The canvas's rescale of one group's elements by `bai` (drawing only, not journalled).
inline void Scale_henkouAll(TcadBox& box, uint8_t group, double bai) { box.MyDraw1().Scale_Hen(group, 0, bai); }

}  // namespace kelvo
