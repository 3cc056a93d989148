// The double line by two points with its band, the figures placed on selected lines and the
// selected lines turned into double lines.
#include "canvas/commands/double_line_commands.h"

#include "calc_objects/point_range.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/range_selection.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "snap/snap.h"

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// ---- dtwsen -------------------------------------------------------------------------------------

// The end point held to the direction constraint about the reference angle.
Tpointdbl ConstrainedEnd(TcadBox& box, const Tpointdbl& p) {
  const double a = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
  return ConstrainDirection(box.SunPo.kaku15_han, box.Dstart.x, box.Dstart.y, p.x, p.y, a);
}

bool NearStart(const TcadBox& box, const Tpointdbl& p) {
  return std::fabs(p.x - box.Dstart.x) < 1e-4 && std::fabs(p.y - box.Dstart.y) < 1e-4;
}

// What the band on the screen was drawn with, so that its erase draws the same figure again.
struct DoubleBand {
  uint32_t colour = 0;
  uint8_t type = 1;
};

void DrawPair(TcadBox& box, uint8_t type) {
  DrawSegment(box, {box.Wsen_left.x1, box.Wsen_left.y1}, {box.Wsen_left.x2, box.Wsen_left.y2}, type);
  DrawSegment(box, {box.Wsen_right.x1, box.Wsen_right.y1}, {box.Wsen_right.x2, box.Wsen_right.y2}, type);
}

// Draws the band of Wsen_left and Wsen_right in XOR: a new one in the range-selection colour
// (line type 1), or the one on the screen again (its erase).
void Band(TcadBox& box, bool erase) {
  DoubleBand& r = box.InFlightRecord<DoubleBand>();
  if (!erase) r = DoubleBand{box.drawSettings.FSentakucol, 1};
  XorPen(box, r.colour, 1);
  DrawPair(box, r.type);
  box.pen.mode = PenMode::Copy;
}

void EraseBand(TcadBox& box) {
  if (!box.P_Switch) Band(box, true);
  box.P_Switch = true;
}

void DoubleDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl o = OffsetVector(box);
  Tpointdbl p{X, Y};
  if (box.S_button == R) {
    if (!SenTanZa(box.Snap(), p.x, p.y, 1, false)) {
      box.S_button = none;
      return;
    }
    if (box.S_Switch && NearStart(box, p)) {
      box.Msg(QStringLiteral("1点目と同一です"));
      box.S_button = none;
      return;
    }
  } else if (box.S_button != L) {
    return;
  }
  const Tpointdbl q{p.x + o.x, p.y + o.y};
  if (!box.S_Switch) box.Dstart = box.Dold = box.Kold = q;
  else box.Dold = box.Kold = ConstrainedEnd(box, q);
  if (box.S_button == R) {
    box.Msg(QStringLiteral("点ヒット"));
    box.MarkHitPoint(0, p.x, p.y);
  }
}

void DoubleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    if (box.S_Switch) EraseBand(box);
    box.P_Switch = true;
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(QStringLiteral("開始点指示    ") + ClickLegendShort());
    return;
  }
  box.Msg(QStringLiteral("終点点指示    ") + ClickLegendShort());
  EraseBand(box);
  box.Dold = ConstrainedEnd(box, {X, Y});
  ComputeDoubleLine(box, box.Dstart, box.Dold);
  Band(box, false);
  box.P_Switch = false;
}

// The finished double line is stored in the current pen, both lines one undo step, and drawn as
// stored; an end on the start (no segment) stores and draws nothing.
void DoubleUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    box.PostPanelMessage(panel_note::kDoubleLineStarted);
    return;
  }
  EraseBand(box);
  ComputeDoubleLine(box, box.Dstart, box.Kold);
  if (!NearStart(box, box.Kold)) {
    const TpointDblDbl& a = box.Wsen_left;
    const TpointDblDbl& b = box.Wsen_right;
    CommitElements(box, {PenLine(a.x1, a.y1, a.x2, a.y2), PenLine(b.x1, b.y1, b.x2, b.y2)});
  }
  box.P_Switch = true;
  box.S_Switch = false;
}

// ---- The operations on the selection ---------------------------------------------------------

// The selected elements of editable layers of the given kinds, in the order of the element list.
template <class Take>
void EachSelected(TcadBox& box, std::initializer_list<ZuDrawType> kinds, Take take) {
  const Tdrawinp& store = box.MyDraw1();
  for (const Rdata& d : store.Fdata) {
    if (d.flg != 1 || LayerStateOf(store, d) != 2) continue;
    for (const ZuDrawType k : kinds)
      if (d.ztyp == k) take(d);
  }
}

// The stock figure placed at the computed points: read once from the clipboard stock.
struct StockPlacing {
  enum class State { Unread, Ready, Empty, TooLarge } state = State::Unread;
  bool placed = false;
};

void ReadStockFigure(TcadBox& box, StockPlacing& s) {
  Clip_Get(box, 1.0, 0);
  RkoteiSun& p = box.SunPo;
  p.b_x = p.b_y = 1;
  p.H_kakudo = 0;
  p.HeikoEncyoku = 0;
  const size_t n = box.MyDraw1().FCopydata.size();
  s.state = n == 0 ? StockPlacing::State::Empty
            : n >= kStockFigureLimit ? StockPlacing::State::TooLarge
                                     : StockPlacing::State::Ready;
}

}  // namespace

