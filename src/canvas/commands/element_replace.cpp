// Replacing picked elements as one undo step.
#include "canvas/commands/element_replace.h"

#include "canvas/selection/selection_paint.h"

#include <algorithm>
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

void ReplaceElements(TcadBox& box, std::vector<int32_t> olds, const std::vector<Rdata>& news) {
  Tdrawinp& store = box.MyDraw1();
  std::sort(olds.begin(), olds.end(), std::greater<>());
  store.Dcls();
  for (int32_t i : olds) store.data_del(i);
  for (const Rdata& d : news) store.cdata_add(d, 0);
  box.pen.mode = PenMode::Copy;
  box.RebuildDisplaySet();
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
