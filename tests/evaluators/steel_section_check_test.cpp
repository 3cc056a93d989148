// The steel section check, the steel grades and the steel calculators' computation and texts:
// worked examples, the search and its end, short-term loading, the look-up by size, square pipes,
// the stud's slenderness, a second reading of the check on random inputs and the reports.
#include "evaluators/steel_section_check.h"

#include "evaluators/calculation_sheet.h"
#include "evaluators/calculator_helpers.h"
#include "evaluators/cmq_engine.h"
#include "evaluators/section_catalogue.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_tubes.h"
#include "evaluators/steel_materials.h"
#include "evaluators/steel_member_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// Beam inputs as the steel beam calculator gives them for SS400.
void BeamInputs(tetuobj& t, double span, double lb, double moment, double shear, double deltaEI, int tanCyo = 0,
                double limit1 = 2.0, double limit2 = 300) {
  kozaiobj k;
  k.inputkou(0);
  t.inputData(span, lb, moment, shear, deltaEI, k.YangKeisu, k.Lft1, k.Lfs1, k.Ramda1, tanCyo, limit1, limit2);
}

void StudInputs(tetuobj& t, double span, double lb, double lkx, double lky, double moment, double shear, double nn,
                double deltaEI, int tanCyo = 0, double lamdaHandan = 250) {
  kozaiobj k(SteelMaterialUnit::SHKOUZAI);
  k.inputkou(0);
  t.inputData(span, lb, lkx, lky, moment, shear, nn, deltaEI, k.YangKeisu, k.F1, k.Lft1, k.Lfs1, k.Ramda1, tanCyo,
              2.0, 300, lamdaHandan);
}

TEST(SteelSectionCheck, WorkedExamplesOfTheAllowableStresses) {
  tetuobj beam;
  beam.inputData(4, 4, 0, 0, 0, 2100, 15.6, 9.0, 120.0, 0, 2, 300);
  beam.LoadRow(1, 6);
  beam.CheckRow();
  EXPECT_EQ(beam.Member, QStringLiteral("H -200 x 100 x 5.5 x  8"));
  EXPECT_DOUBLE_EQ(beam._fb1, 8.83);
  EXPECT_DOUBLE_EQ(beam._fb2, 5.35);
  EXPECT_DOUBLE_EQ(beam.fb, 8.83);

  struct Case {
    double length, fc;
  };
  for (const Case c : {Case{2, 10.74}, Case{3, 6.46}}) {
    tetuobj stud(SteelCheckVariant::SHTETUDAN);
    stud.inputData(c.length, c.length, c.length, c.length, 0, 0, 0, 0, 2100, 23.53, 15.6, 9.0, 119.93, 0, 2, 300, 250);
    stud.LoadRow(3, 1);
    stud.CheckRow();
    EXPECT_DOUBLE_EQ(stud._fc, c.fc) << c.length;
  }
}

TEST(SteelSectionCheck, SearchGivesTheFirstPassingRow) {
  tetuobj t;
  BeamInputs(t, 2, 0, 5, 10, 208333.33);
  EXPECT_DOUBLE_EQ(t.Lb, 2);  // no buckling length: the span
  t.Tetu_Kentei(1);
  EXPECT_EQ(t.basyo, 1);
  EXPECT_EQ(t.Member, QStringLiteral("H -100 x  50 x 5.0 x  7"));
  EXPECT_DOUBLE_EQ(t._fb1, 15.45);
  EXPECT_DOUBLE_EQ(t._fb2, 5.50);
  EXPECT_DOUBLE_EQ(t.M_keka, 0.87);
  EXPECT_DOUBLE_EQ(t.Q_keka, 0.23);
  EXPECT_NEAR(t.MaxTwami, 200.0 / 300, 1e-12);

  // A larger moment moves on to a deeper section.
  BeamInputs(t, 2, 0, 50, 10, 208333.33);
  t.Tetu_Kentei(1);
  EXPECT_GT(t.basyo, 1);
  EXPECT_LT(t.M_keka, 1);
}

