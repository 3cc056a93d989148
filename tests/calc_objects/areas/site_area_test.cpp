#include "calc_objects/areas/site_area.h"

#include "calc_objects/areas/site_area_test_support.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::ExpectTable;
using test::RoundStyles;
using test::SiteSettings;

TSikichiMenobj Make(uint8_t kind, const RFirstData22Rec& s, double scale = 100) {
  return TSikichiMenobj(3, 7, scale, RoundStyles(), 9, 9, kind, s);
}

// The triangle of base (0, 0)-(100, 0) and apex (30, 40) at scale 100.
TEST(SiteArea, BaseHeightTriangleInMillimetresAndMetres) {
  struct Case {
    uint8_t tani;
    const char *base, *height, *sub, *goukei;
  };
  const Case cases[] = {{0, "10000", "4000", "40000000.00", "20000000.00"}, {1, "10", "4", "40.00", "20.00"}};
  for (const Case& c : cases) {
    RFirstData22Rec s = SiteSettings();
    s.Sikichi_tani = c.tani;
    TSikichiMenobj o = Make(kSiteBaseHeight, s);
    o.Add(0, 0, 100, 0, 30, 40, false);
    ASSERT_EQ(o.Fichi, 1);
    const RSikiData& r = o.SikiData[0];
    EXPECT_EQ(r.Genstr.str, QString::fromLatin1(c.base));
    EXPECT_EQ(r.Yastr[0].str, QString::fromLatin1(c.height));
    EXPECT_EQ(r.syoukei, QString::fromLatin1(c.sub));
    EXPECT_EQ(r.Fugostr.str, QStringLiteral("1"));
    o.HyoudataSaku();
    EXPECT_EQ(o.Baimen, QString::fromLatin1(c.sub));
    EXPECT_EQ(o.Goukei, QString::fromLatin1(c.goukei));
  }
}

TEST(SiteArea, TheRecordOfABaseHeightTriangle) {
  TSikichiMenobj o = Make(kSiteBaseHeight, SiteSettings());
  o.Add(0, 0, 100, 0, 30, 40, false);
  const RSikiData& r = o.SikiData[0];
  EXPECT_EQ(r.GenSen, (RSendata{0, 0, 100, 0, 3, 4, 0, 0, 0}));    // SGen_Typ, sencol_no
  EXPECT_EQ(r.YaSen[0], (RSendata{30, 0, 30, 40, 2, 4, 0, 0, 0}));  // SYa_Typ
  EXPECT_EQ(r.YaSen[1], RSendata{});  // the other sides belong to the automatic kind only
  // "10" (2 mm wide) centred on the base; "4" upright along the height line.
  EXPECT_DOUBLE_EQ(r.Genstr.mx1, 49);
  EXPECT_DOUBLE_EQ(r.Genstr.my1, 0);
  EXPECT_DOUBLE_EQ(r.Genstr.mx2, 51);
  EXPECT_DOUBLE_EQ(r.Yastr[0].kakudo, 90);
  EXPECT_NEAR(r.Yastr[0].mx1, 30, 1e-12);
  EXPECT_NEAR(r.Yastr[0].my1, 19.5, 1e-12);
  EXPECT_EQ(r.Yastr[0].No, 4);
  // The number centred on the centroid, its mark the text height around it.
  EXPECT_NEAR(r.FugoEn.x, 130.0 / 3, 1e-12);
  EXPECT_NEAR(r.FugoEn.y, 40.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(r.FugoEn.r, 3);
  EXPECT_EQ(r.FugoEn.col, 7);
  EXPECT_NEAR(r.Fugostr.mx1, 130.0 / 3 - 0.5, 1e-12);
  EXPECT_NEAR(r.Fugostr.my1, 40.0 / 3 - 1.5, 1e-12);
  EXPECT_EQ(o.Kakudo, 0);
}

TEST(SiteArea, FootOfTheHeightOnVerticalAndHorizontalBases) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, fx, fy;
  };
  const Case cases[] = {{0, 0, 0, 100, 40, 30, 0, 30},
                        {0, 0, 100, 0, 30, 40, 30, 0},
                        {100, 0, 0, 0, 30, -40, 30, 0},
                        {0, 0, 10, 10, 0, 10, 5, 5}};
  for (const Case& c : cases) {
    TSikichiMenobj o = Make(kSiteBaseHeight, SiteSettings());
    o.Add(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, false);
    const RSendata& h = o.SikiData[0].YaSen[0];
    EXPECT_NEAR(h.x1, c.fx, 1e-12);
    EXPECT_NEAR(h.y1, c.fy, 1e-12);
    EXPECT_EQ(h.x2, c.x3);
    EXPECT_EQ(h.y2, c.y3);
  }
}

