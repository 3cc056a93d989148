// The line distance (dtSenkankaku: from a picked line to a read point, into SunPo.FukuSun) and
// the angle measurement (dtKakudoSokutei: origin, start and end point with a live arc, handed
// back to the free copy or move that it interrupted).
#pragma once

#include "canvas/cad_box.h"

namespace kelvo {

void RegisterDistanceAngleCommands(HandlerTable& table);

}  // namespace kelvo
