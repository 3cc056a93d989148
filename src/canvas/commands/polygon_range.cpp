// The polygon range: its vertex clicks and rubber lines, the inside test of a segment against the
// clicked polygon, the select and deselect passes and the erase of the polygon on the screen.
#include "canvas/commands/polygon_range.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/curves/curve_commands.h"
#include "canvas/selection/point_selection.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kelvo {
namespace {

constexpr double kRay = 500000.0;        // length of the inside-test rays

const QString& PolygonPrompt() {
  static const QString s = QStringLiteral(
      "範囲左ｸﾘｯｸ指示　範囲確定は3点目以降で右ｸﾘｯｸ[2点目指示の時に右ｸﾘｯｸで範囲ｷｬﾝｾﾙ　/個別選択 右ｸﾘｯｸで選択・解除]");
  return s;
}

TpointDblDbl Dot(double x, double y) { return {x, y, x, y}; }

// The square around a circle's centre with the radius as half side, as its diagonal.
TpointDblDbl SquareDiagonal(const Rdata& d) { return {d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r}; }

// The chord of an arc between its start and end angles (turned by the tilt) on the circle of
// its radius; the flattening is not applied.
TpointDblDbl CircleChord(const Rdata& d) {
  const double a = (d.kaisikaku + d.katamuki) * kPi / 180, b = (d.syurokaku + d.katamuki) * kPi / 180;
  return {d.ex1 + d.r * std::cos(a), d.ey1 + d.r * std::sin(a), d.ex1 + d.r * std::cos(b),
          d.ey1 + d.r * std::sin(b)};
}

bool InTiltWindow(double t) { return (t >= 80 && t <= 100) || (t >= 260 && t <= 280); }

bool InPolygon(const TRRdata& edges, int32_t last, bool partial, const TpointDblDbl& s) {
  return SegmentInPolygon(edges, last, partial, s.x1, s.y1, s.x2, s.y2);
}

bool Inside(const TcadBox& box, const PolygonTestSegments& s, bool partial) {
  const TSupuLineobj& poly = box.MySpline;
  // Lines, texts, points and whole circles give one segment twice: test it once.
  return s.any && (InPolygon(poly.SenHozonData, poly.kazu, partial, s.first) ||
                   (!(s.second == s.first) && InPolygon(poly.SenHozonData, poly.kazu, partial, s.second)));
}

// The polygon's sides are built and it has at least one.
bool PolygonReady(const TcadBox& box) {
  const TSupuLineobj& poly = box.MySpline;
  return poly.kazu >= 1 && poly.SenHozonData.size() > static_cast<size_t>(poly.kazu);
}

// The candidates of the polygon's bounding box, as store indices in the order of the query.
std::vector<int32_t> Candidates(TcadBox& box) {
  const TSupuLineobj& poly = box.MySpline;
  const PolygonBounds b = PolygonRangeBounds(poly.SenHozonData, poly.kazu);
  Tdrawinp& store = box.MyDraw1();
  store.sakugaahan_hani(b.minx, b.miny, b.maxx, b.maxy, box.Fbairitu, false);
  std::vector<int32_t> out;
  out.reserve(store.FSakugaDatah.size());
  for (const Rsakuga& r : store.FSakugaDatah)
    if (r.DataBan >= 0 && static_cast<size_t>(r.DataBan) < store.Fdata.size()) out.push_back(r.DataBan);
  return out;
}

bool TextAdmitted(const TcadBox& box, const Tdrawinp& store, const Rdata& d) {
  return box.SunPo.SyoukyoTyp.test(SakMozi) && PassesTextStyleFilter(box.SunPo, d.no) &&
         PassesTextNameFilter(box.SunPo, store.FStrList.value(d.s));
}

bool SelectAdmits(const TcadBox& box, const Tdrawinp& store, const Rdata& d) {
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  switch (d.ztyp) {
    case DrSen:
      if (f.test(SakNanameSen)) return PassesSelectFilter(box.SunPo, d.col, d.typ) && IsObliqueLine(d);
      return f.test(SakSen) && PassesSelectFilter(box.SunPo, d.col, d.typ);
    case DrTen: return f.test(SakTen) && PassesPointColorFilter(box.SunPo, d.col);
    case DrMozi: return TextAdmitted(box, store, d);
    case Dren: return f.test(SakEn) && PassesSelectFilter(box.SunPo, d.col, d.typ);
    default: return false;
  }
}

bool DeselectAdmits(const TcadBox& box, const Tdrawinp& store, const Rdata& d) {
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  switch (d.ztyp) {
    case DrSen: return f.test(SakSen) && PassesSelectFilter(box.SunPo, d.col, d.typ);
    case DrTen: return f.test(SakTen);
    case DrMozi: return TextAdmitted(box, store, d);
    case Dren: return f.test(SakEn) && PassesSelectFilter(box.SunPo, d.col, d.typ);
    default: return false;
  }
}

TextOp HighlightTextOp(const TcadBox& box) {
  return box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi;
}

Tpointdbl Vertex(const TSupuLineobj& poly, int32_t i) {
  return {poly.Sp_X[static_cast<size_t>(i)], poly.Sp_Y[static_cast<size_t>(i)]};
}

// The rubber lines to `to` in XOR: from the last vertex and, with two or more vertices, from
// vertex 1. Drawing them a second time with the same point takes them away.
void RubberLines(TcadBox& box, const Tpointdbl& to) {
  const TSupuLineobj& poly = box.MySpline;
  if (poly.kazu < 1) return;
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol2, 1);
  DrawSegment(box, Vertex(poly, poly.kazu), to, 1);
  if (poly.kazu >= 2) DrawSegment(box, Vertex(poly, 1), to, 1);
  box.pen = saved;
}

