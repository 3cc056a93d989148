// Plain models shared by the second readings of the construction engine's centre lines, circle
// division, two sides and leaders: points and the line between two picks, written from the
// behaviour the commands promise, random picks, and the element-for-element comparison of the
// engine's results with the models.
#pragma once

#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/construction_run.h"
#include "geometry/point_angle.h"
#include "calc_objects/line_element.h"
#include "store/element_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvo::reread {

using test::LineElement;
using test::PointElement;

inline constexpr double kPi = 3.14159265358979323846;

// ---- the model ----

struct P {
  double x = 0, y = 0;
};

inline P Add(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P Mul(P a, double k) { return {a.x * k, a.y * k}; }
inline double Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Direction from p to q in degrees by the shared rule (ArcTan2, plus 360 when negative).
inline double Dir(P p, P q) { return AngleOfVector(p.x, p.y, q.x, q.y); }

inline P Unit(double deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }

// Foot of p on the unbounded line a-b: exact for vertical and horizontal lines, else projected
// from the end with the smaller x; nothing for an oblique line too short to have a direction.
inline std::optional<P> Foot(P a, P b, P p) {
  if (std::fabs(a.x - b.x) <= 1e-16) return P{a.x, p.y};
  if (std::fabs(a.y - b.y) <= 1e-16) return P{p.x, a.y};
  const P o = a.x <= b.x ? a : b, e = a.x <= b.x ? b : a;
  const P oe = Sub(e, o);
  const double l2 = oe.x * oe.x + oe.y * oe.y;
  if (l2 <= 1e-12) return std::nullopt;
  const double t = ((p.x - o.x) * oe.x + (p.y - o.y) * oe.y) / l2;
  return Add(o, Mul(oe, t));
}

// The feet that the line between two picks needs fall back to the point itself.
inline P FootOrPoint(P a, P b, P p) { return Foot(a, b, p).value_or(p); }

// The point at distance rho from c in direction a (wrapped once); direction 0 is exact.
inline P CirclePoint(P c, double rho, double a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  if (std::fabs(a) < 1e-6) return {c.x + rho, c.y};
  return Add(c, Mul(Unit(a), rho));
}

inline double Across(double b) { return b - 90 >= 0 ? b - 90 : b + 90; }

inline std::optional<P> Crossing(P a1, P a2, P b1, P b2) {
  const double d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
  if (std::fabs(d) <= 1e-12) return std::nullopt;
  const double t = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / d;
  return Add(a1, Mul(Sub(a2, a1), t));
}

struct Pick {
  P at;
  Rdata hit;
  bool element = false;
};

inline bool IsCircle(const Rdata& d) { return d.ztyp == Dren; }
inline P Centre(const Rdata& d) { return {d.ex1, d.ey1}; }
inline P End1(const Rdata& d) { return {d.x1, d.y1}; }
inline P End2(const Rdata& d) { return {d.x2, d.y2}; }

// The line between the two picks: base point and direction point, or a whole offset line.
struct Between {
  Pick p1, p2;
  P a, b;  // the computed line

  int Ban() const {
    if (p1.element && p2.element) return 1;
    if (!p1.element && p2.element) return 2;
    if (p1.element && !p2.element) return 3;
    return 4;
  }
  void Set(P base, double c) {
    a = base;
    b = Add(base, Mul(Unit(c), 100));
  }

  void AtRatio(double h) {
    const Rdata &e1 = p1.hit, &e2 = p2.hit;
    const P P1 = p1.at, P2 = p2.at;
    auto place = [&](P s, P t, double c) { Set(Sub(s, Mul(Sub(s, t), h)), c); };
    switch (Ban()) {
      case 1:
        if (IsCircle(e1) && IsCircle(e2)) {
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), Centre(e2)));
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), Centre(e1)));
          place(s, t, Across(Dir(s, t)));
        } else if (e1.ztyp == DrSen && IsCircle(e2)) {
          const P s = FootOrPoint(End1(e1), End2(e1), Centre(e2));
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), s));
          place(s, t, Across(Dir(t, s)));
        } else if (IsCircle(e1) && e2.ztyp == DrSen) {
          const P f = FootOrPoint(End1(e2), End2(e2), Centre(e1));
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), f));
          place(s, f, Across(Dir(s, f)));
        } else {
          TwoLines(h);
        }
        return;
      case 2:
        if (IsCircle(e2)) {
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), P1));
          place(P1, t, Across(Dir(P1, t)));
        } else {
          const P t = FootOrPoint(End1(e2), End2(e2), P1);
          place(P1, t, Dir(P1, t) + 90);
        }
        return;
      case 3:
        if (IsCircle(e1)) {
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), P2));
          place(s, P2, Across(Dir(P2, s)));
        } else {
          const P f = FootOrPoint(End1(e1), End2(e1), P2);
          place(P2, f, Dir(P2, f) + 90);
        }
        return;
      default:
        place(P1, P2, Across(Dir(P1, P2)));
    }
  }

  void TwoLines(double h) {
    const P A1 = End1(p1.hit), A2 = End2(p1.hit), B1 = End1(p2.hit), B2 = End2(p2.hit);
    const double D = (A2.x - A1.x) * (B2.y - B1.y) - (A2.y - A1.y) * (B2.x - B1.x);
    if (std::fabs(D) > 0.001) {
      const P F1 = FootOrPoint(A1, A2, p1.at), F2 = FootOrPoint(B1, B2, p2.at);
      const double t = ((A1.y - B1.y) * (B2.x - B1.x) - (A1.x - B1.x) * (B2.y - B1.y)) / D;
      const P I = Add(A1, Mul(Sub(A2, A1), t));
      const double aa = Dir(I, F1), bb = Dir(I, F2), d = aa - bb;
      double phi;
      if (std::fabs(d) > 180)
        phi = d >= 0 ? aa - (d - 360) * h : aa - (d + 360) * h;
      else
        phi = aa - d * h;
      Set(I, phi);
      return;
    }
    // Parallel, and collinear lines too: measured from the first line's start.
    const P F = FootOrPoint(B1, B2, A1);
    Set(Sub(A1, Mul(Sub(A1, F), h)), Dir(A1, A2));
  }

  // The parallel of the segment at distance k on the side of x (the left one when x is on it).
  void OffsetToward(P s, P e, P x, double k) {
    const P d = Sub(e, s);
    const double l = Len(d);
    const P left{-d.y / l, d.x / l};
    const double side = d.x * (x.y - s.y) - d.y * (x.x - s.x);
    const P n = side >= 0 ? left : Mul(left, -1);
    a = Add(s, Mul(n, k));
    b = Add(e, Mul(n, k));
  }

  void AtDistance(double k) {
    const Rdata &e1 = p1.hit, &e2 = p2.hit;
    const P P1 = p1.at, P2 = p2.at;
    switch (Ban()) {
      case 1:
        if (IsCircle(e1) && IsCircle(e2)) {
          const double d = Dir(Centre(e1), Centre(e2));
          const P s = CirclePoint(Centre(e1), e1.r, d);
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), Centre(e1)));
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(s, t)));
        } else if (e1.ztyp == DrSen && IsCircle(e2)) {
          OffsetToward(End1(e1), End2(e1), Centre(e2), k);
        } else if (IsCircle(e1) && e2.ztyp == DrSen) {
          const P f = FootOrPoint(End1(e2), End2(e2), Centre(e1));
          const double d = Dir(Centre(e1), f);
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(CirclePoint(Centre(e1), e1.r, d), f)));
        } else {
          OffsetToward(End1(e1), End2(e1), End1(e2), k);
        }
        return;
      case 2:
        if (IsCircle(e2)) {
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), P1));
          Set(CirclePoint(P1, k, Dir(P1, Centre(e2))), Across(Dir(P1, t)));
        } else {
          const P f = FootOrPoint(End1(e2), End2(e2), P1);
          Set(CirclePoint(P1, k, Dir(P1, f)), Dir(P1, f) + 90);
        }
        return;
      case 3:
        if (IsCircle(e1)) {
          const double d = Dir(Centre(e1), P2);
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(CirclePoint(Centre(e1), e1.r, d), P2)));
        } else {
          OffsetToward(End1(e1), End2(e1), P2, k);
        }
        return;
      default:
        Set(CirclePoint(P1, k, Dir(P1, P2)), Across(Dir(P1, P2)));
    }
  }
};


