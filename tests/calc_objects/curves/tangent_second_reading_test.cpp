// A second reading of the tangent and polygon objects: the circle touching three picks (or two at
// a given radius), the inscribed circle of three points, the tangents from a point and between two circles, the tangent at a position
// or in a direction, and the regular polygon, each written again plainly from the behaviour the
// commands promise, with its own intersection routines, and compared with the objects on random
// picks with fixed seeds. Results agree within 1e-9, relative to the size of the coordinates.
#include "calc_objects/calc_records.h"
#include "calc_objects/curves/regular_polygon.h"
#include "calc_objects/curves/tangent_lines.h"
#include "calc_objects/curves/three_condition_circles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr double kRad = 0.017453292519943295;

struct P2 {
  double x = 0, y = 0;
};

double Dist(P2 a, P2 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

// Direction from a to b in [0, 360); a zero vector is 0.
double Dir(P2 a, P2 b) {
  double d = std::atan2(b.y - a.y, b.x - a.x) * 57.29577951308232;
  if (d < 0) d += 360.0;
  return d;
}

double WrapOnce(double a) { return a >= 360.0 ? a - 360.0 : a < 0 ? a + 360.0 : a; }

bool Near(double a, double b) { return std::fabs(a - b) <= 0.001; }

// p turned about c by t degrees; quarter turns without trigonometry.
P2 Turn(P2 p, P2 c, double t) {
  const double dx = p.x - c.x, dy = p.y - c.y;
  if (Near(t, 0) || Near(t, 360)) return p;
  if (Near(t, 90)) return {c.x - dy, c.y + dx};
  if (Near(t, 180)) return {c.x - dx, c.y - dy};
  if (Near(t, 270)) return {c.x + dy, c.y - dx};
  const double co = std::cos(t * kRad), si = std::sin(t * kRad);
  return {c.x + dx * co - dy * si, c.y + dx * si + dy * co};
}

P2 OnCircle(P2 k, double r, double t) { return Turn({k.x + r, k.y}, k, t); }

// The two crossings of two circles, from the centre of smaller x (circle 2 on equal x) along the
// line of centres; circles that do not meet still give two points.
void Cci(P2 c1, double r1, P2 c2, double r2, P2& q1, P2& q2) {
  P2 b = c1, o = c2;
  double rb = r1, ro = r2;
  if (!(c2.x > c1.x)) { b = c2; o = c1; rb = r2; ro = r1; }
  double dx = o.x - b.x;
  const double dy = o.y - b.y;
  const double d = std::sqrt((o.x - b.x) * (o.x - b.x) + dy * dy);
  if (dx == 0) dx = 1e-7;
  const double th = std::atan(dy / dx);
  const double a = d == 0 ? 0.0 : (rb * rb - ro * ro) / (2 * d) + d / 2;
  const double h = rb * rb - a * a < 0 ? -std::sqrt(a * a - rb * rb) : std::sqrt(rb * rb - a * a);
  const double co = std::cos(th), si = std::sin(th);
  q1 = {b.x + a * co - h * si, b.y + a * si + h * co};
  q2 = {b.x + a * co + h * si, b.y + a * si - h * co};
}

// The two crossings of the infinite line a-b with a circle; both -90000 when there are none on
// the right-hand side or the line has no length.
void Lci(P2 a, P2 b, P2 c, double r, P2& q1, P2& q2) {
  const double len = Dist(a, b);
  if (len <= 1e-12) { q1 = q2 = {-90000, -90000}; return; }
  const P2 u{(b.x - a.x) / len, (b.y - a.y) / len}, n{-u.y, u.x};
  const double t = ((b.y - a.y) * c.x + (a.x - b.x) * c.y - ((b.y - a.y) * a.x + (a.x - b.x) * a.y)) / len;
  if (t > r) { q1 = q2 = {-90000, -90000}; return; }
  const P2 f{c.x + t * n.x, c.y + t * n.y};
  const double h = r * r - t * t < 0 ? -std::sqrt(t * t - r * r) : std::sqrt(r * r - t * t);
  q1 = {f.x + h * u.x, f.y + h * u.y};
  q2 = {f.x - h * u.x, f.y - h * u.y};
}

// Foot of the perpendicular from p on the infinite line a-b; false on a line without length.
bool Foot(P2 a, P2 b, P2 p, P2& f) {
  if (std::fabs(a.x - b.x) <= 1e-16) { f = {a.x, p.y}; return true; }
  if (std::fabs(a.y - b.y) <= 1e-16) { f = {p.x, a.y}; return true; }
  if (b.x < a.x) std::swap(a, b);
  const double l2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
  if (l2 <= 1e-12) return false;
  const double u = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l2;
  f = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
  return true;
}

// ---- the circle touching three picks ----

enum class Kind { Line, Circle, Point, Other };

struct Pick {
  Kind kind = Kind::Point;
  P2 a, b;       // a line's ends
  P2 c;          // a circle's centre
  double r = 0;  // a circle's radius
  P2 at;         // the picked point
};

struct Circle3 {
  bool written = false;  // the result holds a circle (perhaps not the one asked for)
  bool sound = false;    // it is the circle asked for: it meets every pick as asked
  P2 c;
  double r = 0;
  int passes = 0;  // the pass that converged
};

struct Work {
  P2 c;
  double r = 0;
};

// The circle through three points; false when two agree within 0.01 or they lie on one line.
bool ThroughThree(P2 a, P2 b, P2 c, Work& w) {
  auto same = [](P2 p, P2 q) { return std::fabs(p.x - q.x) < 0.01 && std::fabs(p.y - q.y) < 0.01; };
  if (same(a, c) || same(b, c) || same(a, b)) return false;
  const P2 m1{(a.x + b.x) / 2, (a.y + b.y) / 2}, n1{m1.x + (a.y - b.y), m1.y + (b.x - a.x)};
  const P2 m2{(b.x + c.x) / 2, (b.y + c.y) / 2}, n2{m2.x + (b.y - c.y), m2.y + (c.x - b.x)};
  const double den = (n1.y - m1.y) * (n2.x - m2.x) - (n1.x - m1.x) * (n2.y - m2.y);
  if (den == 0) return false;
  const double t = ((m2.y - m1.y) * (n2.x - m2.x) - (m2.x - m1.x) * (n2.y - m2.y)) / den;
  w.c = {m1.x + t * (n1.x - m1.x), m1.y + t * (n1.y - m1.y)};
  w.r = Dist(w.c, c);
  return true;
}

// The circle of radius rr through a and b on the side of c; `asked` false for the replacement
// circle of points too far apart.
bool GivenRadius(P2 a, P2 b, P2 c, double rr, Work& w, bool& asked) {
  P2 k1, k2;
  Cci(a, rr, b, rr, k1, k2);
  const double dab = Dist(a, b);
  if (dab > 2 * rr) {
    w = {{(a.x + b.x) / 2, (a.y + b.y) / 2}, dab + 3};
    asked = false;
    return true;
  }
  const double d1 = Dist(k1, c), d2 = Dist(k2, c);
  if (d1 == 0 || d2 == 0) return false;
  w = {d1 > d2 ? k2 : k1, rr};
  asked = true;
  return true;
}

bool Form(double rr, P2 a, P2 b, P2 c, Work& w, bool& asked) {
  if (rr != 0) return GivenRadius(a, b, c, rr, w, asked);
  asked = true;
  return ThroughThree(a, b, c, w);
}

bool StepLine(int k, const Pick& e, const Work& w, P2& p, double tol) {
  if (k == 0) {
    P2 f;
    if (Foot(e.a, e.b, p, f)) p = f;
    return false;
  }
  P2 q1, q2;
  Lci(e.a, e.b, w.c, w.r, q1, q2);
  if (q1.x <= -89999 && q1.y <= -89999) {
    // a circle that misses the line on its right-hand side: as on the left-hand side, the point
    // goes to the foot from the centre, and a miss within the tolerance counts as touching
    P2 f;
    if (!Foot(e.a, e.b, w.c, f)) return false;
    const double len = Dist(e.a, e.b), t = Dist(w.c, f);
    const double gap = 2 * std::sqrt(std::fabs(t * t - w.r * w.r));
    p = f;
    return std::fabs(gap * (e.b.x - e.a.x) / len) < tol && std::fabs(gap * (e.b.y - e.a.y) / len) < tol;
  }
  p = {(q1.x + q2.x) / 2, (q1.y + q2.y) / 2};
  return std::fabs(q1.x - q2.x) < tol && std::fabs(q1.y - q2.y) < tol;
}

bool StepCircle(int k, const Pick& e, const Work& w, P2& p, double tol) {
  if (k == 0) {
    p = OnCircle(e.c, e.r, Dir(e.c, p));
    return false;
  }
  P2 q1, q2;
  Cci(e.c, e.r, w.c, w.r, q1, q2);
  p = OnCircle(e.c, e.r, Dir(e.c, {(q1.x + q2.x) / 2, (q1.y + q2.y) / 2}));
  return std::fabs(q1.x - q2.x) < tol && std::fabs(q1.y - q2.y) < tol;
}

// Which pick goes into slots A, B, C.
std::vector<int> SlotOrder(const std::vector<Pick>& k, bool up) {
  std::vector<int> L, C, P;
  for (int i = 0; i < 3; ++i) (k[i].kind == Kind::Line ? L : k[i].kind == Kind::Circle ? C : P).push_back(i);
  const size_t l = L.size(), c = C.size(), p = P.size();
  if (l == 2 && p == 1) return up ? std::vector<int>{L[1], L[0], P[0]} : std::vector<int>{0, 1, 2};
  if (c == 2 && p == 1) return up ? std::vector<int>{C[1], C[0], P[0]} : std::vector<int>{0, 1, 2};
  if (c == 2 && l == 1) return {L[0], C[0], C[1]};
  if (l == 2 && c == 1) return {L[0], C[0], L[1]};
  if (l == 1 && c == 1 && p == 1) return {L[0], C[0], P[0]};
  if (c == 1 && p == 2) return {P[0], C[0], P[1]};
  if (l == 1 && p == 2) return {L[0], P[0], P[1]};
  return {0, 1, 2};
}

Circle3 ModelThree(std::vector<Pick> k, double rr, bool up) {
  Circle3 out;
  if (rr != 0) k[2].kind = Kind::Point;
  for (const Pick& p : k)
    if (p.kind == Kind::Other) return out;
  if (!up && k[2].kind != Kind::Point) return out;
  const double tol = up ? 0.0001 : 0.1;
  const std::vector<int> s = SlotOrder(k, up);
  Work w;
  P2 pt[3];
  for (int i = 0; i < 3; ++i) pt[i] = k[s[i]].at;
  bool asked = true;
  const bool points = k[0].kind == Kind::Point && k[1].kind == Kind::Point && k[2].kind == Kind::Point;
  if (points) {
    const bool formed = Form(rr, pt[0], pt[1], pt[2], w, asked);
    return {true, formed && asked, w.c, w.r};
  }
  out.passes = 60;
  for (int pass = 0; pass < 60; ++pass) {
    Work nw;
    bool nasked = true;
    if (Form(rr, pt[0], pt[1], pt[2], nw, nasked)) { w = nw; asked = nasked; }
    P2 next[3];
    bool all = true;
    for (int i = 0; i < 3; ++i) {
      const Pick& e = k[s[i]];
      next[i] = pt[i];
      if (e.kind == Kind::Line) all = StepLine(pass, e, w, next[i], tol) && all;
      else if (e.kind == Kind::Circle) all = StepCircle(pass, e, w, next[i], tol) && all;
    }
    for (int i = 0; i < 3; ++i) pt[i] = next[i];
    if (all) return {true, asked, w.c, w.r, pass};
  }
  return out;
}

Rdata ToElement(const Pick& p) {
  Rdata d;
  if (p.kind == Kind::Line) {
    d.ztyp = DrSen;
    d.x1 = p.a.x; d.y1 = p.a.y; d.x2 = p.b.x; d.y2 = p.b.y;
  } else if (p.kind == Kind::Circle) {
    d.ztyp = Dren;
    d.ex1 = p.c.x; d.ey1 = p.c.y; d.r = p.r; d.henpei = 1;
  } else if (p.kind == Kind::Other) {
    d.ztyp = DrMozi;
  }
  return d;
}

struct Rng {
  std::mt19937_64 g;
  explicit Rng(uint64_t seed) : g(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
  // Now and then a whole number, so that points fall exactly on axes and on each other.
  double C() { return I(0, 3) == 0 ? std::round(U(-20, 20)) : U(-20, 20); }
  P2 Pt() { return {C(), C()}; }
};

bool Same(double a, double b, double scale = 1.0) {
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b), scale});
}

