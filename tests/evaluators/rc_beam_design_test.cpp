// The RC beam design: the worked beam value by value, the steps on their own, edge cases, the two
// warnings and the inputs it refuses.
#include "evaluators/calculator_helpers.h"
#include "evaluators/rc_beam_design.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {

// Reaches the private steps of the designer.
struct TrcgSeam {
  // Kept between calls because MinimumBarCount reads the width and depth from the designer's
  // stored beam; the steps called through the class name need no object.
  Trcg t;
  double RoundUpHundredth(double x) { return Trcg::RoundUpHundredth(x); }
  uint16_t StirrupSpacing(double pw, double B, double D, double aw) { return Trcg::StirrupSpacing(pw, B, D, aw); }
  // Writes the section into the designer first, since the member call takes only the steel area
  // and the area of one bar. Without these assignments the step would use whatever section was
  // stored before.
  uint16_t MinimumBarCount(double B, double D, double at, double a) {
    t.Myg.b = B;
    t.Myg.d = D;
    return t.MinimumBarCount(at, a);
  }
  // Fixes the worked section, b = 30 cm and j = 47.25 cm, with the long-term steel stress 19600
  // N/cm², so a test varies only the shear and the concrete's capacity.
  double RequiredShearRatio(double Q, double afsbj) { return t.RequiredShearRatio(Q, afsbj, 30, 47.25, 19600); }
  double LargestOfFour(double a, double b, double c, double d) { return Trcg::LargestOfFour(a, b, c, d); }
};

