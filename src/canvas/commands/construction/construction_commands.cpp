// The arc-length, angle and diameter or radius dimensions built pick by pick in the construction
// engine with a live preview, and the confirm, step back, cancel and preview redraw that every
// engine state shares.
#include "canvas/commands/construction/construction_commands.h"

#include "calc_objects/construction/construction_engine.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/segment_range.h"
#include "settings/program_settings.h"
#include "snap/snap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace kelvo {
namespace {

TRenSunpoSenobj* Engine(TcadBox& box) { return box.MyRenSunpoSen.get<TRenSunpoSenobj>(); }

bool In(Sbuttontype s, std::initializer_list<Sbuttontype> states) {
  for (Sbuttontype t : states)
    if (s == t) return true;
  return false;
}

// The states of this file.
bool OwnState(Sbuttontype s) { return In(s, {dtRenSunpo, dtRenSunpokaku, dtRenSunpoKei}); }
// The states the confirm by gesture serves.
bool DraggedConfirmState(Sbuttontype s) {
  return OwnState(s) || In(s, {dtRenSunpoCyusin, dtRenSunpoCyusin2, dtRenKetuMozi});
}
// The states the step back, the cancel and the preview redraw serve.
bool EngineState(Sbuttontype s) { return DraggedConfirmState(s) || s == dtFukusenHaniSen; }

// The preview pen: XOR in the colour that shows the preview colour.
void PreviewPen(TcadBox& box) { XorPen(box, box.drawSettings.FSentakucol2, 1); }

void DrawPreview(TcadBox& box, const TRenSunpoSenobj& e) { box.PreviewElements(e.SenData, 1, 0); }

// Takes the preview off the screen when it is there.
void ErasePreview(TcadBox& box, const TRenSunpoSenobj& e) {
  PreviewPen(box);
  if (!box.P_Switch) DrawPreview(box, e);
  box.pen.mode = PenMode::Copy;
}

// The engine's computation for a point: the text angle, the radius value, b_x as a paper length
// and the write group's scale.
double TextAngle(const TcadBox& box) {
  double a = box.SunPo.H_kakudo + box.SunPo.Zikukaku;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  return a;
}

void Compute(TcadBox& box, TRenSunpoSenobj& e, double x, double y) {
  const RkoteiSun& s = box.SunPo;
  e.Keisan(x, y, TextAngle(box), s.EnSets_r, box.RealToPaperLength(false, s.b_x), WriteScale(box),
           ConstructionSettings::Of(settings()));
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

// The general read; the mark goes on the read point itself. False, with the press void, on a miss.
bool Read(TcadBox& box, Tpointdbl& p) { return ReadMarkedPoint(box, p.x, p.y, p); }

// The read that also takes points on the two reference circles of the preview (its elements 0
// and 1); the plain read while the preview holds fewer than two.
bool ReadOnCircles(TcadBox& box, Tpointdbl& p) {
  const TRenSunpoSenobj* e = Engine(box);
  if (!e || e->SenData.size() < 2) return Read(box, p);
  const Rdata& a = e->SenData[0];
  const Rdata& b = e->SenData[1];
  double x = p.x, y = p.y;
  if (!SenTanZa_Kaku(box.Snap(), x, y, 0, a.ex1, a.ey1, a.r, b.ex1, b.ey1, b.r)) {
    box.S_button = none;
    return false;
  }
  p = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

void Down(TcadBox& box, TShiftState shift, double X, double Y) {
  const Sbuttontype s = box.FButonType;
  if (!OwnState(s) && s != dtFukusenHaniSen) return;
  // A code outside the map is void, so that its release takes no pick of an earlier press.
  if (!MapButton(box, shift, ButtonMap::A)) box.S_button = none;
  box.MM_Switch = true;
  if (box.S_button != L && box.S_button != R) return;
  const Tpointdbl o = OffsetVector(box);
  Tpointdbl p{X, Y};
  switch (box.FB_Switch) {
    case _off:
      if (s == dtRenSunpokaku) {
        // The angle's origin: free with the left button, as the prompt's legend says; read with
        // the right one.
        if (box.S_button == R && !Read(box, p)) return;
        box.Dstart = box.Dold = Plus(p, o);
      } else {
        box.Dstart = box.Kold = box.Dold = Plus(p, o);
      }
      break;
    case on1:
    case on2:
      if (box.S_button == R && !Read(box, p)) return;
      box.Dstart = box.Kold = Plus(p, o);
      break;
    case on3:
      // A measured point counts only by its direction from the centre: the left button gives it
      // free, as the prompt's legend says; the right one reads it, on the guide circles too.
      if (s == dtRenSunpoKei || s == dtFukusenHaniSen) return;
      if (box.S_button == R && !ReadOnCircles(box, p)) return;
      box.Kold = Plus(p, o);
      break;
    default: break;
  }
}

QString StepPrompt(Sbuttontype s, _Bswitch step) {
  const QString legend = ClickLegend();
  // The range offset's single placement click reads as the diameter's dimension position.
  if (s == dtFukusenHaniSen) s = dtRenSunpoKei;
  switch (step) {
    case _off:
      return s == dtRenSunpokaku ? QStringLiteral("角度測定原点指示    ") + legend : QStringLiteral("測定対象円指示");
    case on1:
      return s == dtRenSunpoKei ? QStringLiteral("寸法位置指示    ") + legend
                                : QStringLiteral("引出線開始位置指示    ") + legend;
    case on2: return QStringLiteral("引出線終了位置指示    ") + legend;
    case on3:
      return (s == dtRenSunpokaku ? QStringLiteral("角度測定点指示") : QStringLiteral("寸法測定点指示")) +
             QStringLiteral("  　　  ") + legend;
    default: return {};
  }
}

void EngineMove(TcadBox& box, TShiftState shift, double X, double Y) {
  Sbuttontype s = box.FButonType;
  if (!OwnState(s) && s != dtFukusenHaniSen) return;
  if (s == dtFukusenHaniSen) s = dtRenSunpoKei;
  TRenSunpoSenobj* e = Engine(box);
  if (GestureVoidsPress(box, shift, X, Y)) {
    if (s == dtRenSunpoKei && !e) box.Msg(StepPrompt(s, _off));
    return;
  }
  if (!e) {
    box.Msg(StepPrompt(s, _off));
    return;
  }
  if (!PlainMove(shift)) return;
  if (s == dtRenSunpoKei && box.FB_Switch != _off && box.FB_Switch != on1) return;
  box.Msg(StepPrompt(s, box.FB_Switch));
  if (box.FB_Switch == _off) return;
  PreviewPen(box);
  if (!box.P_Switch) DrawPreview(box, *e);
  Compute(box, *e, X, Y);
  DrawPreview(box, *e);
  box.P_Switch = false;
  box.pen.mode = PenMode::Copy;
}

// A copy of the circle or arc hit at the point, with its index in DelsenNo; false on a miss.
bool HitElement(TcadBox& box, const Tpointdbl& at, Rdata& out) {
  int32_t i = -1;
  if (!HitEntityAt(box, i, false, at.x, at.y, 0)) return false;
  const Tdrawinp& store = box.MyDraw1();
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return false;
  box.DelsenNo = i;
  out = store.Fdata[static_cast<size_t>(i)];
  return true;
}

Rdata PointElement(const Tpointdbl& p) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = p.x, d.ty1 = p.y, d.tz1 = 0;
  return d;
}

void FirstUp(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  const bool left = box.S_button == L;
  if (s == dtRenSunpokaku) {
    if (!Engine(box)) {
      box.MyRenSunpoSen.emplace<TRenSunpoSenobj>(std::span<const Rmoziretu2>(box.FMyMoziRetu()))
          .Add(box.Dstart.x, box.Dstart.y, left, false, PointElement(box.Dstart));
    }
    box.FB_Switch = on1;
    return;
  }
  Rdata hit;
  if (!HitElement(box, s == dtRenSunpo ? box.DNstart : box.Dstart, hit) || hit.ztyp != Dren) return;
  if (Engine(box)) {
    box.FB_Switch = _off;
    return;
  }
  box.MyRenSunpoSen.emplace<TRenSunpoSenobj>(std::span<const Rmoziretu2>(box.FMyMoziRetu()))
      .Add(box.Dstart.x, box.Dstart.y, left, true, hit);
  box.FB_Switch = on1;
}

// The measuring pick of the dimension states and the range offset: the engine computed at Kold,
// its result left on the screen in the preview colour and the pick recorded at the engine's last
// point with the element hit at the press (or a point element).
void MeasuringPick(TcadBox& box, TRenSunpoSenobj& e) {
  const Sbuttontype s = box.FButonType;
  if (!box.Ring_Switch) box.DrawRingCursor();
  box.Ring_Switch = true;
  PreviewPen(box);
  if (box.MM_Switch && !box.P_Switch) DrawPreview(box, e);
  Compute(box, e, box.Kold.x, box.Kold.y);
  // Drawn in XOR like every other preview: painted over the drawing in copy mode it would take
  // the drawing beneath with it when the next XOR drawing erased it (a door arc half gone, marks
  // left behind).
  DrawPreview(box, e);
  Rdata element;
  bool hit = false;
  if (s != dtRenSunpokaku) {
    hit = HitElement(box, s == dtRenSunpoKei ? box.Dstart : box.DNstart, element);
    if (!hit) element = PointElement(box.Kold);
  }
  const Tpointdbl last = e.Last_point;
  e.Add(last.x, last.y, box.S_button == L, hit, element);
  box.P_Switch = false;
  box.MM_Switch = false;
  box.Dold = last;
}

void Up(TcadBox& box, TShiftState, double, double) {
  const Sbuttontype s = box.FButonType;
  if (!OwnState(s) || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    FirstUp(box);
    return;
  }
  TRenSunpoSenobj* e = Engine(box);
  if (!e || (s == dtRenSunpoKei && box.FB_Switch != on1)) return;
  if (s != dtRenSunpoKei) {
    if (box.FB_Switch == on1) box.FB_Switch = on2;
    else if (box.FB_Switch == on2) box.FB_Switch = on3;
  }
  MeasuringPick(box, *e);
  if (s == dtRenSunpoKei) RenSunpo_ZikouDraggu(box, true);
  box.PostPanelMessage(panel_note::kStepDone);
}

// Draws again from the drawing the area the elements cover (a text's letters reach as far from
// its base line as the line is long, at most).
void ShowFromTheDrawing(TcadBox& box, const std::vector<Rdata>& elements) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  const auto take = [&](double ax, double ay, double bx, double by, double margin) {
    const double l = std::min(ax, bx) - margin, r = std::max(ax, bx) + margin;
    const double b = std::min(ay, by) - margin, t = std::max(ay, by) + margin;
    if (!any) x1 = l, y1 = b, x2 = r, y2 = t;
    else x1 = std::min(x1, l), y1 = std::min(y1, b), x2 = std::max(x2, r), y2 = std::max(y2, t);
    any = true;
  };
  for (const Rdata& d : elements) {
    switch (d.ztyp) {
      case DrSen: take(d.x1, d.y1, d.x2, d.y2, 0); break;
      case Dren: {
        const double r = std::fabs(d.r) * std::max(1.0, std::fabs(d.henpei));
        take(d.ex1 - r, d.ey1 - r, d.ex1 + r, d.ey1 + r, 0);
        break;
      }
      case DrTen: take(d.tx1, d.ty1, d.tx1, d.ty1, 0); break;
      case DrMozi: take(d.mx1, d.my1, d.mx2, d.my2, std::hypot(d.mx2 - d.mx1, d.my2 - d.my1)); break;
      default: break;
    }
  }
  QRect area;
  // The margin takes in the point marks and wide pens around the figures.
  if (any && box.WorldRectToDevice(x1, y1, x2, y2, area)) box.RedrawRect(area.adjusted(-6, -6, 6, 6));
}

// The confirm's first step: the preview erased and, unless only erasing, the engine's kept
// elements drawn and committed as one undo step.
// Without `draw` the screen is left alone: the caller repaints the whole drawing.
void ConfirmElements(TcadBox& box, TRenSunpoSenobj& e, bool Tan_ren, bool commit, bool draw = true) {
  if (draw) ErasePreview(box, e);
  if (!commit) return;
  e.Tan_Ren = Tan_ren;
  e.Hozon_Kakutei();
  // An engine with one pick or none forgets its picks and keeps nothing to commit.
  if (e.kazu == 0) return;
  box.CommitElementList(e.SenData, static_cast<int32_t>(e.SenData.size()) - 1, e.StrData);
  // The committed elements are shown as the store holds them, their texts as letters: their area
  // is drawn again from the drawing, not painted as the preview's frames that would stay.
  if (draw) ShowFromTheDrawing(box, e.SenData);
}

void ConfirmEnd(TcadBox& box) {
  box.FB_Switch = _off;
  box.P_Switch = false;
  box.MyRenSunpoSen.reset();
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

}  // namespace

void RenSunpo_Zikou(TcadBox& box, bool Tan_ren) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !OwnState(box.FButonType)) return;
  ConfirmElements(box, *e, Tan_ren, box.FButonType != dtRenSunpoKei);
  ConfirmEnd(box);
}

