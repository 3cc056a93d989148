// The catalogue tree and its codes, the copy rule, the CT sections and the lipped channels, and
// the H formulas and lipped-channel plastic moduli read a second way.
#include "evaluators/section_catalogue.h"

#include "evaluators/section_catalogue_channels.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_lipped.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

struct Leaf {
  QString path;  // captions from below "断面性能" to the family node, joined with " / "
  QString caption;
  int code;
};

void Collect(const std::vector<CatalogueNode>& nodes, const QString& path, std::vector<Leaf>& out) {
  for (const CatalogueNode& n : nodes) {
    if (n.children.empty())
      out.push_back({path, n.caption, n.code});
    else
      Collect(n.children, path.isEmpty() ? n.caption : path + QStringLiteral(" / ") + n.caption, out);
  }
}

std::vector<Leaf> Leaves() {
  std::vector<Leaf> out;
  Collect(CatalogueTree().front().children, QString(), out);
  return out;
}

TEST(SectionCatalogueTree, TopNodesAndFamiliesInTreeOrder) {
  const std::vector<CatalogueNode>& top = CatalogueTree();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].caption, QStringLiteral("断面性能"));
  for (int i : {1, 2}) {
    EXPECT_EQ(top[i].code, 0);
    EXPECT_TRUE(top[i].children.empty());
  }
  EXPECT_EQ(top[1].caption, QStringLiteral("単位変換"));
  EXPECT_EQ(top[2].caption, QStringLiteral("材料"));
  QStringList captions;
  for (const CatalogueNode& n : top[0].children) captions << n.caption;
  EXPECT_EQ(captions, QStringList({"H形鋼", "鋼管", "リップ溝形鋼", "山形鋼(等辺）", "山形鋼(不等辺）", "溝形鋼", "I型鋼",
                                   "CT形鋼", "FB鋼", "■任意サイズ", "●任意サイズ", "鉄筋", "アンカーボルト", "杭"}));
}

