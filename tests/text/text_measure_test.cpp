// End points of texts, the per-text override suffix, and the agreement of measurement and layout.
#include "text/text_measure.h"

#include "text_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

namespace kelvo {
namespace {

using test::Frame;
using test::Style;

// L is the expected length along the text and Mozid the extent across it, in millimetres, while
// the style holds tenths. Vertical text exchanges the two: height 40 gives 2.0 for each half cell
// along, and width 30 gives the 3.0 across.
struct MeasureCase {
  const char* name;
  QString text;
  Rmoziretu2 style;
  int32_t y_t;
  double angle;
  double L;
  double Mozid;
};

TEST(MoziMeasure, EndPointsFromStyleOverrideAndCodes) {
  const Rmoziretu2 s = Style(30, 40, 5);  // half width 1.5, half spacing 0.25
  // The sums follow one pattern: all half cells, code characters included, with the spacings
  // between them, then a correction for each kind of code. "m^u2" has 4 cells, 4 * 1.5 + 3 * 0.25
  // = 6.75, and the code takes back 2 widths and returns one half spacing, which leaves 4.0. Two
  // codes of the same kind still return only one spacing.
  const MeasureCase cases[] = {
      {"three half-width letters", "abc", s, 0, 0, 5.0, 4.0},
      {"the same at 90 degrees", "abc", s, 0, 90, 5.0, 4.0},
      {"the same at 30 degrees", "abc", s, 0, 30, 5.0, 4.0},
      {"vertical: the height runs along the text", "abc", s, kMoziTate, 0, 3 * 2.0 + 2 * 0.25, 3.0},
      {"full-width characters", QString::fromUtf8("あい"), s, 0, 0, 3 + 0.5 + 3, 4.0},
      {"override width, style spacing", "abcd##60/40/0/0/0/0", s, 0, 0, 4 * 3.0 + 3 * 0.25, 4.0},
      {"override height of vertical text runs along it", "abcd##0/50/0/0/0/0", s, kMoziTate, 0,
       4 * 2.5 + 3 * 0.25, 3.0},
      {"one-character base text counts with a blank", "a##60/0/0/0/0/0", s, 0, 0, 2 * 3.0 + 0.25, 4.0},
      {"seven units are measured whole", "ab##1/2", s, 0, 0, 7 * 1.5 + 6 * 0.25, 4.0},
      {"all-zero fields are no override", "ab##0/0/0/0/0/0", s, 0, 0, 15 * 1.5 + 14 * 0.25, 4.0},
      {"override values are truncated to tenths", "abcd##60.9/40/2.7/0/0/0", s, 0, 0, 4 * 3.0 + 3 * 0.1, 4.0},
      {"compression code at the end", "abcd^3", s, 0, 0, 6 * 1.5 + 5 * 0.25 - 5 * 1.5 + 0.25, 4.0},
      {"^1 inside decides: no compression correction", "a^1bcd^3", s, 0, 0, 8 * 1.5 + 7 * 0.25, 4.0},
      {"raised code", "m^u2", s, 0, 0, 4 * 1.5 + 3 * 0.25 - 2 * 1.5 + 0.25, 4.0},
      {"a code formed by removing one", "a^^uu2", s, 0, 0, 6 * 1.5 + 5 * 0.25 - 4 * 1.5 + 0.25, 4.0},
      {"two lowered codes", "H^d2O^d2", s, 0, 0, 8 * 1.5 + 7 * 0.25 - 4 * 1.5 + 0.25, 4.0},
      {"over codes", "a^Bb^bc", s, 0, 0, 7 * 1.5 + 6 * 0.25 - 3 * 1.5 + 0.25 - 3 * 1.5 + 0.25, 4.0},
      {"centring code at the start", "^cab", s, 0, 0, 4 * 1.5 + 3 * 0.25 + 0.25, 4.0},
      {"centring code elsewhere counts as text", "a^cb", s, 0, 0, 4 * 1.5 + 3 * 0.25, 4.0},
      {"inside code counts as text", "a^ob", s, 0, 0, 4 * 1.5 + 3 * 0.25, 4.0},
      {"trailing dots keep their length", QString::fromUtf8("ab・・"), s, 0, 0, 1.5 + 0.25 + 1.5 + 0.25 + 3 + 0.5 + 3,
       4.0},
      {"empty text", "", s, 0, 30, 0.0, 4.0},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMoziViewobj view;
    const MoziMeasureResult r = MoziMeasure(view, c.text, c.style, c.y_t, 10, 20, c.angle);
    EXPECT_NEAR(r.L, c.L, 1e-9);
    EXPECT_NEAR(r.Mozid, c.Mozid, 1e-12);
    // The end point lies on the line through the insertion point, so the expected lift is 0 and
    // only the length is rotated.
    const Frame f{10, 20, c.angle};
    EXPECT_NEAR(r.mx2, f.X(c.L, 0), 1e-9);
    EXPECT_NEAR(r.my2, f.Y(c.L, 0), 1e-9);
  }
}

// Angles that amount to zero must give the end point by plain addition. The sine of 360 degrees in
// floating point is not quite 0, and 0.0000005 degrees would shift my2 by about 4e-8, so either
// would break these exact comparisons if it went through the rotation.
TEST(MoziMeasure, AxisAngleZeroIsExact) {
  TMoziViewobj view;
  for (const double angle : {0.0, 360.0, 0.0000005}) {
    const MoziMeasureResult r = MoziMeasure(view, "abc", Style(30, 40, 5), 0, 0.1, 0.2, angle);
    EXPECT_EQ(r.mx2, 0.1 + r.L);
    EXPECT_EQ(r.my2, 0.2);
  }
}

// The sizes w, h and aki are what the view holds after parsing: the field where it is greater than
// zero, otherwise the value of the style, in tenths of a millimetre.
struct SuffixCase {
  const char* name;
  QString text;
  bool found;
  QString base;
  double w, h, aki;
  uint8_t futosa, italic, font;
};

// A suffix counts as an override as soon as one field is usable. The weight is cut to a byte
// before that test, so 258 gives 2 and overrides, while 256 gives 0 and does not.
TEST(MoziOverride, SuffixFields) {
  const Rmoziretu2 s = Style(30, 40, 5);
  const SuffixCase cases[] = {
      {"six fields", "abcd##60/40/7/5/1/3", true, "abcd", 60, 40, 7, 5, 1, 3},
      {"blanks and control characters trimmed", "abcd## 60 /\t40/ 7 / 5/1 /3 ", true, "abcd", 60, 40, 7, 5, 1, 3},
      {"five fields: font 0", "abcd##60/40/7/5/1", true, "abcd", 60, 40, 7, 5, 1, 0},
      {"fields beyond six ignored", "abcd##60/40/7/5/1/3/9/9", true, "abcd", 60, 40, 7, 5, 1, 3},
      {"only width: the rest from the style", "abcd##60", true, "abcd", 60, 40, 5, 0, 0, 0},
      {"a field that is no number counts 0", "abcd##x/41/y/z/0/0", true, "abcd", 30, 41, 5, 0, 0, 0},
      {"decimal point", "abcd##60.5/40.25/0/0/0/0", true, "abcd", 60.5, 40.25, 5, 0, 0, 0},
      {"weight takes its low byte", "abcd##0/0/0/258/0/0", true, "abcd", 30, 40, 5, 2, 0, 0},
      {"low byte 0 is no override", "abcd##0/0/0/256/0/0", false, "abcd", 30, 40, 5, 0, 0, 0},
      {"negative sizes are not used", "abcd##-60/-40/-7/0/0/0", false, "abcd", 30, 40, 5, 0, 0, 0},
      {"italic alone is an override", "abcd##0/0/0/0/1/0", true, "abcd", 30, 40, 5, 0, 1, 0},
      {"the first ## splits", "a##b##60/0/0/0/0/0", false, "a ", 30, 40, 5, 0, 0, 0},
      {"seven units", "ab##1/2", false, "ab##1/2", 0, 0, 0, 0, 0, 0},
      {"no mark", "abcdefgh/1/2", false, "abcdefgh/1/2", 0, 0, 0, 0, 0, 0},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMoziViewobj view;
    EXPECT_EQ(view.wh_check(c.text, s), c.found);
    EXPECT_EQ(view.FMoziwhKobetu, c.found);
    // The base is checked even where no override is found, because the text is split at the first
    // mark before the fields are judged: "a##b##60/0/0/0/0/0" yields "a " although its first
    // field, "b##60", is no number.
    EXPECT_EQ(view.FHenMozi, c.base);
    // Without a mark, or with at most 7 units, there are no fields to read; the zeros in those
    // rows are only fillers.
    if (!c.text.contains("##") || c.text.size() <= 7) continue;
    EXPECT_EQ(view.FMoziw, c.w);
    EXPECT_EQ(view.FMozih, c.h);
    EXPECT_EQ(view.FMoziAki, c.aki);
    EXPECT_EQ(view.FMfutosa, c.futosa);
    EXPECT_EQ(view.FMitalic, c.italic);
    EXPECT_EQ(view.FMfont, c.font);
  }
}

TEST(MoziOverride, OneCharacterBaseAndEmptyText) {
  TMoziViewobj view;
  ASSERT_TRUE(view.wh_check("a##60/40/0/0/0/0", Style(30, 40, 5)));
  // The count is that of the base as written, 1, although the stored string has become two units
  // long with the added blank.
  EXPECT_EQ(view.HenMozikazu, 1);
  EXPECT_EQ(view.FHenMozi, "a ");
  // A surrogate pair is two units: no blank is added.
  const QString pair = QString::fromUcs4(U"\U0001F600");
  ASSERT_TRUE(view.wh_check(pair + "##60/40/0/0/0/0", Style(30, 40, 5)));
  EXPECT_EQ(view.HenMozikazu, 2);
  EXPECT_EQ(view.FHenMozi, pair);
  // An empty string clears the flag and leaves the rest.
  EXPECT_FALSE(view.wh_check("", Style(30, 40, 5)));
  EXPECT_FALSE(view.FMoziwhKobetu);
  EXPECT_EQ(view.FHenMozi, pair);
}

// The fields are written in the order in which wh_check reads them: width, height, spacing,
// weight, italic, font.
TEST(MoziOverride, WrittenSuffixReadsBack) {
  const QString suffix = MoziOverrideSuffix(60, 45, 7, 4, 1, 2);
  EXPECT_EQ(suffix, "##60/45/7/4/1/2");
  EXPECT_EQ(MoziOverrideSuffix(25, 30, -5, 0, 0, 0), "##25/30/-5/0/0/0");
  TMoziViewobj view;
  ASSERT_TRUE(view.wh_check("text" + suffix, Style(30, 40, 5)));
  // The override comes from the state wh_check left in the view, so the parse has to come first;
  // the style passed in supplies the rest.
  const Rmoziretu2 applied = ApplyMoziOverride(view, Style(30, 40, 5));
  EXPECT_EQ(applied.Haba, 60);
  EXPECT_EQ(applied.takasa, 45);
  EXPECT_EQ(applied.Pitch, 7);
}

// Sizes stop at the limits of 16 bits, unsigned for width and height and signed for the spacing.
// Wrapping would turn 70000 into 4464 and 40000 into a negative spacing.
TEST(MoziOverride, WildSizesAreClampedNotWrapped) {
  TMoziViewobj view;
  ASSERT_TRUE(view.wh_check("abcd##1e300/70000.5/40000/0/0/0", Style(30, 40, 5)));
  const Rmoziretu2 applied = ApplyMoziOverride(view, Style(30, 40, 5));
  EXPECT_EQ(applied.Haba, 65535);
  EXPECT_EQ(applied.takasa, 65535);
  EXPECT_EQ(applied.Pitch, 32767);
  // MoziMeasure gets the text with its suffix and must reach the same limits: a half width is
  // 65535 * 0.05 = 3276.75 and a half spacing 32767 * 0.05 = 1638.35.
  const MoziMeasureResult r = MoziMeasure(view, "abcd##1e300/70000.5/40000/0/0/0", Style(30, 40, 5), 0, 0, 0, 0);
  EXPECT_NEAR(r.L, 4 * 3276.75 + 3 * 1638.35, 1e-6);
  EXPECT_TRUE(std::isfinite(r.mx2));
}

TEST(MoziMeasure, CodeCorrectionFollowsTheParsedOverrideOfTheTextBeingPlaced) {
  const Rmoziretu2 s = Style(30, 40, 5);
  TMoziViewobj view;
  // MoziCodeHosei changes L in place, so it is set back to 10 before each call. The result may
  // fall below zero, as in the second call: 10 - 15 + 0.45 = -4.55.
  double L = 10;
  MoziCodeHosei(view, "abcd^3", L, s, 0);
  EXPECT_NEAR(L, 10 - 5 * 1.5 + 0.25, 1e-12);
  ASSERT_TRUE(view.wh_check("abcd^3##60/40/9/0/0/0", s));
  L = 10;
  // The style passed is still the plain one; the half width 3.0 and half spacing 0.45 can only
  // come from the override held in the view.
  MoziCodeHosei(view, view.FHenMozi, L, s, 0);
  EXPECT_NEAR(L, 10 - 5 * 3.0 + 0.45, 1e-12);
  L = 10;
  MoziCodeHosei(view, view.FHenMozi, L, s, kMoziTate);  // vertical: the height 40 runs along
  EXPECT_NEAR(L, 10 - 5 * 2.0 + 0.45, 1e-12);
}

struct IdentityCase {
  QString text;
  Rmoziretu2 style;
  int lastHalves;  // width of the last character in half widths
};

// A text without codes, measured and then laid out as the drawers lay it out, ends its last cell
// exactly at the measured end point, horizontal and vertical, at any angle.
TEST(MoziMeasure, LastCellEndsAtTheMeasuredEndPoint) {
  // Both are surrogate pairs and fill two half cells, though the second is a half-width character;
  // hence lastHalves 2 where it ends the text.
  const QString wide = QString::fromUcs4(U"\U0001F600"), narrow = QString::fromUcs4(U"\U0001D400");
  const IdentityCase cases[] = {
      {"abc", Style(30, 40, 5), 1},
      {QString::fromUtf8("あいう"), Style(30, 40, 5), 2},
      {QString::fromUtf8("aあb"), Style(25, 35, 10), 1},
      {QString::fromUtf8("あaい"), Style(25, 35, 10), 2},
      {QString::fromUtf8("漢字abc"), Style(50, 50, 0), 1},
      {QString::fromUtf8("abc漢字"), Style(50, 50, 0), 2},
      {QString::fromUtf8("ｱｲｳ"), Style(30, 40, -3), 1},
      {QString::fromUtf8("α°§"), Style(30, 40, 7), 2},
      {QString::fromUtf8("x") + narrow, Style(30, 40, 7), 2},
      {wide + "a" + narrow + "b", Style(30, 40, 7), 1},
      {QString::fromUtf8("あい##60/45/12/0/0/0"), Style(30, 40, 5), 2},
      {QString::fromUtf8("a##41/45/3/0/0/0"), Style(30, 40, 5), 1},
      {QString::fromUtf8("a b"), Style(33, 40, 1), 1},
  };
  for (const IdentityCase& c : cases) {
    for (const int32_t y_t : {0, kMoziTate}) {
      for (const double angle : {0.0, 90.0, 30.0, 215.5, 360.0}) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " y_t " << y_t << " angle " << angle);
        TMoziViewobj view;
        const MoziMeasureResult m = MoziMeasure(view, c.text, c.style, y_t, 3, -4, angle);

        // As a drawer lays it out: parse the suffix, put the override into the style copy.
        QString text = c.text;
        // The base text and the changed style are copied out of the view before inp is called,
        // since inp takes its text and sizes from its arguments and resets the override flag.
        Rmoziretu2 style = c.style;
        if (view.wh_check(c.text, c.style)) {
          text = view.FHenMozi;
          style = ApplyMoziOverride(view, c.style);
        }
        view.inp(3, -4, text, angle, style, y_t);
        ASSERT_FALSE(view.FMoziv.empty());
        const RMoziview_data& last = view.FMoziv.back();
        // MoziRetu holds the sizes as laid out, already exchanged for vertical text, so Haba is
        // the extent along the text in both directions. The factor 0.05 turns tenths of a full
        // width into millimetres of a half width: 30 gives 1.5.
        const double along = view.MoziRetu.Haba * 0.05 * c.lastHalves;
        const double height = view.MoziRetu.takasa * 0.1;
        const double r = angle * 0.017453292519943295;
        // From the cell's top-left corner: along the text by its width, down by the height.
        const double endX = last.mx + along * std::cos(r) + height * std::sin(r);
        const double endY = last.my + along * std::sin(r) - height * std::cos(r);
        EXPECT_NEAR(endX, m.mx2, 1e-9);
        EXPECT_NEAR(endY, m.my2, 1e-9);
        // Unrotated text must agree to the last bit, so a change in the order of the additions on
        // either side can fail here while passing the tolerance above.
        if (angle == 0.0) {
          EXPECT_EQ(last.mx + along, m.mx2);
        }
      }
    }
  }
}

