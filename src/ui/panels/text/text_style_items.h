// The item texts of the text-style lists of the measurement and dimension panels and of the
// dimension settings dialog: style number, width, height and spacing in millimetres.
#pragma once

#include "geometry/geometry_records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kelvo {

// One item per style 1..`count` (at most 60), the format given the style number, then `Haba`,
// `takasa` and `Pitch` divided by 10 (they are stored in tenths of a millimetre).
QStringList TextStyleItems(const std::array<Rmoziretu2, 61>& styles, int count, const QString& format);

}  // namespace kelvo
