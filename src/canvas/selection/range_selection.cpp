// Range selection, deselection, select outside and select all, and the operations that end or
// narrow a selection.
#include "canvas/selection/range_selection.h"

#include "canvas/selection/previous_range.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/arc_ellipse.h"

#include <cmath>

namespace kelvo {

// Sets and clears the selection mark flg of elements and redraws those affected. RangeSelect and
// RangeDeselect follow one path: build the turned range, collect candidates from its bounding box,
// then test layer state, geometry and filter before marking and painting. HaniGai walks the whole
// store instead, as it wants what lies outside. FHaniAka_Cyu and Hani_kiokuAru carry state between
// calls: without the first ALLCancel does nothing, and without the second kioku_Cls does nothing.
// Where an ElementPainter is used, its destruction triggers the repaint.
uint8_t LayerStateOf(const Tdrawinp& store, const Rdata& d) {
  return d.glp < kGroups && d.lay < kLayers ? store.FRead_Check[LayerIndex(d.glp, d.lay)] : 0;
}

namespace {

// The ends are compared exactly, so a very short line still counts as a line.
bool ZeroLengthLine(const Rdata& d) { return d.ztyp == DrSen && d.x1 == d.x2 && d.y1 == d.y2; }

// The candidates of the range's bounding box: lines of non-zero length, texts, arcs and points of
// editable layers, in element order.
std::vector<int32_t> RangeCandidates(TcadBox& box, const RRangeQuad& q) {
  Tdrawinp& store = box.MyDraw1();
  store.sakugaahan_hani(q.minx, q.miny, q.maxx, q.maxy, box.Fbairitu, false);
  std::vector<int32_t> out;
  out.reserve(store.FSakugaDatah.size());
  for (const Rsakuga& r : store.FSakugaDatah) {
    // The callers use the returned indices on Fdata without another check, so they rely on this
    // bounds test and on the store keeping its size during their loops.
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    const bool kind = d.ztyp == DrSen || d.ztyp == DrMozi || d.ztyp == Dren || d.ztyp == DrTen;
    // The bounding box is only a coarse choice; callers still have to test layer state and the
    // turned range itself.
    if (kind && !ZeroLengthLine(d)) out.push_back(r.DataBan);
  }
  return out;
}

QString StringOf(const Tdrawinp& store, const Rdata& d) { return store.FStrList.value(d.s); }

// The filter of range selection and deselection alike: texts by style and content, lines and
// arcs by colour and type; points by the caller's rule.
bool TextPasses(const TcadBox& box, const Tdrawinp& store, const Rdata& d) {
  return box.SunPo.SyoukyoTyp.test(SakMozi) && PassesTextStyleFilter(box.SunPo, d.no) &&
         PassesTextNameFilter(box.SunPo, StringOf(store, d));
}

bool ArcPasses(const TcadBox& box, const Rdata& d) {
  return box.SunPo.SyoukyoTyp.test(SakEn) && PassesSelectFilter(box.SunPo, d.col, d.typ);
}

}  // namespace

void RangeSelect(TcadBox& box, bool partial, double x1, double y1, double x2, double y2, double angle) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const RRangeQuad q = BuildRangeQuad(x1, y1, x2, y2, angle);
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  ElementPainter paint(box);
  bool found = false;
  for (int32_t i : RangeCandidates(box, q)) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // Stretch state and the previous-range mark go before any test, so a candidate that is then
    // rejected loses them too. A mark of 1 stays, which lets successive ranges add up.
    d.Pflg = 0;
    if (d.flg == 10) d.flg = 0;
    if (LayerStateOf(store, d) != 2) continue;
    if (d.ztyp == DrSen) d.sflg10 = 0, d.sflg11 = 0;
    if (!ElementInRangeQuad(q, d, partial, false)) continue;
    // Set before the filter is asked: found says that an element of an editable layer met the
    // range, whether or not it gets marked.
    found = true;
    bool take = false;
    switch (d.ztyp) {
      case DrSen:
        // The oblique-line member takes precedence over SakSen. While it is set, a line at 45
        // degrees can be taken and a horizontal one cannot, whatever SakSen says.
        if (f.test(SakNanameSen)) take = PassesSelectFilter(box.SunPo, d.col, d.typ) && IsObliqueLine(d);
        else take = f.test(SakSen) && PassesSelectFilter(box.SunPo, d.col, d.typ);
        break;
      case DrTen: take = f.test(SakTen) && PassesPointColorFilter(box.SunPo, d.col); break;
      case DrMozi: take = TextPasses(box, store, d); break;
      case Dren: take = ArcPasses(box, d); break;
      default: break;
    }
    if (!take) continue;
    // The mark is set before the size rule is asked, so an element too small to redraw is selected
    // all the same.
    d.flg = 1;
    if (!TooSmallToRedraw(box, d)) paint.Selected(d, box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi);
  }
  // An earlier highlight is kept when this range finds nothing, whereas Hani_kiokuAru below takes
  // the result of each call made in that drawing mode.
  if (!box.FHaniAka_Cyu) box.FHaniAka_Cyu = found;
  if (box.drawSettings.FDi2D_han) box.Hani_kiokuAru = found;
}

