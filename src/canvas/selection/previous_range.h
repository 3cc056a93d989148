// The previous range: ending the highlight of one picked element (it becomes unselected) and
// selecting again every element that carries the mark 10.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo {

// The elements a single pick's highlight clear marked 10 (index and the record as it was then),
// which the previous range ("前範") leaves alone: a pick is no range. Kept by the canvas across
// commands; a range un-highlighted later forgets them.
struct PickHighlightsCleared {
  std::vector<std::pair<int32_t, Rdata>> picks;
};

// Redraws the element at Index in its normal colours and marks it 10 as a range's elements are
// marked when their highlight ends (remembered in PickHighlightsCleared), in the states of the
// picking commands only; an element of a visible-only layer is redrawn in the colour of such
// layers (texts and points in their own). A negative or stale index does nothing.
void ClearSelectionHighlight(TcadBox& box, int32_t Index);

// The previous-range command: every element of an editable layer with the mark 10, in or out of
// view, except the single picks of PickHighlightsCleared, is selected again and drawn in the
// selection colour.
void Zen_HaniGet(TcadBox& box);

// Binds the canvas's highlight-removal hook (called by the cancel for each remembered pick) to
// ClearSelectionHighlight.
void InstallSelectionAids(TcadBox& box);

}  // namespace kelvo
