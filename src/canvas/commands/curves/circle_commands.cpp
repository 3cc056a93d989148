// The circle commands: the free circle or ellipse, the arc by centre, start and end, the
// semicircle, the arc through three points, the fixed circle and the fixed-radius arc, their XOR
// previews, commits and the cancel step they share with the tangent and curve commands.
#include "canvas/commands/curves/circle_commands.h"

#include "calc_objects/curves/circle_points.h"
#include "canvas/commands/command_support.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/three_point_circle.h"
#include "render/arcs.h"

#include <cmath>

namespace kelvo {
namespace {

// Read points that repeat an earlier point of the command closer than this in x and y are refused.
constexpr double kSamePoint = 1e-4;
// Three points closer than this in x and y give no arc.
constexpr double kThreePointTolerance = 0.01;

// The preview now drawn by a circle command: what it drew, so that drawing it once more erases it.
struct CirclePreview {
  bool shown = false;
  CircleShape f;
  uint8_t typ = 1;
  uint32_t colour = 0;  // the XOR pen's colour
};
CirclePreview& Preview(TcadBox& box) { return box.InFlightRecord<CirclePreview>(); }

void DrawXor(TcadBox& box, const CircleShape& f, uint8_t typ, uint32_t penColour) {
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, penColour};
  if (box.figures.Arcd2) box.figures.Arcd2(box, f.x, f.y, f.r, f.henpei, f.s_kaku, f.e_kaku, f.katamuki, typ);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void ShowXor(TcadBox& box, const CircleShape& f, uint8_t typ, uint32_t penColour) {
  DrawXor(box, f, typ, penColour);
  Preview(box) = CirclePreview{true, f, typ, penColour};
  box.P_Switch = false;
}

bool SamePoint(const Tpointdbl& a, const Tpointdbl& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

double Angle(const Tpointdbl& c, const Tpointdbl& p) { return AngleOfVector(c.x, c.y, p.x, p.y); }

// Reads a point for a right press without marking it; false, with the press dropped, on a miss.
bool ReadUnmarked(TcadBox& box, double X, double Y, Tpointdbl& out) {
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    return false;
  }
  out = {x, y};
  return true;
}

// Drops the press when a read point repeats an earlier one, saying so.
bool RefuseRepeat(TcadBox& box, bool repeated, const QString& text, bool onCanvas) {
  if (!repeated) return false;
  box.S_button = none;
  if (onCanvas) box.ShowCanvasMessage(text, false);
  else box.Msg(text);
  return true;
}

void Commit(TcadBox& box, const CircleShape& f) {
  CommitElements(box, {PenArc(f.x, f.y, f.r, f.henpei, f.s_kaku, f.e_kaku, f.katamuki)});
}

// While a drag gesture runs a move draws nothing: the preview goes and the press is voided.
bool GestureVoids(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!GestureRuns(box, shift, X, Y)) return false;
  HideCirclePreview(box);
  box.S_button = none;
  return true;
}

QString Prompt(const char* step, const QString& legend) { return QString::fromUtf8(step) + "    " + legend; }

// The move of the three-step commands: the prompts of the first two steps; true in the third,
// whose move previews. False while a gesture runs or a button is held.
bool ThirdStepMove(TcadBox& box, Sbuttontype state, TShiftState shift, double X, double Y, const QString& first,
                   const QString& second) {
  if (box.FButonType != state || GestureVoids(box, shift, X, Y) || !PlainMove(shift)) return false;
  if (box.FB_Switch == _off) box.Msg(first);
  else if (box.FB_Switch == on1) box.Msg(second);
  return box.FB_Switch == on2;
}

// ---- dtEnFree ------------------------------------------------------------------------------

CircleShape FreeCircle(TcadBox& box, const Tpointdbl& through) {
  const RkoteiSun& p = box.SunPo;
  return {box.Dstart.x, box.Dstart.y, EllipseRadiusThrough(box.Dstart, through, p.En_henpei, p.En_katamuki),
          p.En_henpei, p.En_f_kaku, p.En_e_kaku, p.En_katamuki};
}

void FreeDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEnFree) return;
  MapButton(box, shift, ButtonMap::A);
  const Tpointdbl V = OffsetVector(box);
  Tpointdbl P{X, Y};
  if (box.S_button == R) {
    if (!ReadMarkedPoint(box, X, Y, P)) return;
    if (box.S_Switch && RefuseRepeat(box, SamePoint(Plus(P, V), box.Dstart), QStringLiteral("1点目と同一です"), true))
      return;
  } else if (box.S_button != L) {
    return;
  }
  if (!box.S_Switch) box.Dstart = Plus(P, V);
  box.Dold = Plus(P, V);
}

void FreeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEnFree) return;
  if (GestureVoids(box, shift, X, Y) || !PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(Prompt("円中心点指示", ClickLegend()));
    return;
  }
  HideCirclePreview(box);
  const Tpointdbl C{X, Y};
  box.HHEn_r = PointDistance(box.Dstart.x, box.Dstart.y, X, Y);
  ShowCirclePreview(box, FreeCircle(box, C), box.FPentyp, box.FPencol);
  box.Dold = C;
  box.HHEn_henpei = box.SunPo.En_henpei;
  box.HHEn_katamuki = box.SunPo.En_katamuki;
  box.HHEn_typ = box.FPentyp;
  box.HHEn_col = box.FPencol;
  box.Msg(Prompt("円半径点指示", ClickLegend()));
}

void FreeUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtEnFree || box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    return;
  }
  HideCirclePreview(box);
  Commit(box, FreeCircle(box, box.Dold));
  box.S_Switch = false;
  box.S_button = none;
}

// ---- dtEnko and dtEnkoKotei: arcs whose side follows the cursor ------------------------------

// Moves the arc preview to the cursor: the side for the previous cursor (en_han2) and the new one
// (en_han1) follow the way the cursor left the start direction; the old arc goes, the new comes.
void MoveDirectedArc(TcadBox& box, double r, double X, double Y) {
  const RkoteiSun& p = box.SunPo;
  const double start = p.En_f_kaku;
  UpdateArcSide(box.en_han2, start, Angle(box.Dstart, box.Dold));
  UpdateArcSide(box.en_han1, start, Angle(box.Dstart, {X, Y}));
  HideCirclePreview(box);
  ShowCirclePreview(box, DirectedArc(box.Dstart, r, p.En_henpei, p.En_katamuki, start, Angle(box.Dstart, {X, Y}), box.en_han1),
                    box.FPentyp, box.FPencol);
  box.HHEn_typ = box.FPentyp;
  box.HHEn_col = box.FPencol;
  box.Dold = {X, Y};
}

// The start direction of the arc from the centre Dstart to the second point Dold.
void SetArcStart(TcadBox& box) {
  box.SunPo.En_f_kaku = box.SunPo.En_e_kaku = Angle(box.Dstart, box.Dold);
  box.en_han1 = box.en_han2 = true;
}

void CommitDirectedArc(TcadBox& box, double r) {
  HideCirclePreview(box);
  const RkoteiSun& p = box.SunPo;
  Commit(box, DirectedArc(box.Dstart, r, p.En_henpei, p.En_katamuki, p.En_f_kaku, Angle(box.Dstart, box.Kold),
                          box.en_han1));
  box.FB_Switch = _off;
  box.S_button = none;
}

double FixedArcRadius(const TcadBox& box) { return box.RealToPaperLength(false, box.SunPo.En_r); }

