// The lipped-channel table, the plastic moduli of the centreline model and the listing.
#include "evaluators/section_catalogue_lipped.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace kelvo {
namespace {

struct LipRow {
  double H, B, C, t, Wg, A, cy, Ix, Iy, ix, iy, Zx, Zy, sx;
};

// Codes 500..543. The values are those of the rolled section (inner corner radius t, outer 2·t):
// A to four significant figures, the others to three, Zx = Ix/(H/2), Zy = Iy/(B − cy), the shear
// centre to one decimal, Wg = 0.785·A.
constexpr LipRow kLipChannels[] = {
    {60, 30, 10, 1.6, 1.63, 2.072, 1.06, 11.6, 2.58, 2.37, 1.11, 3.88, 1.32, 2.5},
    {60, 30, 10, 2.3, 2.25, 2.872, 1.06, 15.6, 3.31, 2.33, 1.07, 5.2, 1.7, 2.5},
    {75, 45, 15, 1.6, 2.32, 2.952, 1.72, 27.1, 8.71, 3.03, 1.72, 7.24, 3.13, 4.1},
    {75, 45, 15, 2.3, 3.25, 4.137, 1.72, 37.1, 11.7, 3, 1.68, 9.9, 4.2, 4},
    {100, 50, 20, 1.6, 2.88, 3.672, 1.87, 58.4, 14, 3.99, 1.95, 11.7, 4.46, 4.5},
    {100, 50, 20, 2.3, 4.06, 5.172, 1.86, 80.7, 19, 3.95, 1.92, 16.1, 6.06, 4.4},
    {100, 50, 20, 3.2, 5.5, 7.007, 1.86, 107, 24.5, 3.9, 1.87, 21.3, 7.81, 4.4},
    {120, 60, 20, 2.3, 4.78, 6.092, 2.13, 140, 31.3, 4.79, 2.27, 23.3, 8.1, 5.1},
    {120, 60, 20, 3.2, 6.51, 8.287, 2.12, 186, 40.9, 4.74, 2.22, 31, 10.5, 5},
    {120, 60, 20, 4, 7.97, 10.15, 2.12, 224, 48.2, 4.69, 2.18, 37.3, 12.4, 5},
    {120, 60, 20, 4.5, 8.85, 11.27, 2.11, 245, 52.2, 4.67, 2.15, 40.9, 13.4, 4.9},
    {120, 60, 25, 2.3, 4.96, 6.322, 2.27, 143, 34.5, 4.76, 2.34, 23.9, 9.23, 5.5},
    {120, 60, 25, 3.2, 6.76, 8.607, 2.26, 191, 45.2, 4.71, 2.29, 31.8, 12.1, 5.4},
    {125, 50, 20, 2.3, 4.51, 5.747, 1.69, 136, 20.6, 4.87, 1.89, 21.8, 6.22, 4.1},
    {125, 50, 20, 3.2, 6.13, 7.807, 1.68, 181, 26.6, 4.82, 1.85, 29, 8.03, 4.1},
    {125, 50, 20, 4, 7.5, 9.548, 1.68, 217, 31.1, 4.77, 1.81, 34.7, 9.38, 4},
    {125, 50, 20, 4.5, 8.31, 10.59, 1.68, 238, 33.5, 4.74, 1.78, 38, 10.1, 4},
    {150, 50, 20, 2.3, 4.96, 6.322, 1.55, 210, 21.9, 5.77, 1.86, 28, 6.33, 3.8},
    {150, 50, 20, 3.2, 6.76, 8.607, 1.54, 280, 28.3, 5.71, 1.81, 37.4, 8.19, 3.8},
    {150, 50, 20, 4, 8.28, 10.55, 1.54, 337, 33.1, 5.65, 1.77, 44.9, 9.57, 3.7},
    {150, 50, 20, 4.5, 9.2, 11.72, 1.54, 370, 35.7, 5.62, 1.75, 49.3, 10.3, 3.7},
    {150, 65, 20, 2.3, 5.5, 7.012, 2.12, 248, 41, 5.94, 2.42, 33, 9.37, 5.2},
    {150, 65, 20, 3.2, 7.51, 9.567, 2.11, 332, 53.8, 5.89, 2.37, 44.3, 12.3, 5.1},
    {150, 65, 20, 4, 9.22, 11.75, 2.11, 401, 63.7, 5.84, 2.33, 53.5, 14.5, 5},
    {150, 65, 20, 4.5, 10.3, 13.07, 2.1, 441, 69.2, 5.81, 2.3, 58.9, 15.7, 5},
    {150, 75, 20, 2.3, 5.87, 7.472, 2.52, 273, 57.9, 6.04, 2.78, 36.4, 11.6, 6.1},
    {150, 75, 20, 3.2, 8.01, 10.21, 2.51, 366, 76.4, 5.99, 2.74, 48.9, 15.3, 6},
    {150, 75, 20, 4, 9.85, 12.55, 2.51, 444, 90.9, 5.95, 2.69, 59.2, 18.2, 5.9},
    {150, 75, 20, 4.5, 11, 13.97, 2.5, 489, 99.2, 5.92, 2.66, 65.2, 19.8, 5.9},
    {150, 75, 25, 3.2, 8.27, 10.53, 2.66, 375, 83.6, 5.97, 2.82, 50, 17.3, 6.4},
    {150, 75, 25, 4, 10.2, 12.95, 2.65, 455, 99.8, 5.93, 2.78, 60.6, 20.6, 6.3},
    {150, 75, 25, 4.5, 11.3, 14.42, 2.65, 501, 109, 5.9, 2.75, 66.9, 22.5, 6.3},
    {175, 50, 20, 2.3, 5.41, 6.897, 1.43, 304, 23, 6.64, 1.82, 34.7, 6.43, 3.6},
    {175, 50, 20, 3.2, 7.38, 9.407, 1.43, 406, 29.7, 6.57, 1.78, 46.4, 8.31, 3.5},
    {200, 75, 20, 3.2, 9.27, 11.81, 2.19, 717, 84.1, 7.79, 2.67, 71.7, 15.8, 5.4},
    {200, 75, 20, 4, 11.4, 14.55, 2.19, 871, 100, 7.74, 2.62, 87.1, 18.8, 5.3},
    {200, 75, 20, 4.5, 12.7, 16.22, 2.19, 963, 109, 7.7, 2.6, 96.3, 20.6, 5.3},
    {200, 75, 25, 3.2, 9.52, 12.13, 2.33, 736, 92.3, 7.79, 2.76, 73.6, 17.9, 5.7},
    {200, 75, 25, 4, 11.7, 14.95, 2.33, 895, 110, 7.74, 2.72, 89.5, 21.3, 5.7},
    {200, 75, 25, 4.5, 13.1, 16.67, 2.32, 990, 121, 7.71, 2.69, 99, 23.3, 5.6},
    {250, 75, 20, 4, 13, 16.55, 1.95, 1480, 107, 9.46, 2.54, 118, 19.3, 4.8},
    {250, 75, 20, 4.5, 14.5, 18.47, 1.95, 1640, 117, 9.42, 2.52, 131, 21, 4.8},
    {250, 75, 25, 4, 13.3, 16.95, 2.07, 1520, 118, 9.48, 2.64, 122, 21.8, 5.2},
    {250, 75, 25, 4.5, 14.9, 18.92, 2.07, 1690, 129, 9.44, 2.61, 135, 23.8, 5.1},
};
static_assert(std::size(kLipChannels) == kLastLipChannelCode - kFirstLipChannelCode + 1);

// The sizes of JIS G 3350 past the catalogue's codes (their areas t·(H + 2B + 2C − 6.575·t) with
// corners of inner radius t, as the codes' rows).
constexpr LipSize kMoreLipChannels[] = {
    {60, 30, 10, 2},    {70, 40, 25, 1.6},  {75, 35, 15, 2.3},  {75, 45, 15, 2},   {90, 45, 20, 1.6},
    {90, 45, 20, 2.3},  {90, 45, 20, 3.2},  {100, 50, 20, 2},   {100, 50, 20, 2.8}, {100, 50, 20, 4},
    {100, 50, 20, 4.5}, {120, 40, 20, 3.2}, {120, 60, 25, 4.5},
};

constexpr double kArcOffset = 0.3633802276324187;  // 1 − 2/π: a quarter arc's centroid from its chord line

// The centreline model seen along x (across the web): the web at x 0, the two web-side arcs over
// [0, R], the two flanges over [R, b′ − R], the two lip-side arcs over [b′ − R, b′] and the lips at
// b′. Area and first moment of the part left of x (a part standing at x itself not counted).
struct AlongX {
  double s, R, bp, web, flange, lips;  // web, lips: areas; flange: area per unit of x

