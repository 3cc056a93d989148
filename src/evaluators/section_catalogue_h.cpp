// The H formulas, the built-up H and the I-beam table.
#include "evaluators/section_catalogue_h.h"

#include "evaluators/section_catalogue.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kelvo {
namespace {

// One fillet is the corner square r² less a quarter circle, r²(1 − π/4). With r = 1.3 cm the four
// together add 0.8584·1.69 ≈ 1.45 cm². The literals 0.4292, 0.2234 and 0.4467 in the formulas
// below belong with it: half of K, the fillet centroid's distance from its straight sides per r,
// and twice that distance.
constexpr double K = 0.8584073464102068;  // 4 − π: the area of the four fillets per r²

// Sizes are in mm, section values in cm units and Wg in kg/m. Rows are filled positionally, so the
// fields must keep this order. Buckling takes A and Iy straight from here, while the listing
// prints the other tabulated values as they stand.
struct IBeamRow {
  double H, B, tw, tf, r1, r2, A, Ix, Iy, Zx, Zy, ix, iy, Wg;
};

// The row position is the code minus kFirstIBeamCode, so inserting or reordering rows would
// renumber the sections after them.
constexpr IBeamRow kIBeams[] = {
    {100, 75, 5, 8, 7, 3.5, 16.43, 281, 47.3, 56.2, 12.6, 4.14, 1.7, 12.9},
    {125, 75, 5.5, 9.5, 9, 4.5, 20.45, 538, 57.5, 86, 15.3, 5.13, 1.68, 16.1},
    {150, 75, 5.5, 9.5, 9, 4.5, 21.83, 819, 57.5, 109, 15.3, 6.12, 1.62, 17.1},
    {150, 125, 8.5, 14, 13, 6.5, 46.15, 1760, 385, 235, 61.6, 6.18, 2.89, 36.2},
    {180, 100, 6, 10, 10, 5, 30.06, 1670, 138, 186, 27.5, 7.45, 2.14, 23.6},
    {200, 100, 7, 10, 10, 5, 33.06, 2170, 138, 217, 27.7, 8.11, 2.05, 26},
    {200, 150, 9, 16, 15, 7.5, 64.16, 4460, 753, 446, 100, 8.34, 3.43, 50.4},
    {250, 125, 7.5, 12.5, 12, 6, 48.79, 5180, 337, 414, 53.9, 10.3, 2.63, 38.3},
    {250, 125, 10, 19, 21, 10.5, 70.73, 7310, 538, 585, 86, 10.2, 2.76, 55.5},
    {300, 150, 8, 13, 12, 6, 61.58, 9480, 588, 632, 78.4, 12.4, 3.09, 48.3},
    {300, 150, 10, 18.5, 19, 9.5, 83.47, 12700, 886, 849, 118, 12.3, 3.26, 65.5},
    {300, 150, 11.5, 22, 23, 11.5, 97.88, 14700, 1080, 978, 143, 12.2, 3.32, 76.8},
    {350, 150, 9, 15, 13, 6.5, 74.58, 15200, 702, 870, 93.5, 14.3, 3.07, 58.5},
    {350, 150, 12, 24, 25, 12.5, 111.1, 22400, 1180, 1280, 158, 14.2, 3.26, 87.2},
    {400, 150, 10, 18, 17, 8.5, 91.73, 24100, 864, 1200, 115, 16.2, 3.07, 72},
    {400, 150, 12.5, 25, 27, 13.5, 122.1, 31700, 1240, 1580, 165, 16.1, 3.18, 95.8},
    {450, 175, 11, 20, 19, 9.5, 116.8, 39200, 1510, 1740, 173, 18.3, 3.6, 91.7},
    {450, 175, 13, 26, 27, 13.5, 146.1, 48800, 2020, 2170, 231, 18.3, 3.72, 115},
    {600, 190, 13, 25, 25, 12.5, 169.4, 98400, 2460, 3280, 259, 24.1, 3.81, 133},
    {600, 190, 16, 35, 38, 19, 224.5, 130000, 3540, 4330, 373, 24.1, 3.97, 176},
};

// The one table of CT sections: H (depth of the tee), B, tw, tf, r (mm); A (cm²); Ix, Iy (cm⁴);
// Zx, Zy (cm³); ix, iy (cm); cx, the centroid's distance from the flange's outer face (cm); Wg
// (kg/m). Each tee is half of a rolled H of the H table (JIS G 3192) with that H's fillet radius,
// except CT-122×252×11×11, whose H-244×252 the H table does not hold (fillet 13, as its
// neighbours'). The values are those of the tee's geometry with its two fillets, A to four
// significant figures and the rest to three, Zx to the tip of the web, Zy to the flange's edge,
// Wg = 0.785·A. The catalogue lists the first rows as codes 720..771; the member figures offer
// the last ones too.
struct CTRow {
  // The sizes t.H to t.tf also serve as the search key of FindCT, so they are kept in mm exactly
  // as the designation writes them.
  double H, B, tw, tf, r, A, Ix, Iy, Zx, Zy, ix, iy, cx, Wg;
};
// ShowCTSection reaches the rows by position, whereas CTSizes and FindCT walk the whole table.
// Rows that have no code must therefore stay at the end, behind the coded ones.
constexpr CTRow kCTs[] = {
    {50, 50, 5, 7, 8, 5.925, 11.8, 7.39, 3.18, 2.96, 1.41, 1.12, 1.28, 4.65},
    {50, 100, 6, 8, 8, 10.79, 16.1, 66.8, 4.03, 13.4, 1.22, 2.49, 0.998, 8.47},
    {62.5, 60, 6, 8, 8, 8.345, 27.5, 14.6, 5.96, 4.86, 1.81, 1.32, 1.64, 6.55},
    {62.5, 125, 6.5, 9, 8, 15, 35, 147, 6.91, 23.5, 1.53, 3.13, 1.19, 11.8},
    {75, 75, 5, 7, 8, 8.925, 42.6, 24.7, 7.46, 6.6, 2.18, 1.66, 1.79, 7.01},
    {74, 100, 6, 9, 8, 13.17, 51.7, 75.2, 8.84, 15, 1.98, 2.39, 1.56, 10.3},
    {75, 150, 7, 10, 8, 19.82, 66.4, 282, 10.8, 37.5, 1.83, 3.77, 1.37, 15.6},
    {87.5, 90, 5, 8, 8, 11.45, 70.6, 48.7, 10.4, 10.8, 2.48, 2.06, 1.93, 8.99},
    {87.5, 175, 7.5, 11, 13, 25.71, 115, 492, 15.9, 56.2, 2.11, 4.37, 1.55, 20.2},
    {99, 99, 4.5, 7, 8, 11.34, 93.5, 56.7, 12.1, 11.5, 2.87, 2.24, 2.17, 8.9},
    {100, 100, 5.5, 8, 8, 13.33, 114, 66.9, 14.8, 13.4, 2.93, 2.24, 2.31, 10.5},
    {97, 150, 6, 9, 8, 19.05, 124, 253, 15.8, 33.8, 2.56, 3.65, 1.8, 15},
    {100, 200, 8, 12, 13, 31.77, 184, 801, 22.3, 80.1, 2.41, 5.02, 1.73, 24.9},
    {124, 124, 5, 8, 8, 15.99, 207, 127, 21.3, 20.5, 3.6, 2.82, 2.66, 12.6},
    {125, 125, 6, 9, 8, 18.48, 248, 147, 25.6, 23.5, 3.66, 2.82, 2.81, 14.5},
    {122, 175, 7, 11, 13, 27.75, 288, 492, 29.1, 56.2, 3.22, 4.21, 2.28, 21.8},
    {125, 250, 9, 14, 13, 45.72, 412, 1820, 39.5, 146, 3, 6.32, 2.08, 35.9},
    {149, 149, 5.5, 8, 13, 20.4, 393, 221, 33.8, 29.7, 4.39, 3.29, 3.26, 16},
    {150, 150, 6.5, 9, 13, 23.39, 464, 254, 40, 33.8, 4.45, 3.29, 3.41, 18.4},
    {147, 200, 8, 12, 13, 35.53, 571, 801, 48.2, 80.1, 4.01, 4.75, 2.85, 27.9},
    {150, 300, 10, 15, 13, 59.23, 798, 3380, 63.7, 225, 3.67, 7.55, 2.47, 46.5},
    {173, 174, 6, 9, 13, 26.23, 679, 396, 50, 45.5, 5.09, 3.88, 3.72, 20.6},
    {175, 175, 7, 11, 13, 31.46, 814, 492, 59.3, 56.2, 5.09, 3.96, 3.76, 24.7},
    {170, 250, 9, 14, 13, 49.77, 1020, 1820, 73.2, 146, 4.52, 6.05, 3.11, 39.1},
    {175, 350, 12, 19, 13, 85.95, 1520, 6790, 104, 388, 4.2, 8.89, 2.87, 67.5},
    {198, 199, 7, 11, 13, 35.71, 1190, 723, 76.4, 72.7, 5.78, 4.5, 4.2, 28},
    {200, 200, 8, 13, 13, 41.69, 1390, 868, 88.6, 86.8, 5.78, 4.56, 4.26, 32.7},
    {195, 300, 10, 16, 13, 66.63, 1730, 3600, 108, 240, 5.09, 7.35, 3.43, 52.3},
    {200, 400, 13, 21, 22, 109.3, 2480, 11200, 147, 560, 4.76, 10.1, 3.21, 85.8},
    {207, 405, 18, 28, 22, 147.7, 3620, 15500, 213, 766, 4.95, 10.2, 3.68, 116},
    {214, 407, 20, 35, 22, 180.3, 4380, 19700, 250, 967, 4.93, 10.4, 3.9, 142},
    {229, 417, 30, 50, 22, 264.3, 7470, 30300, 414, 1450, 5.32, 10.7, 4.85, 207},
    {249, 432, 45, 70, 22, 385, 13200, 47200, 706, 2180, 5.87, 11.1, 6.13, 302},
    {223, 199, 8, 12, 13, 41.49, 1870, 789, 109, 79.3, 6.71, 4.36, 5.15, 32.6},
    {225, 200, 9, 14, 13, 47.72, 2150, 935, 124, 93.5, 6.71, 4.43, 5.19, 37.5},
    {220, 300, 11, 18, 13, 76.95, 2680, 4050, 150, 270, 5.9, 7.26, 4.09, 60.4},
    {248, 199, 9, 14, 13, 49.65, 2820, 921, 150, 92.6, 7.54, 4.31, 5.97, 39},
    {250, 200, 10, 16, 13, 56.13, 3200, 1070, 169, 107, 7.55, 4.36, 6.03, 44.1},
    {241, 300, 11, 15, 13, 70.59, 3400, 3380, 178, 225, 6.94, 6.92, 5, 55.4},
    {244, 300, 11, 18, 13, 79.59, 3610, 4050, 184, 270, 6.74, 7.14, 4.72, 62.5},
    {298, 199, 10, 15, 13, 58.88, 5150, 988, 235, 99.3, 9.35, 4.1, 7.92, 46.2},
    {300, 200, 11, 17, 13, 65.86, 5770, 1140, 262, 114, 9.36, 4.16, 7.95, 51.7},
    {291, 300, 12, 17, 13, 84.61, 6320, 3830, 280, 255, 8.64, 6.73, 6.51, 66.4},
    {294, 300, 12, 20, 13, 93.61, 6680, 4500, 288, 300, 8.45, 6.94, 6.17, 73.5},
    {297, 302, 14, 23, 13, 108.5, 7890, 5290, 339, 350, 8.53, 6.98, 6.41, 85.2},
    {346, 300, 13, 20, 18, 103.8, 11300, 4510, 424, 301, 10.4, 6.59, 8.08, 81.5},
    {350, 300, 13, 24, 18, 115.8, 12000, 5410, 438, 361, 10.2, 6.83, 7.63, 90.9},
    {396, 300, 14, 22, 18, 119.8, 17600, 4960, 592, 331, 12.1, 6.44, 9.77, 94},
    {400, 300, 14, 26, 18, 131.8, 18700, 5860, 610, 391, 11.9, 6.67, 9.27, 103},
    {445, 299, 15, 23, 18, 133.5, 25900, 5140, 789, 344, 13.9, 6.2, 11.7, 105},
    {450, 300, 16, 28, 18, 152.9, 29100, 6320, 865, 421, 13.8, 6.43, 11.4, 120},
    {456, 302, 18, 34, 18, 180, 34100, 7830, 997, 518, 13.8, 6.59, 11.3, 141},
    // Not in the catalogue's tree.
    {100, 204, 12, 12, 13, 35.77, 256, 851, 32.4, 83.4, 2.67, 4.88, 2.09, 28.1},
    {122, 252, 11, 11, 13, 40.66, 444, 1470, 45.3, 117, 3.31, 6.01, 2.4, 31.9},
    {125, 255, 14, 14, 13, 51.97, 589, 1940, 59.4, 152, 3.37, 6.11, 2.58, 40.8},
    {147, 302, 12, 12, 13, 53.17, 857, 2760, 72.3, 183, 4.01, 7.2, 2.85, 41.7},
    {150, 305, 15, 15, 13, 66.73, 1110, 3550, 92.5, 233, 4.07, 7.3, 3.04, 52.4},
};
// The 5 counts the uncoded rows at the end. With codes 720..771 that makes 52 + 5 = 57 rows, so a
// row added to either part stops the build until the constants or this count agree.
static_assert(std::size(kCTs) == kLastCTCode - kFirstCTCode + 1 + 5);

// Rolled H, codes 1..62: H, B, tw, tf (the numbers of each designation).
constexpr double kRolledH[][4] = {
    // narrow flanges, from 1
    {100, 50, 5, 7}, {125, 60, 6, 8}, {150, 75, 5, 7}, {175, 90, 5, 8}, {198, 99, 4.5, 7}, {200, 100, 5.5, 8},
    {248, 124, 5, 8}, {250, 125, 6, 9}, {298, 149, 5.5, 8}, {300, 150, 6.5, 9}, {346, 174, 6, 9}, {350, 175, 7, 11},
    {396, 199, 7, 11}, {400, 200, 8, 13}, {446, 199, 8, 12}, {450, 200, 9, 14}, {496, 199, 9, 14}, {500, 200, 10, 16},
    {506, 201, 11, 19}, {596, 199, 10, 15}, {600, 200, 11, 17}, {606, 201, 12, 20},
    // medium flanges, from 23
    {148, 100, 6, 9}, {194, 150, 6, 9}, {244, 175, 7, 11}, {294, 200, 8, 12}, {340, 250, 9, 14}, {390, 300, 10, 16},
    {440, 300, 11, 18}, {482, 300, 11, 15}, {488, 300, 11, 18}, {582, 300, 12, 17}, {588, 300, 12, 20},
    {594, 302, 14, 23}, {692, 300, 13, 20}, {700, 300, 13, 24}, {792, 300, 14, 22}, {800, 300, 14, 26},
    {890, 299, 15, 23}, {900, 300, 16, 28}, {912, 302, 18, 34},
    // wide flanges, from 42
    {100, 100, 6, 8}, {125, 125, 6.5, 9}, {150, 150, 7, 10}, {175, 175, 7.5, 11}, {200, 200, 8, 12},
    {200, 204, 12, 12}, {250, 250, 9, 14}, {250, 255, 14, 14}, {294, 302, 12, 12}, {300, 300, 10, 15},
    {300, 305, 15, 15}, {344, 348, 10, 16}, {350, 350, 12, 19}, {388, 402, 15, 15}, {394, 398, 11, 18},
    {400, 400, 13, 21}, {400, 408, 21, 21}, {414, 405, 18, 28}, {428, 407, 20, 35}, {458, 417, 30, 50},
    {498, 432, 45, 70},
};
// The same 62 bounds ShowHSection and RolledHDimensions. The assertion catches a changed count but
// not a changed order, and RolledFillet and RolledZe also select by code, so moving a row would
// give it another section's fillet and Ze.
static_assert(std::size(kRolledH) == 62);

// The fillet radius of a rolled H by its code.
double RolledFillet(int code) {
  // The groups follow the code, not the size, and the caller must already have limited it to
  // 1..62, since the first and third tests are open-ended. The final 13 covers what is left:
  // 9..22, 25..34 and 45..54.
  if (code <= 8 || code == 23 || code == 24 || (code >= 42 && code <= 44)) return 8;
  if (code >= 35 && code <= 41) return 18;
  if (code >= 55) return 22;
  return 13;
}

// The catalogue's third section modulus by code; 0 where it gives none.
double RolledZe(int code) {
  // A sparse list searched from the start. A code without an entry, such as 19, yields 0, and the
  // Ze column then shows that 0.
  static const std::pair<int, double> kZe[] = {
      {7, 216},   {8, 247},   {9, 339},   {10, 385},  {11, 524},  {12, 634},  {13, 843},  {14, 989},
      {15, 1070}, {16, 1240}, {17, 1401}, {18, 1593}, {20, 1925}, {21, 2168}, {26, 629},  {27, 1076},
      {28, 1549}, {29, 1989}, {30, 1965}, {31, 2271}, {32, 2783}, {33, 3145}, {35, 4001}, {36, 4588},
      {37, 5098}, {38, 5755}, {39, 6262}, {40, 7311}};
  for (const auto& [c, ze] : kZe)
    if (c == code) return ze;
  return 0;
}

// Light H, codes 65..95: H, B, tw, tf.
constexpr double kLightH[][4] = {
    {100, 100, 3.2, 4.5}, {100, 100, 4, 9},     {150, 75, 3.2, 4.5},  {150, 100, 2.3, 3.2}, {150, 100, 3.2, 3.2},
    {150, 100, 3.2, 4.5}, {150, 100, 3.2, 6},   {150, 150, 3.2, 4.5}, {150, 150, 4.5, 6},   {175, 90, 3.2, 4.5},
    {175, 100, 4.5, 6},   {175, 100, 4.5, 9},   {175, 125, 3.2, 4.5}, {175, 125, 3.2, 6},   {200, 100, 3.2, 3.2},
    {200, 100, 3.2, 4.5}, {200, 100, 3.2, 6},   {200, 200, 6, 9},     {250, 100, 3.2, 4.5}, {250, 100, 3.2, 6},
    {250, 100, 4.5, 4.5}, {250, 100, 4.5, 6},   {250, 100, 4.5, 9},   {250, 100, 6, 9},     {250, 125, 3.2, 4.5},
    {250, 125, 3.2, 6},   {250, 125, 4.5, 6},   {250, 125, 4.5, 9},   {250, 125, 6, 9},     {300, 150, 3.2, 4.5},
    {300, 150, 4.5, 6},
};
// Codes 65..95 are 31 sections. ShowLightH indexes this table by code, so the count must match the
// code range.
static_assert(std::size(kLightH) == 31);

using Ld = long double;

// The plastic moduli, the lateral-buckling radius and ratio and the shear areas, which the
// I-beam computes from its table's A and Iy as the built-up H does from its own.
bool Buckling(Ld H, Ld B, Ld tw, Ld tf, Ld r, Ld A, Ld Iy, HProperties& p) {
  // The plastic modulus sums each area times its distance from the axis: web, flanges, then the
  // four fillets, whose centroids lie 0.2234·r inside the flanges' inner faces. Lengths must be in
  // cm.
  p.Zpx = static_cast<double>((H - 2 * tf) * (H - 2 * tf) * tw / 4 + B * tf * (H - tf) +
                              0.4292L * r * r * (H - 2 * tf - 0.4467L * r));
  p.Zpy = static_cast<double>(B * B * tf / 2 + tw * tw * (H - 2 * tf) / 4 + 0.4292L * r * r * (0.4467L * r + tw));
  // E and F are the second moment and the area of a tee made of one flange and a sixth of the
  // depth of web. Half the section holds half the web, so a third of H·tw is taken off (1/2 − 1/3
  // = 1/6), and tw³·H/36 does the same for the second moment.
  const Ld E = Iy / 2 - tw * tw * tw * H / 36, F = A / 2 - H * tw / 3;
  // Rejects a zero divisor or a negative value under the root before either is used. Zpx and Zpy
  // are already written at this point, so after a false return p is only partly filled and must
  // not be listed; HFormulas drops it.
  if (F == 0 || E / F < 0 || B == 0 || tf == 0) return false;
  const Ld ib = std::sqrt(E / F);
  p.ib = static_cast<double>(ib);
  // For H-400×200×8×13 with r = 13, E ≈ 867.2 and F ≈ 31.02 give ib ≈ 5.29 cm, and η =
  // 5.29·40/20/1.3 ≈ 8.13. η has no unit, which holds as long as H, B and tf share one with ib.
  p.eta = static_cast<double>(ib * H / B / tf);
  // Shear along the flanges is carried by two rectangles, whose peak stress is 1.5 times the mean,
  // hence the divisor. Ax instead takes the clear web at full area plus the fillets; ShowHSection
  // replaces it with a value that leaves the fillets out.
  p.Ay = static_cast<double>(2 * B * tf / 1.5L);
  p.Ax = static_cast<double>((H - 2 * tf) * tw + K * r * r);
  return true;
}

// Very large sizes can overflow to infinity or produce NaN, and NaN slips through the earlier
// tests because its comparisons with 0 are false. This last check keeps such values out of a
// listing.
bool Finite(const HProperties& p) {
  for (double v : {p.A, p.Ix, p.Iy, p.Zx, p.Zy, p.Zpx, p.Zpy, p.ix, p.iy, p.ib, p.eta, p.Ax, p.Ay, p.Wg, p.Wn})
    if (!std::isfinite(v)) return false;
  return true;
}

// Both branches give the same eight lines in the same order, so a listing has thirteen lines
// whichever is taken. Computed values get fixed decimals; tabulated ones are already rounded, and
// %g prints them without padding zeros. Ze appears in the tabulated branch alone, so zeView has no
// effect when computed is true.
QStringList HLayoutLines(const QString& designation, const QString& sizeLine, const HProperties& p, bool computed,
                         bool zeView, double Ze) {
  QStringList l;
  l << designation << QString() << sizeLine;
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {p.Wg, p.Wn}) << QString();
  if (computed) {
    l << Format(QStringLiteral("断面積(cm2)          [A]:%-10.2f"), {p.A});
    l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10.0f;[Iy]:%-10.0f"), {p.Ix, p.Iy});
    l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10.0f;[Zy]:%-10.0f"), {p.Zx, p.Zy});
    l << Format(QStringLiteral("せん断断面積(cm2)　  [Ax]:%-10.2f;[Ay]:%-10.2f"), {p.Ax, p.Ay});
    l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10.2f;[iy]:%-10.2f"), {p.ix, p.iy});
    l << Format(QStringLiteral("横座屈二次半径(cm)   [ib]:%-10.2f"), {p.ib});
    l << Format(QStringLiteral("                     [η]:%-10.2f"), {p.eta});
    l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9.0f;[Zpy]:%-10.0f"), {p.Zpx, p.Zpy});
  } else {
    l << Format(QStringLiteral("断面積(cm2)          [A]:%-10g"), {p.A});
    l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10g;[Iy]:%-10g"), {p.Ix, p.Iy});
    l << (zeView ? Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10g;[Zy]:%-10g;[Ze]:%-10g"), {p.Zx, p.Zy, Ze})
                 : Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10g;[Zy]:%-10g"), {p.Zx, p.Zy}));
    l << Format(QStringLiteral("せん断断面積(cm2)　  [Ax]:%-10g;[Ay]:%-10g"), {p.Ax, p.Ay});
    l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10g;[iy]:%-10g"), {p.ix, p.iy});
    l << Format(QStringLiteral("横座屈二次半径(cm)   [ib]:%-10g"), {p.ib});
    l << Format(QStringLiteral("                     [η]:%-10g"), {p.eta});
    l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9g;[Zpy]:%-10g"), {p.Zpx, p.Zpy});
  }
  return l;
}

}  // namespace

