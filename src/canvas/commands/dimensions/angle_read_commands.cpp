// dtkakudo: press, move and release of the angle read, and what the resumed command is told.
#include "canvas/commands/dimensions/angle_read_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/entity_hit.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <initializer_list>

namespace kelvo {
namespace {

bool OneOf(Sbuttontype s, std::initializer_list<Sbuttontype> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Posts the angle notification; `always` posts it even while posting is switched off.
void PostAngle(TcadBox& box, bool always) {
  // The old posting state is saved and put back after the post, so a forced notification leaves
  // Fpmsg_on as it was found.
  const bool was = box.Fpmsg_on;
  if (always) box.Fpmsg_on = true;
  box.PostPanelMessage(panel_note::kValueRead);
  box.Fpmsg_on = was;
}

// The copy and move commands go on placing with the new angle.
void ResumePlacing(TcadBox& box) {
  // Without a button the next release has nothing left over from the angle read; on1 is the step
  // the copy or move goes on from.
  box.S_button = none;
  box.P_Switch = true;
  box.FB_Switch = on1;
}

// What the resumed command is told after an angle from two points.
void AfterTwoPointRead(TcadBox& box) {
  // FButonType is already the resumed command here, because KakudoUp switches back before it calls
  // this. A command in none of the lists gets neither a notification nor a changed switch.
  const Sbuttontype s = box.FButonType;
  if (OneOf(s, {dtDraf, dtBoxSen, dtBoxsunpo, dtDrafRen, dtDrafRenbox, dtMozi, dtEnKotei, dtEnFree, dtHachi2ten,
                dtsunposen, dtCopyTazuMen, dtHachiTen, dtSesenKakuSitei, dttakakukeikotei, dttakakukeiFree, dtsinko})) {
    PostAngle(box, false);
  } else if (s == dtCopyFree || s == dtIdoFree) {
    PostAngle(box, false);
    ResumePlacing(box);
  } else if (s == dtprintsen) {
    // dtprintsen is told even while posting is off. After an element read that forcing goes to
    // dtEnKotei and dtEnFree instead, so the two lists can't be merged.
    PostAngle(box, true);
  } else if (OneOf(s, {dtcopyMenseki, dtCopyZukei, dtCopyHenkeiZukei})) {
    PostAngle(box, false);
    box.P_Switch = true;
  }
}

// What the resumed command is told after an angle read from an element.
void AfterLineRead(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  // Longer than the two-point list: dtRenSunpoCyusin2, dtBuzaikotei and dtBuzaikotei2 hear of an
  // angle read from an element but not of one from two points.
  if (OneOf(s, {dtDraf, dtDrafRen, dtDrafRenbox, dtBoxSen, dtBoxsunpo, dtprintsen, dtMozi, dtHachi2ten, dtsunposen,
                dtRenSunpoCyusin2, dtCopyTazuMen, dtHachiTen, dtSesenKakuSitei, dttakakukeikotei, dttakakukeiFree,
                dtsinko, dtBuzaikotei, dtBuzaikotei2})) {
    PostAngle(box, false);
  } else if (s == dtCopyFree || s == dtIdoFree) {
    PostAngle(box, false);
    ResumePlacing(box);
  } else if (s == dtEnKotei || s == dtEnFree) {
    PostAngle(box, true);
  } else if (OneOf(s, {dtcopyMenseki, dtCopyZukei, dtCopyHenkeiZukei})) {
    PostAngle(box, false);
    box.P_Switch = true;
  }
}

// S_Switch splits the read into two paths. While it is off, L and R keep the bare click in Dold
// for an element pick, and SL and SR read a first point into Dold. Once the release has set it,
// the next press reads the second point into Kold.
void KakudoDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::B);
  const _M_button b = box.S_button;
  if (b != L && b != R && b != SL && b != SR) return;
  if (box.S_Switch) {
    ReadMarkedPoint(box, X, Y, box.Kold);
  } else if (b == L || b == R) {
    box.Dold = {X, Y};
  } else {
    ReadMarkedPoint(box, X, Y, box.Dold);
  }
}

void KakudoMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    // A press that turned into a gesture is dropped, so KakudoUp returns at once and the read goes
    // on waiting.
    box.S_button = none;
    return;
  }
  box.Msg(box.S_Switch ? QStringLiteral("角度取得")
                       : QStringLiteral("角度読取線指示    [左クイック：（平行）  右クイック：（左+180）]"));
}

void KakudoUp(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none) return;
  if (box.S_Switch) {
    // The angle runs from the first point in Dold to the second in Kold; picking the points in the
    // other order turns it by 180 degrees.
    box.SunPo.H_kakudo = NormalizeAngle(AngleOfVector(box.Dold.x, box.Dold.y, box.Kold.x, box.Kold.y));
    // The waiting command is resumed before AfterTwoPointRead, which chooses its notification by
    // FButonType.
    box.SwitchCommand(box.FlgButonType, Keep::Everything);
    box.S_button = none;
    box.S_Switch = false;
    AfterTwoPointRead(box);
    return;
  }
  if (b == SL || b == SR) {
    // The first point is in; the command stays in the read and the next press gives the second.
    box.S_Switch = true;
    return;
  }
  box.S_button = none;
  // A right click asks for the angle plus 180. When no element is found the command isn't resumed,
  // so the user can click again.
  if (!ReadAngleFromEntity(box, b == R, box.Dold.x, box.Dold.y)) {
    box.Msg(QStringLiteral("線がありません！"));
    return;
  }
  box.SwitchCommand(box.FlgButonType, Keep::Everything);
  AfterLineRead(box);
}

}  // namespace

void RegisterAngleReadCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtkakudo_MouseDown", KakudoDown);
  t.RegisterMove("dtkakudo_MouseMove", KakudoMove);
  t.RegisterRelease("dtkakudo_MouseUp", KakudoUp);
  // The hook takes the 180 flag last while ReadAngleFromEntity takes it before the coordinates, so
  // the lambda reorders them.
  box.aids.ReadAngleFromEntity = [](TcadBox& b, double x, double y, bool plus180) {
    return ReadAngleFromEntity(b, plus180, x, y);
  };
}

}  // namespace kelvo
