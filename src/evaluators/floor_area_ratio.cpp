// Coverage and floor-area ratio rules.
#include "evaluators/floor_area_ratio.h"

#include "evaluators/calculator_helpers.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <optional>

namespace kelvo {

float Kirisute(double x) { return static_cast<float>(static_cast<double>(Trunc(x * 100 + 0.1)) / 100); }

QString MensekiMozi(int width, double x) {
  if (x == 0) return {};
  return FormatS(FormatF(x, 2, 10), width);
}

SiteRatios SikichiKei(const std::array<QString, 4>& areas, const std::array<QString, 4>& floorRatios,
                      const std::array<QString, 4>& coverages) {
  SiteRatios r;
  std::array<double, 4> area{};
  for (int c = 0; c < 4; ++c) {
    area[c] = Kirisute(MoziSuuti(areas[c]));
    r.Sgokei += area[c];
  }
  if (r.Sgokei != 0) {
    for (int c = 0; c < 4; ++c) {
      r.F += MoziSuuti(floorRatios[c]) * area[c] / r.Sgokei;
      r.C += MoziSuuti(coverages[c]) * area[c] / r.Sgokei;
    }
  }
  r.F = Kirisute(r.F);
  r.C = Kirisute(r.C);
  return r;
}

double SyakoKozyo(double garage, double total) {
  if (garage == 0) return 0;
  if (static_cast<float>(total / garage) < 5) return Kirisute(total / 5);
  return garage;
}

double ChikaiKozyo(double basement, double dwelling) {
  if (basement == 0) return 0;
  if (static_cast<float>(dwelling / basement) < 3) return Kirisute(dwelling / 3);
  return basement;
}

std::optional<BuildingRatios> MensekiKei(double Sgokei, const std::function<QString(int, int)>& cell,
                                         const std::function<void(int, double)>& total) {
  if (Sgokei == 0) return std::nullopt;
  double T[7] = {};
  for (int r : {1, 2, 5, 6, 3, 4}) {
    T[r] = static_cast<double>(Kirisute(MoziSuuti(cell(1, r)))) + static_cast<double>(Kirisute(MoziSuuti(cell(2, r))));
    total(r, T[r]);
  }
  BuildingRatios b;
  b.V = T[2] - SyakoKozyo(T[5], T[2]) - ChikaiKozyo(T[3], T[6]) - T[4];
  b.coverage = Kirisute(T[1] / Sgokei * 100);
  b.floorRatio = Kirisute(b.V / Sgokei * 100);
  return b;
}

QString Hantei(const QString& actualText, const QString& permittedText) {
  const double actual = StrToFloatDef(actualText, 0), permitted = StrToFloatDef(permittedText, 0);
  return permitted > actual ? QStringLiteral("判定 *OK") : QStringLiteral("判定 *NG");
}

}  // namespace kelvo
