// A second, independent model of the free curves (interpolating splines of lines and arcs, the
// clamped B-spline, the Bezier curves, the cloud marks and the closed polygon), compared with
// TSupuLineobj on seeded random point lists and on the awkward ones (two points, repeats,
// collinear points, closed lists that repeat their first point).
#include "calc_objects/curves/free_curve.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---- the reference model ----

constexpr double kPi = 3.14159265358979323846;

struct P {
  double x = 0, y = 0;
};

// One result entry: a line, an arc, or the zero entry (a line of zeros).
struct E {
  bool arc = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends
  double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;  // arc
};

E Line(P a, P b) { return E{false, a.x, a.y, b.x, b.y}; }
// The cloud index of the panel in every comparison.
constexpr int32_t kCloudIndex = 4;

E Arc(P c, double r, double a0, double a1) {
  E e;
  e.arc = true;
  e.cx = c.x, e.cy = c.y, e.r = r, e.a0 = a0, e.a1 = a1;
  return e;
}

double Dir(P from, P to) {
  double a = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
  if (a < 0) a += 360;
  return a;
}

bool Near(P a, P b, double tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }

// The circle through A, B, C by the crossing of the bisectors of AB and BC; the radius to C.
struct Circle {
  P c;
  double r = 0;
};
std::optional<Circle> CircleThrough(P A, P B, P C) {
  if (Near(A, C, 0.01) || Near(B, C, 0.01) || Near(A, B, 0.01)) return std::nullopt;
  const P m1{(A.x + B.x) / 2, (A.y + B.y) / 2}, m2{(B.x + C.x) / 2, (B.y + C.y) / 2};
  const P d1{A.y - B.y, B.x - A.x}, d2{B.y - C.y, C.x - B.x};
  const double den = d1.y * d2.x - d1.x * d2.y;
  if (den == 0) return std::nullopt;
  const double t = ((m2.y - m1.y) * d2.x - (m2.x - m1.x) * d2.y) / den;
  const P c{m1.x + t * d1.x, m1.y + t * d1.y};
  const double r = std::hypot(C.x - c.x, C.y - c.y);
  if (r == 0) return std::nullopt;
  return Circle{c, r};
}

// The counter-clockwise arc between directions a and b that contains x.
void Order(double& a, double& b, double x) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  if (lo <= x && x < hi) {
    a = lo, b = hi;
  } else {
    a = hi, b = lo;
  }
}

