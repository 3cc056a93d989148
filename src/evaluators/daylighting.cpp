// The daylighting width rules of the three district groups.
#include "evaluators/daylighting.h"

#include "evaluators/arithmetic_evaluator.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <algorithm>

namespace kelvo {

QStringList DaylightingDistricts() {
  return {QStringLiteral("第一種低層住居専用地域"), QStringLiteral("第二種低層住居専用地域"),
          QStringLiteral("第一種中高層住居専用地域"), QStringLiteral("第二種中高層住居専用地域"),
          QStringLiteral("第一種住居地域"), QStringLiteral("第二種住居地域"), QStringLiteral("準住居地域"),
          QStringLiteral("準工業地域"), QStringLiteral("工業地域"), QStringLiteral("工業専用地域"),
          QStringLiteral("近隣商業地域"), QStringLiteral("商業地域"), QStringLiteral("用途地域の指定のない地域")};
}

int DaylightingGroup(int districtPosition) {
  if (districtPosition <= 6) return 0;
  if (districtPosition <= 9) return 1;
  return 2;
}

// The half-width conversion has no length limit, so formulas of any length convert whole.
double EvalFormulaBox(const QString& text) { return EvalArithmetic(ToHalfWidthForm(text)); }

double RequiredWindowArea(const QString& floorFormula, const QString& ratioText) {
  return EvalFormulaBox(floorFormula + QStringLiteral("*1/") + ratioText);
}

std::optional<double> AutomaticFactor(double requiredArea, double windowArea) {
  if (windowArea == 0) return std::nullopt;
  return std::clamp(requiredArea / windowArea, 0.0, 3.0);
}

std::optional<SaikoResult> SaikoHaba(int districtPosition, double H, double alpha) {
  if (H == 0 || alpha <= -10) return std::nullopt;
  const int group = DaylightingGroup(districtPosition);
  SaikoResult r;
  double limit = 0;
  switch (group) {
    case 0: r.L = H * (alpha + 1.4) / 6; limit = 7; break;
    case 1: r.L = H * (alpha + 1) / 8; limit = 5; break;
    default: r.L = H * (alpha + 1) / 10; limit = 4; break;
  }
  if (r.L >= limit) {
    r.L = limit;
    r.factor = 1;
  } else {
    r.factor = alpha < 0 ? 0 : alpha;
  }
  if (r.factor > 3) r.factor = 3;
  r.text = Format(group == 2 ? QStringLiteral("採光必要巾 L=%6.3f(m)  最終補正係数α=%4.3f")
                             : QStringLiteral("採光必要巾 L=%6.3f(m)   最終補正係数α=%4.3f"),
                  {r.L, r.factor});
  return r;
}

}  // namespace kelvo
