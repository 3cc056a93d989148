// Steel pipe piles and PHC piles of the section catalogue: their tables, the computations of the
// tabled and the free sizes and the listings.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kelvo {

// The listing of the steel pipe pile of size code 1156..1195 (intact and with 1 mm corrosion),
// or the free-size node's zero listing for 1299; nothing for any other code.
std::optional<QStringList> ShowSteelPipePile(int code);
// The listing of the PHC pile of size code 1200..1235 (n = 5), or the free-size node's zero
// listing for 1300; nothing for any other code.
std::optional<QStringList> ShowPhcPile(int code);

// The free sizes' input headings: "D(mm)", "T(mm)", "tb(mm)" (two empty columns) and "D(mm)",
// "T(mm)", "Ap(mm2)", "rp(mm)", "n".
QStringList SteelPipePileTitles();
QStringList PhcPileTitles();

// What "計算" gives for a free size: nothing to write when an input is 0 (or no number); a message
// for a steel pile whose wall or corrosion allowance leaves no section.
struct PileResult {
  std::optional<QStringList> lines;
  QString error;
};
// The cells D, T, tb (mm).
PileResult CalcSteelPipePile(const std::array<QString, 3>& cells);
// The cells D, T (mm), Ap (mm²), rp (mm), n.
PileResult CalcPhcPile(const std::array<QString, 5>& cells);

}  // namespace kelvo
