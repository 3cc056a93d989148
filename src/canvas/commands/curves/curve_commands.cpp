// The continuous arcs and the free curve: points clicked or read, the chain or the control polygon
// shown in the highlight colour with a rubber band to the cursor, and one undo step on confirm.
#include "canvas/commands/curves/curve_commands.h"

#include "calc_objects/continuous/continuous_arcs.h"
#include "calc_objects/curves/free_curve.h"
#include "canvas/commands/curves/circle_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/polygon_range.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr double kSamePoint = 1e-4;

bool SamePoint(const Tpointdbl& a, const Tpointdbl& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

QString Prompt(const char* step, const QString& legend) { return QString::fromUtf8(step) + "    " + legend; }

// ---- dtkyokusen3ten ------------------------------------------------------------------------

TRenzokuKoobj* Chain(const TcadBox& box) {
  return box.FButonType == dtkyokusen3ten ? box.MyKakuSokutei.get<TRenzokuKoobj>() : nullptr;
}

CircleShape ShapeOf(const Rdata& a) { return {a.ex1, a.ey1, a.r, 1, a.kaisikaku, a.syurokaku, 0}; }

// A stored arc shown in the highlight colour.
void DrawChainArc(TcadBox& box, const Rdata& a) {
  if (!box.figures.Arcd2) return;
  const GdiPen saved = box.pen;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, box.drawSettings.FSentakucol2};
  box.figures.Arcd2(box, a.ex1, a.ey1, a.r, 1, a.kaisikaku, a.syurokaku, 0, 1);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// Stored arcs leave the screen by their area being drawn again from the drawing, where the repaint
// of the previews puts back what is left of the chain. An XOR over arcs drawn in copy mode would
// leave the pixel where two arcs meet (drawn once, erased twice) and cut the lines under them.
void EraseChainArcs(TcadBox& box, const std::vector<Rdata>& arcs) {
  if (arcs.empty()) return;
  double x1 = arcs[0].ex1, y1 = arcs[0].ey1, x2 = x1, y2 = y1;
  for (const Rdata& a : arcs) {
    x1 = std::min(x1, a.ex1 - a.r), y1 = std::min(y1, a.ey1 - a.r);
    x2 = std::max(x2, a.ex1 + a.r), y2 = std::max(y2, a.ey1 + a.r);
  }
  box.InvalidateWorldRect(x1, y1, x2, y2);
}

// The rubber band of the arc through Dstart and Kold to p: the last arc that existed when these
// give none.
void ShowArcBand(TcadBox& box, TRenzokuKoobj& chain, const Tpointdbl& p) {
  chain.Keisan(box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, p.x, p.y);
  const Rdata& a = chain.EnData;
  if (!(a.r > 0)) return;
  RkoteiSun& s = box.SunPo;
  s.Enc_za = {a.ex1, a.ey1};
  s.En_r = a.r;
  s.En_f_kaku = a.kaisikaku;
  s.En_e_kaku = a.syurokaku;
  ShowCirclePreviewXor(box, ShapeOf(a), 1, box.drawSettings.FSentakucol2 ^ box.drawSettings.Color);
}

// The press of both commands: S_button from the shift code, and a left press's free point (the
// offset added) into the field of the step. True for a right press, whose point is to be read.
bool PointPress(TcadBox& box, Sbuttontype state, TShiftState shift, double X, double Y, Tpointdbl& V) {
  if (box.FButonType != state) return false;
  MapButton(box, shift, ButtonMap::A);
  if (box.S_button != L && box.S_button != R) return false;
  V = OffsetVector(box);
  if (box.S_button == R) return true;
  const Tpointdbl P = Plus({X, Y}, V);
  if (box.FB_Switch == _off) box.Dstart = box.Kold = box.Dold = box.Sold = P;
  else if (box.FB_Switch == on1) box.Kold = P;
  else if (box.FB_Switch == on2) box.Dold = P;
  return false;
}

void ArcsDown(TcadBox& box, TShiftState shift, double X, double Y) {
  Tpointdbl V{};
  if (!PointPress(box, dtkyokusen3ten, shift, X, Y, V)) return;
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    box.ShowCanvasMessage(QStringLiteral("点無"), false);
    return;
  }
  const Tpointdbl Q{x, y};
  if (box.FB_Switch == _off) {
    box.Dstart = box.Kold = box.Dold = Plus(Q, V);
  } else if (box.FB_Switch == on1) {
    if (SamePoint(Q, box.Dstart)) {
      box.S_button = none;
      box.ShowCanvasMessage(QStringLiteral("同一点"), false);
      return;
    }
    box.Kold = Plus(Q, V);
  } else if (box.FB_Switch == on2) {
    if (SamePoint(Q, box.Dstart) || SamePoint(Q, box.Kold)) {
      box.S_button = none;
      box.ShowPopupHint(QStringLiteral("同一点"), false);
      return;
    }
    box.Dold = Plus(Q, V);
  }
  MarkHitPoint(box, 0, Q);
}

void ArcsMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtkyokusen3ten) return;
  if (GestureRuns(box, shift, X, Y)) {
    HideCirclePreview(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (box.FB_Switch == _off) {
    box.Msg(Prompt("開始点指示", ClickLegendShort()));
  } else if (box.FB_Switch == on1) {
    box.Msg(Prompt("通過点指示", ClickLegendShort()));
  } else if (box.FB_Switch == on2) {
    HideCirclePreview(box);
    if (TRenzokuKoobj* chain = box.MyKakuSokutei.get<TRenzokuKoobj>()) ShowArcBand(box, *chain, {X, Y});
    box.Msg(Prompt("終点指示（開始点）", ClickLegend()));
  }
}

void ArcsUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtkyokusen3ten || box.S_button == none) return;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    if (!box.MyKakuSokutei) box.MyKakuSokutei.emplace<TRenzokuKoobj>();
    return;
  }
  if (box.FB_Switch == on1) {
    box.FB_Switch = on2;
    box.P_Switch = true;
    return;
  }
  TRenzokuKoobj* chain = box.MyKakuSokutei.get<TRenzokuKoobj>();
  if (box.FB_Switch != on2 || !chain) return;
  HideCirclePreview(box);
  box.S_button = none;
  // Three points that give no circle add nothing: an arc kept from before would not meet the
  // clicks, and the next one would start off it. The end point is asked for again.
  if (!chain->Add(box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.Dold.x, box.Dold.y)) {
    box.Msg(QStringLiteral("3点を通る円弧がありません"));
    return;
  }
  const Rdata& a = chain->EnHozonData.back();
  box.SunPo.Enc_za = {a.ex1, a.ey1};
  box.SunPo.En_r = a.r;
  box.SunPo.En_f_kaku = a.kaisikaku;
  box.SunPo.En_e_kaku = a.syurokaku;
  DrawChainArc(box, a);
  box.PostPanelMessage(panel_note::kStepDone);
  box.FB_Switch = on1;
  box.Dstart = box.Dold;
}

void ArcsEsc(TcadBox& box) {
  TRenzokuKoobj* chain = Chain(box);
  if (!chain) return;
  const std::vector<Rdata> arcs = chain->EnHozonData;
  box.MyKakuSokutei.reset();
  EraseChainArcs(box, arcs);
}

// ---- dtSupuLine ----------------------------------------------------------------------------

Tpointdbl Vertex(const TSupuLineobj& s, int32_t i) {
  return {s.Sp_X[static_cast<size_t>(i)], s.Sp_Y[static_cast<size_t>(i)]};
}
Tpointdbl LastVertex(const TSupuLineobj& s) { return Vertex(s, s.kazu); }

