// The canvas note (ShowCanvasMessage): a short word of the last step ("完  了", "点ﾋｯﾄ") painted
// on the canvas. It belongs to that step only: the next move or the end of the command takes it off.
#pragma once

#include <QRect>

namespace kelvo {

class TcadBox;

// Takes the note off the screen when one is shown: its area is drawn again from the drawing.
void TakeCanvasNoteOff(TcadBox& box);
// Takes the note off at the next move of the pointer: the pixels it covered are put back as they
// were, so the step's previews under it stay and nothing else is drawn again.
void LiftCanvasNote(TcadBox& box);
// Paints again the note written during the event that ends, where the event's gathered redraw of
// `area` has just drawn over it.
void RepaintCanvasNoteOver(TcadBox& box, const QRect& area);
// A pass of the whole view draws a new picture under the note: the pixels kept for lifting it are
// those of the picture before, so the note is taken off from the drawing instead.
void NewPictureUnderCanvasNote(TcadBox& box);
// Paints the note shown again on a new picture of the same view (the antialiased picture swapped
// in after a step), with the pixels it covers there kept for its lifting.
void PaintCanvasNoteAgain(TcadBox& box);

}  // namespace kelvo