// Each family node: its handler, its leaf count and its code range (first and last in tree order).
TEST(SectionCatalogueTree, EveryLeafBelongsToExactlyItsFamily) {
  struct Family {
    const char* path;
    CatalogueFamily family;
    int leaves, first, last;
  };
  const Family families[] = {
      {"H形鋼 / 細幅", CatalogueFamily::HSection, 22, 1, 22},
      {"H形鋼 / 中幅", CatalogueFamily::HSection, 19, 23, 41},
      {"H形鋼 / 広幅", CatalogueFamily::HSection, 21, 42, 62},
      {"H形鋼 / 軽量", CatalogueFamily::LightH, 31, 65, 95},
      {"H形鋼", CatalogueFamily::HSection, 1, 63, 63},
      {"鋼管 / 角パイプ（正方形）", CatalogueFamily::SquarePipe, 35, 100, 134},
      {"鋼管 / 角パイプ（長方形）", CatalogueFamily::RectPipe, 29, 135, 163},
      {"鋼管 / BCR", CatalogueFamily::BCRBCP, 42, 164, 205},
      {"鋼管 / BCP", CatalogueFamily::BCRBCP, 133, 206, 338},
      {"鋼管 / 丸パイプ", CatalogueFamily::RoundPipe, 147, 350, 496},
      {"リップ溝形鋼", CatalogueFamily::LipChannel, 44, 500, 543},
      {"山形鋼(等辺）", CatalogueFamily::EqualAngle, 42, 550, 591},
      {"山形鋼(不等辺）", CatalogueFamily::UnequalAngle, 13, 670, 682},
      {"溝形鋼", CatalogueFamily::Channel, 16, 600, 615},
      {"I型鋼", CatalogueFamily::IBeam, 20, 650, 669},
      {"CT形鋼", CatalogueFamily::CTSection, 52, 720, 771},
      {"FB鋼", CatalogueFamily::FlatBar, 219, 890, 1108},
      {"鉄筋 / 異形", CatalogueFamily::Rebar, 16, 800, 815},
      {"鉄筋 / 丸鋼", CatalogueFamily::RoundBar, 51, 820, 870},
      {"アンカーボルト / ABR490・ABR400", CatalogueFamily::AnchorBoltABR, 12, 1110, 1121},
      {"アンカーボルト / BM490・ABM400", CatalogueFamily::AnchorBoltBM, 21, 1125, 1145},
      {"杭 / 鋼管杭", CatalogueFamily::SteelPipePile, 40, 1161, 1195},
      {"杭 / PHC杭", CatalogueFamily::PhcPile, 36, 1200, 1235},
  };
  std::map<QString, std::vector<Leaf>> byPath;
  std::set<int> codes;
  size_t total = 0;
  for (const Leaf& l : Leaves()) {
    ++total;
    if (l.code != 0) {
      EXPECT_TRUE(codes.insert(l.code).second) << l.code;
    }
    byPath[l.path].push_back(l);
  }
  for (const Family& f : families) {
    SCOPED_TRACE(f.path);
    const std::vector<Leaf>& ls = byPath[QString::fromUtf8(f.path)];
    std::vector<Leaf> own;
    for (const Leaf& l : ls)
      if (FamilyAnswers(f.family, l.code)) own.push_back(l);
    ASSERT_EQ(int(own.size()), f.leaves);
    EXPECT_EQ(own.front().code, f.first);
    EXPECT_EQ(own.back().code, f.last);
    for (const Leaf& l : own)
      for (CatalogueFamily other : kCatalogueDispatchOrder)
        EXPECT_EQ(FamilyAnswers(other, l.code), other == f.family) << l.code;
  }
  // The free sizes and the leaves of code 0.
  const std::pair<const char*, int> free[] = {{"H任意サイズ", 63},      {"□任意サイズ", 339},     {"〇任意サイズ", 497},
                                              {"■任意サイズ", 700},    {"●任意サイズ", 701},     {"鋼管杭任意サイズ", 1299},
                                              {"PHC杭任意サイズ", 1300}};
  for (const auto& [caption, code] : free) {
    const auto it = std::find_if(byPath.begin(), byPath.end(), [&](const auto& p) {
      return std::any_of(p.second.begin(), p.second.end(),
                         [&](const Leaf& l) { return l.caption == QString::fromUtf8(caption) && l.code == code; });
    });
    EXPECT_NE(it, byPath.end()) << caption;
  }
  EXPECT_EQ(codes.size(), 1068u);
  EXPECT_EQ(total, 1068u);
  // Unused codes belong to nobody.
  for (int code : {0, 64, 96, 99, 340, 349, 498, 499, 544, 549, 592, 599, 616, 649, 683, 699, 702, 719, 772, 799, 816,
                   819, 871, 889, 1109, 1122, 1124, 1146, 1155, 1196, 1199, 1236, 1298, 1301}) {
    EXPECT_EQ(codes.count(code), 0u) << code;
    for (CatalogueFamily f : kCatalogueDispatchOrder) EXPECT_FALSE(FamilyAnswers(f, code)) << code;
  }
}

TEST(SectionCatalogueTree, CaptionsAsWritten) {
  std::map<int, QString> caption;
  std::vector<int> pileOrder;
  for (const Leaf& l : Leaves()) {
    caption[l.code] = l.caption;
    if (l.path == QStringLiteral("杭 / 鋼管杭")) pileOrder.push_back(l.code);
  }
  EXPECT_EQ(caption[1], QStringLiteral("Ｈ－100×50×5×7"));
  EXPECT_EQ(caption[65], QStringLiteral("LH－100×100×3.2×4.5"));
  EXPECT_EQ(caption[353], QStringLiteral("○－34.0×2.3"));
  EXPECT_EQ(caption[509], QStringLiteral("C－120×60×20×4*"));
  EXPECT_EQ(caption[600], QStringLiteral("[－75×40×5×7"));
  EXPECT_EQ(caption[829], QStringLiteral("14φ*"));
  EXPECT_EQ(caption[890], QStringLiteral("FB-4.5×25"));
  EXPECT_EQ(caption[1108], QStringLiteral("FB-45×500"));
  EXPECT_EQ(caption[1156], QStringLiteral("φ700×9"));
  EXPECT_EQ(caption[1161], QStringLiteral("φ318.5×6.9"));
  EXPECT_EQ(caption[1195], QStringLiteral("φ1500×25"));
  // The first eighteen steel piles take 1161..1178, the φ700 sizes 1156..1160, then 1179..1195.
  std::vector<int> want;
  for (int c = 1161; c <= 1178; ++c) want.push_back(c);
  for (int c = 1156; c <= 1160; ++c) want.push_back(c);
  for (int c = 1179; c <= 1195; ++c) want.push_back(c);
  EXPECT_EQ(pileOrder, want);
}

