// Linear dimensions: chains with dots and arrows, restarts, cumulative chains in both modes, the
// dimension between two points and the value-text table, checked item by item.
#include "calc_objects/dimensions/linear_dimension.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr uint8_t kSen = 2, kTen = 5, kStyle = 3;
const double kBarbDx = 2 * std::cos(30 * M_PI / 180);  // barb of length 2 at 30 degrees

RSundata Item(uint8_t typ, uint8_t col) {
  RSundata r;
  r.typ = typ;
  r.col = col;
  return r;
}
RSundata G() { return Item(kSunGroup, 0); }
RSundata L(double x1, double y1, double x2, double y2, uint8_t col) {
  RSundata r = Item(kSunLine, col);
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}
RSundata P(double x, double y, uint8_t col) {
  RSundata r = Item(kSunPoint, col);
  r.x1 = x, r.y1 = y;
  return r;
}
RSundata T(const char* s, double x1, double y1, double x2, double y2, double kaku, uint8_t style = kStyle) {
  RSundata r = Item(kSunText, style);
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  r.str = QString::fromUtf8(s);
  r.kaku = kaku;
  return r;
}

void ExpectItems(const std::vector<RSundata>& got, const std::vector<RSundata>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(got[i].typ, want[i].typ);
    EXPECT_EQ(got[i].col, want[i].col);
    EXPECT_EQ(got[i].str, want[i].str);
    EXPECT_NEAR(got[i].kaku, want[i].kaku, 1e-9);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
    if (got[i].typ != kSunPoint) {
      EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
      EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
    }
  }
}

// Dots, values without decimals with separators, barbs 2 at 30 degrees, gap 0.5, overshoot 2.
ProgramSettings Defaults() {
  ProgramSettings s;
  DimensionSettingsRec& d = s.dimension;
  d.set_Ataiaki(0.5f);
  d.set_AtaiDe(2.0f);
  d.set_YaNagasa(2.0f);
  d.set_YaKakudo(30.0f);
  d.set_Tanbustori(0);
  d.set_Kanma(1);
  d.set_SyosuTen(0);
  d.set_SyosuKeta(0);
  d.set_Tani(0);
  return s;
}

std::vector<Rmoziretu2> Styles() {
  std::vector<Rmoziretu2> styles(61);
  for (auto& st : styles) st.Haba = 20, st.Pitch = 0;  // style 0: 1 mm per half-width character
  styles[kStyle].Haba = 30;                             // 1.5 mm per half-width character
  return styles;
}

// Line A along y = 0, line B along y = 10, angle 0, scale 100.
TSunpoobj Horizontal(double kaku = 0) {
  const auto styles = Styles();
  return TSunpoobj(0, 0, 100, 0, 0, 10, 100, 10, kaku, 100, styles, kSen, kTen, kStyle);
}

TEST(LinearDimension, ChainOfFourWithDots) {
  const LinearDimensionSettings set = LinearDimensionSettings::Of(Defaults());
  TSunpoobj o = Horizontal();
  o.sunKeisan(10, 5, set);
  EXPECT_TRUE(o.ikaime());
  o.sunKeisan(30, 5, set);
  EXPECT_FALSE(o.ikaime());
  o.sunKeisan(60, 5, set);
  o.sunKeisan(100, 5, set);
  EXPECT_EQ(o.count(), 4);
  // "2,000" is 7.5 mm wide: half of it back from the middle, 0.5 above the line.
  ExpectItems(o.FZaSun(), {G(), L(10, 0, 10, 12, kSen),
                           P(10, 10, kTen), L(10, 10, 30, 10, kSen), L(30, 0, 30, 12, kSen), P(30, 10, kTen),
                           T("2,000", 16.25, 10.5, 23.75, 10.5, 0),
                           G(), L(30, 10, 60, 10, kSen), L(60, 0, 60, 12, kSen), P(60, 10, kTen),
                           T("3,000", 41.25, 10.5, 48.75, 10.5, 0),
                           G(), L(60, 10, 100, 10, kSen), L(100, 0, 100, 12, kSen), P(100, 10, kTen),
                           T("4,000", 76.25, 10.5, 83.75, 10.5, 0)});
}

