// Selection of single elements at a click: toggling the line, arc, point or text under the
// cursor, and picking a text for the text-join command with the end that was clicked.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The point lies inside the frame of a text whose base runs from (x1, y1) to (x2, y2) with the
// glyph size: the band of that height above the base, or for vertical text (y_t 32) the column
// of that width centred on it.
bool MoziHitTest(uint8_t y_t, double x1, double y1, double x2, double y2, double size, double X, double Y);

// Toggles the selection of the element under the click: a text whose frame holds the point (only
// when Texts), else the nearest line, arc or point of an editable layer passing the filter.
bool ToggleSelectAtPoint(TcadBox& box, int32_t& Index, bool Texts, double X, double Y);
// The first text of an editable layer whose frame holds the point, toggled (Draw false only
// clears a mark, silently); AtEnd tells whether the click lies nearer its end point.
bool PickTextAt(TcadBox& box, int32_t& Index, bool Draw, double X, double Y, bool& AtEnd);
// As PickTextAt with the style's height as glyph size and without the end.
bool ToggleTextSelectAt(TcadBox& box, int32_t& Index, bool Draw, double X, double Y);

}  // namespace kelvo
