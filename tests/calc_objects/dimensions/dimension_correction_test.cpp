// Batch correction of dimension values and range dimensioning: the numeric test, the angle
// matching, first-come line matching, scales per group and the texts placed over the lines.
#include "calc_objects/dimensions/dimension_correction.h"

#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr uint8_t kStyle = 4;

ProgramSettings Defaults() {
  ProgramSettings s;
  s.dimension.set_Ataiaki(0.5f);
  s.dimension.set_Kanma(0);
  s.dimension.set_SyosuTen(1);
  s.dimension.set_SyosuKeta(0);
  s.dimension.set_Tani(0);
  return s;
}

std::vector<Rmoziretu2> Styles() {
  std::vector<Rmoziretu2> styles(61);
  for (auto& st : styles) st.Haba = 20;  // 1 mm per half-width character
  return styles;
}

TSunposyuobj Make(const DimensionCorrectionSettings& set, double scale = 100) {
  return TSunposyuobj(Styles(), scale, 60, kStyle, set);
}

Rdata Line(double x1, double y1, double x2, double y2, uint8_t glp = 0) {
  Rdata d{};
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  d.glp = glp;
  return d;
}

// A text of width 2 centred on (cx, cy) at `angle`.
Rdata Text(double cx, double cy, double angle) {
  Rdata d{};
  d.ztyp = DrMozi;
  const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
  d.mx1 = cx - c, d.my1 = cy - s, d.mx2 = cx + c, d.my2 = cy + s;
  d.kakudo = angle;
  d.no = 1;
  d.col = 7;
  return d;
}

TEST(DimensionCorrection, NumericTest) {
  const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(Defaults());
  TSunposyuobj o = Make(set);
  struct Row {
    QString s;
    bool numeric;
  } rows[] = {{u"１，２５０"_qs, true}, {"1,250", true},  {"", true},        {"  12.5\t", true},
              {"1,250mm", false},    {"-5", false},     {"1 250", false},  {u"1　250"_qs, false},
              {QString(1100, u'1') + u'a', false},      {QString(1100, u'１'), true}};
  for (const Row& r : rows) EXPECT_EQ(o.suchi_han(r.s, 50), r.numeric) << r.s.left(20).toStdString();
}

TEST(DimensionCorrection, ParallelWithinOneDegree) {
  const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(Defaults());
  struct Row {
    double text, line;
    bool match;
  } rows[] = {{0, 0.5, true},   {0, 179.5, true}, {0, 180.5, true}, {0, 359.5, true}, {0, 1, false},
              {0, 90, false},   {90, 270.5, true}, {350, 170.2, true}, {10, 11.2, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.text << " " << r.line);
    TSunposyuobj o = Make(set);
    const double c = std::cos(r.line * M_PI / 180), s = std::sin(r.line * M_PI / 180);
    o.Sadd(Line(-5 * c, -5 * s, 5 * c, 5 * s));
    o.Madd(Text(0, 1, r.text), "999");
    EXPECT_EQ(o.keisan(), !r.match);
    ASSERT_EQ(o.FZaSun().size(), 1u);
    EXPECT_EQ(o.FZaSun()[0].str, r.match ? "1000" : "999");
    EXPECT_EQ(o.Sdata().size(), r.match ? 0u : 1u);
  }
}

TEST(DimensionCorrection, FirstComeTakesTheLineAndTextsArePlacedOverIt) {
  const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(Defaults());
  TSunposyuobj o = Make(set);
  o.Sadd(Line(0, 0, 12.5, 0));   // 1250
  o.Sadd(Line(0, 5, 20, 5));     // 2000, farther from both texts
  o.Sadd(Line(0, 0, 0.00004, 0));  // "0.00" trims to "0": never collected
  EXPECT_EQ(o.Sdata().size(), 2u);
  o.Madd(Text(6, 1, 0), "1200");
  o.Madd(Text(6.5, 1, 180), "1,200");
  o.Madd(Text(50, 50, 45), "7");  // no parallel line: back unchanged
  EXPECT_TRUE(o.keisan());
  const auto& r = o.FZaSun();
  ASSERT_EQ(r.size(), 3u);
  // The first text takes the nearer line: "1250" (4 mm) centred on its middle, 0.5 above.
  EXPECT_EQ(r[0].str, "1250");
  EXPECT_EQ(r[0].No, kStyle);
  EXPECT_EQ(r[0].col, 7);
  EXPECT_NEAR(r[0].mx1, 4.25, 1e-9);
  EXPECT_NEAR(r[0].my1, 0.5, 1e-9);
  EXPECT_NEAR(r[0].mx2, 8.25, 1e-9);
  EXPECT_NEAR(r[0].my2, 0.5, 1e-9);
  EXPECT_EQ(r[0].kakudo, 0);
  // The second, at 180 degrees, takes the next line and reads upside down below it.
  EXPECT_EQ(r[1].str, "2000");
  EXPECT_EQ(r[1].kakudo, 180);
  EXPECT_NEAR(r[1].mx1, 12, 1e-9);
  EXPECT_NEAR(r[1].my1, 4.5, 1e-9);
  EXPECT_EQ(r[2].str, "7");
  EXPECT_EQ(r[2].No, 1);
  EXPECT_TRUE(o.Sdata().empty());
}

