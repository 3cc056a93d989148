// The line types: pitch tables and their settings, the typed-line wrappers, the dash set-ups,
// the period engine, the per-pixel engine of arc chords and the print engine.
#include "render/line_types.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"

#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

const SenpitchEntry& Pitch(const RenderContext& rc, int typ) { return rc.pens.Senpitch[size_t(typ - 1)]; }

}  // namespace

void SenTos(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  const WorldBox b = rc.ViewBox();
  double cx1, cy1, cx2, cy2;
  if (!ClipSegmentToRect(x1, y1, x2, y2, b.left_x, b.left_y, b.Right_x, b.Right_y, cx1, cy1, cx2, cy2)) return;
  DrawDashedLine(rc, rc.X(cx1), rc.Y(cy1), rc.X(cx2), rc.Y(cy2), typ);
}

void SenTos2(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  if (!SegmentMeetsBox(rc.ViewBox(), x1, y1, x2, y2)) return;
  SenTos(rc, x1, y1, x2, y2, typ);
}

void SenTod(RenderContext& rc, double x1, double y1, double x2, double y2) {
  rc.dc.MoveTo(rc.X(x1), rc.Y(y1));
  rc.dc.LineTo(rc.X(x2), rc.Y(y2));
}

void MoveTod(RenderContext& rc, double x, double y) { rc.dc.MoveTo(rc.X(x), rc.Y(y)); }
void LineTod(RenderContext& rc, double x, double y) { rc.dc.LineTo(rc.X(x), rc.Y(y)); }
void Textoutd(RenderContext& rc, double x, double y, const QString& text) { rc.dc.TextOut(rc.X(x), rc.Y(y), text); }

bool ExtendAcrossView(const WorldBox& b, double& x1, double& y1, double& x2, double& y2) {
  const double sides[4][4] = {{b.left_x, b.left_y, b.Right_x, b.left_y},
                              {b.left_x, b.Right_y, b.Right_x, b.Right_y},
                              {b.left_x, b.left_y, b.left_x, b.Right_y},
                              {b.Right_x, b.left_y, b.Right_x, b.Right_y}};
  double found[2][2];
  int n = 0;
  for (const auto& s : sides) {
    if (!LineLineIntersection(x1, y1, x2, y2, s[0], s[1], s[2], s[3], found[n][0], found[n][1])) continue;
    if (++n == 2) break;
  }
  if (n < 2) return false;
  x1 = found[0][0], y1 = found[0][1], x2 = found[1][0], y2 = found[1][1];
  return true;
}

void SenToss2dd(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ, int32_t width,
                uint32_t color) {
  ExtendAcrossView(rc.ViewBox(), x1, y1, x2, y2);
  rc.dc.pen.style = PenStyle::Solid;
  rc.dc.pen.color = color;
  rc.dc.pen.width = width;
  DrawDashedLine(rc, rc.X(x1), rc.Y(y1), rc.X(x2), rc.Y(y2), typ);
}

void DrawDashedLine(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ) {
  DeviceContext& dc = rc.dc;
  auto plain = [&] {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
  };
  if (rc.d2d) {
    if (typ == kLineFloatSolid) {
      dc.DrawLine(QPointF(x1, y1), QPointF(x2, y2));
      return;
    }
    if (typ < 2 || typ > 9) return plain();
    const bool coarse = rc.view.Fbairitu < 0.6 && rc.settings.Ftensen_mabiki;
    const SenpitchEntry& p = Pitch(rc, typ);
    DashState& d = rc.dash;
    d = DashState{typ, 0, p[0], p[3], 0, 0};
    if (typ >= 5 && typ <= 8) d.ppitch_b1 = p[1];
    if (typ == 7 || typ == 8) d.ppitch_c1 = p[1];
    if (coarse) {
      if (typ <= 4) d.ppitch_a1 *= 2, d.paki *= 2;
      else if (typ <= 8) d.ppitch_a1 *= 2;
      else d.paki *= 3;
    }
    DrawDashPeriods(rc, x1, y1, x2, y2, typ);
    return;
  }
  dc.pen.style = PenStyle::Solid;
  if (typ == 102 || typ == 103) {
    dc.brush.style = BrushStyle::Clear;
    dc.pen.style = PenStyle::Dot;
    return plain();
  }
  const int n = typ > 100 ? typ - 100 : typ;
  if ((typ <= 100 && (n < 2 || n > 9)) || (typ > 100 && (n < 4 || n > 9))) return plain();
  const bool coarse = rc.settings.FDi2D_han || (rc.view.Fbairitu < 0.6 && rc.settings.Ftensen_mabiki);
  const SenpitchEntry& p = Pitch(rc, n);
  DashState& d = rc.dash;
  d = DashState{n, 0, p[0], p[3], 0, 0};
  if (n >= 5 && n <= 8) d.ppitch_b1 = d.ppitch_c1 = p[1];
  if (coarse) {
    if (n <= 4) d.ppitch_a1 *= 2, d.paki *= 2;
    else if (n <= 8) d.ppitch_a1 *= 2;
    else d.paki *= 3;
  }
  DrawDashPeriods(rc, x1, y1, x2, y2, uint8_t(n));
}

