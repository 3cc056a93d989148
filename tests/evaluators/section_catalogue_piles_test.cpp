// Steel pipe piles and PHC piles of the section catalogue, line by line, with their free sizes.
#include "evaluators/section_catalogue_piles.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the listings of steel pipe piles and PHC piles as exact text, so wording, padding, blank
// lines and rounding all count. Steel lays out the fifteen lines of a steel pile: title at 0,
// weight at 3, the uncorroded section at 5 to 9 and the corroded one at 11 to 14, and the indexes
// in the steel test rest on that order. Each test first reads codes through a Show function, then
// passes typed sizes to the matching Calc function and compares the result with a code's listing.
QStringList Steel(const char* title, const char* weight, const char* Aa, const char* Za, const char* Ia, const char* i,
                  const char* tb, const char* Ab, const char* Zb, const char* Ib) {
  return {QString::fromUtf8(title),
          QString(),
          QString(),
          QString::fromUtf8(weight),
          QString(),
          QStringLiteral("腐食代(cm)              [ta]:0"),
          QStringLiteral("断面積(cm2)             [Aa]:") + QString::fromUtf8(Aa),
          QStringLiteral("断面係数(cm3)           [Za]:") + QString::fromUtf8(Za) + QStringLiteral("*10"),
          QStringLiteral("断面二次モーメント(cm4) [Ia]:") + QString::fromUtf8(Ia) + QStringLiteral("*10^2"),
          QStringLiteral("断面二次半径(cm)         [i]:") + QString::fromUtf8(i),
          QString(),
          QStringLiteral("腐食代(cm)              [tb]:") + QString::fromUtf8(tb),
          QStringLiteral("断面積(cm2)             [Ab]:") + QString::fromUtf8(Ab),
          QStringLiteral("断面係数(cm3)           [Zb]:") + QString::fromUtf8(Zb) + QStringLiteral("*10"),
          QStringLiteral("断面二次モーメント(cm4) [Ib]:") + QString::fromUtf8(Ib) + QStringLiteral("*10^2")};
}

