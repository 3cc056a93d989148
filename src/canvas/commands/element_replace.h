// Replacing picked elements by their edited forms as one undo step, shared by the stretch,
// corner and chamfer commands.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// True when Index names an element of the store whose kind is `kind`.
bool IsElementOfKind(TcadBox& box, int32_t Index, ZuDrawType kind);
// True when Index names a line or a circle/arc of the store.
bool IsLineOrArc(TcadBox& box, int32_t Index);

// Opens a new undo step, deletes the elements of `olds` from the highest index down (a deletion
// moves the last element into the freed index) and adds `news` in their order, rebuilds the
// display set and draws the area of the old and new elements again. The redraw, not a
// background-coloured pen over the old elements, takes them off the screen: such a pen also
// wipes the ends of the lines that meet them at their other corners.
void ReplaceElements(TcadBox& box, std::vector<int32_t> olds, const std::vector<Rdata>& news);

// Shows the element at Index without its pick highlight (mark cleared to 0, drawn in its pen).
void ShowUnpicked(TcadBox& box, int32_t Index);

}  // namespace kelvo
