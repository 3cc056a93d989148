// The characters of a text string as the text layout and measurement see them: surrogate pairs
// kept together, and the full-width / half-width class of each character.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kelvo {

// One character of a text, by position in its string: one UTF-16 unit, or two for a surrogate pair.
struct MoziChar {
  int32_t at = 0;        // index of its first unit in the string
  uint8_t units = 1;     // 1, or 2 for a surrogate pair
  bool zenkaku = false;  // full-width (East Asian Width Fullwidth, Wide or Ambiguous)
  // A half-width character stored in two UTF-16 units is laid out with twice the half width
  // and twice the half spacing.
  bool TwoUnitHalf() const { return !zenkaku && units == 2; }
};

// Splits a string into characters; a lone surrogate stays one character of its own.
std::vector<MoziChar> SplitMoziChars(const QString& s);

// True when the character (one unit or a surrogate pair) counts as full-width.
bool IsMoziZenkaku(const QString& ch);

// The widths of one layout: full width, full spacing and their halves (mm).
struct MoziPitchSet {
  double fw = 0, fp = 0, hw = 0, hp = 0;
};

// Width of one character along the text (fw, hw, or 2 hw for a two-unit half-width character).
double MoziCharWidth(const MoziChar& c, const MoziPitchSet& p);
// Spacing that follows one character (fp, hp, or 2 hp for a two-unit half-width character).
double MoziCharSpacing(const MoziChar& c, const MoziPitchSet& p);
// The natural length of the characters: the width of each plus, for every character but the
// last, its spacing; summed in the order width, spacing, width, ... so that it equals the
// advance of a plain layout bit for bit.
double MoziNaturalLength(const std::vector<MoziChar>& chars, const MoziPitchSet& p);

}  // namespace kelvo