TEST(LinearDimension, ChainWithArrowsAndLeftClickRestart) {
  ProgramSettings s = Defaults();
  s.dimension.set_Tanbustori(1);
  s.dimension.set_AtaiDe(0.0f);
  const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
  TSunpoobj o = Horizontal();
  o.sunKeisan(10, 5, set);
  o.sunKeisan(30, 5, set);
  o.sunKeisan(60, -5, set);  // beyond line A: the extension line still starts on A
  const double b = kBarbDx;
  ExpectItems(o.FZaSun(), {G(), L(10, 0, 10, 10, kSen),
                           L(10, 10, 10 + b, 11, kTen), L(10, 10, 10 + b, 9, kTen), L(10, 10, 30, 10, kSen),
                           L(30, 0, 30, 10, kSen), L(30, 10, 30 - b, 11, kTen), L(30, 10, 30 - b, 9, kTen),
                           T("2,000", 16.25, 10.5, 23.75, 10.5, 0),
                           G(), L(30, 10, 60, 10, kSen), L(60, 0, 60, 10, kSen), L(30, 10, 30 + b, 11, kTen),
                           L(30, 10, 30 + b, 9, kTen), L(60, 10, 60 - b, 11, kTen), L(60, 10, 60 - b, 9, kTen),
                           T("3,000", 41.25, 10.5, 48.75, 10.5, 0)});
  // A plain left click: a new chain whose first point commits nothing, the next one the pair.
  o.cls(70, 5, set);
  EXPECT_TRUE(o.ikaime());
  EXPECT_EQ(o.count(), 1);
  ExpectItems(o.FZaSun(), {G(), L(70, 0, 70, 10, kSen)});
  o.sunKeisan(75, 5, set);
  EXPECT_EQ(o.FZaSun().size(), 9u);
  EXPECT_EQ(o.FZaSun().back().str, "500");
}

// Missing barbs (no length, or an end mark the settings file should not hold) are items of no
// length at the dimension points, so every group keeps its size.
TEST(LinearDimension, MissingBarbsAreZeroLengthItems) {
  for (const auto& [tanbu, length] : {std::pair{1, 0.0f}, std::pair{2, 2.0f}, std::pair{255, 2.0f}}) {
    SCOPED_TRACE(tanbu);
    ProgramSettings s = Defaults();
    s.dimension.set_Tanbustori(static_cast<uint8_t>(tanbu));
    s.dimension.set_YaNagasa(length);
    s.dimension.set_AtaiDe(0.0f);
    const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
    TSunpoobj o = Horizontal();
    o.sunKeisan(10, 5, set);
    o.sunKeisan(30, 5, set);
    o.sunKeisan(60, 5, set);
    ExpectItems(o.FZaSun(), {G(), L(10, 0, 10, 10, kSen),
                             L(10, 10, 10, 10, kTen), L(10, 10, 10, 10, kTen), L(10, 10, 30, 10, kSen),
                             L(30, 0, 30, 10, kSen), L(30, 10, 30, 10, kTen), L(30, 10, 30, 10, kTen),
                             T("2,000", 16.25, 10.5, 23.75, 10.5, 0),
                             G(), L(30, 10, 60, 10, kSen), L(60, 0, 60, 10, kSen), L(30, 10, 30, 10, kTen),
                             L(30, 10, 30, 10, kTen), L(60, 10, 60, 10, kTen), L(60, 10, 60, 10, kTen),
                             T("3,000", 41.25, 10.5, 48.75, 10.5, 0)});
  }
}

TEST(LinearDimension, ExtendFromPointStartsAsiAkiFromThePoint) {
  ProgramSettings s = Defaults();
  s.drawing.HikinobiHan = 1;
  s.drawing.AsiAki = 3;
  const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
  TSunpoobj o = Horizontal();
  o.sunKeisan(10, 2, set);   // 8 from line B: starts at 5
  o.sunKeisan(30, 20, set);  // beyond line B: starts 3 towards it, overshoots below it
  o.sunKeisan(50, 9, set);   // nearer than AsiAki: of the parallels 2 off line B the nearer one
  ASSERT_EQ(o.FZaSun().size(), 12u);
  ExpectItems({o.FZaSun()[1]}, {L(10, 5, 10, 12, kSen)});
  ExpectItems({o.FZaSun()[4]}, {L(30, 17, 30, 8, kSen)});
  ExpectItems({o.FZaSun()[9]}, {L(50, 8, 50, 12, kSen)});
}

TEST(LinearDimension, DegenerateObliqueReferenceLineMeasuresThePointItself) {
  const LinearDimensionSettings set = LinearDimensionSettings::Of(Defaults());
  const auto styles = Styles();
  TSunpoobj o(0, 0, 1e-7, 1e-7, 0, 10, 100, 10, 0, 100, styles, kSen, kTen, kStyle);
  o.sunKeisan(10, 5, set);
  ExpectItems(o.FZaSun(), {G(), L(10, 5, 10, 12, kSen)});
}

