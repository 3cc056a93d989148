// The stairs kind of the continuous drawing: flights of risers and treads between picked points,
// the step count following the height, each picked point moved onto the top of its flight.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "platform/numeric.h"

#include <cmath>

namespace kelvo {

StairSteps StairStepSizes(const Tpointdbl& S, const Tpointdbl& E, double tread, double riser, double kick) {
  StairSteps st;
  const double n = std::trunc(std::fabs(E.y - S.y) / riser + 0.9999);
  st.n = n == 0 ? 1 : n;
  st.t = E.x < S.x ? -tread : tread;
  st.k = E.x < S.x ? -kick : kick;
  st.h = (E.y - S.y) / st.n;
  return st;
}

bool TRenzokuSenobj::StairFlight(const Tpointdbl& S, const Tpointdbl& E, TRFigure& out, Tpointdbl& top) const {
  const StairSteps st =
      StairStepSizes(S, E, FValues.Kai_Fumi / Scale, FValues.Kai_Keage / Scale, FValues.Kai_Kekomi / Scale);
  if (TooManyParts(st.n)) return false;
  const auto n = static_cast<int32_t>(st.n);
  for (int32_t i = 1; i <= n; ++i) {
    const Tpointdbl foot{S.x + (i - 1) * st.t, S.y + (i - 1) * st.h};
    const Tpointdbl nose{S.x + (i - 1) * st.t - st.k, S.y + i * st.h};
    out.push_back(FigureLine(foot, nose));
    out.push_back(FigureLine(nose, {S.x + i * st.t, S.y + i * st.h}));
  }
  top = {S.x + (n - 1) * st.t, S.y + n * st.h};
  return true;
}

void TRenzokuSenobj::Kaidan_Keisan(double end_x, double end_y) {
  // A riser of no height would divide by zero (and a negative one count no steps): the figure on
  // screen stays.
  if (!(FValues.Kai_Keage > 0)) return;
  const Tpointdbl C{end_x, end_y};
  TRFigure figure;
  std::vector<double> xs = FSp_X, ys = FSp_Y;
  int32_t fixed = KaidanHozonKazu;
  Tpointdbl top;
  for (int32_t j = 2; j <= kazu; ++j) {
    const auto J = static_cast<size_t>(j);
    if (!StairFlight({xs[J - 1], ys[J - 1]}, {xs[J], ys[J]}, figure, top)) return;
    xs[J] = top.x;
    ys[J] = top.y;
  }
  if (kazu >= 2) fixed = static_cast<int32_t>(figure.size()) - 1;
  const auto K = static_cast<size_t>(kazu);
  if (!StairFlight({xs[K], ys[K]}, C, figure, top)) return;
  FLast_point = C;
  FSenData = std::move(figure);
  FSp_X = std::move(xs);
  FSp_Y = std::move(ys);
  KaidanHozonKazu = fixed;
}

}  // namespace kelvo
