// A second, independent model of the envelope of lines in a window (merging, carrying ends,
// cutting between crossings) compared with THourakukei2 on seeded random double walls.
#include "calc_objects/envelope.h"
#include "second_reading_model.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// ---- the model, written from what the envelope promises ----
namespace ref {
namespace env {

// Set when some decision of the model missed its bound by no more than rounding (a distance
// against the meeting tolerance, the coincidence step or the best so far, an angle against a
// direction window): a second computation rounding differently may decide the other way. A value
// exactly on its bound is not counted: the inputs put ends on grid points and lines on purpose,
// and both sides compute those values by the same formulas.
inline bool touchy = false;

// What the passes did on one input, to show that the random inputs reach every step.
struct Seen {
  bool merged = false, outside = false, carried = false, dropped = false, closed = false, cutInner = false,
       cutThrough = false, manyEnds = false;
};
inline Seen seen;

inline void Watch(double v, double bound, double scale) {
  if (v != bound && std::fabs(v - bound) <= 1e-9 * std::max(std::fabs(bound), scale)) touchy = true;
}

struct L {
  Pt a, b;
  uint8_t typ = 1, col = 1, glp = 0, lay = 0;
  uint8_t cls = 0;     // 10 edge, 11 inner, 12 through; what the window made of it
  uint16_t mark = 0;   // end class 1..4, or 50 done/replaced
  uint16_t tag = 0;    // which input line it comes from
};

// Direction in degrees: [0, 360], a hair below the x axis reading 360.
inline double Ang(Pt p, Pt q) {
  double a = std::atan2(q.y - p.y, q.x - p.x) * 57.29577951308232;
  if (a < 0) a += 360.0;
  return a;
}

inline bool SameKind(const L& p, const L& q) { return p.col == q.col && p.glp == q.glp && p.lay == q.lay; }

inline bool Same(Pt p, Pt q) {
  Watch(std::fabs(p.x - q.x), 1e-4, 0);
  Watch(std::fabs(p.y - q.y), 1e-4, 0);
  return std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4;
}

inline double Det(const L& A, const L& B) {
  return (B.b.y - B.a.y) * (A.b.x - A.a.x) - (B.b.x - B.a.x) * (A.b.y - A.a.y);
}

struct Box {
  double x1, y1, x2, y2;
  bool In(Pt p) const {
    return std::min(x1, x2) <= p.x && p.x <= std::max(x1, x2) && std::min(y1, y2) <= p.y && p.y <= std::max(y1, y2);
  }
  // 0 for none; an edge line has its inside end put first
  uint8_t Classify(L& l) const {
    const Seg edges[4] = {{{x1, y1}, {x2, y1}}, {{x1, y2}, {x2, y2}}, {{x1, y1}, {x1, y2}}, {{x2, y1}, {x2, y2}}};
    int hits = 0;
    for (const Seg& e : edges) {
      const Pt A = l.a, B = l.b, P = e.a, Q = e.b;
      const double d = (B.x - A.x) * (Q.y - P.y) - (B.y - A.y) * (Q.x - P.x);
      if (std::fabs(d) <= 1e-12) continue;
      const double r = ((A.y - P.y) * (Q.x - P.x) - (A.x - P.x) * (Q.y - P.y)) / d;
      const double s = ((A.y - P.y) * (B.x - A.x) - (A.x - P.x) * (B.y - A.y)) / d;
      if (r >= 0 && r <= 1 && s >= 0 && s <= 1 && ++hits == 2) return 12;
    }
    if (hits == 1) {
      if (!In(l.a)) std::swap(l.a, l.b);
      return 10;
    }
    return In(l.a) && In(l.b) ? 11 : 0;
  }
};

// The segments cross, their parameters read to rounding: an end that an earlier pass put at a
// computed meeting point lies on that line only to the last bit, on either side, yet ends there
// (exactly, a line whose end touches another crosses it).
inline bool Cross(const L& A, const L& B, Pt& x) {
  const double d = Det(A, B);
  if (std::fabs(d) <= 1e-16) return false;
  const double t = ((B.b.x - B.a.x) * (A.a.y - B.a.y) - (B.b.y - B.a.y) * (A.a.x - B.a.x)) / d;
  const double u = ((A.b.x - A.a.x) * (A.a.y - B.a.y) - (A.b.y - A.a.y) * (A.a.x - B.a.x)) / d;
  const auto on = [](double v) { return v >= -1e-9 && v <= 1 + 1e-9; };
  if (!on(t) || !on(u)) return false;
  x = {A.a.x + t * (A.b.x - A.a.x), A.a.y + t * (A.b.y - A.a.y)};
  return true;
}

struct Envelope {
  Box w;
  double tol;  // 30 / bairitu
  std::vector<L> lines;

