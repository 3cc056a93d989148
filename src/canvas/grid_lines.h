// The grid object TGridobj: the main and sub grid lines that serve the current view, built in
// four parallel tasks, straight or turned by the grid angle about the grid base point.
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

class TGridobj {
 public:
  // The lines of the last computation: kind DrSen, flg 0 main line, 1 sub line.
  std::vector<Rdata> FGridData;

  void clear() { FGridData.clear(); }
  // Recomputes the lines for base point (_kx1, _ky1), pitch (_px1, _py1), write-group scale,
  // view scale, visible box, divisor 1..4, pitch kind (true: paper length), minimum spacing in
  // pixels and grid angle in degrees.
  void gl_set(double _kx1, double _ky1, double _px1, double _py1, double _scale, double _bairitu,
              double _Left_x, double _Left_y, double _Right_x, double _Right_y, uint8_t _Gridview,
              bool _GridType, int32_t _GridviewHaba, double _GridKakudo);
  // The unturned case of gl_set (|angle| <= 0.001).
  void gl_set1(double _kx1, double _ky1, double _px1, double _py1, double _scale, double _bairitu,
               double _Left_x, double _Left_y, double _Right_x, double _Right_y, uint8_t _Gridview,
               bool _GridType, int32_t _GridviewHaba, double _GridKakudo);
};

}  // namespace kelvo