// The code correction with every sweep copying the text, codes or none: the model for the
// correction of any text.
int ModelTakeAll(QString& s, QChar letter) {
  QString out;
  int n = 0;
  for (const QChar ch : s) {
    // The mark is looked for at the end of the output, not in the input, so a removal can expose
    // an earlier mark to the next letter: "a^^uu2" loses both codes, leaves "a2" and counts 2.
    if (ch == letter && !out.isEmpty() && out.back() == u'^') {
      out.chop(1);
      ++n;
    } else {
      out += ch;
    }
  }
  s = out;
  return n;
}

// Here e is the half width and c the half spacing; L is corrected in place.
void ModelCodeCorrection(const QString& text, double& L, double e, double c) {
  QString s = text;
  // The order of the sweeps matters, as each works on what the last one left. "^^ud" loses ^u and
  // then ^d, but "^^du" loses only ^d, because the ^u this forms comes after its sweep.
  const std::pair<char16_t, int> small[] = {{u'u', 2}, {u'd', 2}, {u'B', 3}, {u'b', 3}};
  for (const auto& [letter, halves] : small) {
    const int i = ModelTakeAll(s, QChar(letter));
    if (i > 0) L = L - halves * i * e + c;
  }
  // Only a centring code at the very start counts, judged after the sweeps. It is removed so that
  // the length test below does not include it.
  if (s.startsWith(QStringLiteral("^c"))) {
    s.remove(0, 2);
    L = L + c;
  }
  // The length is that of the remaining text: "m^u^2" has shrunk to "m^2", three units, and gets
  // no compression.
  if (s.size() > 3) {
    // The lowest digit present decides, by its first occurrence, and the search ends there whether
    // or not it stands at the end. In "a^1bcd^3" the ^1 is found first, inside the text, so the ^3
    // has no effect.
    for (int n = 1; n <= 9; ++n) {
      const qsizetype at = s.indexOf(QStringLiteral("^") + QChar(u'0' + n));
      if (at < 0) continue;
      // The digit counts the half widths to lose and the 2 stands for the code's own two
      // characters: "abcd^3" loses 5 * e and gets one c back.
      if (at == s.size() - 2) L = L - (n + 2) * e + c;
      break;
    }
  }
}

