// The tangent commands and the circles by three conditions: picks, notes, prompts, XOR previews
// erased from what they drew, and commits of one line or one circle as one undo step.
#include "canvas/commands/curves/tangent_commands.h"

#include "calc_objects/curves/tangent_lines.h"
#include "calc_objects/curves/three_condition_circles.h"
#include "canvas/commands/curves/circle_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/hit_tests.h"
#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"

#include <cmath>

namespace kelvo {
namespace {

// Picked element index of a point pick (no element).
constexpr int32_t kNoElement = -100;

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

bool Within(const Tpointdbl& a, const Tpointdbl& b, double tx, double ty) {
  return std::fabs(a.x - b.x) < tx && std::fabs(a.y - b.y) < ty;
}

void Note(TcadBox& box, const char* text) { box.ShowCanvasMessage(QString::fromUtf8(text), false); }
void Prompt(TcadBox& box, const char* text) { box.Msg(QString::fromUtf8(text)); }

// The element at a valid store index; null for a point pick or an index no longer in the store.
const Rdata* Element(TcadBox& box, int32_t index) {
  const auto& f = box.MyDraw1().Fdata;
  if (index < 0 || static_cast<size_t>(index) >= f.size()) return nullptr;
  return &f[static_cast<size_t>(index)];
}

// Picks the nearest line or arc at p into `index`; false on a miss.
bool PickAt(TcadBox& box, int32_t& index, const Tpointdbl& p) {
  int32_t hit = -1;
  if (!HitEntityAt(box, hit, true, p.x, p.y, 0) || !Element(box, hit)) return false;
  index = hit;
  return true;
}

// Commits a line in the current pen as one undo step and draws what the store took.
void CommitLine(TcadBox& box, double x1, double y1, double x2, double y2) {
  CommitElements(box, {PenLine(x1, y1, x2, y2)});
}

// The circle found by a command into SunPo (the preview's centre and radius).
CircleShape StoreCircle(TcadBox& box, double x, double y, double r) {
  box.SunPo.Enc_za = {x, y};
  box.SunPo.En_r = r;
  return {x, y, r, 1, 0, 0, 0};
}

// The circle for good; the elements picked for it show as selected no longer.
void CommitCircle(TcadBox& box, const CircleShape& f) {
  CommitElements(box, {PenArc(f.x, f.y, f.r, 1, 0, 0, 0)});
  ClearPickHighlights(box);
}

// ---- dtSeSenTenEn and dtSeSenEnEn -----------------------------------------------------------

// Step 0 a free or read point into Dstart, step 1 the pick near the second circle into Dold.
void TwoPickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtSeSenTenEn && box.FButonType != dtSeSenEnEn) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  if (box.FB_Switch == on1) {
    box.Dold = {X, Y};
    return;
  }
  if (box.FB_Switch != _off) return;
  const Tpointdbl V = OffsetVector(box);
  if (box.S_button == L) {
    box.Dstart = Plus({X, Y}, V);
    return;
  }
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    Note(box, "点無し");
    return;
  }
  box.Dstart = Plus({x, y}, V);
  MarkHitPoint(box, 0, {x, y});
  Note(box, "点ﾋｯﾄ");
}

void TwoPickMove(TcadBox& box, Sbuttontype state, TShiftState shift, double X, double Y, const char* first,
                 const char* second) {
  if (box.FButonType != state) return;
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  Prompt(box, box.FB_Switch == _off ? first : second);
}

void PointCircleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  TwoPickMove(box, dtSeSenTenEn, shift, X, Y, "点指示    [左クリック（自由）：右クリック（指定）]", "円指示    [左クリック]");
}

void CircleCircleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  TwoPickMove(box, dtSeSenEnEn, shift, X, Y, "円1指示    [左クリック]", "円2指示    [左クリック]");
}

// Adds the tangent the object computes when it says one exists; the command starts over either way.
template <class T>
void CommitTangent(TcadBox& box, OwnedObject& slot, T& tangent) {
  if (tangent.Hantei()) {
    tangent.Keisan();
    CommitLine(box, tangent.FSe_x1, tangent.FSe_y1, tangent.FSe_x2, tangent.FSe_y2);
  }
  slot.reset();
  box.FB_Switch = _off;
  ClearPickHighlights(box);
  Prompt(box, "2線目ヒット");
}

void PointCircleUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtSeSenTenEn || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    return;
  }
  if (box.FB_Switch != on1) return;
  if (!PickAt(box, box.DelsenNo2, box.Dold)) {
    box.S_button = none;
    return;
  }
  auto& t = box.MySesenTenen.emplace<TSesenTenenobj>(box.Dold.x, box.Dold.y, box.Dstart.x, box.Dstart.y,
                                                      *Element(box, box.DelsenNo2));
  CommitTangent(box, box.MySesenTenen, t);
}

void CircleCircleUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtSeSenEnEn || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    if (PickAt(box, box.DelsenNo, box.Dstart)) {
      box.FB_Switch = on1;
      Note(box, "円ﾋｯﾄ1");
    } else {
      Note(box, "円無し");
      box.S_button = none;
    }
    return;
  }
  if (box.FB_Switch != on1) return;
  const Rdata* first = Element(box, box.DelsenNo);
  if (!first || !PickAt(box, box.DelsenNo2, box.Dold)) {
    Prompt(box, "線がありません");
    box.S_button = none;
    return;
  }
  auto& t = box.MySesenEnEn.emplace<TSesEnEnenobj>(box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y, *first,
                                                   *Element(box, box.DelsenNo2));
  CommitTangent(box, box.MySesenEnEn, t);
}

// ---- dtEnSeSen3ten, dtEnSeSen3tenN and dtEnSeSen3sen ------------------------------------------

// The repeat tolerances of a read second and third point, in x and y.
struct SameRule {
  double toStartX, toStartY, toSecond;
};
SameRule SameRuleOf(Sbuttontype state) {
  if (state == dtEnSeSen3ten) return {0.00001, 0.0001, 0.00001};
  return {0.0001, 0.0001, 0.0001};
}

// The three points of dtEnSeSen3ten and dtEnSeSen3tenN, free or read: Dstart (also Kold and Dold
// at step 0), Kold, Dold. A read point repeating an earlier one is refused with "同一点".
void ThreePointDown(TcadBox& box, TShiftState shift, double X, double Y) {
  const Sbuttontype state = box.FButonType;
  if (state != dtEnSeSen3ten && state != dtEnSeSen3tenN) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl V = OffsetVector(box);
  Tpointdbl P{X, Y};
  const bool read = box.S_button == R;
  if (read) {
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      box.S_button = none;
      Note(box, "点無");
      return;
    }
    P = {x, y};
  }
  const Tpointdbl Q = Plus(P, V);
  const SameRule same = SameRuleOf(state);
  const bool repeats = read && box.FB_Switch != _off &&
                       (Within(Q, box.Dstart, same.toStartX, same.toStartY) ||
                        (box.FB_Switch == on2 && Within(Q, box.Kold, same.toSecond, same.toSecond)));
  if (repeats) {
    Note(box, "同一点");
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) box.Dstart = box.Kold = box.Dold = Q;
  else if (box.FB_Switch == on1) box.Kold = Q;
  else if (box.FB_Switch == on2) box.Dold = Q;
  if (read) MarkHitPoint(box, 0, P);
}

// The move of the three circle states: a gesture takes the preview off and voids the press;
// prompts in the first two steps; true in the third, which previews. With `nudge` a third point
// lying on an earlier one is first moved off it, which would leave no circle.
bool CircleStateMove(TcadBox& box, Sbuttontype state, TShiftState shift, double X, double Y, const QString& first,
                     const QString& second, bool nudge = false) {
  if (box.FButonType != state) return false;
  if (GestureRuns(box, shift, X, Y)) {
    HideCirclePreview(box);
    box.S_button = none;
    return false;
  }
  if (nudge && (Within(box.Dold, box.Dstart, 0.0001, 0.0001) || Within(box.Dold, box.Kold, 0.0001, 0.0001)))
    box.Dold = {box.Dold.x + 0.001, box.Dold.y + 0.001};
  if (!PlainMove(shift)) return false;
  if (box.FB_Switch == _off) box.Msg(first);
  else if (box.FB_Switch == on1) box.Msg(second);
  return box.FB_Switch == on2;
}