TEST(SiteArea, BaseHeightTableElementByElementAndItsCsv) {
  RFirstData22Rec s = SiteSettings();
  s.clip_out = true;
  TSikichiMenobj o = Make(kSiteBaseHeight, s);
  o.Add(0, 0, 100, 0, 30, 40, false);
  o.HyoudataSaku();
  // Row height 6, text height 3: baselines 1.5 above each row's foot.
  ExpectTable(o,
              {
                  {3, -4.5, 7, -4.5, u"符号"},
                  {17, -4.5, 23, -4.5, u"底　辺"},
                  {37, -4.5, 43, -4.5, u"高　さ"},
                  {61, -4.5, 69, -4.5, u"小　　計"},
                  {0, 0, 80, 0},
                  {4.5, -10.5, 5.5, -10.5, u"1"},
                  {23, -10.5, 25, -10.5, u"10"},
                  {44, -10.5, 45, -10.5, u"4"},
                  {68, -10.5, 73, -10.5, u"40.00"},
                  {0, -6, 80, -6},
                  {0, -12, 80, -12},
                  {0, -18, 80, -18},
                  {0, -24, 80, -24},
                  {0, 0, 0, -24},
                  {10, 0, 10, -12},
                  {80, 0, 80, -24},
                  {30, 0, 30, -12},
                  {50, 0, 50, -24},
                  {21, -16.5, 29, -16.5, u"倍 面 積"},
                  {19.5, -22.5, 30.5, -22.5, u"敷 地 面 積"},
                  {68, -16.5, 73, -16.5, u"40.00"},
                  {68, -22.5, 73, -22.5, u"20.00"},
              },
              4, 6, 3, 7);
  EXPECT_EQ(o.ClipText, QStringLiteral("符号,底辺,高さ,小計\r\n1,10,4,40.00\r\n,,倍面積,40.00\r\n,,敷地面積,20.00\r\n"));
}

// The 3-4-5 triangle: sides 3, 5, 4 metres in the order 1-2, 2-3, 1-3; Heron area 6.
TEST(SiteArea, HeronTableElementByElementAndItsCsv) {
  RFirstData22Rec s = SiteSettings();
  s.clip_out = true;
  TSikichiMenobj o = Make(kSiteHeron, s);
  o.Add(0, 0, 30, 0, 0, 40, false);
  o.HyoudataSaku();
  ExpectTable(o,
              {
                  {3, -4.5, 7, -4.5, u"符号"},
                  {17.5, -4.5, 22.5, -4.5, u"線長A"},
                  {37.5, -4.5, 42.5, -4.5, u"線長B"},
                  {57.5, -4.5, 62.5, -4.5, u"線長C"},
                  {81, -4.5, 89, -4.5, u"小　　計"},
                  {0, 0, 100, 0},
                  {4.5, -10.5, 5.5, -10.5, u"1"},
                  {24, -10.5, 25, -10.5, u"3"},
                  {44, -10.5, 45, -10.5, u"5"},
                  {64, -10.5, 65, -10.5, u"4"},
                  {89, -10.5, 93, -10.5, u"6.00"},
                  {0, -6, 100, -6},
                  {0, -12, 100, -12},
                  {0, -18, 100, -18},
                  {0, 0, 0, -18},
                  {10, 0, 10, -12},
                  {100, 0, 100, -18},
                  {30, 0, 30, -12},
                  {50, 0, 50, -12},
                  {70, 0, 70, -18},
                  {34.5, -16.5, 45.5, -16.5, u"敷 地 面 積"},
                  {89, -16.5, 93, -16.5, u"6.00"},
              },
              4, 6, 3, 7);
  EXPECT_EQ(o.ClipText, QStringLiteral("符号,線長A,線長B,線長C,小計\r\n1,3,5,4,6.00\r\n,,,敷地面積,6.00\r\n"));
}

