// The centre line between two picks and its projections (see centre_line_geometry.h).
#include "calc_objects/centre_line_geometry.h"

#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo {
namespace {

double Direction(const Tpointdbl& p, const Tpointdbl& q) { return AngleOfVector(p.x, p.y, q.x, q.y); }

// A direction turned a quarter: below 90 to the left, from 90 on to the right.
double Across(double b) { return b >= 90.0 ? b - 90.0 : b + 90.0; }

Tpointdbl Centre(const Rdata& circle) { return {circle.ex1, circle.ey1}; }

// The point at `length` from `from` in direction `angle` (exact along 0).
Tpointdbl PointAt(const Tpointdbl& from, double angle, double length) {
  Tpointdbl p;
  PolarPoint(angle, length, from.x, from.y, p.x, p.y);
  return p;
}

// The point of the circle (whole, whatever its angles and flattening) facing `toward`.
Tpointdbl CirclePointFacing(const Rdata& circle, const Tpointdbl& toward) {
  const Tpointdbl c = Centre(circle);
  return PointAt(c, Direction(c, toward), circle.r);
}

// The foot of p on the line of `line`; an oblique line too short for a foot gives p itself, so a
// construction on it stays at the pick instead of reading a point that was never computed.
Tpointdbl FootOn(double x1, double y1, double x2, double y2, const Tpointdbl& p) {
  Tpointdbl f = p;
  PerpendicularFoot(x1, y1, x2, y2, p.x, p.y, f.x, f.y);
  return f;
}
Tpointdbl FootOn(const Rdata& line, const Tpointdbl& p) { return FootOn(line.x1, line.y1, line.x2, line.y2, p); }

// S - (S - T) h: S for h = 0, T for h = 1.
Tpointdbl Between(const Tpointdbl& s, const Tpointdbl& t, double h) {
  return {s.x - (s.x - t.x) * h, s.y - (s.y - t.y) * h};
}

// The reference point of a pick for the interval count: on its element when that is a line.
Tpointdbl ReferencePoint(const Rdata& element, double x, double y) {
  if (element.ztyp != DrSen) return {x, y};
  return FootOn(element, {x, y});
}

}  // namespace

double PointLineDistance(double ax, double ay, double bx, double by, double px, double py) {
  const Tpointdbl f = FootOn(ax, ay, bx, by, {px, py});
  return PointDistance(px, py, f.x, f.y);
}

int32_t IntervalLineCount(const Rdata& element1, const Rdata& element2, double step, double x1, double y1,
                          double x2, double y2) {
  if (!(step > 0)) return 1;
  const Tpointdbl r1 = ReferencePoint(element1, x1, y1);
  const Tpointdbl r2 = ReferencePoint(element2, x2, y2);
  const double k = std::trunc(PointDistance(r1.x, r1.y, r2.x, r2.y) / step);
  if (!(k > 1)) return 1;
  return k >= 100 ? 100 : static_cast<int32_t>(k);
}

TCyuusinzaobj::TCyuusinzaobj(double _aX1, double _aY1, double _aX2, double _aY2, const RHiroiData& aSenData1,
                             const RHiroiData& aSendata2)
    : _SenData1(aSenData1.HitRdata), _Sendata2(aSendata2.HitRdata), _X1(_aX1), _Y1(_aY1), _X2(_aX2), _Y2(_aY2) {
  if (aSenData1.RdataAri) _Ban = aSendata2.RdataAri ? 1 : 3;
  else _Ban = aSendata2.RdataAri ? 2 : 4;
}

void TCyuusinzaobj::SetLine(const Tpointdbl& base, double direction) {
  Hit_sen.x1 = base.x;
  Hit_sen.y1 = base.y;
  // The direction point has no shortcut along 0: it only gives the line its sense.
  RotateOffset(direction, 100, 0, base.x, base.y, Hit_sen.x2, Hit_sen.y2);
}