void ClosePolygon(TcadBox& box) {
  if (!box.Ring_NaiGai) {
    if (box.aids.DrawRingCursor) box.aids.DrawRingCursor(box);
    box.Ring_Switch = true;
  }
  box.MySpline.TakakuKeisan();
  const bool partial = box.T_button == SL || box.Fbubunhan;
  if (box.FpgHani_Han) PolygonRangeDeselect(box, partial);
  else PolygonRangeSelect(box, partial);
  PolygonRangeErase(box);
}

bool InPolygonState(const TcadBox& box) { return StateIn(box.FButonType, {dtHanipg, dtHanipgc, dthanipgm}); }

// One side in XOR in the selection colour: drawn again, it goes.
void XorSide(TcadBox& box, const Tpointdbl& a, const Tpointdbl& b) {
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol2, 1);
  DrawSegment(box, a, b, 1);
  box.pen = saved;
}

// The cancel of a half-drawn polygon: the point list emptied and the area of its sides and rubber
// lines drawn again from the drawing. Only in the polygon states and the curve states that share
// the step (the free curve and the deformable figure collect their points in the same list).
void PolygonEscape(TcadBox& box) {
  const bool curve = box.FButonType == dtSupuLine || box.FButonType == dthenkeizukei;
  if (!InPolygonState(box) && !curve) return;
  if (box.MySpline.kazu < 1) return;
  EmptyCollectedPoints(box);
}

void OnPress(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::C)) box.S_button = none;
  switch (box.FB_Switch) {
    case _off:
      box.Dstart = box.Dold = box.Kold = box.Sold = {x, y};
      box.T_button = box.S_button;
      break;
    case on1: box.Kold = {x, y}; break;
    case on2: box.Dold = {x, y}; break;
    default: break;
  }
}

void OnMove(TcadBox& box, TShiftState shift, double x, double y) {
  const bool drawing = box.FB_Switch == on1 || box.FB_Switch == on2;
  if (GestureRuns(box, shift, x, y)) {
    // Both rubber lines go, as a move would take them: the closing line left behind would
    // otherwise stay on the screen once the next move draws from the new point.
    if (drawing && !box.P_Switch) RubberLines(box, box.Sold);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (drawing) {
    if (!box.P_Switch) RubberLines(box, box.Sold);
    box.Sold = {x, y};
    RubberLines(box, box.Sold);
    box.P_Switch = false;
  }
  box.Msg(PolygonPrompt());
}

void OnRelease(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none) return;
  TSupuLineobj& poly = box.MySpline;
  switch (box.FB_Switch) {
    case _off:
      if (b == R || b == SR) {
        if (ToggleSelectAtPoint(box, box.DelsenNo, b == R, box.Dstart.x, box.Dstart.y))
          box.PostPanelMessage(panel_note::kStepToTakeBack);
        return;
      }
      box.FB_Switch = on1;
      poly.Cls();
      poly.Add(box.Dstart.x, box.Dstart.y);
      return;
    case on1: {
      box.FpgHani_Han = b != L;
      box.FB_Switch = on2;
      poly.Add(box.Kold.x, box.Kold.y);
      XorSide(box, Vertex(poly, 1), box.Kold);
      box.PostPanelMessage(panel_note::kStepToTakeBack);
      return;
    }
    case on2:
      poly.Add(box.Dold.x, box.Dold.y);
      if (b != R) return;
      ClosePolygon(box);
      box.FB_Switch = _off;
      box.PostPanelMessage(panel_note::kRangeChanged);
      return;
    default: return;
  }
}

}  // namespace

