// The circle through three points, by the crossing of two perpendicular bisectors.
#pragma once

#include "geometry/geometry_records.h"

namespace kelvo {

// A circle found from points: centre and radius; `found` false for the failure result.
struct CircleOfPoints {
  Tpointdbl centre;
  double r = 0;
  bool found = false;
};

// The circle through p1, p2 and p3. No circle exists when p1 and p3, p2 and p3, or p1 and p2 agree
// within `tolerance` in x and in y, or when the bisectors are parallel (determinant exactly 0);
// then `failure` is returned as given. The radius is measured to p3.
CircleOfPoints CircleThroughThreePoints(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3, double tolerance,
                                        const CircleOfPoints& failure = {});

}  // namespace kelvo
