// The retaining-wall calculation: the report of worked walls, the ground-pressure cases and the
// inputs that leave a quotient undefined.
#include "evaluators/calculator_helpers.h"
#include "evaluators/retaining_wall.h"
#include "platform/format.h"
#include "platform/format_columns.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

double V(const char* text) { return MoziSuuti(QString::fromLatin1(text)); }

// The L-shaped wall worked by hand: every value read from its box text, as the form reads them.
Theki LWall() {
  Theki h;
  h.fugo = QStringLiteral("Y1");
  h.w_t1 = V("0.3");
  h.w_t2 = V("0.3");
  h.B1 = 0;
  h.B2 = V("2.0");
  h.H_t1 = V("0.4");
  h.H_t2 = V("0.4");
  h.H1 = V("0.5");
  h.H2 = V("2.5");
  h.w1 = V("10");
  h.w2 = 0;
  h.con_W = V("24");
  h.to_W = V("18");
  h.Masatu = V("0.45");
  h.Chitai = V("50");
  h.M_kaku = V("30");
  h.kabe_kaburi = V("7");
  h.yuka_kaburi = V("7");
  h.anzenritu = V("1.5");
  return h;
}

// The form's first materials: FC-21 normal concrete and SD295 bars.
struct Materials {
  Tconckyoudo conc;
  Ttekinkyoudo tekin;
  Ttekin_dan danmen;
  RetainingWallMaterials m{conc, tekin, danmen};
  Materials() {
    conc.Setcon(2, 1, 0);
    tekin.Settetu(1);
  }
};

int IndexOf(const QStringList& lines, const QString& line) { return static_cast<int>(lines.indexOf(line)); }

std::string Dump(const QStringList& lines) {
  QString s;
  for (int i = 0; i < lines.size(); ++i) s += QStringLiteral("%1|%2\n").arg(i).arg(lines[i]);
  return s.toStdString();
}

