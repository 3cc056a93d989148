// The mouse handlers of the range states: two clicks give the corners of a range along the axis
// angle, shown as a rubber band; a left second click selects, a right one deselects (Shift or the
// always-partial option for partial mode); a right click without a first corner toggles the
// element under the cursor. Bound into the canvas's handler table by name, with the range cancel.
#pragma once

#include "canvas/cad_box.h"
#include "canvas/handler_table.h"

#include <initializer_list>
#include <string_view>

namespace kelvo {

// The button of a press that tells Shift and Ctrl apart (the range, erase and dragged-box
// commands): 8 L, 9 SL, 12 CL, 16 R, 17 SR, 20 CR; any other code (both buttons too) gives none.
_M_button ShiftButtonOf(TShiftState shift);

// The rectangle of two corners along the axis angle, in XOR in the selection colour: drawing it
// again takes it away.
void XorRangeBox(TcadBox& box, double x1, double y1, double x2, double y2);
// The rubber band of a range state, from the first corner `Dstart` to `Dold`.
void ToggleBand(TcadBox& box);
// Takes the rubber band away when it is on the screen (`P_Switch` false), never twice.
void TakeBandAway(TcadBox& box);
// The pointer move of a range state: a drag gesture takes the band and the held corner away;
// otherwise the prompt, and the band follows the pointer once the first corner is held.
void RangeBandMove(TcadBox& box, TShiftState shift, double x, double y);

// The range cancel: in a range or copy-buffer state it takes a rubber band away and drops a held
// first corner; then, with Force or while something is selected, deselects everything. Other
// states are left alone. The cancel of the canvas calls it with Force off; panels may call it.
void Hani_Esc(TcadBox& box, bool Force);

// True for the states the range cancel acts in.
bool RangeCancelState(Sbuttontype s);

// The drag-gesture offers of the range states: a left drag up confirms a range that holds a
// selection (the copy and move states go on to their placing), a left drag to the right past
// the second distance with nothing selected offers the enclosing selection; the right drags
// confirm or, with nothing selected yet, offer nothing.
std::optional<bool> RangeGestureOffer(TcadBox& box, const GestureDrag& drag);

// Binds the range offers to `states`, and what the confirmations they offer do on release: the
// range fixed, the external transform's range fixed, the copy, move and cut-out ranges on to
// their placing, the cut-out erase's point given.
void RegisterRangeGestureRows(HandlerTable& table, std::initializer_list<std::string_view> states);

// Binds "dtHani_MouseDown", "dtHani_MouseMove", "dtHani_MouseUp" and the cancel step "Hani_Esc"
// (every range state that names them), and the range states' drag-gesture offers.
void RegisterRangeHandlers(HandlerTable& table);

}  // namespace kelvo
