// The apex of a triangle and its mirror image in the base.
#include "geometry/triangle_apex.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

namespace kelvo {

bool TriangleApexPoints(double x1, double y1, double x2, double y2, double angle1, double angle2,
                        TpointDblDbl& out) {
  if (angle1 + angle2 >= 180.0) return false;
  const double theta = AngleOfVector(x1, y1, x2, y2);
  const double back = NormalizeAngle(theta + 180.0);
  double p1x, p1y, p2x, p2y;
  PolarPoint(NormalizeAngle(theta + angle1), 10, x1, y1, p1x, p1y);
  PolarPoint(NormalizeAngle(back - angle2), 10, x2, y2, p2x, p2y);
  double ax, ay;
  if (!LineLineIntersection(x1, y1, p1x, p1y, x2, y2, p2x, p2y, ax, ay)) return false;
  // A base too short for a foot (but not of zero length) is a point: the apex is its own mirror.
  double fx = ax, fy = ay;
  PerpendicularFoot(x1, y1, x2, y2, ax, ay, fx, fy);
  out = {ax, ay, 2 * fx - ax, 2 * fy - ay};
  return true;
}

}  // namespace kelvo
