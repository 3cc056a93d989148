// The aggregation engine and the wall quantity: direction classes, oblique parts, the number
// texts of every unit and decimals choice, text placing by anchor and decimal point, the labels
// and strip totals of the wall lines, and the wall tables' layout and element order.
#include "calc_objects/areas/aggregation_engine.h"

#include "calc_objects/line_element.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvo {
namespace {

constexpr double kPi = std::numbers::pi;

// The wall settings a settings file without them gives.
void WallDefaults(CommandSettingsRec& cs) {
  const double factors[6] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0};
  for (int p = 1; p <= 6; ++p) cs.set_WallMultiplier(p, factors[p - 1]);
  cs.set_WallUnit(0);
  cs.set_WallDigits(1);
  cs.set_ExistingWall(1);
  cs.set_QuarterTypeUpper(2), cs.set_QuarterTypeLeft(2);
  cs.set_QuarterTypeLower(5), cs.set_QuarterTypeRight(5);
}

// Every style 5 mm wide, 4 mm high, 1 mm spacing; style 3 in use, write group 2 layer 7; the
// default wall settings.
struct Engine {
  TKaberyouobj e;
  CommandSettingsRec& cs = e.Settings.command;
  explicit Engine(double scale = 1.0) : e(2, 7, Styles(), 3, scale, kAggWall, AggregationSettings{}) { WallDefaults(cs); }
  static std::array<Rmoziretu2, 61> Styles() {
    std::array<Rmoziretu2, 61> s{};
    for (Rmoziretu2& st : s) st.Haba = 50, st.takasa = 40, st.Pitch = 10;
    return s;
  }
  // A wall line of pen `col` and line type `typ`.
  void Wall(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1) {
    Rdata d = test::LineElement(x1, y1, x2, y2);
    d.col = col;
    d.typ = typ;
    e.input(d);
  }
};

