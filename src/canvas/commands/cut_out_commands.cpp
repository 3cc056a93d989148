// The cut-out range's handlers, outline and cut-out delete.
#include "canvas/commands/cut_out_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/selection/range_cut.h"
#include "canvas/selection/range_handlers.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvo {

namespace {

bool CutOutState(const TcadBox& box) {
  return box.FButonType == dtKiritoriHani || box.FButonType == dtKiritorisakuzyo;
}

// All four coordinates at zero stand for "no range". One non-zero value is enough to count as
// stored, so a range from (0, 0) to (10, 10) passes.
bool RangeStored(const TcadBox& box) {
  const TpointDblDbl& k = box.Kiri_sen1;
  return k.x1 != 0 || k.y1 != 0 || k.x2 != 0 || k.y2 != 0;
}

// The point of a right press, snapped and marked, with the offset; false (the click dropped)
// when none is read.
bool ReadCorner(TcadBox& box, double x, double y, const Tpointdbl& o, Tpointdbl& out) {
  Tpointdbl p;
  if (!ReadMarkedPoint(box, x, y, p)) return false;
  out = {p.x + o.x, p.y + o.y};
  return true;
}

// Serves both clicks of the range, told apart by S_Switch: while it is false the press sets the
// start corner, afterwards only the moving corner Kold. The left button takes the raw position
// plus the offset, the other one goes through ReadCorner.
void CutDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::A)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl o = OffsetVector(box);
  if (!box.S_Switch) {
    if (box.S_button == L) {
      // Start, old and current corner begin at the same place, so the band starts with no extent.
      box.Dstart = box.Dold = box.Kold = {x + o.x, y + o.y};
    } else {
      Tpointdbl p;
      if (!ReadCorner(box, x, y, o, p)) return;
      box.Dstart = box.Dold = p;
    }
    return;
  }
  if (box.S_button == L)
    box.Kold = {x + o.x, y + o.y};
  else
    ReadCorner(box, x, y, o, box.Kold);
}

// The first release only sets S_Switch, which makes the next press the second corner. The second
// release completes the range and resets the switch and button states for a new one.
void CutUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!box.S_Switch) {
    box.S_Switch = true;
    return;
  }
  // One outline on the screen: the earlier range's goes, and the band becomes the new one (drawn
  // again when the second corner is not where the band ended).
  KiritoriSenErase(box);
  // Only dtKiritoriHani copies here. In the delete state the release just stores the corners, and
  // Kiritori_Sakuzyo reads them later.
  if (box.FButonType == dtKiritoriHani)
    RangeCut(box, box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y, box.SunPo.Zikukaku);
  box.PostPanelMessage(panel_note::kRangeChanged);
  // Must follow the erase above: that XORs the outline at the coordinates still held in Kiri_sen1,
  // and new ones would leave the old outline on the screen.
  box.Kiri_sen1 = {box.Dstart.x, box.Dstart.y, box.Kold.x, box.Kold.y};
  if (box.P_Switch || !(box.Dold == box.Kold)) {
    TakeBandAway(box);
    XorRangeBox(box, box.Kiri_sen1.x1, box.Kiri_sen1.y1, box.Kiri_sen1.x2, box.Kiri_sen1.y2);
  }
  box.P_Switch = true;
  box.KiriSenShown = true;
  box.S_Switch = false;
  box.S_button = none;
  box.T_button = none;
}

// The test segment of an element for the cut-out delete; false for kinds it leaves alone.
bool TestSegment(const Rdata& d, Tpointdbl& P, Tpointdbl& Q) {
  switch (d.ztyp) {
    case DrSen:
      P = {d.x1, d.y1}, Q = {d.x2, d.y2};
      return true;
    case DrTen:
      // A point has no length, so it is tested as a tiny diagonal around itself: (5, 5) becomes
      // (4.999, 4.999) to (5.001, 5.001).
      P = {d.tx1 - 0.001, d.ty1 - 0.001}, Q = {d.tx1 + 0.001, d.ty1 + 0.001};
      return true;
    case Dren: {
      // Equal start and end angles mean a closed circle or ellipse. It is represented by the
      // diagonal of its box, so in an axis-parallel range both ends inside mean the whole box is
      // inside.
      if (std::fabs(d.kaisikaku - d.syurokaku) <= 0.001) {
        double hx = d.r, hy = d.r;
        if (d.henpei != 1) {
          // The flattened radius goes to the x half-width when the tilt is within 10 degrees of 90
          // or 270, otherwise to the y half-height. With r 10, henpei 0.5 and katamuki 90 the
          // halves are hx 5 and hy 10.
          const bool upright = (d.katamuki >= 80 && d.katamuki <= 100) || (d.katamuki >= 260 && d.katamuki <= 280);
          (upright ? hx : hy) = d.r * d.henpei;
        }
        P = {d.ex1 - hx, d.ey1 - hy}, Q = {d.ex1 + hx, d.ey1 + hy};
        return true;
      }
      // An open arc is represented by its chord; the tilt is added to both angles to find the end
      // points.
      PolarPoint(d.kaisikaku + d.katamuki, d.r, d.ex1, d.ey1, P.x, P.y);
      PolarPoint(d.syurokaku + d.katamuki, d.r, d.ex1, d.ey1, Q.x, Q.y);
      return true;
    }
    default:
      return false;
  }
}

