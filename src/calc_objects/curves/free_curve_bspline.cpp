// The clamped uniform cubic B-spline of the free curve (type 9) on the densified control polygon,
// 21 samples per span, from the first point exactly to the last.
#include "calc_objects/curves/free_curve.h"

#include <array>

namespace kelvo {

namespace {

using Basis = std::array<double, 4>;

// Weights of the four control points for t from 0 to 1; they add up to 1. At t = 0 they are 1, 0,
// 0, 0, so the curve starts exactly on the first point.
Basis FirstSpan(double t) {
  const double s = 1 - t;
  return {s * s * s, 7.0 / 4 * t * t * t - 9.0 / 2 * t * t + 3 * t, -11.0 / 12 * t * t * t + 3.0 / 2 * t * t,
          t * t * t / 6};
}

// At t = 0 the weights are 1/4, 7/12, 1/6, 0, equal to those FirstSpan ends with for the same
// three points, so the spans join; at t = 1 they lead into Uniform in the same way.
Basis SecondSpan(double t) {
  const double s = 1 - t;
  return {s * s * s / 4, 7.0 / 12 * t * t * t - 5.0 / 4 * t * t + 1.0 / 4 * t + 7.0 / 12,
          -1.0 / 2 * t * t * t + 1.0 / 2 * t * t + 1.0 / 2 * t + 1.0 / 6, t * t * t / 6};
}

Basis Uniform(double t) {
  const double s = 1 - t;
  return {s * s * s / 6, 1.0 / 2 * t * t * t - t * t + 2.0 / 3, -1.0 / 2 * t * t * t + 1.0 / 2 * t * t + 1.0 / 2 * t + 1.0 / 6,
          t * t * t / 6};
}

// Mirrors the weights so that the start formulas also serve the last two spans, with t running
// backwards.
Basis Reversed(const Basis& b) { return {b[3], b[2], b[1], b[0]}; }

Tpointdbl Between(const Tpointdbl& a, const Tpointdbl& b, double f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

}  // namespace

void TSupuLineobj::BSplineCurve() {
  SenHozonData.assign(1, Rdata{});
  const int32_t n = kazu;
  if (n <= 2) return;
  std::vector<Tpointdbl> P;
  for (int32_t i = 1; i <= n; ++i) P.push_back({Sp_X[static_cast<size_t>(i)], Sp_Y[static_cast<size_t>(i)]});
  // Too few points for the end spans: thirds of the two sides, or the midpoints of the sides.
  std::vector<Tpointdbl> Q;
  // The four end spans need at least 7 points to be distinct. Three points become 7 here; below, 4
  // to 6 points become 2n - 1, that is 7 to 11.
  if (n == 3) {
    Q = {P[0], Between(P[0], P[1], 1.0 / 3), Between(P[0], P[1], 2.0 / 3), P[1],
         Between(P[1], P[2], 1.0 / 3), Between(P[1], P[2], 2.0 / 3), P[2]};
  } else if (n <= 6) {
    for (int32_t i = 0; i < n; ++i) {
      if (i > 0) Q.push_back(Between(P[i - 1], P[i], 0.5));
      Q.push_back(P[i]);
    }
  } else {
    Q = P;
  }
  const int32_t m = static_cast<int32_t>(Q.size());
  std::vector<Tpointdbl> pts;
  // Span s weighs Q[s - 1] to Q[s + 2], so the last span, m - 3, ends on the last point. With m =
  // 7 the spans are 1, 2, m - 4 = 3 and m - 3 = 4, and Uniform is not used.
  for (int32_t s = 1; s <= m - 3; ++s) {
    const bool reversed = s == m - 4 || s == m - 3;
    const auto basis = [&](double t) {
      if (s == 1) return FirstSpan(t);
      if (s == 2) return SecondSpan(t);
      if (s == m - 4) return Reversed(SecondSpan(t));
      if (s == m - 3) return Reversed(FirstSpan(t));
      return Uniform(t);
    };
    // Mirrored spans count t down from 1 to 0, so the samples still advance towards the last
    // point.
    double t = reversed ? 1.0 : 0.0;
    // Both ends of a span are sampled, so neighbouring spans repeat their joint and the chord
    // between them has practically no length.
    for (int k = 0; k < 21; ++k, t += reversed ? -0.05 : 0.05) {
      const Basis B = basis(t);
      Tpointdbl p{0, 0};
      for (int j = 0; j < 4; ++j) {
        p.x += B[j] * Q[static_cast<size_t>(s - 1 + j)].x;
        p.y += B[j] * Q[static_cast<size_t>(s - 1 + j)].y;
      }
      pts.push_back(p);
    }
  }
  // The summed steps of 0.05 may miss t = 0 by rounding, so the exact end point is added. Seven
  // control points give 4 * 21 + 1 = 85 points and 84 lines.
  pts.push_back(Q.back());
  for (size_t i = 1; i < pts.size(); ++i) SenHozonData.push_back(FreeCurveLine(pts[i - 1], pts[i]));
}

}  // namespace kelvo
