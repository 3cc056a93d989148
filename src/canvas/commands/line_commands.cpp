// The two-point line (dtDraf) and the replacement of a picked line by a line from its kept end
// (dtSen): presses, rubber bands and commits.
#include "canvas/commands/line_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {
namespace {

// ---- dtDraf -------------------------------------------------------------------------------------

double LineBaseAngle(const TcadBox& box) { return NormalizeAngle(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }

// The second point of a line from Dstart: held to the angle step and the fixed length.
Tpointdbl DrafEnd(TcadBox& box, const Tpointdbl& cursor) {
  return ConstrainToAngleStep(box.Dstart.x, box.Dstart.y, cursor.x, cursor.y, LineBaseAngle(box),
                              box.SunPo.EnSets_r, box.RealToPaperLength(false, box.SunPo.b_x));
}

// What the running line command keeps beside the shared fields; a cancel resets it.
struct LineInFlight {
  // The pen and line type the band now on screen was drawn with, so that its erase draws the
  // same figure again even when the pen is switched while the band shows.
  bool held = false;
  uint32_t colour = 0;
  int32_t width = 1;
  uint8_t type = 1;
};
LineInFlight& Running(TcadBox& box) { return box.InFlightRecord<LineInFlight>(); }

// Draws the band Dstart-Dold once in XOR with the pen given, or with the pen it was last drawn
// with when none is given (the erase).
void Band(TcadBox& box, uint32_t colour, int32_t width, uint8_t type, bool erase) {
  LineInFlight& r = Running(box);
  if (!erase || !r.held) r = LineInFlight{true, colour, width, type};
  const GdiPen saved = box.pen;
  XorPen(box, r.colour, r.width);
  DrawSegment(box, box.Dstart, box.Dold, r.type);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// The band of dtDraf in the current pen.
void DrafBand(TcadBox& box, bool erase) {
  Band(box, PenColour(box, box.FPencol), box.FPenwidth, box.FPentyp, erase);
}

void DrafDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::A);
  const Tpointdbl V = OffsetVector(box);
  Tpointdbl P{X, Y};
  if (box.S_button == R) {
    if (!ReadPoint(box, P.x, P.y)) {
      box.S_button = none;
      return;
    }
  } else if (box.S_button != L) {
    return;
  }
  const Tpointdbl q{P.x + V.x, P.y + V.y};
  if (!box.S_Switch) box.Dstart = box.Dold = q;
  else box.Kold = q;
  if (box.S_button == R) {
    box.ShowCanvasMessage(QStringLiteral("点ﾋｯﾄ"), false);
    MarkHitPoint(box, 0, P);
  }
}

// The move of a two-point command: a gesture takes the band away; otherwise the prompt of the
// first step, or the band redrawn to the constrained end in the second.
void BandMove(TcadBox& box, TShiftState shift, double X, double Y, bool plainOnly, void (*band)(TcadBox&, bool),
              Tpointdbl (*end)(TcadBox&, const Tpointdbl&)) {
  if (GestureRuns(box, shift, X, Y)) {
    if (box.S_Switch && !box.P_Switch) band(box, true);
    box.S_button = none;
    box.P_Switch = true;
    return;
  }
  if (plainOnly && !PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(PromptFirstPoint());
    return;
  }
  if (!box.P_Switch) band(box, true);
  box.Dold = end(box, {X, Y});
  band(box, false);
  box.P_Switch = false;
  box.Msg(PromptSecondPoint());
}

void DrafMove(TcadBox& box, TShiftState shift, double X, double Y) { BandMove(box, shift, X, Y, true, DrafBand, DrafEnd); }

void DrafUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    return;
  }
  if (!box.P_Switch) DrafBand(box, true);
  const Tpointdbl F = DrafEnd(box, box.Kold);
  CommitElements(box, {PenLine(box.Dstart.x, box.Dstart.y, F.x, F.y)});
  box.P_Switch = false;
  box.S_Switch = false;
}

// ---- dtSen --------------------------------------------------------------------------------------

// The band of dtSen in the picked line's colour and preview line type.
void SenBand(TcadBox& box, bool erase) {
  const Rdata& z = box.SunPo.ZokuSeiData;
  Band(box, PenColour(box, z.col), 1, static_cast<uint8_t>(z.typ + 100), erase);
}

