#include "calc_objects/areas/site_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area_test_support.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::RoundStyles;
using test::SiteSettings;

TSikichiMenobj Section(double scale) {
  return TSikichiMenobj(3, 7, scale, RoundStyles(), 0, 0, kSiteSection, SiteSettings());
}

QStringList Texts(const TSikichiMenobj& o) { return o.HyouStrData; }

QStringList Expected(const char* ix, const char* zx1, const char* zx2, const char* gyration, const char* a,
                     const char* zpx) {
  return {QStringLiteral("断面二次モーメント Ix=%1 cm^u4").arg(QLatin1String(ix)),
          QStringLiteral("断面係数(下) Zx1=%1 cm^u3").arg(QLatin1String(zx1)),
          QStringLiteral("断面係数(上) Zx2=%1 cm^u3").arg(QLatin1String(zx2)),
          QStringLiteral("断面二次半径 ix=%1 cm").arg(QLatin1String(gyration)),
          QStringLiteral("断面積 A=%1 cm^u2").arg(QLatin1String(a)),
          QStringLiteral("塑性断面係数 Zpx=%1 cm^u3").arg(QLatin1String(zpx))};
}

TEST(SiteAreaSection, PropertiesTable) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 6>> triangles;
    double scale;
    QStringList want;
  };
  const Case cases[] = {
      {"10 x 20 rectangle as two triangles",
       {{0, 0, 10, 0, 10, 20}, {0, 0, 10, 20, 0, 20}},
       10,
       Expected("6666.67", "666.67", "666.67", "5.77", "200.00", "1000.00")},
      // 200 m from the origin in real length: the axis still cuts the triangles (a finite axis
      // of +-100 m used to miss them and give the plastic modulus of uncut parts, 666.67).
      {"the rectangle far from the origin",
       {{20000, 0, 20010, 0, 20010, 20}, {20000, 0, 20010, 20, 20000, 20}},
       10,
       Expected("6666.67", "666.67", "666.67", "5.77", "200.00", "1000.00")},
      {"triangle with a horizontal base",
       {{0, 0, 10, 0, 3, 20}},
       10,
       Expected("2222.22", "333.33", "166.67", "4.71", "100.00", "395.06")},
      // Without a horizontal side the triangle is cut into two; the totals are the whole's.
      {"the same triangle turned upside down and split",
       {{0, 20, 10, 20, 3, 0}},
       10,
       Expected("2222.22", "166.67", "333.33", "4.71", "100.00", "395.06")},
      // Wholly above and below the centroid axis: each contributes its area times its lever.
      {"two triangles, neither cut by the axis",
       {{0, 0, 10, 0, 5, 10}, {0, 30, 10, 30, 5, 40}},
       10,
       Expected("23055.56", "1257.58", "1064.10", "15.18", "100.00", "1500.00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSikichiMenobj o = Section(c.scale);
    for (const auto& t : c.triangles) o.Add(t[0], t[1], t[2], t[3], t[4], t[5], false);
    o.HyoudataSaku();
    EXPECT_EQ(Texts(o), c.want);
  }
}

TEST(SiteAreaSection, SplitTriangleMakesTwoRecordsAndTwoSteps) {
  TSikichiMenobj o = Section(10);
  o.Add(0, 0, 10, 5, 4, 20, false);
  ASSERT_EQ(o.Fichi, 2);
  ASSERT_EQ(o.DanseiData.size(), 2u);
  const RDanseiData& lower = o.DanseiData[0];
  const RDanseiData& upper = o.DanseiData[1];
  EXPECT_EQ(lower.Dten1, (Tpointdbl{10, 5}));
  EXPECT_DOUBLE_EQ(lower.Dten2.y, 5);
  EXPECT_DOUBLE_EQ(lower.Dten2.x, 1);
  EXPECT_EQ(lower.Dten3, (Tpointdbl{0, 0}));
  EXPECT_EQ(upper.Dten3, (Tpointdbl{4, 20}));
  EXPECT_EQ(lower.DSen2, (RSendata{0, 0, 4, 20, 1, 5, 0, 0, 0}));
  EXPECT_EQ(upper.DSen1, RSendata{});
  // 90 paper mm^2 at scale 10.
  EXPECT_NEAR(static_cast<double>(o.DRui.A_total), 9000, 1e-9);
  EXPECT_NEAR(static_cast<double>(lower.DA + upper.DA), 9000, 1e-9);
  const long double afterOne = lower.DA;
  o.Back();
  EXPECT_EQ(o.Fichi, 1);
  EXPECT_EQ(o.DRui.A_total, afterOne);
  o.Back();
  EXPECT_EQ(o.Fichi, 0);
  EXPECT_EQ(o.DRui.A_total, 0);
}

TEST(SiteAreaSection, HeightAndSecondMomentOfARecord) {
  TSikichiMenobj o = Section(10);
  o.Add(0, 0, 10, 0, 3, 20, false);
  const RDanseiData& r = o.DanseiData[0];
  EXPECT_NEAR(static_cast<double>(r.Db), 10, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.Dh), 20, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.DIx), 20.0 * 20 * 20 * 10 / 36, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.Dc.x), 130.0 / 3, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.Dc.y), 200.0 / 3, 1e-9);
  EXPECT_EQ(r.DSen3, (RSendata{10, 0, 3, 20, 1, 5, 0, 0, 0}));
}

// With no record the centroid is 0 / 0: there is no table (it used to fill it with NaN).
TEST(SiteAreaSection, NoRecordBuildsNoTable) {
  TSikichiMenobj o = Section(10);
  o.HyoudataSaku();
  EXPECT_TRUE(o.HyouData.empty());
  EXPECT_TRUE(o.HyouStrData.empty());
  o.Add(0, 0, 10, 0, 20, 0, false);  // flat: no area either
  o.HyoudataSaku();
  EXPECT_TRUE(o.HyouData.empty());
}

// Six rows of fixed height 5, middle left at x 0; the text height 3 gives the inset 1.
TEST(SiteAreaSection, TableElementByElement) {
  TSikichiMenobj o = Section(10);
  o.Add(0, 0, 10, 0, 3, 20, false);
  o.HyoudataSaku();
  ASSERT_EQ(o.HyouData.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const Rdata& d = o.HyouData[k];
    EXPECT_EQ(d.ztyp, DrMozi);
    EXPECT_EQ(d.s, static_cast<int32_t>(k));
    EXPECT_EQ(d.no, 4);
    EXPECT_EQ(d.typ, 1);
    EXPECT_EQ(d.col, 1);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_DOUBLE_EQ(d.mx1, 0);
    EXPECT_DOUBLE_EQ(d.my1, -5.0 * k + 1 - 1.5);
    EXPECT_DOUBLE_EQ(d.mx2, EstimatedTextWidth(o.HyouStrData[static_cast<qsizetype>(k)], o.MoziRetu[4]));
  }
}

}  // namespace
}  // namespace kelvo
