// The box-section formulas, the tube families and their listings.
#include "evaluators/section_catalogue_tubes.h"

#include "evaluators/section_catalogue.h"
#include "platform/format.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace kelvo {
namespace {

// Computes the section properties of square and rectangular steel tubes and lays them out as the
// catalogue's listing lines. A size code is turned into an index in one static table of sizes, the
// row's millimetres go through the box formulas in centimetres, and the rounded results are
// formatted. The free-size tube skips the table: its four input cells go through the same formulas
// and its results are printed unrounded but for the two decimals of the format. Because a code is
// a position in the table, the order of the rows must not change.
constexpr double kPi = 3.141592653589793;
constexpr double kKappa = 0.5755868184216124;   // 1 − 4/(3π): a quarter disc's centroid from its corner, per radius
constexpr double kQuarter = 0.054878480323232864;  // π/16 − 4/(9π): a quarter disc's own moment, per r⁴

// These bounds must agree with the row counts in Sizes(): 35 squares take 100..134, 29 rectangles
// 135..163, 42 rows of factor 2.5 take 164..205 and 133 rows of factor 3.5 take 206..338. A row
// added to or taken from a family shifts the codes of the rows after it.
constexpr int kFirstSquare = 100, kFirstRect = 135, kFirstBCR = 164, kFirstBCP = 206, kLastBCP = 338;
// As a table position this code would be index 239, the first of the tubes without a code
// (100×100×4), so it has to be handled apart from the table lookups.
constexpr int kFreeCode = 339;

// The sizes of the four families in code order, each with its corner radius factor, then the
// published sizes the tree does not list.
const std::vector<TubeSize>& Sizes() {
  // Built at the first call and not changed afterwards, so the references and spans handed out
  // stay valid.
  static const std::vector<TubeSize> sizes = [] {
    std::vector<TubeSize> out;
    // Writes one row per wall in the order given: 50×50 with walls 1.6, 2.3 and 3.2 becomes
    // indexes 0, 1 and 2, that is codes 100 to 102.
    const auto add = [&](double k, std::initializer_list<TubeSeries> series) {
      for (const TubeSeries& s : series)
        for (double t : s.t) out.push_back({s.H, s.B, t, k});
    };
    add(2, {{50, 50, {1.6, 2.3, 3.2}},
            {60, 60, {1.6, 2.3, 3.2}},
            {75, 75, {2.3, 3.2}},
            {80, 80, {2.3, 3.2, 4.5}},
            {90, 90, {2.3, 3.2}},
            {100, 100, {2.3, 3.2, 4.5, 6, 9, 12}},
            {125, 125, {2.3, 3.2, 4.5, 6, 9, 12}},
            {150, 150, {3.2, 4.5, 5, 6, 9, 12}},
            {175, 175, {4.5, 6, 9, 12}}});
    add(2, {{60, 30, {1.6, 2.3, 3.2}},
            {75, 45, {2.3, 3.2}},
            {100, 50, {2.3, 3.2, 4.5}},
            {125, 75, {2.3, 3.2, 4.5, 6}},
            {150, 75, {3.2, 4.5, 6}},
            {150, 80, {3.2, 4.5, 6}},
            {150, 100, {3.2, 4.5, 6, 9}},
            {200, 100, {4.5, 6, 9}},
            {200, 150, {4.5, 6, 9, 12}}});
    add(2.5, {{200, 200, {6, 8, 9, 12}},
              {250, 250, {6, 8, 9, 12, 14, 16}},
              {300, 300, {6, 9, 12, 14, 16, 19}},
              {350, 350, {9, 12, 14, 16, 19, 22}},
              {400, 400, {9, 12, 14, 16, 19, 22}},
              {450, 450, {12, 14, 16, 19, 22}},
              {500, 500, {12, 14, 16, 19, 22}},
              {550, 550, {14, 16, 19, 22}}});
    const std::vector<double> to40 = {9, 12, 16, 19, 22, 25, 28, 32, 36, 38, 40};
    const std::vector<double> from12 = {12, 16, 19, 22, 25, 28, 32, 36, 38, 40};
    const std::vector<double> from16 = {16, 19, 22, 25, 28, 32, 36, 38, 40};
    const std::vector<double> from19 = {19, 22, 25, 28, 32, 36, 38, 40};
    add(3.5, {{300, 300, {9, 12, 16, 19, 22}},
              {350, 350, {9, 12, 16, 19, 22, 25}},
              {400, 400, {9, 12, 16, 19, 22, 25, 28, 32}},
              {450, 450, {9, 12, 16, 19, 22, 25, 28, 32, 36}},
              {500, 500, to40},
              {550, 550, to40},
              {600, 600, to40},
              {650, 650, from12},
              {700, 700, from12},
              {750, 750, from16},
              {800, 800, from16},
              {850, 850, from16},
              {900, 900, from16},
              {950, 950, from19},
              {1000, 1000, from19}});
    // JIS G 3466 square tubes beyond the tree's codes: the ones the member figures, the shape
    // chooser and the steel check offer (their areas 2·t·(H + B − 3.287·t) are the standard's).
    add(2, {{100, 100, {4}},
            {125, 125, {5}},
            {175, 175, {5}},
            {200, 200, {6, 8}},
            {250, 250, {5, 6, 8}},
            {300, 300, {4.5, 6}}});
    return out;
  }();
  return sizes;
}

QStringList TableLines(const RBoxPipe& p, double r) {
  QStringList l;
  l << Format(QStringLiteral("□-%g×%g×%g"), {p.H, p.B, p.t}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%-3.0f ;[B]:%-3.0f ;[t]:%-1.1f  ;[r]:%g"), {p.H, p.B, p.t, r});
  // The weight in N/m comes from the already rounded Wg: 100×100×3.2 has Wg 9.52 and prints 93.30,
  // where the free-size listing, working from 9.5195, prints 93.29.
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f ;[Wn]:%-10.2f"), {p.Wg, 9.8 * p.Wg}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-10g"), {p.A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10g ;[Iy]:%-10g"), {p.Ix, p.Iy});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10g ;[Zy]:%-10g"), {p.Zx, p.Zy});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10g ;[iy]:%-10g"), {p.ix, p.iy});
  l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9g ;[Zpy]:%-10g"), {p.Zpx, p.Zpy});
  return l;
}