inline Rdata Line(P s, P f, uint8_t typ = 0, uint8_t col = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col;
  d.x1 = s.x, d.y1 = s.y, d.x2 = f.x, d.y2 = f.y;
  return d;
}

// ---- comparison: positions within 1e-7 (relative beyond 1), angles likewise, other bytes exact ----

inline bool Near(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(a)); }

inline std::string Describe(const Rdata& d) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "ztyp %d typ %d col %d (%.9g %.9g)-(%.9g %.9g) r/angle %.9g", int(d.ztyp),
                int(d.typ), int(d.col), d.x1, d.y1, d.x2, d.y2, d.katamuki);
  return buf;
}

inline std::string Difference(const std::vector<Rdata>& got, const std::vector<Rdata>& want) {
  if (got.size() != want.size()) {
    std::string s = "count " + std::to_string(got.size()) + " against " + std::to_string(want.size());
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i)
      s += "\n  " + std::to_string(i) + ": " + (i < got.size() ? Describe(got[i]) : "-") + " | " +
           (i < want.size() ? Describe(want[i]) : "-");
    return s;
  }
  for (size_t i = 0; i < got.size(); ++i) {
    Rdata g = got[i], w = want[i];
    // x1..y2 hold the ends of a line, the centre, height and radius of a circle, the points of a
    // text; katamuki shares its bytes with the text angle.
    if (!Near(g.x1, w.x1) || !Near(g.y1, w.y1) || !Near(g.x2, w.x2) || !Near(g.y2, w.y2) ||
        !Near(g.katamuki, w.katamuki))
      return "element " + std::to_string(i) + ": " + Describe(g) + " against " + Describe(w);
    g.x1 = w.x1, g.y1 = w.y1, g.x2 = w.x2, g.y2 = w.y2, g.katamuki = w.katamuki;
    if (!test::SameBytes(g, w)) return "element " + std::to_string(i) + ": other fields, " + Describe(g);
  }
  return {};
}

