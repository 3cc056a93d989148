// Solid rectangles and circles of free size.
#include "evaluators/section_catalogue_solids.h"

#include "platform/format.h"
#include "platform/angle_units.h"

#include <cmath>
#include <numbers>

namespace kelvo {
namespace {

constexpr double kConcrete = 24.0;  // kN/m³
constexpr double kTimber = 6.0;     // kN/m³

double SizeCell(const QString& text) { return StrToFloatDef(text, 0); }

// Lines 5 to 10: the properties, the same layout for both sections.
void AddProperties(QStringList& lines, double A, double Ix, double Iy, double Zx, double Zy, double ix, double iy,
                   double Zpx, double Zpy) {
  lines << QString();
  lines << Format(QStringLiteral("断面積(cm2)          [A]:%-10.3f"), {A});
  lines << Format(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:%-10.3f ;[Iy]:%-10.3f"), {Ix, Iy});
  lines << Format(QStringLiteral("断面係数(cm3)        [Zx]:%-10.3f ;[Zy]:%-10.3f"), {Zx, Zy});
  lines << Format(QStringLiteral("断面二次半径(cm)　   [ix]:%-10.3f ;[iy]:%-10.3f"), {ix, iy});
  lines << Format(QStringLiteral("塑性断面係数(cm3)    [Zpx]:%-9.3f ;[Zpy]:%-10.3f"), {Zpx, Zpy});
}

}  // namespace

QStringList SolidRectangleTitles() { return {QStringLiteral("H(mm)"), QStringLiteral("B(mm)"), {}, {}, {}}; }

QStringList SolidCircleTitles() { return {QStringLiteral("直径D(mm)"), {}, {}, {}, {}}; }

QStringList CalcRectangle(const QString& hCell, const QString& bCell) {
  const double Hmm = SizeCell(hCell), Bmm = SizeCell(bCell);
  const double H = Hmm * 0.1, B = Bmm * 0.1;
  double A = 0, Ix = 0, Iy = 0, Zx = 0, Zy = 0, Zpx = 0, Zpy = 0, ix = 0, iy = 0, concrete = 0, timber = 0;
  if (H != 0 && B != 0) {
    A = B * H;
    Ix = H * H * H * B / 12;
    Iy = B * B * B * H / 12;
    Zx = H * H * B / 6;
    Zy = B * B * H / 6;
    Zpx = H * H * B / 4;
    Zpy = B * B * H / 4;
    // Ix / A = H² / 12 whatever the signs, so the roots are always real.
    ix = std::sqrt(Ix / A);
    iy = std::sqrt(Iy / A);
    concrete = (B / 100) * (H / 100) * kConcrete;
    timber = (B / 100) * (H / 100) * kTimber;
  }
  QStringList lines;
  lines << Format(QStringLiteral("■-%g×%g"), {Hmm, Bmm}) << QString();
  lines << Format(QStringLiteral("サイズ(cm)[H]:%-3.1f ;[B]:%-3.1f"), {H, B});
  lines << Format(QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:%4.3f*%4.3f*%4.1f=%4.3f"),
                  {H / 100, B / 100, kConcrete, concrete});
  lines << Format(QStringLiteral("木材単位重量(kN/m)          [Wn]:%4.3f*%4.3f*%4.1f=%4.3f"),
                  {H / 100, B / 100, kTimber, timber});
  AddProperties(lines, A, Ix, Iy, Zx, Zy, ix, iy, Zpx, Zpy);
  return lines;
}

QStringList CalcCircle(const QString& dCell) {
  const double Dmm = SizeCell(dCell);
  double D = 0, A = 0, I = 0, Z = 0, Zp = 0, i = 0, concrete = 0, timber = 0;
  if (Dmm != 0) {
    D = Dmm * 0.1;
    constexpr double pi = kPi;
    A = pi * D * D / 4;
    I = pi * D * D * D * D / 64;
    Z = pi * D * D * D / 32;
    Zp = D * D * D / 6;
    i = std::sqrt(I / A);  // D / 4 in magnitude
    concrete = A * 0.0001 * kConcrete;
    timber = A * 0.0001 * kTimber;
  }
  QStringList lines;
  lines << Format(QStringLiteral("●-%g"), {Dmm}) << QString();
  lines << Format(QStringLiteral("サイズ(cm)[D]:%-3.1f"), {D});
  lines << Format(QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:%4.3f"), {concrete});
  lines << Format(QStringLiteral("木材単位重量(kN/m)          [Wn]:%4.3f"), {timber});
  AddProperties(lines, A, I, I, Z, Z, i, i, Zp, Zp);
  return lines;
}

}  // namespace kelvo
