// The offset states dtFukusen (lines, two-point variant), dtFukuen (circles, arcs, ellipses) and
// dtFukuSenTanbu (between end points): presses, XOR previews, commits, repeat and corner join.
#include "canvas/commands/offset_commands.h"

#include "calc_objects/corner.h"
#include "calc_objects/curves/offset_circle.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/entity_hit.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/text_hit.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

constexpr uint32_t kEndPointBandColour = 0x00FF00;
// More parallels than this in one automatic commit are refused: the click was far away for the
// distance, and such a commit would bury the drawing.
constexpr double kMaxAutomaticCount = 10000;

// The offset distance in paper millimetres.
double Distance(const TcadBox& box) { return box.RealToPaperLength(box.SunPo.fukusen_zusun, box.SunPo.FukuSun); }
// Paper millimetres per unit of the panel's distance.
double UnitLength(const TcadBox& box) { return box.RealToPaperLength(box.SunPo.fukusen_zusun, 1.0); }

TpointDblDbl Parallel(const TpointDblDbl& s, const Tpointdbl& p, double d) {
  return ParallelLineTowardPoint(s.x1, s.y1, s.x2, s.y2, p.x, p.y, d);
}

void SetFirstEnd(TpointDblDbl& s, const Tpointdbl& p) { s.x1 = p.x, s.y1 = p.y; }
void SetSecondEnd(TpointDblDbl& s, const Tpointdbl& p) { s.x2 = p.x, s.y2 = p.y; }

void Canvas(TcadBox& box, const QString& s) { box.ShowCanvasMessage(s, false); }

// What the running offset command keeps beside the shared fields; a cancel resets it.
struct OffsetInFlight {
  int32_t bandWidth = 1;  // pen width of the end-point offset preview now on screen
};
OffsetInFlight& Running(TcadBox& box) { return box.InFlightRecord<OffsetInFlight>(); }

// What the offset commands remember across a cancel: the corner join's last right-button commit
// (the join checks that the remembered line is still the element just before the new one), and
// the return to dtFukusen after an end-point offset the gesture started, which the gesture's own
// cancel must not forget.
struct OffsetMemory {
  bool chainOn = false;  // the line of the last right-button offset commit is remembered
  Rdata chainLine;       // that line as stored: the only earlier line a corner join takes
  bool Fukusen_ikou = false;  // the end-point offset returns to dtFukusen after its commit
};
OffsetMemory& Memory(TcadBox& box) { return box.KeptRecord<OffsetMemory>(); }