QString Legend(const char* step, const QString& legend) { return QString::fromUtf8(step) + "    " + legend; }

// The circle through Dstart, Kold and p; false when the points coincide within 0.01 or lie on a
// line, where no circle passes.
bool ThroughThree(TcadBox& box, const Tpointdbl& p, CircleShape& out) {
  const CircleOfPoints c = CircleThroughThreePoints(box.Dstart, box.Kold, p, 0.01);
  if (!c.found) return false;
  out = StoreCircle(box, c.centre.x, c.centre.y, c.r);
  return true;
}

// The circle inscribed in the triangle of Dstart, Kold and p.
bool Inscribed(TcadBox& box, const Tpointdbl& p, CircleShape& out) {
  TEnSeSantenobj o(box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, p.x, p.y);
  if (!o.Keisan()) return false;
  out = StoreCircle(box, o.FEnData.ex1, o.FEnData.ey1, o.FEnData.r);
  return true;
}

void ThroughThreeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!CircleStateMove(box, dtEnSeSen3ten, shift, X, Y, Legend("1点目指示", ClickLegendShort()),
                       Legend("2点目指示", ClickLegendShort()), true))
    return;
  HideCirclePreview(box);
  CircleShape f;
  if (ThroughThree(box, {X, Y}, f)) ShowCirclePreview(box, f, box.FPentyp, box.FPencol);
  box.Dold = {X, Y};
  box.Msg(Legend("3点目指示", ClickLegend()));
}

void InscribedMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!CircleStateMove(box, dtEnSeSen3tenN, shift, X, Y, Legend("1点目指示", ClickLegendShort()),
                       Legend("2点目指示", ClickLegendShort())))
    return;
  HideCirclePreview(box);
  CircleShape f;
  if (Inscribed(box, {X, Y}, f)) ShowCirclePreview(box, f, box.FPentyp, box.FPencol);
  box.Dold = {X, Y};
  box.Msg(Legend("3点目指示", ClickLegend()));
}

// The third release of the three-point circles: the circle for good, or, where none exists,
// nothing, and the command keeps waiting for its third point.
void CommitThirdPoint(TcadBox& box, bool (*circle)(TcadBox&, const Tpointdbl&, CircleShape&)) {
  HideCirclePreview(box);
  CircleShape f;
  if (!circle(box, box.Dold, f)) {
    box.S_button = none;
    return;
  }
  CommitCircle(box, f);
  box.FB_Switch = _off;
  box.S_button = none;
}

void ThroughThreeUp(TcadBox& box, TShiftState, double, double) {
  if (ThirdStepRelease(box, dtEnSeSen3ten)) CommitThirdPoint(box, ThroughThree);
}

void InscribedUp(TcadBox& box, TShiftState, double, double) {
  if (ThirdStepRelease(box, dtEnSeSen3tenN)) CommitThirdPoint(box, Inscribed);
}

// dtEnSeSen3sen: a left click picks the line or circle under it (its point kept), a right click
// reads a point.
void TouchingDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEnSeSen3sen) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  Tpointdbl Q{X, Y};
  if (box.S_button == R) {
    double x = X, y = Y;
    if (!ReadPoint(box, x, y)) {
      box.S_button = none;
      Note(box, "点無");
      return;
    }
    Q = Plus({x, y}, OffsetVector(box));
    const bool repeats = (box.FB_Switch != _off && Within(Q, box.Dstart, 0.0001, 0.0001)) ||
                         (box.FB_Switch == on2 && Within(Q, box.Kold, 0.0001, 0.0001));
    if (repeats) {
      Note(box, "同一点");
      box.S_button = none;
      return;
    }
    Note(box, "点ﾋｯﾄ");
    MarkHitPoint(box, 0, {x, y});
  }
  if (box.FB_Switch == _off) box.Dstart = Q;
  else if (box.FB_Switch == on1) box.Kold = Q;
  else if (box.FB_Switch == on2) box.Dold = Q;
}

