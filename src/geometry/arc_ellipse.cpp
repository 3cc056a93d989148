// Circles, arcs and ellipses, and the chord hit test of elliptic arcs.
#include "geometry/arc_ellipse.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// Computes points on circles, arcs and ellipses, intersects them with lines and each other, and
// tests whether an arc meets a point or rectangle. Angles are in degrees; an ellipse angle is
// either a direction seen from the centre or a parameter for the scaled cosine and sine, and the
// ParamOf helpers turn the first into the second. Line and circle intersections are solved in
// closed form, while ellipses are cut into short chords that go through segment tests. TDaenKoten
// leaves its answer in members, valid when its flag is set.
inline double Wrap(double a) { return NormalizeAngle(a); }
inline double SinD(double a) { return std::sin(a * kDegToRad); }
inline double CosD(double a) { return std::cos(a * kDegToRad); }
inline double Atan2D(double y, double x) { return std::atan2(y, x) * kRadToDeg; }

inline void Rotate(double tilt, double& lx, double& ly) {
  const double s = SinD(tilt), c = CosD(tilt);
  const double rx = lx * c - ly * s;
  const double ry = lx * s + ly * c;
  lx = rx;
  ly = ry;
}

// The parametric angle of the unrotated ellipse from the quadrant q of a direction and the sine
// and cosine of the direction's angle within that quadrant.
double ParamOfQuadrant(int64_t q, double sinPhi, double cosPhi, double rx, double ry) {
  // Even quadrants take the tangent of the parameter as rx·sin over ry·cos. In odd ones sine and
  // cosine change roles, so the radii swap too. With rx 2 and ry 1, direction 45 gives 63.43 and
  // direction 135 gives 116.57, both at height 0.894.
  if (q % 2 == 0) return 90.0 * static_cast<double>(q) + Atan2D(rx * sinPhi, ry * cosPhi);
  return 90.0 * static_cast<double>(q - 1) + Wrap(Atan2D(ry * sinPhi, rx * cosPhi) + 90.0);
}

// The parametric angle whose point lies in direction a of the unrotated ellipse, per quadrant.
double ParamOfDirection(double a, double rx, double ry) {
  const int64_t q = Trunc(a / 90.0);
  const double phi = a - 90.0 * static_cast<double>(q);
  return ParamOfQuadrant(q, SinD(phi), CosD(phi), rx, ry);
}

// The end angle of the point-on-arc tests: exactly 360 stays 360.
inline double WrapKeep360(double a) {
  // At most one turn is added or removed, so the input must lie within -360 to 720 to end up in 0
  // to 360.
  if (a > 360.0) return a - 360.0;
  if (a < 0.0) return a + 360.0;
  return a;
}

// Treats the line as endless. h is the signed distance of the centre from it, (fx, fy) the foot of
// the perpendicular and s half the chord. For the line (0,3)-(10,3) and radius 5 at the origin, h
// is 3 and s is 4, giving p1 (4,3) and p2 (-4,3). p1 lies further along from point 1 to point 2;
// on false neither is written.
bool LineCirclePoints(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                      Tpointdbl& p1, Tpointdbl& p2) {
  const double len = PointDistance(x1, y1, x2, y2);
  if (std::fabs(len) <= 1e-12) return false;
  const double ux = (x2 - x1) / len;
  const double uy = (y2 - y1) / len;
  const double a = y2 - y1;
  const double b = x1 - x2;
  const double c = -(a * x1 + b * y1);
  const double h = (a * cx + b * cy + c) / len;
  const double fx = cx - h * uy;
  const double fy = cy + h * ux;
  if (std::fabs(h) > r) return false;
  const double s = std::sqrt(r * r - h * h);
  p1 = {fx + s * ux, fy + s * uy};
  p2 = {fx - s * ux, fy - s * uy};
  return true;
}