// The bounds are those of the caller's family, so a code of another family gives nothing even
// though the table has a row for it.
std::optional<QStringList> ShowRange(int code, int first, int last) {
  if (code < first || code > last) return std::nullopt;
  const std::optional<RBoxPipe> row = BoxPipeRow(code);
  if (!row) return std::nullopt;
  return TableLines(*row, BoxPipeCornerRadius(code));
}

}  // namespace

// Lengths are in cm, which the weight factor depends on. The section is built from flat walls plus
// corners, and each property is the sum of their shares.
std::optional<BoxProperties> BoxFormulas(double H, double B, double t, double r) {
  // Zx and Zy divide by H and B further down.
  if (H == 0 || B == 0) return std::nullopt;
  BoxProperties p;
  if (r == 0) {
    p.A = 2 * B * t + 2 * t * (H - 2 * t);
    // The first term is the two webs, 2·t·h³/12 with h = H − 2t. The second is the two flanges:
    // their own moment plus their area at (H − t)/2 from the axis.
    p.Ix = t * std::pow(H - 2 * t, 3) / 6 + (t * t / 6 + (H - t) * (H - t) / 2) * B * t;
    p.Iy = t * std::pow(B - 2 * t, 3) / 6 + (t * t / 6 + (B - t) * (B - t) / 2) * H * t;
    p.Zpx = t * (H - 2 * t) * (H - 2 * t) / 2 + B * t * (H - t);
    p.Zpy = t * (B - 2 * t) * (B - 2 * t) / 2 + H * t * (B - t);
  } else {
    // Four quarter annuli of outer radius r and inner radius r − t, centred r in from the faces.
    const double b = B - 2 * r, h = H - 2 * r, ri = r - t;
    // The four corners' moments about their own centroids. Each corner is a quarter disc of radius
    // r less one of radius ri, and the shift to the section's axis is added separately for the two
    // discs.
    const double own = 4 * kQuarter * (std::pow(r, 4) - std::pow(ri, 4));
    // Distance from the section's axis to a quarter disc's centroid. The outer disc's corner lies
    // on the face (inset 0), the inner one's a wall further in (inset t). For H 10, t 0.32 and r
    // 0.64 the arms are 4.632 and 4.496.
    const auto arm = [&](double D, double radius, double inset) { return D / 2 - inset - kKappa * radius; };
    // The last term is π(r² − ri²) written out. For 10 × 10 × 0.32 with r 0.64, b and h are 8.72,
    // so A = 11.162 + 0.965 = 12.127 cm².
    p.A = 2 * t * (b + h) + kPi * t * (2 * r - t);
    p.Ix = t * t * t * b / 6 + (H - t) * (H - t) * b * t / 2 + t * h * h * h / 6 + own +
           kPi * (r * r * std::pow(arm(H, r, 0), 2) - ri * ri * std::pow(arm(H, ri, t), 2));
    p.Iy = t * t * t * h / 6 + (B - t) * (B - t) * h * t / 2 + t * b * b * b / 6 + own +
           kPi * (r * r * std::pow(arm(B, r, 0), 2) - ri * ri * std::pow(arm(B, ri, t), 2));
    // Plastic moduli add area times distance from the axis, so the arms enter to the first power
    // here and squared in Ix. The four quarter discs together have the area πr².
    p.Zpx = t * h * h / 2 + b * t * (H - t) + kPi * (r * r * arm(H, r, 0) - ri * ri * arm(H, ri, t));
    p.Zpy = t * b * b / 2 + h * t * (B - t) + kPi * (r * r * arm(B, r, 0) - ri * ri * arm(B, ri, t));
  }
  // Tested before the divisions and roots below, which need a nonzero A and a radicand that is not
  // negative.
  if (p.A == 0 || p.Ix / p.A < 0 || p.Iy / p.A < 0) return std::nullopt;
  p.Zx = 2 * p.Ix / H;
  p.Zy = 2 * p.Iy / B;
  p.ix = std::pow(p.Ix / p.A, 0.5);
  p.iy = std::pow(p.Iy / p.A, 0.5);
  // Steel of 7.85 g/cm³: a metre of 1 cm² section is 100 cm³, or 0.785 kg.
  p.Wg = 0.785 * p.A;
  p.Wn = 9.8 * p.Wg;
  // A NaN passes the comparisons above, because they are all false for it; this loop is what turns
  // it, or an infinity, into a refusal.
  for (double v : {p.A, p.Ix, p.Iy, p.Zx, p.Zy, p.ix, p.iy, p.Zpx, p.Zpy, p.Wg, p.Wn})
    if (!std::isfinite(v)) return std::nullopt;
  return p;
}