std::string Describe(const std::vector<Pick>& k, double rr) {
  std::string s;
  char b[200];
  for (const Pick& p : k) {
    if (p.kind == Kind::Line)
      std::snprintf(b, sizeof b, "L(%.17g,%.17g)-(%.17g,%.17g)@(%.17g,%.17g) ", p.a.x, p.a.y, p.b.x, p.b.y, p.at.x,
                    p.at.y);
    else if (p.kind == Kind::Circle)
      std::snprintf(b, sizeof b, "C(%.17g,%.17g r%.17g)@(%.17g,%.17g) ", p.c.x, p.c.y, p.r, p.at.x, p.at.y);
    else
      std::snprintf(b, sizeof b, "P(%.17g,%.17g) ", p.at.x, p.at.y);
    s += b;
  }
  std::snprintf(b, sizeof b, "r=%.17g", rr);
  return s + b;
}

// A random pick of the given kind, with the degenerate arrangements the command meets: parallel
// lines, concentric and touching circles, a point on a circle.
Pick RandomPick(Rng& g, Kind kind, const std::vector<Pick>& before) {
  Pick p;
  p.kind = kind;
  if (kind == Kind::Line) {
    p.a = g.Pt();
    p.b = g.Pt();
    if (g.I(0, 5) == 0) p.b = {p.a.x + g.C(), p.a.y};  // horizontal
    if (g.I(0, 5) == 0) p.b = {p.a.x, p.a.y + g.C()};  // vertical
    for (const Pick& q : before)
      if (q.kind == Kind::Line && g.I(0, 3) == 0) {  // parallel to an earlier line
        const P2 off = g.Pt();
        p.a = {q.a.x + off.x, q.a.y + off.y};
        p.b = {q.b.x + off.x, q.b.y + off.y};
      }
    const double t = g.U(-0.5, 1.5);
    p.at = {p.a.x + t * (p.b.x - p.a.x) + g.U(-0.5, 0.5), p.a.y + t * (p.b.y - p.a.y) + g.U(-0.5, 0.5)};
  } else if (kind == Kind::Circle) {
    p.c = g.Pt();
    p.r = g.I(0, 3) == 0 ? std::round(g.U(1, 10)) : g.U(0.5, 10);
    for (const Pick& q : before)
      if (q.kind == Kind::Circle) {
        const int m = g.I(0, 5);
        if (m == 0) p.c = q.c;  // concentric
        if (m == 1) {           // touching from outside
          const double a = g.U(0, 360) * kRad;
          p.c = {q.c.x + (q.r + p.r) * std::cos(a), q.c.y + (q.r + p.r) * std::sin(a)};
        }
      }
    const double a = g.U(0, 360) * kRad, rr = p.r + g.U(-0.3, 0.3);
    p.at = {p.c.x + rr * std::cos(a), p.c.y + rr * std::sin(a)};
  } else {
    p.at = g.Pt();
    for (const Pick& q : before)
      if (q.kind == Kind::Circle && g.I(0, 3) == 0) {  // a point on a circle
        const double a = g.U(0, 360) * kRad;
        p.at = {q.c.x + q.r * std::cos(a), q.c.y + q.r * std::sin(a)};
      }
  }
  return p;
}