// The circle touching the picks: the preview (Keisan, the third pick the cursor) or the final
// one (Keisan_up, with the third element).
bool Touching(TcadBox& box, const Tpointdbl& third, bool final, CircleShape& out) {
  const double r = box.RealToPaperLength(false, box.SunPo.EnSets_r);
  TEnSeSanSenobj o(Element(box, box.DelsenNo), Element(box, box.DelsenNo2),
                   final ? Element(box, box.DelsenNo3) : nullptr, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y,
                   third.x, third.y, r);
  if (!(final ? o.Keisan_up() : o.Keisan())) return false;
  out = StoreCircle(box, o.FEnData.ex1, o.FEnData.ey1, o.FEnData.r);
  return true;
}

void TouchingMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!CircleStateMove(box, dtEnSeSen3sen, shift, X, Y,
                       QStringLiteral("[1]　線、円、点指示  [左クリック（線、円読取り）：右クリック（点読取り）]"),
                       QStringLiteral("[2]　線、円、点指示  [左クリック（線、円読取り）：右クリック（点読取り）]")))
    return;
  HideCirclePreview(box);
  CircleShape f;
  if (Touching(box, {X, Y}, false, f)) ShowCirclePreview(box, f, box.FPentyp, box.FPencol);
  Prompt(box, "[3]　線、円、点指示  [左クリック（線、円読取り）：右クリック（点読取り）]");
}

// Steps 0 and 1: a left click takes the element under its point, a right click a bare point.
bool TakePick(TcadBox& box, int32_t& index, const Tpointdbl& p, _Bswitch next) {
  if (box.S_button == R) {
    index = kNoElement;
    box.FB_Switch = next;
    box.S_button = none;
    return true;
  }
  if (PickAt(box, index, p)) {
    box.FB_Switch = next;
    return true;
  }
  Prompt(box, "図形がありません");
  box.S_button = none;
  index = kNoElement;
  return false;
}

void TouchingUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtEnSeSen3sen || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    TakePick(box, box.DelsenNo, box.Dstart, on1);
    return;
  }
  if (box.FB_Switch == on1) {
    if (TakePick(box, box.DelsenNo2, box.Kold, on2)) box.P_Switch = true;
    return;
  }
  if (box.FB_Switch != on2) return;
  // A given radius finishes on this click; otherwise a left click picks the third element.
  box.DelsenNo3 = kNoElement;
  if (box.SunPo.EnSets_r <= 0 && box.S_button == L && !PickAt(box, box.DelsenNo3, box.Dold)) {
    Prompt(box, "図形がありません");
    box.DelsenNo3 = kNoElement;
    return;
  }
  HideCirclePreview(box);
  CircleShape f;
  if (!Touching(box, box.Dold, true, f)) {
    // No circle touches the picks (or none of the given radius does): nothing is added, the
    // canvas says so, and the third pick may be made again.
    Note(box, "条件に合う円がありません");
    box.S_button = none;
    return;
  }
  CommitCircle(box, f);
  box.FB_Switch = _off;
  box.S_button = none;
  box.SunPo.En_r = 0;
}

// ---- dtSesentenSitei and dtSesenKakuSitei -----------------------------------------------------

// The preview line shown in step 3, erased from what it drew.
struct TangentLinePreview : KeptPreview {};
void HideLinePreview(TcadBox& box) { HideKeptPreview(box, box.InFlightRecord<TangentLinePreview>()); }

bool SiteiState(Sbuttontype s) { return s == dtSesentenSitei || s == dtSesenKakuSitei; }

