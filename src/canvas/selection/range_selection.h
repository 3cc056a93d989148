// Range selection and deselection along the axis angle, selection outside a rectangle and select
// all, deselect all, per-kind deselection and forgetting the previous range: the canvas
// operations over the elements' selection marks (flg 0 none, 1 selected, 10 previous range).
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Marks the elements of editable layers inside the range (partial: also crossing it) that pass
// the kind and attribute filters, and draws them in the selection colour.
void RangeSelect(TcadBox& box, bool partial, double x1, double y1, double x2, double y2, double angle);
// Takes the marked elements inside the range (partial: also crossing it) out of the selection
// and draws them in their own colours.
void RangeDeselect(TcadBox& box, bool partial, double x1, double y1, double x2, double y2, double angle);
// Selects every element of the editable layers that passes the filter and does not lie wholly
// inside the range of the two corners turned by the axis angle zikukaku (the axis-parallel
// rectangle at angle 0); all zeros select everything.
// Shows the count "データ数 n".
void HaniGai(TcadBox& box, double X1, double Y1, double X2, double Y2, double zikukaku);

// Deselect all: every marked element becomes part of the previous range (mark 10) and the
// highlighted ones are drawn in their own colours. Only while a highlight is shown.
void ALLCancel(TcadBox& box);
// Keeps the selection of one kind (0 lines and arcs, 1 points, 2 texts, 3 everything, other
// values nothing) and deselects the rest into the previous range.
void Hani_Hantenkobetu(TcadBox& box, uint8_t _Syu);
// Forgets the previous range: every mark is cleared while a previous range is remembered.
void kioku_Cls(TcadBox& box);

// The layer state of an element (0 for a group or layer outside the tables).
uint8_t LayerStateOf(const Tdrawinp& store, const Rdata& d);

}  // namespace kelvo