TEST(LinearDimension, StyleChangeAndStylesAboveTheTable) {
  const LinearDimensionSettings set = LinearDimensionSettings::Of(Defaults());
  TSunpoobj o = Horizontal();
  o.sunKeisan(10, 5, set);
  o.MozisyuHen(0);
  o.sunKeisan(30, 5, set);  // style 0: 5 mm wide
  ExpectItems({o.FZaSun().back()}, {T("2,000", 17.5, 10.5, 22.5, 10.5, 0, 0)});
  o.MozisyuHen(200);  // no such style: measured with style 0
  o.sunKeisan(60, 5, set);
  ExpectItems({o.FZaSun().back()}, {T("3,000", 42.5, 10.5, 47.5, 10.5, 0, 200)});
}

TEST(LinearDimension, CumulativeChainDrawn) {
  ProgramSettings s = Defaults();
  s.drawing.RuisunHan = 1;
  s.dimension.set_AtaiDe(0.0f);
  const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
  TSunpoobj o = Horizontal();
  o.sunKeisan(10, 5, set);
  o.sunKeisan(30, 5, set);
  o.sunKeisan(60, 5, set);
  const double b = kBarbDx;
  // The base gets a dot although the end mark says dots for every point; values run from it,
  // along the extension lines from 0.5 beyond the dimension line.
  ExpectItems(o.FZaSun(), {G(), L(10, 0, 10, 10, kSen),
                           P(10, 10, kTen), L(10, 10, 30, 10, kSen), L(30, 0, 30, 10, kSen),
                           L(30, 10, 30 - b, 11, kTen), L(30, 10, 30 - b, 9, kTen),
                           T("2,000", 30, 10.5, 30, 18, 90),
                           G(), L(30, 10, 60, 10, kSen), L(60, 0, 60, 10, kSen), L(60, 10, 60 - b, 11, kTen),
                           L(60, 10, 60 - b, 9, kTen), T("5,000", 60, 10.5, 60, 18, 90)});
}

TEST(LinearDimension, CumulativeValuesOnlyKeepTheGroupSizes) {
  ProgramSettings s = Defaults();
  s.drawing.RuisunHan = 1;
  s.drawing.Ruisun = 1;
  const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
  // Line A above line B: the extension lines point down and the texts turn to read upwards.
  const auto styles = Styles();
  TSunpoobj o(0, 20, 100, 20, 0, 10, 100, 10, 0, 100, styles, kSen, kTen, kStyle);
  o.sunKeisan(10, 5, set);
  o.sunKeisan(30, 5, set);
  o.sunKeisan(30, 8, set);  // the same foot: the same running total
  const RSundata z = L(0, 0, 0, 0, kSen), zt = L(0, 0, 0, 0, kTen);
  ExpectItems(o.FZaSun(), {G(), z, z, z, z, zt, zt, T("2,000", 30, 2, 30, 9.5, 90), G(), z, z, zt, zt,
                           T("2,000", 30, 2, 30, 9.5, 90)});
}

TEST(LinearDimension, CumulativeTextOnShortExtensionFollowsTheDimensionAngle) {
  ProgramSettings s = Defaults();
  s.drawing.RuisunHan = 1;
  s.dimension.set_AtaiDe(0.0f);
  const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
  const auto styles = Styles();
  TSunpoobj o(0, 10, 100, 10, 0, 10, 100, 10, 0, 100, styles, kSen, kTen, kStyle);
  o.sunKeisan(10, 5, set);
  o.sunKeisan(30, 5, set);
  ExpectItems({o.FZaSun().back()}, {T("2,000", 30.5, 10, 38, 10, 0)});
}

