// Box ellipses, pies, rounded rectangles, flood fill, bitmap transfer and the segment repaint
// region.
#include "render/shapes.h"

#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <QPolygon>

#include <cmath>

namespace kelvo {

// Turns world coordinates into pixels through the render context and hands the figures to its
// device context. Only the ellipse entry here tests visibility first; the chord, pie, rounded
// rectangle and flood fill go straight to the device. The bitmap transfer takes a pixel rectangle
// as it is, and the segment region clips in world units before converting.
void Ellipsed(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  if (RectangleMeetsBox(rc.ViewBox(), X1, Y1, X2, Y2)) Chordd(rc, X1, Y1, X2, Y2);
}

void Chordd(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  rc.dc.Ellipse(rc.X(X1), rc.Y(Y1), rc.X(X2), rc.Y(Y2));
}

void Pie(RenderContext& rc, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) {
  rc.dc.Pie(rc.X(X1), rc.Y(Y1), rc.X(X2), rc.Y(Y2), rc.X(X3), rc.Y(Y3), rc.X(X4), rc.Y(Y4));
}

void RoundRect(RenderContext& rc, double X1, double Y1, double X2, double Y2, double X3, double Y3) {
  rc.dc.RoundRect(rc.X(X1), rc.Y(Y1), rc.X(X2), rc.Y(Y2), rc.X(X3), rc.Y(Y3));
}

void FloodFill(RenderContext& rc, double X, double Y, uint32_t color, bool surface) {
  rc.dc.FloodFill(rc.X(X), rc.Y(Y), color, surface);
}

void StretchBitmapDib(DeviceContext& dc, const QRect& rect, const QImage& bitmap, uint8_t mode) {
  if (mode == 1) {
    dc.StretchDraw(rect, bitmap);
  } else if (mode == 2) {
    // The two passes together leave source AND destination: source F0 over 3C gives C0 after the
    // erase, and the invert with F0 turns that into 30. White source pixels therefore keep what is
    // underneath.
    dc.StretchDIBits(rect, bitmap, SRCERASE);
    dc.StretchDIBits(rect, bitmap, SRCINVERT);
  } else {
    dc.StretchDIBits(rect, bitmap, SRCCOPY);
  }
}

QRegion SenRegion(const RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  const WorldBox b = rc.ViewBox();
  if (!SegmentMeetsBox(b, X1, Y1, X2, Y2)) return {};
  double x1, y1, x2, y2;
  if (!ClipSegmentToRect(X1, Y1, X2, Y2, b.left_x, b.left_y, b.Right_x, b.Right_y, x1, y1, x2, y2)) return {};
  const double G = 4 / rc.view.Fbairitu;
  double A = std::atan2(y2 - y1, x2 - x1) * kRadToDeg;
  // Brings downward directions into 0 to 360, so straight down is 270 and not -90, as the tests
  // below expect.
  if (A < 0) A += 360;
  double p[5][2];
  auto set = [&](int i, double x, double y) { p[i][0] = x, p[i][1] = y; };
  // The axis cases reach G + 1 to the left of the direction and 1 to the right and past each end.
  // With G = 2, (0, 0) to (10, 0) gives -1 to 11 across and -1 to 3 up. A zero-length segment has
  // angle 0 and also lands here.
  if (std::fabs(A) <= 0.001) {
    set(0, x1 - 1, y1 - 1), set(1, x2 + 1, y2 - 1), set(2, x2 + 1, y2 + G + 1), set(3, x1 - 1, y1 + G + 1);
  } else if (std::fabs(A - 90) <= 0.001) {
    set(0, x1 + 1, y1 - 1), set(1, x2 + 1, y2 + 1), set(2, x2 - G - 1, y2 + 1), set(3, x1 - G - 1, y1 - 1);
  } else if (std::fabs(A - 180) <= 0.001) {
    set(0, x1 + 1, y1 + 1), set(1, x2 - 1, y2 + 1), set(2, x2 - 1, y2 - G - 1), set(3, x1 + 1, y1 - G - 1);
  } else if (std::fabs(A - 270) <= 0.001) {
    set(0, x1 - 1, y1 + 1), set(1, x2 - 1, y2 - 1), set(2, x2 + G + 1, y2 - 1), set(3, x1 + G + 1, y1 + 1);
  } else {
    // Keeps the division by the length below away from zero.
    if (std::fabs(x2 - x1) < 0.0001 && std::fabs(y2 - y1) < 0.0001) return {};
    const double len = std::hypot(x2 - x1, y2 - y1);
    // Unit direction and its left normal: (0, 0) to (30, 40) gives (0.6, 0.8) and (-0.8, 0.6), so
    // with G = 2 the start's left corner is (-1.6, 1.2) before the push along the line.
    const double ux = (x2 - x1) / len, uy = (y2 - y1) / len, nx = -uy, ny = ux;
    const double L1sx = x1 + G * nx, L1sy = y1 + G * ny, L1ex = x2 + G * nx, L1ey = y2 + G * ny;
    const double L2sx = x1 - G * nx, L2sy = y1 - G * ny, L2ex = x2 - G * nx, L2ey = y2 - G * ny;
    const bool pushStart = !(std::fabs(L1sx - L2sx) < 0.0001 && std::fabs(L1sy - L2sy) < 0.0001);
    const bool pushEnd = !(std::fabs(L1ex - L2ex) < 0.0001 && std::fabs(L1ey - L2ey) < 0.0001);
    const double gs = pushStart ? G : 0, ge = pushEnd ? G : 0;
    set(0, L2ex + ge * ux, L2ey + ge * uy);  // E2
    set(1, L1ex + ge * ux, L1ey + ge * uy);  // E1
    set(2, L1sx - gs * ux, L1sy - gs * uy);  // C1
    set(3, L2sx - gs * ux, L2sy - gs * uy);  // C2
  }
  set(4, p[0][0], p[0][1]);
  // The corners run round the outline in order, with the first repeated to close it.
  std::vector<QPoint> pts;
  for (const auto& q : p) pts.emplace_back(rc.X(q[0]), rc.Y(q[1]));
  return CreatePolygonRgn(pts, true);
}

}  // namespace kelvo