namespace {

// Compared whole, so the full-width characters and the double space must match the designer's text
// exactly.
const QString kPtWarning = QStringLiteral("ｐｔが２％を超えています！  断面を変更してください。");
const QString kPwWarning = QStringLiteral("ｐｗが１．２％をこえました！");

struct Materials {
  Ttekinkyoudo bars, stirrups;
  Tconckyoudo con;
};

// Normal concrete Fc 21 and SD295 for bars and stirrups, the stresses set by hand.
Materials WorkedMaterials(uint8_t concreteKind = 1) {
  // Stresses are in N/cm²: 19600 is 196 N/mm², and the shear stress 70 is 0.70 N/mm².
  Materials m;
  m.bars._kyoudomei = QStringLiteral("SD295A");
  m.bars._tLft = 19600;
  m.bars._tsft = 29400;
  m.stirrups = m.bars;
  m.con._conckyomei = QStringLiteral("FC-21");
  m.con._concsyumei = QStringLiteral("普通ｺﾝｸﾘｰﾄ");
  // Only the kind code follows the argument. Names and stresses stay those of normal concrete, so
  // a test passing 2 sees the effect of the code alone.
  m.con._c_syurui = concreteKind;
  m.con._cLfc = 700;
  m.con._csfc = 1400;
  m.con._cuLfa = 140;
  m.con._cdLfa = 210;
  m.con._cusfa = 210;
  m.con._cdsfa = 315;
  m.con._cLfs = 70;
  m.con._csfs = 105;
  return m;
}

// Lengths are in cm, moments in kN·m and shears in kN. Both ends carry equal loads, which is why
// left and right results are expected alike.
Rgdan WorkedBeam() {
  Rgdan g;
  g.fgo = QStringLiteral("G1");
  g.b = 30;
  g.d = 60;
  g.dt = 6;
  g.ML = {100, 50, 100};
  g.QL = {100, 100};
  g.Mk = {80, 80};
  g.Qk = 50;
  // Multiplies the seismic shear: the design shear is 100 + 2 × 50 = 200 kN, against 100 + 50 =
  // 150 kN without the factor.
  g.warimasi = 2;
  return g;
}

// Designs `g`; the texts of the warnings the design returned.
QStringList Design(Rgdan& g, const Materials& m = WorkedMaterials()) {
  // A new designer per call starts without notices, while results travel back through `g`.
  // Designing the same record twice therefore hands the first results to the second run.
  Trcg t;
  t.G_keisan(m.bars, m.stirrups, m.con, g);
  QStringList texts;
  for (const CalcNotice& n : t.Notices) {
    EXPECT_EQ(n.kind, CalcNotice::Kind::Warning);
    texts << n.text;
  }
  return texts;
}

TEST(RcBeamDesign, WorkedBeamValueByValue) {
  ScopedScriptedDialogs dialogs;
  Rgdan g = WorkedBeam();
  Design(g);
  EXPECT_TRUE(dialogs->shown.isEmpty());
  EXPECT_DOUBLE_EQ(g.dd, 54);
  EXPECT_DOUBLE_EQ(g.j, 47.25);
  // Top tension adds up to 100 + 80 = 180 kN·m. The reversed seismic moment of 80 does not
  // overcome the long-term 100, so the bottom gets 0.
  EXPECT_EQ(g.Ms_u, (Rgdan::D2{180, 180}));
  EXPECT_EQ(g.Ms_d, (Rgdan::D2{0, 0}));
  EXPECT_EQ(g.Qd, (Rgdan::D2{150, 150}));
  EXPECT_EQ(g.Qs, (Rgdan::D2{200, 200}));
  for (double v : {g.ganma_L[0], g.ganma_L[1], g.ganma_L[2], g.ganma_su[0], g.ganma_su[1]}) EXPECT_NEAR(v, 0.2, 1e-12);
  EXPECT_EQ(g.ganma_sd, (Rgdan::D2{0, 0}));
  // Ratios are percentages, and the areas follow from the rounded ratios: 0.81 % of 30 × 54 is
  // 13.122, rounded up to 13.13 cm²; 0.07 % is 1.134, rounded up to 1.14.
  const Rgdan::D3 ptU{0.81, 0.07, 0.81}, ptD{0.17, 0.33, 0.17}, atU{13.13, 1.14, 13.13}, atD{2.76, 5.35, 2.76};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(g.pt_u[i], ptU[i], 1e-12);
    EXPECT_NEAR(g.pt_d[i], ptD[i], 1e-12);
    EXPECT_NEAR(g.at_u[i], atU[i], 1e-12);
    EXPECT_NEAR(g.at_d[i], atD[i], 1e-12);
  }
  // Bar perimeter needed for bond: 200 kN over 210 N/cm² × 47.25 cm is about 20.16 cm.
  EXPECT_NEAR(g.fcyaku[0], 20.161, 5e-4);
  EXPECT_NEAR(g.fcyaku[1], 20.161, 5e-4);
  EXPECT_NEAR(g.fsbj_L, 99.23, 1e-12);
  EXPECT_NEAR(g.fsbj_s, 148.84, 1e-12);
  // The long-term α is rounded up: 4 / (100 / (100 × 0.54) + 1) = 1.4026 becomes 1.41. The
  // short-term one is not: 4 / (180 / (150 × 0.54) + 1) = 1.2414.
  EXPECT_NEAR(g.alfa_L[0], 1.41, 1e-12);
  EXPECT_NEAR(g.alfa_L[1], 1.41, 1e-12);
  EXPECT_NEAR(g.alfa_s[0], 1.2414, 5e-5);
  EXPECT_NEAR(g.alfa_s[1], 1.2414, 5e-5);
  // In percent: the shear above capacity is 200 − 1.2414 × 148.84 = 15.23 kN; divided by 0.5 ×
  // 29.4 × 30 × 47.25 = 20837 kN it adds 0.0731 to the minimum 0.2.
  EXPECT_NEAR(g.pwk, 0.2731, 5e-5);
  // 1.42 / (0.002731 × 30) = 17.33 cm, cut to 173 mm. The D13 pair would allow about 310 mm and is
  // held at 250.
  EXPECT_EQ(g.stpitch10, 173);
  EXPECT_EQ(g.stpitch13, 250);
  // Left top: D19 area term 5 beats bond 4 and minimum 3; both ends alike.
  EXPECT_EQ(g.hon_u19[0], 5);
  // 13.13 / 1.27 + 0.5 = 10.84 counts as 11, while D25 with 13.13 / 5.07 + 0.5 = 3.09 counts as 3.
  EXPECT_EQ(g.hon_u13[0], 11);
  EXPECT_EQ(g.hon_u25[0], 3);
  EXPECT_EQ(g.hon_u22[0], 4);
  EXPECT_EQ(g.hon_u19[2], 5);
  EXPECT_EQ(g.hon_d16[1], 4);
  EXPECT_EQ(g.hon_u13[1], 2);
  EXPECT_EQ(g.conmei, QStringLiteral("FC-21"));
  EXPECT_EQ(g.consyu, QStringLiteral("普通ｺﾝｸﾘｰﾄ"));
  EXPECT_EQ(g.tekin_syu, QStringLiteral("SD295A"));
  EXPECT_EQ(g.fgo, QStringLiteral("G1"));
}

