// Reordering the element list: by layer state, by kind, and the stable partition by visibility
// in the view window. None changes which elements the list holds.
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "platform/tasks.h"
#include "store/element_store.h"
#include "store/query_context.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Puts the element list Fdata into a new order in three ways. Two are stable sorts on a small
// integer key; the third copies elements into classes by layer state and SortWindow's geometry,
// then joins the classes and recounts the layer tables. Each reorder changes what an element index
// means, so the undo journal is emptied before the completion message appears.
void ShowDone() {
  dialogs().message(QStringLiteral("処理が完了しました。"), MsgKind::Information, MsgButtons::Ok);
}

// Texts share key 3 with the remaining kinds, so the stable sort leaves them in their existing
// order after lines, arcs and points.
int KindKey(const Rdata& d) {
  switch (d.ztyp) {
    case DrSen: return 0;
    case Dren: return 1;
    case DrTen: return 2;
    default: return 3;
  }
}

// The window of the visibility sort with its ordered corners.
struct SortWindow {
  double xmin, xmax, ymin, ymax;
  QueryContext text;  // the text test, with its lowered bottom edge

  SortWindow(double lx, double ly, double rx, double ry, double bairitu)
      : xmin(std::min(lx, rx)), xmax(std::max(lx, rx)), ymin(std::min(ly, ry)), ymax(std::max(ly, ry)),
        text(lx, ly, rx, ry, bairitu) {}

  bool ClosedIn(double x, double y) const { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; }

  // Rejects only when both corners lie beyond the same edge, so a pass is no proof of contact:
  // with a window of 0..10 on both axes, the segment (-5,5)-(5,20) passes yet misses it.
  bool BoxMeets(double x1, double y1, double x2, double y2) const {
    if (x1 < xmin && x2 < xmin) return false;
    if (x1 > xmax && x2 > xmax) return false;
    if (y1 < ymin && y2 < ymin) return false;
    if (y1 > ymax && y2 > ymax) return false;
    return true;
  }

  // Solves a + t(b-a) = c + s(d-c) and needs both parameters in 0..1. Near-parallel segments, even
  // overlapping ones, count as not crossing, which also avoids dividing by zero.
  static bool Cross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const double ux = bx - ax, uy = by - ay, vx = dx - cx, vy = dy - cy;
    const double den = ux * vy - uy * vx;
    if (std::fabs(den) <= 1e-7) return false;
    const double t = ((cx - ax) * vy - (cy - ay) * vx) / den;
    const double s = ((cx - ax) * uy - (cy - ay) * ux) / den;
    return t >= 0 && t <= 1 && s >= 0 && s <= 1;
  }

  bool Line(const Rdata& d) const {
    if (!BoxMeets(d.x1, d.y1, d.x2, d.y2)) return false;
    auto strictly = [&](double x, double y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
    if (strictly(d.x1, d.y1) || strictly(d.x2, d.y2)) return true;
    // For a nearly horizontal or vertical segment the box test above is taken as the answer.
    if (std::fabs(d.x2 - d.x1) < 1.0 || std::fabs(d.y2 - d.y1) < 1.0) return true;
    // With both ends outside, a segment running through the rectangle's interior must cross one of
    // its diagonals, so two tests replace four edge tests.
    return Cross(d.x1, d.y1, d.x2, d.y2, xmin, ymin, xmax, ymax) ||
           Cross(d.x1, d.y1, d.x2, d.y2, xmin, ymax, xmax, ymin);
  }

  // Cheap tests come first. Apart from the short-arc case, the start and end angles are ignored
  // and the whole curve is judged.
  bool Arc(const Rdata& d) const {
    const double cx = d.ex1, cy = d.ey1, r = d.r, h = d.henpei;
    // The larger semi-axis bounds the curve at any tilt.
    const double R = r * std::max(1.0, h);
    if (cy + R < ymin || cy - R > ymax || cx + R < xmin || cx - R > xmax) return false;
    if (cx - R > xmin && cx + R < xmax) return true;
    const double diag = PointDistance(xmin, ymin, xmax, ymax);
    // A 30 by 40 window has a diagonal of 50: radius 24 is accepted here, radius 25 goes on.
    if (2 * r < diag) return true;
    const double s = d.kaisikaku, e = d.syurokaku, sweep = e - s;
    // The second case is an arc wrapping past 360: from 358 to 2 the sweep is -356, really 4
    // degrees.
    const bool shortArc = (sweep >= 0 && sweep < 5) || (s >= 355 && s < 360 && sweep >= -360 && sweep < -355);
    if (shortArc && std::fabs(sweep) >= 0.0001) {
      const TpointDblDbl ends = ArcEndPoints(cx, cy, r, s, e, d.katamuki, h);
      return BoxMeets(ends.x1, ends.y1, ends.x2, ends.y2);
    }
    const double ri = r * std::min(1.0, h);
    // A disc is convex, so four corners within the inner radius put the whole window inside the
    // curve, which never reaches it.
    const bool allNearer = PointDistance(cx, cy, xmin, ymin) < ri && PointDistance(cx, cy, xmin, ymax) < ri &&
                           PointDistance(cx, cy, xmax, ymin) < ri && PointDistance(cx, cy, xmax, ymax) < ri;
    if (allNearer) return false;
    const double mx = (xmin + xmax) / 2, my = (ymin + ymax) / 2;
    const double dist = PointDistance(cx, cy, mx, my);
    const double g = diag / 2;
    if (std::fabs(h - 1) < 0.001) {
      if (g == 0) return false;
      // Treats the window as its circumscribed circle: with g 25 and r 100, the centre distance
      // must be above 75 and at most 125.
      return r - g < dist && dist <= r + g;
    }
    // Ratios 2 and 0.5 both give 4; a ratio of zero or less gets 2 instead of a division.
    const double k = h >= 1 ? 2 * h : (h <= 0 ? 2 : 2 / h);
    if (dist <= r * k || ClosedIn(cx, cy)) {
      const double dir = AngleOfVector(cx, cy, mx, my);
      double px = 0, py = 0;
      if (h > 0 && h < 0.0001)
        EllipsePointAtParam(dir, d.katamuki, r, r * 0.0001, cx, cy, px, py);
      else
        EllipsePointAtAngle(dir, d.katamuki, r, r * h, cx, cy, px, py);
      return ClosedIn(px, py);
    }
    return false;
  }

  // Kinds without a test of their own (boxes, solid triangles and the rest) count as outside,
  // so that the partition keeps them.
  bool Inside(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen: return Line(d);
      case DrMozi: return text.TextMeets(d);
      case DrTen: return ClosedIn(d.tx1, d.ty1);
      case Dren: return Arc(d);
      default: return false;
    }
  }
};

}  // namespace