// Draws the preview Dstart-Dold once in XOR with the pen of the state that drew it.
void LineBand(TcadBox& box) {
  const GdiPen saved = box.pen;
  if (box.FButonType == dtFukuSenTanbu) {
    XorPen(box, kEndPointBandColour, Running(box).bandWidth);
    DrawSegment(box, box.Dstart, box.Dold, static_cast<uint8_t>(100 + box.FPentyp));
  } else {
    XorPen(box, box.drawSettings.FSentakucol, 1);
    DrawSegment(box, box.Dstart, box.Dold, box.FPentyp);
  }
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void EraseLineBand(TcadBox& box) {
  if (box.P_Switch) return;
  LineBand(box);
  box.P_Switch = true;
}

// The measured distance from Kold to the base line or circle becomes the offset distance.
void MeasureDistance(TcadBox& box, bool circle) {
  double m = 0;
  if (circle) {
    const TFukuenobj* f = box.FukuEnview.get<TFukuenobj>();
    if (!f) return;
    const Renkodata& k = f->Kizyunendata();
    m = std::fabs(PointDistance(box.Kold.x, box.Kold.y, k.x, k.y) - k.r);
  } else {
    m = DistanceToLine(box.Hit_sen, box.Kold);
  }
  const double v = m / UnitLength(box);
  // Cut to three decimals, never rounded up.
  box.SunPo.FukuSun = v >= 0 ? std::trunc(1000 * v + 0.0001) / 1000 : std::trunc(1000 * v - 0.0001) / 1000;
  box.PostPanelMessage(panel_note::kValueRead);
  Canvas(box, QString::asprintf(circle ? "%6.3f" : "[%2.3f]", box.SunPo.FukuSun));
}

// The number of parallels of one commit, counted to `to`; 0 when the count cannot be made.
int32_t CommitCount(TcadBox& box, const Tpointdbl& to) {
  if (box.SunPo.RenzokuSen != 0) return box.SunPo.RenzokuSen;
  if (box.SunPo.FukuSun == 0) {
    box.Msg(QStringLiteral("間隔が0では本数を決められません"));
    return 0;
  }
  const double q = (DistanceToLine(box.Hit_sen, to) / UnitLength(box)) / box.SunPo.FukuSun;
  if (!std::isfinite(q) || q > kMaxAutomaticCount) {
    box.Msg(QStringLiteral("本数が多すぎます"));
    return 0;
  }
  return std::max<int32_t>(1, static_cast<int32_t>(std::trunc(q)));
}

// Commits the parallels 1..n toward `side` as one undo step and draws what the store took.
void CommitParallels(TcadBox& box, int32_t n, const Tpointdbl& side) {
  const double d = Distance(box);
  std::vector<Rdata> figure;
  for (int32_t k = 1; k <= n; ++k) {
    const TpointDblDbl L = Parallel(box.Hit_sen, side, k * d);
    figure.push_back(PenLine(L.x1, L.y1, L.x2, L.y2));
  }
  CommitElements(box, figure);
  box.RebuildDisplaySet();
  box.SunPo.Ren_kazu = n;
  box.SunPo.Enc_za = side;
}

bool SameLine(const Rdata& a, const Rdata& b) {
  return a.ztyp == DrSen && b.ztyp == DrSen && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.typ == b.typ && a.col == b.col && a.glp == b.glp && a.lay == b.lay;
}

// After a right-button commit: join the new line to the line of the previous right-button commit
// when that line is still the element just before it; remember the new line for the next one.
void JoinRightCommit(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  const int32_t n = static_cast<int32_t>(store.Fdata.size());
  const bool chained = n >= 2 && Memory(box).chainOn && SameLine(store.Fdata[n - 2], Memory(box).chainLine) &&
                       store.Fdata[n - 1].ztyp == DrSen;
  if (chained) {
    OffsetTrimCompute(box, n - 2, n - 1, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y);
  } else {
    box.Kiri_sen1.x1 = box.Kold.x;
    box.Kiri_sen1.y1 = box.Kold.y;
  }
  const size_t last = store.Fdata.size() - 1;
  Memory(box).chainOn = store.Fdata[last].ztyp == DrSen;
  Memory(box).chainLine = store.Fdata[last];
}

// ---- dtFukusen ---------------------------------------------------------------------------------

// A snapped point near P into `out`, marked and confirmed on the canvas; false when none is there.
bool SnapInto(TcadBox& box, Tpointdbl P, Tpointdbl& out) {
  if (!ReadPoint(box, P.x, P.y)) return false;
  out = P;
  MarkHitPoint(box, 0, P);
  Canvas(box, QStringLiteral(" 点ﾋｯﾄ  "));
  return true;
}

void FukusenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukusen) return;
  MapButton(box, shift, ButtonMap::B);
  const _M_button b = box.S_button;
  Tpointdbl P{X, Y};
  switch (box.FB_Switch) {
    case _off:
      if (b == L || b == R) {
        box.Dstart = box.Dold = P;
      } else if (b == SR) {
        if (!SnapInto(box, P, box.Dold)) {
          box.S_button = none;
          box.FMhan1 = 1;
        }
      }
      return;
    case on1:
      if (b == L) {
        box.Kold = P;
      } else if (b == R && !SnapInto(box, P, box.Kold)) {
        box.Kold = P;
        Canvas(box, QStringLiteral(" 点なし "));
      }
      return;
    case on10:
      if (b == L || b == R || b == SL || b == SR) {
        if (!SnapInto(box, P, box.Kold)) {
          box.Kold = P;
          box.S_button = none;
          Canvas(box, QStringLiteral(" 点なし "));
        }
      }
      return;
    default:
      return;
  }
}

void FukusenMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukusen) return;
  if (GestureRuns(box, shift, X, Y)) {
    EraseLineBand(box);
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) {
    box.Msg(QStringLiteral("線指示[左ｸﾘｯｸ-間隔取得　右ｸﾘｯｸ-数値入力値間隔] 2点間複線[SHIFT+右ｸﾘｯｸで１点目指示 または3時右ﾄﾞﾗｯｸﾞ]"));
    return;
  }
  if (box.FB_Switch == on10) {
    box.Msg(QStringLiteral("2点間複線   ２点目指示[左ｸﾘｯｸ-間隔取得　右ｸﾘｯｸ-数値入力値間隔]"));
    return;
  }
  if (box.FB_Switch != on1) return;
  EraseLineBand(box);
  const TpointDblDbl L = Parallel(box.Hit_sen, {X, Y}, Distance(box));
  box.Dstart = {L.x1, L.y1};
  box.Dold = {L.x2, L.y2};
  LineBand(box);
  box.P_Switch = false;
  box.Msg(QStringLiteral("方向指示"));
}

// A circle, arc or ellipse picked in the line offset: the command goes on as a circle offset.
void StartCircleOffset(TcadBox& box, const Rdata& e) {
  box.SwitchCommand(dtFukuen, Keep::Everything);
  if (!box.FukuEnview) box.FukuEnview.emplace<TFukuenobj>(e.ex1, e.ey1, e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki);
  box.FukuEnview.get<TFukuenobj>()->EnKeisan(box.Dstart.x, box.Dstart.y, Distance(box));
  box.FB_Switch = on1;
  box.P_Switch = true;
  box.Hazime_button = box.S_button == L;
}

void FukusenUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.FButonType != dtFukusen || box.S_button == none) return;
  const _M_button b = box.S_button;
  if (box.FB_Switch == _off && b == SR) {
    box.SunPo.Ren_kazu = 1;
    box.FB_Switch = on10;
    SetFirstEnd(box.Hit_sen, box.Dold);
  } else if (box.FB_Switch == _off) {
    box.SunPo.Ren_kazu = 1;
    box.PostPanelMessage(panel_note::kRunEnded);
    Rdata e;
    if (HitLineOrTextAt(box, box.Hit_sen, 1, box.Dstart.x, box.Dstart.y)) {
      box.FB_Switch = on1;
      box.P_Switch = true;
      box.Hazime_button = b == L;
    } else if (HitArcAt(box, e, box.Dstart.x, box.Dstart.y)) {
      StartCircleOffset(box, e);
    }
  } else if (box.FB_Switch == on10) {
    box.FB_Switch = on1;
    box.Hazime_button = b == L || b == SL;
    SetSecondEnd(box.Hit_sen, box.Kold);
    box.P_Switch = true;
    box.SunPo.Ren_kazu = 1;
    box.PostPanelMessage(panel_note::kRunEnded);
  } else if (box.FB_Switch == on1 && box.Hazime_button) {
    MeasureDistance(box, false);
    box.Hazime_button = false;
  } else if (box.FB_Switch == on1) {
    const int32_t n = CommitCount(box, box.Kold);
    if (n > 0) {
      EraseLineBand(box);
      CommitParallels(box, n, {X, Y});
      if (b == R) JoinRightCommit(box);
      else Memory(box).chainOn = false;
      box.PostPanelMessage(panel_note::kStepDone);
      box.FB_Switch = _off;
    }
  }
  box.S_button = none;
}

// ---- dtFukuen ----------------------------------------------------------------------------------

// Draws the offset circle of the reference at (x, y) by the distance once with the pen in force;
// false when the offset leaves no circle (nothing drawn).
bool CircleFigure(TcadBox& box, double x, double y, double d, uint8_t typ) {
  TFukuenobj* f = box.FukuEnview.get<TFukuenobj>();
  if (!f) return false;
  f->EnKeisan(x, y, d);
  if (!f->kekaOK()) return false;
  const Renkodata& k = f->kekaendata();
  if (box.figures.Arcd2) box.figures.Arcd2(box, k.x, k.y, k.r, k.henpei, k.kaisikaku, k.syurokaku, k.katamuki, typ);
  return true;
}

