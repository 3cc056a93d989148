// Deformable figures: the read request's state, the script run into the copy buffer, the
// reference points, the line fits with their turning and mirror rules, the immediate placement
// and the save of a selection as a figure's text.
#include "canvas/commands/figures/deformable_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_placing_commands.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/erase_click.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "geometry/cursor_constraint.h"
#include "platform/angle_units.h"
#include "platform/gui/dialogs.h"
#include "shapes/command_text_writer.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr uint8_t kPreviewKind = 10;  // the drawing kind every preview of the buffer passes
constexpr double kSamePoint = 1e-4;   // a read point this close to the compared one is refused

// Whether the placement under the cursor belongs to a deformable figure; reset by every cancel,
// so another command's placement never tells the panel.
struct DeformablePlacingRecord {
  bool on = false;
};

double WrapOnce(double a) {
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  return a == 360 ? 0 : a;
}

Tpointdbl FootOr(const Rdata& line, const Tpointdbl& P) {
  return DeformFoot(line.x1, line.y1, line.x2, line.y2, P).value_or(P);
}

void Prompt(TcadBox& box, const QString& text, bool note) {
  box.Msg(text);
  if (note) box.ShowCanvasMessage(text, false);
}

// ---- Reference points (dthenkeizukei) ------------------------------------------------------

Tpointdbl LastPolygonPoint(const TcadBox& box) {
  const TSupuLineobj& poly = box.MySpline;
  if (poly.kazu < 1) return box.Dstart;
  return {poly.Sp_X[static_cast<size_t>(poly.kazu)], poly.Sp_Y[static_cast<size_t>(poly.kazu)]};
}

// The rubber line from the last point to `to` in XOR: drawn again, it goes.
void RubberLine(TcadBox& box, const Tpointdbl& to) {
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol2, 1);
  DrawSegment(box, LastPolygonPoint(box), to, 1);
  box.pen = saved;
}

void PointsDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::D)) {
    box.S_button = none;  // both buttons: no pick
    return;
  }
  const bool first = box.FB_Switch == _off;
  if (box.S_button == SR && !first) {
    box.S_button = none;  // a point on an element is read for the first point only
    return;
  }
  const Tpointdbl q = OffsetVector(box);
  if (box.S_button == L) {
    const Tpointdbl p{x + q.x, y + q.y};
    if (first) {
      box.Dstart = box.Dold = box.Kold = box.Sold = p;
      box.FMhan1 = 0;
    } else if (box.FB_Switch == on1) {
      box.Kold = p;
    } else {
      box.Dold = p;
    }
    return;
  }
  Tpointdbl P{x, y};
  uint8_t kind = 0;
  if (!ReadPlacingPoint(box, P, kind)) {
    box.S_button = none;
    if (box.FB_Switch != on2) box.FMhan1 = 1;
    return;
  }
  const Tpointdbl p{P.x + q.x, P.y + q.y};
  if (first) {
    box.Dstart = box.Dold = box.Kold = box.Sold = p;
    if (box.S_button == SR) box.FMhan1 = 0;
  } else {
    // The fourth point is compared with the second, as the third is.
    const Tpointdbl& against = box.FB_Switch == on1 ? box.Dstart : box.Kold;
    if (std::fabs(p.x - against.x) < kSamePoint && std::fabs(p.y - against.y) < kSamePoint) {
      box.ShowCanvasMessage(QStringLiteral("同一点"), false);
      box.S_button = none;
      return;
    }
    (box.FB_Switch == on1 ? box.Kold : box.Dold) = p;
  }
  MarkHitPoint(box, kind, P);
}

void PointsMove(TcadBox& box, TShiftState shift, double x, double y) {
  const bool drawing = box.FB_Switch == on1 || box.FB_Switch == on2;
  if (GestureRuns(box, shift, x, y)) {
    if (drawing && !box.P_Switch) RubberLine(box, box.Sold);
    box.S_button = none;
    box.P_Switch = true;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!drawing) {
    box.Msg(QStringLiteral("点指示    [左クリック（自由）：右クリック（点読取り）]"));
    box.ShowCanvasMessage(QStringLiteral(" %1 点を指示").arg(box.SunPo.Henzu_kaisu), false);
    return;
  }
  if (!box.P_Switch) RubberLine(box, box.Sold);
  const Tpointdbl last = LastPolygonPoint(box);
  box.Sold = ConstrainToAngleStep(last.x, last.y, x, y, 0, box.SunPo.EnSets_r, 0);
  RubberLine(box, box.Sold);
  box.P_Switch = false;
  // The note of the first step goes with the move, as every note does.
  box.Msg(QStringLiteral("点指示   [左クリック：（自由）  右クリック：（点読取り）]"));
}

