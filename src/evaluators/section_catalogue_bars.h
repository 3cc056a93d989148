// Deformed and round bars and anchor bolts of the section catalogue: their tables and listings.
#pragma once

#include <QStringList>

#include <optional>

namespace kelvo {

// The listing of the deformed bar of size code 800..815 (five lines: the name, the weight, an
// empty line, the area and the perimeter); nothing for any other code.
std::optional<QStringList> ShowRebar(int code);
// The listing of the round bar of size code 820..870, every value computed from its diameter;
// nothing for any other code.
std::optional<QStringList> ShowRoundBar(int code);
// The listing of the rolled-thread anchor bolt of size code 1110..1121: the 490 grade's block, an
// empty line and the 400 grade's; nothing for any other code.
std::optional<QStringList> ShowAnchorBoltABR(int code);
// The listing of the cut-thread anchor bolt of size code 1125..1145: the 490 grade's block and,
// up to M48, an empty line and the 400 grade's; nothing for any other code.
std::optional<QStringList> ShowAnchorBoltBM(int code);

}  // namespace kelvo