// All lengths are in cm, and wnFactor is the N per kg that the caller's listing uses. The work is
// done in long double and narrowed on storing. An empty result means no usable section, and no
// partial values leave the function.
std::optional<HProperties> HFormulas(double H_, double B_, double tw_, double tf_, double r_, double wnFactor) {
  const Ld H = H_, B = B_, tw = tw_, tf = tf_, r = r_;
  HProperties p;
  const Ld A = 2 * B * tf + (H - 2 * tf) * tw + K * r * r;
  const Ld web = H - 2 * tf;
  // The full B×H rectangle less the two side recesses, plus the fillets as area times squared
  // distance from the axis. For H-400×200×8×13 with r = 13 this is about 22965 + 492 = 23457 cm⁴,
  // which ShowHSection rounds to 23500.
  const Ld Ix = (B * H * H * H - (B - tw) * web * web * web) / 12 +
                K * r * r * std::pow(H / 2 - tf - 0.2234L * r, 2.0L);
  // Two flanges at B³·tf/12 each, the clear web, and the fillets at tw/2 + 0.2234·r from the web's
  // centre line.
  const Ld Iy = B * B * B * tf / 6 + tw * tw * tw * web / 12 + K * r * r * std::pow(tw / 2 + 0.2234L * r, 2.0L);
  // These tests must precede the divisions and roots below: A and H and B are divisors, and a
  // negative ratio has no real radius of gyration.
  if (A == 0 || H == 0 || B == 0 || Ix / A < 0 || Iy / A < 0) return std::nullopt;
  p.A = static_cast<double>(A);
  p.Ix = static_cast<double>(Ix);
  p.Iy = static_cast<double>(Iy);
  p.Zx = static_cast<double>(Ix / (H / 2));
  p.Zy = static_cast<double>(Iy / (B / 2));
  p.ix = static_cast<double>(std::sqrt(Ix / A));
  p.iy = static_cast<double>(std::sqrt(Iy / A));
  // Needs the unrounded A and Iy from above, and fills the plastic moduli, ib, η and the shear
  // areas that Finite then checks with the rest.
  if (!Buckling(H, B, tw, tf, r, A, Iy, p)) return std::nullopt;
  p.Wg = static_cast<double>(A * 7.85L * 0.1L);
  p.Wn = p.Wg * wnFactor;
  if (!Finite(p)) return std::nullopt;
  return p;
}

