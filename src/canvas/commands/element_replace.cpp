// Replacing picked elements as one undo step.
#include "canvas/commands/element_replace.h"

#include "canvas/selection/selection_paint.h"
#include "store/element_boxes.h"

#include <algorithm>
#include <limits>
#include <functional>

namespace kelvo {

bool IsElementOfKind(TcadBox& box, int32_t Index, ZuDrawType kind) {
  const Tdrawinp& store = box.MyDraw1();
  return Index >= 0 && static_cast<size_t>(Index) < store.Fdata.size() &&
         store.Fdata[static_cast<size_t>(Index)].ztyp == kind;
}

bool IsLineOrArc(TcadBox& box, int32_t Index) {
  return IsElementOfKind(box, Index, DrSen) || IsElementOfKind(box, Index, Dren);
}

namespace {

// Widens (x1, y1)-(x2, y2) by the element box of a line or arc (other kinds add nothing). False
// for a figure that has no box (not a number, a negative radius): only a whole redraw covers it.
bool TakeIn(const Rdata& d, double& x1, double& y1, double& x2, double& y2) {
  if (d.ztyp != DrSen && d.ztyp != Dren) return true;
  const ElementBox b = BoxOf(d);
  if (!(b.side[0] == b.side[0])) return false;
  x1 = std::min<double>(x1, -b.side[2]), y1 = std::min<double>(y1, -b.side[3]);
  x2 = std::max<double>(x2, b.side[0]), y2 = std::max<double>(y2, b.side[1]);
  return true;
}

}  // namespace

void ReplaceElements(TcadBox& box, std::vector<int32_t> olds, const std::vector<Rdata>& news) {
  Tdrawinp& store = box.MyDraw1();
  std::sort(olds.begin(), olds.end(), std::greater<>());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double x1 = kInf, y1 = kInf, x2 = -kInf, y2 = -kInf;
  bool boxed = true;
  for (int32_t i : olds) boxed = TakeIn(store.Fdata[static_cast<size_t>(i)], x1, y1, x2, y2) && boxed;
  for (const Rdata& d : news) boxed = TakeIn(d, x1, y1, x2, y2) && boxed;
  store.Dcls();
  for (int32_t i : olds) store.data_del(i);
  for (const Rdata& d : news) store.cdata_add(d, 0);
  box.pen.mode = PenMode::Copy;
  box.RebuildDisplaySet();
  // The area of the old and new elements is drawn again from the drawing: the old ones go and the
  // lines crossing or meeting them keep their pixels, at the cost of that area alone. The margin
  // is what pens and smoothing paint beyond an element's box.
  QRect area;
  const int reach = TcadBox::PaintReach(box.mm);
  if (!boxed || !(x1 <= x2 && y1 <= y2))
    box.Paint_original(false);
  else if (box.WorldRectToDevice(x1, y1, x2, y2, area))
    box.RedrawRect(area.adjusted(-reach, -reach, reach, reach));
}

void ShowUnpicked(TcadBox& box, int32_t Index) {
  Tdrawinp& store = box.MyDraw1();
  if (Index < 0 || static_cast<size_t>(Index) >= store.Fdata.size()) return;
  Rdata& d = store.Fdata[static_cast<size_t>(Index)];
  d.flg = 0;
  ElementPainter(box).Own(d);
}

}  // namespace kelvo
