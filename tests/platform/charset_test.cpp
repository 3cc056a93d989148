// Code-page conversion, CP932 cutting, half-width/full-width mapping, East Asian Width and
// surrogate-aware counting: the text behaviour that files and text layout rely on.
#include "platform/charset.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(Cp932, RoundTripOfKnownBytes) {
  struct Case {
    const char* text;
    const char* hex;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "826c827220835383568362834e"},
      {"～", "8160"},        // FULLWIDTH TILDE: where Shift_JIS would give WAVE DASH
      {"\\", "5c"},          // a backslash, not the yen sign
      {"~", "7e"},
      {"ｶﾞ", "b6de"},
      {"①髙", "8740fbfc"},   // NEC and IBM extensions
      {"abc", "616263"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ToCp932(U(c.text)).toHex(), QByteArray(c.hex));
    EXPECT_EQ(FromCp932(Hex(c.hex)), U(c.text));
  }
}

TEST(Cp932, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  struct Case {
    const char* hex;
    const char* text;
  };
  const Case cases[] = {
      {"41ff42", "A\xEF\xBF\xBD" "B"},            // a byte no table holds
      {"418120", "A\xEF\xBF\xBD "},               // a lead byte with an invalid trail keeps the trail
      {"4181", "A\xEF\xBF\xBD"},                  // a lead byte cut off at the end
      {"8540" "82a0", "\xEF\xBF\xBD@あ"},         // an unassigned pair: only the lead is lost
      {"80a0", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(FromCp932(Hex(c.hex)), U(c.text));
  }
}

// FromCp932 decodes without the converter; every byte, every pair and strings of both in any
// order must give exactly what the converter gives.
TEST(Cp932, DecodingAgreesWithTheConverterForEveryByteAndPair) {
  for (int b = 0; b < 256; ++b) {
    for (int t = -1; t < 256; ++t) {
      QByteArray bytes(1, char(b));
      if (t >= 0) bytes.append(char(t));
      ASSERT_EQ(FromCp932(bytes), FromCodePage(bytes, "CP932")) << bytes.toHex().constData();
    }
  }
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  const char interesting[] = "\x81\x82\x9f\xe0\xfc\xfd\xff\x80\xa0\x40\x7f\xa5\x5c\x41";
  for (int i = 0; i < 20000; ++i) {
    QByteArray bytes;
    for (int k = int(next() % 12); k >= 0; --k)
      bytes.append(next() % 2 ? interesting[next() % (sizeof interesting - 1)] : char(next() % 256));
    ASSERT_EQ(FromCp932(bytes), FromCodePage(bytes, "CP932")) << bytes.toHex().constData();
  }
}

// ToCp932 encodes without the converter; every character and strings of any mix (surrogate
// pairs, lone surrogates, unmappable characters) must give exactly the converter's bytes.
TEST(Cp932, EncodingAgreesWithTheConverterForEveryCharacter) {
  for (int u = 0; u < 0x10000; ++u) {
    const QString text(1, QChar(char16_t(u)));
    ASSERT_EQ(ToCp932(text), ToCodePage(text, "CP932")) << std::hex << u;
  }
  uint32_t seed = 54321;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  const char16_t interesting[] = {u'A', u'\\', u'~', 0x00A5, 0x2212, 0x301C, 0xFF5E, 0x58C1, 0x9AD9,
                                  0xFF76, 0x00E9, 0xD83D, 0xDE00, 0xD800, 0x3042};
  for (int i = 0; i < 20000; ++i) {
    QString text;
    for (int k = int(next() % 12); k >= 0; --k)
      text.append(QChar(next() % 2 ? interesting[next() % std::size(interesting)] : char16_t(next() * 2 + next() % 2)));
    ASSERT_EQ(ToCp932(text), ToCodePage(text, "CP932")) << text.toStdU16String().size();
  }
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(ToCp932(U("aéb")), "a?b");
  EXPECT_EQ(ToCp932(U("x\U0001F600y")), "x?y");  // one '?' for the whole surrogate pair
  EXPECT_EQ(ToCp932(QString(QChar(0xD800)) + "z"), "?z");  // a lone surrogate
  EXPECT_EQ(ToCp932(U("−")), Hex("817c"));  // MINUS SIGN takes the full-width hyphen-minus
}

TEST(Cp932, CutNeverSplitsADoubleByteCharacter) {
  // "ab" + 漢 + 字: bytes 61 62 8a bf 8e 9a; five bytes would end inside 字.
  const QByteArray bytes = ToCp932(U("ab漢字"));
  ASSERT_EQ(bytes.toHex(), QByteArray("62").prepend("61") + "8abf8e9a");
  EXPECT_EQ(CutCp932(bytes, 5), Hex("61628abf"));
  EXPECT_EQ(CutCp932(bytes, 4), Hex("61628abf"));
  EXPECT_EQ(CutCp932(bytes, 3), Hex("6162"));
  EXPECT_EQ(CutCp932(bytes, 6), bytes);
  EXPECT_EQ(CutCp932(bytes, 99), bytes);
  EXPECT_EQ(CutCp932(bytes, 0), QByteArray());
  EXPECT_EQ(CutCp932(bytes, -1), QByteArray());
  // A trail byte in the lead range (表 = 95 5c, ソ = 83 5c, 能 = 94 5c): only a walk from the
  // start tells them apart.
  const QByteArray tricky = Hex("8e9a" "8e9a" "8e9a");  // 字字字
  EXPECT_EQ(CutCp932(tricky, 5), Hex("8e9a8e9a"));
  const QByteArray mixed = Hex("41" "8e9a" "8e9a");  // A字字: 9a is no lead
  EXPECT_EQ(CutCp932(mixed, 4), Hex("418e9a"));
  EXPECT_EQ(ToCp932Cut(U("ＭＳ ゴシック"), 5), Hex("826c827220"));
  EXPECT_EQ(ToCp932Cut(U("ＭＳ ゴシック"), 6), Hex("826c827220"));
}

TEST(Cp932, LeadBytes) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(IsCp932LeadByte(static_cast<uint8_t>(b)), (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC));
  }
}