void DrawDashPeriods(RenderContext& rc, int x1, int y1, int x2, int y2, uint8_t typ) {
  DeviceContext& dc = rc.dc;
  const double len = PointDistance(x1, y1, x2, y2);
  if (len == 0) return;
  const DashState& d = rc.dash;
  const double period = DashPeriod(d, typ);
  if (!(period > 0) || !std::isfinite(period)) {
    // A pattern without length (a zero pitch) cannot be laid: the line is drawn solid.
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  const double ax = ux * d.ppitch_a1, ay = uy * d.ppitch_a1;
  const double gx = ux * d.paki, gy = uy * d.paki;
  const double bx = ux * d.ppitch_b1, by = uy * d.ppitch_b1;
  dc.MoveTo(x1, y1);
  double cx = x1, cy = y1, sx = x1, sy = y1;
  const int64_t n = Trunc(len / period);
  auto dash = [&](double stepx, double stepy) {
    cx += stepx, cy += stepy;
    dc.MoveTo(int(Trunc(sx)), int(Trunc(sy)));
    dc.LineTo(int(Trunc(cx)), int(Trunc(cy)));
    cx += gx, cy += gy;
    sx = cx, sy = cy;
  };
  const int shorts = typ == 5 || typ == 6 ? 1 : typ == 7 || typ == 8 ? 2 : 0;
  const bool gdi = !rc.d2d;
  int tick = 0;
  const int64_t dashes = typ == 9 && !gdi ? n + 1 : n;
  for (int64_t i = 0; i < dashes; ++i) {
    if (gdi && ++tick == 10) {
      tick = 0;
      if (rc.StopByButtons()) return;
    }
    dash(ax, ay);
    for (int k = 0; k < shorts; ++k) dash(bx, by);
  }
  if (typ == 9) return;
  dc.MoveTo(int(Trunc(sx)), int(Trunc(sy)));
  dc.LineTo(x2, y2);
}

bool SetArcDash(RenderContext& rc, uint8_t typ) {
  if (typ < 2 || typ > 9) return false;
  const SenpitchEntry& p = Pitch(rc, typ);
  DashState& d = rc.dash;
  if (typ <= 4 || typ == 9) d = DashState{typ, 0, p[0] + 1, p[3], 0, 0};
  else if (typ <= 6) d = DashState{typ, 0, p[0], p[3], p[1], 0};
  else d = DashState{typ, 0, p[0], p[3], p[1], p[1]};
  return true;
}

void StepLinePixels(RenderContext& rc, int x1, int y1, int x2, int y2) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int adx = std::abs(dx), ady = std::abs(dy);
  const bool xMajor = adx > ady;
  const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  double e = major / 2.0;
  int px = x1, py = y1;
  StepDashPixel(rc, px, py, x1, y1, x2, y2);
  for (int i = 0; i < major; ++i) {
    e -= minor;
    if (e < 0) {
      if (xMajor) py += sMinor;
      else px += sMinor;
      e += major;
    }
    if (xMajor) px += sMajor;
    else py += sMajor;
    StepDashPixel(rc, px, py, x1, y1, x2, y2);
  }
}