TEST(RetainingWall, LShapedWallReportLineByLine) {
  RetainingWall w;
  w.Calculate(LWall(), V("1.5"), Materials().m);
  const QStringList& r = w.MyList;
  SCOPED_TRACE(Dump(r));
  const QString heavy(38, QChar(u'━')), light(33, QChar(u'─')), shortLine(27, QChar(u'─'));
  // Section 1.
  ASSERT_GE(r.size(), 22);
  EXPECT_EQ(r[0], heavy);
  EXPECT_EQ(r[1], QStringLiteral("●1)入力デ－タ－ 設計条件"));
  EXPECT_EQ(r[3], QStringLiteral("符号                            【Y1】"));
  EXPECT_EQ(r[4], QStringLiteral("コンクリートの単位容積重量 γc=  24.00(KN/m3)"));
  EXPECT_EQ(r[6], QStringLiteral("底面の摩擦係数             μ =   0.45"));
  EXPECT_EQ(r[8], QStringLiteral("内部摩擦角                 φ =  30.00°"));
  EXPECT_EQ(r[11], QStringLiteral("B1                                0.00(m)"));
  EXPECT_EQ(r[17], QStringLiteral("上部積載荷重w1                   10.00(KN)"));
  EXPECT_EQ(r[19], QStringLiteral("L                                 2.30(m)"));
  EXPECT_EQ(r[20], QStringLiteral("H                                 3.00(m)"));
  EXPECT_EQ(r[21], QStringLiteral(" "));
  // In the report's fixed-pitch font every value of the block, after a Japanese label, a Greek
  // letter or a plain length symbol, has its decimal point in one column.
  const auto pointColumn = [](const QString& line) { return DisplayColumns(line.left(line.indexOf(u'.'))); };
  const int column = pointColumn(r[4]);
  for (int i = 5; i <= 20; ++i) EXPECT_EQ(pointColumn(r[i]), column) << r[i].toStdString();
  // Section 2: the L-shaped body of six vertices from the origin, the backfill, no toe soil.
  EXPECT_EQ(r[23], QStringLiteral("●2)重量および重心位置"));
  const int body = IndexOf(r, QStringLiteral("*コンクリート擁壁   γc=24.00"));
  ASSERT_GT(body, 0);
  EXPECT_EQ(r[body + 2], QStringLiteral("      No      x(m)      y(m)     A(㎡)        Gx        Gy"));
  EXPECT_EQ(r[body + 4], QStringLiteral("       1     0.00      0.00      0.00      0.00      0.00 "));
  EXPECT_EQ(r[body + 5], QStringLiteral("       2     0.00      3.00      0.90      1.35      0.00 "));
  EXPECT_EQ(r[body + 9], QStringLiteral("       6     2.30      0.00      0.00      0.00      0.00 "));
  EXPECT_EQ(r[body + 11], QStringLiteral("      Σ                         1.70      1.51      1.18 "));
  EXPECT_EQ(r[body + 13], QStringLiteral("重量 P1=40.80(KN)  Ａ点からの重心距離 x1=0.69(m) (y1=0.89(m))"));
  EXPECT_EQ(r[body + 15], QStringLiteral("*裏込土   γd=18.00"));
  EXPECT_EQ(r[body + 26], QStringLiteral("重量 P2=93.60(KN)  Ａ点からの重心距離 x2=1.30(m) (y2=1.70(m))"));
  EXPECT_EQ(r[body + 27], QStringLiteral(" "));  // the toe soil of an L-shaped wall: one blank only
  EXPECT_EQ(w.Wt2, 0);
  EXPECT_EQ(r.indexOf(QStringLiteral("*つま先土   γd=18.00")), -1);
  // Sections 3 and 4.
  const int loads = body + 28;
  EXPECT_EQ(r[loads], QStringLiteral(" "));
  EXPECT_EQ(r[loads + 1], QStringLiteral("裏上部積載重量       P4= 20.00(KN)  Ａ点からの距離 X4=  1.30(m)"));
  EXPECT_EQ(r[loads + 2], QStringLiteral("つま先上部積載重量   P5=  0.00(KN)  Ａ点からの距離 X5=  0.00(m)"));
  EXPECT_EQ(r[loads + 4], QStringLiteral("        *全重量　∑W =154.40(KN)"));
  EXPECT_EQ(r[loads + 8], QStringLiteral("●3)背面土圧の計算"));
  EXPECT_EQ(r[loads + 10], QStringLiteral("主動土圧係数     Ka=tan^2(45°-φ/2)=tan^2(45°-30.00/2)=0.333"));
  EXPECT_EQ(r[loads + 12], QStringLiteral("背面土圧         Py1=1/2 x W x H^2 x Ka=1/2x18.00x3.00^2x0.333= 27.00"));
  EXPECT_EQ(r[loads + 13], QStringLiteral("作用点Y座標      y1=1/3x(H1+H2)=1.00(m)"));
  EXPECT_EQ(r[loads + 14], QStringLiteral("積載土圧w1       Py2=Ka x W x H=0.33x10.00x3.00= 10.00"));
  EXPECT_EQ(r[loads + 15], QStringLiteral("作用点Y座標      y2=1/2x(H1+H2)=1.50(m)"));
  const int moments = IndexOf(r, QStringLiteral("*A点に対するモーメント"));
  ASSERT_GT(moments, loads);
  EXPECT_EQ(r[moments + 1], shortLine);
  EXPECT_EQ(r[moments + 2], QStringLiteral("      位置：      荷重        距離        ﾓｰﾒﾝﾄ"));
  EXPECT_EQ(r[moments + 4], QStringLiteral("    ｺﾝｸﾘｰﾄ：     40.80 ×     0.69 =    28.20 (KN･m)"));
  EXPECT_EQ(r[moments + 6], QStringLiteral("  つま先土：      0.00 ×     0.00 =     0.00 (KN･m)"));
  EXPECT_EQ(r[moments + 9], QStringLiteral("  背面土圧：     27.00 ×     1.00 =   -27.00 (KN･m)"));
  EXPECT_EQ(r[moments + 10], QStringLiteral("  積載土圧：     10.00 ×     1.50 =   -15.00 (KN･m)"));
  EXPECT_EQ(r[moments + 12], QStringLiteral("        ∑M=    133.88 (KN･m)"));
  EXPECT_EQ(r[moments + 14], QStringLiteral("偏心量 e=L/2-M/W=  2.30/2-133.88/154.40=0.283(m)"));
  EXPECT_EQ(r[moments + 15], QStringLiteral("       *e/L=  0.28/2.30=0.123"));
  const int results = IndexOf(r, QStringLiteral("計算結果 "));
  ASSERT_GT(results, moments);
  EXPECT_EQ(r[results + 1], QStringLiteral("*最大接地圧σmax=116.67(KN/m2)        > 50.00(KN/m2) 判定 NG"));
  EXPECT_EQ(r[results + 2], QStringLiteral("*最小接地圧σmin=17.59(KN/m2)"));
  EXPECT_EQ(r[results + 3], QStringLiteral(" "));  // no "xn=" line while σmin is above 0
  EXPECT_EQ(r[results + 4], QStringLiteral("*転倒安全率=133.88/42.00=3.19 >  1.50 判定 OK"));
  EXPECT_EQ(r[results + 6], QStringLiteral("底面の摩擦係数 μ=0.45  横力∑P=27.00+10.00=37.00"));
  EXPECT_EQ(r[results + 7],
            QStringLiteral("*すべり出し安全率 Fs=μx∑W/∑P=0.45x154.40/37.00=1.88 >  1.50 判定 OK"));
  EXPECT_EQ(r[results + 8], QStringLiteral(" "));
  EXPECT_EQ(r[results + 9], QStringLiteral("/"));
  EXPECT_EQ(w.Label12, QStringLiteral("*最大接地圧σmax=116.67(KN/m2)  > 50.00(KN/m2) 判定 NG"));
  EXPECT_EQ(w.Label13, QStringLiteral("*すべり出し安全率 Fs=0.45x154.40/37.00=1.88 >  1.50 判定 OK"));
  EXPECT_EQ(w.Label44, r[results + 4]);
  EXPECT_NEAR(w.max_s, 116.67, 0.005);
  EXPECT_NEAR(w.min_s, 17.59, 0.005);
  EXPECT_EQ(w.xn, w._B);
  EXPECT_EQ(light.size(), 33);
}

