// Parallel offsets of a line: on a chosen side, toward a point, or the nearer or farther of the
// two parallels seen from a point. End 1 and end 2 of the result follow the input's ends.
#pragma once

#include "geometry/geometry_records.h"

#include <cstdint>

namespace kelvo {

// The left parallel (counter-clockwise side of end 1 -> end 2) when side = 1, else the right one.
TpointDblDbl OffsetLineToSide(uint8_t side, double x1, double y1, double x2, double y2, double d);
// The left parallel for any non-zero side, the right for 0; d = 0 returns the line itself.
TpointDblDbl OffsetLineToSide2(uint8_t side, double x1, double y1, double x2, double y2, double d);
// The parallel passing nearer to (px, py); a tie gives the left one.
TpointDblDbl ParallelLineTowardPoint(double x1, double y1, double x2, double y2, double px,
                                     double py, double d);
// The parallel nearer to (px, py) when `nearer`, else the farther one; a tie gives the left one.
TpointDblDbl ParallelLineNearOrFar(bool nearer, double x1, double y1, double x2, double y2,
                                   double px, double py, double d);

}  // namespace kelvo