// The press of the arc (dtEnko) and the fixed-radius arc (dtEnkoKotei): the centre, the start
// point that fixes the start direction (and the arc's radius), the end point.
void DirectedArcDown(TcadBox& box, TShiftState shift, double X, double Y) {
  const bool fixed = box.FButonType == dtEnkoKotei;
  if (!fixed && box.FButonType != dtEnko) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl V = OffsetVector(box);
  Tpointdbl P{X, Y};
  if (box.S_button == R) {
    if (!ReadUnmarked(box, X, Y, P)) {
      if (fixed && box.FB_Switch == _off) box.ShowCanvasMessage(QStringLiteral("点なし"), false);
      return;
    }
    // The arc marks every point it reads, the fixed-radius arc the points it takes.
    if (!fixed) MarkHitPoint(box, 0, P);
    if (box.FB_Switch == on1 &&
        RefuseRepeat(box, SamePoint(Plus(P, V), box.Dstart), QStringLiteral("1点目と同一です"), true))
      return;
    if (fixed) MarkHitPoint(box, 0, P);
  }
  const Tpointdbl Q = Plus(P, V);
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = Q;
    if (fixed) box.Kold = Q;
  } else if (box.FB_Switch == on1) {
    box.Dold = Q;
    if (!fixed) box.SunPo.En_r = PointDistance(box.Dstart.x, box.Dstart.y, Q.x, Q.y);
    SetArcStart(box);
    if (!fixed && box.S_button == R) box.Msg(QStringLiteral("点ヒット"));
  } else if (box.FB_Switch == on2) {
    box.Kold = Q;
  }
}

void ArcMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!ThirdStepMove(box, dtEnko, shift, X, Y, PromptFirstPoint(), PromptSecondPoint())) return;
  MoveDirectedArc(box, box.SunPo.En_r, X, Y);
  box.Msg(Prompt("3点目指示", ClickLegend()));
}

void ArcUp(TcadBox& box, TShiftState, double, double) {
  if (!ThirdStepRelease(box, dtEnko)) return;
  CommitDirectedArc(box, box.SunPo.En_r);
}

void FixedArcMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!ThirdStepMove(box, dtEnkoKotei, shift, X, Y, PromptFirstPoint(), PromptSecondPoint())) return;
  MoveDirectedArc(box, FixedArcRadius(box), X, Y);
  box.Msg(Prompt("3点目指示", ClickLegend()));
}

void FixedArcUp(TcadBox& box, TShiftState, double, double) {
  if (!ThirdStepRelease(box, dtEnkoKotei)) return;
  CommitDirectedArc(box, FixedArcRadius(box));
}

// ---- dthanEn --------------------------------------------------------------------------------

// The diameter from Dstart to Kold: centre, radius and the two end directions.
void SetDiameter(TcadBox& box) {
  RkoteiSun& p = box.SunPo;
  p.En_r = PointDistance(box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y) / 2;
  p.Enc_za = {(box.Dstart.x + box.Kold.x) / 2, (box.Dstart.y + box.Kold.y) / 2};
  p.En_f_kaku = Angle(p.Enc_za, box.Dstart);
  p.En_e_kaku = Angle(p.Enc_za, box.Kold);
}

CircleShape SunPoArc(const TcadBox& box) {
  const RkoteiSun& p = box.SunPo;
  return {p.Enc_za.x, p.Enc_za.y, p.En_r, p.En_henpei, p.En_f_kaku, p.En_e_kaku, p.En_katamuki};
}

void HalfDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dthanEn) return;
  if ((shift & ssLeft) && (shift & ssRight)) {
    box.S_button = none;
    return;
  }
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  Tpointdbl P{X, Y};
  // The semicircle takes its points without the offset vector.
  if (box.FB_Switch == _off) {
    if (box.S_button == R && !ReadMarkedPoint(box, X, Y, P)) return;
    box.Dstart = P;
  } else if (box.FB_Switch == on1) {
    if (box.S_button == R) {
      if (!ReadMarkedPoint(box, X, Y, P)) return;
      if (RefuseRepeat(box, SamePoint(P, box.Dstart), QStringLiteral("1点目と同一です"), false)) return;
    }
    box.Kold = P;
    SetDiameter(box);
  } else if (box.FB_Switch == on2) {
    box.Dold = {X, Y};
  }
}

void HalfMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!ThirdStepMove(box, dthanEn, shift, X, Y, PromptFirstPoint(), PromptSecondPoint())) return;
  HideCirclePreview(box);
  RkoteiSun& p = box.SunPo;
  // The half on the cursor's side runs counter-clockwise from En_f_kaku to En_e_kaku.
  OrderPairByValue(p.En_f_kaku, p.En_e_kaku, Angle(p.Enc_za, {X, Y}));
  ShowCirclePreview(box, SunPoArc(box), box.FPentyp, box.FPencol);
  box.Dold = {X, Y};
  box.Msg(Prompt("3点目指示", ClickLegend()));
}

