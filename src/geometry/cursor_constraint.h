// Cursor direction constraints: snapping the direction from a base point to angle steps, to
// fifteen-degree windows or to the axes of a reference direction.
#pragma once

#include "geometry/geometry_records.h"

#include <cstdint>

namespace kelvo {

// The direction to the cursor snapped to base angle + n * step (a half step rounds up); with
// length 0 the cursor projected on that direction, otherwise the point at that length. A step
// of 0 returns the cursor.
Tpointdbl ConstrainToAngleStep(double x0, double y0, double cx, double cy, double baseAngle,
                               double step, double length);
// The same, with a step of 0 taken as 1e-5 degrees.
Tpointdbl ConstrainToAngleStep2(double x0, double y0, double cx, double cy, double baseAngle,
                                double step, double length);
// Mode 0 free, 1 fifteen-degree windows, 2 the axes of the reference direction R. A cursor within
// 1e-4 of the base in both axes gives the base; any other mode gives the cursor.
Tpointdbl ConstrainDirection(uint8_t mode, double x0, double y0, double cx, double cy, double R);

}  // namespace kelvo
