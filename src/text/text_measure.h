// The end point of a text: its length from the string, the style or the per-text override, and
// the correction for in-text codes.
#pragma once

#include "geometry/geometry_records.h"
#include "text/text_layout.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// The measured length, end point and height of a text.
struct MoziMeasureResult {
  double L = 0;      // length along the baseline (mm)
  double mx2 = 0;    // end point of the baseline
  double my2 = 0;
  double Mozid = 0;  // height across the text (mm)
};

// Measures one text: parses its override suffix with the engine (which keeps the parse in its
// override fields), sums the characters of the base text, applies the code correction and puts
// the end point at that length from (mx1, my1) along kakudo.
MoziMeasureResult MoziMeasure(TMoziViewobj& view, const QString& str, const Rmoziretu2& style, int32_t y_t,
                              double mx1, double my1, double kakudo);

// The code correction of a measured length L for text, with e half the size along the text and
// c half the spacing (mm).
void MoziCodeCorrection(const QString& text, double& L, double e, double c);

// The correction for the text being placed with the given style and direction, the style's
// sizes replaced by the override the engine parsed last when it found one.
void MoziCodeHosei(const TMoziViewobj& view, const QString& text, double& L, const Rmoziretu2& style, int32_t y_t);

}  // namespace kelvo