// Erases the circle preview on screen with the distance, type and colour it was drawn with.
void EraseCircleBand(TcadBox& box) {
  if (box.P_Switch) return;
  const GdiPen saved = box.pen;
  XorPen(box, PenColour(box, box.HHEn_col), 1);
  CircleFigure(box, box.Dstart.x, box.Dstart.y, box.RealToPaperLength(box.SunPo.fukusen_zusun, box.HHEn_r),
               box.HHEn_typ);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
  box.P_Switch = true;
}

void FukuenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukuen) return;
  MapButton(box, shift, ButtonMap::A);
  Tpointdbl P{X, Y};
  if (box.FB_Switch == _off) {
    if (box.S_button == L || box.S_button == R) box.Dstart = P;
  } else if (box.FB_Switch == on1) {
    if (box.S_button == L) {
      box.Kold = P;
    } else if (box.S_button == R) {
      if (ReadPoint(box, P.x, P.y)) {
        box.Kold = P;
        MarkHitPoint(box, 0, P);
        box.Msg(QStringLiteral("点ヒット"));
      } else {
        box.S_button = none;
      }
    }
  }
}

void FukuenMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukuen) return;
  if (GestureRuns(box, shift, X, Y)) {
    EraseCircleBand(box);
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) {
    box.Msg(QStringLiteral("円指示"));
    return;
  }
  if (box.FB_Switch != on1 && box.FB_Switch != on2) return;
  EraseCircleBand(box);
  const GdiPen saved = box.pen;
  XorPen(box, PenColour(box, box.FPencol), 1);
  // An offset that leaves no circle (radius 0 or less) shows nothing.
  const bool drawn = CircleFigure(box, X, Y, Distance(box), box.FPentyp);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
  box.Dstart = {X, Y};
  box.HHEn_r = box.SunPo.FukuSun;
  box.HHEn_typ = box.FPentyp;
  box.HHEn_col = box.FPencol;
  box.P_Switch = !drawn;
  box.Msg(QStringLiteral("方向指示"));
}

void FukuenEsc(TcadBox& box) {
  if (box.FButonType == dtFukuen) EraseCircleBand(box);
  box.FukuEnview.reset();
}

void FukuenUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.FButonType != dtFukuen || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    box.PostPanelMessage(panel_note::kStepDone);
    int32_t i = -1;
    if (HitEntityAt(box, i, true, box.Dstart.x, box.Dstart.y, 2)) {
      Rdata& e = box.MyDraw1().Fdata[static_cast<size_t>(i)];
      e.flg = 0;
      StartCircleOffset(box, e);
    }
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == on1 && box.Hazime_button) {
    MeasureDistance(box, true);
    box.Hazime_button = false;
    box.FB_Switch = on2;
    box.S_button = none;
    return;
  }
  if (box.FB_Switch != on1 && box.FB_Switch != on2) return;
  EraseCircleBand(box);
  TFukuenobj* f = box.FukuEnview.get<TFukuenobj>();
  if (!f) return;
  f->EnKeisan(X, Y, Distance(box));
  box.S_button = none;
  if (!f->kekaOK()) {
    // An offset circle without a positive radius is not made; the step waits for another click.
    box.Msg(QStringLiteral("半径が0以下になります"));
    return;
  }
  const Renkodata k = f->kekaendata();
  CommitElements(box, {PenArc(k.x, k.y, k.r, k.henpei, k.kaisikaku, k.syurokaku, k.katamuki)});
  box.PostPanelMessage(panel_note::kStepDone);
  box.FB_Switch = _off;
  box.FukuEnview.reset();
  box.SwitchCommand(dtFukusen, Keep::Everything);
}

// ---- dtFukuSenTanbu ----------------------------------------------------------------------------

