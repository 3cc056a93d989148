// Dimension value texts: the length and angle formats under every setting, widths in a text
// style and the anchor placement of a text's start point.
#include "calc_objects/dimensions/dimension_value_text.h"

#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/construction_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace kelvo {
namespace {

// The degree mark is U+FF9F, a half-width katakana character, not U+00B0, so the width test below
// counts it as half width.
const QString kDeg = QString(QChar(0xFF9F));

// "1234567.891" with ',' between the thousands of its whole part.
std::string Grouped(std::string s) {
  const size_t point = s.find('.');
  size_t end = point == std::string::npos ? s.size() : point;
  // Working leftwards keeps the positions still to be visited valid after each insertion. Stopping
  // at 3 keeps a comma off the front: "123456" gets one at 3 and ends. A minus sign would count as
  // a digit, so callers pass unsigned text.
  for (size_t i = end; i > 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

TEST(DimensionValueText, LengthUnderEverySetting) {
  // The whole part is long enough for separators in every unit: 1,234,567 as it stands, 123,456
  // after division by 10 and 1,234 after division by 1000.
  const double value = 1234567.891;
  for (int ten = 0; ten <= 1; ++ten)
    for (int keta : {0, 1, 2, 3, 4, 255})
      for (int tani : {0, 1, 2, 3, 255})
        for (int kanma : {0, 1, 7}) {
          DimensionSettingsRec d;
          d.set_SyosuTen(static_cast<uint8_t>(ten));
          d.set_SyosuKeta(static_cast<uint8_t>(keta));
          d.set_Tani(static_cast<uint8_t>(tani));
          d.set_Kanma(static_cast<uint8_t>(kanma));
          // SyosuTen 0 drops the decimals whatever SyosuKeta says; otherwise 3, 4 and 255 all give
          // three places.
          const int decimals = ten == 0 ? 0 : (keta <= 2 ? keta : 3);
          // Only 1 and 2 convert the value; 3 and 255 must behave like 0.
          const double v = tani == 1 ? value / 10 : tani == 2 ? value / 1000 : value;
          char buf[64];
          std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
          // Any non-zero Kanma turns the separators on, which is why 7 is among the values tried.
          const std::string want = kanma ? Grouped(buf) : std::string(buf);
          EXPECT_EQ(DimensionLengthText(value, d).toStdString(), want) << ten << keta << tani << kanma;
        }
}

TEST(DimensionValueText, LengthExamples) {
  struct Case {
    double v;
    int ten, keta, tani, kanma;
    const char* want;
  };
  // Rounding comes after the unit conversion and before grouping: 2600 at Tani 2 becomes 2.6 and
  // then "3", while 999.5 carries to 1000 and so gains a separator.
  const Case cases[] = {
      {1234.5, 1, 1, 0, 1, "1,234.5"}, {1234.5, 1, 1, 0, 0, "1234.5"}, {1234.6, 0, 2, 0, 0, "1235"},
      {1234.6, 1, 4, 0, 0, "1234.600"}, {2600, 0, 0, 2, 0, "3"},       {2600, 1, 3, 2, 0, "2.600"},
      {2600, 0, 0, 1, 0, "260"},        {0, 0, 0, 0, 1, "0"},          {999.5, 0, 0, 0, 1, "1,000"},
  };
  for (const Case& c : cases) {
    DimensionSettingsRec d;
    d.set_SyosuTen(static_cast<uint8_t>(c.ten));
    d.set_SyosuKeta(static_cast<uint8_t>(c.keta));
    d.set_Tani(static_cast<uint8_t>(c.tani));
    d.set_Kanma(static_cast<uint8_t>(c.kanma));
    EXPECT_EQ(DimensionLengthText(c.v, d), QString::fromLatin1(c.want)) << c.v;
  }
}

TEST(DimensionValueText, DecimalAngleUnderEverySetting) {
  const double value = 1234.56789;
  for (int keta : {0, 1, 2, 3, 4, 5, 255})
    for (int kanma : {0, 1}) {
      DimensionSettingsRec d;
      d.set_KakuHyouZi(0);
      d.set_Kakuketa(static_cast<uint8_t>(keta));
      d.set_Kanma(static_cast<uint8_t>(kanma));
      char buf[64];
      // Angles allow one more place than lengths: Kakuketa 4, 5 and 255 all give four, so
      // 1234.56789 ends in .5679.
      std::snprintf(buf, sizeof buf, "%.*f", keta <= 3 ? keta : 4, value);
      const QString want = QString::fromStdString(kanma ? Grouped(buf) : std::string(buf)) + kDeg;
      EXPECT_EQ(DimensionAngleText(value, d), want) << keta << kanma;
    }
}

// Degrees, minutes and seconds whatever the decimals and separators say. Whole seconds are taken
// first: cutting each part in turn made 30ﾟ11'59" of 30.2 and 44ﾟ59'59" of a sweep a hair
// below 45.
TEST(DimensionValueText, DegreesMinutesSeconds) {
  struct Case {
    double v;
    const char16_t* want;
  };
  // Fractions of a second are cut, not rounded: 0.99999 degrees is 3599.964 seconds and stays at
  // 59'59". Only a value a rounding error below a whole second, such as 44.99999999999999, counts
  // as that second.
  const Case cases[] = {
      {45.25, u"45\uFF9F15'0\""},   {12.5042, u"12\uFF9F30'15\""},          {30.2, u"30\uFF9F12'0\""},
      {44.99999999999999, u"45\uFF9F0'0\""}, {0.99999, u"0\uFF9F59'59\""}, {359.9999, u"359\uFF9F59'59\""},
      {1234.5, u"1234\uFF9F30'0\""},
  };
  for (int hyouzi : {1, 2, 255})
    for (int keta : {0, 4})
      for (int kanma : {0, 1})
        for (const Case& c : cases) {
          DimensionSettingsRec d;
          d.set_KakuHyouZi(static_cast<uint8_t>(hyouzi));
          d.set_Kakuketa(static_cast<uint8_t>(keta));
          d.set_Kanma(static_cast<uint8_t>(kanma));
          EXPECT_EQ(DimensionAngleText(c.v, d), QString::fromUtf16(c.want)) << c.v;
        }
  // A settings record left at its defaults gives the decimal form without decimals.
  DimensionSettingsRec d;
  EXPECT_EQ(DimensionAngleText(90, d), QStringLiteral("90") + kDeg);
}

TEST(DimensionValueText, WidthsCountFullWidthCharactersDouble) {
  Rmoziretu2 s;
  // A half-width character takes Haba * 0.05 = 1.5 and a full-width one 3.0. The gap after a
  // character scales the same way, 0.5 or 1.0, and none follows the last, so swapping a narrow and
  // a wide character changes the total.
  s.Haba = 30;
  s.Pitch = 10;
  struct Case {
    const char16_t* text;
    double want;
  };
  const Case cases[] = {
      {u"", 0},
      {u"AB", 1.5 + 0.5 + 1.5},
      {u"\u5BF8", 3.0},
      {u"\u5BF8\u6CD5", 3.0 + 1.0 + 3.0},
      {u"\uFF71A", 1.5 + 0.5 + 1.5},             // half-width katakana is half
      {u"A\U00020BB7", 1.5 + 0.5 + 3.0},          // a surrogate pair is one wide character
      {u"\U00020BB7A", 3.0 + 1.0 + 1.5},
      {u"1\uFF9F", 1.5 + 0.5 + 1.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(DimensionTextWidth(QString::fromUtf16(c.text), s), c.want);
}

// Anchors at 0, 90 and 30 degrees: the given point lies on the text where the anchor says.
TEST(DimensionValueText, NineAnchorsAtThreeAngles) {
  Rmoziretu2 s;
  s.Haba = 40;  // "AB": w = 4
  s.takasa = 20;  // g = 2
  DimensionSettingsRec d;
  d.set_Ataiaki(0.75f);
  const double w = 4, g = 2;
  // f is the distance from the text's start along the baseline to the anchor, h the height above
  // the baseline.
  struct Place {
    double f, h;
  };
  // Indexed by anchor number: 0 to 2 run along the baseline, 3 to 5 up the right side and back to
  // the top centre, 6 is the middle, 7 and 8 are on the left. 9 is no anchor and acts like 0.
  const Place table[] = {{0, 0},     {w / 2, 0},     {w, 0},     {w, g / 2}, {w, g},
                         {w / 2, g}, {w / 2, g / 2}, {0, g},     {0, g / 2}, {0, 0}};
  for (double angle : {0.0, 90.0, 30.0})
    for (uint8_t anchor = 0; anchor <= 9; ++anchor)
      for (uint8_t flag : {1, 0}) {
        SCOPED_TRACE(testing::Message() << angle << " " << int(anchor) << " " << int(flag));
        double x = 5, y = -3, x2 = -1, y2 = -1;
        PlaceTextAtAnchor(x, y, x2, y2, angle, QStringLiteral("AB"), anchor, s, flag, d);
        // Flag 0 replaces the anchor's height by the Ataiaki gap, leaving the text 0.75 above the
        // point; the anchor still decides the shift along the baseline.
        const double f = table[anchor].f, h = flag == 0 ? -0.75 : table[anchor].h;
        const double c = std::cos(angle * M_PI / 180), sn = std::sin(angle * M_PI / 180);
        // The start point plus f along the baseline and h across it is the given point.
        EXPECT_NEAR(x + f * c - h * sn, 5, 1e-12);
        EXPECT_NEAR(y + f * sn + h * c, -3, 1e-12);
        EXPECT_NEAR(x2, x + w * c, 1e-12);
        EXPECT_NEAR(y2, y + w * sn, 1e-12);
      }
  // Middle centre at 90 degrees moves the start by (+1, -2).
  double x = 0, y = 0, x2 = 0, y2 = 0;
  // Here f = 2 and h = 1. At 90 degrees the baseline runs up and the text's height points to -x,
  // so going back by both gives (+1, -2).
  PlaceTextAtAnchor(x, y, x2, y2, 90, QStringLiteral("AB"), 6, s, 1, d);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, -2, 1e-12);
}

TEST(DimensionValueText, BaselineAlongTheAxisEndsExactly) {
  Rmoziretu2 s;
  s.Haba = 30;
  s.Pitch = 7;
  DimensionSettingsRec d;
  // The comparisons are exact on purpose: the computed sine of 360 degrees is not quite zero and
  // would shift y2, and 5e-7 must also be treated as lying along the axis.
  for (double angle : {0.0, 360.0, 5e-7}) {
    double x = 0.1, y = 0.2, x2 = 0, y2 = 0;
    PlaceTextAtAnchor(x, y, x2, y2, angle, QStringLiteral("123"), 0, s, 1, d);
    EXPECT_EQ(x2, x + DimensionTextWidth(QStringLiteral("123"), s)) << angle;
    EXPECT_EQ(y2, y) << angle;
  }
}

TEST(DimensionValueText, EmptyTextStaysAtThePointAndWritesNoEnd) {
  Rmoziretu2 s;
  s.Haba = 30;
  DimensionSettingsRec d;
  d.set_Ataiaki(1);
  // The end starts with marker values, so any write to it shows. Anchor 6 and flag 0 with a gap of
  // 1 would move a text that had characters.
  double x = 3, y = 4, x2 = -7, y2 = -8;
  PlaceTextAtAnchor(x, y, x2, y2, 30, QString(), 6, s, 0, d);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(x2, -7);
  EXPECT_EQ(y2, -8);
  test::ConstructionRun r(0);
  r.First(0, 0, test::PointElement(0, 0));
  Rdata t;
  r.engine().MakeTextElement(t, QString(), 3, 4, 30, 2, 6, 3, 0);
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.mx1, 3);
  EXPECT_EQ(t.my1, 4);
  // As the placement writes no end for an empty text, the element's end has to be set to its start
  // separately.
  EXPECT_EQ(t.mx2, 3);
  EXPECT_EQ(t.my2, 4);
  EXPECT_EQ(t.s, 2);
  EXPECT_EQ(t.kakudo, 30);
}

TEST(DimensionValueText, TextElementOfTheEngine) {
  test::ConstructionRun r(0);
  r.styles[3].Haba = 40;
  r.styles[3].takasa = 30;
  // Style 0 is half as wide as style 3, so a fallback to it shows in the positions below.
  r.styles[0].Haba = 20;
  r.First(0, 0, test::PointElement(0, 0));
  TRenSunpoSenobj& e = r.engine();
  Rdata t;
  e.MakeTextElement(t, QStringLiteral("AB"), 10, 20, 0, 5, 1, 3, 0);
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.typ, 1);
  EXPECT_EQ(t.col, 1);
  EXPECT_EQ(t.glp, 0);
  EXPECT_EQ(t.lay, 0);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.y_t, 0);
  EXPECT_EQ(t.s, 5);
  EXPECT_DOUBLE_EQ(t.mx1, 8);  // centred: w = 4
  // Flag 0 lifts the text by the gap of 0.5, so the height of style 3 plays no part.
  EXPECT_DOUBLE_EQ(t.my1, 20.5);
  EXPECT_DOUBLE_EQ(t.mx2, 12);
  EXPECT_DOUBLE_EQ(t.my2, 20.5);
  // A style number the drawing does not have reads style 0 and is written as style 0.
  EXPECT_DOUBLE_EQ(e.TextWidth(QStringLiteral("A"), 61), 1.0);
  EXPECT_DOUBLE_EQ(e.TextWidth(QStringLiteral("A"), 255), 1.0);
  e.MakeTextElement(t, QStringLiteral("AB"), 10, 20, 0, 5, 1, 200, 0);
  EXPECT_EQ(t.no, 0);
  // "AB" in style 0 is 2 wide, so centring starts it at 10 - 1 instead of the 8 that style 3 gave.
  EXPECT_DOUBLE_EQ(t.mx1, 9);
}

}  // namespace
}  // namespace kelvo
