// The circle through three points, by the crossing of two perpendicular bisectors.
#include "geometry/three_point_circle.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

CircleOfPoints CircleThroughThreePoints(const Tpointdbl& p1, const Tpointdbl& p2, const Tpointdbl& p3, double tolerance,
                                        const CircleOfPoints& failure) {
  const auto same = [tolerance](const Tpointdbl& a, const Tpointdbl& b) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
  };
  if (same(p1, p3) || same(p2, p3) || same(p1, p2)) return failure;
  // Midpoints of the two chords and the directions of their perpendicular bisectors.
  const Tpointdbl m1{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  const Tpointdbl d1{p1.y - p2.y, p2.x - p1.x};
  const Tpointdbl m2{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  const Tpointdbl d2{p2.y - p3.y, p3.x - p2.x};
  const double det = d1.y * d2.x - d1.x * d2.y;
  if (det == 0.0) return failure;
  const double t = ((m2.y - m1.y) * d2.x - (m2.x - m1.x) * d2.y) / det;
  CircleOfPoints c;
  c.centre = {m1.x + t * d1.x, m1.y + t * d1.y};
  c.r = PointDistance(c.centre.x, c.centre.y, p3.x, p3.y);
  c.found = std::isfinite(c.r) && std::isfinite(c.centre.x) && std::isfinite(c.centre.y);
  return c.found ? c : failure;
}

}  // namespace kelvo
