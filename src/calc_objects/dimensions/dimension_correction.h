// TSunposyuobj: the batch correction of dimension values (every numeric text takes the length of
// its nearest parallel line) and range dimensioning (a value text over every line). It computes
// text records only; the caller deletes and adds the elements in one undo step.
#pragma once

#include "calc_objects/dimensions/linear_dimension.h"
#include "calc_objects/text/text_item.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// The angle wrapped once into [0, 360), then turned by 180 when it is 180 or more: a text along
// a line reads from left to right.
double FoldAngle180(double angle);

// What the batch correction and the range dimensioning use of the settings: the dimension style
// and the value reversal "値反転" of the dimension panel.
struct DimensionCorrectionSettings {
  DimensionSettingsRec dimension;
  uint8_t AtaiHanten = 0;  // 1: value texts turned by 180
  // The values as the settings object `s` holds them.
  static DimensionCorrectionSettings Of(const ProgramSettings& s);
};

class TSunposyuobj {
 public:
  // create: copies styles 0..lastIndex (at most 61), the scale of the values and their style and
  // the settings of this run (the object lives for one batch operation).
  TSunposyuobj(std::span<const Rmoziretu2> styles, double _scale, int32_t lastIndex, uint8_t _Str_No,
               const DimensionCorrectionSettings& set);

  // Stores `_scale`; true when S, in half-width form and trimmed, holds only digits, "," and "."
  // (an empty text passes).
  bool suchi_han(const QString& S, double _scale);
  // Collects a text element with its string (only a text with a non-empty string).
  void Madd(const Rdata& element, const QString& S);
  // Collects a line with the scale in force: the creation's or the one the last suchi_han or
  // Sadd2 left. Batch correction must use Sadd2 so each line is measured at its own group's scale.
  void Sadd(const Rdata& element);
  // Stores `_scale`, then collects the line as Sadd.
  void Sadd2(const Rdata& element, double _scale);
  // Batch correction: each collected text takes the nearest parallel line's value (turned by the
  // value reversal); true when a text found no line.
  bool keisan();
  // Range dimensioning: a value text over every collected line.
  void keisan2();
  // Empties the collected texts and lines and the results.
  void cls();

  QString ValueText(double x1, double y1, double x2, double y2) const;
  void PlaceText(double& x, double& y, const QString& text, double& x2, double& y2) const;

  const std::vector<Rmoziko>& FZaSun() const { return FZaSun_; }
  const std::vector<RSundata>& Sdata() const { return Sdata_; }
  double Kakudo() const { return Kakudo_; }

 private:
  double Kakudo_ = 0;
  std::vector<Rmoziko> FZaSun_;
  std::vector<Rmoziko> Mdata;
  std::vector<RSundata> Sdata_;
  double scale;
  uint8_t Str_No;
  DimensionCorrectionSettings set_;
  std::array<Rmoziretu2, kSunTextStyles> MoziRetu{};
};

}  // namespace kelvo
