// Individual selection at a click.
#include "canvas/selection/point_selection.h"

#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "snap/element_pick.h"

namespace kelvo {
namespace {

// The glyph size of a text's frame: its "##" width or height when positive, else its style's,
// in millimetres.
double GlyphSize(TcadBox& box, const Rdata& t, bool styleHeightOnly) {
  // A style number outside the table falls back to style 0, so the lookup stays in range.
  const Rmoziretu2& style = box.FMyMoziRetu()[t.no < kTextStyles ? t.no : 0];
  if (styleHeightOnly) return style.takasa * 0.1;
  const bool vertical = t.y_t == kMoziTate;
  double w = style.Haba, h = style.takasa;
  if (box.MyMoziView.wh_check(box.MyDraw1().FStrList.value(t.s), style)) {
    // Width and height are overridden separately, so a text that gives only one of them keeps the
    // style's value for the other.
    if (box.MyMoziView.FMoziw > 0) w = box.MyMoziView.FMoziw;
    if (box.MyMoziView.FMozih > 0) h = box.MyMoziView.FMozih;
  }
  // The frame is measured across the writing direction, which is the glyph's width for vertical
  // text and its height otherwise. A style height of 35 gives 3.5.
  return (vertical ? w : h) * 0.1;
}

bool TextHit(TcadBox& box, const Rdata& t, double X, double Y, bool styleHeightOnly) {
  return MoziHitTest(t.y_t, t.mx1, t.my1, t.mx2, t.my2, GlyphSize(box, t, styleHeightOnly), X, Y);
}

// Toggles an element's mark and redraws it (only when draw); select false only clears.
void ToggleMark(TcadBox& box, Rdata& t, bool draw, bool select) {
  // A marked element is cleared whatever select says. With select false an unmarked one stays
  // unmarked, so such a call can take a mark away but not set one.
  ElementPainter paint(box);
  if (t.flg == 1) {
    t.flg = 0;
    if (draw) paint.Own(t);
  } else {
    t.flg = select ? 1 : 0;
    if (draw) paint.Selected(t);
  }
}

// The first text of an editable layer in the display set whose frame holds the point; -1 none.
int32_t FirstTextAt(TcadBox& box, double X, double Y, bool styleHeightOnly) {
  // The order of the display set decides between overlapping texts, not distance or size, and the
  // selection filter is not consulted.
  Tdrawinp& store = box.MyDraw1();
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (d.ztyp == DrMozi && LayerStateOf(store, d) == 2 && TextHit(box, d, X, Y, styleHeightOnly)) return r.DataBan;
  }
  return -1;
}

bool PickText(TcadBox& box, int32_t& Index, bool Draw, double X, double Y, bool styleHeightOnly, bool* AtEnd) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  // The ring cursor is hidden and the switch set before the search, so a click that finds no text
  // has these effects too. Only an empty store returns ahead of them.
  if (!box.Ring_Switch) {
    box.HideRingCursor();
    box.Ring_Switch = true;
  }
  box.FHaniAka_Cyu = true;
  const int32_t i = FirstTextAt(box, X, Y, styleHeightOnly);
  if (i < 0) return false;
  Rdata& t = store.Fdata[static_cast<size_t>(i)];
  ToggleMark(box, t, Draw, Draw);
  // Equal distances count as the end, because only a strictly nearer start gives false.
  if (AtEnd) *AtEnd = !(PointDistance(X, Y, t.mx1, t.my1) < PointDistance(X, Y, t.mx2, t.my2));
  Index = i;
  return true;
}

}  // namespace

// The point is split into a distance along the baseline and a signed one across it, positive to
// the left of the direction of writing. For a baseline from (0,0) to (10,0), size 3 and the point
// (4,2), these are 4 and 2: a hit for horizontal text, whose frame spans 0 to 3, and a miss for
// vertical text, whose frame spans -1.5 to 1.5. A baseline without length has no direction and is
// never hit.
bool MoziHitTest(uint8_t y_t, double x1, double y1, double x2, double y2, double size, double X, double Y) {
  const double len = PointDistance(x1, y1, x2, y2);
  if (len <= 0) return false;
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double along = (X - x1) * ux + (Y - y1) * uy;
  const double across = -(X - x1) * uy + (Y - y1) * ux;
  if (along < 0 || along > len) return false;
  if (y_t == kMoziTate) return across >= -size / 2 && across <= size / 2;
  return across >= 0 && across <= size;
}

bool ToggleSelectAtPoint(TcadBox& box, int32_t& Index, bool Texts, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  box.FHaniAka_Cyu = true;
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  int32_t text = -1;
  double textExtent = 0;
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (LayerStateOf(store, d) != 2) continue;
    switch (d.ztyp) {
      case DrSen:
        if (PassesSelectFilter(box.SunPo, d.col, d.typ) && LineNearPoint(d, X, Y, a)) hit.Add(d, r.DataBan);
        break;
      case DrTen:
        // A point is taken within a square of half side a around the click, edges included, so a
        // corner hit may lie farther away than a.
        if (PassesSelectFilter(box.SunPo, d.col, 100) && d.tx1 >= X - a && d.tx1 <= X + a && d.ty1 >= Y - a &&
            d.ty1 <= Y + a)
          hit.Add(d, r.DataBan);
        break;
      case Dren:
        if (PassesSelectFilter(box.SunPo, d.col, d.typ) &&
            PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, a))
          hit.Add(d, r.DataBan);
        break;
      case DrMozi:
        if (Texts && TextHit(box, d, X, Y, false)) {
          const double extent = PointDistance(d.mx1, d.my1, d.mx2, d.my2);
          // Among overlapping texts the one with the shortest baseline wins, so a short text
          // inside a long one can still be reached. Equal lengths keep the earlier entry.
          if (text < 0 || extent < textExtent) text = r.DataBan, textExtent = extent;
        }
        break;
      default: break;
    }
  }
  // A text whose frame holds the click goes before every line, arc or point gathered, however
  // near. Index is not written on this path; it changes only when the pick below decides.
  if (text >= 0) {
    ToggleMark(box, store.Fdata[static_cast<size_t>(text)], true, true);
    box.Hani_kiokuAru = true;
    return true;
  }
  hit.Senkeisancalc();
  if (!hit.FHitaru || hit.FHitpointKeka < 0 || static_cast<size_t>(hit.FHitpointKeka) >= store.Fdata.size()) {
    Index = -1;
    // Hani_kiokuAru follows the result of the click: false after a miss, true after a toggle, also
    // when that toggle removed a mark.
    box.Hani_kiokuAru = false;
    return false;
  }
  Index = hit.FHitpointKeka;
  ToggleMark(box, store.Fdata[static_cast<size_t>(Index)], true, true);
  box.Hani_kiokuAru = true;
  return true;
}

bool PickTextAt(TcadBox& box, int32_t& Index, bool Draw, double X, double Y, bool& AtEnd) {
  return PickText(box, Index, Draw, X, Y, false, &AtEnd);
}

bool ToggleTextSelectAt(TcadBox& box, int32_t& Index, bool Draw, double X, double Y) {
  // The frame height comes from the style alone here, so a size written in the text itself does
  // not change what is hit, unlike in PickTextAt.
  return PickText(box, Index, Draw, X, Y, true, nullptr);
}

}  // namespace kelvo
