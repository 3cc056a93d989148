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
// moves the last element into the freed index) and adds `news` in their order. With `paintOut`
// above 0 the old elements are first painted out with a pen of that width and the new ones drawn
// in their own pens; with 0 nothing is drawn and the caller repaints. Ends with the rebuild of
// the display set.
void ReplaceElements(TcadBox& box, std::vector<int32_t> olds, const std::vector<Rdata>& news, int32_t paintOut);

// Shows the element at Index without its pick highlight (mark cleared to 0, drawn in its pen).
void ShowUnpicked(TcadBox& box, int32_t Index);

}  // namespace kelvo
