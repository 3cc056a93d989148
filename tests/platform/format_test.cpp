// Number formatting and parsing that files, INI values and displays depend on: "%g" with 15
// significant digits, "%f" with halves away from zero, the printf-like subset, Trim and parsing.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace kelvo {
namespace {

// Pins the text that numbers turn into and the numbers that text turns into, mostly by tables of
// input and expected result run in a loop. SCOPED_TRACE names the row, and EXPECT lets the
// remaining rows run after a failure. Formatting cases cover rounding, width and the exponent
// form; parsing cases also check that a refused text leaves the caller's variable alone. One test
// changes the process-wide numeric locale and has to put it back.
struct GCase {
  double v;
  const char* text;
};

TEST(FormatG, GeneralFormTable) {
  // Fixed form holds for decimal exponents from -4 to 14: 0.0001 stays as it is while 0.00001
  // becomes 1E-5, and 1e15 already needs the exponent. Trailing zeros are dropped, the exponent
  // has no plus sign or padding, and minus zero loses its sign.
  const GCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {4.3, "4.3"},
      {1188.0, "1188"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},  // rounds up into the exponent form
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.00012345, "0.00012345"},
      {1.5e-6, "1.5E-6"},
      {-2.5e20, "-2.5E20"},
      {2.5e20, "2.5E20"},
      {0.1 + 0.2, "0.3"},
      {100.0, "100"},
      {-12.75, "-12.75"},
      {1e100, "1E100"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "4.94065645841247E-324"},
      {1234567.891, "1234567.891"},
      // A tie at the 16th digit on the exact value rounds away from zero.
      {1000000000000000.5 - 0.5 + 5.0, "1.00000000000001E15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatG(c.v), QString::fromLatin1(c.text));
  }
}