TEST(RetainingWall, TShapedWallWeighsTheToeSoil) {
  Theki h = LWall();
  h.B1 = V("0.5");
  h.w2 = V("5");
  RetainingWall w;
  w.Calculate(h, V("1.5"), Materials().m);
  const QStringList& r = w.MyList;
  SCOPED_TRACE(Dump(r));
  EXPECT_TRUE(w.L_t);
  EXPECT_EQ(r[19], QStringLiteral("L                                 2.80(m)"));
  // The body of eight vertices starts at the toe end.
  const int body = IndexOf(r, QStringLiteral("*コンクリート擁壁   γc=24.00"));
  ASSERT_GT(body, 0);
  EXPECT_EQ(r[body + 6], QStringLiteral("       3     0.50      0.40      0.00      0.00     -0.32 "));
  EXPECT_EQ(r[body + 11], QStringLiteral("       8     2.80      0.00      0.00      0.00      0.00 "));
  const int toe = IndexOf(r, QStringLiteral("*つま先土   γd=18.00"));
  ASSERT_GT(toe, body);
  EXPECT_EQ(r[toe - 1], QStringLiteral(" "));
  EXPECT_EQ(r[toe + 11], QStringLiteral("重量 P3=0.90(KN)  Ａ点からの重心距離 x3=0.25(m) (y3=0.45(m))"));
  EXPECT_NEAR(w.Wt2, 0.9, 1e-5);
  EXPECT_EQ(r[toe + 14], QStringLiteral("つま先上部積載重量   P5=  2.50(KN)  Ａ点からの距離 X5=  0.25(m)"));
  // The single-precision inputs make this moment 0.2249..
  EXPECT_NE(IndexOf(r, QStringLiteral("  つま先土：      0.90 ×     0.25 =     0.22 (KN･m)")), -1);
}

