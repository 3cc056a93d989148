// The pile tables, their section properties and the listings.
#include "evaluators/section_catalogue_piles.h"

#include "platform/format.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

constexpr int kFirstSteelPile = 1156, kLastSteelPile = 1195, kFreeSteelPile = 1299;
constexpr int kFirstPhcPile = 1200, kLastPhcPile = 1235, kFreePhcPile = 1300;
constexpr double kGravity = 9.80665;
constexpr double kSteelFactor = 2.466;  // kg/m per cm² of wall: π × 0.785
constexpr double kTabledCorrosion = 0.1;  // cm

// D × T (mm) in code order: the φ700 sizes took the first codes.
const std::vector<std::pair<double, double>>& SteelPiles() {
  static const std::vector<std::pair<double, double>> sizes = [] {
    const std::pair<double, std::vector<double>> series[] = {
        {700, {9, 10, 12, 14, 16}},     {318.5, {6.9, 10.3}},       {355.6, {6.4, 7.9, 11.1}},
        {400, {9, 10, 12, 14}},         {500, {9, 10, 12, 14}},     {600, {9, 10, 12, 14, 16}},
        {800, {9, 10, 12, 14, 16}},     {1000, {12, 14, 16, 19}},   {1200, {14, 16, 19, 22}},
        {1500, {16, 19, 22, 25}}};
    std::vector<std::pair<double, double>> out;
    for (const auto& [D, ts] : series)
      for (double t : ts) out.emplace_back(D, t);
    return out;
  }();
  return sizes;
}

struct PhcSeries {
  double D, T, rp, Ap[3];  // mm, mm, mm, mm² of the types A, B and C
};
constexpr PhcSeries kPhcPiles[] = {
    {300, 60, 120, {231, 448, 600}},       {350, 60, 145, {280, 512, 707}},
    {400, 65, 165, {385, 640, 900}},       {450, 70, 190, {448, 896, 1099}},
    {500, 80, 215, {512, 1024, 1400}},     {600, 90, 260, {693, 1408, 1884}},
    {700, 100, 305, {924, 1980, 2600}},    {800, 110, 350, {1231, 2512, 3200}},
    {900, 120, 395, {1530, 2983, 3800}},   {1000, 130, 440, {1800, 3600, 4600}},
    {1100, 140, 490, {2200, 4400, 5500}},  {1200, 150, 540, {2600, 5000, 6400}},
};

// A ring of outer diameter Do and inner d (cm): area, section modulus, second moment.
struct Ring {
  double A, Z, I;
};
Ring RingOf(double Do, double d) {
  const double pi = std::numbers::pi, d4 = Do * Do * Do * Do - d * d * d * d;
  return {pi / 4 * (Do * Do - d * d), pi / (32 * Do) * d4, pi / 64 * d4};
}

// The steel pile's listing for D, T and tb (cm); `computed` false lists zeros (the free size's
// set-up keeps tb).
QStringList SteelListing(double D, double T, double tb, bool computed) {
  const double ta = 0;
  double Wg = 0, Wn = 0, i = 0;
  Ring a{0, 0, 0}, b{0, 0, 0};
  if (computed) {
    Wg = (D - T) * kSteelFactor * T;
    Wn = kGravity * Wg;
    a = RingOf(D - 2 * ta, D - 2 * T);
    b = RingOf(D - 2 * tb, D - 2 * T);
    i = std::sqrt(a.I / a.A);
  }
  QStringList l;
  l << Format(QStringLiteral("鋼管杭 外径(mm)[D]:%g　;厚さ(mm)[T]:%g"), {D * 10, T * 10}) << QString() << QString();
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-6.0f;[Wn]:%-6.0f"), {Wg, Wn}) << QString();
  l << Format(QStringLiteral("腐食代(cm)              [ta]:%g"), {ta});
  l << Format(QStringLiteral("断面積(cm2)             [Aa]:%-1.1f"), {a.A});
  l << Format(QStringLiteral("断面係数(cm3)           [Za]:%-1.0f*10"), {a.Z / 10});
  l << Format(QStringLiteral("断面二次モーメント(cm4) [Ia]:%-1.0f*10^2"), {a.I / 100});
  l << Format(QStringLiteral("断面二次半径(cm)         [i]:%-1.1f"), {i}) << QString();
  l << Format(QStringLiteral("腐食代(cm)              [tb]:%g"), {tb});
  l << Format(QStringLiteral("断面積(cm2)             [Ab]:%-1.1f"), {b.A});
  l << Format(QStringLiteral("断面係数(cm3)           [Zb]:%-1.0f*10"), {b.Z / 10});
  l << Format(QStringLiteral("断面二次モーメント(cm4) [Ib]:%-1.0f*10^2"), {b.I / 100});
  return l;
}

