// The middle cut (dtSennakanuki) and the cut at crossings (dtSenkotensetu): their handlers, the
// XOR square that follows the cursor, the choice of lines and arcs handed to the cut engine and
// the commit of its pieces as one undo step.
#include "canvas/commands/middle_cut_commands.h"

#include "calc_objects/middle_cut.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/entity_hit.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "snap/element_pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

QString MiddleCutPrompt() {
  return QStringLiteral("線指示　[左クリック-線クリック部分*線残し　右クリック-線クリック部分*線中抜き]");
}
QString CrossingPrompt() { return QStringLiteral("交点指示　[左クリック：右クリック]"); }

bool IsEditableLayer(const Tdrawinp& store, const Rdata& d) { return LayerStateOf(store, d) == 2; }

// The attribute rule of the erase panel's switch: 1 and 3 let elements of the cut line's type and
// colour pass through, 2 and 3 let only solid lines cut.
bool PassesAttributeRule(uint8_t rule, const Rdata& cut, const Rdata& d) {
  if ((rule == 1 || rule == 3) && d.typ == cut.typ && d.col == cut.col) return false;
  if ((rule == 2 || rule == 3) && d.typ != 1) return false;
  return true;
}

// ---- Middle cut handlers --------------------------------------------------------------------

void MiddleCutDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) box.S_button = none;
  if (box.S_button != L && box.S_button != R) return;
  box.FB_Switch = on1;
  box.Dstart = box.Dold = {X, Y};
}

void MiddleCutMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.FB_Switch = _off;
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) box.Msg(MiddleCutPrompt());
}

void MiddleCutUp(TcadBox& box, TShiftState, double, double) {
  if ((box.S_button != L && box.S_button != R) || box.FB_Switch != on1) return;
  MiddleCutCompute(box, box.DelsenNo, box.S_button == R ? 1 : 0, box.Dstart.x, box.Dstart.y);
  box.FB_Switch = _off;
}

// ---- Cut at crossings handlers ----------------------------------------------------------------

// Half side of the square that follows the cursor, in world units.
double SquareHalfSide(const TcadBox& box) { return box.Fbairitu < 1 ? 2.5 : 2.5 / box.Fbairitu; }

// Draws (or, drawn again, erases) the XOR square around p.
void XorSquare(TcadBox& box, const Tpointdbl& p) {
  const double c = SquareHalfSide(box);
  XorPen(box, box.drawSettings.FSentakucol, 1);
  const Tpointdbl a{p.x - c, p.y - c}, b{p.x + c, p.y - c}, d{p.x + c, p.y + c}, e{p.x - c, p.y + c};
  DrawSegment(box, a, b, 1);
  DrawSegment(box, b, d, 1);
  DrawSegment(box, d, e, 1);
  DrawSegment(box, e, a, 1);
  CopyPen(box, box.drawSettings.FSentakucol, 1);
}

// Takes the square off the screen when it is there.
void HideSquare(TcadBox& box) {
  if (!box.P_Switch) XorSquare(box, box.Dstart);
  box.P_Switch = true;
}

void CrossingDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) box.S_button = none;
  if (box.FB_Switch != _off || (box.S_button != L && box.S_button != R)) return;
  // The square is centred on Dstart, which now becomes the press point: take it off first.
  HideSquare(box);
  box.Dstart = box.Dold = {X, Y};
}

void CrossingMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    HideSquare(box);
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift) || box.S_Switch) return;
  box.Msg(CrossingPrompt());
  HideSquare(box);
  box.Dstart = {X, Y};
  XorSquare(box, box.Dstart);
  box.P_Switch = false;
}

void CrossingUp(TcadBox& box, TShiftState, double, double) {
  if ((box.S_button != L && box.S_button != R) || box.FB_Switch != _off) return;
  box.S_button = none;
  CutLinesAtCrossing(box, box.Dstart.x, box.Dstart.y);
}

}  // namespace

// ---- Operations -------------------------------------------------------------------------------

void MarkLinesNearPoint(TcadBox& box, bool Partial, double X1, double Y1, double X2, double Y2) {
  Tdrawinp& store = box.MyDraw1();
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  const bool oblique = f.test(SakNanameSen);
  const bool lines = f.test(SakSen) && !oblique;
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (!IsEditableLayer(store, d)) continue;
    d.flg = 0;
    if (d.ztyp != DrSen) continue;
    d.sflg10 = 0;
    d.sflg11 = 0;
    const bool touches = SegmentInRect(Partial, d.x1, d.y1, d.x2, d.y2, X1, Y1, X2, Y2) ||
                         SegmentInRect(Partial, d.x2, d.y2, d.x1, d.y1, X1, Y1, X2, Y2);
    if (!touches || !PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
    // Oblique lines only: those within 10 degrees of an axis stay out, exactly 10 takes part.
    const bool take = oblique ? IsObliqueLine(d) : lines;
    if (take) d.flg = 1;
  }
}

