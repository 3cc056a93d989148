// A second, independent reading of the site boundary ordering and its two triangle methods: a model
// written apart from the object's code (own geometry, own ordering and sorting) run against
// Tskoten_zyunbanobj on seeded random outlines and drawn meshes, plus corner cases.
#include "calc_objects/hatch/boundary_triangulation.h"

#include "calc_objects/line_element.h"
#include "calc_objects/seeded_random.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---- The model ------------------------------------------------------------------------------------
namespace model {

struct Seg {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool taken = false;
};
struct Pt {
  double x = 0, y = 0;
};
struct Tri {
  double x1 = 0, x2 = 0, x3 = 0, y1 = 0, y2 = 0, y3 = 0, cx = 0, cy = 0;
};

const char16_t* const kShape = u"計算不可能な形状です!\r\n処理を中断します。";
const char16_t* const kLoose = u"連結されていない線分があります!\r\n処理を中断します。";

bool Same(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < 0.0001 && std::fabs(ay - by) < 0.0001;
}

double Dist(double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  return std::sqrt(dx * dx + dy * dy);
}

// Angle at (ox, oy) between the directions to a and b, in degrees; 0 for a zero-length arm. The
// cosine is held to [-1, 1] so that three collinear points read 180, not an undefined angle.
double AngleAt(double ox, double oy, double ax, double ay, double bx, double by) {
  const double la = Dist(ox, oy, ax, ay), lb = Dist(ox, oy, bx, by);
  if (la == 0 || lb == 0) return 0;
  double c = ((ax - ox) * (bx - ox) + (ay - oy) * (by - oy)) / (la * lb);
  c = std::clamp(c, -1.0, 1.0);
  return std::acos(c) * 180.0 / std::numbers::pi;
}

bool Cross(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x, double b2y) {
  const double d = (a2x - a1x) * (b2y - b1y) - (a2y - a1y) * (b2x - b1x);
  if (std::fabs(d) <= 0.000001) return false;
  const double t = ((a1y - b1y) * (b2x - b1x) - (a1x - b1x) * (b2y - b1y)) / d;
  const double u = ((a1y - b1y) * (a2x - a1x) - (a1x - b1x) * (a2y - a1y)) / d;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

int Next(std::vector<Seg>& l, double ex, double ey) {
  for (size_t i = 1; i < l.size(); ++i) {
    Seg& s = l[i];
    if (Same(s.x1, s.y1, ex, ey)) {
      if (s.taken) continue;
      s.taken = true;
      return static_cast<int>(i);
    }
    if (Same(s.x2, s.y2, ex, ey) && !s.taken) {
      s.taken = true;
      std::swap(s.x1, s.x2);
      std::swap(s.y1, s.y2);
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool Reverse(const std::vector<Pt>& v, int zatyp) {
  const size_t n = v.size();
  double s = 0;
  for (size_t i = 1; i < n; ++i) s += v[i - 1].x * v[i].y - v[i].x * v[i - 1].y;
  s = s + v[n - 1].x * v[0].y - v[0].x * v[n - 1].y;
  const double a = s / 2;
  return (a < 0 && zatyp == 1) || (a >= 0 && zatyp != 1);
}

int Ear(const std::vector<Seg>& b, Pt p1, Pt p2, Pt p3) {
  const double q1x = p1.x + 0.06 * (p3.x - p1.x), q1y = p1.y + 0.06 * (p3.y - p1.y);
  const double q2x = p3.x + 0.06 * (p1.x - p3.x), q2y = p3.y + 0.06 * (p1.y - p3.y);
  const double gx = (p1.x + p2.x + p3.x) / 3, gy = (p1.y + p2.y + p3.y) / 3;
  const double ang = AngleAt(p2.x, p2.y, p1.x, p1.y, p3.x, p3.y);
  if (ang > 160) return std::fabs(ang - 180) < 0.0001 ? 2 : 0;
  // Three points exactly on one line, the candidate vertex at an end: no area, so no ear.
  if ((p1.x - p2.x) * (p3.y - p2.y) - (p1.y - p2.y) * (p3.x - p2.x) == 0) return 0;
  int k = 0, j = 0, i = 0;
  for (const Seg& s : b) {
    k += Cross(gx, gy, gx + 500000, gy + 500, s.x1, s.y1, s.x2, s.y2);
    j += Cross(q1x, q1y, q2x, q2y, s.x1, s.y1, s.x2, s.y2);
    i += Cross(q1x, q1y, q1x + 500000, q1y + 500, s.x1, s.y1, s.x2, s.y2);
  }
  return (k % 2 == 1 && j == 0 && i % 2 == 1) ? 1 : 0;
}

Tri Base(Pt p1, Pt p2, Pt p3) {
  const double a = Dist(p1.x, p1.y, p2.x, p2.y), b = Dist(p2.x, p2.y, p3.x, p3.y),
               c = Dist(p3.x, p3.y, p1.x, p1.y);
  Pt o[3];
  if (a > b && a > c) o[0] = p1, o[1] = p2, o[2] = p3;
  else if (b > a && b > c) o[0] = p2, o[1] = p3, o[2] = p1;
  else o[0] = p1, o[1] = p3, o[2] = p2;
  Tri t;
  t.x1 = o[0].x, t.x2 = o[1].x, t.x3 = o[2].x;
  t.y1 = o[0].y, t.y2 = o[1].y, t.y3 = o[2].y;
  return t;
}

Tri WithCentroid(Tri t) {
  t.cx = (t.x1 + t.x2 + t.x3) / 3;
  t.cy = (t.y1 + t.y2 + t.y3) / 3;
  return t;
}

void SortTris(std::vector<Tri>& t) {
  std::sort(t.begin(), t.end(), [](const Tri& a, const Tri& b) {
    if (a.cx != b.cx) return a.cx < b.cx;
    return a.cy > b.cy;
  });
}

struct Result {
  bool ok = false;
  std::u16string message;      // empty: none
  bool noLines = false;        // no line in the selection: what happens is the program's own choice
  bool markOffVertex = false;  // a start mark on no vertex: vertex 0 is this model's choice
  std::vector<Pt> fza;
  std::vector<Seg> dfza2;
  std::vector<Tri> tris;
};

Result Order(const std::vector<Rdata>& sel, int zatyp) {
  Result r;
  std::vector<Seg> l;
  double sx = 0, sy = 0;
  for (const Rdata& d : sel) {
    if (d.ztyp == DrSen) l.push_back({d.x1, d.y1, d.x2, d.y2, false});
    else if (d.ztyp == DrTen && d.col == 6) sx = d.tx1, sy = d.ty1;
  }
  if (l.empty()) {
    r.noLines = true;
    return r;
  }
  r.dfza2.push_back(l[0]);
  size_t cur = 0;
  for (size_t k = 0; k + 1 < l.size(); ++k) {
    const int i = Next(l, l[cur].x2, l[cur].y2);
    if (i < 0) {
      r.message = kShape;
      return r;
    }
    cur = static_cast<size_t>(i);
    r.dfza2.push_back(l[cur]);
  }
  if (!Same(r.dfza2.front().x1, r.dfza2.front().y1, r.dfza2.back().x2, r.dfza2.back().y2)) {
    r.message = kLoose;
    return r;
  }
  std::vector<Pt> v;
  for (const Seg& s : r.dfza2) v.push_back({s.x1, s.y1});
  if (Reverse(v, zatyp)) std::reverse(v.begin() + 1, v.end());
  if (!(sx == 0 && sy == 0)) {
    size_t c = 0;
    bool found = false;
    for (size_t i = 0; i < v.size() && !found; ++i)
      if (Same(v[i].x, v[i].y, sx, sy)) c = i, found = true;
    r.markOffVertex = !found;
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(c), v.end());
  }
  r.fza = v;
  r.ok = true;
  return r;
}

Result Ears(const std::vector<Rdata>& sel, int zatyp) {
  Result r = Order(sel, zatyp);
  if (!r.ok) return r;
  std::vector<Pt> v = r.fza;
  int counter = -1;
  for (;;) {
    Pt p[3];
    bool stop = false;
    for (size_t k = 0; k < 3 && !stop; ++k) {
      ++counter;
      if (k >= v.size()) {  // fewer than two vertices: nothing to read
        stop = true;
        break;
      }
      p[k] = v[k];
      if (v.size() == 2 || counter >= 5000) stop = true;
    }
    if (stop) break;
    const int e = Ear(r.dfza2, p[0], p[1], p[2]);
    if (e == 1) {
      r.tris.push_back(WithCentroid(Base(p[0], p[1], p[2])));
      v.erase(v.begin() + 1);
    } else if (e == 2) {
      v.erase(v.begin() + 1);
    } else {
      std::rotate(v.begin(), v.begin() + 1, v.end());
    }
  }
  SortTris(r.tris);
  return r;
}

struct Ten {
  double x = 0, y = 0;
  int kazu = 0;
  std::array<int, 51> sen{};
};

// Slots fill from the first, so the first free slot ends a record's numbers.
bool Joined(const Ten& a, const Ten& b) {
  for (int s : a.sen) {
    if (s == 0) break;
    for (int t : b.sen) {
      if (t == 0) break;
      if (t == s) return true;
    }
  }
  return false;
}

Result Drawn(const std::vector<Rdata>& sel) {
  Result r;
  std::vector<Ten> t;
  int no = 0;
  for (const Rdata& d : sel) {
    if (d.ztyp != DrSen) continue;
    ++no;
    Ten a, b;
    a.x = d.x1, a.y = d.y1, a.sen[0] = no;
    b.x = d.x2, b.y = d.y2, b.sen[0] = no;
    t.push_back(a);
    t.push_back(b);
  }
  if (t.empty()) {
    r.noLines = true;
    return r;
  }
  for (size_t idx = 0; idx + 1 < t.size(); ++idx) {
    for (size_t o = t.size(); o-- > 0;) {
      if (o == idx || !Same(t[idx].x, t[idx].y, t[o].x, t[o].y)) continue;
      for (int s = 0; s < 51; ++s)
        if (t[idx].sen[s] == 0) {
          t[idx].sen[s] = t[o].sen[0];
          t[idx].kazu = s + 1;
          break;
        }
      t.erase(t.begin() + static_cast<std::ptrdiff_t>(o));
      if (o < idx) --idx;
    }
  }
  auto toFront = [&](size_t i) {
    const Ten keep = t[i];
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i));
    t.insert(t.begin(), keep);
  };
  bool loose = false;
  for (int pass = 2; pass <= 5; ++pass)
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].kazu <= 1) loose = true;
      if (pass < 5 ? t[i].kazu == pass : t[i].kazu > 4) toFront(i);
    }
  if (loose) {
    r.message = kLoose;
    return r;
  }
  std::vector<std::array<Pt, 3>> made;
  int counter = 0;
  while (t.size() > 1 && counter < 7000) {
    ++counter;
    const size_t p = t.size() - 1;
    const Ten p0 = t[p];
    if (p0.kazu < 2 || p0.kazu > 4) {
      toFront(p);
      continue;
    }
    std::vector<size_t> nb;
    for (size_t i = p; i-- > 0 && nb.size() < static_cast<size_t>(p0.kazu);)
      if (Joined(p0, t[i])) nb.push_back(i);
    if (nb.size() < static_cast<size_t>(p0.kazu)) {
      toFront(p);
      continue;
    }
    // Pairs of neighbours (indices into nb) that give a triangle, in their order.
    std::vector<std::array<size_t, 2>> pairs;
    for (size_t a = 0; a < nb.size(); ++a)
      for (size_t b = a + 1; b < nb.size(); ++b) pairs.push_back({a, b});
    std::vector<bool> keep(pairs.size());
    for (size_t q = 0; q < pairs.size(); ++q) keep[q] = Joined(t[nb[pairs[q][0]]], t[nb[pairs[q][1]]]);
    bool inside = false;
    if (p0.kazu == 3 && keep[0] && keep[1] && keep[2]) {
      double ang[3];
      for (int q = 0; q < 3; ++q) {
        const Ten& a = t[nb[pairs[q][0]]];
        const Ten& b = t[nb[pairs[q][1]]];
        ang[q] = AngleAt(p0.x, p0.y, a.x, a.y, b.x, b.y);
      }
      int largest = 2;
      if (ang[0] >= ang[1] && ang[0] >= ang[2]) largest = 0;
      else if (ang[1] >= ang[0] && ang[1] >= ang[2]) largest = 1;
      if (std::fabs(ang[0] + ang[1] + ang[2] - 360) < 0.001) inside = true;
      else keep[largest] = false;
    }
    std::vector<bool> lost(nb.size());
    bool any = false;
    for (size_t q = 0; q < pairs.size(); ++q) {
      if (!keep[q]) continue;
      any = true;
      const Ten& a = t[nb[pairs[q][0]]];
      const Ten& b = t[nb[pairs[q][1]]];
      made.push_back({Pt{p0.x, p0.y}, Pt{a.x, a.y}, Pt{b.x, b.y}});
      for (size_t m : pairs[q])
        if (inside || !lost[m]) --t[nb[m]].kazu, lost[m] = true;
    }
    if (any) t.erase(t.begin() + static_cast<std::ptrdiff_t>(p));
    else toFront(p);
  }
  for (const auto& m : made) r.tris.push_back(WithCentroid(Base(m[0], m[1], m[2])));
  SortTris(r.tris);
  r.ok = true;
  return r;
}

}  // namespace model

