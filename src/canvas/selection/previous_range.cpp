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

// Whether element i is one that a single pick's highlight clear left marked: the index was
// cleared so and the element there is still that one (a deletion may have moved another in).
bool PickClearedAt(TcadBox& box, size_t i, const Rdata& d) {
  for (const auto& [index, was] : box.KeptRecord<PickHighlightsCleared>().picks) {
    if (index < 0 || static_cast<size_t>(index) != i || was.ztyp != d.ztyp) continue;
    switch (d.ztyp) {
      case DrSen: return was.x1 == d.x1 && was.y1 == d.y1 && was.x2 == d.x2 && was.y2 == d.y2;
      case DrTen: return was.tx1 == d.tx1 && was.ty1 == d.ty1;
      case Dren: return was.ex1 == d.ex1 && was.ey1 == d.ey1 && was.r == d.r;
      case DrMozi: return was.mx1 == d.mx1 && was.my1 == d.my1 && was.s == d.s;
      default: return false;
    }
  }
  return false;
}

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
    d.flg = 10;
    if (d.ztyp == DrSen) d.Pflg = 0;
    // A single pick is no range: "前範" passes it by (see PickClearedAt).
    box.KeptRecord<PickHighlightsCleared>().picks.emplace_back(Index, d);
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
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    Rdata& d = store.Fdata[i];
    if (d.flg != 10 || LayerStateOf(store, d) != 2) continue;
    if (PickClearedAt(box, i, d)) continue;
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