// A right-button point of the end-point offset: on the offset line when one is near, else any
// snapped point, plus the offset vector. False when nothing is read.
bool ReadOnOffsetLine(TcadBox& box, double X, double Y, Tpointdbl& out) {
  const TpointDblDbl O = Parallel(box.Hit_sen, {X, Y}, Distance(box));
  const Tpointdbl F = FootOnLine(O, {X, Y});
  double x = F.x, y = F.y;
  const uint8_t r = SenTanZaSenzyo2(box.Snap(), O.x2, O.y2, x, y, X, Y, 0, false);
  const Tpointdbl V = OffsetVector(box);
  if (r == 1 || r == 2) {
    out = {x + V.x, y + V.y};
    MarkHitPoint(box, r == 1 ? 0 : 1, out);
    return true;
  }
  x = X, y = Y;
  if (!ReadPoint(box, x, y)) return false;
  out = {x + V.x, y + V.y};
  MarkHitPoint(box, 0, out);
  return true;
}

void TanbuDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukuSenTanbu) return;
  MapButton(box, shift, ButtonMap::A);
  const _M_button b = box.S_button;
  if (b != L && b != R) return;
  const Tpointdbl P{X, Y};
  TpointdblE* target = box.FB_Switch == on1 ? &box.SunP1 : box.FB_Switch == on2 ? &box.SunP2 : nullptr;
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = P;
  } else if (target && b == L) {
    *target = {P.x, P.y};
  } else if (target) {
    Tpointdbl q;
    if (ReadOnOffsetLine(box, X, Y, q)) *target = {q.x, q.y};
    else box.S_button = none;
  }
}

void TanbuMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtFukuSenTanbu) return;
  if (GestureRuns(box, shift, X, Y)) {
    EraseLineBand(box);
    box.S_button = none;
    return;
  }
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("線指示")); return;
    case on1: box.Msg(QStringLiteral("線開始点指示    [左クリック（自由）：右クリック（点読取り）]")); break;
    case on2: box.Msg(QStringLiteral("線終点指示    [左クリック（自由）：右クリック（点読取り）]")); break;
    case on3: box.Msg(QStringLiteral("方向指示")); break;
    default: return;
  }
  EraseLineBand(box);
  TpointDblDbl O = Parallel(box.Hit_sen, {X, Y}, Distance(box));
  if (box.FB_Switch == on2) SetSecondEnd(O, FootOnLine(O, {X, Y}));
  box.Dstart = {O.x1, O.y1};
  box.Dold = {O.x2, O.y2};
  Running(box).bandWidth = box.FB_Switch == on2 ? 1 : box.FPenwidth;
  LineBand(box);
  box.P_Switch = false;
}

void TanbuUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.FButonType != dtFukuSenTanbu || box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off:
      box.SunPo.Ren_kazu = 1;
      box.PostPanelMessage(panel_note::kRunEnded);
      Memory(box).Fukusen_ikou = false;
      if (HitLineOrTextAt(box, box.Hit_sen, 1, box.Dstart.x, box.Dstart.y)) {
        box.FB_Switch = on1;
        box.P_Switch = true;
        box.Msg(QStringLiteral("線ﾋｯﾄ"));
      } else {
        box.Msg(QStringLiteral("線がありません"));
      }
      break;
    case on1: {
      EraseLineBand(box);
      const Tpointdbl old1{box.Hit_sen.x1, box.Hit_sen.y1};
      SetFirstEnd(box.Hit_sen, FootOnLine(box.Hit_sen, {box.SunP1.x, box.SunP1.y}));
      // The base line keeps a direction when the start falls on its second end.
      if (std::fabs(box.Hit_sen.x1 - box.Hit_sen.x2) < 1e-4 && std::fabs(box.Hit_sen.y1 - box.Hit_sen.y2) < 1e-4)
        SetSecondEnd(box.Hit_sen, old1);
      box.FB_Switch = on2;
      break;
    }
    case on2:
      SetSecondEnd(box.Hit_sen, FootOnLine(box.Hit_sen, {box.SunP2.x, box.SunP2.y}));
      box.FB_Switch = on3;
      break;
    case on3: {
      const Tpointdbl P{X, Y};
      const int32_t n = CommitCount(box, P);
      if (n == 0) break;
      EraseLineBand(box);
      CommitParallels(box, n, P);
      box.PostPanelMessage(panel_note::kStepDone);
      box.FB_Switch = _off;
      if (Memory(box).Fukusen_ikou) box.SwitchCommand(dtFukusen, Keep::Everything);
      break;
    }
    default:
      break;
  }
  box.S_button = none;
}