  // A quarter arc of radius R from angle 0 (x = x0) to θ, taken on x = x0 + R·(1 − cos φ).
  void Arc(double x0, double x, double& area, double& moment) const {
    const double u = std::clamp((x - x0) / R, 0.0, 1.0);
    const double theta = std::acos(1 - u);
    area += 2 * s * R * theta;
    moment += 2 * s * R * (x0 * theta + R * (theta - std::sin(theta)));
  }
  // The lip-side arcs mirror the web-side ones about their middle: what lies left of x there is
  // the whole arc less what lies right of x, taken on the mirrored coordinate.
  void Left(double x, double& area, double& moment) const {
    area = 0, moment = 0;
    if (x > 0) area += web;
    Arc(0, x, area, moment);
    const double f = std::clamp(x - R, 0.0, bp - 2 * R);
    area += flange * f;
    moment += flange * f * (R + f / 2);
    double aWhole = 0, mWhole = 0, aRight = 0, mRight = 0;
    Arc(0, R, aWhole, mWhole);
    Arc(0, bp - x, aRight, mRight);  // the part right of x, mirrored about b′
    const double aLeft = aWhole - aRight;
    area += aLeft;
    moment += bp * aLeft - (mWhole - mRight);
    if (x > bp) area += lips, moment += lips * bp;
  }
};

}  // namespace

