#include "calc_objects/areas/site_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area_test_support.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::ExpectTable;
using test::RoundStyles;
using test::SiteSettings;

TSikichiMenobj Coordinates(const RFirstData22Rec& s) {
  return TSikichiMenobj(3, 7, 100, RoundStyles(), 0, 0, kSiteCoordinates, s);
}

QStringList RowTexts(const TSikichiMenobj& o, int32_t column) {
  // Each row holds five texts after its line: header 5 texts, then (line, 5 texts) per point.
  QStringList out;
  for (int32_t j = 0; j < o.Fichi; ++j) out << o.HyouStrData.at(5 + 5 * j + column);
  return out;
}

// The 10-mm square at scale 100 in metres: 1 m sides.
TEST(SiteAreaCoordinates, SquareInMathematicalAndSurveyingCoordinates) {
  struct Case {
    uint8_t zatyp;
    uint8_t mode;
    QStringList x, y, d, p;
    const char *baimen, *goukei;
  };
  const Case cases[] = {
      {0, kRoundNearest, {"0", "1", "1", "0"}, {"0", "0", "1", "1"}, {"1", "1", "-1", "-1"},
       {"0.000000", "0.000000", "-1.000000", "-1.000000"}, "-2.00", "1.00"},
      {1, kRoundNearest, {"0", "0", "1", "1"}, {"0", "1", "1", "0"}, {"0", "1", "1", "-1"},
       {"0.000000", "1.000000", "1.000000", "0.000000"}, "2.00", "1.00"},
      // Truncation moves a negative product exactly as a positive one: -1 stays -1 (it used to
      // become -0.999999 and the double area -1.99 beside an area of 1.00).
      {0, kRoundDown, {"0", "1", "1", "0"}, {"0", "0", "1", "1"}, {"1", "1", "-1", "-1"},
       {"0.000000", "0.000000", "-1.000000", "-1.000000"}, "-2.00", "1.00"},
      {0, kRoundUp, {"0", "1", "1", "0"}, {"0", "0", "1", "1"}, {"1", "1", "-1", "-1"},
       {"0.000000", "0.000000", "-1.000000", "-1.000000"}, "-2.00", "1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zatyp " << int(c.zatyp) << " mode " << int(c.mode));
    RFirstData22Rec s = SiteSettings();
    s.susiki_zatyp = c.zatyp;
    s.kiri_age = c.mode;
    TSikichiMenobj o = Coordinates(s);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) o.Add_Za(x, y);
    o.HyouzadataSaku();
    EXPECT_EQ(RowTexts(o, 1), c.x);
    EXPECT_EQ(RowTexts(o, 2), c.y);
    EXPECT_EQ(RowTexts(o, 3), c.d);
    EXPECT_EQ(RowTexts(o, 4), c.p);
    EXPECT_EQ(o.Baimen, QString::fromLatin1(c.baimen));
    EXPECT_EQ(o.Goukei, QString::fromLatin1(c.goukei));
  }
}

// Millimetres keep the header's wording.
TEST(SiteAreaCoordinates, MillimetresKeepTheMetreHeader) {
  RFirstData22Rec s = SiteSettings();
  s.Sikichi_tani = 0;
  TSikichiMenobj o = Coordinates(s);
  o.Add_Za(5, 5);
  o.Add_Za(15, 5);
  o.HyouzadataSaku();
  EXPECT_EQ(o.HyouStrData.at(1), QStringLiteral("X座標(m)"));
  EXPECT_EQ(o.p0x, 500);
  EXPECT_EQ(o.SikiZaData[1].px, 1000);
  EXPECT_EQ(RowTexts(o, 1), (QStringList{"0", "1000"}));
  EXPECT_EQ(o.Goukei, QStringLiteral("0.00"));
}

TEST(SiteAreaCoordinates, LabelsFromThePrefixAndFirstNumber) {
  RFirstData22Rec s = SiteSettings();
  s.SMen_Ban = 5;
  TSikichiMenobj o = Coordinates(s);
  o.Add_Za(10, 20);
  o.Add_Za(30, 20);
  EXPECT_EQ(o.SikiZaData[0].Fugostr.str, QStringLiteral("Pt-5"));
  EXPECT_EQ(o.SikiZaData[1].Fugostr.str, QStringLiteral("Pt-6"));
  // Bottom-right corner at the point: "Pt-5" is 4 mm wide.
  EXPECT_DOUBLE_EQ(o.SikiZaData[0].Fugostr.mx1, 6);
  EXPECT_DOUBLE_EQ(o.SikiZaData[0].Fugostr.my1, 20);
  EXPECT_DOUBLE_EQ(o.SikiZaData[0].Fugostr.mx2, 10);
  o.matome_za();
  ASSERT_EQ(o.Fstr_d.size(), 2u);
  EXPECT_EQ(o.Fstr_d[1].str, QStringLiteral("Pt-6"));
  EXPECT_EQ(o.Fstr_d[1].No, 4);
  o.Back();
  EXPECT_EQ(o.Fichi, 1);
  EXPECT_EQ(o.SikiZaData.size(), 1u);
}

