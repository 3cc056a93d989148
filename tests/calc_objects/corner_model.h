// A second, plain model of the corner object (corners of lines, of a line and a curve, of two
// curves, of an offset chain, and the chamfers), with its own angle, foot and crossing routines,
// and the comparison of its results with those of Ttremingobj.
// Where the plain rules would hand back a broken figure the object refuses instead (kind 10,
// every result the copy of its input), and so does the model: a result line without length, an
// arc closed into a whole circle, circles that do not meet, a pick with no foot on a too short
// line, a negative size or radius, a set-back, notch or tangent
// point beyond the kept part. Some rules are read the sound way: directions seen from a corner
// are compared across 0 degrees (359.9999999 and 0.0000001 agree), an end of one line lying on
// the start of the other counts as collinear, only the no-point mark means "no crossing" (not
// any x at or below -8900), a newest chain line parallel to the test diagonal is tried against
// the other diagonal, and the fillet centre moves to the outer side only when its tangent point
// falls behind the corner.
#pragma once

#include "calc_objects/corner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cref {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNone = -90000.0;

struct P {
  double x = 0, y = 0;
};

inline double Dist(P a, P b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

// Direction from a to b in degrees, [0, 360); axis directions exact; a zero vector is 0.
inline double Dir(P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0) return 0;
  if (dy == 0) return dx > 0 ? 0 : 180;
  if (dx == 0) return dy > 0 ? 90 : 270;
  double d = std::atan2(dy, dx) * 180.0 / kPi;
  if (d < 0) d += 360.0;
  return d;
}

// The angle between two directions, [0, 180], across 0 degrees as well.
inline double Between(double u, double v) {
  const double d = std::fabs(u - v);
  return d > 180 ? 360 - d : d;
}

inline P Unit(double deg) { return {std::cos(deg * kPi / 180.0), std::sin(deg * kPi / 180.0)}; }
inline P Move(P a, P d, double t) { return {a.x + d.x * t, a.y + d.y * t}; }

// One step into [0, 360).
inline double Wrap1(double a) { return a >= 360.0 ? a - 360.0 : a < 0 ? a + 360.0 : a; }

// Foot of p on the infinite line a-b; false when the line is too short to have one.
inline bool Foot(P a, P b, P p, P& out) {
  if (std::fabs(a.x - b.x) <= 1e-16) {
    out = {a.x, p.y};
    return true;
  }
  if (std::fabs(a.y - b.y) <= 1e-16) {
    out = {p.x, a.y};
    return true;
  }
  P s = a, e = b;
  if (e.x < s.x) std::swap(s, e);
  const double l2 = (e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y);
  if (l2 <= 1e-12) return false;
  const double t = ((p.x - s.x) * (e.x - s.x) + (p.y - s.y) * (e.y - s.y)) / l2;
  out = {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t};
  return true;
}

inline P Polar(double ang, double len, P o) {
  if (std::fabs(Wrap1(ang)) <= 1e-6) return {o.x + len, o.y};
  return {o.x + len * std::cos(ang * kPi / 180.0), o.y + len * std::sin(ang * kPi / 180.0)};
}

// Crossing of the infinite lines a0-b0 and a1-b1; false when their cross product is within 1e-12.
inline bool LineCross(P a0, P b0, P a1, P b1, P& s) {
  const double c = (b0.x - a0.x) * (b1.y - a1.y) - (b0.y - a0.y) * (b1.x - a1.x);
  if (std::fabs(c) <= 1e-12) return false;
  const double t = ((a0.y - a1.y) * (b1.x - a1.x) - (a0.x - a1.x) * (b1.y - a1.y)) / c;
  s = {a0.x + t * (b0.x - a0.x), a0.y + t * (b0.y - a0.y)};
  return true;
}

// Crossing of two segments, both parameters in [0, 1].
inline bool SegCross(P a0, P b0, P a1, P b1, P* out = nullptr) {
  const double c = (b0.x - a0.x) * (b1.y - a1.y) - (b0.y - a0.y) * (b1.x - a1.x);
  if (std::fabs(c) <= 1e-12) return false;
  const double t = ((a0.y - a1.y) * (b1.x - a1.x) - (a0.x - a1.x) * (b1.y - a1.y)) / c;
  const double s = ((a0.y - a1.y) * (b0.x - a0.x) - (a0.x - a1.x) * (b0.y - a0.y)) / c;
  if (t < 0 || t > 1 || s < 0 || s > 1) return false;
  if (out) *out = {a0.x + t * (b0.x - a0.x), a0.y + t * (b0.y - a0.y)};
  return true;
}