TEST(AggregationEngine, LineDirectionTestsYFirstThenX) {
  struct Case {
    double angle;  // of a line of length 100 from the origin
    uint8_t cls;
    double out;
  } cases[] = {{0, kWallX, 0},        {180, kWallX, 0},         {90.005, kWallY, 90},  {269.995, kWallY, 90},
               {0.02, kWallOblique, 0.02}, {179.995, kWallX, 0}, {359.995, kWallX, 0}, {45, kWallOblique, 45},
               {90.02, kWallOblique, 90.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const double r = c.angle * kPi / 180;
    const auto d = TKaberyouobj::LineDirection(0, 0, 100 * std::cos(r), 100 * std::sin(r));
    EXPECT_EQ(d.cls, c.cls);
    EXPECT_NEAR(d.angle, c.out, 1e-9);
  }
  // Right to left and top to bottom: the same class and angle as the reverse.
  EXPECT_EQ(TKaberyouobj::LineDirection(10, 0, 0, 0).cls, kWallX);
  EXPECT_EQ(TKaberyouobj::LineDirection(10, 0, 0, 0).angle, 0);
  EXPECT_EQ(TKaberyouobj::LineDirection(0, 10, 0, 0).cls, kWallY);
  EXPECT_EQ(TKaberyouobj::LineDirection(0, 10, 0, 0).angle, 90);
}

TEST(AggregationEngine, ObliqueSplitTakesTheAcuteAngleOfEveryQuadrant) {
  for (const double a : {30.0, 150.0, 210.0, 300.0}) {
    SCOPED_TRACE(a);
    const double r = a * kPi / 180;
    const auto [x, y] = TKaberyouobj::ObliqueSplit(10, 0, 0, std::cos(r), std::sin(r));
    const bool steep = a == 300.0;  // 60 degrees from the X axis
    EXPECT_NEAR(x, steep ? 2.5 : 7.5, 1e-9);
    EXPECT_NEAR(y, steep ? 7.5 : 2.5, 1e-9);
  }
}

TEST(AggregationEngine, WallLengthTextByUnitAndDecimals) {
  // A line of 1234.56 drawing mm at scale 1.
  const char* want[3][4] = {{"1.235", "1.23", "1.2", "1.235"},
                            {"123.456", "123.46", "123.5", "123.456"},
                            {"1234.560", "1234.56", "1234.6", "1234.560"}};
  for (uint8_t unit = 0; unit < 3; ++unit) {
    for (uint8_t digits = 0; digits < 4; ++digits) {
      SCOPED_TRACE(testing::Message() << int(unit) << "/" << int(digits));
      Engine b;
      b.cs.set_WallUnit(unit);
      b.cs.set_WallDigits(digits);  // 3: out of range, three decimals
      EXPECT_EQ(b.e.WallLengthText(test::LineElement(0, 0, 1234.56, 0)), QString::fromLatin1(want[unit][digits]));
    }
  }
}

TEST(AggregationEngine, MetreAndFormulaTexts) {
  Engine b(100);
  EXPECT_DOUBLE_EQ(b.e.MetreLength(2, test::LineElement(0, 0, 12.345, 0)), 1.23);
  EXPECT_DOUBLE_EQ(b.e.MetreValue(9, 12.3456789), 1.23457);
  EXPECT_DOUBLE_EQ(TKaberyouobj::TruncToDigits(2, 1, 1.23995), 1.24);  // within a hundredth of the digit
  EXPECT_DOUBLE_EQ(TKaberyouobj::TruncToDigits(2, 1, 1.238), 1.23);
  EXPECT_DOUBLE_EQ(TKaberyouobj::TruncToDigits(2, 0, 1.231), 1.24);
  EXPECT_DOUBLE_EQ(TKaberyouobj::TruncToDigits(0, 0, 2.0), 2.0);
  EXPECT_EQ(TKaberyouobj::FormulaValueText(1, 0, 1.21), QStringLiteral("1.3"));
}

TEST(AggregationEngine, PlaceTextByEveryAnchor) {
  Engine b;
  // "壁量": two full-width units, 5 + 1 + 5 mm; "ab": 2.5 + 0.5 + 2.5 mm; 4 mm high.
  const struct {
    uint8_t anchor;
    double fx, fy;  // the anchor's offset as fractions of width and height
  } cases[] = {{0, 0, 0},     {1, 0.5, 0}, {2, 1, 0},   {3, 1, 0.5}, {4, 1, 1},
               {5, 0.5, 1},   {6, 0.5, 0.5}, {7, 0, 1}, {8, 0, 0.5}, {9, 0, 0}};
  for (const auto& [text, w] : {std::pair{QStringLiteral("壁量"), 11.0}, std::pair{QStringLiteral("ab"), 5.5}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << text.toStdString() << " anchor " << int(c.anchor));
      double x1 = 100, y1 = 50, x2 = 0, y2 = 0;
      b.e.PlaceText(x1, y1, c.anchor, text, 0, x2, y2);
      EXPECT_NEAR(x1, 100 - c.fx * w, 1e-9);
      EXPECT_NEAR(y1, 50 - c.fy * 4, 1e-9);
      EXPECT_EQ(x2, x1 + w);  // exactly, at angle 0
      EXPECT_EQ(y2, y1);
      // Turned by 90 degrees, the offsets turn with the text.
      x1 = 100, y1 = 50;
      b.e.PlaceText(x1, y1, c.anchor, text, 90, x2, y2);
      EXPECT_NEAR(x1, 100 + c.fy * 4, 1e-9);
      EXPECT_NEAR(y1, 50 - c.fx * w, 1e-9);
      EXPECT_NEAR(x2, x1, 1e-9);
      EXPECT_NEAR(y2, y1 + w, 1e-9);
    }
  }
}

TEST(AggregationEngine, SurrogatePairMeasuresOneAndAHalf) {
  Engine b;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  b.e.PlaceText(x1, y1, 0, QStringLiteral("𠮷"), 0, x2, y2);
  EXPECT_NEAR(x2, 5 + 1 + 2.5, 1e-9);
}

TEST(AggregationEngine, PlaceAtDecimalPoint) {
  Engine b;
  const struct {
    const char16_t* text;
    double left;  // distance of the start left of the anchor
  } cases[] = {
      {u"12.5", 6.0},       // two half-width units and their spacing
      {u"125", 8.5},        // no point: the right end at the anchor
      {u".5", 5.5},         // a point as the first unit: the right end too
      {u"12.", 8.5},        // a point as the last unit is no decimal point
      {u"１２．５", 12.0},  // the full-width point counts
      {u"1.2.5", 9.0},      // the last point wins
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    double x1 = 20, y1 = 10, x2 = 0, y2 = 0;
    b.e.PlaceAtDecimalPoint(x1, y1, 3, text, 0, x2, y2);
    EXPECT_NEAR(x1, 20 - c.left, 1e-9);
    EXPECT_EQ(y1, 10);
  }
}

