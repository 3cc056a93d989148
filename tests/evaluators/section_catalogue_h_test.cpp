// The H formulas through the free-size built-up H and the I-beams, line by line.
#include "evaluators/section_catalogue_h.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the listings of built-up, rolled and light H sections and of I-beams. Two helpers rebuild
// the expected text from bare values: one pads a value to its column, the other assembles the ten
// rows from the weight downwards. Built-up sections are computed from five text cells and return
// either a listing or none, with a message for impossible sizes and a flag that the fillet cell is
// to be emptied. The other families are looked up by code. Padding is compared exactly, so a value
// in the wrong column width fails like a wrong value.
QString F(const char* v, int width) { return QString::fromUtf8(v).leftJustified(width, u' '); }

// The computed H layout's lines 3 and 5 to 12 from the printed values.
QStringList Computed(const char* Wg, const char* Wn, const char* A, const char* Ix, const char* Iy, const char* Zx,
                     const char* Zy, const char* Ax, const char* Ay, const char* ix, const char* iy, const char* ib,
                     const char* eta, const char* Zpx, const char* Zpy) {
  // The parameters come in the order of the printed rows, and all are text, so a swapped pair
  // compiles and shows only as a failed comparison. [Zpx] is padded to 9 because its label is one
  // character longer than the others, which keeps the second column aligned.
  return {QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:") + F(Wg, 10) + QStringLiteral(";[Wn]:") + F(Wn, 10),
          QString(),
          QStringLiteral("断面積(cm2)          [A]:") + F(A, 10),
          QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:") + F(Ix, 10) + QStringLiteral(";[Iy]:") + F(Iy, 10),
          QStringLiteral("断面係数(cm3)        [Zx]:") + F(Zx, 10) + QStringLiteral(";[Zy]:") + F(Zy, 10),
          QStringLiteral("せん断断面積(cm2)　  [Ax]:") + F(Ax, 10) + QStringLiteral(";[Ay]:") + F(Ay, 10),
          QStringLiteral("断面二次半径(cm)　   [ix]:") + F(ix, 10) + QStringLiteral(";[iy]:") + F(iy, 10),
          QStringLiteral("横座屈二次半径(cm)   [ib]:") + F(ib, 10),
          QStringLiteral("                     [η]:") + F(eta, 10),
          QStringLiteral("塑性断面係数(cm3)    [Zpx]:") + F(Zpx, 9) + QStringLiteral(";[Zpy]:") + F(Zpy, 10)};
}

