// The daylighting width and the coverage and floor-area ratio rules.
#include "evaluators/calculator_helpers.h"
#include "evaluators/daylighting.h"
#include "evaluators/floor_area_ratio.h"

#include <gtest/gtest.h>

#include <map>

namespace kelvo {
namespace {

TEST(Daylighting, WidthByDistrictGroup) {
  struct Case {
    int district;
    double H, alpha, L, factor;
    const char16_t* text;
  };
  const Case cases[] = {
      {4, 6, 1, 2.4, 1, u"採光必要巾 L= 2.400(m)   最終補正係数α=1.000"},
      {0, 20, 1, 7, 1, u"採光必要巾 L= 7.000(m)   最終補正係数α=1.000"},   // limit
      {8, 4, 3, 2, 3, u"採光必要巾 L= 2.000(m)   最終補正係数α=3.000"},
      {8, 8, 0.5, 1.5, 0.5, u"採光必要巾 L= 1.500(m)   最終補正係数α=0.500"},
      {11, 10, 3, 4, 1, u"採光必要巾 L= 4.000(m)  最終補正係数α=1.000"},   // commercial: limit reached
      {12, 5, 1, 1, 1, u"採光必要巾 L= 1.000(m)  最終補正係数α=1.000"},
      {6, 6, -0.5, 0.9, 0, u"採光必要巾 L= 0.900(m)   最終補正係数α=0.000"},  // negative factor shows 0
      {6, 3, 5, 3.2, 3, u"採光必要巾 L= 3.200(m)   最終補正係数α=3.000"},     // factor capped at 3
      {9, 40, 1, 5, 1, u"採光必要巾 L= 5.000(m)   最終補正係数α=1.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.district);
    const std::optional<SaikoResult> r = SaikoHaba(c.district, c.H, c.alpha);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->L, c.L, 1e-12);
    EXPECT_NEAR(r->factor, c.factor, 1e-12);
    EXPECT_EQ(r->text, QString::fromUtf16(c.text));
  }
  EXPECT_FALSE(SaikoHaba(0, 0, 1));
  EXPECT_FALSE(SaikoHaba(0, 6, -10));
  EXPECT_TRUE(SaikoHaba(0, 6, -9.99));
}

TEST(Daylighting, TheRatioDividesTheLastTermAndTheFactorIsClamped) {
  EXPECT_DOUBLE_EQ(RequiredWindowArea(QStringLiteral("21"), QStringLiteral("7")), 3);
  EXPECT_DOUBLE_EQ(RequiredWindowArea(QStringLiteral("10+20"), QStringLiteral("5")), 14);
  EXPECT_DOUBLE_EQ(RequiredWindowArea(QStringLiteral("１０＋２０"), QStringLiteral("5")), 14);  // full width
  EXPECT_EQ(AutomaticFactor(3, 1.5), 2.0);
  EXPECT_EQ(AutomaticFactor(14, 2), 3.0);   // 7 clamped
  EXPECT_EQ(AutomaticFactor(-3, 1), 0.0);
  EXPECT_FALSE(AutomaticFactor(14, 0));     // no factor follows from a window of 0
  // A formula longer than any fixed conversion buffer converts whole.
  QString longFormula = QStringLiteral("１");
  for (int i = 0; i < 700; ++i) longFormula += QStringLiteral("＋１");
  EXPECT_DOUBLE_EQ(EvalFormulaBox(longFormula), 701);
  EXPECT_EQ(DaylightingGroup(6), 0);
  EXPECT_EQ(DaylightingGroup(7), 1);
  EXPECT_EQ(DaylightingGroup(9), 1);
  EXPECT_EQ(DaylightingGroup(10), 2);
  EXPECT_EQ(DaylightingDistricts().size(), 13);
}

TEST(FloorAreaRatio, CutsAndTexts) {
  EXPECT_FLOAT_EQ(Kirisute(12.345), 12.34f);
  EXPECT_FLOAT_EQ(Kirisute(12.3391), 12.34f);
  EXPECT_FLOAT_EQ(Kirisute(1.0049), 1.00f);
  EXPECT_FLOAT_EQ(Kirisute(0.1), 0.10f);
  EXPECT_FLOAT_EQ(Kirisute(233.3333), 233.33f);
  EXPECT_EQ(MensekiMozi(8, 0), QString());
  EXPECT_EQ(MensekiMozi(8, 150), QStringLiteral("    150.00"));
  EXPECT_EQ(MensekiMozi(10, 20.5), QStringLiteral("     20.50"));
  EXPECT_EQ(MensekiMozi(12, 1), QStringLiteral("        1.00"));
  EXPECT_EQ(MensekiMozi(10, 12345678.5), QStringLiteral("12345678.50"));
}

TEST(FloorAreaRatio, SiteOfTwoParts) {
  const SiteRatios r = SikichiKei({QStringLiteral("100"), QStringLiteral("50"), QString(), QString()},
                                  {QStringLiteral("200"), QStringLiteral("300"), QString(), QString()},
                                  {QStringLiteral("60"), QStringLiteral("80"), QString(), QString()});
  EXPECT_DOUBLE_EQ(r.Sgokei, 150);
  EXPECT_FLOAT_EQ(static_cast<float>(r.F), 233.33f);
  EXPECT_FLOAT_EQ(static_cast<float>(r.C), 66.66f);  // cut, not rounded
  EXPECT_EQ(MensekiMozi(8, r.C), QStringLiteral("     66.66"));
  const SiteRatios none = SikichiKei({}, {QStringLiteral("200")}, {QStringLiteral("60")});
  EXPECT_EQ(none.Sgokei, 0);
  EXPECT_EQ(none.F, 0);
  EXPECT_THROW(SikichiKei({QStringLiteral("1O0")}, {}, {}), CalcError);
}

TEST(FloorAreaRatio, Exclusions) {
  EXPECT_FLOAT_EQ(static_cast<float>(SyakoKozyo(30, 100)), 20.0f);
  EXPECT_EQ(SyakoKozyo(20, 100), 20);
  EXPECT_EQ(SyakoKozyo(0, 100), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(ChikaiKozyo(40, 90)), 30.0f);
  EXPECT_EQ(ChikaiKozyo(20, 90), 20);
  EXPECT_EQ(ChikaiKozyo(0, 90), 0);
}

TEST(FloorAreaRatio, BuildingRowsInOrderAndTheJudgement) {
  std::map<std::pair<int, int>, QString> cells = {
      {{1, 1}, QStringLiteral("60")},  {{2, 1}, QStringLiteral("30")},    // building area
      {{1, 2}, QStringLiteral("100")}, {{2, 2}, QStringLiteral("50")},    // total floor area
      {{1, 3}, QStringLiteral("40")},                                      // basement dwelling
      {{1, 4}, QStringLiteral("5")},                                       // shared corridors
      {{1, 5}, QStringLiteral("40")},                                      // garage
      {{1, 6}, QStringLiteral("90")}};                                     // dwelling
  const auto cell = [&](int c, int r) { return cells.count({c, r}) ? cells[{c, r}] : QString(); };
  std::vector<int> order;
  std::map<int, double> totals;
  const auto total = [&](int r, double t) {
    order.push_back(r);
    totals[r] = t;
  };
  const std::optional<BuildingRatios> b = MensekiKei(150, cell, total);
  ASSERT_TRUE(b);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 6, 3, 4}));
  EXPECT_EQ(totals[2], 150);
  // 150 − garage 30 (a fifth) − basement 30 (a third of 90) − corridors 5.
  EXPECT_DOUBLE_EQ(b->V, 85);
  EXPECT_FLOAT_EQ(static_cast<float>(b->coverage), 60.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(b->floorRatio), 56.66f);

  order.clear();
  EXPECT_FALSE(MensekiKei(0, cell, total));
  EXPECT_TRUE(order.empty());

  // A bad cell in row 3 ends the run after the rows before it in the order.
  order.clear();
  cells[{2, 3}] = QStringLiteral("x");
  EXPECT_THROW(MensekiKei(150, cell, total), CalcError);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 6}));

  EXPECT_EQ(Hantei(QStringLiteral("    60.00"), QStringLiteral("    60.00")), QStringLiteral("判定 *NG"));
  EXPECT_EQ(Hantei(QStringLiteral("    59.99"), QStringLiteral("     60.00")), QStringLiteral("判定 *OK"));
  EXPECT_EQ(Hantei(QStringLiteral("    10.00"), QString()), QStringLiteral("判定 *NG"));
  EXPECT_EQ(Hantei(QString(), QStringLiteral("x")), QStringLiteral("判定 *NG"));
}

}  // namespace
}  // namespace kelvo