TEST(SteelSectionCheck, BendingRatioOfPoint995Fails) {
  tetuobj t;
  BeamInputs(t, 2, 0, 0, 1, 1);
  t.LoadRow(1, 6);
  t.CheckRow();
  const double capacity = t.fb * t.Zx / 100;
  struct Case {
    double ratio, expected;
    bool passes;
  };
  for (const Case c : {Case{0.995, 1.00, false}, Case{0.99, 0.99, true}, Case{0.123, 0.13, true}}) {
    t.Moment = c.ratio * capacity;
    t.CheckRow();
    EXPECT_DOUBLE_EQ(t.M_keka, c.expected) << c.ratio;
    EXPECT_EQ(t.BendingPasses(), c.passes) << c.ratio;
  }
}

TEST(SteelSectionCheck, ShortTermScalesStressesAndLimitAndFsOnEverySearch) {
  tetuobj lt, st;
  BeamInputs(lt, 4, 0, 20, 10, 1e6, 0);
  BeamInputs(st, 4, 0, 20, 10, 1e6, 1);
  lt.Tetu_Kentei(2);
  st.Tetu_Kentei(2);
  st.LoadRow(2, lt.basyo);
  st.CheckRow();
  EXPECT_DOUBLE_EQ(st._fb1, lt._fb1 * 1.5);
  EXPECT_DOUBLE_EQ(st._fb2, lt._fb2 * 1.5);
  EXPECT_DOUBLE_EQ(st._Fs, 9.0 * 1.5);
  st.Tetu_Kentei(2);  // without new inputs: scaled again
  EXPECT_DOUBLE_EQ(st._Fs, 9.0 * 1.5 * 1.5);

  // The deflection limit is 1.5 times as large short-term.
  tetuobj d;
  BeamInputs(d, 6, 0, 0.1, 0.1, 0, 1);
  d.LoadRow(1, 1);
  d.CheckRow();
  d.Twamikeka = 2.5;
  EXPECT_DOUBLE_EQ(d.MaxTwami, 2.0);
  EXPECT_TRUE(d.DeflectionPasses());
  d.TanCyo = 0;
  EXPECT_FALSE(d.DeflectionPasses());
}

TEST(SteelSectionCheck, NoSectionLeftAndStepsPastTheEnd) {
  tetuobj t;
  BeamInputs(t, 6, 0, 5000, 10, 1e6);
  t.Tetu_Kentei(3);
  EXPECT_EQ(t.Member, QString::fromUtf16(kNoSectionLeft));
  EXPECT_EQ(t.basyo, 10);  // the end row is evaluated, never returned
  EXPECT_DOUBLE_EQ(t.M_keka, 100);
  EXPECT_DOUBLE_EQ(t.Twamikeka, 100);
  EXPECT_EQ(t.H, 0);
  EXPECT_EQ(t.Zx, 0);
  EXPECT_GT(t.fb, 0);  // the stresses of the last row evaluated stay
  EXPECT_GT(t.Q_keka, 0);

  tetuobj up;
  BeamInputs(up, 2, 0, 5, 10, 208333.33);
  up.Tetu_Kentei(3);
  for (int row = up.basyo + 1; row < 11; ++row) {
    up.Danmen_UP(3);
    EXPECT_EQ(up.basyo, row);
    EXPECT_NE(up.Member, QString::fromUtf16(kNoSectionLeft));
  }
  EXPECT_EQ(up.Member, QStringLiteral("H -400 x 400 x 13.0 x 21"));
  up.Danmen_UP(3);
  EXPECT_EQ(up.basyo, 11);
  EXPECT_EQ(up.Member, QString::fromUtf16(kNoSectionLeft));
  up.Danmen_UP(3);
  EXPECT_EQ(up.Member, QString::fromUtf16(kNoSectionLeft));
  EXPECT_DOUBLE_EQ(up.M_keka, 100);
}

