// The box test the pair scans' structures promise, written plainly for the tests that compare
// them with a scan of every side or pair.
#pragma once

#include "geometry/geometry_records.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo::test {

inline bool AllFinite(const TpointDblDbl& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// The slack both structures promise: a billionth of the largest finite coordinate, at least 1.
inline double SlackOf(const std::vector<TpointDblDbl>& sides) {
  double most = 1;
  for (const TpointDblDbl& s : sides)
    if (AllFinite(s)) most = std::max({most, std::fabs(s.x1), std::fabs(s.y1), std::fabs(s.x2), std::fabs(s.y2)});
  return most * 1e-9;
}

// Boxes of a and b meet within the slack (on the high sides), or either has a NaN or infinite end.
inline bool BoxesMeetWithin(const TpointDblDbl& a, const TpointDblDbl& b, double slack) {
  if (!AllFinite(a) || !AllFinite(b)) return true;
  return std::max(a.x1, a.x2) + slack >= std::min(b.x1, b.x2) && std::max(b.x1, b.x2) + slack >= std::min(a.x1, a.x2) &&
         std::max(a.y1, a.y2) + slack >= std::min(b.y1, b.y2) && std::max(b.y1, b.y2) + slack >= std::min(a.y1, a.y2);
}

}  // namespace kelvo::test
