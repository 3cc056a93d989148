// The centre line between two lines or points: the two reference picks, the computation of the
// infinite centre line, and the line drawn on it between the projected start and end points.
// No pick offset applies here: the picked points are the clicked or read points themselves.
#include "canvas/commands/construction/centre_line_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/hit_tests.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/gui/dialogs.h"
#include "snap/snap.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo {
namespace {

constexpr double kSameAngle = 0.01;  // degrees within which two directions count as one line

QString NoEntity() { return QStringLiteral("図形がありません"); }
QString NoHit() { return QStringLiteral("ﾋｯﾄできません"); }

bool ValidIndex(const Tdrawinp& store, int32_t i) { return i >= 0 && static_cast<size_t>(i) < store.Fdata.size(); }

// The picked line at index i, when it is still a line.
const Rdata* PickedLine(TcadBox& box, int32_t i) {
  const Tdrawinp& store = box.MyDraw1();
  if (!ValidIndex(store, i)) return nullptr;
  const Rdata& d = store.Fdata[static_cast<size_t>(i)];
  return d.ztyp == DrSen ? &d : nullptr;
}

// A line too short to have a direction or a foot.
bool Degenerate(const Rdata& d) {
  const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
  return dx * dx + dy * dy <= 1e-12;
}

// Takes the highlight off one picked line: unmarked, and its area painted again.
void Unpick(TcadBox& box, int32_t i) {
  Tdrawinp& store = box.MyDraw1();
  if (!ValidIndex(store, i)) return;
  Rdata& d = store.Fdata[static_cast<size_t>(i)];
  if (d.ztyp != DrSen || d.flg == 0) return;
  d.flg = 0;
  box.InvalidateWorldRect(std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::max(d.x1, d.x2), std::max(d.y1, d.y2));
}

Tpointdbl Foot(const Rdata& line, const Tpointdbl& p, bool& ok) {
  Tpointdbl f = p;
  ok = PerpendicularFoot(line.x1, line.y1, line.x2, line.y2, p.x, p.y, f.x, f.y);
  return f;
}

// Hit_sen through `at` in the direction `degrees`.
void SetCentreLine(TcadBox& box, const Tpointdbl& at, double degrees) {
  const double a = degrees * kPi / 180.0;
  box.Hit_sen = TpointDblDbl{at.x, at.y, at.x + 100 * std::cos(a), at.y + 100 * std::sin(a)};
}

double LineDirection(const Rdata& d) { return AngleOfVector(d.x1, d.y1, d.x2, d.y2); }

// Two directions describe one line when they differ by a multiple of 180 degrees, within the
// tolerance.
bool SameLineDirection(double a, double b) {
  const double r = std::fmod(std::fabs(a - b), 180.0);
  return r <= kSameAngle || r >= 180.0 - kSameAngle;
}

Tpointdbl Midpoint(const Tpointdbl& a, const Tpointdbl& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A line and the foot of a point on the other reference: the centre line runs through their
// midpoint in the line's direction.
bool MidwayAlong(TcadBox& box, const Tpointdbl& p, const Rdata& onto, const Rdata& along) {
  bool ok = false;
  const Tpointdbl f = Foot(onto, p, ok);
  if (!ok) return false;
  SetCentreLine(box, Midpoint(p, f), LineDirection(along));
  return true;
}

bool LineAndLine(TcadBox& box, const Tpointdbl& P1, const Tpointdbl& P2, const Rdata& A, const Rdata& B) {
  const double det = (A.x2 - A.x1) * (B.y2 - B.y1) - (A.y2 - A.y1) * (B.x2 - B.x1);
  if (std::fabs(det) > 1e-12) {
    bool ok1 = false, ok2 = false;
    const Tpointdbl F1 = Foot(A, P1, ok1), F2 = Foot(B, P2, ok2);
    Tpointdbl I;
    if (!ok1 || !ok2 || !LineLineIntersection(A.x1, A.y1, A.x2, A.y2, B.x1, B.y1, B.x2, B.y2, I.x, I.y)) return false;
    // The mean of two directions in [0, 360) lies on the bisector of the two rays from I.
    const double d1 = AngleOfVector(I.x, I.y, F1.x, F1.y), d2 = AngleOfVector(I.x, I.y, F2.x, F2.y);
    SetCentreLine(box, I, (d1 + d2) / 2);
    return true;
  }
  // Parallel: one line when the direction from A's start to an end of B (the one apart from
  // that start) is A's own.
  const bool farEnd = std::fabs(B.x2 - A.x1) > 1e-12 || std::fabs(B.y2 - A.y1) > 1e-12;
  const double a3 = farEnd ? AngleOfVector(A.x1, A.y1, B.x2, B.y2) : AngleOfVector(A.x1, A.y1, B.x1, B.y1);
  const double a1 = LineDirection(A), a2 = AngleOfVector(A.x2, A.y2, A.x1, A.y1);
  if (SameLineDirection(a1, a3) && SameLineDirection(a2, a3)) {
    dialogs().message(QStringLiteral("同一線上は計算できません！"), MsgKind::Information, MsgButtons::Ok);
    ClearCentreLinePicks(box);
    return false;
  }
  return MidwayAlong(box, {A.x1, A.y1}, B, A);
}

// ---- dtSencyusin: the two references ---------------------------------------------------------

void PickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const bool first = box.FB_Switch == _off;
  if (box.S_button == L) {
    if (first) box.Dstart = box.Dold = {X, Y};
    else box.Dold = {X, Y};
    return;
  }
  if (box.S_button != R) return;
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.Msg(NoHit());
    box.S_button = none;
    return;
  }
  if (first) {
    box.Dstart = box.Dold = {x, y};
    box.Msg(QStringLiteral("ﾋｯﾄ_1"));
  } else {
    if (std::fabs(x - box.Dstart.x) <= 1e-4 && std::fabs(y - box.Dstart.y) <= 1e-4) {
      box.Msg(QStringLiteral("1点目と同一です"));
      box.S_button = none;
      return;
    }
    box.Dold = {x, y};
    box.Msg(QStringLiteral("ﾋｯﾄ_2"));
  }
  box.MarkHitPoint(0, x, y);
}

void PickMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  box.Msg(box.FB_Switch == _off ? QStringLiteral("1線目指示") : QStringLiteral("2線目指示"));
}

// A line under the point, highlighted; a line too short to have a direction is refused and left
// unmarked. -1 (told "図形がありません") when there is none to take.
int32_t PickLine(TcadBox& box, const Tpointdbl& at) {
  int32_t i = -1;
  if (HitEntityAt(box, i, true, at.x, at.y, 1)) {
    const Rdata* d = PickedLine(box, i);
    if (d && !Degenerate(*d)) return i;
    Unpick(box, i);
  }
  box.Msg(NoEntity());
  box.S_button = none;
  return -1;
}

void PickUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off) {
    if (box.S_button == L) {
      box.DelsenNo = PickLine(box, box.Dstart);
      if (box.DelsenNo < 0) return;
      box.Cyusen_ban = 0;
    } else {
      box.DelsenNo = -1;
      box.Cyusen_ban = 1;
    }
    box.DelsenNo2 = -1;
    box.FB_Switch = on1;
    return;
  }
  if (box.S_button == L) {
    box.DelsenNo2 = PickLine(box, box.Dold);
    if (box.DelsenNo2 < 0) return;
    box.Cyusen_ban += 1;
  } else {
    box.DelsenNo2 = -1;
    box.Cyusen_ban += 3;
  }
  box.FB_Switch = _off;
  box.S_button = none;
  if (!CalcCentreLine(box, box.Cyusen_ban, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y)) {
    ClearCentreLinePicks(box);
    return;
  }
  box.SwitchCommand(dtSencyusin2, Keep::Everything);
  box.S_Switch = false;
  box.P_Switch = true;
}

// ---- dtSencyusin2: the ends on the centre line -----------------------------------------------

// What the band on the screen was drawn with, so that its erase draws the same figure again.
struct CentreBand {
  uint32_t colour = 0;
  int32_t width = 1;
  uint8_t type = 1;
};

