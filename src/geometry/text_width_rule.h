// The width of a text in a text style by the per-character rule that ruled tables and typed
// coordinate lists share: whole characters, not UTF-16 units.
#pragma once

#include "geometry/geometry_records.h"

#include <QString>

namespace kelvo {

// Width of `text` in `style` (paper mm): every character adds the style's width Haba/10, plus
// its spacing Pitch/10 unless it is the last character, when it is full-width (East Asian Width
// Wide, Fullwidth or Ambiguous, or any character outside the Basic Multilingual Plane, a
// surrogate pair counting once); every other character adds half of both. This differs from the
// aggregation tables' rule, which counts UTF-16 units.
double CharacterRuleWidth(const QString& text, const Rmoziretu2& style);

}  // namespace kelvo
