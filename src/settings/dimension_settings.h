// The batch-dimension options, the start-up keys of the dimension settings (section "SunpoSet")
// and the checks that bring dimension and measurement values read from a settings file into range.
#pragma once

#include "settings/global_records.h"
#include "settings/shared_records.h"

#include <cstdint>

namespace kelvo {

class MemIniFile;
struct CanvasSettings;
struct ProgramSettings;

// Options of the batch dimensions, kept for the run of the program (never stored).
struct BatchDimensionRec {
  uint8_t AtaiHanten = 0;         // values on the other side ("値反転")
  uint8_t SenHanten = 0;          // extension lines reversed ("線反転")
  uint8_t ZentyoHan = 0;          // the overall length added ("全長+")
  uint8_t Kiten2Han = 0;          // base position 2 instead of 1 ("基点2")
  double KitenAki = 6.0;          // offset from the base point, paper mm
  double HikidasiL = 12.0;        // extension-line length, paper mm
  double ZentyoHikidasiL = 6.0;   // extension-line length of the overall dimension, paper mm, at least 3
  uint8_t TenSiteiHan = 0;        // spacing given by points ("●点") instead of lines ("--線")
};

// The shortest extension line of the overall dimension, paper mm.
inline constexpr double kMinOverallExtension = 3.0;

// The values the dimension settings dialog registers as start-up settings: the dimension
// record, the dimension-value output `AtaiSen` and the drawing aids it edits.
struct DimensionStartupValues {
  DimensionSettingsRec dimension;
  uint8_t AtaiSen = 0;
  DrawingSettingsRec drawing;
};

// Writes section "SunpoSet" in the dialog's key order; "Enshori" takes the dimension-end value.
// Other keys and sections of `ini` stay as they were.
void WriteDimensionStartupKeys(MemIniFile& ini, const DimensionStartupValues& v);

// Brings the dimension settings read from a file into range: list values outside their lists,
// text styles outside 1..50, pens outside 1..10 and lengths that are no finite number or
// negative take their defaults.
void CheckDimensionSettings(ProgramSettings& g);
// The same for the measurement settings (units 0..2, decimals 0..5, rounding 0..2, origin 0..2).
void CheckMeasureSettings(CanvasSettings& c);

}  // namespace kelvo
