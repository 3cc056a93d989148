// TRCDanmenobj, the RC section engine: the elements of RC section-list entries and of the fitting
// marks' outlines, built around a point and read back from RcData.
#pragma once

#include "settings/startup_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// RC section engine; also builds the outline of a fitting mark.
class TRCDanmenobj {
 public:
  int32_t kazu = -1;           // index of the last element of RcData, -1 when empty
  double Ki_x = 0, Ki_y = 0;   // local origin of the figure
  double Scale = 1;            // scale of the write group (real mm per paper mm)
  std::vector<Rdata> RcData;   // the elements of the last build

  // Starts an empty engine at the scale of the write group.
  void create(double _Scale);

  // Mark outline operations (mark_outline.cpp)
  // Replaces RcData by the outline of a mark of output type `type` (0 divided, 1 plain, 2 ticks,
  // 3 bar with legs, 4 three bands) centred at (cx, cy), sized by the mark fields of `set`. A type
  // above 4, or a width that leaves the outline undefined (0), builds nothing.
  void MarkFrame(uint8_t type, double cx, double cy, const RFirstData5Rec& set);
  // Appends the edges of the regular polygon of set.Fugo_Takaku corners (9: a square turned 45
  // degrees) inscribed in the circle of radius Fugo_Takasa / 2 about (cx, cy).
  void MarkPolygon(double cx, double cy, const RFirstData5Rec& set);
};

}  // namespace kelvo