TEST(SteelSectionCheck, KindsWithoutATableGiveNoSectionWithoutReadingARow) {
  struct Case {
    SteelCheckVariant variant;
    int kind;
  };
  for (const Case c : {Case{SteelCheckVariant::TETUDAN, 0}, Case{SteelCheckVariant::TETUDAN, 4},
                       Case{SteelCheckVariant::TETUDAN, 5}, Case{SteelCheckVariant::SHTETUDAN, 0},
                       Case{SteelCheckVariant::SHTETUDAN, 5}, Case{SteelCheckVariant::SHTETUDAN, -1}}) {
    tetuobj t(c.variant);
    t.basyo = 3;
    t.Tetu_Kentei(c.kind);
    EXPECT_EQ(t.Member, QString::fromUtf16(kNoSectionLeft)) << c.kind;
    EXPECT_EQ(t.basyo, 3);
    t.Danmen_UP(c.kind);
    EXPECT_EQ(t.Member, QString::fromUtf16(kNoSectionLeft));
    EXPECT_EQ(t.basyo, 3);
  }
}

TEST(SteelSectionCheck, LookUpBySize) {
  struct Case {
    QString kind;
    double h, b;
    QString member;  // empty: not found
    double Ix;
  };
  const Case cases[] = {
      {QStringLiteral("h"), 600, 200, QStringLiteral("H -600 x 200 x 11.0 x 17"), 75600},
      {QStringLiteral("H"), 600, 200, QString(), 0},
      {QStringLiteral("h"), 600, 201, QString(), 0},
      {QStringLiteral(" h"), 600, 200, QString(), 0},
      {QStringLiteral("h"), 300, 300, QStringLiteral("H -300 x 300 x 10.0 x 15"), 0},
      {QStringLiteral("h"), 100, 100, QStringLiteral("H -100 x 100 x 6.0 x  8"), 378},
  };
  for (const Case& c : cases) {
    tetuobj t;
    t.basyo = 7;
    const bool found = t.Buzai_dai(c.kind, c.h, c.b, 1, 2, 3);
    EXPECT_EQ(found, !c.member.isEmpty()) << c.kind.toStdString() << c.h << c.b;
    EXPECT_EQ(t.Member, c.member);
    if (c.Ix != 0) {
      EXPECT_DOUBLE_EQ(t.Ix, c.Ix);
    }
    EXPECT_EQ(t.basyo, 7);
    EXPECT_EQ(t.M_keka, 0);  // no check ran
  }
  tetuobj stud(SteelCheckVariant::SHTETUDAN);
  EXPECT_FALSE(stud.Buzai_dai(QStringLiteral("h"), 600, 200, 0, 0, 0));
}

TEST(SteelSectionCheck, LateralBucklingRadiusAndRatioAreThePublishedFigures) {
  // The published ii and n of the standard tables (the last four as the section catalogue lists
  // the same rolled H as ib and η); derived from the dimensions they would come out a few
  // hundredths lower, which moves fb2 and the ratio n a row reports.
  const struct {
    int kind, row;  // row from 1
    double H, B, ii, n;
  } cases[] = {
      {1, 1, 100, 50, 1.31, 3.76},    {1, 6, 200, 100, 2.6, 6.49},   {1, 20, 600, 200, 5.01, 8.85},
      {2, 1, 148, 100, 2.68, 4.41},   {2, 15, 900, 300, 7.68, 8.23}, {3, 1, 100, 100, 2.73, 3.42},
      {3, 8, 300, 305, 8.23, 5.4},    {3, 10, 400, 400, 11.1, 5.25}, {1, 3, 150, 75, 1.96, 5.6},
      {1, 8, 250, 125, 3.3, 7.33},    {2, 5, 340, 250, 6.79, 6.6},   {3, 5, 200, 200, 5.5, 4.59},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.H << "x" << c.B);
    const SteelCheckRow& r = SteelCheckTable(c.kind)[c.row - 1];
    EXPECT_EQ(r.H, c.H);
    EXPECT_EQ(r.B, c.B);
    EXPECT_EQ(r.ii, c.ii);
    EXPECT_EQ(r.n, c.n);
  }
}