// How far a circle (c, r) is from touching a pick (from passing through it, for a point or for
// the third pick of a given radius, which only chooses the side).
double Miss(const Pick& p, P2 c, double r, bool sideOnly) {
  if (sideOnly) return 0;
  if (p.kind == Kind::Point) return std::fabs(Dist(c, p.at) - r);
  if (p.kind == Kind::Line) {
    const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
    return std::fabs(std::fabs((c.x - p.a.x) * dy - (c.y - p.a.y) * dx) / std::hypot(dx, dy) - r);
  }
  const double d = Dist(c, p.c);
  return std::min(std::fabs(d - (r + p.r)), std::fabs(d - std::fabs(r - p.r)));
}

TEST(TangentSecondReading, CircleOfThreePicksMatchesTheModel) {
  Rng g(20261214);
  for (int n = 0; n < 6000; ++n) {
    std::vector<Pick> k;
    for (int i = 0; i < 3; ++i) {
      const int m = g.I(0, 30);
      const Kind kind = m == 0 ? Kind::Other : m <= 10 ? Kind::Line : m <= 20 ? Kind::Circle : Kind::Point;
      k.push_back(RandomPick(g, kind, k));
    }
    // a free radius mostly; otherwise one that reaches, one too small, a negative one
    double rr = 0;
    const int rm = g.I(0, 5);
    if (rm == 3) rr = g.U(1, 20);
    if (rm == 4) rr = g.U(0.01, 1);
    if (rm == 5) rr = g.I(0, 1) ? -g.U(0.5, 5) : std::round(g.U(1, 8));
    const Rdata e[3] = {ToElement(k[0]), ToElement(k[1]), ToElement(k[2])};
    const Rdata* ep[3];
    for (int i = 0; i < 3; ++i) ep[i] = k[i].kind == Kind::Point ? nullptr : &e[i];
    for (const bool up : {false, true}) {
      TEnSeSanSenobj obj(ep[0], ep[1], ep[2], k[0].at.x, k[0].at.y, k[1].at.x, k[1].at.y, k[2].at.x, k[2].at.y, rr);
      const bool ok = up ? obj.Keisan_up() : obj.Keisan();
      const Circle3 m = ModelThree(k, rr, up);
      const Rdata& f = obj.FEnData;
      const std::string what = Describe(k, rr) + (up ? " Keisan_up" : " Keisan");
      if (m.passes > 30 || m.r > 1e6) {
        // A slow iteration wanders, or runs off to a circle of no size a drawing knows, and rounding in the last digits decides where and whether
        // it settles: the two readings need not agree, but a circle reported must meet the picks.
        if (ok && up) {
          for (const Pick& p : k)
            EXPECT_LT(Miss(p, {f.ex1, f.ey1}, f.r, rr != 0 && &p == &k[2]), 1e-4 * std::max(1.0, f.r)) << what;
        }
        continue;
      }
      EXPECT_EQ(ok, m.sound) << what;
      if (!m.written) {
        EXPECT_TRUE(f.ex1 == 0 && f.ey1 == 0 && f.r == 0 && f.henpei == 0) << what;
        continue;
      }
      EXPECT_TRUE(Same(f.ex1, m.c.x, m.r) && Same(f.ey1, m.c.y, m.r) && Same(f.r, m.r))
          << what << "\n object (" << f.ex1 << ", " << f.ey1 << ") r " << f.r << "\n model  (" << m.c.x << ", "
          << m.c.y << ") r " << m.r;
      EXPECT_EQ(f.henpei, 1.0) << what;
      EXPECT_EQ(f.kaisikaku, 0.0);
      EXPECT_EQ(f.syurokaku, 0.0);
      EXPECT_EQ(f.katamuki, 0.0);
    }
    if (::testing::Test::HasFailure()) break;  // one case at a time is enough to read
  }
}