void Tdrawinp::Data_sort(bool /*_han*/, uint8_t /*_write_g_no*/) {
  if (Fdata.empty()) return;
  const RRead_Check states = FRead_Check;
  std::stable_sort(Fdata.begin(), Fdata.end(), [&states](const Rdata& a, const Rdata& b) {
    return LayerStateOf(states.data(), a) < LayerStateOf(states.data(), b);
  });
  // Also drops the tracking that pairs element indices with journal records.
  Dcls();
  ShowDone();
}

void Tdrawinp::yoso_seiri() {
  std::stable_sort(Fdata.begin(), Fdata.end(), [](const Rdata& a, const Rdata& b) { return KindKey(a) < KindKey(b); });
  // A journal written before the reorder would make an undo remove the wrong elements.
  Dcls();
  ShowDone();
}

void Tdrawinp::Data_sort_hyozi(double left_x, double left_y, double Right_x, double Right_y, double bairitu) {
  if (Fdata.empty()) return;
  FMRead_Check = FRead_Check;
  const SortWindow w(left_x, left_y, Right_x, Right_y, bairitu);
  const Rdata* data = Fdata.data();
  const size_t count = Fdata.size();
  const uint8_t* states = FMRead_Check.data();
  // [0] hidden, [1] shown-only outside, [2] editable outside, [3] shown-only inside,
  // [4] editable inside: the order in which they are joined.
  TRdata classes[5];
  // Each task scans the whole list but fills only its own classes (1 and 3, 2 and 4, or 0), so no
  // lock is needed and the old order survives within a class.
  RunSlices(3, [&](int task) {
    for (size_t i = 0; i < count; ++i) {
      const Rdata& d = data[i];
      const uint8_t st = LayerStateOf(states, d);
      if (task == 2) {
        if (st != 1 && st != 2) classes[0].push_back(d);
        continue;
      }
      const uint8_t mine = task == 0 ? 1 : 2;
      if (st != mine) continue;
      classes[w.Inside(d) ? 2 + mine : mine].push_back(d);
    }
  });
  size_t joined = 0;
  for (const auto& c : classes) joined += c.size();
  if (joined != count) return;  // cannot happen: every element falls in exactly one class
  TRdata rebuilt;
  rebuilt.reserve(count);
  for (const auto& c : classes) rebuilt.insert(rebuilt.end(), c.begin(), c.end());
  Fdata.swap(rebuilt);
  // Zeroed first, since the loop below adds every element again and would otherwise double the
  // counts.
  for (auto& group : Kazu_Data) group.fill(RKazu{0, 0});
  for (const Rdata& d : Fdata) Kazu_purasu(d.glp, d.lay, d.ztyp == DrMozi ? 2 : 1);
  senmozikaku();
  Dcls();
  ShowDone();
}

}  // namespace kelvo