std::span<const TubeSize> TubeSizes() { return Sizes(); }

// Sizes are compared exactly, so they must be the same decimal values as in the table. With k 0
// the earlier family wins: 200×200×6 gives the row of factor 2.5, and k = 2 is needed to reach the
// one at the table's end.
std::optional<TubeSize> FindTube(double H, double B, double t, double k) {
  for (const TubeSize& s : Sizes())
    if (s.H == H && s.B == B && s.t == t && (k == 0 || s.k == k)) return s;
  return std::nullopt;
}

// Lets callers pass a braced list. The span only views the list during the call, and the rows
// returned are copies.
std::vector<TubeSize> SelectTubes(std::initializer_list<TubeSeries> series, double k) {
  return SelectTubes(std::span<const TubeSeries>(series.begin(), series.size()), k);
}

std::vector<TubeSize> SelectTubes(std::span<const TubeSeries> series, double k) {
  std::vector<TubeSize> out;
  for (const TubeSeries& s : series)
    for (double t : s.t)
      if (const std::optional<TubeSize> found = FindTube(s.H, s.B, t, k)) out.push_back(*found);
  return out;
}

// Without a k these sizes draw on several series: 400×400×22 is found with factor 2.5 (corner
// radius 55 mm), but 400×400×25 exists only with 3.5 (87.5 mm).
std::span<const TubeSeries> SquareTubesFrom150() {
  static const std::vector<TubeSeries> series{{150, 150, {4.5, 5, 6}},
                                              {175, 175, {5, 6}},
                                              {200, 200, {6, 8, 9, 12}},
                                              {250, 250, {6, 9, 12}},
                                              {300, 300, {6, 9, 12, 16, 19}},
                                              {350, 350, {9, 12, 16, 19, 22}},
                                              {400, 400, {9, 12, 16, 19, 22, 25}},
                                              {450, 450, {9, 12, 16, 19, 22, 25, 28, 32}},
                                              {500, 500, {12, 16, 19, 22, 25, 28, 32}}};
  return series;
}