struct Rand {
  std::mt19937_64 g;
  explicit Rand(uint64_t seed) : g(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
  bool Chance(double p) { return U(0, 1) < p; }
  P Pt(double span = 100) { return {std::round(U(-span, span) * 8) / 8, std::round(U(-span, span) * 8) / 8}; }
};

inline Rdata Circle(P c, double r, double henpei = 1, double tilt = 0, double a0 = 0, double a1 = 0) {
  Rdata d;
  d.ztyp = Dren;
  d.ex1 = c.x, d.ey1 = c.y, d.r = r, d.henpei = henpei, d.katamuki = tilt, d.kaisikaku = a0, d.syurokaku = a1;
  return d;
}

// A random pick: a free point, a line (sometimes axis-parallel, sometimes parallel to or the same
// as `other`) or a circle (sometimes concentric with `other`), picked at a point near it.
inline Pick RandomPick(Rand& r, const Pick* other) {
  Pick p;
  const int kind = r.I(0, 9);
  p.at = r.Pt();
  if (kind <= 2) {
    p.hit = PointElement(p.at.x, p.at.y);
    return p;
  }
  p.element = true;
  if (kind <= 6) {
    P a = r.Pt(), b = r.Pt();
    if (r.Chance(0.15)) b.y = a.y;
    if (r.Chance(0.15)) b.x = a.x;
    if (other && other->hit.ztyp == DrSen && r.Chance(0.3)) {
      const P d = Sub(End2(other->hit), End1(other->hit));
      b = Add(a, Mul(d, r.Chance(0.5) ? 1 : -0.5));
    }
    if (other && other->hit.ztyp == DrSen && r.Chance(0.1)) a = End1(other->hit), b = End2(other->hit);
    if (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < 1) b = Add(a, P{3, 4});
    p.hit = LineElement(a.x, a.y, b.x, b.y);
    const double u = r.U(-0.2, 1.2);
    p.at = Add(Add(a, Mul(Sub(b, a), u)), P{r.U(-1, 1), r.U(-1, 1)});
    return p;
  }
  P c = r.Pt();
  if (other && other->hit.ztyp == Dren && r.Chance(0.2)) c = Centre(other->hit);
  const double rad = r.I(1, 40) * 2.5;
  p.hit = Circle(c, rad, r.Chance(0.3) ? 0.5 : 1, r.Chance(0.3) ? 30 : 0, r.U(0, 360), r.U(0, 360));
  p.at = CirclePoint(c, rad, r.U(0, 360));
  return p;
}

inline void AddPick(TRenSunpoSenobj& e, const Pick& p) { e.Add(p.at.x, p.at.y, true, p.element, p.hit); }

}  // namespace kelvo::reread