// A read point handed back at the second step: the point the offset goes through (on a picked
// line also the ends of the two-point variant).
bool OffsetHandBack(TcadBox& box, Sbuttontype, HandBack& h) {
  if (h.step != on1 || !h.right) return false;
  if (h.onLine) {
    h.Put(box.Dold);
    h.Put(box.Dstart);
  }
  h.Put(box.Kold);
  return true;
}

// A left drag straight right at the second step turns to the offset between end points (and back
// after its commit); a right drag straight right before a pick starts the two-point offset.
std::optional<bool> OffsetGestureOffer(TcadBox& box, const GestureDrag& d) {
  if (d.sector != 0) return std::nullopt;
  if (d.left && box.FB_Switch == on1) {
    Memory(box).Fukusen_ikou = true;
    return box.OfferGesture(d.state, dtFukuSenTanbu, QStringLiteral("端点変更"), 3);
  }
  if (!d.left && box.FB_Switch == _off) {
    box.ShowCanvasMessage(QStringLiteral("2点間複線"), false);
    box.HitButonType = dtFukusenten;
    box.Hit_Hantei = true;
    return true;
  }
  return std::nullopt;
}

void FukusenEsc(TcadBox& box) {
  if (box.FButonType == dtFukusen || (box.FButonType == dtFukuSenTanbu && box.FB_Switch != _off)) EraseLineBand(box);
}

}  // namespace

Tpointdbl FootOnLine(const TpointDblDbl& s, const Tpointdbl& P) {
  Tpointdbl f = P;  // a line of no length: the point itself
  PerpendicularFoot(s.x1, s.y1, s.x2, s.y2, P.x, P.y, f.x, f.y);
  return f;
}

double DistanceToLine(const TpointDblDbl& line, const Tpointdbl& P) {
  const Tpointdbl F = FootOnLine(line, P);
  return PointDistance(P.x, P.y, F.x, F.y);
}

TSyoukyoTyp OffsetLineFilter() {
  TSyoukyoTyp f;
  f.set(SakSen);
  for (int i = 0; i < 10; ++i) {
    f.set(SakLcol1 + i);
    f.set(SakLStyle1 + i);
  }
  return f;
}

void FukuSenRenzoku(TcadBox& box) {
  if (box.FButonType != dtFukusen && box.FButonType != dtFukuSenTanbu) return;
  box.SunPo.Ren_kazu += 1;
  const TpointDblDbl L = Parallel(box.Hit_sen, box.SunPo.Enc_za, box.SunPo.Ren_kazu * Distance(box));
  CommitElements(box, {PenLine(L.x1, L.y1, L.x2, L.y2)});
  Memory(box).chainOn = false;
}