// ---- Running the program and comparing ------------------------------------------------------------

enum class Method { Order, Ears, Drawn };

struct ProgramRun {
  bool ok = false;
  QStringList shown;  // the warnings returned
  size_t fsdata = 0;
  std::vector<Tskoten_zyunbanobj::Rarray_za2> fza;
  std::vector<Rarray_za> dfza2;
  std::vector<Rarray_heron> tris;
};

ProgramRun Program(const std::vector<Rdata>& sel, Method m, int zatyp) {
  ScopedScriptedDialogs dialogs;
  Tskoten_zyunbanobj o;
  for (const Rdata& d : sel) o.Add(d);
  ProgramRun r;
  const auto z = static_cast<uint8_t>(zatyp);
  r.ok = m == Method::Order ? o.Keisan_za(z) : m == Method::Ears ? o.Keisan_heron(z) : o.Keisan_hanzi_heron();
  // What the object returned to be said; it shows nothing itself.
  for (const CalcNotice& n : o.Notices) r.shown << n.text;
  EXPECT_TRUE(dialogs->shown.isEmpty());
  r.fsdata = o.FSdata.size();
  r.fza = o.Fza;
  r.dfza2 = o.DFza2;
  r.tris = o.Fheron;
  return r;
}

model::Result Model(const std::vector<Rdata>& sel, Method m, int zatyp) {
  return m == Method::Order ? model::Order(sel, zatyp) : m == Method::Ears ? model::Ears(sel, zatyp)
                                                                            : model::Drawn(sel);
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool NearTri(const Rarray_heron& p, const model::Tri& m) {
  return Near(p.x1, m.x1) && Near(p.x2, m.x2) && Near(p.x3, m.x3) && Near(p.y1, m.y1) && Near(p.y2, m.y2) &&
         Near(p.y3, m.y3) && Near(p.cx1, m.cx) && Near(p.cy1, m.cy);
}

std::string Describe(const std::vector<Rdata>& sel) {
  std::string s;
  char buf[160];
  for (const Rdata& d : sel) {
    if (d.ztyp == DrSen) std::snprintf(buf, sizeof buf, "L(%.17g,%.17g,%.17g,%.17g) ", d.x1, d.y1, d.x2, d.y2);
    else if (d.ztyp == DrTen) std::snprintf(buf, sizeof buf, "P%d(%.17g,%.17g) ", d.col, d.tx1, d.ty1);
    else std::snprintf(buf, sizeof buf, "E%d ", static_cast<int>(d.ztyp));
    s += buf;
  }
  return s;
}

// Compares one run; returns false (after a failure naming the input) on the first difference.
bool Compare(const std::vector<Rdata>& sel, Method m, int zatyp) {
  const model::Result want = Model(sel, m, zatyp);
  const ProgramRun got = Program(sel, m, zatyp);
  const std::string where = "method " + std::to_string(static_cast<int>(m)) + " zatyp " + std::to_string(zatyp) +
                            ": " + Describe(sel);
  auto fail = [&](const std::string& what) {
    ADD_FAILURE() << what << "\n  " << where;
    return false;
  };
  if (want.noLines) {  // left to the program: it must give nothing
    if (got.ok || !got.fza.empty() || !got.tris.empty()) return fail("no lines, yet a result");
    return true;
  }
  if (got.ok != want.ok) return fail("result " + std::to_string(got.ok) + " want " + std::to_string(want.ok));
  const QStringList wantShown =
      want.message.empty() ? QStringList{} : QStringList{QString::fromStdU16String(want.message)};
  if (got.shown != wantShown) return fail("messages " + got.shown.join("|").toStdString());
  if (m != Method::Drawn && got.fsdata != 0) return fail("the selection was kept");
  if (m != Method::Drawn) {
    if (got.dfza2.size() != want.dfza2.size()) return fail("chain length " + std::to_string(got.dfza2.size()));
    for (size_t i = 0; i < want.dfza2.size(); ++i) {
      const Rarray_za& g = got.dfza2[i];
      const model::Seg& w = want.dfza2[i];
      if (!Near(g.x1, w.x1) || !Near(g.y1, w.y1) || !Near(g.x2, w.x2) || !Near(g.y2, w.y2))
        return fail("chain segment " + std::to_string(i));
    }
  }
  if (want.ok && m != Method::Drawn) {
    if (got.fza.size() != want.fza.size()) return fail("vertex count " + std::to_string(got.fza.size()));
    for (size_t i = 0; i < want.fza.size(); ++i)
      if (!Near(got.fza[i].x, want.fza[i].x) || !Near(got.fza[i].y, want.fza[i].y) || got.fza[i].del_han)
        return fail("vertex " + std::to_string(i));
  }
  if (m == Method::Drawn && !got.fza.empty()) return fail("drawn triangles filled the vertices");
  // The triangles: the program's list in its sort order, each triangle as the model has it; the
  // sort is not stable, so triangles with one centroid may come in either order.
  if (got.tris.size() != want.tris.size())
    return fail("triangle count " + std::to_string(got.tris.size()) + " want " + std::to_string(want.tris.size()));
  for (size_t i = 1; i < got.tris.size(); ++i) {
    const Rarray_heron &a = got.tris[i - 1], &b = got.tris[i];
    if (a.cx1 > b.cx1 || (a.cx1 == b.cx1 && a.cy1 < b.cy1)) return fail("triangles out of order at " + std::to_string(i));
  }
  std::vector<bool> used(want.tris.size());
  for (size_t i = 0; i < got.tris.size(); ++i) {
    if (!Near(got.tris[i].cx1, want.tris[i].cx) || !Near(got.tris[i].cy1, want.tris[i].cy))
      return fail("triangle centroid " + std::to_string(i));
    bool found = false;
    for (size_t k = 0; k < want.tris.size() && !found; ++k)
      if (!used[k] && NearTri(got.tris[i], want.tris[k])) used[k] = found = true;
    if (!found) return fail("triangle " + std::to_string(i) + " not the model's");
  }
  return true;
}

// ---- Random inputs -------------------------------------------------------------------------------

struct Gen : test::SeededRandom {
  using SeededRandom::SeededRandom;
  // A value of the drawing rounded to a thousandth, as typed coordinates mostly are.
  double Round3(double v) { return std::nearbyint(v * 1000) / 1000; }
};

// A simple closed outline, counter-clockwise or clockwise.
std::vector<model::Pt> Outline(Gen& g) {
  std::vector<model::Pt> v;
  const double ox = g.Round3(g.Uni(-500, 500)), oy = g.Round3(g.Uni(-500, 500));
  switch (g.Int(0, 3)) {
    case 0:    // convex: points on a circle
    case 1: {  // star-shaped, concave: radii vary
      const int n = g.Int(3, 18);
      const double r = g.Uni(5, 300);
      std::vector<double> a;
      for (int i = 0; i < n; ++i) a.push_back(g.Uni(0, 2 * std::numbers::pi));
      std::sort(a.begin(), a.end());
      a.erase(std::unique(a.begin(), a.end(), [](double p, double q) { return q - p < 0.05; }), a.end());
      if (a.size() < 3) a = {0, 2.1, 4.2};
      const bool star = g.Chance(0.5);
      for (double t : a) {
        const double rr = star ? r * g.Uni(0.3, 1.0) : r;
        v.push_back({g.Round3(ox + rr * std::cos(t)), g.Round3(oy + rr * std::sin(t))});
      }
      break;
    }
    case 2: {  // rectilinear skyline on a grid: concave, with collinear vertices where heights repeat
      const int cols = g.Int(1, 7);
      const double w = g.Int(1, 20), h = g.Int(1, 20);
      double x = ox;
      v.push_back({x, oy});
      for (int c = 0; c < cols; ++c) {
        const int hh = g.Int(1, 4);  // a repeated height leaves a straight run through a vertex
        v.push_back({x, oy + hh * h});
        x += w * g.Int(1, 3);
        v.push_back({x, oy + hh * h});
      }
      v.push_back({x, oy});
      // Drop exact repeats (a column of the previous height starts where the last one ended).
      std::vector<model::Pt> u;
      for (const model::Pt& p : v)
        if (u.empty() || u.back().x != p.x || u.back().y != p.y) u.push_back(p);
      v = u;
      break;
    }
    default: {  // a triangle or a rectangle at an angle
      const double a = g.Uni(0, 2 * std::numbers::pi), w = g.Uni(1, 200), h = g.Uni(1, 200);
      const double c = std::cos(a), s = std::sin(a);
      if (g.Chance(0.5)) v = {{ox, oy}, {ox + w * c, oy + w * s}, {ox - h * s, oy + h * c}};
      else v = {{ox, oy}, {ox + w * c, oy + w * s}, {ox + w * c - h * s, oy + w * s + h * c}, {ox - h * s, oy + h * c}};
      break;
    }
  }
  // Vertices in the middle of sides (exactly on them for axis-parallel sides, within rounding otherwise).
  const int extra = g.Chance(0.4) ? g.Int(1, 3) : 0;
  for (int e = 0; e < extra; ++e) {
    const size_t i = static_cast<size_t>(g.Int(0, static_cast<int>(v.size()) - 1));
    const model::Pt a = v[i], b = v[(i + 1) % v.size()];
    const double f = g.Chance(0.5) ? 0.5 : g.Uni(0.1, 0.9);
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
  }
  if (g.Chance(0.5)) std::reverse(v.begin(), v.end());
  return v;
}

Rdata Mark(double x, double y, uint8_t col) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = col;
  d.tx1 = x, d.ty1 = y;
  return d;
}

