// The point list of curves and polygons and the closed polygon through the points.
#include "calc_objects/free_curve.h"

namespace kelvo {

namespace {

// A result line with the placeholder attributes the consumers replace by their own.
Rdata ResultLine(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1;
  d.col = 1;
  d.glp = 1;
  d.lay = 1;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  return d;
}

}  // namespace

void TSupuLineobj::Add(double _x1, double _y1) {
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

void TSupuLineobj::TakakuKeisan() {
  SenHozonData.clear();
  if (kazu <= 0) return;
  const int32_t n = kazu;
  SenHozonData.reserve(static_cast<size_t>(n) + 1);
  SenHozonData.push_back(ResultLine(0, 0, Sp_X[1], Sp_Y[1]));
  for (int32_t i = 1; i < n; ++i)
    SenHozonData.push_back(ResultLine(Sp_X[i], Sp_Y[i], Sp_X[i + 1], Sp_Y[i + 1]));
  SenHozonData.push_back(ResultLine(Sp_X[n], Sp_Y[n], Sp_X[1], Sp_Y[1]));
}

}  // namespace kelvo