  bool Meet(const L& A, const L& B, Pt& x) const {
    const double d = Det(A, B);
    if (std::fabs(d) <= 1e-16) return false;
    const double t = ((B.b.x - B.a.x) * (A.a.y - B.a.y) - (B.b.y - B.a.y) * (A.a.x - B.a.x)) / d;
    const double u = ((A.b.x - A.a.x) * (A.a.y - B.a.y) - (A.b.y - A.a.y) * (A.a.x - B.a.x)) / d;
    x = {A.a.x + t * (A.b.x - A.a.x), A.a.y + t * (A.b.y - A.a.y)};
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return true;
    for (Pt e : {A.a, A.b, B.a, B.b}) {
      Watch(Dist(x, e), tol, tol);
      if (Dist(x, e) < tol) return true;
    }
    const double D = std::fabs(Ang(A.a, A.b) - Ang(B.a, B.b));
    for (double bound : {74.0, 106.0, 254.0, 286.0}) Watch(D, bound, 1);
    return (D > 74 && D < 106) || (D > 254 && D < 286);
  }

  // Directions are compared as directions: 0 and 360 are one, so that a line a hair either side
  // of 0 degrees, as rounding leaves it, still lies on a line at 0.
  static double Apart(double a, double b) { return std::min(std::fabs(a - b), 360 - std::fabs(a - b)); }
  static bool Collinear(const L& A, const L& B) {
    if (std::fabs(Det(A, B)) > 1e-12) return false;
    const double a1 = Ang(A.a, A.b), a2 = Ang(A.b, A.a), a3 = Ang(A.a, B.b);
    return Apart(a1, a3) < 0.0004 || Apart(a2, a3) < 0.0004;
  }
  static bool NearlyCollinear(const L& A, const L& B) {
    const double d = std::fabs(Det(A, B));
    Watch(d, 0.011, 0);
    if (d >= 0.011) return false;
    const double a1 = Ang(A.a, A.b), a2 = Ang(A.b, A.a), a3 = Ang(A.a, B.a), a4 = Ang(A.a, B.b);
    for (double x : {Apart(a1, a3), Apart(a2, a3), Apart(a1, a4), Apart(a2, a4)}) Watch(x, 0.01, 0);
    return (Apart(a1, a3) < 0.01 || Apart(a2, a3) < 0.01) && (Apart(a1, a4) < 0.01 || Apart(a2, a4) < 0.01);
  }
  static Seg Farthest(const L& A, const L& B) {
    const double d[6] = {Dist(A.a, B.a), Dist(A.a, B.b), Dist(A.b, B.a), Dist(A.b, B.b), Dist(A.a, A.b), Dist(B.a, B.b)};
    const Seg s[6] = {{A.a, B.a}, {A.a, B.b}, {B.a, A.b}, {A.b, B.b}, {A.a, A.b}, {B.a, B.b}};
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (d[i] > d[best]) best = i;
    return s[best];
  }

  // the other lines of l's kind, in index order
  template <class F>
  void Others(const L& l, size_t k, F f) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (i != k && SameKind(l, lines[i])) f(lines[i]);
  }

  void Merge() {
    std::vector<L>& v = lines;
    for (bool again = true; again;) {
      again = false;
      for (size_t i = 0; i < v.size() && !again; ++i) {
        if (v[i].mark == 50) continue;
        for (size_t j = i + 1; j < v.size(); ++j) {
          if (v[j].typ != v[i].typ || v[j].col != v[i].col || v[j].mark == 50) continue;
          L rev = v[j];
          std::swap(rev.a, rev.b);
          Seg s;
          if (Collinear(v[i], v[j])) s = Farthest(v[i], v[j]);
          else if (NearlyCollinear(v[i], rev)) s = Farthest(v[i], rev);
          else continue;
          v[i].a = s.a, v[i].b = s.b;
          seen.merged = true;
          v.erase(v.begin() + static_cast<long>(j));
          again = true;
          break;
        }
        v[i].mark = again ? 0 : 50;
      }
    }
    for (L& l : v) {
      L c = l;
      if (const uint8_t k = w.Classify(c)) l = c, l.cls = k, l.mark = 0;
    }
  }

  // L's start moved to its meeting points, in index order, kept when `take`(distance from L's end,
  // best so far, first) says so; meetings nearer the end than `skip` are passed over.
  template <class Take>
  void Carry(size_t k, Take take, double skip) {
    bool found = false;
    double best = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      L& l = lines[k];
      if (i == k || !SameKind(l, lines[i])) continue;
      Pt x;
      if (!Meet(l, lines[i], x)) continue;
      const double d = Dist(x, l.b);
      if (skip > 0) Watch(d, skip, 0);
      if (d < skip) continue;
      if (found) Watch(d, best, best);
      if (!found || take(d, best)) l.a = x, best = d, found = true, seen.carried = true;
    }
  }