// The circle through two points touching a line. The passes close in on the touching circle, and
// one may end a rounding step past it: a working circle that missed the line used to keep its
// point there, form the same circle in every later pass and report no circle. The line's drawing
// direction must not matter either.
TEST(TangentSecondReading, CircleTouchingALineIgnoresTheLineDirection) {
  const P2 a{-15.038340148647404, 12.470111916196188}, b{12.765303825089205, -11};
  const P2 pick{-16.652426490780279, 13.46727604207959};
  for (const bool reversed : {false, true}) {
    Pick line{Kind::Line, reversed ? b : a, reversed ? a : b, {}, 0, pick};
    const Rdata e = ToElement(line);
    TEnSeSanSenobj obj(nullptr, nullptr, &e, -3, 9.8845515976575093, 19.400100924227914, -5.5959200560652391,
                       pick.x, pick.y, 0);
    ASSERT_TRUE(obj.Keisan_up()) << (reversed ? "reversed" : "as drawn");
    EXPECT_NEAR(obj.FEnData.ex1, 13.6631989835, 1e-6);
    EXPECT_NEAR(obj.FEnData.ey1, 10.0494417244, 1e-6);
    EXPECT_NEAR(obj.FEnData.r, 16.6640147959, 1e-6);
    EXPECT_LT(Miss(line, {obj.FEnData.ex1, obj.FEnData.ey1}, obj.FEnData.r, false), 1e-6);
  }
}

