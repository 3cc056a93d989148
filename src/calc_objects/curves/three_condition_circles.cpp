// The inscribed circle of three points and the circle touching three lines, circles or points.
#include "calc_objects/curves/three_condition_circles.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"

#include <array>
#include <cmath>

namespace kelvo {
namespace {

void WriteCircle(Rdata& d, double x, double y, double r) {
  d.ex1 = x;
  d.ey1 = y;
  d.r = r;
  d.henpei = 1;
  d.kaisikaku = d.syurokaku = d.katamuki = 0;
}

// The record of a point pick.
Rdata PointPick() {
  Rdata d;
  d.ztyp = Drno;
  d.flg = 202;
  return d;
}

}  // namespace

TEnSeSantenobj::TEnSeSantenobj(double _px1, double _py1, double _px2, double _py2, double _px3, double _py3)
    : px1(_px1), py1(_py1), px2(_px2), py2(_py2), px3(_px3), py3(_py3) {}

bool TEnSeSantenobj::Keisan() {
  const Tpointdbl P1{px1, py1}, P2{px2, py2};
  // The plain mean of the two side directions is the bisector or its opposite: one line either way.
  const double b1 = (AngleOfVector(px1, py1, px2, py2) + AngleOfVector(px1, py1, px3, py3)) / 2;
  const double b2 = (AngleOfVector(px2, py2, px1, py1) + AngleOfVector(px2, py2, px3, py3)) / 2;
  const Tpointdbl Q1 = TurnAbout(b1, P1, {px1 + 100, py1});
  const Tpointdbl Q2 = TurnAbout(b2, P2, {px2 + 100, py2});
  const double D = (Q1.x - P1.x) * (Q2.y - P2.y) - (Q1.y - P1.y) * (Q2.x - P2.x);
  if (std::fabs(D) <= 1e-12) return false;
  const double t = ((P1.y - P2.y) * (Q2.x - P2.x) - (P1.x - P2.x) * (Q2.y - P2.y)) / D;
  const Tpointdbl K{P1.x + t * (Q1.x - P1.x), P1.y + t * (Q1.y - P1.y)};
  // The radius is measured to the side P1-P3; ends too close together give that side no
  // direction and the circle no radius.
  Tpointdbl F;
  if (!PerpendicularFoot(px1, py1, px3, py3, K.x, K.y, F.x, F.y)) return false;
  EnHan = true;
  WriteCircle(FEnData, K.x, K.y, PointDistance(K.x, K.y, F.x, F.y));
  return true;
}

TEnSeSanSenobj::TEnSeSanSenobj(const Rdata* _Ddata1, const Rdata* _Ddata2, const Rdata* _Ddata3, double _x1,
                               double _y1, double _x2, double _y2, double _x3, double _y3, double _r)
    : xx1(_x1), yy1(_y1), xx2(_x2), yy2(_y2), xx3(_x3), yy3(_y3), rr1(_r) {
  ZuData1 = _Ddata1 ? *_Ddata1 : PointPick();
  ZuData2 = _Ddata2 ? *_Ddata2 : PointPick();
  ZuData3 = _Ddata3 && _r == 0 ? *_Ddata3 : PointPick();
}

bool TEnSeSanSenobj::Keisan() { return Compute(false, 0.1); }

bool TEnSeSanSenobj::Keisan_up() { return Compute(true, 0.0001); }

bool TEnSeSanSenobj::LineStep(int pass, const Rdata& e, double cx, double cy, double cr, double& x, double& y,
                              double tol) {
  if (pass == 0) {
    PerpendicularFoot(e.x1, e.y1, e.x2, e.y2, x, y, x, y);
    return false;
  }
  const TpointDblDbl p = LineCircleIntersection(e.x1, e.y1, e.x2, e.y2, cx, cy, cr);
  if (p.x1 <= -89999 && p.y1 <= -89999) {
    // A working circle that misses the line still moves the point to the foot from its centre,
    // on either side of the line, and counts as touching when it misses by less than the tolerance
    // (the last passes reach the touching circle from either side, a rounding step past it).
    // Keeping the point instead would form the same circle in every later pass.
    double fx = 0, fy = 0;
    if (!PerpendicularFoot(e.x1, e.y1, e.x2, e.y2, cx, cy, fx, fy)) return false;
    const double len = PointDistance(e.x1, e.y1, e.x2, e.y2);
    const double t = PointDistance(cx, cy, fx, fy);
    const double gap = 2 * std::sqrt(std::fabs(t * t - cr * cr));
    x = fx;
    y = fy;
    return std::fabs(gap * (e.x2 - e.x1) / len) < tol && std::fabs(gap * (e.y2 - e.y1) / len) < tol;
  }
  x = (p.x1 + p.x2) / 2;
  y = (p.y1 + p.y2) / 2;
  return std::fabs(p.x1 - p.x2) < tol && std::fabs(p.y1 - p.y2) < tol;
}

bool TEnSeSanSenobj::CircleStep(int pass, const Rdata& e, double cx, double cy, double cr, double& x, double& y,
                                double tol) {
  const Tpointdbl E{e.ex1, e.ey1};
  bool converged = false;
  Tpointdbl toward{x, y};
  if (pass != 0) {
    const TpointDblDbl p = CircleCircleIntersection(e.ex1, e.ey1, e.r, cx, cy, cr);
    toward = {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2};
    converged = std::fabs(p.x1 - p.x2) < tol && std::fabs(p.y1 - p.y2) < tol;
  }
  const Tpointdbl q = PointOnCircleAt(AngleOfVector(E.x, E.y, toward.x, toward.y), E, e.r);
  x = q.x;
  y = q.y;
  return converged;
}

bool TEnSeSanSenobj::Compute(bool up, double tol) {
  struct Slot {
    const Rdata* e;  // the pick's element; null for a point
    Tpointdbl p;     // the working point
  };
  const std::array<const Rdata*, 3> picks{&ZuData1, &ZuData2, &ZuData3};
  const std::array<Tpointdbl, 3> points{Tpointdbl{xx1, yy1}, Tpointdbl{xx2, yy2}, Tpointdbl{xx3, yy3}};
  // Pick numbers of the lines, circles and points, each in picking order.
  std::array<int, 3> lines{}, circles{}, bare{};
  int nl = 0, nc = 0, np = 0;
  for (int i = 0; i < 3; ++i) {
    switch (picks[i]->ztyp) {
      case DrSen: lines[nl++] = i; break;
      case Dren: circles[nc++] = i; break;
      case Drno: bare[np++] = i; break;
      default: return false;
    }
  }
  if (!up && picks[2]->ztyp != Drno) return false;
  std::array<int, 3> order{0, 1, 2};  // the picks in slots A, B and C
  if (nl == 2 && np == 1) order = up ? std::array{lines[1], lines[0], bare[0]} : order;
  else if (nc == 2 && np == 1) order = up ? std::array{circles[1], circles[0], bare[0]} : order;
  else if (nc == 2 && nl == 1) order = {lines[0], circles[0], circles[1]};
  else if (nl == 2 && nc == 1) order = {lines[0], circles[0], lines[1]};
  else if (nl == 1 && nc == 1) order = {lines[0], circles[0], bare[0]};
  else if (nc == 1 && np == 2) order = {bare[0], circles[0], bare[1]};
  else if (nl == 1 && np == 2) order = {lines[0], bare[0], bare[1]};
  std::array<Slot, 3> slot;
  for (int s = 0; s < 3; ++s)
    slot[s] = {picks[order[s]]->ztyp == Drno ? nullptr : picks[order[s]], points[order[s]]};

  // The working circle through the slots' points; a given radius takes the one through A and B
  // nearer C. `asked` is false for the stand-in of points too far apart for that radius.
  CircleOfPoints circle;  // centre (0, 0), radius 0 to start with
  bool asked = true;
  const auto form = [&]() {
    const Tpointdbl A = slot[0].p, B = slot[1].p, C = slot[2].p;
    if (rr1 == 0) {
      const CircleOfPoints c = CircleThroughThreePoints(A, B, C, 0.01);
      if (!c.found) return false;
      circle = c;
      asked = true;
      return true;
    }
    const TpointDblDbl k = CircleCircleIntersection(A.x, A.y, rr1, B.x, B.y, rr1);
    const double dAB = PointDistance(A.x, A.y, B.x, B.y);
    if (dAB > 2 * rr1) {
      circle = {{(A.x + B.x) / 2, (A.y + B.y) / 2}, dAB + 3, true};
      asked = false;
      return true;
    }
    const double d1 = PointDistance(k.x1, k.y1, C.x, C.y), d2 = PointDistance(k.x2, k.y2, C.x, C.y);
    if (d1 == 0 || d2 == 0) return false;
    circle = d1 > d2 ? CircleOfPoints{{k.x2, k.y2}, rr1, true} : CircleOfPoints{{k.x1, k.y1}, rr1, true};
    asked = true;
    return true;
  };
  const auto write = [&]() { WriteCircle(FEnData, circle.centre.x, circle.centre.y, circle.r); };

  if (np == 3) {
    // The starting circle, or a stand-in radius, is written as computed but is no answer.
    const bool formed = form();
    write();
    return formed && asked;
  }
  for (int pass = 0; pass < 60; ++pass) {
    form();
    bool all = true;
    for (Slot& s : slot) {
      if (!s.e) continue;
      const bool done = s.e->ztyp == DrSen ? LineStep(pass, *s.e, circle.centre.x, circle.centre.y, circle.r,
                                                      s.p.x, s.p.y, tol)
                                           : CircleStep(pass, *s.e, circle.centre.x, circle.centre.y, circle.r,
                                                        s.p.x, s.p.y, tol);
      all = all && done;
    }
    if (all) {
      write();
      return asked;
    }
  }
  return false;
}

}  // namespace kelvo
