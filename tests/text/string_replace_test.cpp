// The string replacement rules as a table: case and width, the whole-text rule, empty strings,
// texts without a match and the size suffix.
#include "text/string_replace.h"

#include "../support/qstring_print.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Case {
  const char16_t* text;
  const char16_t* before;
  const char16_t* after;
  bool caseSensitive, widthSensitive, wholeText;
  const char16_t* want;  // nullptr: the text does not change
};

TEST(StringReplace, RulesAsATable) {
  const Case cases[] = {
      // Width not told apart: the matched text comes back in full width, compared without case.
      {u"a1", u"Ａ", u"B", false, false, false, u"B１"},
      {u"Ａ1", u"Ａ", u"B", false, false, false, u"B１"},
      // ... and a text without a match stays as it was, half width included.
      {u"ABC123", u"Ｚ", u"B", false, false, false, nullptr},
      {u"ABC123", u"X", u"Y", false, false, false, nullptr},
      // Width told apart: only the full-width text matches.
      {u"a1", u"Ａ", u"B", false, true, false, nullptr},
      {u"Ａ1", u"Ａ", u"B", false, true, false, u"B1"},
      // Case told apart.
      {u"a1", u"A", u"B", true, true, false, nullptr},
      {u"a1", u"A", u"B", false, true, false, u"B1"},
      {u"Ａ1", u"ａ", u"B", true, false, false, nullptr},
      // Every occurrence.
      {u"abab", u"ab", u"x", true, true, false, u"xx"},
      // Whole texts only: the length of the text decides.
      {u"AB", u"AB", u"X", false, true, true, u"X"},
      {u"XAB", u"AB", u"X", false, true, true, nullptr},
      {u"A", u"A", u"BB", false, true, true, u"BB"},
      {u"CD", u"AB", u"X", false, true, true, nullptr},
      {u"ab", u"AB", u"X", true, true, true, nullptr},
      // Empty strings do nothing: a replacement never deletes.
      {u"AB", u"", u"X", false, true, false, nullptr},
      {u"AB", u"AB", u"", false, true, false, nullptr},
      {u"", u"AB", u"X", false, true, false, nullptr},
      // The size suffix stays out of the match, the conversion and the length.
      {u"ab##0/60/0/0/0/0", u"0", u"9", false, true, false, nullptr},
      {u"a0##0/60/0/0/0/0", u"0", u"9", false, false, false, u"ａ9##0/60/0/0/0/0"},
      {u"ab##0/60/0/0/0/0", u"ab", u"X", false, true, true, u"X##0/60/0/0/0/0"},
      // A "##" that overrides nothing is part of the text.
      {u"a##b", u"#", u"-", false, true, false, u"a--b"},
  };
  for (const Case& c : cases) {
    const auto got = ReplacedString(QString::fromUtf16(c.text), QString::fromUtf16(c.before),
                                    QString::fromUtf16(c.after), {c.caseSensitive, c.widthSensitive, c.wholeText});
    const QString label = QString::fromUtf16(c.text) + u'|' + QString::fromUtf16(c.before);
    if (c.want) {
      ASSERT_TRUE(got.has_value()) << label.toStdString();
      EXPECT_EQ(*got, QString::fromUtf16(c.want)) << label.toStdString();
    } else {
      EXPECT_FALSE(got.has_value()) << label.toStdString() << " -> " << got.value_or(QString()).toStdString();
    }
  }
}

TEST(StringReplace, SizeSuffixOnlyWhereItOverridesSomething) {
  EXPECT_EQ(SizeSuffixAt(QStringLiteral("abc##0/60/0/0/0/0")), 3);
  EXPECT_EQ(SizeSuffixAt(QStringLiteral("abc##0/0/0/0/0/0")), -1);
  EXPECT_EQ(SizeSuffixAt(QStringLiteral("a##5")), -1);  // too short to carry one
  EXPECT_EQ(SizeSuffixAt(QString()), -1);
}

}  // namespace
}  // namespace kelvo
