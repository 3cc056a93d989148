// The hand-back rows the canvas binds at construction: how each interrupted state takes a point
// read by a sub-mode, for the states whose command modules do not register their own row.
#include "canvas/cad_box.h"
#include "canvas/command_rows.h"

#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"

#include <initializer_list>
#include <string_view>

namespace kelvo {
namespace {

using At = HandBack::LineMarkAt;

// The range states with a buffer continue as the free move or copy from the point.
bool RangeRow(TcadBox& b, Sbuttontype s, HandBack& h) {
  // Three of the registered range states continue as dtIdoFree; the other four, including the two
  // dtKiritori ones, continue as dtCopyFree.
  b.FlgButonType = StateIn(s, {dthanipgm, dtHaniMove, dtHaniParamet}) ? dtIdoFree : dtCopyFree;
  // All three points start equal, so the continued command begins with no displacement between
  // them.
  h.Put(b.Dold);
  h.Put(b.Dstart);
  h.Put(b.Kold);
  b.P_Switch = true;
  if (h.midpoint) h.mark = 0;
  return true;
}

// Takes the point only in the first step and with h.right set; otherwise it returns false before
// changing anything.
bool PrintFrameRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step != _off || !h.right) return false;
  b.Dold = b.Kold = {kNoPoint, 0};
  // A midpoint reading anchors the frame halfway between Mold and the hit: (0, 0) and (100, 40)
  // give (50, 20). The anchor must be in Pleft_x and Pleft_y before PrintFramePlace runs.
  const Tpointdbl anchor =
      h.midpoint ? Tpointdbl{(b.Mold.x + h.hit.x) / 2, (b.Mold.y + h.hit.y) / 2} : h.point;
  b.Pleft_x = anchor.x;
  b.Pleft_y = anchor.y;
  b.RunCommandOperation("PrintFramePlace");
  return true;
}

// The step decides which end is filled: Dstart in the first, Dold in the second. Any other step,
// or a point without h.right, returns false with the canvas untouched. HatchTwoPointRow builds on
// this.
bool CentreLineRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == _off && h.right) h.Put(b.Dstart);
  else if (h.step == on1 && h.right) h.Put(b.Dold);
  else return false;
  return true;
}

// The figures placed at one point (circle, polygon, line symbol, member by the gesture or on a
// line).
bool FixedFigureRow(TcadBox& b, Sbuttontype s, HandBack& h) {
  h.Put(b.Dstart);
  // On a line with the left button, Kold keeps the place that was hit, while Dstart has the point
  // itself.
  if (h.onLine && h.leftButton) b.Kold = h.hit;
  b.S_Switch = true;
  // dtEnKotei is the exception: a gesture alone does not set P_Switch for it, only a point on a
  // line does.
  if ((h.gesture && s != dtEnKotei) || h.onLine) b.P_Switch = true;
  return true;
}

// Fills Dstart, Dold and Kold in the order of the steps. The second step also prepares the arc,
// but only for dtEnko; dtEnkoKotei leaves radius and angles as they are.
bool ArcRow(TcadBox& b, Sbuttontype s, HandBack& h) {
  if (h.step == _off && h.right) {
    h.Put(b.Dstart);
  } else if (h.step == on1 && h.right) {
    h.Put(b.Dold);
    if (s == dtEnko) {
      b.SunPo.En_r = PointDistance(b.Dstart.x, b.Dstart.y, b.Dold.x, b.Dold.y);
      // Both end angles start at the direction of the second point, so the arc has no extent yet.
      // With Dstart (0, 0) and Dold (30, 40) the radius above is 50.
      b.SunPo.En_f_kaku = b.SunPo.En_e_kaku = AngleOfVector(b.Dstart.x, b.Dstart.y, b.Dold.x, b.Dold.y);
      b.en_han1 = b.en_han2 = true;
    }
  } else if (h.step == on2 && h.right) {
    h.Put(b.Kold);
  } else {
    return false;
  }
  return true;
}