void RenSunpo_ZikouDraggu(TcadBox& box, bool Tan_ren) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !DraggedConfirmState(box.FButonType)) return;
  ConfirmElements(box, *e, Tan_ren, true);
  ConfirmEnd(box);
  box.Paint_original(false);
}

void RenSunpo_Back(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  if (e->Sp_X.size() == 3) box.PostPanelMessage(panel_note::kSequenceCommitted);
  PreviewPen(box);
  if (e->SenData.size() != 1) {
    if (!box.P_Switch) DrawPreview(box, *e);
    e->Back();
    DrawPreview(box, *e);
    box.P_Switch = false;
  }
  box.pen.mode = PenMode::Copy;
  // With the only pick withdrawn nothing is left to measure: the command starts again.
  if (e->kazu == 0) {
    ErasePreview(box, *e);
    box.MyRenSunpoSen.reset();
    box.FB_Switch = _off;
  }
}

void dtRenSunpo_Esc(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  ErasePreview(box, *e);
  box.MyRenSunpoSen.reset();
}

void RedrawRenSunpoPreview(TcadBox& box) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !EngineState(box.FButonType)) return;
  PreviewPen(box);
  DrawPreview(box, *e);
  box.pen.mode = PenMode::Copy;
  box.P_Switch = false;
}

