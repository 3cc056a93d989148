// The sine wave, the insulation band and the hand-drawn jitter of a line (TSinLineobj), generated
// as line and arc records.
#pragma once

#include "settings/global_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <functional>

namespace kelvo {

// A source of whole numbers 0..8 for the jitter; tests hand in one that gives pinned draws.
using JitterDraw = std::function<int32_t()>;
// The program's jitter source: one generator seeded once, so draws never repeat per clock tick.
JitterDraw DefaultJitterDraw();

struct ProgramSettings;

// The insulation band of the line panel: the figure kind and the real sizes of band, loops and gaps.
struct InsulationSettings {
  uint8_t Dan_typ = 1;          // 0 sine wave, 1 insulation with half circles, 2 with straight pieces
  double Dannetu_haba = 50.0;   // band width, real mm
  double Dannetu_r_kei = 20.0;  // loop diameter, real mm
  double Dannetu_r_aki = 10.0;  // gap between loops, real mm
  // The values as the settings object `s` holds them.
  static InsulationSettings Of(const ProgramSettings& s);
};

// Generates line figures into SenHozonData: the sine wave and insulation band along a segment
// (Keisan) and the jitter of existing lines (Randomkeisan, appended line after line).
class TSinLineobj {
 public:
  int32_t kazu = 0;        // records of SenHozonData the jitter has filled
  TRRdata SenHozonData;    // the generated figure
  JitterDraw Draw = DefaultJitterDraw();  // the jitter's random source

  // The figure band.Dan_typ chooses along (_x1, _y1)-(_x2, _y2): 0 the sine wave of
  // height _sinpuku and cycle _sycle (paper lengths) in _bunkatu lines per cycle, 1 the insulation
  // band with half circles, 2 with straight pieces (the real insulation sizes divided by _scale).
  // Input that never advances the figure, or would make more than kMaxDivisionParts records,
  // gives no figure.
  void Keisan(double _x1, double _y1, double _x2, double _y2, double _sinpuku, double _sycle, double _scale,
              int32_t _bunkatu, const InsulationSettings& band);
  // Appends the jitter of a line with the random deformation `r` of its pen colour; other kinds
  // are ignored.
  void Randomkeisan(const Rdata& _Mydata, const RandomSettingsRec& r);
  // Empties SenHozonData and the count.
  void Randomcls();

 private:
  void SineWave(int32_t count, double x1, double y1, double x2, double y2, double height, double pitch);
  void Insulation(const InsulationSettings& s, double x1, double y1, double x2, double y2, double scale);
  void JitterLine(const Rdata& line, uint8_t yure, uint8_t b_Min, uint8_t b_Max, uint8_t type, double min_L);
};

}  // namespace kelvo
