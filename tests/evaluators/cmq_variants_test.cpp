// The CMQ engine's variants (C Mo Q forms, steel stud, retaining wall, steel beam), the five-row
// driver and the result tables of the C Mo Q forms.
#include "evaluators/calculator_helpers.h"
#include "evaluators/cmq_engine.h"
#include "evaluators/cmq_report.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

struct Six {
  double CL, CR, M, QL, QR, Tawami;
};

template <class Engine>
Six ResultsOf(const Engine& e) {
  return {e.CL, e.CR, e.M, e.QL, e.QR, e.Tawami};
}

void ExpectSix(const Six& r, const Six& e) {
  EXPECT_NEAR(r.CL, e.CL, 1e-9);
  EXPECT_NEAR(r.CR, e.CR, 1e-9);
  EXPECT_NEAR(r.M, e.M, 1e-9);
  EXPECT_NEAR(r.QL, e.QL, 1e-9);
  EXPECT_NEAR(r.QR, e.QR, 1e-9);
  EXPECT_NEAR(r.Tawami, e.Tawami, std::fabs(e.Tawami) * 1e-12 + 1e-6);
}

// One load through the variant's own input operation: A and B take a grid row, A2 and C values.
Six RunLoad(CmqVariant v, double span, int32_t type, double d1, double d2, double d3 = 0) {
  switch (v) {
    case CmqVariant::Cmqk_k:
    case CmqVariant::cmq_n: {
      CMQObj e(v);
      e.inputData(span, RGriddata{type, d1, d2, d3});
      return ResultsOf(e);
    }
    case CmqVariant::SHCMQ: {
      CMQObj e(v);
      const std::vector<double> values{d1, d2, d3};  // the third is dropped
      e.inputData(span, type, values);
      return ResultsOf(e);
    }
    case CmqVariant::CMQ_TN:
    case CmqVariant::CMQ_TN2: {
      CMQTNObj e;
      const std::vector<double> values{d1, d2, d3};
      e.inputData(span, type, values);
      return ResultsOf(e);
    }
  }
  return {};
}

constexpr Six kZeros{0, 0, 0, 0, 0, 0};