// The point of a later step onto the polygon: the rubber line goes, the point is put on the angle
// step from the last point and its side drawn for good.
Tpointdbl TakePolygonPoint(TcadBox& box, const Tpointdbl& p) {
  if (!box.P_Switch) RubberLine(box, box.Sold);
  box.P_Switch = true;
  const Tpointdbl last = LastPolygonPoint(box);
  const Tpointdbl taken = ConstrainToAngleStep(last.x, last.y, p.x, p.y, 0, box.SunPo.EnSets_r, 0);
  const GdiPen saved = box.pen;
  CopyPen(box, box.XorColor(box.drawSettings.FSentakucol2), 1);
  DrawSegment(box, last, taken, 1);
  box.pen = saved;
  box.MySpline.Add(taken.x, taken.y);
  return taken;
}

void PointsComplete(TcadBox& box) {
  box.All_Esc(false);  // takes the polygon off and empties MySpline
  box.PostPanelMessage(panel_note::kStepDone);
}

void PointsUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  RHenpointdate& pts = box.HenPo;
  // The record holds four points; a count outside 2..4 never asks for more.
  const int wanted = std::clamp<int>(box.SunPo.Henzu_kaisu, 2, 4);
  switch (box.FB_Switch) {
    case _off:
      pts = RHenpointdate{};
      box.FB_Switch = on1;
      pts.Hpoint_x[0] = box.Dstart.x;
      pts.Hpoint_y[0] = box.Dstart.y;
      box.MySpline.Cls();
      box.MySpline.Add(box.Dstart.x, box.Dstart.y);
      return;
    case on1: {
      box.FB_Switch = on2;
      box.Kold = TakePolygonPoint(box, box.Kold);
      pts.Hpoint_x[1] = box.Kold.x;
      pts.Hpoint_y[1] = box.Kold.y;
      if (wanted == 2) PointsComplete(box);
      return;
    }
    case on2: {
      box.Dold = TakePolygonPoint(box, box.Dold);
      const size_t k = std::min<size_t>(box.point_count + 2u, 3u);
      pts.Hpoint_x[k] = box.Dold.x;
      pts.Hpoint_y[k] = box.Dold.y;
      if (static_cast<int>(k) + 1 >= wanted) PointsComplete(box);
      else ++box.point_count;
      return;
    }
    default:
      return;
  }
}

// ---- Line fits (dtCopyHenkeiZukei, dtCopyHenkeiZukei2) -------------------------------------

void HideGuideForPick(TcadBox& box) {
  if (box.Ring_NaiGai) return;
  box.DrawRingCursor();
  box.Ring_Switch = true;
}

// The turning and mirroring of the figure while it follows cursor C, F its foot on line 1 and P
// the pick point.
void ApplyFitRule(TcadBox& box, uint8_t mode, const Tpointdbl& C, const Tpointdbl& F, const Tpointdbl& P) {
  RkoteiSun& s = box.SunPo;
  const Rdata& line = s.hzuData1;
  switch (mode) {
    case 0:
    case 10: {
      const double v = DeformLineAngle(line.x1, line.y1, line.x2, line.y2);
      const double w = WrapOnce(DeformDirection(C.x - F.x, C.y - F.y) - v);
      s.H_kakudo = w >= 180 ? v + 180 : v;
      return;
    }
    case 2:
    case 4:
    case 12:
    case 13:
    case 14:
    case 15: {
      const double u = DeformDirection(F.x - P.x, F.y - P.y);
      const double u2 = DeformDirection(P.x - F.x, P.y - F.y);
      s.b_x = u - u2 >= 0 ? -std::fabs(s.b_x) : std::fabs(s.b_x);
      const double same = s.b_x > 0 ? std::fabs(s.b_y) : -std::fabs(s.b_y);
      if (mode == 2 || mode == 12) {
        s.b_y = same;
        return;
      }
      const double w = WrapOnce(DeformDirection(C.x - F.x, C.y - F.y) - u);
      s.b_y = w < 180 ? same : -same;
      return;
    }
    default:
      return;  // 1, 11: the angle and factors stay as set at the pick
  }
}