TEST(SteelSectionCheck, TablesEndWithTheirRepeatedRowAndMatchTheFormulas) {
  const int lengths[] = {21, 16, 11, 20};
  for (int kind = 1; kind <= 4; ++kind) {
    const std::span<const SteelCheckRow> table = SteelCheckTable(kind);
    ASSERT_EQ(static_cast<int>(table.size()), lengths[kind - 1]);
    for (size_t i = 0; i + 1 < table.size(); ++i) {
      const SteelCheckRow& r = table[i];
      EXPECT_LE(r.H, table[i + 1].H + 1e-9);
      if (kind == 4) {
        EXPECT_EQ(r.Ix, r.Iy);
        EXPECT_EQ(r.ii, 0);
        continue;
      }
      // Every H row is within a fraction of a per cent of the rolled-H formulas.
      const std::optional<HProperties> p = HFormulas(r.H / 10, r.B / 10, r.t1 / 10, r.t2 / 10, r.r / 10, 9.8);
      ASSERT_TRUE(p);
      EXPECT_NEAR(r.A, p->A, p->A * 0.002) << kind << " " << i;
      EXPECT_NEAR(r.Ix, p->Ix, p->Ix * 0.01) << kind << " " << i;
      EXPECT_NEAR(r.Zy, p->Zy, p->Zy * 0.01) << kind << " " << i;
      EXPECT_NEAR(r.n, r.ii * r.H * 10 / (r.B * r.t2), 0.1) << kind << " " << i;
    }
    if (kind != 4) {
      const SteelCheckRow& last = table[table.size() - 1];
      const SteelCheckRow& before = table[table.size() - 2];
      EXPECT_EQ(last.H, before.H);
      EXPECT_EQ(last.Ix, before.Ix);
      EXPECT_EQ(last.n, before.n);
    }
  }
  EXPECT_TRUE(SteelCheckTable(0).empty());
  EXPECT_DOUBLE_EQ(SteelCheckTable(4)[19].A, 69.63);
  EXPECT_DOUBLE_EQ(SteelCheckTable(4)[19].Ix, 9960);
}

// The check's rolled H are rows of the section catalogue with the same sizes and fillet, and their
// properties are the catalogue's H formulas; W is the unit mass to three figures in N/m.
TEST(SteelSectionCheck, RolledHAreRowsOfTheCatalogue) {
  const std::vector<std::array<double, 6>> catalogue = RolledHDimensions(1, 62);
  for (int kind = 1; kind <= 3; ++kind)
    for (const SteelCheckRow& r : SteelCheckTable(kind)) {
      SCOPED_TRACE(testing::Message() << kind << ": " << r.H << "x" << r.B);
      const auto it = std::find(catalogue.begin(), catalogue.end(), std::array<double, 6>{r.H, r.B, r.t1, r.t2, r.r, 0});
      ASSERT_NE(it, catalogue.end());
      const HProperties p = *HFormulas(r.H / 10, r.B / 10, r.t1 / 10, r.t2 / 10, r.r / 10, 1);
      EXPECT_EQ(r.A, CatalogueSignificant(p.A, 4));
      for (auto [mine, formula] : {std::pair{r.Ix, p.Ix}, {r.Iy, p.Iy}, {r.ix, p.ix}, {r.iy, p.iy}, {r.Zx, p.Zx},
                                   {r.Zy, p.Zy}})
        EXPECT_EQ(mine, CatalogueSignificant(formula, 3));
      EXPECT_NEAR(r.W, CatalogueSignificant(0.785 * r.A, 3) * 9.80665, 0.05);
    }
  // H-300×305×15×15: the area from its sizes is 133.45 cm², written 133.5 (not 133.4); its
  // published unit mass 105 kg/m gives 1029.7 N/m.
  const SteelCheckRow& h300 = SteelCheckTable(3)[7];
  EXPECT_EQ(h300.B, 305);
  EXPECT_EQ(h300.A, 133.5);
  EXPECT_EQ(h300.W, 1029.7);
  // The published weights of the telling rows.
  EXPECT_EQ(SteelCheckTable(1)[5].W, 205);
  EXPECT_EQ(SteelCheckTable(1)[19].W, 1010.1);
  EXPECT_EQ(SteelCheckTable(2)[14].W, 2353.6);
  EXPECT_EQ(SteelCheckTable(3)[9].W, 1686.7);  // 172 kg/m; the 1686.8 once listed took g as 9.807
}