// The order of the titles is the order in which CalcBuiltUpH reads its cells, so the two must
// change together.
QStringList BuiltUpHTitles() {
  return {QStringLiteral("H(mm)"), QStringLiteral("B(mm)"), QStringLiteral("tw(mm)"), QStringLiteral("tf(mm)"),
          QStringLiteral("r(mm)")};
}

// Shown before any sizes are entered. It takes the tabulated layout because that is the one able
// to show the Ze column when zeView asks for it.
QStringList BuiltUpHSetup(bool zeView) {
  return HLayoutLines(QStringLiteral("BH-0×0×0×0"), QStringLiteral("サイズ(mm)[H]:0 ;[B]:0 ;[tw]:0 ;[tf]:0 ;[r]:0"),
                      HProperties{}, false, zeView, 0);
}

namespace {

// Why a built-up H of these sizes (mm) cannot be made, or nothing. The formulas would still give
// numbers for it (flanges thicker than half the depth give a negative plastic modulus), and those
// numbers describe no section.
QString ImpossibleBuiltUpH(double H, double B, double tw, double tf, double r) {
  // The order matters for the message: negative sizes are reported first, since the later
  // comparisons make sense only for sizes of zero or more.
  if (H < 0 || B < 0 || tw < 0 || tf < 0 || r < 0)
    return QStringLiteral("寸法に負の値があります。この断面は作れません。");
  // Equality passes: with 2·tf = H the flanges touch and the clear web is zero, which the formulas
  // can still handle if r is 0.
  if (2 * tf > H) return QStringLiteral("フランジ厚の2倍がせいを超えています。この断面は作れません。");
  if (tw > B) return QStringLiteral("ウェブ厚がフランジ幅を超えています。この断面は作れません。");
  // Two fillets must fit in the clear depth, and two plus the web in the width. For 200×100×6×9
  // the width governs: 6 + 2r ≤ 100 allows r up to 47, although the depth of 182 would allow 91.
  if (2 * r > H - 2 * tf || tw + 2 * r > B)
    return QStringLiteral("フィレットがウェブとフランジの間に収まりません。この断面は作れません。");
  return {};
}

}  // namespace

