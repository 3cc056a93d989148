// Arc points at equal direction steps.
#include "calc_objects/curves/arc_steps.h"

#include "geometry/arc_ellipse.h"

#include <cmath>

namespace kelvo {

bool ArcToPointsByAngle(std::span<Tpointdbl> points, int32_t n, double cx, double cy, double r, double flattening,
                        double start, double end, double tilt) {
  const bool whole = std::fabs(end - start) < 0.1;
  if (n < 0 || points.size() < static_cast<size_t>(n) + 1) return whole;
  const double sweep = end > start ? end - start : std::fabs(end + 360 - start);
  const bool fromZero = sweep == 0;
  const double step = n == 0 ? 0.0 : fromZero ? 360.0 / n : sweep / n;
  for (int32_t i = 0; i <= n; ++i) {
    const double a = fromZero ? i * step : start + i * step;
    EllipsePointAtAngle(a, tilt, r, r * flattening, cx, cy, points[static_cast<size_t>(i)].x,
                        points[static_cast<size_t>(i)].y);
  }
  return whole;
}

}  // namespace kelvo
