// The drawing-command text that external programs answer with: a block from "read_begin" or
// "write_begin" to "write_end" of lines such as "line:x1:y1:x2:y2:angle:colour:type", read into
// elements ready to place.
#pragma once

#include "calc_objects/clipboard_table.h"

#include <QStringList>

namespace kelvo {

// ReadCommandText: false when `lines` hold no start mark (nothing produced). Otherwise true, with
// the block's elements in `out`; a line that cannot be read (a missing or malformed field) ends
// the reading with `out.error` naming the line and no elements.
bool ReadCommandText(const QStringList& lines, const ClipImportContext& ctx, ClipImportResult& out);

// The circle through three points (ArcThroughThreePoints) as the arc from the first to the third
// point through the second: centre, radius and the start and end angles in degrees. False when
// two points agree within 0.01 in both coordinates, the points lie on one line or the radius is 0.
struct ThreePointArc {
  double cx = 0, cy = 0, r = 0, start = 0, end = 0;
};
bool ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, ThreePointArc& arc);

}  // namespace kelvo