bool OnCircleArc(double cx, double cy, double r, double start, double end, double tilt, double px,
                 double py, double tol, double wholeTol, bool inclusive) {
  const double d = PointDistance(cx, cy, px, py);
  const double off = std::fabs(d - r);
  const bool near = inclusive ? off <= tol : off < tol;
  // Start and end that coincide after wrapping mean a whole circle, so the distance alone decides.
  if (std::fabs(Wrap(start) - Wrap(end)) <= wholeTol) return near;
  if (!near) return false;
  const double s = Wrap(start + tilt);
  const double e = WrapKeep360(end + tilt);
  const double a = AngleOfVector(cx, cy, px, py);
  // An arc that does not pass angle 0 has e above s. One from 350 to 10 has not, and then accepts
  // angles below 10 or above 350.
  if (e > s) return s <= a && a <= e;
  return a < e || a > s;
}

}  // namespace

// t is the parameter, not the direction: with rx 2, ry 1 and no tilt, t = 45 gives the offset
// (1.41, 0.71).
void EllipsePointAtParam(double t, double tilt, double rx, double ry, double cx, double cy,
                         double& x, double& y) {
  const double w = Wrap(t);
  double lx = rx * CosD(w);
  double ly = ry * SinD(w);
  if (std::fabs(tilt) > 0.0001) Rotate(tilt, lx, ly);
  x = cx + lx;
  y = cy + ly;
}

EllipseDirections::EllipseDirections(double tilt, double rx, double ry, double cx, double cy)
    : tilt_(tilt), rx_(rx), ry_(ry), cx_(cx), cy_(cy) {
  // With both radii this close to 1, direction and parameter are taken as equal and the quadrant
  // conversion is skipped.
  nearUnit_ = std::fabs(rx - 1.0) < 0.001 && std::fabs(ry - 1.0) < 0.001;
  // The near-unit figure turns above 0.0001, the others from 0.0001 on.
  turned_ = nearUnit_ ? std::fabs(tilt) > 0.0001 : std::fabs(tilt) >= 0.0001;
  if (turned_) sin_ = SinD(tilt), cos_ = CosD(tilt);
}

// A Turn holds no radii, just what follows from the angle, the tilt and the near-unit flag. For a
// near-unit figure the quadrant fields are not set here, and Point does not read them in that
// case.
EllipseDirections::Turn EllipseDirections::TurnOf(double angle) const {
  Turn turn;
  turn.a = Wrap(angle - tilt_);
  if (!nearUnit_) {
    turn.q = Trunc(turn.a / 90.0);
    const double phi = turn.a - 90.0 * static_cast<double>(turn.q);
    turn.sinPhi = SinD(phi), turn.cosPhi = CosD(phi);
  }
  return turn;
}

void EllipseDirections::Point(const Turn& turn, double& x, double& y) const {
  const double t = nearUnit_ ? turn.a : ParamOfQuadrant(turn.q, turn.sinPhi, turn.cosPhi, rx_, ry_);
  double lx = rx_ * CosD(t);
  double ly = ry_ * SinD(t);
  if (turned_) {
    // nx keeps the new x aside because the next line still needs the old lx.
    const double nx = lx * cos_ - ly * sin_;
    ly = lx * sin_ + ly * cos_;
    lx = nx;
  }
  x = cx_ + lx;
  y = cy_ + ly;
}

// The angle is seen from the centre with the tilt included. With rx 2, ry 1 and tilt 90, angle 90
// becomes 0 in the ellipse's own frame, so the point lies at offset (0, 2).
void EllipsePointAtAngle(double angle, double tilt, double rx, double ry, double cx, double cy,
                         double& x, double& y) {
  EllipseDirections(tilt, rx, ry, cx, cy).Point(angle, x, y);
}

// The returned parameter has the tilt added back, so it must be subtracted again before the value
// goes to EllipsePointAtParam, as ArcTouchesRect does.
double EllipseParamAngle(double angle, double tilt, double rx, double ry) {
  const double a = Wrap(angle - tilt);
  const double t = Wrap(ParamOfDirection(a, rx, ry));
  if (std::fabs(tilt) >= 0.0001) return Wrap(t + tilt);
  return t;
}

