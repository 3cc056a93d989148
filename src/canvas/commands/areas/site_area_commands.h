// The site-area input on the canvas (dtSikichi .. dtSikichi4): triangles and boundary points
// picked with the measuring snap or taken from a selected outline, the construction overlay,
// the output into the drawing as one undo step with the table in the copy buffer, step back
// and cancel.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

class TSikichiMenobj;

// Binds the mouse handlers of the four states, the cancel step "SikichiMen_esc" and the
// overlay's return after a full redraw.
void RegisterSiteAreaCommands(TcadBox& box);

// The site-area builder the canvas holds, or null.
TSikichiMenobj* SiteAreaOf(const TcadBox& box);

// Draws the construction of dtSikichi .. dtSikichi3 in copy mode.
void RedrawSikichiOverlay(TcadBox& box);
// Draws the point labels of dtSikichi4 in copy mode.
void RedrawSikichi4Labels(TcadBox& box);
// Builds the input from the selected lines and points of editable layers: `_typ` 3 (coordinate
// method), 10, 11 (drawn triangles), 20, 21 (triangles of the outline).
void sikichi_zayou_sakusei(TcadBox& box, int32_t _typ);
// Writes the construction into the drawing (one undo step, only when anything is written) and
// the table into the copy buffer; frees the builder.
void SikichiMen_Hozon(TcadBox& box);
// Removes the last triangle or point.
void SikichiMen_Back(TcadBox& box);
// Drops the running input.
void SikichiMen_esc(TcadBox& box);

}  // namespace kelvo
