// The chain of arcs through three points each, with its step back.
#include "calc_objects/continuous/continuous_arcs.h"

#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"

namespace kelvo {

bool TRenzokuKoobj::Keisan(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3) {
  const Tpointdbl A{_x1, _y1}, B{_x2, _y2}, C{_x3, _y3};
  const CircleOfPoints c = CircleThroughThreePoints(A, B, C, 0.01);
  if (!c.found || c.r == 0) return false;
  const auto dir = [&c](const Tpointdbl& p) { return WrapAngle360Once(AngleOfVector(c.centre.x, c.centre.y, p.x, p.y)); };
  const double aA = dir(A), aB = dir(B), aC = dir(C);
  // The counter-clockwise arc that passes B: from A to C, or from C to A.
  bool fromA;
  if (aA <= aB && aB <= aC) fromA = true;
  else if (aC <= aB && aB <= aA) fromA = false;
  else if (aB >= aA && aB >= aC) fromA = aA >= aC;
  else if (aB < aA && aB < aC) fromA = aA >= aC;
  else fromA = false;
  Rdata d{};
  d.ztyp = Dren;
  d.ex1 = c.centre.x, d.ey1 = c.centre.y, d.r = c.r;
  d.kaisikaku = fromA ? aA : aC;
  d.syurokaku = fromA ? aC : aA;
  d.henpei = 1.0;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  EnData = d;
  return true;
}

// Keisan runs first, so a failure leaves both lists and kazu untouched; the three must change
// together because Back takes one entry off each.
bool TRenzokuKoobj::Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3) {
  if (!Keisan(_x1, _y1, _x2, _y2, _x3, _y3)) return false;
  PointData.push_back({{_x1, _y1}, {_x2, _y2}});
  EnHozonData.push_back(EnData);
  ++kazu;
  return true;
}

void TRenzokuKoobj::Back() {
  // pop_back on an empty vector is undefined, so an empty chain takes this way out.
  if (kazu <= 0) {
    Cls();
    return;
  }
  EnHozonData.pop_back();
  PointData.pop_back();
  --kazu;
}

void TRenzokuKoobj::Cls() {
  EnHozonData.clear();
  PointData.clear();
  kazu = 0;
}

}  // namespace kelvo
