// The one-step undo of the canvas (a second call redoes) and the deletion of the selection as a
// step of its own.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Has no effect.
void Undo(TcadBox& box);
// Takes the last committed step back, or forward again when the previous call took it back,
// and redraws the whole drawing.
void Undo2(TcadBox& box);
// Deletes every selected element of the editable layers. _Han clears the selection-shown flag,
// _Dcls starts a new step first (so that Undo2 takes the deletion back); sakugaHan has no effect.
void Sakuzyo(TcadBox& box, bool _Han, bool sakugaHan, bool _Dcls);
// Sakuzyo(box, false, true, true) for a step that goes on to add: the new step's journal gets
// room for `records` records at once (the deleted selection and what the step then adds). Without
// its redraw (`draw` false) for a caller that draws the whole view itself afterwards.
void SakuzyoForStep(TcadBox& box, size_t records, bool draw = true);

}  // namespace kelvo