// The listing's designation is the caption with a half-width hyphen (flat bars: the caption
// itself), or its numbers (lipped channels, whose captions keep "4.0" and an asterisk).
TEST(SectionCatalogueTree, DesignationsEqualTheCaptions) {
  for (const Leaf& l : Leaves()) {
    SCOPED_TRACE(l.caption.toStdString());
    std::optional<QStringList> lines;
    if (l.code >= 1 && l.code <= 62) lines = ShowHSection(l.code, false);
    if (FamilyAnswers(CatalogueFamily::LightH, l.code)) lines = ShowLightH(l.code);
    if (FamilyAnswers(CatalogueFamily::Channel, l.code)) lines = ShowChannel(l.code);
    if (FamilyAnswers(CatalogueFamily::IBeam, l.code)) lines = ShowIBeam(l.code);
    if (FamilyAnswers(CatalogueFamily::CTSection, l.code)) lines = ShowCTSection(l.code);
    if (FamilyAnswers(CatalogueFamily::FlatBar, l.code)) lines = ShowFlatBar(l.code);
    if (lines) {
      QString c = l.caption;
      c.replace(QStringLiteral("Ｈ－"), QStringLiteral("H-")).replace(u'－', u'-');
      EXPECT_EQ(lines->at(0), c);
    }
    if (FamilyAnswers(CatalogueFamily::LipChannel, l.code)) {
      const QStringList n = l.caption.mid(2).remove(u'*').split(u'×');
      const RLipChannel r = *LipChannelRow(l.code);
      EXPECT_EQ(n.size(), 4);
      EXPECT_EQ(std::vector<double>({r.H, r.B, r.C, r.t}),
                std::vector<double>({n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble()}));
    }
  }
}

TEST(SectionCatalogueCopy, LinesPickedByKindAndItem) {
  const QStringList l{"t", "", "size", "weight", "", "p5", "p6", "", "p8", "p9"};
  struct Case {
    int kind, item;
    QStringList want;
  };
  const Case cases[] = {
      {kCopyDefault, 0, {"t", "p5", "p6", "p8", "p9"}},
      {kCopyDefault, 1, {"t", "weight"}},
      {kCopyDefault, 2, {"t", "size", "weight", "p5", "p6", "p8", "p9"}},
      {kCopyRebar, 0, {"weight"}},
      {kCopyRebar, 1, {}},  // line 1 is empty
      {kCopyRebar, 2, {"t", "size", "weight", "p5", "p6", "p8", "p9"}},
      {kCopyBoltABR, 0, {"t", "", "size", "weight", "", "p5", "p6"}},
      {kCopyBoltABR, 1, {"p8", "p9"}},
      {kCopyBoltABR, 2, l},
      {kCopyBoltBM, 0, {"t", "", "size", "weight", "", "p5", "p6", ""}},
      {kCopyBoltBM, 1, {"p9"}},
      {kCopyBoltBM, 2, l},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.item);
    QString want;
    for (const QString& s : c.want) want += s + QStringLiteral("\r\n");
    EXPECT_EQ(CatalogueCopyText(l, c.kind, c.item), want);
  }
  // Fewer lines than a rule names: the lines there are; nothing from an empty memo.
  EXPECT_EQ(CatalogueCopyText({"t", "x"}, kCopyBoltBM, 1), QString());
  EXPECT_EQ(CatalogueCopyText({"t", "x"}, kCopyBoltABR, 0), QStringLiteral("t\r\nx\r\n"));
  EXPECT_EQ(CatalogueCopyText({"t", ""}, kCopyRebar, 1), QString());
  for (int kind : {0, 1, 2, 3})
    for (int item : {0, 1, 2}) EXPECT_EQ(CatalogueCopyText({}, kind, item), QString());
}

// Line 3 and every line from 5 of a listing, as "重量" and "断面性能" copy code 3.
TEST(SectionCatalogueCopy, RolledHCode3) {
  const QStringList l = *ShowHSection(3, false);
  EXPECT_EQ(CatalogueCopyText(l, kCopyDefault, 1),
            QStringLiteral("H-150×75×5×7\r\n単位重量(kg/m)(N/m)  [Wg]:14.00     ;[Wn]:137.20    \r\n"));
  const QString properties = CatalogueCopyText(l, kCopyDefault, 0);
  EXPECT_TRUE(properties.startsWith(QStringLiteral("H-150×75×5×7\r\n断面積(cm2)          [A]:17.85     \r\n")));
  EXPECT_FALSE(properties.contains(QStringLiteral("サイズ")));
  EXPECT_FALSE(properties.contains(QStringLiteral("[Wg]")));
  EXPECT_EQ(properties.count(QStringLiteral("\r\n")), 9);
}

