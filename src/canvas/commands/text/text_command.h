// The text command: placing the pending text with a live frame preview, picking a text to move,
// copy or extend from, rewriting a picked text by Enter, and the viewer forms' text capture.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of the text command and its text-capture twin into the canvas and installs
// the preview erase the canvas calls when it hides the rubber band.
void RegisterTextCommand(TcadBox& box);

// Draws the XOR frame of the pending text placed with its base point at (X, Y), when there is a
// pending text; pm_switch then turns false. The caller erased any frame shown before.
void MoziPreviewDraw(TcadBox& box, double X, double Y);
// Draws the text element just committed (the last one) in its own colours, in copy mode.
void DrawAddedText(TcadBox& box);
// Erases the frame on screen, if one is shown, exactly as it was drawn.
void MoziPreviewErase(TcadBox& box);
// After the panel changed the pending string, style, direction or angle: the frame on screen (if
// any) is erased as drawn and the new one drawn at the last pointer position while the pointer
// is over the canvas. _han true states that a frame is shown.
void Mozi_Saisakuga(TcadBox& box, bool _han);
// Enter in the panel's text box: a text picked for moving is rewritten in place (aligned to the
// old one by the base point position); a text picked for copying is let go, its string pending.
void Mozi_idoEnter(TcadBox& box);

// The handlers, for the canvas's dispatch (shift codes and world points) and its cancel.
void dtMozi_MouseDown(TcadBox& box, TShiftState Shift, double X, double Y);
void dtMozi_MouseMove(TcadBox& box, TShiftState Shift, double X, double Y);
void dtMozi_MouseUp(TcadBox& box, TShiftState Shift, double X, double Y);
void dtMozi_Esc(TcadBox& box);

}  // namespace kelvo
