// The crossing cut of the double-line conversion: every parallel is cut where it crosses another
// and every second piece from its start is kept, so that crossing double lines open up.
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// Replaces `result` with the pieces of every line of `Lines` in their order (the pieces of one
// line in order from its start), then in mode 3 the records of `Extra` unchanged. A line is cut
// at its crossings with every other line (ends included, parallels never) and at its own ends
// unless their flags (`sflg2` start, `sflg10` end) are set; the cut points sorted by distance
// from the start are paired 1-2, 3-4, ..., an odd last one belonging to no cut line. A crossing
// within 1e-9 of an unflagged end adds no second cut point there: the end stands for it.
// The cut lines have every field but the kind and the coordinates zero. `together` 2 says the
// lines come two by two side by side (a line's two offsets), which finds their meeting pairs
// faster; the result is the same.
void CutAtCrossings(std::vector<Rdata>& result, std::span<const Rdata> Lines, std::span<const Rdata> Extra,
                    uint8_t Mode, size_t together = 1);

}  // namespace kelvo