std::span<const LipSize> LipChannelSizes() {
  static const std::vector<LipSize> sizes = [] {
    std::vector<LipSize> out;
    for (const LipRow& r : kLipChannels) out.push_back({r.H, r.B, r.C, r.t});
    out.insert(out.end(), std::begin(kMoreLipChannels), std::end(kMoreLipChannels));
    return out;
  }();
  return sizes;
}

bool HasLipChannel(double H, double B, double C, double t) {
  const LipSize wanted{H, B, C, t};
  for (const LipSize& s : LipChannelSizes())
    if (s == wanted) return true;
  return false;
}

std::optional<RLipChannel> LipChannelRow(int code) {
  if (code < kFirstLipChannelCode || code > kLastLipChannelCode) return std::nullopt;
  const LipRow& r = kLipChannels[code - kFirstLipChannelCode];
  return RLipChannel{r.H, r.B, r.C, r.t, r.Wg, r.A, 0, r.cy, r.Ix, r.Iy, r.ix, r.iy, r.Zx, r.Zy, r.sx, 0};
}

LipPlastic LipChannelPlastic(double H, double B, double C, double t) {
  const double h = H / 10, b = B / 10, c = C / 10, s = t / 10;
  const double R = 2 * s;
  const double La = std::numbers::pi * R / 2;  // one quarter arc's length
  const double e = kArcOffset * R;
  const double hp = h - s, bp = b - s, cp = c - s / 2;  // centreline lengths of web, flange, lip
  LipPlastic p;
  // About the axis of symmetry: the straight web, the two lips, the two straight flanges and the
  // four arcs.
  p.Zpx = (hp - 2 * R) * (hp - 2 * R) * s / 4 + (cp - R) * s * (hp - cp - R) + (bp - 2 * R) * s * hp +
          2 * La * s * (hp - 2 * e);
  // About the axis parallel to the web that halves the area (x = xp):
  //   Zpy = Σ |x − xp|·dA = (M − 2·M(xp)) − xp·(A − 2·A(xp)),
  // where A(x) and M(x) are the area and first moment left of x; xp where A(x) reaches half the
  // area (at the web when the web alone outweighs the rest).
  const AlongX m{s, R, bp, (hp - 2 * R) * s, 2 * s, 2 * (cp - R) * s};
  double total = 0, moment = 0;
  m.Left(bp * 2 + 1, total, moment);
  double lo = 0, hi = bp * 2 + 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    double a = 0, mm = 0;
    m.Left(mid, a, mm);
    (a <= total / 2 ? lo : hi) = mid;
  }
  double aLeft = 0, mLeft = 0;
  m.Left(lo, aLeft, mLeft);
  p.Zpy = (moment - 2 * mLeft) - lo * (total - 2 * aLeft);
  return p;
}

std::optional<QStringList> ShowLipChannel(int code) {
  const std::optional<RLipChannel> row = LipChannelRow(code);
  if (!row) return std::nullopt;
  const RLipChannel& r = *row;
  const double radius = 2 * r.t, Wn = 9.8 * r.Wg;
  const LipPlastic p = LipChannelPlastic(r.H, r.B, r.C, r.t);
  QStringList l;
  l << Format(QStringLiteral("C-%g×%g×%g×%g"), {r.H, r.B, r.C, r.t}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[H2]:%g ;[t]:%g ;[r]:%g"), {r.H, r.B, r.C, r.t, radius});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {r.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-8g"), {r.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-8g;[Iy]:%-8g"), {r.Ix, r.Iy});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-8g;[Zy]:%-8g"), {r.Zx, r.Zy});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-8g;[iy]:%-8g"), {r.ix, r.iy});
  l << Format(QStringLiteral("重心(cm)             [cx]:%-8g;[cy]:%-8g"), {r.cx, r.cy});
  l << Format(QStringLiteral("せん断中心(cm)　     [sx]:%-8g;[sy]:%-8g"), {r.sx, r.sy});
  l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-7.1f;[Zpy]:%-8.1f"), {p.Zpx, p.Zpy});
  return l;
}

}  // namespace kelvo
