// The placing states of the copy buffer: press (free, read and on-element points), move (the XOR
// preview with held values), release (paint and commit as one undo step, or copies along a line)
// and the copies along a line themselves.
#include "canvas/commands/copy_placing_commands.h"

#include "calc_objects/division.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/figures/deformable_commands.h"
#include "canvas/commands/line_commands.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/hidden_lines.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "store/copy_placement.h"

#include <optional>
#include <vector>

namespace kelvo {

namespace {

constexpr uint8_t kPreviewKind = 10;  // the drawing kind every placing preview passes

Tpointdbl OffsetAt(const TcadBox& box, const Tpointdbl& p) { return CopyBufferOffsetAt(box, p); }

// The angle a commit needs to land where the preview showed: the placement's own angle after the
// mirror rule (the commit applies no mirror rule of its own).
double CommitAngle(const TcadBox& box, const Tpointdbl& offset, const Tpointdbl& at, double angle) {
  const CopyPlacementParams p{box.SunPo.HeikoEncyoku, offset.x, offset.y, at.x, at.y, angle, box.SunPo.b_x,
                              box.SunPo.b_y};
  const auto pl = CopyPlacement::Prepare(p, box.SunPo.Zikukaku, box.Dstart, PlacementBase::Cursor);
  return pl ? pl->theta : angle;
}

bool HiddenLineMode(const TcadBox& box) {
  return (box.FSenUrakesi == 1 || box.FSenUrakesi == 2) &&
         (box.FButonType == dtCopyTazuMen || box.FButonType == dtCopyZukei);
}

void PlaceDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (box.FB_Switch != _off) return;
  if (!MapButton(box, shift, ButtonMap::D)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl q = OffsetVector(box);
  if (box.S_button == L) {
    box.FMhan1 = 0;
    box.Kold = {x + q.x, y + q.y};
    box.Msg(QStringLiteral("複写または移動位置を指示"));
    return;
  }
  Tpointdbl P{x, y};
  uint8_t kind = 0;
  if (!ReadPlacingPoint(box, P, kind)) {
    // Nothing read: the open panel gets the right click (its mirror and angle picker).
    box.FMhan1 = 1;
    box.S_button = none;
    EraseCopyPreview(box);
    box.P_Switch = true;
    return;
  }
  box.Kold = box.Eold = {P.x + q.x, P.y + q.y};
  MarkHitPoint(box, kind, P);
}

void PlaceMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureRuns(box, shift, x, y)) {
    EraseCopyPreview(box);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift) || box.FB_Switch != _off) return;
  box.Msg(QStringLiteral("作図位置指示    [左クリック（自由）：右クリック（点読取り）]"));
  if (RestingOnPlaced(box, x, y)) return;
  EraseCopyPreview(box);
  const Tpointdbl o = OffsetAt(box, {x, y});
  box.su_x = o.x;
  box.su_y = o.y;
  const double angle = CopyBufferAngle(box);
  box.CopyPreviewDraw(box.SunPo.HeikoEncyoku, kPreviewKind, o.x, o.y, x, y, angle, box.SunPo.b_x, box.SunPo.b_y);
  box.Dold = {x, y};
  box.HHeikoEncyoku = box.SunPo.HeikoEncyoku;
  box.HHkakudo = angle;
  box.Hb_x = box.SunPo.b_x;
  box.Hb_y = box.SunPo.b_y;
  box.P_Switch = false;
}

void PlaceUp(TcadBox& box, TShiftState, double x, double y) {
  if (box.S_button == none || box.FB_Switch != _off) return;
  const bool opensStep = box.FButonType != dtcopyMenseki || box.placingOpensStep;
  PlaceCopyBufferAt(box, box.Kold, HiddenLineMode(box), opensStep, std::nullopt);
  NotePlacement(box, true, x, y);
  if (box.FButonType == dtcopyMenseki) {
    box.PostPanelMessage(panel_note::kStepDone);
    box.All_Esc(false);
  } else if (box.FButonType == dtCopyZukei && DeformablePlacing(box)) {
    // The figure's script runs again for the next placement.
    box.PostPanelMessage(panel_note::kStepDone);
  }
}

// The cancel step of every state that shows the buffer. The free copy and move go back to their
// base-point step while placing; the placing states only take the preview off.
void PlaceEsc(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  if (s == dtkakutei || box.P_Switch) return;
  if (s == dtCopyFree || s == dtIdoFree || s == dtZukeiHozon) {
    if (box.FB_Switch != on1) return;
    ReturnToBasePoint(box);
    return;
  }
  if (s == dtCopyHenkeiZukei) {
    if (box.FB_Switch == _off) return;
    box.FB_Switch = _off;
  } else if (box.FB_Switch != _off) {
    return;
  }
  box.S_button = none;
  EraseCopyPreview(box);
  box.P_Switch = true;
}

}  // namespace

