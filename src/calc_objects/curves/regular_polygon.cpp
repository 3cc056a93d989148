// The regular polygon generator.
#include "calc_objects/curves/regular_polygon.h"

#include "calc_objects/calc_records.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

void TTakakukeiobj::cls() { FTakData.clear(); }

void TTakakukeiobj::Keisan(int32_t _Kakusu, double _Dstart_x, double _Dstart_y, double _Dold_x, double _Dold_y,
                           double _r, double _katamuki, uint8_t _Sitei) {
  kakusu = _Kakusu >= 3 ? _Kakusu : 3;
  px1 = _Dstart_x, py1 = _Dstart_y;
  px2 = _Dold_x, py2 = _Dold_y;
  katamuki = _katamuki;
  r = _r;
  if (_Sitei >= 6) return;
  FTakData.clear();
  // The count comes from a typed box: beyond the bound of the other counted constructions it
  // would size the output without limit.
  if (kakusu > kMaxDivisionParts) return;

  const double n = kakusu;
  const double a = 360.0 / n;
  const double d = PointDistance(px1, py1, px2, py2);
  // The inscribed-circle distance over the cosine of the half angle, as a sine of its complement.
  const double inscribed = d * std::sin(1.5707963705062866) / std::sin((90 - 180 / n) * kDegToRad);
  const double tilted = 270 - a / 2 + katamuki;
  const double toward = AngleOfVector(px1, py1, px2, py2);
  double R = 0, s = 0;
  switch (_Sitei) {
    case 0: R = d, s = tilted; break;
    case 1: R = _r, s = tilted; break;
    case 2: R = _r * std::sin((180 - a) / 2 * kDegToRad) / std::sin(a * kDegToRad), s = tilted; break;
    case 3: R = inscribed, s = tilted; break;
    case 4: R = d, s = toward; break;
    default: R = inscribed, s = toward; break;
  }
  r = R;
  s = NormalizeAngle(s);
  const Tpointdbl centre{px1, py1};
  FTakData.resize(static_cast<size_t>(kakusu));
  const Tpointdbl first = PointOnCircleAt(s, centre, R);
  Tpointdbl from = first;
  for (int32_t i = 0; i < kakusu; ++i) {
    const Tpointdbl to = i + 1 < kakusu ? PointOnCircleAt(NormalizeAngle(s + a * (i + 1)), centre, R) : first;
    Rdata& line = FTakData[static_cast<size_t>(i)];
    line.x1 = from.x;
    line.y1 = from.y;
    line.x2 = to.x;
    line.y2 = to.y;
    from = to;
  }
}

}  // namespace kelvo
