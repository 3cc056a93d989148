// The regular polygon generator: a closed ring of lines about a centre, in six construction modes.
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// A regular polygon of `kakusu` corners as `kakusu` lines, counter-clockwise, the ring closed by
// the last. The canvas keeps one for its whole life.
class TTakakukeiobj {
 public:
  TTakakukeiobj() = default;

  int32_t kakusu = 3;         // corners (and lines); never below 3
  double px1 = 0, py1 = 0;    // the centre
  double px2 = 0, py2 = 0;    // the second point (modes 0, 3, 4 and 5)
  double r = 0;               // the radius or side given; after Keisan the circumradius used
  double katamuki = 0;        // tilt: the direction of the first side in modes 0 to 3
  uint8_t Sitei = 0;          // mode field; the mode is Keisan's argument, so this stays 0
  std::vector<Rdata> FTakData;  // the lines, one per side

  // Empties FTakData.
  void cls();
  // Stores the arguments and builds the ring of mode _Sitei: 0 corner distance d from the second
  // point, 1 circumradius _r, 2 side _r, 3 inscribed distance d (all four turned by the tilt),
  // 4 first corner at the second point, 5 inscribed distance toward the second point. A mode of
  // 6 or more keeps FTakData; a corner count above kMaxDivisionParts leaves it empty.
  void Keisan(int32_t _Kakusu, double _Dstart_x, double _Dstart_y, double _Dold_x, double _Dold_y, double _r,
              double _katamuki, uint8_t _Sitei);
};

}  // namespace kelvo