TEST(SectionCatalogueH, BuiltUpH) {
  struct Case {
    // The cells hold H, B, tw, tf and r as typed, in millimetres, in the order that BuiltUpHTitles
    // names them.
    std::array<QString, 5> cells;
    const char* title;
    const char* size;
    QStringList rest;
  };
  // For the first case in centimetres: A = 2·15·0.9 + 28.2·0.6 = 43.92, Ax = 28.2·0.6 = 16.92, Ay
  // = 27/1.5 = 18.00, and η = ib·H/(B·tf) = 3.98·30/13.5 = 8.85. The weight is 0.785·A = 34.48,
  // and [Wn] is 9.8 times the unrounded weight.
  const Case cases[] = {
      {{"300", "150", "6", "9", "0"}, "BH-300×150×6×9", "サイズ(mm)[H]:300 ;[B]:150 ;[tw]:6 ;[tf]:9 ;[r]:0",
       Computed("34.48", "337.88", "43.92", "6839", "507", "456", "68", "16.92", "18.00", "12.48", "3.40", "3.98", "8.85",
                "512", "104")},
      {{"400", "200", "8", "13", "0"}, "BH-400×200×8×13", "サイズ(mm)[H]:400 ;[B]:200 ;[tw]:8 ;[tf]:13 ;[r]:0",
       Computed("64.31", "630.21", "81.92", "22965", "1735", "1148", "173", "29.92", "34.67", "16.74", "4.60", "5.35",
                "8.23", "1286", "266")},
  };
  for (const Case& c : cases) {
    const BuiltUpResult r = CalcBuiltUpH(c.cells);
    ASSERT_TRUE(r.lines) << c.title;
    EXPECT_FALSE(r.emptyR);
    EXPECT_EQ(r.lines->at(0), QString::fromUtf8(c.title));
    EXPECT_TRUE(r.lines->at(1).isEmpty());
    EXPECT_EQ(r.lines->at(2), QString::fromUtf8(c.size));
    // Everything from row 3 on is compared at once, so a missing or extra row fails too.
    EXPECT_EQ(r.lines->mid(3), c.rest);
  }
  // With the fillets of r 13.
  const BuiltUpResult fillet = CalcBuiltUpH({"400", "200", "8", "13", "13"});
  ASSERT_TRUE(fillet.lines);
  // Four fillets add 4·(1 − π/4)·1.3² = 1.45 cm² to the 81.92 of the same section without them.
  EXPECT_EQ(fillet.lines->at(5), QStringLiteral("断面積(cm2)          [A]:83.37     "));
  EXPECT_EQ(fillet.lines->at(6), QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:23457     ;[Iy]:1736      "));
  // The shear area takes in the whole fillet area: 29.92 + 1.45 = 31.37.
  EXPECT_TRUE(fillet.lines->at(8).startsWith(QStringLiteral("せん断断面積(cm2)　  [Ax]:31.37     ;")));
  // Although the area grows, ib falls from 5.35 to 5.29, and η falls with it.
  EXPECT_EQ(fillet.lines->at(10), QStringLiteral("横座屈二次半径(cm)   [ib]:5.29      "));
  EXPECT_EQ(fillet.lines->at(11), QStringLiteral("                     [η]:8.13      "));
  EXPECT_EQ(fillet.lines->at(12), QStringLiteral("塑性断面係数(cm3)    [Zpx]:1313     ;[Zpy]:267       "));

  // A missing B writes nothing; a missing web drops the fillet and empties its cell.
  EXPECT_FALSE(CalcBuiltUpH({"300", "", "6", "9", "0"}).lines);
  // A cell that is not a number has the same effect as an empty one: no listing.
  EXPECT_FALSE(CalcBuiltUpH({"300", "150", "6", "abc", "0"}).lines);
  const BuiltUpResult noWeb = CalcBuiltUpH({"300", "150", "", "9", "10"});
  ASSERT_TRUE(noWeb.lines);
  // The flag tells the caller that the typed r of 10 was not used, which matches the [r]:0 in the
  // size row.
  EXPECT_TRUE(noWeb.emptyR);
  EXPECT_EQ(noWeb.lines->at(2), QStringLiteral("サイズ(mm)[H]:300 ;[B]:150 ;[tw]:0 ;[tf]:9 ;[r]:0"));
  // Flanges only: 2·15·0.9 = 27.00, with no fillet area in it.
  EXPECT_EQ(noWeb.lines->at(5), QStringLiteral("断面積(cm2)          [A]:27.00     "));
  // A negative size gives a message and no listing (an area of 0 never reaches a quotient).
  const BuiltUpResult zeroArea = CalcBuiltUpH({"40", "-10", "10", "10", "0"});  // 2·(−1)·1 + (4 − 2)·1 = 0
  EXPECT_FALSE(zeroArea.lines);
  EXPECT_FALSE(zeroArea.error.isEmpty());
}

// Pairs on both sides of a limit show that the limit itself is allowed. Flanges of 13 pass at a
// depth of 26, a web of 150 passes at B = 150 where 160 does not, and fillets of 13 on a web of 6
// need 32 across, so 32 passes and 30 does not.
TEST(SectionCatalogueH, BuiltUpHRefusesSizesNoSectionHas) {
  // Each of these once printed properties for a section that cannot exist (flanges of 13 in a
  // depth of 10 gave Zpx = −9); the limits themselves are sections and compute.
  const struct {
    std::array<QString, 5> cells;
    const char* says;  // a part of the message, or nullptr for a listing
  } cases[] = {
      {{"10", "100", "6", "13", "0"}, "フランジ厚の2倍"},
      {{"300", "-150", "6", "9", "0"}, "負の値"},
      {{"300", "150", "6", "9", "-8"}, "負の値"},
      {{"300", "150", "160", "9", "0"}, "ウェブ厚"},
      {{"100", "150", "6", "40", "13"}, "フィレット"},  // 2·13 > 100 − 80
      {{"300", "30", "6", "9", "13"}, "フィレット"},    // 6 + 2·13 > 30
      {{"26", "100", "6", "13", "0"}, nullptr},         // the flanges meet: a solid rectangle
      {{"300", "32", "6", "9", "13"}, nullptr},         // the fillets just fit across
      {{"300", "150", "150", "9", "0"}, nullptr},       // a web as wide as the flanges
  };
  for (const auto& c : cases) {
    // The cells are joined into the trace, since a refused case has no title to tell it by.
    SCOPED_TRACE(c.cells[0].toStdString() + " " + c.cells[1].toStdString() + " " + c.cells[2].toStdString() + " " +
                 c.cells[3].toStdString() + " " + c.cells[4].toStdString());
    const BuiltUpResult r = CalcBuiltUpH(c.cells);
    if (c.says) {
      EXPECT_FALSE(r.lines);
      // Only a telling part of the message is matched, so the rest of the wording can change
      // without touching the cases.
      EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << r.error.toStdString();
    } else {
      ASSERT_TRUE(r.lines) << r.error.toStdString();
      EXPECT_TRUE(r.error.isEmpty());
      // The labels of this row contain no hyphen, so one can only come from a minus sign.
      EXPECT_FALSE(r.lines->at(12).contains(u'-')) << r.lines->at(12).toStdString();  // no negative Zpx, Zpy
    }
  }
}

TEST(SectionCatalogueH, BuiltUpHSetUp) {
  // The argument decides whether the section modulus row has a [Ze] column; the number of rows
  // stays at 13.
  const QStringList l = BuiltUpHSetup(false);
  ASSERT_EQ(l.size(), 13);
  EXPECT_EQ(l[0], QStringLiteral("BH-0×0×0×0"));
  EXPECT_EQ(l[2], QStringLiteral("サイズ(mm)[H]:0 ;[B]:0 ;[tw]:0 ;[tf]:0 ;[r]:0"));
  // The weights show two decimals even at zero, whereas the other values print a bare 0.
  EXPECT_EQ(l[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:0.00      ;[Wn]:0.00      "));
  EXPECT_EQ(l[5], QStringLiteral("断面積(cm2)          [A]:0         "));
  EXPECT_EQ(l[7], QStringLiteral("断面係数(cm3)        [Zx]:0         ;[Zy]:0         "));
  EXPECT_EQ(l[12], QStringLiteral("塑性断面係数(cm3)    [Zpx]:0        ;[Zpy]:0         "));
  // [Ze] is appended after [Zy], so the columns before it keep their places.
  EXPECT_EQ(BuiltUpHSetup(true)[7], QStringLiteral("断面係数(cm3)        [Zx]:0         ;[Zy]:0         ;[Ze]:0         "));
  EXPECT_EQ(BuiltUpHTitles(), (QStringList{"H(mm)", "B(mm)", "tw(mm)", "tf(mm)", "r(mm)"}));
}

TEST(SectionCatalogueH, RolledHTellingRows) {
  struct Row {
    int code;
    // The order differs from the helper above: Ze stands after Zy, and the weights come last. A
    // new row has to follow this order, as nothing but the comparison would reveal a swap.
    const char *A, *Ix, *Iy, *Zx, *Zy, *Ze, *Ax, *Ay, *ix, *iy, *ib, *eta, *Zpx, *Zpy, *Wg, *Wn;
  };
  // For code 3: 2·7.5·0.7 + 13.6·0.5 + 0.8584·0.8² = 17.85 for the area. Its shear area is
  // 13.6·0.5 = 6.8, without the fillets that the built-up section counts in. Where Ze is "0" the
  // column is still printed.
  const Row rows[] = {
      {3, "17.85", "666", "49.5", "88.8", "13.2", "0", "6.8", "7", "6.11", "1.66", "1.96", "5.6", "102", "20.8", "14.00", "137.20"},
      {8, "36.97", "3960", "294", "317", "47", "247", "13.92", "15", "10.4", "2.82", "3.3", "7.33", "358", "72.7", "29.00", "284.20"},
      {27, "99.53", "21200", "3650", "1250", "292", "1076", "28.08", "46.67", "14.6", "6.05", "6.79", "6.6", "1380", "445", "78.10", "765.38"},
      {46, "63.53", "4720", "1600", "472", "160", "0", "14.08", "32", "8.62", "5.02", "5.5", "4.59", "525", "244", "49.90", "489.02"},
      {61, "528.6", "187000", "60500", "8170", "2900", "0", "107.4", "278", "18.8", "10.7", "11.8", "2.58", "9540", "4440", "415.00", "4067.00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    // True asks for the [Ze] column. The rows are spelled out below because the shared helper has
    // no place for it.
    const QStringList l = *ShowHSection(r.code, true);
    ASSERT_EQ(l.size(), 13);
    // Rolled sections take the newtons from the tabulated weight: 14.00 × 9.8 = 137.20 for code 3.
    EXPECT_EQ(l[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:") + F(r.Wg, 10) + QStringLiteral(";[Wn]:") + F(r.Wn, 10));
    EXPECT_EQ(l[5], QStringLiteral("断面積(cm2)          [A]:") + F(r.A, 10));
    EXPECT_EQ(l[6], QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:") + F(r.Ix, 10) + QStringLiteral(";[Iy]:") + F(r.Iy, 10));
    EXPECT_EQ(l[7], QStringLiteral("断面係数(cm3)        [Zx]:") + F(r.Zx, 10) + QStringLiteral(";[Zy]:") + F(r.Zy, 10) +
                        QStringLiteral(";[Ze]:") + F(r.Ze, 10));
    EXPECT_EQ(l[8], QStringLiteral("せん断断面積(cm2)　  [Ax]:") + F(r.Ax, 10) + QStringLiteral(";[Ay]:") + F(r.Ay, 10));
    EXPECT_EQ(l[9], QStringLiteral("断面二次半径(cm)　   [ix]:") + F(r.ix, 10) + QStringLiteral(";[iy]:") + F(r.iy, 10));
    EXPECT_EQ(l[10], QStringLiteral("横座屈二次半径(cm)   [ib]:") + F(r.ib, 10));
    EXPECT_EQ(l[11], QStringLiteral("                     [η]:") + F(r.eta, 10));
    EXPECT_EQ(l[12], QStringLiteral("塑性断面係数(cm3)    [Zpx]:") + F(r.Zpx, 9) + QStringLiteral(";[Zpy]:") + F(r.Zpy, 10));
  }
  const QStringList code3 = *ShowHSection(3, false);
  EXPECT_EQ(code3[0], QStringLiteral("H-150×75×5×7"));
  EXPECT_EQ(code3[2], QStringLiteral("サイズ(mm)[H]:150 ;[B]:75 ;[tw]:5 ;[tf]:7 ;[r]:8"));
  EXPECT_EQ(code3[7], QStringLiteral("断面係数(cm3)        [Zx]:88.8      ;[Zy]:13.2      "));  // no [Ze]
  // Designations and fillets at the ends of each series; code 63 is the built-up set-up.
  EXPECT_EQ(ShowHSection(1, false)->at(2), QStringLiteral("サイズ(mm)[H]:100 ;[B]:50 ;[tw]:5 ;[tf]:7 ;[r]:8"));
  EXPECT_EQ(ShowHSection(22, false)->at(0), QStringLiteral("H-606×201×12×20"));
  EXPECT_EQ(ShowHSection(41, false)->at(2), QStringLiteral("サイズ(mm)[H]:912 ;[B]:302 ;[tw]:18 ;[tf]:34 ;[r]:18"));
  EXPECT_EQ(ShowHSection(62, false)->at(2), QStringLiteral("サイズ(mm)[H]:498 ;[B]:432 ;[tw]:45 ;[tf]:70 ;[r]:22"));
  // This code ties the end of the rolled run to the zero listing, so the two must stay identical,
  // blanks included.
  EXPECT_EQ(*ShowHSection(63, false), BuiltUpHSetup(false));
  EXPECT_FALSE(ShowHSection(0, false));
  EXPECT_FALSE(ShowHSection(64, false));
}

TEST(SectionCatalogueH, LightH) {
  const std::optional<QStringList> l = ShowLightH(80);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->at(0), QStringLiteral("LH-200×100×3.2×4.5"));
  EXPECT_EQ(l->at(2), QStringLiteral("サイズ(mm)[H]:200 ;[B]:100 ;[tw]:3.2 ;[tf]:4.5"));
  // Light sections share the computed layout, and their size row has no [r]. The area is 2·10·0.45
  // + 19.1·0.32 = 15.11. The expected [Wn] of 116.34 is not 9.8 × 11.86 = 116.23, so the
  // conversion of the other families cannot simply be reused here.
  EXPECT_EQ(l->mid(3), Computed("11.86", "116.34", "15.11", "1046", "75", "105", "15", "6.11", "6.00", "8.32", "2.23",
                                "2.63", "11.69", "117", "23"));
  EXPECT_EQ(ShowLightH(65)->at(0), QStringLiteral("LH-100×100×3.2×4.5"));
  EXPECT_EQ(ShowLightH(95)->at(0), QStringLiteral("LH-300×150×4.5×6"));
  // The run covers 65 to 95; the codes on either side give nothing.
  EXPECT_FALSE(ShowLightH(64));
  EXPECT_FALSE(ShowLightH(96));
}

TEST(SectionCatalogueH, IBeam655) {
  const std::optional<QStringList> l = ShowIBeam(655);
  ASSERT_TRUE(l);
  // The I-beam rows use shorter labels and pad most values to 6 instead of 10, so they are written
  // out in full. The shear area includes the r1 fillets: 18·0.7 + 0.8584·1² = 13.46. As for the H
  // sections, η = 2.41·20/(10·1) = 4.82.
  const QStringList want{QStringLiteral("I-200×100×7×10"),
                         QString(),
                         QStringLiteral("サイズ(mm)[H]:200 ;[B]:100 ;[tw]:7 ;[tf]:10  ;[r1]:10;[r2]:5"),
                         QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:26.00     ;[Wn]:254.80    "),
                         QString(),
                         QStringLiteral("断面積(cm2)          [A]:33.06 "),
                         QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)  [Ix]:2170  ;[Iy]:138   "),
                         QStringLiteral("断面係数(cm3)       [Zx]:217   ;[Zy]:27.7  "),
                         QStringLiteral("せん断断面積(cm2)　 [Ax]:13.46 ;[Ay]:13.33 "),
                         QStringLiteral("断面二次半径(cm)    [ix]:8.11  ;[iy]:2.05  "),
                         QStringLiteral("横座屈二次半径(cm)  [ib]:2.41  "),
                         QStringLiteral("                    [η]:4.82  "),
                         QStringLiteral("塑性断面係数(cm3)   [Zpx]:254   ;[Zpy]:53    ")};
  EXPECT_EQ(*l, want);
  EXPECT_FALSE(ShowIBeam(649));
  // 670 already belongs to the unequal angles, so the I-beams must end at 669.
  EXPECT_FALSE(ShowIBeam(670));
  EXPECT_EQ(ShowIBeam(669)->at(0), QStringLiteral("I-600×190×16×35"));
  // A fractional r2 is printed with its decimal, while whole sizes have none.
  EXPECT_EQ(ShowIBeam(650)->at(2), QStringLiteral("サイズ(mm)[H]:100 ;[B]:75 ;[tw]:5 ;[tf]:8  ;[r1]:7;[r2]:3.5"));
}

}  // namespace
}  // namespace kelvo
