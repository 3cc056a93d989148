// The sine wave, the insulation band and the hand-drawn jitter of a line (TSinLineobj), generated
// as line and arc records.
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <functional>

namespace kelvo {

// A source of whole numbers 0..8 for the jitter; tests hand in one that gives pinned draws.
using JitterDraw = std::function<int32_t()>;
// The program's jitter source: one generator seeded once, so draws never repeat per clock tick.
JitterDraw DefaultJitterDraw();

// Generates line figures into SenHozonData: the sine wave and insulation band along a segment
// (Keisan) and the jitter of existing lines (Randomkeisan, appended line after line).
class TSinLineobj {
 public:
  int32_t kazu = 0;        // records of SenHozonData the jitter has filled
  TRRdata SenHozonData;    // the generated figure
  JitterDraw Draw = DefaultJitterDraw();  // the jitter's random source

  // The figure settings().drawing.Dan_typ chooses along (_x1, _y1)-(_x2, _y2): 0 the sine wave of
  // height _sinpuku and cycle _sycle (paper lengths) in _bunkatu lines per cycle, 1 the insulation
  // band with half circles, 2 with straight pieces (the real insulation sizes divided by _scale).
  // Input that never advances the figure, or would make more than kMaxDivisionParts records,
  // gives no figure.
  void Keisan(double _x1, double _y1, double _x2, double _y2, double _sinpuku, double _sycle, double _scale,
              int32_t _bunkatu);
  // Appends the jitter of a line with settings().random by its pen colour; other kinds are ignored.
  void Randomkeisan(const Rdata& _Mydata);
  // Empties SenHozonData and the count.
  void Randomcls();

 private:
  void SineWave(int32_t count, double x1, double y1, double x2, double y2, double height, double pitch);
  void Insulation(uint8_t type, double x1, double y1, double x2, double y2, double scale);
  void JitterLine(const Rdata& line, uint8_t yure, uint8_t b_Min, uint8_t b_Max, uint8_t type, double min_L);
};

}  // namespace kelvo