TEST(CmqVariants, LoadTypesAndRulesOfEachVariant) {
  using V = CmqVariant;
  struct Case {
    const char* what;
    V variant;
    double span;
    int32_t type;
    double d1, d2, d3;
    Six expected;
  };
  const Case cases[] = {
      {"type 1, w = 10", V::Cmqk_k, 6, 1, 5, 2, 0, {30, 30, 45, 30, 30, 168750000}},
      {"type 2 rounds each value up", V::Cmqk_k, 6, 2, 10, 2, 0, {8.89, 4.45, 13.34, 6.67, 3.34, 640.0 / 18 * 1e6}},
      {"type 2, negative load: toward zero", V::Cmqk_k, 6, 2, -10, 2, 0,
       {-8.87, -4.43, -13.32, -6.65, -3.32, -640.0 / 18 * 1e6}},
      {"type 2, negative load: away from zero", V::cmq_n, 6, 2, -10, 2, 0,
       {-8.89, -4.45, -13.34, -6.67, -3.34, -640.0 / 18 * 1e6}},
      {"type 4 keeps P unrounded", V::Cmqk_k, 5, 4, 7.123, 0, 0,
       {7.92, 7.92, 11.88, 7.123, 7.123, 23 * 7.123 * 125 / 648 * 1e6}},
      {"type 6, c = 1, w = 2", V::Cmqk_k, 5, 6, 2, 2, 0, {3.87, 3.87, 5.92, 4, 4, 15251041.666666667}},
      {"type 7", V::SHCMQ, 6, 7, 2, 0, 0, {11.25, 11.25, 18, 9, 9, 6.0 * 1296 / 120 * 1e6}},
      {"type 11 keeps P unrounded", V::Cmqk_k, 3, 11, 5.555, 0, 0, {0, 0, 16.67, 5.555, 5.555, 5.555 * 27 / 3 * 1e6}},
      {"type 12", V::Cmqk_k, 3, 12, 5, 2, 0, {0, 0, 10, 5, 5, (1 + 3.0 / 4) * 5 * 8 / 3 * 1e6}},
      // DATA1 = 0: zeros in A, A2 and C; B computes (type 13 then has only its varying part).
      // (On a zero span type 2 would divide by it: DATA1 = 0 never gets there.)
      {"A, DATA1 0", V::Cmqk_k, 0, 2, 0, 1, 0, kZeros},
      {"A2, DATA1 0", V::SHCMQ, 0, 2, 0, 1, 0, kZeros},
      {"C, DATA1 0 with an own weight", V::CMQ_TN, 4, 3, 0, 1, 0, kZeros},
      {"B, DATA1 0 computes", V::cmq_n, 3, 13, 0, 6, 0, {0, 0, 9, 9, 9, 0}},
      // DATA2 = 0 in types 1 and 10 counts 1 in C only.
      {"A, type 1 with DATA2 0", V::Cmqk_k, 6, 1, 10, 0, 0, kZeros},
      {"B, type 10 with DATA2 0", V::cmq_n, 2, 10, 2, 0, 0, kZeros},
      {"C, type 1 with DATA2 0", V::CMQ_TN, 6, 1, 10, 0, 0, {30, 30, 45, 30, 30, 168750000}},
      // Types 13 and 14 are the retaining wall's; 8 is the calculation sheet's.
      {"B, type 14", V::cmq_n, 3, 14, 2, 8, 0, {0, 0, 27, 15, 15, 0}},
      {"B, type 13", V::cmq_n, 3, 13, 2, 8, 0, {0, 0, 18, 15, 15, 0}},
      // Rounded together these would be 0.67 and 1.51.
      {"B, type 13 rounds its parts separately", V::cmq_n, 1, 13, 1.004, 2.008, 0, {0, 0, 0.68, 1.52, 1.52, 0}},
      {"A, type 13 unknown", V::Cmqk_k, 3, 13, 2, 8, 0, kZeros},
      {"C, type 14 unknown", V::CMQ_TN, 3, 14, 2, 8, 0, kZeros},
      {"A, type 8 unknown", V::Cmqk_k, 6, 8, 10, 2, 0, kZeros},
      {"B, type 8 unknown", V::cmq_n, 6, 8, 10, 2, 0, kZeros},
      {"A2, type 9 unknown", V::SHCMQ, 6, 9, 10, 2, 0, kZeros},
      {"A, type 0", V::Cmqk_k, 6, 0, 10, 2, 0, kZeros},
      // The steel beam's own weight: DATA2 for types that leave it free, DATA3 for the others.
      {"C, type 3 with w0 1", V::CMQ_TN, 4, 3, 10, 1, 0,
       {6.34, 6.34, 12, 7, 7, (10.0 * 64 / 48 + 5.0 * 256 / 384) * 1e6}},
      {"C, type 1 with w0 1 in DATA3", V::CMQ_TN, 6, 1, 5, 2, 1,
       {33, 33, 49.5, 33, 33, (5.0 * 11 * 1296 / 384) * 1e6}},
      {"C, type 10 with w0 0.5", V::CMQ_TN, 2, 10, 2, 0, 0.5, {0, 0, 5, 5, 5, 5000000}},
      {"C, type 11 with w0 1", V::CMQ_TN, 2, 11, 3, 1, 0, {0, 0, 8, 5, 5, (3.0 * 8 / 3 + 16.0 / 8) * 1e6}},
      {"C, type 12 with w0 1", V::CMQ_TN, 3, 12, 5, 2, 1, {0, 0, 14.5, 8, 8, ((1 + 3.0 / 4) * 40 / 3 + 81.0 / 8) * 1e6}},
      {"C, type 2 without an own weight", V::CMQ_TN, 6, 2, 10, 2, 0, {8.89, 4.45, 13.34, 6.67, 3.34, 640.0 / 18 * 1e6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSix(RunLoad(c.variant, c.span, c.type, c.d1, c.d2, c.d3), c.expected);
  }
}

TEST(CmqVariants, FixedEndMomentsOfAPointLoadFollowTheLoad) {
  // Hand-computed from the fixed-fixed beam: with a from the left end and b = L - a, the left
  // end takes P a b^2 / L^2 and the right end P a^2 b / L^2, so the end nearer the load carries
  // the larger moment; a load at mid-span is type 3, and a load at a from one end mirrors the
  // load at a from the other. Each value is then raised to the next hundredth.
  struct Case {
    const char* what;
    double span;
    int32_t type;
    double d1, d2;
    Six expected;
  };
  const Case cases[] = {
      // 10*2*16/36 = 8.888.., 10*4*4/36 = 4.444..; Mo 80/6; QL 40/6, QR 20/6.
      {"P 10 at 2 of 6, near the left end", 6, 2, 10, 2, {8.89, 4.45, 13.34, 6.67, 3.34, 640.0 / 18 * 1e6}},
      {"P 10 at 4 of 6, near the right end", 6, 2, 10, 4, {4.45, 8.89, 13.34, 3.34, 6.67, 640.0 / 18 * 1e6}},
      // 8*1*9/16 = 4.5, 8*1*3/16 = 1.5; Mo 8*3/4 = 6; QL 6, QR 2: exact, nothing rounded.
      {"P 8 at 1 of 4", 4, 2, 8, 1, {4.5, 1.5, 6, 6, 2, 8.0 * 9 / 12 * 1e6}},
      // At mid-span both ends take P L / 8 = 7.5, as type 3 gives.
      {"P 10 at 3 of 6, mid-span", 6, 2, 10, 3, {7.5, 7.5, 15, 5, 5, 10.0 * 81 / 18 * 1e6}},
      {"type 3, P 10 on 6", 6, 3, 10, 0, {7.5, 7.5, 15, 5, 5, 10.0 * 216 / 48 * 1e6}},
      // A cantilever's point load has no fixed-end C; Mo = P a at the fixed end.
      {"type 12, P 5 at 2 of 3", 3, 12, 5, 2, {0, 0, 10, 5, 5, (1 + 3.0 / 4) * 5 * 8 / 3 * 1e6}},
  };
  for (const CmqVariant v : {CmqVariant::Cmqk_k, CmqVariant::SHCMQ, CmqVariant::cmq_n, CmqVariant::CMQ_TN}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(static_cast<int>(v));
      ExpectSix(RunLoad(v, c.span, c.type, c.d1, c.d2), c.expected);
    }
  }
}

TEST(CmqVariants, RoundUpOfNegativeValuesByVariant) {
  // R(-1.234): toward zero (-1.22) in A, A2 and C, away from zero (-1.24) in B. Type 3 gives P / 2.
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::Cmqk_k, 1, 3, -2.468, 0).QL, -1.22);
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::SHCMQ, 1, 3, -2.468, 0).QL, -1.22);
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::CMQ_TN, 1, 3, -2.468, 0).QL, -1.22);
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::cmq_n, 1, 3, -2.468, 0).QL, -1.24);
  // A value on the hundredth stays in both directions.
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::cmq_n, 1, 3, -2.5, 0).QL, -1.25);
  EXPECT_DOUBLE_EQ(RunLoad(CmqVariant::Cmqk_k, 1, 3, 2.5, 0).QL, 1.25);
}

