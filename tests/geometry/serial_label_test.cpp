// Serial label stepping: numbers and leading numbers counted, letters held or wrapped, the
// eighteen sequences as cycles, and the width of the stepped result.
#include "geometry/serial_label.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct StepCase {
  const char16_t* in;
  bool up;
  const char16_t* out;
};

QString Q(const char16_t* s) { return QString::fromUtf16(s); }

TEST(SerialLabel, StepSerialTextNumbersAndLetters) {
  const StepCase cases[] = {
      {u"12", true, u"13"},        {u"０９", true, u"１０"},   {u"-5", true, u"0"},
      {u"0", false, u"0"},         {u"12A", true, u"13A"},     {u"１２Ａ", true, u"１３Ａ"},
      {u"9B", true, u"10B"},       {u"A1", true, u"B1"},       {u"Z9", true, u"Z9"},
      {u"A", false, u"A"},         {u"z", true, u"z"},         {u"Ａ", true, u"Ｂ"},
      {u"#1", true, u"#1"},        {u"#1", false, u"#1"},      {u"", true, u""},
      {u"b", false, u"a"},         {u"12", false, u"11"},      {u"+7", true, u"8"},
      // -10000 does not count as a number: its first character is not stepped either.
      {u"-10000", true, u"-10000"},
      // Eleven digits do not read as a 32-bit number and are returned unchanged.
      {u"99999999999", true, u"99999999999"},
      // A leading run too long for 32 bits leaves the whole label unchanged.
      {u"99999999999A", true, u"99999999999A"},
      // The largest 32-bit values still count, without overflow.
      {u"2147483647", true, u"2147483648"},
      {u"2147483647B", true, u"2147483648B"},
      {u"-2147483648", false, u"0"},
      {u"あい", true, u"いい"},     {u"北1", true, u"東1"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(Q(c.in).toStdString());
    QString r = u"junk"_qs;
    StepSerialText(Q(c.in), c.up, r);
    EXPECT_EQ(r, Q(c.out));
  }
}

TEST(SerialLabel, SequencesAreCycles) {
  const StepCase cases[] = {
      {u"あ", false, u"ん"}, {u"ん", true, u"あ"}, {u"⑳", true, u"①"}, {u"Ⅷ", true, u"Ⅸ"},
      {u"Ⅹ", true, u"ⅰ"},   {u"ⅹ", true, u"Ⅰ"},   {u"Ο", true, u"Π"},   {u"σ", true, u"τ"},
      {u"Ψ", true, u"Α"},   {u"北", true, u"東"},  {u"平", false, u"断"}, {u"ｦ", true, u"ﾝ"},
      {u"ア", false, u"ン"}, {u"改", true, u"下"}, {u"≠", true, u"＋"},  {u"帖", true, u"㎡"},
      {u"⇔", true, u"→"},   {u"▲", true, u"▽"},   {u"◆", true, u"□"},   {u"∴", true, u"○"},
      {u">", true, u"<"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(Q(c.in).toStdString());
    QString r;
    StepSerialText(Q(c.in), c.up, r);
    EXPECT_EQ(r, Q(c.out));
  }
  // Each sequence returns to its start after as many steps as it has entries.
  const struct {
    const char16_t* first;
    int length;
  } cycles[] = {{u"あ", 46}, {u"ア", 46}, {u"ｱ", 46}, {u"①", 20}, {u"下", 14}, {u"Ⅰ", 20},
                {u"Α", 23}, {u"α", 23}, {u"→", 6},  {u"▽", 4},  {u"□", 4},  {u"○", 5},
                {u"＋", 10}, {u"㎡", 3}, {u"東", 4},  {u"平", 3},  {u"0", 11}, {u"０", 11}};
  for (const auto& c : cycles) {
    SCOPED_TRACE(Q(c.first).toStdString());
    QString s = Q(c.first);
    for (int i = 0; i < c.length; ++i) {
      ASSERT_TRUE(StepInSequences(s, true));
      if (i + 1 < c.length) {
        EXPECT_NE(s, Q(c.first));
      }
    }
    EXPECT_EQ(s, Q(c.first));
  }
  QString s = u"Ω"_qs;
  EXPECT_FALSE(StepInSequences(s, true));
  EXPECT_EQ(s, u"Ω"_qs);
}

TEST(SerialLabel, StepLastCharVariants) {
  const struct {
    const char16_t* in;
    bool up;
    const char16_t* out1;
    const char16_t* out2;
  } cases[] = {
      {u"No9", true, u"No10", u"No0"},   {u"No0", false, u"No10", u"No9"},
      {u"No１", true, u"No２", u"No２"}, {u"No９", true, u"No１０", u"No０"},
      {u"XZ", true, u"XA", u"XA"},       {u"xa", false, u"xz", u"xz"},
      {u"壁Ｂ", false, u"壁Ａ", u"壁Ａ"}, {u"壁Ａ", false, u"壁Ｚ", u"壁Ｚ"},
      {u"図①", true, u"図②", u"図②"},   {u"a#", true, u"a#", u"a#"},
      {u"", true, u"", u""},             {u"あ", true, u"い", u"い"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Q(c.in).toStdString());
    QString r1 = u"junk"_qs, r2 = u"junk"_qs;
    StepLastChar(Q(c.in), c.up, r1);
    StepLastChar2(Q(c.in), c.up, r2);
    EXPECT_EQ(r1, Q(c.out1));
    EXPECT_EQ(r2, Q(c.out2));
  }
}

TEST(SerialLabel, WidthRoutines) {
  EXPECT_TRUE(IsWideFirstChar(u"あa"_qs, u"あa"_qs));
  EXPECT_FALSE(IsWideFirstChar(u"aあ"_qs, u"aあ"_qs));
  EXPECT_FALSE(IsWideFirstChar(QString(), QString()));
  EXPECT_TRUE(IsWideFirstChar(u"①"_qs, QString()));  // Ambiguous counts as wide
  // A surrogate pair's high half counts as wide only with a guard.
  const QString pair = QString::fromUcs4(U"𠀋x");
  EXPECT_TRUE(IsWideFirstChar(pair, pair));
  const QString emoji = QString::fromUcs4(U"\U0001D400");  // mathematical bold A: not wide
  EXPECT_TRUE(IsWideFirstChar(emoji, emoji));
  EXPECT_FALSE(IsWideFirstChar(emoji, QString()));
  QString r;
  ToHalfWidth(u"ＡＢＣ１２３"_qs, r);
  EXPECT_EQ(r, u"ABC123"_qs);
}

}  // namespace
}  // namespace kelvo