// Draws the buffer placed at F in XOR and holds what was drawn.
void PreviewAt(TcadBox& box, const Tpointdbl& F) {
  const Tpointdbl o = CopyBufferOffsetAt(box, F);
  const double angle = CopyBufferAngle(box);
  box.su_x = o.x;
  box.su_y = o.y;
  box.CopyPreviewDraw(box.SunPo.HeikoEncyoku, kPreviewKind, o.x, o.y, F.x, F.y, angle, box.SunPo.b_x, box.SunPo.b_y);
  box.Dold = F;
  box.HHeikoEncyoku = box.SunPo.HeikoEncyoku;
  box.HHkakudo = angle;
  box.Hb_x = box.SunPo.b_x;
  box.Hb_y = box.SunPo.b_y;
  box.P_Switch = false;
}

bool GestureTakesMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (!GestureRuns(box, shift, x, y)) return false;
  EraseCopyPreview(box);
  box.P_Switch = true;
  box.S_button = none;
  box.FMhan1 = 0;
  return true;
}

// Picks line 1 at Kold into hzuData1 and DelsenNo; false (the pick void) when none is there.
bool PickFirstLine(TcadBox& box) {
  HideGuideForPick(box);
  RkoteiSun& s = box.SunPo;
  s.hzuData1.ztyp = Drno;
  s.hzuData2.ztyp = Drno;
  int32_t index = -1;
  if (!HitLineForDeformCopy(box, index, s.hzuData1, box.Kold.x, box.Kold.y, true)) {
    box.DelsenNo = -100;
    box.FB_Switch = _off;
    box.S_button = none;
    return false;
  }
  box.DelsenNo = index;
  return true;
}

// The commit of both fits at K: the picked lines the mode deletes go first, in the same undo step
// as the figure and the lines cut behind it; the command then waits for the next line.
void CommitFit(TcadBox& box, const Tpointdbl& K, bool twoLines) {
  const uint8_t mode = box.SunPo.Henzu_sendel;
  if (!twoLines && !box.RenzokucopyHan) EraseCopyPreview(box);
  std::vector<int32_t> doomed;
  if (!twoLines) {
    if (mode == 10 || mode == 11 || mode == 12 || mode == 15) doomed = {box.DelsenNo};
  } else if (mode == 10) {
    doomed = {box.DelsenNo};
  } else if (mode == 11) {
    doomed = {box.DelsenNo2};
  } else if (mode == 12) {
    doomed = {box.DelsenNo2, box.DelsenNo};
  }
  // Highest index first: a deletion moves the last element into the freed place.
  std::sort(doomed.begin(), doomed.end(), std::greater<>());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  const size_t count = box.MyDraw1().Fdata.size();
  doomed.erase(std::remove_if(doomed.begin(), doomed.end(),
                              [count](int32_t i) { return i < 0 || static_cast<size_t>(i) >= count; }),
               doomed.end());
  bool first = true;
  for (int32_t i : doomed) {
    EraseLineByIndex(box, i, first);
    first = false;
  }
  if (!doomed.empty()) box.DelsenNo = box.DelsenNo2 = -100;  // no longer the picked lines
  PlaceCopyBufferAt(box, K, true, doomed.empty(), true);
  ClearPickHighlights(box);
}

void OneLineDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::A)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl q = OffsetVector(box);
  if (box.S_button == L) {
    box.Kold = {x + q.x, y + q.y};
    if (box.FB_Switch == _off) box.FMhan1 = 0;
    else box.Msg(QStringLiteral("複写または移動位置を指示"));
    return;
  }
  Tpointdbl P{x, y};
  if (!ReadPoint(box, P.x, P.y)) {
    box.S_button = none;
    box.FMhan1 = 1;
    return;
  }
  box.Kold = box.Eold = {P.x + q.x, P.y + q.y};
  MarkHitPoint(box, 0, P);
}

void OneLineMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureTakesMove(box, shift, x, y)) return;
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    Prompt(box, QStringLiteral("線指示"), true);
    return;
  }
  Prompt(box, QStringLiteral("配置位置指示"), true);
  EraseCopyPreview(box);
  const Tpointdbl C{x, y};
  const Tpointdbl F = FootOr(box.SunPo.hzuData1, C);
  ApplyFitRule(box, box.SunPo.Henzu_sendel, C, F, box.Msold);
  PreviewAt(box, F);
}

void OneLineUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off) {
    if (!PickFirstLine(box)) return;
    box.MyDraw1().CopyData_cls();
    const Rdata& l = box.SunPo.hzuData1;
    // A read point is a pick point as well: the mirror rules measure from it.
    if (const auto f = DeformFoot(l.x1, l.y1, l.x2, l.y2, box.Kold)) box.Msold = *f;
    if (box.S_button == L) box.SunPo.H_kakudo = DeformLineAngle(l.x1, l.y1, l.x2, l.y2);
    box.PostPanelMessage(panel_note::kRunEnded);
    box.FB_Switch = on1;
    return;
  }
  const Tpointdbl K = FootOr(box.SunPo.hzuData1, box.Kold);
  box.Kold = K;
  CommitFit(box, K, false);
}

void TwoLineDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::A)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl q = OffsetVector(box);
  if (box.FB_Switch == _off) {
    if (box.S_button == L) {
      box.Kold = {x + q.x, y + q.y};
      box.FMhan1 = 0;
    } else {
      box.S_button = none;
      box.FMhan1 = 1;
    }
    return;
  }
  if (box.S_button != L) {
    // A read point at the second step marks a point and places nothing.
    Tpointdbl P{x, y};
    if (ReadPoint(box, P.x, P.y)) {
      box.Kold = box.Eold = {P.x + q.x, P.y + q.y};
      MarkHitPoint(box, 0, P);
    }
    box.S_button = none;
    return;
  }
  box.Eold = {x + q.x, y + q.y};
  box.Msg(QStringLiteral("複写または移動位置を指示"));
  RkoteiSun& s = box.SunPo;
  int32_t index = -1;
  if (!HitLineForDeformCopy(box, index, s.hzuData2, box.Eold.x, box.Eold.y, true)) {
    box.S_button = none;
    return;
  }
  const std::optional<Tpointdbl> K = DeformCrossing(s.hzuData1, s.hzuData2);
  if (!K) {
    // Parallel lines have no crossing to place the figure at.
    s.hzuData2.ztyp = Drno;
    box.ShowCanvasMessage(QStringLiteral("平行線です"), false);
    box.S_button = none;
    return;
  }
  box.DelsenNo2 = index;
  EraseCopyPreview(box);
  box.P_Switch = true;
  box.Kold = *K;
  const Tpointdbl F2 = FootOr(s.hzuData2, {x, y});
  s.sr = DeformDirection(box.Msold.x - K->x, box.Msold.y - K->y);
  s.sr2 = DeformCornerDeviation(*K, box.Msold, F2);
  box.MyDraw1().CopyData_cls();
  box.PostPanelMessage(panel_note::kRangeFixed);
}

void TwoLineMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureTakesMove(box, shift, x, y)) return;
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    Prompt(box, QStringLiteral("線1指示"), true);
    return;
  }
  Prompt(box, QStringLiteral("線2指示"), true);
  EraseCopyPreview(box);
  const Tpointdbl C{x, y};
  const Tpointdbl F = FootOr(box.SunPo.hzuData1, C);
  ApplyFitRule(box, 14, C, F, box.Msold);
  PreviewAt(box, F);
}

void TwoLineUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button != L) return;
  if (box.FB_Switch == _off) {
    box.SunPo.sr = box.SunPo.sr2 = 0;
    if (!PickFirstLine(box)) return;
    const Rdata& l = box.SunPo.hzuData1;
    box.Msold = {0, 0};
    box.MyDraw1().CopyData_cls();
    if (const auto f = DeformFoot(l.x1, l.y1, l.x2, l.y2, box.Kold)) box.Msold = *f;
    box.SunPo.H_kakudo = DeformLineAngle(l.x1, l.y1, l.x2, l.y2);
    box.PostPanelMessage(panel_note::kRunEnded);
    box.FB_Switch = on1;
    return;
  }
  if (box.SunPo.hzuData2.ztyp != DrSen) return;  // no second line yet
  HideGuideForPick(box);
  CommitFit(box, box.Kold, true);
}

// The cancel of the two-line fit: the preview goes with the held values, the step is 0 again.
void TwoLineEsc(TcadBox& box) {
  if (box.FButonType != dtCopyHenkeiZukei2 || box.P_Switch) return;
  box.FB_Switch = _off;
  box.S_button = none;
  EraseCopyPreview(box);
  box.P_Switch = true;
}

}  // namespace

// ---- Geometry ------------------------------------------------------------------------------

