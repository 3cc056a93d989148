// The Bezier curves (types 1, 3, 8) and cloud marks (types 4, 5) of the free curve: quadratic
// pieces from side midpoint to side midpoint pulled towards each control point, and the cloud arc
// that replaces each chord of the closed curve.
#include "calc_objects/calc_records.h"
#include "calc_objects/curves/free_curve.h"
#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {

namespace {


Tpointdbl Mid(const Tpointdbl& a, const Tpointdbl& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool Same(const Tpointdbl& a, const Tpointdbl& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// The samples S(1)..S(c) of the piece from M1 to M2 pulled towards P; the first chord has no length.
void AppendPiece(std::vector<Tpointdbl>& out, const Tpointdbl& M1, const Tpointdbl& P, const Tpointdbl& M2, int32_t c) {
  out.push_back(M1);
  const double step = 1.0 / (c - 2);
  double w = 0;
  for (int32_t j = 2; j <= c; ++j, w += step) {
    const double ax = M1.x - 2 * P.x + M2.x, ay = M1.y - 2 * P.y + M2.y;
    out.push_back({M1.x + w * (w * ax - 2 * (M1.x - P.x)), M1.y + w * (w * ay - 2 * (M1.y - P.y))});
  }
}

double Direction(const Tpointdbl& c, const Tpointdbl& p) {
  double a = std::atan2(p.y - c.y, p.x - c.x) * kRadToDeg;
  return a < 0 ? a + 360 : a;
}

}  // namespace

bool TSupuLineobj::KumoEnko(const Tpointdbl& E1, const Tpointdbl& E2, double q, Rdata& arc) {
  const double L = PointDistance(E1.x, E1.y, E2.x, E2.y);
  Tpointdbl a = E1, b = E2;
  if (!Same(E1, E2, 0.0001)) {
    // Moved to the left of E1 -> E2 only to find the apex; the arc passes the chord's own ends.
    const double nx = -(E2.y - E1.y) / L * q * L, ny = (E2.x - E1.x) / L * q * L;
    a = {E1.x + nx, E1.y + ny};
    b = {E2.x + nx, E2.y + ny};
  }
  const Tpointdbl T = Mid(a, b);
  const CircleOfPoints c = CircleThroughThreePoints(T, E2, E1, 0.01);
  if (!c.found) return false;
  const double a1 = Direction(c.centre, E1), a2 = Direction(c.centre, E2), aT = Direction(c.centre, T);
  const double lo = std::min(a1, a2), hi = std::max(a1, a2);
  const bool inside = lo <= aT && aT < hi;
  const double s = inside ? lo : hi, e = inside ? hi : lo;
  if (std::fabs(s - e) < 0.001) return false;
  arc = FreeCurveArc(c.centre, PointDistance(c.centre.x, c.centre.y, T.x, T.y), s, e);
  return true;
}

void TSupuLineobj::BezierCurve(uint8_t type, int32_t c, double ratio) {
  SenHozonData.assign(1, Rdata{});
  const int32_t n = kazu;
  // A count below 3 has no step between the samples of a piece.
  if (c < 3 || n < 1 || static_cast<int64_t>(n + 1) * c > kMaxDivisionParts) return;
  std::vector<Tpointdbl> P;
  for (int32_t i = 1; i <= n; ++i) P.push_back({Sp_X[static_cast<size_t>(i)], Sp_Y[static_cast<size_t>(i)]});
  const bool open = type == 1 || type == 8;
  if (open) {
    if (n < 3) return;
    if (type == 8) {
      // Smoothed from the given points, never from points already smoothed.
      std::vector<Tpointdbl> Q = P;
      for (int32_t i = 1; i + 1 < n; ++i) Q[i] = Mid(Mid(P[i - 1], P[i]), Mid(P[i], P[i + 1]));
      P = Q;
    }
    std::vector<Tpointdbl> s;
    for (int32_t i = 1; i + 1 < n; ++i) AppendPiece(s, Mid(P[i - 1], P[i]), P[i], Mid(P[i], P[i + 1]), c);
    SenHozonData.push_back(FreeCurveLine(P[0], s.front()));
    // Each piece's chords, the first of them of no length (a piece starts where the last ended).
    for (size_t j = 0; j < s.size(); j += static_cast<size_t>(c))
      for (int32_t k = 1; k < c; ++k) SenHozonData.push_back(FreeCurveLine(s[j + k - 1], s[j + k]));
    SenHozonData.push_back(FreeCurveLine(s.back(), P.back()));
    return;
  }
  if (n < 2) return;
  std::vector<Tpointdbl> s;
  for (int32_t i = 1; i + 1 < n; ++i) AppendPiece(s, Mid(P[i - 1], P[i]), P[i], Mid(P[i], P[i + 1]), c);
  const bool repeats = Same(P[n - 1], P[0], 0.0001);
  AppendPiece(s, Mid(P[n - 2], P[n - 1]), P[n - 1], repeats ? Mid(P[0], P[1]) : Mid(P[0], P[n - 1]), c);
  if (!repeats) AppendPiece(s, Mid(P[0], P[n - 1]), P[0], Mid(P[0], P[1]), c);
  for (size_t j = 0; j < s.size(); j += static_cast<size_t>(c)) {
    for (int32_t k = 1; k < c; ++k) {
      const Tpointdbl& e1 = s[j + k - 1];
      const Tpointdbl& e2 = s[j + k];
      if (type == 3) {
        SenHozonData.push_back(FreeCurveLine(e1, e2));
        continue;
      }
      Rdata arc;
      if (!KumoEnko(e1, e2, ratio, arc)) continue;
      if (type == 4) {
        SenHozonData.push_back(arc);
      } else {
        const Tpointdbl centre{arc.ex1, arc.ey1};
        SenHozonData.push_back(FreeCurveLine(e1, centre));
        SenHozonData.push_back(FreeCurveLine(e2, centre));
      }
    }
  }
}

}  // namespace kelvo