// S_Switch, not the step, tells the first point from the second here.
bool DoubleLineRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (!b.S_Switch && h.right) {
    h.Put(b.Dstart);
    b.P_Switch = true;
  } else if (b.S_Switch && h.right) {
    h.Put(b.Dold);
    h.Put(b.Kold);
    const double a = WrapAngle360Once(b.SunPo.H_kakudo + b.SunPo.Zikukaku);
    // The second point is moved onto the permitted direction from Dstart, so Dold and Kold may end
    // up away from the point that was read. Both are overwritten together to stay equal.
    const Tpointdbl q = ConstrainDirection(b.SunPo.kaku15_han, b.Dstart.x, b.Dstart.y, b.Dold.x, b.Dold.y, a);
    b.Dold = b.Kold = q;
    // Clears the two side records, so nothing from an earlier segment is carried into this one.
    b.Wsen_left = b.Wsen_right = TpointDblDbl{0, 0, 0, 0};
    b.P_Switch = true;
  } else {
    return false;
  }
  return true;
}

bool FreeCircleRow(TcadBox& b, Sbuttontype s, HandBack& h) {
  if (!b.S_Switch && h.right) {
    h.Put(b.Dstart);
    b.P_Switch = true;
  } else if (b.S_Switch && h.right) {
    h.Put(b.Dold);
    // The radius value is reset to 0.01 for the second point, except when a gesture supplies it
    // for dttakakukeiFree, which keeps the current one.
    if (!(h.gesture && s == dttakakukeiFree)) b.HHEn_r = 0.01;
    b.P_Switch = true;
  } else {
    return false;
  }
  return true;
}

// The second point goes into Kold and the third into Dold, the same order ThreePointGiven uses;
// swapping them would exchange the two roles.
bool ThreePointRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == _off && h.right) {
    h.Put(b.Dstart);
  } else if (h.step == on1 && h.right) {
    h.Put(b.Kold);
  } else if (h.step == on2 && h.right) {
    h.Put(b.Dold);
    // On a line Eold keeps the place that was hit, which can differ from the point in Dold;
    // otherwise both hold the same point.
    if (h.onLine) b.Eold = h.hit;
    else h.Put(b.Eold);
  } else {
    return false;
  }
  return true;
}

bool HalfCircleRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == _off && h.right) {
    h.Put(b.Dstart);
  } else if (h.step == on1 && h.right) {
    h.Put(b.Kold);
    RkoteiSun& p = b.SunPo;
    // The first two points are the ends of the diameter: (0, 0) and (100, 0) give radius 50 and
    // centre (50, 0). The centre must be set before the angles, which are measured from it.
    p.En_r = PointDistance(b.Kold.x, b.Kold.y, b.Dstart.x, b.Dstart.y) / 2;
    p.Enc_za = {(b.Dstart.x + b.Kold.x) / 2, (b.Dstart.y + b.Kold.y) / 2};
    p.En_f_kaku = AngleOfVector(p.Enc_za.x, p.Enc_za.y, b.Dstart.x, b.Dstart.y);
    p.En_e_kaku = AngleOfVector(p.Enc_za.x, p.Enc_za.y, b.Kold.x, b.Kold.y);
  } else if (h.step == on2 && h.right) {
    h.Put(b.Dold);
  } else {
    return false;
  }
  return true;
}

// Stores the points through CentreLineRow and then adjusts only the marks, so a refused point
// leaves the marks unchanged too.
bool HatchTwoPointRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (!CentreLineRow(b, dtHachi2ten, h)) return false;
  if (!h.onLine) h.mark = 0;
  if (h.step == on1) h.lineMarkKind = 0;
  return true;
}

bool DimensionRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == _off) {
    // Steps on1 to on3 accept a point, and on4 does so only for a point on a line. Unlike most
    // rows here, this one does not ask for h.right.
    h.Put(b.Dstart);
  } else if (h.step >= on1 && h.step <= (h.onLine ? on4 : on3)) {
    h.Put(b.Dold);
    // From the second distance on, a point on a line sets S_button to R, as if the right button
    // had been used.
    if (h.onLine && h.step >= on2) b.S_button = R;
  } else {
    return false;
  }
  if (h.step >= on1 && h.step <= on4) h.lineMarkAt = At::Dold;
  return true;
}

// The points belong to steps on1 and on2, one later than in CentreLineRow; a point in the _off
// step is refused.
bool DimensionValueRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == on1 && h.right) h.Put(b.Dstart);
  else if (h.step == on2 && h.right) h.Put(b.Dold);
  else return false;
  return true;
}

bool PictureRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (!h.right) return false;
  h.Put(b.Dstart);
  return true;
}

