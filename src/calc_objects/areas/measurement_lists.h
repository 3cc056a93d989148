// The vertex lists of an area measurement as the measurement panel copies them: running lengths,
// coordinates and numbered coordinates, one text line per vertex, and their clipboard text.
#pragma once

#include "calc_objects/hatch/hatch_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The real millimetres per unit of a length unit index (0 m, 1 cm, 2 mm); 0 for any other index,
// which the measurement reports as a length of 0 without a unit.
double SokuteiLengthDivisor(int unit);

// Running lengths: per vertex the running length at the previous vertex (L) and at this one
// (total_L), both stored / 100, converted like the length result (× 100 is real millimetres,
// then / 1000, 10 or 1 by the unit), "%10.5f,%10.5f" down to "%10.0f,%10.0f" by the decimals index
// 0..5; an empty line for an index above 5. Vertices after the first whose total_L is 0 (the
// points along an arc) are left out.
QStringList SokuteiDistanceLines(const std::vector<RHachiData>& vertices, int unit, int decimalsIndex);

// Coordinates in real metres whatever the coordinate unit, "%8.5f,%8.5f" down to "%8.0f,%8.0f"
// by the decimals index (an empty line above 5). Vertices are paper millimetres, c = scale /
// 1000; `originKind` 1 absolute, 0 from the first vertex, any other value less `origin` (real mm).
QStringList SokuteiCoordinateLines(const std::vector<RHachiData>& vertices, double scale, int decimalsIndex,
                                   int originKind, Tpointdbl origin);

// The numbered list in real centimetres (c = scale / 10): with z = 999 "number x y" relative to
// the first vertex; otherwise "number x z y" with absolute x and y and z (metres) times 100.
// Numbers run from `firstNumber`.
inline constexpr double kFlatListZ = 999.0;
QStringList SokuteiNumberedLines(const std::vector<RHachiData>& vertices, double scale, int firstNumber, double z);

// The clipboard text of a list: every line ended by CR LF, and with `commasToTabs` every ","
// a tab (the coordinate columns).
QString MeasureClipboardText(const QStringList& lines, bool commasToTabs);

}  // namespace kelvo