// Some part of segment g-h lies in the axis-parallel box lo..hi.
inline bool SegTouchesBox(P g, P h, P lo, P hi) {
  const P side[4][2] = {{{lo.x, lo.y}, {hi.x, lo.y}},
                        {{hi.x, lo.y}, {hi.x, hi.y}},
                        {{hi.x, hi.y}, {lo.x, hi.y}},
                        {{lo.x, hi.y}, {lo.x, lo.y}}};
  auto inside = [&](P p) {
    int n = 0;
    for (const auto& s : side) n += SegCross(p, {p.x + 500000, p.y}, s[0], s[1]) ? 1 : 0;
    return n % 2 == 1;
  };
  if (inside(g) || inside(h)) return true;
  for (const auto& s : side)
    if (SegCross(g, h, s[0], s[1])) return true;
  return false;
}

// The two crossings of the infinite line p1-p2 with a circle; kNone in both when there are none.
inline void LineCircle(P p1, P p2, P o, double r, P& q1, P& q2) {
  q1 = q2 = {kNone, kNone};
  const double d = Dist(p1, p2);
  if (d <= 1e-12) return;
  const P u{(p2.x - p1.x) / d, (p2.y - p1.y) / d};
  const double A = p2.y - p1.y, B = p1.x - p2.x, C = -(A * p1.x + B * p1.y);
  const double s = (A * o.x + B * o.y + C) / d;
  if (std::fabs(s) > r) return;
  const P m{o.x - s * u.y, o.y + s * u.x};
  const double h = std::sqrt(r * r - s * s);
  q1 = {m.x + h * u.x, m.y + h * u.y};
  q2 = {m.x - h * u.x, m.y - h * u.y};
}

// The point of an ellipse (semi-axes a along the tilt, b across) that lies in world direction phi;
// a tilt under 1e-4 is not turned back, as the ellipse routines of the geometry layer promise.
inline P EllipseAt(P o, double a, double b, double tilt, double phi) {
  const double psi = Wrap1(phi - tilt) * kPi / 180.0;
  const double rho = a * b / std::sqrt((b * std::cos(psi)) * (b * std::cos(psi)) +
                                       (a * std::sin(psi)) * (a * std::sin(psi)));
  double lx = rho * std::cos(psi), ly = rho * std::sin(psi);
  if (std::fabs(tilt) >= 1e-4) {
    const double t = tilt * kPi / 180.0, x = lx;
    lx = x * std::cos(t) - ly * std::sin(t);
    ly = x * std::sin(t) + ly * std::cos(t);
  }
  return {o.x + lx, o.y + ly};
}

// Crossing of the segment p1-p2 with the curve at the cursor; kNone when there is none.
inline P CurveCrossingAtCursor(P p1, P p2, const Renkodata& e, P cursor) {
  if (Dist(p1, p2) <= 1e-12) return {kNone, kNone};
  const P o{e.x, e.y};
  if (std::fabs(e.henpei - 1.0) > 0.001) {
    const double dir = Dir(o, cursor);
    P prev{};
    for (int i = 0; i <= 100; ++i) {
      const P cur = EllipseAt(o, e.r, e.r * e.henpei, e.katamuki, dir - 5 + 0.1 * i);
      P x;
      if (i > 0 && SegCross(prev, cur, p1, p2, &x)) return x;
      prev = cur;
    }
    return {kNone, kNone};
  }
  P q1, q2;
  LineCircle(p1, p2, o, e.r, q1, q2);
  if (q1.x == kNone && q1.y == kNone) return q1;
  return Dist(q1, cursor) < Dist(q2, cursor) ? q1 : q2;
}

// The parametric angle of the point of a tilted ellipse that lies in world direction `angle`,
// with the tilt added back.
inline double ParamAngle(double angle, double tilt, double rx, double ry) {
  const double m = Wrap1(angle - tilt);
  const int q = static_cast<int>(std::trunc(m / 90.0));
  const double th = (m - 90.0 * q) * kPi / 180.0;
  auto A = [](double y, double x) {
    double d = std::atan2(y, x) * 180.0 / kPi;
    return d < 0 ? d + 360.0 : d;
  };
  double res;
  if (q % 2 == 0) {
    res = Wrap1(90.0 * q + A(rx * std::sin(th), ry * std::cos(th)));
  } else {
    const double t1 = Wrap1(A(ry * std::sin(th), rx * std::cos(th)) + 90.0);
    res = q == 1 ? t1 : Wrap1(90.0 * q + t1 - 90.0);
  }
  if (std::fabs(tilt) >= 1e-4) res = Wrap1(res + tilt);
  return res;
}

// The line a-b moved by d to the left (side 1) or right (side 0) of its direction.
inline std::pair<P, P> Offset(int side, P a, P b, double d) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (d == 0 || (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4)) return {a, b};
  const double l = std::sqrt(dx * dx + dy * dy);
  double vx = -dy * d / l, vy = dx * d / l;
  if (side == 0) vx = -vx, vy = -vy;
  return {{a.x + vx, a.y + vy}, {b.x + vx, b.y + vy}};
}

