// The circle kind of the continuous drawing: per step a two-point circle, or a circle of a set
// radius through the step's start towards its end, repeated as concentric circles.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {

Tpointdbl OctantOffset(int q, double R) {
  switch (q) {
    case 1: return {R * std::cos(kPi / 4), R * std::sin(kPi / 4)};
    case 2: return {0, R};
    case 3: return {R * std::cos(3 * kPi / 4), R * std::sin(3 * kPi / 4)};
    case 4: return {-R, 0};
    case 5: return {R * std::cos(5 * kPi / 4), R * std::sin(5 * kPi / 4)};
    case 6: return {0, -R};
    case 7: return {R * std::cos(7 * kPi / 4), R * std::sin(7 * kPi / 4)};
    default: return {R, 0};
  }
}

void TRenzokuSenobj::StepCircles(const Tpointdbl& P, const Tpointdbl& Q, int n, TRFigure& out) const {
  Tpointdbl centre;
  double radius = 0;
  if (FValues.Kado_R < 1e-4) {
    centre = {P.x + (Q.x - P.x) / 2, P.y + (Q.y - P.y) / 2};
    radius = PointDistance(P.x, P.y, Q.x, Q.y) / 2;
  } else {
    radius = FValues.Kado_R / Scale;
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    // Near the start on both axes the circle is centred on it; otherwise it passes through it.
    const Tpointdbl o =
        radius > std::fabs(dx) && radius > std::fabs(dy) ? Tpointdbl{} : OctantOffset(Octant(AngleOfVector(0, 0, dx, dy)), radius);
    centre = {P.x + o.x, P.y + o.y};
  }
  for (int j = 1; j <= n; ++j) out.push_back(FigureCircle(centre, radius * j / n));
}

void TRenzokuSenobj::En_Keisan(double end_x, double end_y) {
  const Tpointdbl C{end_x, end_y};
  const Tpointdbl Pk = Point(kazu);
  if (PointDistance(Pk.x, Pk.y, C.x, C.y) < 1e-4) return;
  const int n = FValues.Tazyu_Kazu;
  if (TooManyParts(n)) return;
  FSenData.clear();
  for (int32_t i = 2; i <= kazu; ++i) StepCircles(Point(i - 1), Point(i), n, FSenData);
  if (kazu >= 2) KaidanHozonKazu = static_cast<int32_t>(FSenData.size());
  FLast_point = C;
  StepCircles(Pk, C, n, FSenData);
}

}  // namespace kelvo
