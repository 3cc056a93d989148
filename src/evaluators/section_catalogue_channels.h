// Rolled channels and flat bars of the section catalogue: their listing lines by size code.
#pragma once

#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {

// The listing of the channel of size code 600..615; nothing for any other code.
std::optional<QStringList> ShowChannel(int code);
// H, B, tw, tf, r1, r2 (mm) of the channels in code order: the one table the member figures and
// the member form's catalogue read too.
std::vector<std::array<double, 6>> ChannelDimensions();

// Thickness and width (mm) of the flat bar of size code 890..1108, thickness-major and widths
// ascending; nothing for any other code.
std::optional<std::pair<double, double>> FlatBarSize(int code);
// The listing of the flat bar of size code 890..1108, every property computed from its thickness
// (the depth of the x axis) and width; nothing for any other code.
std::optional<QStringList> ShowFlatBar(int code);

}  // namespace kelvo
