// The batch text object's conversions: width, direction, the size suffix, value changes,
// blanks and reversal, with rounding and number formatting.
#include "calc_objects/text/text_batch.h"


#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

// A batch object with every style 2 mm wide (1 mm per half-width unit), 4 mm high, no spacing.
struct Conv {
  RFirstData15Rec fix;  // the free-size conversion's sizes
  TStrSeiriobj obj{0, 0, 1.0, [] {
                     std::array<Rmoziretu2, 61> s{};
                     for (Rmoziretu2& st : s) st.Haba = 20, st.takasa = 40, st.Pitch = 0;
                     return s;
                   }(),
                   0};
  // Adds a horizontal text at (0, 0) with its end at its width and converts it.
  Rmoziko& Run(const QString& text, uint8_t mode, int32_t ketano = 0, int32_t kiri = 0,
               const QString& siki = QString(), int32_t mkiten = 0, int32_t mozi_han = 0) {
    Rdata d;
    d.ztyp = DrMozi;
    d.mx2 = MeasureBatchWidth(text, 20, 0).total;
    obj.Add(d, text);
    obj.HankzenKeisan(mode, ketano, kiri, siki, mkiten, mozi_han, fix);
    return obj.KekaData.back();
  }
};

QString U(const char16_t* s) { return QString::fromUtf16(s); }

TEST(TextConversion, WidthBlanksSuffixAndReversal) {
  struct Case {
    uint8_t mode;
    const char16_t* in;
    const char16_t* out;
  };
  const Case cases[] = {
      {0, u"ＡＢ１．５", u"AB1.5"},
      {1, u"AB1.5", u"ＡＢ１．５"},
      {8, u"\u3000abc\u3000", u"abc"},
      {8, u"a\u3000b", u"a  b"},
      {8, u"\u3000\u3000", u"\u3000\u3000"},  // only blanks: stays
      {4, u"ab##40/40/0/0/0/0", u"ab"},
      {4, u"##40/40/0/0/0/0", u"##40/40/0/0/0/0"},  // a suffix alone stays
      {10, u"abc", u"cba"},
      {10, u"a\U0001F600b", u"b\U0001F600a"},  // a surrogate pair stays one character
  };
  for (const Case& c : cases) {
    Conv v;
    EXPECT_EQ(v.Run(U(c.in), c.mode).str, U(c.out)) << int(c.mode) << " " << U(c.in).toStdString();
  }
  // Reversal leaves both points where they were.
  Conv v;
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = 1, d.my1 = 2, d.mx2 = 7, d.my2 = 3;
  v.obj.Add(d, QStringLiteral("abc"));
  v.obj.HankzenKeisan(10, 0, 0, QString(), 0, 0, v.fix);
  const Rmoziko& m = v.obj.KekaData.back();
  EXPECT_EQ(m.mx1, 1);
  EXPECT_EQ(m.my2, 3);
  EXPECT_EQ(m.mx2, 7);
}

TEST(TextConversion, WidthConversionsTakeTextsOfAnyLength) {
  const QString longFull = QString(3000, QChar(0xFF21));  // "Ａ" three thousand times
  Conv v;
  const Rmoziko& m = v.Run(longFull, 0);
  EXPECT_EQ(m.str, QString(3000, u'A'));
  EXPECT_NEAR(m.mx2, 3000, 1e-6);
  Conv w;
  EXPECT_EQ(w.Run(QString(2000, u'b'), 1).str, QString(2000, QChar(0xFF42)));
}

TEST(TextConversion, AnchorsDirectionAndSizeSuffix) {
  {  // Full to half width halves the length; anchored at the centre and at the end.
    Conv v;
    const Rmoziko& c = v.Run(U(u"ＡＢ"), 0, 0, 0, QString(), 1);
    EXPECT_NEAR(c.mx1, 1, kTol);
    EXPECT_NEAR(c.mx2, 3, kTol);
    Conv w;
    const Rmoziko& e = w.Run(U(u"ＡＢ"), 0, 0, 0, QString(), 2);
    EXPECT_NEAR(e.mx1, 2, kTol);
    EXPECT_NEAR(e.mx2, 4, kTol);
  }
  {  // Vertical writing is measured by the height from the start.
    Conv v;
    const Rmoziko& m = v.Run(QStringLiteral("ab"), 2, 0, 0, QString(), 2);
    EXPECT_EQ(m.y_t, 32);
    EXPECT_NEAR(m.mx1, 0, kTol);
    EXPECT_NEAR(m.mx2, 4, kTol);
    Conv w;
    EXPECT_EQ(w.Run(QStringLiteral("ab"), 3).y_t, 0);
  }
  {  // Fixed sizes: the suffix replaces an old one and the end follows the fixed width.
    Conv v;
    v.fix.Kmoziw = 40;
    v.fix.kmozih = 40;
    v.fix.kmoziaki = 0;
    const Rmoziko& m = v.Run(QStringLiteral("ab"), 5);
    EXPECT_EQ(m.str, QStringLiteral("ab##40/40/0/0/0/0"));
    EXPECT_NEAR(m.mx2, 4, kTol);
    Conv w;
    w.fix.kfutosa = 7;
    w.fix.Kfont = 2;
    EXPECT_EQ(w.Run(QStringLiteral("ab##10/10/0/0/0/0"), 6).str, QStringLiteral("ab##20/40/0/7/0/2"));
  }
}