// The check's square pipes are tubes of the one tube table (the JIS G 3466 series, corner 2t)
// with the catalogue's properties of the same size; W is the unit mass in N/m.
TEST(SteelSectionCheck, SquarePipesAreRowsOfTheTubeTable) {
  const std::span<const SteelCheckRow> table = SteelCheckTable(4);
  for (const SteelCheckRow& r : table) {
    SCOPED_TRACE(testing::Message() << r.H << "x" << r.t1);
    const std::optional<TubeSize> s = FindTube(r.H, r.B, r.t1, 2);
    ASSERT_TRUE(s);
    const RBoxPipe p = *TubeRow(*s);
    EXPECT_EQ(r.t2, r.t1);
    for (auto [mine, table] : {std::pair{r.A, p.A}, {r.Ix, p.Ix}, {r.Iy, p.Iy}, {r.ix, p.ix}, {r.iy, p.iy},
                               {r.Zx, p.Zx}, {r.Zy, p.Zy}})
      EXPECT_EQ(mine, table);
    EXPECT_NEAR(r.W, p.Wg * 9.80665, 0.05);
    // The standard's area from the sizes.
    EXPECT_NEAR(r.A, 2 * r.t1 / 10 * ((r.H + r.B) / 10 - 3.287 * r.t1 / 10), 0.006);
  }
  // The first row as published; the last one weighs its 54.7 kg/m (the 682.9 N/m once listed was
  // the area times 9.8, as if steel were ten kilograms a litre).
  EXPECT_EQ(table[0].W, 68.2);
  EXPECT_EQ(table[19].W, 536.4);
  EXPECT_EQ(table[6].A, 23.36);  // 125×125×5, which the catalogue's tree does not list
}

TEST(SteelSectionCheck, SquarePipesUseTheTensileStressAndTwoWalls) {
  for (int tanCyo : {0, 1}) {
    tetuobj t(SteelCheckVariant::SHTETUDAN);
    StudInputs(t, 3.5, 3.5, 3.5, 3.5, 5, 20, 50, 1e6, tanCyo);
    t.Tetu_Kentei(4);
    ASSERT_GE(t.basyo, 1);
    ASSERT_LT(t.basyo, 20);
    EXPECT_TRUE(t.Member.startsWith(QStringLiteral("□ -")));
    const double factor = tanCyo == 1 ? 1.5 : 1;
    EXPECT_DOUBLE_EQ(t._fb1, 15.6 * factor);
    EXPECT_DOUBLE_EQ(t._fb2, 15.6 * factor);
    EXPECT_DOUBLE_EQ(t.Q_keka, CmqRoundUp(20 / (t.H * t.t1 * 2 * 0.01 * t._Fs)));
  }
  tetuobj first(SteelCheckVariant::SHTETUDAN);
  first.LoadRow(4, 1);
  EXPECT_EQ(first.Member, QStringLiteral("□ -100 x 100 x 2.3"));
}

TEST(SteelSectionCheck, StudTooSlenderIsSkipped) {
  tetuobj loose(SteelCheckVariant::SHTETUDAN), strict(SteelCheckVariant::SHTETUDAN);
  StudInputs(loose, 3, 3, 3, 3, 1, 1, 1, 1000, 0, 1000);
  loose.Tetu_Kentei(1);
  ASSERT_EQ(loose.basyo, 1);
  // A limit just under the first row's slenderness skips it.
  StudInputs(strict, 3, 3, 3, 3, 1, 1, 1, 1000, 0, loose.Lamda - 1);
  strict.Tetu_Kentei(1);
  EXPECT_GT(strict.basyo, 1);
  EXPECT_LE(strict.Lamda, loose.Lamda - 1);
}

