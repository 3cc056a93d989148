// Tidying the selection in batch: duplicate lines, points, circles and texts removed, the drawing
// optimised (strings compacted, elements sorted by kind), and points and circles converted.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Removes repeated lines and lines lying inside others among the selected lines; one undo step.
void SenSeiriRenketu(TcadBox& box);
// Removes repeated points among the selected points; one undo step.
void TenSeiriRenketu(TcadBox& box);
// Removes repeated circles and arcs among the selected ones; one undo step.
void EnSeiriRenketu(TcadBox& box);
// Removes repeated texts (same corners and string) among the selected texts; one undo step.
void MoziSeiriRenketu(TcadBox& box);
// Compacts the text strings, re-measures every text and sorts the elements by kind; one undo step
// (every element out in the old order and in again in the new one), so an undo gives the old
// order back and changes nothing on the screen.
void SenSaitekika(TcadBox& box);

// Replaces every selected line of the editable layers by a hand-drawn looking polyline
// (TSinLineobj::Randomkeisan with settings().random); other selected elements stay, unmarked.
// The deletion and the new lines are one undo step. Escape held when a 2000th line is due stops
// the run with "中断", keeping the lines added so far. A held copy-buffer figure is left alone.
void All_RandomHen(TcadBox& box);

// The conversions of tentoen_hen.
enum class PointCircleKind : uint8_t {
  PointsToCircles = 0,   // "・→○"
  CirclesToPoints = 1,   // "○→・"
  CirclesToRadius = 2,   // "○→○" radius tentoen_r, made solid
  CirclesGrow = 3,       // "○→🔴" tentoen_r added to the radius, line type kept
};

// Converts the selected points into circles, or the selected circles and arcs into points or
// circles of another radius (SunPo.tentoen_r, tentoen_henpei); other selected elements stay as
// they are. A new radius of 0 or less leaves the circle unchanged. One undo step.
void tentoen_hen(TcadBox& box, uint8_t kind);

}  // namespace kelvo