TEST(AggregationEngine, WallLinesGetLengthAndMultiplierLabels) {
  Engine b(100);
  b.cs.set_WallDigits(0);
  b.cs.set_WallMultiplier(3, 2.0);
  b.Wall(0, 0, 25, 0, 3);
  b.Wall(0, 20, 12.5, 20, 3);
  ASSERT_EQ(b.e.Data.size(), 2u);
  const RKabeRyouData& d = b.e.Data[0];
  EXPECT_EQ(d.Lstr.str, QStringLiteral("2.500"));
  EXPECT_EQ(b.e.Data[1].Lstr.str, QStringLiteral("1.250"));
  EXPECT_EQ(d.bairituStr.str, QStringLiteral("<2.0>"));
  EXPECT_EQ(d.L, 2.5);
  EXPECT_EQ(d.Sen_No, 3);
  EXPECT_EQ(d.Houkou, kWallX);
  EXPECT_EQ(d.Lstr.No, 3);
  EXPECT_EQ(d.bairituStr.No, 3);
  // The length stands on the line's middle, the multiplier hangs under it, both centred.
  const double w = 5 * 2.5 + 4 * 0.5;  // "2.500": five half-width units
  EXPECT_NEAR(d.Lstr.mx1, 12.5 - w / 2, 1e-9);
  EXPECT_NEAR(d.Lstr.my1, 0, 1e-9);
  EXPECT_NEAR(d.Lstr.mx2, 12.5 + w / 2, 1e-9);
  EXPECT_NEAR(d.bairituStr.my1, -4, 1e-9);
  EXPECT_EQ(b.e.syoukei_x[2], 3.75);
  EXPECT_EQ(b.e.kazu, 2);

  b.e.HyouSakuZu(4, 5, {});
  // X block: header, one pen row, total; the pen row's texts are strings 3..5.
  EXPECT_EQ(b.e.HyouStrData.mid(3, 3), (QStringList{"3.750", "2.0", "7.500"}));
  EXPECT_EQ(b.e.HyouStrData.mid(6, 2), (QStringList{"Ｘ方向合計", "7.500"}));
  for (const Rdata& t : b.e.HyouData) {
    EXPECT_EQ(t.glp, 4);
    EXPECT_EQ(t.lay, 5);
  }
}

TEST(AggregationEngine, NoMultiplierTextLeavesLabelsOutButNotTheTables) {
  Engine b;
  b.e.Settings.NoMultiplierText = true;
  b.Wall(0, 0, 100, 0, 2);
  ASSERT_EQ(b.e.Data.size(), 1u);
  EXPECT_TRUE(b.e.Data[0].bairituStr.str.isEmpty());
  b.e.WallTable(0, 0);
  EXPECT_TRUE(b.e.HyouStrData.contains(QStringLiteral("1.5")));
}

TEST(AggregationEngine, ObliqueLinesByExistingWall) {
  {
    Engine b;
    b.cs.set_ExistingWall(0);
    b.cs.set_WallDigits(0);
    b.Wall(0, 0, 8660.254037844386, 5000, 2);  // 10 m at 30 degrees
    ASSERT_EQ(b.e.Data.size(), 1u);
    EXPECT_EQ(b.e.Data[0].Lstr.str, QStringLiteral("10.000[X=7.500:Y=2.500]"));
    EXPECT_EQ(b.e.Data[0].Houkou, kWallOblique);
    EXPECT_NEAR(b.e.Data[0].Lstr.kakudo, 30, 1e-9);
    EXPECT_EQ(b.e.syoukei_x[1], 7.5);
    EXPECT_EQ(b.e.syoukei_y[1], 2.5);
    // Oblique lines have no strip.
    for (const auto* a : {&b.e.Sonzaix_u, &b.e.Sonzaix_d, &b.e.Sonzaiy_L, &b.e.Sonzaiy_R}) EXPECT_EQ((*a)[1], 0);
  }
  {
    Engine b;  // ExistingWall on by default
    b.Wall(0, 0, 8660.254037844386, 5000, 2);
    EXPECT_TRUE(b.e.Data.empty());
    EXPECT_EQ(b.e.kazu, 0);
    EXPECT_EQ(b.e.syoukei_x[1], 0);
  }
}

