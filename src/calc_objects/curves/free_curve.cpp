// The point list of curves and polygons and the closed polygon through the points.
#include "calc_objects/curves/free_curve.h"

#include "settings/program_settings.h"

namespace kelvo {

Rdata FreeCurveLine(const Tpointdbl& a, const Tpointdbl& b) {
  Rdata d{};
  d.ztyp = DrSen;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
  return d;
}

Rdata FreeCurveArc(const Tpointdbl& centre, double r, double kaisikaku, double syurokaku) {
  Rdata d{};
  d.ztyp = Dren;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  d.ex1 = centre.x, d.ey1 = centre.y, d.r = r;
  d.kaisikaku = kaisikaku, d.syurokaku = syurokaku;
  // Flattening 1 makes the figure a circle, so r holds in every direction.
  d.henpei = 1;
  return d;
}

void TSupuLineobj::Add(double _x1, double _y1) {
  // The filler entry makes a point's index equal its number, so Sp_X[kazu] is the last point; both
  // lists must grow and shrink together with kazu.
  if (Sp_X.empty()) {
    Sp_X.assign(1, 0.0);
    Sp_Y.assign(1, 0.0);
    kazu = 0;
  }
  ++kazu;
  Sp_X.push_back(_x1);
  Sp_Y.push_back(_y1);
}

void TSupuLineobj::Back() {
  // Going through Cls also removes filler entry 0, so the next Add starts afresh, and it covers an
  // empty list. Above one point, SenHozonData keeps the earlier result until the next calculation.
  if (kazu <= 1) {
    Cls();
    return;
  }
  --kazu;
  Sp_X.pop_back();
  Sp_Y.pop_back();
}

void TSupuLineobj::Cls() {
  SenHozonData.clear();
  Sp_X.clear();
  Sp_Y.clear();
  kazu = 0;
}

double CloudRatio(double index) {
  // Written as a negated range test so that NaN also falls back to 4, which gives the ratio 0.3.
  if (!(index >= 0 && index <= 8)) index = 4;
  return 0.1 + 0.05 * index;
}

void TSupuLineobj::Keisan(int32_t _bunkatu, uint8_t _type, double _Wariai, int32_t Kumo_wariNo) {
  Sb_Type = _type;
  const int32_t kumo = Kumo_wariNo;
  switch (_type) {
    case 0: case 2: case 6: case 7:
      // SplineCurve receives only the type, so the division count has to be stored before the
      // call.
      Bunkatu = _bunkatu;
      SplineCurve(_type);
      break;
    case 1: case 3: case 8: BezierCurve(_type, _bunkatu, 0); break;
    case 4: BezierCurve(_type, _bunkatu, CloudRatio(_Wariai == 0 ? kumo : _Wariai)); break;
    case 5: BezierCurve(_type, _bunkatu, CloudRatio(kumo)); break;
    case 9: BSplineCurve(); break;
    default: break;  // no such curve: the last result stays
  }
}

void TSupuLineobj::TakakuKeisan() {
  SenHozonData.clear();
  if (kazu <= 0) return;
  const int32_t n = kazu;
  SenHozonData.reserve(static_cast<size_t>(n) + 1);
  // Entry 0 keeps the sides numbered from 1. Three points give four entries: this one, then sides
  // 1-2, 2-3 and 3-1. A single point gives this one and a side of no length from the point to
  // itself.
  SenHozonData.push_back(FreeCurveLine({0, 0}, {Sp_X[1], Sp_Y[1]}));
  for (int32_t i = 1; i < n; ++i)
    SenHozonData.push_back(FreeCurveLine({Sp_X[i], Sp_Y[i]}, {Sp_X[i + 1], Sp_Y[i + 1]}));
  SenHozonData.push_back(FreeCurveLine({Sp_X[n], Sp_Y[n]}, {Sp_X[1], Sp_Y[1]}));
}

}  // namespace kelvo
