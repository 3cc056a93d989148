// The default XOR figures of the canvas's previews and rubber bands: segments clipped to the
// view, arcs as polylines and rotated boxes, drawn solid with the canvas pen on the retained image.
#include "canvas/cad_box.h"
#include "canvas/preview_layer.h"

#include "render/boxes.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {

// Clips the segment to the box (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lx, double ly, double rx, double ry) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lx, rx - x1, y1 - ly, ry - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

void DefaultSenTos(TcadBox& box, double x1, double y1, double x2, double y2, uint8_t) {
  // A margin of a few pixels keeps the clipped ends off the window edge.
  const double m = 4 / std::max(box.mm * box.Fbairitu, 1e-9);
  if (!ClipSegment(x1, y1, x2, y2, box.left_x - m, box.left_y - m, box.Right_x + m, box.Right_y + m)) return;
  auto dc = PenContext(box);
  dc->MoveTo(box.WorldToPixelX(x1), box.WorldToPixelY(y1));
  dc->LineTo(box.WorldToPixelX(x2), box.WorldToPixelY(y2));
  box.ports().surface->Repaint();
}

void DefaultArcd2(TcadBox& box, double cx, double cy, double r, double henpei, double s, double e,
                  double tilt, uint8_t typ) {
  double sweep = e - s;
  if (std::fabs(sweep) < 1e-9) sweep = 360;
  while (sweep < 0) sweep += 360;
  const int n = std::max(8, static_cast<int>(sweep / 5));
  const double tr = tilt * kPi / 180;
  const auto at = [&](double deg, double& x, double& y) {
    const double a = deg * kPi / 180;
    const double px = r * std::cos(a), py = r * henpei * std::sin(a);
    x = cx + px * std::cos(tr) - py * std::sin(tr);
    y = cy + px * std::sin(tr) + py * std::cos(tr);
  };
  double x0, y0;
  at(s, x0, y0);
  for (int i = 1; i <= n; ++i) {
    double x, y;
    at(s + sweep * i / n, x, y);
    box.figures.SenTos(box, x0, y0, x, y, typ);
    x0 = x;
    y0 = y;
  }
}

// The box with the diagonal (x1, y1)-(x2, y2) whose sides run along kakudo and across it.
void DefaultBoxSenTod(TcadBox& box, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ) {
  const double a = kakudo * kPi / 180;
  const double ux = std::cos(a), uy = std::sin(a);
  const double dx = x2 - x1, dy = y2 - y1;
  const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
  const double px = x1 + along * ux, py = y1 + along * uy;
  const double qx = x1 - across * uy, qy = y1 + across * ux;
  box.figures.SenTos(box, x1, y1, px, py, typ);
  box.figures.SenTos(box, px, py, x2, y2, typ);
  box.figures.SenTos(box, x2, y2, qx, qy, typ);
  box.figures.SenTos(box, qx, qy, x1, y1, typ);
}

}  // namespace

void TcadBox::InstallDefaultFigures() {
  figures.SenTos = DefaultSenTos;
  figures.Arcd2 = DefaultArcd2;
  figures.BoxSenTod = DefaultBoxSenTod;
}

void TcadBox::BoxSenTod(double x1, double y1, double x2, double y2, double kakudo, uint8_t _typ) {
  if (figures.BoxSenTod) figures.BoxSenTod(*this, x1, y1, x2, y2, kakudo, _typ);
}

void TcadBox::BoxSenTod3(double x1, double y1, double x2, double y2, double kakudo, uint8_t _FPenTyp,
                         uint8_t printyo) {
  if (printyo != 1) return BoxSenTod(x1, y1, x2, y2, kakudo, _FPenTyp);
  PrintFrameLayout layout;
  layout.print_htyp = Fprint_htyp;
  layout.paki_x = Fpaki_x, layout.paki_y = Fpaki_y;
  layout.pr_mai_x = Fpr_mai_x, layout.pr_mai_y = Fpr_mai_y;
  for (const auto& [ox, oy] : PrintFrameSheets(x1, y1, x2, y2, kakudo, layout))
    BoxSenTod(x1 + ox, y1 + oy, x2 + ox, y2 + oy, kakudo, _FPenTyp);
}

}  // namespace kelvo
