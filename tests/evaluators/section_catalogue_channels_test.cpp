// Channels and flat bars of the section catalogue, line by line.
#include "evaluators/section_catalogue_channels.h"

#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

// Checks channel and flat bar listings against fixed text, and the channel table against its own
// geometry. For the geometry, sizes are read from the title and properties from the numbered rows,
// then the moduli and radii of gyration are derived again from area and moments of inertia. Flat
// bars are computed from thickness and width alone, so two full listings pin the formulas and a
// list of codes pins the numbering. Row positions and padding belong to the expected result
// throughout.
TEST(SectionCatalogueChannels, Channel603) {
  const std::optional<QStringList> lines = ShowChannel(603);
  // The listing is optional and is dereferenced below, so the test has to stop here if it is
  // empty.
  ASSERT_TRUE(lines);
  const QStringList want{QStringLiteral("[-150×75×6.5×10"),
                         QString(),
                         QStringLiteral("サイズ(mm)[H]:150 ;[B]:75 ;[tw]:6.5 ;[tf]:10  ;[r1]:10;[r2]:5"),
                         QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:18.60     ;[Wn]:182.28    "),
                         QString(),
                         QStringLiteral("断面積(cm2)        [A]:23.71 "),
                         QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4) [Ix]:861   ;[Iy]:117   "),
                         QStringLiteral("断面係数(cm3)      [Zx]:115   ;[Zy]:22.4  "),
                         QStringLiteral("断面二次半径(cm)   [ix]:6.03  ;[iy]:2.22  "),
                         QStringLiteral("重心(cm)           [cx]:0     ;[cy]:2.28  ")};
  EXPECT_EQ(*lines, want);
  EXPECT_FALSE(ShowChannel(599));
  EXPECT_FALSE(ShowChannel(616));
  ASSERT_TRUE(ShowChannel(615));
  EXPECT_EQ(ShowChannel(615)->at(0), QStringLiteral("[-380×100×13×20"));
}

// The values supplied for the first two rows agree with their other values as every row does.
TEST(SectionCatalogueChannels, EveryRowAgreesWithItsGeometry) {
  for (int code = 600; code <= 615; ++code) {
    const QStringList l = *ShowChannel(code);
    SCOPED_TRACE(l[0].toStdString());
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("重心(cm)           [cx]:0     ;")));
    // Reads the number after a key up to the next semicolon, or to the end of the row for the last
    // value. The keys are plain ASCII, so their byte length equals their length in the row. The
    // fallback of −1 is no possible property, so an unreadable number fails the comparisons.
    const auto value = [&](int line, const char* key) {
      const QString s = l[line];
      const qsizetype at = s.indexOf(QString::fromLatin1(key)) + qsizetype(std::strlen(key));
      return StrToFloatDef(s.mid(at, s.indexOf(u';', at) < 0 ? -1 : s.indexOf(u';', at) - at), -1);
    };
    const QStringList dims = l[0].mid(2).split(u'×');
    // The title gives millimetres, while the properties are in centimetre units.
    const double H = dims[0].toDouble() / 10, B = dims[1].toDouble() / 10;
    const double A = value(5, "[A]:"), Ix = value(6, "[Ix]:"), Iy = value(6, "[Iy]:");
    const double cy = value(9, "[cy]:");
    // By symmetry the outermost fibre is H/2 away. For 603: 861 / 7.5 = 114.8, printed as 115,
    // which is why the comparison is relative and not exact.
    EXPECT_NEAR(value(7, "[Zx]:"), Ix / (H / 2), 0.01 * Ix / (H / 2));
    // The governing fibre is at the flange tips, B − cy from the centroid: 117 / (7.5 − 2.28) =
    // 22.4 for 603. The rounded cy adds its own error, hence the slightly wider tolerance.
    EXPECT_NEAR(value(7, "[Zy]:"), Iy / (B - cy), 0.012 * Iy / (B - cy));
    EXPECT_NEAR(value(8, "[ix]:"), std::sqrt(Ix / A), 0.01 * std::sqrt(Ix / A));
    EXPECT_NEAR(value(8, "[iy]:"), std::sqrt(Iy / A), 0.01 * std::sqrt(Iy / A));
  }
}

