// The erase command's handlers: steps 0 (erase or pick), 1 (start point) and 2 (end point).
#include "canvas/commands/erase_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/selection/erase_click.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/partial_erase.h"
#include "canvas/selection/range_handlers.h"

namespace kelvo {
namespace {

// The cross-line guide goes away before the picked element is changed.
void TakeGuideAway(TcadBox& box) {
  box.HideRingCursor();
  box.Ring_Switch = true;
}

bool LeftButton(_M_button b) { return b == L || b == SL; }
bool RightButton(_M_button b) { return b == R || b == SR; }

// A right press of steps 1 and 2 reads an existing point into `target`; a miss shows the step's
// text and the press does nothing.
void ReadInto(TcadBox& box, Tpointdbl& target, double X, double Y, const char16_t* miss) {
  if (!ReadMarkedPoint(box, X, Y, target)) box.Msg(QString::fromUtf16(miss));
}

void EraseDown(TcadBox& box, TShiftState shift, double X, double Y) {
  box.FMhan1 = 0;
  box.S_button = ShiftButtonOf(shift);
  const _M_button b = box.S_button;
  // Ctrl clicks take no point and are not acted on.
  if (!LeftButton(b) && !RightButton(b)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl click{X, Y};
  switch (box.FB_Switch) {
    case _off:
      box.Dstart = box.Dold = click;
      break;
    case on1:
      box.Dstart = box.Dold = click;
      if (RightButton(b)) ReadInto(box, box.Dstart, X, Y, kNoFigureAtStart);
      break;
    default:
      box.Dold = click;
      if (RightButton(b)) ReadInto(box, box.Dold, X, Y, kNoFigureAtEnd);
      break;
  }
}

void EraseMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.FMhan1 = 0;
    box.S_button = none;
    return;
  }
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("左クリック[部分消去線始点指示]：右クリック[消去線指示]")); break;
    case on1: box.Msg(QStringLiteral("部分消去線始点指示    [左クリック（自由）：右クリック（点読取り）]")); break;
    default: box.Msg(QStringLiteral("部分消去線終点指示    [左クリック（自由）：右クリック（点読取り）]")); break;
  }
}

void EraseUp(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none) return;
  switch (box.FB_Switch) {
    case _off:
      if (RightButton(b)) {
        EraseAtPoint(box, b == R, box.Dstart.x, box.Dstart.y);
        box.S_button = none;
      } else if (b == L && HitLineForPartialErase(box, box.DelsenNo, true, box.Dstart.x, box.Dstart.y)) {
        box.FB_Switch = on1;
      }
      break;
    case on1:
      TakeGuideAway(box);
      box.FB_Switch = on2;
      break;
    default:
      TakeGuideAway(box);
      PartialErase(box, 0, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
      box.FB_Switch = _off;
      box.S_button = none;
      break;
  }
}

void EraseEsc(TcadBox& box) {
  box.FB_Switch = _off;
  box.S_button = none;
}

}  // namespace

void RegisterEraseCommands(HandlerTable& t) {
  t.RegisterPress("dtSenDel_MouseDown", EraseDown);
  t.RegisterMove("dtSenDel_MouseMove", EraseMove);
  t.RegisterRelease("dtSenDel_MouseUp", EraseUp);
  t.RegisterCancelStep("dtSenDel_Esc", EraseEsc);
}

}  // namespace kelvo
