// The wave line command: two points, the band previewed between them, and the figure of
// settings().drawing.Dan_typ committed as one undo step with its lines marked as one figure.
#include "canvas/commands/curves/sine_commands.h"

#include "calc_objects/curves/sine_lines.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/double_line_commands.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

namespace kelvo {
namespace {

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

// The end held to the angle step about the base direction, at the fixed length when one is set.
Tpointdbl ConstrainedEnd(TcadBox& box, const Tpointdbl& p) {
  const RkoteiSun& s = box.SunPo;
  const double base = WrapAngle360Once(s.H_kakudo + s.Zikukaku);
  return ConstrainToAngleStep(box.Dstart.x, box.Dstart.y, p.x, p.y, base, s.EnSets_r,
                              box.RealToPaperLength(false, s.b_x));
}

void SineDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtsinko) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl O = OffsetVector(box);
  Tpointdbl& target = box.S_Switch ? box.Kold : box.Dstart;
  if (box.S_button == L) {
    target = Plus({X, Y}, O);
    return;
  }
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    return;
  }
  target = Plus({x, y}, O);
  MarkHitPoint(box, 0, box.S_Switch ? Tpointdbl{x, y} : target);
}

void SineMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtsinko) return;
  if (GestureRuns(box, shift, X, Y)) {
    // The band is left on the screen for the gesture's end, which takes it off.
    if (box.S_Switch && box.P_Switch) {
      DrawSineBand(box);
      box.P_Switch = false;
    }
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(PromptFirstPoint());
    return;
  }
  if (!box.P_Switch) DrawSineBand(box);
  box.Dold = ConstrainedEnd(box, {X, Y});
  ComputeDoubleLine(box, box.Dstart, box.Dold);
  DrawSineBand(box);
  box.P_Switch = false;
  box.Msg(PromptSecondPoint());
}

void SineUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtsinko || box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    box.P_Switch = true;  // no band yet
    return;
  }
  if (!box.P_Switch) DrawSineBand(box);
  const Tpointdbl E = ConstrainedEnd(box, box.Kold);
  TSinLineobj figure;
  const RkoteiSun& s = box.SunPo;
  figure.Keisan(box.Dstart.x, box.Dstart.y, E.x, E.y, box.RealToPaperLength(false, s.En_f_kaku),
                box.RealToPaperLength(false, s.En_e_kaku), WriteScale(box), s.Bunkatu,
                InsulationSettings::Of(settings()));
  // The marks follow the place in the generated list, whatever was dropped around it.
  const TRRdata& out = figure.SenHozonData;
  std::vector<Rdata> kept;
  for (size_t i = 0; i < out.size(); ++i) {
    Rdata d = out[i];
    d.typ = box.FPentyp, d.col = box.FPencol, d.lay = box.FWriteReiya_No();
    if (d.ztyp == DrSen) {
      if (PointDistance(d.x1, d.y1, d.x2, d.y2) < 0.0001) continue;
      d.sflg2 = i == 0 ? 64 : i + 1 == out.size() ? 192 : 128;
    }
    kept.push_back(d);
  }
  box.DrawStoredElements(box.AddElementList(kept, static_cast<int32_t>(kept.size()) - 1, nullptr, true, false),
                         false);
  box.RebuildDisplaySet();
  box.S_Switch = false;
  box.P_Switch = true;
}

}  // namespace

void RegisterSineCommands(HandlerTable& table) {
  table.RegisterPress("dtsinko_MouseDown", SineDown);
  table.RegisterMove("dtsinko_MouseMove", SineMove);
  table.RegisterRelease("dtsinko_MouseUp", SineUp);
}

}  // namespace kelvo
