// The tangent calculation objects: from a point to a circle, between two circles, and at a
// position or in a direction.
#include "calc_objects/curves/tangent_lines.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

Renkodata CircleOf(const Rdata& d) {
  Renkodata c;
  c.x = d.ex1;
  c.y = d.ey1;
  c.r = d.r;
  c.henpei = d.henpei;
  c.kaisikaku = d.kaisikaku;
  c.syurokaku = d.syurokaku;
  c.katamuki = d.katamuki;
  return c;
}

// The intersection routine's own "no point" answer.
bool NoFirstPoint(const TpointDblDbl& p) { return p.x1 < -8000 && p.y1 < -8000; }

// A margin for comparing lengths of the size `scale`: a point computed on a circle may land a
// rounding error inside it.
double Slack(double scale) { return 1e-9 * std::max(1.0, std::fabs(scale)); }

}  // namespace

TSesenTenenobj::TSesenTenenobj(double _px, double _py, double _tx, double _ty, const Rdata& _Ddata) {
  EnHan = _Ddata.ztyp == Dren;
  if (!EnHan) return;
  Kizyunendata = CircleOf(_Ddata);
  px = _px, py = _py;
  tx = _tx, ty = _ty;
}

TpointDblDbl TSesenTenenobj::TouchingPoints() {
  ex = (tx + Kizyunendata.x) / 2;
  ey = (ty + Kizyunendata.y) / 2;
  er = PointDistance(ex, ey, tx, ty);
  return CircleCircleIntersection(Kizyunendata.x, Kizyunendata.y, Kizyunendata.r, ex, ey, er);
}

bool TSesenTenenobj::Hantei() {
  if (!EnHan) return false;
  if (NoFirstPoint(TouchingPoints())) return false;
  // From a point inside the circle no line touches it; the intersection routine would still
  // answer with two points off the circle.
  const double d = PointDistance(tx, ty, Kizyunendata.x, Kizyunendata.y);
  return d >= std::fabs(Kizyunendata.r) - Slack(Kizyunendata.r + d);
}

void TSesenTenenobj::Keisan() {
  const TpointDblDbl p = TouchingPoints();
  FSe_x1 = tx;
  FSe_y1 = ty;
  const bool first = PointDistance(px, py, p.x1, p.y1) < PointDistance(px, py, p.x2, p.y2);
  FSe_x2 = first ? p.x1 : p.x2;
  FSe_y2 = first ? p.y1 : p.y2;
}

TSesEnEnenobj::TSesEnEnenobj(double _px1, double _py1, double _px2, double _py2, const Rdata& _Ddata1,
                             const Rdata& _Ddata2) {
  EnHan = _Ddata1.ztyp == Dren && _Ddata2.ztyp == Dren;
  if (!EnHan) return;
  if (_Ddata2.r >= _Ddata1.r) {
    px1 = _px1, py1 = _py1, px2 = _px2, py2 = _py2;
    Kizyunendata1 = CircleOf(_Ddata1);
    Kizyunendata2 = CircleOf(_Ddata2);
  } else {
    px1 = _px2, py1 = _py2, px2 = _px1, py2 = _py1;
    Kizyunendata1 = CircleOf(_Ddata2);
    Kizyunendata2 = CircleOf(_Ddata1);
  }
}

void TSesEnEnenobj::Midpoint() {
  ex = (Kizyunendata1.x + Kizyunendata2.x) / 2;
  ey = (Kizyunendata1.y + Kizyunendata2.y) / 2;
  er = PointDistance(ex, ey, Kizyunendata1.x, Kizyunendata1.y);
}

// The outer tangents when the picks' directions from their centres differ by at most 90 degrees,
// taken plainly between values in [0, 360).
bool TSesEnEnenobj::OuterKind() const {
  const double a1 = AngleOfVector(Kizyunendata1.x, Kizyunendata1.y, px1, py1);
  const double a2 = AngleOfVector(Kizyunendata2.x, Kizyunendata2.y, px2, py2);
  return std::fabs(a1 - a2) <= 90;
}

bool TSesEnEnenobj::Hantei() {
  if (!EnHan) return false;
  Midpoint();
  const Renkodata& c1 = Kizyunendata1;
  const Renkodata& c2 = Kizyunendata2;
  if (NoFirstPoint(CircleCircleIntersection(c2.x, c2.y, c2.r - c1.r, ex, ey, er))) return false;
  // The intersection routine answers also where no common tangent exists, with a segment that
  // touches neither circle: refuse those cases.
  const double d = PointDistance(c1.x, c1.y, c2.x, c2.y);
  const double slack = Slack(c2.r + d);
  if (d <= slack && std::fabs(c2.r - c1.r) <= slack) return false;  // one circle picked twice
  if (OuterKind()) return d >= c2.r - c1.r - slack;  // not lying inside the other
  return d > c1.r + c2.r + slack;                    // apart, neither meeting nor overlapping
}

