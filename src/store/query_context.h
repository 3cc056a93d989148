// The per-element tests shared by the window query and the range query, with everything that
// depends only on the query rectangle and the zoom computed once before the slices run.
#pragma once

#include "geometry/point_angle.h"
#include "store/element_record.h"
#include "store/window_query.h"

namespace kelvo {

struct QueryContext {
  RangeBox box;
  double txlo, txhi, tylo, tyhi;  // the text test's rectangle
  double bairitu;

  QueryContext(double left_x, double left_y, double Right_x, double Right_y, double zoom)
      : box(RangeBox::Of(left_x, left_y, Right_x, Right_y)), bairitu(zoom) {
    txlo = box.xlo, txhi = box.xhi;
    const double lowered = left_y - 0.1 * zoom;
    tylo = lowered <= Right_y ? lowered : Right_y;
    tyhi = lowered <= Right_y ? Right_y : lowered;
  }

  bool TextMeets(const Rdata& d) const {
    if (d.mx1 < txlo && d.mx2 < txlo) return false;
    if (d.mx1 > txhi && d.mx2 > txhi) return false;
    if (d.my1 < tylo && d.my2 < tylo) return false;
    if (d.my1 > tyhi && d.my2 > tyhi) return false;
    return true;
  }

  bool PointIn(const Rdata& d) const {
    return box.xlo <= d.tx1 && d.tx1 <= box.xhi && box.ylo <= d.ty1 && d.ty1 <= box.yhi;
  }

  bool ArcMeets(const Rdata& d) const {
    return ArcMeetsRange(d.ex1, d.ey1, d.r, d.henpei, d.katamuki, d.kaisikaku, d.syurokaku, box);
  }

  bool LineMeets(const Rdata& d) const { return SegmentMeetsRange(d.x1, d.y1, d.x2, d.y2, box); }

  // The window query's test with its visibility filters (layer state checked by the caller).
  bool WindowTakes(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen:
        if (!(bairitu >= 1.2 || d.sflg2 >= 64 || PointDistance(d.x1, d.y1, d.x2, d.y2) * bairitu > 0.8))
          return false;
        return LineMeets(d);
      case DrMozi:
        if (!(bairitu <= 90)) return false;
        if (bairitu < 0.4 && PointDistance(d.mx1, d.my1, d.mx2, d.my2) * bairitu <= 0.4) return false;
        return TextMeets(d);
      case Dren:
        return d.r * bairitu >= 0.4 && ArcMeets(d);
      case DrTen:
        return bairitu >= 0.2 && PointIn(d);
      default:
        return false;
    }
  }

  // The range query's test: the same geometry without the visibility filters.
  bool RangeTakes(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen: return LineMeets(d);
      case DrMozi: return TextMeets(d);
      case Dren: return ArcMeets(d);
      case DrTen: return PointIn(d);
      default: return false;
    }
  }
};

// The layer state of an element from a snapshot; 0 (hidden) for a group or layer outside the
// tables, so that such a record is never read past the table's end nor taken.
inline uint8_t LayerStateOf(const uint8_t* states, const Rdata& d) {
  return (d.glp | d.lay) < 16 ? states[d.glp * 16 + d.lay] : 0;
}

}  // namespace kelvo