bool ArcMayShowInView(const TcadBox& box, const Rdata& e) {
  // The same test the range commands use for arcs too small to redraw: does it lie in the view.
  return SkipSmallArcRedraw(e, box.left_x, box.left_y, box.Right_x, box.Right_y);
}

bool MiddleCutCompute(TcadBox& box, int32_t& Index, uint8_t Kind, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    if (d.ztyp == DrSen && IsEditableLayer(store, d) && LineNearPoint(d, X, Y, a)) hit.Add(d, i);
  });
  hit.Senkeisancalc();
  const int32_t found = hit.FHitaru ? hit.FHitpointKeka : -1;
  if (found < 0 || static_cast<size_t>(found) >= store.Fdata.size() ||
      store.Fdata[static_cast<size_t>(found)].ztyp != DrSen) {
    Index = -1;
    return false;
  }
  Index = found;
  const Rdata cut = store.Fdata[static_cast<size_t>(found)];
  TSennakanukiobj engine(X, Y, cut, Kind);
  if (!engine.Hantei()) return false;

  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  const uint8_t rule = box.drawSettings.FNakaZokuMusi;
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    if (i == found || !IsEditableLayer(store, d)) return;
    if (d.ztyp != DrSen && d.ztyp != Dren) return;
    if (!f.test(d.ztyp == DrSen ? SakSen : SakEn)) return;
    if (!PassesAttributeRule(rule, cut, d) || !PassesSelectFilter(box.SunPo, d.col, d.typ)) return;
    if (d.ztyp == Dren && !ArcMayShowInView(box, d)) return;
    engine.Add(d);
  });
  engine.KeiSan();
  const std::vector<Rdata>& pieces = engine.NSenData();
  // A click that leaves the line exactly as it is changes nothing, and keeps the undo step.
  if (pieces.size() == 1 && pieces[0].x1 == cut.x1 && pieces[0].y1 == cut.y1 && pieces[0].x2 == cut.x2 &&
      pieces[0].y2 == cut.y2)
    return false;

  store.Dcls();
  store.data_del(found);
  for (const Rdata& p : pieces) store.cdata_add(p, 0);
  box.Drawit(false, false);  // rebuilds the display set and shows the pieces without the line
  return true;
}

void CutLinesAtCrossing(TcadBox& box, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  const double a = PickAperture(box);
  MarkLinesNearPoint(box, true, X - a, Y - a, X + a, Y + a);
  TSennakanukiobj engine(X, Y, Rdata{}, 3);
  engine.KoHani_a = a;
  std::vector<int32_t> offered;
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    if (d.flg != 1 || d.ztyp != DrSen) return;
    // A display set listing an element twice still offers it once.
    if (std::find(offered.begin(), offered.end(), i) != offered.end()) return;
    engine.KoAdd(d);
    offered.push_back(i);
  });
  engine.kosetuKeiSan();
  std::vector<Rdata> pieces = engine.NSenData();
  const bool cutSome = std::any_of(pieces.begin(), pieces.end(), [](const Rdata& d) { return d.flg == 2; });
  if (!cutSome) {
    // Nothing was cut: the lines stay where they are, unmarked, and the undo step is kept.
    for (int32_t i : offered) store.Fdata[static_cast<size_t>(i)].flg = 0;
    box.Drawit(false, false);
    return;
  }
  // Exactly the offered lines give way to their pieces; the highest index goes first, because a
  // deletion moves the last element into the freed slot.
  std::sort(offered.begin(), offered.end(), std::greater<>());
  store.Dcls();
  for (int32_t i : offered) store.data_del(i);
  for (Rdata& p : pieces) {
    Rdata added = p;
    added.flg = 0;
    store.cdata_add(added, 0);
  }
  box.Drawit(false, false);
  ElementPainter paint(box);
  for (const Rdata& p : pieces)
    if (p.flg == 2) paint.Selected(p);
}

void RegisterMiddleCutCommands(HandlerTable& t) {
  t.RegisterPress("dtSennakanuki_MouseDown", MiddleCutDown);
  t.RegisterMove("dtSennakanuki_MouseMove", MiddleCutMove);
  t.RegisterRelease("dtSennakanuki_MouseUp", MiddleCutUp);
  t.RegisterGestureOffer("dtSennakanuki", RightPickGestureOffer);
  t.RegisterPress("dtSenkotensetu_MouseDown", CrossingDown);
  t.RegisterMove("dtSenkotensetu_MouseMove", CrossingMove);
  t.RegisterRelease("dtSenkotensetu_MouseUp", CrossingUp);
  t.RegisterCancelStep("dtSenkotensetu_Esc", [](TcadBox& box) { HideSquare(box); });
}

}  // namespace kelvo
