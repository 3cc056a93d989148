// The mirror image of one element record across a line: the one routine behind the mirror
// commit of the copy buffer and the drawing of its result, so that both always agree.
#pragma once

#include "store/element_record.h"

namespace kelvo {

// A mirror line through two points, prepared once for many records.
struct MirrorAxis {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool vertical = false;    // the two x agree within 1e-16 (two equal points count as vertical)
  bool horizontal = false;  // the two y agree within 1e-16
  double angle = 0;         // direction of the line from the first point, degrees
  // False for an oblique line whose points lie within 1e-6 of each other: it has no direction,
  // and no record is mirrored across it.
  bool usable = false;
};

// Prepares the line through (x1, y1) and (x2, y2).
MirrorAxis MirrorAxisOf(double x1, double y1, double x2, double y2);

// Mirrors the record in place: lines both ends, points their position, texts both base points
// (exchanged, the angle from the new start to the new end), circles and arcs their centre with
// start and end exchanged (an ellipse across an oblique line gets the true mirror image: tilt
// twice the line's angle less its own, parametric angles negated). False, the record unchanged,
// for other kinds or an unusable axis.
bool MirrorRecord(const MirrorAxis& axis, Rdata& c);

}  // namespace kelvo
