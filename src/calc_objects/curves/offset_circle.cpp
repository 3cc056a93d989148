// The offset of a circle, arc or ellipse.
#include "calc_objects/curves/offset_circle.h"

#include "calc_objects/calc_support.h"
#include "geometry/point_angle.h"

namespace kelvo {

TFukuenobj::TFukuenobj(double _ax, double _ay, double _ar, double _henpei, double _kaisikaku,
                       double _syurokaku, double _katamuki) {
  FKizyunendata.x = _ax;
  FKizyunendata.y = _ay;
  FKizyunendata.r = _ar;
  FKizyunendata.henpei = _henpei;
  FKizyunendata.kaisikaku = _kaisikaku;
  FKizyunendata.syurokaku = _syurokaku;
  FKizyunendata.katamuki = _katamuki;
}

void TFukuenobj::EnKeisan(double _mx, double _my, double _whaba) {
  const Renkodata& ref = FKizyunendata;
  // The side test uses the circle of radius r whatever the flattening; an ellipse keeps its
  // flattening, so the result is a similar ellipse on the same centre.
  const double d = PointDistance(_mx, _my, ref.x, ref.y);
  const bool inside = ref.r > d && d > 0;
  Renkodata result = ref;
  result.r = inside ? ref.r - _whaba : ref.r + _whaba;
  FKekaOK = result.r > 0 && calc_detail::Finite(result);
  Fkekaendata = FKekaOK ? result : Renkodata{};
}

}  // namespace kelvo
