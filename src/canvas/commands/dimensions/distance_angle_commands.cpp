// The line distance and angle measuring commands.
#include "canvas/commands/dimensions/distance_angle_commands.h"

#include "calc_objects/dimensions/angle_measure.h"
#include "canvas/commands/curves/circle_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

// ---- dtSenkankaku ----

void DistanceDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // The press only records input in S_button, Dstart and Dold; DistanceUp picks the line, measures
  // and changes the step. A refused press must therefore leave S_button at none, the one thing the
  // release tests first.
  if (!MapButton(box, shift, ButtonMap::A)) return;
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = {X, Y};
    return;
  }
  // The second step reads a point; a free click takes nothing.
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.ShowCanvasMessage(QStringLiteral(u"点無"), false);
    box.S_button = none;
    return;
  }
  box.Dold = {x, y};
  box.MarkHitPoint(0, x, y);
  box.ShowCanvasMessage(QStringLiteral(u" ﾋｯﾄ "), false);
}

void DistanceMove(TcadBox& box, TShiftState shift, double X, double Y) {
  // A running gesture clears S_button, so the release that ends it is not taken as a pick or a
  // measuring point.
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  box.Msg(box.FB_Switch == _off ? QStringLiteral(u"線または点指示") : QStringLiteral(u"点指示"));
}

void DistanceUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  const auto& elements = box.MyDraw1().Fdata;
  if (box.FB_Switch == _off) {
    // Only a straight line has the ends the distance is measured from; a circle's centre and
    // radius are no line.
    const int32_t i = box.PickLineOnlyAt(box.Dstart.x, box.Dstart.y);
    // Leaving before FB_Switch changes keeps the command at its first step, so the next click
    // tries another line.
    if (i < 0 || static_cast<size_t>(i) >= elements.size() || elements[static_cast<size_t>(i)].ztyp != DrSen) return;
    // Only the index is kept between the two clicks, not the element, so the second release checks
    // range and kind again before it reads the list.
    box.DelsenNo = i;
    box.FB_Switch = on1;
    return;
  }
  const size_t i = static_cast<size_t>(box.DelsenNo);
  if (box.DelsenNo < 0 || i >= elements.size() || elements[i].ztyp != DrSen) return;
  const Rdata& e = elements[i];
  Tpointdbl F;
  // A line too short to give a foot gives no distance; the step stays for another point.
  if (!PerpendicularFoot(e.x1, e.y1, e.x2, e.y2, box.Dold.x, box.Dold.y, F.x, F.y)) {
    box.S_button = none;
    return;
  }
  const double d = PointDistance(box.Dold.x, box.Dold.y, F.x, F.y);
  RkoteiSun& s = box.SunPo;
  // The paper distance is divided by the paper length of one real unit, then cut to three
  // decimals. If one unit is 0.02 on paper, a distance of 25 gives 1250.
  s.FukuSun = TruncToDecimals(3, d / box.RealToPaperLength(s.fukusen_zusun, 1.0));
  box.ShowCanvasMessage(Format(QStringLiteral("[%2.3f]"), {s.FukuSun}), false);
  box.PostPanelMessage(panel_note::kValueRead);
  box.SwitchCommand(box.FlgButonType, Keep::Everything);
  // FB_Switch is reset after the switch, so the resumed command begins at its first step.
  box.FB_Switch = _off;
  box.S_button = none;
}

// ---- dtKakudoSokutei ----

bool Near(const Tpointdbl& a, const Tpointdbl& b) {
  // Both axes must differ by less than 1e-4: offsets of 0.00005 on each count as the same point,
  // 0.001 on one axis alone does not.
  return std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.y - b.y) < 1e-4;
}

// The angle from the start point to `end` around the origin in the sense carried; the sense and
// the arc of the result are kept on the canvas.
double Measure(TcadBox& box, const Tpointdbl& end) {
  TKakuSokuteiobj k;
  // en_han1 goes in as the sense so far and comes back updated, so successive moves build on each
  // other. Each new origin sets it to true again.
  k.Keisan(box.Dkstart.x, box.Dkstart.y, box.Kold.x, box.Kold.y, end.x, end.y, box.en_han1);
  box.en_han1 = k.FHan;
  RkoteiSun& s = box.SunPo;
  s.En_r = k.FEnData.r;
  s.Enc_za = {k.FEnData.ex1, k.FEnData.ey1};
  s.En_f_kaku = k.FEnData.kaisikaku;
  s.En_e_kaku = k.FEnData.syurokaku;
  return k.FKakudokeka;
}

void AngleDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  Tpointdbl p{X, Y};
  if (box.S_button == R) {
    const bool hit = SenTanZaSokutei(box.Snap(), p.x, p.y, 0);
    if (box.FB_Switch == _off) {
      box.en_han1 = true;
      if (!hit) {
        box.S_button = none;
        return;
      }
      box.Dkstart = p;
      box.MarkHitPoint(1, p.x, p.y);
      return;
    }
    if (!hit) {
      box.ShowCanvasMessage(QStringLiteral(u"点無し"), false);
      box.S_button = none;
      return;
    }
    // Kold is compared only in the third step; before that it may still hold the start point of an
    // earlier measurement.
    if (Near(p, box.Dkstart) || (box.FB_Switch == on2 && Near(p, box.Kold))) {
      box.ShowCanvasMessage(QStringLiteral(u"同一点"), false);
      box.S_button = none;
      return;
    }
    box.MarkHitPoint(0, p.x, p.y);
  }
  // The step decides what the point means: Dkstart is the origin, Kold the start of the angle,
  // Dold its end.
  if (box.FB_Switch == _off) {
    box.Dkstart = p;
    box.en_han1 = true;
  } else if (box.FB_Switch == on1) {
    box.Kold = p;
  } else {
    box.Dold = p;
  }
}

void AngleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    // P_Switch false means an arc is on the screen, and drawing it a second time takes it away.
    if (box.FB_Switch == on2 && !box.P_Switch) DrawAngleArc(box);
    box.S_button = none;
    box.P_Switch = true;
    return;
  }
  if (box.FB_Switch == _off) {
    box.Msg(QStringLiteral(u"原点指示    ") + ClickLegendShort());
    return;
  }
  if (box.FB_Switch == on1) {
    box.Msg(QStringLiteral(u"角度開始点指示    ") + ClickLegendShort());
    return;
  }
  // The old arc must go before Measure runs, because Measure overwrites the SunPo arc fields it
  // was drawn from.
  if (!box.P_Switch) DrawAngleArc(box);
  const double a = Measure(box, {X, Y});
  box.ShowCanvasMessage(Format(QStringLiteral("%8.3f"), {a}), false);
  DrawAngleArc(box);
  box.P_Switch = false;
  box.Msg(QStringLiteral(u"角度終了点指示    ") + ClickLegend());
}

void AngleUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    return;
  }
  if (box.FB_Switch == on1) {
    box.FB_Switch = on2;
    // No arc has been drawn yet, so the first move of the third step must not try to remove one.
    box.P_Switch = true;
    return;
  }
  if (!box.P_Switch) DrawAngleArc(box);
  // The end point is the one stored by the press, which may be a snapped point, not the cursor
  // position at release.
  const double a = Measure(box, box.Dold);
  box.SunPo.MoziRetu = Format(QStringLiteral("%2.3f"), {a});
  box.ShowCanvasMessage(Format(QStringLiteral("%8.3f"), {a}), false);
  box.S_button = none;
  if (box.FlgButonType == dtCopyFree || box.FlgButonType == dtIdoFree) {
    // The interrupted free copy or move takes the angle as its rotation, at its placing step.
    box.SwitchCommand(box.FlgButonType, Keep::Everything);
    // The angle is stored before the panel message is posted, and P_Switch and FB_Switch are set
    // after the switch so that they hold for the resumed command.
    box.SunPo.H_kakudo = a;
    box.PostPanelMessage(panel_note::kValueRead);
    box.P_Switch = true;
    box.FB_Switch = on1;
    return;
  }
  box.PostPanelMessage(panel_note::kValueRead);
  box.P_Switch = false;
  // Without a copy or move to return to, the command stays current and the next press sets a new
  // origin.
  box.FB_Switch = _off;
}

}  // namespace

void RegisterDistanceAngleCommands(HandlerTable& t) {
  // The three handlers of a state belong together: the release works on the button and points left
  // by the press.
  t.RegisterPress("dtSenkankaku_MouseDown", DistanceDown);
  t.RegisterMove("dtSenkankaku_MouseMove", DistanceMove);
  t.RegisterRelease("dtSenkankaku_MouseUp", DistanceUp);
  t.RegisterPress("dtKakudoSokutei_MouseDown", AngleDown);
  t.RegisterMove("dtKakudoSokutei_MouseMove", AngleMove);
  t.RegisterRelease("dtKakudoSokutei_MouseUp", AngleUp);
}

}  // namespace kelvo
