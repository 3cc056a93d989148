// The nine base points of a text.
#include "text/text_base_point.h"

namespace kelvo {

void TMoziKiten::KeiSan(uint8_t M_kiten, double L, double d, bool M_zure) {
  if (M_kiten > 8) return;
  const bool zure = (static_cast<uint8_t>(M_zure ? 1 : 0) & distances_.Switch) != 0;
  const TextBasePointDistances none;
  const TextBasePointDistances& a = zure ? distances_ : none;
  // Along the text: 0 left, 1 centre, 2 right; across: 0 bottom, 1 middle, 2 top.
  static const uint8_t kAlong[9] = {0, 1, 2, 2, 2, 1, 1, 0, 0};
  static const uint8_t kAcross[9] = {0, 0, 0, 1, 2, 2, 1, 2, 1};
  switch (kAlong[M_kiten]) {
    case 0: LL = 0 + static_cast<double>(a.a_left); break;
    case 1: LL = L / 2 + static_cast<double>(a.a_Ycenter); break;
    default: LL = L + static_cast<double>(a.a_right); break;
  }
  switch (kAcross[M_kiten]) {
    case 0: dd = 0 + static_cast<double>(a.a_down); break;
    case 1: dd = d / 2 + static_cast<double>(a.a_Tcenter); break;
    default: dd = d + static_cast<double>(a.a_up); break;
  }
}

}  // namespace kelvo