// The kind must be switched on in SyoukyoTyp and the element must pass its filter; points are
// filtered by colour alone. Texts fall to the default because Kiritori_Sakuzyo handles them on
// their own path.
bool ElementTakesPart(const RkoteiSun& sun, const Rdata& d) {
  const TSyoukyoTyp& f = sun.SyoukyoTyp;
  switch (d.ztyp) {
    case DrSen: return f.test(SakSen) && PassesSelectFilter(sun, d.col, d.typ);
    case Dren: return f.test(SakEn) && PassesSelectFilter(sun, d.col, d.typ);
    case DrTen: return f.test(SakTen) && PassesPointColorFilter(sun, d.col);
    default: return false;
  }
}

// A text reaches into the range: a base point inside (an odd number of sides crossed by the
// ray from it to the right) or its base line crossing a side.
bool TextReachesIn(const CutOutRange& R, const Rdata& d) {
  // With a range (0, 0) to (10, 10), the ray from (5, 5) crosses one side, odd, so inside; from
  // (-5, 5) it crosses two, so outside. The third count catches a base line passing through with
  // both ends outside.
  const int32_t c1 = SidesCrossed(R, d.mx1, d.my1, d.mx1 + 500000, d.my1);
  const int32_t c2 = SidesCrossed(R, d.mx2, d.my2, d.mx2 + 500000, d.my2);
  const int32_t c3 = SidesCrossed(R, d.mx1, d.my1, d.mx2, d.my2);
  return c1 % 2 == 1 || c2 % 2 == 1 || c3 > 0;
}

// Fills the range's area with the background colour before the full redraw.
void WipeRange(TcadBox& box, const CutOutRange& R) {
  auto dc = box.Context();
  dc->pen = GdiPen{PenStyle::Solid, PenMode::Copy, 4, box.drawSettings.Color};
  dc->brush = GdiBrush{BrushStyle::Solid, box.drawSettings.Color};
  if (!R.turned) {
    dc->Rectangle(box.WorldToPixelX(R.P1.x), box.WorldToPixelY(R.P1.y), box.WorldToPixelX(R.P2.x),
                  box.WorldToPixelY(R.P2.y));
  } else {
    std::vector<QPoint> corners;
    // The corners run round the outline. Listing P1, P2, A, B instead would make the polygon cross
    // itself.
    for (const Tpointdbl& p : {R.P1, R.B, R.P2, R.A}) corners.emplace_back(box.WorldToPixelX(p.x), box.WorldToPixelY(p.y));
    dc->Polygon(corners);
  }
}

}  // namespace

bool CutOutRange::Inside(double x, double y) const {
  if (!turned)
    return std::min(P1.x, P2.x) <= x && x <= std::max(P1.x, P2.x) && std::min(P1.y, P2.y) <= y &&
           y <= std::max(P1.y, P2.y);
  const double dx = x - P1.x, dy = y - P1.y;
  // The offset from P1 is split into a part along the axis (s) and a part across it (t), then
  // compared with the same parts of P2. At 90 degrees with P1 (0, 0) and P2 (10, 4), P2 gives se 4
  // and te -10; the point (5, 2) gives s 2 and t -5, so it is inside. Taking min and max with 0
  // allows P2 to lie in any direction from P1.
  const double s = dx * ux + dy * uy, t = -dx * uy + dy * ux;
  const double ex = P2.x - P1.x, ey = P2.y - P1.y;
  const double se = ex * ux + ey * uy, te = -ex * uy + ey * ux;
  return std::min(0.0, se) <= s && s <= std::max(0.0, se) && std::min(0.0, te) <= t && t <= std::max(0.0, te);
}