TEST(RcBeamDesign, Steps) {
  TrcgSeam s;
  // A tiny excess is dropped before rounding up: 0.5005 goes to 0.51 but 0.50005 stays at 0.50.
  // Negative values move away from zero.
  const struct { double x, up; } rounds[] = {{0.512, 0.52}, {0.5005, 0.51}, {0.50005, 0.50}, {-0.512, -0.52}, {0, 0}};
  for (const auto& r : rounds) EXPECT_DOUBLE_EQ(s.RoundUpHundredth(r.x), r.up) << r.x;
  // 1.42 / (0.002 × 30) = 23.67 cm gives 236 mm with the fraction cut; the larger pair would reach
  // 423 mm and meets the 250 mm limit.
  EXPECT_EQ(s.StirrupSpacing(0.2, 30, 60, 1.42), 236);
  EXPECT_EQ(s.StirrupSpacing(0.2, 30, 60, 2.54), 250);
  EXPECT_EQ(s.StirrupSpacing(0.2, 30, 40, 2.54), 200);  // half the depth
  // The total depth, not the effective one: 0.004 × 30 × 60 / 2.87 + 0.5 = 3.009.
  EXPECT_EQ(s.MinimumBarCount(30, 60, 13.13, 2.87), 3);
  // A small required area lowers the minimum: 2.0 cm² gives one bar, although 0.4 % of the section
  // alone would ask for three.
  EXPECT_EQ(s.MinimumBarCount(30, 60, 2.0, 2.87), 1);
  // Q equal to α·fs·b·j: both branches give 0.2.
  EXPECT_NEAR(s.RequiredShearRatio(120, 120), 0.2, 1e-12);
  // Just below the capacity the formula would fall under 0.2, so the minimum ratio has to take
  // over.
  EXPECT_DOUBLE_EQ(s.RequiredShearRatio(119, 120), 0.2);
  EXPECT_DOUBLE_EQ(s.LargestOfFour(1, -3, 3, 2), 3);
}

// The long-term shear of 100 kN is still there, but without moments the bond perimeter is 0 and no
// count rises above two.
TEST(RcBeamDesign, AllMomentsZeroGiveTwoBarsEverywhere) {
  Rgdan g = WorkedBeam();
  g.ML = {0, 0, 0};
  g.Mk = {0, 0};
  Design(g);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.CL[i], 0);
    EXPECT_EQ(g.ganma_L[i], 0);
    EXPECT_EQ(g.pt_u[i], 0);
    EXPECT_EQ(g.pt_d[i], 0);
    EXPECT_EQ(g.at_u[i], 0);
    EXPECT_EQ(g.at_d[i], 0);
    for (const Rgdan::B3* c : {&g.hon_u13, &g.hon_u1316, &g.hon_u16, &g.hon_u1619, &g.hon_u19, &g.hon_u1922,
                               &g.hon_u22, &g.hon_u25, &g.hon_d13, &g.hon_d1316, &g.hon_d16, &g.hon_d1619,
                               &g.hon_d19, &g.hon_d1922, &g.hon_d22, &g.hon_d25})
      EXPECT_EQ((*c)[i], 2);
  }
  EXPECT_EQ(g.fcyaku, (Rgdan::D2{0, 0}));
}

