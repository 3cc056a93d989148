// Erase by click: the text, line, circle/arc or point under the cursor deleted and painted out in
// place as one undo step, and the deletion of a line whose index a command already holds.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The erase command's right click at the world point (X, Y): with TryText the text under the
// point goes first (MoziHitDelete); otherwise, or when there is none, the line, arc or point of
// an editable layer in view that passes the selection filter and lies nearest within 3.2 screen
// millimetres. Every line, arc and point of an editable layer in view loses its selection mark on
// the way. True when an element was deleted.
bool EraseAtPoint(TcadBox& box, bool TryText, double X, double Y);

// Paints out and deletes the element at Index (a line a command has just picked) as one undo
// step and rebuilds the display set. An index outside the element list does nothing. With
// `newStep` false the deletion joins the step in progress.
void EraseLineByIndex(TcadBox& box, int32_t Index, bool newStep = true);

}  // namespace kelvo
