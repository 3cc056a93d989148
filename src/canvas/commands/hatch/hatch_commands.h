// Hatching on the canvas: a boundary picked point by point (following circles and arcs), by
// rectangles of two corners, or taken from a range selection, previewed, stepped back, cancelled,
// and hatched into line elements as one undo step.
#pragma once

#include "calc_objects/hatch/hatch_records.h"
#include "canvas/cad_box.h"

#include <vector>

namespace kelvo {

// The five vertices of the rectangle with diagonal s-d whose sides follow the axis angle (the
// rectangle BoxSenTod draws for the same corners), the last repeating the first; empty for a zero
// diagonal. With angle 0 the order is s, (s.x, d.y), d, (d.x, s.y), s.
std::vector<Tpointdbl> HatchRectangle(const Tpointdbl& s, const Tpointdbl& d, double angle);

// Draws the collected boundary in the selection colour (in the hatch states, or anywhere while the
// hatch is held).
void RedrawHachitenPreview(TcadBox& box);
// Removes the last point or curve run (point mode) or the last rectangle (two-corner mode).
void HachitenBack(TcadBox& box);
// Frees the boundary and redraws the area its preview covered; han 0 acts only in the point and
// two-corner states and restarts their step, han 1 acts in any state.
void Hachiten_esc(TcadBox& box, uint8_t han);
// Commits hatch lines as one undo step and draws what the store took, skipping those shorter than
// 0.001; a hatch with no line leaves the journal as it was. With `interruptible` the walk stops
// before every 2000th line while Escape is held. The display set is rebuilt once.
void CommitHatchLines(TcadBox& box, const RHSendata& lines, bool interruptible);
// Hatches the collected boundary and commits the lines as one undo step; Escape interrupts.
void Hachiten_keisan(TcadBox& box);
// Hatches the lines and arcs of the range selection and commits the lines as one undo step.
void HachiHani_keisan(TcadBox& box);

// Binds the hatch handlers, the cancel step, the preview and the named operations.
void RegisterHatchCommands(TcadBox& box);

}  // namespace kelvo
