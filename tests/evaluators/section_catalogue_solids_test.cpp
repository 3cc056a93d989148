// The free-size solid rectangle and circle of the section catalogue, line by line.
#include "evaluators/section_catalogue_solids.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the listings of a solid rectangle and a solid circle worked out from sizes typed as text
// in mm. Both share one layout: five lines of title, size and weights that differ by shape, then
// the six from Properties, a blank line and five lines of section values. Properties therefore
// starts at index 5 of a full listing, which is why the tests compare mid(5) or read the area at 6
// and the radii at 9.
QStringList Properties(const char* A, const char* Ix, const char* Iy, const char* Zx, const char* Zy, const char* ix,
                       const char* iy, const char* Zpx, const char* Zpy) {
  // Pads on the right without cutting longer text. Zpx gets 9 places instead of 10 because its
  // label is one character longer, which keeps the second column in line.
  const auto f = [](const char* v, int w) { return QString::fromLatin1(v).leftJustified(w, u' '); };
  return {QString(),
          QStringLiteral("断面積(cm2)          [A]:") + f(A, 10),
          QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:") + f(Ix, 10) + QStringLiteral(" ;[Iy]:") + f(Iy, 10),
          QStringLiteral("断面係数(cm3)        [Zx]:") + f(Zx, 10) + QStringLiteral(" ;[Zy]:") + f(Zy, 10),
          QStringLiteral("断面二次半径(cm)　   [ix]:") + f(ix, 10) + QStringLiteral(" ;[iy]:") + f(iy, 10),
          QStringLiteral("塑性断面係数(cm3)    [Zpx]:") + f(Zpx, 9) + QStringLiteral(" ;[Zpy]:") + f(Zpy, 10)};
}

TEST(SectionCatalogueSolids, Rectangle) {
  QStringList want{QStringLiteral("■-300×600"), QString(), QStringLiteral("サイズ(cm)[H]:30.0 ;[B]:60.0"),
                   QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:0.300*0.600*24.0=4.320"),
                   QStringLiteral("木材単位重量(kN/m)          [Wn]:0.300*0.600* 6.0=1.080")};
  // With H = 30 and B = 60 cm, Ix = 60·30³/12 = 135000, Zx = 135000/15 = 9000, ix = √(135000/1800)
  // = 8.660 and Zpx = 60·30²/4 = 13500; the y values swap H and B.
  want << Properties("1800.000", "135000.000", "540000.000", "9000.000", "18000.000", "8.660", "17.321", "13500.000",
                     "27000.000");
  EXPECT_EQ(CalcRectangle(QStringLiteral("300"), QStringLiteral("600")), want);

  // A missing width: the sizes shown, every value 0. A text that is no number reads 0 too.
  QStringList zero{QStringLiteral("■-300×0"), QString(), QStringLiteral("サイズ(cm)[H]:30.0 ;[B]:0.0"),
                   QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:0.300*0.000*24.0=0.000"),
                   QStringLiteral("木材単位重量(kN/m)          [Wn]:0.300*0.000* 6.0=0.000")};
  // With B = 0 the radii and Zy would be 0/0, so this pins 0.000 in their place rather than a NaN.
  zero << Properties("0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000");
  EXPECT_EQ(CalcRectangle(QStringLiteral("300"), QString()), zero);
  EXPECT_EQ(CalcRectangle(QStringLiteral("300"), QStringLiteral("abc")), zero);
  EXPECT_EQ(CalcRectangle(QString(), QString())[0], QStringLiteral("■-0×0"));
  // Negative sizes are computed as they stand; the radii stay real.
  const QStringList negative = CalcRectangle(QStringLiteral("-300"), QStringLiteral("600"));
  // The first hyphen is the title's separator, the second the minus sign.
  EXPECT_EQ(negative[0], QStringLiteral("■--300×600"));
  EXPECT_EQ(negative[6], QStringLiteral("断面積(cm2)          [A]:-1800.000 "));
  // Moment and area are both negative, so their quotient is positive: -135000 / -1800 = 75, whose
  // root is 8.660.
  EXPECT_EQ(negative[9], QStringLiteral("断面二次半径(cm)　   [ix]:8.660      ;[iy]:17.321    "));
  EXPECT_EQ(SolidRectangleTitles(), (QStringList{"H(mm)", "B(mm)", "", "", ""}));
}

TEST(SectionCatalogueSolids, Circle) {
  QStringList want{QStringLiteral("●-500"), QString(), QStringLiteral("サイズ(cm)[D]:50.0"),
                   QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:4.712"),
                   QStringLiteral("木材単位重量(kN/m)          [Wn]:1.178")};
  // Both axes agree for a circle: the radius of gyration is D/4 = 12.5 and the plastic modulus
  // D³/6 = 125000/6 = 20833.333.
  want << Properties("1963.495", "306796.158", "306796.158", "12271.846", "12271.846", "12.500", "12.500",
                     "20833.333", "20833.333");
  EXPECT_EQ(CalcCircle(QStringLiteral("500")), want);

  const QStringList small = CalcCircle(QStringLiteral("100"));
  // The weight takes the area in m²: 0.007854·24 = 0.1885 for concrete, printed as 0.188.
  EXPECT_EQ(small[3], QStringLiteral("コンクリート単位重量(kN/m)  [Wn]:0.188"));
  EXPECT_EQ(small[4], QStringLiteral("木材単位重量(kN/m)          [Wn]:0.047"));
  EXPECT_EQ(small.mid(5), Properties("78.540", "490.874", "490.874", "98.175", "98.175", "2.500", "2.500", "166.667",
                                     "166.667"));
  // No text reads as a diameter of 0 and still gives a full listing, unlike the piles, which
  // return no lines.
  const QStringList none = CalcCircle(QString());
  EXPECT_EQ(none[0], QStringLiteral("●-0"));
  EXPECT_EQ(none[2], QStringLiteral("サイズ(cm)[D]:0.0"));
  EXPECT_EQ(none.mid(5), Properties("0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000"));
  EXPECT_EQ(SolidCircleTitles(), (QStringList{"直径D(mm)", "", "", "", ""}));
}

}  // namespace
}  // namespace kelvo