TEST(SectionCatalogueChannels, FlatBars) {
  // The title is in millimetres but the size row in centimetres, and H is the thickness. With H =
  // 1.2 and B = 10: Ix = 10·1.2³/12 = 1.44, Iy = 1.2·10³/12 = 100, Zpx = 10·1.2²/4 = 3.60 and Zpy
  // = 1.2·10²/4 = 30.
  const QStringList want962{QStringLiteral("FB-12×100"),
                            QString(),
                            QStringLiteral("サイズ(cm)[H]:1.20 ;[B]:10.0"),
                            QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:9.42      ;[Wn]:92.32     "),
                            QString(),
                            QStringLiteral("断面積(cm2)          [A]:12.00     "),
                            QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:1.44       ;[Iy]:100.00    "),
                            QStringLiteral("断面係数(cm3)        [Zx]:2.40       ;[Zy]:20.00     "),
                            QStringLiteral("断面二次半径(cm)　   [ix]:0.35       ;[iy]:2.89      "),
                            QStringLiteral("塑性断面係数(cm3)    [Zpx]:3.60      ;[Zpy]:30.00     ")};
  EXPECT_EQ(*ShowFlatBar(962), want962);
  const QStringList l979 = *ShowFlatBar(979);
  EXPECT_EQ(l979[0], QStringLiteral("FB-16×100"));
  EXPECT_EQ(l979[2], QStringLiteral("サイズ(cm)[H]:1.60 ;[B]:10.0"));
  EXPECT_EQ(l979[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:12.56     ;[Wn]:123.09    "));
  EXPECT_EQ(l979[5], QStringLiteral("断面積(cm2)          [A]:16.00     "));
  // The same formulas at H = 1.6: 10·1.6³/12 = 3.41 and 1.6·10³/12 = 133.33.
  EXPECT_EQ(l979[6], QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:3.41       ;[Iy]:133.33    "));
  EXPECT_EQ(l979[7], QStringLiteral("断面係数(cm3)        [Zx]:4.27       ;[Zy]:26.67     "));
  EXPECT_EQ(l979[8], QStringLiteral("断面二次半径(cm)　   [ix]:0.46       ;[iy]:2.89      "));
  EXPECT_EQ(l979[9], QStringLiteral("塑性断面係数(cm3)    [Zpx]:6.40      ;[Zpy]:40.00     "));

  // Codes by thickness: the first and last of each run, and the designations of the last three.
  struct Edge {
    int code;
    const char* designation;
  };
  // The end of one thickness and the start of the next are often neighbouring codes, such as 900
  // and 901. A row inserted or dropped in the table shifts every later code and shows up here.
  const Edge edges[] = {{890, "FB-4.5×25"}, {900, "FB-4.5×150"}, {901, "FB-6×25"},    {917, "FB-6×300"},
                        {918, "FB-8×25"},   {936, "FB-8×400"},   {937, "FB-9×25"},    {955, "FB-9×400"},
                        {956, "FB-12×38"},  {972, "FB-12×400"},  {973, "FB-16×38"},   {991, "FB-16×500"},
                        {992, "FB-19×38"},  {1010, "FB-19×500"}, {1011, "FB-22×65"},  {1026, "FB-22×500"},
                        {1027, "FB-25×75"}, {1041, "FB-25×500"}, {1042, "FB-28×75"},  {1056, "FB-28×500"},
                        {1057, "FB-32×100"}, {1070, "FB-36×100"}, {1083, "FB-40×100"}, {1096, "FB-45×100"},
                        {1106, "FB-45×400"}, {1107, "FB-45×450"}, {1108, "FB-45×500"}};
  for (const Edge& e : edges) EXPECT_EQ(ShowFlatBar(e.code)->at(0), QString::fromUtf8(e.designation)) << e.code;
  EXPECT_FALSE(ShowFlatBar(889));
  EXPECT_FALSE(ShowFlatBar(1109));
  // The size lookup has to end at the same code as the listing.
  EXPECT_FALSE(FlatBarSize(1109));
}

}  // namespace
}  // namespace kelvo