// ---- the object, read again ----

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t typ = 1, col = 1, glp = 0, lay = 0, flg = 0;
};
struct Curve {
  double x = 0, y = 0, r = 1, henpei = 1, kai = 0, syu = 0, tilt = 0;
  uint8_t typ = 1, col = 1, glp = 0, lay = 0;
};

// Everything one computation takes: picks, box size, order flag, the slots, the L sizes.
struct Input {
  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, h = 0;
  uint8_t order = 0;
  bool line[2] = {false, false}, curve[2] = {false, false};
  Line l[2];
  Curve c[2];
  double mentoriB = 0, mentoriD = 0;
};

// What a computation leaves behind.
struct Output {
  uint8_t kind = 0;
  HRsendata sen{};
  std::array<RSendata, 2> del{};
  HRenkodata en{};
};

// The model's own copy of the object's fields.
struct Model {
  double ax = 0, ay = 0, bx = 0, by = 0, ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, h = 0;
  double mB = 0, mD = 0;
  std::array<Renkodata, 2> endata{};
  std::array<RSendata, 2> sendata{};
  Output o;
  Output saved;  // the copies the input operations made, handed back by a refusal

  explicit Model(const Input& in) {
    ax1 = in.ax1, ay1 = in.ay1, ax2 = in.ax2, ay2 = in.ay2, h = in.h;
    if (in.order != 0) {
      ax = ax1, ay = ay1, bx = ax2, by = ay2;
    } else {
      ax = ax2, ay = ay2, bx = ax1, by = ay1;
    }
    mB = in.mentoriB, mD = in.mentoriD;
    for (int i = 0; i < 2; ++i) {
      if (in.line[i]) {
        const Line& s = in.l[i];
        RSendata r{s.x1, s.y1, s.x2, s.y2, s.typ, s.col, s.glp, s.lay, s.flg};
        sendata[i] = r;
        o.sen[i] = r;
      }
      if (in.curve[i]) {
        const Curve& c = in.c[i];
        Renkodata e{c.x, c.y, c.r, c.henpei, c.kai, c.syu, c.tilt, c.typ, c.col, c.glp, c.lay};
        endata[i] = e;
        o.en[i] = e;
      }
    }
    saved = o;
  }

  // Sound refusals (see the file comment): every result back to its input copy, kind 10.
  void Refuse() {
    o = saved;
    o.kind = 10;
  }
  static bool Short(const RSendata& s) {
    return !(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
             std::isfinite(s.y2)) ||
           Dist(A(s), B(s)) < kMinResultLength;
  }

  static P A(const RSendata& s) { return {s.x1, s.y1}; }
  static P B(const RSendata& s) { return {s.x2, s.y2}; }
  static void SetCoords(RSendata& s, P a, P b) { s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y; }

  enum class Pair { Crossing, Parallel, Collinear };
  P S, F0, F1;
  bool feet0 = false, feet1 = false;

  Pair Classify() {
    const RSendata &l0 = sendata[0], &l1 = sendata[1];
    feet0 = Foot(A(l0), B(l0), {ax1, ay1}, F0);
    feet1 = Foot(A(l1), B(l1), {ax2, ay2}, F1);
    if (LineCross(A(l0), B(l0), A(l1), B(l1), S)) return Pair::Crossing;
    const double N = Dir(A(l0), A(l1)), Y = Dir(A(l0), B(l1)), D = Dir(A(l1), B(l1));
    auto along = [](double u, double v) { return Between(u, v) < 0.01 || 180 - Between(u, v) < 0.01; };
    const P a0 = A(l0), b0 = B(l0), a1 = A(l1), b1 = B(l1);
    const bool onA1 = a0.x == a1.x && a0.y == a1.y, onB1 = a0.x == b1.x && a0.y == b1.y;
    if (!((onA1 || along(N, D)) && (onB1 || along(Y, D)))) return Pair::Parallel;
    const std::pair<P, P> pairs[6] = {{a0, a1}, {a0, b1}, {a1, b0}, {b0, b1}, {a0, b0}, {a1, b1}};
    const double d[6] = {Dist(a0, a1), Dist(a0, b1), Dist(b0, a1),
                         Dist(b0, b1), Dist(a0, b0), Dist(a1, b1)};
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (d[i] > d[best]) best = i;
    SetCoords(o.sen[0], pairs[best].first, pairs[best].second);
    return Pair::Collinear;
  }

  // Which end stays by the directions from S (rule of the plain corner and the chamfers).
  static bool KeepStartByDirections(P a, P b, P f, P s, double startTol, double endTol) {
    const double as = Dir(s, a), ae = Dir(s, b), af = Dir(s, f);
    if (Between(as, af) < startTol && Between(ae, af) > 15) return true;
    if (Between(as, af) > 15 && Between(ae, af) < endTol) return false;
    return Dist(s, a) >= Dist(s, b);
  }

  void CutTo(int i, bool keepStart) {
    const P a = A(sendata[i]), b = B(sendata[i]);
    SetCoords(o.sen[i], keepStart ? a : b, S);
    SetCoords(o.del[i], keepStart ? b : a, S);
  }

