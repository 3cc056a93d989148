// The cross-line cursor guide's figure TRingobj: two lines through the guide point across the
// visible box, turned by the axis angle, with optional scale ticks along both.
#pragma once

#include "settings/global_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// The guide figure; entry 0 is the line horizontal at axis angle 0, entry 1 the one across it,
// the ticks follow. Only the end points of the entries are used.
class TRingobj {
 public:
  // The visible box, copied in by the canvas before every computation.
  double FRleft_x = 0, FRleft_y = 0, FRRight_x = 0, FRRight_y = 0;
  int32_t kazu = 0;  // index of the last entry written
  std::vector<Rdata> FRingData;  // the figure
  RulerSettingsRec ruler;        // tick pitch, lengths, long-tick period and switch

  // Rebuilds the figure for the guide point: axis angle (degrees), view scale, write-group scale.
  void KeiSan(double _xx, double _yy, double _kkatamuki, double _Bairitu, double _scale);
  // Keeps only the first i entries.
  void cut(int32_t i);

 private:
  void Append(double x1, double y1, double x2, double y2);
};

// The range states, in which the guide setting 1 shows the guide.
bool IsRangeState(uint8_t state);

}  // namespace kelvo