// The tangent segment from the start pick to `end` on the circle picked at step 0; false when
// that circle is no longer in the store.
bool SiteiSegment(TcadBox& box, const Tpointdbl& end, TpointDblDbl& out) {
  const Rdata* circle = Element(box, box.DelsenNo);
  if (!circle || circle->ztyp != Dren) return false;
  const bool direction = box.FButonType == dtSesenKakuSitei;
  const double angle = direction ? NormalizeAngle(box.SunPo.H_kakudo + box.SunPo.Zikukaku) : 0;
  TSesSenEnSiteiobj o(box.Rold.x, box.Rold.y, *circle);
  o.Keisan(box.Mold.x, box.Mold.y, end.x, end.y, angle, direction);
  out = {o.FSe_x1, o.FSe_y1, o.FSe_x2, o.FSe_y2};
  return true;
}

void SiteiDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!SiteiState(box.FButonType)) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  if (box.FB_Switch == _off) {
    box.Dstart = {X, Y};
    return;
  }
  if (box.FB_Switch != on1 && box.FB_Switch != on2 && box.FB_Switch != on3) return;
  // Steps 1 to 3: the tangent position, the line's start and its end.
  Tpointdbl* field = box.FB_Switch == on1 ? &box.Rold : box.FB_Switch == on2 ? &box.Mold : &box.Sold;
  const Tpointdbl V = OffsetVector(box);
  if (box.S_button == L) {
    *field = Plus({X, Y}, V);
    return;
  }
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    Note(box, "点無");
    return;
  }
  *field = Plus({x, y}, V);
  Note(box, "点ﾋｯﾄ");
  MarkHitPoint(box, 0, {x, y});
}

void SiteiMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!SiteiState(box.FButonType)) return;
  if (GestureRuns(box, shift, X, Y)) {
    if (box.FB_Switch == on3) HideLinePreview(box);
    box.S_button = none;
    box.P_Switch = true;
    return;
  }
  if (!PlainMove(shift)) return;
  static const char* const prompts[] = {"(1) 円指示　[左クリック]",
                                        "(2) 接線位置指示    [左クリック（自由）：右クリック（点読取り）]",
                                        "(3) 線開始点指示    [左クリック（自由）：右クリック（点読取り）]",
                                        "(4) 線終点指示    [左クリック（自由）：右クリック（点読取り）]"};
  if (box.FB_Switch > on3) return;
  Prompt(box, prompts[static_cast<int>(box.FB_Switch)]);
  if (box.FB_Switch != on3) return;
  TpointDblDbl s;
  if (!SiteiSegment(box, {X, Y}, s)) return;
  HideLinePreview(box);
  Rdata line;
  line.x1 = s.x1, line.y1 = s.y1, line.x2 = s.x2, line.y2 = s.y2;
  ShowKeptPreview(box, box.InFlightRecord<TangentLinePreview>(), {line}, box.FPentyp, box.FPencol);
  box.Msold = {s.x1, s.y1};
  box.Msold2 = {s.x2, s.y2};
}

void SiteiUp(TcadBox& box, TShiftState, double, double) {
  if (!SiteiState(box.FButonType) || box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off: {
      int32_t hit = -1;
      const bool circle = PickAt(box, hit, box.Dstart) && Element(box, hit)->ztyp == Dren;
      if (circle) {
        box.DelsenNo = hit;
        Note(box, "円ﾋｯﾄ");
        box.FB_Switch = on1;
      } else {
        Note(box, "円無");
        box.S_button = none;
        box.DelsenNo = kNoElement;
      }
      return;
    }
    case on1:
      Note(box, "1点目");
      box.FB_Switch = on2;
      return;
    case on2:
      Note(box, "2点目");
      box.FB_Switch = on3;
      box.P_Switch = true;
      return;
    case on3: {
      TpointDblDbl s;
      HideLinePreview(box);
      if (SiteiSegment(box, box.Sold, s)) CommitLine(box, s.x1, s.y1, s.x2, s.y2);
      ClearPickHighlights(box);
      box.FB_Switch = _off;
      box.S_button = none;
      return;
    }
    default:
      return;
  }
}

// The cancel of the two tangent-between-picks states: the preview line of step 3 goes.
void SiteiEsc(TcadBox& box) {
  if (SiteiState(box.FButonType) && box.FB_Switch == on3) HideLinePreview(box);
  box.pen.mode = PenMode::Copy;
}

