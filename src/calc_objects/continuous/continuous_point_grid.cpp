// The point grid of the continuous drawing: the rectangle between the picked point and the
// cursor filled with points at a column and row pitch, regular or staggered, along the drawing's
// own axes. The grid grows from the picked point toward the cursor.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {

constexpr double kSmallestPitch = 0.05;  // paper mm

void AppendPoint(TRFigure& out, double x, double y) {
  RFigureElement e;
  e.ztyp = kFigurePoint;
  e.sen.x1 = x;
  e.sen.y1 = y;
  out.push_back(e);
}

}  // namespace

void TRenzokuSenobj::TenKoushi_Keisan(double end_x, double end_y) {
  const Tpointdbl A = Point(kazu);
  if (PointDistance(end_x, end_y, A.x, A.y) < 0.0001) return;
  const ContinuousAidSettings& aid = FAids;
  const double pX = aid.Ten_HabaPitch, pY = aid.Ten_TakaPitch;
  const bool stagger = aid.Ten_Chidori == 1;
  if (pX / Scale < kSmallestPitch || pY / Scale < kSmallestPitch || kazu > 1) return;
  const Tpointdbl B{end_x, end_y};
  Tpointdbl c1 = A, c2 = A;
  RectOtherCorners(A.x, A.y, B.x, B.y, 0, c1.x, c1.y, c2.x, c2.y);
  const double w = PointDistance(A.x, A.y, c1.x, c1.y) * Scale;
  const double h = PointDistance(A.x, A.y, c2.x, c2.y) * Scale / 2;
  const double nx = std::trunc(w / pX), ny1 = std::trunc(h / pY), ny2 = std::trunc(2 * h / pY);
  // A pitch small against the rectangle would make more points than a figure may hold.
  if (TooManyParts((nx + 1) * ((stagger ? ny1 : ny2) + 1))) return;
  FLast_point = B;
  double phi = std::atan2(B.y - A.y, B.x - A.x) * kRadToDeg;
  if (phi < 0) phi += 360;
  const double sY = phi > 180 ? -pY : pY;
  const double sX = phi >= 90 && phi <= 270 ? -pX : pX;
  FSenData.clear();
  for (int i = 0; i <= nx; ++i) {
    const double x = c2.x + i * sX / Scale;
    if (!stagger) {
      AppendPoint(FSenData, x, A.y);
      for (int j = 1; j <= ny2; ++j) AppendPoint(FSenData, x, A.y + j * sY / Scale);
    } else if (i % 2 == 0) {
      AppendPoint(FSenData, x, A.y);
      for (int k = 1; k <= ny1; ++k) AppendPoint(FSenData, x, A.y + k * 2 * sY / Scale);
    } else {
      const double y0 = A.y + sY / Scale;
      AppendPoint(FSenData, x, y0);
      for (int k = 1; k <= ny1 - 1; ++k) AppendPoint(FSenData, x, y0 + k * 2 * sY / Scale);
    }
  }
}

}  // namespace kelvo
