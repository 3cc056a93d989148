// The channel table and the flat-bar sizes with their listings.
#include "evaluators/section_catalogue_channels.h"

#include "platform/format.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kelvo {
namespace {

struct ChannelRow {
  double H, B, tw, tf, r1, r2;  // mm
  double A, Ix, Iy, Zx, Zy, ix, iy, cy, Wg;
};

// Codes 600..615. The moduli and radii of [75×40×5×7 and the Ix of [100×50×5×7.5 follow from
// the row's other values as in every row: Zx = Ix/(H/2), Zy = Iy/(B − cy), i = √(I/A).
constexpr std::array<ChannelRow, 16> kChannels{{
    {75, 40, 5, 7, 8, 4, 8.818, 75.3, 12.2, 20.1, 4.49, 2.92, 1.18, 1.28, 6.92},
    {100, 50, 5, 7.5, 8, 4, 11.92, 188, 26, 37.6, 7.52, 3.97, 1.48, 1.54, 9.36},
    {125, 65, 6, 8, 8, 4, 17.11, 424, 61.8, 67.8, 13.4, 4.98, 1.9, 1.9, 13.4},
    {150, 75, 6.5, 10, 10, 5, 23.71, 861, 117, 115, 22.4, 6.03, 2.22, 2.28, 18.6},
    {150, 75, 9, 12.5, 15, 7.5, 30.59, 1050, 147, 140, 28.3, 5.86, 2.19, 2.31, 24},
    {180, 75, 7, 10.5, 11, 5.5, 27.2, 1380, 131, 153, 24.3, 7.12, 2.19, 2.13, 21.4},
    {200, 80, 7.5, 11, 12, 6, 31.33, 1950, 168, 195, 29.1, 7.88, 2.32, 2.21, 24.6},
    {200, 90, 8, 13.5, 14, 7, 38.65, 2490, 277, 249, 44.2, 8.02, 2.68, 2.74, 30.3},
    {250, 90, 9, 13, 14, 7, 44.07, 4180, 294, 334, 44.5, 9.74, 2.58, 2.4, 34.6},
    {250, 90, 11, 14.5, 17, 8.5, 51.17, 4680, 329, 374, 49.9, 9.56, 2.54, 2.4, 40.2},
    {300, 90, 9, 13, 14, 7, 48.58, 6440, 309, 429, 45.7, 11.5, 2.52, 2.22, 38.1},
    {300, 90, 10, 15.5, 19, 9.5, 55.74, 7410, 360, 494, 54.1, 11.5, 2.54, 2.34, 43.8},
    {300, 90, 12, 16, 19, 9.5, 61.9, 7870, 379, 525, 56.4, 11.3, 2.48, 2.28, 48.6},
    {380, 100, 10.5, 16, 18, 9, 69.39, 14500, 535, 763, 70.5, 14.5, 2.78, 2.41, 54.5},
    {380, 100, 13, 16.5, 18, 9, 78.96, 15600, 565, 823, 73.6, 14.1, 2.67, 2.33, 62},
    {380, 100, 13, 20, 24, 12, 85.71, 17600, 655, 929, 87.8, 14.3, 2.76, 2.54, 67.3},
}};

// The flat-bar range spans 219 codes, 1108 − 890 + 1, which has to equal the number of pairs
// FlatBars() builds: 11 + 17 + 2·19 + 17 + 2·19 + 16 + 2·15 + 4·13 = 219. No assertion ties the
// two together, so adding or dropping a width means moving kLastFlatBar as well.
constexpr int kFirstChannel = 600, kFirstFlatBar = 890, kLastFlatBar = 1108;

// The flat bars in code order: each thickness with its widths.
const std::vector<std::pair<double, double>>& FlatBars() {
  // Built once on the first call and kept for the life of the program, so the returned reference
  // stays valid.
  static const std::vector<std::pair<double, double>> bars = [] {
    // A copied initializer_list still points at the original's array. The width lists are
    // therefore named locals that outlive rows, which is read while out is being filled.
    const std::initializer_list<double> w45 = {25, 32, 38, 44, 50, 65, 75, 90, 100, 125, 150};
    const std::initializer_list<double> w6 = {25, 32, 38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300};
    const std::initializer_list<double> w8 = {25,  32,  38,  44,  50,  65,  75,  90,  100, 125,
                                              150, 180, 200, 230, 250, 280, 300, 350, 400};
    const std::initializer_list<double> w12 = {38, 44, 50, 65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 350, 400};
    const std::initializer_list<double> w16 = {38,  44,  50,  65,  75,  90,  100, 125, 150, 180,
                                               200, 230, 250, 280, 300, 350, 400, 450, 500};
    const std::initializer_list<double> w22 = {65, 75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 350, 400, 450, 500};
    const std::initializer_list<double> w25 = {75, 90, 100, 125, 150, 180, 200, 230, 250, 280, 300, 350, 400, 450, 500};
    const std::initializer_list<double> w32 = {100, 125, 150, 180, 200, 230, 250, 280, 300, 350, 400, 450, 500};
    const std::pair<double, std::initializer_list<double>> rows[] = {
        {4.5, w45}, {6, w6},   {8, w8},   {9, w8},   {12, w12}, {16, w16}, {19, w16},
        {22, w22},  {25, w25}, {28, w25}, {32, w32}, {36, w32}, {40, w32}, {45, w32}};
    // The position in this list is the code minus 890, so both the order of the rows and the order
    // of the widths are part of the numbering. Code 890 is 4.5×25, 900 is 4.5×150, 901 starts the
    // next thickness with 6×25, and 1108 is 45×500.
    std::vector<std::pair<double, double>> out;
    for (const auto& [t, widths] : rows)
      for (double b : widths) out.emplace_back(t, b);
    return out;
  }();
  return bars;
}

}  // namespace

