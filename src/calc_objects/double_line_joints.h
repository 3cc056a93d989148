// The corner joints of the double-line conversion, and the rule that moves an end along its
// line, which the conversion's end treatment shares.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <vector>

namespace kelvo::double_lines {

// The joint states (sflg2 start, sflg10 end) and side marks (sflg1 start, sflg11 end) of a line.
inline constexpr uint16_t kFree = 0;
inline constexpr uint16_t kJoined = 1;      // end to end with another line
inline constexpr uint16_t kOnLine = 20000;  // on another line between its ends
inline constexpr uint8_t kOtherLeft = 1, kOtherRight = 2;

// P moved along the line from Q by e: Q + (|QP| + e)(cos t, sin t), t the direction from Q to P
// wrapped once; a direction within 1e-6 of 0 gives exactly (Qx + |QP| + e, Qy).
Tpointdbl LengthenedEnd(const Tpointdbl& Q, const Tpointdbl& P, double e);
// The segment's start and/or end lengthened by e, both from the old end points.
void LengthenEnds(double& x1, double& y1, double& x2, double& y2, bool start, bool end, double e);

// The joint pass over the input lines (states and marks written on them) and their offsets (right
// 2n, left 2n + 1; the ends at each corner moved). With envelope only the outer offsets are
// joined; without it the inner offsets are also run on to the other line's outer offset.
void JoinCorners(std::vector<Rdata>& lines, std::vector<Rdata>& offsets, bool envelope);

}  // namespace kelvo::double_lines