TEST(CodePage, OtherPagesAndUnknownNames) {
  const QByteArray jis = ToCodePage(U("aあb"), "ISO-2022-JP");
  EXPECT_EQ(jis, Hex("61" "1b2442" "2422" "1b2842" "62"));  // ends back in ASCII
  EXPECT_EQ(FromCodePage(jis, "ISO-2022-JP"), U("aあb"));
  EXPECT_EQ(FromCodePage(Hex("41e9"), "NO-SUCH-PAGE"), U("Aé"));  // Latin-1
  EXPECT_EQ(ToCodePage(U("Aéあ"), "NO-SUCH-PAGE"), Hex("41e93f"));
  EXPECT_EQ(FromCodePage(Hex("41e9"), nullptr), U("Aé"));
}

TEST(CodePage, UnmappableCharacterInAShiftedRunIsAPlainQuestionMark) {
  // The '?' must be written in ASCII, not inside the double-byte run around it, where it would
  // pair with the next byte into another character.
  const QByteArray jis = ToCodePage(U("漢\u00e9字"), "ISO-2022-JP");
  EXPECT_EQ(FromCodePage(jis, "ISO-2022-JP"), U("漢?字"));
  EXPECT_TRUE(jis.endsWith(Hex("1b2842")));
}

TEST(WidthForm, HalfAndFullWidthTable) {
  struct Case {
    const char* full;
    const char* half;
  };
  // Pairs that map both ways.
  const Case cases[] = {
      {"ＡＢＣｘｙｚ０１９", "ABCxyz019"},
      {"！＃＄％＆（）＊＋，－．／：；＜＝＞？",  //
       "!#$%&()*+,-./:;<=>?"},
      {"＠［＼］＾＿｀｛｜｝～", "@[\\]^_`{|}~"},
      {"＂＇", "\"'"},
      {"ａ　ｂ", "a b"},
      {"ガギグゲゴ", "ｶﾞｷﾞｸﾞｹﾞｺﾞ"},
      {"パピプペポバ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾞ"},
      {"ヴ", "ｳﾞ"},
      {"アイウエオンヲァッー", "ｱｲｳｴｵﾝｦｧｯｰ"},
      {"。「」、・", "｡｢｣､･"},
      {"゛゜", "ﾞﾟ"},
      {"￥￠￡￢", "¥¢£¬"},
      {"漢字ひらがな", "漢字ひらがな"},  // no half-width forms
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.full);
    EXPECT_EQ(ToHalfWidthForm(U(c.full)), U(c.half));
    EXPECT_EQ(ToFullWidthForm(U(c.half)), U(c.full));
  }
}

TEST(WidthForm, OneWayCases) {
  // A voiced mark that cannot combine stays a separate full-width mark.
  EXPECT_EQ(ToFullWidthForm(U("ｱﾞﾏﾟ")), U("ア゛マ゜"));
  EXPECT_EQ(ToFullWidthForm(U("ﾞｶ")), U("゛カ"));
  // Katakana without half-width forms stay; combining marks take the half-width marks.
  EXPECT_EQ(ToHalfWidthForm(U("ヵヶヮ")), U("ヵヶヮ"));
  EXPECT_EQ(ToHalfWidthForm(U("カ\u3099")), U("ｶﾞ"));
  // The half-width arrows and shapes widen; the full ones are left alone when narrowing.
  EXPECT_EQ(ToFullWidthForm(U("\uFFE9\uFFEA\uFFEB\uFFEC\uFFE8\uFFED\uFFEE")), U("←↑→↓│■○"));
  EXPECT_EQ(ToHalfWidthForm(U("←■")), U("←■"));
  // Surrogate pairs pass through untouched.
  EXPECT_EQ(ToHalfWidthForm(U("\U0001F600Ａ")), U("\U0001F600A"));
  EXPECT_EQ(ToFullWidthForm(U("\U0001F600A")), U("\U0001F600Ａ"));
}