TEST(RcBeamDesign, NoSeismicShearOrMoment) {
  Rgdan g = WorkedBeam();
  // Negative zero compares equal to zero, so it must also count as no seismic shear. The
  // short-term shears then come out as 0, not as the long-term 100.
  g.Qk = -0.0f;
  g.Mk = {0, 0};
  Design(g);
  EXPECT_EQ(g.Qd, (Rgdan::D2{0, 0}));
  EXPECT_EQ(g.Qs, (Rgdan::D2{0, 0}));
  EXPECT_EQ(g.alfa_s, (Rgdan::D2{0, 0}));
  EXPECT_EQ(g.afsbj_s, (Rgdan::D2{0, 0}));
  // The float literal lies slightly above the double 0.2, so a ratio held as a plain double 0.2
  // would fail here.
  EXPECT_GE(g.pwk, 0.2f);
}

TEST(RcBeamDesign, LightweightConcreteStartsTheCompressionRatioAtPointFour) {
  Rgdan g = WorkedBeam();
  Design(g, WorkedMaterials(2));
  for (double v : {g.ganma_L[0], g.ganma_L[1], g.ganma_L[2], g.ganma_su[0], g.ganma_su[1]}) {
    EXPECT_GE(v, 0.4 - 1e-12);
    EXPECT_LE(v, 1);
  }
}

TEST(RcBeamDesign, EachWarningOncePerCalculation) {
  ScopedScriptedDialogs dialogs;
  Rgdan g = WorkedBeam();
  g.ML = {900, -900, 900};  // beyond 2 % at both ends and the centre (top in tension there)
  g.QL = {900, 900};
  EXPECT_EQ(Design(g), (QStringList{kPtWarning, kPwWarning}));
  EXPECT_TRUE(dialogs->shown.isEmpty());  // returned, not shown
  EXPECT_DOUBLE_EQ(g.pt_u[0], 2);
  EXPECT_DOUBLE_EQ(g.pt_u[1], 2);
  EXPECT_GE(g.pwk, 1.2f);  // kept as computed
  EXPECT_EQ(Design(g).size(), 2);  // a new calculation warns again
}

TEST(RcBeamDesign, EarlyEndKeepsTheFirstCalculationsRightEnd) {
  ScopedScriptedDialogs dialogs;
  Rgdan g = WorkedBeam();
  Design(g);
  const Rgdan first = g;
  // Only the left end goes over the limit and the centre moment is positive. With a negative
  // centre moment, as in the test of both warnings, the design runs on instead.
  g.ML = {900, 50, 100};
  EXPECT_EQ(Design(g), QStringList{kPtWarning});
  EXPECT_DOUBLE_EQ(g.pt_u[0], 2);
  EXPECT_NEAR(g.pt_u[1], 0.07, 1e-12);  // stored before the end
  EXPECT_EQ(g.pt_d[1], first.pt_d[1]);
  EXPECT_EQ(g.pt_u[2], first.pt_u[2]);
  // The left area stays at the first run's 13.13 cm² although its ratio now reads 2 %. After such
  // an end, areas and bar counts do not belong to the new moments.
  EXPECT_EQ(g.at_u, first.at_u);
  EXPECT_EQ(g.hon_u19, first.hon_u19);
  EXPECT_EQ(g.stpitch10, first.stpitch10);
  EXPECT_EQ(g.ML[0], 900);  // still copied back
  EXPECT_NE(g.CL[0], first.CL[0]);
}

TEST(RcBeamDesign, ZeroEffectiveDepthOrWidthIsRefusedUnchanged) {
  // Either case makes b·d² zero, the divisor of the moment coefficient: 60 − 60 leaves no
  // effective depth, and the other has no width.
  for (const auto& [b, d, dt] : {std::tuple{30.0, 60.0, 60.0}, std::tuple{0.0, 60.0, 6.0}}) {
    Rgdan g = WorkedBeam();
    g.b = b;
    g.d = d;
    g.dt = dt;
    // Marker values above the 2 % limit; finding them intact shows that the refusal comes before
    // any result is written back.
    g.pt_u = {9, 9, 9};
    EXPECT_THROW(Design(g), CalcError);
    EXPECT_EQ(g.pt_u, (Rgdan::D3{9, 9, 9}));
    EXPECT_EQ(g.dd, 0);
  }
}