// ---- second reading: the beam's check of one row, written again from the formulas.

double UpToHundredth(double x) { return std::trunc(x * 100 + 0.9) / 100; }

TEST(SteelSectionCheck, SecondReadingOnRandomSpansAndLoads) {
  // Narrow-flange H 200 x 100 x 5.5 x 8 as listed.
  const double H = 200, B = 100, tw = 5.5, tf = 8, ii = 2.6, Zx = 181, Ix = 1810;
  const double ft = 15.6, fs = 9.0, lambdaLimit = 120.0, E = 2100;
  std::mt19937 random(124);
  std::uniform_real_distribution<double> span(0.5, 9), frac(0.1, 1.2), load(0, 60), term(0, 5e7);
  std::uniform_int_distribution<int> term01(0, 1);
  for (int k = 0; k < 500; ++k) {
    const double L = span(random), Lb = L * frac(random), M = load(random), Q = load(random), d = term(random);
    const int tanCyo = term01(random);
    tetuobj t;
    t.inputData(L, Lb, M, Q, d, E, ft, fs, lambdaLimit, tanCyo, 2.0, 300);
    t.LoadRow(1, 6);
    t.CheckRow();

    const double scale = tanCyo == 1 ? 1.5 : 1;
    const double flange = UpToHundredth(0.9 * B * tf * 9.80665 / (H * Lb));
    const double fb1 = std::min(flange, ft) * scale;
    const double slenderness = Lb * 100 / ii;
    const double fb2 = std::min(UpToHundredth(ft * (1 - 0.4 * std::pow(slenderness / lambdaLimit, 2))), ft) * scale;
    const double fb = std::max(fb1, fb2);
    const double ratioM = UpToHundredth(M * 100 / (fb * Zx));
    const double ratioQ = UpToHundredth(Q / (H * tw / 100 * fs));
    const double deflection = d / (E * 10 * Ix);
    const double limit = std::min(2.0, L * 100 / 300);
    const bool deflectionOk = deflection < limit * scale;

    EXPECT_NEAR(t._fb1, fb1, 1e-9) << k;
    EXPECT_NEAR(t._fb2, fb2, 1e-9) << k;
    EXPECT_NEAR(t.fb, fb, 1e-9) << k;
    EXPECT_NEAR(t.M_keka, ratioM, 1e-9) << k;
    EXPECT_NEAR(t.Q_keka, ratioQ, 1e-9) << k;
    EXPECT_NEAR(t.Twamikeka, deflection, 1e-12) << k;
    EXPECT_NEAR(t.MaxTwami, limit, 1e-12) << k;
    EXPECT_EQ(t.DeflectionPasses(), deflectionOk) << k;
  }
}

// ---- steel grades

TEST(SteelMaterials, LimitSlendernessOfTheFourGrades) {
  const double ramda1[] = {120.00, 110.93, 102.36, 97.91};
  const double ramda2[] = {125.46, 115.20, 107.29, 100.81};
  for (int i = 0; i < 4; ++i) {
    kozaiobj k;
    k.inputkou(i);
    EXPECT_NEAR(k.Ramda1, ramda1[i], 0.005) << i;
    EXPECT_NEAR(k.Ramda2, ramda2[i], 0.005) << i;
    EXPECT_EQ(k.YangKeisu, 2100);
  }
  kozaiobj beam, stud(SteelMaterialUnit::SHKOUZAI);
  beam.inputkou(3);
  stud.inputkou(3);
  EXPECT_EQ(beam.F1, 35.3);
  EXPECT_EQ(beam.F2, 33.3);
  EXPECT_EQ(stud.F2, 33.34);
  EXPECT_EQ(beam.kozaimei, QStringLiteral("SM520"));
  EXPECT_EQ(beam.Lfs1, 13.58);
}