TEST(SiteArea, HeronSideOrderByKind) {
  for (uint8_t kind : {kSiteHeron, kSiteSemiHeron, kSiteAutoHeron}) {
    TSikichiMenobj o = Make(kind, SiteSettings());
    o.Add(0, 0, 30, 0, 0, 40, false);
    const RSikiData& r = o.SikiData[0];
    const bool automatic = kind == kSiteAutoHeron;
    EXPECT_EQ(r.Yastr[1].str, automatic ? QStringLiteral("4") : QStringLiteral("5")) << int(kind);
    EXPECT_EQ(r.Yastr[2].str, automatic ? QStringLiteral("5") : QStringLiteral("4")) << int(kind);
    EXPECT_EQ(r.syoukei, QStringLiteral("6.00"));
    // The semi-automatic kind draws no sides of its own.
    EXPECT_EQ(r.YaSen[0] == RSendata{}, kind == kSiteSemiHeron) << int(kind);
  }
}

// The subtotal and the table's sums come from the displayed texts: sides rounded to whole
// metres make the Heron area of 3, 5, 4 even when the picks are slightly off.
TEST(SiteArea, AreasComeFromTheDisplayedTexts) {
  TSikichiMenobj o = Make(kSiteHeron, SiteSettings());
  o.Add(0, 0, 30.2, 0, 0, 40.3, false);
  EXPECT_EQ(o.SikiData[0].syoukei, QStringLiteral("6.00"));
  TSikichiMenobj b = Make(kSiteBaseHeight, SiteSettings());
  b.Add(0, 0, 104, 0, 30, 36, false);  // 10.4 x 3.6 m shown as 10 x 4
  EXPECT_EQ(b.SikiData[0].syoukei, QStringLiteral("40.00"));
}

TEST(SiteArea, NearlyFlatHeronTriangleWarnsOnceAndCountsZero) {
  ScopedScriptedDialogs dialogs;
  RFirstData22Rec s = SiteSettings();
  s.Sikichi_tani = 0;
  TSikichiMenobj o = Make(kSiteHeron, s, 1);
  EXPECT_TRUE(o.Add(0, 0, 30, 0, 0, 40, false).empty());  // 30, 50, 40: area 600
  // 101, 50, 50: no triangle; the warning is returned, not shown.
  EXPECT_EQ(o.Add(0, 0, 100.8, 0, 50.4, 0.01, false),
            (CalcNotices{{CalcNotice::Kind::Warning, QString::fromUtf16(kHeronFlatMessage)}}));
  EXPECT_TRUE(dialogs->shown.isEmpty());
  ASSERT_EQ(o.Fichi, 2);
  EXPECT_EQ(o.SikiData[0].syoukei, QStringLiteral("600.00"));
  EXPECT_EQ(o.SikiData[1].syoukei, QStringLiteral("0"));
  o.HyoudataSaku();
  EXPECT_EQ(o.Baimen, QStringLiteral("600.00"));
}

TEST(SiteArea, SharedSideKeptOnceInTheOverlay) {
  TSikichiMenobj o = Make(kSiteHeron, SiteSettings());
  o.Add(0, 0, 10, 0, 0, 10, false);
  o.Add(0, 10, 10, 10, 10, 0, false);  // the shared side the other way round
  o.matome(0);
  EXPECT_EQ(o.Fsen_d.size(), 5u);
  EXPECT_EQ(o.Fstr_d.size(), 5u + 2u);  // five side lengths and two numbers
  EXPECT_EQ(o.Fen_d.size(), 2u);
  EXPECT_DOUBLE_EQ(o.Fen_d[0].henpei, 0.7);
  EXPECT_EQ(o.Fen_d[0].col, 7);
  for (const RSendata& l : o.Fsen_d) EXPECT_EQ(l.flg, 0);
  for (const Rmoziko& t : o.Fstr_d) EXPECT_EQ(t.No, 4);
}

