// Texts under the cursor as the screen shows them: the frame hit test in device pixels, the
// repaint request for a text's screen area, and deleting the text under a point as one undo step.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// True when (X, Y) lies in the frame of a text whose base line runs from (mx1, my1) to
// (mx2, my2), h millimetres high on the left of the base, after the base is cut to the visible
// window; decided on the device pixels with the winding rule, without tolerance. y_t 32 marks
// vertical text. A base wholly outside the window is never hit.
bool MoziHitTest(const TcadBox& box, uint16_t y_t, double mx1, double my1, double mx2, double my2, double h,
                 double X, double Y);

// Draws the screen area of a text again from the drawing (RedrawRect), since the text there was
// deleted or replaced: its base cut to the visible window, the box h high with a margin (1 world millimetre when the base is axis-parallel, else 4 screen
// millimetres and a fifth of the canvas's frame height Mozid beyond the end). A base outside the
// window asks for nothing.
void MoziRegionInvalidate(TcadBox& box, uint16_t y_t, double x1, double y1, double x2, double y2, double h);

// The steps of MoziHitDelete for walks that do more on the way (the erase click):
// d is a text of an editable layer whose frame (its style's height, returned in h) holds the
// point; length is its base's length.
bool TextUnderPoint(const TcadBox& box, const Rdata& d, double X, double Y, double& h, double& length);
// The text kept among the hits offered in display-set order: the first, then each strictly shorter.
struct TextHitChoice {
  int32_t index = -1;
  double length = 0, height = 0;
  void Offer(int32_t i, double len, double h);
};
// The text of an editable layer in view whose frame holds the point, chosen as TextHitChoice
// chooses in display-set order; index -1 when there is none. Only the texts whose boxes come
// near the point are read.
TextHitChoice TextAtPoint(TcadBox& box, double X, double Y);
// Deletes the text at index as one undo step, repaints its area (height h) and rebuilds the
// display set; an index outside the element list does nothing.
void DeleteTextAt(TcadBox& box, int32_t index, double h);

// Deletes the text of an editable layer in view whose frame (its style's height) holds the point;
// of several, the one with the shortest base line, the first in the display set on a tie. One
// undo step; the text's area is repainted and the display set rebuilt. True when one was deleted.
bool MoziHitDelete(TcadBox& box, double X, double Y);

}  // namespace kelvo
