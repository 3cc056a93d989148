// The continuous arcs through three points each (dtkyokusen3ten) and the free curve through
// clicked control points (dtSupuLine): their clicks, rubber bands, confirms and steps back.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Commits the stored arcs of the chain as one undo step (nothing committed leaves the journal
// alone), empties the chain and posts kSequenceCommitted. Only in dtkyokusen3ten with a chain.
void kyokusen3ten_Zikou(TcadBox& box);
// Takes the last arc of the chain off the screen and back to its start point; posts
// kSequenceCommitted when it was the only one.
void kyokusen3ten_Back(TcadBox& box);
// Draws the stored arcs again in the highlight colour after a repaint.
void RedrawKyokusen3tenArcs(TcadBox& box);

// Computes the free curve of SunPo.SpBeze_type with SunPo.RenzokuSen divisions from the points
// in MySpline, paints the control polygon over and commits the curve as one undo step with its
// lines marked as one curve (sflg2 64 first, 192 last, 128 between). `Han`: the rubber band is
// already off the screen. Only in dtSupuLine.
void SupuLine_Zikou(TcadBox& box, bool Han);
// The free curve's step back (SupuLine_Back in dtSupuLine): the last point, its side and the
// rubber band go, the band comes back from the point before. Posts kSequenceCommitted when one
// point is left, as the panel waits for that once nothing is left to confirm.
void FreeCurveBack(TcadBox& box);

// Binds dtkyokusen3ten and dtSupuLine, the cancel step "dtkyokusen3ten_Esc", the operations
// "kyokusen3ten_Zikou" and "SupuLine_Zikou" and the repaint of the chain.
void RegisterCurveCommands(TcadBox& box);

}  // namespace kelvo
