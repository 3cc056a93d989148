// The range states' mouse handlers and their cancel step.
#include "canvas/selection/range_handlers.h"

#include "canvas/cad_box.h"
#include "canvas/selection/point_selection.h"
#include "canvas/selection/range_parametric.h"
#include "canvas/selection/range_selection.h"

namespace kelvo {
namespace {

// The selection-changed notification of the open panel.
constexpr int kSelectionChanged = 1130;

// The rubber band between the first corner and the pointer, drawn (or taken away) in XOR.
void ToggleBand(TcadBox& box) {
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, box.drawSettings.FSentakucol ^ box.drawSettings.Color};
  box.BoxSenTod4a(box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y, box.SunPo.Zikukaku);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void TakeBandAway(TcadBox& box) {
  if (!box.P_Switch) ToggleBand(box);
  box.P_Switch = true;
}

bool NotifiedState(Sbuttontype s) {
  return s == dtHani || s == dtHanisunpo || s == dtHaniCopy || s == dtHaniMove || s == dtHaniParamet ||
         s == dtHaniGaibu || s == dtHachiHani;
}

void NotifySelection(TcadBox& box) {
  if (box.FHaniAka_Cyu && NotifiedState(box.FButonType)) box.PostPanelMessage(kSelectionChanged);
}

void OnPress(TcadBox& box, TShiftState shift, double x, double y) {
  const bool right = (shift & ssRight) != 0;
  const bool shifted = (shift & ssShift) != 0;
  box.S_button = right ? (shifted ? SR : R) : (shifted ? SL : L);
  box.Kold = {x, y};
}

void OnMove(TcadBox& box, TShiftState, double x, double y) {
  box.Kold = {x, y};
  if (!box.S_Switch) return;
  TakeBandAway(box);
  box.Dold = {x, y};
  ToggleBand(box);
  box.P_Switch = false;
}

void OnRelease(TcadBox& box, TShiftState, double x, double y) {
  const _M_button button = box.S_button;
  box.S_button = none;
  if (button != L && button != SL && button != R && button != SR) return;
  box.Kold = {x, y};
  const bool left = button == L || button == SL;
  if (!box.S_Switch) {
    if (left) {
      box.Dstart = box.Kold;
      box.Dold = box.Kold;
      box.S_Switch = true;
      box.P_Switch = true;
      return;
    }
    int32_t index = -1;
    if (ToggleSelectAtPoint(box, index, button == R, x, y)) NotifySelection(box);
    return;
  }
  TakeBandAway(box);
  box.S_Switch = false;
  if (left && box.FButonType == dtHaniParamet)
    RangeSelectParametric(box, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.SunPo.Zikukaku);
  else if (left)
    RangeSelect(box, button == SL || box.Fbubunhan, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y,
                box.SunPo.Zikukaku);
  else
    RangeDeselect(box, button == SR || box.Fbubunhan, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y,
                  box.SunPo.Zikukaku);
  box.Paramet_Han = box.FButonType == dtHaniParamet;
  NotifySelection(box);
}

void Escape(TcadBox& box) {
  if (box.S_Switch) TakeBandAway(box);
  box.S_Switch = false;
  ALLCancel(box);
}

}  // namespace

void RegisterRangeHandlers(HandlerTable& table) {
  table.RegisterPress("dtHani_MouseDown", OnPress);
  table.RegisterMove("dtHani_MouseMove", OnMove);
  table.RegisterRelease("dtHani_MouseUp", OnRelease);
  table.RegisterCancelStep("Hani_Esc", Escape);
}

}  // namespace kelvo