void RangeDeselect(TcadBox& box, bool partial, double x1, double y1, double x2, double y2, double angle) {
  const RRangeQuad q = BuildRangeQuad(x1, y1, x2, y2, angle);
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  ElementPainter paint(box);
  for (int32_t i : RangeCandidates(box, q)) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // Any mark other than 0 passes, so elements of the previous range (10) are cleared along with
    // the selected ones.
    if (LayerStateOf(store, d) != 2 || d.flg == 0) continue;
    // The last argument makes circles and arcs use the diagonal of their enclosing square, also
    // for an open arc in partial mode.
    if (!ElementInRangeQuad(q, d, partial, true)) continue;
    bool take = false;
    switch (d.ztyp) {
      case DrSen: take = f.test(SakSen) && PassesSelectFilter(box.SunPo, d.col, d.typ); break;
      case DrTen: take = f.test(SakTen); break;
      case DrMozi: take = TextPasses(box, store, d); break;
      case Dren: take = ArcPasses(box, d); break;
      default: break;
    }
    if (!take) continue;
    d.flg = 0;
    // The stretch state belongs to a selected line and ends with its selection.
    if (d.ztyp == DrSen) d.Pflg = 0;
    if (!TooSmallToRedraw(box, d)) paint.Own(d, box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi);
  }
}

void HaniGai(TcadBox& box, double X1, double Y1, double X2, double Y2, double zikukaku) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  // The range as its band shows it: turned by the axis angle (the plain rectangle at angle 0).
  const RRangeQuad range = BuildRangeQuad(X1, Y1, X2, Y2, zikukaku);
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  bool found = false;
  int32_t count = 0;
  TpointDblDbl seg;  // the last test segment taken, reused by kinds without one of their own
  {
    // The painter has its own scope so that its destructor asks for the repaint before the count
    // message is shown.
    ElementPainter paint(box);
    // No candidate list is used, because elements outside the range are not bounded by its box.
    for (Rdata& d : store.Fdata) {
      if (LayerStateOf(store, d) != 2) continue;
      switch (d.ztyp) {
        case DrSen: case DrBox: seg = {d.x1, d.y1, d.x2, d.y2}; break;
        case DrMozi: seg = {d.mx1, d.my1, d.mx2, d.my2}; break;
        case DrTen: seg = {d.tx1, d.ty1, d.tx1, d.ty1}; break;
        case Dren: {
          // An arc sweeping at most 120 degrees is judged by its chord, a longer one or a full
          // circle by the diagonal of its square. The second case handles a sweep through 0: from
          // 350 to 20 gives |350 - 360 - 20| = 30.
          const bool shortArc = (d.syurokaku > d.kaisikaku && d.syurokaku - d.kaisikaku <= 120) ||
                                (d.kaisikaku > d.syurokaku && std::fabs(d.kaisikaku - 360 - d.syurokaku) <= 120);
          seg = shortArc ? ArcEndPoints(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei)
                         : TpointDblDbl{d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r};
          break;
        }
        default: break;
      }
      // Without partial mode only an element wholly inside is left out, so one that crosses the
      // boundary goes on to the filter.
      if (SegmentInRangeQuad(range, false, seg.x1, seg.y1, seg.x2, seg.y2)) continue;
      found = true;
      bool take = false;
      switch (d.ztyp) {
        case DrSen: take = f.test(SakSen) && PassesSelectFilter(box.SunPo, d.col, d.typ); break;
        case DrTen: take = f.test(SakTen); break;
        case DrMozi: take = f.test(SakMozi) && PassesTextNameFilter(box.SunPo, StringOf(store, d)); break;
        case Dren: take = ArcPasses(box, d); break;
        default: break;
      }
      if (!take) continue;
      d.flg = 1;
      // Elements that were already selected are counted again, so the message gives all that
      // passed, not just the new ones.
      ++count;
      if (!TooSmallToRedraw(box, d)) paint.Selected(d, box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi);
    }
  }
  box.FHaniAka_Cyu = found;
  box.ShowCanvasMessage(QStringLiteral("データ数 %1").arg(count), false);
}