  void Farthest() {
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].cls == 10) Carry(k, [](double d, double b) { return d >= b; }, 0);
  }

  void ClassifyEnds(size_t k) {
    L& l = lines[k];
    if (l.cls != 11) return;
    int shared = 0, crossings = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == k || !SameKind(l, lines[i])) continue;
      const L& o = lines[i];
      Pt x;
      if (Cross(l, o, x)) ++crossings;
      if (Same(l.b, o.a) || Same(l.b, o.b)) ++shared;
      else if (Same(l.a, o.a) || Same(l.a, o.b)) std::swap(l.a, l.b), ++shared;
    }
    l.mark = shared == 1 ? 2 : shared >= 2 ? 3 : crossings > 2 ? 1 : 4;
  }

  void Span() {
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].cls != 11) continue;
      std::vector<Pt> pts;
      Others(lines[k], k, [&](const L& o) { Pt x; if (Meet(lines[k], o, x)) pts.push_back(x); });
      if (pts.size() < 2) continue;
      Extremes(pts, 5, lines[k].a, lines[k].b);
    }
    for (size_t k = 0; k < lines.size(); ++k) ClassifyEnds(k);
  }

  void Nearest() {
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].cls != 10) continue;
      bool touches = false;
      Others(lines[k], k, [&](const L& o) { touches = touches || Same(o.a, lines[k].a) || Same(o.b, lines[k].a); });
      if (!touches) Carry(k, [](double d, double b) { return d < b; }, 0);
    }
    std::vector<L> kept;
    for (const L& l : lines)
      if (!(l.cls == 11 && l.mark == 1)) kept.push_back(l);
      else seen.dropped = true;
    lines = kept;
  }

  void Close() {
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].cls == 11 && lines[k].mark == 2) seen.closed = true, Carry(k, [](double d, double b) { return d < b; }, 1e-4);
  }

  static double Wrap(double v) { return v < 0 ? v + 360 : v; }

  // The two outermost of points on one line (at least two): a point within `window` degrees of
  // the first two's direction, 0 and 360 being one direction, lies ahead of the first. (At 0
  // degrees rounding alone puts the points a hair either side of the line.)
  static void Extremes(const std::vector<Pt>& pts, double window, Pt& p0, Pt& p1) {
    p0 = pts[0], p1 = pts[1];
    const double g = Ang(p0, p1);
    for (size_t q = 2; q < pts.size(); ++q) {
      const double v = Wrap(Ang(p0, pts[q]) - g);
      Watch(v, window, 1);
      Watch(v, 360 - window, 1);
      if (v <= window || v >= 360 - window) {
        if (Dist(p0, pts[q]) > Dist(p0, p1)) p1 = pts[q];
      } else if (Dist(p1, pts[q]) > Dist(p0, p1)) {
        p0 = pts[q];
      }
    }
  }

  // the pieces either side of the part between the outermost crossings
  static void Outer(const L& l, const std::vector<Pt>& pts, L& first, L& second) {
    Pt p0, p1;
    Extremes(pts, 3, p0, p1);
    const double v = Wrap(Ang(p0, p1) - Ang(l.a, l.b));
    Watch(v, 3, 1);
    Watch(v, 357, 1);
    const bool same = v <= 3 || v >= 357;
    first = second = l;
    first.b = same ? p0 : p1;
    second.a = same ? p1 : p0;
  }

  static bool ShareEnd(const L& a, const L& b) {
    return SameKind(a, b) && (Same(b.a, a.a) || Same(b.a, a.b) || Same(b.b, a.a) || Same(b.b, a.b));
  }

  void CutInner() {
    std::vector<L> split;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].cls != 11 || lines[k].mark != 3) continue;
      std::vector<Pt> pts;
      Others(lines[k], k, [&](const L& o) { Pt x; if (Cross(lines[k], o, x) && !ShareEnd(lines[k], o)) pts.push_back(x); });
      if (pts.size() < 2) continue;
      L first, second;
      Outer(lines[k], pts, first, second);
      split.push_back(first);
      seen.cutInner = true;
      lines[k] = second;
    }
    lines.insert(lines.end(), split.begin(), split.end());
  }

  bool FewEnds(size_t k) const {
    int n = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == k || !SameKind(lines[k], lines[i])) continue;
      Pt x;
      if (Meet(lines[k], lines[i], x) && (Same(x, lines[i].a) || Same(x, lines[i].b)) && ++n > 2) return false;
    }
    return true;
  }

  void CutThrough() {
    std::vector<L> pieces;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].cls != 12) continue;
      if (!FewEnds(k)) {
        seen.manyEnds = true;
        continue;
      }
      std::vector<Pt> pts;
      Others(lines[k], k, [&](const L& o) { Pt x; if (Cross(lines[k], o, x)) pts.push_back(x); });
      if (pts.size() < 2) continue;
      L first, second;
      Outer(lines[k], pts, first, second);
      pieces.push_back(first);
      pieces.push_back(second);
      seen.cutThrough = true;
      lines[k].mark = 50;
    }
    std::vector<L> out;
    for (const L& l : lines)
      if (l.mark != 50) out.push_back(l);
    out.insert(out.end(), pieces.begin(), pieces.end());
    lines = out;
  }

  std::vector<L> Run() {
    Merge();
    Farthest();
    Span();
    Nearest();
    Close();
    CutInner();
    CutThrough();
    return lines;
  }
};

