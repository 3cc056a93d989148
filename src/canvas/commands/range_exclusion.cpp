// The mouse handlers of range exclusion: the first and second corner, the rubber band turned by
// the axis angle, and the operation chosen by the closing button.
#include "canvas/commands/range_exclusion.h"

#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/point_selection.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/range_selection.h"

namespace kelvo {
namespace {


bool CornerButton(_M_button b) { return b == L || b == R || b == SR; }

void OnPress(TcadBox& box, TShiftState shift, double x, double y) {
  MapButton(box, shift, ButtonMap::B);  // any other code leaves the button as it was
  if (!CornerButton(box.S_button)) return;
  if (!box.S_Switch) {
    box.Dstart = box.Dold = box.Mold = box.DNstart = {x, y};
    box.FKomand_ichi = 1;
  } else {
    box.Kold = box.Mold = box.Dold = {x, y};
    box.T_button = box.S_button;
    box.FKomand_ichi = 2;
  }
}

void OnMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureRuns(box, shift, x, y)) {
    if (box.S_Switch) TakeBandAway(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift) || !box.S_Switch) return;
  TakeBandAway(box);
  box.Dold = {x, y};
  ToggleBand(box);
  box.P_Switch = false;
  if (box.T_button == L) box.Msg(QStringLiteral("範 囲 外"));
  else if (box.T_button == R) box.Msg(QStringLiteral("範囲除外"));
}

void OnRelease(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none) return;
  if (box.S_Switch) {
    box.PostPanelMessage(panel_note::kRangeChanged);
    TakeBandAway(box);
    const double a = box.SunPo.Zikukaku;
    if (box.T_button == L) HaniGai(box, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, a);
    else if (box.T_button == R) RangeDeselect(box, false, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, a);
    box.S_Switch = false;
    box.S_button = none;
    box.T_button = none;
    return;
  }
  switch (b) {
    case L:
      box.S_Switch = true;
      box.P_Switch = true;  // no band yet: the first move draws without erasing
      break;
    case R: case SR:
      if (ToggleSelectAtPoint(box, box.DelsenNo, b == R, box.Dstart.x, box.Dstart.y))
        box.PostPanelMessage(panel_note::kRangeChanged);
      break;
    default: break;
  }
}

}  // namespace

void RegisterRangeExclusion(HandlerTable& table) {
  table.RegisterPress("dtHaniGai_MouseDown", OnPress);
  table.RegisterMove("dtHaniGai_MouseMove", OnMove);
  table.RegisterRelease("dtHaniGai_MouseUp", OnRelease);
  RegisterRangeGestureRows(table, {"dtHaniGai"});
}

}  // namespace kelvo