TEST(AggregationEngine, StripsByLineTypeAndSwap) {
  // Upper type 2, lower 5 (and their copies for left and right).
  const struct {
    bool vertical;
    uint8_t typ;
    bool swap;
    int strip;  // 0 upper/left, 1 lower/right, -1 none
  } cases[] = {{false, 2, false, 0}, {false, 5, false, 1}, {false, 1, false, -1}, {true, 2, false, 0},
               {true, 5, false, 1},  {true, 2, true, 1},   {true, 5, true, 0},    {true, 1, true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << " type " << int(c.typ) << " swap " << c.swap);
    Engine b;
    b.cs.set_QuarterTypeUpper(2), b.cs.set_QuarterTypeLeft(2);
    b.cs.set_QuarterTypeLower(5), b.cs.set_QuarterTypeRight(5);
    b.cs.SwapYSides = c.swap;
    if (c.vertical)
      b.Wall(0, 0, 0, 1000, 4, c.typ);
    else
      b.Wall(0, 0, 1000, 0, 4, c.typ);
    const auto& first = c.vertical ? b.e.Sonzaiy_L : b.e.Sonzaix_u;
    const auto& second = c.vertical ? b.e.Sonzaiy_R : b.e.Sonzaix_d;
    EXPECT_EQ(first[3], c.strip == 0 ? 1.0 : 0.0);
    EXPECT_EQ(second[3], c.strip == 1 ? 1.0 : 0.0);
    EXPECT_EQ((c.vertical ? b.e.syoukei_y : b.e.syoukei_x)[3], 1.0);
  }
}

TEST(AggregationEngine, OnlyLinesOfPensOneToSixAreWalls) {
  Engine b;
  for (const uint8_t pen : {0, 7, 10, 200}) b.Wall(0, 0, 1000, 0, pen);
  Rdata text;
  text.ztyp = DrMozi;
  text.col = 1;
  b.e.input(text);
  EXPECT_TRUE(b.e.Data.empty());
  EXPECT_EQ(b.e.kazu, 0);
  b.e.WallTable(0, 0);  // nothing at all without a wall line
  EXPECT_TRUE(b.e.HyouData.empty());
  EXPECT_TRUE(b.e.HyouStrData.isEmpty());
}

TEST(AggregationEngine, OtherKindsKeepWhatTheyAccept) {
  Rdata text;
  text.ztyp = DrMozi;
  const Rdata line = test::LineElement(0, 0, 1, 0);
  TKaberyouobj lengths(0, 0, Engine::Styles(), 1, 1, kAggLineLength, AggregationSettings{});
  lengths.input(text);
  lengths.input(line);
  EXPECT_EQ(lengths.kazu, 1);
  ASSERT_EQ(lengths.SyukeiData.size(), 1u);
  EXPECT_EQ(lengths.SyukeiData[0].ztyp, DrSen);
  // A kind without a builder builds nothing.
  TKaberyouobj none(0, 0, Engine::Styles(), 1, 1, 9, AggregationSettings{});
  none.HyouSakuZu(0, 0, {QStringLiteral("1")});
  EXPECT_TRUE(none.HyouData.empty());
  // A collected text whose index lies outside the strings is an empty text.
  EXPECT_EQ(CollectedString({QStringLiteral("a")}, 0), QStringLiteral("a"));
  EXPECT_TRUE(CollectedString({QStringLiteral("a")}, 1).isEmpty());
  EXPECT_TRUE(CollectedString({QStringLiteral("a")}, -1).isEmpty());
}

// What the wall tables hold, element by element: a rule as "-" with its y and x range, a text as
// its string with its anchor point's x, its baseline y and its start x.
struct Item {
  bool rule;
  QString text;
  double x, y;
};
std::vector<Item> Items(const TKaberyouobj& e) {
  std::vector<Item> out;
  for (const Rdata& d : e.HyouData) {
    if (d.ztyp == DrSen) {
      EXPECT_EQ(d.x2 - d.x1, 46.0);
      EXPECT_EQ(d.y1, d.y2);
      out.push_back({true, QString(), d.x1, d.y1});
    } else {
      out.push_back({false, e.HyouStrData.at(d.s), d.mx1, d.my1});
    }
  }
  return out;
}