namespace {

// ---- Centre lines, leaders, circle division and two sides (dtRenSunpoCyusin, dtRenSunpoCyusin2)

// The sequence of picks of dtRenSunpoCyusin; any other value makes the state idle.
bool KnownVariant(uint8_t v) { return v <= 3; }

// The state's own press map: Shift+right reads a point on a line; both buttons at once are void
// in dtRenSunpoCyusin only.
bool MapCentreButton(TcadBox& box, TShiftState shift) {
  if (shift == (ssLeft | ssRight) && box.FButonType == dtRenSunpoCyusin) {
    box.S_button = none;
    return false;
  }
  return MapButton(box, shift, ButtonMap::D);
}

// The read of a point on the reference segment a-b near the cursor (marked with kind 1), or else
// the plain read; when both fail the press is void and S_Switch is set. Kold is the cursor first.
bool RelativeRead(TcadBox& box, const Tpointdbl& a, const Tpointdbl& b, double X, double Y, Tpointdbl& p) {
  box.Kold = {X, Y};
  double x = b.x, y = b.y;
  if (SenTanZaSenzyo2(box.Snap(), a.x, a.y, x, y, X, Y, 0, false) == 2) {
    p = {x, y};
    box.MarkHitPoint(1, x, y);
    return true;
  }
  x = X, y = Y;
  if (ReadPoint(box, x, y)) {
    p = {x, y};
    box.MarkHitPoint(0, x, y);
    return true;
  }
  box.S_button = none;
  box.S_Switch = true;
  return false;
}

// The Shift+right press of the centre line's position steps: the read point, or the cursor when
// nothing is there to read.
Tpointdbl LinePositionPoint(TcadBox& box, double X, double Y) {
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) x = X, y = Y;
  box.ShowCanvasMessage(QStringLiteral("線ﾋｯﾄ"), false);
  return {x, y};
}

void CentreDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtRenSunpoCyusin) return;
  MapCentreButton(box, shift);
  box.MM_Switch = true;
  box.FMhan1 = 0;
  const uint8_t v = box.SunPo.Ebunkatu_Typ;
  if (!KnownVariant(v)) return;
  const _Bswitch step = box.FB_Switch;
  // Shift+right reads a point on a line only in the centre line's and leader's position steps;
  // elsewhere it is a right click.
  const bool shiftRight = box.S_button == SR && (v == 0 || v == 3) && (step == on2 || step == on3);
  const _M_button b = box.S_button == SR && !shiftRight ? R : box.S_button;
  if (b != L && b != R && b != SR) return;
  const Tpointdbl o = OffsetVector(box);
  Tpointdbl p{X, Y};
  switch (step) {
    case _off:
      if (b == R && v != 1 && !Read(box, p)) {
        if (v != 2) box.FMhan1 = 1;
        return;
      }
      box.Dstart = box.Dold = Plus(p, o);
      return;
    case on1:
      if (b != L && !Read(box, p)) return;
      break;
    case on2:
    case on3: {
      if (v == 1) {
        if (step == on3 && b == R && !Read(box, p)) return;
        break;
      }
      if (shiftRight) {
        box.Kold = Plus(LinePositionPoint(box, X, Y), o);
        return;
      }
      if (b == L) break;
      const TRenSunpoSenobj* e = Engine(box);
      Tpointdbl a, z;
      if (e && (step == on2 || v == 2)) {
        a = {e->Center_x1, e->Center_y1}, z = {e->Center_x2, e->Center_y2};
      } else if (e && !e->SenData.empty()) {
        const Rdata& l = e->SenData.back();
        a = {l.x1, l.y1}, z = {l.x2, l.y2};
      } else {
        // Nothing to read against: the press takes no pick.
        box.S_button = none;
        return;
      }
      if (!RelativeRead(box, a, z, X, Y, p)) return;
      break;
    }
    default: return;
  }
  box.Kold = Plus(p, o);
}

