// Rolled channels and flat bars of the section catalogue: their listing lines by size code.
#pragma once

#include <QStringList>

#include <optional>
#include <utility>

namespace kelvo {

// The listing of the channel of size code 600..615; nothing for any other code.
std::optional<QStringList> ShowChannel(int code);

// Thickness and width (mm) of the flat bar of size code 890..1108, thickness-major and widths
// ascending; nothing for any other code.
std::optional<std::pair<double, double>> FlatBarSize(int code);
// The listing of the flat bar of size code 890..1108, every property computed from its thickness
// (the depth of the x axis) and width; nothing for any other code.
std::optional<QStringList> ShowFlatBar(int code);

}  // namespace kelvo
