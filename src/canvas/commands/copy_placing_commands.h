// Placing a prepared copy buffer (states dtcopyMenseki, dtCopyTazuMen, dtCopyZukei): the preview
// that follows the cursor, a placement per click, and copies along a line by count or pitch.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Binds "dtcopyMenseki_MouseDown", "dtcopyMenseki_MouseMove", "dtcopyMenseki_MouseUp" and the
// copy buffer's cancel step "dtCopyFree_Esc" of every state that shows the buffer: the free copy
// and move (and the shape save) go back to the base-point step while placing, the placing states
// erase the preview at their first step (dtCopyHenkeiZukei at its later ones), dtkakutei does
// nothing; nothing at all while no preview is shown (P_Switch).
void RegisterCopyPlacingCommands(HandlerTable& table);

// The extra shift of the placed buffer (zuzure_x, zuzure_y) in paper length.
Tpointdbl CopyBufferShift(const TcadBox& box);
// The offset of the buffer placed at p: p - Dstart + the extra shift.
Tpointdbl CopyBufferOffsetAt(const TcadBox& box, const Tpointdbl& p);
// The point a right press (S_button R: an end or crossing) or Shift-right press (SR: a point on
// an element, the press as reference) reads at P; false when none. `kind` is the hit marker's.
bool ReadPlacingPoint(TcadBox& box, Tpointdbl& P, uint8_t& kind);
// The free copy and move back at their base-point step: the preview (if shown) erased, no press
// pending, and a parametric move redrawn in full.
void ReturnToBasePoint(TcadBox& box);

// The buffer's placement angle: H_kakudo + Zikukaku brought into [0, 360) by one step.
double CopyBufferAngle(const TcadBox& box);

// The points dividing the line from S to E, in the dividers' order: by count when Bun_typ is 1,
// else by pitch and kind. A panel thickness (real length) other than 0 gives two points per
// division, half of it to either side along x.
std::vector<Tpointdbl> DivisionPointsAlong(TcadBox& box, double sx, double sy, double ex, double ey,
                                           double panelThickness);

// Copies of the buffer at the points that divide the line from S to E (by count when Bun_typ is
// 1, else by pitch and kind), painted and added as one undo step; turned to the line's direction
// when SenKaku_Han is set. No points: nothing painted or added, the journal left alone.
void CopyAlongLine(TcadBox& box, double sx, double sy, double ex, double ey);

// Places the copy buffer with its base point at `at` (plus the panel's extra shift), turned by
// the placement angle and scaled by b_x, b_y: the held preview erased, the figure painted and
// committed, or copies along the line from Eold when RenzokucopyHan asks for them. With
// `hiddenLines` the erase-behind choice FSenUrakesi applies (1 the lines behind the outline cut,
// 2 only the parts inside the regions of chosen lines added). `newStep` opens a new undo step;
// false joins the step the caller opened. `leaveOutAux` set: lines and arcs of line type 9 are
// left out (true) or kept (false) in painting and commit alike; unset: the placing states' rule.
// The command is back at its first step afterwards.
void PlaceCopyBufferAt(TcadBox& box, const Tpointdbl& at, bool hiddenLines, bool newStep,
                       std::optional<bool> leaveOutAux);

// Erases the preview on the screen with the held values (nothing when none is shown).
void EraseCopyPreview(TcadBox& box);

}  // namespace kelvo
