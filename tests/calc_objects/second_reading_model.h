// A second, independent model of the batch line edits, the middle cut and the cut at crossings,
// kept beside the objects' own tests so that random inputs can compare the two.
#pragma once

#include "geometry/arc_ellipse.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// ---- reference model of the batch line edits, written from the behaviour the commands promise ----
namespace ref {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct Pt { double x = 0, y = 0; };
struct Seg { Pt a, b; };
struct Line4 { uint8_t typ = 0, col = 0, glp = 0, lay = 0; Seg s; };

inline double Dist(Pt p, Pt q) { return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y)); }

inline double Dir(Pt p, Pt q) {
  double a = std::atan2(q.y - p.y, q.x - p.x) / kDeg;
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

inline double WrapOnce(double a) {
  if (a < 0) return a + 360.0;
  if (a >= 360.0) return a - 360.0;
  return a;
}

inline Pt Polar(double ang, double len, Pt o) {
  double n = std::fmod(ang, 360.0);
  if (n < 0) n += 360.0;
  if (std::fabs(n) < 1e-6 || std::fabs(n - 360.0) < 1e-6) return {o.x + len, o.y};
  return {o.x + len * std::cos(ang * kDeg), o.y + len * std::sin(ang * kDeg)};
}

inline double Cross(Seg p, Seg q) {
  return (p.b.x - p.a.x) * (q.b.y - q.a.y) - (p.b.y - p.a.y) * (q.b.x - q.a.x);
}

// crossing of two infinite lines
inline bool LineLine(Seg p, Seg q, Pt& out) {
  const double c = Cross(p, q);
  if (std::fabs(c) <= 1e-12) return false;
  const double t = ((p.a.y - q.a.y) * (q.b.x - q.a.x) - (p.a.x - q.a.x) * (q.b.y - q.a.y)) / c;
  out = {p.a.x + (p.b.x - p.a.x) * t, p.a.y + (p.b.y - p.a.y) * t};
  return true;
}

// line p (infinite) with segment q (parameter in [0, 1])
inline bool LineSeg(Seg p, Seg q, Pt& out) {
  const double c = Cross(p, q);
  if (std::fabs(c) <= 1e-12) return false;
  const double s = ((p.a.y - q.a.y) * (p.b.x - p.a.x) - (p.a.x - q.a.x) * (p.b.y - p.a.y)) / c;
  if (s < 0 || s > 1) return false;
  out = {q.a.x + (q.b.x - q.a.x) * s, q.a.y + (q.b.y - q.a.y) * s};
  return true;
}

// two segments, both parameters in [0, 1]
inline bool SegSeg(Seg p, Seg q, Pt& out) {
  const double c = Cross(p, q);
  if (std::fabs(c) <= 1e-12) return false;
  const double t = ((p.a.y - q.a.y) * (q.b.x - q.a.x) - (p.a.x - q.a.x) * (q.b.y - q.a.y)) / c;
  const double s = ((p.a.y - q.a.y) * (p.b.x - p.a.x) - (p.a.x - q.a.x) * (p.b.y - p.a.y)) / c;
  if (t < 0 || t > 1 || s < 0 || s > 1) return false;
  out = {p.a.x + (p.b.x - p.a.x) * t, p.a.y + (p.b.y - p.a.y) * t};
  return true;
}
inline bool Crosses(Seg p, Seg q) { Pt d; return SegSeg(p, q, d); }

// the two crossings of an infinite line with a circle: F + c u, F - c u
inline bool LineCircle(Seg l, Pt c, double r, Pt& g, Pt& i) {
  const double len = Dist(l.a, l.b);
  if (len < 1e-12) return false;
  const Pt u{(l.b.x - l.a.x) / len, (l.b.y - l.a.y) / len};
  const double t = (c.x - l.a.x) * u.x + (c.y - l.a.y) * u.y;
  const Pt f{l.a.x + t * u.x, l.a.y + t * u.y};
  const double h2 = r * r - ((f.x - c.x) * (f.x - c.x) + (f.y - c.y) * (f.y - c.y));
  if (h2 < 0) return false;
  const double h = std::sqrt(h2);
  g = {f.x + h * u.x, f.y + h * u.y};
  i = {f.x - h * u.x, f.y - h * u.y};
  return true;
}

// The fence: either the drawn line or, for one point, the parallel of `base` through it;
// then lengthened by 100000 at both ends.
inline Seg Fence(Seg base, Pt s, Pt e) {
  if (std::fabs(s.x - e.x) <= 1e-4 && std::fabs(s.y - e.y) <= 1e-4) {
    // perpendicular foot of s on base, then the base moved onto s
    Pt foot;
    if (std::fabs(base.a.x - base.b.x) <= 1e-16) {
      foot = {base.a.x, s.y};
    } else if (std::fabs(base.a.y - base.b.y) <= 1e-16) {
      foot = {s.x, base.a.y};
    } else {
      const double dx = base.b.x - base.a.x, dy = base.b.y - base.a.y;
      const double t = ((s.x - base.a.x) * dx + (s.y - base.a.y) * dy) / (dx * dx + dy * dy);
      foot = {base.a.x + t * dx, base.a.y + t * dy};
    }
    const Pt off{s.x - foot.x, s.y - foot.y};
    e = {base.b.x + off.x, base.b.y + off.y};
    s = {base.a.x + off.x, base.a.y + off.y};
  }
  const double a = Dir(s, e);
  return {Polar(WrapOnce(a + 180.0), 100000.0, s), Polar(a, 100000.0, e)};
}

struct ArcBase { Pt c; double r = 0, henpei = 1, ka = 0, sy = 0, tilt = 0; };

// batch stretch of one line to a straight base
inline Seg StretchToLine(Seg base, Seg fence, Seg l) {
  Pt x;
  if (!LineLine(l, base, x)) return l;
  if (Crosses(fence, Seg{l.a, x})) return {l.a, x};
  return {x, l.b};
}

// batch stretch of one line to an arc base (chords as `pts`)
inline Seg StretchToArc(const std::vector<Pt>& pts, const ArcBase& arc, Seg fence, Seg l) {
  Pt h[2];
  int hits = 0;
  for (size_t i = 0; i + 1 < pts.size() && hits < 2; ++i) {
    Pt p;
    // a line through a chord end meets both chords there: that is one crossing, not two
    if (LineSeg(l, Seg{pts[i], pts[i + 1]}, p) && !(hits == 1 && Dist(p, h[0]) <= 1e-9)) h[hits++] = p;
  }
  if (hits == 0) return l;
  Pt p1 = h[0], p2 = hits == 2 ? h[1] : h[0];
  Pt q;
  LineLine(l, fence, q);
  const double diff = std::fabs(Dir(q, p1) - Dir(q, p2));
  const bool near = Crosses(fence, Seg{l.a, p1}) && Crosses(fence, Seg{l.a, p2});
  const Pt kept = near ? l.a : l.b;
  if (std::fabs(arc.henpei - 1.0) < 0.001) {
    Pt g, ii;
    if (!LineCircle(l, arc.c, arc.r, g, ii)) return l;
    if (Dist(kept, ii) < Dist(kept, g)) { p1 = ii; p2 = g; } else { p1 = g; p2 = ii; }
    if (hits == 1) {
      if (Dist(g, h[0]) < 0.3 * arc.r) p1 = p2 = g;
      else if (Dist(ii, h[0]) < 0.3 * arc.r) p1 = p2 = ii;
    }
  }
  if (diff < 0.1 || hits == 1) {
    const Pt c = Dist(kept, p2) < Dist(kept, p1) ? p2 : p1;
    return near ? Seg{l.a, c} : Seg{c, l.b};
  }
  return {p1, p2};
}

// batch partial erase of one line between two base segments
inline void EraseBetween(Seg b1, Seg b2, Seg fence, Seg l, std::vector<Seg>& out) {
  Pt x1, x2;
  if (!SegSeg(l, b1, x1) || !SegSeg(l, b2, x2)) { out.push_back(l); return; }
  if (Crosses(fence, Seg{x1, x2})) { out.push_back({x1, x2}); return; }
  const Pt p1 = l.a, p2 = l.b;
  if (Dist(p1, x2) > Dist(p1, x1)) {
    if (Dist(p1, x1) > 0.001) out.push_back({x1, p1});
    if (Dist(p2, x2) > 0.001) out.push_back({x2, p2});
  } else {
    if (Dist(p1, x2) > 0.001) out.push_back({x2, p1});
    if (Dist(p2, x1) > 0.001) out.push_back({x1, p2});
  }
}

struct ArcOut { double ka, sy; };

inline double Sweep(double a, double b) {  // counter-clockwise from a to b, in [0, 360)
  double d = std::fmod(b - a, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

// Arc partial erase. The part counter-clockwise from the first point to the second is erased
// (mode 0), or the short gap between the two points' directions (mode 1, a cut at one point,
// whichever side the first point lies on). A piece with (almost) no sweep is left out: as an
// arc with equal ends it would read as the whole figure.
template <class ParamFn>
inline std::vector<ArcOut> CutArc(const ArcBase& e, int mode, Pt first, Pt second, ParamFn paramFn) {
  double a0 = Dir(e.c, first), a1 = Dir(e.c, second);
  if (e.henpei != 1.0) { a0 = paramFn(a0); a1 = paramFn(a1); }
  auto w = [&](double a) { return Sweep(0.0, a - e.tilt); };
  std::vector<ArcOut> out;
  auto keep = [&](double from, double to, bool ofWhole) {
    if (!(ofWhole && from == to)) {
      const double sw = Sweep(from, to);
      if (sw < 1e-4 || e.r * std::max(1.0, std::fabs(e.henpei)) * sw * kDeg < 1e-5) return;
      if (!ofWhole && sw > 360.0 - 1e-4) return;
    }
    out.push_back({from, to});
  };
  if (mode == 0) {
    const bool whole = std::fabs(e.ka - e.sy) < 1e-5;
    if (whole || (a0 >= a1 && a0 - a1 < 180.0) || (a0 < a1 && a1 - a0 > 180.0)) {
      keep(w(a1), w(a0), whole);
    } else {
      keep(w(a1), e.sy, false);
      keep(e.ka, w(a0), false);
    }
  } else if (mode == 1) {
    const bool fwd = Sweep(a0, a1) <= 180.0;
    const double lo = w(fwd ? a0 : a1), hi = w(fwd ? a1 : a0);
    const double gap = Sweep(lo, hi);
    if (std::fabs(e.ka - e.sy) < 1e-4) {
      keep(hi, gap == 0 ? hi : lo, true);
    } else {
      const double span = Sweep(e.ka, e.sy);
      const double g0 = Sweep(e.ka, lo), g1 = g0 + gap;
      auto piece = [&](double u, double v) {
        if (v <= u) return;
        keep(u == 0 ? e.ka : Sweep(0.0, e.ka + u), v == span ? e.sy : Sweep(0.0, e.ka + v), false);
      };
      piece(g1, span);                                       // the piece that keeps the end
      piece(std::max(0.0, g1 - 360.0), std::min(g0, span));  // the piece that keeps the start
    }
  }
  return out;
}

}  // namespace ref
// ---- reference model of the middle cut and the cut at crossings ----
namespace ref {

struct Elem {  // a line (isArc false) or a circle/arc/ellipse
  bool isArc = false;
  Seg s;
  ArcBase arc;
  uint8_t flg = 0;
};

// crossing of segment a1-a2 with an arc, by its 46 chords; false when none
inline bool SegArc(Pt a1, Pt a2, const ArcBase& e, Pt& out) {
  if (Dist(a1, a2) == 0.0) return false;
  {
    const double dx = a2.x - a1.x, dy = a2.y - a1.y, len = std::sqrt(dx * dx + dy * dy);
    const double d = std::fabs((e.c.x - a1.x) * dy - (e.c.y - a1.y) * dx) / len;
    // an ellipse flattened by more than 1 reaches r * flattening along its second axis
    if (d > e.r * std::max(e.henpei, 1.0)) return false;
  }
  Pt p1, p2;
  if (!LineCircle(Seg{a1, a2}, e.c, e.r * std::max(e.henpei, 1.0), p1, p2)) return false;
  std::array<kelvo::Tpointdbl, 47> pts{};
  kelvo::ArcToPoints(pts, e.c.x, e.c.y, e.r, e.henpei, e.ka, e.sy, e.tilt);
  int count = 0;
  Pt q[2];
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Pt c0{pts[i].x, pts[i].y}, c1{pts[i + 1].x, pts[i + 1].y};
    const double D = (a2.x - a1.x) * (c1.y - c0.y) - (a2.y - a1.y) * (c1.x - c0.x);
    if (std::fabs(D) <= 1e-16) continue;
    const double t = ((a1.y - c0.y) * (c1.x - c0.x) - (a1.x - c0.x) * (c1.y - c0.y)) / D;
    const double s = ((a1.y - c0.y) * (a2.x - a1.x) - (a1.x - c0.x) * (a2.y - a1.y)) / D;
    if (t < -0.05 || t > 1.05 || s < 0 || s > 1) continue;
    Pt x;
    if (!LineLine(Seg{a1, a2}, Seg{c0, c1}, x)) continue;
    // a segment through a chord end meets both chords there: one crossing, not two
    bool seen = false;
    for (int k = 0; k < std::min(count, 2); ++k) seen = seen || Dist(x, q[k]) <= 1e-9;
    if (seen) continue;
    if (count < 2) q[count] = x;
    ++count;
  }
  const bool circle = e.henpei == 1.0;
  Pt ref;
  if (count == 1) ref = q[0];
  else if (count == 2) ref = circle ? a1 : (Dist(a1, q[1]) < Dist(a1, q[0]) ? q[1] : q[0]);
  else return false;
  if (count == 1 && circle) ref = q[0];
  if (circle) {
    out = Dist(p1, ref) < Dist(p2, ref) ? p1 : p2;
    return true;
  }
  kelvo::TpointDblDbl r{-90000, -90000, -90000, -90000};
  kelvo::NearestLineArcIntersection(a1.x, a1.y, a2.x, a2.y, e.r, e.c.x, e.c.y, e.ka, e.sy, e.tilt,
                                    e.henpei, ref.x, ref.y, r);
  if (r.x1 <= -89999.0 && r.y1 <= -89999.0) return false;
  out = {r.x1, r.y1};
  return true;
}

struct MiddleCut {
  bool hantei = false;
  int lr = 0;
  int latari = 0, ratari = 0;
  Pt O, A, B, CA, CB;

  MiddleCut(Pt click, Seg line, int LR) {
    A = line.a; B = line.b;
    if (std::fabs(A.x - B.x) <= 1e-16) {
      O = {A.x, click.y};
    } else if (std::fabs(A.y - B.y) <= 1e-16) {
      O = {click.x, A.y};
    } else {
      const double dx = B.x - A.x, dy = B.y - A.y, l2 = dx * dx + dy * dy;
      if (l2 <= 1e-12) return;
      const double t = ((click.x - A.x) * dx + (click.y - A.y) * dy) / l2;
      O = {A.x + t * dx, A.y + t * dy};
    }
    hantei = true;
    lr = LR;
    CA = A;
    CB = B;
  }

  void Add(const Elem& e) {
    if (!e.isArc) {
      Pt p;
      if (SegSeg(Seg{O, A}, e.s, p)) {
        ++latari;
        if (Dist(O, p) <= Dist(O, CA)) CA = p;
      } else if (SegSeg(Seg{O, B}, e.s, p)) {
        ++ratari;
        if (Dist(O, p) <= Dist(O, CB)) CB = p;
      }
      return;
    }
    Pt p;
    if (SegArc(O, A, e.arc, p)) {
      ++latari;
      if (Dist(O, p) < Dist(O, CA)) CA = p;
    }
    if (SegArc(O, B, e.arc, p)) {
      ++ratari;
      if (Dist(O, p) < Dist(O, CB)) CB = p;
    }
  }

  std::vector<Seg> KeiSan() const {
    std::vector<Seg> out;
    const bool l = latari != 0, r = ratari != 0;
    auto nearPt = [](Pt p, Pt q) { return Dist(p, q) < 0.000001; };
    // new pieces too short to see or pick are left out; the whole line always stays
    auto cut = [&](Pt p, Pt q) { if (Dist(p, q) >= 1e-5) out.push_back({p, q}); };
    if (lr == 0) {
      if (!l && !r) out.push_back({A, B});
      else if (l && r) cut(CA, CB);
      else cut(CB, CA);
    } else {
      if (!l && !r) {
      } else if (!l && r) {
        if (nearPt(CB, B)) out.push_back({B, A}); else cut(B, CB);
      } else if (l && !r) {
        if (nearPt(CA, A)) out.push_back({A, B}); else cut(A, CA);
      } else if (nearPt(CA, A) && nearPt(CB, B)) {
        out.push_back({A, B});
      } else {
        cut(CA, A);
        cut(CB, B);
      }
    }
    return out;
  }
};

// cut at crossings: the pass test of one line against the square around `c`
inline uint8_t PassFlag(Pt c, double h, Seg s) {
  double lx = c.x - h, rx = c.x + h, by = c.y - h, ty = c.y + h;
  if (lx > rx) std::swap(lx, rx);
  if (by > ty) std::swap(by, ty);
  if (Dist(s.a, s.b) == 0.0) return 1;
  if (std::max(s.a.x, s.b.x) > lx && std::min(s.a.x, s.b.x) < rx && std::max(s.a.y, s.b.y) > by &&
      std::min(s.a.y, s.b.y) < ty)
    return 0;
  const double hd = std::sqrt(2.0) * std::fabs(h);
  if (hd < 0.0001) {
    Pt f;
    if (std::fabs(s.a.x - s.b.x) <= 1e-16) f = {s.a.x, c.y};
    else if (std::fabs(s.a.y - s.b.y) <= 1e-16) f = {c.x, s.a.y};
    else {
      const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
      const double t = ((c.x - s.a.x) * dx + (c.y - s.a.y) * dy) / (dx * dx + dy * dy);
      f = {s.a.x + t * dx, s.a.y + t * dy};
    }
    const double d = Dist(c, f);
    if (d > 0 && d <= hd) return 0;
  }
  return 1;
}

struct CutPiece { Seg s; uint8_t flg; };
inline std::vector<CutPiece> CutAtCrossings(std::vector<Elem> list) {
  std::vector<CutPiece> out;
  const int n = static_cast<int>(list.size());
  const int lo = n <= 11 ? 0 : (n - 1) / 2 - 1;
  for (int i = 0; i < n; ++i) {
    for (int j = n - 1; j >= lo; --j) {
      if (j == i) continue;
      Pt p;
      if (!LineLine(list[i].s, list[j].s, p)) continue;
      if (list[i].flg == 0) {
        list[i].flg = 10;
        // a crossing at an end makes one piece; a line too short for both stays whole
        const size_t before = out.size();
        if (Dist(p, list[i].s.b) >= 1e-5) out.push_back({{p, list[i].s.b}, 2});
        if (Dist(list[i].s.a, p) >= 1e-5) out.push_back({{list[i].s.a, p}, 2});
        if (out.size() == before) out.push_back({list[i].s, 2});
      }
    }
  }
  for (const Elem& e : list)
    if (e.flg == 0 || e.flg == 1) out.push_back({e.s, 0});
  return out;
}

}  // namespace ref

// ---- shared pieces of the comparison tests ----
namespace ref {

// A random coordinate, now and then rounded to whole numbers so that ends fall exactly on lines.
struct Rng {
  std::mt19937_64 g;
  explicit Rng(uint64_t seed) : g(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
  double C() { return I(0, 3) == 0 ? std::round(U(-20, 20)) : U(-20, 20); }
  Pt P() { return {C(), C()}; }
};

inline std::string Str(Seg s) {
  char b[160];
  std::snprintf(b, sizeof b, "(%.9g, %.9g)-(%.9g, %.9g)", s.a.x, s.a.y, s.b.x, s.b.y);
  return b;
}

inline kelvo::Rdata LineElem(Seg s, uint8_t typ = 1, uint8_t col = 1) {
  kelvo::Rdata d;
  d.ztyp = kelvo::DrSen;
  d.typ = typ; d.col = col; d.glp = 2; d.lay = 3;
  d.x1 = s.a.x; d.y1 = s.a.y; d.x2 = s.b.x; d.y2 = s.b.y;
  return d;
}

inline kelvo::Rdata ArcElem(const ArcBase& a) {
  kelvo::Rdata d;
  d.ztyp = kelvo::Dren;
  d.ex1 = a.c.x; d.ey1 = a.c.y; d.r = a.r; d.henpei = a.henpei;
  d.kaisikaku = a.ka; d.syurokaku = a.sy; d.katamuki = a.tilt;
  return d;
}

// A circle, arc or ellipse: whole, across 0 degrees or plain, tilted now and then.
inline ArcBase RandomArc(Rng& r, double centreSpan, double rMin, double rMax) {
  ArcBase a;
  a.c = {r.U(-centreSpan, centreSpan), r.U(-centreSpan, centreSpan)};
  a.r = r.U(rMin, rMax);
  a.henpei = r.I(0, 2) == 0 ? (r.I(0, 1) ? r.U(0.3, 0.9) : r.U(1.2, 2.0)) : 1.0;
  a.tilt = r.I(0, 2) == 0 ? r.U(0, 180) : 0.0;
  switch (r.I(0, 3)) {
    case 0: a.ka = a.sy = 0; break;
    case 1: a.ka = r.U(270, 359); a.sy = r.U(1, 120); break;
    default: a.ka = r.U(0, 180); a.sy = a.ka + r.U(10, 170); break;
  }
  return a;
}

}  // namespace ref
