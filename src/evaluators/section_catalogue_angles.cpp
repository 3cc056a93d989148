// The angle tables, the equal angle's plastic modulus and the listings.
#include "evaluators/section_catalogue_angles.h"

#include "platform/format.h"

#include <iterator>

namespace kelvo {
namespace {

struct EqualRow {
  double H, B, t, r1, r2, A, Wg, I, Iu, Iv, Z, i, iu, iv, c;
};

// Codes 550..591. A = (t·(H + B − t) + (1 − π/4)·(r1² − 2·r2²))/100 to four significant figures;
// the others are those of the section with its root fillet and its two tip roundings, to three
// (I and Z about a leg's axis, u and v the principal axes, c the centroid from a leg's back),
// Wg = 0.785·A.
constexpr EqualRow kEqualAngles[] = {
    {20, 20, 3, 4, 2, 1.127, 0.885, 0.388, 0.613, 0.163, 0.276, 0.587, 0.737, 0.38, 0.595},
    {25, 25, 3, 4, 2, 1.427, 1.12, 0.797, 1.26, 0.332, 0.448, 0.747, 0.94, 0.482, 0.719},
    {30, 30, 3, 4, 2, 1.727, 1.36, 1.42, 2.26, 0.59, 0.661, 0.908, 1.14, 0.584, 0.844},
    {30, 30, 5, 4, 3, 2.746, 2.16, 2.14, 3.37, 0.901, 1.03, 0.882, 1.11, 0.573, 0.917},
    {40, 40, 3, 4.5, 2, 2.336, 1.83, 3.53, 5.6, 1.46, 1.21, 1.23, 1.55, 0.79, 1.09},
    {40, 40, 5, 4.5, 3, 3.755, 2.95, 5.42, 8.59, 2.25, 1.91, 1.2, 1.51, 0.773, 1.17},
    {45, 45, 4, 6.5, 3, 3.492, 2.74, 6.5, 10.3, 2.7, 2, 1.36, 1.72, 0.88, 1.24},
    {45, 45, 5, 6.5, 3, 4.302, 3.38, 7.91, 12.5, 3.29, 2.46, 1.36, 1.71, 0.874, 1.28},
    {50, 50, 4, 6.5, 3, 3.892, 3.06, 9.06, 14.4, 3.76, 2.49, 1.53, 1.92, 0.982, 1.37},
    {50, 50, 5, 6.5, 3, 4.802, 3.77, 11, 17.5, 4.58, 3.08, 1.52, 1.91, 0.976, 1.41},
    {50, 50, 6, 6.5, 4.5, 5.644, 4.43, 12.6, 20, 5.22, 3.54, 1.5, 1.88, 0.962, 1.44},
    {60, 60, 4, 6.5, 3, 4.692, 3.68, 16, 25.4, 6.62, 3.66, 1.85, 2.33, 1.19, 1.61},
    {60, 60, 5, 6.5, 3, 5.802, 4.55, 19.6, 31.2, 8.09, 4.52, 1.84, 2.32, 1.18, 1.66},
    {65, 65, 5, 8.5, 3, 6.366, 5, 25.3, 40.1, 10.5, 5.35, 1.99, 2.51, 1.28, 1.77},
    {65, 65, 6, 8.5, 4, 7.526, 5.91, 29.4, 46.6, 12.2, 6.26, 1.98, 2.49, 1.27, 1.81},
    {65, 65, 8, 8.5, 6, 9.761, 7.66, 36.8, 58.3, 15.2, 7.95, 1.94, 2.44, 1.25, 1.88},
    {70, 70, 6, 8.5, 4, 8.126, 6.38, 37.1, 58.9, 15.3, 7.32, 2.14, 2.69, 1.37, 1.93},
    {75, 75, 6, 8.5, 4, 8.727, 6.85, 46.1, 73.2, 19, 8.47, 2.3, 2.9, 1.48, 2.06},
    {75, 75, 9, 8.5, 6, 12.69, 9.96, 64.4, 102, 26.6, 12.1, 2.25, 2.84, 1.45, 2.17},
    {75, 75, 12, 8.5, 6, 16.56, 13, 81.9, 129, 34.5, 15.7, 2.22, 2.79, 1.44, 2.29},
    {80, 80, 6, 8.5, 4, 9.326, 7.32, 56.4, 89.6, 23.2, 9.7, 2.46, 3.1, 1.58, 2.18},
    {90, 90, 6, 10, 5, 10.55, 8.28, 80.7, 128, 33.4, 12.3, 2.77, 3.48, 1.78, 2.42},
    {90, 90, 7, 10, 5, 12.22, 9.59, 93, 148, 38.3, 14.2, 2.76, 3.48, 1.77, 2.46},
    {90, 90, 10, 10, 7, 17, 13.3, 125, 199, 51.6, 19.5, 2.71, 3.42, 1.74, 2.57},
    {90, 90, 13, 10, 7, 21.71, 17, 156, 248, 65.3, 24.8, 2.68, 3.38, 1.73, 2.69},
    {100, 100, 7, 10, 5, 13.62, 10.7, 129, 205, 53.2, 17.7, 3.08, 3.88, 1.98, 2.71},
    {100, 100, 10, 10, 7, 19, 14.9, 175, 278, 72, 24.4, 3.04, 3.83, 1.95, 2.82},
    {100, 100, 13, 10, 7, 24.31, 19.1, 219, 348, 91, 31.1, 3, 3.78, 1.93, 2.94},
    {120, 120, 8, 12, 5, 18.76, 14.7, 258, 410, 106, 29.5, 3.71, 4.67, 2.38, 3.24},
    {130, 130, 9, 12, 6, 22.74, 17.9, 366, 582, 150, 38.7, 4.01, 5.06, 2.57, 3.53},
    {130, 130, 12, 12, 8.5, 29.76, 23.4, 467, 743, 192, 49.9, 3.96, 5, 2.54, 3.64},
    {130, 130, 15, 12, 8.5, 36.75, 28.8, 568, 902, 234, 61.5, 3.93, 4.95, 2.52, 3.76},
    {150, 150, 12, 14, 7, 34.77, 27.3, 740, 1180, 304, 68.1, 4.61, 5.82, 2.96, 4.14},
    {150, 150, 15, 14, 10, 42.74, 33.6, 888, 1410, 365, 82.6, 4.56, 5.75, 2.92, 4.24},
    {150, 150, 19, 14, 10, 53.38, 41.9, 1090, 1730, 451, 103, 4.52, 5.69, 2.91, 4.4},
    {175, 175, 12, 15, 11, 40.52, 31.8, 1170, 1860, 479, 91.7, 5.38, 6.78, 3.44, 4.73},
    {175, 175, 15, 15, 11, 50.21, 39.4, 1440, 2290, 588, 114, 5.35, 6.75, 3.42, 4.85},
    {200, 200, 15, 17, 12, 57.75, 45.3, 2180, 3470, 891, 150, 6.14, 7.75, 3.93, 5.46},
    {200, 200, 20, 17, 12, 76, 59.7, 2820, 4490, 1160, 197, 6.09, 7.68, 3.9, 5.67},
    {200, 200, 25, 17, 12, 93.75, 73.6, 3420, 5420, 1410, 242, 6.04, 7.61, 3.88, 5.86},
    {250, 250, 25, 24, 12, 119.4, 93.7, 6950, 11000, 2860, 388, 7.63, 9.62, 4.89, 7.1},
    {250, 250, 35, 24, 18, 162.6, 128, 9110, 14400, 3790, 519, 7.49, 9.42, 4.83, 7.45},
};
static_assert(std::size(kEqualAngles) == kLastEqualAngleCode - kFirstEqualAngleCode + 1);

struct UnequalRow {
  double H, B, t, r1, r2, A, Wg, Ix, Iy, Iu, Iv, Zx, Zy, ix, iy, iu, iv, cx, cy;
};

constexpr UnequalRow kUnequalAngles[] = {
    {90, 75, 9, 8.5, 6, 14.04, 11, 109, 68.1, 143, 34.1, 17.4, 12.4, 2.78, 2.2, 3.19, 1.56, 2.75, 2},
    {100, 75, 7, 10, 5, 11.87, 9.32, 118, 56.9, 144, 30.8, 17, 10, 3.15, 2.19, 3.49, 1.61, 3.06, 1.83},
    {100, 75, 10, 10, 7, 16.5, 13, 159, 76.1, 194, 41.3, 23.3, 13.7, 3.11, 2.15, 3.43, 1.58, 3.17, 1.94},
    {125, 75, 7, 10, 5, 13.62, 10.7, 219, 60.4, 243, 36.4, 26.1, 10.3, 4.01, 2.11, 4.23, 1.65, 4.1, 1.64},
    {125, 75, 10, 10, 7, 19, 14.9, 299, 80.8, 330, 49, 36.1, 14.1, 3.96, 2.06, 4.17, 1.61, 4.22, 1.75},
    {125, 75, 13, 10, 7, 24.31, 19.1, 376, 101, 415, 61.9, 46.1, 17.9, 3.93, 2.04, 4.13, 1.6, 4.35, 1.87},
    {125, 90, 10, 10, 7, 20.5, 16.1, 318, 138, 380, 76.2, 37.2, 20.3, 3.94, 2.59, 4.3, 1.93, 3.95, 2.22},
    {125, 90, 13, 10, 7, 26.26, 20.6, 401, 173, 477, 96.3, 47.5, 25.9, 3.91, 2.57, 4.26, 1.91, 4.07, 2.34},
    {150, 90, 9, 12, 6, 20.94, 16.4, 485, 133, 537, 80.4, 48.2, 19, 4.81, 2.52, 5.06, 1.96, 4.95, 1.99},
    {150, 90, 12, 12, 8.5, 27.36, 21.5, 619, 167, 685, 102, 62.3, 24.3, 4.76, 2.47, 5, 1.93, 5.07, 2.1},
    {150, 100, 9, 12, 6, 21.84, 17.1, 502, 181, 579, 104, 49.1, 23.5, 4.79, 2.88, 5.15, 2.18, 4.76, 2.3},
    {150, 100, 12, 12, 8.5, 28.56, 22.4, 642, 228, 738, 132, 63.4, 30.1, 4.74, 2.83, 5.09, 2.15, 4.88, 2.41},
    {150, 100, 15, 12, 8.5, 35.25, 27.7, 782, 276, 897, 161, 78.2, 37, 4.71, 2.8, 5.04, 2.14, 5, 2.53},
};
static_assert(std::size(kUnequalAngles) == kLastUnequalAngleCode - kFirstUnequalAngleCode + 1);

constexpr double kFilletArea = 0.2146018366025517;       // 1 − π/4: a fillet's area per ρ²
constexpr double kFilletCentroid = 0.22336793894575205;  // (10 − 3π)/(12 − 3π): its centroid per ρ

}  // namespace

std::optional<AngleSize> FindAngle(double H, double B, double t) {
  for (const EqualRow& r : kEqualAngles)
    if (r.H == H && r.B == B && r.t == t) return AngleSize{r.H, r.B, r.t, r.r1, r.r2};
  for (const UnequalRow& r : kUnequalAngles)
    if (r.H == H && r.B == B && r.t == t) return AngleSize{r.H, r.B, r.t, r.r1, r.r2};
  return std::nullopt;
}

double EqualAngleZp(double H, double B, double t_, double r1, double r2, double* ypOut) {
  const double h = H / 10, b = B / 10, t = t_ / 10, p1 = r1 / 10, p2 = r2 / 10;
  const double a1 = kFilletArea * p1 * p1, e1 = kFilletCentroid * p1;  // the root fillet, added
  const double a2 = kFilletArea * p2 * p2, e2 = kFilletCentroid * p2;  // the tip rounding, removed
  // The equal-area axis lies within the thickness of the leg B for every tabled size.
  const double yp = ((h + b - t) * t + a1 - a2) / (2 * b);
  if (ypOut) *ypOut = yp;
  return b * yp * yp / 2 + b * (t - yp) * (t - yp) / 2 + (h - t) * t * (h + t - 2 * yp) / 2 + a1 * (t + e1 - yp) -
         a2 * (h - e2 - yp);
}

std::optional<QStringList> ShowEqualAngle(int code) {
  if (code < kFirstEqualAngleCode || code > kLastEqualAngleCode) return std::nullopt;
  const EqualRow& r = kEqualAngles[code - kFirstEqualAngleCode];
  const double Wn = 9.8 * r.Wg, Zp = EqualAngleZp(r.H, r.B, r.t, r.r1, r.r2);
  QStringList l;
  l << Format(QStringLiteral("L-%g×%g×%g"), {r.H, r.B, r.t}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[t]:%g  ;[r1]:%g;[r2]:%g"), {r.H, r.B, r.t, r.r1, r.r2});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {r.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)        [A]:%-6g"), {r.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4) [I]:%-6g;max[Iu]:%-6g;min[Iv]:%-6g"), {r.I, r.Iu, r.Iv});
  l << Format(QStringLiteral("断面係数(cm3)      [Z]:%-6g"), {r.Z});
  l << Format(QStringLiteral("断面二次半径(cm)   [i]:%-6g;max[iu]:%-6g;min[iv]:%-6g"), {r.i, r.iu, r.iv});
  l << Format(QStringLiteral("重心(cm)          [cx]:%-6g;[cy]:%-6g"), {r.c, r.c});
  l << Format(QStringLiteral("塑性断面係数(cm3) [Zp]:%-6.2f"), {Zp});
  return l;
}

std::optional<QStringList> ShowUnequalAngle(int code) {
  if (code < kFirstUnequalAngleCode || code > kLastUnequalAngleCode) return std::nullopt;
  const UnequalRow& r = kUnequalAngles[code - kFirstUnequalAngleCode];
  const double Wn = 9.8 * r.Wg;
  QStringList l;
  l << Format(QStringLiteral("L-%g×%g×%g"), {r.H, r.B, r.t}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[t]:%g  ;[r1]:%g;[r2]:%g"), {r.H, r.B, r.t, r.r1, r.r2});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {r.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-8g"), {r.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-8g;[Iy]:%-8g"), {r.Ix, r.Iy});
  l << Format(QStringLiteral("                     max[Iu]:%-5g;min[Iv]:%-8g"), {r.Iu, r.Iv});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-8g;[Zy]:%-8g"), {r.Zx, r.Zy});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-8g;[iy]:%-8g"), {r.ix, r.iy});
  l << Format(QStringLiteral("                     max[iu]:%-5g;min[iv]:%-8g"), {r.iu, r.iv});
  l << Format(QStringLiteral("重心(cm)             [cx]:%-8g;[cy]:%-8g"), {r.cx, r.cy});
  return l;
}

}  // namespace kelvo
