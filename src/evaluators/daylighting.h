// The daylighting width: how far a window must stand from the site boundary for its correction
// factor, by the zoning district's group, and the factor that a room's floor and window areas need.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvo {

// The zoning districts in list order.
QStringList DaylightingDistricts();
// The formula group of a district position: 0 residential (0..6), 1 industrial (7..9),
// 2 commercial and other (10..12 and beyond).
int DaylightingGroup(int districtPosition);

// A formula box's text evaluated: converted to half-width forms, then plain arithmetic.
double EvalFormulaBox(const QString& text);
// The required window area: the floor formula followed by "*1/" and the ratio text, so the ratio
// divides the formula's last term only ("10+20" with "5" gives 14).
double RequiredWindowArea(const QString& floorFormula, const QString& ratioText);
// The correction factor a required area and a window area give, clamped to 0..3; nothing when the
// window area is 0 (no factor follows from it).
std::optional<double> AutomaticFactor(double requiredArea, double windowArea);

// The result of SaikoHaba: the width L, the final factor and the result line.
struct SaikoResult {
  double L = 0;
  double factor = 0;
  QString text;
};
// The width for height H and correction factor `alpha` in the district's group; nothing when H is
// 0 or alpha is −10 or less (the form's mark of a factor that is no number).
std::optional<SaikoResult> SaikoHaba(int districtPosition, double H, double alpha);

}  // namespace kelvo
