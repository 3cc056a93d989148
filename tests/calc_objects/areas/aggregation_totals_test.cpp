// The aggregation engine's sums, length list, formula results, column tables, load centre and
// eccentricity: the numbers they read, the texts they write and where, and their refusals.
#include "calc_objects/areas/aggregation_engine.h"

#include "calc_objects/line_element.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Every style 5 mm wide, 4 mm high, 1 mm spacing; style 3 in use; the kind and scale given.
struct Engine {
  ScopedScriptedDialogs dialogs;
  QStringList strings;
  TKaberyouobj e;
  Engine(uint8_t kind, double scale = 1.0) : e(2, 7, Styles(), 3, scale, kind, AggregationSettings{}) {}
  static std::array<Rmoziretu2, 61> Styles() {
    std::array<Rmoziretu2, 61> s{};
    for (Rmoziretu2& st : s) st.Haba = 50, st.takasa = 40, st.Pitch = 10;
    return s;
  }
  // A text of style 4 from (x1, y1) towards (x2, y2).
  void Text(const QString& str, double x1, double y1, double x2, double y2, double angle = 0) {
    Rdata d;
    d.ztyp = DrMozi;
    d.mx1 = x1, d.my1 = y1, d.mx2 = x2, d.my2 = y2;
    d.kakudo = angle;
    d.no = 4;
    d.s = static_cast<int32_t>(strings.size());
    strings << str;
    e.input(d);
  }
  void Text(const QString& str, double x, double y) { Text(str, x, y, x + 10, y); }
  void Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d = test::LineElement(x1, y1, x2, y2);
    d.col = col;
    d.typ = typ;
    e.input(d);
  }
  void Arc(double r, double start, double end, double henpei = 1.0, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d;
    d.ztyp = Dren;
    d.r = r;
    d.kaisikaku = start;
    d.syurokaku = end;
    d.henpei = henpei;
    d.col = col;
    d.typ = typ;
    e.input(d);
  }
  void Build() { e.HyouSakuZu(2, 7, strings); }
  // The texts of what the build returned to be said; the engine shows nothing itself.
  QStringList Said() {
    EXPECT_TRUE(dialogs->shown.isEmpty());
    QStringList out;
    for (const CalcNotice& n : e.Notices) out << n.text;
    return out;
  }
  QStringList Labels() const {
    QStringList out;
    for (const RKabeRyouData& d : e.Data) out << d.Lstr.str;
    return out;
  }
};