TEST(MoziCodeCorrection, GivesTheLengthTheSweepsOfEveryTextGave) {
  // The fixed seed gives the same texts in every run, so a failure can be repeated.
  std::mt19937 rng(130);
  // Code letters and digits often, the code mark in about half of the texts.
  const QString letters = QStringLiteral("^udBbc13579aZ文・");
  for (int k = 0; k < 20000; ++k) {
    QString text;
    const bool marked = rng() % 2 == 0;
    const int n = static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
      // The mark is the first letter of the set. Unmarked texts draw from one letter fewer and
      // shift the index by one, which leaves the mark out.
      const auto at = static_cast<qsizetype>(rng() % static_cast<uint32_t>(letters.size() - (marked ? 0 : 1)));
      text.append(letters[marked ? at : at + 1]);
    }
    const double L0 = 0.5 * static_cast<double>(rng() % 400), e = 0.05 * (1 + rng() % 60), c = 0.05 * (rng() % 40);
    double L = L0, model = L0;
    MoziCodeCorrection(text, L, e, c);
    ModelCodeCorrection(text, model, e, c);
    // The comparison is exact, so the routine must do its arithmetic in the same order as the
    // model; the first text that differs ends the test.
    ASSERT_EQ(L, model) << text.toStdString();
  }
}

}  // namespace
}  // namespace kelvo
