// Steel allowable stresses, the base-plate neutral axis, the bolt-group value and the
// three-load CMQ engine behind the sheet's load function.
#include "evaluators/cmq_engine.h"
#include "evaluators/structural_formulas.h"

#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

TEST(StructuralFormulas, AllowableBendingTable) {
  struct Case {
    int syu;
    double Lb, ib, n, c, expected, tolerance;
  };
  const Case cases[] = {
      {-1, 0, 0, 0, 0, 15.6, 0},
      {-2, 300, 5, 10, 1, 21.6, 0},
      {-3, 0, 0, 0, 0, 17.9, 0},
      {1, 300, 5, 10, 1, 8900.0 * 5 / 3000, 1e-12},  // fb2 = 14.833... wins over fb1 = 14.094...
      {1, 600, 5, 20, 1, 9.378, 5e-4},                // fb1 wins
      {1, 600, 5, 20, 0, 9.378, 5e-4},                // c = 0 acts as 1
      {0, 600, 5, 20, 1, 9.378, 5e-4},                // 0 is grade 1
      {9, 600, 5, 20, 1, 9.378, 5e-4},                // outside -3..3: grade 1
      {2, 1000, 10, 1, 1, 21.6, 1e-12},               // fb2 capped at grade 2's largest value
      {3, 1000, 10, 1, 1, 17.9, 1e-12},               // and at grade 3's 17.9 (not 19.7)
      {3, 100, 50, 1, 1, 19.6639, 1e-4},              // fb1 with F = 29.5
      {1, 300, 0, 10, 1, 0, 0},                       // a divisor of zero has no value
      {1, 0, 5, 10, 1, 0, 0},
      {1, 300, 5, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.syu << " " << c.Lb << " " << c.ib << " " << c.n << " " << c.c);
    EXPECT_NEAR(ouryokudobj().lfb(c.syu, c.Lb, c.ib, c.n, c.c), c.expected, c.tolerance);
  }
  // The two candidates of the first computed case.
  const double L = ouryokudobj::LimitSlenderness(23.5);
  EXPECT_NEAR(L, 119.789, 1e-3);
  EXPECT_NEAR(23.5 * (1 - 0.4 * 3600 / (L * L)) / 1.5, 14.094, 1e-3);
}

TEST(StructuralFormulas, AllowableCompressionTable) {
  struct Case {
    int syu;
    double lambda, expected;
  };
  const Case cases[] = {
      {1, 0, 15.6667}, {1, 100, 8.627}, {1, 200, 2.334}, {7, 100, 8.627}, {2, 0, 32.5 / 1.5},
  };
  for (const auto& c : cases) EXPECT_NEAR(ouryokudobj().lfc(c.syu, c.lambda), c.expected, 1e-3) << c.lambda;
  // At the limiting slenderness both formulas meet.
  const double L = ouryokudobj::LimitSlenderness(23.5);
  const double first = 23.5 * (1 - 0.4) / (1.5 + 2.0 / 3.0);
  const double second = 0.27692307692307692308 * 23.5;
  EXPECT_NEAR(first, second, 1e-12);
  EXPECT_NEAR(ouryokudobj().lfc(1, L), first, 1e-12);
  EXPECT_NEAR(ouryokudobj().lfc(1, L * (1 + 1e-9)), second, 1e-6);
}

TEST(StructuralFormulas, BasePlateNeutralAxis) {
  const SBaseobj base;
  // A plate whose f has a root: the bisection stops moving once |f| < 0.1.
  const long double M = 3000, N = 300, B = 40, D = 50, dt = 5, at = 6;
  const long double x = base.xn(M, N, B, D, dt, at);
  const long double e = M / N;
  const long double f = x * x * x + 3 * (e - D / 2) * x * x - (90 * at / B) * (e + D / 2 - dt) * (D - dt - x);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, D);
  EXPECT_LT(std::fabs(f), 0.1L);
  // f stays positive on the whole plate: the interval halves towards 0 fifty times.
  const long double y = base.xn(100, 1, 90, 10, 0, -1);
  EXPECT_EQ(y, 10.0L / std::pow(2.0L, 50));
  // The quotient M/N has no value.
  EXPECT_EQ(base.xn(100, 0, 40, 50, 5, 6), 0);
  EXPECT_EQ(base.xn(100, 10, 0, 50, 5, 6), 0);
}

TEST(StructuralFormulas, BoltGroupValueIsFixed) {
  EXPECT_EQ(Swboltgun_obj().w_set(1, 2, 3, 4, 5, 6), 10.2L);
  EXPECT_EQ(Swboltgun_obj().w_set(0, 0, 0, 0, 0, 0), 10.2L);
}

TEST(CmqEngine, RoundUpToHundredths) {
  EXPECT_DOUBLE_EQ(CmqRoundUp(2.345), 2.35);
  EXPECT_DOUBLE_EQ(CmqRoundUp(2.3405), 2.34);
  EXPECT_DOUBLE_EQ(CmqRoundUp(-1.234), -1.22);
}

struct Load {
  double type, d1, d2;
};
struct Results {
  double CL, CR, M, QL, QR, Tawami;
};

Results RunLoads(double span, Load a, Load b = {0, 0, 0}, Load c = {0, 0, 0}) {
  CMQTNObj cmq;
  cmq.inputData2(span, {span, a.type, a.d1, a.d2, b.type, b.d1, b.d2, c.type, c.d1, c.d2});
  return {cmq.CL, cmq.CR, cmq.M, cmq.QL, cmq.QR, cmq.Tawami};
}