TEST(TextConversion, ValueChanges) {
  struct Case {
    const char16_t* in;
    int32_t ketano, kiri;
    const char16_t* siki;
    int32_t mozi_han;
    const char16_t* out;
  };
  const Case cases[] = {
      {u"１２", 1, 0, u"a*2 #twice", 0, u"２４．０"},      // full width in, full width out
      {u"1,234.5", 1, 0, u"a", 0, u"1,234.5"},             // ',' removed, '.' the decimal point
      {u"2.29999", 1, 0, u"a", 0, u"2.3"},
      {u"1234567.5", 0, 0, u"", 5, u"1,234,567.500"},
      {u"1234567", 0, 0, u"", 5, u"1,234,567"},
      {u"１２３４", 0, 0, u"", 5, u"１２３４"},             // full-width start stays
      {u"1,234", 0, 0, u"", 6, u"1234"},
      {u"1234.56", 0, 0, u"", 7, u"1235"},
      {u"1,234.56", 0, 0, u"", 7, u"1,235"},
      {u"12", 0, 0, u" m #unit", 2, u"12m"},
      {u"12", 0, 0, u"No.", 3, u"No.12"},
      {u"12", 0, 0, u"(A)", 4, u"(12)"},                  // "a" found in either case
      {u"12", 0, 0, u"a)", 4, u"a)12"},                   // "a" first: no insertion point
      {u"12", 0, 0, u"X", 1, u"X"},
      {u"abc", 0, 0, u"X", 2, u"abcX"},                   // not a number: insertions still apply
      {u"abc", 0, 0, u"a*2", 0, u"abc"},                  // not a number: no formula
      {u"-99999999", 0, 0, u"a+1", 0, u"-99999999"},      // the no-number value
      {u"12##30/30/0/0/0/0", 0, 0, u"", 5, u"12##30/30/0/0/0/0"},  // no number by itself
  };
  for (const Case& c : cases) {
    Conv v;
    EXPECT_EQ(v.Run(U(c.in), 7, c.ketano, c.kiri, U(c.siki), 0, c.mozi_han).str, U(c.out))
        << U(c.in).toStdString() << " " << U(c.siki).toStdString() << " " << c.mozi_han;
  }
  // An empty formula or insertion changes nothing at all, points included.
  Conv v;
  Rdata d;
  d.ztyp = DrMozi;
  d.mx2 = 100;
  v.obj.Add(d, QStringLiteral("12"));
  v.obj.HankzenKeisan(7, 0, 0, QString(), 0, 1, v.fix);
  EXPECT_EQ(v.obj.KekaData[0].str, QStringLiteral("12"));
  EXPECT_EQ(v.obj.KekaData[0].mx2, 100);
}

TEST(TextConversion, RoundingAndFormatting) {
  struct Case {
    int32_t digits, kind;
    double x, rounded;
    const char* formatted;
  };
  const Case cases[] = {
      {1, 0, 2.29999, 2.3, "2.3"},     // the 0.01 guard
      {1, 0, 2.27, 2.2, "2.2"},
      {0, 0, -2.7, -2, "-2"},          // truncation toward zero
      {0, 1, 2.5, 3, "3"},
      {2, 1, 1.005, 1.0, "1.00"},      // 100.49999... + 0.5 stays below 101
      {0, 2, 2.5, 2, "2"},             // halves to even
      {0, 2, 3.5, 4, "4"},
      {1, 2, 0.25, 0.2, "0.2"},
      {5, 1, 1.23456, 1.235, "1.235"}, // above three decimals: three
      {0, 0, 1234567.9, 1234567, "1,234,567"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TStrSeiriobj::RoundDigits(c.digits, c.kind, c.x), c.rounded) << c.x;
    QString s;
    TStrSeiriobj::FormatRounded(c.digits, c.kind, c.x, s);
    EXPECT_EQ(s.toStdString(), c.formatted);
  }
  EXPECT_TRUE(TStrSeiriobj::IsHalfWidthStart(QStringLiteral("1２")));
  EXPECT_FALSE(TStrSeiriobj::IsHalfWidthStart(U(u"１2")));
  EXPECT_FALSE(TStrSeiriobj::IsHalfWidthStart(U(u"\U0001F600")));
  EXPECT_TRUE(TStrSeiriobj::IsHalfWidthStart(QString()));
}

}  // namespace
}  // namespace kelvo
