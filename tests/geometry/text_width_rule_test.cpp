// The per-character text width rule: full-width, ambiguous, half-width and characters outside the
// Basic Multilingual Plane, with the spacing left out after the last character.
#include "geometry/text_width_rule.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(CharacterRuleWidth, CountsWholeCharactersByTheirWidthClass) {
  Rmoziretu2 style;
  style.Haba = 30;   // 3 mm full, 1.5 mm half
  style.Pitch = 10;  // 1 mm full spacing, 0.5 mm half
  const struct {
    const char16_t* text;
    double width;
  } cases[] = {
      {u"", 0},
      {u"a", 1.5},
      {u"ab", 1.5 + 0.5 + 1.5},
      {u"あ", 3},
      {u"あa", 3 + 1 + 1.5},
      {u"\u00B1", 3},              // ambiguous counts full
      {u"ｱ", 1.5},                 // half-width katakana
      {u"\U0001F600", 3},          // outside the BMP: one full character, not two units
      {u"\U0001F600a", 3 + 1 + 1.5},
      {u"\U00020B9F\U00020B9F", 3 + 1 + 3},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CharacterRuleWidth(QString::fromUtf16(c.text), style), c.width)
        << QString::fromUtf16(c.text).toStdString();
}

TEST(CharacterRuleWidth, ALoneSurrogateCountsHalf) {
  Rmoziretu2 style;
  style.Haba = 20;
  style.Pitch = 0;
  EXPECT_DOUBLE_EQ(CharacterRuleWidth(QString(QChar(0xD800)), style), 1);
}

}  // namespace
}  // namespace kelvo
