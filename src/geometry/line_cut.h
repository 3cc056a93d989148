// Cutting one straight line by a closed figure outline laid over it (hidden-line cut).
#pragma once

#include "geometry/geometry_records.h"

#include <cstdint>
#include <span>

namespace kelvo {

// What remains of the line (x1, y1)-(x2, y2) outside the outline `edges` (a closed chain whose
// edges carry class tags). Result -1 unchanged, 0 removed (only with wholeInside; piece 1 is
// the line), 1 replaced by piece 1 (a), 2 replaced by pieces 1 and 2 (a, b). extendMode lets
// the line's extension meet the outline too. An empty outline leaves the line unchanged.
int32_t CutLineByOutline(std::span<const TpointDblDbl2> edges, double x1, double y1, double x2,
                         double y2, bool extendMode, bool wholeInside, double& ax1, double& ay1,
                         double& ax2, double& ay2, double& bx1, double& by1, double& bx2,
                         double& by2);

}  // namespace kelvo
