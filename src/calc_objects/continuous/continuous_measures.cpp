// The measuring kinds of the continuous drawing: a box size (along and across the axis) or a
// distance taken from the drawing with two clicks and left in the settings, where the panel that
// asked for it reads it after the second click. The rubber band is the step and, for a box, the
// other diagonal of its axis box.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {
namespace {

constexpr double kBoxStep = 1e-4;
constexpr double kFineBoxStep = 1e-5;
constexpr double kDistanceStep = 1e-5;

}  // namespace

void TRenzokuSenobj::SokuteiBox_Keisan(double end_x, double end_y, double _kakudo) {
  MeasureBox(end_x, end_y, _kakudo, kBoxStep);
}

void TRenzokuSenobj::SokuteiBox2_Keisan(double end_x, double end_y, double _kakudo) {
  MeasureBox(end_x, end_y, _kakudo, kFineBoxStep);
}

void TRenzokuSenobj::MeasureBox(double end_x, double end_y, double _kakudo, double step) {
  const Tpointdbl C{end_x, end_y};
  const Tpointdbl Pk = Point(kazu);
  if (PointDistance(Pk.x, Pk.y, C.x, C.y) < step) return;
  // The step and the other diagonal of its axis box.
  const auto band = [&](const Tpointdbl& P, const Tpointdbl& Q, Tpointdbl& c1, Tpointdbl& c2) {
    c1 = c2 = P;
    RectOtherCorners(P.x, P.y, Q.x, Q.y, _kakudo, c1.x, c1.y, c2.x, c2.y);
    FSenData.push_back(FigureLine(P, Q));
    FSenData.push_back(FigureLine(c1, c2));
  };
  Tpointdbl c1, c2;
  FSenData.clear();
  if (kazu == 1) {
    FLast_point = C;
    band(Pk, C, c1, c2);
    Measured.HWaku_H = PointDistance(Pk.x, Pk.y, c2.x, c2.y);
    Measured.HWaku_B = PointDistance(Pk.x, Pk.y, c1.x, c1.y);
    return;
  }
  for (int32_t i = 2; i <= kazu; ++i) band(Point(i - 1), Point(i), c1, c2);
  KaidanHozonKazu = 2 * (kazu - 1);
  FLast_point = C;
  band(Pk, C, c1, c2);
}

void TRenzokuSenobj::SokuteiSen_Keisan(double end_x, double end_y) {
  const Tpointdbl C{end_x, end_y};
  const Tpointdbl Pk = Point(kazu);
  if (PointDistance(Pk.x, Pk.y, C.x, C.y) < kDistanceStep || kazu != 1) return;
  FLast_point = C;
  const double d = PointDistance(Pk.x, Pk.y, C.x, C.y);
  Measured.HWaku_B = d;
  Measured.W = d * Scale;
  FSenData.assign(1, FigureLine(Pk, C));
}

}  // namespace kelvo
