// The two circle point objects: the point of a circle in the 45-degree sector around a cursor
// (or its centre), and the reference point of a circle or ellipse being placed.
#pragma once

#include "store/element_record.h"

#include <cstdint>

namespace kelvo {

// One reading of a point on an existing circle or arc.
class TEn4obj {
 public:
  explicit TEn4obj(const Rdata& _endata);

  double fx1 = 0, fy1 = 0;  // the result point
  bool FEnko_han = false;   // the element is a partial arc (not a whole circle)
  Rdata Fendata;            // the element read

  // The rim point at the multiple of 45 degrees whose sector holds the cursor (each sector
  // includes its lower bound); the centre when ko_han is set and the element is a partial arc.
  void Keisan(double _Dstart_x, double _Dstart_y, bool ko_han);
  // The centre; the point is not read.
  void Keisan2(double _Dstart_x, double _Dstart_y);
};

// The reference point of a circle or ellipse: its centre (0) or one of eight rim points.
class TEnKitenobj {
 public:
  double x1 = 0, y1 = 0;  // the result point

  // Reference _Kiten of the figure centred on (_ex1, _ey1): 0 the centre, 1..8 the rim points at
  // 270, 315, 0, 45, 90, 135, 180 and 225 degrees with the flattening, turned by a tilt of more
  // than 1e-4 degrees. 9 or more leaves the previous result.
  void KitenHen(double _ex1, double _ey1, double _er, double _henpei, double _katamuki, uint8_t _Kiten);
};

}  // namespace kelvo