  // Parallel: kind 10; collinear: kind 0; a crossing without both feet is refused (the side to
  // keep cannot be told: a choice left to the implementer).
  bool CrossingWithFeet() {
    switch (Classify()) {
      case Pair::Parallel:
        o.kind = 10;
        return false;
      case Pair::Collinear:
        o.kind = 0;
        return false;
      case Pair::Crossing:
        break;
    }
    if (!feet0 || !feet1) {
      Refuse();
      return false;
    }
    return true;
  }

  // The whole classification-and-cut of the corner and chamfers; false when no corner follows.
  bool CornerOfLines(double tol0, double tol1, double endTol0, double endTol1) {
    if (!CrossingWithFeet()) return false;
    CutTo(0, KeepStartByDirections(A(sendata[0]), B(sendata[0]), F0, S, tol0, endTol0));
    CutTo(1, KeepStartByDirections(A(sendata[1]), B(sendata[1]), F1, S, tol1, endTol1));
    o.kind = 1;
    return true;
  }

  void KeisanSen() {
    if (!CornerOfLines(1e-6, 1e-6, 1e-6, 1e-5)) return;
    if (Short(o.sen[0]) || Short(o.sen[1])) Refuse();
  }

  void KeisanFukusen() {
    const Pair k = Classify();
    if (k != Pair::Crossing) {
      o.kind = 10;
      return;
    }
    for (auto& s : sendata)
      if (s.flg != 0 && s.flg != 2) s.flg = 0;
    const RSendata &l0 = sendata[0], &l1 = sendata[1];
    bool keep0;
    if (l0.flg == 2) {
      keep0 = false;
    } else if (!feet0) {
      return Refuse();
    } else {
      const double as = Dir(S, A(l0)), ae = Dir(S, B(l0)), af = Dir(S, F0);
      const double dA = Dist(S, A(l0)), dB = Dist(S, B(l0)), f = Dist(F0, A(l0));
      if (Between(as, ae) < 0.01)
        keep0 = dA >= dB;
      else if (Between(as, af) < 0.01)
        keep0 = !(f > dA && f > dB);
      else
        keep0 = dB < 0.4 && f > dA && f > dB;
    }
    if (l0.flg == 2) {
      SetCoords(o.sen[0], S, B(l0));
      SetCoords(o.del[0], A(l0), S);
    } else {
      CutTo(0, keep0);
    }
    bool keep1;
    const double bs = Dir(S, A(l1)), be = Dir(S, B(l1));
    if (Between(bs, be) < 1e-4) {
      keep1 = Dist(S, A(l1)) >= Dist(S, B(l1));
    } else {
      P g;
      if (!Foot(A(l1), B(l1), {bx, by}, g)) return Refuse();
      // Sound deviation: a line parallel to the rising diagonal (45 or 225 degrees) is tried
      // against the falling one, instead of always keeping its end side.
      const P lo{g.x - 0.1, g.y - 0.1}, hi{g.x + 0.1, g.y + 0.1};
      const double c = (hi.x - lo.x) * (S.y - l1.y1) - (hi.y - lo.y) * (S.x - l1.x1);
      keep1 = std::fabs(c) <= 1e-12 ? SegCross({g.x - 0.1, g.y + 0.1}, {g.x + 0.1, g.y - 0.1}, A(l1), S)
                                    : SegCross(lo, hi, A(l1), S);
    }
    CutTo(1, keep1);
    if (Short(o.sen[0]) || Short(o.sen[1])) return Refuse();
    for (int i = 0; i < 2; ++i) {
      o.sen[i].typ = o.del[i].typ = sendata[i].typ;
      o.sen[i].col = o.del[i].col = sendata[i].col;
    }
    o.sen[0].flg = 0;
    o.sen[1].flg = 2;
    o.kind = 1;
  }

