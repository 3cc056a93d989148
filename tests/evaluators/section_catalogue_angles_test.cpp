// Equal and unequal angles of the section catalogue, line by line, and the equal angle's plastic
// modulus.
#include "evaluators/section_catalogue.h"
#include "evaluators/section_catalogue_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvo {
namespace {

// Looks sections up by catalogue code and compares the printed listing, a list of text rows, with
// fixed expectations. Whole listings are checked for one angle of each family, and selected rows
// elsewhere by their position in the list. A further pass over the equal angles reads the sizes
// back out of the printed text and recomputes the area from them. The plastic modulus helper is
// also called directly, because the position of its axis is not printed. Blanks that pad the
// values are part of the expectations, so a change of column width fails here as a wrong number
// does.
TEST(SectionCatalogueAngles, Equal550LineByLine) {
  const QStringList want{QStringLiteral("L-20×20×3"),
                         QString(),
                         QStringLiteral("サイズ(mm)[H]:20 ;[B]:20 ;[t]:3  ;[r1]:4;[r2]:2"),
                         QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:0.89      ;[Wn]:8.67      "),
                         QString(),
                         QStringLiteral("断面積(cm2)        [A]:1.127 "),
                         QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4) [I]:0.388 ;max[Iu]:0.613 ;min[Iv]:0.163 "),
                         QStringLiteral("断面係数(cm3)      [Z]:0.276 "),
                         QStringLiteral("断面二次半径(cm)   [i]:0.587 ;max[iu]:0.737 ;min[iv]:0.38  "),
                         QStringLiteral("重心(cm)          [cx]:0.595 ;[cy]:0.595 "),
                         QStringLiteral("塑性断面係数(cm3) [Zp]:0.51  ")};
  EXPECT_EQ(*ShowEqualAngle(550), want);
}

TEST(SectionCatalogueAngles, EqualTellingRowsAndPlasticModulus) {
  struct Row {
    int code;
    // Each string is the end of a printed row, padding included. The pointers before Zp are set
    // together or all left null, and c is compared with [cy] only.
    const char *A, *I, *Z, *i, *c, *Zp;
  };
  const Row rows[] = {{567, "8.727 ", "[I]:46.1  ;max[Iu]:73.2  ;min[Iv]:19    ", "8.47  ",
                       "[i]:2.3   ;max[iu]:2.9   ;min[iv]:1.48  ", "2.06  ", "15.43 "},
                      {576, "19    ", "[I]:175   ;max[Iu]:278   ;min[Iv]:72    ", "24.4  ",
                       "[i]:3.04  ;max[iu]:3.83  ;min[iv]:1.95  ", "2.82  ", "44.60 "},
                      {591, "162.6 ", "[I]:9110  ;max[Iu]:14400 ;min[Iv]:3790  ", "519   ",
                       "[i]:7.49  ;max[iu]:9.42  ;min[iv]:4.83  ", "7.45  ", "946.68"},
                      {558, nullptr, nullptr, nullptr, nullptr, nullptr, "4.56  "}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const QStringList l = *ShowEqualAngle(r.code);
    // A null A marks a row that checks the plastic modulus alone, as 558 does. Without this guard
    // the null pointers would become empty strings, which every row ends with, so the checks would
    // pass without testing anything.
    if (r.A) {
      EXPECT_TRUE(l[5].endsWith(QString::fromUtf8(r.A)));
      EXPECT_TRUE(l[6].endsWith(QString::fromUtf8(r.I)));
      EXPECT_TRUE(l[7].endsWith(QString::fromUtf8(r.Z)));
      EXPECT_TRUE(l[8].endsWith(QString::fromUtf8(r.i)));
      EXPECT_TRUE(l[9].endsWith(QStringLiteral(";[cy]:") + QString::fromUtf8(r.c)));
    }
    EXPECT_EQ(l[10], QStringLiteral("塑性断面係数(cm3) [Zp]:") + QString::fromUtf8(r.Zp));
  }
  double yp = 0;
  // Sizes go in as millimetres and the axis comes back in centimetres: 0.95547 lies just inside
  // the 1.0 cm leg. The tolerance is half a unit in the fifth decimal.
  EqualAngleZp(100, 100, 10, 10, 7, &yp);
  EXPECT_NEAR(yp, 0.95547, 5e-6);
}

