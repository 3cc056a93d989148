// The [Random_set] section of the main settings file: the three stored settings of the hand-drawn
// line conversion and the number of the chosen one.
#pragma once

#include "settings/global_records.h"

#include <array>

namespace kelvo {

class MemIniFile;

// The stored settings 0..2 and the chosen one. The file is outside input: a chosen number outside
// 0..2 gives 0, and a value outside its column's list gives the column's default (a stored 0 of
// `yure`, `b_Min` or `b_Max` reads as 1, 4 or 5).
struct StoredRandomSettings {
  int32_t NO = 0;
  std::array<RandomSettingsRec, 3> sets{};
};
StoredRandomSettings ReadRandomSettings(const MemIniFile& ini);
// Writes the chosen number and all three settings.
void WriteRandomSettings(MemIniFile& ini, const StoredRandomSettings& s);

// Whether a value belongs to a column's list: amplitude 1..10 and 12..30 even, divisions 2..20,
// type 0..10.
bool RandomAmplitudeAllowed(int v);
bool RandomDivisionAllowed(int v);
bool RandomTypeAllowed(int v);

}  // namespace kelvo