TEST(SectionCatalogueCT, TellingRows) {
  const QStringList want720{QStringLiteral("CT-50×50×5×7"),
                            QString(),
                            QStringLiteral("サイズ(mm)[H]:50 ;[B]:50 ;[tw]:5 ;[tf]:7  ;[r]:8"),
                            QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:4.65      ;[Wn]:45.57     "),
                            QString(),
                            QStringLiteral("断面積(cm2)          [A]:5.925 "),
                            QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)  [Ix]:11.8    ;[Iy]:7.39    "),
                            QStringLiteral("断面係数(cm3)       [Zx]:3.18    ;[Zy]:2.96    "),
                            QStringLiteral("断面二次半径(cm)    [ix]:1.41    ;[iy]:1.12    "),
                            QStringLiteral("重心(cm)            [cx]:1.28    ;[cy]:0       ")};
  EXPECT_EQ(*ShowCTSection(720), want720);
  struct Row {
    int code;
    const char* size;
    const char* A;
    const char* IxIy;
    const char* ZxZy;
    const char* ixiy;
    const char* cx;
  };
  const Row rows[] = {
      {738, "[H]:150 ;[B]:150 ;[tw]:6.5 ;[tf]:9  ;[r]:13", "23.39 ", "[Ix]:464     ;[Iy]:254     ",
       "[Zx]:40      ;[Zy]:33.8    ", "[ix]:4.45    ;[iy]:3.29    ", "[cx]:3.41    ;"},
      // Halves of H-500×200×10×16 and H-600×200×11×17, whose fillet is 13.
      {757, "[H]:250 ;[B]:200 ;[tw]:10 ;[tf]:16  ;[r]:13", "56.13 ", "[Ix]:3200    ;[Iy]:1070    ",
       "[Zx]:169     ;[Zy]:107     ", "[ix]:7.55    ;[iy]:4.36    ", "[cx]:6.03    ;"},
      {761, "[H]:300 ;[B]:200 ;[tw]:11 ;[tf]:17  ;[r]:13", "65.86 ", "[Ix]:5770    ;[Iy]:1140    ",
       "[Zx]:262     ;[Zy]:114     ", "[ix]:9.36    ;[iy]:4.16    ", "[cx]:7.95    ;"},
      // Half of H-148×100×6×9: a stem of 74.
      {725, "[H]:74 ;[B]:100 ;[tw]:6 ;[tf]:9  ;[r]:8", "13.17 ", "[Ix]:51.7    ;[Iy]:75.2    ",
       "[Zx]:8.84    ;[Zy]:15      ", "[ix]:1.98    ;[iy]:2.39    ", "[cx]:1.56    ;"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const QStringList l = *ShowCTSection(r.code);
    EXPECT_TRUE(l[2].endsWith(QString::fromUtf8(r.size)));
    EXPECT_TRUE(l[5].endsWith(QString::fromUtf8(r.A)));
    EXPECT_TRUE(l[6].endsWith(QString::fromUtf8(r.IxIy)));
    EXPECT_TRUE(l[7].endsWith(QString::fromUtf8(r.ZxZy)));
    EXPECT_TRUE(l[8].endsWith(QString::fromUtf8(r.ixiy)));
    EXPECT_TRUE(l[9].contains(QString::fromUtf8(r.cx)));
  }
  EXPECT_TRUE(ShowCTSection(757)->at(3).contains(QStringLiteral("[Wg]:44.10     ;[Wn]:432.18")));
  EXPECT_FALSE(ShowCTSection(719));
  EXPECT_FALSE(ShowCTSection(772));
}

// Pulls the number after `key` (up to the next ";" or the end).
double ValueAfter(const QString& line, const QString& key) {
  const qsizetype at = line.indexOf(key);
  if (at < 0) return NAN;
  const qsizetype from = at + key.size(), end = line.indexOf(u';', from);
  return line.mid(from, end < 0 ? -1 : end - from).trimmed().toDouble();
}