// The sides of an outline as a selection: shuffled, each in either direction, the shared ends
// apart by less than the point tolerance; with a start mark, other elements, and now and then a
// fault (a side missing, a gap, a loose line, a second outline).
std::vector<Rdata> Selection(Gen& g, const std::vector<model::Pt>& v) {
  std::vector<Rdata> sel;
  const double jit = g.Chance(0.5) ? 0.00004 : 0;
  auto j = [&] { return jit == 0 ? 0.0 : g.Uni(-jit, jit); };
  for (size_t i = 0; i < v.size(); ++i) {
    const model::Pt a = v[i], b = v[(i + 1) % v.size()];
    Rdata d = test::LineElement(a.x + j(), a.y + j(), b.x + j(), b.y + j());
    if (g.Chance(0.5)) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
    d.col = static_cast<uint8_t>(g.Int(1, 9));
    sel.push_back(d);
  }
  const int fault = g.Int(0, 19);
  if (fault == 0 && sel.size() > 3) sel.erase(sel.begin() + g.Int(0, static_cast<int>(sel.size()) - 1));
  if (fault == 1) sel[static_cast<size_t>(g.Int(0, static_cast<int>(sel.size()) - 1))].x1 += 0.0002;
  if (fault == 2) sel.push_back(test::LineElement(v[0].x, v[0].y, v[0].x + 7, v[0].y + 3));
  if (fault == 3) {
    const std::vector<model::Pt> w = Outline(g);
    for (size_t i = 0; i < w.size(); ++i)
      sel.push_back(test::LineElement(w[i].x + 2000, w[i].y, w[(i + 1) % w.size()].x + 2000, w[(i + 1) % w.size()].y));
  }
  std::shuffle(sel.begin(), sel.end(), g.rng);
  const int mark = g.Int(0, 9);
  const model::Pt at = v[static_cast<size_t>(g.Int(0, static_cast<int>(v.size()) - 1))];
  if (mark <= 4) sel.insert(sel.begin() + g.Int(0, static_cast<int>(sel.size())), Mark(at.x + j(), at.y + j(), 6));
  if (mark == 5) sel.push_back(Mark(at.x, at.y, 5));  // another pen: no mark
  if (mark == 6) {                                     // the last mark wins
    sel.push_back(Mark(v[0].x, v[0].y, 6));
    sel.push_back(Mark(at.x, at.y, 6));
  }
  if (mark == 7) sel.push_back(Mark(at.x + 0.5, at.y + 0.5, 6));  // on no vertex
  if (g.Chance(0.2)) {
    Rdata t;
    t.ztyp = DrMozi;
    t.mx1 = at.x, t.my1 = at.y;
    sel.push_back(t);
  }
  if (g.Chance(0.1)) {  // a part of a box: not a boundary line
    Rdata b = test::LineElement(at.x, at.y, at.x + 3, at.y + 4);
    b.ztyp = Drboxsen;
    sel.push_back(b);
  }
  return sel;
}

