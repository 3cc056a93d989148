// The point list of curves and polygons (TSupuLineobj): control points counted from 1 and the
// closed polygon through them as line elements.
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Ordered control points and the elements built from them. The canvas keeps one for the whole
// session; the polygon range, the curve command and the point picks collect their points in it.
class TSupuLineobj {
 public:
  int32_t kazu = 0;           // number of points
  TRRdata SenHozonData;       // result elements from entry 1 on (entry 0 is no side)
  std::vector<double> Sp_X;   // x of the points: entry 0 is no point, points are 1..kazu
  std::vector<double> Sp_Y;   // y of the points, as Sp_X

  // Appends a point; on an empty list entry 0 (0, 0) is made first. Repeats are accepted.
  void Add(double _x1, double _y1);
  // Drops the last point; with one point left the list is emptied as by Cls.
  void Back();
  // Empties the point lists and the result.
  void Cls();
  // The closed polygon into SenHozonData: entry 0 a line from (0, 0) to point 1, entries
  // 1..kazu - 1 the sides point i to point i + 1, entry kazu the side back to point 1.
  // Empty without points.
  void TakakuKeisan();
};

}  // namespace kelvo