bool ContinuousDimensionRow(TcadBox& b, Sbuttontype, HandBack& h) {
  // For a gesture this runs before any point changes, and it runs even if the row then returns
  // false.
  if (h.gesture) b.RunCommandOperation("DrafRenPreviewXor", false);
  if (h.step == _off && h.right) {
    h.Put(b.Dstart);
    // Dold starts on the first point, so no older position remains when the chain begins.
    b.Dold = b.Dstart;
    b.FB_Switch = _off;
  } else if (h.step != _off && h.right) {
    // After the first step the preview operation for a midpoint comes before Kold is replaced, so
    // it still sees the previous Kold.
    if (h.midpoint) b.RunCommandOperation("RedrawRenSunpoPreview");
    h.Put(b.Kold);
    if (!h.gesture) b.MM_Switch = false;
  } else {
    return false;
  }
  return true;
}

// Sold follows the latest point from the second step on, while Dstart alone is set in the first.
// The button is not checked.
bool CurveRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.step == _off) {
    h.Put(b.Dstart);
  } else if (h.step == on1) {
    h.Put(b.Kold);
    b.Sold = b.Kold;
  } else if (h.step == on2) {
    h.Put(b.Dold);
    b.Sold = b.Dold;
  } else {
    return false;
  }
  return true;
}

// Accepts the point in every step and with either button, because these states need just one.
bool OnePointRow(TcadBox& b, Sbuttontype, HandBack& h) {
  h.Put(b.Dstart);
  b.S_Switch = true;
  return true;
}

// Both accepted steps write Dstart, so a second point replaces the first there.
bool AreaPointRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if ((h.step != _off && h.step != on1) || !h.right) return false;
  h.Put(b.Dstart);
  if (!h.onLine) h.mark = 0;
  return true;
}

// Gestures and points on a line are handled as in FixedFigureRow. Otherwise the button decides:
// right places the point in Dstart, left leaves Dstart alone and keeps only the hit in Kold.
bool MemberRow(TcadBox& b, Sbuttontype s, HandBack& h) {
  if (h.gesture || h.onLine) return FixedFigureRow(b, s, h);
  if (h.rightButton) {
    h.Put(b.Dstart);
    b.RenzokucopyHan = false;
  } else if (h.leftButton) {
    // Resets the stored displacement before RenzokucopyHan is set, so the left-button case does
    // not start from an earlier one.
    b.su_x = b.su_y = kNoDisplacement;
    b.Kold = h.hit;
    b.RenzokucopyHan = true;
  } else {
    return false;
  }
  return true;
}

bool ArrowRow(TcadBox& b, Sbuttontype, HandBack& h) {
  if (!b.S_Switch) {
    h.Put(b.Dstart);
    if (h.onLine) b.S_button = R;
  } else {
    h.Put(b.Dold);
  }
  // P_Switch is set for either end of the arrow, but left as it was when the point is a midpoint.
  if (!h.midpoint) b.P_Switch = true;
  return true;
}

// ---- Given-point rows: a point made by a point-construction tool ------------------------------

// Calls the interrupted command's release handler `handler` at `at`.
void Release(TcadBox& b, Sbuttontype handler, const GivenPoint& g, const Tpointdbl& at) {
  b.handlers().Release(b, handler, g.shift, at.x, at.y);
}

// The rectangle by two corners: the second corner commits through its release.
void BoxGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  // The first corner is only stored, with Dold equal to it; no handler runs until the second one
  // arrives.
  if (!b.S_Switch) {
    b.Dstart = b.Dold = g.point;
    b.S_Switch = true;
    return;
  }
  // With P_Switch set, the cancel step runs while Dstart and Dold are still those of the first
  // corner and before Kold takes the new one.
  if (b.P_Switch) b.handlers().RunCancelStep(b, "dtBoxSen_Esc");
  b.Kold = g.point;
  b.S_button = L;
  b.S_Switch = true;
  // The new corner travels in Kold; the release position is Dold, not the given point. P_Switch is
  // cleared afterwards, so the release still sees its old value.
  Release(b, dtBoxSen, g, b.Dold);
  b.P_Switch = false;
}

// The print frame is placed with its corner at the point, the frame shown before taken away.
void PrintFrameGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  // Draws the rectangle between the current Pleft and PRight with a temporary pen and puts the
  // canvas's pen back.
  const auto frame = [&b](PenMode mode, int width, uint32_t colour) {
    const GdiPen saved = b.pen;
    b.pen = GdiPen{PenStyle::Solid, mode, width, colour};
    b.BoxSenTod(b.Pleft_x, b.Pleft_y, b.PRight_x, b.PRight_y, 0, 1);
    b.pen = saved;
  };
  // The frame was drawn in 0xFFFF00, and XOR with Color ^ 0xFFFF00 turns those pixels into Color.
  // This must come before Pleft_x and Pleft_y change, since it has to cover the old rectangle;
  // FB_Switch = on1 records that there is one.
  if (b.FB_Switch == on1) frame(PenMode::Xor, b.FPrintKaiten ? 2 : 1, b.drawSettings.Color ^ 0xFFFF00u);
  b.Pleft_x = g.point.x;
  b.Pleft_y = g.point.y;
  b.RunCommandOperation("PrintFramePlace");
  b.FB_Switch = on1;
  frame(PenMode::Copy, 2, 0xFFFF00u);
}

void CentreLineGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  const auto press = [&](const Tpointdbl& at) { b.handlers().Press(b, dtSencyusin2, g.shift, at.x, at.y); };
  if (!b.S_Switch) {
    b.Dstart = b.Dold = g.point;
    b.S_button = L;
    // S_Switch is set only after this press, so the press handler still sees the state of a first
    // point.
    press(b.Dstart);
    b.S_Switch = true;
    return;
  }
  b.handlers().RunCancelStep(b, "dtSen_Esc");
  b.Kold = g.point;
  b.S_button = L;
  // The second point needs a press and a release at the same place; the first gets a press only.
  press(b.Kold);
  Release(b, dtSencyusin2, g, b.Kold);
}

void FixedCircleGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  b.Dstart = b.Dold = b.Kold = g.point;
  b.S_button = L;
  Release(b, dtEnKotei, g, b.Dstart);
}

// FB_Switch moves from _off through on1 to on2, one given point per step, and only the third point
// calls the release.
void ArcGiven(TcadBox& b, Sbuttontype s, const GivenPoint& g) {
  if (b.FB_Switch == _off) {
    b.Dstart = g.point;
    b.FB_Switch = on1;
  } else if (b.FB_Switch == on1) {
    b.Dold = g.point;
    // Only dtEnko takes its radius from the second point; both states take their angles from it.
    if (s == dtEnko) b.SunPo.En_r = PointDistance(b.Dstart.x, b.Dstart.y, b.Dold.x, b.Dold.y);
    b.SunPo.En_f_kaku = b.SunPo.En_e_kaku = AngleOfVector(b.Dstart.x, b.Dstart.y, b.Dold.x, b.Dold.y);
    b.en_han1 = b.en_han2 = true;
    b.S_button = L;
    b.FB_Switch = on2;
  } else if (b.FB_Switch == on2) {
    b.Kold = g.point;
    // The side of the arc is updated from the direction of the third point before the release,
    // which is called at Dold and not at that point.
    UpdateArcSide(b.en_han1, b.SunPo.En_f_kaku, AngleOfVector(b.Dstart.x, b.Dstart.y, b.Kold.x, b.Kold.y));
    Release(b, s, g, b.Dold);
  }
}

void FreeCircleGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  if (!b.S_Switch) {
    b.Dstart = b.Dold = g.point;
    b.S_Switch = true;
    return;
  }
  // The cancel step comes first, while Dold still holds the first point; then Dold and Kold both
  // take the second.
  b.handlers().RunCancelStep(b, "dtEnFree_Esc");
  b.Kold = b.Dold = g.point;
  b.S_button = L;
  b.S_Switch = true;
  Release(b, dtEnFree, g, b.Dold);
}

// The figures of three points: the first, the second, then the third through the release (the
// three-point states all commit through dtEn3ten's); the half circle takes its centre, radius and
// end angles from the first two.
void ThreePointGiven(TcadBox& b, Sbuttontype s, const GivenPoint& g) {
  if (b.FB_Switch == _off) {
    b.Dstart = b.Dold = g.point;
    b.FB_Switch = on1;
  } else if (b.FB_Switch == on1) {
    b.Kold = g.point;
    if (s == dthanEn) {
      RkoteiSun& p = b.SunPo;
      p.En_r = PointDistance(b.Dstart.x, b.Dstart.y, b.Kold.x, b.Kold.y) / 2;
      p.Enc_za = {(b.Dstart.x + b.Kold.x) / 2, (b.Dstart.y + b.Kold.y) / 2};
      p.En_f_kaku = AngleOfVector(p.Enc_za.x, p.Enc_za.y, b.Dstart.x, b.Dstart.y);
      p.En_e_kaku = AngleOfVector(p.Enc_za.x, p.Enc_za.y, b.Kold.x, b.Kold.y);
    }
    b.S_button = L;
    b.FB_Switch = on2;
  } else if (b.FB_Switch == on2) {
    // The release is called at Dold, so the third point must be stored first. The half circle
    // releases under its own state, the others under dtEn3ten.
    b.Dold = b.Eold = g.point;  // the third point of the arc
    Release(b, s == dthanEn ? dthanEn : dtEn3ten, g, b.Dold);
  }
}

