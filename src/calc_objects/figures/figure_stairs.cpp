// The figure generator's stair plans (kinds 20 to 22), drawn without texts.
#include "calc_objects/calc_records.h"
#include "calc_objects/figures/figure_generator.h"

#include "platform/numeric.h"

#include <vector>

namespace kelvo {

namespace {

using LocalLine = TBuzaidanmenobj::LocalLine;

// The lines, in the figure's local coordinates, of a stair of N risers of kind 20, 21 or 22.
std::vector<LocalLine> StairLines(uint8_t kind, int32_t N, double T, double W, double L, double G) {
  std::vector<LocalLine> lines;
  if (kind == 20) {
    // Tread k lies on the first flight when odd, on the second when even; the two flights share
    // their x positions, so the first flight runs one tread further when N is odd.
    const auto x = [&](int32_t k) { return k == 0 ? 0.0 : L + ((k - 1) / 2) * T; };
    const double top = 2 * W + G;
    lines.push_back({0, 0, 0, top});
    for (int32_t k = 1; k <= N; ++k) {
      if (k % 2 == 1) lines.push_back({x(k), 0, x(k), W});
      else lines.push_back({x(k), W + G, x(k), top});
    }
    lines.push_back({0, 0, x(N), 0});
    lines.push_back({0, top, x(N - 1), top});
    lines.push_back({L, W, x(N), W});
    lines.push_back({L, W + G, x(N - 1), W + G});
    lines.push_back({L, W, L, W + G});
    return lines;
  }
  // The straight stairs: the landing of kind 22 lies between treads half - 1 and half.
  const int32_t half = N / 2;
  const auto x = [&](int32_t k) { return kind == 22 && k >= half ? L + (k - 1) * T : k * T; };
  for (int32_t k = 0; k < N; ++k) lines.push_back({x(k), 0, x(k), W});
  lines.push_back({0, 0, x(N - 1), 0});
  lines.push_back({0, W, x(N - 1), W});
  return lines;
}

}  // namespace

void TBuzaidanmenobj::StairPlan() {
  const double R = sh, T = sb, W = stw, L = stf, Hs = sr, G = sr2;
  // Storey height and riser are both divided by the scale, so the count does not depend on it.
  if (!(R > 0)) return;
  const double risers = Hs * 1000 / R + 0.9999;
  if (!(risers >= 1) || !(risers < kMaxDivisionParts + 1.0)) return;
  const int32_t N = static_cast<int32_t>(Trunc(risers));
  switch (SiteiTyp) {
    case 20:
      // The base point refers to the landing alone.
      PlaceBasePoint(L, 2 * W + G, 0);
      break;
    case 21:
      PlaceBasePoint((N - 1) * T, W, 0);
      break;
    case 22:
      PlaceBasePoint((N - 2) * T + L, W, 0);
      break;
    default:
      return;
  }
  const std::vector<LocalLine> lines = StairLines(SiteiTyp, N, T, W, L, G);
  Out.BuzaiData.assign(lines.size(), Rdata());
  for (size_t i = 0; i < lines.size(); ++i) Out.BuzaiData[i] = FigureLine(lines[i]);
}

}  // namespace kelvo