void OffsetTrimCompute(TcadBox& box, int32_t A, int32_t B, double PAx, double PAy, double PBx, double PBy) {
  Tdrawinp& store = box.MyDraw1();
  const int32_t n = static_cast<int32_t>(store.Fdata.size());
  if (A == B || A < 0 || B < 0 || A >= n || B >= n) return;
  if (box.aids.DrawRingCursor) box.aids.DrawRingCursor(box);
  box.Ring_Switch = true;
  const int32_t Hi = std::max(A, B), Lo = std::min(A, B);
  const bool kiriSet = box.Kiri_sen1.x1 != 0 || box.Kiri_sen1.y1 != 0;
  const Tpointdbl pickA = kiriSet ? Tpointdbl{box.Kiri_sen1.x1, box.Kiri_sen1.y1} : Tpointdbl{PAx, PAy};
  const Tpointdbl pickB{PBx, PBy};
  const Tpointdbl pickHi = Hi == A ? pickA : pickB;
  const Tpointdbl pickLo = Hi == A ? pickB : pickA;
  Ttremingobj t(pickHi.x, pickHi.y, pickLo.x, pickLo.y, 4 / box.Fbairitu, 0);
  box.Kiri_sen1.x1 = pickHi.x;
  box.Kiri_sen1.y1 = pickHi.y;
  store.Fdata[static_cast<size_t>(Hi)].flg = 0;
  store.Fdata[static_cast<size_t>(Lo)].flg = 0;
  Rdata lo = store.Fdata[static_cast<size_t>(Lo)];
  Rdata hi = store.Fdata[static_cast<size_t>(Hi)];
  if (lo.ztyp == DrSen && hi.ztyp == DrSen) {
    MoziRegionInvalidate(box, 0, lo.x1, lo.y1, lo.x2, lo.y2, 0);
    MoziRegionInvalidate(box, 0, hi.x1, hi.y1, hi.x2, hi.y2, 0);
    t.FukuSeninput(lo.x1, lo.y1, lo.x2, lo.y2, lo.typ, lo.col, lo.glp, lo.lay, 0, lo.sflg11);
    t.FukuSeninput(hi.x1, hi.y1, hi.x2, hi.y2, hi.typ, hi.col, hi.glp, hi.lay, 1, lo.sflg11);
    t.KeisanFukusen();
    if (t.FKekaTyp == kKekaCorner) {
      store.data_del(Hi);
      store.data_del(Lo);
      const auto apply = [](Rdata& d, const RSendata& r) {
        d.x1 = r.x1, d.y1 = r.y1, d.x2 = r.x2, d.y2 = r.y2;
        d.typ = r.typ, d.col = r.col, d.sflg11 = r.flg;
        d.ztyp = DrSen;
        d.z1 = d.z2 = 0;
        d.flg = 0;
      };
      apply(lo, t.FKekasendata[0]);
      apply(hi, t.FKekasendata[1]);
      store.cdata_add(lo);
      store.cdata_add(hi);
      const GdiPen saved = box.pen;
      for (const Rdata* d : {&lo, &hi}) {
        CopyPen(box, PenColour(box, d->col), 1);
        DrawSegment(box, {d->x1, d->y1}, {d->x2, d->y2}, d->typ);
      }
      box.pen = saved;
    } else if (t.FKekaTyp == kKekaNoCorner) {
      store.Fdata[static_cast<size_t>(Lo)].sflg11 = 0;
      store.Fdata[static_cast<size_t>(Hi)].sflg11 = 0;
    }
  }
  box.RebuildDisplaySet();
}

void RegisterOffsetCommands(HandlerTable& t) {
  t.RegisterPress("dtFukusen_MouseDown", FukusenDown);
  t.RegisterMove("dtFukusen_MouseMove", FukusenMove);
  t.RegisterRelease("dtFukusen_MouseUp", FukusenUp);
  t.RegisterPress("dtFukuen_MouseDown", FukuenDown);
  t.RegisterMove("dtFukuen_MouseMove", FukuenMove);
  t.RegisterRelease("dtFukuen_MouseUp", FukuenUp);
  t.RegisterPress("dtFukuSenTanbu_MouseDown", TanbuDown);
  t.RegisterMove("dtFukuSenTanbu_MouseMove", TanbuMove);
  t.RegisterRelease("dtFukuSenTanbu_MouseUp", TanbuUp);
  t.RegisterCancelStep("Fukusen_esc", FukusenEsc);
  t.RegisterCancelStep("dtFukuen_Esc", FukuenEsc);
  t.RegisterHandBack("dtFukusen", OffsetHandBack);
  t.RegisterHandBack("dtFukuen", OffsetHandBack);
  t.RegisterGestureOffer("dtFukusen", OffsetGestureOffer);
  t.RegisterGestureExecute("dtFukuSenTanbu", [](TcadBox& box, TShiftState) {
    box.SwitchCommand(dtFukuSenTanbu, Keep::Screen);
    box.FB_Switch = on1;
  });
  t.RegisterGestureExecute("dtFukusenten", [](TcadBox& box, TShiftState) { box.SecondPointFromPress(dtFukusen); });
}

}  // namespace kelvo
