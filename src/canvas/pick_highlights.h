// The elements a command's picks painted in the selection colour, noted so that the end of the
// command (its commit, a cancel or a switch to another command) takes every one of them off again.
#pragma once

#include <QRect>

#include <cstdint>

namespace kelvo {

class TcadBox;

// Notes that the pick at store index `index` is shown highlighted (its mark set to 1).
void NotePickHighlight(TcadBox& box, int32_t index);
// A read's mark (MarkHitPoint) as drawn on the preview layer: its centre, radius (world) and
// pen colour.
struct HitMarkFigure {
  double x = 0, y = 0, r = 0;
  uint32_t colour = 0;
  bool operator==(const HitMarkFigure&) const = default;
};
// Notes a read's mark drawn on the preview layer, an XOR figure that stays on the screen while the
// command runs; the same mark noted again was drawn again, which took it away.
void NoteHitMark(TcadBox& box, const HitMarkFigure& mark);
// Draws a read's mark on the preview layer (a second drawing takes it away).
void DrawHitMark(TcadBox& box, const HitMarkFigure& mark);
// Forgets the noted marks without drawing: the preview layer they were on has been emptied.
void ForgetHitMarks(TcadBox& box);
// Takes off every noted highlight that is still on: the element's mark goes back to 0 and the
// screen is drawn again from the store where it lies. Elements replaced or deleted since their
// pick are left alone. The noted marks of reads go too, taken off the preview layer.
// True when some highlight was taken off.
bool ClearPickHighlights(TcadBox& box);
// Takes off the noted marks of reads alone: a commit
// has handed its reads on, while the command's picks may stay highlighted for its next step.
void ClearHitMarks(TcadBox& box);

}  // namespace kelvo