TEST(RcBeamDesign, MaterialsOfZeroStrengthStillEnd) {
  // A bar grade without stresses makes the steel-governed coefficient zero or not finite: the
  // ratio search must still end.
  Materials m = WorkedMaterials();
  m.bars._tLft = m.bars._tsft = 0;
  Rgdan g = WorkedBeam();
  Design(g, m);
  // Here the concrete stresses are zero too. Returning from the call is the whole check; an
  // endless search would hang the test.
  Materials none;
  Rgdan h = WorkedBeam();
  Design(h, none);
  SUCCEED();
}

TEST(RcBeamDesign, CountsSaturateInsteadOfWrapping) {
  Rgdan g = WorkedBeam();
  g.b = 100;
  g.d = 100;
  g.dt = 10;
  g.ML = {1e9, -1e9, 1e9};  // the centre row with the top in tension goes on past the limit
  Design(g);
  EXPECT_DOUBLE_EQ(g.at_u[0], 180);  // 2 % of 100 × 90
  EXPECT_EQ(g.hon_u13[0], 142);      // 180 / 1.27 + 0.5 = 142.2
  // dt stays 10, so 2 % of 1000 × 990 is 19800 cm². Even D25 would need about 3900 bars, and the
  // counts stop at 255.
  g.b = 1000;
  g.d = 1000;
  Design(g);
  EXPECT_EQ(g.hon_u13[0], 255);
  EXPECT_EQ(g.hon_d13[1], 255);
  EXPECT_EQ(g.hon_u25[2], 255);
}

TEST(RcBeamDesign, ReportOfTheWorkedBeam) {
  Materials m = WorkedMaterials();
  m.bars._kyoudomei = m.stirrups._kyoudomei = QStringLiteral("SD295");
  Rgdan g = WorkedBeam();
  Design(g, m);
  const QStringList r = RcBeamReport(g);
  ASSERT_EQ(r.size(), 28);
  EXPECT_EQ(r[0], QStringLiteral("符号【G1                  】 FC-21 [普通ｺﾝｸﾘｰﾄ] 主筋 SD295  ｽﾀｰﾗｯﾌﾟ SD295 "));
  EXPECT_EQ(r[1], QString(32, u' ') + QStringLiteral("BxD[ 30x 60] d=54.0 j=47.25"));
  EXPECT_EQ(r[2], QStringLiteral(" "));
  EXPECT_EQ(r[3], QStringLiteral("位置                     左端    中央    右端 位置     左端      中央      右端"));
  EXPECT_EQ(r[4], QStringLiteral("長期曲げ   ML(KN･m)    100.00   50.00  100.00 主筋   11-D13     2-D13    11-D13"));
  // Line 11 shows QL + Qk, line 12 QL + α·Qk.
  EXPECT_EQ(r[10], QStringLiteral("短期ｾﾝ断   Qs(KN)      150.00          150.00        %1-D22     2-D22    %1-D22")
                       .arg(g.hon_u22[0], 2));
  EXPECT_EQ(r[11].left(45), QStringLiteral(" QD=QL+2.0*Qk          200.00          200.00"));
  // The factor 0.01 turns N/cm² into the printed N/mm²: 100 kN·m over 30 × 54² cm³ is 114.3, shown
  // as 1.14.
  EXPECT_EQ(r[12], QStringLiteral("長期 C =ML/Bd2           %1    %2    %3")
                       .arg(g.CL[0] * 0.01, 0, 'f', 2)
                       .arg(g.CL[1] * 0.01, 0, 'f', 2)
                       .arg(g.CL[2] * 0.01, 0, 'f', 2));
  EXPECT_TRUE(r[24].endsWith(QStringLiteral(" PW(％)  0.27")));
  // The shear capacities read as the design compared them with the shears: fs b j = 0.70 N/mm² ×
  // 300 mm × 472.5 mm = 99.23 kN, times α = 1.41 is 139.91 kN (a gravity factor once made these
  // 97.31 and 137.21, below what the design used).
  EXPECT_EQ(r[25], QStringLiteral("長期 αfsbj(fsbj)      139.91(  99.23) 139.91 ST ﾋﾟｯﾁ(mm) 2-D10@173  (2-D13@250 )"));
  EXPECT_TRUE(r[26].contains(QStringLiteral("( 148.84)"))) << r[26].toStdString();
  EXPECT_TRUE(r[27].isEmpty());
}