// The concrete pile's listing for D, T, rp (cm), Ap (cm²) and n; `computed` false lists zeros.
QStringList PhcListing(const QString& type, double D, double T, double Ap, double rp, double n, bool computed) {
  double Ac = 0, Ic = 0, Ae = 0, Ie = 0, Ze = 0, Wg = 0, Wn = 0;
  if (computed) {
    const Ring c = RingOf(D, D - 2 * T);
    Ac = c.A;
    Ic = c.I;
    Ae = n * Ap + Ac;
    Ie = Ic + n * Ap * rp * rp / 2;  // the bars as a thin ring of radius rp
    Ze = Ie / (D / 2);
    Wg = 2600 * Ac * 1e-4;
    Wn = kGravity * Wg;
  }
  QStringList l;
  l << Format(QStringLiteral("PHC杭-%s種 外径(mm)[D]:%g　;厚さ(mm)[T]:%g"), {type, D * 10, T * 10}) << QString()
    << QString();
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-6.0f;[Wn]:%-6.0f"), {Wg, Wn}) << QString();
  l << Format(QStringLiteral("ヤング係数比                       [n]:%g"), {n});
  l << Format(QStringLiteral("PC鋼棒断面積(cm2)                  [Ap]:%g"), {Ap});
  l << Format(QStringLiteral("配置半径(cm)　                     [rp]:%-1.1f"), {rp});
  l << Format(QStringLiteral("コンクリート断面積(cm2)            [Ac]:%-1.0f"), {Ac});
  l << Format(QStringLiteral("換算断面積(cm2)                    [Ae]:%-1.0f"), {Ae});
  l << Format(QStringLiteral("コンクリート断面二次モーメント(cm4)[Ic]:%-1.0f*10^2"), {Ic / 100});
  l << Format(QStringLiteral("換算断面二次モーメント(cm4)        [Ie]:%-1.0f*10^2"), {Ie / 100});
  l << Format(QStringLiteral("換算断面係数(cm3)                  [Ze]:%-1.0f"), {Ze});
  return l;
}

}  // namespace

std::optional<QStringList> ShowSteelPipePile(int code) {
  if (code == kFreeSteelPile) return SteelListing(0, 0, kTabledCorrosion, false);
  if (code < kFirstSteelPile || code > kLastSteelPile) return std::nullopt;
  const auto [D, T] = SteelPiles()[static_cast<size_t>(code - kFirstSteelPile)];
  return SteelListing(D / 10, T / 10, kTabledCorrosion, true);
}

std::optional<QStringList> ShowPhcPile(int code) {
  if (code == kFreePhcPile) return PhcListing(QString(), 0, 0, 0, 0, 0, false);
  if (code < kFirstPhcPile || code > kLastPhcPile) return std::nullopt;
  const PhcSeries& s = kPhcPiles[(code - kFirstPhcPile) / 3];
  const int type = (code - kFirstPhcPile) % 3;
  return PhcListing(QString(QChar(u'A' + type)), s.D / 10, s.T / 10, s.Ap[type] / 100, s.rp / 10, 5, true);
}

QStringList SteelPipePileTitles() { return {QStringLiteral("D(mm)"), QStringLiteral("T(mm)"), QStringLiteral("tb(mm)"), {}, {}}; }

QStringList PhcPileTitles() {
  return {QStringLiteral("D(mm)"), QStringLiteral("T(mm)"), QStringLiteral("Ap(mm2)"), QStringLiteral("rp(mm)"),
          QStringLiteral("n")};
}

PileResult CalcSteelPipePile(const std::array<QString, 3>& cells) {
  const double D = StrToFloatDef(cells[0], 0), T = StrToFloatDef(cells[1], 0), tb = StrToFloatDef(cells[2], 0);
  PileResult r;
  if (D == 0 || T == 0 || tb == 0) return r;
  // A wall of half the diameter or more, or a corrosion allowance that eats the section, leaves
  // no pipe: its radius of gyration or its corroded modulus would divide by zero.
  if (2 * std::fabs(T) >= std::fabs(D) || 2 * std::fabs(tb) >= std::fabs(D)) {
    r.error = QStringLiteral("厚さまたは腐食代が外径の半分以上です。");
    return r;
  }
  // Otherwise the ring's area 4·T·(D − T)·π/4 and the corroded outer diameter are not 0, and the
  // radius of gyration is √((D² + d²)/16): every value is defined.
  r.lines = SteelListing(D / 10, T / 10, tb / 10, true);
  return r;
}

PileResult CalcPhcPile(const std::array<QString, 5>& cells) {
  double v[5];
  for (int i = 0; i < 5; ++i) v[i] = StrToFloatDef(cells[static_cast<size_t>(i)], 0);
  PileResult r;
  for (double x : v)
    if (x == 0) return r;
  r.lines = PhcListing(QString(), v[0] / 10, v[1] / 10, v[2] / 100, v[3] / 10, v[4], true);
  return r;
}

}  // namespace kelvo
