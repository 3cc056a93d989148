// The per-element tests shared by the window query and the range query, with everything that
// depends only on the query rectangle and the zoom computed once before the slices run.
#pragma once

#include "geometry/point_angle.h"
#include "store/element_record.h"
#include "store/range_tests.h"

namespace kelvo {

// One query's rectangle and zoom with the per-kind tests.
struct QueryContext {
  RangeBox box;
  double txlo, txhi, tylo, tyhi;  // the text test's rectangle
  double bairitu;  // the zoom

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

  // A quick rejection shared by the four kinds the range query takes, without branching on the kind
  // (most elements lie outside a range, and the kind of the next element is hard to predict):
  // false only where the element's own test rejects it for lying wholly beside the rectangle
  // (lines and texts: both ends beyond one side; points: beyond a side; arcs: the bounding box
  // of the whole curve). Lines and texts keep their two ends, and points and arcs their
  // position, at the same offsets, so one set of loads serves all kinds. Any comparison with a
  // NaN is false, so such an element is passed on to its own test.
  bool BoxMayMeet(const Rdata& d) const {
    const bool arc = d.ztyp == Dren;
    const bool single = arc || d.ztyp == DrTen;
    const bool text = d.ztyp == DrMozi;
    const double v0 = d.x1, v1 = d.y1, v2 = d.x2, v3 = d.y2;  // x1, y1, x2, y2 / centre, -, r
    const double k = d.henpei > 1 ? d.henpei : 1;
    const double rk = arc ? v3 * k : 0;
    const double ex = single ? v0 : v2, ey = single ? v1 : v3;
    // For arcs the low-side tests use centre + r*k and the high-side tests centre - r*k.
    const double lx1 = v0 + rk, lx2 = ex + rk, hx1 = v0 - rk, hx2 = ex - rk;
    const double ly1 = v1 + rk, ly2 = ey + rk, hy1 = v1 - rk, hy2 = ey - rk;
    const double ylo = text ? tylo : box.ylo, yhi = text ? tyhi : box.yhi;
    const bool beside = ((lx1 < box.xlo) & (lx2 < box.xlo)) | ((hx1 > box.xhi) & (hx2 > box.xhi)) |
                        ((ly1 < ylo) & (ly2 < ylo)) | ((hy1 > yhi) & (hy2 > yhi));
    return !beside;
  }

  // Line visibility: the screen length PointDistance * bairitu exceeds 0.8. The squared length
  // decides every case clearly away from the bound without a square root; the few within a
  // relative 1e-9 of it take the exact form.
  bool LongEnough(const Rdata& d) const {
    const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
    const double screen2 = (dx * dx + dy * dy) * (bairitu * bairitu);
    if (bairitu > 0) {
      if (screen2 > 0.64 * (1 + 1e-9)) return true;
      if (screen2 < 0.64 * (1 - 1e-9)) return false;
    }
    return PointDistance(d.x1, d.y1, d.x2, d.y2) * bairitu > 0.8;
  }

  // The window query's test with its visibility filters (layer state checked by the caller).
  bool WindowTakes(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen:
        if (!(bairitu >= 1.2 || d.sflg2 >= 64 || LongEnough(d))) return false;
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

// The box spanned by a text's base line against the rectangle whose lower edge is moved down by
// 0.1 * bairitu from left_y (touching counts).
inline bool TextMeetsRange(const Rdata& d, double left_x, double left_y, double Right_x, double Right_y, double bairitu) {
  return QueryContext(left_x, left_y, Right_x, Right_y, bairitu).TextMeets(d);
}

}  // namespace kelvo
