// Formatting for reports read in a fixed-pitch Japanese font, where a double-width character takes
// two columns: widths count columns, so that what follows a Japanese label lines up.
#pragma once

#include "platform/format.h"

namespace kelvo {

// Columns the text takes in a fixed-pitch Japanese font: two for a double-width character
// (IsDoubleWidth, a surrogate pair as one character), one for any other.
int DisplayColumns(const QString& text);

// Format (platform/format.h) whose widths pad to display columns rather than UTF-16 units.
QString FormatColumns(const QString& format, std::initializer_list<FormatArg> args);

}  // namespace kelvo