// Triangles as lines: every side once, shuffled, either direction, ends slightly apart.
std::vector<Rdata> MeshSelection(Gen& g, const std::vector<std::array<model::Pt, 3>>& tris) {
  struct E {
    model::Pt a, b;
  };
  std::vector<E> edges;
  auto same = [](model::Pt p, model::Pt q) { return p.x == q.x && p.y == q.y; };
  for (const auto& t : tris)
    for (int k = 0; k < 3; ++k) {
      const model::Pt a = t[k], b = t[(k + 1) % 3];
      bool dup = false;
      for (const E& e : edges)
        if ((same(e.a, a) && same(e.b, b)) || (same(e.a, b) && same(e.b, a))) dup = true;
      if (!dup) edges.push_back({a, b});
    }
  const double jit = g.Chance(0.5) ? 0.00004 : 0;
  auto j = [&] { return jit == 0 ? 0.0 : g.Uni(-jit, jit); };
  std::vector<Rdata> sel;
  for (const E& e : edges) {
    Rdata d = test::LineElement(e.a.x + j(), e.a.y + j(), e.b.x + j(), e.b.y + j());
    if (g.Chance(0.5)) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
    sel.push_back(d);
  }
  if (g.Chance(0.1)) sel.push_back(test::LineElement(tris[0][0].x, tris[0][0].y, tris[0][0].x - 5, tris[0][0].y - 9));
  std::shuffle(sel.begin(), sel.end(), g.rng);
  return sel;
}

