// Label preparation: date codes on a fixed clock, size-code marks and the spread of dotted labels.
#include "shapes/label_text.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvo {
namespace {

TEST(LabelText, DateCodesAreWholeTexts) {
  const FixedTextClock january(QDateTime(QDate(2026, 1, 5), QTime(9, 30)));
  const struct {
    const char16_t* in;
    const char16_t* out;
    bool replaced;
  } rows[] = {
      {u"$y", u"26", true},  {u"$Y", u"8", true},    {u"$m", u"1", true},    {u"$d", u"5", true},
      {u"$H", u"9", true},   {u"$h", u"9", true},    {u"&m", u" 1", true},   {u"%m", u" 1", true},
      {u"&Y", u" 8", true},  {u"%y", u"26", true},   {u"&d", u" 5", true},   {u"%h", u" 9", true},
      {u"Y$", u"Y$", false}, {u"date $Y", u"date $Y", false}, {u"$M", u"$M", false}, {u"$F", u"$F", false},
      {u"$", u"$", false},
  };
  for (const auto& r : rows) {
    QString text = QString::fromUtf16(r.in);
    EXPECT_EQ(ExpandDateCode(text, january), r.replaced) << text.toStdString();
    EXPECT_EQ(text, QString::fromUtf16(r.out));
  }
  // A date code ends the preparation and keeps the caller's count: "&m" draws a blank and "1".
  QString text = QStringLiteral("&m");
  std::array<int32_t, 21> kinds{}, positions{};
  double fp = 1, hp = 0.5;
  int32_t count = 2;
  EXPECT_TRUE(PrepareLabelText(text, fp, hp, 20, kinds, positions, count, 1, 2, january));
  EXPECT_EQ(text, QStringLiteral(" 1"));
  EXPECT_EQ(count, 2);
}

TEST(LabelText, SizeCodesBecomeMarks) {
  const struct {
    const char16_t* in;
    const char16_t* out;
    std::array<int32_t, 2> kinds, positions;
  } rows[] = {
      {u"H^d2O", u"H2O", {2, 0}, {2, 0}},
      {u"m^u2", u"m2", {1, 0}, {2, 0}},
      {u"^u", u"", {1, 0}, {1, 0}},
      {u"^ua^db", u"ab", {1, 2}, {1, 2}},
  };
  for (const auto& r : rows) {
    QString text = QString::fromUtf16(r.in);
    std::array<int32_t, 21> kinds{}, positions{};
    EXPECT_TRUE(ExtractMarkCodes(text, positions, 20, kinds));
    EXPECT_EQ(text, QString::fromUtf16(r.out));
    EXPECT_EQ(kinds[0], r.kinds[0]);
    EXPECT_EQ(kinds[1], r.kinds[1]);
    EXPECT_EQ(positions[0], r.positions[0]);
    EXPECT_EQ(positions[1], r.positions[1]);
  }
  QString plain = QStringLiteral("a^b");
  std::array<int32_t, 21> kinds{}, positions{};
  EXPECT_FALSE(ExtractMarkCodes(plain, positions, 20, kinds));
  // Codes beyond the capacity are taken out without a mark.
  QString many;
  for (int i = 0; i < 25; ++i) many += QStringLiteral("^ux");
  EXPECT_TRUE(ExtractMarkCodes(many, positions, 20, kinds));
  EXPECT_EQ(many, QString(25, QChar('x')));
  EXPECT_EQ(positions[19], 20);
  EXPECT_EQ(positions[20], 0);
  EXPECT_EQ(kinds[20], 0);
}

TEST(LabelText, DottedLabelsSpreadOverTheirWidth) {
  const double fw = 3, hw = 1.5, fp0 = 0.4, hp0 = 0.2;
  struct Row {
    const char16_t* in;
    const char16_t* out;
    bool spread;
    double fp;  // expected after the call
  };
  const Row rows[] = {
      // Two full-width characters and "・": the second ends where the dot ended.
      {u"\u5c71\u5ddd\u30fb", u"\u5c71\u5ddd", true, fw + 2 * fp0},
      // "･･" at the end: not spread, drawn with its dots.
      {u"\u5c71\u5ddd\uff65\uff65", u"\u5c71\u5ddd\uff65\uff65", false, fp0},
      // One full-width character and "・": nothing to spread.
      {u"\u5c71\u30fb", u"\u5c71\u30fb", false, fp0},
      // Half, full, full, "･": the second pair of formulas, as the last character removed is "･".
      {u"a\u5c71\u5ddd\uff65", u"a\u5c71\u5ddd", true, 0},
      {u"\u5c71\u5ddd", u"\u5c71\u5ddd", false, fp0},
  };
  for (const Row& r : rows) {
    QString text = QString::fromUtf16(r.in);
    const QString before = text;
    std::array<int32_t, 21> kinds{}, positions{};
    double fp = fp0, hp = hp0;
    int32_t count = static_cast<int32_t>(text.size());
    EXPECT_EQ(PrepareLabelText(text, fp, hp, 20, kinds, positions, count, hw, fw), r.spread) << before.toStdString();
    EXPECT_EQ(text, QString::fromUtf16(r.out));
    EXPECT_EQ(count, before.size());
    if (r.spread) {
      // The remaining characters with the new spacings end exactly where the dotted text ended.
      double natural = 0, spread = 0;
      for (qsizetype i = 0; i < before.size(); ++i) {
        const bool full = LabelUnitFullWidth(before[i]);
        natural += (full ? fw : hw) + (i + 1 < before.size() ? (full ? fp0 : hp0) : 0);
      }
      for (qsizetype i = 0; i < text.size(); ++i) {
        const bool full = LabelUnitFullWidth(text[i]);
        spread += (full ? fw : hw) + (i + 1 < text.size() ? (full ? fp : hp) : 0);
      }
      EXPECT_NEAR(hp, fp / 2, 1e-12);
      if (r.fp > 0) {
        EXPECT_NEAR(fp, r.fp, 1e-12);
        EXPECT_NEAR(spread, natural, 1e-12);
      } else {
        // The second pair leaves the room of one half spacing after the last character.
        EXPECT_NEAR(spread + hp, natural, 1e-12);
      }
    } else {
      EXPECT_EQ(fp, fp0);
    }
  }
}

}  // namespace
}  // namespace kelvo