void ALLCancel(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty() || !box.FHaniAka_Cyu) return;
  if (!store.all_akakesi()) return;
  box.KeptRecord<PickHighlightsCleared>().picks.clear();  // the range just un-highlighted is the previous one now
  {
    // This loop only paints and changes no marks; it reads FSakugaDatah after all_akakesi has run.
    ElementPainter paint(box);
    for (const Rsakuga& r : store.FSakugaDatah) {
      if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
      const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
      // The current text style is switched to that of the text before it is painted.
      if (box.drawSettings.FDi2D_han && d.ztyp == DrMozi) box.FMozi_No = d.no;
      if (!TooSmallToRedraw(box, d)) paint.Own(d, box.drawSettings.FDi2D_han ? TextOp::MoziUnclipped : TextOp::Mozi);
    }
  }
  // With the flag down, a second call returns at the top until a selection raises it again.
  box.FHaniAka_Cyu = false;
  store.cls3();
}

void Hani_Hantenkobetu(TcadBox& box, uint8_t _Syu) {
  if (_Syu == 3) return;
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.akaall_data_syutoku();
  // With _Syu 1 and a line, a point and a text selected, the point keeps mark 1 and the other two
  // get 10. An unlisted value keeps nothing.
  const auto kept = [_Syu](const Rdata& d) {
    switch (_Syu) {
      case 0: return d.ztyp == DrSen || d.ztyp == Dren;
      case 1: return d.ztyp == DrTen;
      case 2: return d.ztyp == DrMozi;
      default: return false;
    }
  };
  ElementPainter paint(box);
  for (auto it = store.FakasenData2.rbegin(); it != store.FakasenData2.rend(); ++it) {
    if (it->DataBan < 0 || static_cast<size_t>(it->DataBan) >= store.Fdata.size()) continue;
    Rdata& d = store.Fdata[static_cast<size_t>(it->DataBan)];
    // Only mark 1 is touched, so elements already in the previous range stay as they are.
    if (d.flg != 1 || kept(d)) continue;
    if (d.ztyp != DrSen && d.ztyp != Dren && d.ztyp != DrTen && d.ztyp != DrMozi) continue;
    // Mark 10 rather than 0 keeps the element in the previous range until that is forgotten.
    d.flg = 10;
    if (d.ztyp == DrSen) d.Pflg = 0;
    if (!TooSmallToRedraw(box, d)) paint.Own(d, TextOp::MoziUnclipped);
  }
}

void kioku_Cls(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  // The flag guards the marks: while no previous range is remembered, a call leaves even selected
  // elements alone.
  if (!box.Hani_kiokuAru || store.Fdata.empty()) return;
  store.Hanikioku_Cls();
  box.Hani_kiokuAru = false;
}

}  // namespace kelvo
