// The bar and bolt tables and their listings.
#include "evaluators/section_catalogue_bars.h"

#include "platform/format.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace kelvo {
namespace {

struct RebarRow {
  const char* name;
  double Wg, at, phi;  // kg/m, cm², cm
};
constexpr RebarRow kRebars[] = {
    {"D4", 0.110, 0.1405, 1.3}, {"D5", 0.173, 0.2198, 1.7}, {"D6", 0.249, 0.32, 2},  {"D8", 0.389, 0.5, 2.5},
    {"D10", 0.56, 0.71, 3},     {"D13", 0.995, 1.27, 4},    {"D16", 1.56, 1.99, 5},  {"D19", 2.25, 2.87, 6},
    {"D22", 3.04, 3.87, 7},     {"D25", 3.98, 5.07, 8},     {"D29", 5.04, 6.42, 9},  {"D32", 6.23, 7.94, 10},
    {"D35", 7.51, 9.57, 11},    {"D38", 8.95, 11.4, 12},    {"D41", 10.5, 13.4, 13}, {"D51", 15.9, 20.27, 16},
};
constexpr int kFirstRebar = 800, kFirstRoundBar = 820, kFirstABR = 1110, kFirstBM = 1125;

constexpr double kRoundBars[] = {5.5, 6,  7,  8,  9,  10, 11, 12, 13, 14, 16,  18,  19,  20,  22,  24,  25,
                                 27,  28, 30, 32, 33, 36, 38, 39, 42, 45, 48,  50,  52,  55,  56,  60,  64,
                                 65,  68, 70, 75, 80, 85, 90, 95, 100, 110, 120, 130, 140, 150, 160, 180, 200};

// Rolled threads: M, d (mm), Ab, Abe (mm²), then Pbu, qby, qbp (kN) of the 490 and the 400 grade.
struct AbrRow {
  double M, d, Ab, Abe, g490[3], g400[3];
};
constexpr AbrRow kAbr[] = {
    {16, 14.54, 166, 156.7, {54, 29.4, 44.3}, {39, 21.3, 36.2}},
    {20, 18.2, 260.2, 244.8, {84.6, 45.9, 69.3}, {61.1, 33.2, 56.5}},
    {22, 20.2, 320.5, 303.4, {104, 56.9, 85.8}, {75.3, 41.2, 70.1}},
    {24, 21.85, 375, 352.5, {122, 66.1, 99.7}, {88.1, 47.8, 81.4}},
    {27, 24.85, 485, 459.4, {158, 86.2, 130}, {114, 62.3, 106}},
    {30, 27.51, 594.4, 560.6, {193, 105, 159}, {140, 76.1, 129}},
    {33, 30.51, 731.1, 693.6, {238, 130, 196}, {172, 94.1, 160}},
    {36, 33.17, 863.6, 816.7, {281, 153, 231}, {203, 111, 189}},
    {39, 36.17, 1027, 975.8, {334, 183, 276}, {241, 132, 225}},
    {42, 38.83, 1184, 1121, {385, 210, 317}, {278, 152, 259}},
    {45, 41.83, 1374, 1306, {405, 222, 369}, {295, 162, 302}},
    {48, 44.48, 1554, 1473, {458, 251, 417}, {334, 183, 340}},
};

// Cut threads: M, Ab, Abe (mm²), then Pbeu, Pbu, qby, qbp (kN) of the 490 grade and, up to M48,
// of the 400 grade.
struct BmRow {
  double M, Ab, Abe, g490[4];
  bool has400;
  double g400[4];
};
constexpr BmRow kBm[] = {
    {24, 452.4, 384.4, {125, 147, 72.1, 109}, true, {90.3, 106, 52.2, 88.8}},
    {27, 572.6, 495.7, {161, 186, 93, 140}, true, {116, 135, 67.3, 114}},
    {30, 706.9, 621.2, {202, 230, 117, 176}, true, {146, 166, 84.3, 143}},
    {33, 855.3, 760.8, {247, 278, 143, 215}, true, {179, 201, 103, 176}},
    {36, 1018, 864.9, {281, 331, 162, 245}, true, {203, 239, 117, 200}},
    {39, 1195, 1028, {334, 388, 193, 291}, true, {242, 281, 139, 237}},
    {42, 1385, 1206, {356, 409, 205, 341}, true, {259, 298, 150, 279}},
    {45, 1590, 1336, {396, 469, 228, 378}, true, {287, 342, 166, 309}},
    {48, 1810, 1538, {454, 534, 262, 435}, true, {331, 389, 191, 355}},
    {52, 2124, 1828, {539, 627, 311, 517}, false, {}},
    {56, 2463, 2144, {632, 727, 365, 607}, false, {}},
    {60, 2827, 2485, {733, 834, 423, 703}, false, {}},
    {64, 3217, 2851, {841, 949, 486, 807}, false, {}},
    {68, 3632, 3242, {956, 1070, 552, 917}, false, {}},
    {72, 4072, 3460, {1020, 1200, 589, 979}, false, {}},
    {76, 4536, 3889, {1150, 1340, 662, 1100}, false, {}},
    {80, 5027, 4344, {1280, 1480, 740, 1230}, false, {}},
    {85, 5675, 4948, {1460, 1670, 843, 1400}, false, {}},
    {90, 6362, 5591, {1650, 1880, 952, 1580}, false, {}},
    {95, 7088, 6273, {1850, 2090, 1070, 1770}, false, {}},
    {100, 7854, 6995, {2060, 2320, 1190, 1980}, false, {}},
};

template <typename T, size_t N>
const T* Row(const T (&table)[N], int code, int first) {
  if (code < first || code >= first + static_cast<int>(N)) return nullptr;
  return &table[code - first];
}

}  // namespace