double Significant(double x, int digits) {
  const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(x))));
  return std::nearbyint(x * scale) / scale;
}

// Every CT row holds together: the weight from the area, the radii and moduli from the moments.
TEST(SectionCatalogueCT, EveryRowAgreesWithItself) {
  for (int code = kFirstCTCode; code <= kLastCTCode; ++code) {
    const QStringList l = *ShowCTSection(code);
    SCOPED_TRACE(l[0].toStdString());
    const QStringList dims = l[0].mid(3).split(u'×');
    const double H = dims[0].toDouble() / 10, B = dims[1].toDouble() / 10;
    const double A = ValueAfter(l[5], "[A]:"), Ix = ValueAfter(l[6], "[Ix]:"), Iy = ValueAfter(l[6], "[Iy]:");
    const double cx = ValueAfter(l[9], "[cx]:");
    EXPECT_DOUBLE_EQ(ValueAfter(l[3], "[Wg]:"), Significant(0.785 * A, 3));
    EXPECT_NEAR(ValueAfter(l[7], "[Zx]:"), Ix / (H - cx), 0.012 * Ix / (H - cx));
    EXPECT_NEAR(ValueAfter(l[7], "[Zy]:"), Iy / (B / 2), 0.01 * Iy / (B / 2));
    EXPECT_NEAR(ValueAfter(l[8], "[ix]:"), std::sqrt(Ix / A), 0.01 * std::sqrt(Ix / A));
    EXPECT_NEAR(ValueAfter(l[8], "[iy]:"), std::sqrt(Iy / A), 0.01 * std::sqrt(Iy / A));
    EXPECT_GT(cx, 0);
    EXPECT_LT(cx, H / 2);
  }
}

// The fillet radius of each CT row is the one its area and centroid were worked with: the tee's
// flange and web and two root fillets of (1 - π/4)·r² each, whose centroids sit (10 - 3π)/(12 - 3π)·r
// from the web and flange faces. A wrong r in a row the catalogue gives no figures for shows as an
// area or a centroid off in the last figure.
TEST(SectionCatalogueCT, EveryRowsFilletRadiusGivesItsAreaAndCentroid) {
  for (int code = kFirstCTCode; code <= kLastCTCode; ++code) {
    const QStringList l = *ShowCTSection(code);
    SCOPED_TRACE(l[0].toStdString());
    const double H = ValueAfter(l[2], "[H]:") / 10, B = ValueAfter(l[2], "[B]:") / 10;
    const double tw = ValueAfter(l[2], "[tw]:") / 10, tf = ValueAfter(l[2], "[tf]:") / 10;
    const double r = ValueAfter(l[2], "[r]:") / 10;
    const double fillet = (1 - std::numbers::pi / 4) * r * r, reach = (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi) * r;
    const double flange = B * tf, web = (H - tf) * tw, A = flange + web + 2 * fillet;
    const double moment = flange * tf / 2 + web * (tf + (H - tf) / 2) + 2 * fillet * (tf + reach);
    EXPECT_DOUBLE_EQ(ValueAfter(l[5], "[A]:"), Significant(A, 4));
    EXPECT_DOUBLE_EQ(ValueAfter(l[9], "[cx]:"), Significant(moment / A, 3));
  }
}

// Every tee of the one CT table, the catalogue's and the ones only the member figures offer, has
// the area its sizes give: flange, web and two root fillets of (1 - π/4)·r².
TEST(SectionCatalogueCT, EveryTeesAreaComesFromItsSizes) {
  const std::vector<CTSize> tees = CTSizes();
  ASSERT_EQ(tees.size(), size_t(kLastCTCode - kFirstCTCode + 1 + 5));
  for (const CTSize& t : tees) {
    SCOPED_TRACE(testing::Message() << "CT-" << t.H << "x" << t.B << "x" << t.tw << "x" << t.tf);
    const double flange = t.B * t.tf, web = (t.H - t.tf) * t.tw, fillets = 2 * (1 - std::numbers::pi / 4) * t.r * t.r;
    EXPECT_DOUBLE_EQ(t.A, Significant((flange + web + fillets) / 100, 4));
  }
}