double BoxPipeCornerRadius(int code) {
  if (code < kFirstSquare || code > kLastBCP) return 0;
  // Code 114 is index 14, the 100×100×3.2 tube, whose radius is 2 × 3.2 = 6.4 mm.
  const TubeSize& s = Sizes()[static_cast<size_t>(code - kFirstSquare)];
  return s.k * s.t;
}

std::optional<RBoxPipe> BoxPipeRow(int code) {
  // The upper bound also keeps the tubes without a code, which follow index 238, from being
  // reached by number.
  if (code < kFirstSquare || code > kLastBCP) return std::nullopt;
  return TubeRow(Sizes()[static_cast<size_t>(code - kFirstSquare)]);
}

std::optional<RBoxPipe> TubeRow(const TubeSize& s) {
  // The table is in mm and the formulas take cm; the row built below keeps H, B and t in mm.
  const std::optional<BoxProperties> p = BoxFormulas(s.H * 0.1, s.B * 0.1, s.t * 0.1, s.k * s.t * 0.1);
  if (!p) return std::nullopt;  // never for the catalogue's sizes
  const auto s3 = [](double v) { return CatalogueSignificant(v, 3); };
  // The values are positional and must follow the member order of RBoxPipe.
  return RBoxPipe{s.H,       s.B,       s.t,       s3(p->Wg), CatalogueSignificant(p->A, 4), s3(p->Ix), s3(p->Iy),
                  s3(p->Zx), s3(p->Zy), s3(p->ix), s3(p->iy), s3(p->Zpx),           s3(p->Zpy)};
}

std::optional<QStringList> ShowSquarePipe(int code) { return ShowRange(code, kFirstSquare, kFirstRect - 1); }

std::optional<QStringList> ShowRectPipe(int code) {
  // The set-up listing is a row of zeros formatted directly, since BoxFormulas would refuse a
  // depth of 0.
  if (code == kFreeCode) return TableLines(RBoxPipe{}, 0);
  return ShowRange(code, kFirstRect, kFirstBCR - 1);
}

std::optional<QStringList> ShowBCRBCP(int code) { return ShowRange(code, kFirstBCR, kLastBCP); }

QStringList BoxPipeTitles() {
  return {QStringLiteral("H(mm)"), QStringLiteral("B(mm)"), QStringLiteral("t(mm)"), QStringLiteral("r(mm)"), {}};
}

BoxPipeResult CalcBoxPipe(const std::array<QString, 4>& cells) {
  // A blank cell reads 0. For r that means sharp corners: 100, 100, 3.2 and no r give A = 12.39
  // cm². For H, B or t it leads to the refusal below.
  const double H = StrToFloatDef(cells[0], 0) * 0.1, B = StrToFloatDef(cells[1], 0) * 0.1;
  const double t = StrToFloatDef(cells[2], 0) * 0.1, r = StrToFloatDef(cells[3], 0) * 0.1;
  BoxPipeResult result;
  // Everything is computed before anything is written, so a refusal leaves the listing shown.
  const std::optional<BoxProperties> p = BoxFormulas(H, B, t, r);
  if (!p) {
    // lines stays empty here, which tells the caller to keep the listing it shows.
    result.error = QStringLiteral("この寸法では断面性能を計算できません。");
    return result;
  }
  QStringList l;
  l << Format(QStringLiteral("□-%g×%g×%g "), {H * 10, B * 10, t * 10}) << QString();
  l << Format(QStringLiteral("サイズ(mm)[H]:%-3.0f ;[B]:%-3.0f ;[t]:%-1.1f ;[r]:%1.2f"), {H * 10, B * 10, t * 10, r * 10});
  l << Format(QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:%-10.2f ;[Wn]:%-10.2f"), {p->Wg, p->Wn}) << QString();
  l << Format(QStringLiteral("断面積(cm2)          [A]:%-10.2f"), {p->A});
  l << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10.2f ;[Iy]:%-10.2f"), {p->Ix, p->Iy});
  l << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10.2f ;[Zy]:%-10.2f"), {p->Zx, p->Zy});
  l << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10.2f ;[iy]:%-10.2f"), {p->ix, p->iy});
  l << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9.2f ;[Zpy]:%-10.2f"), {p->Zpx, p->Zpy});
  result.lines = l;
  return result;
}

}  // namespace kelvo
