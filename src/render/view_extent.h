// The view-extent classifier TZukeiHaninaiobj: whether a closed figure lies outside the visible
// area, covers it, or is to be drawn normally; the area may be turned (printing with a rotation).
#pragma once

#include "geometry/geometry_records.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace kelvo {

class TZukeiHaninaiobj {
 public:
  // The visible box, the target canvas in device pixels and the rotation in degrees.
  TZukeiHaninaiobj(double _left_x, double _left_y, double _Right_x, double _Right_y, int32_t _cadbox_width,
                   int32_t _cadbox_Height, double _kakudo);

  double Dleft_x = 0, Dleft_y = 0, DRight_x = 0, DRight_y = 0;  // the test box
  int32_t _Kazu = 0;                                           // outline points held
  int32_t cadbox_Width = 0, cadbox_Height = 0;
  std::vector<Tpointdbl> Dpoints;  // the figure's outline, closed by its caller
  // The answer: 0 draw normally, 1 the figure covers the whole view, -1 outside.
  int32_t BetuSakuga = 0;
  std::vector<QPoint> ZukeiPoints;  // for answer 1: the four canvas corners

  void Add(double _x, double _y);
  // Classifies the outline with the figure's extent.
  void KeiSan(double _min_x, double _min_y, double _max_x, double _max_y);
  void cls();  // forgets the outline for the next figure
};

}  // namespace kelvo