// Takes the five cells in mm, in the order of BuiltUpHTitles. There are three outcomes: neither
// lines nor error while a needed size is still zero, an error alone, or the lines alone. emptyR
// may accompany the last two.
BuiltUpResult CalcBuiltUpH(const std::array<QString, 5>& cells) {
  BuiltUpResult result;
  double v[5];
  for (int i = 0; i < 5; ++i) v[i] = StrToFloatDef(cells[static_cast<size_t>(i)], 0);
  double H = v[0], B = v[1], tw = v[2], tf = v[3], r = v[4];
  // A zero here counts as input not finished, not as a mistake, so the result carries no message.
  // It is tested before the web, so emptyR stays unset in this case.
  if (H == 0 || B == 0 || tf == 0) return result;
  // Without a web there is no corner to fill, so r is dropped and the caller is told through
  // emptyR. Doing this before the size check keeps a leftover r from being refused as a fillet
  // that does not fit.
  if (tw == 0) {
    r = 0;
    result.emptyR = true;
  }
  // Checked while the sizes are still in mm as entered, so borderline cases such as 2·tf = H are
  // not decided by rounding from the factor 0.1 below.
  result.error = ImpossibleBuiltUpH(H, B, tw, tf, r);
  if (!result.error.isEmpty()) return result;
  H *= 0.1, B *= 0.1, tw *= 0.1, tf *= 0.1, r *= 0.1;
  // Everything is computed before anything is written, so a failure leaves the listing shown.
  const std::optional<HProperties> p = HFormulas(H, B, tw, tf, r, 9.8);
  if (!p) {
    result.error = QStringLiteral("この寸法では断面性能を計算できません。");
    return result;
  }
  // The sizes go back to mm for display, and %g removes the traces of the round trip through cm.
  // The layout flag true selects fixed decimals, and zeView is false because a built-up section
  // has no tabulated Ze.
  result.lines = HLayoutLines(Format(QStringLiteral("BH-%g×%g×%g×%g"), {H * 10, B * 10, tw * 10, tf * 10}),
                              Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g ;[r]:%g"),
                                     {H * 10, B * 10, tw * 10, tf * 10, r * 10}),
                              *p, true, false, 0);
  return result;
}