// The three cases of the ground pressure by e/L, with their boundaries.
TEST(RetainingWall, GroundPressureByEccentricity) {
  struct Case {
    double eL, max_s, min_s, xn;
  } cases[] = {
      {1.0 / 6, 20, 0, 2},                       // the boundary takes the first case
      {0, 10, 10, 2},                             // σmax = σmin = ΣW/L
      {-0.1, 4, 16, 2},                           // behind the middle: still the first case
      {0.25, 2 * 10 / (3 * 0.25), 0, 3 * 2 * 0.25},  // between 1/6 and 1/3
      {1.0 / 3, 2 * 10 / (3 * (0.5 - 1.0 / 3)), 0, 3 * 2 * (0.5 - 1.0 / 3)},
      {0.34, 1000, 1000, -99},                    // beyond 1/3: the marker values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eL);
    RetainingWall w;
    w.all_w = 20;
    w._B = 2;
    w.eL = c.eL;
    w.SettiAtu();
    EXPECT_NEAR(w.max_s, c.max_s, 1e-12);
    EXPECT_NEAR(w.min_s, c.min_s, 1e-12);
    EXPECT_NEAR(w.xn, c.xn, 1e-12);
  }
}

// A heavy surcharge far back puts the resultant near the toe: σmin 0 writes the neutral axis.
TEST(RetainingWall, ResultantOutsideTheMiddleThirdWritesTheNeutralAxis) {
  Theki h = LWall();
  h.H2 = V("4.5");
  h.w1 = 0;
  h.Chitai = V("300");
  RetainingWall w;
  w.Calculate(h, V("1.5"), Materials().m);
  SCOPED_TRACE(Dump(w.MyList));
  ASSERT_GT(w.eL, 1.0 / 6);
  ASSERT_LE(w.eL, 1.0 / 3);
  EXPECT_EQ(w.min_s, 0);
  const int results = IndexOf(w.MyList, QStringLiteral("計算結果 "));
  ASSERT_GT(results, 0);
  EXPECT_EQ(w.MyList[results + 2], QStringLiteral("*最小接地圧σmin=0.00(KN/m2)"));
  EXPECT_EQ(w.MyList[results + 3], Format(QStringLiteral("xn=%3.2f(m)"), {w.xn}));
  EXPECT_LT(w.xn, w._B);
  // A zero surcharge leaves the surcharge pressure at 0.
  EXPECT_EQ(w.Ws, 0);
}

TEST(RetainingWall, AZeroAreaBodyIsReportedAndTheWeightKept) {
  ScopedScriptedDialogs shown;
  RetainingWall w;
  w.Calculate(LWall(), V("1.5"), Materials().m);
  EXPECT_TRUE(w.Notices.empty());
  const double Wc = w.Wc, xc1 = w.xc1, yc1 = w.yc1;
  w.MyList.clear();
  w.Nyuryoku(Theki{});
  w.KabeZyuryo();
  // Returned for the form to show, and the calculation goes on.
  EXPECT_TRUE(shown->shown.isEmpty());
  EXPECT_EQ(w.Notices, (CalcNotices{{CalcNotice::Kind::Warning, QString::fromUtf16(kRetainingWallCheckInput)}}));
  EXPECT_EQ(w.MyList.size(), 22 + 3);  // section 1 and the heading of section 2 only
  EXPECT_EQ(w.MyList.last(), QString(38, QChar(u'━')));
  EXPECT_EQ(w.Wc, Wc);
  EXPECT_EQ(w.xc1, xc1);
  EXPECT_EQ(w.yc1, yc1);
}