// Second derivatives of the cubic spline through (t[i], v[i]): natural ends, or periodic (the
// last value repeats the first). Solved as a dense system, so that nothing is shared with a
// tridiagonal solver.
std::vector<double> SecondDerivatives(const std::vector<double>& t, const std::vector<double>& v, bool periodic) {
  const int K = static_cast<int>(t.size()) - 1;  // intervals
  std::vector<double> h(K);
  for (int i = 0; i < K; ++i) h[i] = t[i + 1] - t[i];
  const int n = periodic ? K : K + 1;  // unknowns
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  if (periodic) {
    for (int i = 0; i < K; ++i) {
      const int prev = (i + K - 1) % K, next = (i + 1) % K;
      const double hp = h[prev], hn = h[i];
      a[i][prev] += hp;
      a[i][i] += 2 * (hp + hn);
      a[i][next] += hn;
      const double vPrev = v[prev], vNext = v[i + 1];
      a[i][n] = 6 * ((vNext - v[i]) / hn - (v[i] - vPrev) / hp);
    }
  } else {
    a[0][0] = 1;
    a[K][K] = 1;
    for (int i = 1; i < K; ++i) {
      a[i][i - 1] = h[i - 1];
      a[i][i] = 2 * (h[i - 1] + h[i]);
      a[i][i + 1] = h[i];
      a[i][n] = 6 * ((v[i + 1] - v[i]) / h[i] - (v[i] - v[i - 1]) / h[i - 1]);
    }
  }
  for (int col = 0; col < n; ++col) {  // Gaussian elimination with partial pivoting
    int pivot = col;
    for (int row = col + 1; row < n; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    std::swap(a[col], a[pivot]);
    for (int row = 0; row < n; ++row) {
      if (row == col || a[row][col] == 0) continue;
      const double f = a[row][col] / a[col][col];
      for (int k = col; k <= n; ++k) a[row][k] -= f * a[col][k];
    }
  }
  std::vector<double> m(K + 1);
  for (int i = 0; i < n; ++i) m[i] = a[i][n] / a[i][i];
  if (periodic) m[K] = m[0];
  return m;
}

double SplineAt(const std::vector<double>& t, const std::vector<double>& v, const std::vector<double>& m, double s,
                bool periodic) {
  if (periodic) s -= std::floor(s);
  const int K = static_cast<int>(t.size()) - 1;
  int i = static_cast<int>(std::upper_bound(t.begin(), t.end(), s) - t.begin()) - 1;
  i = std::clamp(i, 0, K - 1);
  const double h = t[i + 1] - t[i], l = (s - t[i]) / h;
  const auto u = [](double q) { return q * q * q - q; };
  return (m[i] / 6 * u(1 - l) + m[i + 1] / 6 * u(l)) * h * h + (1 - l) * v[i] + l * v[i + 1];
}

// Types 0, 2, 6 and 7. Refused (nothing) for lists the splines cannot take.
// `pts` holds no point twice in a row; the steps are `pointCount` × c, the points as given.
std::optional<std::vector<E>> ModelSpline(const std::vector<P>& pts, int c, int type, int pointCount) {
  const int n = static_cast<int>(pts.size());
  const bool closed = type == 2 || type == 7;
  std::vector<P> seq = pts;
  if (closed) {
    if (n >= 1 && Near(pts.front(), pts.back(), 0.0001)) seq.pop_back();
    seq.push_back(pts.front());
  }
  std::vector<double> t(seq.size(), 0.0);
  for (size_t i = 1; i < seq.size(); ++i) {
    const double chord = std::hypot(seq[i].x - seq[i - 1].x, seq[i].y - seq[i - 1].y);
    if (chord == 0) return std::nullopt;  // a zero knot interval
    t[i] = t[i - 1] + chord;
  }
  if (seq.size() < (closed ? 4u : 2u)) return std::nullopt;
  for (double& q : t) q /= t.back();
  std::vector<double> xs, ys;
  for (const P& p : seq) xs.push_back(p.x), ys.push_back(p.y);
  const std::vector<double> mx = SecondDerivatives(t, xs, closed), my = SecondDerivatives(t, ys, closed);
  const auto at = [&](double s) { return P{SplineAt(t, xs, mx, s, closed), SplineAt(t, ys, my, s, closed)}; };
  std::vector<P> candidates = closed ? std::vector<P>(seq.begin() + 1, seq.end()) : pts;
  const int N = pointCount * c;
  std::vector<E> out{E{}};
  std::vector<P> collected;
  for (int step = 0; step < N; ++step) {
    const P a = at(double(step) / N), b = at(double(step + 1) / N);
    std::optional<P> through;
    for (const P& q : candidates)
      if (std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
          q.y <= std::max(a.y, b.y)) {
        through = q;
        break;
      }
    if (through) {
      out.push_back(Line(a, *through));
      out.push_back(Line(*through, b));
    } else {
      out.push_back(Line(a, b));
    }
    collected.push_back(a);
    if (through) collected.push_back(*through);
    if (step == N - 1) collected.push_back(b);
  }
  if (type == 0 || type == 2) {
    out.resize(out.size() + pointCount);  // the entries left over at the end stay zero
    return out;
  }
  out.assign(1, E{});
  size_t i = 0;
  for (; i + 2 < collected.size(); i += 2) {
    const P A = collected[i], B = collected[i + 1], C = collected[i + 2];
    const std::optional<Circle> k = CircleThrough(A, B, C);
    if (!k) {
      out.push_back(Line(A, C));
      continue;
    }
    double a = Dir(k->c, A), b = Dir(k->c, C);
    Order(a, b, Dir(k->c, B));
    if (std::fabs(a - b) >= 0.0001) out.push_back(Arc(k->c, k->r, a, b));
  }
  if (collected.size() - i == 2) out.push_back(Line(collected[i], collected[i + 1]));
  return out;
}

// Type 9.
std::vector<E> ModelBSpline(const std::vector<P>& pts) {
  const int n = static_cast<int>(pts.size());
  std::vector<E> out{E{}};
  if (n <= 2) return out;
  std::vector<P> q;
  const auto lerp = [](P a, P b, double f) { return P{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; };
  if (n == 3) {
    q = {pts[0], lerp(pts[0], pts[1], 1.0 / 3), lerp(pts[0], pts[1], 2.0 / 3), pts[1],
         lerp(pts[1], pts[2], 1.0 / 3), lerp(pts[1], pts[2], 2.0 / 3), pts[2]};
  } else if (n <= 6) {
    for (int i = 0; i < n; ++i) {
      q.push_back(pts[i]);
      if (i + 1 < n) q.push_back(P{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2});
    }
  } else {
    q = pts;
  }
  const int m = static_cast<int>(q.size());
  using Basis = std::array<double, 4>;
  const auto first = [](double t) {
    return Basis{(1 - t) * (1 - t) * (1 - t), 7.0 / 4 * t * t * t - 9.0 / 2 * t * t + 3 * t,
                 -11.0 / 12 * t * t * t + 3.0 / 2 * t * t, t * t * t / 6};
  };
  const auto second = [](double t) {
    return Basis{(1 - t) * (1 - t) * (1 - t) / 4, 7.0 / 12 * t * t * t - 5.0 / 4 * t * t + 0.25 * t + 7.0 / 12,
                 -0.5 * t * t * t + 0.5 * t * t + 0.5 * t + 1.0 / 6, t * t * t / 6};
  };
  const auto uniform = [](double t) {
    return Basis{(1 - t) * (1 - t) * (1 - t) / 6, 0.5 * t * t * t - t * t + 2.0 / 3,
                 -0.5 * t * t * t + 0.5 * t * t + 0.5 * t + 1.0 / 6, t * t * t / 6};
  };
  std::vector<P> samples;
  for (int s = 1; s <= m - 3; ++s) {
    const bool reversed = s == m - 4 || s == m - 3;
    double t = reversed ? 1 : 0;
    for (int k = 0; k < 21; ++k) {
      Basis b = s == 1 || s == m - 3 ? first(t) : s == 2 || s == m - 4 ? second(t) : uniform(t);
      if (reversed) std::reverse(b.begin(), b.end());
      P p;
      for (int j = 0; j < 4; ++j) p.x += b[j] * q[s - 1 + j].x, p.y += b[j] * q[s - 1 + j].y;
      samples.push_back(p);
      t += reversed ? -0.05 : 0.05;
    }
  }
  samples.push_back(q.back());
  for (size_t i = 1; i < samples.size(); ++i) out.push_back(Line(samples[i - 1], samples[i]));
  return out;
}

// The chords of the quadratic bend from M1 pulled towards Pc to M2, c - 1 of them (the first of
// zero length).
void Bend(P M1, P Pc, P M2, int c, std::vector<std::pair<P, P>>& chords) {
  P prev = M1;
  double w = 0;
  for (int j = 2; j <= c; ++j) {
    const P s{M1.x + w * (w * (M1.x - 2 * Pc.x + M2.x) - 2 * (M1.x - Pc.x)),
              M1.y + w * (w * (M1.y - 2 * Pc.y + M2.y) - 2 * (M1.y - Pc.y))};
    chords.push_back({prev, s});
    prev = s;
    w += 1.0 / (c - 2);
  }
}

P Mid(P a, P b) { return P{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The cloud arc on the chord E1 -> E2 bulging by q to its left: the circle through E1, E2 and the
// apex, running through the apex.
std::optional<E> CloudArc(P e1, P e2, double q) {
  const double L = std::hypot(e2.x - e1.x, e2.y - e1.y);
  P m1 = e1, m2 = e2;
  if (!Near(e1, e2, 0.0001)) {
    const P nrm{-(e2.y - e1.y) / L, (e2.x - e1.x) / L};
    m1 = P{e1.x + q * L * nrm.x, e1.y + q * L * nrm.y};
    m2 = P{e2.x + q * L * nrm.x, e2.y + q * L * nrm.y};
  }
  const P T = Mid(m1, m2);
  // The bisectors of E1E2 and E2T, the radius to the apex.
  const std::optional<Circle> k = CircleThrough(e1, e2, T);
  if (!k) return std::nullopt;
  const P c = k->c;
  const double r = k->r;
  double a1 = Dir(c, e1), a2 = Dir(c, e2);
  Order(a1, a2, Dir(c, T));
  if (std::fabs(a1 - a2) < 0.001) return std::nullopt;
  return Arc(c, r, a1, a2);
}

// Types 1, 3, 4, 5 and 8 with division count c and bulge ratio q.
std::vector<E> ModelBezier(std::vector<P> pts, int c, int type, double q) {
  std::vector<E> out{E{}};
  const int n = static_cast<int>(pts.size());
  std::vector<std::pair<P, P>> chords;
  if (type == 1 || type == 8) {
    if (n < 3) return out;
    if (type == 8) {
      std::vector<P> smooth = pts;
      for (int i = 1; i + 1 < n; ++i) smooth[i] = Mid(Mid(pts[i - 1], pts[i]), Mid(pts[i], pts[i + 1]));
      pts = smooth;
    }
    for (int i = 1; i + 1 < n; ++i) Bend(Mid(pts[i - 1], pts[i]), pts[i], Mid(pts[i], pts[i + 1]), c, chords);
    out.push_back(Line(pts[0], Mid(pts[0], pts[1])));
    for (const auto& [a, b] : chords) out.push_back(Line(a, b));
    out.push_back(Line(chords.back().second, pts[n - 1]));
    return out;
  }
  if (n < 2) return out;  // one point has no bend
  for (int i = 1; i + 1 < n; ++i) Bend(Mid(pts[i - 1], pts[i]), pts[i], Mid(pts[i], pts[i + 1]), c, chords);
  const bool shut = Near(pts[n - 1], pts[0], 0.0001);
  Bend(Mid(pts[n - 2], pts[n - 1]), pts[n - 1], shut ? Mid(pts[0], pts[1]) : Mid(pts[0], pts[n - 1]), c, chords);
  if (!shut) Bend(Mid(pts[0], pts[n - 1]), pts[0], Mid(pts[0], pts[1]), c, chords);
  for (const auto& [a, b] : chords) {
    if (type == 3) {
      out.push_back(Line(a, b));
      continue;
    }
    const std::optional<E> arc = CloudArc(a, b, q);
    if (!arc) continue;
    if (type == 4) {
      out.push_back(*arc);
    } else {
      out.push_back(Line(a, P{arc->cx, arc->cy}));
      out.push_back(Line(b, P{arc->cx, arc->cy}));
    }
  }
  return out;
}

std::vector<E> ModelPolygon(const std::vector<P>& pts) {
  std::vector<E> out;
  if (pts.empty()) return out;
  out.push_back(Line(P{0, 0}, pts[0]));
  for (size_t i = 1; i < pts.size(); ++i) out.push_back(Line(pts[i - 1], pts[i]));
  out.push_back(Line(pts.back(), pts[0]));
  return out;
}

// ---- the comparison ----

E FromRecord(const Rdata& d) {
  if (d.ztyp == Dren) return Arc(P{d.ex1, d.ey1}, d.r, d.kaisikaku, d.syurokaku);
  return Line(P{d.x1, d.y1}, P{d.x2, d.y2});
}

bool IsZero(const E& e) { return !e.arc && e.x1 == 0 && e.y1 == 0 && e.x2 == 0 && e.y2 == 0; }

// The entries from 1 on, without the zero entries left over at the end (counted in `zeros`).
std::vector<E> Body(std::vector<E> v, size_t& zeros) {
  if (!v.empty()) v.erase(v.begin());
  zeros = 0;
  for (; !v.empty() && IsZero(v.back()); ++zeros) v.pop_back();
  return v;
}

std::string Describe(const E& e) {
  std::ostringstream s;
  s.precision(10);
  if (e.arc)
    s << "arc c(" << e.cx << ", " << e.cy << ") r " << e.r << " " << e.a0 << " -> " << e.a1;
  else
    s << "line (" << e.x1 << ", " << e.y1 << ") -> (" << e.x2 << ", " << e.y2 << ")";
  return s.str();
}

// Positions within `tol` (absolute, for coordinates up to a few hundred), angles within 1e-6
// degrees, except that an angle of (almost) 360 and one of (almost) 0 are the same direction.
bool Same(const E& a, const E& b, double tol) {
  if (a.arc != b.arc) return false;
  if (!a.arc) {
    const auto near = [tol](double p, double q) { return std::fabs(p - q) <= tol; };
    return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2);
  }
  // Arcs through almost collinear points have huge radii, whose centres two sound computations
  // place a little apart: the centre and radius are compared relative to the radius.
  const double arcTol = tol / 100 * std::max(100.0, a.r);
  const auto near = [arcTol](double p, double q) { return std::fabs(p - q) <= arcTol; };
  const auto angle = [](double p, double q) {
    const double d = std::fabs(p - q);
    return d <= 1e-6 || std::fabs(d - 360) <= 1e-6;
  };
  return near(a.cx, b.cx) && near(a.cy, b.cy) && near(a.r, b.r) && angle(a.a0, b.a0) && angle(a.a1, b.a1);
}

// The first difference between the two results, or an empty text.
std::string Compare(const std::vector<E>& model, const std::vector<E>& landed, double tol) {
  size_t mz = 0, lz = 0;
  const std::vector<E> m = Body(model, mz), l = Body(landed, lz);
  for (size_t i = 0; i < std::max(m.size(), l.size()); ++i) {
    if (i >= m.size()) return "entry " + std::to_string(i + 1) + ": extra in the object: " + Describe(l[i]);
    if (i >= l.size()) return "entry " + std::to_string(i + 1) + ": missing in the object: " + Describe(m[i]);
    if (!Same(m[i], l[i], tol))
      return "entry " + std::to_string(i + 1) + ": model " + Describe(m[i]) + ", object " + Describe(l[i]);
  }
  if (mz != lz) return "left-over zero entries: model " + std::to_string(mz) + ", object " + std::to_string(lz);
  return {};
}

std::string PointsText(const std::vector<P>& pts) {
  std::ostringstream s;
  s.precision(17);
  for (const P& p : pts) s << "(" << p.x << ", " << p.y << ") ";
  return s.str();
}

std::vector<E> Landed(const std::vector<P>& pts, int c, int type, double wariai) {
  TSupuLineobj o;
  for (const P& p : pts) o.Add(p.x, p.y);
  o.Keisan(c, static_cast<uint8_t>(type), wariai, kCloudIndex);
  std::vector<E> out;
  for (const Rdata& d : o.SenHozonData) out.push_back(FromRecord(d));
  return out;
}

std::vector<E> Model(const std::vector<P>& pts, int c, int type, double ratio) {
  if (type == 9) return ModelBSpline(pts);
  if (type == 0 || type == 2 || type == 6 || type == 7) {
    // A point that repeats the one before it adds no knot; the steps still count every point.
    std::vector<P> distinct;
    for (const P& p : pts)
      if (distinct.empty() || p.x != distinct.back().x || p.y != distinct.back().y) distinct.push_back(p);
    const std::optional<std::vector<E>> r = ModelSpline(distinct, c, type, static_cast<int>(pts.size()));
    return r ? *r : std::vector<E>{E{}};
  }
  return ModelBezier(pts, c, type, ratio);
}

// A random list of 2 to 9 points: on a coarse grid (repeats, collinear runs), a nearly flat
// zigzag, collinear points, a list closed by repeating its first point, or anywhere in a 400-unit
// square.
std::vector<P> RandomPoints(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(2, 9), kind(0, 4), grid(-3, 3);
  std::uniform_real_distribution<double> coord(-200, 200);
  const int n = count(rng);
  const int k = kind(rng);
  std::vector<P> pts;
  for (int i = 0; i < n; ++i) {
    if (k == 0)
      pts.push_back(P{grid(rng) * 10.0, grid(rng) * 10.0});
    else if (k == 1)
      pts.push_back(P{coord(rng), 0.5 * pts.size()});  // a nearly flat zigzag
    else if (k == 4) {
      const double x = coord(rng);
      pts.push_back(P{x, 0.5 * x});  // collinear, back and forth
    } else
      pts.push_back(P{coord(rng), coord(rng)});
  }
  if (k == 3 && n >= 3) pts.back() = pts.front();  // closed by repeating the first point
  return pts;
}

struct Tally {
  std::vector<std::string> differences;
};

void CompareOne(Tally& tally, const std::vector<P>& pts, int c, int type, int index) {
  // Type 5 always takes its bulge from the panel's index.
  const double ratio = 0.1 + 0.05 * (type == 5 ? kCloudIndex : index);
  const std::vector<E> model = Model(pts, c, type, ratio);
  const std::vector<E> landed = Landed(pts, c, type, type == 4 ? index : 0);
  const std::string d = Compare(model, landed, 1e-7);
  if (!d.empty())
    tally.differences.push_back("type " + std::to_string(type) + " c " + std::to_string(c) + " points " +
                                PointsText(pts) + ": " + d);
}

constexpr int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(FreeCurveSecondReading, RandomListsAgreeWithTheModel) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> division(3, 9), index(1, 8);
  Tally tally;
  for (int round = 0; round < 60; ++round) {
    const std::vector<P> pts = RandomPoints(rng);
    const int c = division(rng), q = index(rng);
    for (int type : kTypes) {
      CompareOne(tally, pts, c, type, type == 5 ? 4 : q);
    }
  }
  for (const std::string& d : tally.differences) ADD_FAILURE() << d;
}

TEST(FreeCurveSecondReading, AwkwardListsAgreeWithTheModel) {
  const std::vector<std::vector<P>> lists{
      {{0, 0}, {10, 5}},                                // two points
      {{0, 0}, {10, 10}, {20, 0}},                      // the worked example
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}},              // collinear along x
      {{0, 0}, {10, 10}, {20, 20}},                     // collinear, slanted
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},             // a square
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},     // the same square closed by a repeat
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},             // drawn clockwise
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.00005}},  // closed within the tolerance
      {{0, 0}, {40, 0}, {40, 1}, {0, 1}, {0, 2}, {40, 2}, {40, 3}},  // zigzag, 7 points
      {{5, 5}, {6, 7}, {9, 1}, {12, 12}, {0, 3}, {4, 4}, {8, 0}, {1, 9}},  // 8 points
      {{0, 0}, {0, 0}, {10, 0}, {10, 10}},              // a repeated first point
      {{0, 0}, {10, 0}, {10, 0}, {20, 5}},              // a repeat inside
      {{0, 0}, {10, 0}, {20, 5}, {20, 5}},              // a repeated last point
      {{0, 0}, {10, 0}, {0, 0}},                        // back and forth, closed by the repeat
      {{3, 3}, {3, 3}},                                 // one point twice
      {{3, 3}},                                         // one point
  };
  Tally tally;
  for (const std::vector<P>& pts : lists)
    for (int c : {3, 4, 7})
      for (int type : kTypes) CompareOne(tally, pts, c, type, 8);
  for (const std::string& d : tally.differences) ADD_FAILURE() << d;
}

TEST(FreeCurveSecondReading, PolygonAgreesWithTheModel) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    const std::vector<P> pts = round == 0 ? std::vector<P>{} : RandomPoints(rng);
    TSupuLineobj o;
    for (const P& p : pts) o.Add(p.x, p.y);
    o.TakakuKeisan();
    std::vector<E> landed;
    for (const Rdata& d : o.SenHozonData) landed.push_back(FromRecord(d));
    const std::vector<E> model = ModelPolygon(pts);
    ASSERT_EQ(landed.size(), model.size()) << PointsText(pts);
    for (size_t i = 0; i < model.size(); ++i)
      EXPECT_TRUE(Same(model[i], landed[i], 0)) << PointsText(pts) << " entry " << i;
  }
}

}  // namespace
}  // namespace kelvo