TEST(EastAsianWidth, ClassesOfCommonCharacters) {
  struct Case {
    char32_t c;
    EastAsianWidth w;
  };
  using E = EastAsianWidth;
  const Case cases[] = {
      {U'A', E::Narrow},      {U' ', E::Narrow},       {0x0000, E::Neutral},   {0x007F, E::Neutral},
      {0x001F, E::Neutral},   {U'~', E::Narrow},       {0x0080, E::Neutral},   {0x00A0, E::Neutral},
      {0x00A1, E::Ambiguous},
      {U'§', E::Ambiguous},   {U'¨', E::Ambiguous},    {U'°', E::Ambiguous},   {U'±', E::Ambiguous},
      {U'´', E::Ambiguous},   {U'¶', E::Ambiguous},    {U'×', E::Ambiguous},   {U'÷', E::Ambiguous},
      {U'¥', E::Narrow},      {U'ñ', E::Neutral},      {U'é', E::Ambiguous},   {U'α', E::Ambiguous},
      {U'Ω', E::Ambiguous},
      {U'Ж', E::Ambiguous},   {U'ё', E::Ambiguous},    {U'←', E::Ambiguous},
      {U'↙', E::Ambiguous},   {U'─', E::Ambiguous},    {U'╳', E::Ambiguous},   {U'╿', E::Neutral},
      {U'①', E::Ambiguous},   {U'⓿', E::Ambiguous},
      {U'■', E::Ambiguous},   {U'○', E::Ambiguous},    {U'※', E::Ambiguous},   {U'∞', E::Ambiguous},
      {U'Ⅰ', E::Ambiguous},   {0xE000, E::Ambiguous},  {0xFFFD, E::Ambiguous}, {0x0301, E::Ambiguous},
      {U'あ', E::Wide},       {U'ア', E::Wide},        {U'漢', E::Wide},       {U'㈱', E::Wide},
      {U'가', E::Wide},       {U'、', E::Wide},        {U'〜', E::Wide},       {U'㎡', E::Wide},
      {0x3400, E::Wide},      {0x9FFF, E::Wide},       {0xF900, E::Wide},      {0x20BB7, E::Wide},
      {0x3FFFD, E::Wide},     {0x1F600, E::Wide},      {0x1100, E::Wide},
      {0x3000, E::FullWidth}, {U'Ａ', E::FullWidth},   {U'～', E::FullWidth},  {U'￥', E::FullWidth},
      {U'ｱ', E::HalfWidth},   {U'ﾟ', E::HalfWidth},    {0x20A9, E::HalfWidth}, {U'￩', E::HalfWidth},
      {U'ـ', E::Neutral},     {0x10FFFF, E::Neutral},  {0x110000, E::Neutral},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.c));
    EXPECT_EQ(EastAsianWidthOf(c.c), c.w);
    const bool wide = c.w == E::FullWidth || c.w == E::Wide || c.w == E::Ambiguous;
    EXPECT_EQ(IsDoubleWidth(c.c), wide);
  }
}

TEST(Surrogates, CountAndMid) {
  const QString s = U("a\U0001F600b\U00020BB7c");  // a 😀 b 𠮷 c: 7 units, 5 characters
  ASSERT_EQ(s.size(), 7);
  EXPECT_EQ(CharacterCount(s), 5);
  EXPECT_EQ(CharacterCount(QString()), 0);
  EXPECT_EQ(CharacterCount(QString(QChar(0xDC00)) + QChar(0xD800)), 2);  // reversed halves: two
  EXPECT_EQ(CharacterCount(QString(QChar(0xD800))), 1);
  struct Case {
    int start, count;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, "a\U0001F600"}, {1, 1, "\U0001F600"}, {1, 3, "\U0001F600b\U00020BB7"},
      {3, 9, "\U00020BB7c"}, {4, 1, "c"},          {5, 1, ""},
      {-2, 1, "a"},          {0, 0, ""},           {1, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.count));
    EXPECT_EQ(CharacterMid(s, c.start, c.count), U(c.text));
  }
  EXPECT_TRUE(IsHighSurrogate(0xD83D));
  EXPECT_FALSE(IsHighSurrogate(0xDE00));
  EXPECT_TRUE(IsLowSurrogate(0xDE00));
  EXPECT_FALSE(IsLowSurrogate(u'a'));
}

}  // namespace
}  // namespace kelvo