CutOutRange CutOutRangeOf(double x1, double y1, double x2, double y2, double angle) {
  CutOutRange R;
  R.P1 = {x1, y1};
  R.P2 = {x2, y2};
  if (angle == 0) {
    R.B = {x2, y1};
    R.A = {x1, y2};
  } else {
    R.turned = true;
    const double a = angle * kPi / 180;
    R.ux = std::cos(a), R.uy = std::sin(a);
    const double dx = x2 - x1, dy = y2 - y1;
    // Splits the diagonal into its two side lengths, signs kept. At 90 degrees from (0, 0) to (10,
    // 4), along is 4 and across is -10, which puts B at (0, 4) and A at (10, 0), up to rounding.
    const double along = dx * R.ux + dy * R.uy, across = -dx * R.uy + dy * R.ux;
    R.B = {x1 + along * R.ux, y1 + along * R.uy};
    R.A = {x1 - across * R.uy, y1 + across * R.ux};
  }
  R.sides[0] = {R.P1.x, R.P1.y, R.B.x, R.B.y};
  R.sides[1] = {R.A.x, R.A.y, R.P2.x, R.P2.y};
  R.sides[2] = {R.P1.x, R.P1.y, R.A.x, R.A.y};
  R.sides[3] = {R.B.x, R.B.y, R.P2.x, R.P2.y};
  return R;
}

int32_t SidesCrossed(const CutOutRange& R, double x1, double y1, double x2, double y2) {
  int32_t n = 0;
  for (const TpointDblDbl& s : R.sides) {
    double x, y;
    if (SegmentIntersection(x1, y1, x2, y2, s.x1, s.y1, s.x2, s.y2, x, y)) ++n;
  }
  return n;
}

SegmentCut CutSegmentByRange(const CutOutRange& R, double px, double py, double qx, double qy) {
  Tpointdbl hit[2];
  int hits = 0;
  for (const TpointDblDbl& s : R.sides) {
    const double den = (qx - px) * (s.y2 - s.y1) - (qy - py) * (s.x2 - s.x1);
    // A near-zero determinant means the segment is parallel to this side or has almost no length.
    // Skipping it avoids the division; a segment lying on a side can still hit the neighbouring
    // sides.
    if (std::fabs(den) <= 1e-12) continue;
    const double t = ((py - s.y1) * (s.x2 - s.x1) - (px - s.x1) * (s.y2 - s.y1)) / den;
    const double u = ((py - s.y1) * (qx - px) - (px - s.x1) * (qy - py)) / den;
    // t is the position along P-Q and u the position along the side. Both limits are included, so
    // merely touching a side is a hit.
    if (t < 0 || t > 1 || u < 0 || u > 1) continue;
    hit[hits++] = {px + t * (qx - px), py + t * (qy - py)};
    // Also keeps hits within the two slots of the hit array.
    if (hits == 2) break;
  }
  SegmentCut c;
  const auto piece = [](const Tpointdbl& h, double ex, double ey) { return TpointDblDbl{h.x, h.y, ex, ey}; };
  if (hits == 2) {
    c.kind = SegmentCut::Pieces;
    c.count = 2;
    // Hits arrive in side order, not in order along the segment, so the distance from P decides
    // the pairing. For the range (0, 0) to (10, 10) and the segment (-5, 5) to (15, 5), the hits
    // are (0, 5) and (10, 5); the pieces run from (0, 5) to (-5, 5) and from (10, 5) to (15, 5),
    // and the middle is dropped.
    if (PointDistance(hit[0].x, hit[0].y, px, py) <= PointDistance(hit[1].x, hit[1].y, px, py)) {
      c.piece[0] = piece(hit[0], px, py);
      c.piece[1] = piece(hit[1], qx, qy);
    } else {
      c.piece[0] = piece(hit[0], qx, qy);
      c.piece[1] = piece(hit[1], px, py);
    }
  } else if (hits == 0) {
    // The rectangle is convex, so two ends inside mean that everything between them is inside.
    if (R.Inside(px, py) && R.Inside(qx, qy)) c.kind = SegmentCut::Inside;
  } else if (R.Inside(px, py)) {
    c.kind = SegmentCut::Pieces;
    c.count = 1;
    c.piece[0] = piece(hit[0], qx, qy);
  } else if (R.Inside(qx, qy)) {
    // With one hit and neither end inside, no branch applies and the kind stays Untouched, as when
    // a line only touches a corner with its end outside tolerance.
    c.kind = SegmentCut::Pieces;
    c.count = 1;
    c.piece[0] = piece(hit[0], px, py);
  }
  return c;
}