void DimensionGiven(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  if (b.FB_Switch == _off) {
    b.Dstart = g.point;
    b.FB_Switch = on1;
    return;
  }
  // The second point goes into Kold and Dold, yet the release is called at the first point,
  // Dstart.
  b.Kold = b.Dold = g.point;
  b.FB_Switch = on2;
  Release(b, dtsunposen, g, b.Dstart);
}

// Binds one row to several states; the state passed to the row lets functions such as RangeRow and
// ArcRow tell them apart.
void Rows(HandlerTable& t, std::initializer_list<std::string_view> states, bool (*row)(TcadBox&, Sbuttontype, HandBack&)) {
  for (std::string_view s : states) t.RegisterHandBack(s, row);
}

void Given(HandlerTable& t, std::initializer_list<std::string_view> states,
           void (*row)(TcadBox&, Sbuttontype, const GivenPoint&)) {
  for (std::string_view s : states) t.RegisterGivenPoint(s, row);
}

}  // namespace

// States are named by text, so the compiler does not notice a misspelt one. Rows sharing a
// function share its rules, and a change there affects every state in the list.
void RegisterCoreHandBackRows(HandlerTable& t) {
  Rows(t, {"dtHanipgc", "dtHaniCopy", "dtKiritoriHani", "dtKiritorisakuzyo", "dthanipgm", "dtHaniMove", "dtHaniParamet"},
       RangeRow);
  Rows(t, {"dtprintsen"}, PrintFrameRow);
  Rows(t, {"dtSencyusin"}, CentreLineRow);
  Rows(t, {"dtEnKotei", "dttakakukeikotei", "dtSenkigo1"}, FixedFigureRow);
  Rows(t, {"dtEnkoKotei", "dtEnko"}, ArcRow);
  Rows(t, {"dtwsen"}, DoubleLineRow);
  Rows(t, {"dtEnFree", "dttakakukeiFree"}, FreeCircleRow);
  Rows(t, {"dtEn3ten", "dtkyokusen3ten", "dtEnSeSen3ten", "dtEnSeSen3tenN", "dtEnSeSen3sen"}, ThreePointRow);
  Rows(t, {"dthanEn"}, HalfCircleRow);
  Rows(t, {"dtHachi2ten"}, HatchTwoPointRow);
  Rows(t, {"dtsunposen", "dtSunpochi"}, DimensionRow);
  Rows(t, {"dtSunpochiHen"}, DimensionValueRow);
  Rows(t, {"dtpictureMove"}, PictureRow);
  Rows(t, {"dtRenSunpo", "dtRenSunpokaku", "dtRenSunpoKei", "dtRenSunpoCyusin", "dtRenSunpoCyusin2"},
       ContinuousDimensionRow);
  Rows(t, {"dthenkeizukei", "dtSupuLine"}, CurveRow);
  Rows(t, {"dtiikatusunpoten", "dttenk", "dtGridkizyunTen", "dttenGaibu", "dttenGaibuopt", "dtTenza"}, OnePointRow);
  Rows(t, {"dtHachiTen", "dtSokuteiMen"}, AreaPointRow);
  Rows(t, {"dtBuzaikotei", "dtBuzaikotei2"}, MemberRow);
  Rows(t, {"dtYazirusikotei"}, ArrowRow);

  // These rows drive the command itself, through its press, release or cancel handlers, where the
  // rows above mainly store the point. A state such as dtEnko needs an entry in both groups to
  // take both kinds of point.
  Given(t, {"dtBoxSen"}, BoxGiven);
  Given(t, {"dtprintsen"}, PrintFrameGiven);
  Given(t, {"dtSencyusin2"}, CentreLineGiven);
  Given(t, {"dtEnKotei"}, FixedCircleGiven);
  Given(t, {"dtEnkoKotei", "dtEnko"}, ArcGiven);
  Given(t, {"dtEnFree"}, FreeCircleGiven);
  Given(t, {"dtEn3ten", "dtkyokusen3ten", "dtEnSeSen3ten", "dthanEn"}, ThreePointGiven);
  Given(t, {"dtsunposen"}, DimensionGiven);
}

}  // namespace kelvo
