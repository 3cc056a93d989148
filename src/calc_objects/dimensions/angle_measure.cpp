#include "calc_objects/dimensions/angle_measure.h"

#include "geometry/point_angle.h"

namespace kelvo {

void TKakuSokuteiobj::HanHantei(double a1, double a3) {
  double d = a1 - a3;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  if (d >= 0 && d <= 4) {
    FHan = false;
  } else if (d >= -4 && d < 0) {
    FHan = true;
  }
}

void TKakuSokuteiobj::Keisan(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3,
                             bool _han) {
  FHan = _han;
  const double a1 = AngleOfVector(_x1, _y1, _x2, _y2);
  const double a3 = AngleOfVector(_x1, _y1, _x3, _y3);
  HanHantei(a1, a3);

  Rdata arc;
  arc.ztyp = Dren;
  arc.ex1 = _x1;
  arc.ey1 = _y1;
  arc.r = PointDistance(_x1, _y1, _x2, _y2);
  arc.henpei = 1.0;
  arc.katamuki = 0;
  arc.typ = arc.col = arc.glp = arc.lay = 1;
  // The arc shows the direction the caller measured in for this call.
  arc.kaisikaku = _han ? a1 : a3;
  arc.syurokaku = _han ? a3 : a1;
  FEnData = arc;

  double sweep = arc.syurokaku - arc.kaisikaku;
  if (sweep < 0) sweep += 360;
  // The sign goes with the arc shown: in the call that switches FHan the arc still follows _han,
  // and a value of the other sign would contradict it (-358 beside an arc of 358). The switched
  // direction takes effect in both from the next call.
  FKakudokeka = _han ? sweep : -sweep;
}

}  // namespace kelvo