PolygonBounds PolygonRangeBounds(const TRRdata& edges, int32_t last) {
  PolygonBounds b;
  const int32_t n = std::min<int32_t>(last, static_cast<int32_t>(edges.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const Rdata& e = edges[static_cast<size_t>(i)];
    if (i == 1) b = {std::min(e.x1, e.x2), std::min(e.y1, e.y2), std::max(e.x1, e.x2), std::max(e.y1, e.y2)};
    b.minx = std::min({b.minx, e.x1, e.x2});
    b.miny = std::min({b.miny, e.y1, e.y2});
    b.maxx = std::max({b.maxx, e.x1, e.x2});
    b.maxy = std::max({b.maxy, e.y1, e.y2});
  }
  return b;
}

bool SegmentInPolygon(const TRRdata& edges, int32_t last, bool partial, double x1, double y1, double x2,
                      double y2) {
  const int32_t n = std::min<int32_t>(last, static_cast<int32_t>(edges.size()) - 1);
  int32_t k = 0, j = 0, c = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const Rdata& e = edges[static_cast<size_t>(i)];
    if (e.ztyp != DrSen) continue;
    if (SegmentsCross(x1, y1, x1 + kRay, y1, e.x1, e.y1, e.x2, e.y2)) ++k;
    if (SegmentsCross(x2, y2, x2 + kRay, y2, e.x1, e.y1, e.x2, e.y2)) ++j;
    if (SegmentsCross(x1, y1, x2, y2, e.x1, e.y1, e.x2, e.y2)) ++c;
  }
  const bool endsInside = k % 2 == 1 && j % 2 == 1;
  return partial ? (c > 0 || endsInside) : endsInside;
}

PolygonTestSegments PolygonSelectSegments(const Rdata& d, bool partial) {
  switch (d.ztyp) {
    case DrSen: case DrBox: return {{d.x1, d.y1, d.x2, d.y2}, {d.x1, d.y1, d.x2, d.y2}, true};
    case DrMozi: return {{d.mx1, d.my1, d.mx2, d.my2}, {d.mx1, d.my1, d.mx2, d.my2}, true};
    case DrTen: return {Dot(d.tx1, d.ty1), Dot(d.tx1, d.ty1), true};
    case Dren: break;
    default: return {};
  }
  const double span = std::fabs(d.kaisikaku - d.syurokaku);
  PolygonTestSegments s;
  s.any = true;
  s.first = span <= 1e-5 || !partial ? SquareDiagonal(d) : Dot(-10000, -10000);
  if (span > 0.001) {
    s.second = CircleChord(d);
  } else if (d.henpei == 1) {
    s.second = SquareDiagonal(d);
  } else if (InTiltWindow(d.katamuki)) {
    s.second = {d.ex1 - d.r * d.henpei, d.ey1 - d.r, d.ex1 + d.r * d.henpei, d.ey1 + d.r};
  } else {
    s.second = {d.ex1 - d.r, d.ey1 - d.r * d.henpei, d.ex1 + d.r, d.ey1 + d.r * d.henpei};
  }
  return s;
}

PolygonTestSegments PolygonDeselectSegments(const Rdata& d) {
  switch (d.ztyp) {
    case DrTen: return {Dot(d.tx1, d.ty1), Dot(d.tx1, d.ty1), true};
    case Dren: {
      const bool arc = std::fabs(d.kaisikaku - d.syurokaku) > 0.001;
      return {SquareDiagonal(d), arc ? CircleChord(d) : SquareDiagonal(d), true};
    }
    default: return {{d.x1, d.y1, d.x2, d.y2}, {d.x1, d.y1, d.x2, d.y2}, true};
  }
}

