// Thumbnail circles, arcs and ellipses on the plain device context: solid polygons sized by the
// figure's size on the screen, dashed figures as single pixels along their pattern.
#include "shapes/thumbnail_renderer.h"

#include "geometry/point_angle.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kelvo {

namespace {

constexpr double kClamp = 8000;

// The sweep of an arc from start to end; equal angles give a whole turn.
double Sweep(double start, double end) { return end > start ? end - start : std::abs(end + 360 - start); }

}  // namespace

void TZukeiDraw::DrawArcPolylineGdi(int, DeviceContext& dc, double x, double y, double r, double henpei,
                                    double kaisikaku, double syurokaku, double katamuki) const {
  if (!(r * bairitu >= 0.4)) return;
  const double diff = std::abs(syurokaku - kaisikaku);
  double A = 2 * kPi * r;
  if (!(diff < 0.0001 || diff == 360)) {
    const double S = syurokaku > kaisikaku ? syurokaku - kaisikaku : 360 - diff;
    A = A * S / 360;
  }
  const double R = std::abs(static_cast<double>(WorldToCellX(x)) - static_cast<double>(WorldToCellX(x + r)));
  if (1.5 * R < 1.2) return;
  const double Q = std::abs(bairitu * A * 0.9), V = std::abs(Right_y - Left_y) * 0.1;
  if (Q < 0.6 && bairitu < 1) return;
  int C;
  if (Q >= 0.6 && Q < 2) {
    C = 4;
  } else if (Q >= 2 && Q < 6) {
    C = 14;
  } else {
    C = Q >= 6 && Q < 100 ? 24 : Q >= 100 && Q < 200 ? 30 : Q >= 200 && Q < 900 ? 40 : 48;
    if (V > 2 * r) C = 14;
  }
  const double W = Sweep(kaisikaku, syurokaku);
  std::vector<QPointF> pts(static_cast<size_t>(C) + 1);
  const double ct = std::cos(katamuki * kDegToRad), st = std::sin(katamuki * kDegToRad);
  for (int j = 0; j <= C; ++j) {
    const double a = (W == 0 ? j * 360.0 / C : NormalizeAngle(kaisikaku + j * W / C)) * kDegToRad;
    double px = r * std::cos(a), py = r * henpei * std::sin(a);
    if (std::abs(katamuki) > 0.0001) {
      const double tx = px * ct - py * st;
      py = px * st + py * ct;
      px = tx;
    }
    pts[size_t(j)] = QPointF(std::clamp(static_cast<double>(WorldToCellX(x + px)), -kClamp, kClamp),
                             std::clamp(static_cast<double>(WorldToCellY(y + py)), -kClamp, kClamp));
  }
  for (int j = 0; j < C; ++j) {
    const QPointF a = pts[size_t(j)], b = pts[size_t(j) + 1];
    if (std::abs(a.x()) == kClamp || std::abs(a.y()) == kClamp || std::abs(b.x()) == kClamp ||
        std::abs(b.y()) == kClamp)
      continue;
    dc.MoveTo(static_cast<int>(a.x()), static_cast<int>(a.y()));
    dc.LineTo(static_cast<int>(b.x()), static_cast<int>(b.y()));
  }
}

void TZukeiDraw::DrawTypedArcGdi(int lineType, DeviceContext& dc, double x, double y, double r, double henpei,
                                 double kaisikaku, double syurokaku, double katamuki) const {
  if (lineType == 0 || lineType == 1)
    return DrawArcPolylineGdi(lineType, dc, x, y, r, henpei, kaisikaku, syurokaku, katamuki);
  // First dash, gap, second dash, third dash.
  int d1 = 1, g = 3, d2 = 0, d3 = 0;
  switch (lineType) {
    case 2: d1 = 4, g = 3; break;
    case 3: d1 = 8, g = 5; break;
    case 4: d1 = 16, g = 3; break;
    case 5: d1 = 16, g = 3, d2 = 2; break;
    case 6: d1 = 40, g = 3, d2 = 2; break;
    case 7: d1 = 16, g = 3, d2 = 2, d3 = 2; break;
    case 8: d1 = 40, g = 3, d2 = 2, d3 = 2; break;
    case 10: d1 = 1, g = 4; break;
    default: break;
  }
  const double W = Sweep(kaisikaku, syurokaku);
  const double steps = r * 26 * bairitu * W / 360;
  if (!(steps > 16)) return;
  // About one point per pixel of the figure; a figure far larger than any cell is walked only
  // as far as a cell's worth of points could show.
  const int64_t N = std::min<int64_t>(Trunc(steps), 4'000'000);
  if (N <= 16) return;
  const int64_t period = g == 0 ? d1 : d2 == 0 ? d1 + g : d3 == 0 ? d1 + 2 * g + d2 : d1 + 3 * g + d2 + d3;
  const double ct = std::cos(katamuki * kDegToRad), st = std::sin(katamuki * kDegToRad);
  const uint32_t colour = dc.pen.color;
  int64_t c = 0;
  for (int64_t j = 0; j <= N; ++j) {
    const bool on = c < d1 || (c >= d1 + g && c < d1 + g + d2) || (c >= d1 + 2 * g + d2 && c < d1 + 2 * g + d2 + d3);
    if (on) {
      const double a = (W == 0 ? j * 360.0 / N : NormalizeAngle(kaisikaku + j * W / N)) * kDegToRad;
      double px = r * std::cos(a), py = r * henpei * std::sin(a);
      if (std::abs(katamuki) > 0.0001) {
        const double tx = px * ct - py * st;
        py = px * st + py * ct;
        px = tx;
      }
      const int64_t X = WorldToCellX(x + px), Y = WorldToCellY(y + py);
      if (X >= -kClamp && X <= kClamp && Y >= -kClamp && Y <= kClamp) dc.SetPixel(int(X), int(Y), colour);
    }
    if (++c >= period) c = 0;
  }
}

}  // namespace kelvo
