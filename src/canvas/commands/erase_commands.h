// The erase command dtSenDel: a right click erases the element under the cursor (Shift: texts
// left out); a left click picks a line or arc whose part between two further points is erased.
#pragma once

#include "canvas/handler_table.h"

namespace kelvo {

// The status texts of a point reading that finds nothing, at the start and at the end point.
inline constexpr char16_t kNoFigureAtStart[] = u"図形がありません1";
inline constexpr char16_t kNoFigureAtEnd[] = u"図形がありません2";

// Binds "dtSenDel_MouseDown", "dtSenDel_MouseMove", "dtSenDel_MouseUp" and "dtSenDel_Esc".
void RegisterEraseCommands(HandlerTable& t);

}  // namespace kelvo