TEST(SiteAreaCoordinates, OnePointAndNoPoint) {
  RFirstData22Rec s = SiteSettings();
  s.clip_out = true;
  TSikichiMenobj none = Coordinates(s);
  none.HyouzadataSaku();
  EXPECT_TRUE(none.HyouData.empty());
  EXPECT_EQ(none.ClipText, QString());
  TSikichiMenobj one = Coordinates(s);
  one.Add_Za(3, 4);
  one.HyouzadataSaku();
  EXPECT_EQ(RowTexts(one, 3), QStringList{"0"});
  EXPECT_EQ(one.Baimen, QStringLiteral("0.00"));
  EXPECT_EQ(one.Goukei, QStringLiteral("0.00"));
}

TEST(SiteAreaCoordinates, TableElementByElementAndItsCsv) {
  RFirstData22Rec s = SiteSettings();
  s.clip_out = true;
  TSikichiMenobj o = Coordinates(s);
  o.Add_Za(0, 0);
  o.Add_Za(10, 0);
  o.Add_Za(0, 10);
  o.HyouzadataSaku();
  ExpectTable(o,
              {
                  {4, -4.5, 8, -4.5, u"符号"},
                  {21.5, -4.5, 29.5, -4.5, u"X座標(m)"},
                  {48.5, -4.5, 56.5, -4.5, u"Y座標(m)"},
                  {73, -4.5, 86, -4.5, u"X(n+1)-X(n-1)"},
                  {102.5, -4.5, 118.5, -4.5, u"Y{X(n+1)-X(n-1)}"},
                  {0, 0, 128, 0},
                  {4, -10.5, 8, -10.5, u"Pt-1"},
                  {33, -10.5, 34, -10.5, u"0"},
                  {60, -10.5, 61, -10.5, u"0"},
                  {87, -10.5, 88, -10.5, u"1"},
                  {115, -10.5, 123, -10.5, u"0.000000"},
                  {0, -6, 128, -6},
                  {4, -16.5, 8, -16.5, u"Pt-2"},
                  {33, -16.5, 34, -16.5, u"1"},
                  {60, -16.5, 61, -16.5, u"0"},
                  {87, -16.5, 88, -16.5, u"0"},
                  {115, -16.5, 123, -16.5, u"0.000000"},
                  {0, -12, 128, -12},
                  {4, -22.5, 8, -22.5, u"Pt-3"},
                  {33, -22.5, 34, -22.5, u"0"},
                  {60, -22.5, 61, -22.5, u"1"},
                  {86, -22.5, 88, -22.5, u"-1"},
                  {114, -22.5, 123, -22.5, u"-1.000000"},
                  {75.5, -28.5, 83.5, -28.5, u"合　　計"},
                  {73, -34.5, 86, -34.5, u"敷地面積 (㎡)"},
                  {118, -28.5, 123, -28.5, u"-1.00"},
                  {119, -34.5, 123, -34.5, u"0.50"},
                  {0, -18, 128, -18},
                  {0, -24, 128, -24},
                  {0, -30, 128, -30},
                  {0, -36, 128, -36},
                  {0, 0, 0, -36},
                  {12, 0, 12, -24},
                  {128, 0, 128, -36},
                  {39, 0, 39, -24},
                  {66, 0, 66, -24},
                  {93, 0, 93, -36},
              },
              4, 6, 3, 7);
  EXPECT_EQ(o.ClipText,
            QStringLiteral("符号,X座標(m),Y座標(m),X(n+1)-X(n-1),Y{X(n+1)-X(n-1)}\r\n"
                           "Pt-1,0,0,1,0.000000\r\nPt-2,1,0,0,0.000000\r\nPt-3,0,1,-1,-1.000000\r\n"
                           ",,,合計,-1.00\r\n,,,敷地面積,0.50\r\n"));
}

}  // namespace
}  // namespace kelvo