void ComputeDoubleLine(TcadBox& box, const Tpointdbl& S, const Tpointdbl& E) {
  const double dx = E.x - S.x, dy = E.y - S.y;
  if (dx == 0 && dy == 0) return;
  if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4) {
    box.Wsen_left = box.Wsen_right = TpointDblDbl{S.x, S.y, E.x, E.y};
    return;
  }
  const double L = std::hypot(dx, dy);
  const double w1 = box.RealToPaperLength(false, box.SunPo.Wsen_Kan1) / L;
  const double w2 = box.RealToPaperLength(false, box.SunPo.Wsen_kan2) / L;
  box.Wsen_left = TpointDblDbl{S.x + w1 * dy, S.y - w1 * dx, E.x + w1 * dy, E.y - w1 * dx};
  box.Wsen_right = TpointDblDbl{S.x - w2 * dy, S.y + w2 * dx, E.x - w2 * dy, E.y + w2 * dx};
}

void DrawSineBand(TcadBox& box) {
  // The wave line's guides are drawn in the current pen.
  const GdiPen saved = box.pen;
  XorPen(box, PenColour(box, box.FPencol), 1);
  DrawPair(box, box.FPentyp);
  box.pen = saved;
}

void dtwsen_Esc(TcadBox& box) {
  if (!box.S_Switch) return;
  box.S_Switch = false;
  box.S_button = none;
  if (!box.P_Switch) {
    if (box.FButonType == dtsinko) {
      DrawSineBand(box);
    } else {
      Band(box, true);
    }
    box.P_Switch = true;
  }
  box.pen.mode = PenMode::Copy;
}

void Tenhaniziko(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  TTenHaniobj points;
  EachSelected(box, {DrSen, Dren, DrTen}, [&](const Rdata& d) { points.Add(d); });
  points.KeiSan(PointRangeSettings::Of(settings()));
  // The undo step opens at the first element added, so that nothing to add leaves the last
  // step undoable. Points and arcs gather into a list, committed before each stock figure is
  // placed, so that the store keeps the order of the results.
  bool opened = false;
  std::vector<Rdata> figure;
  const auto flush = [&] {
    if (!CommitElements(box, figure, opened).empty()) opened = true;
    figure.clear();
  };
  StockPlacing stock;
  const uint8_t mode = points.Ten_en();
  for (const Rdata& r : points.TenData()) {
    if (r.ztyp == DrTen && mode == 0) {
      Rdata p = ElementHead(DrTen, 1, box.FPencol, 0, r.lay);
      p.tx1 = r.tx1, p.ty1 = r.ty1;
      figure.push_back(p);
    } else if (r.ztyp == DrTen && mode == 2) {
      flush();
      if (stock.state == StockPlacing::State::Unread) ReadStockFigure(box, stock);
      if (stock.state != StockPlacing::State::Ready) break;
      const double turn = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
      store.Copy_Mainadd(r.tx1 - box.Dstart.x, r.ty1 - box.Dstart.y, box.SunPo.HeikoEncyoku, r.tx1, r.ty1, turn,
                         box.SunPo.Zikukaku, 1, 1, box.SunPo.KakikomiLay, box.FWriteGrupe_No(), box.FWriteReiya_No(),
                         true, 0, !opened, false);
      opened = stock.placed = true;
    } else if (r.ztyp == Dren) {
      Rdata c = PenArc(r.ex1, r.ey1, r.r, r.henpei, r.kaisikaku, r.syurokaku, r.katamuki);
      c.typ = r.typ, c.col = r.col, c.lay = r.lay;
      figure.push_back(c);
    }
  }
  flush();
  if (stock.placed) {
    store.CopyData_cls();
    box.Paint_original(false);
  } else if (stock.state == StockPlacing::State::TooLarge) {
    store.CopyData_cls();
    dialogs().message(QStringLiteral("ｽﾄｯｸﾃﾞｰﾀｰ数が200以上有ると実行できません!"), MsgKind::Warning, MsgButtons::Ok);
  } else {
    box.RebuildDisplaySet();
  }
}

void Wsenziko(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (!store.Fdata.empty()) {
    TTenHaniobj lines;
    lines.setScale(WriteScale(box));
    EachSelected(box, {DrSen}, [&](const Rdata& d) { lines.Add(d); });
    lines.KeiSan2(DoubleLineSettings::Of(settings()));
    std::vector<Rdata> figure;
    for (const Rdata& r : lines.TenData())
      if (r.ztyp == DrSen) figure.push_back(PenLine(r.x1, r.y1, r.x2, r.y2));
    CommitElements(box, figure);
    box.RebuildDisplaySet();
  }
  box.All_Esc(false);
}

void RegisterDoubleLineCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtwsen_MouseDown", DoubleDown);
  t.RegisterMove("dtwsen_MouseMove", DoubleMove);
  t.RegisterRelease("dtwsen_MouseUp", DoubleUp);
  t.RegisterCancelStep("dtwsen_Esc", dtwsen_Esc);
  box.handlers().RegisterOperation("Tenhaniziko", [](TcadBox& b, bool) { Tenhaniziko(b); });
  box.handlers().RegisterOperation("Wsenziko", [](TcadBox& b, bool) { Wsenziko(b); });
}

}  // namespace kelvo
