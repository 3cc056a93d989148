// The stretch range selection.
#include "canvas/selection/range_parametric.h"

#include "canvas/selection/range_quad.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {


// A point of the circle of radius r at the angle a (degrees): an angle that wraps to 0 gives the
// exact right-hand point.
Tpointdbl CirclePoint(const Rdata& d, double a) {
  if (std::fabs(NormalizeAngle(a)) <= 1e-6) return {d.ex1 + d.r, d.ey1};
  return {d.ex1 + d.r * std::cos(a * kPi / 180), d.ey1 + d.r * std::sin(a * kPi / 180)};
}

// The two test segments of the stretch range: lines with the end nearer the centre M first;
// circles, arcs and ellipses by the square around the circle of radius r and the chord of an arc
// on that circle.
bool StretchSegments(const Rdata& d, Tpointdbl M, TpointDblDbl& A, TpointDblDbl& B) {
  switch (d.ztyp) {
    case DrSen:
    case DrBox:
      // Putting the nearer end first gives LineEndInRange the same order however the line was
      // drawn: with M at (0, 0), a line (10, 0)-(2, 0) becomes (2, 0)-(10, 0). Equal distances
      // keep the stored order.
      if (PointDistance(d.x2, d.y2, M.x, M.y) < PointDistance(d.x1, d.y1, M.x, M.y)) A = {d.x2, d.y2, d.x1, d.y1};
      else A = {d.x1, d.y1, d.x2, d.y2};
      B = A;
      return true;
    case DrMozi: A = B = {d.mx1, d.my1, d.mx2, d.my2}; return true;
    case DrTen: A = B = {d.tx1, d.ty1, d.tx1, d.ty1}; return true;
    case Dren:
      A = {d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r};
      B = A;
      if (std::fabs(d.kaisikaku - d.syurokaku) > 0.001) {
        // CirclePoint here does not add the tilt itself, unlike its namesake in the range cut, so
        // it is added to both angles before the call.
        const Tpointdbl s = CirclePoint(d, d.kaisikaku + d.katamuki), e = CirclePoint(d, d.syurokaku + d.katamuki);
        B = {s.x, s.y, e.x, e.y};
      }
      return true;
    default: return false;
  }
}

}  // namespace

// Marks the taken elements in the drawing itself. The flag is cleared ahead of the empty-drawing
// exit, so a range that takes nothing leaves it off. Marks from earlier ranges are not reset here,
// and the line case below relies on finding their Pflg.
void RangeSelectParametric(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle) {
  box.FHaniAka_Cyu = false;
  Tdrawinp& store = box.MyDraw1();
  const RRangeQuad q = BuildRangeQuad(X1, Y1, X2, Y2, Angle);
  const Tpointdbl M{(q.sides[2].x1 + q.sides[0].x1) / 2, (q.sides[2].y1 + q.sides[0].y1) / 2};  // C1, C2
  if (store.Fdata.empty()) return;
  const bool smooth = box.drawSettings.FDi2D_han;
  const TSyoukyoTyp& f = box.SunPo.SyoukyoTyp;
  const TextOp textOp = smooth ? TextOp::MoziUnclipped : TextOp::Mozi;
  store.sakugaahan_hani(q.minx, q.miny, q.maxx, q.maxy, box.Fbairitu, false);
  ElementPainter paint(box);
  bool found = false;
  for (const Rsakuga& r : store.FSakugaDatah) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (LayerStateOf(store, d) != 2) continue;
    TpointDblDbl A, B;
    if (!StretchSegments(d, M, A, B)) continue;
    uint8_t end = 0;
    double ox = 0, oy = 0, ix = 0, iy = 0;
    const bool oneEnd = LineEndInRange(q.sides, end, A.x1, A.y1, A.x2, A.y2, q.minx, q.miny, q.maxx, q.maxy, Angle,
                                       ox, oy, ix, iy);
    // One passing test is enough. The result for a single end counts for lines only; other kinds
    // need segment A or B to pass, which lets an arc in by its chord when its square does not
    // pass.
    const bool taken = (d.ztyp == DrSen && oneEnd) || SegmentInRangeQuadSloped(q, A.x1, A.y1, A.x2, A.y2) ||
                       SegmentInRangeQuadSloped(q, B.x1, B.y1, B.x2, B.y2);
    if (!taken) continue;
    switch (d.ztyp) {
      case DrSen: {
        if (!f.test(SakSen) || !PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
        d.flg = 1;
        found = true;
        // Pflg records which end was caught, and the ends are stored in the order LineEndInRange
        // returned, so the two must be written together. A line that already carries a Pflg from
        // an earlier range falls to the else branch: Pflg 1 followed by a range catching end 2
        // gives 0, and the line is then selected without a single end.
        if ((end == 1 || end == 2) && d.Pflg == 0) {
          d.Pflg = end;
          d.x1 = ox, d.y1 = oy, d.x2 = ix, d.y2 = iy;
        } else {
          d.Pflg = 0;
        }
        if (TooSmallToRedraw(box, d)) continue;
        // The line type is changed on a copy for display only, so the element keeps its own type.
        // The old drawing is painted out first because a different line type need not cover it.
        Rdata shown = d;
        if (d.Pflg == 1 || d.Pflg == 2) shown.typ = 3;
        paint.PaintOut(d, smooth ? 3 : 2);
        paint.Selected(shown);
        box.pen.mode = PenMode::Copy;
        break;
      }
      case DrTen:
        if (!f.test(SakTen)) break;
        d.flg = 1;
        found = true;
        if (!TooSmallToRedraw(box, d)) paint.Selected(d);
        break;
      case DrMozi:
        // value() returns a default string for an index outside the list, so no bounds check on
        // d.s is needed before the name filter.
        if (!f.test(SakMozi) || !PassesTextStyleFilter(box.SunPo, d.no) ||
            !PassesTextNameFilter(box.SunPo, store.FStrList.value(d.s)))
          break;
        d.flg = 1;
        found = true;
        paint.Selected(d, textOp);
        break;
      case Dren:
        if (!f.test(SakEn) || !PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
        d.flg = 1;
        found = true;
        if (!TooSmallToRedraw(box, d)) paint.Selected(d);
        break;
      default: break;
    }
    box.FHaniAka_Cyu = found;
    if (smooth) box.Hani_kiokuAru = found;
  }
}

}  // namespace kelvo
