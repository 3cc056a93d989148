// The stretch (parametric) range selection: a range of two corners along the axis angle that
// selects what lies inside it and also every line crossing its boundary with one end inside,
// flagged for the stretch with that end last.
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

// Selects with the range (X1, Y1)-(X2, Y2) turned by Angle. A line with exactly one end inside
// is selected with its inside end made its second point and Pflg 1 (that end was the one nearer
// the range centre) or 2, and drawn with line type 3; selecting it again clears Pflg. Nothing is
// reset beforehand, and points are not filtered by colour.
void RangeSelectParametric(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle);

}  // namespace kelvo
