// The interpolating splines of the free curve (types 0, 2, 6, 7): chord-length parameter, natural
// or periodic cubic spline, n times the division count steps, each step split at a control point
// it passes, as lines or as arcs through the samples taken three at a time.
#include "calc_objects/calc_records.h"
#include "calc_objects/curves/free_curve.h"
#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Solves the tridiagonal system a(i) x(i-1) + b(i) x(i) + c(i) x(i+1) = r(i).
std::vector<double> Tridiagonal(const std::vector<double>& a, std::vector<double> b, const std::vector<double>& c,
                                std::vector<double> r) {
  const size_t n = b.size();
  for (size_t i = 1; i < n; ++i) {
    const double m = a[i] / b[i - 1];
    b[i] -= m * c[i - 1];
    r[i] -= m * r[i - 1];
  }
  std::vector<double> x(n);
  x[n - 1] = r[n - 1] / b[n - 1];
  for (size_t i = n - 1; i-- > 0;) x[i] = (r[i] - c[i] * x[i + 1]) / b[i];
  return x;
}

// One coordinate of a cubic spline on the knots t: the values v and a sixth of the second
// derivatives z at the knots.
struct SplineAxis {
  std::vector<double> v, z;
};

// The natural spline: second derivative 0 at both ends.
SplineAxis Natural(const std::vector<double>& t, const std::vector<double>& v) {
  const size_t K = t.size();
  SplineAxis s{v, std::vector<double>(K, 0.0)};
  if (K < 3) return s;
  const size_t m = K - 2;
  std::vector<double> a(m), b(m), c(m), r(m);
  for (size_t k = 0; k < m; ++k) {
    const size_t i = k + 1;
    const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
    a[k] = h0, b[k] = 2 * (h0 + h1), c[k] = h1;
    r[k] = 6 * ((v[i + 1] - v[i]) / h1 - (v[i] - v[i - 1]) / h0);
  }
  const std::vector<double> M = Tridiagonal(a, b, c, r);
  for (size_t k = 0; k < m; ++k) s.z[k + 1] = M[k] / 6;
  return s;
}

// The periodic spline through knots whose last value repeats the first (at least 4 knots): the
// cyclic system solved as a tridiagonal one corrected by Sherman-Morrison.
SplineAxis Periodic(const std::vector<double>& t, const std::vector<double>& v) {
  const size_t K = t.size(), m = K - 1;
  const auto h = [&](size_t i) { return t[i + 1] - t[i]; };  // i in 0..m-1
  std::vector<double> a(m), b(m), c(m), r(m);
  for (size_t i = 0; i < m; ++i) {
    const size_t p = (i + m - 1) % m;
    const double h0 = h(p), h1 = h(i);
    const double vPrev = v[p], vNext = v[i + 1];
    a[i] = h0, b[i] = 2 * (h0 + h1), c[i] = h1;
    r[i] = 6 * ((vNext - v[i]) / h1 - (v[i] - vPrev) / h0);
  }
  const double alpha = c[m - 1], beta = a[0], gamma = -b[0];
  std::vector<double> bb = b;
  bb[0] = b[0] - gamma;
  bb[m - 1] = b[m - 1] - alpha * beta / gamma;
  std::vector<double> x = Tridiagonal(a, bb, c, r);
  std::vector<double> u(m, 0.0);
  u[0] = gamma, u[m - 1] = alpha;
  const std::vector<double> zz = Tridiagonal(a, bb, c, u);
  const double fact = (x[0] + beta * x[m - 1] / gamma) / (1 + zz[0] + beta * zz[m - 1] / gamma);
  SplineAxis s{v, std::vector<double>(K)};
  for (size_t i = 0; i < m; ++i) s.z[i] = (x[i] - fact * zz[i]) / 6;
  s.z[m] = s.z[0];
  return s;
}

double Evaluate(const std::vector<double>& t, const SplineAxis& s, double at) {
  // The knot interval by bisection, the first below the first knot and the last above the last.
  size_t lo = 0, hi = t.size() - 1;
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    (t[mid] > at ? hi : lo) = mid;
  }
  const double h = t[hi] - t[lo], l = (at - t[lo]) / h;
  const auto u = [](double q) { return q * q * q - q; };
  return (s.z[lo] * u(1 - l) + s.z[hi] * u(l)) * h * h + (1 - l) * s.v[lo] + l * s.v[hi];
}