QString CentrePrompt(uint8_t v, _Bswitch step) {
  static const char16_t* const prompts[4][4] = {
      {u"1点目: 線指示(左クリック)  点指示(右クリック)", u"2点目: 線指示(左クリック)  点指示(右クリック) 間隔寸法W=%1",
       u"線開始点位置指示    左クリック：（自由）  右クリック：（点読取り） 間隔寸法W=%1",
       u"線終了点位置指示    左クリック：（自由）  右クリック：（点読取り 間隔寸法W=%1"},
      {u"円・円弧指示:左クリック", u"分割開始点指示:    左クリック：（自由）  右クリック：（点読取り） 間隔寸法W=%1",
       u"通過点指示(分割方向指示）:    左クリック 右クリック：（自由） 間隔寸法W=%1",
       u"分割終了点指示:    左クリック：（自由）  右クリック：（点読取り） 間隔寸法W=%1"},
      {u"1点目指示", u"2点目指示", u"2点目指示または、方向指示", nullptr},
      {u"1点目: 線指示(左クリック)  点指示(右クリック)", nullptr, nullptr, nullptr},
  };
  const int i = step == _off ? 0 : step == on1 ? 1 : step == on2 ? 2 : step == on3 ? 3 : -1;
  if (v > 3 || i < 0 || !prompts[v][i]) return {};
  return QString::fromUtf16(prompts[v][i]);
}

// "%2.3f": at least two characters, three decimals.
QString Pitch(double w) { return QString::asprintf("%2.3f", w); }

// Erases the preview on the screen, computes it for (X, Y) and draws it again, in XOR.
void RubberBand(TcadBox& box, TRenSunpoSenobj& e, double X, double Y) {
  PreviewPen(box);
  if (!box.P_Switch) DrawPreview(box, e);
  Compute(box, e, X, Y);
  DrawPreview(box, e);
  box.P_Switch = false;
  box.pen.mode = PenMode::Copy;
}

void CentreMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtRenSunpoCyusin) return;
  const uint8_t v = box.SunPo.Ebunkatu_Typ;
  if (!KnownVariant(v)) return;
  if (GestureRuns(box, shift, X, Y)) {
    box.FMhan1 = 0;
    box.S_button = none;
    return;
  }
  TRenSunpoSenobj* e = Engine(box);
  if (!e) {
    box.Msg(v == 1   ? QStringLiteral("円・円弧指示")
            : v == 2 ? QStringLiteral("1点目指示")
                     : QStringLiteral("1点目: 線指示[左クリック]  点指示[右クリック]"));
    return;
  }
  if (!PlainMove(shift)) return;
  const bool band = v == 2 ? (box.FB_Switch == on1 || box.FB_Switch == on2) : (box.FB_Switch == on2 || box.FB_Switch == on3);
  if (band) {
    RubberBand(box, *e, X, Y);
    if (v != 2) box.sen_kankaku = e->sen_pitch;
  }
  // The W of the prompt is the spacing of the band now shown, computed first.
  const QString prompt = CentrePrompt(v, box.FB_Switch);
  if (!prompt.isEmpty()) box.Msg(prompt.contains(QLatin1String("%1")) ? prompt.arg(Pitch(box.sen_kankaku)) : prompt);
}

// A line or circle hit at the point (kind 0) or a circle or arc (kind 2), highlighted when asked;
// its index goes to `index`.
bool PickAt(TcadBox& box, const Tpointdbl& at, uint8_t kind, bool highlight, int32_t& index, Rdata& out) {
  int32_t i = -1;
  if (!HitEntityAt(box, i, highlight, at.x, at.y, kind)) return false;
  const Tdrawinp& store = box.MyDraw1();
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return false;
  index = i;
  out = store.Fdata[static_cast<size_t>(i)];
  return true;
}

