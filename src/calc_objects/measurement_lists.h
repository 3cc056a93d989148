// The point lists of a measurement as the measurement panel copies them: distances, coordinates
// and numbered coordinates, one text line per picked point, and their clipboard text.
#pragma once

#include "geometry/geometry_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// Distances: per point the segment length from the previous point and the running length, in
// the distance unit (0 m, 1 cm, 2 mm), "%10.5f,%10.5f" down to "%10.0f,%10.0f" by the decimals
// index 0..5 (values outside count as 0); points after the first whose running length is 0 are left out. Points are real mm.
QStringList SokuteiDistanceLines(const std::vector<Tpointdbl>& points, int unit, int decimalsIndex);

// Coordinates in real metres, "%8.5f,%8.5f" down to "%8.0f,%8.0f" by the decimals index, taken
// from the origin `originKind`: 0 the first point, 1 the sheet's origin (absolute), 2 `origin`
// (real mm).
QStringList SokuteiCoordinateLines(const std::vector<Tpointdbl>& points, int decimalsIndex, int originKind,
                                   Tpointdbl origin);

// The numbered list in real centimetres: with z = 999 "number x y" relative to the first
// point; otherwise "number x z y" with absolute x and y and z (metres) times 100. Numbers run
// from `firstNumber`.
inline constexpr double kFlatListZ = 999.0;
QStringList SokuteiNumberedLines(const std::vector<Tpointdbl>& points, int firstNumber, double z);

// The clipboard text of a list: every line ended by CR LF, and with `commasToTabs` every ","
// a tab (the coordinate columns).
QString MeasureClipboardText(const QStringList& lines, bool commasToTabs);

}  // namespace kelvo
