// The print-range command (dtprintsen): the print frame that follows the pointer, is fixed by a
// click and released by a right click, the panel's calls after a scale or rotation change, and
// the frame's sheets written into the drawing as lines.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds the handlers of dtprintsen and the command operation "PrintFramePlace".
void RegisterPrintFrameCommands(TcadBox& box);

// The frame's corners from the anchor (x1, y1) by the canvas's P_kiten, printable size, print
// scale, page turn and pri_kakudo: on return (x1, y1) is the near and (x2, y2) the far corner.
// An anchor type above 8 leaves the four values unchanged.
void PrintFramePlace(TcadBox& box, double& x1, double& y1, double& x2, double& y2);
// The frame can be placed: the printer gave a printable page and the scale is a size.
bool PrintFrameUsable(const TcadBox& box);

// After the size or scale changed: the frame leaves the screen and floats again.
void Print_HaniHen(TcadBox& box);
// The floating frame shown at once where the pointer last was on the drawing (the view's centre
// when that is out of view), so that it need not wait for the pointer to come back onto the
// drawing; nothing when the frame is fixed, already shown or cannot be placed.
void PrintFrameFloat(TcadBox& box);
// After the page turn changed: the outline drawn with the old and the new angle; the panel calls
// Print_HaniHen right after it.
void Print_KaitenHen(TcadBox& box);
// Writes every sheet of the fixed frame into the drawing as four lines each, one undo step, and
// shows each in XOR with the current pen's colour.
void PrintWaku_Add(TcadBox& box);

}  // namespace kelvo