TEST(DimensionCorrection, EquallyNearLinesTheFirstWinsAndReversalTurnsTheText) {
  ProgramSettings s = Defaults();
  s.batchDimension.AtaiHanten = 1;
  const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(s);
  TSunposyuobj o = Make(set);
  o.Sadd(Line(0, 0, 10, 0));   // middle 1 below the texts
  o.Sadd(Line(-5, 2, 15, 2));  // middle 1 above them
  o.Madd(Text(5, 1, 0), "1");
  o.Madd(Text(5, 1, 0), "1");
  EXPECT_FALSE(o.keisan());
  ASSERT_EQ(o.FZaSun().size(), 2u);
  EXPECT_EQ(o.FZaSun()[0].str, "1000");
  EXPECT_EQ(o.FZaSun()[1].str, "2000");
  // Matched with the text's own angle, written turned by 180: below the line, upside down.
  EXPECT_EQ(o.FZaSun()[0].kakudo, 180);
  EXPECT_NEAR(o.FZaSun()[0].mx1, 7, 1e-9);
  EXPECT_NEAR(o.FZaSun()[0].my1, -0.5, 1e-9);
}

TEST(DimensionCorrection, EachLineAtItsOwnGroupsScale) {
  const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(Defaults());
  TSunposyuobj o = Make(set, 100);
  o.Sadd2(Line(0, 0, 10, 0, 1), 50);
  o.Sadd2(Line(0, 5, 10, 5, 2), 20);
  o.Sadd(Line(0, 9, 10, 9));  // the scale the last call left
  ASSERT_EQ(o.Sdata().size(), 3u);
  EXPECT_EQ(o.Sdata()[0].str, "500");
  EXPECT_EQ(o.Sdata()[1].str, "200");
  EXPECT_EQ(o.Sdata()[2].str, "200");
}

TEST(DimensionCorrection, RangeDimensioningFoldsAngles) {
  struct Row {
    double x1, y1, x2, y2;
    int reverse;
    double kakudo, sx, sy;
  } rows[] = {
      {10, 0, 0, 0, 0, 0, 3, 0.5},      // right to left: read at 0, above
      {10, 0, 0, 0, 1, 180, 7, -0.5},   // reversed: 180, below
      {0, 10, 0, 0, 0, 90, -0.5, 3},    // downward: 90, left of the upward direction
      {0, 0, 12.5, 0, 0, 0, 4.25, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x1 << " " << r.reverse);
    ProgramSettings s = Defaults();
    s.batchDimension.AtaiHanten = static_cast<uint8_t>(r.reverse);
    const DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(s);
    TSunposyuobj o = Make(set);
    o.Sadd2(Line(r.x1, r.y1, r.x2, r.y2, 3), 100);
    o.keisan2();
    ASSERT_EQ(o.FZaSun().size(), 1u);
    const Rmoziko& m = o.FZaSun()[0];
    EXPECT_NEAR(m.kakudo, r.kakudo, 1e-9);
    EXPECT_NEAR(m.mx1, r.sx, 1e-9);
    EXPECT_NEAR(m.my1, r.sy, 1e-9);
    EXPECT_EQ(m.glp, 3);
    EXPECT_EQ(m.No, kStyle);
  }
}

TEST(DimensionCorrection, FoldAngle180) {
  for (const auto& [in, out] : {std::pair{0.0, 0.0}, {179.9, 179.9}, {180.0, 0.0}, {359.0, 179.0},
                               {360.0, 0.0}, {-90.0, 90.0}, {450.0, 90.0}})
    EXPECT_NEAR(FoldAngle180(in), out, 1e-12) << in;
}

}  // namespace
}  // namespace kelvo