TpointDblDbl ArcEndPoints(double cx, double cy, double r, double start, double end, double tilt,
                          double flattening) {
  TpointDblDbl out;
  auto point = [&](double angle, double& x, double& y) {
    if (flattening == 1.0) {
      const double e = Wrap(angle + tilt);
      // An angle this close to 0 gives the exact rightmost point, without a sine residue in y.
      if (std::fabs(Wrap(e)) <= 1e-6) {
        x = cx + r;
        y = cy;
      } else {
        x = cx + r * CosD(e);
        y = cy + r * SinD(e);
      }
      return;
    }
    // Here start and end are parameters: radius 10, flattening 0.5 and angle 45 give the offset
    // (7.07, 3.54), which is not in direction 45.
    const double t = Wrap(angle);
    double lx = r * CosD(t);
    double ly = r * flattening * SinD(t);
    if (std::fabs(tilt) > 0.0001) Rotate(tilt, lx, ly);
    x = cx + lx;
    y = cy + ly;
  };
  point(start, out.x1, out.y1);
  point(end, out.x2, out.y2);
  return out;
}

bool ArcToPoints(std::span<Tpointdbl> points, double cx, double cy, double r, double flattening,
                 double start, double end, double tilt) {
  // One point would make n zero and the steps below divide by it; the span is left as it was.
  if (points.size() < 2) return false;
  const int n = static_cast<int>(points.size()) - 1;
  // The result tells that start and end coincide, not that the call succeeded: an ordinary arc
  // fills the span and returns false.
  const bool result = std::fabs(end - start) < 0.01;
  // From 350 to 10 the sweep is 20, and equal angles give a full 360. It is zero only when start
  // exceeds end by exactly 360, and then the points go once round from angle 0.
  const double sweep = end > start ? end - start : std::fabs(end + 360.0 - start);
  for (int i = 0; i <= n; ++i) {
    const double angle = sweep != 0.0 ? start + i * sweep / n : i * 360.0 / n;
    const double w = Wrap(angle);
    double lx = r * CosD(w);
    double ly = r * flattening * SinD(w);
    if (std::fabs(tilt) > 0.0001) Rotate(tilt, lx, ly);
    points[static_cast<size_t>(i)] = {cx + lx, cy + ly};
  }
  return result;
}

// The circle test is strict here: a point exactly tol away from the circle is a miss.
bool PointOnArc(double cx, double cy, double r, double start, double end, double tilt,
                double flattening, double px, double py, double tol) {
  if (std::fabs(flattening - 1.0) >= 0.001)
    return PointOnEllipseArc(cx, cy, r, start, end, tilt, flattening, px, py, tol);
  return OnCircleArc(cx, cy, r, start, end, tilt, px, py, tol, 0.0001, false);
}

// Takes a wider band of flattenings as circles than PointOnArc and counts a distance of exactly
// tol as a hit. A flattening of 0.995 is tested as a circle here but as an ellipse there.
bool PointOnArc2(double cx, double cy, double r, double start, double end, double tilt,
                 double flattening, double px, double py, double tol) {
  if (!(flattening >= 0.99 && flattening <= 1.001))
    return PointOnEllipseArc(cx, cy, r, start, end, tilt, flattening, px, py, tol);
  return OnCircleArc(cx, cy, r, start, end, tilt, px, py, tol, 0.001, true);
}

bool PointOnEllipseArc(double cx, double cy, double r, double start, double end, double tilt,
                       double flattening, double px, double py, double tol) {
  // The tolerance becomes a square of side 2·tol around the point, so it reaches about 1.41·tol
  // along the diagonals.
  return ArcTouchesRect(cx, cy, r, flattening, start, end, tilt, px - tol, py - tol, px + tol,
                        py + tol);
}

// Both angles must lie in 0 to 360. side becomes 1 when a2 is less than 7 degrees ahead of a1 and
// 0 when it is up to 7 behind. The outer branches handle the jump at 0: from 358 to 3 the
// difference of -355 counts as ahead, from 2 to 358 the 356 counts as behind. On false, side is
// unchanged.
bool AngleNear(double a1, double a2, uint8_t& side) {
  const double d = a2 - a1;
  auto in = [d](double lo, double hi) { return d >= lo && d < hi; };
  if (a1 >= 0.0 && a1 < 7.0) {
    if (in(0, 7)) return side = 1, true;
    if (in(-7, 0) || in(353, 360)) return side = 0, true;
    return false;
  }
  if (a1 >= 353.0 && a1 < 360.0) {
    if (in(0, 7) || in(-360, -353)) return side = 1, true;
    if (in(-7, 0)) return side = 0, true;
    return false;
  }
  if (in(0, 7)) return side = 1, true;
  if (in(-7, 0)) return side = 0, true;
  return false;
}