TEST(CmqVariants, SteelStudTakesAllValuesButTheLastAtMostFive) {
  CMQObj e(CmqVariant::SHCMQ);
  const std::vector<double> three{5, 2, 99};
  e.inputData(6, 1, three);
  EXPECT_EQ(e.DATA[1], 5);
  EXPECT_EQ(e.DATA[2], 2);
  EXPECT_EQ(e.DATA[3], 0);  // the third value is dropped
  EXPECT_NEAR(e.M, 45, 1e-9);
  // With two values only DATA1 is taken: a type 1 load then has no width.
  const std::vector<double> two{5, 2};
  e.inputData(6, 1, two);
  EXPECT_EQ(e.DATA[2], 0);
  ExpectSix(ResultsOf(e), kZeros);
  const std::vector<double> seven{1, 2, 3, 4, 5, 6, 7};
  e.inputData(6, 3, seven);
  EXPECT_EQ(e.DATA, (std::array<double, 6>{0, 1, 2, 3, 4, 5}));
  const std::vector<double> none;
  e.inputData(6, 3, none);
  ExpectSix(ResultsOf(e), kZeros);
  // The steel beam takes all, at most six; an earlier call's values do not linger.
  CMQTNObj beam;
  beam.inputData(6, 3, seven);
  EXPECT_EQ(beam.DATA[6], 6);
  EXPECT_EQ(beam.DATA[7], 0);
  beam.inputData(4, 3, std::vector<double>{10});
  EXPECT_EQ(beam.DATA[2], 0);
  EXPECT_NEAR(beam.M, 10, 1e-9);  // no own weight left from the call before
}

