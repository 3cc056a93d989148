// Partial erase of a line or arc and the cut at a point.
#include "canvas/selection/partial_erase.h"

#include "calc_objects/batch_line_edits.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_paint.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

// Pen widths that cover the old figure's pixels: a line on the plain and the antialiased
// context, an arc on both.
constexpr int32_t kLinePaintOut = 2;
constexpr int32_t kSmoothLinePaintOut = 4;
constexpr int32_t kArcPaintOut = 6;
// The half side of the cut's square around the clicked point, in screen millimetres.
constexpr double kCutHalf = 0.8;

Rdata LinePiece(const Rdata& e, const Tpointdbl& a, const Tpointdbl& b) {
  Rdata p = e;
  p.flg = 0;
  p.ztyp = DrSen;
  p.x1 = a.x, p.y1 = a.y, p.x2 = b.x, p.y2 = b.y;
  p.z1 = p.z2 = 0;
  return p;
}

Rdata ArcPiece(const Rdata& c, const REendata& r) {
  Rdata p = c;
  p.ztyp = Dren;
  p.typ = r.typ, p.col = r.col, p.glp = r.glp, p.lay = r.lay;
  p.ex1 = r.ex1, p.ey1 = r.ey1, p.r = r.r, p.henpei = r.henpei;
  p.kaisikaku = r.kaisikaku, p.syurokaku = r.syurokaku, p.katamuki = r.katamuki;
  p.ez1 = 0;
  p.flg = p.Pflg = 0;
  p.eflg1 = p.eflg2 = p.eflg3 = p.edmy1 = p.edmy2 = 0;
  return p;
}

bool LongEnough(const Rdata& p) { return PointDistance(p.x1, p.y1, p.x2, p.y2) >= kMinCutPieceLength; }

// False when the foot cannot be had (an oblique line without length); otherwise the foot, moved
// to the nearer end when it falls beyond the segment.
bool ClampedFoot(const Rdata& e, double px, double py, Tpointdbl& f) {
  if (!PerpendicularFoot(e.x1, e.y1, e.x2, e.y2, px, py, f.x, f.y)) return false;
  const double L = PointDistance(e.x1, e.y1, e.x2, e.y2);
  if (PointDistance(e.x1, e.y1, f.x, f.y) > L) f = {e.x2, e.y2};
  else if (PointDistance(e.x2, e.y2, f.x, f.y) > L) f = {e.x1, e.y1};
  return true;
}

// a before b: by x, then by y.
bool Before(double ax, double ay, double bx, double by) { return ax < bx || (ax == bx && ay <= by); }

// Returns false when the line stays as it was (its foot failed).
bool LinePath(TcadBox& box, int32_t index, const Rdata e, double P1x, double P1y, double P2x, double P2y) {
  Tdrawinp& store = box.MyDraw1();
  Tpointdbl F1, F2;
  if (!ClampedFoot(e, P1x, P1y, F1) || !ClampedFoot(e, P2x, P2y, F2)) return false;
  store.Fdata[static_cast<size_t>(index)].flg = 0;
  const bool smooth = box.drawSettings.FDi2D_han;
  const bool inPlace = smooth || AxisParallel(e);
  if (inPlace) ElementPainter(box).PaintOut(e, smooth ? kSmoothLinePaintOut : kLinePaintOut);
  const Tpointdbl E1{e.x1, e.y1}, E2{e.x2, e.y2};
  // The part between the feet goes; each end keeps the part up to its nearer foot.
  const bool ascending = Before(e.x1, e.y1, e.x2, e.y2);
  // The feet are ordered along the line from its first end in the same order, not by their own
  // coordinates: on a line within rounding of an axis the feet's x (or y) carry only rounding,
  // which could order them against the ends and give two overlapping pieces instead of a cut.
  const Tpointdbl& First = ascending ? E1 : E2;
  const Tpointdbl& Last = ascending ? E2 : E1;
  const auto along = [&](const Tpointdbl& p) {
    return (p.x - First.x) * (Last.x - First.x) + (p.y - First.y) * (Last.y - First.y);
  };
  const bool f1First = along(F1) <= along(F2);
  const Tpointdbl& Lo = f1First ? F1 : F2;
  const Tpointdbl& Hi = f1First ? F2 : F1;
  const Rdata A = ascending ? LinePiece(e, Hi, E2) : LinePiece(e, Hi, E1);
  const Rdata B = ascending ? LinePiece(e, E1, Lo) : LinePiece(e, Lo, E2);
  store.Dcls();
  store.data_del(index);
  std::vector<Rdata> added;
  for (const Rdata& p : {A, B})
    if (LongEnough(p)) {
      store.cdata_add(p);
      added.push_back(p);
    }
  if (inPlace) {
    ElementPainter painter(box);
    for (const Rdata& p : added) painter.Own(p);
  } else {
    // The band is drawn again from the drawing, so after the pieces are in.
    MoziRegionInvalidate(box, 0, e.x1, e.y1, e.x2, e.y2, 0);
  }
  return true;
}