void UpdateArcSide(bool& counterClockwise, double start, double angle) {
  uint8_t side = 0;
  // The flag is set only while the angle is near the start, so a sweep carried further round keeps
  // the direction it began with.
  if (AngleNear(start, angle, side)) counterClockwise = side == 1;
}

TpointDblDbl LineCircleIntersection(double x1, double y1, double x2, double y2, double cx,
                                    double cy, double r) {
  Tpointdbl p1, p2;
  if (!LineCirclePoints(x1, y1, x2, y2, cx, cy, r, p1, p2))
    return {kNoPoint, kNoPoint, kNoPoint, kNoPoint};
  return {p1.x, p1.y, p2.x, p2.y};
}

// start and end do not limit the search: the intersection is taken on the whole figure. A line of
// zero length leaves result untouched.
void NearestLineArcIntersection(double x1, double y1, double x2, double y2, double r, double cx,
                                double cy, double start, double end, double tilt,
                                double flattening, double mouse_x, double mouse_y,
                                TpointDblDbl& result) {
  if (PointDistance(x1, y1, x2, y2) == 0.0) return;
  if (std::fabs(flattening - 1.0) > 0.001) {
    TDaenKoten k;
    k.DaenSenKeisan(x1, y1, x2, y2, r, cx, cy, start, end, tilt, flattening, mouse_x, mouse_y, 10);
    if (k.FKotenHan) {
      result.x1 = k.Fkoten_x;
      result.y1 = k.Fkoten_y;
    } else {
      result.x1 = kNoPoint;
      result.y1 = kNoPoint;
    }
    result.x2 = kNoPoint;
    result.y2 = kNoPoint;
    return;
  }
  result.x1 = kNoPoint;
  result.y1 = kNoPoint;
  const TpointDblDbl two = LineCircleIntersection(x1, y1, x2, y2, cx, cy, r);
  // Both coordinates at or below -89999 count as no intersection.
  if (two.x1 <= -89999.0 && two.y1 <= -89999.0) return;
  const double d1 = PointDistance(two.x1, two.y1, mouse_x, mouse_y);
  const double d2 = PointDistance(two.x2, two.y2, mouse_x, mouse_y);
  // On equal distances the second point wins.
  if (d2 <= d1) {
    result.x1 = two.x2;
    result.y1 = two.y2;
  } else {
    result.x1 = two.x1;
    result.y1 = two.y1;
  }
}

// The circle with the smaller x is the base, which keeps theta within -90 to 90 degrees. m is the
// distance from its centre to the common chord and k half that chord. Radii of 5 at (0,0) and
// (8,0) give m 4 and k 3, hence (4,3) and (4,-3).
TpointDblDbl CircleCircleIntersection(double x1, double y1, double r1, double x2, double y2,
                                      double r2) {
  TpointDblDbl out{0, 0, 0, 0};
  const double dx = x2 - x1;
  const double d = std::sqrt(dx * dx + (y2 - y1) * (y2 - y1));
  double bx, by, rb, ro, theta;
  if (dx > 0) {
    bx = x1, by = y1, rb = r1, ro = r2;
    theta = std::atan((y2 - y1) / dx);
  } else if (dx < 0) {
    bx = x2, by = y2, rb = r2, ro = r1;
    theta = std::atan((y1 - y2) / (x1 - x2));
  } else {
    bx = x2, by = y2, rb = r2, ro = r1;
    theta = std::atan((y1 - y2) / 1e-7);
  }
  double m = 0;
  // The test is zero only for coinciding centres, where it prevents a division by zero.
  if (2 * d + d / 2 != 0) m = (rb * rb - ro * ro) / (2 * d) + d / 2;
  const double q = rb * rb - m * m;
  // For circles that do not meet q is negative; two points still come back, and nothing in the
  // result marks the miss.
  const double k = q >= 0 ? std::sqrt(q) : -std::sqrt(-q);
  const double c = std::cos(theta), s = std::sin(theta);
  const double mx = bx + m * c, my = by + m * s;
  out.x1 = mx + k * -s;
  out.y1 = my + k * c;
  out.x2 = mx - k * -s;
  out.y2 = my - k * c;
  return out;
}