void HalfUp(TcadBox& box, TShiftState, double, double) {
  if (!ThirdStepRelease(box, dthanEn)) return;
  HideCirclePreview(box);
  Commit(box, SunPoArc(box));
  box.FB_Switch = _off;
  box.S_button = none;
}

// ---- dtEn3ten -------------------------------------------------------------------------------

// The arc through Dstart and Kold passing p, stored in SunPo; false (SunPo untouched) when no
// circle passes through the three points.
bool ThreePointArc(TcadBox& box, const Tpointdbl& p) {
  const CircleOfPoints c = CircleThroughThreePoints(box.Dstart, box.Kold, p, kThreePointTolerance);
  if (!c.found) return false;
  RkoteiSun& s = box.SunPo;
  double a = Angle(c.centre, box.Dstart), b = Angle(c.centre, box.Kold);
  OrderPairByValue(a, b, Angle(c.centre, p));
  s.Enc_za = c.centre;
  s.En_r = c.r;
  s.En_f_kaku = a;
  s.En_e_kaku = b;
  return true;
}

void ThreeDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEn3ten) return;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl V = OffsetVector(box);
  Tpointdbl P{X, Y};
  const bool read = box.S_button == R;
  if (read && !ReadUnmarked(box, X, Y, P)) return;
  P = Plus(P, V);
  const QString same = QStringLiteral("1.2点目と同一点です");
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = box.Kold = P;
  } else if (box.FB_Switch == on1) {
    if (read && RefuseRepeat(box, SamePoint(P, box.Dstart), same, true)) return;
    box.Kold = P;
  } else if (box.FB_Switch == on2) {
    if (read && RefuseRepeat(box, SamePoint(P, box.Dstart) || SamePoint(P, box.Kold), same, true)) return;
    box.Eold = P;
    if (read) box.ShowCanvasMessage(QStringLiteral("点ﾋｯﾄ"), false);
  }
  // The stored point is marked, the offset included.
  if (read) MarkHitPoint(box, 0, P);
}

void ThreeMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!ThirdStepMove(box, dtEn3ten, shift, X, Y, Prompt("1点目指示", ClickLegendShort()),
                     Prompt("2点目指示", ClickLegendShort())))
    return;
  HideCirclePreview(box);
  if (ThreePointArc(box, {X, Y})) ShowCirclePreview(box, SunPoArc(box), box.FPentyp, box.FPencol);
  box.HHEn_typ = box.FPentyp;
  box.HHEn_col = box.FPencol;
  box.Dold = {X, Y};
  box.Msg(Prompt("3点目指示", ClickLegend()));
}

void ThreeUp(TcadBox& box, TShiftState, double, double) {
  if (!ThirdStepRelease(box, dtEn3ten)) return;
  HideCirclePreview(box);
  // Three points on one line, or two together, give no arc: nothing is drawn or stored and the
  // command still waits for its third point.
  if (!ThreePointArc(box, box.Eold)) {
    box.Msg(QStringLiteral("3点を通る円弧がありません"));
    box.S_button = none;
    return;
  }
  Commit(box, SunPoArc(box));
  box.FB_Switch = _off;
  box.S_button = none;
}

// ---- dtEnKotei ------------------------------------------------------------------------------

// The fixed figure whose reference point lies on p, with the panel's size values.
CircleShape FixedCircleAt(TcadBox& box, const Tpointdbl& p) {
  const RkoteiSun& s = box.SunPo;
  const double r = box.RealToPaperLength(false, s.En_r);
  TEnKitenobj* kiten = box.MyEnKiten1.get<TEnKitenobj>();
  Tpointdbl c = p;
  if (kiten) {
    kiten->KitenHen(p.x, p.y, r, s.En_henpei, s.En_katamuki, s.E_kiten);
    c = {kiten->x1, kiten->y1};
  }
  return {c.x, c.y, r, s.En_henpei, s.En_f_kaku, s.En_e_kaku, s.En_katamuki};
}

void FixedDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEnKotei) return;
  MapButton(box, shift, ButtonMap::D);
  const Tpointdbl V = OffsetVector(box);
  if (box.S_button == L) {
    box.Dstart = {X + V.x, Y + V.y};
    box.S_Switch = true;
    return;
  }
  if (box.S_button != R && box.S_button != SR) return;
  box.FMhan1 = 0;
  double x = X, y = Y;
  const bool found = box.S_button == R ? ReadPoint(box, x, y)
                                       : SenTanZaSenzyo2(box.Snap(), 0, 0, x, y, X, Y, 0, true) == 2;
  box.S_Switch = found;
  if (!found) {
    // Empty space under a right click: the main window hands the click to the panel.
    box.FMhan1 = 1;
    return;
  }
  box.Dstart = {x + V.x, y + V.y};
  MarkHitPoint(box, box.S_button == R ? 0 : 1, {x, y});
}

void FixedMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtEnKotei) return;
  if (GestureVoids(box, shift, X, Y)) {
    box.S_Switch = false;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift)) return;
  HideCirclePreview(box);
  const CircleShape f = FixedCircleAt(box, {X, Y});
  ShowCirclePreview(box, f, box.FPentyp, box.FPencol);
  box.Dold = {f.x, f.y};
  const RkoteiSun& s = box.SunPo;
  box.HHEn_r = s.En_r;
  box.HHEn_henpei = s.En_henpei;
  box.HHEn_f_kaku = s.En_f_kaku;
  box.HHEn_e_kaku = s.En_e_kaku;
  box.HHEn_katamuki = s.En_katamuki;
  box.Msg(Prompt("点指示", ClickLegend()));
}

void FixedUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtEnKotei || !box.S_Switch) return;
  HideCirclePreview(box);
  Commit(box, FixedCircleAt(box, box.Dstart));
  box.P_Switch = true;
  box.S_Switch = false;
  box.S_button = none;
  box.PostPanelMessage(panel_note::kStepDone);
}

// ---- The shared cancel step ------------------------------------------------------------------

// Erases what the circle and curve states show. A preview is taken off by drawing it once more in
// XOR with the values it was drawn with, and only while it is shown, so the drawing under it stays.
void CircleEsc(TcadBox& box) {
  CirclePreview& shown = Preview(box);
  switch (box.FButonType) {
    case dtEnFree:
      if (box.S_Switch) HideCirclePreview(box);
      break;
    case dtEnKotei:
      HideCirclePreview(box);
      break;
    case dtEnko: case dtEnkoKotei: case dthanEn: case dtEn3ten:
      if (box.FB_Switch == on2) HideCirclePreview(box);
      break;
    case dtkyokusen3ten: case dtEnSeSen3ten: case dtEnSeSen3tenN: case dtEnSeSen3sen:
      if (box.FB_Switch != on2) break;
      if (shown.shown) {
        HideCirclePreview(box);
      } else if (!box.P_Switch) {
        const RkoteiSun& p = box.SunPo;
        DrawXor(box, {p.Enc_za.x, p.Enc_za.y, p.En_r, 1, 0, 0, 0}, box.FPentyp, box.XorColor(PenColour(box, box.FPencol)));
        box.P_Switch = true;
      }
      break;
    case dtKakudoSokutei:
      if (box.FB_Switch == on2 && !box.P_Switch) {
        DrawAngleArc(box);
        box.P_Switch = true;
      }
      break;
    default:
      break;
  }
  box.pen.mode = PenMode::Copy;
}

}  // namespace

double EllipseRadiusThrough(const Tpointdbl& c, const Tpointdbl& p, double henpei, double katamuki) {
  const double d = PointDistance(c.x, c.y, p.x, p.y);
  if (std::fabs(henpei - 1) <= 1e-4) return d;
  const double phi = (Angle(c, p) - katamuki) * kDegToRad;
  const double a = henpei * d * std::cos(phi), b = henpei * d * std::sin(phi);
  const double s = d * std::sin(phi);
  const double n = std::sqrt(s * s + a * a), m = std::sqrt(a * a + b * b);
  const double k = (n == 0 || m == 0) ? 1.0 : n / m;
  return d * k;
}

