// The division kinds of the continuous drawing: ticks across each step by a count or a spacing,
// with converging lengths, and radial ticks around circles about the first picked point.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {

// Ticks are rebuilt from the stored points on each computation: completed steps first, then the
// live one, into a local figure that replaces FSenData only once every step has succeeded. A
// helper returning false therefore leaves the previous figure standing, while true with no ticks
// just adds nothing. A spacing above 0.0001 in magnitude takes precedence over the count.
bool PitchMode(const DrawingValuesRec& v) { return std::fabs(v.Bun_Pitch) > 0.0001; }

}  // namespace

bool TRenzokuSenobj::StepTicks(const Tpointdbl& S, const Tpointdbl& E, TRFigure& out) const {
  const DrawingValuesRec& v = FValues;
  const double L = PointDistance(S.x, S.y, E.x, E.y), theta = AngleOfVector(S.x, S.y, E.x, E.y);
  double k = 0, parts = v.Bun_Kazu;
  if (PitchMode(v)) {
    k = v.Bun_Pitch / Scale;
    // Rounds up, so a partial last interval still counts: length 10 at spacing 3 gives 4 parts and
    // ticks at 3, 6 and 9. An exact fit of 9 gives 3 parts and no tick on the end.
    parts = std::trunc(L / k + 0.9999);
    if (TooManyParts(parts)) return false;
  }
  if (!(parts >= 2)) return true;
  const auto n = static_cast<int32_t>(parts);
  if (!PitchMode(v)) k = L / n;
  const double a = v.W1 / Scale, b = v.W2 / Scale, r = v.Bun_SyusokuHi;
  // Shrinkage per tick towards the ratio r at the step's end: a = 10, r = 0.5, n = 5 gives left
  // lengths 9, 8, 7, 6.
  const double ga = (a - a * r) / n, gb = (b - b * r) / n;
  const Tpointdbl step = Along({}, theta, k);
  const double left = NormalizeAngle(theta + 90), right = NormalizeAngle(theta + 270);
  for (int32_t i = 1; i < n; ++i) {
    const Tpointdbl P{S.x + i * step.x, S.y + i * step.y};
    out.push_back(FigureLine(Along(P, left, a - i * ga), Along(P, right, b - i * gb)));
    // The tick lies across the step, so this sideways shift slides it along the step.
    ShiftLineSideways(out.back().sen);
  }
  return true;
}

void TRenzokuSenobj::BunkatuSen_Keisan(double end_x, double end_y, double _kakudo, double _kakudoGoto, double _SenL) {
  const Tpointdbl last = Point(kazu);
  const Tpointdbl E = ConstrainToAngleStep(last.x, last.y, end_x, end_y, _kakudo, _kakudoGoto, _SenL);
  TRFigure figure;
  for (int32_t j = 2; j <= kazu; ++j)
    if (!StepTicks(Point(j - 1), Point(j), figure)) return;
  const auto fixed = static_cast<int32_t>(figure.size());
  if (!StepTicks(last, E, figure)) return;
  FLast_point = E;
  FSenData = std::move(figure);
  // Hozon_Kakutei cuts the figure back to this count; below two points it clears everything
  // instead.
  if (kazu >= 2) KaidanHozonKazu = fixed;
}

bool TRenzokuSenobj::CircleTicks(const Tpointdbl& C, const Tpointdbl& Q, TRFigure& out) const {
  const DrawingValuesRec& v = FValues;
  const double R = PointDistance(C.x, C.y, Q.x, Q.y), h = AngleOfVector(C.x, C.y, Q.x, Q.y);
  const double ri = R - v.W2 / Scale, ro = R + v.W2 / Scale;
  double u = 0, count = v.Bun_Kazu;
  if (PitchMode(v)) {
    if (R == 0) return true;
    // The spacing is an arc length turned into degrees: 5 on radius 10 gives about 28.65, hence 13
    // ticks with a shorter closing gap.
    u = (v.Bun_Pitch / Scale) / (2 * kPi * R) * 360;
    count = std::trunc(360 / u + 0.9999);
    if (TooManyParts(count)) return false;
  } else if (count >= 1) {
    u = std::trunc(360 / count + 0.9999);
  }
  if (!(count >= 1)) return true;
  const auto n = static_cast<int32_t>(count);
  for (int32_t t = 1; t <= n; ++t) {
    // The first tick points from the centre towards Q.
    const double phi = NormalizeAngle(h + (t - 1) * u);
    out.push_back(FigureLine(Along(C, phi, ri), Along(C, phi, ro)));
  }
  return true;
}

void TRenzokuSenobj::BunkatuEn_Keisan(double end_x, double end_y) {
  const Tpointdbl last = Point(kazu), Q{end_x, end_y};
  if (PointDistance(last.x, last.y, Q.x, Q.y) < 1e-6) return;
  const Tpointdbl C = Point(1);
  TRFigure figure;
  for (int32_t j = 2; j <= kazu; ++j)
    if (!CircleTicks(C, Point(j), figure)) return;
  const auto fixed = static_cast<int32_t>(figure.size());
  if (!CircleTicks(C, Q, figure)) return;
  FLast_point = Q;
  FSenData = std::move(figure);
  if (kazu >= 2) KaidanHozonKazu = fixed;
}

}  // namespace kelvo