// A CT is half of a rolled H: its depth is half the H's, and its flange, web and fillet are the
// H's. Only CT-122×252, whose H the H table does not hold, stands alone.
TEST(SectionCatalogueCT, EveryTeeIsHalfOfARolledH) {
  const std::vector<std::array<double, 6>> hs = RolledHDimensions(1, 62);
  std::vector<std::pair<double, double>> alone;
  for (const CTSize& t : CTSizes()) {
    SCOPED_TRACE(testing::Message() << "CT-" << t.H << "x" << t.B << "x" << t.tw << "x" << t.tf);
    const auto h = std::find_if(hs.begin(), hs.end(), [&](const std::array<double, 6>& d) {
      return d[1] == t.B && d[2] == t.tw && d[3] == t.tf && std::fabs(d[0] / 2 - t.H) <= 1;
    });
    if (h == hs.end()) {
      alone.emplace_back(t.H, t.B);
      continue;
    }
    EXPECT_EQ(t.H, (*h)[0] / 2);
    EXPECT_EQ(t.r, (*h)[4]);
  }
  EXPECT_EQ(alone, (std::vector<std::pair<double, double>>{{122, 252}}));
  // The sizes the two lists once disagreed on.
  EXPECT_FALSE(FindCT(75, 100, 6, 9));
  ASSERT_TRUE(FindCT(74, 100, 6, 9));
  EXPECT_EQ(FindCT(62.5, 125, 6.5, 9)->r, 8);
}

TEST(SectionCatalogueLipped, Code500LineByLine) {
  const QStringList want{QStringLiteral("C-60×30×10×1.6"),
                         QString(),
                         QStringLiteral("サイズ(mm)[H]:60 ;[B]:30 ;[H2]:10 ;[t]:1.6 ;[r]:3.2"),
                         QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:1.63      ;[Wn]:15.97     "),
                         QString(),
                         QStringLiteral("断面積(cm2)          [A]:2.072   "),
                         QStringLiteral("断面二次ﾓｰﾒﾝﾄ(cm4)   [Ix]:11.6    ;[Iy]:2.58    "),
                         QStringLiteral("断面係数(cm3)        [Zx]:3.88    ;[Zy]:1.32    "),
                         QStringLiteral("断面二次半径(cm)　   [ix]:2.37    ;[iy]:1.11    "),
                         QStringLiteral("重心(cm)             [cx]:0       ;[cy]:1.06    "),
                         QStringLiteral("せん断中心(cm)　     [sx]:2.5     ;[sy]:0       "),
                         QStringLiteral("塑性断面係数(cm3)    [Zpx]:4.5    ;[Zpy]:1.9     ")};
  EXPECT_EQ(*ShowLipChannel(500), want);
  EXPECT_FALSE(ShowLipChannel(499));
  EXPECT_FALSE(ShowLipChannel(544));
}

TEST(SectionCatalogueLipped, TellingRows) {
  struct Row {
    int code;
    double Wg, A, cy, Ix, Iy, ix, iy, Zx, Zy, sx, Zpx;
  };
  const Row rows[] = {
      {505, 4.06, 5.172, 1.86, 80.7, 19, 3.95, 1.92, 16.1, 6.06, 4.4, 18.7},
      {542, 13.3, 16.95, 2.07, 1520, 118, 9.48, 2.64, 122, 21.8, 5.2, 144.1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const QStringList l = *ShowLipChannel(r.code);
    EXPECT_EQ(ValueAfter(l[3], "[Wg]:"), r.Wg);
    EXPECT_EQ(ValueAfter(l[5], "[A]:"), r.A);
    EXPECT_EQ(ValueAfter(l[9], "[cy]:"), r.cy);
    EXPECT_EQ(ValueAfter(l[6], "[Ix]:"), r.Ix);
    EXPECT_EQ(ValueAfter(l[6], "[Iy]:"), r.Iy);
    EXPECT_EQ(ValueAfter(l[8], "[ix]:"), r.ix);
    EXPECT_EQ(ValueAfter(l[8], "[iy]:"), r.iy);
    EXPECT_EQ(ValueAfter(l[7], "[Zx]:"), r.Zx);
    EXPECT_EQ(ValueAfter(l[7], "[Zy]:"), r.Zy);
    EXPECT_EQ(ValueAfter(l[10], "[sx]:"), r.sx);
    EXPECT_EQ(ValueAfter(l[11], "[Zpx]:"), r.Zpx);
  }
  EXPECT_EQ(ShowLipChannel(512)->at(0), QStringLiteral("C-120×60×25×3.2"));
  EXPECT_EQ(ValueAfter(ShowLipChannel(512)->at(11), "[Zpx]:"), 37.0);
  for (int code = kFirstLipChannelCode; code <= kLastLipChannelCode; ++code) {
    const RLipChannel r = *LipChannelRow(code);
    SCOPED_TRACE(code);
    EXPECT_DOUBLE_EQ(r.Wg, Significant(0.785 * r.A, 3));
    EXPECT_NEAR(r.Zx, r.Ix / (r.H / 20), 0.01 * r.Zx);
    EXPECT_NEAR(r.Zy, r.Iy / (r.B / 10 - r.cy), 0.012 * r.Zy);
    EXPECT_NEAR(r.ix, std::sqrt(r.Ix / r.A), 0.01 * r.ix);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.sy, 0);
  }
}

