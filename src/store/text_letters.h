// A text's letters: what bounds how far its characters reach beyond its ends, kept in the spare
// word of its element box (ElementBox::letters) so that an area repaint finds the texts that can
// reach the area from the boxes, without reading their strings.
#pragma once

#include "store/element_boxes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// Whether a string holds a character that changes a text's sizes, its spacing or the characters
// themselves when it is drawn: such a text reaches as far as its codes say.
inline bool TextHoldsCodes(const QString& str) {
  for (const QChar c : str)
    if (c == u'^' || c == u'$' || c == u'&' || c == u'%' || c == u'#' || c == QChar(0x30FB) || c == QChar(0xFF65))
      return true;
  return false;
}

// A text's letters: its style number in the top byte, and in the low 24 bits the length of its
// string, or kLettersOpen when the string is missing, holds codes or is too long to count there.
inline constexpr uint32_t kLettersOpen = 0xFFFFFF;
inline uint32_t TextLetters(const Rdata& d, const QStringList& strings) {
  const uint32_t style = uint32_t{d.no} << 24;
  if (d.s < 0 || d.s >= strings.size()) return style | kLettersOpen;
  const QString& str = strings.at(d.s);
  if (str.size() >= qsizetype{kLettersOpen} || TextHoldsCodes(str)) return style | kLettersOpen;
  return style | static_cast<uint32_t>(str.size());
}
// The two halves of a box's letters: the string's length (kLettersOpen: not counted) and the style.
inline uint32_t LetterCount(const ElementBox& b) { return b.letters & kLettersOpen; }
inline uint32_t LetterStyle(const ElementBox& b) { return b.letters >> 24; }

// The box the store keeps for an element: BoxOf, and for a text its letters. `strings` is the
// store's string list; every path that makes a box makes it with this, after the text's string
// is in place.
inline ElementBox StoreBoxOf(const Rdata& d, const QStringList& strings) {
  ElementBox b = BoxOf(d);
  b.letters = b.row == DrMozi ? TextLetters(d, strings) : 0;
  return b;
}

}  // namespace kelvo