void TDaenKoten::DaenSenKeisan(double _x1, double _y1, double _x2, double _y2, double _r,
                               double _cx, double _cy, double /*_skaku*/, double /*_ekaku*/,
                               double katamuki, double henpei, double mouse_x, double mouse_y,
                               double /*kyoyoukaku*/) {
  // The search covers 5 degrees either side of the mouse direction in steps of 0.1. The first
  // chord hit in rising angle is taken, even if a later one lies nearer the mouse.
  const double a = AngleOfVector(_cx, _cy, mouse_x, mouse_y);
  FKotenHan = false;
  std::array<Tpointdbl, 101> pts;
  for (int i = 0; i <= 100; ++i)
    EllipsePointAtAngle(a - 5 + 0.1 * i, katamuki, _r, _r * henpei, _cx, _cy, pts[i].x, pts[i].y);
  for (int i = 1; i <= 100; ++i) {
    if (SegmentIntersection(_x1, _y1, _x2, _y2, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y,
                            Fkoten_x, Fkoten_y)) {
      FKotenHan = true;
      return;
    }
  }
}

void TDaenKoten::DaenDaenKeisan(double _r1, double _cx1, double _cy1, double /*_skaku1*/,
                                double /*_ekaku1*/, double katamuki1, double henpei1, double _r2,
                                double _cx2, double _cy2, double /*_skaku2*/, double /*_ekaku2*/,
                                double katamuki2, double henpei2, double mouse_x, double mouse_y,
                                double _bairitu) {
  int n;
  double half;
  // Below 10000 the chords span 20 degrees in steps of about 0.18, otherwise 60 degrees in steps
  // of 1.5. The arrays hold 111 points, so n must not exceed 110.
  if (_bairitu < 10000) {
    n = 110;
    half = 10;
  } else {
    n = 40;
    half = 30;
  }
  const double step = 2 * half / n;
  const double a1 = Wrap(AngleOfVector(_cx1, _cy1, mouse_x, mouse_y) - half);
  const double a2 = Wrap(AngleOfVector(_cx2, _cy2, mouse_x, mouse_y) - half);
  FKotenHan = false;
  std::array<Tpointdbl, 111> p1, p2;
  for (int i = 0; i <= n; ++i) {
    EllipsePointAtAngle(a1 + i * step, katamuki1, _r1, _r1 * henpei1, _cx1, _cy1, p1[i].x, p1[i].y);
    EllipsePointAtAngle(a2 + i * step, katamuki2, _r2, _r2 * henpei2, _cx2, _cy2, p2[i].x, p2[i].y);
  }
  // Every chord pair is tried, up to 12100, and the hit nearest the mouse is kept; one at this
  // distance or beyond is ignored.
  double best = 1000000;
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) {
      double x, y;
      if (!SegmentIntersection(p1[j - 1].x, p1[j - 1].y, p1[j].x, p1[j].y, p2[k - 1].x,
                               p2[k - 1].y, p2[k].x, p2[k].y, x, y))
        continue;
      const double dist = PointDistance(x, y, mouse_x, mouse_y);
      if (dist < best) {
        best = dist;
        FKotenHan = true;
        Fkoten_x = x;
        Fkoten_y = y;
      }
    }
  }
}

double ArcSweepAngle(double start, double end) {
  // Equal angles give 0 here, not 360, so ArcTouchesRect treats a sweep near 0 as the whole
  // figure.
  if (end >= start) return std::fabs(end - start);
  return std::fabs(end + 360.0 - start);
}

