// The previous range: ending the highlight of one picked element (it becomes unselected) and
// selecting again every element that carries the mark 10.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Redraws the element at Index in its normal colours and clears its mark, in the states of the
// picking commands only; an element of a visible-only layer is redrawn in the colour of such
// layers (texts and points in their own). A negative or stale index does nothing.
void ClearSelectionHighlight(TcadBox& box, int32_t Index);

// The previous-range command: every element of an editable layer with the mark 10, in or out of
// view, is selected again and drawn in the selection colour.
void Zen_HaniGet(TcadBox& box);

// Binds the canvas's highlight-removal hook (called by the cancel for each remembered pick) to
// ClearSelectionHighlight.
void InstallSelectionAids(TcadBox& box);

}  // namespace kelvo