// A mesh: the ears of a random outline, a fan around a middle point, or a split grid.
std::vector<std::array<model::Pt, 3>> Mesh(Gen& g) {
  std::vector<std::array<model::Pt, 3>> tris;
  const int kind = g.Int(0, 2);
  if (kind == 0) {
    const std::vector<model::Pt> v = Outline(g);
    std::vector<Rdata> sel;
    for (size_t i = 0; i < v.size(); ++i)
      sel.push_back(test::LineElement(v[i].x, v[i].y, v[(i + 1) % v.size()].x, v[(i + 1) % v.size()].y));
    for (const model::Tri& t : model::Ears(sel, 1).tris)
      tris.push_back({model::Pt{t.x1, t.y1}, model::Pt{t.x2, t.y2}, model::Pt{t.x3, t.y3}});
    if (!tris.empty()) return tris;
  }
  const double ox = g.Round3(g.Uni(-300, 300)), oy = g.Round3(g.Uni(-300, 300));
  if (kind == 1) {
    const int n = g.Int(3, 7);
    const double r = g.Uni(5, 100);
    const model::Pt c{g.Round3(ox + g.Uni(-0.2, 0.2) * r), g.Round3(oy + g.Uni(-0.2, 0.2) * r)};
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n, b = 2 * std::numbers::pi * (i + 1) / n;
      tris.push_back({c, model::Pt{g.Round3(ox + r * std::cos(a)), g.Round3(oy + r * std::sin(a))},
                      model::Pt{g.Round3(ox + r * std::cos(b)), g.Round3(oy + r * std::sin(b))}});
    }
    return tris;
  }
  const int nx = g.Int(1, 3), ny = g.Int(1, 3);
  const double w = g.Uni(2, 50), h = g.Uni(2, 50);
  std::vector<std::vector<model::Pt>> p(static_cast<size_t>(nx + 1), std::vector<model::Pt>(static_cast<size_t>(ny + 1)));
  for (int i = 0; i <= nx; ++i)
    for (int k = 0; k <= ny; ++k)
      p[i][k] = {g.Round3(ox + i * w + g.Uni(-0.2, 0.2) * w), g.Round3(oy + k * h + g.Uni(-0.2, 0.2) * h)};
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < ny; ++k) {
      if (g.Chance(0.5)) {
        tris.push_back({p[i][k], p[i + 1][k], p[i + 1][k + 1]});
        tris.push_back({p[i][k], p[i + 1][k + 1], p[i][k + 1]});
      } else {
        tris.push_back({p[i][k], p[i + 1][k], p[i][k + 1]});
        tris.push_back({p[i + 1][k], p[i + 1][k + 1], p[i][k + 1]});
      }
    }
  return tris;
}

