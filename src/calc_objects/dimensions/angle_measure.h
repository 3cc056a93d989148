// TKakuSokuteiobj, the angle measurement: the angle at a vertex from a start direction to the
// cursor's direction, and the arc that shows it.
#pragma once

#include "store/element_record.h"

namespace kelvo {

// The measuring commands make one object per mouse move and per final click, call Keisan once
// and read the fields; they carry the direction FHan into the next call as _han and start a new
// measurement with _han true.
class TKakuSokuteiobj {
 public:
  TKakuSokuteiobj() = default;  // create

  // (_x1, _y1) the vertex, (_x2, _y2) the start point (direction and arc radius), (_x3, _y3) the
  // end point, _han the direction the caller carries (true counter-clockwise).
  void Keisan(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3, bool _han);

  // True: counter-clockwise from the start direction to the end direction. After Keisan, the
  // direction to pass in on the next call: it switches only while the end direction lies within
  // 4 degrees of the start direction, to the side the cursor is on (on the ray itself clockwise).
  bool FHan = false;
  // The sweep of FEnData in [0, 360), negative when the arc runs clockwise.
  double FKakudokeka = 0;
  // The arc at the vertex, radius the distance to the start point, counter-clockwise from
  // kaisikaku to syurokaku; it follows the direction passed in.
  Rdata FEnData;

 private:
  // The direction window: may switch FHan for start direction a1 and end direction a3.
  void HanHantei(double a1, double a3);
};

}  // namespace kelvo