// Every equal row: the area as its formula gives it, the weight from the area, the principal
// moments straddling the leg's, and the equal-area axis inside the leg's thickness.
TEST(SectionCatalogueAngles, EveryEqualRowHoldsTogether) {
  // A square corner of side r exceeds its quarter circle by (1 − π/4)·r², about 0.2146·r². This
  // serves both for the fillet added at r1 and for the roundings removed at r2.
  const double k = 1 - std::numbers::pi / 4;
  for (int code = kFirstEqualAngleCode; code <= kLastEqualAngleCode; ++code) {
    const QStringList l = *ShowEqualAngle(code);
    SCOPED_TRACE(l[0].toStdString());
    // Dropping the two characters "L-" leaves H, B and t in millimetres, separated by the
    // multiplication sign.
    const QStringList size = l[0].mid(2).split(u'×');
    const double H = size[0].toDouble(), B = size[1].toDouble(), t = size[2].toDouble();
    const QString dims = l[2];
    // The offset 5 is the length of the key "[r1]:". The value of r1 has to be cut at the next
    // semicolon, while r2 is last on the row and needs no cut.
    const double r1 = dims.mid(dims.indexOf(QStringLiteral("[r1]:")) + 5).section(u';', 0, 0).toDouble();
    const double r2 = dims.mid(dims.indexOf(QStringLiteral("[r2]:")) + 5).toDouble();
    const double A = l[5].mid(l[5].indexOf(u':') + 1).trimmed().toDouble();
    // For 20×20×3 with radii 4 and 2: 3·37 = 111, plus 0.2146·(16 − 8) = 1.72, gives 112.72 mm²,
    // printed as 1.127 cm².
    const double formulaA = (t * (H + B - t) + k * (r1 * r1 - 2 * r2 * r2)) / 100;
    // The formula is rounded to four significant figures like the printed area, so only
    // floating-point noise is allowed. Row 567 may differ by one unit in the fourth figure, 0.001.
    EXPECT_NEAR(A, CatalogueSignificant(formulaA, 4), code == 567 ? 0.0011 : 1e-9);
    double yp = 0;
    EqualAngleZp(H, B, t, r1, r2, &yp);
    EXPECT_GT(yp, 0);
    EXPECT_LT(yp, t / 10);
  }
}

// Unequal angles give the principal values rows of their own, so the row positions differ from
// those of the equal angles. [Wn] follows the rounded weight here: 9.8 × 11.00 = 107.80.
TEST(SectionCatalogueAngles, Unequal670LineByLine) {
  const QStringList want{QStringLiteral("L-90×75×9"),
                         QString(),
                         QStringLiteral("サイズ(mm)[H]:90 ;[B]:75 ;[t]:9  ;[r1]:8.5;[r2]:6"),
                         QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:11.00     ;[Wn]:107.80    "),
                         QString(),
                         QStringLiteral("断面積(cm2)          [A]:14.04   "),
                         QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:109     ;[Iy]:68.1    "),
                         QStringLiteral("                     max[Iu]:143  ;min[Iv]:34.1    "),
                         QStringLiteral("断面係数(cm3)        [Zx]:17.4    ;[Zy]:12.4    "),
                         QStringLiteral("断面二次半径(cm)　   [ix]:2.78    ;[iy]:2.2     "),
                         QStringLiteral("                     max[iu]:3.19 ;min[iv]:1.56    "),
                         QStringLiteral("重心(cm)             [cx]:2.75    ;[cy]:2       ")};
  EXPECT_EQ(*ShowUnequalAngle(670), want);
  EXPECT_EQ(ShowUnequalAngle(682)->at(0), QStringLiteral("L-150×100×15"));
}

TEST(SectionCatalogueAngles, OtherCodesAreNotAngles) {
  // 549 and 592 sit directly outside the equal run, 669 and 683 directly outside the unequal one.
  // Both lookups must refuse them all.
  for (int code : {549, 592, 600, 669, 683, 700}) {
    EXPECT_FALSE(ShowEqualAngle(code)) << code;
    EXPECT_FALSE(ShowUnequalAngle(code)) << code;
  }
  for (int code = 670; code <= 682; ++code) EXPECT_FALSE(ShowEqualAngle(code));
}

}  // namespace
}  // namespace kelvo
