// The per-character text width rule.
#include "geometry/text_width_rule.h"

#include "platform/charset.h"

namespace kelvo {

// Walks the text by code point and sums widths: with Haba 30 and Pitch 10, a full-width character
// followed by a half-width one gives 3 + 1 + 1.5 = 5.5.
double CharacterRuleWidth(const QString& text, const Rmoziretu2& style) {
  const qsizetype n = text.size();
  double w = 0;
  for (qsizetype i = 0; i < n;) {
    const char16_t u = text[i].unicode();
    const bool pair = IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1].unicode());
    const bool full = pair || IsDoubleWidth(u);
    i += pair ? 2 : 1;
    const double part = full ? 10.0 : 20.0;
    w += style.Haba / part;
    if (i < n) w += style.Pitch / part;
  }
  return w;
}

}  // namespace kelvo