std::optional<QStringList> ShowHSection(int code, bool zeView) {
  // The built-up H has no row in kRolledH, so its code is answered with the empty form before the
  // range test and the table lookup.
  if (code == kBuiltUpHCode) return BuiltUpHSetup(zeView);
  if (code < 1 || code > 62) return std::nullopt;
  const double* d = kRolledH[code - 1];
  const double r = RolledFillet(code);
  // The catalogue's values of a rolled H are the H formulas for its dimensions and fillet, as the
  // catalogue rounds them: three significant figures, the area four, the shear areas (web and
  // flanges without the fillets) two decimals, and Wg = 0.785·A.
  std::optional<HProperties> f = HFormulas(d[0] * 0.1, d[1] * 0.1, d[2] * 0.1, d[3] * 0.1, r * 0.1, 9.8);
  if (!f) return std::nullopt;  // never for the table's sizes
  HProperties p;
  p.A = CatalogueSignificant(f->A, 4);
  // The first element names std::pair so that the list's type can be deduced; the others follow
  // it. Each value is rounded from the unrounded result, so Zx does not inherit the rounding of
  // Ix.
  for (auto [out, in] : {std::pair{&p.Ix, f->Ix}, {&p.Iy, f->Iy}, {&p.Zx, f->Zx}, {&p.Zy, f->Zy}, {&p.ix, f->ix},
                         {&p.iy, f->iy}, {&p.ib, f->ib}, {&p.eta, f->eta}, {&p.Zpx, f->Zpx}, {&p.Zpy, f->Zpy}})
    *out = CatalogueSignificant(in, 3);
  // Worked from the mm sizes: dividing by 100 gives cm², and the outer ·100 and /100 round to two
  // decimals. For H-400×200×8×13, Ax = 374·8/100 = 29.92 and Ay = 2·200·13/1.5/100 ≈ 34.67.
  p.Ax = std::nearbyint((d[0] - 2 * d[3]) * d[2] / 100 * 100) / 100;
  p.Ay = std::nearbyint(2 * d[1] * d[3] / 1.5 / 100 * 100) / 100;
  // The weight starts from the unrounded area, but Wn from the rounded weight. With A ≈ 83.37 cm²,
  // Wg is 65.4 and Wn is 640.92, so the two printed figures agree with each other.
  p.Wg = CatalogueSignificant(0.785 * f->A, 3);
  p.Wn = p.Wg * 9.8;
  return HLayoutLines(Format(QStringLiteral("H-%g×%g×%g×%g"), {d[0], d[1], d[2], d[3]}),
                      Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g ;[r]:%g"), {d[0], d[1], d[2], d[3], r}),
                      p, false, zeView, RolledZe(code));
}

