// The text frame hit test, the repaint of a text's screen area and the deletion of the text under
// a point.
#include "canvas/text_hit.h"

#include "canvas/display_slices.h"
#include "geometry/point_angle.h"
#include "store/query_context.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

struct BaseLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The crossing of segment a1->a2 with segment b1->b2, both parameters in [0, 1]; segments whose
// cross product is within `parallel` of 0 never cross.
bool Crossing(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2,
              double parallel, double& x, double& y) {
  const double rx = ax2 - ax1, ry = ay2 - ay1, sx = bx2 - bx1, sy = by2 - by1;
  const double d = rx * sy - ry * sx;
  if (std::fabs(d) <= parallel) return false;
  const double qx = bx1 - ax1, qy = by1 - ay1;
  const double t = (qx * sy - qy * sx) / d;
  const double u = (qx * ry - qy * rx) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  x = ax1 + t * rx, y = ay1 + t * ry;
  return true;
}

// The base line cut to the visible window (its lower-left corner pulled out by 0.1 × the zoom).
// The window's edges are taken bottom, right, top, left; an end is inside when the ray 500000
// millimetres to its right crosses an odd number of them. False when the base lies wholly
// outside or is not finite.
bool ClipBaseToWindow(const TcadBox& box, uint16_t y_t, BaseLine& b, double parallel) {
  if (!std::isfinite(b.x1) || !std::isfinite(b.y1) || !std::isfinite(b.x2) || !std::isfinite(b.y2)) return false;
  const double lx = box.left_x - 0.1 * box.Fbairitu, ly = box.left_y - 0.1 * box.Fbairitu;
  const double rx = box.Right_x, ry = box.Right_y;
  const std::array<BaseLine, 4> edges{{{lx, ly, rx, ly}, {rx, ly, rx, ry}, {rx, ry, lx, ry}, {lx, ry, lx, ly}}};
  const auto rayCount = [&](double x, double y) {
    int n = 0;
    double cx = 0, cy = 0;
    for (const BaseLine& e : edges) n += Crossing(x, y, x + 500000, y, e.x1, e.y1, e.x2, e.y2, parallel, cx, cy);
    return n;
  };
  const int start = rayCount(b.x1, b.y1), end = rayCount(b.x2, b.y2);
  std::array<Tpointdbl, 2> c{};
  int crossings = 0;
  for (const BaseLine& e : edges) {
    double cx = 0, cy = 0;
    if (!Crossing(b.x1, b.y1, b.x2, b.y2, e.x1, e.y1, e.x2, e.y2, parallel, cx, cy)) continue;
    if (crossings < 2) c[static_cast<size_t>(crossings)] = {cx, cy};
    ++crossings;
  }
  if (crossings == 1) c[1] = c[0];
  const bool in1 = start % 2 == 1, in2 = end % 2 == 1;
  if (in1 && in2) return true;
  if (in1) {
    b.x2 = c[0].x, b.y2 = c[0].y;
    return true;
  }
  if (in2) {
    b.x1 = c[0].x, b.y1 = c[0].y;
    return true;
  }
  if (crossings == 0) return false;
  bool reversed = start > 0;
  if (y_t == 32 && AngleOfVector(b.x1, b.y1, b.x2, b.y2) == 270) reversed = true;
  const Tpointdbl p1 = reversed ? c[1] : c[0], p2 = reversed ? c[0] : c[1];
  b = {p1.x, p1.y, p2.x, p2.y};
  return true;
}

struct DevicePoint {
  int64_t x = 0, y = 0;
};

DevicePoint ToDevice(const TcadBox& box, double x, double y) { return {box.WorldToPixelX(x), box.WorldToPixelY(y)}; }