// Each input that would make a quotient undefined stops the calculation before it with the check
// message; the result the quotient would give keeps its previous value.
TEST(RetainingWall, UndefinedQuotientsStopTheCalculation) {
  struct Case {
    const char* what;
    void (*change)(Theki&);
    double RetainingWall::*kept;
  } cases[] = {
      {"backfill of zero area", [](Theki& h) { h.B2 = 0; }, &RetainingWall::xt1},
      {"toe soil of zero area", [](Theki& h) { h.B1 = V("0.5"); h.H1 = V("0.4"); }, &RetainingWall::xt2},
      {"no weight", [](Theki& h) { h.con_W = 0; h.to_W = 0; h.w1 = 0; }, &RetainingWall::_e},
      {"no base width", [](Theki& h) { h.w_t1 = V("0.1"); h.B2 = V("-0.3"); }, &RetainingWall::_e},
      {"no earth pressure", [](Theki& h) { h.M_kaku = V("90"); }, &RetainingWall::tento_ritu},
      {"no horizontal force", [](Theki& h) { h.w1 = V("-27"); }, &RetainingWall::katudo_ritu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RetainingWall w;
    w.Calculate(LWall(), V("1.5"), Materials().m);
    const double before = w.*c.kept;
    Theki h = LWall();
    c.change(h);
    try {
      w.Calculate(h, V("1.5"), Materials().m);
      ADD_FAILURE() << "no error";
    } catch (const CalcError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf16(kRetainingWallCheckInput));
    }
    EXPECT_EQ(w.*c.kept, before);
  }
}

TEST(RetainingWall, TheMarkKeepsWholeCharactersWithinTwentyBytes) {
  EXPECT_EQ(RetainingWallMark(QStringLiteral("擁壁ABCDEFGHIJKLMNOPQRST")), QStringLiteral("擁壁ABCDEFGHIJKLMNOP"));
  EXPECT_EQ(RetainingWallMark(QStringLiteral("A擁壁擁壁擁壁擁壁擁壁擁壁")), QStringLiteral("A擁壁擁壁擁壁擁壁擁"));
}