void StepDashPixel(RenderContext& rc, int px, int py, int x1, int y1, int x2, int y2) {
  DeviceContext& dc = rc.dc;
  DashState& d = rc.dash;
  const int k = ++d.Cnt;
  const int a = d.ppitch_a1, g = d.paki, b = d.ppitch_b1;
  auto closing = [&] {
    if ((std::abs(x2 - px) <= 1 && std::abs(y2 - py) <= 1) || (std::abs(x1 - px) <= 1 && std::abs(y1 - py) <= 1))
      dc.LineTo(px, py);
  };
  switch (d.ptyp) {
    case 2: case 3: case 4:
      if (k == 1) dc.MoveTo(px, py);
      else if (k == a) dc.LineTo(px, py);
      else if (k == a + g) d.Cnt = 0;
      else if (k >= 2 && k < a) closing();
      break;
    case 5: case 6:
      if (k == 1) dc.MoveTo(px, py);
      else if (k == a) dc.LineTo(px, py);
      else if (k == a + g) dc.MoveTo(px, py);
      else if (k == a + g + b) dc.LineTo(px, py);
      else if (k == a + 2 * g + b) d.Cnt = 0;
      else if ((k >= 2 && k < a) || (k > a + g && k < a + g + b)) closing();
      break;
    case 7: case 8:
      if (k == 1) dc.MoveTo(px, py);
      else if (k == a) dc.LineTo(px, py);
      else if (k == a + g) dc.MoveTo(px, py);
      else if (k == a + g + b) dc.LineTo(px, py);
      else if (k == a + 2 * g + b) dc.MoveTo(px, py);
      else if (k == a + 2 * g + 2 * b) dc.LineTo(px, py);
      else if (k == a + 3 * g + 2 * b) d.Cnt = 0;
      else if ((k >= 2 && k < a) || (k > a + g && k < a + g + b) || (k > a + 2 * g + b && k < a + 2 * g + 2 * b))
        closing();
      break;
    case 9:
      if (k == 1) dc.MoveTo(px, py);
      else if (k == a) dc.LineTo(px, py);
      else if (k == a + g) d.Cnt = 0;
      break;
    default:
      break;
  }
}

double DashPeriod(const DashState& d, int typ) {
  if (typ == 5 || typ == 6) return double(d.ppitch_a1) + d.ppitch_b1 + 2.0 * d.paki;
  if (typ == 7 || typ == 8) return double(d.ppitch_a1) + d.ppitch_b1 + d.ppitch_c1 + 3.0 * d.paki;
  return double(d.ppitch_a1) + d.paki;
}

void DrawDashedLinePrint(DeviceContext& dc, const PenTables& pens, double pmm, int x1, int y1, int x2, int y2,
                         uint8_t typ) {
  const double len = PointDistance(x1, y1, x2, y2);
  if (len < 1) return;
  if (typ == 1) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    return;
  }
  if (typ < 2 || typ > 8) return;
  const PrSenpitchEntry& p = pens.prSenpitch[size_t(typ - 1)];
  const double d1 = pmm * p[0], g = pmm * p[3];
  const double d2 = typ >= 5 ? pmm * p[1] : 0, d3 = typ >= 7 ? pmm * p[1] : 0;
  const double period = (d1 > 0 ? d1 + g : 0) + (d2 > 0 ? d2 + g : 0) + (d3 > 0 ? d3 + g : 0);
  dc.MoveTo(x1, y1);
  dc.pen.style = PenStyle::Solid;
  if (!(period > 0) || !std::isfinite(period)) {
    // No usable pattern: the line is drawn solid rather than not at all.
    dc.LineTo(x2, y2);
    return;
  }
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  double cx = x1, cy = y1, S = 0;
  for (int rep = 0; rep < 100000; ++rep) {
    for (double d : {d1, d2, d3}) {
      if (!(d > 0)) continue;
      S += d;
      if (S >= len) {
        dc.LineTo(x2, y2);
        return;
      }
      cx += ux * d, cy += uy * d;
      dc.LineTo(int(Trunc(cx)), int(Trunc(cy)));
      S += g;
      if (S >= len) return;
      cx += ux * g, cy += uy * g;
      dc.MoveTo(int(Trunc(cx)), int(Trunc(cy)));
    }
  }
}

}  // namespace kelvo
