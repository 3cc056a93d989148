// The elements a command's picks painted in the selection colour, noted so that the end of the
// command (its commit, a cancel or a switch to another command) takes every one of them off again.
#pragma once

#include <QRect>

#include <cstdint>

namespace kelvo {

class TcadBox;

// Notes that the pick at store index `index` is shown highlighted (its mark set to 1).
void NotePickHighlight(TcadBox& box, int32_t index);
// Notes the device area of a read's mark (MarkHitPoint), an XOR figure that stays on the screen
// while the command runs.
void NoteHitMark(TcadBox& box, const QRect& area);
// Takes off every noted highlight that is still on: the element's mark goes back to 0 and the
// screen is drawn again from the store where it lies. Elements replaced or deleted since their
// pick are left alone. The noted marks of reads go too, their areas drawn again from the drawing.
// True when some highlight was taken off.
bool ClearPickHighlights(TcadBox& box);
// Takes off the noted marks of reads alone, their areas drawn again from the drawing: a commit
// has handed its reads on, while the command's picks may stay highlighted for its next step.
void ClearHitMarks(TcadBox& box);

}  // namespace kelvo