TEST(SteelMaterials, AnIndexOutsideTheTableSetsOnlyTheModulus) {
  for (int index : {4, -1}) {
    kozaiobj fresh;
    fresh.inputkou(index);
    EXPECT_EQ(fresh.YangKeisu, 2100);
    EXPECT_EQ(fresh.Lft1, 0);
    EXPECT_EQ(fresh.Ramda1, 0);
    EXPECT_TRUE(fresh.kozaimei.isEmpty());
    kozaiobj filled;
    filled.inputkou(1);
    filled.inputkou(index);
    EXPECT_EQ(filled.Lft1, 18.2);
    EXPECT_EQ(filled.kozaimei, QStringLiteral("SS490"));
  }
}

// ---- the calculators' computation and texts

TEST(SteelMemberReport, ConversionsAndStressText) {
  EXPECT_EQ(CellToFloat(QStringLiteral("2.3")), static_cast<double>(2.3f));
  EXPECT_NEAR(CellToFloat(QStringLiteral("2.3")), 2.29999995231628, 1e-14);
  EXPECT_EQ(CellToFloat(QStringLiteral(" 1 2 ")), 12);
  EXPECT_THROW(CellToFloat(QStringLiteral("x")), CalcError);
  EXPECT_EQ(FloatToCell(0), QString());
  EXPECT_EQ(FloatToCell(5.4), QStringLiteral(" 5.400"));
  EXPECT_EQ(IntToCell(0), QString());
  EXPECT_EQ(IntToCell(12), QStringLiteral("12"));
  EXPECT_EQ(LargerOf(1, 2), 2);
  EXPECT_EQ(CutToBytes(QString(25, QChar(0x3042)), kFgoBytes), QString(12, QChar(0x3042)));

  DataCmq d;
  EXPECT_EQ(ShowStressText(d), QString());
  d.Spn = 6;
  d.TM = 45;
  d.TQL = d.TQR = 30;
  d.TTWKE = 168750000;
  EXPECT_EQ(ShowStressText(d), QStringLiteral("応力計算結果\n\rM=45.00  QL=30.00  QR=30.00 \n\rσ*EI=1.7E+008"));
}

SteelFormInputs BeamB1() {
  SteelFormInputs in;
  in.mark = QStringLiteral("B1");
  in.span = QStringLiteral("6");
  in.loads[0] = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2")};
  in.gradeName = QStringLiteral("SS400");
  return in;
}

TEST(SteelMemberReport, BeamCalculationAndReport) {
  kozaiobj k;
  k.inputkou(0);
  tetuobj t;
  DataCmq d;
  Calculate(SteelCalculator::Beam, BeamB1(), k, t, d);
  EXPECT_EQ(d.Lb, 6);  // empty: the span
  EXPECT_EQ(d.Keizyou, 1);
  EXPECT_DOUBLE_EQ(d.TM, 45);
  EXPECT_DOUBLE_EQ(d.TTWKE, 168750000);
  EXPECT_EQ(d.Member, t.Member);
  EXPECT_EQ(d._fs, 9.0);
  const std::optional<QStringList> lines = WriteReport(SteelCalculator::Beam, d);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 20);
  EXPECT_EQ(lines->at(0), QStringLiteral(" 符号【B1") + QString(23, QLatin1Char(' ')) + QStringLiteral("】   スパンＬ=  6.00m"));
  EXPECT_TRUE(lines->at(1).startsWith(QStringLiteral(" 鋼材:SS400     荷重(長期荷重      ) 支持(単純梁       )  Lb=6.00")));
  EXPECT_EQ(lines->at(13), QStringLiteral("  ●使用部材:") + d.Member.leftJustified(28));
  for (int i = 17; i < 20; ++i) EXPECT_TRUE(lines->at(i).endsWith(QStringLiteral("∴OK "))) << i;
  EXPECT_TRUE(ShowCheckText(SteelCalculator::Beam, d).startsWith(QStringLiteral("使用部材  H -")));

  // Stepping past the end gives the no-section state, judged NG.
  for (int i = 0; i < 25; ++i) t.Danmen_UP(d.Keizyou);
  CopyResults(SteelCalculator::Beam, t, d);
  const QStringList none = *WriteReport(SteelCalculator::Beam, d);
  EXPECT_EQ(none[13].trimmed(), QStringLiteral("●使用部材:断面がもう有りません！"));
  EXPECT_TRUE(none[17].endsWith(QStringLiteral("∴NG ")));
  EXPECT_TRUE(none[19].endsWith(QStringLiteral("∴NG ")));
}

