// TTenHaniobj: the positions at which the points command's range mode places points, circles or
// the stock figure (KeiSan), and selected lines turned into double lines (KeiSan2).
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

struct ProgramSettings;

// The points panel's range mode: target, division count, placed figure and circle radius.
struct PointRangeSettings {
  uint8_t TenHaniMode = 0;      // 0 line ends, 1 line divisions, 2 circle centres, 3 arc ends, 4 crossings, 5 points
  int32_t TenHaniCount = 2;     // division count of target 1, at least 2
  uint8_t TenHaniFigure = 0;    // 0 point, 1 circle, 2 the stock figure
  double TenHaniRadius = 1.0;   // circle radius of figure 1, paper mm
  // The values as the settings object `s` holds them.
  static PointRangeSettings Of(const ProgramSettings& s);
};

// The parallel-line panel's conversion of lines to double lines.
struct DoubleLineSettings {
  double ToDoubleGap = 100.0;     // spacing of the double lines, real mm
  double ToDoubleOverhang = 0.0;  // overhang at free ends, real mm
  uint8_t ToDoubleMode = 0;       // 0 none, 1 envelope at crossings, 2 end lines, 3 both
  // The values as the settings object `s` holds them.
  static DoubleLineSettings Of(const ProgramSettings& s);
};

// One object serves one computation: Add the elements, run KeiSan or KeiSan2 once with the panel's
// values, read TenData.
class TTenHaniobj {
 public:
  TTenHaniobj() = default;

  // The write group's scale; 0 stands for 1.
  double scale() const { return Fscale == 0 ? 1.0 : Fscale; }
  void setScale(double value) { Fscale = value == 0 ? 1.0 : value; }
  uint8_t Ten_en() const { return FTen_en; }
  const std::vector<Rdata>& TenData() const { return FTenData; }

  // Appends a copy of the element with the flag fields the computations mark cleared.
  void Add(const Rdata& _SenData);
  // The positions of the points command: line ends (shared ends once), divisions, circle centres,
  // arc ends (shared ends once), line crossings or point positions, as point records or, for
  // figure kind 1, circle records. Empties MyData.
  void KeiSan(const PointRangeSettings& set);
  // The collected lines as double lines: offsets on both sides, corners joined, free ends
  // closed by end lines or lengthened by the overhang, crossings opened on request. Empties
  // MyData.
  void KeiSan2(const DoubleLineSettings& set);
  // Replaces TenData with the pieces of Lines cut at their crossings, then in mode 3 Extra
  // (see double_line_crossings.h; `together` 2: Lines come two by two, a line's two offsets).
  void CutAtCrossings(std::span<const Rdata> Lines, std::span<const Rdata> Extra, uint8_t Mode, size_t together = 1);

  int32_t Fichi = 0;            // elements collected
  double Fscale = 0;            // behind scale()
  uint8_t FTen_en = 0;          // figure kind of the last KeiSan
  std::vector<Rdata> MyData;    // the collected elements
  std::vector<Rdata> FTenData;  // the result

 private:
  void Emit(double x, double y, uint8_t figure, double radius);
};

}  // namespace kelvo