void DrawBand(TcadBox& box, bool erase) {
  CentreBand& r = box.InFlightRecord<CentreBand>();
  if (!erase) r = CentreBand{box.drawSettings.FSentakucol, box.FPenwidth, box.FPentyp};
  XorPen(box, r.colour, r.width);
  DrawSegment(box, box.Dstart, box.Dold, r.type);
  box.pen.mode = PenMode::Copy;
}

// The point carried onto the centre line; the point itself when the line has no direction.
bool OntoCentreLine(const TcadBox& box, const Tpointdbl& p, Tpointdbl& out) {
  const TpointDblDbl& c = box.Hit_sen;
  return PerpendicularFoot(c.x1, c.y1, c.x2, c.y2, p.x, p.y, out.x, out.y);
}

void EndsDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  Tpointdbl p{X, Y};
  if (box.S_button == R) {
    if (!ReadPoint(box, p.x, p.y)) {
      box.Msg(NoHit());
      box.S_button = none;
      return;
    }
  } else if (box.S_button != L) {
    return;
  }
  if (!box.S_Switch) {
    OntoCentreLine(box, p, box.Dstart);
    box.Dold = box.Dstart;
  } else {
    OntoCentreLine(box, p, box.Dold);
  }
  if (box.S_button == R) {
    box.Msg(box.S_Switch ? QStringLiteral("ﾋｯﾄ_2") : QStringLiteral("ﾋｯﾄ_1"));
    box.MarkHitPoint(0, p.x, p.y);
  }
}

void EndsMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!box.S_Switch) {
    box.Msg(QStringLiteral("始点指示    [左クリック：右クリック（点読取り）]"));
    return;
  }
  box.Msg(QStringLiteral("終点指示    [左クリック：右クリック（点読取り）]"));
  if (!box.P_Switch) DrawBand(box, true);
  OntoCentreLine(box, {X, Y}, box.Dold);
  DrawBand(box, false);
  box.P_Switch = false;
}

void EndsUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    return;
  }
  if (!box.P_Switch) DrawBand(box, true);
  box.P_Switch = true;
  CommitElements(box, {PenLine(box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y)});
  box.S_Switch = false;
  box.S_button = none;
  box.SwitchCommand(dtSencyusin, Keep::Everything);
  box.FB_Switch = _off;
  ClearCentreLinePicks(box);
  // The rings of the points read for this line go with it.
  ClearPickHighlights(box);
}

}  // namespace

bool CalcCentreLine(TcadBox& box, int32_t kind, double x1, double y1, double x2, double y2) {
  const Tpointdbl P1{x1, y1}, P2{x2, y2};
  const Rdata* A = PickedLine(box, box.DelsenNo);
  const Rdata* B = PickedLine(box, box.DelsenNo2);
  switch (kind) {
    case 1:
      return A && B && LineAndLine(box, P1, P2, *A, *B);
    case 2:
      return B && MidwayAlong(box, P1, *B, *B);
    case 3:
      return A && MidwayAlong(box, P2, *A, *A);
    case 4: {
      const double d = AngleOfVector(P1.x, P1.y, P2.x, P2.y);
      SetCentreLine(box, Midpoint(P1, P2), d - 90 >= 0 ? d - 90 : d + 90);
      return true;
    }
    default:
      return false;
  }
}

void ClearCentreLinePicks(TcadBox& box) {
  Unpick(box, box.DelsenNo);
  Unpick(box, box.DelsenNo2);
}

void RegisterCentreLineCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtSencyusin_MouseDown", PickDown);
  t.RegisterMove("dtSencyusin_MouseMove", PickMove);
  t.RegisterRelease("dtSencyusin_MouseUp", PickUp);
  t.RegisterPress("dtSencyusin2_MouseDown", EndsDown);
  t.RegisterMove("dtSencyusin2_MouseMove", EndsMove);
  t.RegisterRelease("dtSencyusin2_MouseUp", EndsUp);
}

}  // namespace kelvo
