// Parallel offsets of a line.
#include "geometry/parallel_offset.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {
namespace {

// Lines shorter than 1e-4 in both axes are not offset at all.
inline bool Degenerate(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < 1e-4 && std::fabs(y2 - y1) < 1e-4;
}

TpointDblDbl Shifted(double x1, double y1, double x2, double y2, double d) {
  // Keeps a zero length out of the divisions below; such a line comes back unmoved whatever d is,
  // so its left and right parallels coincide.
  if (Degenerate(x1, y1, x2, y2)) return {x1, y1, x2, y2};
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  // (-dy, dx) / len is the unit normal to the left: (0, 0)-(3, 4) with d = 5 has len 5 and shifts
  // by (-4, 3), giving (-4, 3)-(-1, 7).
  const double ox = d * -dy / len;
  const double oy = d * dx / len;
  return {x1 + ox, y1 + oy, x2 + ox, y2 + oy};
}

inline TpointDblDbl Left(double x1, double y1, double x2, double y2, double d) {
  return Shifted(x1, y1, x2, y2, d);
}
inline TpointDblDbl Right(double x1, double y1, double x2, double y2, double d) {
  // Negating d flips the normal, so a negative d passed in swaps the two sides.
  return Shifted(x1, y1, x2, y2, -d);
}

// Distance from (px, py) to its foot on the infinite line through the parallel's ends.
double FootDistance(const TpointDblDbl& l, double px, double py) {
  // Starting the foot at the point makes the distance 0 if PerpendicularFoot fails and leaves it
  // untouched.
  double fx = px, fy = py;
  PerpendicularFoot(l.x1, l.y1, l.x2, l.y2, px, py, fx, fy);
  return PointDistance(px, py, fx, fy);
}

}  // namespace

TpointDblDbl OffsetLineToSide(uint8_t side, double x1, double y1, double x2, double y2, double d) {
  // A side of 2 goes right here but left in OffsetLineToSide2.
  return side == 1 ? Left(x1, y1, x2, y2, d) : Right(x1, y1, x2, y2, d);
}

TpointDblDbl OffsetLineToSide2(uint8_t side, double x1, double y1, double x2, double y2, double d) {
  if (d == 0.0) return {x1, y1, x2, y2};
  return side != 0 ? Left(x1, y1, x2, y2, d) : Right(x1, y1, x2, y2, d);
}

TpointDblDbl ParallelLineTowardPoint(double x1, double y1, double x2, double y2, double px,
                                     double py, double d) {
  const TpointDblDbl a = Left(x1, y1, x2, y2, d);
  const TpointDblDbl b = Right(x1, y1, x2, y2, d);
  return FootDistance(a, px, py) <= FootDistance(b, px, py) ? a : b;
}

TpointDblDbl ParallelLineNearOrFar(bool nearer, double x1, double y1, double x2, double y2,
                                   double px, double py, double d) {
  const TpointDblDbl a = Left(x1, y1, x2, y2, d);
  const TpointDblDbl b = Right(x1, y1, x2, y2, d);
  const double da = FootDistance(a, px, py);
  const double db = FootDistance(b, px, py);
  // Both comparisons are strict, so a point on the line itself, equally far from both, gets a
  // whether nearer is set or not.
  if (nearer) return db < da ? b : a;
  return da < db ? b : a;
}

}  // namespace kelvo
