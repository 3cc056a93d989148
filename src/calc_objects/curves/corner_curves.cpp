// Corners of the corner object that involve curves: a line with a circle, arc or ellipse, and
// two circles or arcs.
#include "calc_objects/corner.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/corner_support.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Whether the crossing direction x, seen against the pick direction p, becomes the end angle
// of the arc (counter-clockwise ahead of the pick) rather than its start angle.
bool CrossingIsEnd(double x, double p) { return (x > p && x - p <= 270) || (x <= p && p - x > 270); }

}  // namespace

// Moves the end angle of the arc to the crossing direction x when the crossing lies
// counter-clockwise ahead of the pick direction p, else the start angle; the tilt is taken off
// the stored angle. False when the arc would close into what reads as the whole figure (its
// angles within `wholeTol`) or stops being a number.
bool Ttremingobj::MoveArcAngle(Renkodata& arc, double x, double p, double wholeTol) {
  if (CrossingIsEnd(x, p))
    arc.syurokaku = WrapAngle(x - arc.katamuki);
  else
    arc.kaisikaku = WrapAngle(x - arc.katamuki);
  return calc_detail::Finite(arc) &&
         !(std::fabs(WrapAngle(arc.syurokaku) - WrapAngle(arc.kaisikaku)) < wholeTol);
}

void Ttremingobj::KeisanSenEn() {
  const Results saved = Save();
  const RSendata& line = sendata[0];
  const Renkodata& curve = endata[0];
  Renkodata& arc = FKekaendata[0];
  const bool whole = std::fabs(WrapAngle(arc.syurokaku) - WrapAngle(arc.kaisikaku)) < 1e-5;

  Tpointdbl F;
  if (!PerpendicularFoot(line.x1, line.y1, line.x2, line.y2, bx, by, F.x, F.y))
    return Refuse(saved);

  Tpointdbl C1, C2, C;
  if (curve.henpei == 1.0) {
    const TpointDblDbl two =
        LineCircleIntersection(line.x1, line.y1, line.x2, line.y2, curve.x, curve.y, curve.r);
    if (two.x1 <= -89999 && two.y1 <= -89999) return Refuse(saved);
    C1 = {two.x1, two.y1};
    C2 = {two.x2, two.y2};
    const double d1 = PointDistance(C1.x, C1.y, F.x, F.y);
    const double d2 = PointDistance(C2.x, C2.y, F.x, F.y);
    C = d2 < d1 ? C2 : C1;
  } else {
    TpointDblDbl hit{kNoPoint, kNoPoint, kNoPoint, kNoPoint};
    NearestLineArcIntersection(line.x1, line.y1, line.x2, line.y2, curve.r, curve.x, curve.y,
                               curve.kaisikaku, curve.syurokaku, curve.katamuki, curve.henpei, ax,
                               ay, hit);
    C1 = C2 = C = {hit.x1, hit.y1};
  }
  // The crossing routines mark "no point" with -90000 in both coordinates. A real crossing far
  // to the left (x at or below -8900, which a drawing at full size reaches) is still a corner.
  auto none = [](const Tpointdbl& q) { return !(q.x > kNoPoint + 1) && !(q.y > kNoPoint + 1); };
  if (none(C1) && none(C2)) return Refuse(saved);
  if (!std::isfinite(C.x) || !std::isfinite(C.y)) return Refuse(saved);

  // The end on the far side of the crossing, seen from the pick, moves to the crossing. A pick
  // whose foot is the first end itself looks along the line.
  RSendata& out = FKekasendata[0];
  const bool footOnFirst = F.x == line.x1 && F.y == line.y1;
  const double alpha = footOnFirst ? AngleOfVector(line.x1, line.y1, line.x2, line.y2)
                                   : AngleOfVector(line.x1, line.y1, F.x, F.y);
  const double beta = AngleOfVector(line.x1, line.y1, C.x, C.y);
  if (PointDistance(line.x1, line.y1, C.x, C.y) < PointDistance(line.x1, line.y1, F.x, F.y) ||
      calc_detail::AngleBetween(alpha, beta) > 1) {
    out.x1 = C.x, out.y1 = C.y;
  } else {
    out.x2 = C.x, out.y2 = C.y;
  }
  if (calc_detail::Length(out) < kMinResultLength) return Refuse(saved);
  if (whole) return;  // a whole circle or ellipse stays whole

  double p = AngleOfVector(curve.x, curve.y, ax, ay);
  double c = AngleOfVector(curve.x, curve.y, C.x, C.y);
  if (curve.henpei != 1.0) {
    p = EllipseParamAngle(p, curve.katamuki, curve.r, curve.r * curve.henpei);
    c = EllipseParamAngle(c, curve.katamuki, curve.r, curve.r * curve.henpei);
  }
  // An arc cut down to nothing would read as the whole figure.
  if (!MoveArcAngle(arc, c, p, 1e-5)) return Refuse(saved);
  FKekaTyp = kKekaArcMoved;
}

void Ttremingobj::KeisanEnEn() {
  for (const Renkodata& e : FKekaendata)
    if (std::fabs(WrapAngle(e.syurokaku) - WrapAngle(e.kaisikaku)) < 1e-4) return;
  const Results saved = Save();

  const Renkodata& e0 = endata[0];
  const Renkodata& e1 = endata[1];
  const double dx = e1.x - e0.x;
  const double dist = PointDistance(e0.x, e0.y, e1.x, e1.y);
  // The base centre is the one with the smaller x (the second on equal x).
  const double rb = dx > 0 ? e0.r : e1.r;
  const double ro = dx > 0 ? e1.r : e0.r;
  // Circles that do not meet have no corner; nor have concentric circles of different radii.
  if (dist == 0) {
    if (std::fabs(e0.r) != std::fabs(e1.r)) return Refuse(saved);
  } else {
    const double D = dist / 2 + (rb * rb - ro * ro) / (2 * dist);
    const double e = rb * rb - D * D;
    const double tol = 1e-12 * std::max({1.0, rb * rb, ro * ro});
    if (!(e >= -tol)) return Refuse(saved);
  }
  const TpointDblDbl two = CircleCircleIntersection(e0.x, e0.y, e0.r, e1.x, e1.y, e1.r);
  const Tpointdbl X1{two.x1, two.y1}, X2{two.x2, two.y2};
  const bool second = PointDistance(X2.x, X2.y, ax2, ay2) < PointDistance(X1.x, X1.y, ax2, ay2) &&
                      PointDistance(X2.x, X2.y, ax1, ay1) < PointDistance(X1.x, X1.y, ax1, ay1);
  const Tpointdbl X = second ? X2 : X1;
  if (!std::isfinite(X.x) || !std::isfinite(X.y)) return Refuse(saved);

  const double picks[2][2] = {{ax1, ay1}, {ax2, ay2}};
  for (int i = 0; i < 2; ++i) {
    const Renkodata& in = endata[i];
    const double p = AngleOfVector(in.x, in.y, picks[i][0], picks[i][1]);
    const double x = AngleOfVector(in.x, in.y, X.x, X.y);
    if (!MoveArcAngle(FKekaendata[i], x, p, 1e-4)) return Refuse(saved);
  }
}

}  // namespace kelvo
