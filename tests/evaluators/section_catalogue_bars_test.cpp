// Deformed and round bars and anchor bolts of the section catalogue, line by line.
#include "evaluators/section_catalogue_bars.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the printed listings of reinforcing bars, round bars and anchor bolts, each fetched by
// catalogue code from a lookup of its own. The expected texts hold the exact labels, padding and
// full-width blanks, so layout and numbers are tested together. Rows are addressed by index, which
// makes the blank rows count as much as the filled ones. Codes beyond the runs must give no
// listing.
TEST(SectionCatalogueBars, Rebars) {
  EXPECT_EQ(*ShowRebar(804), (QStringList{"鉄筋 D10", "単位重量(kg/m)(N/m) [Wg]:0.560　;[Wn]:5.488", "",
                                          "断面積(cm2)  [at]:0.71 ", "周長(cm)     [φ]:3.0  "}));
  // Newtons are 9.8 times the kilograms, with three decimals kept: 3.980 × 9.8 = 39.004.
  EXPECT_EQ(ShowRebar(809)->at(1), QStringLiteral("単位重量(kg/m)(N/m) [Wg]:3.980　;[Wn]:39.004"));
  EXPECT_EQ(ShowRebar(815)->at(0), QStringLiteral("鉄筋 D51"));
  EXPECT_FALSE(ShowRebar(799));
  EXPECT_FALSE(ShowRebar(816));
}

