// The round-pipe sizes, their ring properties and the listing.
#include "evaluators/section_catalogue_pipes.h"

#include "evaluators/section_catalogue.h"
#include "platform/format.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// The sizes in code order: each outer diameter with its wall thicknesses (mm).
const std::vector<std::pair<double, double>>& Sizes() {
  static const std::vector<std::pair<double, double>> sizes = [] {
    const std::pair<double, std::vector<double>> series[] = {
        {21.7, {2}},
        {27.2, {2, 2.3}},
        {34, {2.3}},
        {42.7, {2.3, 2.5, 2.8}},
        {48.6, {2.3, 2.5, 2.8, 3.2}},
        {60.5, {2.3, 3.2, 3.8, 4}},
        {76.3, {2.8, 3.2, 4}},
        {89.1, {2.8, 3.2, 4, 4.2}},
        {101.6, {3.2, 4, 4.2, 5}},
        {114.3, {3.2, 3.5, 3.6, 4.5, 5.6}},
        {139.8, {3.5, 3.6, 4, 4.5, 6}},
        {165.2, {4.5, 5, 6, 7}},
        {190.7, {4.5, 5, 5.3, 6, 7, 8.2}},
        {216.3, {4.5, 5.8, 6, 7, 8, 8.2}},
        {267.4, {6, 6.6, 7, 8, 9, 9.3}},
        {318.5, {6, 6.4, 6.9, 7, 8, 9, 10.3}},
        {355.6, {6.3, 6.4, 7.9, 8, 9, 9.5, 11.1, 12, 12.7}},
        {406.4, {6.4, 7.9, 9, 9.5, 12, 12.7, 16, 19}},
        {457.2, {6.4, 9, 9.5, 12, 12.7, 16, 19}},
        {500, {9, 12, 14}},
        {508, {6.4, 7.9, 9, 9.5, 12, 12.7, 14, 16, 19, 22}},
        {558.8, {9, 9.5, 12, 12.7, 16, 19, 22}},
        {600, {9, 12, 14, 16}},
        {609.6, {9, 9.5, 12, 12.7, 14, 16, 19, 22}},
        {700, {9, 12, 14, 16}},
        {711.2, {9, 12, 14, 16, 19, 22}},
        {812.8, {9, 12, 14, 16, 19, 22}},
        {914.4, {12, 14, 16, 19, 22}},
        {1016, {12, 14, 16, 19, 22}},
    };
    std::vector<std::pair<double, double>> out;
    for (const auto& [D, ts] : series)
      for (double t : ts) out.emplace_back(D, t);
    return out;
  }();
  return sizes;
}

}  // namespace

bool HasRoundPipe(double D, double t) {
  for (const auto& [d, w] : Sizes())
    if (d == D && w == t) return true;
  return false;
}

std::optional<RRoundPipe> RoundPipeRow(int code) {
  if (code < kFirstRoundPipeCode || code > kLastRoundPipeCode) return std::nullopt;
  const auto [Dmm, tmm] = Sizes()[static_cast<size_t>(code - kFirstRoundPipeCode)];
  const double D = Dmm / 10, d = (Dmm - 2 * tmm) / 10, pi = std::numbers::pi;
  const double A = pi / 4 * (D * D - d * d), I = pi / 64 * (D * D * D * D - d * d * d * d);
  const auto s3 = [](double v) { return CatalogueSignificant(v, 3); };
  // The moduli of the smallest pipes keep two decimals at most (21.7×2: Z 0.56, Zp 0.78).
  const auto modulus = [&](double v) { return std::nearbyint(s3(v) * 100) / 100; };
  return RRoundPipe{Dmm,   tmm, CatalogueSignificant(A, 4), s3(0.785 * A), s3(I), modulus(I / (D / 2)),
                    s3(std::sqrt(I / A)), modulus((D * D * D - d * d * d) / 6)};
}

QStringList RoundPipeTitles() { return {QStringLiteral("D(mm)"), QStringLiteral("t(mm)"), {}, {}, {}}; }

std::optional<QStringList> ShowRoundPipe(int code) {
  RRoundPipe p{};
  if (code != kFreeRoundPipeSetupCode) {
    const std::optional<RRoundPipe> row = RoundPipeRow(code);
    if (!row) return std::nullopt;
    p = *row;
  }
  const double Wn = 9.8 * p.Wg;
  QStringList l;
  l << Format(QStringLiteral("〇-%g×%g"), {p.D, p.t}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[D]:%-3.1f ;[t]:%-1.1f"), {p.D, p.t});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-1.2f ;[Wn]:%-1.2f"), {p.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-10g"), {p.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10g ;[Iy]:%-10g"), {p.I, p.I});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10g ;[Zy]:%-10g"), {p.Z, p.Z});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10g ;[iy]:%-10g"), {p.i, p.i});
  l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9g ;[Zpy]:%-10g"), {p.Zp, p.Zp});
  return l;
}

}  // namespace kelvo
