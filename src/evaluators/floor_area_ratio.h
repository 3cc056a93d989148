// Building coverage and floor-area ratio: the permitted ratios of a site of up to four parts, the
// floor area that counts with its exclusions, and the judgements.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace kelvo {

// x cut to hundredths with a tolerance of 0.001 (12.345 gives 12.34, 12.3391 gives 12.34), in
// single precision.
float Kirisute(double x);
// A result text: empty for 0, otherwise "%10.2f" padded on the left to `width` characters.
QString MensekiMozi(int width, double x);

// The site: total area (parts cut to hundredths) and the area-weighted permitted floor-area ratio
// F and coverage C, both cut to hundredths (0 when the total is 0).
struct SiteRatios {
  double Sgokei = 0;
  double F = 0;
  double C = 0;
};
// The four parts' cells of the area, floor-area ratio and coverage rows. Throws CalcError for a
// cell that is no number.
SiteRatios SikichiKei(const std::array<QString, 4>& areas, const std::array<QString, 4>& floorRatios,
                      const std::array<QString, 4>& coverages);

// The garage area excluded from a total floor area: at most a fifth of the total.
double SyakoKozyo(double garage, double total);
// The basement dwelling area excluded: at most a third of the dwelling floor area.
double ChikaiKozyo(double basement, double dwelling);

// The building's results: the floor area that counts and the actual coverage and floor-area ratio.
struct BuildingRatios {
  double V = 0;
  double coverage = 0;
  double floorRatio = 0;
};
// The area grid's rows 1..6 read through `cell` (column 1 or 2, row), each row's total handed to
// `total` as it is computed, rows in the order 1, 2, 5, 6, 3, 4. Nothing when `Sgokei` is 0.
// Throws CalcError at a cell that is no number; the totals handed before stay.
std::optional<BuildingRatios> MensekiKei(double Sgokei, const std::function<QString(int, int)>& cell,
                                         const std::function<void(int, double)>& total);

// The judgement of an actual against a permitted value, both read from their boxes' texts (0 for
// a text that is no number): "判定 *OK" only when the permitted value is greater.
QString Hantei(const QString& actualText, const QString& permittedText);

}  // namespace kelvo