std::optional<Tpointdbl> DeformFoot(double x1, double y1, double x2, double y2, const Tpointdbl& P) {
  if (std::fabs(x1 - x2) <= 1e-16) return Tpointdbl{x1, P.y};
  if (std::fabs(y1 - y2) <= 1e-16) return Tpointdbl{P.x, y1};
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double dx = x2 - x1, dy = y2 - y1;
  const double L = dx * dx + dy * dy;
  if (std::fabs(L) <= 1e-12) return std::nullopt;
  const double t = ((P.x - x1) * dx + (P.y - y1) * dy) / L;
  return Tpointdbl{x1 + t * dx, y1 + t * dy};
}

double DeformLineAngle(double x1, double y1, double x2, double y2) {
  double v = std::atan2(y2 - y1, x2 - x1) * kRadToDeg;
  if (v < 0) v += 180;
  return v >= 180 ? 0 : v;
}

double DeformDirection(double dx, double dy) {
  if (dx == 0 && dy == 0) return 0;
  double a = std::atan2(dy, dx) * kRadToDeg;
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

std::optional<Tpointdbl> DeformCrossing(const Rdata& a, const Rdata& b) {
  const double d = (b.y2 - b.y1) * (a.x2 - a.x1) - (b.x2 - b.x1) * (a.y2 - a.y1);
  if (std::fabs(d) <= 1e-12) return std::nullopt;
  const double t = ((b.x2 - b.x1) * (a.y1 - b.y1) - (b.y2 - b.y1) * (a.x1 - b.x1)) / d;
  return Tpointdbl{a.x1 + t * (a.x2 - a.x1), a.y1 + t * (a.y2 - a.y1)};
}

double DeformCornerDeviation(const Tpointdbl& K, const Tpointdbl& M, const Tpointdbl& F2) {
  double g = std::fabs(DeformDirection(M.x - K.x, M.y - K.y) - DeformDirection(F2.x - K.x, F2.y - K.y));
  if (g >= 180) g = 360 - g;
  return 90 - g;
}

// ---- The read request and the script run ----------------------------------------------------

DeformableEntry DeformableEntryFor(uint8_t request) {
  DeformableEntry e;
  if (request >= 2 && request <= 4) {
    e.state = dthenkeizukei;
    e.kaisu = request;
  } else if (request >= 202 && request <= 204) {
    e.state = dthenkeizukei;
    e.kaisu = static_cast<uint8_t>(request - 200);
    e.commitAtOnce = true;
  } else if (request == 100 || request == 101 || request == 102 || request == 104 || request == 110 ||
             request == 111 || request == 112 || request == 115) {
    e.state = dtCopyHenkeiZukei;
    e.sendel = static_cast<uint8_t>(request - 100);
  } else if (request == 103) {
    e.state = dtCopyHenkeiZukei2;
    e.sendel = 0;
  } else if (request == 113 || request == 114) {
    e.state = dtCopyHenkeiZukei2;
    e.sendel = static_cast<uint8_t>(request - 100);
  }
  return e;
}

ClipImportContext DeformableRunContext(TcadBox& box) {
  ClipImportContext ctx;
  const uint8_t g = box.FWriteGrupe_No();
  ctx.scale = box.FGrupe_Scale()[g < kGroups ? g : 0];
  ctx.styles = box.FMyMoziRetu();
  ctx.penColour = box.FPencol;
  ctx.penType = box.FPentyp;
  ctx.textStyle = box.FMozi_No;
  ctx.writeGroup = g;
  ctx.writeLayer = box.FWriteReiya_No();
  return ctx;
}

void copybuffer_commit(TcadBox& box, const TParaGaibuobj& run) {
  Tdrawinp& store = box.MyDraw1();
  store.CopyData_cls();
  // The texts' string indices name the executor's strings, which stand before the records come in.
  store.FDDStrList = run.MyStrList;
  for (const Rdata& d : run.Copydata) store.Copydata_add(d, 200);
  box.MaeGrupe_Scale.fill(DeformableRunContext(box).scale);
}

bool RunDeformableFigure(TcadBox& box, const QStringList& text, bool withReads, DeformableRun& out) {
  out = DeformableRun{};
  TParaGaibuobj run;
  if (withReads) {
    const RkoteiSun& s = box.SunPo;
    run.Gaibuzahyou_yomu(box.HenPo.Hpoint_x, box.HenPo.Hpoint_y, s.hzuData1, s.hzuData2, s.sr, s.sr2);
  }
  const bool ok = run.para_keisan(DeformableRunContext(box), text, out.result);
  out.notices = run.Notices();
  if (!ok) {
    box.MyDraw1().CopyData_cls();
    box.MyDraw1().FDDStrList.clear();
    out.result = ParaKeisanResult{};
    out.error = run.errorLine() > 0 ? QStringLiteral("%1 行目: %2").arg(run.errorLine()).arg(run.error())
                                    : run.error();
    return false;
  }
  out.group_han = run.group_han();
  out.group_no = run.group_no();
  out.zu_sun = run.zu_sun();
  copybuffer_commit(box, run);
  return true;
}

void EnterDeformableState(TcadBox& box, uint8_t request) {
  const DeformableEntry e = DeformableEntryFor(request);
  box.Moziokosahen_copydata();
  if (e.kaisu) box.SunPo.Henzu_kaisu = *e.kaisu;
  if (e.sendel) box.SunPo.Henzu_sendel = *e.sendel;
  box.InFlightRecord<DeformablePlacingRecord>().on = e.state == dtCopyZukei;
  box.SwitchCommand(e.state, Keep::Everything);
}

bool DeformablePlacing(TcadBox& box) { return box.InFlightRecord<DeformablePlacingRecord>().on; }

// ---- Immediate placement and saving ---------------------------------------------------------

void CopyHenkei_zikou(TcadBox& box) {
  const Tpointdbl P0{box.HenPo.Hpoint_x[0], box.HenPo.Hpoint_y[0]};
  box.Kold = P0;
  // The placing states' handling of the lines behind, whatever state the canvas is in now: the
  // painted figure is what is stored.
  PlaceCopyBufferAt(box, P0, true, true, std::nullopt);
  box.MyDraw1().CopyData_cls();
}

bool HenkeiZukeiHozon(TcadBox& box, const QString& Fname, bool fileorclip, const HenkeiSettings& set) {
  Tdrawinp& store = box.MyDraw1();
  store.CopyData_cls();
  const auto byte = [](int32_t v) { return static_cast<uint8_t>(v); };
  TParamefileobj writer(box.Msold2.x, box.Msold2.y, DeformableRunContext(box).scale, box.FMyMoziRetu(),
                        byte(set.sencolSyori), byte(set.sentypSyori), byte(set.mozinoSyori), byte(set.marumeSyori),
                        byte(set.suchiSyori), byte(set.leiyaSyori), byte(set.siteicol_no), byte(set.siteityp_no),
                        byte(set.siteimozi_no), byte(set.mozikiten_no));
  int taken = 0;
  for (const Rdata& d : store.Fdata) {
    if (d.flg != 1 || LayerStateOf(store, d) != 2) continue;
    writer.DataInput(d, store.FStrList);
    ++taken;
  }
  if (taken == 0) {
    // A text of the header alone places nothing: nothing is written over a file or the clipboard.
    dialogs().message(QStringLiteral("図形が選択されていません！"), MsgKind::Warning, MsgButtons::Ok);
    return false;
  }
  QString reason;
  const bool written = fileorclip ? writer.filesave(Fname, reason) : writer.Clipcopy();
  if (!written) {
    if (reason.isEmpty()) reason = fileorclip ? Fname : QStringLiteral("クリップボード");
    dialogs().message(QStringLiteral("変形図形を書き込めませんでした。\n%1").arg(reason), MsgKind::Error,
                      MsgButtons::Ok);
    return false;
  }
  box.SwitchCommand(dtTateguHani);
  box.S_Switch = false;
  box.S_button = none;
  box.T_button = none;
  box.Paint_original(false);
  return true;
}

void RegisterDeformableCommands(HandlerTable& t) {
  t.RegisterPress("dthenkeizukei_MouseDown", PointsDown);
  t.RegisterMove("dthenkeizukei_MouseMove", PointsMove);
  t.RegisterRelease("dthenkeizukei_MouseUp", PointsUp);
  t.RegisterPress("dtCopyHenkeiZukei_MouseDown", OneLineDown);
  t.RegisterMove("dtCopyHenkeiZukei_MouseMove", OneLineMove);
  t.RegisterRelease("dtCopyHenkeiZukei_MouseUp", OneLineUp);
  t.RegisterPress("dtCopyHenkeiZukei2_MouseDown", TwoLineDown);
  t.RegisterMove("dtCopyHenkeiZukei2_MouseMove", TwoLineMove);
  t.RegisterRelease("dtCopyHenkeiZukei2_MouseUp", TwoLineUp);
  t.RegisterCancelStep("dtCopyHenkeiZukei2_Esc", TwoLineEsc);
}

}  // namespace kelvo