void XorBand(TcadBox& box, const Tpointdbl& a, const Tpointdbl& b) {
  const GdiPen saved = box.pen;
  XorPen(box, box.drawSettings.FSentakucol2, 1);
  DrawSegment(box, a, b, 1);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void CopySegment(TcadBox& box, uint32_t colour, const Tpointdbl& a, const Tpointdbl& b) {
  const GdiPen saved = box.pen;
  CopyPen(box, colour, 1);
  DrawSegment(box, a, b, 1);
  box.pen = saved;
}

void CurveDown(TcadBox& box, TShiftState shift, double X, double Y) {
  Tpointdbl V{};
  const bool read = PointPress(box, dtSupuLine, shift, X, Y, V);
  if (box.FButonType != dtSupuLine || box.S_button != (read ? R : L)) return;
  if (!read) {
    box.Hit_Switch = true;
    return;
  }
  double x = X, y = Y;
  if (!ReadPoint(box, x, y)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl Q{x, y};
  const TSupuLineobj& curve = box.MySpline;
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = box.Kold = box.Sold = Plus(Q, V);
  } else {
    const bool second = box.FB_Switch == on1;
    if (second ? SamePoint(Q, box.Dstart) : curve.kazu > 0 && SamePoint(Q, LastVertex(curve))) {
      box.S_button = none;
      box.ShowCanvasMessage(QStringLiteral("同一点"), false);
      return;
    }
    (second ? box.Kold : box.Dold) = Plus(Q, V);
    box.Hit_Switch = true;
  }
  MarkHitPoint(box, 0, Q);
}

void CurveMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtSupuLine) return;
  const TSupuLineobj& curve = box.MySpline;
  const bool collecting = (box.FB_Switch == on1 || box.FB_Switch == on2) && curve.kazu > 0;
  if (GestureRuns(box, shift, X, Y)) {
    if (collecting && !box.P_Switch) XorBand(box, LastVertex(curve), box.Sold);
    box.S_button = none;
    box.P_Switch = true;
    box.Hit_Switch = false;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!collecting) {
    box.Msg(Prompt("開始点指示", ClickLegendShort()));
    return;
  }
  if (!box.P_Switch) XorBand(box, LastVertex(curve), box.Sold);
  box.Sold = {X, Y};
  XorBand(box, LastVertex(curve), box.Sold);
  box.P_Switch = false;
  box.Msg(Prompt("終点指示（開始点）", ClickLegend()));
}

void CurveUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtSupuLine || box.S_button == none) return;
  TSupuLineobj& curve = box.MySpline;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    curve.Cls();
    curve.Add(box.Dstart.x, box.Dstart.y);
    return;
  }
  if ((box.FB_Switch != on1 && box.FB_Switch != on2) || curve.kazu < 1) return;
  const bool second = box.FB_Switch == on1;
  const Tpointdbl N = second ? box.Kold : box.Dold;
  const Tpointdbl last = LastVertex(curve);
  // The band moves to the new point; the next mouse move takes it from there.
  if (!box.P_Switch) XorBand(box, last, box.Sold);
  XorBand(box, N, box.Sold);
  box.P_Switch = false;
  CopySegment(box, box.drawSettings.FSentakucol2, last, N);
  curve.Add(N.x, N.y);
  box.Hit_Switch = false;
  box.FB_Switch = on2;
  if (second) box.PostPanelMessage(panel_note::kStepDone);
}

// The curve-membership mark of the k-th committed line of n.
uint16_t CurveMark(size_t k, size_t n) { return k + 1 == n ? 192 : k == 0 ? 64 : 128; }

}  // namespace

