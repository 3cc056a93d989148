// The text box drawing: clipping of the base line, the reduced forms at the axis angles and the
// band outline with its marker line.
#include "render/text_boxes.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"
#include "render/line_types.h"

#include <cmath>

namespace kelvo {

namespace {

// The base line clipped to the box by ray parity; false when nothing of it lies inside.
bool ClipBaseLine(const WorldBox& b, double ray, bool vertical, double& x1, double& y1, double& x2, double& y2) {
  // Both ends clearly inside (most texts of a redraw): the line stays as it is.
  if (ClearlyInside(b, x1, y1, ray) && ClearlyInside(b, x2, y2, ray)) return true;
  const double e[4][4] = {{b.left_x, b.left_y, b.Right_x, b.left_y},
                          {b.Right_x, b.left_y, b.Right_x, b.Right_y},
                          {b.Right_x, b.Right_y, b.left_x, b.Right_y},
                          {b.left_x, b.Right_y, b.left_x, b.left_y}};
  // A ray to the right of each end counts the edges it crosses: an odd count (h1, h2) means that
  // end is inside. The crossings of the line itself are kept in the edge order of e, which need
  // not be the order along the line, and only the first two fit the arrays.
  int h1 = 0, h2 = 0, found = 0;
  double px[2] = {0, 0}, py[2] = {0, 0};
  for (const auto& s : e) {
    double x, y;
    if (SegmentIntersection(x1, y1, x1 + ray, y1, s[0], s[1], s[2], s[3], x, y)) ++h1;
    if (SegmentIntersection(x2, y2, x2 + ray, y2, s[0], s[1], s[2], s[3], x, y)) ++h2;
    if (found < 2 && SegmentIntersection(x1, y1, x2, y2, s[0], s[1], s[2], s[3], x, y)) px[found] = x, py[found] = y, ++found;
  }
  const bool in1 = h1 % 2 == 1, in2 = h2 % 2 == 1;
  if (in1 && in2) return true;
  // With one end inside, the other moves to the first crossing found, or stays where it is when
  // there is none.
  if (in1) {
    if (found > 0) x2 = px[0], y2 = py[0];
    return true;
  }
  if (in2) {
    if (found > 0) x1 = px[0], y1 = py[0];
    return true;
  }
  if (found < 2) return false;
  // Puts the two crossings back in the line's own direction, which the band's side and marker
  // depend on. A line running left to right through the box meets the right edge first in e; its
  // start has h1 = 2, so the pair is swapped and the start gets the left crossing. A vertical text
  // running down starts above the box with h1 = 0 and needs the swap all the same.
  const bool down = vertical && AngleOfVector(x1, y1, x2, y2) == 270;
  if (h1 == 0 && !down) {
    x1 = px[0], y1 = py[0], x2 = px[1], y2 = py[1];
  } else {
    x1 = px[1], y1 = py[1], x2 = px[0], y2 = py[0];
  }
  return true;
}

}  // namespace

void Sikakud(RenderContext& rc, double X1, double Y1, double X2, double Y2, double r, double kakudo, int yokotate) {
  const double t = 0.2 * r * rc.view.Fbairitu;
  if (t < 0.001) return;
  DeviceContext& dc = rc.dc;
  dc.brush.style = BrushStyle::Clear;
  if (!rc.d2d) dc.pen.style = PenStyle::Solid;
  // Only the base line is clipped, though the band reaches r to its side; on the plain context at
  // an angle the box therefore grows by 1.5 t all round, so that a base line just beyond the view
  // still gives a band.
  WorldBox box = rc.ViewBox();
  if (!rc.d2d && std::fabs(kakudo) > 0.01) {
    const double m = 1.5 * t;
    box = {box.left_x - m, box.left_y - m, box.Right_x + m, box.Right_y + m};
  }
  const bool vertical = yokotate == 32;
  double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  if (!ClipBaseLine(box, rc.d2d ? 50000 : 500000, vertical, x1, y1, x2, y2)) return;
  int axis = -1;
  if (std::fabs(kakudo) <= 0.01 || std::fabs(kakudo - 360) < 0.01) axis = 0;
  else if (std::fabs(kakudo - 90) < 0.01) axis = 90;
  else if (std::fabs(kakudo - 270) < 0.01) axis = 270;
  else if (std::fabs(kakudo - 180) < 0.01) axis = 180;
  // With r = 3 a scale of 0.5 gives t = 0.3, a stroke of width 2 at half the height; a scale of 1
  // gives t = 0.6, a rectangle. From 1.1 on, and at oblique angles whatever the size, the outline
  // below is drawn.
  if (axis >= 0 && t < 1.1) {
    const double h = r / 2;
    double m1x = x1, m1y = y1, m2x = x2, m2y = y2, c1x = x1, c1y = y1, c2x = x2, c2y = y2;
    switch (axis) {
      case 0: m1y += h, m2y += h, c2y += r; break;
      case 90: m1x -= h, m2x -= h, c1x -= r; break;
      case 270: m1x += h, m2x += h, c1x += r; break;
      default: m1y -= h, m2y -= h, c2y -= r; break;
    }
    if (t < 0.32) {
      dc.pen.width = t >= 0.05 ? 2 : 1;
      SenTod(rc, m1x, m1y, m2x, m2y);
      dc.pen.width = 1;
    } else {
      dc.Rectangle(rc.X(c1x), rc.Y(c1y), rc.X(c2x), rc.Y(c2y));
    }
    return;
  }
  double ax = x1, ay = y1, bx = x2, by = y2, a2x = x1, a2y = y1, b2x = x2, b2y = y2;
  // The far side lies r to the left of the base line: (0, 0)-(10, 0) with r = 3 gives (0, 3) and
  // (10, 3). A base line of no length skips the division and leaves the far side on the base line.
  if (!(std::fabs(x2 - x1) < 0.0001 && std::fabs(y2 - y1) < 0.0001)) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double nx = -(y2 - y1) / len, ny = (x2 - x1) / len;
    a2x = ax + r * nx, a2y = ay + r * ny, b2x = bx + r * nx, b2y = by + r * ny;
  }
  auto P = [&](double x, double y) { return QPoint(rc.X(x), rc.Y(y)); };
  if (!vertical) {
    const double d1x = ax + 0.1 * (a2x - ax), d1y = ay + 0.1 * (a2y - ay);
    const double d2x = bx + 0.1 * (b2x - bx), d2y = by + 0.1 * (b2y - by);
    // One polyline goes round the band from a point a tenth up the start side, and its last stroke
    // is the marker parallel to the base line.
    dc.Polyline({P(d1x, d1y), P(ax, ay), P(bx, by), P(b2x, b2y), P(a2x, a2y), P(d1x, d1y), P(d2x, d2y)});
  } else {
    // Vertical text has its marker across the band, a tenth of r back from the end: (0, 0)-(0,
    // -10) with r = 3 puts it at y = -9.7.
    double c1x = bx, c1y = by, c2x = b2x, c2y = b2y;
    if (!(std::fabs(b2x - bx) < 0.0001 && std::fabs(b2y - by) < 0.0001)) {
      const double len = std::hypot(b2x - bx, b2y - by);
      const double qx = -(b2y - by) / len, qy = (b2x - bx) / len;  // B' - B turned by +90 degrees
      c1x = bx + 0.1 * r * qx, c1y = by + 0.1 * r * qy;
      c2x = b2x + 0.1 * r * qx, c2y = b2y + 0.1 * r * qy;
    }
    dc.Polyline({P(c1x, c1y), P(bx, by), P(b2x, b2y), P(a2x, a2y), P(ax, ay), P(c1x, c1y), P(c2x, c2y)});
  }
}

void FillTextBand(DeviceContext& dc, double x1, double y1, double x2, double y2, double width) {
  const double dx = x2 - x1, dy = y2 - y1;
  // Corners three and four begin as copies of the ends, so a segment of no length gives a single
  // point instead of a division by zero. (0, 0)-(100, 0) with width 20 gets (100, 20) and (0, 20).
  double p[4][2] = {{x1, y1}, {x2, y2}, {x2, y2}, {x1, y1}};
  if (!(std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)) {
    const double len = std::hypot(dx, dy);
    p[2][0] = x2 - dy * width / len, p[2][1] = y2 + dx * width / len;
    p[3][0] = x1 - dy * width / len, p[3][1] = y1 + dx * width / len;
  }
  std::vector<QPoint> pts;
  for (const auto& q : p) pts.emplace_back(int(Trunc(q[0])), int(Trunc(q[1])));
  pts.push_back(pts.front());
  dc.Polygon(pts);
}

}  // namespace kelvo
