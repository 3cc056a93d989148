// The linear dimension (dtsunposen), the dimension value (dtSunpochi) and the value edit
// (dtSunpochiHen): their guide lines, the commit of a dimension object's newest items as one undo
// step, and the operations the dimension panel and the redraw call by name.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// The dimension direction: H_kakudo + Zikukaku brought once into [0, 360).
double DimensionDirection(const TcadBox& box);
// The guide through (x, y) in the direction `angle` (degrees): across the view when the angle is
// exactly 0, 90, 180 or 270, else from the point for the horizontal distance to the view's left
// edge (the view's width when the point lies on that edge).
TpointDblDbl DimensionGuideLine(const TcadBox& box, double x, double y, double angle);
// The guide G shifted sideways by the spacing, on the side nearer to P: by direction, the sign of
// Su_kankaku follows the direction from F to P; otherwise the spacing follows the first click
// (Su_kankaku1 after a left one). A tie of the two sides gives the right-hand one.
TpointDblDbl OffsetDimensionGuide(const TcadBox& box, const TpointDblDbl& G, bool byDirection, double px, double py,
                                  double fx, double fy);
// Stores and draws the items the live dimension object appended since its last separator; one
// undo step (the value edit opens its step itself). Texts go on (group, layer) in the value edit,
// everything else on the write group and layer.
void CommitDimensionItems(TcadBox& box, uint8_t group, uint8_t layer);
// Draws the running linear dimension's guides again across the view (after a full redraw).
void RedrawSunposenPreview(TcadBox& box);
// The linear dimension's cancel: its guides redrawn away from the drawing, the object freed.
void dtsunposen_Esc(TcadBox& box);
// The live dimension object takes the panel's text style for its later values.
void SunpoMoziHenko(TcadBox& box);

// Binds the three states, the cancel step "dtsunposen_Esc", the command operation
// "SunpoMoziHenko" and the guides' redraw.
void RegisterDimensionCommands(TcadBox& box);

}  // namespace kelvo