TRenSunpoSenobj& NewEngine(TcadBox& box) {
  return box.MyRenSunpoSen.emplace<TRenSunpoSenobj>(std::span<const Rmoziretu2>(box.FMyMoziRetu()));
}

// Removes the highlight of the first and second line picked.
void ClearLinePicks(TcadBox& box) {
  if (box.aids.ClearSelectionHighlight) {
    box.aids.ClearSelectionHighlight(box, box.DelsenNo);
    box.aids.ClearSelectionHighlight(box, box.DelsenNo2);
  }
  box.DelsenNo = box.DelsenNo2 = -1;
}

// The picks of the last steps: the cursor guide hidden, the preview recomputed at Kold and drawn
// again in XOR, then the pick recorded there. `compute` replaces the engine's plain computation.
void RecomputedPick(TcadBox& box, TRenSunpoSenobj& e, bool left, bool hit, const Rdata& element,
                    const std::function<void()>& compute = {}) {
  if (!box.Ring_Switch) box.DrawRingCursor();
  box.Ring_Switch = true;
  PreviewPen(box);
  if (box.MM_Switch && !box.P_Switch) DrawPreview(box, e);
  if (compute) compute();
  else Compute(box, e, box.Kold.x, box.Kold.y);
  DrawPreview(box, e);
  box.pen.mode = PenMode::Copy;
  e.Add(box.Kold.x, box.Kold.y, left, hit, element);
  box.P_Switch = false;
  box.MM_Switch = false;
}

// The element of a last-step left click: a line or circle (a circle or arc for the division) hit
// at Kold, not highlighted; a miss gives a point element at Kold.
void LastStepPick(TcadBox& box, TRenSunpoSenobj& e, uint8_t kind) {
  const bool left = box.S_button == L;
  Rdata element = PointElement(box.Kold);
  bool hit = false;
  if (left) {
    int32_t i = -1;
    hit = PickAt(box, box.Kold, kind, false, i, element);
    if (hit) box.DelsenNo3 = i;
    else element = PointElement(box.Kold);
  }
  RecomputedPick(box, e, left, hit, element);
}

// The confirm at the last pick; variants 1 and 3 repaint the whole drawing after it.
void FinishCentre(TcadBox& box, bool repaint) {
  CommitRenSunpoCyusin(box, repaint);
  box.FB_Switch = _off;
  ClearLinePicks(box);
  if (repaint) box.Drawit(false, false);
}

void CentreFirstUp(TcadBox& box, uint8_t v) {
  const bool left = box.S_button == L;
  Rdata element = PointElement(v == 2 ? box.Dstart : box.Dold);
  bool hit = false;
  if (v == 1 || ((v == 0 || v == 3) && left)) {
    // The first line (the circle of the division) is picked and shown highlighted.
    if (!PickAt(box, box.Dstart, v == 1 ? 2 : 0, true, box.DelsenNo, element)) return;
    hit = true;
  } else {
    box.DelsenNo = -1;
    if (v == 3) element = Rdata{};
  }
  if (Engine(box)) return;
  NewEngine(box).Add(box.Dstart.x, box.Dstart.y, hit, hit, element);
  box.FB_Switch = on1;
}

void CentreSecondUp(TcadBox& box, TRenSunpoSenobj& e, uint8_t v) {
  Rdata element = PointElement(box.Kold);
  bool hit = false;
  if ((v == 0 || v == 3) && box.S_button == L) {
    int32_t i = -1;
    if (!PickAt(box, box.Kold, 0, true, i, element) || i == box.DelsenNo) return;
    box.DelsenNo2 = i;
    hit = true;
  } else {
    box.DelsenNo2 = -1;
    if (v == 3) element = Rdata{};
  }
  e.Add(box.Kold.x, box.Kold.y, hit, hit, element);
  box.FB_Switch = on2;
}

// The centre line's position steps: a Shift+right click on a line starts (on2) or ends (on3) the
// centre lines on that line.
void CentrePositionUp(TcadBox& box, TRenSunpoSenobj& e) {
  const bool second = box.FB_Switch == on3;
  int32_t i = -1;
  const Tdrawinp& store = box.MyDraw1();
  if (box.S_button == SR && HitAnyEntityAt(box, i, false, box.Kold.x, box.Kold.y) && i >= 0 &&
      static_cast<size_t>(i) < store.Fdata.size() && store.Fdata[static_cast<size_t>(i)].ztyp == DrSen) {
    const Rdata line = store.Fdata[static_cast<size_t>(i)];
    RecomputedPick(box, e, false, true, line, [&] {
      const RkoteiSun& s = box.SunPo;
      e.Keisan2(box.Kold.x, box.Kold.y, TextAngle(box), s.EnSets_r,
                box.RealToPaperLength(false, s.b_x), WriteScale(box), line, second ? 2 : 1,
                ConstructionSettings::Of(settings()));
    });
  } else {
    RecomputedPick(box, e, false, false, PointElement(box.Dold));
  }
  box.sen_kankaku = e.sen_pitch;
}

void CentreUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtRenSunpoCyusin || box.S_button == none) return;
  const uint8_t v = box.SunPo.Ebunkatu_Typ;
  if (!KnownVariant(v)) return;
  if (box.FB_Switch == _off) {
    CentreFirstUp(box, v);
    return;
  }
  TRenSunpoSenobj* e = Engine(box);
  if (!e) return;
  const _Bswitch step = box.FB_Switch;
  if (step == on1) {
    CentreSecondUp(box, *e, v);
    return;
  }
  if (step != on2 && step != on3) return;
  if (v == 0) CentrePositionUp(box, *e);
  else LastStepPick(box, *e, v == 1 ? 2 : 0);
  if (step == on2 && v != 2) box.FB_Switch = on3;
  else FinishCentre(box, v == 1 || v == 3);
}

void LeaderDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtRenSunpoCyusin2) return;
  MapCentreButton(box, shift);
  box.MM_Switch = true;
  const _M_button b = box.S_button;
  if (b != L && b != R && b != SR) return;
  const Tpointdbl o = OffsetVector(box);
  if (box.FB_Switch == _off) {
    if (b == L) {
      box.Dstart = box.Dold = Plus({X, Y}, o);
      return;
    }
    box.Dstart = box.Dold = {X, Y};
    double x = X, y = Y;
    bool read = false;
    if (b == SR || box.Fsenzyohit) {
      read = SenTanZaSenzyo2(box.Snap(), 0, 0, x, y, X, Y, 0, true) == 2;
      if (read) box.MarkHitPoint(1, x, y);
    } else {
      read = ReadPoint(box, x, y);
      if (read) box.MarkHitPoint(0, x, y);
    }
    if (!read) {
      box.S_button = none;
      box.S_Switch = false;
      return;
    }
    box.Dstart = box.Dold = Plus({x, y}, o);
    return;
  }
  if (box.FB_Switch != on1) return;
  Tpointdbl p{X, Y};
  if (b != L && !Read(box, p)) return;
  box.Kold = Plus(p, o);
}

void LeaderMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtRenSunpoCyusin2) return;
  if (GestureVoidsPress(box, shift, X, Y)) return;
  const QString start = QStringLiteral(" 始点指示    ") + ClickLegend();
  TRenSunpoSenobj* e = Engine(box);
  if (!e) {
    box.Msg(start);
    return;
  }
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    box.Msg(start);
  } else if (box.FB_Switch == on1) {
    box.Msg(QStringLiteral(" 終点指示    ") + ClickLegend());
    RubberBand(box, *e, X, Y);
  }
}

void LeaderUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtRenSunpoCyusin2 || box.S_button == none) return;
  TRenSunpoSenobj* e = Engine(box);
  if (box.FB_Switch == _off) {
    if (e) e->Cls();
    else e = &NewEngine(box);
    e->Add(box.Dstart.x, box.Dstart.y, true, false, PointElement(box.Dold));
    box.FB_Switch = on1;
    return;
  }
  if (box.FB_Switch != on1 || !e) return;
  LastStepPick(box, *e, 0);
  FinishCentre(box, true);
}

// ---- The range offset lines (dtFukusenHaniSen)

void RangeOffsetUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtFukusenHaniSen || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    return;
  }
  TRenSunpoSenobj* e = Engine(box);
  if (box.FB_Switch != on1 || !e) return;
  MeasuringPick(box, *e);
  CommitFukusenHaniSen(box, true);
  box.PostPanelMessage(panel_note::kMirrorDone);
}

// A selected line is redrawn only where it shows: an end inside the visible box or a crossing
// of its border.
bool LineShows(const TcadBox& box, const Rdata& d) {
  return SegmentInRect(true, d.x1, d.y1, d.x2, d.y2, box.left_x, box.left_y, box.Right_x, box.Right_y);
}

}  // namespace

