// The picked-point list Tten_drawobj: points collected by clicks, where a click on a listed point
// switches it off (or on again), so that the caller knows whether to draw or erase its mark.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvo {

// One listed point and whether it is on.
struct Rarray_za2 {
  double x = 0, y = 0;
  bool del_han = true;  // the point is on
};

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
