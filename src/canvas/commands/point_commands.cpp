// Point placement (dttenk), the pick of the coordinate-measurement origin (dtTenza) and the idle
// move of the states without a command (dtNo, dtkakutei) with the confirmation of dtkakutei.
#include "canvas/commands/point_commands.h"

#include "canvas/commands/command_support.h"

namespace kelvo {
namespace {

bool PointState(const TcadBox& box) { return box.FButonType == dttenk || box.FButonType == dtTenza; }

void PointDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!PointState(box)) return;
  MapButton(box, shift, ButtonMap::A);
  const Tpointdbl V = OffsetVector(box);
  if (box.S_button == L) {
    box.Dstart = {X + V.x, Y + V.y};
    box.S_Switch = true;
  } else if (box.S_button == R) {
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      box.S_button = none;
      return;
    }
    box.Dstart = {x + V.x, y + V.y};
    box.S_Switch = true;
  }
}

void PointMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!PointState(box)) return;
  if (GestureRuns(box, shift, X, Y)) {
    // The drag is a gesture: its release places nothing.
    box.S_Switch = false;
    box.S_button = none;
    return;
  }
  box.Msg(QStringLiteral("点    ") + ClickLegendShort());
}

void PointUp(TcadBox& box, TShiftState, double, double) {
  if (!PointState(box) || box.S_button == none || !box.S_Switch) return;
  box.pen.mode = PenMode::Copy;
  if (box.FButonType == dttenk) {
    Tdrawinp& store = box.MyDraw1();
    box.CommitPointEntity(store, box.Dstart.x, box.Dstart.y);
    DrawCommitted(box, {store.Fdata.back()});
  } else {
    // The point handed to the panel is marked although nothing is stored: the user sees where
    // it fell until the next redraw.
    box.Tend(box.Dstart.x, box.Dstart.y, box.FPencol);
    const double s = WriteScale(box);
    box.SunPo.Skiten_za = {box.Dstart.x * s, box.Dstart.y * s};
    box.PostPanelMessage(panel_note::kPointPicked);
  }
  box.S_Switch = false;
}

void IdleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType == dtNo || box.FButonType == dtkakutei) GestureRuns(box, shift, X, Y);
}

}  // namespace

void RegisterPointCommands(HandlerTable& t) {
  t.RegisterPress("dttenk_MouseDown", PointDown);
  t.RegisterMove("dttenk_MouseMove", PointMove);
  t.RegisterRelease("dttenk_MouseUp", PointUp);
  t.RegisterMove("dtNo_MouseMove", IdleMove);
  // The attribute panel's confirmation step: the drag up confirms, the panel takes the next step.
  t.RegisterGestureOffer("dtkakutei", [](TcadBox& b, const GestureDrag& d) { return ConfirmUpGestureOffer(b, d, dtkakutei); });
  t.RegisterGestureExecute("dtkakutei", [](TcadBox& b, TShiftState) { b.PostPanelMessage(panel_note::kStepDone); });
}

}  // namespace kelvo
