// The hit tests of the offset and angle-read commands and the angle read itself.
#include "canvas/commands/entity_hit.h"

#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "snap/element_pick.h"

#include <cmath>

namespace kelvo {
namespace {

enum class Kinds { LinesAndTexts, LinesOnly };

// Gathers the lines (and texts) of the display set near the point and lets the pick choose.
bool HitLines(TcadBox& box, TpointDblDbl& out, bool filter, double X, double Y, Kinds kinds) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    if (d.ztyp != DrSen && !(d.ztyp == DrMozi && kinds == Kinds::LinesAndTexts)) return;
    if (LayerStateOf(store, d) == 0) return;
    if (d.ztyp == DrMozi) {
      if (TextBaseNearPoint(d, X, Y, a)) hit.Add(TextAsPickLine(d), i);
      return;
    }
    if (filter && !PassesSelectFilter(box.SunPo, d.col, d.typ)) return;
    if (LineNearPoint(d, X, Y, a)) hit.Add(d, i);
  });
  if (kinds == Kinds::LinesOnly) hit.Sennomikeisancalc();
  else hit.Senkeisancalc();
  if (!hit.FHitaru) return false;
  out = {hit.FHitKeka.x1, hit.FHitKeka.y1, hit.FHitKeka.x2, hit.FHitKeka.y2};
  return true;
}

// Wraps a direction into [0, 360) (inputs lie within one turn of that range).
double Wrap(double a) {
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  return a;
}

// The point of the arc's circle at `angle` degrees; near 0 it is exactly (cx + r, cy).
Tpointdbl ArcPoint(const Rdata& e, double angle) {
  Tpointdbl p;
  PolarPoint(angle, e.r, e.ex1, e.ey1, p.x, p.y);
  return p;
}

}  // namespace

bool HitLineOrTextAt(TcadBox& box, TpointDblDbl& out, uint8_t filter, double X, double Y) {
  return HitLines(box, out, filter != 0, X, Y, Kinds::LinesAndTexts);
}

bool HitLineOnlyAt(TcadBox& box, TpointDblDbl& out, double X, double Y) {
  return HitLines(box, out, false, X, Y, Kinds::LinesOnly);
}

bool HitArcAt(TcadBox& box, Rdata& out, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    if (d.ztyp != Dren || LayerStateOf(store, d) != 2) return;
    if (PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, a)) hit.Add(d, i);
  });
  hit.Senkeisancalc();
  if (!hit.FHitaru) return false;
  out = hit.FHitKeka;
  return true;
}

bool ReadAngleFromEntity(TcadBox& box, bool plus180, double x, double y) {
  double d = 0;
  TpointDblDbl s;
  if (HitLineOrTextAt(box, s, 0, x, y)) {
    const bool fromFirst = PointDistance(x, y, s.x2, s.y2) >= PointDistance(x, y, s.x1, s.y1);
    d = fromFirst ? AngleOfVector(s.x1, s.y1, s.x2, s.y2) : AngleOfVector(s.x2, s.y2, s.x1, s.y1);
    d = Wrap(d);
  } else {
    Rdata e;
    if (!HitArcAt(box, e, x, y)) return false;
    const double span = e.kaisikaku - e.syurokaku;
    // A whole circle has no direction: nothing is read.
    if (span == 0 || std::fabs(span) == 360) return false;
    const Tpointdbl S = ArcPoint(e, e.kaisikaku + e.katamuki);
    const Tpointdbl E = ArcPoint(e, e.syurokaku + e.katamuki);
    d = PointDistance(x, y, E.x, E.y) >= PointDistance(x, y, S.x, S.y) ? Wrap(e.kaisikaku + e.katamuki - 90)
                                                                         : Wrap(e.syurokaku + e.katamuki + 90);
  }
  double h = d - box.SunPo.Zikukaku;
  if (plus180) h += 180;
  box.SunPo.H_kakudo = NormalizeAngle(h);
  return true;
}

}  // namespace kelvo