TEST(RcBeamDesign, MaterialCellsReadTheirFirstCharacterWithinTheirLists) {
  const struct {
    // In order: concrete grade, concrete kind, shear factor, main bars, stirrups.
    QStringList cells;
    int fc, fcsyu, syutetu, sttetu;
    float alfa;
  } cases[] = {
      {{QStringLiteral("2: Fc-21"), QStringLiteral("1: 普通"), QStringLiteral("2"), QStringLiteral("1: SD295"),
        QStringLiteral("1: SD295")},
       2, 1, 1, 1, 2},
      {{QStringLiteral("4: FC-27"), QStringLiteral("2: 軽量"), QStringLiteral("1.5"), QStringLiteral("2: SD345"),
        QStringLiteral("2:SD345")},
       4, 2, 2, 2, 1.5f},
      // Codes outside the lists take the defaults instead of stresses of zero.
      {{QStringLiteral("7"), QStringLiteral("x"), QString(), QStringLiteral("0"), QString()}, 2, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    const RcBeamMaterials m = ReadRcBeamMaterials(c.cells);
    EXPECT_EQ(m._fc, c.fc);
    EXPECT_EQ(m._fcsyu, c.fcsyu);
    EXPECT_EQ(m._syutetu, c.syutetu);
    EXPECT_EQ(m._sttetu, c.sttetu);
    // The factor is read as a number, not as a list code, so an empty cell gives 0 instead of a
    // default and text such as "a" throws.
    EXPECT_FLOAT_EQ(m._Qwari, c.alfa);
  }
  EXPECT_THROW(ReadRcBeamMaterials({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("a")}), CalcError);
}

TEST(RcBeamDesign, InputCellsFillTheRecordOrLeaveItAsItWas) {
  Rgdan g;
  // In order: mark, b, D, dt, three ML, two QL, two Mk and Qk. The shear factor arrives as a
  // separate argument.
  const QStringList worked = {QStringLiteral("G1"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("6"),
                              QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("100"),
                              QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("80"), QStringLiteral("50")};
  ReadRcBeamInput(worked, 2, g);
  EXPECT_EQ(g.ML, (Rgdan::D3{100, 50, 100}));
  EXPECT_EQ(g.Qk, 50.0f);
  EXPECT_TRUE(g.newhantei);
  Design(g);
  EXPECT_EQ(g.hon_u19[0], 5);
  EXPECT_EQ(g.stpitch10, 173);

  // Width, depth and dt must be filled in. The explicit check matters because empty text by itself
  // converts to 0.
  for (int row : {1, 2, 3}) {
    QStringList cells = worked;
    cells[row] = QString();
    Rgdan h = g;
    try {
      ReadRcBeamInput(cells, 2, h);
      ADD_FAILURE() << "row " << row;
    } catch (const CalcError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("断面に未入力個所があります。"));
    }
    EXPECT_EQ(h.b, 30);
  }
  QStringList cells = worked;
  cells[0] = QString(40, u'梁');
  // Letters O in place of zeros. The mark stands before this cell, so finding it unchanged shows
  // that it is not stored until the numbers have converted.
  cells[6] = QStringLiteral("1OO");
  Rgdan h = g;
  EXPECT_THROW(ReadRcBeamInput(cells, 2, h), CalcError);
  EXPECT_EQ(h.fgo, QStringLiteral("G1"));
  cells[6] = QStringLiteral("100");
  ReadRcBeamInput(cells, 2, h);
  // The mark of 40 characters is cut to 30 rather than refused.
  EXPECT_EQ(h.fgo.size(), 30);
}

}  // namespace
}  // namespace kelvo