TEST(SteelMemberReport, RefusedInputs) {
  kozaiobj k;
  k.inputkou(0);
  struct Case {
    SteelCalculator kind;
    QString span, lb, type;
  };
  const Case cases[] = {
      {SteelCalculator::Beam, QStringLiteral("abc"), QString(), QStringLiteral("1")},  // a span that is no number
      {SteelCalculator::Beam, QStringLiteral("0"), QString(), QStringLiteral("1")},
      {SteelCalculator::Beam, QStringLiteral("6"), QString(), QStringLiteral("x")},  // a type that is no integer
      {SteelCalculator::Stud, QStringLiteral("3.5"), QStringLiteral("1x"), QStringLiteral("1")},
  };
  for (const Case& c : cases) {
    tetuobj t(c.kind == SteelCalculator::Stud ? SteelCheckVariant::SHTETUDAN : SteelCheckVariant::TETUDAN);
    SteelFormInputs in = BeamB1();
    in.span = c.span;
    in.lb = c.lb;
    in.loads[0][0] = c.type;
    DataCmq d;
    d.Keizyou = 2;
    EXPECT_THROW(Calculate(c.kind, in, k, t, d), CalcError) << c.span.toStdString();
    EXPECT_EQ(d.Keizyou, 0);
  }
  // The beam reads lengths and values leniently.
  tetuobj t;
  SteelFormInputs in = BeamB1();
  in.lb = QStringLiteral("abc");
  in.loads[0][2] = QStringLiteral("two");
  DataCmq d;
  Calculate(SteelCalculator::Beam, in, k, t, d);
  EXPECT_EQ(d.Lb, 6);
  EXPECT_EQ(d.GNO[0][1], 0);
}

TEST(SteelMemberReport, StudLengthsDefaultToTheSpan) {
  kozaiobj k(SteelMaterialUnit::SHKOUZAI);
  k.inputkou(0);
  tetuobj t(SteelCheckVariant::SHTETUDAN);
  SteelFormInputs in;
  in.span = QStringLiteral("3.5");
  in.lb = QString();
  in.lkx = QStringLiteral("-1");
  in.lky = QStringLiteral("9");
  in.nn = QStringLiteral("50");
  in.series = 3;
  in.loads[0] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")};
  DataCmq d;
  Calculate(SteelCalculator::Stud, in, k, t, d);
  EXPECT_EQ(d.Lb, 3.5);
  EXPECT_EQ(d.Lkx, 3.5);
  EXPECT_EQ(d.Lky, 3.5);
  EXPECT_EQ(d.Keizyou, 4);
  EXPECT_TRUE(d.Member.startsWith(QStringLiteral("□")));
  const QStringList lines = *WriteReport(SteelCalculator::Stud, d);
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[15], QStringLiteral("              Lb=3.50  m  Lkx=3.50  m  Lky=3.50  m  N =50.00KN"));
  EXPECT_TRUE(lines[19].endsWith(QStringLiteral("∴OK ")));
}

TEST(SteelMemberReport, CalculationSheetLooksUpRolledSections) {
  Tprogcalc sheet;
  sheet.add(QStringLiteral("[a]: s_member{h, 600, 200} ="));
  sheet.add(QStringLiteral("[b]: [IX] ="));
  sheet.add(QStringLiteral("[部材] ="));
  sheet.calc({}, 0, 0);
  ASSERT_EQ(sheet.Fkekalist.size(), 3);
  EXPECT_EQ(sheet.Fkekalist[1], QStringLiteral("[b]: [IX] =75600"));
  EXPECT_TRUE(sheet.Fkekalist[2].startsWith(QStringLiteral("[部材] =H -600 x 200 x 11.0 x 17")));
}

}  // namespace
}  // namespace kelvo