TEST(FormatG, NonFiniteAndPrecision) {
  EXPECT_EQ(FormatG(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatG(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatG(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatG(3.14159, 3), "3.14");
  EXPECT_EQ(FormatG(1234.0, 3), "1.23E3");
  EXPECT_EQ(FormatG(0.125, 2), "0.13");  // exact tie, away from zero
}

struct FCase {
  double v;
  int decimals;
  // A minimum, padded on the left with blanks: 12.0 with one decimal and width 6 gives two blanks
  // and four characters. 0 asks for no padding.
  int width;
  const char* text;
};

TEST(FormatF, HalvesAwayFromZeroOnTheExactValue) {
  const FCase cases[] = {
      {0.5, 0, 0, "1"},
      {1.5, 0, 0, "2"},
      {2.5, 0, 1, "3"},
      {-2.5, 0, 0, "-3"},
      {-0.5, 0, 0, "-1"},
      {0.125, 2, 0, "0.13"},
      {-0.125, 2, 0, "-0.13"},
      {2.675, 2, 0, "2.67"},  // 2.67499999999999982236431605997495353221893310546875
      {1.005, 2, 0, "1.00"},  // 1.00499999999999989341858963598497211933135986328125
      {0.3, 2, 2, "0.30"},
      {3.14159, 2, 2, "3.14"},
      {9.995, 2, 0, "9.99"},  // just below the half
      {9.9951, 2, 0, "10.00"},
      {999.5, 0, 0, "1000"},
      {-0.001, 2, 0, "0.00"},  // no "-0.00"
      {12.0, 1, 6, "  12.0"},
      {12.0, 3, 3, "12.000"},  // wider than the width: written whole
      {0.0, 0, 0, "0"},
      {1e20, 1, 0, "100000000000000000000.0"},
      {0.1, 20, 0, "0.10000000000000000555"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatF(c.v, c.decimals, c.width), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(FormatF(std::numeric_limits<double>::quiet_NaN(), 2), "NAN");
}

TEST(Format, PrintfSubsetTable) {
  struct Case {
    const char* format;
    // The backing array lives as long as the table only because Case is an aggregate initialised
    // in place; a constructor, or a copy outliving the table, would leave this list dangling.
    std::initializer_list<FormatArg> args;
    const char* text;
  };
  // %*d takes its width from the argument list, so 4 and 7 give 7 in a field of four. An unknown
  // conversion such as %q is copied and uses no argument, which leaves the 1 for the following %d.
  // A precision on %e counts significant digits, not decimals: %6.3e turns 12345.6 into 1.23E+004.
  // %f without a precision prints two decimals, and %X and %u show -1 as a 32-bit value.
  const Case cases[] = {
      {"%3d", {int64_t(0)}, "  0"},
      {"%3d", {int64_t(70)}, " 70"},
      {"%3d", {int64_t(100)}, "100"},
      {"%2d", {int64_t(8)}, " 8"},
      {"%d", {int64_t(-42)}, "-42"},
      {"%d-%d", {int64_t(3), int64_t(12)}, "3-12"},
      {"%-4d|", {int64_t(5)}, "5   |"},
      {"%05d", {int64_t(-42)}, "-0042"},
      {"%.3d", {int64_t(7)}, "007"},
      {"%s", {QString("abc")}, "abc"},
      {"%-6s|", {QString("ab")}, "ab    |"},
      {"%6s|", {QString("ab")}, "    ab|"},
      {"%-S", {QString("ab")}, "ab"},
      {"%.2s", {QString("abcdef")}, "ab"},
      {"%g", {1188.0}, "1188"},
      {"%g,%g", {4.3, -0.5}, "4.3,-0.5"},
      {"%-8g|", {1.5}, "1.5     |"},
      {"%.10g", {1.0 / 3.0}, "0.3333333333"},
      {"%f", {2.0}, "2.00"},
      {"%1.0f", {2.5}, "3"},
      {"%2.2f", {0.125}, "0.13"},
      {"%6.2f", {-3.14159}, " -3.14"},
      {"%-10.2f|", {1.0}, "1.00      |"},
      {"[%2.3f]", {1.0}, "[1.000]"},
      {"%6.3e", {12345.6}, "1.23E+004"},
      {"%-6.2e|", {12345.6}, "1.2E+004|"},
      {"%e", {-0.00125}, "-1.25000000000000E-003"},
      {"%1.0n", {1234567.5}, "1,234,568"},
      {"%.2n", {-1234.5}, "-1,234.50"},
      {"%.0n", {999.0}, "999"},
      {"lg%x", {int64_t(11)}, "lgB"},
      {"%X", {int64_t(-1)}, "FFFFFFFF"},
      {"%u", {int64_t(-1)}, "4294967295"},
      {"100%%", {}, "100%"},
      {"%*d", {int64_t(4), int64_t(7)}, "   7"},
      // A missing or mismatched argument gives an empty field.
      {"%d-%d", {int64_t(3)}, "3-"},
      {"%d|", {QString("x")}, "|"},
      {"%s|", {int64_t(1)}, "|"},
      {"%3s|", {}, "   |"},
      {"%g", {int64_t(2)}, "2"},  // an integer argument may feed a real conversion
      {"%q%d", {int64_t(1)}, "%q1"},
      {"abc%", {}, "abc%"},
      {"%-", {}, "%-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.text));
  }
}

TEST(Format, DecimalPointIgnoresTheCLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the query returned.
  std::string saved = previous ? previous : "C";
  // German writes a decimal comma, which C library conversions would follow; a failed call leaves
  // the locale unchanged, so skipping here needs no restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale here";
  EXPECT_EQ(FormatG(4.3), "4.3");
  EXPECT_EQ(FormatF(0.125, 2), "0.13");
  double v = 0;
  EXPECT_TRUE(TryStrToFloat("4.5", v));
  EXPECT_EQ(v, 4.5);
  // The locale belongs to the whole process, so the checks above are EXPECT, not ASSERT: a failed
  // ASSERT would return before this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Trim, RemovesControlsAndSpacesOnlyKeepsIdeographicSpace) {
  const QString ideo = QString(QChar(0x3000));
  EXPECT_EQ(Trim(QString::fromUtf8(" \t\r\n abc \x01\x1f")), "abc");
  EXPECT_EQ(Trim(ideo + "abc" + ideo), ideo + "abc" + ideo);
  // QString::trimmed() would strip the no-break space and the ideographic space, so it cannot
  // stand in for Trim.
  EXPECT_EQ(Trim(QString(QChar(0x00A0)) + "x"), QString(QChar(0x00A0)) + "x");
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(StrToFloat, AcceptsDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Out-of-range input is treated by direction: 1e-400 underflows to 0 and is accepted, 1e400
  // overflows and is refused. Blanks may surround a number but not split it.
  const Case cases[] = {
      {"4.3", true, 4.3},       {" -12.5 ", true, -12.5}, {"+7", true, 7.0},
      {".5", true, 0.5},        {"5.", true, 5.0},        {"1E-5", true, 1e-5},
      {"2.5e20", true, 2.5e20}, {"1e-400", true, 0.0},    {"0", true, 0.0},
      {"1e400", false, 0},      {"", false, 0},           {" ", false, 0},
      {"4,3", false, 0},        {"1.2.3", false, 0},      {"abc", false, 0},
      {"1e", false, 0},         {"nan", false, 0},        {"inf", false, 0},
      {"0x10", false, 0},       {"--1", false, 0},        {"1 2", false, 0},
      {".", false, 0},          {"-", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -99;
    EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v), c.ok);
    EXPECT_EQ(v, c.ok ? c.value : -99.0);
  }
  EXPECT_EQ(StrToFloatDef("x", 9.5), 9.5);
  EXPECT_EQ(StrToFloatDef("1188", 9.5), 1188.0);
  // Full-width digits are not numbers here.
  EXPECT_EQ(StrToFloatDef(QString::fromUtf8("１２"), -1), -1);
}

TEST(StrToInt, AcceptsDecimalIntegersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // The largest 64-bit value parses and the next one is refused instead of wrapping round.
  const Case cases[] = {
      {"42", true, 42},     {" -7 ", true, -7},   {"+3", true, 3},
      {"9223372036854775807", true, INT64_MAX},   {"9223372036854775808", false, 0},
      {"1.5", false, 0},    {"", false, 0},       {"+-1", false, 0},
      {"-", false, 0},      {"12a", false, 0},    {"0x1F", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t v = -99;
    EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.ok);
    EXPECT_EQ(v, c.ok ? c.value : -99);
  }
  EXPECT_EQ(StrToIntDef("x", 5), 5);
}

}  // namespace
}  // namespace kelvo
