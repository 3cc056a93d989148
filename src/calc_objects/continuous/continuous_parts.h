// The small pieces the continuous-drawing kinds share: figure records, points along a direction,
// the mitred corner of two lines and the 45-degree sector of a direction.
#pragma once

#include "calc_objects/continuous/continuous_drawing.h"

namespace kelvo {

// A figure line with every other field zero.
RFigureElement FigureLine(double x1, double y1, double x2, double y2);
inline RFigureElement FigureLine(const Tpointdbl& a, const Tpointdbl& b) { return FigureLine(a.x, a.y, b.x, b.y); }
// A whole circle with every other field zero.
RFigureElement FigureCircle(const Tpointdbl& c, double r);

// The point d along direction A (degrees) from p; a direction within 1e-6 of 0 after one wrap
// adds (d, 0) exactly.
Tpointdbl Along(const Tpointdbl& p, double A, double d);

// The previous line's end and the current line's start moved to the crossing of the two lines;
// parallel lines stay as they are.
void MiterCorner(RSendata& a, RSendata& b);

// The 45-degree sector 0..7 of a direction in degrees: sector 0 holds [337.5, 360] and [0, 22.5).
int Octant(double angle);

// Counts computed from values and the cursor: true when `n` is more than a figure may hold.
inline bool TooManyParts(double n) { return !(n <= kMaxDivisionParts); }

}  // namespace kelvo
