// TMoziKiten: where each of the nine base points of a text lies relative to its start point,
// with the optional base-point distances of the text settings.
#pragma once

#include <cstdint>

namespace kelvo {

// The text base-point distances of the settings: the on/off switch byte and the six distances
// in millimetres (along the text for left, centre, right; across it for bottom, middle, top).
struct TextBasePointDistances {
  uint8_t Switch = 0;  // 0 off, 1 on
  float a_left = 0, a_Ycenter = 0, a_right = 0;
  float a_down = 0, a_Tcenter = 0, a_up = 0;
};

// The offset of a text's base point from its start point.
class TMoziKiten {
 public:
  TMoziKiten() = default;
  explicit TMoziKiten(const TextBasePointDistances& distances) : distances_(distances) {}

  // Sets LL and dd for base point M_kiten (0..8) of a text of length L and height d (mm); any
  // other M_kiten leaves them as they are. The distances apply when M_zure and the switch of
  // the settings have a set bit in common.
  void KeiSan(uint8_t M_kiten, double L, double d, bool M_zure);

  double LL = 0;  // along the text from the start point (mm)
  double dd = 0;  // across the text, upwards positive (mm)

 private:
  TextBasePointDistances distances_;
};

}  // namespace kelvo
