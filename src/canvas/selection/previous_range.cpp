// Single highlight clear and the previous-range command.
#include "canvas/selection/previous_range.h"

#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_paint.h"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

// The states whose commands pick single elements and highlight them.
constexpr std::array kPickingStates{dtSen,       dtSenDel,          dtMozi,          dtMoziDel,       dtSenSinsyuku,
                                    dttreming,   dtSencyusin,       dtSencyusin2,    dtsenbunkatu,    dtSunpochiHen,
                                    dtRenSunpoCyusin, dtRenSunpoCyusin2, dtiikatusin, dtiikatuBubun, dtsenbunkatupitch,
                                    dtMentori,   dtMentori2};

// Below this radius the antialiased context draws no circle at all.
constexpr double kSmallestSmoothRadius = 0.00001;

TextOp TextOpOf(const TcadBox& box) { return box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi; }

}  // namespace

void ClearSelectionHighlight(TcadBox& box, int32_t Index) {
  if (std::find(kPickingStates.begin(), kPickingStates.end(), box.FButonType) == kPickingStates.end()) return;
  Tdrawinp& store = box.MyDraw1();
  if (Index < 0 || static_cast<size_t>(Index) >= store.Fdata.size()) return;
  Rdata& d = store.Fdata[static_cast<size_t>(Index)];
  const uint8_t state = LayerStateOf(store, d);
  if (state != 1 && state != 2) return;
  box.pen.mode = PenMode::Copy;
  const uint32_t colour =
      state == 2 ? box.Pen_color()[d.col < kPens ? d.col : 0] : box.drawSettings.FSentakucol3;
  if (d.ztyp == DrSen || d.ztyp == DrTen || d.ztyp == DrMozi || d.ztyp == Dren) {
    // A single pick is no range: marked 10, "前範" would select it again as part of the last one.
    d.flg = 0;
    if (d.ztyp == DrSen) d.Pflg = 0;
    ElementPainter(box).OwnWithLineColour(d, colour, TextOpOf(box));
  }
  box.FHaniAka_Cyu = false;
}

void Zen_HaniGet(TcadBox& box) {
  box.FHaniAka_Cyu = true;
  box.pen.mode = PenMode::Copy;
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const bool smooth = box.drawSettings.FDi2D_han;
  ElementPainter paint(box);
  for (Rdata& d : store.Fdata) {
    if (d.flg != 10 || LayerStateOf(store, d) != 2) continue;
    switch (d.ztyp) {
      case DrSen: d.Pflg = 0; break;
      case Dren:
      case DrTen:
      case DrMozi: break;
      default: continue;
    }
    d.flg = 1;
    if (TooSmallToRedraw(box, d)) continue;
    if (smooth && d.ztyp == Dren && d.r < kSmallestSmoothRadius) continue;
    paint.Selected(d, TextOpOf(box));
  }
}

void InstallSelectionAids(TcadBox& box) { box.aids.ClearSelectionHighlight = ClearSelectionHighlight; }

}  // namespace kelvo
