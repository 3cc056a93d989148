// The regular polygon commands: the canvas's polygon generator fed on every move for the XOR
// preview and on the release for the commit of its edges as one undo step.
#include "canvas/commands/curves/polygon_commands.h"

#include "calc_objects/curves/regular_polygon.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "geometry/point_angle.h"

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// The polygon preview on the screen, erased from its edges as drawn whatever the panel changed.
struct PolygonPreview : KeptPreview {};
void HidePreview(TcadBox& box) { HideKeptPreview(box, box.InFlightRecord<PolygonPreview>()); }

double Tilt(const TcadBox& box) { return NormalizeAngle(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }
double Radius(const TcadBox& box) { return box.RealToPaperLength(false, box.SunPo.En_r); }

// The generator's edges for the polygon on `first` (and `second`) with the panel's values.
const std::vector<Rdata>& Edges(TcadBox& box, const Tpointdbl& first, const Tpointdbl& second) {
  static const std::vector<Rdata> kNone;
  TTakakukeiobj* gen = box.MyTakakukei1.get<TTakakukeiobj>();
  if (!gen) return kNone;
  gen->Keisan(box.SunPo.Bunkatu, first.x, first.y, second.x, second.y, Radius(box), Tilt(box), box.SunPo.TakakuType);
  return gen->FTakData;
}

// Shows the polygon in XOR with the current pen at the cursor and keeps its description.
void ShowPreview(TcadBox& box, const Tpointdbl& first, const Tpointdbl& second, const Tpointdbl& cursor) {
  const std::vector<Rdata>& edges = Edges(box, first, second);
  box.Kold = cursor;
  box.BFPencol = box.FPencol;
  box.BFpentyp = box.FPentyp;
  box.Sakuga_Kazu = box.SunPo.Bunkatu;
  box.HHEn_r = Radius(box);
  box.HHEn_katamuki = Tilt(box);
  // A corner count beyond the generator's bound gives nothing to show.
  if (!edges.empty()) ShowKeptPreview(box, box.InFlightRecord<PolygonPreview>(), edges, box.FPentyp, box.FPencol);
}

// Commits the edges as one undo step and draws what the store took.
void Commit(TcadBox& box, const Tpointdbl& first, const Tpointdbl& second) {
  std::vector<Rdata> figure;
  for (const Rdata& e : Edges(box, first, second)) figure.push_back(PenLine(e.x1, e.y1, e.x2, e.y2));
  CommitElements(box, figure);
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

// While a drag gesture runs a move draws nothing: the preview goes and the press is voided.
bool GestureVoids(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!GestureRuns(box, shift, X, Y)) return false;
  HidePreview(box);
  box.S_Switch = false;
  box.S_button = none;
  return true;
}

// ---- dttakakukeikotei -----------------------------------------------------------------------

void FixedDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dttakakukeikotei) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button == L) {
    box.Dstart = box.Dold = {X, Y};
    box.S_Switch = true;
  } else if (box.S_button == R) {
    box.Dold = {X, Y};
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      box.S_button = none;
      return;
    }
    box.Dstart = {x, y};
    box.S_Switch = true;
    MarkHitPoint(box, 0, box.Dstart);
  }
}

void FixedMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dttakakukeikotei || GestureVoids(box, shift, X, Y) || !PlainMove(shift)) return;
  box.Msg(QStringLiteral("点指示    ") + ClickLegend());
  // Where the pointer rests after a placement the next polygon would lie on the placed one and,
  // drawn by XOR in its colours, hide it until the pointer moved on.
  if (RestingOnPlaced(box, X, Y)) return;
  HidePreview(box);
  // The preview follows the cursor itself; the offset applies to the placed polygon only.
  ShowPreview(box, {X, Y}, {0, 0}, {X, Y});
}

void FixedUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.FButonType != dttakakukeikotei || box.S_button == none || !box.S_Switch) return;
  HidePreview(box);
  Commit(box, Plus(box.Dstart, OffsetVector(box)), {0, 0});
  NotePlacement(box, true, X, Y);
  box.S_Switch = false;
  box.S_button = none;
}

// ---- dttakakukeiFree ------------------------------------------------------------------------

void FreeDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dttakakukeiFree) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl O = OffsetVector(box);
  Tpointdbl P{X, Y};
  if (box.S_button == R) {
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      box.S_button = none;
      return;
    }
    P = {x, y};
  }
  const Tpointdbl Q = Plus(P, O);
  if (!box.S_Switch) {
    box.Dstart = box.Dold = box.Kold = Q;
    if (box.S_button == R) MarkHitPoint(box, 0, box.Dstart);
    return;
  }
  if (box.S_button == R) {
    if (std::fabs(Q.x - box.Dstart.x) < 0.0001 && std::fabs(Q.y - box.Dstart.y) < 0.0001) {
      box.S_button = none;
      box.ShowCanvasMessage(QStringLiteral("同一点"), false);
      return;
    }
    MarkHitPoint(box, 0, P);
  }
  box.Dold = Q;
}

void FreeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dttakakukeiFree || GestureVoids(box, shift, X, Y) || !PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(QStringLiteral("中心点指示    ") + ClickLegend());
    return;
  }
  HidePreview(box);
  ShowPreview(box, box.Dstart, {X, Y}, {X, Y});
  box.Msg(QStringLiteral("終了点指示    ") + ClickLegend());
}

void FreeUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dttakakukeiFree || box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    box.BFPencol = box.FPencol;
    box.BFpentyp = box.FPentyp;
    box.Sakuga_Kazu = box.SunPo.Bunkatu;
    return;
  }
  HidePreview(box);
  Commit(box, box.Dstart, box.Dold);
  box.S_Switch = false;
  box.S_button = none;
}

// The cancel shared with the member, arrow and line-symbol placing states; those bring their own
// cases with their figure generator.
void PolygonEsc(TcadBox& box) {
  if (box.FButonType == dttakakukeikotei || box.FButonType == dttakakukeiFree) {
    HidePreview(box);
    box.S_Switch = false;
  } else if (IsFigurePlacingState(box.FButonType)) {
    FigurePlacingEsc(box);
  }
  box.pen.mode = PenMode::Copy;
}

}  // namespace

void RegisterPolygonCommands(HandlerTable& t) {
  t.RegisterPress("dttakakukeikotei_MouseDown", FixedDown);
  t.RegisterMove("dttakakukeikotei_MouseMove", FixedMove);
  t.RegisterRelease("dttakakukeikotei_MouseUp", FixedUp);
  t.RegisterPress("dttakakukeiFree_MouseDown", FreeDown);
  t.RegisterMove("dttakakukeiFree_MouseMove", FreeMove);
  t.RegisterRelease("dttakakukeiFree_MouseUp", FreeUp);
  t.RegisterCancelStep("dttakakukeikotei_Esc", PolygonEsc);
}

}  // namespace kelvo
