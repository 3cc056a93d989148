// The range cut into the copy buffer.
#include "canvas/selection/range_cut.h"

#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {


// Even-odd test: a point inside the closed outline has an odd number of sides to its right. For a
// diamond with corners (0, 5), (5, 0), (10, 5), (5, 10), the ray from (5, 4) meets one side and
// the ray from (-1, 4) meets two. Borders beyond the ray's length are not counted.
bool EndInRange(const RRangeQuad& q, double x, double y) {
  int crossings = 0;
  for (const TpointDblDbl& s : q.sides) crossings += SegmentsCross(x, y, x + 50000, y, s.x1, s.y1, s.x2, s.y2) ? 1 : 0;
  return crossings % 2 == 1;
}

// The point of a circle at angle a (degrees) from its tilt, the flattening not applied.
Tpointdbl CirclePoint(const Rdata& d, double a) {
  const double t = NormalizeAngle(a + d.katamuki);
  if (std::fabs(t) <= 1e-6) return {d.ex1 + d.r, d.ey1};
  return {d.ex1 + d.r * std::cos(t * kPi / 180), d.ey1 + d.r * std::sin(t * kPi / 180)};
}

}  // namespace

bool SegmentEndsInRange(const RRangeQuad& q, double px, double py, double qx, double qy) {
  if (std::fabs(q.angle) <= 0.001) return SegmentInRect(false, px, py, qx, qy, q.x1, q.y1, q.x2, q.y2);
  return EndInRange(q, px, py) && EndInRange(q, qx, qy);
}

void RangeCut(TcadBox& box, double X1, double Y1, double X2, double Y2, double Angle) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const RRangeQuad q = RotatedRangeSides(X1, Y1, X2, Y2, Angle);
  if (!q.valid) return;
  // The bounding box only gathers candidates in FSakugaDatah. A turned range is smaller than its
  // box, so each case below still tests the element against the range itself.
  store.sakugaahan_hani(q.minx, q.miny, q.maxx, q.maxy, box.Fbairitu, false);
  const RkoteiSun& sun = box.SunPo;
  const TSyoukyoTyp& filter = sun.SyoukyoTyp;
  for (const Rsakuga& k : store.FSakugaDatah) {
    if (k.DataBan < 0 || static_cast<size_t>(k.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(k.DataBan)];
    if (LayerStateOf(store, d) != 2) continue;
    switch (d.ztyp) {
      case DrSen: {
        if (!filter.test(SakSen) || !PassesSelectFilter(sun, d.col, d.typ)) break;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const bool inside = Angle == 0 ? ClipSegmentToRect(d.x1, d.y1, d.x2, d.y2, X1, Y1, X2, Y2, x1, y1, x2, y2)
                                       : ClipSegmentToQuad(q.sides, d.x1, d.y1, d.x2, d.y2, x1, y1, x2, y2);
        if (!inside) break;
        // The clipped ends go into a copy, so the drawing keeps its full line: a range from (5, 0)
        // to (15, 10) cuts the line (0, 5)-(20, 5) to the piece between (5, 5) and (15, 5).
        Rdata c = d;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
        c.flg = 1;
        store.Copydata_add(c, 200);
        break;
      }
      case DrMozi: {
        if (!filter.test(SakMozi) || !PassesTextStyleFilter(sun, d.no)) break;
        if (d.s < 0 || d.s >= store.FStrList.size()) break;
        const QString& text = store.FStrList[d.s];
        if (!PassesTextNameFilter(sun, text) || !SegmentEndsInRange(q, d.mx1, d.my1, d.mx2, d.my2)) break;
        store.FDDStrList.append(text);
        Rdata c = d;
        // d.s counts in FStrList, but the copy's string lives in FDDStrList, so the index must
        // point to the entry just appended: with three strings there before, it becomes 3.
        c.s = static_cast<int32_t>(store.FDDStrList.size() - 1);
        store.Copydata_add(c, 200);
        break;
      }
      case Dren: {
        if (!filter.test(SakEn)) break;
        bool take = SegmentEndsInRange(q, d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r);
        // Equal start and end angles make a whole circle, whatever the angle: only an arc has
        // ends to test.
        if (!take && NormalizeAngle(d.kaisikaku) != NormalizeAngle(d.syurokaku)) {
          // With centre (0, 0), radius 10, tilt 0 and angles 0 and 90, the ends are (10, 0) and
          // (0, 10).
          const Tpointdbl s = CirclePoint(d, d.kaisikaku), e = CirclePoint(d, d.syurokaku);
          take = SegmentEndsInRange(q, s.x, s.y, e.x, e.y);
        }
        if (take) store.Copydata_add(d, 200);
        break;
      }
      case DrTen:
        if (filter.test(SakTen) && SegmentEndsInRange(q, d.tx1, d.ty1, d.tx1, d.ty1)) store.Copydata_add(d, 200);
        break;
      default:
        break;
    }
  }
}

}  // namespace kelvo
