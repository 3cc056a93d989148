// The in-text code passes of the text layout: small raised, lowered and centred characters,
// overlaid characters, the trailing dot spread and the whole-text compression.
#pragma once

#include "text/text_chars.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Character kinds of a laid-out text (what the drawers draw at which size).
enum : uint8_t {
  kMoziPlain = 0,
  kMoziUpper = 1,      // "^u": small, raised
  kMoziLower = 2,      // "^d" (and "^c" after placement): small, lowered or centred
  kMoziOver = 3,       // "^B": laid over the previous character
  kMoziHalfOver = 4,   // "^b": laid partly over the previous character
  kMoziCentre = 5,     // "^c" as recorded; stays 5 (full size) on the first character
  kMoziInside = 10,    // "^O", "^o": laid into the previous character at 0.75 size
};

// The text being worked on by the passes: the string, its characters (positions into it) with
// their kinds, the widths in effect and the compression factor. The passes remove characters in
// place; the string itself is never changed.
struct MoziCodeWork {
  QString text;
  std::vector<MoziChar> chars;
  std::vector<uint8_t> kinds;  // one per character
  MoziPitchSet pitch;
  double bairitu = 1;

  void Assign(const QString& text);
  int Units() const;  // length in UTF-16 units
  // True when the character is the single unit u.
  bool Is(const MoziChar& c, char16_t u) const { return c.units == 1 && text.at(c.at).unicode() == u; }
  void PopBack(size_t count);  // removes the last `count` characters
};

// Small and inserted characters: "^u", "^d", "^c", "^O", "^o", each code its own pass in this order.
void Soeji_check(MoziCodeWork& w);
// Overlaid characters: "^B", "^b".
void Kasane_check(MoziCodeWork& w);
// Even spread: a trailing "・" or "･" removes the dots and widens the spacing so that the rest
// spreads over the natural length the text had with them.
void Kintou_check(MoziCodeWork& w);
// Compression: a trailing "^1".."^9" removes the code and shrinks the whole text by n half widths.
void Asshuku_check(MoziCodeWork& w);

}  // namespace kelvo