TEST(RetainingWall, SectionDesignByBarPosition) {
  struct Case {
    int32_t bar;
    const char16_t *at, *phi;
  } cases[] = {
      {2, u"at= 10.00x100/(19.60x20.13)  =  2.54cm2       配筋 D13-@ 501mm",
       u"φ= 20.00x1000/(210.00x20.13)=  4.73cm2       配筋 D13-@ 845mm"},
      {0, u"at= 10.00x100/(19.60x20.13)  =  2.54cm2       配筋 D10-@ 281mm",
       u"φ= 20.00x1000/(210.00x20.13)=  4.73cm2       配筋 D10-@ 634mm"},
      {1, u"at= 10.00x100/(19.60x20.13)  =  2.54cm2       配筋 D10,13-@ 391mm",
       u"φ= 20.00x1000/(210.00x20.13)=  4.73cm2       配筋 D10,13-@ 740mm"},
      {12, u"at= 10.00x100/(19.60x20.13)  =  2.54cm2       配筋 D13-@ 501mm",  // outside the list: D13
       u"φ= 20.00x1000/(210.00x20.13)=  4.73cm2       配筋 D13-@ 845mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Materials mm;
    RetainingWall w;
    w.DanmenSantei(V("0.3"), V("7"), 10, 20, 2, c.bar, mm.m);
    ASSERT_EQ(w.MyList.size(), 4);
    EXPECT_EQ(w.MyList[0], QStringLiteral("曲げﾓ-ﾒﾝﾄ M= 10.00(KN･m)  せん断力 Q= 20.00(KN)"));
    EXPECT_EQ(w.MyList[1], QStringLiteral("D= 30.00   dt=  7.00   d= 23.00   j= 20.13"));
    EXPECT_EQ(w.MyList[2], QString::fromUtf16(c.at));
    EXPECT_EQ(w.MyList[3], QString::fromUtf16(c.phi));
  }
  // Top bars take the bond of top bars (140 for FC-21).
  Materials mm;
  RetainingWall w;
  w.DanmenSantei(V("0.3"), V("7"), 10, 20, 1, 2, mm.m);
  EXPECT_EQ(w.MyList[3], QStringLiteral("φ= 20.00x1000/(140.00x20.13)=  7.10cm2       配筋 D13-@ 564mm"));
}

// No lever arm, no moment or no shear: the undefined quotients print as blanks of their width.
TEST(RetainingWall, SectionDesignLeavesUndefinedFieldsBlank) {
  Materials mm;
  RetainingWall w;
  w.DanmenSantei(V("0.05"), V("7"), 10, 20, 2, 2, mm.m);
  EXPECT_EQ(w.MyList[1], QStringLiteral("D=  5.00   dt=  7.00   d= -2.00   j= -1.75"));
  EXPECT_EQ(w.MyList[2], QStringLiteral("at= 10.00x100/(19.60x-1.75)  =      cm2       配筋 D13-@    mm"));
  EXPECT_EQ(w.MyList[3], QStringLiteral("φ= 20.00x1000/(210.00x-1.75)=      cm2       配筋 D13-@    mm"));
  w.MyList.clear();
  w.DanmenSantei(0, 0, 10, 20, 2, 2, mm.m);  // no thickness and no cover: j is exactly 0
  EXPECT_EQ(w.MyList[2], QStringLiteral("at= 10.00x100/(19.60x0.00)  =      cm2       配筋 D13-@    mm"));
  w.MyList.clear();
  w.DanmenSantei(V("0.3"), V("7"), 0, 0, 2, 2, mm.m);
  EXPECT_EQ(w.MyList[2], QStringLiteral("at=  0.00x100/(19.60x20.13)  =  0.00cm2       配筋 D13-@    mm"));
  EXPECT_EQ(w.MyList[3], QStringLiteral("φ=  0.00x1000/(210.00x20.13)=  0.00cm2       配筋 D13-@    mm"));
}

TEST(RetainingWall, MemberDesignOfTheLAndTShapedWalls) {
  Materials mm;
  RetainingWall w;
  Theki h = LWall();
  w.Calculate(h, V("1.5"), mm.m);
  QStringList r = w.MyList.mid(w.MyList.indexOf(QStringLiteral("/")));
  SCOPED_TRACE(Dump(r));
  ASSERT_EQ(r.size(), 56);
  EXPECT_EQ(r[6], QStringLiteral("コンクリート <FC-21  普通ｺﾝｸﾘｰﾄ>"));
  EXPECT_EQ(r[7], QStringLiteral("鉄筋         <SD295>"));
  EXPECT_EQ(r[10], QStringLiteral("算定位置     壁< a1 -- a1’断面>               鉄筋位置：裏込側 "));
  EXPECT_EQ(r[12], QStringLiteral("荷重 wh1=  3.33(KN/m2) wh2=  9.33(KN/m2)  H=  1.00(m)"));
  // Type 13 over 1 m: R(3.33../2) + R(6/6) and R(3.33..) + R(6/2).
  EXPECT_EQ(r[13], QStringLiteral("曲げﾓ-ﾒﾝﾄ M=  2.67(KN･m)  せん断力 Q=  6.34(KN)"));
  EXPECT_EQ(r[15], QStringLiteral("at=  2.67x100/(19.60x20.13)  =  0.68cm2       配筋 D13-@1876mm"));
  EXPECT_EQ(r[30], QStringLiteral("荷重 wh1=  3.33(KN/m2) wh4= 18.93(KN/m2)  H=  2.60(m)"));
  EXPECT_EQ(r[31], QStringLiteral("曲げﾓ-ﾒﾝﾄ M= 28.85(KN･m)  せん断力 Q= 28.95(KN)"));
  // No toe: one blank for it, then the heel root with σ from 17.59 to 103.75 against 66.40 down.
  EXPECT_EQ(r[35], QStringLiteral(" "));
  EXPECT_EQ(r[36], QStringLiteral(" "));
  EXPECT_EQ(r[38], QStringLiteral("算定位置     ベースかかと< b2 -- b2’断面>     鉄筋位置：上バ筋 "));
  EXPECT_EQ(r[40], QStringLiteral("荷重 wb2= 17.59(KN/m2) wb4=103.75(KN/m2)  L=  2.00(m)"));
  EXPECT_EQ(r[41], QStringLiteral("     wb6= 66.40(KN/m2)"));
  EXPECT_EQ(r[42], QStringLiteral("曲げﾓ-ﾒﾝﾄ M= 40.18(KN･m)  せん断力 Q= 11.46(KN)"));
  EXPECT_EQ(r[45], QStringLiteral("φ= 11.46x1000/(140.00x28.88)=  2.83cm2       配筋 D13-@1411mm"));
  EXPECT_EQ(r[50], QStringLiteral("荷重 wb2= 17.59(KN/m2) wb5= 60.67(KN/m2)  L=  1.00(m)"));
  EXPECT_EQ(w.mb3 - w.mb2, 132.8 - w.mb2);
  EXPECT_NEAR(w.t_w, 66.4, 1e-4);

  h.B1 = V("0.5");
  w.Calculate(h, V("1.5"), mm.m);
  r = w.MyList.mid(w.MyList.indexOf(QStringLiteral("/")));
  SCOPED_TRACE(Dump(r));
  ASSERT_EQ(r.size(), 64);
  EXPECT_EQ(r[37], QStringLiteral("算定位置     ベースつま先< b1 -- b1’断面>     鉄筋位置：下バ筋 "));
  EXPECT_EQ(r[39], QStringLiteral("荷重 wb1= 66.08(KN/m2) wb2= 62.90(KN/m2)  L=  0.50(m)"));
  // Type 14 over 0.5 m from 62.90 at the stem to 66.08 at the tip.
  EXPECT_EQ(r[40], QStringLiteral("曲げﾓ-ﾒﾝﾄ M=  8.14(KN･m)  せん断力 Q= 32.26(KN)"));
  EXPECT_EQ(r[43], QStringLiteral("φ= 32.26x1000/(210.00x28.88)=  5.32cm2       配筋 D13-@ 752mm"));
}

TEST(RetainingWall, BaseSectionsUnderEvenPressureAndWithoutAHeel) {
  Materials mm;
  RetainingWall w;
  Theki h = LWall();
  w.Calculate(h, V("1.5"), mm.m);
  w.max_s = w.min_s = 50;
  w.xn = w._B;
  w.MyList.clear();
  w.BaseDanmen(mm.m);
  EXPECT_EQ(w.mid1_s, 50);
  EXPECT_EQ(w.mid2_s, 50);
  EXPECT_EQ(w.mid3_s, 50);
  // Without a heel the heel sections carry nothing and print no pitch.
  w.Myheki.B2 = 0;
  w.MyList.clear();
  w.BaseDanmen(mm.m);
  EXPECT_EQ(w.mb2, 0);
  EXPECT_EQ(w.mb3, 0);
  EXPECT_EQ(w.qb5, 0);
  EXPECT_EQ(w.MyList[9], QStringLiteral("at=  0.00x100/(19.60x28.88)  =  0.00cm2       配筋 D13-@    mm"));
}

}  // namespace
}  // namespace kelvo