Tpointdbl SenEnd(TcadBox& box, const Tpointdbl& cursor) {
  return ConstrainToAngleStep(box.Dstart.x, box.Dstart.y, cursor.x, cursor.y, NormalizeAngle(box.SunPo.Zikukaku),
                              box.SunPo.tanido_kaku, 0);
}

// Shift+right in the second step: a point read along the picked line's extension beyond the
// end nearer the click.
bool ReadAlongLine(TcadBox& box, double X, double Y, Tpointdbl& P) {
  const double dStart = PointDistance(X, Y, box.Dstart.x, box.Dstart.y);
  const double dOld = PointDistance(X, Y, box.Dold.x, box.Dold.y);
  const Tpointdbl N = dOld < dStart ? box.Dold : box.Dstart;
  const Tpointdbl F = dOld < dStart ? box.Dstart : box.Dold;
  const double theta = AngleOfVector(F.x, F.y, N.x, N.y) * kDegToRad;
  const double len = box.Fbairitu > 0 ? 5000 / box.Fbairitu : 5000;
  P = N;
  return SenTanZa_Sunpo(box.Snap(), P.x, P.y, 1, F.x, F.y, F.x + len * std::cos(theta), F.y + len * std::sin(theta), 0,
                        0, 0, 0);
}

void SenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::B);
  Tpointdbl P{X, Y};
  switch (box.S_button) {
    case L:
      if (!box.S_Switch) box.Dstart = box.Dold = P;
      else box.Kold = P;
      return;
    case R:
      if (!ReadPoint(box, P.x, P.y)) {
        box.S_button = none;
        return;
      }
      if (!box.S_Switch) {
        box.Dstart = box.Dold = box.Kold = P;
      } else if (std::fabs(box.Dstart.x - P.x) < 1e-5 && std::fabs(box.Dstart.y - P.y) < 1e-5) {
        box.S_button = none;
        box.Msg(QStringLiteral("1点目と同一です"));
        return;
      } else {
        box.Kold = P;
      }
      box.Msg(QStringLiteral("点ヒット"));
      MarkHitPoint(box, 0, P);
      return;
    case SR:
      if (box.S_Switch) {
        if (!ReadAlongLine(box, X, Y, P)) {
          box.S_button = none;
          return;
        }
        const Tpointdbl V = OffsetVector(box);
        box.Kold = {P.x + V.x, P.y + V.y};
        MarkHitPoint(box, 1, box.Kold);
        return;
      }
      box.S_button = none;
      return;
    case SL:
      box.S_button = none;
      return;
    default:
      return;
  }
}

void SenMove(TcadBox& box, TShiftState shift, double X, double Y) { BandMove(box, shift, X, Y, false, SenBand, SenEnd); }

void SenUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    return;
  }
  if (!box.P_Switch) SenBand(box, true);
  box.HideRingCursor();
  const Rdata z = box.SunPo.ZokuSeiData;
  Tdrawinp& store = box.MyDraw1();
  const size_t before = store.Fdata.size();
  DeleteHitEntity(box, box.DelsenNo4, DrSen);
  // A pick that has gone stale deletes nothing and opens no step: the new line then opens its
  // own, so that it never joins the step before it.
  const bool deleted = store.Fdata.size() < before;
  box.DelsenNo4 = -10;
  const Tpointdbl F = SenEnd(box, box.Kold);
  box.Kold = F;
  // The line takes the picked line's group and layer, which the list commit would not keep: it is
  // added on its own and drawn as stored.
  box.AddLineEntityAttr(store, box.Dstart.x, box.Dstart.y, F.x, F.y, z.typ, z.col, z.glp, z.lay, 0, !deleted);
  DrawCommitted(box, {store.Fdata.back()});
  box.S_Switch = false;
  box.S_button = none;
  box.SwitchCommand(dtSenSinsyuku, Keep::Everything);
}

void SenEsc(TcadBox& box) {
  if (box.FButonType != dtSen || !box.S_Switch) return;
  if (!box.P_Switch) {
    SenBand(box, true);
    box.P_Switch = true;
  }
  box.pen.mode = PenMode::Copy;
}