// ---- the tangents from a point and between two circles ----

struct Seg2 {
  P2 a, b;
};

// The tangent from t to circle (k, r) whose touching point is nearer the pick (P2 on a tie).
Seg2 ModelPointTangent(P2 pick, P2 t, P2 k, double r) {
  const P2 e{(t.x + k.x) / 2, (t.y + k.y) / 2};
  P2 q1, q2;
  Cci(k, r, e, Dist(e, t), q1, q2);
  return {t, Dist(pick, q1) < Dist(pick, q2) ? q1 : q2};
}

struct TwoCircles {
  bool outer = false;  // the kind the picks choose
  bool exists = false;  // a tangent of that kind exists
  Seg2 s;
};

TwoCircles ModelCircleTangent(P2 pick1, P2 k1, double r1, P2 pick2, P2 k2, double r2) {
  if (r2 < r1) {
    std::swap(pick1, pick2);
    std::swap(k1, k2);
    std::swap(r1, r2);
  }
  const P2 e{(k1.x + k2.x) / 2, (k1.y + k2.y) / 2};
  const double er = Dist(e, k1);
  Seg2 outer[2], cross[2];
  double th[2];
  if (std::fabs(r1 - r2) < 0.0001) {
    const double a = Dir(e, k2);
    th[0] = WrapOnce(a + 90);
    th[1] = WrapOnce(a + 270);
  } else {
    P2 q1, q2;
    Cci(k2, r2 - r1, e, er, q1, q2);
    th[0] = Dir(k2, q1);
    th[1] = Dir(k2, q2);
  }
  P2 c[2];
  Cci(k2, r1 + r2, e, er, c[0], c[1]);
  for (int i = 0; i < 2; ++i) {
    outer[i] = {OnCircle(k1, r1, th[i]), OnCircle(k2, r2, th[i])};
    const double ph = Dir(k2, c[i]);
    cross[i] = {OnCircle(k1, r1, WrapOnce(ph + 180)), OnCircle(k2, r2, ph)};
  }
  TwoCircles out;
  out.outer = std::fabs(Dir(k1, pick1) - Dir(k2, pick2)) <= 90;
  const Seg2* two = out.outer ? outer : cross;
  out.s = Dist(pick1, two[1].a) < Dist(pick1, two[0].a) ? two[1] : two[0];
  const double d = Dist(k1, k2);
  out.exists = out.outer ? d >= r2 - r1 && !(d == 0 && r1 == r2) : d >= r1 + r2;
  return out;
}

// Distance of p from the infinite line through s.
double LineDistance(Seg2 s, P2 p) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  return std::fabs((p.x - s.a.x) * dy - (p.y - s.a.y) * dx) / std::hypot(dx, dy);
}

bool SameSeg(double x1, double y1, double x2, double y2, Seg2 m) {
  return Same(x1, m.a.x) && Same(y1, m.a.y) && Same(x2, m.b.x) && Same(y2, m.b.y);
}

std::string SegText(double x1, double y1, double x2, double y2) {
  char b[160];
  std::snprintf(b, sizeof b, "(%.17g, %.17g)-(%.17g, %.17g)", x1, y1, x2, y2);
  return b;
}