void TSesEnEnenobj::Keisan() {
  Midpoint();
  const Renkodata& c1 = Kizyunendata1;
  const Renkodata& c2 = Kizyunendata2;
  const Tpointdbl K1{c1.x, c1.y}, K2{c2.x, c2.y};
  TpointDblDbl t1, t2;  // the two tangents of the chosen kind, from circle 1 to circle 2
  const auto tangent = [&](double a1, double a2) {
    const Tpointdbl s = PointOnCircleAt(a1, K1, c1.r), e = PointOnCircleAt(a2, K2, c2.r);
    return TpointDblDbl{s.x, s.y, e.x, e.y};
  };
  if (OuterKind()) {
    double th1, th2;
    if (std::fabs(c1.r - c2.r) < 0.0001) {
      const double a = AngleOfVector(ex, ey, K2.x, K2.y);
      th1 = NormalizeAngle(a + 90);
      th2 = NormalizeAngle(a + 270);
    } else {
      const TpointDblDbl p = CircleCircleIntersection(K2.x, K2.y, c2.r - c1.r, ex, ey, er);
      th1 = AngleOfVector(K2.x, K2.y, p.x1, p.y1);
      th2 = AngleOfVector(K2.x, K2.y, p.x2, p.y2);
    }
    t1 = tangent(th1, th1);
    t2 = tangent(th2, th2);
  } else {
    const TpointDblDbl q = CircleCircleIntersection(K2.x, K2.y, c1.r + c2.r, ex, ey, er);
    const double ph1 = AngleOfVector(K2.x, K2.y, q.x1, q.y1);
    const double ph2 = AngleOfVector(K2.x, K2.y, q.x2, q.y2);
    t1 = tangent(NormalizeAngle(ph1 + 180), ph1);
    t2 = tangent(NormalizeAngle(ph2 + 180), ph2);
  }
  const bool second = PointDistance(px1, py1, t2.x1, t2.y1) < PointDistance(px1, py1, t1.x1, t1.y1);
  const TpointDblDbl& t = second ? t2 : t1;
  FSe_x1 = t.x1;
  FSe_y1 = t.y1;
  FSe_x2 = t.x2;
  FSe_y2 = t.y2;
}

TSesSenEnSiteiobj::TSesSenEnSiteiobj(double _px1, double _py1, const Rdata& _Ddata) : EData(_Ddata) {
  _Enkaku = AngleOfVector(EData.ex1, EData.ey1, _px1, _py1);
  const Tpointdbl p = PointOnCircleAt(_Enkaku, {EData.ex1, EData.ey1}, EData.r);
  px1 = p.x;
  py1 = p.y;
}

void TSesSenEnSiteiobj::Keisan(double _Dstart_x, double _Dstart_y, double _Dold_x, double _Dold_y,
                               double _KakuSitei, bool _Sitei) {
  const Tpointdbl K{EData.ex1, EData.ey1};
  Tpointdbl L1{px1, py1}, L2;
  if (!_Sitei) {
    L2 = TurnAbout(NormalizeAngle(_Enkaku + 90), L1, {L1.x + 10, L1.y});
  } else {
    const double a = NormalizeAngle(_KakuSitei);
    const Tpointdbl T = L1;
    const Tpointdbl L0 = TurnAbout(a, T, {T.x + 20, T.y});
    Tpointdbl F = K;
    PerpendicularFoot(T.x, T.y, L0.x, L0.y, K.x, K.y, F.x, F.y);
    // A position on the diameter in the given direction puts the foot on the centre, where the
    // direction to it means nothing; the tangent a quarter turn on touches the circle.
    const double b = PointDistance(K.x, K.y, F.x, F.y) <= Slack(EData.r) ? NormalizeAngle(a + 90)
                                                                          : AngleOfVector(K.x, K.y, F.x, F.y);
    L1 = PointOnCircleAt(b, K, EData.r);
    L2 = TurnAbout(a, L1, {L1.x + 20, L1.y});
  }
  FSe_x1 = _Dstart_x, FSe_y1 = _Dstart_y, FSe_x2 = _Dold_x, FSe_y2 = _Dold_y;
  PerpendicularFoot(L1.x, L1.y, L2.x, L2.y, _Dstart_x, _Dstart_y, FSe_x1, FSe_y1);
  PerpendicularFoot(L1.x, L1.y, L2.x, L2.y, _Dold_x, _Dold_y, FSe_x2, FSe_y2);
}

}  // namespace kelvo