TEST(AggregationEngine, OnePenXTableLayoutAndOrder) {
  Engine b;
  b.cs.set_ExistingWall(0);
  b.cs.set_WallDigits(0);
  b.Wall(0, 0, 2000, 0, 3);
  b.e.WallTable(0, 0);
  // 4 mm high texts sit 0.5 mm above their row's bottom; a right-anchored text starts its width
  // left of the anchor, a centred one half of it.
  const double v = 0.5;
  const auto W = [](int half, int full) { return half * 2.5 + full * 5.0 + (half * 0.5 + full * 1.0) - (full ? 1.0 : 0.5); };
  const std::vector<Item> want = {
      {true, "", 0, 0},
      {false, "壁量", 13 - W(0, 2), -5 + v},
      {false, "倍率", 26 - W(0, 2), -5 + v},
      {false, "小計", 42 - W(0, 2), -5 + v},
      {true, "", 0, -5},
      {false, "2.000", 15 - W(5, 0), -10 + v},
      {false, "2.0", 26 - W(3, 0), -10 + v},
      {false, "4.000", 42 - W(5, 0), -10 + v},
      {true, "", 0, -10},
      {false, "Ｘ方向合計", 13 - W(0, 5) / 2, -15 + v},
      {false, "4.000", 42 - W(5, 0), -15 + v},
      {true, "", 0, -15},  // closing rule
      {true, "", 48, 0},
      {false, "壁量", 48 + 13 - W(0, 2), -5 + v},
      {false, "倍率", 48 + 26 - W(0, 2), -5 + v},
      {false, "小計", 48 + 42 - W(0, 2), -5 + v},
      {true, "", 48, -5},
      {false, "Ｙ方向合計", 48 + 13 - W(0, 5) / 2, -10 + v},
      {false, "0.000", 48 + 42 - W(5, 0), -10 + v},
      {true, "", 48, -10},  // closing rule
  };
  const std::vector<Item> got = Items(b.e);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].rule, want[i].rule);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
  }
  for (const Rdata& d : b.e.HyouData) {
    EXPECT_EQ(d.typ, 1);
    EXPECT_EQ(d.col, 1);
    if (d.ztyp == DrMozi) {
      EXPECT_EQ(d.no, 3);
    }
  }
}

TEST(AggregationEngine, AllSixBlocksStackBelowTheLongerDirectionTable) {
  Engine b;  // ExistingWall on; upper 2, lower 5
  b.cs.set_QuarterTypeLeft(2), b.cs.set_QuarterTypeRight(5);
  b.Wall(0, 0, 1000, 0, 1, 2);  // X, upper strip, pen 1
  b.Wall(0, 0, 1000, 0, 2, 5);  // X, lower strip, pen 2
  b.Wall(0, 0, 0, 1000, 1, 5);  // Y, right strip
  b.e.WallTable(0, 0);
  // Rules of the left column: X table (2 rows) rows 0..4, closing at 4; right: Y table rows
  // 0..3, closing at 3; R = 5. Upper strip from 5 (1 pen row), lower from 8 sharing its first
  // rule, closing at 11. Left strip from 5 (no rows), right strip from 7, closing at 10.
  std::vector<double> left, right;
  std::vector<QString> totals;
  for (const Item& it : Items(b.e)) {
    if (it.rule) (it.x == 0 ? left : right).push_back(-it.y / 5);
    if (it.text.contains(QStringLiteral("合計"))) totals.push_back(it.text);
  }
  EXPECT_EQ(left, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(right, (std::vector<double>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(totals, (std::vector<QString>{"Ｘ方向合計", "Ｙ方向合計", "X方向側端(上)合計", "X方向側端(下)合計",
                                          "Y方向側端(左)合計", "Y方向側端(右)合計"}));
  // Blocks in table order: the right column's strip tables come after the left column's.
  const std::vector<Item> items = Items(b.e);
  size_t lastLeftStrip = 0, firstRightStrip = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].rule && items[i].x == 0 && items[i].y <= -25) lastLeftStrip = i;
    if (items[i].rule && items[i].x == 48 && items[i].y <= -25) firstRightStrip = std::min(firstRightStrip, i);
  }
  EXPECT_LT(lastLeftStrip, firstRightStrip);
}

TEST(AggregationEngine, PenTotalsOfAThousandthOrLessGetNoRow) {
  Engine b;
  b.cs.set_ExistingWall(0);
  b.Wall(0, 0, 0, 1000, 1);  // one Y wall, so that tables are made
  b.e.syoukei_x[0] = 0.0005;
  b.e.WallTable(0, 0);
  // The X table: header row and total row only.
  EXPECT_EQ(b.e.HyouStrData.mid(0, 5), (QStringList{"壁量", "倍率", "小計", "Ｘ方向合計", "0.00"}));
}

}  // namespace
}  // namespace kelvo