  void KeisanSenEn() {
    const RSendata& l = sendata[0];
    Renkodata& r = o.en[0];
    const Renkodata& e = endata[0];
    const bool whole = std::fabs(Wrap1(r.syurokaku) - Wrap1(r.kaisikaku)) < 1e-5;
    P f;
    if (!Foot(A(l), B(l), {bx, by}, f)) return Refuse();
    P c, q1, q2;
    const P o0{e.x, e.y};
    if (e.henpei == 1.0) {
      LineCircle(A(l), B(l), o0, e.r, q1, q2);
      if (q1.x <= -89999 && q1.y <= -89999) return Refuse();
      c = Dist(q2, f) < Dist(q1, f) ? q2 : q1;
    } else {
      c = q1 = q2 = CurveCrossingAtCursor(A(l), B(l), e, {ax, ay});
    }
    // Sound deviation: only the no-point mark means no crossing; a real crossing with x at or
    // below -8900 (a drawing at full size reaches that far) still makes the corner.
    auto none = [](P q) { return !(q.x > kNone + 1) && !(q.y > kNone + 1); };
    if (none(q1) && none(q2)) return Refuse();
    // Sound deviation: a foot on the first end looks along the line, not in direction 0.
    const bool footOnFirst = f.x == l.x1 && f.y == l.y1;
    const double al = footOnFirst ? Dir(A(l), B(l)) : Dir(A(l), f), be = Dir(A(l), c);
    if (Dist(A(l), c) < Dist(A(l), f) || Between(al, be) > 1) {
      o.sen[0].x1 = c.x, o.sen[0].y1 = c.y;
    } else {
      o.sen[0].x2 = c.x, o.sen[0].y2 = c.y;
    }
    if (Short(o.sen[0])) return Refuse();
    if (whole) return;
    double p = Dir(o0, {ax, ay}), x = Dir(o0, c);
    if (e.henpei != 1.0) {
      p = ParamAngle(p, e.katamuki, e.r, e.r * e.henpei);
      x = ParamAngle(x, e.katamuki, e.r, e.r * e.henpei);
    }
    if (!MoveAngle(r, p, x, 1e-5)) return Refuse();
    o.kind = 2;
  }

  // False (a sound refusal) when the moved arc closes into what reads as the whole figure.
  static bool MoveAngle(Renkodata& r, double p, double x, double wholeTol) {
    if ((x > p && x - p <= 270) || (x <= p && p - x > 270))
      r.syurokaku = Wrap1(x - r.katamuki);
    else
      r.kaisikaku = Wrap1(x - r.katamuki);
    return std::isfinite(r.kaisikaku) && std::isfinite(r.syurokaku) &&
           !(std::fabs(Wrap1(r.syurokaku) - Wrap1(r.kaisikaku)) < wholeTol);
  }

  void KeisanEnEn() {
    for (int i = 0; i < 2; ++i)
      if (std::fabs(Wrap1(o.en[i].syurokaku) - Wrap1(o.en[i].kaisikaku)) < 1e-4) return;
    const P c0{endata[0].x, endata[0].y}, c1{endata[1].x, endata[1].y};
    const double r0 = endata[0].r, r1 = endata[1].r;
    const double dx = c1.x - c0.x, dist = Dist(c0, c1);
    P base;
    double rb, ro, ang;
    if (dx > 0) {
      base = c0, rb = r0, ro = r1, ang = std::atan((c1.y - c0.y) / dx);
    } else if (dx < 0) {
      base = c1, rb = r1, ro = r0, ang = std::atan((c0.y - c1.y) / (c0.x - c1.x));
    } else {
      base = c1, rb = r1, ro = r0, ang = std::atan((c0.y - c1.y) / 1e-7);
    }
    const double D = dist == 0 ? 0 : dist / 2 + (rb * rb - ro * ro) / (2 * dist);
    const double e = rb * rb - D * D;
    // Sound refusals: circles that do not meet, concentric circles of different radii.
    if (dist == 0 && std::fabs(r0) != std::fabs(r1)) return Refuse();
    if (dist != 0 && e < -1e-12 * std::max({1.0, rb * rb, ro * ro})) return Refuse();
    const double E = e >= 0 ? std::sqrt(e) : -std::sqrt(-e);
    const P u{std::cos(ang), std::sin(ang)}, n{-std::sin(ang), std::cos(ang)};
    const P first{base.x + D * u.x + E * n.x, base.y + D * u.y + E * n.y};
    const P second{base.x + D * u.x - E * n.x, base.y + D * u.y - E * n.y};
    const P k0{ax1, ay1}, k1{ax2, ay2};
    const P X = Dist(second, k1) < Dist(first, k1) && Dist(second, k0) < Dist(first, k0) ? second
                                                                                        : first;
    if (!MoveAngle(o.en[0], Dir(c0, k0), Dir(c0, X), 1e-4)) return Refuse();
    if (!MoveAngle(o.en[1], Dir(c1, k1), Dir(c1, X), 1e-4)) return Refuse();
  }

  // The shorter arc between two directions into en[0]; returns its span.
  double ShorterArc(P a, P b, P c, P d) {
    const double m = Dir(a, b), q = Dir(c, d), diff = std::fabs(m - q);
    if (diff > 180) {
      o.en[0].kaisikaku = std::max(m, q), o.en[0].syurokaku = std::min(m, q);
      return 360 - diff;
    }
    o.en[0].kaisikaku = std::min(m, q), o.en[0].syurokaku = std::max(m, q);
    return diff;
  }

  static bool Fits(double v, P k, P p) { return v >= 0 && v <= Dist(k, p) - kMinResultLength; }

  static P SetBack(P k, P p, double v) {
    const double l = Dist(k, p);
    if (l == 0) return p;
    return {p.x + (k.x - p.x) * (v / l), p.y + (k.y - p.y) * (v / l)};
  }