void kyokusen3ten_Zikou(TcadBox& box) {
  TRenzokuKoobj* chain = Chain(box);
  if (!chain) return;
  HideCirclePreview(box);
  std::vector<Rdata> kept;
  const std::vector<Rdata> shown = chain->EnHozonData;
  for (const Rdata& a : shown) {
    if (a.r < 0.0001) continue;
    Rdata d{};
    d.ztyp = Dren;
    d.ex1 = a.ex1, d.ey1 = a.ey1, d.r = a.r;
    d.kaisikaku = a.kaisikaku, d.syurokaku = a.syurokaku;
    d.henpei = 1.0;
    d.typ = box.FPentyp, d.col = box.FPencol, d.lay = box.FWriteReiya_No();
    kept.push_back(d);
  }
  // Only what is kept is committed, so a confirm that adds nothing leaves the last step undoable.
  box.DrawStoredElements(box.AddElementList(kept, static_cast<int32_t>(kept.size()) - 1, nullptr, true, false),
                         box.drawSettings.FDi2D_han);
  box.RebuildDisplaySet();
  chain->Cls();
  EraseChainArcs(box, shown);
  box.FB_Switch = _off;
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void kyokusen3ten_Back(TcadBox& box) {
  TRenzokuKoobj* chain = Chain(box);
  if (!chain || chain->kazu < 1) return;
  if (chain->kazu == 1) box.PostPanelMessage(panel_note::kSequenceCommitted);
  // The band from the old start goes first: the area drawn again would cut it.
  HideCirclePreview(box);
  const Rdata last = chain->EnHozonData.back();
  box.Dstart = chain->PointData.back().RDstart;
  chain->Back();
  EraseChainArcs(box, {last});
}

void RedrawKyokusen3tenArcs(TcadBox& box) {
  const TRenzokuKoobj* chain = Chain(box);
  if (!chain) return;
  for (const Rdata& a : chain->EnHozonData) DrawChainArc(box, a);
}

void SupuLine_Zikou(TcadBox& box, bool Han) {
  if (box.FButonType != dtSupuLine) return;
  TSupuLineobj& curve = box.MySpline;
  curve.Keisan(box.SunPo.RenzokuSen, box.SunPo.SpBeze_type, 0, settings().drawing.Kumo_wariNo);
  // The control polygon is painted over, as the polygon range does, and the band with it.
  const uint32_t background = box.drawSettings.Color;
  for (int32_t i = 1; i < curve.kazu; ++i) CopySegment(box, background, Vertex(curve, i), Vertex(curve, i + 1));
  if (!Han && !box.P_Switch && curve.kazu > 0) CopySegment(box, background, LastVertex(curve), box.Sold);
  box.P_Switch = true;
  // Lines of no length and arcs of no radius are left out; the marks count the committed lines.
  std::vector<Rdata> kept;
  std::vector<size_t> lines;
  for (size_t j = 1; j < curve.SenHozonData.size(); ++j) {
    const Rdata& e = curve.SenHozonData[j];
    Rdata d{};
    d.ztyp = e.ztyp;
    d.typ = box.FPentyp, d.col = box.FPencol, d.lay = box.FWriteReiya_No();
    if (e.ztyp == DrSen) {
      if (PointDistance(e.x1, e.y1, e.x2, e.y2) < 0.00001) continue;
      d.x1 = e.x1, d.y1 = e.y1, d.x2 = e.x2, d.y2 = e.y2;
      lines.push_back(kept.size());
    } else if (e.ztyp == Dren) {
      if (e.r == 0) continue;
      d.ex1 = e.ex1, d.ey1 = e.ey1, d.r = e.r;
      d.kaisikaku = e.kaisikaku, d.syurokaku = e.syurokaku, d.katamuki = e.katamuki, d.henpei = e.henpei;
    } else {
      continue;
    }
    kept.push_back(d);
  }
  for (size_t k = 0; k < lines.size(); ++k) kept[lines[k]].sflg2 = CurveMark(k, lines.size());
  box.DrawStoredElements(box.AddElementList(kept, static_cast<int32_t>(kept.size()) - 1, nullptr, true, false),
                         box.drawSettings.FDi2D_han);
  box.RebuildDisplaySet();
  box.FB_Switch = _off;
  EmptyCollectedPoints(box);
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void FreeCurveBack(TcadBox& box) {
  TSupuLineobj& curve = box.MySpline;
  if (box.FButonType != dtSupuLine || curve.kazu < 2) return;
  const Tpointdbl last = LastVertex(curve), before = Vertex(curve, curve.kazu - 1);
  XorBand(box, before, last);
  if (!box.P_Switch) XorBand(box, last, box.Sold);
  XorBand(box, before, box.Sold);
  box.P_Switch = false;
  curve.Back();
  if (curve.kazu == 1) box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void RegisterCurveCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtkyokusen3ten_MouseDown", ArcsDown);
  t.RegisterMove("dtkyokusen3ten_MouseMove", ArcsMove);
  t.RegisterRelease("dtkyokusen3ten_MouseUp", ArcsUp);
  t.RegisterCancelStep("dtkyokusen3ten_Esc", ArcsEsc);
  t.RegisterPress("dtSupuLine_MouseDown", CurveDown);
  t.RegisterMove("dtSupuLine_MouseMove", CurveMove);
  t.RegisterRelease("dtSupuLine_MouseUp", CurveUp);
  box.handlers().RegisterRedraw("dtkyokusen3ten", {RedrawKyokusen3tenArcs, nullptr});
  box.handlers().RegisterOperation("kyokusen3ten_Zikou", [](TcadBox& b, bool) { kyokusen3ten_Zikou(b); });
  box.handlers().RegisterOperation("SupuLine_Zikou", [](TcadBox& b, bool flag) { SupuLine_Zikou(b, flag); });
}

}  // namespace kelvo