TEST(TangentSecondReading, TangentFromAPointMatchesTheModel) {
  Rng g(65101);
  for (int n = 0; n < 4000; ++n) {
    const P2 k = g.Pt();
    const double r = g.I(0, 3) == 0 ? std::round(g.U(1, 10)) : g.U(0.5, 10);
    P2 t = g.Pt();
    const int mode = g.I(0, 4);
    if (mode == 0) {  // on the circle
      const double a = g.I(0, 1) ? g.I(0, 7) * 45.0 : g.U(0, 360);
      t = OnCircle(k, r, a);
    }
    if (mode == 1) t = {k.x + g.U(-0.7, 0.7) * r, k.y + g.U(-0.7, 0.7) * r};  // inside
    const double pa = g.U(0, 360);
    P2 pick = OnCircle(k, r, pa);
    if (g.I(0, 5) == 0) pick = {(t.x + k.x) / 2 + (k.y - t.y), (t.y + k.y) / 2 - (k.x - t.x)};  // off to a side
    if (g.I(0, 5) == 0) pick = k;  // equally far from both touching points
    TSesenTenenobj obj(pick.x, pick.y, t.x, t.y, ToElement({Kind::Circle, {}, {}, k, r, {}}));
    const double d = Dist(t, k);
    const std::string what = "circle (" + std::to_string(k.x) + ", " + std::to_string(k.y) + ") r " +
                             std::to_string(r) + " through " + SegText(t.x, t.y, pick.x, pick.y);
    const bool h = obj.Hantei();
    if (mode == 0) {
      EXPECT_TRUE(h) << "a through point on the circle keeps its segment: " << what;
    } else if (std::fabs(d - r) > 1e-9 * r) {
      EXPECT_EQ(h, d > r) << what;
    }
    obj.Keisan();
    const Seg2 m = ModelPointTangent(pick, t, k, r);
    EXPECT_TRUE(SameSeg(obj.FSe_x1, obj.FSe_y1, obj.FSe_x2, obj.FSe_y2, m))
        << what << "\n object " << SegText(obj.FSe_x1, obj.FSe_y1, obj.FSe_x2, obj.FSe_y2) << "\n model  "
        << SegText(m.a.x, m.a.y, m.b.x, m.b.y);
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(TangentSecondReading, TangentOfTwoCirclesMatchesTheModel) {
  Rng g(65102);
  for (int n = 0; n < 4000; ++n) {
    const P2 k1 = g.Pt();
    double r1 = g.I(0, 3) == 0 ? std::round(g.U(1, 8)) : g.U(0.5, 8);
    double r2 = g.I(0, 3) == 0 ? std::round(g.U(1, 8)) : g.U(0.5, 8);
    P2 k2 = g.Pt();
    const int mode = g.I(0, 7);
    const double a = g.I(0, 1) ? g.I(0, 7) * 45.0 : g.U(0, 360);
    if (mode == 0) r2 = r1;                                    // equal radii
    if (mode == 1) r2 = r1 + g.U(-0.00009, 0.00009);           // within 0.0001
    if (mode == 2) k2 = OnCircle(k1, r1 + r2, a);              // touching from outside
    if (mode == 3) k2 = OnCircle(k1, std::fabs(r1 - r2), a);   // touching from inside
    if (mode == 4) k2 = k1;                                    // concentric
    if (mode == 5) { k2 = k1; r2 = r1; }                       // one circle picked twice
    if (mode == 6) k2 = OnCircle(k1, g.U(0, r1 + r2), a);      // overlapping or nested
    // picks near the circles, now and then at 350 and 10 degrees, or at the centres
    P2 p1 = OnCircle(k1, r1, g.U(0, 360)), p2 = OnCircle(k2, r2, g.U(0, 360));
    if (g.I(0, 6) == 0) { p1 = OnCircle(k1, r1, 350); p2 = OnCircle(k2, r2, 10); }
    if (g.I(0, 8) == 0) p1 = k1;
    TSesEnEnenobj obj(p1.x, p1.y, p2.x, p2.y, ToElement({Kind::Circle, {}, {}, k1, r1, {}}),
                      ToElement({Kind::Circle, {}, {}, k2, r2, {}}));
    const TwoCircles m = ModelCircleTangent(p1, k1, r1, p2, k2, r2);
    char b[300];
    std::snprintf(b, sizeof b, "circles (%.17g, %.17g) r %.17g and (%.17g, %.17g) r %.17g, picks (%.17g, %.17g) (%.17g, %.17g)",
                  k1.x, k1.y, r1, k2.x, k2.y, r2, p1.x, p1.y, p2.x, p2.y);
    const bool h = obj.Hantei();
    obj.Keisan();
    EXPECT_TRUE(SameSeg(obj.FSe_x1, obj.FSe_y1, obj.FSe_x2, obj.FSe_y2, m.s))
        << b << (m.outer ? " outer" : " crossing") << "\n object "
        << SegText(obj.FSe_x1, obj.FSe_y1, obj.FSe_x2, obj.FSe_y2) << "\n model  " << SegText(m.s.a.x, m.s.a.y, m.s.b.x, m.s.b.y);
    const double d = Dist(k1, k2), lo = std::min(r1, r2), hi = std::max(r1, r2);
    const double edge = m.outer ? hi - lo : r1 + r2;
    if (mode == 2 || mode == 3) {
      // touching circles: a tangent that is offered must touch both
      if (h) {
        const Seg2 s{{obj.FSe_x1, obj.FSe_y1}, {obj.FSe_x2, obj.FSe_y2}};
        if (Dist(s.a, s.b) > 1e-6) {
          EXPECT_NEAR(LineDistance(s, k1), r1, 1e-6) << b;
          EXPECT_NEAR(LineDistance(s, k2), r2, 1e-6) << b;
        }
      }
    } else if (std::fabs(d - edge) > 1e-9 * (1 + edge)) {
      EXPECT_EQ(h, m.exists) << b << (m.outer ? " outer" : " crossing");
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// ---- the tangent at a position or in a direction ----

Seg2 ModelSitei(P2 pos, P2 k, double r, P2 start, P2 end, double kaku, bool sitei, bool& degenerate) {
  const double en = Dir(k, pos);
  const P2 t = OnCircle(k, r, en);
  P2 l1, l2;
  degenerate = false;
  if (!sitei) {
    const double a = WrapOnce(en + 90);
    l1 = t;
    l2 = Turn({t.x + 10, t.y}, t, a);
  } else {
    const double a = WrapOnce(kaku);
    P2 f;
    Foot(t, Turn({t.x + 20, t.y}, t, a), k, f);
    double b = Dir(k, f);
    // the position on the diameter in the given direction: the foot is the centre itself
    if (Dist(k, f) <= 1e-9 * std::max(1.0, r)) {
      degenerate = true;
      b = WrapOnce(a + 90);
    }
    l1 = OnCircle(k, r, b);
    l2 = Turn({l1.x + 20, l1.y}, l1, a);
  }
  P2 f1, f2;
  Foot(l1, l2, start, f1);
  Foot(l1, l2, end, f2);
  return {f1, f2};
}

TEST(TangentSecondReading, TangentAtAPositionOrInADirectionMatchesTheModel) {
  Rng g(65103);
  for (int n = 0; n < 4000; ++n) {
    const P2 k = g.Pt();
    const double r = g.I(0, 3) == 0 ? std::round(g.U(1, 10)) : g.U(0.5, 10);
    const bool sitei = g.I(0, 1) == 1;
    const double kaku = g.I(0, 1) ? g.I(0, 7) * 45.0 : g.U(0, 360);
    P2 pos = OnCircle(k, r, g.I(0, 2) == 0 ? g.I(0, 7) * 45.0 : g.U(0, 360));
    const int mode = g.I(0, 5);
    if (mode == 0) pos = k;                                                  // on the centre
    if (mode == 1) pos = OnCircle(k, g.U(0.5, 2) * r, g.I(0, 1) ? kaku : WrapOnce(kaku + 180));  // on the diameter
    const P2 start = g.Pt(), end = g.I(0, 6) == 0 ? start : g.Pt();
    TSesSenEnSiteiobj obj(pos.x, pos.y, ToElement({Kind::Circle, {}, {}, k, r, {}}));
    obj.Keisan(start.x, start.y, end.x, end.y, kaku, sitei);
    bool degenerate = false;
    const Seg2 m = ModelSitei(pos, k, r, start, end, kaku, sitei, degenerate);
    char b[300];
    std::snprintf(b, sizeof b, "circle (%.17g, %.17g) r %.17g, position (%.17g, %.17g), angle %.17g%s", k.x, k.y, r,
                  pos.x, pos.y, kaku, sitei ? " given" : "");
    const Seg2 s{{obj.FSe_x1, obj.FSe_y1}, {obj.FSe_x2, obj.FSe_y2}};
    if (!degenerate) {
      EXPECT_TRUE(SameSeg(s.a.x, s.a.y, s.b.x, s.b.y, m))
          << b << "\n object " << SegText(s.a.x, s.a.y, s.b.x, s.b.y) << "\n model  " << SegText(m.a.x, m.a.y, m.b.x, m.b.y);
    }
    // every segment lies on a tangent of the circle (in the given direction)
    if (Dist(s.a, s.b) > 1e-3) {
      EXPECT_NEAR(LineDistance(s, k), r, 1e-9 * (1 + r)) << b;
      if (sitei) {
        const double dir = std::fmod(Dir(s.a, s.b) - kaku + 360.0, 180.0);
        EXPECT_LT(std::min(dir, 180.0 - dir), 1e-6) << b;
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// ---- the inscribed circle of three points ----

// The crossing of the bisectors at P1 and P2 (plain means of the side directions), the radius
// measured to the side P1-P3; false when the bisectors are parallel or that side has no length.
bool ModelInscribed(P2 p1, P2 p2, P2 p3, P2& k, double& r) {
  const double b1 = (Dir(p1, p2) + Dir(p1, p3)) / 2, b2 = (Dir(p2, p1) + Dir(p2, p3)) / 2;
  const P2 q1 = Turn({p1.x + 100, p1.y}, p1, b1), q2 = Turn({p2.x + 100, p2.y}, p2, b2);
  const double d = (q1.x - p1.x) * (q2.y - p2.y) - (q1.y - p1.y) * (q2.x - p2.x);
  if (std::fabs(d) <= 1e-12) return false;
  const double t = ((p1.y - p2.y) * (q2.x - p2.x) - (p1.x - p2.x) * (q2.y - p2.y)) / d;
  k = {p1.x + t * (q1.x - p1.x), p1.y + t * (q1.y - p1.y)};
  P2 f;
  if (!Foot(p1, p3, k, f)) return false;
  r = Dist(k, f);
  return true;
}

TEST(TangentSecondReading, InscribedCircleMatchesTheModel) {
  Rng g(65104);
  for (int n = 0; n < 4000; ++n) {
    P2 p[3] = {g.Pt(), g.Pt(), g.Pt()};
    const int mode = g.I(0, 6);
    if (mode == 0) p[1] = p[0];  // two points the same
    if (mode == 1) {             // three on one line, in any order
      const double t = g.U(-2, 2);
      p[g.I(0, 2)] = {p[0].x + t * (p[1].x - p[0].x), p[0].y + t * (p[1].y - p[0].y)};
    }
    if (mode == 2) p[2] = {p[0].x + g.U(1e-8, 5e-7), p[0].y + g.U(1e-8, 5e-7)};  // P3 next to P1
    TEnSeSantenobj obj(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    const bool ok = obj.Keisan();
    P2 k;
    double r = 0;
    const bool want = ModelInscribed(p[0], p[1], p[2], k, r);
    char b[200];
    std::snprintf(b, sizeof b, "(%.17g, %.17g) (%.17g, %.17g) (%.17g, %.17g)", p[0].x, p[0].y, p[1].x, p[1].y, p[2].x,
                  p[2].y);
    EXPECT_EQ(ok, want) << b;
    EXPECT_EQ(obj.EnHan, want) << b;
    if (want) {
      EXPECT_TRUE(Same(obj.FEnData.ex1, k.x) && Same(obj.FEnData.ey1, k.y) && Same(obj.FEnData.r, r))
          << b << "\n object (" << obj.FEnData.ex1 << ", " << obj.FEnData.ey1 << ") r " << obj.FEnData.r
          << "\n model  (" << k.x << ", " << k.y << ") r " << r;
      EXPECT_EQ(obj.FEnData.henpei, 1.0);
      EXPECT_EQ(obj.FEnData.ztyp, 0);
    } else {
      EXPECT_EQ(obj.FEnData.r, 0.0) << b;
      EXPECT_EQ(obj.FEnData.henpei, 0.0) << b;
    }
    if (::testing::Test::HasFailure()) break;
  }
}

// ---- the regular polygon ----

std::vector<Seg2> ModelPolygon(int n, P2 c, P2 second, double rr, double tilt, int mode, double& R) {
  if (n < 3) n = 3;
  const double a = 360.0 / n, d = Dist(c, second);
  double s = WrapOnce(270 - a / 2 + tilt);
  if (mode == 0) R = d;
  if (mode == 1) R = rr;
  if (mode == 2) R = rr * std::sin((180 - a) / 2 * kRad) / std::sin(a * kRad);
  if (mode == 3 || mode == 5) R = d * std::sin(1.5707963705062866) / std::sin((90 - 180.0 / n) * kRad);
  if (mode == 4) R = d;
  if (mode == 4 || mode == 5) s = WrapOnce(Dir(c, second));
  std::vector<P2> p;
  for (int i = 0; i < n; ++i) {
    const double t = WrapOnce(s + a * i);
    if (std::fabs(t) <= 0.001 || std::fabs(t - 360) <= 0.001) p.push_back({c.x + R, c.y});
    else if (std::fabs(t - 90) <= 0.001) p.push_back({c.x, c.y + R});
    else if (std::fabs(t - 180) <= 0.001) p.push_back({c.x - R, c.y});
    else if (std::fabs(t - 270) <= 0.001) p.push_back({c.x, c.y - R});
    else p.push_back({c.x + R * std::cos(t * kRad), c.y + R * std::sin(t * kRad)});
  }
  std::vector<Seg2> out;
  for (int i = 0; i < n; ++i) out.push_back({p[i], p[(i + 1) % n]});
  return out;
}

TEST(TangentSecondReading, RegularPolygonMatchesTheModel) {
  Rng g(65107);
  TTakakukeiobj obj;
  for (int n = 0; n < 3000; ++n) {
    const int kakusu = g.I(0, 4) == 0 ? g.I(-5, 2) : g.I(3, 12);
    const P2 c = g.Pt();
    P2 second = g.I(0, 6) == 0 ? c : g.Pt();
    const double tilt = g.I(0, 2) == 0 ? g.I(0, 7) * 45.0 + (g.I(0, 1) ? 0.0005 : -0.0005) : g.U(0, 360);
    const double rr = g.I(0, 6) == 0 ? -g.U(1, 10) : g.U(0, 20);
    const int mode = g.I(0, 6);
    const std::vector<Rdata> before = obj.FTakData;
    obj.Keisan(kakusu, c.x, c.y, second.x, second.y, rr, tilt, static_cast<uint8_t>(mode));
    char b[200];
    std::snprintf(b, sizeof b, "n %d mode %d centre (%.17g, %.17g) second (%.17g, %.17g) r %.17g tilt %.17g", kakusu,
                  mode, c.x, c.y, second.x, second.y, rr, tilt);
    EXPECT_EQ(obj.kakusu, std::max(3, kakusu)) << b;
    EXPECT_EQ(obj.Sitei, 0) << b;
    if (mode == 6) {
      ASSERT_EQ(obj.FTakData.size(), before.size()) << b;
      EXPECT_EQ(obj.r, rr) << b;
      continue;
    }
    double R = 0;
    const std::vector<Seg2> m = ModelPolygon(kakusu, c, second, rr, tilt, mode, R);
    EXPECT_TRUE(Same(obj.r, R)) << b << " r " << obj.r << " model " << R;
    ASSERT_EQ(obj.FTakData.size(), m.size()) << b;
    for (size_t i = 0; i < m.size(); ++i) {
      const Rdata& l = obj.FTakData[i];
      EXPECT_EQ(l.ztyp, DrSen);
      EXPECT_TRUE(SameSeg(l.x1, l.y1, l.x2, l.y2, m[i]))
          << b << " line " << i << "\n object " << SegText(l.x1, l.y1, l.x2, l.y2) << "\n model  "
          << SegText(m[i].a.x, m[i].a.y, m[i].b.x, m[i].b.y);
    }
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace kelvo