std::optional<QStringList> ShowLightH(int code) {
  if (code < kFirstLightHCode || code > kLastLightHCode) return std::nullopt;
  const double* row = kLightH[code - kFirstLightHCode];
  const double H = row[0] * 0.1, B = row[1] * 0.1, tw = row[2] * 0.1, tf = row[3] * 0.1;
  // A radius of 0 removes every fillet term, and the size line accordingly shows no r. The factor
  // here is 9.80665, not the 9.8 of the other listings: LH-100×100×3.2×4.5 at 9.35 kg/m gives
  // 91.70 N/m, where 9.8 would give 91.64.
  const std::optional<HProperties> p = HFormulas(H, B, tw, tf, 0, 9.80665);
  if (!p) return std::nullopt;  // never for the table's sizes
  return HLayoutLines(Format(QStringLiteral("LH-%g×%g×%g×%g"), {H * 10, B * 10, tw * 10, tf * 10}),
                      Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g"), {H * 10, B * 10, tw * 10, tf * 10}),
                      *p, true, false, 0);
}

std::vector<std::array<double, 6>> RolledHDimensions(int first, int last) {
  std::vector<std::array<double, 6>> rows;
  // The range is clamped to the table, so a caller may ask beyond either end: 60..99 yields the
  // rows for 60, 61 and 62, and a range wholly outside yields an empty list.
  for (int code = std::max(first, 1); code <= std::min(last, 62); ++code) {
    const double* d = kRolledH[code - 1];
    // The last slot is 0 because a rolled H has a single radius. It keeps the row shape equal to
    // that of the I-beams and channels, which have r1 and r2.
    rows.push_back({d[0], d[1], d[2], d[3], RolledFillet(code), 0});
  }
  return rows;
}

