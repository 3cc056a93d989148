// Code-page conversion (CP932 Japanese ANSI), half-width/full-width mapping and the East Asian
// Width of characters, with the Japanese-locale rule that Ambiguous characters are wide.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kelvo {

// CP932 bytes to text; an invalid or truncated sequence becomes U+FFFD and decoding goes on.
QString FromCp932(const QByteArray& bytes);
// Text to CP932; a character CP932 cannot hold becomes '?'.
QByteArray ToCp932(const QString& text);
// True for a byte that starts a double-byte CP932 character (0x81..0x9F, 0xE0..0xFC).
bool IsCp932LeadByte(uint8_t b);
// The longest prefix of `bytes` of at most `capacity` bytes that does not split a double-byte character.
QByteArray CutCp932(const QByteArray& bytes, int capacity);
// ToCp932 cut to capacity without splitting a character.
QByteArray ToCp932Cut(const QString& text, int capacity);

// Other code pages by iconv name ("CP932", "ISO-2022-JP", ...); unknown names give Latin-1.
QString FromCodePage(const QByteArray& bytes, const char* iconvName);
QByteArray ToCodePage(const QString& text, const char* iconvName);

// Half-width and full-width forms as the Japanese locale maps them: ASCII letters, digits and
// signs, the space and U+3000, katakana (with voiced marks combined or split: "ガ" <-> "ｶﾞ") and
// the Halfwidth and Fullwidth Forms block. U+FFE0..U+FFE6 pair with the Latin-1 signs (so "￥"
// narrows to U+00A5, not to '\'); the half-width arrows and shapes U+FFE8..U+FFEE only widen.
// Hiragana, kanji and everything else pass through unchanged.
QString ToHalfWidthForm(const QString& text);
QString ToFullWidthForm(const QString& text);

enum class EastAsianWidth : uint8_t { Neutral, Ambiguous, HalfWidth, Wide, FullWidth, Narrow };
EastAsianWidth EastAsianWidthOf(char32_t c);
// Fullwidth, Wide or Ambiguous (Ambiguous counts as wide, as under a Japanese locale).
bool IsDoubleWidth(char32_t c);

// Surrogate-aware helpers: a surrogate pair is one character.
bool IsHighSurrogate(char16_t u);
bool IsLowSurrogate(char16_t u);
int CharacterCount(const QString& text);
// The first `count` characters of text from character index `start` (0-based), never splitting a pair.
QString CharacterMid(const QString& text, int start, int count);

}  // namespace kelvo