TEST(SectionCatalogueBars, RoundBars) {
  const QStringList ten = *ShowRoundBar(825);
  // The values follow from the diameter in centimetres. With d = 1: area π/4 = 0.79, I = π/64 =
  // 0.05, Z = π/32 = 0.10, radius of gyration d/4 = 0.25 and plastic modulus d³/6 = 0.17.
  EXPECT_EQ(ten, (QStringList{"10φ", "", "", "単位重量(kg/m)(N/m) [Wg]:0.62 　;[Wn]:6.04 ", "",
                              "断面積(cm2)          [at]:0.79      ", "周長(cm)             [φ]:3.14      ",
                              "断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:0.05       ;[Iy]:0.05      ",
                              "断面係数(cm3)        [Zx]:0.10       ;[Zy]:0.10      ",
                              "断面二次半径(cm)　   [ix]:0.25       ;[iy]:0.25      ",
                              "塑性断面係数(cm3)    [Zpx]:0.17      ;[Zpy]:0.17      "}));
  const QStringList sixteen = *ShowRoundBar(830);
  EXPECT_EQ(sixteen[0], QStringLiteral("16φ"));
  // The newtons come from the unrounded weight: 2.0106 cm² × 0.785 = 1.5783 kg/m, and 9.8 times
  // that is 15.47. Starting from the printed 1.58 would give 15.48.
  EXPECT_EQ(sixteen[3], QStringLiteral("単位重量(kg/m)(N/m) [Wg]:1.58 　;[Wn]:15.47"));
  EXPECT_EQ(sixteen[5], QStringLiteral("断面積(cm2)          [at]:2.01      "));
  EXPECT_EQ(sixteen[6], QStringLiteral("周長(cm)             [φ]:5.03      "));
  EXPECT_EQ(sixteen[7], QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:0.32       ;[Iy]:0.32      "));
  EXPECT_EQ(sixteen[8], QStringLiteral("断面係数(cm3)        [Zx]:0.40       ;[Zy]:0.40      "));
  EXPECT_EQ(sixteen[9], QStringLiteral("断面二次半径(cm)　   [ix]:0.40       ;[iy]:0.40      "));
  EXPECT_EQ(sixteen[10], QStringLiteral("塑性断面係数(cm3)    [Zpx]:0.68      ;[Zpy]:0.68      "));
  const QStringList big = *ShowRoundBar(870);
  EXPECT_EQ(big[0], QStringLiteral("200φ"));
  // The widest values of the run fill the [Wg] column completely, so no blank is left before the
  // full-width one.
  EXPECT_EQ(big[3], QStringLiteral("単位重量(kg/m)(N/m) [Wg]:246.62　;[Wn]:2416.83"));
  EXPECT_EQ(big[5], QStringLiteral("断面積(cm2)          [at]:314.16    "));
  EXPECT_EQ(big[7], QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:7853.98    ;[Iy]:7853.98   "));
  EXPECT_EQ(big[8], QStringLiteral("断面係数(cm3)        [Zx]:785.40     ;[Zy]:785.40    "));
  EXPECT_EQ(big[9], QStringLiteral("断面二次半径(cm)　   [ix]:5.00       ;[iy]:5.00      "));
  // 20³/6 = 1333.33. The label [Zpx] is one character longer than [Ix], so its value is padded one
  // less to keep the second column in line.
  EXPECT_EQ(big[10], QStringLiteral("塑性断面係数(cm3)    [Zpx]:1333.33   ;[Zpy]:1333.33   "));
  const QStringList small = *ShowRoundBar(820);
  EXPECT_EQ(small[0], QStringLiteral("5.5φ"));
  EXPECT_TRUE(small[7].startsWith(QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:0.00 ")));
  EXPECT_FALSE(ShowRoundBar(819));
  EXPECT_FALSE(ShowRoundBar(871));
}

TEST(SectionCatalogueBars, AnchorBolts) {
  const QStringList m16 = *ShowAnchorBoltABR(1110);
  // Two blocks of seven rows with a blank row between them, so the ABR400 block starts at index 8.
  // The size is asserted first because the rows are then read by index.
  ASSERT_EQ(m16.size(), 15);
  EXPECT_EQ(m16[0], QStringLiteral("M16 (ABR490)"));
  EXPECT_EQ(m16[1], QStringLiteral("標準軸径(mm)             [d]:14.54"));
  // The area follows from the shank diameter: π/4 · 14.54² = 166.0 mm².
  EXPECT_EQ(m16[2], QStringLiteral("軸部断面積(mm2)          [Ab] :166.0"));
  EXPECT_EQ(m16[4], QStringLiteral("引張降伏耐力(KN)         [Pbu]:54.0 "));
  EXPECT_TRUE(m16[7].isEmpty());
  EXPECT_EQ(m16[8], QStringLiteral("M16 (ABR400)"));
  EXPECT_EQ(m16[12], QStringLiteral("引張降伏耐力(KN)         [Pbu]:39.0 "));
  const QStringList m48 = *ShowAnchorBoltBM(1133);
  // Here each block has eight rows, because thread and shank have separate yield rows. The second
  // title therefore stands at index 9 and the last row at 16.
  ASSERT_EQ(m48.size(), 17);
  EXPECT_EQ(m48[0], QStringLiteral("M48 (BM490)"));
  EXPECT_EQ(m48[1], QStringLiteral("標準軸径(mm)             [d]:48.00"));
  EXPECT_EQ(m48[4], QStringLiteral("ねじ部引張降伏耐力(KN)   [Pbeu]:454.0"));
  EXPECT_EQ(m48[5], QStringLiteral("軸部引張降伏耐力(KN)     [Pbu]:534.0"));
  EXPECT_EQ(m48[9], QStringLiteral("M48 (ABM400)"));
  EXPECT_EQ(m48[16], QStringLiteral("ねじ部最大せん断耐力(KN) [qbp]:355.0"));
  const QStringList m52 = *ShowAnchorBoltBM(1134);
  // This size has the BM490 block only, with neither the blank row nor a second block after it.
  ASSERT_EQ(m52.size(), 8);
  EXPECT_EQ(m52[0], QStringLiteral("M52 (BM490)"));
  EXPECT_EQ(ShowAnchorBoltBM(1125)->at(1), QStringLiteral("標準軸径(mm)             [d]:24.00"));
  // 1109 comes directly before the first ABR code tested, and 1122 and 1124 lie between the ABR
  // and BM codes. Both lookups must refuse each of these.
  for (int code : {1109, 1122, 1124, 1146}) {
    EXPECT_FALSE(ShowAnchorBoltABR(code)) << code;
    EXPECT_FALSE(ShowAnchorBoltBM(code)) << code;
  }
}

}  // namespace
}  // namespace kelvo