// Both radius slots are 0, matching the radius of 0 that ShowLightH passes to the formulas.
std::vector<std::array<double, 6>> LightHDimensions() {
  std::vector<std::array<double, 6>> rows;
  for (const auto& d : kLightH) rows.push_back({d[0], d[1], d[2], d[3], 0, 0});
  return rows;
}

std::vector<std::array<double, 6>> IBeamDimensions() {
  std::vector<std::array<double, 6>> rows;
  for (const IBeamRow& r : kIBeams) rows.push_back({r.H, r.B, r.tw, r.tf, r.r1, r.r2});
  return rows;
}

std::optional<QStringList> ShowIBeam(int code) {
  if (code < kFirstIBeamCode || code > kLastIBeamCode) return std::nullopt;
  const IBeamRow& t = kIBeams[code - kFirstIBeamCode];
  // Only the fields Buckling sets may be read from p: Zpx, Zpy, ib, η, Ax and Ay. The others come
  // from t. The sizes are scaled from mm to cm for the call, while A and Iy are passed unscaled
  // because the table already holds them in cm units.
  HProperties p;
  // The computed values take the root radius r1 for the fillets.
  Buckling(t.H * 0.1L, t.B * 0.1L, t.tw * 0.1L, t.tf * 0.1L, t.r1 * 0.1L, t.A, t.Iy, p);
  const double Wn = t.Wg * 9.8;
  QStringList l;
  l << Format(QStringLiteral("I-%g×%g×%g×%g"), {t.H, t.B, t.tw, t.tf}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g  ;[r1]:%g;[r2]:%g"),
              {t.H, t.B, t.tw, t.tf, t.r1, t.r2});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {t.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-6g"), {t.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)  [Ix]:%-6g;[Iy]:%-6g"), {t.Ix, t.Iy});
  l << Format(QStringLiteral("断面係数(cm3)       [Zx]:%-6g;[Zy]:%-6g"), {t.Zx, t.Zy});
  l << Format(QStringLiteral("せん断断面積(cm2)　 [Ax]:%-6.2f;[Ay]:%-6.2f"), {p.Ax, p.Ay});
  l << Format(QStringLiteral("断面二次半径(cm)    [ix]:%-6g;[iy]:%-6g"), {t.ix, t.iy});
  l << Format(QStringLiteral("横座屈二次半径(cm)  [ib]:%-6.2f"), {p.ib});
  l << Format(QStringLiteral("                    [η]:%-6.2f"), {p.eta});
  l << Format(QStringLiteral("塑性断面係数(cm3)   [Zpx]:%-6.0f;[Zpy]:%-6.0f"), {p.Zpx, p.Zpy});
  return l;
}

