// The picked-point list Tten_drawobj: points collected by clicks, where a click on a listed point
// switches it off (or on again), so that the caller knows whether to draw or erase its mark.
#pragma once

#include "calc_objects/calc_records.h"

#include <cstdint>
#include <vector>

namespace kelvo {

class Tten_drawobj {
 public:
  int32_t LastNo = 0;            // number of listed points
  std::vector<Rarray_za2> Fza;   // the points in the order first added

  // 0 appended (on), 1 an existing point switched off, 2 an existing point switched on again.
  int32_t Add(double x, double y);
  void cls() {
    Fza.clear();
    LastNo = 0;
  }
};

}  // namespace kelvo