  void KeisanMentori(uint8_t type, double size, double scale) {
    if (type == 4) return MentoriL(scale);
    if (type == 5) return MentoriRadius(size);
    if (!CornerOfLines(1e-7, 1e-7, 1e-7, 1e-6)) return;
    // Sound refusal: a chamfer reaching across the corner.
    if (!(size >= 0)) return Refuse();
    const P p = S, k0 = A(o.sen[0]), k1 = A(o.sen[1]);
    double v = size;
    if (type == 1) {
      const double a = ShorterArc(p, k0, p, k1);
      v = size * std::sin((180 - a) / 2 * kPi / 180) / std::sin(a * kPi / 180);
      if (!std::isfinite(v)) return Refuse();
    }
    // Sound refusal: a set-back that leaves a trimmed line without length or turned round.
    if (!Fits(v, k0, p) || !Fits(v, k1, p)) return Refuse();
    const P e0 = SetBack(k0, p, v), e1 = SetBack(k1, p, v);
    o.sen[0].x2 = e0.x, o.sen[0].y2 = e0.y;
    o.sen[1].x2 = e1.x, o.sen[1].y2 = e1.y;
    SetCoords(o.sen[2], e0, e1);
    if (size == 0) return;
    const P m{(e0.x + e1.x) / 2, (e0.y + e1.y) / 2};
    const double th = Dir(p, m), d = Dist(p, m), hh = Dist(e0, m);
    const double rr = d - hh * (d == 0 ? 0 : hh / d);
    P c{p.x + rr * std::cos(th * kPi / 180), p.y + rr * std::sin(th * kPi / 180)};
    if (std::fabs(Wrap1(th)) <= 1e-6) c = {p.x + rr, p.y};
    const double R = Dist(c, e0);
    ShorterArc(c, e0, c, e1);
    if (R < 1e-7) {
      if (type == 2 || type == 3) Refuse();  // sound refusal: the arc kinds would leave a gap
      return;
    }
    Renkodata& a = o.en[0];
    a.x = c.x, a.y = c.y, a.r = R, a.henpei = 1.0, a.katamuki = 0;
    a.typ = a.col = a.glp = a.lay = 1;
    if (type != 2) return;
    auto at = [&](double ang) {
      if (std::fabs(Wrap1(ang)) <= 1e-6) return P{a.x + a.r, a.y};
      return P{a.x + a.r * std::cos(ang * kPi / 180), a.y + a.r * std::sin(ang * kPi / 180)};
    };
    bool feet = true;
    auto mirror = [&](P q) {
      P f;
      feet = Foot(e0, e1, q, f) && feet;
      return P{2 * f.x - q.x, 2 * f.y - q.y};
    };
    const P s2 = mirror(at(a.kaisikaku)), en2 = mirror(at(a.syurokaku)), c2 = mirror(c);
    if (!feet) return Refuse();  // a chamfer line too short to mirror across: left open
    a.x = c2.x, a.y = c2.y;
    a.kaisikaku = Dir(c2, en2);
    a.syurokaku = Dir(c2, s2);
  }

  static bool ThroughBox(P g, P hpt, P f, double half) {
    const P lo{f.x - half, f.y - half}, hi{f.x + half, f.y + half};
    if ((g.x < lo.x && hpt.x < lo.x) || (g.x > hi.x && hpt.x > hi.x) ||
        (g.y < lo.y && hpt.y < lo.y) || (g.y > hi.y && hpt.y > hi.y))
      return false;
    if (SegTouchesBox(g, hpt, lo, hi)) return true;
    const double hd = Dist(lo, hi) / 2;
    if (hd >= 1e-4) return false;
    const double l2 = (hpt.x - g.x) * (hpt.x - g.x) + (hpt.y - g.y) * (hpt.y - g.y);
    if (l2 == 0) return Dist(f, g) <= hd;  // left open: a segment that is a point
    const double t = ((f.x - g.x) * (hpt.x - g.x) + (f.y - g.y) * (hpt.y - g.y)) / l2;
    const P j{g.x + t * (hpt.x - g.x), g.y + t * (hpt.y - g.y)};
    const double fj = Dist(f, j);
    return fj > 0 && fj <= hd;
  }

  void MentoriL(double scale) {
    if (!CrossingWithFeet()) return;
    if (scale == 0) return Refuse();
    CutTo(0, ThroughBox(A(sendata[0]), S, F0, h));
    CutTo(1, ThroughBox(A(sendata[1]), S, F1, h));
    o.kind = 1;
    const double b = mB / scale, d = mD / scale;
    // Sound refusal: both sides of the notch need a length and must fit their kept parts.
    if (!(b > 0) || !(d > 0) || !Fits(b, A(o.sen[0]), S) || !Fits(d, A(o.sen[1]), S))
      return Refuse();
    const P e0 = SetBack(A(o.sen[0]), S, b), e1 = SetBack(A(o.sen[1]), S, d);
    o.sen[0].x2 = e0.x, o.sen[0].y2 = e0.y;
    o.sen[1].x2 = e1.x, o.sen[1].y2 = e1.y;
    const P m{(e0.x + e1.x) / 2, (e0.y + e1.y) / 2};
    const P q = Polar(Dir(S, m), 2 * Dist(S, m), S);
    SetCoords(o.sen[2], e0, q);
    SetCoords(o.sen[3], e1, q);
  }