TEST(AggregationTotals, TextNumberReadsUnitsCommasAndAnyLength) {
  struct Case {
    const char16_t* text;
    NumberReading how;
    double want;
  } cases[] = {
      {u"1,250", {.units = true}, 1250},     {u"３．５m", {.units = true}, 3.5},
      {u"abc", {.units = true}, 0},          {u" 12.5M ", {.units = true}, 12.5},
      {u"12.5㎡", {.units = true}, 12.5},    {u"12.5cm", {.units = true}, 12.5},
      {u"m12", {.units = true}, 0},          {u"12.5m", {}, 0},
      {u"1,000", {}, 1000},                  {u"1,000", {.commas = false}, 0},
      {u"１，０００", {}, 1000},             {u"1e999", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    EXPECT_DOUBLE_EQ(TextNumber(QString::fromUtf16(c.text), c.how), c.want);
  }
  // Far longer than any fixed buffer: the whole text is read.
  EXPECT_DOUBLE_EQ(TextNumber(QString(3000, QLatin1Char('0')) + QStringLiteral("7"), {}), 7);
  EXPECT_DOUBLE_EQ(TextNumber(QString(3000, QChar(0xFF10)) + QStringLiteral("7"), {.units = true}), 7);
}

TEST(AggregationTotals, NumberSumCentredAtTheOrigin) {
  Engine b(kAggNumberSum);
  b.Text(QStringLiteral("1,250"), 0, 0);
  b.Text(QStringLiteral("３．５m"), 0, 10);
  b.Text(QStringLiteral("abc"), 0, 20);
  b.Build();
  ASSERT_EQ(b.e.HyouStrData, (QStringList{"1253.5000"}));
  ASSERT_EQ(b.e.HyouData.size(), 1u);
  const Rdata& t = b.e.HyouData[0];
  EXPECT_NEAR(t.mx1 + t.mx2, 0, 1e-9);  // centred
  EXPECT_NEAR(t.my1, -2.0, 1e-9);
  EXPECT_EQ(t.no, 3);
}

TEST(AggregationTotals, EmptyInputGivesZeroSums) {
  const struct {
    uint8_t kind;
    QStringList want;
  } cases[] = {{kAggNumberSum, {"0.0000"}}, {kAggLineLength, {"0.0000", "m"}}, {kAggCircumference, {"0", "m"}},
               {kAggFormulas, {}}, {kAggTableColumns, {}}};
  for (const auto& c : cases) {
    Engine b(c.kind);
    b.Build();
    EXPECT_EQ(b.e.HyouStrData, c.want) << int(c.kind);
  }
}

TEST(AggregationTotals, LineLengthInMetresWithItsUnit) {
  Engine b(kAggLineLength, 100);
  b.Line(10, 10, 10, 46.4);
  b.Build();
  ASSERT_EQ(b.e.HyouStrData, (QStringList{"3.6400", "m"}));
  const Rdata& unit = b.e.HyouData[1];
  EXPECT_NEAR(unit.mx1, 1.0, 1e-9);
  EXPECT_NEAR(unit.my1, -2.0, 1e-9);
  EXPECT_NEAR(b.e.HyouData[0].mx2, 0, 1e-9);  // the number ends at the origin
}

TEST(AggregationTotals, CircumferenceOfArcsAndCircles) {
  const struct {
    double start, end;
    const char* want;
  } cases[] = {{0, 180, "3.141592654"},   {270, 90, "3.141592654"}, {0, 0, "6.283185307"},
               {45, 45, "6.283185307"},   {90, 450, "6.283185307"}, {350, 10, "0.3490658504"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Engine b(kAggCircumference, 100);
    b.Arc(10, c.start, c.end);
    b.Build();
    EXPECT_EQ(b.e.HyouStrData, (QStringList{c.want, "m"}));
  }
  Engine b(kAggCircumference, 100);
  b.Arc(10, 0, 180);
  b.Arc(10, 0, 0, 0.5);
  b.Build();
  EXPECT_EQ(b.e.HyouStrData.value(0), QStringLiteral("3.141592654"));
  EXPECT_EQ(b.Said(), (QStringList{QString::fromUtf16(kEllipseLengthMessage)}));
}

TEST(AggregationTotals, LengthListByColourAndLineType) {
  Engine b(kAggLengthList, 1000);
  b.Line(0, 0, 1.2345678, 0, 3, 2);
  b.Line(0, 0, 5, 0, 3, 9);   // line type 9 is not counted
  b.Line(0, 0, 7, 0, 0, 1);   // colours outside 1..10 have no row
  b.Line(0, 0, 7, 0, 12, 1);
  b.Arc(1, 0, 0, 0.5, 4, 1);  // an ellipse
  b.Build();
  const QStringList& s = b.e.HyouStrData;
  ASSERT_EQ(s.size(), 12 * 10);
  // Row k, column i is the string k x 10 + i.
  const auto at = [&](int k, int i) { return s[k * 10 + i]; };
  EXPECT_EQ(at(0, 0), QStringLiteral("名　称"));
  EXPECT_EQ(at(0, 8), QStringLiteral("線種 8"));
  EXPECT_EQ(at(10, 0), QStringLiteral("線色10"));
  EXPECT_EQ(at(11, 0), QStringLiteral("合計(m)"));
  for (int k = 1; k <= 11; ++k)
    for (int i = 1; i <= 9; ++i) {
      const bool counted = (k == 3 || k == 11) && (i == 2 || i == 9);
      EXPECT_EQ(at(k, i), counted ? QStringLiteral("1.2346") : QStringLiteral("0")) << k << "," << i;
    }
  EXPECT_EQ(b.Said().size(), 1);

  // Sample lines: line type t in colour 2 under each header from 5.0 before it; line type 1 in
  // the row's colour under each colour name from 3.0 before it; the texts are colour 1.
  int headers = 0, rows = 0;
  for (size_t i = 1; i < b.e.HyouData.size(); ++i) {
    const Rdata& d = b.e.HyouData[i];
    if (d.ztyp != DrSen) {
      EXPECT_EQ(d.col, 1);
      continue;
    }
    const Rdata& t = b.e.HyouData[i - 1];
    const bool header = t.my1 > -2.5;
    if (header) {
      ++headers;
      EXPECT_EQ(d.col, 2);
      EXPECT_EQ(d.typ, headers);
    } else {
      ++rows;
      EXPECT_EQ(d.col, rows);
      EXPECT_EQ(d.typ, 1);
    }
    EXPECT_NEAR(d.x1, t.mx1 - (header ? 5.0 : 3.0), 1e-9);
    EXPECT_NEAR(d.x2, t.mx2, 1e-9);
    EXPECT_NEAR(d.y1, t.my1 - 0.5, 1e-9);
  }
  EXPECT_EQ(headers, 8);
  EXPECT_EQ(rows, 10);
  // Cells end on x = 30 (i + 1) and rows step 6.0 down.
  const Rdata& cell = b.e.HyouData.back();
  EXPECT_NEAR(cell.mx2, 300, 1e-9);
  EXPECT_NEAR(cell.my1, -66 - 2, 1e-9);
}

TEST(AggregationTotals, FormulaResultsCutAndPlaced) {
  for (const int marume : {1, 0}) {
    for (const int haichi : {0, 1}) {
      Engine b(kAggFormulas);
      RFirstData22Rec& r = b.e.Settings.formulas;
      r.susiki_tanni = 2;
      r.susiki_Marume = static_cast<uint8_t>(marume);
      r.susiki_haichi = static_cast<uint8_t>(haichi);
      b.Text(QStringLiteral("10/3"), 5, 100, 5, 110, 90);
      b.Text(QStringLiteral("2*"), 5, 80);
      b.Build();
      EXPECT_EQ(b.e.HyouStrData, (QStringList{marume == 1 ? "3.33" : "3.34", "0.00"}));
      ASSERT_EQ(b.e.HyouData.size(), 2u);
      const Rdata& first = b.e.HyouData[0];
      EXPECT_EQ(first.no, 4);
      EXPECT_EQ(first.kakudo, 90);
      EXPECT_NEAR(first.mx1, 0, 1e-9);  // the decimal point at x = 0, going up
      EXPECT_NEAR(first.my1, (haichi ? 0 : 100) - 3.0, 1e-9);
      EXPECT_NEAR(b.e.HyouData[1].my1, haichi ? -20 : 80, 1e-9);
    }
  }
}

TEST(AggregationTotals, ColumnTableByHeader) {
  const QStringList blocks{"1", "22.5", "/", "3", "/", "5", "6.25", "/"};
  {
    Engine b(kAggTableColumns);
    b.e.HyouSakuZu(2, 7, QStringList{"//"} + blocks);
    ASSERT_EQ(b.e.HyouStrData, (QStringList{"5", "6.25"}));
    EXPECT_NEAR(b.e.HyouData[0].mx2, 0, 1e-9);         // no point: ends at x = 0
    EXPECT_NEAR(b.e.HyouData[1].mx1, -3.0, 1e-9);      // "6" before the point
    EXPECT_NEAR(b.e.HyouData[1].my1, -5.0, 1e-9);
  }
  {
    Engine b(kAggTableColumns);
    b.e.Settings.textOutput.TableXPitch = 20;
    b.e.Settings.textOutput.TableYPitch = 7;
    b.e.HyouSakuZu(2, 7, QStringList{"/"} + blocks);
    ASSERT_EQ(b.e.HyouStrData, (QStringList{"1", "22.5", "3", "5", "6.25"}));
    EXPECT_NEAR(b.e.HyouData[1].mx1, -6.0, 1e-9);
    EXPECT_NEAR(b.e.HyouData[1].my1, -7.0, 1e-9);
    EXPECT_NEAR(b.e.HyouData[2].mx2, 20, 1e-9);
    EXPECT_NEAR(b.e.HyouData[3].mx2, 40, 1e-9);
    for (const Rdata& d : b.e.HyouData) EXPECT_EQ(d.no, 3);
  }
}

// The total row the table dialog hands over as a fourth block: its caption in the column before
// the results and the total under the last result row, with all columns and with the results only.
TEST(AggregationTotals, ColumnTableEndsWithTheTotalRow) {
  const QStringList blocks{"2", "3", "/", "4", "5", "/", "8", "15", "/", "合計", "23", "/"};
  for (bool resultsOnly : {false, true}) {
    SCOPED_TRACE(resultsOnly);
    Engine b(kAggTableColumns);
    b.e.Settings.textOutput.TableXPitch = 20;
    b.e.Settings.textOutput.TableYPitch = 7;
    b.e.HyouSakuZu(2, 7, QStringList{resultsOnly ? "//" : "/"} + blocks);
    const QStringList want = resultsOnly ? QStringList{"8", "15", "合計", "23"}
                                         : QStringList{"2", "3", "4", "5", "8", "15", "合計", "23"};
    ASSERT_EQ(b.e.HyouStrData, want);
    const Rdata& caption = b.e.HyouData[b.e.HyouData.size() - 2];
    const Rdata& total = b.e.HyouData.back();
    const double results = resultsOnly ? 0 : 40;
    EXPECT_NEAR(total.mx2, results, 1e-9);  // ends where the results end
    EXPECT_NEAR(total.my1, -14, 1e-9);      // the row below the two results
    EXPECT_NEAR(caption.mx2, results - 20, 1e-9);
    EXPECT_NEAR(caption.my1, -14, 1e-9);
  }
}

TEST(AggregationTotals, LoadCentre) {
  Engine b(kAggLoadCentre, 100);
  b.Text(QStringLiteral("10"), 0, 5);
  b.Text(QStringLiteral("３０"), 40, 5);
  b.Text(QStringLiteral("K5"), 100, 100);  // no load
  b.Build();
  ASSERT_EQ(b.Labels(), (QStringList{"X:3000;Y:500"}));
  const RKabeRyouData& e = b.e.Data[0];
  EXPECT_EQ(e.Lstr.mx1, 30);
  EXPECT_EQ(e.Lstr.my1, 5);
  EXPECT_EQ(e.Sen_No, 1);
  EXPECT_TRUE(e.bairituStr.str.isEmpty());
  EXPECT_EQ(e.bairituStr.mx2, e.Lstr.mx2);
  EXPECT_TRUE(b.e.HyouData.empty());
}

TEST(AggregationTotals, LoadCentreWithoutLoadIsRefused) {
  for (const QStringList& texts : {QStringList{}, QStringList{"K1", "abc"}, QStringList{"10", "-10"}}) {
    Engine b(kAggLoadCentre);
    for (const QString& t : texts) b.Text(t, b.strings.size() * 10.0, 0);
    b.Build();
    EXPECT_TRUE(b.e.Data.empty());
    EXPECT_EQ(b.Said(), (QStringList{QString::fromUtf16(kNoLoadMessage)}));
  }
}

// Two loads of 10 at (0, 0) and (10, 10); stiffnesses 12.5 along X at y = 0 and y = 10 and 10
// along Y at x = 0 and x = 10; at scale 1000 a drawing millimetre is a metre.
void Storey(Engine& b) {
  b.Text(QStringLiteral("10"), 0, 0);
  b.Text(QStringLiteral("１０"), 10, 10);
  b.Text(QStringLiteral("K12.5"), 0, 0, 1, 0);
  b.Text(QStringLiteral("k12.5"), 0, 10, 1, 10);
  b.Text(QStringLiteral("K10"), 0, 0, 0, 1, 90);
  b.Text(QStringLiteral("Ｋ１０"), 10, 0, 10, 1, 90);
}

TEST(AggregationTotals, EccentricityReport) {
  Engine b(kAggEccentricity, 1000);
  Storey(b);
  b.Text(QStringLiteral("5"), 20, 0);  // moves the centre of gravity to x = 8
  b.Build();
  const QStringList want{"重心", "剛心", "剛心(m) lx= 5.000 ly= 5.000", "重心(m) Gx= 8.000 Gy= 4.000",
                         "偏心距離(m) ex=|lx-Gx|=3.000 ey=|ly-Gy|=1.000"};
  QStringList labels = b.Labels();
  ASSERT_EQ(labels.size(), 10);
  EXPECT_EQ(labels.mid(0, 5), want.mid(0, 5));
  EXPECT_EQ(labels[5], QStringLiteral("水平剛性 ΣKx=25.000 ΣKy=20.000"));
  EXPECT_EQ(labels[6], QStringLiteral("ねじり剛性 kR=1125.000"));
  EXPECT_EQ(labels[7], QStringLiteral("弾力半径 rex= 6.708 rey= 7.500"));
  EXPECT_EQ(labels[8], QStringLiteral("偏心率 Rex= 0.149 Rey= 0.400"));
  EXPECT_EQ(labels[9], QStringLiteral("X方向 Fe=1.000  Y方向 Fe=1.500"));
  EXPECT_EQ(b.e.Data[0].Lstr.mx1, 8);
  EXPECT_EQ(b.e.Data[0].Lstr.my1, 4);
  EXPECT_EQ(b.e.Data[1].Lstr.mx1, 5);
  EXPECT_EQ(b.e.Data[1].Lstr.my1, 5);
  for (size_t i = 2; i < 10; ++i) {
    EXPECT_EQ(b.e.Data[i].Lstr.mx1, 0);
    EXPECT_DOUBLE_EQ(b.e.Data[i].Lstr.my1, -15.5 - 5.5 * double(i - 2));
  }
  EXPECT_TRUE(b.Said().isEmpty());
}

TEST(AggregationTotals, EccentricityStiffnessDirectionsAndOrigin) {
  {
    Engine b(kAggEccentricity, 1000);
    Storey(b);
    const double c = std::sqrt(0.5);
    b.Text(QStringLiteral("K12.5"), 3, 3, 3 + c, 3 + c, 45);
    b.Build();
    ASSERT_EQ(b.e.Data.size(), 10u);
    EXPECT_EQ(b.e.Data[5].Lstr.str, QStringLiteral("水平剛性 ΣKx=31.250 ΣKy=26.250"));
  }
  // Written as the panel's hint says, with "=" (half or full width), the stiffness reads the same.
  for (const char16_t* text : {u"K=12.5", u"Ｋ＝12.5"}) {
    Engine b(kAggEccentricity, 1000);
    Storey(b);
    const double c = std::sqrt(0.5);
    b.Text(QString::fromUtf16(text), 3, 3, 3 + c, 3 + c, 45);
    b.Build();
    ASSERT_EQ(b.e.Data.size(), 10u);
    EXPECT_EQ(b.e.Data[5].Lstr.str, QStringLiteral("水平剛性 ΣKx=31.250 ΣKy=26.250"));
  }
  {
    // "1,000" is a load but not a corner of the origin.
    Engine b(kAggEccentricity, 1000);
    Storey(b);
    b.Text(QStringLiteral("1,000"), -50, -50);
    b.Build();
    ASSERT_EQ(b.e.Data.size(), 10u);
    EXPECT_EQ(b.e.Data[2].Lstr.my1, -15.5);
    EXPECT_NEAR(b.e.Data[0].Lstr.mx1, (10 * 10 - 1000 * 50) / 1020.0, 1e-9);
  }
}

TEST(AggregationTotals, EccentricityFactorBounds) {
  const struct {
    double R, Fe;
  } cases[] = {{0, 1.0}, {0.15, 1.0}, {0.225, 1.25}, {0.3, 1.5}, {0.8, 1.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TKaberyouobj::EccentricityFactor(c.R), c.Fe) << c.R;
}

TEST(AggregationTotals, EccentricityRefusals) {
  const struct {
    QStringList texts;  // each at its own place, written along X unless its name says "Y"
    const char16_t* message;
  } cases[] = {
      {{"K12.5", "YK10"}, kNoLoadMessage},
      {{"10"}, kNoStiffnessMessage},
      {{"10", "K12.5"}, kNoStiffnessYMessage},
      {{"10", "YK10"}, kNoStiffnessXMessage},
      {{"10", "K12.5", "YK-10"}, kNoStiffnessYMessage},
      {{"10", "K-12.5", "YK10"}, kNoStiffnessXMessage},
      {{"10", "K-12.5", "YK-10"}, kNoStiffnessMessage},
      {{"10", "K12.5", "YK10"}, kNoTorsionMessage},  // both at the centre of rigidity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts.join(' ').toStdString());
    Engine b(kAggEccentricity, 1000);
    for (QString t : c.texts) {
      if (t.startsWith('Y')) b.Text(t.mid(1), 0, 0, 0, 1, 90);
      else b.Text(t, 0, 0);
    }
    b.Build();
    EXPECT_TRUE(b.e.Data.empty());
    EXPECT_EQ(b.Said(), (QStringList{QString::fromUtf16(c.message)}));
  }
}

}  // namespace
}  // namespace kelvo
