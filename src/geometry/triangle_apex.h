// The apex of a triangle built on a base from its two base angles, with its mirror image.
#pragma once

#include "geometry/geometry_records.h"

namespace kelvo {

// (x1, y1) of `out` becomes the apex (left of the base direction for positive angles), (x2, y2)
// its mirror image in the base line. False, with `out` untouched, when the angles add up to 180
// or more or the two sides are parallel: an apex may well lie at the origin, so no point value
// can stand for "none".
bool TriangleApexPoints(double x1, double y1, double x2, double y2, double angle1, double angle2,
                        TpointDblDbl& out);

}  // namespace kelvo