// ---- Tests ---------------------------------------------------------------------------------------

TEST(SiteTriangulationSecondReading, RandomOutlinesOrderAndCutLikeTheModel) {
  Gen g(0x5173A11);
  for (int n = 0; n < 700; ++n) {
    const std::vector<Rdata> sel = Selection(g, Outline(g));
    const int zatyp = g.Int(0, 2);  // 2: any value but 1 numbers clockwise
    if (!Compare(sel, Method::Order, zatyp) || !Compare(sel, Method::Ears, zatyp)) return;
  }
}

TEST(SiteTriangulationSecondReading, RandomDrawnMeshesGiveTheModelsTriangles) {
  Gen g(0xD4A3);
  // Every mesh runs both loops to their pass cap (records of the outer edges stay), so few suffice.
  for (int n = 0; n < 120; ++n) {
    const std::vector<Rdata> sel = MeshSelection(g, Mesh(g));
    if (!Compare(sel, Method::Drawn, 0)) return;
  }
}

TEST(SiteTriangulationSecondReading, CornerCasesAgreeWithTheModel) {
  auto L = [](double x1, double y1, double x2, double y2) { return test::LineElement(x1, y1, x2, y2); };
  struct Case {
    const char* name;
    std::vector<Rdata> sel;
  };
  const std::vector<Case> cases = {
      {"one line", {L(0, 0, 10, 0)}},
      {"zero-length line", {L(3, 3, 3, 3)}},
      {"two lines back and forth", {L(0, 0, 10, 0), L(10, 0, 0, 0)}},
      {"square in order", {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0)}},
      {"square shuffled and flipped", {L(10, 10, 10, 0), L(0, 0, 0, 10), L(0, 0, 10, 0), L(0, 10, 10, 10)}},
      {"square with start mark", {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0), Mark(10, 10, 6)}},
      {"mark at the origin means none", {L(5, 5, 15, 5), L(15, 5, 15, 15), L(15, 15, 5, 15), L(5, 15, 5, 5), Mark(0, 0, 6)}},
      {"midpoint on a side", {L(0, 0, 5, 0), L(5, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0)}},
      {"midpoint on an oblique side", {L(0, 0, 3, 1), L(3, 1, 9, 3), L(9, 3, 0, 10), L(0, 10, 0, 0)}},
      {"flat vertex above 160 degrees", {L(0, 0, 10, -1), L(10, -1, 20, 0), L(20, 0, 20, 10), L(20, 10, 0, 10), L(0, 10, 0, 0)}},
      {"two outlines", {L(0, 0, 1, 0), L(1, 0, 0, 1), L(0, 1, 0, 0), L(5, 5, 6, 5), L(6, 5, 5, 6), L(5, 6, 5, 5)}},
      {"gap at the closure", {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0.0002, 0)}},
      {"gap met earlier", {L(0, 0, 10, 0), L(10.0002, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0)}},
      {"end tolerance just inside", {L(0, 0, 10, 0), L(10.00009, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0)}},
      {"two vertices on the top side", {L(0, 0, 0, 1), L(0, 1, 1, 1), L(1, 1, 2, 1), L(2, 1, 3, 1), L(3, 1, 3, 0), L(3, 0, 0, 0), Mark(0, 1, 6)}},
      {"L shape", {L(0, 0, 20, 0), L(20, 0, 20, 10), L(20, 10, 10, 10), L(10, 10, 10, 20), L(10, 20, 0, 20), L(0, 20, 0, 0)}},
      {"points only", {Mark(1, 1, 6), Mark(2, 2, 3)}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int zatyp : {0, 1}) {
      Compare(c.sel, Method::Order, zatyp);
      Compare(c.sel, Method::Ears, zatyp);
    }
  }
  // The drawn-triangle method: a triangle with an inner point joined to its corners gives three
  // triangles whichever record comes up first; loose ends are refused; equal centroid x sorts top first.
  const std::vector<Case> drawn = {
      {"inner point", {L(0, 0, 30, 0), L(30, 0, 10, 30), L(10, 30, 0, 0), L(12, 9, 0, 0), L(12, 9, 30, 0), L(12, 9, 10, 30)}},
      {"inner point, other order", {L(12, 9, 10, 30), L(0, 0, 12, 9), L(30, 0, 12, 9), L(10, 30, 0, 0), L(0, 0, 30, 0), L(10, 30, 30, 0)}},
      {"loose end", {L(0, 0, 10, 0), L(10, 0, 0, 10), L(0, 10, 0, 0), L(0, 10, -3, 15)}},
      {"two triangles one above the other", {L(0, 0, 10, 0), L(10, 0, 5, 4), L(5, 4, 0, 0), L(0, 10, 10, 10), L(10, 10, 5, 14), L(5, 14, 0, 10)}},
      {"square with a diagonal", {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0), L(0, 0, 10, 10)}},
      {"square with both diagonals", {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 0, 10), L(0, 10, 0, 0), L(0, 0, 5, 5), L(5, 5, 10, 10), L(10, 0, 5, 5), L(5, 5, 0, 10)}},
      {"nothing", {}},
      {"more segments at one vertex than it keeps", [] {
         std::vector<Rdata> fan;  // 60 triangles around the origin: its record keeps 51 segment numbers
         for (int i = 0; i < 60; ++i) {
           const double a = 2 * std::numbers::pi * i / 60, b = 2 * std::numbers::pi * (i + 1) / 60;
           fan.push_back(test::LineElement(0, 0, 100 * std::cos(a), 100 * std::sin(a)));
           fan.push_back(test::LineElement(100 * std::cos(a), 100 * std::sin(a), 100 * std::cos(b), 100 * std::sin(b)));
         }
         return fan;
       }()},
  };
  for (const Case& c : drawn) {
    SCOPED_TRACE(c.name);
    Compare(c.sel, Method::Drawn, 0);
  }
  // The expected outcomes themselves, so that a model and a program wrong alike are caught too.
  // A single line makes no search at all (one line, no continuation asked for): the closure refuses it.
  EXPECT_EQ(model::Order(cases[0].sel, 1).message, model::kLoose);
  EXPECT_EQ(model::Order(cases[10].sel, 1).message, model::kShape);
  EXPECT_EQ(model::Order(cases[11].sel, 1).message, model::kLoose);
  EXPECT_EQ(model::Order(cases[12].sel, 1).message, model::kShape);
  const model::Result ccw = model::Order(cases[5].sel, 1), cw = model::Order(cases[5].sel, 0);
  ASSERT_EQ(ccw.fza.size(), 4u);
  EXPECT_EQ(ccw.fza[0].x, 10);
  EXPECT_EQ(ccw.fza[0].y, 10);
  EXPECT_EQ(ccw.fza[1].x, 0);   // counter-clockwise from the top right corner: top left next
  EXPECT_EQ(cw.fza[1].x, 10);   // clockwise: bottom right next
  EXPECT_EQ(cw.fza[1].y, 0);
  EXPECT_EQ(model::Ears(cases[3].sel, 1).tris.size(), 2u);
  // The cut along the top side leaves its vertices in a flat run: they go without a triangle of
  // zero area, and the two triangles cover the rectangle.
  for (int zatyp : {0, 1}) {
    const ProgramRun flat = Program(cases[14].sel, Method::Ears, zatyp);
    EXPECT_EQ(flat.tris.size(), 2u);
    double area = 0;
    for (const Rarray_heron& t : flat.tris) {
      const double a = ((t.x2 - t.x1) * (t.y3 - t.y1) - (t.x3 - t.x1) * (t.y2 - t.y1)) / 2;
      EXPECT_NE(a, 0);
      area += std::fabs(a);
    }
    EXPECT_EQ(area, 3);
  }
  EXPECT_EQ(model::Ears(cases[7].sel, 1).tris.size(), 2u);
  EXPECT_EQ(model::Ears(cases[7].sel, 1).fza.size(), 5u);
  EXPECT_EQ(model::Drawn(drawn[0].sel).tris.size(), 3u);
  EXPECT_EQ(model::Drawn(drawn[1].sel).tris.size(), 3u);
  EXPECT_EQ(model::Drawn(drawn[2].sel).message, model::kLoose);
  const model::Result stacked = model::Drawn(drawn[3].sel);
  ASSERT_EQ(stacked.tris.size(), 2u);
  EXPECT_GT(stacked.tris[0].cy, stacked.tris[1].cy);
}

