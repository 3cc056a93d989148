// The dragged-box state's handlers: entry, the box following the cursor, the closing click's
// action and the return to the interrupted command.
#include "canvas/commands/drag_box_commands.h"

#include "canvas/commands/chamfer_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/drag_box_edits.h"
#include "canvas/selection/range_handlers.h"

namespace kelvo {
namespace {

// The box's colour before the XOR with the background.
constexpr uint32_t kBoxColour = 0x00FF00;

// The box's far corner: the cursor moved by a fraction of a pixel, left and up, so that the box
// never collapses onto the press point's lines.
Tpointdbl FarCorner(const TcadBox& box) {
  const double c = 0.3 / box.Fbairitu;
  return {box.DrNold.x - c, box.DrNold.y + c};
}

void ToggleBox(TcadBox& box) {
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, kBoxColour ^ box.drawSettings.Color};
  const Tpointdbl far = FarCorner(box);
  box.BoxSenTod4a(box.DFNstart.x, box.DFNstart.y, far.x, far.y, box.SunPo.Zikukaku);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void TakeBoxAway(TcadBox& box) {
  if (!box.P_Switch) ToggleBox(box);
  box.P_Switch = true;
}

// Back to the interrupted command, with its held preview values reset.
void Resume(TcadBox& box) {
  box.Hit_Switch = false;
  box.SwitchCommand(box.FlgButonType, Keep::Everything);
  box.FlgButonType = dtNo;
  if (box.FButonType == dtMozi) box.Dstart = {-90000, 90000};
  box.S_button = none;
  box.P_Switch = true;
  box.Wsen_left = {0, 0, 0, 0};
  box.Wsen_right = {0, 0, 0, 0};
  box.HHEn_r = 0.001;
  box.Hb_x = box.Hb_y = 0.01;
  box.su_x = box.su_y = 0.0001;
}

void BoxDown(TcadBox& box, TShiftState shift, double X, double Y) {
  box.S_button = ShiftButtonOf(shift);
  if (!box.Hit_Switch || box.S_button == none) return;
  // The box on the screen follows the click, so that it is taken away where it is.
  const bool shown = !box.P_Switch;
  if (shown) ToggleBox(box);
  box.DrNold = {X, Y};
  if (shown) ToggleBox(box);
}

void BoxMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!box.Hit_Switch) return;
  // A gesture offered here must not replace the command the box returns to.
  const Sbuttontype interrupted = box.FlgButonType;
  const bool drag = GestureRuns(box, shift, X, Y);
  box.FlgButonType = interrupted;
  if (drag) {
    TakeBoxAway(box);
    box.DrNold = box.DFNstart;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  TakeBoxAway(box);
  box.DrNold = {X, Y};
  ToggleBox(box);
  box.P_Switch = false;
}

void BoxUp(TcadBox& box, TShiftState, double, double) {
  if (!box.Hit_Switch) {
    // Entry, in the release of the gesture that made the state current.
    box.Hit_Switch = true;
    box.DFNstart = box.DrNold = box.DNstart;
    box.P_Switch = true;
    // The release only starts the box: without a word the user sees the lines unchanged and takes
    // the gesture for failed. The prompt says that a click at the far corner does the work.
    box.Msg(QStringLiteral("範囲の終点指示　[左クリック：包絡　右クリック：範囲内消去　Ctrl+クリック：面取]"));
    return;
  }
  const _M_button b = box.S_button;
  // A right or Ctrl click level with the press point is no box: the command stays and the next
  // move goes on drawing it.
  const bool flat = box.DrNold.y == box.DFNstart.y;
  if (flat && (b == R || b == SR || b == CL || b == CR)) return;
  TakeBoxAway(box);
  const Tpointdbl far = FarCorner(box);
  const double x1 = box.DFNstart.x, y1 = box.DFNstart.y, angle = box.SunPo.Zikukaku;
  switch (b) {
    case L: case SL:
      EnvelopeInBox(box, b == SL ? 1 : 0, x1, y1, far.x, far.y, angle);
      box.FKomand_ichi = kDragBoxRequest;
      break;
    case R: case SR:
      // A shape being placed is never cut by the box.
      if (box.FlgButonType == dtCopyZukei || box.FlgButonType == dtCopyHenkeiZukei) box.Ring_naibudbl(false);
      else EraseInsideDragBox(box, b == SR ? 1 : 0, x1, y1, far.x, far.y, angle);
      box.FKomand_ichi = kDragBoxRequest;
      break;
    case CL: case CR:
      ChamferInDragBox(box, angle, x1, y1, far.x, far.y);
      box.FKomand_ichi = kDragBoxRequest;
      break;
    default:
      break;
  }
  Resume(box);
}

void BoxEsc(TcadBox& box) {
  if (!box.Hit_Switch) return;
  TakeBoxAway(box);
  box.Hit_Switch = false;
  box.S_button = none;
  box.SwitchCommand(box.FlgButonType, Keep::Everything);
  box.FlgButonType = dtNo;
}

}  // namespace

void RegisterDragBoxCommands(HandlerTable& t) {
  t.RegisterPress("dtDraggu_MouseDown", BoxDown);
  t.RegisterMove("dtDraggu_MouseMove", BoxMove);
  t.RegisterRelease("dtDraggu_MouseUp", BoxUp);
  t.RegisterCancelStep("dtDraggu_Esc", BoxEsc);
}

}  // namespace kelvo