TEST(LinearDimension, PlaceTextAlongTurnsOnlyInsideTheHalfTurn) {
  const LinearDimensionSettings set = LinearDimensionSettings::Of(Defaults());
  TSunpoobj o = Horizontal();
  struct Row {
    double in, out;
    bool turned;
  } rows[] = {{0, 0, false}, {135, 135, false}, {135.5, 315.5, true}, {270, 90, true},
              {315, 135, true}, {315.5, 315.5, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    double x = 0, y = 0, x2 = 0, y2 = 0, a = r.in;
    o.PlaceTextAlong(x, y, a, "2,000", x2, y2, set.dimension);
    EXPECT_NEAR(a, r.out, 1e-12);
    const double h = r.turned ? 7.5 + 0.5 : -0.5;
    const double c = std::cos(a * M_PI / 180), s = std::sin(a * M_PI / 180);
    EXPECT_NEAR(x, -h * c, 1e-9);
    EXPECT_NEAR(y, -h * s, 1e-9);
    EXPECT_NEAR(x2, x + 7.5 * c, 1e-9);
    EXPECT_NEAR(y2, y + 7.5 * s, 1e-9);
  }
}

TEST(LinearDimension, BetweenTwoPoints) {
  struct Row {
    int ataiSen, tanbu;
    double x1, y1, x2, y2;
    std::vector<RSundata> want;
  };
  const double b = kBarbDx;
  const Row rows[] = {
      {0, 0, 10, 0, 30, 0, {G(), T("2,000", 16.25, 0.5, 23.75, 0.5, 0)}},
      // From right to left: angle 180, the text below the segment, upside down.
      {0, 0, 30, 0, 10, 0, {G(), T("2,000", 23.75, -0.5, 16.25, -0.5, 180)}},
      // One point: angle 0, the zero value centred 0.5 above it.
      {0, 0, 5, 5, 5, 5, {G(), T("0", 4.25, 5.5, 5.75, 5.5, 0)}},
      {1, 0, 10, 0, 30, 0,
       {G(), L(10, 0, 30, 0, kSen), P(10, 0, kTen), P(30, 0, kTen), T("2,000", 16.25, 0.5, 23.75, 0.5, 0)}},
      // The barbs of this dimension take the line colour.
      {1, 1, 10, 0, 30, 0,
       {G(), L(10, 0, 30, 0, kSen), L(10, 0, 10 + b, 1, kSen), L(10, 0, 10 + b, -1, kSen),
        L(30, 0, 30 - b, 1, kSen), L(30, 0, 30 - b, -1, kSen), T("2,000", 16.25, 0.5, 23.75, 0.5, 0)}},
      {1, 7, 10, 0, 30, 0,
       {G(), L(10, 0, 30, 0, kSen), L(10, 0, 10, 0, kSen), L(10, 0, 10, 0, kSen), L(30, 0, 30, 0, kSen),
        L(30, 0, 30, 0, kSen), T("2,000", 16.25, 0.5, 23.75, 0.5, 0)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.ataiSen << " " << r.tanbu << " " << r.x1);
    ProgramSettings s = Defaults();
    s.command.set_AtaiSen(static_cast<uint8_t>(r.ataiSen));
    s.dimension.set_Tanbustori(static_cast<uint8_t>(r.tanbu));
    const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
    TSunpoobj o = Horizontal(45);
    o.Sunpouchi(r.x1, r.y1, r.x2, r.y2, set);
    EXPECT_FALSE(o.ikaime());
    ExpectItems(o.FZaSun(), r.want);
  }
}

TEST(LinearDimensionValueText, FormatTable) {
  struct Row {
    double v;
    int ten, keta, tani, kanma;
    const char* want;
  } rows[] = {
      {1200, 1, 0, 0, 1, "1,200"},        {1234.5, 1, 0, 0, 1, "1,234.5"},   {2500, 1, 0, 2, 0, "2.5"},
      {1234567, 1, 0, 0, 1, "1,234,567"}, {0, 1, 0, 0, 1, "0"},              {1234.567, 0, 3, 0, 1, "1,235"},
      {1234.567, 0, 0, 0, 0, "1235"},     {1234.56, 1, 1, 0, 1, "1,234.6"},  {1234.567, 1, 2, 0, 0, "1234.57"},
      {1234.5678, 1, 3, 0, 1, "1,234.568"}, {1.23456, 1, 4, 0, 0, "1.2346"}, {1.23456, 1, 9, 0, 0, "1.2346"},
      {12346, 0, 0, 1, 0, "1235"},        {1250, 1, 2, 0, 0, "1250.00"},     {1250, 1, 0, 1, 0, "125"},
  };
  for (const Row& r : rows) {
    DimensionSettingsRec d;
    d.set_SyosuTen(static_cast<uint8_t>(r.ten));
    d.set_SyosuKeta(static_cast<uint8_t>(r.keta));
    d.set_Tani(static_cast<uint8_t>(r.tani));
    d.set_Kanma(static_cast<uint8_t>(r.kanma));
    EXPECT_EQ(LinearDimensionValueText(r.v, d), r.want) << r.v << " " << r.ten << r.keta << r.tani << r.kanma;
  }
}

// A second reading of the value text: printf's rounding, separators put in by hand, the trim
// done on the digits; compared on random lengths under every setting.
std::string ReadValue(double v, int ten, int keta, int tani, int kanma) {
  if (tani == 1) v /= 10;
  if (tani == 2) v /= 1000;
  const int decimals = ten == 0 ? 0 : keta == 0 ? 2 : keta > 4 ? 4 : keta;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (kanma != 0) {
    const size_t point = s.find('.');
    const size_t start = s[0] == '-' ? 1 : 0;
    for (size_t i = point == std::string::npos ? s.size() : point; i > start + 3; i -= 3) s.insert(i - 3, ",");
  }
  if (ten == 1 && keta == 0) {
    const size_t last = s.find_last_not_of('0');
    s.erase(last + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

TEST(LinearDimensionValueText, SecondReadingOnRandomLengths) {
  std::mt19937 gen(54);
  std::uniform_real_distribution<double> len(0, 5e6);
  for (int i = 0; i < 4000; ++i) {
    const int ten = static_cast<int>(gen() % 2), keta = static_cast<int>(gen() % 6);
    const int tani = static_cast<int>(gen() % 4), kanma = static_cast<int>(gen() % 2);
    // Whole millimetres show the trim; divided, they would make exact halves, which the program
    // rounds away from zero and printf to even.
    const double v = i % 4 == 0 && (tani == 0 || tani == 3) ? std::round(len(gen)) : len(gen);
    DimensionSettingsRec d;
    d.set_SyosuTen(static_cast<uint8_t>(ten));
    d.set_SyosuKeta(static_cast<uint8_t>(keta));
    d.set_Tani(static_cast<uint8_t>(tani));
    d.set_Kanma(static_cast<uint8_t>(kanma));
    ASSERT_EQ(LinearDimensionValueText(v, d).toStdString(), ReadValue(v, ten, keta, tani, kanma))
        << v << " " << ten << keta << tani << kanma;
  }
}

// A second reading of the three points of a measured point: projections on unit vectors instead
// of feet on lines, compared on random oblique reference lines with and without "引伸".
TEST(LinearDimension, SecondReadingOfTheExtensionLines) {
  std::mt19937 gen(5410);
  std::uniform_real_distribution<double> u(-50, 50), ang(0, 360), gap(0, 4);
  for (int i = 0; i < 500; ++i) {
    const double t = ang(gen) * M_PI / 180;
    const double ux = std::cos(t), uy = std::sin(t), nx = -uy, ny = ux;
    const double bx = u(gen), by = u(gen), offA = u(gen) / 2;
    const double ax = bx + offA * nx, ay = by + offA * ny;
    const double qx = u(gen), qy = u(gen);
    const bool extend = gen() % 2 == 0;
    ProgramSettings s = Defaults();
    s.dimension.set_AtaiDe(static_cast<float>(gap(gen)));
    s.drawing.HikinobiHan = extend ? 1 : 0;
    s.drawing.AsiAki = gap(gen);
    const LinearDimensionSettings set = LinearDimensionSettings::Of(s);
    const auto styles = Styles();
    TSunpoobj o(ax, ay, ax + 10 * ux, ay + 10 * uy, bx, by, bx + 10 * ux, by + 10 * uy, t * 180 / M_PI, 100,
                styles, kSen, kTen, kStyle);
    o.sunKeisan(qx, qy, set);
    // Q in the frame of line B: along it and across it.
    const double along = (qx - bx) * ux + (qy - by) * uy, across = (qx - bx) * nx + (qy - by) * ny;
    double start;  // across-offset of P1
    if (extend) {
      const double d = std::abs(across) - s.drawing.AsiAki;
      start = std::abs(across - d) <= std::abs(across + d) ? d : -d;
    } else {
      start = offA;
    }
    const double atai = s.dimension.AtaiDe();
    const double end = std::abs(start - atai) >= std::abs(start + atai) ? atai : -atai;
    const auto at = [&](double off, double& x, double& y) {
      x = bx + along * ux + off * nx;
      y = by + along * uy + off * ny;
    };
    double x1, y1, x3, y3;
    at(start, x1, y1);
    at(end, x3, y3);
    SCOPED_TRACE(i);
    ASSERT_EQ(o.FZaSun().size(), 2u);
    const RSundata& e = o.FZaSun()[1];
    EXPECT_NEAR(e.x1, x1, 1e-7);
    EXPECT_NEAR(e.y1, y1, 1e-7);
    EXPECT_NEAR(e.x2, x3, 1e-7);
    EXPECT_NEAR(e.y2, y3, 1e-7);
  }
}

}  // namespace
}  // namespace kelvo