// The point lies in the closed polygon by the winding rule.
bool InPolygon(const std::array<DevicePoint, 4>& p, DevicePoint q) {
  int winding = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const DevicePoint a = p[i], b = p[(i + 1) % p.size()];
    const int64_t side = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
    if (a.y <= q.y) {
      if (b.y > q.y && side > 0) ++winding;
    } else if (b.y <= q.y && side < 0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace

bool MoziHitTest(const TcadBox& box, uint16_t y_t, double mx1, double my1, double mx2, double my2, double h,
                 double X, double Y) {
  BaseLine b{mx1, my1, mx2, my2};
  if (!std::isfinite(h) || !std::isfinite(X) || !std::isfinite(Y)) return false;
  if (!ClipBaseToWindow(box, y_t, b, 0)) return false;
  const double dx = b.x2 - b.x1, dy = b.y2 - b.y1;
  double nx = 0, ny = 0;
  if (std::fabs(dx) >= 0.0001 || std::fabs(dy) >= 0.0001) {
    const double L = std::hypot(dx, dy);
    nx = -dy / L, ny = dx / L;
  }
  const std::array<DevicePoint, 4> frame{ToDevice(box, b.x1, b.y1), ToDevice(box, b.x2, b.y2),
                                         ToDevice(box, b.x2 + h * nx, b.y2 + h * ny),
                                         ToDevice(box, b.x1 + h * nx, b.y1 + h * ny)};
  return InPolygon(frame, ToDevice(box, X, Y));
}

void MoziRegionInvalidate(TcadBox& box, uint16_t y_t, double x1, double y1, double x2, double y2, double h) {
  BaseLine b{x1, y1, x2, y2};
  if (!std::isfinite(h) || !ClipBaseToWindow(box, y_t, b, 1e-12)) return;
  const double m = 4 / box.Fbairitu;
  const double theta = AngleOfVector(b.x1, b.y1, b.x2, b.y2);
  const auto near = [&](double a) { return std::fabs(theta - a) <= 0.01; };
  std::array<Tpointdbl, 4> corners{};
  if (near(0)) {
    corners = {{{b.x1 - 1, b.y1 - 1}, {b.x2 + 1, b.y2 - 1}, {b.x2 + 1, b.y2 + h + 1}, {b.x1 - 1, b.y1 + h + 1}}};
  } else if (near(90)) {
    corners = {{{b.x1 + 1, b.y1 - 1}, {b.x2 + 1, b.y2 + 1}, {b.x2 - h - 1, b.y2 + 1}, {b.x1 - h - 1, b.y1 - 1}}};
  } else if (near(180)) {
    corners = {{{b.x1 + 1, b.y1 + 1}, {b.x2 - 1, b.y2 + 1}, {b.x2 - 1, b.y2 - h - 1}, {b.x1 + 1, b.y1 - h - 1}}};
  } else if (near(270)) {
    corners = {{{b.x1 - 1, b.y1 + 1}, {b.x2 - 1, b.y2 - 1}, {b.x2 + h + 1, b.y2 - 1}, {b.x1 + h + 1, b.y1 + 1}}};
  } else {
    const double L = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
    const double ux = (b.x2 - b.x1) / L, uy = (b.y2 - b.y1) / L;
    const double nx = -uy, ny = ux;
    const double ex = b.x2 + ux * box.Mozid / 5, ey = b.y2 + uy * box.Mozid / 5;
    const double up = h + m;
    corners = {{{b.x1 + up * nx - m * ux, b.y1 + up * ny - m * uy},
                {ex + up * nx + m * ux, ey + up * ny + m * uy},
                {ex - m * nx + m * ux, ey - m * ny + m * uy},
                {b.x1 - m * nx - m * ux, b.y1 - m * ny - m * uy}}};
  }
  int32_t minx = INT32_MAX, miny = INT32_MAX, maxx = INT32_MIN, maxy = INT32_MIN;
  for (const Tpointdbl& c : corners) {
    const int32_t px = box.WorldToPixelX(c.x), py = box.WorldToPixelY(c.y);
    minx = std::min(minx, px), maxx = std::max(maxx, px);
    miny = std::min(miny, py), maxy = std::max(maxy, py);
  }
  // The region's bounding rectangle, kept to the client area.
  const QRect client(0, 0, box.Width(), box.Height());
  const QRect area = QRect(QPoint(std::max(minx, -1), std::max(miny, -1)),
                           QPoint(std::min(maxx, box.Width()), std::min(maxy, box.Height())))
                         .intersected(client);
  // The texts there were deleted or replaced: the area is drawn again from the drawing.
  if (!area.isEmpty()) box.RedrawRect(area);
}

bool TextUnderPoint(const TcadBox& box, const Rdata& d, double X, double Y, double& h, double& length) {
  if (d.ztyp != DrMozi) return false;
  const TRRmoziretu2& styles = box.drawing().FMyMoziRetu;
  if (LayerStateOf(box.drawing().store.FRead_Check.data(), d) != 2 || d.no >= styles.size()) return false;
  h = styles[d.no].takasa * 0.1;
  if (!MoziHitTest(box, d.y_t, d.mx1, d.my1, d.mx2, d.my2, h, X, Y)) return false;
  length = PointDistance(d.mx1, d.my1, d.mx2, d.my2);
  return true;
}

void TextHitChoice::Offer(int32_t i, double len, double h) {
  if (index < 0 || len < length) index = i, length = len, height = h;
}

void DeleteTextAt(TcadBox& box, int32_t index, double h) {
  Tdrawinp& store = box.MyDraw1();
  if (index < 0 || static_cast<size_t>(index) >= store.Fdata.size()) return;
  const Rdata text = std::as_const(store.Fdata)[static_cast<size_t>(index)];
  store.Dcls();
  store.data_del_shown(index);
  MoziRegionInvalidate(box, text.y_t, text.mx1, text.my1, text.mx2, text.my2, h);
  // The deletion moved the last element into the hole: the display set is rebuilt before anyone
  // walks it again.
  box.RebuildDisplaySet();
}

TextHitChoice TextAtPoint(TcadBox& box, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  const TRsakuga& set = store.FSakugaData;
  const ElementBox* boxes = store.ElementBoxes();
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  // A frame lies within its base line's box widened by its height on either side (the base cut
  // to the window lies on the base); its corners and the point are rounded to pixels. So a text
  // whose box, widened by the tallest style and a few pixels, misses the point cannot hold it.
  double tallest = 0;
  for (const Rmoziretu2& st : box.drawing().FMyMoziRetu) tallest = std::max(tallest, std::fabs(st.takasa * 0.1));
  Tpointdbl o, px;
  box.PixelToWorld(0, 0, o);
  box.PixelToWorld(1, 1, px);
  const double reach = tallest + 3 * std::max(std::fabs(px.x - o.x), std::fabs(px.y - o.y));
  const float xlo = FloatDown(X - reach), xhi = FloatUp(X + reach), ylo = FloatDown(Y - reach), yhi = FloatUp(Y + reach);
  // A NaN anywhere leaves every text to its own test.
  const bool narrow = std::isfinite(reach) && std::isfinite(xlo) && std::isfinite(xhi) && std::isfinite(ylo) &&
                      std::isfinite(yhi);
  // The texts whose boxes come near the point from the grid over the boxes, taken in their
  // display-set order; a display set changed since the window query built it, or a drawing whose
  // boxes the grid mostly leaves unplaced, is walked instead.
  if (const BoxGrid* grid = narrow ? store.GridForDisplaySet() : nullptr) {
    boxes = store.ElementBoxes();
    std::array<double, BoxGrid::kClasses> widen{};
    widen[0] = -1;  // no lines, arcs or points
    std::vector<int32_t> near;
    if (grid->Candidates(xlo, ylo, xhi, yhi, widen, near)) {
      std::vector<int32_t> texts;
      for (const int32_t i : near)
        if (boxes[i].row == DrMozi && !boxes[i].Beside(xlo, ylo, xhi, yhi)) texts.push_back(i);
      std::vector<size_t> positions;
      store.DisplayPositions(texts, positions);
      TextHitChoice best;
      for (const size_t n : positions) {
        const int32_t i = set[n].DataBan;
        double h = 0, length = 0;
        if (TextUnderPoint(box, records[static_cast<size_t>(i)], X, Y, h, length)) best.Offer(i, length, h);
      }
      return best;
    }
  }
  const int slices = DisplaySliceCount(set.size());
  std::vector<TextHitChoice> bySlice(static_cast<size_t>(slices));
  RunDisplaySlices(set.size(), slices, [&](int s, size_t first, size_t last) {
    for (size_t n = first; n < last; ++n) {
      const int32_t i = set[n].DataBan;
      if (i < 0 || static_cast<size_t>(i) >= records.size()) continue;
      const ElementBox& k = boxes[i];
      // Not a text, or beside the widened point on some side (NaN sides settle nothing): one
      // test without a branch on the kind, which follows no order in a drawing.
      if ((k.row != DrMozi) | (narrow & k.Beside(xlo, ylo, xhi, yhi))) continue;
      double h = 0, length = 0;
      if (TextUnderPoint(box, records[static_cast<size_t>(i)], X, Y, h, length))
        bySlice[static_cast<size_t>(s)].Offer(i, length, h);
    }
  });
  TextHitChoice best;
  for (const TextHitChoice& k : bySlice)
    if (k.index >= 0) best.Offer(k.index, k.length, k.height);
  return best;
}

bool MoziHitDelete(TcadBox& box, double X, double Y) {
  if (box.MyDraw1().Fdata.empty()) return false;
  const TextHitChoice best = TextAtPoint(box, X, Y);
  if (best.index < 0) return false;
  DeleteTextAt(box, best.index, best.height);
  return true;
}

}  // namespace kelvo