std::vector<Tpointdbl> DivisionPointsAlong(TcadBox& box, double sx, double sy, double ex, double ey,
                                           double panelThickness) {
  const double scale = WriteScale(box);
  std::vector<RSendata> items;
  if (box.SunPo.Bun_typ == 1) {
    TKansuobj d(0, 0, 0, 0, 0, 0, 0, 0, box.SunPo.Bunkazu, 1, sx, sy, ex, ey, scale, true, 0, panelThickness);
    items = std::move(d.FZahyo);
  } else {
    TKansupitchobj d(0, 0, 0, 0, 0, 0, 0, 0, box.RealToPaperLength(false, box.SunPo.BunPitch),
                     box.SunPo.Bunika_izyo, sx, sy, ex, ey, scale, true, 0, panelThickness);
    items = std::move(d.FZahyo);
  }
  std::vector<Tpointdbl> out;
  out.reserve(items.size());
  for (const RSendata& r : items) out.push_back({r.x1, r.y1});
  return out;
}

Tpointdbl CopyBufferShift(const TcadBox& box) {
  return {box.RealToPaperLength(false, box.SunPo.zuzure_x), box.RealToPaperLength(false, box.SunPo.zuzure_y)};
}

Tpointdbl CopyBufferOffsetAt(const TcadBox& box, const Tpointdbl& p) {
  const Tpointdbl z = CopyBufferShift(box);
  return {p.x - box.Dstart.x + z.x, p.y - box.Dstart.y + z.y};
}

bool ReadPlacingPoint(TcadBox& box, Tpointdbl& P, uint8_t& kind) {
  kind = 0;
  if (box.S_button == R) return ReadPoint(box, P.x, P.y);
  if (box.S_button != SR) return false;
  const double x = P.x, y = P.y;
  const uint8_t k = SenTanZaSenzyo2(box.Snap(), 0, 0, P.x, P.y, x, y, 0, true);
  kind = k == 2 ? 1 : 0;
  return k == 1 || k == 2;
}

void ReturnToBasePoint(TcadBox& box) {
  box.FB_Switch = _off;
  box.S_button = none;
  EraseCopyPreview(box);
  box.P_Switch = true;
  if (box.FButonType == dtIdoFree && box.Paramet_Han) box.Drawit(false, false);
}

double CopyBufferAngle(const TcadBox& box) { return WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }

void EraseCopyPreview(TcadBox& box) {
  if (box.P_Switch) return;
  const Tpointdbl o = OffsetAt(box, box.Dold);
  box.CopyPreviewErase(box.HHeikoEncyoku, kPreviewKind, o.x, o.y, box.Dold.x, box.Dold.y, box.HHkakudo, box.Hb_x,
                       box.Hb_y);
}

void PlaceCopyBufferAt(TcadBox& box, const Tpointdbl& at, bool hiddenLines, bool newStep,
                       std::optional<bool> leaveOutAux) {
  const bool along = box.RenzokucopyHan;
  // A preview still on the screen goes first, also before copies along a line: setting P_Switch
  // below would otherwise leave it behind.
  EraseCopyPreview(box);
  Tdrawinp& store = box.MyDraw1();
  const Tpointdbl o = OffsetAt(box, at);
  const double angle = CopyBufferAngle(box);
  const double bx = box.SunPo.b_x, by = box.SunPo.b_y;
  const double commitAngle = CommitAngle(box, o, at, angle);
  const bool backLines = box.SunPo.henzuura_Han;
  const int32_t paintOutline = leaveOutAux.value_or(backLines) ? 1 : 0;
  const auto placement = [&] {
    return CommitPlacement(o.x, o.y, box.SunPo.HeikoEncyoku, at.x, at.y, commitAngle, box.SunPo.Zikukaku, bx, by,
                           false);
  };
  const bool hidden = hiddenLines && (box.FSenUrakesi == 1 || box.FSenUrakesi == 2);
  if (hidden && box.FSenUrakesi == 2) {
    // Only the parts of the figure inside the regions are added, drawn as they are added: the
    // whole figure is neither painted nor committed.
    PlaceFigureThroughRegions(box, placement(), !newStep);
    box.RenzokucopyHan = false;
  } else if (hidden) {
    // One placement at the click, also after a point read that would have asked for copies along
    // a line: the lines behind the figure are cut, then the figure joins the cut's undo step.
    box.CopyResultDraw(box.SunPo.HeikoEncyoku, 0, o.x, o.y, at.x, at.y, angle, bx, by, paintOutline);
    if (const auto pl = placement()) {
      HiddenLineRemoval(box, *pl, !newStep);
      store.Copy_Mainadd(o.x, o.y, box.SunPo.HeikoEncyoku, at.x, at.y, commitAngle, box.SunPo.Zikukaku, bx, by,
                         box.SunPo.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(), true, 0, false,
                         leaveOutAux.value_or(backLines));
    }
    box.RenzokucopyHan = false;
  } else if (along) {
    CopyAlongLine(box, box.Eold.x, box.Eold.y, at.x, at.y);
    box.RenzokucopyHan = false;
  } else {
    box.CopyResultDraw(box.SunPo.HeikoEncyoku, 0, o.x, o.y, at.x, at.y, angle, bx, by, paintOutline);
    // The commit turns the offset along the axis the preview used, so the copy lands where it
    // was shown.
    store.Copy_Mainadd(o.x, o.y, box.SunPo.HeikoEncyoku, at.x, at.y, commitAngle, box.SunPo.Zikukaku, bx, by,
                       box.SunPo.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(), true, 0, newStep,
                       leaveOutAux.value_or(false));
  }
  box.RebuildDisplaySet();
  box.S_button = none;
  box.P_Switch = true;
  box.FB_Switch = _off;
  const double unit = box.RealToPaperLength(false, 1.0);
  box.SunPo.Fm_x = (at.x - box.Dstart.x) / unit;
  box.SunPo.Fm_y = (at.y - box.Dstart.y) / unit;
  box.su_x2 = box.RealToPaperLength(false, box.SunPo.Fm_x);
  box.su_y2 = box.RealToPaperLength(false, box.SunPo.Fm_y);
  // The figure is placed: the marks of the points read for it (its base point) go with it.
  ClearHitMarks(box);
}