// The object's building blocks against the model's on random arguments.
TEST(SiteTriangulationSecondReading, BuildingBlocksAgreeWithTheModel) {
  Gen g(0xB10C);
  auto coord = [&] { return g.Chance(0.3) ? static_cast<double>(g.Int(-5, 5)) : g.Uni(-10, 10); };
  for (int n = 0; n < 20000; ++n) {
    const double a1x = coord(), a1y = coord(), a2x = coord(), a2y = coord();
    double b1x = coord(), b1y = coord(), b2x = coord(), b2y = coord();
    if (n % 5 == 0) b1x = a2x, b1y = a2y;  // touching at an end
    ASSERT_EQ(EarSegmentsCross(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y), model::Cross(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y))
        << a1x << " " << a1y << " " << a2x << " " << a2y << " " << b1x << " " << b1y << " " << b2x << " " << b2y;
    const Rarray_heron t = Tskoten_zyunbanobj::LongestSideFirst(a1x, a1y, a2x, a2y, b1x, b1y);
    const model::Tri w = model::Base({a1x, a1y}, {a2x, a2y}, {b1x, b1y});
    ASSERT_TRUE(t.x1 == w.x1 && t.x2 == w.x2 && t.x3 == w.x3 && t.y1 == w.y1 && t.y2 == w.y2 && t.y3 == w.y3 &&
                t.cx1 == 0 && t.cy1 == 0)
        << n;
  }
  // The ear test on a fixed outline, with candidates that lie on one line within rounding (the
  // cosine at the middle vertex may come out a hair beyond -1) and random ones.
  const std::vector<model::Seg> outline = {{0, 0, 30, 0}, {30, 0, 30, 20}, {30, 20, 12, 7}, {12, 7, 0, 20}, {0, 20, 0, 0}};
  std::vector<Rarray_za> boundary;
  for (const model::Seg& s : outline) boundary.push_back({s.x1, s.y1, s.x2, s.y2, true});
  for (int n = 0; n < 20000; ++n) {
    const model::Pt p1{g.Uni(-5, 35), g.Uni(-5, 25)}, p3{g.Uni(-5, 35), g.Uni(-5, 25)};
    const double f = n % 2 ? g.Uni(0.01, 0.99) : g.Uni(-1, 2);
    model::Pt p2{p1.x + f * (p3.x - p1.x), p1.y + f * (p3.y - p1.y)};
    if (n % 3 == 0) p2 = {g.Uni(-5, 35), g.Uni(-5, 25)};
    ASSERT_EQ(Tskoten_zyunbanobj::TestEar(boundary, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y), model::Ear(outline, p1, p2, p3))
        << p1.x << " " << p1.y << " " << p2.x << " " << p2.y << " " << p3.x << " " << p3.y;
  }
  // Two equal sides take the last rule: P1, P3, P2.
  const Rarray_heron iso = Tskoten_zyunbanobj::LongestSideFirst(0, 0, 2, 3, 4, 0);
  EXPECT_EQ(iso.x2, 4);
  EXPECT_EQ(iso.x3, 2);
}

}  // namespace
}  // namespace kelvo
