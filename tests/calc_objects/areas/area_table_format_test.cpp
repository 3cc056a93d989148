#include "calc_objects/areas/area_table_format.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace kelvo {
namespace {

TEST(AreaTableFormat, RoundingByModeTable) {
  struct Case {
    double x;
    int32_t digits;
    uint8_t mode;
    double want;
  };
  const Case cases[] = {
      {12.34567, 2, kRoundDown, 12.34},   {12.34567, 2, kRoundUp, 12.35},
      {12.34567, 2, kRoundNearest, 12.35},
      {12.3496, 2, kRoundDown, 12.35},    // the added 0.1 of the last digit
      {12.96, 0, kRoundDown, 12},         // no 0.1 added without decimals
      {12.96, 0, kRoundUp, 13},           {12.96, 0, kRoundNearest, 13},
      {12.0001, 2, kRoundUp, 12.01},      {12.00001, 2, kRoundUp, 12.00},
      {12.0001, 2, kRoundDown, 12.00},    {12.0001, 2, kRoundNearest, 12.00},
      {0.125, 2, kRoundNearest, 0.12},    // halves to even
      {2.5, 0, kRoundNearest, 2},         {3.5, 0, kRoundNearest, 4},
      {12.5, 0, 7, 12},                   // any other mode rounds to nearest
      // Negative values move as their positive twins and keep their sign.
      {-1, 6, kRoundDown, -1},            {-12.34567, 2, kRoundDown, -12.34},
      {-12.34567, 2, kRoundUp, -12.35},   {-2.5, 0, kRoundNearest, -2},
      {-12.96, 0, kRoundDown, -12},
      // A magnitude with no fraction left is not pushed to the next whole number.
      {4955152849.68, 6, kRoundUp, 4955152849.68},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundByMode(c.digits, c.x, c.mode), c.want)
        << c.x << " to " << c.digits << " in mode " << int(c.mode);
  }
}

TEST(AreaTableFormat, ShownTextsUseDotAndCapTheDecimals) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatRoundedLength(12.34567, 2, kRoundDown), QStringLiteral("12.34"));
  EXPECT_EQ(FormatRoundedArea(12.34567, 2, kRoundNearest), QStringLiteral("12.3457"));
  EXPECT_EQ(FormatRoundedLength(12.96, 0, kRoundDown), QStringLiteral("12"));
  // A stored decimals setting above 3 shows 3 (lengths) and 5 (areas).
  EXPECT_EQ(FormatRoundedLength(1.23456789, 7, kRoundNearest), QStringLiteral("1.235"));
  EXPECT_EQ(FormatRoundedArea(1.23456789, 7, kRoundNearest), QStringLiteral("1.23457"));
  EXPECT_EQ(FormatRoundedArea(-1.99, 0, kRoundNearest), QStringLiteral("-1.99"));
  EXPECT_DOUBLE_EQ(RoundAsShown(-0.9999996, 6, 6, kRoundNearest), -1);
  EXPECT_DOUBLE_EQ(ShownNumber(QStringLiteral("40000000.00")), 40000000);
  EXPECT_EQ(ShownNumber(QStringLiteral("12,5")), 0);
  EXPECT_EQ(ShownNumber(QStringLiteral("x")), 0);
  QLocale::setDefault(QLocale::c());
}

TEST(AreaTableFormat, StyleNumbersBeyondTheStylesTakeTheDefault) {
  EXPECT_EQ(TableTextStyle(0), 0);
  EXPECT_EQ(TableTextStyle(60), 60);
  EXPECT_EQ(TableTextStyle(61), 1);
  EXPECT_EQ(TableTextStyle(255), 1);
  EXPECT_EQ(TableTextStyle(-1), 1);
}

TEST(AreaTableFormat, WidthCountsUtf16UnitsWithSpacingBetweenThem) {
  Rmoziretu2 s;
  s.Haba = 40;
  s.takasa = 50;
  s.Pitch = 10;
  EXPECT_DOUBLE_EQ(EstimatedTextWidth(QString(), s), 0);
  EXPECT_DOUBLE_EQ(EstimatedTextWidth(QStringLiteral("A"), s), 2);
  EXPECT_DOUBLE_EQ(EstimatedTextWidth(QStringLiteral("AB"), s), 2 + 0.5 + 2);
  EXPECT_DOUBLE_EQ(EstimatedTextWidth(QStringLiteral("符A"), s), 4 + 1 + 2);
  // A pair outside the basic plane: the high surrogate full width, the low one half width.
  EXPECT_DOUBLE_EQ(EstimatedTextWidth(QString::fromUtf16(u"\U0002000B"), s), 4 + 1 + 2);
}

TEST(AreaTableFormat, NineBasePositions) {
  Rmoziretu2 s;
  s.Haba = 20;  // "AB" is 2 wide
  s.takasa = 10;  // 1 high
  const QString t = QStringLiteral("AB");
  const double want[9][2] = {{10, 20}, {9, 20}, {8, 20}, {8, 19.5}, {8, 19},
                             {9, 19},  {9, 19.5}, {10, 19}, {10, 19.5}};
  for (int32_t a = 0; a < 9; ++a) {
    const PlacedText p = PlaceText(t, s, 0, 10, 20, a);
    EXPECT_DOUBLE_EQ(p.x1, want[a][0]) << a;
    EXPECT_DOUBLE_EQ(p.y1, want[a][1]) << a;
    EXPECT_DOUBLE_EQ(p.x2, want[a][0] + 2) << a;
    EXPECT_DOUBLE_EQ(p.y2, want[a][1]) << a;
  }
  // Turned by 90 degrees, bottom centre: the start lies below the point along the text.
  const PlacedText up = PlaceText(t, s, 90, 10, 20, 1);
  EXPECT_NEAR(up.x1, 10, 1e-12);
  EXPECT_NEAR(up.y1, 19, 1e-12);
  EXPECT_NEAR(up.x2, 10, 1e-12);
  EXPECT_NEAR(up.y2, 21, 1e-12);
}

TEST(AreaTableFormat, UprightAngles) {
  EXPECT_DOUBLE_EQ(UprightTextAngle(0, 0, 1, 1), 45);
  EXPECT_DOUBLE_EQ(UprightTextAngle(1, 1, 0, 0), 45);
  EXPECT_DOUBLE_EQ(UprightTextAngle(0, 0, -1, 0), 0);
  EXPECT_DOUBLE_EQ(UprightTextAngle(0, 0, 0, -1), 90);
}

}  // namespace
}  // namespace kelvo