// The envelope of `in` (their cls and mark as the drawing left them) in the window.
inline std::vector<L> Compute(Box w, double bairitu, std::vector<L> in) {
  Envelope e{w, 30.0 / bairitu, {}};
  for (L l : in) {
    L c = l;
    if (const uint8_t k = w.Classify(c)) l = c, l.cls = k, l.mark = 0;
    else seen.outside = true;
    e.lines.push_back(l);
  }
  return e.Run();
}

}  // namespace env
}  // namespace ref

namespace kelvo {
namespace {

using ref::Pt;
using ref::Seg;
using ref::env::L;

Rdata EnvelopeRecord(const L& l) {
  Rdata d = ref::LineElem({l.a, l.b}, l.typ, l.col);
  d.glp = l.glp, d.lay = l.lay;
  d.sflg2 = l.tag;
  d.Pflg = l.cls, d.sflg10 = l.mark;
  return d;
}

L EnvelopeLine(const Rdata& d) {
  L l;
  l.a = {d.x1, d.y1}, l.b = {d.x2, d.y2};
  l.typ = d.typ, l.col = d.col, l.glp = d.glp, l.lay = d.lay, l.tag = d.sflg2;
  return l;
}

struct Input {
  ref::env::Box w{0, 0, 1, 1};
  double bairitu = 1;
  std::vector<L> lines;
  int kind = 0, place = 0;  // how it was made, shown with a disagreement
};

std::vector<L> RealEnvelope(const Input& in) {
  THourakukei2 h(in.w.x1, in.w.y1, in.w.x2, in.w.y2, in.bairitu);
  for (const L& l : in.lines) h.Add(EnvelopeRecord(l));
  h.HoKeiAll();
  std::vector<L> out;
  for (const Rdata& d : h.FKakogoData) out.push_back(EnvelopeLine(d));
  return out;
}

std::vector<L> ModelEnvelope(const Input& in) {
  std::vector<L> out = ref::env::Compute(in.w, in.bairitu, in.lines);
  for (L& l : out) l.cls = 0, l.mark = 0;
  return out;
}

// Both sides compute the same formulas; a point may still differ by a few ulps of the largest
// coordinate where a step is ordered differently.
double Tolerance(const Input& in) {
  double m = 1.0;
  for (const L& l : in.lines) m = std::max({m, std::fabs(l.a.x), std::fabs(l.a.y), std::fabs(l.b.x), std::fabs(l.b.y)});
  return 1e-9 * m;
}

// The same lines in the same order, each with the attributes of the input line it comes from.
bool SameResult(const std::vector<L>& got, const std::vector<L>& want, double tol) {
  if (got.size() != want.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    const L& g = got[i];
    const L& w = want[i];
    if (g.typ != w.typ || g.col != w.col || g.glp != w.glp || g.lay != w.lay || g.tag != w.tag) return false;
    if (ref::Dist(g.a, w.a) > tol || ref::Dist(g.b, w.b) > tol) return false;
  }
  return true;
}

std::string Describe(const std::vector<L>& v) {
  std::string s;
  char b[120];
  for (const L& l : v) {
    std::snprintf(b, sizeof b, "\n    #%d t%d c%d g%d l%d ", l.tag, l.typ, l.col, l.glp, l.lay);
    s += b + ref::Str({l.a, l.b});
  }
  return s;
}

std::string Show(const Input& in) {
  char b[400];
  std::snprintf(b, sizeof b, "kind %d place %d window {%.17g, %.17g, %.17g, %.17g} bairitu %.17g lines:", in.kind,
                in.place, in.w.x1, in.w.y1, in.w.x2, in.w.y2, in.bairitu);
  std::string s = b;
  for (const L& l : in.lines) {
    std::snprintf(b, sizeof b, "\n    {{%.17g, %.17g}, {%.17g, %.17g}, %d, %d, %d, %d, %d, %d, %d},", l.a.x, l.a.y, l.b.x,
                  l.b.y, l.typ, l.col, l.glp, l.lay, l.cls, l.mark, l.tag);
    s += b;
  }
  return s;
}

// Where the two first part: the pass after which the lines (with their window classes and marks)
// differ, with both lists; empty when every pass agrees.
std::string FirstDifference(const Input& in, double tol) {
  THourakukei2 h(in.w.x1, in.w.y1, in.w.x2, in.w.y2, in.bairitu);
  for (const L& l : in.lines) h.Add(EnvelopeRecord(l));
  ref::env::Envelope m{in.w, 30.0 / in.bairitu, {}};
  for (L l : in.lines) {
    L c = l;
    if (const uint8_t k = in.w.Classify(c)) l = c, l.cls = k, l.mark = 0;
    m.lines.push_back(l);
  }
  const char* names[] = {"add", "merge", "farthest", "span", "nearest", "close", "cut inner", "cut through"};
  for (int pass = 0; pass < 8; ++pass) {
    switch (pass) {
      case 1: h.MergeCollinear(), m.Merge(); break;
      case 2: h.ReachFarthestMeeting(), m.Farthest(); break;
      case 3: h.SpanInnerLines(), m.Span(); break;
      case 4: h.ReachNearestMeeting(), m.Nearest(); break;
      case 5: h.CloseFreeEnds(), m.Close(); break;
      case 6: h.CutInnerCrossings(), m.CutInner(); break;
      case 7: h.CutThroughCrossings(), m.CutThrough(); break;
      default: break;
    }
    const std::vector<Rdata>& real = pass <= 1 ? h.HoSakugaData : h.FKakogoData;
    std::vector<L> got;
    for (const Rdata& d : real) {
      L l = EnvelopeLine(d);
      l.cls = d.Pflg, l.mark = d.sflg10;
      got.push_back(l);
    }
    bool same = SameResult(got, m.lines, tol);
    for (size_t i = 0; same && i < got.size(); ++i) same = got[i].cls == m.lines[i].cls && got[i].mark == m.lines[i].mark;
    if (!same) {
      std::string s = std::string("\n  first differing after ") + names[pass] + "\n  real:";
      char b[40];
      for (const L& l : got) std::snprintf(b, sizeof b, "\n    cls %d mark %d", l.cls, l.mark), s += b + Describe({l});
      s += "\n  model:";
      for (const L& l : m.lines) std::snprintf(b, sizeof b, "\n    cls %d mark %d", l.cls, l.mark), s += b + Describe({l});
      return s;
    }
  }
  return "";
}

// ---- random double walls, as a drafter draws them ----

// Walls on a grid of 10 with thicknesses 1..2: each wall's two faces, their ends flush with the
// wall's end, run on to the far face of a crossing wall or stopping short of it; faces in pieces
// (openings, overlaps), turned round, nearly parallel copies, zero-length lines, lines of another
// colour, group, layer or line type; a window about a junction. Then the whole drawing is scaled,
// turned and moved.
Input RandomInput(test::SeededRandom& r) {
  Input in;
  const int kind = in.kind = r.Int(0, 5);
  const uint8_t typ = static_cast<uint8_t>(r.Int(1, 2)), col = static_cast<uint8_t>(r.Int(1, 3));
  const uint8_t glp = static_cast<uint8_t>(r.Int(0, 1)), lay = static_cast<uint8_t>(r.Int(0, 2));
  auto line = [&](Pt a, Pt b) {
    L l;
    l.a = a, l.b = b, l.typ = typ, l.col = col, l.glp = glp, l.lay = lay;
    return l;
  };
  auto grid = [&] { return 10.0 * r.Int(-3, 3); };
  std::vector<Seg> walls;
  const int count = r.Int(kind >= 4 ? kind - 2 : 1, kind == 3 ? 2 : 5);
  for (int c = 0; c < count; ++c) {
    Seg s;
    if (kind == 4) {  // walls crossing about one point, through the window
      const double at = 10.0 * r.Int(-1, 1);
      s = c % 2 ? Seg{{at, -30}, {at, 30}} : Seg{{-30, at}, {30, at}};
      if (c >= 2 && r.Chance(0.5)) s.b = {-s.a.y, s.a.x}, s.a = {0, 0};  // or ending at the crossing
    } else if (kind == 5) {  // one long wall, the others ending on it from either side
      const double y = r.Chance(0.5) ? 20 : -20;
      s = c == 0 ? Seg{{-30, 0}, {30, 0}} : Seg{{10.0 * r.Int(-2, 2), y}, {0, 0}};
      s.b.x = s.a.x;
    } else if (kind == 2 && r.Chance(0.5)) {  // any direction, from a grid point or another wall's end
      s.a = c > 0 && r.Chance(0.5) ? walls[r.Int(0, c - 1)].b : Pt{grid(), grid()};
      s.b = {s.a.x + r.Uni(-30, 30), s.a.y + r.Uni(-30, 30)};
    } else {
      s.a = {grid(), grid()};
      s.b = s.a;
      if (r.Chance(0.5)) s.b.x = grid();
      else s.b.y = grid();
    }
    walls.push_back(s);
  }
  for (const Seg& s : walls) {
    const double len = ref::Dist(s.a, s.b);
    const double t = r.Chance(0.5) ? 1.0 : r.Uni(1, 2);
    const Pt u = len > 0 ? Pt{(s.b.x - s.a.x) / len, (s.b.y - s.a.y) / len} : Pt{1, 0};
    const Pt n{-u.y * t / 2, u.x * t / 2};
    for (int side : {-1, 1}) {
      // each end flush, run on by half the thickness, or stopping short of it
      auto reach = [&] { const int k = r.Int(0, 3); return k == 0 ? 0.0 : k == 1 ? t / 2 : k == 2 ? -t / 2 : r.Uni(-t, t); };
      const double e0 = reach(), e1 = reach();
      Pt a{s.a.x + side * n.x - u.x * e0, s.a.y + side * n.y - u.y * e0};
      Pt b{s.b.x + side * n.x + u.x * e1, s.b.y + side * n.y + u.y * e1};
      // in pieces: an opening between two of them, or two overlapping
      const int pieces = r.Chance(0.3) ? r.Int(2, 3) : 1;
      std::vector<double> cuts{0};
      for (int p = 1; p < pieces; ++p) cuts.push_back(r.Uni(0.1, 0.9));
      cuts.push_back(1);
      std::sort(cuts.begin(), cuts.end());
      for (size_t p = 0; p + 1 < cuts.size(); ++p) {
        const double gap = r.Chance(0.5) ? 0 : r.Uni(-0.1, 0.1);
        const double c0 = p == 0 ? 0 : cuts[p] + gap, c1 = cuts[p + 1];
        L l = line({a.x + (b.x - a.x) * c0, a.y + (b.y - a.y) * c0}, {a.x + (b.x - a.x) * c1, a.y + (b.y - a.y) * c1});
        if (r.Chance(0.3)) std::swap(l.a, l.b);
        in.lines.push_back(l);
      }
    }
  }
  // lines that must or must not act
  const int extra = kind == 1 ? r.Int(1, 6) : r.Int(0, 2);
  for (int e = 0; e < extra && !in.lines.empty(); ++e) {
    L l = in.lines[r.Int(0, static_cast<int>(in.lines.size()) - 1)];
    switch (r.Int(0, 6)) {
      case 0: l.col = static_cast<uint8_t>(l.col + 1); break;  // another colour: neither merges nor acts
      case 1: l.glp = static_cast<uint8_t>(l.glp + 1); break;  // another group: merges, does not act
      case 2: l.lay = static_cast<uint8_t>(l.lay + 1); break;  // another layer
      case 3: l.typ = static_cast<uint8_t>(l.typ + 1); break;  // another line type: acts, does not merge
      case 4: l.b = l.a; break;                                 // zero length
      case 5: {                                                  // nearly parallel
        const double k = std::pow(10.0, r.Uni(-7, -2));
        l.b = {l.b.x + r.Uni(-k, k), l.b.y + r.Uni(-k, k)};
        break;
      }
      default: l.a = {grid(), grid()}; break;                    // a stray line
    }
    if (r.Chance(0.5)) {  // moved across as a line of another wall
      const double dx = r.Chance(0.5) ? grid() : 0, dy = r.Chance(0.5) ? grid() : 0;
      l.a = {l.a.x + dx, l.a.y + dy}, l.b = {l.b.x + dx, l.b.y + dy};
    }
    in.lines.insert(in.lines.begin() + r.Int(0, static_cast<int>(in.lines.size())), l);
  }
  // the window: about a wall's end or a grid point, or over everything
  Pt c = kind >= 4 ? Pt{0, 0} : walls[r.Int(0, count - 1)].a;
  if (kind < 4 && r.Chance(0.3)) c = {grid(), grid()};
  const double hw = r.Chance(kind == 4 ? 0.4 : 0.15) ? r.Uni(31, 60) : r.Uni(1, 25), hh = r.Chance(0.3) ? hw : r.Uni(1, 25);
  c = {c.x + r.Uni(-2, 2), c.y + r.Uni(-2, 2)};
  in.w = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
  if (r.Chance(0.3))  // corners on the half grid: edges along faces and through wall ends
    for (double* v : {&in.w.x1, &in.w.y1, &in.w.x2, &in.w.y2}) *v = std::round(*v * 2) / 2;
  if (r.Chance(0.3)) std::swap(in.w.x1, in.w.x2);
  if (r.Chance(0.3)) std::swap(in.w.y1, in.w.y2);
  // the meeting tolerance against the thickness: from a twentieth of it to three grid steps
  const double tolWalls = std::pow(10.0, r.Uni(-1.3, 1.5));
  // the whole drawing scaled by 1e-3..1e3, turned, moved far away
  const int place = in.place = r.Int(0, 4);
  const double k = place == 3 ? std::pow(10.0, r.Int(-3, 3)) : place == 4 ? std::pow(10.0, r.Uni(-3, 3)) : 1;
  const double ang = place == 1 ? (r.Chance(0.5) ? r.Int(1, 3) * 90.0 : r.Uni(0, 360)) * ref::kDeg : 0;
  const Pt sh = place == 2 ? Pt{r.Uni(-1e6, 1e6), r.Uni(-1e6, 1e6)} : Pt{0, 0};
  auto move = [&](Pt p) {
    if (ang != 0) p = {p.x * std::cos(ang) - p.y * std::sin(ang), p.x * std::sin(ang) + p.y * std::cos(ang)};
    return Pt{p.x * k + sh.x, p.y * k + sh.y};
  };
  for (L& l : in.lines) l.a = move(l.a), l.b = move(l.b);
  if (ang == 0) {  // the window stays axis-parallel; turned drawings keep it where it was
    const Pt p = move({in.w.x1, in.w.y1}), q = move({in.w.x2, in.w.y2});
    in.w = {p.x, p.y, q.x, q.y};
  }
  in.bairitu = 30.0 / (tolWalls * k);
  // the commands hand in only lines wholly or partly in the window; now and then one outside too
  if (r.Chance(0.8))
    in.lines.erase(std::remove_if(in.lines.begin(), in.lines.end(), [&](L l) { return in.w.Classify(l) == 0; }),
                   in.lines.end());
  for (size_t i = 0; i < in.lines.size(); ++i) in.lines[i].tag = static_cast<uint16_t>(i + 1);
  return in;
}

TEST(EnvelopeSecondReading, RandomDoubleWallsAgreeWithTheModel) {
  test::SeededRandom r(20270311);
  int agree = 0, total = 0, touchy = 0, touchyAgree = 0;
  int reached[8] = {};
  std::ostringstream bad;
  int shown = 0;
  for (int n = 0; n < 20000; ++n) {
    const Input in = RandomInput(r);
    const auto got = RealEnvelope(in);
    ref::env::touchy = false;
    ref::env::seen = {};
    const auto want = ModelEnvelope(in);
    const ref::env::Seen& w = ref::env::seen;
    int step = 0;
    for (bool b : {w.merged, w.outside, w.carried, w.dropped, w.closed, w.cutInner, w.cutThrough, w.manyEnds}) reached[step++] += b;
    ++total;
    const bool same = SameResult(got, want, Tolerance(in));
    if (ref::env::touchy) ++touchy, touchyAgree += same;
    if (same) {
      ++agree;
    } else if (!ref::env::touchy && shown++ < 4) {
      bad << "\n#" << n << " " << Show(in) << FirstDifference(in, Tolerance(in));
    }
  }
  EXPECT_EQ(agree + (touchy - touchyAgree), total) << bad.str();
  std::printf("envelopes agreeing with the model: %d of %d; %d decided within rounding of a bound, of which %d "
              "differ\n", agree, total, touchy, touchy - touchyAgree);
  std::printf("inputs with a merge %d, a line outside %d, an end carried %d, a free inner line dropped %d, a free end "
              "closed %d, an inner line cut %d, a through line cut %d, a through line kept for its many ends %d\n",
              reached[0], reached[1], reached[2], reached[3], reached[4], reached[5], reached[6], reached[7]);
  for (int c : reached) EXPECT_GT(c, total / 100) << "a step the random walls hardly reach";
}

// Inputs on which the envelope once parted from the model, each for the fault it showed.
TEST(EnvelopeSecondReading, InputsThatOnceDisagreed) {
  struct Row {
    const char* what;
    Input in;
  };
  const Row rows[] = {
      // Two crossing walls turned by a quarter turn, their faces a hair off 0 degrees: the
      // meeting points of the face at y = 10.5 lay a hair above and below its line, their
      // directions read 0.0000 and 359.9999, the outer face's meeting was taken for one behind,
      // and the face stopped at the crossing wall's inner face instead of its outer one.
      {"a face at 0 degrees spans to its outermost meeting",
       {{-37.981597083849884, -37.066017523556262, 37.619097179812265, 38.534676740105887},
        54.551914742528126,
        {{{-10.523811133809431, -29.285703936346973}, {-10.52381113380943, -16.593014665958012}, 2, 2, 2, 2, 0, 0, 1},
         {{-29.499999999999996, 10.500000000000004}, {30.022193788222143, 10.499999999999996}, 2, 2, 1, 2, 0, 0, 2},
         {{30, 9.4999999999999964}, {-29.5, 9.5000000000000036}, 2, 2, 1, 2, 0, 0, 3},
         {{-10.499999999999996, 29.5}, {-10.500000000000004, -30.5}, 2, 2, 1, 2, 0, 0, 4},
         {{-9.4999999999999964, 30.5}, {-9.5000000000000036, -29.5}, 2, 2, 1, 2, 0, 0, 5},
         {{0.75635654110631823, -0.25211884703543952}, {10.588210438234256, 29.243442844348372}, 2, 2, 1, 2, 0, 0, 6},
         {{0.93764285843816197, 5.3341170456688776}, {-1.1009373240921545, -0.78162350192206931}, 2, 2, 1, 2, 0, 0, 7},
         {{9.2436434588936862, 30.25211884703544}, {0.031595740280695103, 2.6159756911964784}, 2, 2, 1, 2, 0, 0, 8},
         {{-10.52381113380943, -14.677699368134116}, {-10.523811133809424, 29.476188866190572}, 2, 2, 1, 2, 0, 0, 9},
         {{-10.523811133809431, -29.285703936346973}, {-10.52381113380943, -16.593014665958012}, 2, 2, 1, 2, 0, 0, 10},
         {{-9.4761888661905758, -29.999812399526324}, {-9.4761888661905687, 30.523811133809428}, 2, 2, 1, 2, 0, 0, 11},
         {{30, 9.4999999999999964}, {-29.5, 9.5000000000000036}, 2, 2, 1, 3, 0, 0, 12}},
        4, 1}},
      // A face a hair below 0 degrees and a copy of it drawn a little askew: their directions
      // read 359.9999 and 0.0001, so the merge found them 360 degrees apart and left the copy
      // lying on the face.
      {"a nearly collinear copy of a face at 0 degrees merges",
       {{-12, -8.5, 28.5, -49},
        2.5078874184444309,
        {{{30.5, -9.5000000000000053}, {20, -9.5000000000000036}, 1, 2, 1, 1, 0, 0, 1},
         {{19.499999999999996, -10.500000000000004}, {29.499999999999996, -10.500000000000005}, 1, 2, 1, 1, 0, 0, 2},
         {{9.5936614013065462, -29.269458329657475}, {19.999999999999993, -29.269458329657478}, 1, 2, 2, 1, 0, 0, 3},
         {{-17.371435438968302, -20.730541670342522}, {9.2694583296574713, -20.730541670342525}, 1, 2, 1, 1, 0, 0, 4},
         {{-0.40633859869345201, -19.269458329657475}, {9.9999999999999964, -19.269458329657478}, 2, 2, 1, 1, 0, 0, 5},
         {{-30.730541670342529, -19.269458329657468}, {2.3870564532553367, -19.269458329657475}, 1, 2, 1, 1, 0, 0, 6},
         {{-0.40633859869345201, -19.269458329657475}, {9.9999999999999964, -19.269458329657478}, 1, 2, 1, 1, 0, 0, 7},
         {{-0.40633859869345201, -19.269458329657475}, {9.9999865522548266, -19.269409383816342}, 1, 2, 1, 1, 0, 0, 8}},
        1, 1}},
      // A line of another type spanned between two faces ends on each only to rounding: its ends
      // count as crossings, so with the face between them it crosses three lines, touches no end
      // and is dropped as a free line (with the ends read to the last bit it was kept or dropped
      // as the rounding fell).
      {"ends carried onto lines cross them",
       {{8002.8201634045927, -697.24972868359737, -3997.1798365954073, 2970.1013981104643},
        4.9541045354613198,
        {{{937.19958466880882, 2062.8004153311908}, {937.19958466880882, 0}, 1, 1, 1, 0, 0, 0, 1},
         {{1062.8004153311911, 2000}, {1062.8004153311911, 1667.7492342314526}, 1, 1, 1, 0, 0, 0, 2},
         {{1062.8004153311911, 1775.8293931670764}, {1062.8004153311911, -50.981690796472279}, 1, 1, 1, 0, 0, 0, 3},
         {{-1950, 2950}, {-3050, 2950}, 1, 1, 1, 0, 0, 0, 4},
         {{3000, 950}, {1950, 950}, 1, 1, 1, 0, 0, 0, 5},
         {{1062.8004153311911, 1775.8293931670764}, {1062.7997029485791, -50.980858013640265}, 1, 1, 1, 0, 0, 0, 6},
         {{2943.6490075791985, 2056.3509924208015}, {2938.7600281019113, 2056.3509924208015}, 2, 1, 1, 0, 0, 0, 7},
         {{2050, 1050}, {3050, 1050}, 1, 1, 1, 0, 0, 0, 8},
         {{2943.6490075791985, 2943.6490075791985}, {2943.6490075791985, 2943.6490075791985}, 1, 1, 1, 0, 0, 0, 9}},
        1, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto got = RealEnvelope(row.in);
    const auto want = ModelEnvelope(row.in);
    EXPECT_TRUE(SameResult(got, want, Tolerance(row.in))) << Show(row.in) << FirstDifference(row.in, Tolerance(row.in));
  }
  // what each row is about, in the code's own result
  double leftmost = 0;  // of the face's pieces
  for (const L& l : RealEnvelope(rows[0].in))
    if (l.tag == 2) leftmost = std::min({leftmost, l.a.x, l.b.x});
  EXPECT_NEAR(leftmost, -10.5, 1e-9);
  for (const L& l : RealEnvelope(rows[1].in)) EXPECT_NE(l.tag, 8) << "the askew copy stays";
  for (const L& l : RealEnvelope(rows[2].in)) EXPECT_NE(l.tag, 7) << "the free line of another type stays";
}

}  // namespace
}  // namespace kelvo
