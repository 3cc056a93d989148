// TTenHaniobj: the positions at which the points command's range mode places points, circles or
// the stock figure (KeiSan), and selected lines turned into double lines (KeiSan2).
#pragma once

#include "store/element_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// One object serves one computation: Add the elements, run KeiSan or KeiSan2 once, read TenData.
// The settings (the points panel's target, count, figure and radius, the parallel-line panel's
// double-line spacing, overhang and mode) are read from the settings object when computing.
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
  void KeiSan();
  // The collected lines as double lines: offsets on both sides, corners joined, free ends
  // closed by end lines or lengthened by the overhang, crossings opened on request. Empties
  // MyData.
  void KeiSan2();
  // Replaces TenData with the pieces of Lines cut at their crossings, then in mode 3 Extra
  // (see double_line_crossings.h).
  void CutAtCrossings(std::span<const Rdata> Lines, std::span<const Rdata> Extra, uint8_t Mode);

  int32_t Fichi = 0;            // elements collected
  double Fscale = 0;            // behind scale()
  uint8_t FTen_en = 0;          // figure kind of the last KeiSan
  std::vector<Rdata> MyData;    // the collected elements
  std::vector<Rdata> FTenData;  // the result

 private:
  void Emit(double x, double y, uint8_t figure, double radius);
};

}  // namespace kelvo