CircleShape DirectedArc(const Tpointdbl& centre, double r, double henpei, double katamuki, double start, double a,
                        bool ccw) {
  return {centre.x, centre.y, r, henpei, ccw ? start : a, ccw ? a : start, katamuki};
}

void DrawAngleArc(TcadBox& box) {
  const RkoteiSun& p = box.SunPo;
  DrawXor(box, {p.Enc_za.x, p.Enc_za.y, p.En_r, 1, p.En_f_kaku, p.En_e_kaku, 0}, 1, box.drawSettings.Color ^ 0xFF);
}

bool ThirdStepRelease(TcadBox& box, Sbuttontype state) {
  if (box.FButonType != state || box.S_button == none) return false;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
  } else if (box.FB_Switch == on1) {
    box.FB_Switch = on2;
    box.P_Switch = true;
  } else {
    return box.FB_Switch == on2;
  }
  return false;
}

void ShowCirclePreview(TcadBox& box, const CircleShape& f, uint8_t typ, uint8_t col) {
  ShowXor(box, f, typ, box.XorColor(PenColour(box, col)));
}

void ShowCirclePreviewXor(TcadBox& box, const CircleShape& f, uint8_t typ, uint32_t xorColour) {
  ShowXor(box, f, typ, xorColour);
}

void HideCirclePreview(TcadBox& box) {
  CirclePreview& p = Preview(box);
  if (p.shown && !box.P_Switch) DrawXor(box, p.f, p.typ, p.colour);
  p.shown = false;
  box.P_Switch = true;
}

void Enkotei_Saisakuga(TcadBox& box) {
  const double r = box.RealToPaperLength(false, box.HHEn_r);
  ShowXor(box, {box.Dold.x, box.Dold.y, r, box.HHEn_henpei, box.HHEn_f_kaku, box.HHEn_e_kaku, box.HHEn_katamuki}, 1,
          box.drawSettings.FSentakucol ^ box.drawSettings.Color);
}

void RegisterCircleCommands(HandlerTable& t) {
  t.RegisterPress("dtEnFree_MouseDown", FreeDown);
  t.RegisterMove("dtEnFree_MouseMove", FreeMove);
  t.RegisterRelease("dtEnFree_MouseUp", FreeUp);
  t.RegisterPress("dtEnko_MouseDown", DirectedArcDown);
  t.RegisterMove("dtEnko_MouseMove", ArcMove);
  t.RegisterRelease("dtEnko_MouseUp", ArcUp);
  t.RegisterPress("dthanEn_MouseDown", HalfDown);
  t.RegisterMove("dthanEn_MouseMove", HalfMove);
  t.RegisterRelease("dthanEn_MouseUp", HalfUp);
  t.RegisterPress("dtEn3ten_MouseDown", ThreeDown);
  t.RegisterMove("dtEn3ten_MouseMove", ThreeMove);
  t.RegisterRelease("dtEn3ten_MouseUp", ThreeUp);
  t.RegisterPress("dtEnKotei_MouseDown", FixedDown);
  t.RegisterMove("dtEnKotei_MouseMove", FixedMove);
  t.RegisterRelease("dtEnKotei_MouseUp", FixedUp);
  t.RegisterPress("dtEnkoKotei_MouseDown", DirectedArcDown);
  t.RegisterMove("dtEnkoKotei_MouseMove", FixedArcMove);
  t.RegisterRelease("dtEnkoKotei_MouseUp", FixedArcUp);
  t.RegisterCancelStep("dtEnFree_Esc", CircleEsc);
  // The curve through three points confirms its run of points with the drag up.
  t.RegisterGestureOffer("dtkyokusen3ten",
                         [](TcadBox& b, const GestureDrag& d) { return ConfirmUpGestureOffer(b, d, dtkyokusen3ten); });
  t.RegisterGestureExecute("dtkyokusen3ten", [](TcadBox& b, TShiftState) { b.RunCommandOperation("kyokusen3ten_Zikou"); });
}

}  // namespace kelvo