TEST(CmqVariants, RetainingWallRefusesLoadsBeyondTheSpan) {
  const QString type2 = QStringLiteral("TYPE2:荷重位置(DATA2)がスパン以上です！\r      計算不可能! 位置を変更してください。");
  const QString type6 = QStringLiteral("TYPE6:Ｌｘ(DATA2)がスパン以上です！\r      計算不可能! 寸法を変更してください。");
  const QString type12 = QStringLiteral("TYPE12:荷重位置(DATA2)がスパン以上です！\r       計算不可能! 位置を変更してください。");
  struct Case {
    int32_t type;
    double d2;
    QString message;  // empty: computes
  };
  const Case cases[] = {
      {2, 5.99, {}},  {2, 6, type2},  {2, 7, type2},  {6, 5.99, {}}, {6, 6, type6},
      {6, 8, type6},  {12, 6, {}},    {12, 6.01, type12}, {12, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.d2);
    ScopedScriptedDialogs shown;
    CMQObj e(CmqVariant::cmq_n);
    e.CL = e.M = 123;  // the previous results go either way
    e.Refused = QStringLiteral("earlier");  // so is the previous refusal
    e.inputData(6, RGriddata{c.type, 10, c.d2, 0});
    // The engine says nothing itself: the refusal is returned for its caller to show.
    EXPECT_TRUE(shown->shown.isEmpty());
    EXPECT_EQ(e.Refused, c.message);
    if (c.message.isEmpty()) EXPECT_NE(e.M, 0);
    else ExpectSix(ResultsOf(e), kZeros);
  }
  // Type 12 at the span's end: Mo = P L.
  CMQObj e(CmqVariant::cmq_n);
  e.inputData(6, RGriddata{12, 10, 6, 0});
  EXPECT_NEAR(e.M, 60, 1e-9);
  // The other variants know no guard: type 2 beyond the span computes.
  ScopedScriptedDialogs shown;
  EXPECT_NE(RunLoad(CmqVariant::Cmqk_k, 6, 2, 10, 7).M, 0);
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST(CmqVariants, ComputationWithoutANumberIsACalcError) {
  using V = CmqVariant;
  struct Case {
    const char* what;
    V variant;
    double span;
    int32_t type;
    double d1, d2;
  };
  const Case cases[] = {
      {"A, zero span, type 2", V::Cmqk_k, 0, 2, 10, 0},
      {"A, zero span, type 6", V::Cmqk_k, 0, 6, 5, 2},
      {"A, type 12 with a = 0", V::Cmqk_k, 3, 12, 5, 0},
      {"A2, zero span, type 2", V::SHCMQ, 0, 2, 10, 1},
      {"B, type 12 with a = 0", V::cmq_n, 3, 12, 5, 0},
      {"B, type 12 with a = 0 and DATA1 0", V::cmq_n, 3, 12, 0, 0},
      {"C, zero span, type 2", V::CMQ_TN, 0, 2, 10, 1},
      {"A, hundredfold beyond 64 bits", V::Cmqk_k, 8, 3, 1e18, 0},
      {"B, hundredfold beyond 64 bits", V::cmq_n, 8, 3, -1e18, 0},
      {"C, own weight beyond 64 bits", V::CMQ_TN, 8, 3, 1, 1e18},
      {"A, an infinite load", V::Cmqk_k, 8, 1, 1e300, 1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(RunLoad(c.variant, c.span, c.type, c.d1, c.d2), CalcError);
  }
  // Just inside the range: 9.2e16 * 100 + 0.9 still truncates.
  EXPECT_NO_THROW(RunLoad(V::Cmqk_k, 4, 3, 9.2e16, 0));
  // A zero span where nothing divides computes zeros.
  ExpectSix(RunLoad(V::Cmqk_k, 0, 1, 5, 2), kZeros);
  // The calculation sheet cannot report: its results become 0.
  CMQTNObj sheet;
  sheet.inputData2(8, {8, 3, 1e18, 0, 0, 0, 0, 0, 0, 0});
  ExpectSix(ResultsOf(sheet), kZeros);
  sheet.inputData2(3, {3, 1, 5, 2, 12, 5, 0, 0, 0, 0});
  ExpectSix(ResultsOf(sheet), kZeros);
}

Rinputdata Span(double span, std::initializer_list<RGriddata> rows) {
  Rinputdata d;
  d.Spn = span;
  size_t i = 0;
  for (const RGriddata& r : rows) d.inpData[i++] = r;
  return d;
}

TEST(CmqVariants, FiveRowsAreComputedAndSummed) {
  // A blank row, an unknown type and a type 0 row with data all give zeros.
  Tkeisancmq k;
  k._input(Span(6, {{1, 5, 2, 0}, {}, {9, 5, 2, 0}, {3, 20, 999999999, 0}, {0, 7, 7, 0}}));
  const Rinputdata& d = k.CMQAlldata;
  EXPECT_EQ(d.Spn, 6);
  EXPECT_EQ(d.inpData[3].Data2, 999999999);
  EXPECT_NEAR(d.kakukeka[0]._Mo, 45, 1e-9);
  EXPECT_NEAR(d.kakukeka[3]._Mo, 30, 1e-9);
  for (int row : {1, 2, 4}) {
    SCOPED_TRACE(row);
    const RKekadata& r = d.kakukeka[row];
    ExpectSix({r._Cl, r._Cr, r._Mo, r._Ql, r._Qr, r._Twa}, kZeros);
  }
  const RKekadata& t = d.Totalkeka;
  ExpectSix({t._Cl, t._Cr, t._Mo, t._Ql, t._Qr, t._Twa},
            {30 + 15, 30 + 15, 45 + 30, 30 + 10, 30 + 10, 168750000 + 20.0 * 216 / 48 * 1e6});
  // A driver reused for another span starts from zero sums.
  k._input(Span(4, {{3, 20, 0, 0}}));
  EXPECT_NEAR(k.CMQAlldata.Totalkeka._Mo, 20, 1e-9);
  EXPECT_EQ(k.CMQAlldata.kakukeka[3]._Mo, 0);
  // A zero span with a type 2 row has no result.
  EXPECT_THROW(k._input(Span(0, {{1, 5, 2, 0}, {2, 10, 2, 0}})), CalcError);
}

TEST(CmqVariants, MemberMarkKeepsWholeCharactersOfSixtyBytes) {
  Rinputdata d;
  d.SetMark(QString(31, QChar(0x7B26)));  // 符, two bytes each
  EXPECT_EQ(d.fgo.size(), 60);
  EXPECT_EQ(d.Mark(), QString(30, QChar(0x7B26)));
  d.SetMark(QStringLiteral("G") + QString(30, QChar(0x7B26)));
  EXPECT_EQ(d.fgo.size(), 59);  // the last character would split at byte 60
  EXPECT_EQ(d.Mark(), QStringLiteral("G") + QString(29, QChar(0x7B26)));
  d.SetMark(QStringLiteral("G1"));
  EXPECT_EQ(d.fgo, QByteArray("G1"));
}

TEST(CmqVariants, ResultTableOfTheCMoQForm) {
  Tkeisancmq k;
  Rinputdata in = Span(6, {{1, 5, 2, 0}});
  in.SetMark(QStringLiteral("G1"));
  k._input(in);
  const QStringList lines = CmqResultLines(k.CMQAlldata);
  const QStringList expected{
      QStringLiteral("  符号[G1") + QString(28, QLatin1Char(' ')) + QStringLiteral("]    スパン=  6.00m"),
      QStringLiteral("TYPE  DATA1  DATA2  CL(kN･m) CR(kN･m) Mo(kN･m)  QL(kN)   QR(kN)"),
      QStringLiteral("   1   5.00   2.00   30.00    30.00    45.00    30.00    30.00"),
      QStringLiteral("   0   0.00   0.00    0.00     0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00    0.00     0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00    0.00     0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00    0.00     0.00     0.00     0.00     0.00"),
      QStringLiteral("            *Total   30.00    30.00    45.00    30.00    30.00"),
      QStringLiteral(" "),
      QStringLiteral("    0.6C  Mo-0.35C   18.00    18.00    34.50"),
      QStringLiteral("    1.3C  Mo-0.65C   39.00    39.00    25.50"),
  };
  EXPECT_EQ(lines, expected);
  // A value wider than its field is written whole; a long mark too.
  Rinputdata wide = Span(4, {{3, 20, 999999999, 0}});
  wide.SetMark(QString(35, QLatin1Char('M')));
  k._input(wide);
  const QStringList w = CmqResultLines(k.CMQAlldata);
  EXPECT_EQ(w[0], QStringLiteral("  符号[") + QString(35, QLatin1Char('M')) + QStringLiteral("]    スパン=  4.00m"));
  EXPECT_EQ(w[2], QStringLiteral("   3  20.00 999999999.00   10.00    10.00    20.00    10.00    10.00"));
}

TEST(CmqVariants, ResultTableOfTheCMQTableForm) {
  Tkeisancmq k;
  k._input(Span(6, {{1, 5, 2, 0}, {3, 10, 0, 0}}));
  const QStringList lines = CmqTableLines(k.CMQAlldata);
  const QStringList expected{
      QStringLiteral("   スパン=  6.00m"),
      QStringLiteral("TYPE  DATA1  DATA2  Mo(kN･m)  QL(kN)   QR(kN)"),
      QStringLiteral("   1   5.00   2.00    45.00    30.00    30.00"),
      QStringLiteral("   3  10.00   0.00    15.00     5.00     5.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("   0   0.00   0.00     0.00     0.00     0.00"),
      QStringLiteral("            *Total   60.00    35.00    35.00"),
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kelvo