void KiritoriSenDraw(TcadBox& box) {
  if (!CutOutState(box) || !RangeStored(box)) return;
  // On the preview layer, as the release drew it, so that the erase takes this outline away too.
  const TpointDblDbl& k = box.Kiri_sen1;
  XorRangeBox(box, k.x1, k.y1, k.x2, k.y2);
  box.KiriSenShown = true;
}

void KiritoriSenErase(TcadBox& box) {
  // A second XOR would paint the outline again, so the flag lets each drawn outline be removed
  // once.
  if (!CutOutState(box) || !box.KiriSenShown) return;
  box.KiriSenShown = false;
  const TpointDblDbl& k = box.Kiri_sen1;
  XorRangeBox(box, k.x1, k.y1, k.x2, k.y2);
}

void Kiritori_Sakuzyo(TcadBox& box) {
  // Taken by value, because the stored range is reset at the end.
  const TpointDblDbl k = box.Kiri_sen1;
  if (PointDistance(k.x1, k.y1, k.x2, k.y2) < 1e-6) return;
  KiritoriSenErase(box);
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const CutOutRange R = CutOutRangeOf(k.x1, k.y1, k.x2, k.y2, box.SunPo.Zikukaku);
  const RkoteiSun& sun = box.SunPo;
  std::vector<int32_t> doomed;  // store indices, in ascending order
  std::vector<Rdata> pieces;    // the outside parts of the cut lines, in the order found
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    // Only elements whose layer state is 2 can be deleted or cut.
    if (LayerStateOf(store, d) != 2) continue;
    if (d.ztyp == DrMozi) {
      if (!sun.SyoukyoTyp.test(SakMozi) || !PassesTextStyleFilter(sun, d.no)) continue;
      // An index outside the string list gives an empty text for the name filter instead of a read
      // past the list.
      const QString text = d.s >= 0 && d.s < store.FStrList.size() ? store.FStrList[d.s] : QString();
      if (PassesTextNameFilter(sun, text) && TextReachesIn(R, d)) doomed.push_back(int32_t(i));
      continue;
    }
    Tpointdbl P, Q;
    if (!ElementTakesPart(sun, d) || !TestSegment(d, P, Q)) continue;
    const SegmentCut cut = CutSegmentByRange(R, P.x, P.y, Q.x, Q.y);
    if (cut.kind == SegmentCut::Untouched) continue;
    if (d.ztyp != DrSen && cut.kind != SegmentCut::Inside) continue;  // arcs and points are never trimmed
    // Deletions and new pieces are only collected during the scan. Changing the store here would
    // shift the indices, and added pieces would be visited by this same loop.
    doomed.push_back(int32_t(i));
    for (int32_t n = 0; n < cut.count; ++n) {
      const TpointDblDbl& s = cut.piece[n];
      // A line ending exactly on a side yields a piece with no length, which is not worth storing.
      if (PointDistance(s.x1, s.y1, s.x2, s.y2) < 1e-5) continue;
      // Copying the whole element first keeps its other attributes; only the end points change.
      Rdata p = d;
      p.x1 = s.x1, p.y1 = s.y1, p.x2 = s.x2, p.y2 = s.y2;
      pieces.push_back(p);
    }
  }
  if (!doomed.empty()) {
    store.Dcls();
    // Each deletion moves the last element into the freed place: from the highest index down,
    // the indices still to delete stay valid.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) store.data_del(*it);
    for (const Rdata& p : pieces) store.cdata_add(p, 0);
  }
  WipeRange(box, R);
  box.Drawit(true, true);
  // Back to the all-zero state that RangeStored reads as empty, so later redraws show no outline
  // and a repeated delete returns at once.
  box.Kiri_sen1 = {0, 0, 0, 0};
}

void RegisterCutOutCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtKiritoriHani_MouseDown", CutDown);
  t.RegisterMove("dtKiritoriHani_MouseMove", RangeBandMove);
  t.RegisterRelease("dtKiritoriHani_MouseUp", CutUp);
  t.RegisterCancelStep("KiritoriSenErase", KiritoriSenErase);
  box.handlers().RegisterOperation("KiritoriSenErase", [](TcadBox& b, bool) { KiritoriSenErase(b); });
  // After a full redraw (which empties the preview layer) the stored range is shown again.
  RegisterRedrawRows(box, {"dtKiritoriHani", "dtKiritorisakuzyo"}, {nullptr, KiritoriSenDraw});
}

}  // namespace kelvo
