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

// The text being worked on by the passes: its characters with their kinds, the widths in effect
// and the compression factor.
struct MoziCodeWork {
  std::vector<MoziChar> chars;
  std::vector<uint8_t> kinds;  // one per character
  MoziPitchSet pitch;
  double bairitu = 1;

  void Assign(const QString& text);
  int Units() const;  // length in UTF-16 units
  void Erase(size_t index, size_t count);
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