void ArcPath(TcadBox& box, int32_t index, uint8_t Mode, double P1x, double P1y, double P2x, double P2y) {
  Tdrawinp& store = box.MyDraw1();
  const Rdata e = store.Fdata[static_cast<size_t>(index)];
  Tcommand_c cut(Mode, P1x, P1y, P2x, P2y);
  store.Dcls();
  // The mark of the first point, on the circle through the figure's radius.
  double theta = std::atan2(P1y - e.ey1, P1x - e.ex1) * kRadToDeg;
  if (theta < 0) theta += 360;
  Tpointdbl M{e.ex1 + e.r * std::cos(theta * kDegToRad), e.ey1 + e.r * std::sin(theta * kDegToRad)};
  if (std::fabs(NormalizeAngle(theta)) <= 1e-6) M = {e.ex1 + e.r, e.ey1};
  box.MarkHitPoint(1, M.x, M.y);
  box.pen.mode = PenMode::Copy;
  store.Fdata[static_cast<size_t>(index)].flg = 0;
  cut.Add(e.typ, e.col, e.glp, e.lay, e.ex1, e.ey1, e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki);
  ElementPainter(box).PaintOut(e, kArcPaintOut);
  store.data_del(index);
  cut.keisan();
  ElementPainter painter(box);
  for (int32_t n = cut.Fkazu; n >= 0; --n) {
    const Rdata p = ArcPiece(e, cut.FSinsikuatoEn[static_cast<size_t>(n)]);
    store.cdata_add(p);
    painter.Own(p);
  }
}

}  // namespace

bool AxisParallel(const Rdata& d) {
  double a = std::atan2(d.y2 - d.y1, d.x2 - d.x1) * kRadToDeg;
  if (a < 0) a += 180;
  if (a == 180) a = 0;
  for (const double axis : {0.0, 90.0, 180.0})
    if (std::fabs(a - axis) <= 0.1) return true;
  return false;
}

void PartialErase(TcadBox& box, uint8_t Mode, double P1x, double P1y, double P2x, double P2y) {
  Tdrawinp& store = box.MyDraw1();
  const int32_t index = box.DelsenNo;
  // An index another step has made stale names no element to cut.
  if (index < 0 || static_cast<size_t>(index) >= store.Fdata.size()) return;
  const Rdata e = store.Fdata[static_cast<size_t>(index)];
  if (e.ztyp != DrSen && e.ztyp != Dren) return;
  // Every figure below is drawn in copy mode.
  box.pen.mode = PenMode::Copy;
  // Only an element of an editable layer is cut: an index that has come to name another element
  // must not edit a locked layer.
  const bool editable = LayerStateOf(store, e) == 2;
  if (e.ztyp == Dren) {
    if (editable) ArcPath(box, index, Mode, P1x, P1y, P2x, P2y);
  } else {
    if (editable) LinePath(box, index, e, P1x, P1y, P2x, P2y);
    box.DelsenNo = -1000;
  }
  box.RebuildDisplaySet();
  // The wide paint-out of an arc also took the pixels of whatever crosses the removed part (lines,
  // the grid): the figure's box, with the pen's reach, is drawn again from the drawing once the
  // display set names the pieces.
  if (e.ztyp == Dren && editable) {
    const double reach = e.r * std::max(1.0, std::fabs(e.henpei));
    QRect area;
    if (box.WorldRectToDevice(e.ex1 - reach, e.ey1 - reach, e.ex1 + reach, e.ey1 + reach, area))
      box.RedrawRect(area.adjusted(-kArcPaintOut, -kArcPaintOut, kArcPaintOut, kArcPaintOut));
  }
}

void PartialEraseCutAt(TcadBox& box, double Dx, double Dy) {
  const double c = kCutHalf / box.Fbairitu;
  PartialErase(box, 1, Dx + c, Dy + c, Dx - c, Dy - c);
}

}  // namespace kelvo