// Second reading of the plastic moduli: the centreline model cut into many short pieces, the
// axis parallel to the web found by sorting the pieces, and |distance|·area summed.
// The one lipped-channel table: the codes' rows in code order, then the JIS G 3350 sizes the tree
// does not list. Every code's area is t·(H + 2B + 2C − (16 − 3π)·t), the rule of its corners, so
// the sizes past the codes have the standard's areas by the same rule.
TEST(SectionCatalogueLipped, OneTableForEveryUse) {
  const std::span<const LipSize> table = LipChannelSizes();
  ASSERT_EQ(table.size(), size_t{44 + 13});
  for (int code = 500; code <= 543; ++code) {
    const RLipChannel r = *LipChannelRow(code);
    EXPECT_EQ(table[size_t(code - 500)], (LipSize{r.H, r.B, r.C, r.t})) << code;
    const double area = r.t * (r.H + 2 * r.B + 2 * r.C - (16 - 3 * std::numbers::pi) * r.t) / 100;
    EXPECT_EQ(r.A, CatalogueSignificant(area, 4)) << code;
  }
  EXPECT_TRUE(HasLipChannel(100, 50, 20, 4));    // JIS G 3350, 8.548 cm², past the codes
  EXPECT_TRUE(HasLipChannel(120, 60, 20, 4.5));  // a code's row
  EXPECT_FALSE(HasLipChannel(100, 50, 20, 5));
}

TEST(SectionCatalogueLipped, PlasticModuliAgreeWithTheModelCutIntoPieces) {
  const auto brute = [](double H, double B, double C, double t) {
    const double s = t / 10, R = 2 * s, hp = H / 10 - s, bp = B / 10 - s, cp = C / 10 - s / 2;
    std::vector<std::array<double, 3>> pieces;      // x, y, area
    const auto line = [&](double x0, double y0, double x1, double y1, int n) {
      const double len = std::hypot(x1 - x0, y1 - y0);
      for (int i = 0; i < n; ++i) {
        const double u = (i + 0.5) / n;
        pieces.push_back({x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, len * s / n});
      }
    };
    const auto arc = [&](double cx, double cy, double a0, double a1, int n) {
      for (int i = 0; i < n; ++i) {
        const double a = a0 + (a1 - a0) * (i + 0.5) / n;
        pieces.push_back({cx + R * std::cos(a), cy + R * std::sin(a), R * std::fabs(a1 - a0) * s / n});
      }
    };
    const double y = hp / 2, pi = std::numbers::pi;
    line(0, -(y - R), 0, y - R, 4000);
    for (double sg : {1.0, -1.0}) {
      line(R, sg * y, bp - R, sg * y, 4000);
      line(bp, sg * (y - R), bp, sg * (y - cp), 2000);
      arc(R, sg * (y - R), pi, sg > 0 ? pi / 2 : 3 * pi / 2, 2000);
      arc(bp - R, sg * (y - R), 0, sg * pi / 2, 2000);
    }
    double A = 0, zpx = 0;
    for (const auto& p : pieces) A += p[2], zpx += std::fabs(p[1]) * p[2];
    std::sort(pieces.begin(), pieces.end());
    double run = 0, xp = 0;
    for (const auto& p : pieces)
      if ((run += p[2]) >= A / 2) {
        xp = p[0];
        break;
      }
    double zpy = 0;
    for (const auto& p : pieces) zpy += std::fabs(p[0] - xp) * p[2];
    return std::pair{zpx, zpy};
  };
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::array<double, 4>> sizes;
  EXPECT_EQ(ShowLipChannel(512)->at(0), QStringLiteral("C-120×60×25×3.2"));
  EXPECT_EQ(ValueAfter(ShowLipChannel(512)->at(11), "[Zpx]:"), 37.0);
  for (int code = kFirstLipChannelCode; code <= kLastLipChannelCode; ++code) {
    const RLipChannel r = *LipChannelRow(code);
    sizes.push_back({r.H, r.B, r.C, r.t});
  }
  for (int i = 0; i < 40; ++i) {  // random sizes, the axis in the web or in the flanges
    // Lips shorter than a third of the depth, as a lipped channel has them: they stay on their
    // side of the axis of symmetry.
    const double t = 1.2 + 5 * u(rng), H = 18 * t + 300 * u(rng), B = 6 * t + 150 * u(rng);
    sizes.push_back({H, B, 3 * t + (std::min(B / 2, H / 3) - 3 * t) * u(rng), t});
  }
  for (const auto& [H, B, C, t] : sizes) {
    SCOPED_TRACE(QStringLiteral("%1×%2×%3×%4").arg(H).arg(B).arg(C).arg(t).toStdString());
    const LipPlastic p = LipChannelPlastic(H, B, C, t);
    const auto [zpx, zpy] = brute(H, B, C, t);
    EXPECT_NEAR(p.Zpx, zpx, 1e-6 * zpx);
    EXPECT_NEAR(p.Zpy, zpy, 1e-4 * zpy);
  }
}