// The prompt of the step a state is in, as its move handler writes it; empty for the states
// whose prompts the move alone writes.
QString StepPrompt(Sbuttontype state, _Bswitch step) {
  const int i = step == _off ? 0 : step == on1 ? 1 : step == on2 ? 2 : -1;
  if (i < 0) return {};
  switch (state) {
    case dtSeSenTenEn:
      if (i < 2) return QString::fromUtf8(i == 0 ? "点指示    [左クリック（自由）：右クリック（指定）]" : "円指示    [左クリック]");
      return {};
    case dtSeSenEnEn:
      if (i < 2) return QString::fromUtf8(i == 0 ? "円1指示    [左クリック]" : "円2指示    [左クリック]");
      return {};
    case dtEnSeSen3ten:
    case dtEnSeSen3tenN:
      if (i == 2) return Legend("3点目指示", ClickLegend());
      return Legend(i == 0 ? "1点目指示" : "2点目指示", ClickLegendShort());
    case dtEnSeSen3sen:
      return QStringLiteral("[%1]　線、円、点指示  [左クリック（線、円読取り）：右クリック（点読取り）]").arg(i + 1);
    default:
      return {};
  }
}

// A release that moved the command to another step writes that step's prompt at once, so that the
// title does not wait for the pointer to move.
MouseHandler PromptingRelease(void (*up)(TcadBox&, TShiftState, double, double)) {
  return [up](TcadBox& box, TShiftState shift, double x, double y) {
    const Sbuttontype state = box.FButonType;
    const _Bswitch step = box.FB_Switch;
    up(box, shift, x, y);
    if (box.FButonType != state || box.FB_Switch == step) return;
    const QString prompt = StepPrompt(state, box.FB_Switch);
    if (!prompt.isEmpty()) box.Msg(prompt);
  };
}

}  // namespace

void RegisterTangentCommands(HandlerTable& t) {
  t.RegisterPress("dtSeSenTenEn_MouseDown", TwoPickDown);
  t.RegisterMove("dtSeSenTenEn_MouseMove", PointCircleMove);
  t.RegisterRelease("dtSeSenTenEn_MouseUp", PromptingRelease(PointCircleUp));
  t.RegisterPress("dtSeSenEnEn_MouseDown", TwoPickDown);
  t.RegisterMove("dtSeSenEnEn_MouseMove", CircleCircleMove);
  t.RegisterRelease("dtSeSenEnEn_MouseUp", PromptingRelease(CircleCircleUp));
  t.RegisterPress("dtEnSeSen3ten_MouseDown", ThreePointDown);
  t.RegisterMove("dtEnSeSen3ten_MouseMove", ThroughThreeMove);
  t.RegisterRelease("dtEnSeSen3ten_MouseUp", PromptingRelease(ThroughThreeUp));
  t.RegisterPress("dtEnSeSen3tenN_MouseDown", ThreePointDown);
  t.RegisterMove("dtEnSeSen3tenN_MouseMove", InscribedMove);
  t.RegisterRelease("dtEnSeSen3tenN_MouseUp", PromptingRelease(InscribedUp));
  t.RegisterPress("dtEnSeSen3sen_MouseDown", TouchingDown);
  t.RegisterMove("dtEnSeSen3sen_MouseMove", TouchingMove);
  t.RegisterRelease("dtEnSeSen3sen_MouseUp", PromptingRelease(TouchingUp));
  t.RegisterPress("dtSesentenSitei_MouseDown", SiteiDown);
  t.RegisterMove("dtSesentenSitei_MouseMove", SiteiMove);
  t.RegisterRelease("dtSesentenSitei_MouseUp", SiteiUp);
  t.RegisterPress("dtSesenKakuSitei_MouseDown", SiteiDown);
  t.RegisterMove("dtSesenKakuSitei_MouseMove", SiteiMove);
  t.RegisterRelease("dtSesenKakuSitei_MouseUp", SiteiUp);
  t.RegisterCancelStep("dtSesentenSitei_Esc", SiteiEsc);
}

}  // namespace kelvo
