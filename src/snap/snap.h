// The snap operations of a right click: the candidates near the cursor, the grid lines, the
// sheet edges and the text frames evaluated together, the nearest point written back on success.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_store.h"

#include <cstdint>
#include <span>

namespace kelvo {

// What the canvas hands to a snap: its store (elements, display set, layer states and the sheet
// size Papa_w x Papa_h), its view scale Fbairitu, the grid lines its grid object holds now and its
// 61 text styles. The aperture is 4 screen millimetres: 4 / bairitu world units.
struct SnapContext {
  Tdrawinp& store;
  double bairitu;
  std::span<const Rdata> grid;
  std::span<const Rmoziretu2> styles;
};

// The general snap. x, y carry the cursor in and the snapped point out (only on success).
// hit_typ 10 refuses the centre of a lone circle; mozihit changes nothing.
bool SenTanZa(const SnapContext& c, double& x, double& y, int32_t hit_typ, bool mozihit = false);
// The measuring snap: no text points; a centre is accepted whatever hit_typ holds.
bool SenTanZaSokutei(const SnapContext& c, double& x, double& y, uint8_t hit_typ);
// Also a point on a line: the foot from the cursor (kaisiten) or the crossing with the line from
// the start point (_sx, _sy) through the cursor. 0 nothing, 1 a snap point, 2 a point on a line.
// _encenterhan and _Encdata receive the centre flag and the first circle met, when anything was
// evaluated.
uint8_t SenTanZaSenzyo(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                       uint8_t hit_typ, bool _kaisiten, bool& _encenterhan, Rdata& _Encdata);
// A point on a line only, evaluated at (_x1, _y1): 0 nothing, 2 a point on a line.
uint8_t SenTanZaSenzyo2(const SnapContext& c, double _sx, double _sy, double& x, double& y,
                        double _x1, double _y1, uint8_t hit_typ, bool _kaisiten);
// With two reference segments a and b offered as lines; no texts and no sheet. A segment of four
// zeros stands for no segment.
bool SenTanZa_Sunpo(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double ax1,
                    double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                    double by2);
// With two reference circles offered as whole circles; no sheet. A circle without a positive
// radius is no circle.
bool SenTanZa_Kaku(const SnapContext& c, double& x, double& y, uint8_t hit_typ, double _ex1,
                   double _ey1, double _er1, double _ex2, double _ey2, double _er2);

// The frame's top edge: the base line moved to its left by h * 0.1.
TpointDblDbl TextTopEdge(double x1, double y1, double x2, double y2, double h);
// A segment touches the square of half side ap around (x, y): box rejection, an end inside or a
// side crossed, and for a square under 1e-4 across the perpendicular distance from the centre.
bool SegmentTouchesAperture(double x1, double y1, double x2, double y2, double x, double y,
                            double ap, bool fallback = true);

}  // namespace kelvo