// ---- Points handed back ------------------------------------------------------------------------

using At = HandBack::LineMarkAt;

// A point read by a sub-mode for dtDraf: the first point, or the second with the band to be
// drawn again.
bool DrafHandBack(TcadBox& b, Sbuttontype, HandBack& h) {
  if (!b.S_Switch && h.right) {
    h.Put(b.Dstart);
    b.Dold = b.Dstart;
    b.S_Switch = false;
  } else if (b.S_Switch && h.right) {
    h.Put(b.Kold);
    b.S_Switch = true;
    b.P_Switch = false;
  } else {
    return false;
  }
  h.lineMarkAt = At::Point;
  return true;
}

// A point read by a sub-mode for dtSen (and for the rectangle by two corners, read the same way).
bool SenHandBack(TcadBox& b, Sbuttontype s, HandBack& h) {
  if (!b.S_Switch && h.right) {
    h.Put(b.Dstart);
    if (s == dtSen) b.Dold = b.Dstart;
    b.S_Switch = false;
  } else if (b.S_Switch && h.right) {
    h.Put(b.Kold);
    if (s == dtSen) b.Dold = b.Kold;
    b.S_Switch = true;
  } else {
    return false;
  }
  if (h.onLine) b.P_Switch = true;
  h.lineMarkAt = At::Point;
  return true;
}

// A point made by a point-construction tool: the first point, or the second, which commits the
// line through the state's release as a free point.
void LineGivenPoint(TcadBox& b, Sbuttontype s, const GivenPoint& g) {
  if (!b.S_Switch) {
    b.Dstart = b.Dold = g.point;
    b.S_Switch = true;
    return;
  }
  if (!b.P_Switch) b.handlers().RunCancelStep(b, "dtSen_Esc");
  b.Kold = b.Dold = g.point;
  b.S_button = L;
  b.S_Switch = true;
  b.handlers().Release(b, s == dtSen ? dtSen : dtDraf, g.shift, g.point.x, g.point.y);
}

// The drags of dtSen: a left drag to the right offers nothing; down and down-right offer as
// every following preview does.
std::optional<bool> SenGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (d.left && d.sector == 0) {
    b.Hit_Hantei = false;
    return true;
  }
  return FollowingPreviewOffer(b, d);
}

}  // namespace

std::optional<bool> FollowingPreviewOffer(TcadBox& box, const GestureDrag& d) {
  if (!d.left) return std::nullopt;
  if (d.sector == 6) return box.OfferGesture(d.state, dtsunpoHyozi, QStringLiteral(" 寸法 "), 1);
  if (d.sector == 7) return box.OfferGesture(d.state, dtFukusen, QString(), 1);
  return std::nullopt;
}

void RegisterLineCommands(HandlerTable& t) {
  t.RegisterPress("dtDraf_MouseDown", DrafDown);
  t.RegisterMove("dtDraf_MouseMove", DrafMove);
  t.RegisterRelease("dtDraf_MouseUp", DrafUp);
  t.RegisterPress("dtSen_MouseDown", SenDown);
  t.RegisterMove("dtSen_MouseMove", SenMove);
  t.RegisterRelease("dtSen_MouseUp", SenUp);
  t.RegisterCancelStep("dtSen_Esc", SenEsc);
  RegisterLineRows(t);
}

void RegisterLineRows(HandlerTable& t) {
  // The double line's advancing state, the continuous drawing and the rectangle by two corners
  // take a point as these commands do; the continuous drawing's given point commits through the
  // two-point line's release.
  for (const char* s : {"dtDraf", "dtsinko"}) t.RegisterHandBack(s, DrafHandBack);
  for (const char* s : {"dtSen", "dtBoxSen"}) t.RegisterHandBack(s, SenHandBack);
  for (const char* s : {"dtDraf", "dtDrafRen", "dtDrafRenbox", "dtsinko", "dtSen"}) t.RegisterGivenPoint(s, LineGivenPoint);
  t.RegisterGestureOffer("dtSen", SenGestureOffer);
}

}  // namespace kelvo