void CommitRenSunpoCyusin(TcadBox& box, bool skipDrawing) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || !In(box.FButonType, {dtRenSunpoCyusin, dtRenSunpoCyusin2, dtRenKetuMozi})) return;
  ConfirmElements(box, *e, e->Tan_Ren, true, !skipDrawing);
  box.FB_Switch = _off;
  box.P_Switch = false;
  box.MyRenSunpoSen.reset();
}

void CommitFukusenHaniSen(TcadBox& box, bool Tan_ren) {
  TRenSunpoSenobj* e = Engine(box);
  if (!e || box.FButonType != dtFukusenHaniSen) return;
  ConfirmElements(box, *e, Tan_ren, true);
  box.FB_Switch = _off;
  box.P_Switch = false;
  box.MyRenSunpoSen.reset();
  if (box.FRing_han == 1) box.Ringold = {-50000, -50000};
}

void FukusenHaniKakutei(TcadBox& box) {
  // A second press of the confirm cancels.
  if (Engine(box)) {
    box.MyRenSunpoSen.reset();
    return;
  }
  TRenSunpoSenobj& e = NewEngine(box);
  // The undo step opens with the first offset line committed, so that the step before stays
  // undoable when nothing is selected or the command is cancelled.
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  {
    ElementPainter painter(box);
    for (Rdata& d : store.Fdata) {
      if (d.flg != 1 || (d.ztyp != DrSen && d.ztyp != Dren) || LayerStateOf(store, d) != 2) continue;
      d.flg = 0;
      e.FukusenHaniAdd(0, 0, d);
      if (d.ztyp == Dren || LineShows(box, d)) painter.Own(d);
    }
  }
  box.FB_Switch = on1;
}

void RegisterConstructionCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  for (const char* name : {"dtRenSunpo_MouseDown", "dtRenSunpokaku_MouseDown", "dtRenSunpoKei_MouseDown"})
    t.RegisterPress(name, Down);
  for (const char* name : {"dtRenSunpo_MouseMove", "dtRenSunpokaku_MouseMove", "dtRenSunpoKei_MouseMove"})
    t.RegisterMove(name, EngineMove);
  for (const char* name : {"dtRenSunpo_MouseUp", "dtRenSunpokaku_MouseUp", "dtRenSunpoKei_MouseUp"})
    t.RegisterRelease(name, Up);
  t.RegisterPress("dtRenSunpoCyusin_MouseDown", CentreDown);
  t.RegisterMove("dtRenSunpoCyusin_MouseMove", CentreMove);
  t.RegisterRelease("dtRenSunpoCyusin_MouseUp", CentreUp);
  t.RegisterPress("dtRenSunpoCyusin2_MouseDown", LeaderDown);
  t.RegisterMove("dtRenSunpoCyusin2_MouseMove", LeaderMove);
  t.RegisterRelease("dtRenSunpoCyusin2_MouseUp", LeaderUp);
  t.RegisterPress("dtFukusenHaniSen_MouseDown", Down);
  t.RegisterMove("dtFukusenHaniSen_MouseMove", EngineMove);
  t.RegisterRelease("dtFukusenHaniSen_MouseUp", RangeOffsetUp);
  t.RegisterCancelStep("RenSunpo_Zikou", [](TcadBox& b) { RenSunpo_Zikou(b, false); });
  t.RegisterCancelStep("dtRenSunpo_Esc", dtRenSunpo_Esc);
  RegisterRedrawRows(box, {"dtRenSunpo", "dtRenSunpokaku", "dtRenSunpoKei", "dtRenSunpoCyusin", "dtRenSunpoCyusin2",
                           "dtRenKetuMozi", "dtFukusenHaniSen"},
                     {nullptr, RedrawRenSunpoPreview});
  box.handlers().RegisterOperation("RenSunpo_ZikouDraggu", [](TcadBox& b, bool flag) { RenSunpo_ZikouDraggu(b, flag); });
  box.handlers().RegisterOperation("RedrawRenSunpoPreview", [](TcadBox& b, bool) { RedrawRenSunpoPreview(b); });
  box.handlers().RegisterOperation("RenSunpo_Zikou", [](TcadBox& b, bool flag) { RenSunpo_Zikou(b, flag); });
  box.handlers().RegisterOperation("RenSunpo_Back", [](TcadBox& b, bool) { RenSunpo_Back(b); });
  box.handlers().RegisterOperation("FukusenHaniKakutei", [](TcadBox& b, bool) { FukusenHaniKakutei(b); });
}

}  // namespace kelvo