bool InBox(const Tpointdbl& p, const Tpointdbl& a, const Tpointdbl& b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// The arc through a run of three samples, or a line from the first to the last when they give
// no circle (two together, or on one line), so the curve has no gap there.
void AppendRun(TRRdata& out, const Tpointdbl& p0, const Tpointdbl& p1, const Tpointdbl& p2) {
  const CircleOfPoints c = CircleThroughThreePoints(p0, p1, p2, 0.01);
  if (!c.found) {
    out.push_back(FreeCurveLine(p0, p2));
    return;
  }
  const auto dir = [&c](const Tpointdbl& p) { return AngleOfVector(c.centre.x, c.centre.y, p.x, p.y); };
  double a = dir(p0), b = dir(p2);
  OrderPairByValue(a, b, dir(p1));
  a = WrapAngle360Once(a);
  b = WrapAngle360Once(b);
  if (std::fabs(a - b) < 0.0001) return;
  out.push_back(FreeCurveArc(c.centre, c.r, a, b));
}

}  // namespace

void TSupuLineobj::SplineCurve(uint8_t type) {
  const bool closed = type == 2 || type == 7;
  const bool arcs = type == 6 || type == 7;
  SenHozonData.assign(1, Rdata{});
  const int32_t n = kazu;
  if (n < 1 || Bunkatu < 1 || static_cast<int64_t>(n) * Bunkatu > kMaxDivisionParts) return;
  // The point sequence: a closed curve ends at its first point again.
  std::vector<Tpointdbl> seq;
  for (int32_t i = 1; i <= n; ++i) seq.push_back({Sp_X[static_cast<size_t>(i)], Sp_Y[static_cast<size_t>(i)]});
  if (closed) {
    const Tpointdbl& f = seq.front();
    const Tpointdbl& l = seq.back();
    if (std::fabs(f.x - l.x) < 0.0001 && std::fabs(f.y - l.y) < 0.0001) seq.pop_back();
    seq.push_back(f);
  }
  // Knots by chord length; a point repeating the one before has no chord and is merged into it.
  std::vector<double> t{0}, xs{seq[0].x}, ys{seq[0].y};
  for (size_t i = 1; i < seq.size(); ++i) {
    const double chord = PointDistance(xs.back(), ys.back(), seq[i].x, seq[i].y);
    if (chord == 0) continue;
    t.push_back(t.back() + chord);
    xs.push_back(seq[i].x);
    ys.push_back(seq[i].y);
  }
  if (t.size() < (closed ? 4u : 2u) || !std::isfinite(t.back())) return;
  for (double& v : t) v /= t.back();
  t.back() = 1.0;
  const SplineAxis X = closed ? Periodic(t, xs) : Natural(t, xs);
  const SplineAxis Y = closed ? Periodic(t, ys) : Natural(t, ys);
  const int32_t N = n * Bunkatu;
  const auto at = [&](int32_t m) {
    double p = static_cast<double>(m) / N;
    if (closed && (p < 0 || p > 1)) p -= std::floor(p);
    return Tpointdbl{Evaluate(t, X, p), Evaluate(t, Y, p)};
  };
  // The control points a step may pass: open P1..Pn, closed the sequence after its first point.
  const std::vector<Tpointdbl> controls(closed ? seq.begin() + 1 : seq.begin(), seq.end());
  std::vector<Tpointdbl> samples;  // types 6, 7: step starts and the control points they pass
  Tpointdbl start = at(0);
  for (int32_t r = 1; r <= n; ++r) {
    for (int32_t k = 1; k <= Bunkatu; ++k) {
      const Tpointdbl end = at(Bunkatu * (r - 1) + k);
      const Tpointdbl* via = nullptr;
      for (const Tpointdbl& c : controls)
        if (InBox(c, start, end)) {
          via = &c;
          break;
        }
      if (arcs) {
        samples.push_back(start);
        if (via) samples.push_back(*via);
      } else if (via) {
        SenHozonData.push_back(FreeCurveLine(start, *via));
        SenHozonData.push_back(FreeCurveLine(*via, end));
      } else {
        SenHozonData.push_back(FreeCurveLine(start, end));
      }
      start = end;
    }
  }
  if (!arcs) {
    // The entries the result was sized for and never filled stay at its end.
    SenHozonData.resize(SenHozonData.size() + static_cast<size_t>(n), Rdata{});
    return;
  }
  samples.push_back(start);
  size_t j = 0;
  for (; j + 2 < samples.size(); j += 2) AppendRun(SenHozonData, samples[j], samples[j + 1], samples[j + 2]);
  if (j + 2 == samples.size()) SenHozonData.push_back(FreeCurveLine(samples[j], samples[j + 1]));
}

}  // namespace kelvo
