// Replacing picked elements as one undo step.
#include "canvas/commands/element_replace.h"

#include "canvas/selection/selection_paint.h"

#include <algorithm>
#include <cmath>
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

// The world box a line, or an arc's whole figure, keeps its pixels in (other kinds add nothing).
void TakeIn(const Rdata& d, double& x1, double& y1, double& x2, double& y2) {
  double lo[2], hi[2];
  if (d.ztyp == DrSen) {
    lo[0] = std::min(d.x1, d.x2), lo[1] = std::min(d.y1, d.y2);
    hi[0] = std::max(d.x1, d.x2), hi[1] = std::max(d.y1, d.y2);
  } else if (d.ztyp == Dren) {
    const double reach = std::fabs(d.r) * std::max(1.0, std::fabs(d.henpei));
    lo[0] = d.ex1 - reach, lo[1] = d.ey1 - reach;
    hi[0] = d.ex1 + reach, hi[1] = d.ey1 + reach;
  } else {
    return;
  }
  x1 = std::min(x1, lo[0]), y1 = std::min(y1, lo[1]);
  x2 = std::max(x2, hi[0]), y2 = std::max(y2, hi[1]);
}

}  // namespace

void ReplaceElements(TcadBox& box, std::vector<int32_t> olds, const std::vector<Rdata>& news) {
  Tdrawinp& store = box.MyDraw1();
  std::sort(olds.begin(), olds.end(), std::greater<>());
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double x1 = kInf, y1 = kInf, x2 = -kInf, y2 = -kInf;
  for (int32_t i : olds) TakeIn(store.Fdata[static_cast<size_t>(i)], x1, y1, x2, y2);
  for (const Rdata& d : news) TakeIn(d, x1, y1, x2, y2);
  store.Dcls();
  for (int32_t i : olds) store.data_del(i);
  for (const Rdata& d : news) store.cdata_add(d, 0);
  box.pen.mode = PenMode::Copy;
  box.RebuildDisplaySet();
  // The area of the old and new elements is drawn again from the drawing: the old ones go and the
  // lines crossing or meeting them keep their pixels, at the cost of that area alone. The margin
  // holds the widest screen pen.
  QRect area;
  if (x1 <= x2 && y1 <= y2 && box.WorldRectToDevice(x1, y1, x2, y2, area))
    box.RedrawRect(area.adjusted(-8, -8, 8, 8));
  else if (!(x1 <= x2 && y1 <= y2))
    box.Paint_original(false);
}

void ShowUnpicked(TcadBox& box, int32_t Index) {
  Tdrawinp& store = box.MyDraw1();
  if (Index < 0 || static_cast<size_t>(Index) >= store.Fdata.size()) return;
  Rdata& d = store.Fdata[static_cast<size_t>(Index)];
  d.flg = 0;
  ElementPainter(box).Own(d);
}

}  // namespace kelvo
