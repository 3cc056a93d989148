// Erase by click and the deletion of a line by its index.
#include "canvas/selection/erase_click.h"

#include "canvas/display_slices.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "canvas/text_hit.h"
#include "geometry/arc_ellipse.h"
#include "snap/element_pick.h"

#include <utility>
#include <vector>

namespace kelvo {
namespace {

// The pen widths that cover a line's or an arc's pixels when it is painted out.
constexpr int32_t kLinePaintOut = 3;
constexpr int32_t kArcPaintOut = 6;

// A line, arc or point of the display set is a candidate of the click.
bool Candidate(const Rdata& d, double X, double Y, double tol) {
  switch (d.ztyp) {
    case DrTen: return X - tol <= d.tx1 && d.tx1 <= X + tol && Y - tol <= d.ty1 && d.ty1 <= Y + tol;
    case DrSen: return LineNearPoint(d, X, Y, tol);
    case Dren: return PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, tol);
    default: return false;
  }
}

// The cross-line guide goes away before anything is painted over and stays away until the next
// pointer move.
void TakeGuideAway(TcadBox& box) {
  box.HideRingCursor();
  box.Ring_Switch = true;
}

// The canvas pen as the paint-out leaves it: copy mode; on the plain context also solid in the
// background colour with the width last used.
void LeavePen(TcadBox& box, int32_t width) {
  box.pen.mode = PenMode::Copy;
  if (box.drawSettings.FDi2D_han) return;
  box.pen.style = PenStyle::Solid;
  box.pen.color = box.drawSettings.Color;
  box.pen.width = width;
}

}  // namespace

bool EraseAtPoint(TcadBox& box, bool TryText, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const double tol = 0.8 * (4 / box.Fbairitu);
  // The text step goes first: a text hit is deleted and ends the click.
  if (TryText) {
    const TextHitChoice text = TextAtPoint(box, X, Y);
    if (text.index >= 0) {
      DeleteTextAt(box, text.index, text.height);
      return true;
    }
  }
  // One pass over the display set gathers the rest, so that a click reads the elements in view
  // once: per slice, the line, arc and point candidates in the erase walk's order (last entry
  // first) and the marks to clear.
  struct Slice {
    std::vector<int32_t> candidates, marked;
  };
  // Reads go through the const list, so that the element boxes are kept for the window query
  // that follows the deletion.
  const ElementList& records = std::as_const(store.Fdata);
  const TRsakuga& set = store.FSakugaData;
  const int slices = DisplaySliceCount(set.size());
  std::vector<Slice> bySlice(static_cast<size_t>(slices));
  RunDisplaySlices(set.size(), slices, [&](int s, size_t first, size_t last) {
    Slice& out = bySlice[static_cast<size_t>(s)];
    for (size_t n = last; n-- > first;) {
      const int32_t i = set[n].DataBan;
      if (i < 0 || static_cast<size_t>(i) >= records.size()) continue;
      const Rdata& d = records[static_cast<size_t>(i)];
      if (d.ztyp != DrSen && d.ztyp != Dren && d.ztyp != DrTen) continue;
      if (LayerStateOf(store, d) != 2) continue;
      if (d.flg != 0) out.marked.push_back(i);
      if (!PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
      if (Candidate(d, X, Y, tol)) out.candidates.push_back(i);
    }
  });
  // The marks are not in the boxes: clearing them keeps every box.
  const bool boxesCurrent = store.BoxesCurrent();
  std::vector<int32_t> cleared;
  for (const Slice& sl : bySlice)
    for (int32_t i : sl.marked) store.Fdata[static_cast<size_t>(i)].flg = 0, cleared.push_back(i);
  store.BoxesRewritten(boxesCurrent, cleared);
  THitSen hit(X, Y, tol);
  for (auto sl = bySlice.rbegin(); sl != bySlice.rend(); ++sl)
    for (int32_t i : sl->candidates) hit.Add(records[static_cast<size_t>(i)], i);
  hit.Senkeisancalc();
  if (!hit.FHitaru || hit.FHitpointKeka < 0 || static_cast<size_t>(hit.FHitpointKeka) >= store.Fdata.size())
    return false;
  const int32_t index = hit.FHitpointKeka;
  const Rdata d = records[static_cast<size_t>(index)];
  const bool smooth = box.drawSettings.FDi2D_han;
  if (smooth || d.ztyp != DrTen) TakeGuideAway(box);
  if (d.ztyp == DrTen) {
    store.Dcls();
    store.data_del_shown(index);
    const double h = 1.6 / box.Fbairitu;
    box.InvalidateWorldRect(d.tx1 - h, d.ty1 - h, d.tx1 + h, d.ty1 + h);
    box.pen.mode = PenMode::Copy;
  } else {
    const int32_t width = d.ztyp == DrSen ? kLinePaintOut : kArcPaintOut;
    ElementPainter(box).PaintOut(d, width);
    LeavePen(box, width);
    store.Dcls();
    store.data_del_shown(index);
  }
  box.RebuildDisplaySet();
  box.dai_kaisu = 0;
  box.sai_kaisu = 0;
  return true;
}

void EraseLineByIndex(TcadBox& box, int32_t Index, bool newStep) {
  Tdrawinp& store = box.MyDraw1();
  if (Index < 0 || static_cast<size_t>(Index) >= store.Fdata.size()) return;
  const Rdata d = std::as_const(store.Fdata)[static_cast<size_t>(Index)];
  TakeGuideAway(box);
  // The callers pass lines; any other kind is painted out along its own outline rather than
  // along the line its record's bytes would make.
  ElementPainter(box).PaintOut(d, kArcPaintOut);
  LeavePen(box, kArcPaintOut);
  if (newStep) store.Dcls();
  store.data_del_shown(Index);
  box.RebuildDisplaySet();
}

}  // namespace kelvo