void PolygonRangeSelect(TcadBox& box, bool partial) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty() || !PolygonReady(box)) return;
  // A pass that selects nothing leaves the highlight flag as it was: earlier selections are
  // still shown and must stay reachable by the confirm gestures and the cancel.
  const bool highlighted = box.FHaniAka_Cyu;
  bool selected = false;
  ElementPainter paint(box);
  for (int32_t i : Candidates(box)) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    if (d.ztyp == DrSen || d.ztyp == DrBox) d.sflg10 = 0, d.sflg11 = 0;
    if (!Inside(box, PolygonSelectSegments(d, partial), partial)) continue;
    if (LayerStateOf(store, d) != 2) continue;
    if (SelectAdmits(box, store, d)) {
      d.flg = 1;
      selected = true;
      paint.Selected(d, HighlightTextOp(box));
    }
    box.FHaniAka_Cyu = highlighted || selected;
  }
}

void PolygonRangeDeselect(TcadBox& box, bool partial) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty() || !PolygonReady(box)) return;
  ElementPainter paint(box);
  for (int32_t i : Candidates(box)) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    if (d.flg == 0 || LayerStateOf(store, d) != 2) continue;
    if (!Inside(box, PolygonDeselectSegments(d), partial)) continue;
    if (!DeselectAdmits(box, store, d)) continue;
    d.flg = 0;
    if (d.ztyp == DrSen) d.Pflg = 0;
    paint.Own(d, HighlightTextOp(box));
  }
}

namespace {

// Empties the point list and draws the box of its points and of `also` again from the drawing.
void RepaintCollectedPoints(TcadBox& box, std::initializer_list<Tpointdbl> also) {
  TSupuLineobj& poly = box.MySpline;
  double x1 = also.begin()->x, y1 = also.begin()->y, x2 = x1, y2 = y1;
  const auto take = [&](const Tpointdbl& v) {
    x1 = std::min(x1, v.x), y1 = std::min(y1, v.y);
    x2 = std::max(x2, v.x), y2 = std::max(y2, v.y);
  };
  for (const Tpointdbl& v : also) take(v);
  for (int32_t i = 1; i <= poly.kazu; ++i) take(Vertex(poly, i));
  poly.Cls();
  box.InvalidateWorldRect(x1, y1, x2, y2);
}

}  // namespace

void PolygonRangeErase(TcadBox& box) {
  // The sides and the rubber lines to Sold go by a repaint of the polygon's box: painted over in
  // the background colour they would cut every element they cross until the next redraw.
  box.FB_Switch = _off;
  if (box.MySpline.kazu < 1) {
    box.MySpline.Cls();
    return;
  }
  RepaintCollectedPoints(box, {box.Sold});
}

void EmptyCollectedPoints(TcadBox& box) { RepaintCollectedPoints(box, {box.Dstart, box.Sold}); }

void SupuLine_Back(TcadBox& box) {
  if (box.FButonType == dtSupuLine) {
    FreeCurveBack(box);
    return;
  }
  if (!InPolygonState(box)) return;
  TSupuLineobj& poly = box.MySpline;
  if (poly.kazu < 1 || box.FB_Switch == _off) return;
  // The rubber lines are on the screen unless a gesture took them away.
  if (!box.P_Switch) RubberLines(box, box.Sold);
  if (poly.kazu >= 2) {
    // The side into the last vertex was left on the screen by the rubber line it was: XOR again.
    XorSide(box, Vertex(poly, poly.kazu - 1), Vertex(poly, poly.kazu));
  }
  poly.Back();
  if (poly.kazu < 1) {
    box.FB_Switch = _off;
  } else {
    box.FB_Switch = poly.kazu == 1 ? on1 : on2;
    if (!box.P_Switch) RubberLines(box, box.Sold);
  }
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void RegisterPolygonRange(HandlerTable& table) {
  table.RegisterPress("dtHanipg_MouseDown", OnPress);
  table.RegisterMove("dtHanipg_MouseMove", OnMove);
  table.RegisterRelease("dtHanipg_MouseUp", OnRelease);
  table.RegisterCancelStep("dtSupuLine_Esc", PolygonEscape);
}

}  // namespace kelvo
