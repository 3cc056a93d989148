// The two circle point objects: the sector point of a circle and the reference point of a
// circle or ellipse being placed.
#include "calc_objects/curves/circle_points.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

TEn4obj::TEn4obj(const Rdata& _endata) : Fendata(_endata) {
  // Angles 0 and 360 differ by exactly 360 and 90 and 90 by 0, so both count as whole; 0 and
  // 359.99 make a partial arc.
  const double d = std::fabs(Fendata.syurokaku - Fendata.kaisikaku);
  FEnko_han = !(d < 1e-5 || d == 360.0);
}

void TEn4obj::Keisan(double _Dstart_x, double _Dstart_y, bool ko_han) {
  if (ko_han && FEnko_han) {
    Keisan2(_Dstart_x, _Dstart_y);
    return;
  }
  const double cx = Fendata.ex1, cy = Fendata.ey1, r = Fendata.r;
  double a = std::atan2(_Dstart_y - cy, _Dstart_x - cx) * kRadToDeg;
  // atan2 gives -180 to 180, while the sectors below are laid out from 0 to 360: a cursor at -30
  // becomes 330 and takes the 315 degree point.
  if (a < 0) a += 360;
  // The diagonal points turn (r, 0) by the quarter-pi multiples; the axis points add r alone.
  const auto diagonal = [&](double theta) {
    fx1 = cx + r * std::cos(theta) - 0 * std::sin(theta);
    fy1 = cy + r * std::sin(theta) + 0 * std::cos(theta);
  };
  if (a >= 22.5 && a < 67.5) diagonal(0.7853981633974483);
  else if (a >= 67.5 && a < 112.5) fx1 = cx, fy1 = cy + r;
  else if (a >= 112.5 && a < 157.5) diagonal(2.356194490192345);
  else if (a >= 157.5 && a < 202.5) fx1 = cx - r, fy1 = cy;
  else if (a >= 202.5 && a < 247.5) diagonal(3.9269908169872414);
  else if (a >= 247.5 && a < 292.5) fx1 = cx, fy1 = cy - r;
  else if (a >= 292.5 && a < 337.5) diagonal(5.497787143782138);
  else fx1 = cx + r, fy1 = cy;
}

void TEn4obj::Keisan2(double, double) {
  fx1 = Fendata.ex1;
  fy1 = Fendata.ey1;
}

void TEnKitenobj::KitenHen(double _ex1, double _ey1, double _er, double _henpei, double _katamuki, uint8_t _Kiten) {
  // Indexed by _Kiten; entry 0 is a filler, because reference 0 returns the centre before the
  // table is read.
  static constexpr double kTheta[9] = {0, 270, 315, 0, 45, 90, 135, 180, 225};
  if (_Kiten == 0) {
    x1 = _ex1;
    y1 = _ey1;
    return;
  }
  // Keeps the table index in range.
  if (_Kiten > 8) return;
  const double t = NormalizeAngle(kTheta[_Kiten]) * kDegToRad;
  // The angle is the ellipse's parameter, not the direction seen from the centre, and the tilt is
  // applied after the flattening. With _er 10, _henpei 0.5 and _Kiten 5 (90 degrees) the offset is
  // (0, 5); a tilt of 90 then turns it to (-5, 0).
  double dx = _er * std::cos(t);
  double dy = (_er * _henpei) * std::sin(t);
  if (std::fabs(_katamuki) > 1e-4) {
    const double k = _katamuki * kDegToRad;
    const double rx = dx * std::cos(k) - dy * std::sin(k);
    const double ry = dx * std::sin(k) + dy * std::cos(k);
    dx = rx;
    dy = ry;
  }
  x1 = _ex1 + dx;
  y1 = _ey1 + dy;
}

}  // namespace kelvo