bool ArcTouchesRect(double cx, double cy, double r, double flattening, double start, double end,
                    double tilt, double x1, double y1, double x2, double y2) {
  const double ry = r * flattening;
  auto point = [&](double t) {
    Tpointdbl p;
    EllipsePointAtParam(t, tilt, r, ry, cx, cy, p.x, p.y);
    return p;
  };
  auto dir = [&](const Tpointdbl& p) { return AngleOfVector(cx, cy, p.x, p.y); };

  // w is the direction of the rectangle's middle. The window built from it, and the test whether
  // the arc faces the rectangle, both rely on it.
  const double w = dir({(x1 + x2) / 2, (y1 + y2) / 2});
  double ws = 0, we = 0;
  // False when the window would reach round the whole figure (D >= 180): wrapping its ends once
  // would put the chain on the side away from the rectangle, so the whole figure is chained.
  auto window = [&]() -> bool {
    const Tpointdbl corners[4] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
    double d[4];
    for (int i = 0; i < 4; ++i) d[i] = std::fabs(dir(corners[i]) - w);
    double c = std::max(d[0], d[1]);
    // Differences are taken the short way round: 358 counts as 2.
    if (c > 180) c = 360 - c;
    for (int i = 2; i < 4; ++i) {
      if (d[i] >= c) c = d[i];
      if (c > 180) c = 360 - c;
    }
    // c is measured in directions while ws and we are parameters, so the window reaches three
    // times c to each side.
    const double big = 3 * c;
    const double e = EllipseParamAngle(w, tilt, r, ry);
    ws = Wrap(e - big - tilt);
    we = Wrap(e + big - tilt);
    return big < 180.0;
  };

  // n also tells the kinds apart below: 60 is a circle, 100 an ellipse, and only ellipses are
  // narrowed to the window.
  const int n = std::fabs(flattening - 1.0) < 0.001 ? 60 : 100;
  double sweep = ArcSweepAngle(start, end);
  bool whole = std::fabs(sweep) <= 0.001 || std::fabs(sweep - 360.0) < 0.001;
  if (n == 100) {
    if (whole) {
      // Narrowing spends all 100 chords on the part facing the rectangle. With c at 2 degrees the
      // window is 12 wide, so a chord covers 0.12 degrees instead of 3.6.
      if (window()) {
        start = ws;
        end = we;
        sweep = ArcSweepAngle(start, end);
        whole = false;
      }
    } else if (sweep > 0.001 && sweep < 359.999) {
      const Tpointdbl s = point(start), t = point(end);
      const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
      const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
      auto inRect = [&](const Tpointdbl& p) {
        return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
      };
      // An arc that does not face the rectangle is not rejected here; it is chained over its full
      // length.
      bool near = inRect(s) || inRect(t);
      if (!near) {
        const double ds = dir(s), dt = dir(t);
        near = ds <= dt ? (ds <= w && w <= dt) : ((ds <= w && w <= 360) || (0 <= w && w <= dt));
      }
      if (near && window()) {
        const double a = Wrap(start + tilt), b = Wrap(end + tilt);
        const double wsT = Wrap(ws + tilt), weT = Wrap(we + tilt);
        // With no tilt, an arc from 0 to 180 and a window from 80 to 100 leave 80 to 100.
        if (a <= b) {
          if (wsT > a && weT > a) start = ws;
          if (wsT < b && weT < b) end = we;
        } else {
          if (a < wsT || a > weT) start = ws;
          if (b < wsT || b > weT) end = we;
        }
        // The chain steps by sweep, so it has to follow the changed ends.
        sweep = ArcSweepAngle(start, end);
      }
    }
  }
  std::array<Tpointdbl, 101> chain;
  for (int i = 0; i <= n; ++i)
    chain[i] = whole ? point(i * 360.0 / n) : point(start + i * sweep / n);
  for (int i = 0; i < n; ++i)
    if (SegmentTouchesRect(chain[i].x, chain[i].y, chain[i + 1].x, chain[i + 1].y, x1, y1, x2, y2))
      return true;
  return false;
}

}  // namespace kelvo