void CopyAlongLine(TcadBox& box, double sx, double sy, double ex, double ey) {
  double a = 0;
  if (box.SunPo.SenKaku_Han) a = AngleOfVector(sx, sy, ex, ey);
  // The division panel's thickness plays no part: it would double every division and so every
  // copy.
  const std::vector<Tpointdbl> points = DivisionPointsAlong(box, sx, sy, ex, ey, 0);
  Tdrawinp& store = box.MyDraw1();
  const RkoteiSun& s = box.SunPo;
  bool first = true;
  for (const Tpointdbl& P : points) {
    if (first) store.Dcls();
    first = false;
    const Tpointdbl o = OffsetAt(box, P);
    box.CopyResultDraw(s.HeikoEncyoku, 0, o.x, o.y, P.x, P.y, s.H_kakudo + a, s.b_x, s.b_y, 0);
    store.Copy_Mainadd2(o.x, o.y, s.HeikoEncyoku, P.x, P.y, s.H_kakudo + a, s.Zikukaku, s.b_x, s.b_y, s.KakikomiLay,
                        box.FWriteGrupe_No(), box.FWriteReiya_No(), true, 0, false, s.Pen_colsyu, box.FPencol,
                        box.FPentyp, false);
  }
}

namespace {

// The placing commands at their placing step (the deforming copy's second step).
bool PlacingHandBack(TcadBox& b, Sbuttontype s, HandBack& h) {
  const bool deforming = s == dtCopyHenkeiZukei;
  if (h.step != (deforming ? on1 : _off)) return false;
  if (h.onLine) {
    b.su_x = b.su_y = kNoDisplacement;
    h.Put(b.Kold);
    h.Put(b.Dold);
  } else if (h.rightButton) {
    b.su_x = b.su_y = kNoDisplacement;
    h.Put(b.Kold);
  } else if (h.leftButton) {
    if (!deforming) b.su_x = b.su_y = kNoDisplacement;
    b.Kold = h.hit;
    b.RenzokucopyHan = true;
  } else {
    return false;
  }
  return true;
}

// The left drags: the area and stock copies offer nothing to the right and the dimension down;
// each placing state offers the offset down and to the right, as every following preview.
std::optional<bool> PlacingGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (!d.left) return std::nullopt;
  const bool area = d.state == dtcopyMenseki || d.state == dtCopyTazuMen;
  if (area && d.sector == 0) {
    b.Hit_Hantei = false;
    return true;
  }
  if (!area && d.sector == 6) return std::nullopt;
  return FollowingPreviewOffer(b, d);
}

}  // namespace

void RegisterCopyPlacingCommands(HandlerTable& t) {
  t.RegisterPress("dtcopyMenseki_MouseDown", PlaceDown);
  t.RegisterMove("dtcopyMenseki_MouseMove", PlaceMove);
  t.RegisterRelease("dtcopyMenseki_MouseUp", PlaceUp);
  t.RegisterCancelStep("dtCopyFree_Esc", PlaceEsc);
  for (const char* s : {"dtcopyMenseki", "dtCopyTazuMen", "dtCopyZukei", "dtZukeiHozon", "dtCopyHenkeiZukei"})
    t.RegisterHandBack(s, PlacingHandBack);
  for (const char* s : {"dtcopyMenseki", "dtCopyTazuMen", "dtCopyZukei", "dtCopyHenkeiZukei"})
    t.RegisterGestureOffer(s, PlacingGestureOffer);
}

}  // namespace kelvo