TEST(SectionCataloguePiles, SteelPipePiles) {
  // Sizes are typed in mm but worked in cm: the bore is 60 - 2·0.9 = 58.2, so Aa = π/4·(60² -
  // 58.2²) = 167.1. The allowance tb comes off the outside only: π/4·(59.8² - 58.2²) = 148.3.
  const QStringList code1174 = Steel("鋼管杭 外径(mm)[D]:600　;厚さ(mm)[T]:9", "単位重量(kg/m)(N/m)  [Wg]:131   ;[Wn]:1286  ",
                                     "167.1", "243", "730", "20.9", "0.1", "148.3", "216", "645");
  EXPECT_EQ(*ShowSteelPipePile(1174), code1174);
  // [Wn] comes from the unrounded mass and g = 9.80665: 195.376·0.785 = 153.37 kg/m gives 1504
  // N/m, where the printed 153 would give 1500.
  EXPECT_EQ(*ShowSteelPipePile(1156), Steel("鋼管杭 外径(mm)[D]:700　;厚さ(mm)[T]:9",
                                            "単位重量(kg/m)(N/m)  [Wg]:153   ;[Wn]:1504  ", "195.4", "333", "1166",
                                            "24.4", "0.1", "173.4", "296", "1032"));
  // A diameter or wall with a decimal keeps it in the title, while whole sizes print without one.
  EXPECT_EQ(ShowSteelPipePile(1161)->at(0), QStringLiteral("鋼管杭 外径(mm)[D]:318.5　;厚さ(mm)[T]:6.9"));
  const QStringList code1195 = *ShowSteelPipePile(1195);
  EXPECT_EQ(code1195[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:909   ;[Wn]:8918  "));
  EXPECT_EQ(code1195[6], QStringLiteral("断面積(cm2)             [Aa]:1158.5"));
  EXPECT_EQ(code1195[8], QStringLiteral("断面二次モーメント(cm4) [Ia]:31514*10^2"));
  // Codes do not run by diameter: the φ700 sizes hold 1156 to 1160, so 1179 goes on with φ800.
  // These two lines pin both sides of that seam.
  EXPECT_EQ(ShowSteelPipePile(1160)->at(0), QStringLiteral("鋼管杭 外径(mm)[D]:700　;厚さ(mm)[T]:16"));
  EXPECT_EQ(ShowSteelPipePile(1179)->at(0), QStringLiteral("鋼管杭 外径(mm)[D]:800　;厚さ(mm)[T]:9"));
  // Code 1299 stands for the free size before anything is typed: D, T and the area are 0, yet tb
  // already shows 0.1 cm, the allowance the catalogue codes use.
  const QStringList setup = *ShowSteelPipePile(1299);
  EXPECT_EQ(setup[0], QStringLiteral("鋼管杭 外径(mm)[D]:0　;厚さ(mm)[T]:0"));
  EXPECT_EQ(setup[11], QStringLiteral("腐食代(cm)              [tb]:0.1"));
  EXPECT_EQ(setup[6], QStringLiteral("断面積(cm2)             [Aa]:0.0"));
  EXPECT_EQ(SteelPipePileTitles(), (QStringList{"D(mm)", "T(mm)", "tb(mm)", "", ""}));
  // The codes just outside 1156 to 1195 and on either side of 1299 give no listing; 1300 belongs
  // to the PHC free size.
  for (int code : {1155, 1196, 1298, 1300}) EXPECT_FALSE(ShowSteelPipePile(code)) << code;

  // The free size 600, 9, 1 is code 1174; tb 2 changes only the second block.
  const PileResult same = CalcSteelPipePile({"600", "9", "1"});
  // ASSERT leaves the test here when there are no lines, so the dereference below is not reached.
  ASSERT_TRUE(same.lines);
  EXPECT_EQ(*same.lines, code1174);
  const PileResult corroded = CalcSteelPipePile({"600", "9", "2"});
  ASSERT_TRUE(corroded.lines);
  EXPECT_EQ(corroded.lines->mid(0, 11), code1174.mid(0, 11));
  // With 2 mm gone the outside is 59.6 cm and the bore stays 58.2, so Ab = 129.5. Zb divides by
  // the reduced radius: 56178 / 29.8 = 1885, printed 189*10; the original radius of 30 would give
  // 187.
  EXPECT_EQ(corroded.lines->mid(11), (QStringList{"腐食代(cm)              [tb]:0.2",
                                                  "断面積(cm2)             [Ab]:129.5",
                                                  "断面係数(cm3)           [Zb]:189*10",
                                                  "断面二次モーメント(cm4) [Ib]:562*10^2"}));
  // Any input 0 (or no number): nothing written, no message.
  for (const std::array<QString, 3>& cells : {std::array<QString, 3>{"600", "9", ""},
                                              std::array<QString, 3>{"", "9", "1"},
                                              std::array<QString, 3>{"600", "x", "1"}}) {
    // An empty error tells an unfinished entry from a refused one, so both fields are checked.
    const PileResult r = CalcSteelPipePile(cells);
    EXPECT_FALSE(r.lines);
    EXPECT_TRUE(r.error.isEmpty());
  }
  // A wall of half the diameter or a corrosion allowance of half of it: refused with a message.
  for (const std::array<QString, 3>& cells :
       {std::array<QString, 3>{"600", "300", "1"}, std::array<QString, 3>{"600", "600", "1"},
        std::array<QString, 3>{"600", "9", "300"}}) {
    // At T = 300 the bore is 600 - 2·300 = 0, and at tb = 300 the outside shrinks to 0 in the same
    // way; the limit itself is already refused.
    const PileResult r = CalcSteelPipePile(cells);
    EXPECT_FALSE(r.lines);
    EXPECT_FALSE(r.error.isEmpty());
  }
}

TEST(SectionCataloguePiles, PhcPiles) {
  // The steel bars count n times their area: Ae = 452.39 + 5·2.31 = 464. Spread over a ring of
  // radius rp they add n·Ap·rp²/2 to the moment: 34608 + 5·2.31·12²/2 = 35439. Ze is that
  // unrounded moment over the outer radius, 35439 / 15 = 2363.
  const QStringList want1200{QStringLiteral("PHC杭-A種 外径(mm)[D]:300　;厚さ(mm)[T]:60"),
                             QString(),
                             QString(),
                             QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:118   ;[Wn]:1153  "),
                             QString(),
                             QStringLiteral("ヤング係数比                       [n]:5"),
                             QStringLiteral("PC鋼棒断面積(cm2)                  [Ap]:2.31"),
                             QStringLiteral("配置半径(cm)　                     [rp]:12.0"),
                             QStringLiteral("コンクリート断面積(cm2)            [Ac]:452"),
                             QStringLiteral("換算断面積(cm2)                    [Ae]:464"),
                             QStringLiteral("コンクリート断面二次モーメント(cm4)[Ic]:346*10^2"),
                             QStringLiteral("換算断面二次モーメント(cm4)        [Ie]:354*10^2"),
                             QStringLiteral("換算断面係数(cm3)                  [Ze]:2363")};
  EXPECT_EQ(*ShowPhcPile(1200), want1200);
  struct Row {
    int code;
    const char *weight, *Ac, *Ae, *Ic, *Ie, *Ze;
  };
  // Codes 1212 and 1214 share concrete area, moment and weight and differ only in the transformed
  // values, so the bars show up in Ae, Ie and Ze but not in the weight.
  const Row rows[] = {{1206, "[Wg]:178   ;[Wn]:1744  ", "684", "703", "996", "1022", "5110"},
                      {1212, "[Wg]:274   ;[Wn]:2691  ", "1056", "1081", "2412", "2471", "9885"},
                      {1214, "[Wg]:274   ;[Wn]:2691  ", "1056", "1126", "2412", "2574", "10295"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const QStringList l = *ShowPhcPile(r.code);
    EXPECT_TRUE(l[3].endsWith(QString::fromUtf8(r.weight)));
    EXPECT_TRUE(l[8].endsWith(QStringLiteral("[Ac]:") + QString::fromUtf8(r.Ac)));
    EXPECT_TRUE(l[9].endsWith(QStringLiteral("[Ae]:") + QString::fromUtf8(r.Ae)));
    EXPECT_TRUE(l[10].endsWith(QStringLiteral("[Ic]:") + QString::fromUtf8(r.Ic) + QStringLiteral("*10^2")));
    EXPECT_TRUE(l[11].endsWith(QStringLiteral("[Ie]:") + QString::fromUtf8(r.Ie) + QStringLiteral("*10^2")));
    EXPECT_TRUE(l[12].endsWith(QStringLiteral("[Ze]:") + QString::fromUtf8(r.Ze)));
  }
  EXPECT_EQ(ShowPhcPile(1214)->at(0), QStringLiteral("PHC杭-C種 外径(mm)[D]:500　;厚さ(mm)[T]:80"));
  EXPECT_EQ(ShowPhcPile(1235)->at(0), QStringLiteral("PHC杭-C種 外径(mm)[D]:1200　;厚さ(mm)[T]:150"));
  // The free-size code has no type, so nothing stands between the hyphen and 種.
  const QStringList setup = *ShowPhcPile(1300);
  EXPECT_EQ(setup[0], QStringLiteral("PHC杭-種 外径(mm)[D]:0　;厚さ(mm)[T]:0"));
  EXPECT_EQ(setup[5], QStringLiteral("ヤング係数比                       [n]:0"));
  EXPECT_EQ(PhcPileTitles(), (QStringList{"D(mm)", "T(mm)", "Ap(mm2)", "rp(mm)", "n"}));
  // 1299 is the steel free size; each family must leave the other's free code alone.
  for (int code : {1199, 1236, 1299}) EXPECT_FALSE(ShowPhcPile(code)) << code;

  // The free size of code 1200's values, titled without a type letter.
  const PileResult free = CalcPhcPile({"300", "60", "231", "120", "5"});
  ASSERT_TRUE(free.lines);
  EXPECT_EQ(free.lines->at(0), QStringLiteral("PHC杭-種 外径(mm)[D]:300　;厚さ(mm)[T]:60"));
  EXPECT_EQ(free.lines->mid(1), want1200.mid(1));
  // A blank n or a zero diameter yields no listing, as with the steel piles.
  EXPECT_FALSE(CalcPhcPile({"300", "60", "231", "120", ""}).lines);
  EXPECT_FALSE(CalcPhcPile({"0", "60", "231", "120", "5"}).lines);
}

}  // namespace
}  // namespace kelvo