// Copies just the six sizes out of kChannels, so other users draw from the same rows as the
// listing and cannot drift from it.
std::vector<std::array<double, 6>> ChannelDimensions() {
  std::vector<std::array<double, 6>> rows;
  for (const ChannelRow& r : kChannels) rows.push_back({r.H, r.B, r.tw, r.tf, r.r1, r.r2});
  return rows;
}

std::optional<QStringList> ShowChannel(int code) {
  // The upper bound comes from the table's size, so a row appended to kChannels becomes reachable
  // without another edit. The cast keeps the comparison signed.
  if (code < kFirstChannel || code >= kFirstChannel + static_cast<int>(kChannels.size())) return std::nullopt;
  const ChannelRow& r = kChannels[static_cast<size_t>(code - kFirstChannel)];
  // The channel is symmetric about its x axis, so its centroid offset cx is a plain 0 and just cy
  // comes from the table. Wn turns kg/m into N/m: 6.92 becomes 67.82 when printed.
  const double cx = 0, Wn = r.Wg * 9.8;
  QStringList lines;
  lines << Format(QStringLiteral("[-%g×%g×%g×%g"), {r.H, r.B, r.tw, r.tf}) << QString();
  lines << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g  ;[r1]:%g;[r2]:%g"),
                  {r.H, r.B, r.tw, r.tf, r.r1, r.r2});
  lines << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {r.Wg, Wn}) << QString();
  lines << Format(QStringLiteral("断面積(cm2)        [A]:%-6g"), {r.A});
  lines << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4) [Ix]:%-6g;[Iy]:%-6g"), {r.Ix, r.Iy});
  lines << Format(QStringLiteral("断面係数(cm3)      [Zx]:%-6g;[Zy]:%-6g"), {r.Zx, r.Zy});
  lines << Format(QStringLiteral("断面二次半径(cm)   [ix]:%-6g;[iy]:%-6g"), {r.ix, r.iy});
  lines << Format(QStringLiteral("重心(cm)           [cx]:%-6g;[cy]:%-6g"), {cx, r.cy});
  return lines;
}

std::optional<std::pair<double, double>> FlatBarSize(int code) {
  // This check guards the unchecked vector index below, and ShowFlatBar relies on it too instead
  // of testing the code itself.
  if (code < kFirstFlatBar || code > kLastFlatBar) return std::nullopt;
  return FlatBars()[static_cast<size_t>(code - kFirstFlatBar)];
}

std::optional<QStringList> ShowFlatBar(int code) {
  const std::optional<std::pair<double, double>> size = FlatBarSize(code);
  if (!size) return std::nullopt;
  // Millimetres become centimetres here so that the results come out in cm², cm³ and cm⁴ without
  // further factors.
  const double t = size->first * 0.1, B = size->second * 0.1;
  const double A = t * B;
  // The x axis runs along the width, so the thickness is the cubed depth in Ix and the width in
  // Iy. For 6×25, Ix = 2.5·0.6³/12 = 0.045 and Iy = 0.6·2.5³/12 ≈ 0.78.
  const double Ix = B * t * t * t / 12, Iy = t * B * B * B / 12;
  const double Zx = B * t * t / 6, Zy = t * B * B / 6;
  const double ix = std::sqrt(Ix / A), iy = std::sqrt(Iy / A);
  // The plastic modulus of a rectangle is 1.5 times its elastic one, hence the divisor 4 where Zx
  // and Zy have 6.
  const double Zpx = B * t * t / 4, Zpy = t * B * B / 4;
  // Steel at 7.85 g/cm³ weighs 0.785 kg per metre for each cm² of area, so 6×25 with A = 1.5 gives
  // about 1.18 kg/m.
  const double Wg = A * 7.85 * 0.1, Wn = Wg * 9.8;
  QStringList lines;
  // Multiplying by 10 restores the mm sizes, and %g's six significant digits hide any rounding
  // left by the earlier factor 0.1.
  lines << Format(QStringLiteral("FB-%g×%g"), {t * 10, B * 10}) << QString();
  lines << Format(QStringLiteral("サイズ(cm)[H]:%-3.2f ;[B]:%-3.1f"), {t, B});
  lines << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {Wg, Wn}) << QString();
  lines << Format(QStringLiteral("断面積(cm2)          [A]:%-10.2f"), {A});
  lines << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10.2f ;[Iy]:%-10.2f"), {Ix, Iy});
  lines << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10.2f ;[Zy]:%-10.2f"), {Zx, Zy});
  lines << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10.2f ;[iy]:%-10.2f"), {ix, iy});
  lines << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9.2f ;[Zpy]:%-10.2f"), {Zpx, Zpy});
  return lines;
}

}  // namespace kelvo
