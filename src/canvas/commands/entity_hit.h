// The hit tests of the offset, angle-read and dimension commands: the line or text base line, the
// line alone and the circle or arc nearest to a click, among the shown elements.
#pragma once

#include "canvas/cad_box.h"

#include <cstdint>

namespace kelvo {

// Calls fn(index, element) for every element of the display set that still exists in the store.
template <class F>
void ForEachDisplayed(Tdrawinp& store, F&& fn) {
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    fn(r.DataBan, store.Fdata[static_cast<size_t>(r.DataBan)]);
  }
}

// The nearest line or text base line at (X, Y) on a shown layer; with `filter` non-zero a line
// must pass the selection filter. On a hit `out` holds its ends.
bool HitLineOrTextAt(TcadBox& box, TpointDblDbl& out, uint8_t filter, double X, double Y);
// The nearest line at (X, Y) on a shown layer, no filter, no texts.
bool HitLineOnlyAt(TcadBox& box, TpointDblDbl& out, double X, double Y);
// The nearest circle, arc or ellipse through (X, Y) on an editable layer; `out` the whole element.
bool HitArcAt(TcadBox& box, Rdata& out, double X, double Y);

// The direction of the line, text or arc at (x, y) into SunPo.H_kakudo, less the axis angle (plus
// 180 when asked). A line or text points away from its end nearer the click, an arc along the
// tangent out of its nearer end. False when nothing is there, and also for a whole circle, which
// has no direction to give.
bool ReadAngleFromEntity(TcadBox& box, bool plus180, double x, double y);

}  // namespace kelvo