// Returns the uncoded rows at the end of kCTs as well, so this list is longer than the range
// ShowCTSection accepts.
std::vector<CTSize> CTSizes() {
  std::vector<CTSize> sizes;
  for (const CTRow& t : kCTs) sizes.push_back({t.H, t.B, t.tw, t.tf, t.r, t.A});
  return sizes;
}

// Sizes are in mm and compared exactly. That works because the table's sizes are whole or half
// millimetres, which a double holds without error; a size that has been through a ×0.1 conversion
// and back may miss its row.
std::optional<CTSize> FindCT(double H, double B, double tw, double tf) {
  for (const CTRow& t : kCTs)
    if (t.H == H && t.B == B && t.tw == tw && t.tf == tf) return CTSize{t.H, t.B, t.tw, t.tf, t.r, t.A};
  return std::nullopt;
}

std::optional<QStringList> ShowCTSection(int code) {
  // Stops at the last catalogue code: 720 is CT-50×50×5×7 and 771 is CT-456×302×18×34. Code 772 is
  // refused although the table continues, because the rows behind have no code.
  if (code < kFirstCTCode || code > kLastCTCode) return std::nullopt;
  const CTRow& t = kCTs[code - kFirstCTCode];
  // A tee is symmetric about its web, so cy is 0 and the table's cx carries the centroid. In the
  // channel listing it is the other way round.
  const double cy = 0, Wn = t.Wg * 9.8;
  QStringList l;
  l << Format(QStringLiteral("CT-%g×%g×%g×%g"), {t.H, t.B, t.tw, t.tf}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%g ;[B]:%g ;[tw]:%g ;[tf]:%g  ;[r]:%g"), {t.H, t.B, t.tw, t.tf, t.r});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f;[Wn]:%-10.2f"), {t.Wg, Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-6g"), {t.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)  [Ix]:%-8g;[Iy]:%-8g"), {t.Ix, t.Iy});
  l << Format(QStringLiteral("断面係数(cm3)       [Zx]:%-8g;[Zy]:%-8g"), {t.Zx, t.Zy});
  l << Format(QStringLiteral("断面二次半径(cm)    [ix]:%-8g;[iy]:%-8g"), {t.ix, t.iy});
  l << Format(QStringLiteral("重心(cm)            [cx]:%-8g;[cy]:%-8g"), {t.cx, cy});
  return l;
}

}  // namespace kelvo
