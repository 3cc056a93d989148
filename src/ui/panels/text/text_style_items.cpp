// Item texts of the text-style lists.
#include "ui/panels/text/text_style_items.h"

#include "platform/format.h"

#include <algorithm>

namespace kelvo {

// Formats one list line for each style from 1 up; the cap of 60 keeps the index inside the
// 61-entry array, whose entry 0 is skipped.
QStringList TextStyleItems(const std::array<Rmoziretu2, 61>& styles, int count, const QString& format) {
  QStringList items;
  for (int n = 1; n <= std::min(count, 60); ++n) {
    const Rmoziretu2& s = styles[static_cast<size_t>(n)];
    items.append(Format(format, {int64_t{n}, s.Haba / 10.0, s.takasa / 10.0, s.Pitch / 10.0}));
  }
  return items;
}

}  // namespace kelvo