std::optional<QStringList> ShowRebar(int code) {
  const RebarRow* r = Row(kRebars, code, kFirstRebar);
  if (!r) return std::nullopt;
  QStringList l;
  l << QStringLiteral("鉄筋 ") + QString::fromLatin1(r->name);
  l << Format(QStringLiteral("単位重量(kg/m)(N/m) [Wg]:%-5.3f　;[Wn]:%-5.3f"), {r->Wg, 9.8 * r->Wg}) << QString();
  l << Format(QStringLiteral("断面積(cm2)  [at]:%-5.2f"), {r->at});
  l << Format(QStringLiteral("周長(cm)     [φ]:%-5.1f"), {r->phi});
  return l;
}

std::optional<QStringList> ShowRoundBar(int code) {
  const double* d = Row(kRoundBars, code, kFirstRoundBar);
  if (!d) return std::nullopt;
  const double pi = std::numbers::pi, D = *d * 0.1;
  const double at = pi * D * D / 4, phi = pi * *d * 0.1;
  const double Wg = 0.785 * at, Wn = 9.8 * Wg;
  const double I = pi * D * D * D * D / 64, Z = pi * D * D * D / 32, i = std::sqrt(I / at), Zp = D * D * D / 6;
  QStringList l;
  l << Format(QStringLiteral("%gφ"), {*d}) << QString() << QString();
  l << Format(QStringLiteral("単位重量(kg/m)(N/m) [Wg]:%-5.2f　;[Wn]:%-5.2f"), {Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [at]:%-10.2f"), {at});
  l << Format(QStringLiteral("周長(cm)             [φ]:%-10.2f"), {phi});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10.2f ;[Iy]:%-10.2f"), {I, I});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10.2f ;[Zy]:%-10.2f"), {Z, Z});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10.2f ;[iy]:%-10.2f"), {i, i});
  l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9.2f ;[Zpy]:%-10.2f"), {Zp, Zp});
  return l;
}

std::optional<QStringList> ShowAnchorBoltABR(int code) {
  const AbrRow* r = Row(kAbr, code, kFirstABR);
  if (!r) return std::nullopt;
  QStringList l;
  const auto block = [&](const char* grade, const double (&g)[3]) {
    l << Format(QStringLiteral("M%1.0f (") + QString::fromLatin1(grade) + u')', {r->M});
    l << Format(QStringLiteral("標準軸径(mm)             [d]:%-5.2f"), {r->d});
    l << Format(QStringLiteral("軸部断面積(mm2)          [Ab] :%-5.1f"), {r->Ab});
    l << Format(QStringLiteral("ねじ部有効断面積(mm2)    [Abe]:%-5.1f"), {r->Abe});
    l << Format(QStringLiteral("引張降伏耐力(KN)         [Pbu]:%-5.1f"), {g[0]});
    l << Format(QStringLiteral("ねじ部降伏せん断耐力(KN) [qby]:%-5.1f"), {g[1]});
    l << Format(QStringLiteral("ねじ部最大せん断耐力(KN) [qbp]:%-5.1f"), {g[2]});
  };
  block("ABR490", r->g490);
  l << QString();
  block("ABR400", r->g400);
  return l;
}

std::optional<QStringList> ShowAnchorBoltBM(int code) {
  const BmRow* r = Row(kBm, code, kFirstBM);
  if (!r) return std::nullopt;
  QStringList l;
  const auto block = [&](const char* grade, const double (&g)[4]) {
    l << Format(QStringLiteral("M%1.0f (") + QString::fromLatin1(grade) + u')', {r->M});
    // The shaft of a cut-thread bolt is of the nominal diameter.
    l << Format(QStringLiteral("標準軸径(mm)             [d]:%-5.2f"), {r->M});
    l << Format(QStringLiteral("軸部断面積(mm2)          [Ab] :%-5.1f"), {r->Ab});
    l << Format(QStringLiteral("ねじ部有効断面積(mm2)    [Abe]:%-5.1f"), {r->Abe});
    l << Format(QStringLiteral("ねじ部引張降伏耐力(KN)   [Pbeu]:%-5.1f"), {g[0]});
    l << Format(QStringLiteral("軸部引張降伏耐力(KN)     [Pbu]:%-5.1f"), {g[1]});
    l << Format(QStringLiteral("ねじ部降伏せん断耐力(KN) [qby]:%-5.1f"), {g[2]});
    l << Format(QStringLiteral("ねじ部最大せん断耐力(KN) [qbp]:%-5.1f"), {g[3]});
  };
  block("BM490", r->g490);
  if (r->has400) {
    l << QString();
    block("ABM400", r->g400);
  }
  return l;
}

}  // namespace kelvo