void ExpectResults(const Results& r, const Results& e) {
  EXPECT_NEAR(r.CL, e.CL, 1e-9);
  EXPECT_NEAR(r.CR, e.CR, 1e-9);
  EXPECT_NEAR(r.M, e.M, 1e-9);
  EXPECT_NEAR(r.QL, e.QL, 1e-9);
  EXPECT_NEAR(r.QR, e.QR, 1e-9);
  EXPECT_NEAR(r.Tawami, e.Tawami, std::fabs(e.Tawami) * 1e-12 + 1e-6);
}

TEST(CmqEngine, LoadTypeTable) {
  struct Case {
    double span;
    Load load;
    Results expected;
  };
  const Case cases[] = {
      {6, {1, 5, 2}, {30, 30, 45, 30, 30, 168750000}},
      {6, {1, 10, 0}, {30, 30, 45, 30, 30, 168750000}},  // DATA2 = 0 counts 1
      {6, {2, 10, 2}, {8.89, 4.45, 13.34, 6.67, 3.34, 640.0 / 18 * 1e6}},
      {4, {3, 10, 0}, {5, 5, 10, 5, 5, 10.0 * 64 / 48 * 1e6}},
      {9, {4, 7, 0}, {14, 14, 21, 7, 7, 23.0 * 7 * 729 / 648 * 1e6}},
      {4, {5, 8, 0}, {10, 10, 16, 12, 12, 19.0 * 8 * 64 / 384 * 1e6}},
      {6, {6, 5, 2}, {0, 0, 0, 0, 0, 0}},  // filled in below
      {6, {7, 2, 0}, {11.25, 11.25, 18, 9, 9, 6.0 * 1296 / 120 * 1e6}},  // w = 2 * 6 / 2
      {6, {8, 10, 2}, {0, 0, 20, 10, 10, (3.0 * 36 - 16) * 2 * 10 / 24 * 1e6}},
      {3, {10, 2, 3}, {0, 0, 27, 18, 18, 6.0 * 81 / 8 * 1e6}},
      {3, {11, 5, 0}, {0, 0, 15, 5, 5, 5.0 * 27 / 3 * 1e6}},
      {3, {12, 5, 2}, {0, 0, 10, 5, 5, (1 + 3.0 * 1 / 4) * 5 * 8 / 3 * 1e6}},
      {3, {9, 5, 2}, {0, 0, 0, 0, 0, 0}},  // unknown type adds nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load.type);
    if (c.load.type == 6) {
      // c = 1, w = 5: C = R((36 - 2 + 1/6) * 5 / 12) = R(14.2361) = 14.24; Mo = R((108 - 4) * 5 / 24) = 21.67.
      ExpectResults(RunLoads(c.span, c.load), {14.24, 14.24, 21.67, 12.5, 12.5, (180.0 - 4) * (180 - 4) * 5 / 1920 * 1e6});
      continue;
    }
    ExpectResults(RunLoads(c.span, c.load), c.expected);
  }
}

TEST(CmqEngine, ThreeLoadsAccumulate) {
  // Type 1 and type 3 on one span add up; a third load of type 12 uses its own data.
  const Results both = RunLoads(6, {1, 5, 2}, {3, 10, 0});
  EXPECT_NEAR(both.M, 45 + 15, 1e-9);
  EXPECT_NEAR(both.QL, 30 + 5, 1e-9);
  const Results three = RunLoads(6, {1, 5, 2}, {3, 10, 0}, {12, 4, 3});
  EXPECT_NEAR(three.M, 45 + 15 + 12, 1e-9);
  // A first type 0 computes nothing, whatever follows.
  ExpectResults(RunLoads(6, {0, 5, 2}, {3, 10, 0}, {12, 4, 3}), {0, 0, 0, 0, 0, 0});
  // A second type 0 ends the computation before the third load.
  EXPECT_NEAR(RunLoads(6, {1, 5, 2}, {0, 0, 0}, {3, 10, 0}).M, 45, 1e-9);
}

TEST(CmqEngine, TypeEightBeyondHalfTheSpanDropsEarlierLoads) {
  ScopedScriptedDialogs shown;
  // Load 2 of type 8 with a = L/2: its message returned, load 1 lost, load 3 still added.
  CMQTNObj cmq;
  cmq.inputData2(6, {6, 1, 5, 2, 8, 10, 3, 3, 10, 0});
  const Results r{cmq.CL, cmq.CR, cmq.M, cmq.QL, cmq.QR, cmq.Tawami};
  EXPECT_EQ(cmq.Notices, (CalcNotices{{CalcNotice::Kind::Information, QStringLiteral("荷重位置がスパンを超えました（typ8）")}}));
  EXPECT_EQ(CMQTNObj::Type8BeyondSpanText(), QStringLiteral("荷重位置がスパンを超えました（typ8）"));
  EXPECT_TRUE(shown->shown.isEmpty());
  // The next computation starts without the old note.
  cmq.inputData2(6, {6, 1, 5, 2, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(cmq.Notices.empty());
  ExpectResults(r, {7.5, 7.5, 15, 5, 5, 10.0 * 216 / 48 * 1e6});
}

TEST(CmqEngine, ZeroSpanGivesZerosInsteadOfNonNumbers) {
  const Results r = RunLoads(0, {2, 10, 0});
  ExpectResults(r, {0, 0, 0, 0, 0, 0});
}

}  // namespace
}  // namespace kelvo
