// The picked-point list: points within 0.001 of a click are flipped, others appended.
#include "canvas/picked_points.h"

#include <cmath>

namespace kelvo {
namespace {

// Points closer than 0.001 in both coordinates are the same point. A difference written as 0.001
// (10.001 against 10) comes out a hair below it in binary, so the bound leaves room for that.
constexpr double kSamePoint = 0.001 - 1e-12;

}  // namespace

int32_t Tten_drawobj::Add(double x, double y) {
  int32_t result = -1;
  for (Rarray_za2& p : Fza) {
    if (std::fabs(p.x - x) < kSamePoint && std::fabs(p.y - y) < kSamePoint) {
      p.del_han = !p.del_han;
      result = p.del_han ? 2 : 1;
    }
  }
  if (result >= 0) return result;
  Fza.push_back({x, y, true});
  LastNo = static_cast<int32_t>(Fza.size());
  return 0;
}

}  // namespace kelvo