void TCyuusinzaobj::BetweenLines(double h) {
  const Rdata& a = _SenData1;
  const Rdata& b = _Sendata2;
  const Tpointdbl f1 = FootOn(a, {_X1, _Y1});
  const Tpointdbl f2 = FootOn(b, {_X2, _Y2});
  // Not normalised: short lines take the parallel construction sooner than long ones.
  const double d = (a.x2 - a.x1) * (b.y2 - b.y1) - (a.y2 - a.y1) * (b.x2 - b.x1);
  if (std::fabs(d) > 0.001) {
    const double t = ((a.y1 - b.y1) * (b.x2 - b.x1) - (a.x1 - b.x1) * (b.y2 - b.y1)) / d;
    const Tpointdbl i{a.x1 + t * (a.x2 - a.x1), a.y1 + t * (a.y2 - a.y1)};
    // The bisecting direction follows h inside the angle of at most 180 degrees between the
    // arms the picks lie on.
    const double aa = Direction(i, f1), bb = Direction(i, f2), delta = aa - bb;
    double phi;
    if (std::fabs(delta) > 180) phi = aa - (delta >= 0 ? delta - 360 : delta + 360) * h;
    else phi = aa - delta * h;
    SetLine(i, phi);
    return;
  }
  // Parallel lines, and collinear ones, which have no crossing: the base lies on the
  // perpendicular from the first line's start, the line runs along the first line (for a
  // collinear pair the common line itself).
  const Tpointdbl s{a.x1, a.y1};
  SetLine(Between(s, FootOn(b, s), h), Direction(s, {a.x2, a.y2}));
}

void TCyuusinzaobj::Cyusin_SenZa(double _hiritu) {
  const double h = _hiritu;
  const Tpointdbl p1{_X1, _Y1}, p2{_X2, _Y2};
  const bool circle1 = _SenData1.ztyp == Dren, circle2 = _Sendata2.ztyp == Dren;
  switch (_Ban) {
    case 1:
      if (circle1 && circle2) {
        const Tpointdbl s = CirclePointFacing(_SenData1, Centre(_Sendata2));
        const Tpointdbl t = CirclePointFacing(_Sendata2, Centre(_SenData1));
        SetLine(Between(s, t, h), Across(Direction(s, t)));
      } else if (_SenData1.ztyp == DrSen && circle2) {
        const Tpointdbl s = FootOn(_SenData1, Centre(_Sendata2));
        const Tpointdbl t = CirclePointFacing(_Sendata2, s);
        SetLine(Between(s, t, h), Across(Direction(t, s)));
      } else if (circle1 && _Sendata2.ztyp == DrSen) {
        const Tpointdbl t = FootOn(_Sendata2, Centre(_SenData1));
        const Tpointdbl s = CirclePointFacing(_SenData1, t);
        SetLine(Between(s, t, h), Across(Direction(s, t)));
      } else {
        BetweenLines(h);
      }
      break;
    case 2:
      if (circle2) {
        const Tpointdbl t = CirclePointFacing(_Sendata2, p1);
        SetLine(Between(p1, t, h), Across(Direction(p1, t)));
      } else {
        const Tpointdbl t = FootOn(_Sendata2, p1);
        SetLine(Between(p1, t, h), Direction(p1, t) + 90);
      }
      break;
    case 3:
      if (circle1) {
        const Tpointdbl s = CirclePointFacing(_SenData1, p2);
        SetLine(Between(s, p2, h), Across(Direction(p2, s)));
      } else {
        // Measured from the free point: h = 0 puts the line there, h = 1 on the picked line.
        const Tpointdbl f = FootOn(_SenData1, p2);
        SetLine(Between(p2, f, h), Direction(p2, f) + 90);
      }
      break;
    case 4: SetLine(Between(p1, p2, h), Across(Direction(p1, p2))); break;
    default: break;
  }
}