// A square split along its diagonal, its outline given as the outer boundary.
TEST(SiteArea, BoundaryEdgesLeaveTheOverlayOfTheAutomaticKinds) {
  struct Case {
    uint8_t kind;
    size_t lines;
  };
  // 20: the diagonal base once and the two heights; 21: the diagonal; 10: the two heights;
  // 11: none.
  const Case cases[] = {{kSiteAutoBaseHeight, 3}, {kSiteAutoHeron, 1}, {kSiteSemiBaseHeight, 2},
                        {kSiteSemiHeron, 0}};
  for (const Case& c : cases) {
    TSikichiMenobj o = Make(c.kind, SiteSettings());
    o.Add(0, 0, 10, 10, 10, 0, true);
    o.Add(0, 0, 10, 10, 0, 10, true);
    o.Add_gaiZa(0, 0, 0);
    o.Add_gaiZa(1, 10, 0);
    o.Add_gaiZa(2, 10, 10);
    o.Add_gaiZa(3, 0, 10);
    o.matome(0);
    EXPECT_EQ(o.Fsen_d.size(), c.lines) << int(c.kind);
    for (const RSendata& l : o.Fsen_d) {
      const bool edge = (l.x1 == l.x2 && (l.x1 == 0 || l.x1 == 10)) || (l.y1 == l.y2 && (l.y1 == 0 || l.y1 == 10));
      EXPECT_FALSE(edge) << int(c.kind);
    }
  }
}

TEST(SiteArea, NumberingFollowsTheFirstNumberAndRestartsAfterClear) {
  RFirstData22Rec s = SiteSettings();
  s.SMen_Ban = 5;
  TSikichiMenobj o = Make(kSiteBaseHeight, s);
  o.Add(0, 0, 100, 0, 30, 40, false);
  o.Add(0, 0, 100, 0, 30, -40, false);
  EXPECT_EQ(o.SikiData[0].Fugostr.str, QStringLiteral("5"));
  EXPECT_EQ(o.SikiData[1].Fugostr.str, QStringLiteral("6"));
  o.clear();
  EXPECT_EQ(o.Fichi, 0);
  o.Add(0, 0, 100, 0, 30, 40, false);
  EXPECT_EQ(o.SikiData[0].Fugostr.str, QStringLiteral("5"));
}

// Back removes the last triangle of every triangle kind (it used to remove a section record of
// the semi-automatic and automatic kinds, leaving a triangle Fichi no longer counted); the
// overlay shows it until the next matome.
TEST(SiteArea, BackRemovesTheLastTriangleOfEveryTriangleKind) {
  for (uint8_t kind : {kSiteBaseHeight, kSiteHeron, kSiteSemiBaseHeight, kSiteSemiHeron, kSiteAutoBaseHeight,
                       kSiteAutoHeron}) {
    SCOPED_TRACE(int(kind));
    TSikichiMenobj o = Make(kind, SiteSettings());
    o.Add(0, 0, 100, 0, 30, 40, false);
    o.Add(0, 0, 100, 0, 30, -40, false);
    o.matome(0);
    o.Back();
    EXPECT_EQ(o.Fichi, 1);
    ASSERT_EQ(o.SikiData.size(), 1u);
    EXPECT_EQ(o.Fen_d.size(), 2u);
    o.matome(0);
    EXPECT_EQ(o.Fen_d.size(), 1u);
    o.HyoudataSaku();
    EXPECT_EQ(o.HyouStrData.count(QStringLiteral("2")), 0);
    o.Back();
    o.Back();  // with nothing left it clears
    EXPECT_EQ(o.Fichi, 0);
    EXPECT_TRUE(o.SikiData.empty());
  }
}

TEST(SiteArea, NoRecordsGiveNoTableAndAnEmptyClipboardText) {
  for (uint8_t kind : {kSiteBaseHeight, kSiteHeron}) {
    RFirstData22Rec s = SiteSettings();
    s.clip_out = true;
      TSikichiMenobj o = Make(kind, s);
    o.HyoudataSaku();
    EXPECT_TRUE(o.HyouData.empty());
    EXPECT_TRUE(o.HyouStrData.empty());
    EXPECT_EQ(o.ClipText, QString());
  }
}

// A style number beyond the 61 styles (from a hand-edited settings file) takes the default 1.
TEST(SiteArea, StyleNumberOutsideTheStylesTakesTheDefault) {
  RFirstData22Rec s = SiteSettings();
  s.str_no = 61;
  std::vector<Rmoziretu2> styles = RoundStyles();
  styles[1].Haba = 40;
  TSikichiMenobj o(0, 0, 100, styles, 0, 0, kSiteBaseHeight, s);
  EXPECT_EQ(o.Str_No, 1);
  o.Add(0, 0, 100, 0, 30, 40, false);
  EXPECT_DOUBLE_EQ(o.SikiData[0].Genstr.mx2 - o.SikiData[0].Genstr.mx1, 4);
}

}  // namespace
}  // namespace kelvo