  void MentoriRadius(double r) {
    if (!CornerOfLines(1e-7, 1e-7, 1e-7, 1e-6)) return;
    if (!(r >= 0)) return Refuse();  // sound refusal: a negative radius
    const P u0 = A(o.sen[0]), u1 = A(o.sen[1]);
    auto centre = [&](int side, P& m) {
      const auto q0 = Offset(side, S, u0, r), q1 = Offset(side, u1, S, r);
      return LineCross(q0.first, q0.second, q1.first, q1.second, m);
    };
    P m;
    if (!centre(1, m)) return Refuse();  // left open: no centre
    // Position of a point along the kept part from S towards its kept end.
    auto along = [&](P u, P t) {
      const double l = Dist(S, u);
      return l == 0 ? 0 : ((t.x - S.x) * (u.x - S.x) + (t.y - S.y) * (u.y - S.y)) / l;
    };
    bool flipped = false;
    P t0 = F0, t1 = F1;
    Foot(u0, S, m, t0);
    // Sound deviation: the centre moves to the other side only when the tangent point on the
    // first line falls behind the corner (not whenever it lies farther from U0 than S does,
    // which also flips a centre on the correct side into a sweep of 270 degrees).
    if (along(u0, t0) < 0) {
      P m2;
      if (centre(0, m2)) m = m2, flipped = true;
    }
    t0 = F0;
    Foot(u0, S, m, t0);
    Foot(u1, S, m, t1);
    // Sound refusal: each tangent point on its kept part, leaving the line some length.
    const double p0 = along(u0, t0), p1 = along(u1, t1);
    if (!(p0 >= -1e-9 && p0 <= Dist(S, u0) - kMinResultLength) ||
        !(p1 >= -1e-9 && p1 <= Dist(S, u1) - kMinResultLength))
      return Refuse();
    o.sen[0].x2 = t0.x, o.sen[0].y2 = t0.y;
    o.sen[1].x2 = t1.x, o.sen[1].y2 = t1.y;
    const double kai = flipped ? Dir(m, t0) : Dir(m, t1);
    const double syu = flipped ? Dir(m, t1) : Dir(m, t0);
    if (r < 1e-7) return;
    Renkodata& a = o.en[0];
    a = Renkodata{m.x, m.y, r, 1.0, kai, syu, 0, 1, 1, 1, 1};
  }
};

// ---- running the object and comparing ----

enum class Op { Sen, Fukusen, SenEn, EnEn, Mentori };

// One compute method by its name, on the object or on the model alike.
template <class T>
void Compute(T& t, Op op, uint8_t type, double size, double scale) {
  switch (op) {
    case Op::Sen: t.KeisanSen(); break;
    case Op::Fukusen: t.KeisanFukusen(); break;
    case Op::SenEn: t.KeisanSenEn(); break;
    case Op::EnEn: t.KeisanEnEn(); break;
    case Op::Mentori: t.KeisanMentori(type, size, scale); break;
  }
}

inline Output RunObject(const Input& in, Op op, uint8_t type = 0, double size = 0,
                        double scale = 1) {
  Ttremingobj t(in.ax1, in.ay1, in.ax2, in.ay2, in.h, in.order);
  t.MentoriB = in.mentoriB;
  t.MentoriD = in.mentoriD;
  for (uint8_t i = 0; i < 2; ++i) {
    const Line& s = in.l[i];
    if (in.line[i] && op == Op::Fukusen)
      t.FukuSeninput(s.x1, s.y1, s.x2, s.y2, s.typ, s.col, s.glp, s.lay, i, s.flg);
    else if (in.line[i])
      t.Seninput(s.x1, s.y1, s.x2, s.y2, s.typ, s.col, s.glp, s.lay, i);
    const Curve& c = in.c[i];
    if (in.curve[i])
      t.Eninput(c.x, c.y, c.r, c.henpei, c.kai, c.syu, c.tilt, c.typ, c.col, c.glp, c.lay, i);
  }
  Compute(t, op, type, size, scale);
  return Output{t.FKekaTyp, t.FKekasendata, t.Delsendata, t.FKekaendata};
}

inline Output RunModel(const Input& in, Op op, uint8_t type = 0, double size = 0,
                       double scale = 1) {
  Model m(in);
  Compute(m, op, type, size, scale);
  return m.o;
}

inline bool NearCoord(double a, double b) {
  const double d = std::fabs(a - b);
  return d <= 1e-7 || d <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}