// Second reading of the H formulas: the section put together from its three plates and four
// fillets (each fillet with its exact centroid and its own moment), moments moved by the
// parallel axes. Without fillets the two agree to the last digits; with them, once the fillets'
// own moments are taken out, to the rounding of the fillet centroid.
TEST(SectionCatalogueH, FormulasAgreeWithTheSectionPutTogether) {
  std::mt19937 rng(1217);
  std::uniform_real_distribution<double> u(0, 1);
  const double pi = std::numbers::pi;
  for (int i = 0; i < 300; ++i) {
    const double H = 10 + 90 * u(rng), B = 5 + 45 * u(rng);  // cm
    const double tf = 0.3 + (H / 8) * u(rng), tw = 0.3 + (B / 6) * u(rng);
    const double r = i % 3 == 0 ? 0 : std::min(tf, 3.0) * u(rng);
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(H).arg(B).arg(tw).arg(tf).arg(r).toStdString());
    const std::optional<HProperties> p = HFormulas(H, B, tw, tf, r, 9.8);
    ASSERT_TRUE(p);
    // Plates.
    const double web = H - 2 * tf;
    double A = 2 * B * tf + web * tw;
    double Ix = 2 * (B * tf * tf * tf / 12 + B * tf * std::pow(H / 2 - tf / 2, 2)) + tw * web * web * web / 12;
    double Iy = 2 * tf * B * B * B / 12 + web * tw * tw * tw / 12;
    // Fillets: a square of side r less a quarter disc; about the faces they stand on.
    const double a = (1 - pi / 4) * r * r;
    const double c = a > 0 ? (r * r * r / 2 - r * r * r * (pi / 4 - 1.0 / 3)) / a : 0;  // from a face
    const double Iface = r * r * r * r * (1 - 5 * pi / 16);  // about either face
    const double Iown = Iface - a * c * c;
    A += 4 * a;
    Ix += 4 * (Iown + a * std::pow(H / 2 - tf - c, 2));
    Iy += 4 * (Iown + a * std::pow(tw / 2 + c, 2));
    // The formulas leave out the fillets' own moments and round their centroid to 0.2234·r.
    Ix -= 4 * Iown;
    Iy -= 4 * Iown;
    const double tol = r == 0 ? 1e-12 : 1e-4;
    EXPECT_NEAR(p->A, A, 1e-12 * A);
    EXPECT_NEAR(p->Ix, Ix, tol * Ix);
    EXPECT_NEAR(p->Iy, Iy, tol * Iy);
    EXPECT_NEAR(p->Zx, Ix / (H / 2), tol * Ix / (H / 2));
    EXPECT_NEAR(p->Zy, Iy / (B / 2), tol * Iy / (B / 2));
  }
}

}  // namespace
}  // namespace kelvo