int32_t TCyuusinzaobj::Cyusin_SenZa2(double _kyori) {
  const double k = _kyori;
  const Tpointdbl p1{_X1, _Y1}, p2{_X2, _Y2};
  const bool circle1 = _SenData1.ztyp == Dren, circle2 = _Sendata2.ztyp == Dren;
  const auto offsetFirstToward = [&](const Tpointdbl& side) {
    const TpointDblDbl o = ParallelLineTowardPoint(_SenData1.x1, _SenData1.y1, _SenData1.x2, _SenData1.y2,
                                                   side.x, side.y, k);
    Hit_sen.x1 = o.x1;
    Hit_sen.y1 = o.y1;
    Hit_sen.x2 = o.x2;
    Hit_sen.y2 = o.y2;
  };
  // From the circle's rim facing `toward`, k further out.
  const auto beyondCircle = [&](const Rdata& circle, const Tpointdbl& toward) {
    const Tpointdbl c = Centre(circle);
    const Tpointdbl rim = CirclePointFacing(circle, toward);
    SetLine(PointAt(c, Direction(c, toward), circle.r + k), Across(Direction(rim, toward)));
  };
  switch (_Ban) {
    case 1:
      if (circle1 && circle2) {
        const Tpointdbl c1 = Centre(_SenData1), c2 = Centre(_Sendata2);
        const Tpointdbl rim1 = CirclePointFacing(_SenData1, c2), rim2 = CirclePointFacing(_Sendata2, c1);
        SetLine(PointAt(c1, Direction(c1, c2), _SenData1.r + k), Across(Direction(rim1, rim2)));
      } else if (_SenData1.ztyp == DrSen && circle2) {
        offsetFirstToward(Centre(_Sendata2));
      } else if (circle1 && _Sendata2.ztyp == DrSen) {
        beyondCircle(_SenData1, FootOn(_Sendata2, Centre(_SenData1)));
      } else {
        offsetFirstToward({_Sendata2.x1, _Sendata2.y1});
      }
      break;
    case 2:
      if (circle2) {
        const Tpointdbl rim = CirclePointFacing(_Sendata2, p1);
        SetLine(PointAt(p1, Direction(p1, Centre(_Sendata2)), k), Across(Direction(p1, rim)));
      } else {
        const Tpointdbl f = FootOn(_Sendata2, p1);
        SetLine(PointAt(p1, Direction(p1, f), k), Direction(p1, f) + 90);
      }
      break;
    case 3:
      if (circle1) beyondCircle(_SenData1, p2);
      else offsetFirstToward(p2);
      break;
    case 4: SetLine(PointAt(p1, Direction(p1, p2), k), Across(Direction(p1, p2))); break;
    default: break;
  }
  return IntervalLineCount(_SenData1, _Sendata2, std::fabs(k), _X1, _Y1, _X2, _Y2);
}

void TCyuusinzaobj::Encyoku_Zakei(double _XX1, double _YY1) {
  PerpendicularFoot(Hit_sen.x1, Hit_sen.y1, Hit_sen.x2, Hit_sen.y2, _XX1, _YY1, Encyoku_x, Encyoku_y);
}

bool TCyuusinzaobj::Encyoku_Zakei_a(double /*_xx1*/, double /*_yy1*/, const Rdata& S_Sendata) {
  return LineLineIntersection(Hit_sen.x1, Hit_sen.y1, Hit_sen.x2, Hit_sen.y2, S_Sendata.x1, S_Sendata.y1,
                              S_Sendata.x2, S_Sendata.y2, Encyoku_x, Encyoku_y);
}

void TCyuusinzaobj::Encyoku_FukusenZakei(double _XX1, double _YY1) {
  const double d = PointDistance(_X1, _Y1, _X2, _Y2) / 2;
  const TpointDblDbl right = OffsetLineToSide(0, Hit_sen.x1, Hit_sen.y1, Hit_sen.x2, Hit_sen.y2, d);
  const TpointDblDbl left = OffsetLineToSide(1, Hit_sen.x1, Hit_sen.y1, Hit_sen.x2, Hit_sen.y2, d);
  PerpendicularFoot(right.x1, right.y1, right.x2, right.y2, _XX1, _YY1, Fukusen_x1, Fukusen_y1);
  PerpendicularFoot(left.x1, left.y1, left.x2, left.y2, _XX1, _YY1, Fukusen_x2, Fukusen_y2);
}

}  // namespace kelvo