inline bool NearAngle(double a, double b) { return std::fabs(a - b) <= 1e-7; }

// Empty when the two outputs agree; otherwise the first field that differs.
inline std::string Differ(const Output& got, const Output& want) {
  char buf[1024];
  if (got.kind != want.kind) {
    std::snprintf(buf, sizeof buf, "kind %d, model %d", got.kind, want.kind);
    return buf;
  }
  auto line = [&](const char* what, int i, const RSendata& g, const RSendata& w) -> std::string {
    if (!NearCoord(g.x1, w.x1) || !NearCoord(g.y1, w.y1) || !NearCoord(g.x2, w.x2) ||
        !NearCoord(g.y2, w.y2) || g.typ != w.typ || g.col != w.col || g.glp != w.glp ||
        g.lay != w.lay || g.flg != w.flg) {
      std::snprintf(buf, sizeof buf,
                    "%s[%d] (%.12g, %.12g)-(%.12g, %.12g) attr %d %d %d %d %d, model "
                    "(%.12g, %.12g)-(%.12g, %.12g) attr %d %d %d %d %d",
                    what, i, g.x1, g.y1, g.x2, g.y2, g.typ, g.col, g.glp, g.lay, g.flg, w.x1,
                    w.y1, w.x2, w.y2, w.typ, w.col, w.glp, w.lay, w.flg);
      return buf;
    }
    return {};
  };
  for (int i = 0; i < 4; ++i)
    if (auto s = line("sen", i, got.sen[i], want.sen[i]); !s.empty()) return s;
  for (int i = 0; i < 2; ++i)
    if (auto s = line("del", i, got.del[i], want.del[i]); !s.empty()) return s;
  for (int i = 0; i < 2; ++i) {
    const Renkodata &g = got.en[i], &w = want.en[i];
    if (!NearCoord(g.x, w.x) || !NearCoord(g.y, w.y) || !NearCoord(g.r, w.r) ||
        g.henpei != w.henpei || !NearAngle(g.kaisikaku, w.kaisikaku) ||
        !NearAngle(g.syurokaku, w.syurokaku) || !NearAngle(g.katamuki, w.katamuki) ||
        g.typ != w.typ || g.col != w.col || g.glp != w.glp || g.lay != w.lay) {
      std::snprintf(buf, sizeof buf,
                    "en[%d] (%.12g, %.12g) r %.12g h %.6g %.10g..%.10g tilt %.6g attr %d, model "
                    "(%.12g, %.12g) r %.12g h %.6g %.10g..%.10g tilt %.6g attr %d",
                    i, g.x, g.y, g.r, g.henpei, g.kaisikaku, g.syurokaku, g.katamuki, g.typ, w.x,
                    w.y, w.r, w.henpei, w.kaisikaku, w.syurokaku, w.katamuki, w.typ);
      return buf;
    }
  }
  return {};
}

inline std::string Describe(const Input& in) {
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "picks (%.17g, %.17g) (%.17g, %.17g) h %.6g order %d; l0 (%.17g, %.17g)-(%.17g, "
                "%.17g) flg %d; l1 (%.17g, %.17g)-(%.17g, %.17g) flg %d; c0 (%.17g, %.17g) r "
                "%.17g h %.6g %.10g..%.10g tilt %.6g; c1 (%.17g, %.17g) r %.17g %.10g..%.10g",
                in.ax1, in.ay1, in.ax2, in.ay2, in.h, in.order, in.l[0].x1, in.l[0].y1,
                in.l[0].x2, in.l[0].y2, in.l[0].flg, in.l[1].x1, in.l[1].y1, in.l[1].x2,
                in.l[1].y2, in.l[1].flg, in.c[0].x, in.c[0].y, in.c[0].r, in.c[0].henpei,
                in.c[0].kai, in.c[0].syu, in.c[0].tilt, in.c[1].x, in.c[1].y, in.c[1].r,
                in.c[1].kai, in.c[1].syu);
  return buf;
}

// Runs both on every input; counts and prints the first few disagreements.
struct Tally {
  int runs = 0, differ = 0;
  std::vector<std::string> shown;
  void Check(const Input& in, Op op, uint8_t type = 0, double size = 0, double scale = 1) {
    ++runs;
    const std::string d = Differ(RunObject(in, op, type, size, scale), RunModel(in, op, type, size, scale));
    if (d.empty()) return;
    ++differ;
    if (shown.size() < 6) {
      char head[96];
      std::snprintf(head, sizeof head, "op %d type %d size %.10g scale %g: ", static_cast<int>(op),
                    type, size, scale);
      shown.push_back(head + d + "\n    input " + Describe(in));
    }
  }
  void Expect() const {
    std::string all;
    for (const auto& s : shown) all += s + "\n";
    EXPECT_EQ(differ, 0) << differ << " of " << runs << " inputs differ:\n" << all;
  }
};

}  // namespace kelvo::cref
