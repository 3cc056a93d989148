// Rectangles and rotated boxes of typed lines, and the print-range frame.
#include "render/boxes.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "render/line_types.h"

#include <cmath>

namespace kelvo {

namespace {

// The two inner corners K1, K2 of the box with diagonal P1-P2 and sides turned by kakudo; false
// for a degenerate diagonal.
bool DiagonalCorners(double x1, double y1, double x2, double y2, double kakudo, double& k1x, double& k1y,
                     double& k2x, double& k2y) {
  double rx, ry, sx, sy;
  RotateAbout(kakudo, x1, y1, x2, y1, rx, ry);  // (x2 - x1, 0) turned, from P1
  RotateAbout(kakudo, x2, y2, x2, y1, sx, sy);  // (0, y1 - y2) turned, from P2
  if (!LineLineIntersection(x1, y1, rx, ry, x2, y2, sx, sy, k1x, k1y)) return false;
  RotateAbout(kakudo, x2, y2, x1, y2, rx, ry);  // (x1 - x2, 0) turned, from P2
  RotateAbout(kakudo, x1, y1, x1, y2, sx, sy);  // (0, y2 - y1) turned, from P1
  return LineLineIntersection(x2, y2, rx, ry, x1, y1, sx, sy, k2x, k2y);
}

void DiagonalBox(RenderContext& rc, double x1, double y1, double x2, double y2, double k1x, double k1y, double k2x,
                 double k2y, double ox, double oy, uint8_t typ) {
  SenTos(rc, x1 + ox, y1 + oy, k1x + ox, k1y + oy, typ);
  SenTos(rc, k1x + ox, k1y + oy, x2 + ox, y2 + oy, typ);
  SenTos(rc, x1 + ox, y1 + oy, k2x + ox, k2y + oy, typ);
  SenTos(rc, k2x + ox, k2y + oy, x2 + ox, y2 + oy, typ);
}

}  // namespace

void Rectangled(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  if (RectangleMeetsBox(rc.ViewBox(), X1, Y1, X2, Y2)) Rectangled2(rc, X1, Y1, X2, Y2);
}

void Rectangled2(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  rc.dc.Rectangle(rc.X(X1), rc.Y(Y1), rc.X(X2), rc.Y(Y2));
}

void BoxSenTos3(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  if (PointDistance(x1, y1, x2, y2) == 0) return;
  SenTos(rc, x1, y1, x2, y1, typ);
  SenTos(rc, x1, y1, x1, y2, typ);
  SenTos(rc, x1, y2, x2, y2, typ);
  SenTos(rc, x2, y1, x2, y2, typ);
}

void BoxSenTod(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ) {
  const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
  if (w <= 0.001 && h <= 0.001) return;
  double bx, by, cx, cy, dx, dy;
  RotateAbout(kakudo, x1, y1, x2, y1, bx, by);
  RotateAbout(kakudo, x1, y1, x2, y2, cx, cy);
  RotateAbout(kakudo, x1, y1, x1, y2, dx, dy);
  if (w > 0.001 && h < 0.001) return SenTos2(rc, x1, y1, bx, by, typ);
  if (w < 0.001 && h > 0.001) return SenTos2(rc, x1, y1, dx, dy, typ);
  SenTos2(rc, x1, y1, bx, by, typ);
  SenTos2(rc, dx, dy, cx, cy, typ);
  SenTos2(rc, x1, y1, dx, dy, typ);
  SenTos2(rc, bx, by, cx, cy, typ);
}

void BoxSenTod2(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ) {
  if (PointDistance(x1, y1, x2, y2) == 0) return;
  double k1x, k1y, k2x, k2y;
  if (!DiagonalCorners(x1, y1, x2, y2, kakudo, k1x, k1y, k2x, k2y)) return;
  DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, 0, 0, typ);
}

void BoxSenTod3(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ,
                int printyo, const PrintFrameLayout& layout) {
  if (PointDistance(x1, y1, x2, y2) == 0) return;
  double k1x, k1y, k2x, k2y;
  if (!DiagonalCorners(x1, y1, x2, y2, kakudo, k1x, k1y, k2x, k2y)) return;
  DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, 0, 0, typ);
  if (printyo != 1) return;
  double gxx, gxy, gyx, gyy, gxyx, gxyy;
  RotateAbout(kakudo, 0, 0, layout.paki_x, 0, gxx, gxy);
  RotateAbout(kakudo, 0, 0, 0, layout.paki_y, gyx, gyy);
  RotateAbout(kakudo, 0, 0, layout.paki_x, layout.paki_y, gxyx, gxyy);
  const double s = layout.PrintKaiten ? -1 : 1;
  auto sheet = [&](double ox, double oy) { DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, ox, oy, typ); };
  switch (layout.print_htyp) {
    case 1:
      sheet(k1x - x1 + gxx, k1y - y1 + gxy);
      break;
    case 2:
      sheet(k1x - x1 + gxx, k1y - y1 + gxy);
      sheet(k2x - x1 + gyx, k2y - y1 + s * gyy);
      sheet(x2 - x1 + gxyx, y2 - y1 + s * gxyy);
      break;
    case 3:
      for (int i = 0; i < layout.pr_mai_x; ++i)
        for (int j = 0; j < layout.pr_mai_y; ++j)
          if (i != 0 || j != 0)
            sheet(i * (std::fabs(x1 - x2) + layout.paki_x), -j * (std::fabs(y1 - y2) + layout.paki_y));
      break;
    default:
      break;
  }
}

}  // namespace kelvo
