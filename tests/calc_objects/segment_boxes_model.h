// The box and end tests the pair scans' structures promise, written plainly for the tests that compare
// them with a scan of every side or pair.
#pragma once

#include "geometry/geometry_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Each segment's partners after it whose boxes meet within `slack`, ascending, by a plain scan
// of every pair; `pairs` counts them all.
inline std::vector<std::vector<int32_t>> MeetingPartners(const std::vector<TpointDblDbl>& s, double slack,
                                                         size_t& pairs) {
  std::vector<std::vector<int32_t>> want(s.size());
  pairs = 0;
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t k = i + 1; k < s.size(); ++k)
      if (BoxesMeetWithin(s[i], s[k], slack)) want[i].push_back(static_cast<int32_t>(k)), ++pairs;
  return want;
}

// The segments above i with an end within `reach` of one of segment i's in x and in y (finite
// ends only), ascending: a scan of every pair.
inline std::vector<int32_t> EndsNearAbove(const std::vector<TpointDblDbl>& s, size_t i, double reach) {
  std::vector<int32_t> near;
  const double a[2][2] = {{s[i].x1, s[i].y1}, {s[i].x2, s[i].y2}};
  for (size_t k = i + 1; k < s.size(); ++k) {
    const double b[2][2] = {{s[k].x1, s[k].y1}, {s[k].x2, s[k].y2}};
    bool meet = false;
    for (const auto& p : a)
      for (const auto& q : b)
        meet |= std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(q[0]) && std::isfinite(q[1]) &&
                std::fabs(p[0] - q[0]) <= reach && std::fabs(p[1] - q[1]) <= reach;
    if (meet) near.push_back(static_cast<int32_t>(k));
  }
  return near;
}

}  // namespace kelvo::test
