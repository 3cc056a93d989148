// Thumbnail circles, arcs and ellipses on the plain device context: solid polygons sized by the
// figure's size on the screen, dashed figures as single pixels along their pattern.
#include "shapes/thumbnail_renderer.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Largest pixel coordinate, in both directions, that the polygon and pixel arcs on the plain
// context draw to. A polygon corner held at exactly this value marks a figure running past the
// limit, and the segments at that corner are left out.
constexpr double kClamp = 8000;

// The sweep of an arc from start to end; equal angles give a whole turn.
double Sweep(double start, double end) { return end > start ? end - start : std::abs(end + 360 - start); }

}  // namespace

// Draws the arc as C straight segments, with C chosen from the arc's length at the current scale
// and from the size of the view. The angles are parameter angles of an ellipse with half axes r
// and r * henpei, turned by katamuki about (x, y). The line type is ignored; DrawTypedArcGdi sends
// types 0 and 1 here.
void TZukeiDraw::DrawArcPolylineGdi(int, DeviceContext& dc, double x, double y, double r, double henpei,
                                    double kaisikaku, double syurokaku, double katamuki) const {
  // Written as a negated comparison so that a NaN radius or scale also leaves here.
  if (!(r * bairitu >= 0.4)) return;
  const double diff = std::abs(syurokaku - kaisikaku);
  double A = 2 * kPi * r;
  if (!(diff < 0.0001 || diff == 360)) {
    // An arc whose end lies below its start runs through 0: from 350 to 10 diff is 340, so S is 20
    // and A becomes 20/360 of the circumference.
    const double S = syurokaku > kaisikaku ? syurokaku - kaisikaku : 360 - diff;
    A = A * S / 360;
  }
  const double R = std::abs(static_cast<double>(WorldToCellX(x)) - static_cast<double>(WorldToCellX(x + r)));
  // R is a whole number of pixels, so this drops a radius of 0 pixels and keeps one of 1 pixel
  // (1.5).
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
    // V is a tenth of the view's height. A figure whose diameter is below that gets 14 segments,
    // even where its length alone would ask for 24 to 48.
    if (V > 2 * r) C = 14;
  }
  const double W = Sweep(kaisikaku, syurokaku);
  std::vector<QPointF> pts(static_cast<size_t>(C) + 1);
  const double ct = std::cos(katamuki * kDegToRad), st = std::sin(katamuki * kDegToRad);
  for (int j = 0; j <= C; ++j) {
    // Sweep gives 0 when the start is exactly 360 above the end, as from 360 to 0; that case is
    // walked as a whole turn. C + 1 points are needed because the last segment ends on point C.
    const double a = (W == 0 ? j * 360.0 / C : NormalizeAngle(kaisikaku + j * W / C)) * kDegToRad;
    double px = r * std::cos(a), py = r * henpei * std::sin(a);
    if (std::abs(katamuki) > 0.0001) {
      // Both new coordinates need the old px, so it is held in tx until py has been computed.
      const double tx = px * ct - py * st;
      py = px * st + py * ct;
      px = tx;
    }
    // WorldToCellX and WorldToCellY can return values as large as an int64_t holds. The clamp
    // brings them into a range where the later casts to int are defined.
    pts[size_t(j)] = QPointF(std::clamp(static_cast<double>(WorldToCellX(x + px)), -kClamp, kClamp),
                             std::clamp(static_cast<double>(WorldToCellY(y + py)), -kClamp, kClamp));
  }
  for (int j = 0; j < C; ++j) {
    const QPointF a = pts[size_t(j)], b = pts[size_t(j) + 1];
    // A clamped corner no longer lies on the figure, so a line to it would have the wrong slope.
    // Both segments meeting there are skipped rather than drawn bent.
    if (std::abs(a.x()) == kClamp || std::abs(a.y()) == kClamp || std::abs(b.x()) == kClamp ||
        std::abs(b.y()) == kClamp)
      continue;
    dc.MoveTo(static_cast<int>(a.x()), static_cast<int>(a.y()));
    dc.LineTo(static_cast<int>(b.x()), static_cast<int>(b.y()));
  }
}

// Walks the arc in small equal angle steps and sets single pixels while the step counter is inside
// a dash. Types 0 and 1 go to the polygon routine; a type without its own case, such as 9, keeps
// the starting pattern of one pixel on and three off.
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
  // The number of steps grows with radius, scale and sweep: r = 10 at scale 1 over 90 degrees
  // gives 10 * 26 * 90 / 360 = 65 steps.
  const double steps = r * 26 * bairitu * W / 360;
  if (!(steps > 16)) return;
  // About one point per pixel of the figure; a figure far larger than any cell is walked only
  // as far as a cell's worth of points could show.
  const int64_t N = std::min<int64_t>(Trunc(steps), 4'000'000);
  // A value between 16 and 17 passes the test above but truncates to 16, so the shortest figure
  // drawn has 17 steps.
  if (N <= 16) return;
  // One gap follows each dash that is present. Type 5 repeats after 16 + 3 + 2 + 3 = 24 steps,
  // type 7 after 16 + 3 + 2 + 3 + 2 + 3 = 29.
  const int64_t period = g == 0 ? d1 : d2 == 0 ? d1 + g : d3 == 0 ? d1 + 2 * g + d2 : d1 + 3 * g + d2 + d3;
  const double ct = std::cos(katamuki * kDegToRad), st = std::sin(katamuki * kDegToRad);
  const uint32_t colour = dc.pen.color;
  int64_t c = 0;
  for (int64_t j = 0; j <= N; ++j) {
    // For type 7 the counter is inside a dash at 0 to 15, 19 to 20 and 24 to 25. A missing second
    // or third dash has length 0, so its range is empty.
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
      // The range is tested on the 64-bit values, before the casts to int, so far-off points are
      // dropped instead of wrapping back into the picture.
      if (X >= -kClamp && X <= kClamp && Y >= -kClamp && Y <= kClamp) dc.SetPixel(int(X), int(Y), colour);
    }
    // The counter also advances over gaps and over pixels out of range, which keeps the pattern in
    // step along the whole arc.
    if (++c >= period) c = 0;
  }
}

namespace {

// The point at parameter angle θ of the tilted ellipse; the tilt counts from 0.001 degrees (the
// shared EllipsePointAtParam turns from 0.0001).
void EllipsePointCoarseTilt(double theta, double tilt, double rx, double ry, double cx, double cy, double& x,
                            double& y) {
  const double t = NormalizeAngle(theta) * kDegToRad;
  const double u = rx * std::cos(t), v = ry * std::sin(t);
  if (std::abs(tilt) > 0.001) {
    const double c = std::cos(tilt * kDegToRad), s = std::sin(tilt * kDegToRad);
    x = cx + u * c - v * s, y = cy + u * s + v * c;
  } else {
    x = cx + u, y = cy + v;
  }
}

// The cosines and sines of the directions i·360/K (i = 0..K) that EllipsePointCoarseTilt takes
// for a whole figure of K segments, found once per K on each thread.
const std::vector<std::pair<double, double>>& WholeFigureDirections(int K) {
  // One table per thread needs no lock. A std::map leaves its entries in place when others are
  // added, so the returned reference stays valid while the thread lives.
  thread_local std::map<int, std::vector<std::pair<double, double>>> known;
  auto [it, added] = known.try_emplace(K);
  if (added) {
    for (int i = 0; i <= K; ++i) {
      const double t = NormalizeAngle(i * 360.0 / K) * kDegToRad;
      it->second.emplace_back(std::cos(t), std::sin(t));
    }
  }
  return it->second;
}

// The parameter angle of the ellipse point lying in world direction D, by quadrants, plus the
// tilt.
double EllipseArcAngleByQuadrant(double D, double rx, double ry, double tilt) {
  // Takes the tilt off first, so that the quadrants below are counted from the ellipse's own axes.
  double theta = NormalizeAngle(D - tilt);
  if (rx != ry) {
    const int64_t q = Trunc(theta / 90);
    const double u = (theta - 90.0 * double(q)) * kDegToRad;
    // In even quadrants u is measured from the rx axis and in odd ones from the ry axis, so the
    // two radii change places. With rx = 2, ry = 1 and no tilt, direction 45 gives 63.4 and
    // direction 135 gives 90 + 26.6 = 116.6.
    double C = (q % 2 == 0 ? std::atan2(rx * std::sin(u), ry * std::cos(u))
                           : std::atan2(ry * std::sin(u), rx * std::cos(u))) * kRadToDeg;
    if (C < 0) C += 360;
    theta = NormalizeAngle(90.0 * double(q) + C);
  }
  // The tilt is added back, so a caller that wants the bare parameter angle has to subtract it
  // again.
  return NormalizeAngle(tilt + theta);
}

}  // namespace

// Draws a whole, unflattened circle of type 1 with one Ellipse call and returns true. On false
// nothing has been drawn and the context is unchanged, so the caller goes on to build the polygon.
bool TZukeiDraw::DrawFullCircleD2D(int lineType, DeviceContext& dc, double x, double y, double r, double henpei,
                                   double kaisikaku, double syurokaku) const {
  if (lineType != 1 || henpei != 1) return false;
  if (!(std::abs(kaisikaku - syurokaku) < 0.001 || std::abs(kaisikaku - syurokaku - 360) < 0.001)) return false;
  dc.brush.style = BrushStyle::Clear;
  // World y grows upwards while pixel y grows downwards, so y - r yields the lower edge of the box
  // on the screen.
  dc.Ellipse(ThumbPixel(WorldToCellX(x - r)), ThumbPixel(WorldToCellY(y - r)), ThumbPixel(WorldToCellX(x + r)),
             ThumbPixel(WorldToCellY(y + r)));
  return true;
}

// Tells whether the arc may show in the view. It returns true with which = 1 or 2 if the start or
// end point lies inside, the start winning when both do. It also returns true with which = 0 if
// direction U, from the centre to the view's middle, falls within the sweep.
bool TZukeiDraw::ArcEndInView(double U, double henpei, double cx, double cy, double r, double tilt, double start,
                              double end, int& which) const {
  which = 0;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  EllipsePointCoarseTilt(start, tilt, r, r * henpei, cx, cy, sx, sy);
  EllipsePointCoarseTilt(end, tilt, r, r * henpei, cx, cy, ex, ey);
  auto inside = [&](double px, double py) {
    return px >= std::min(Left_x, Right_x) && px <= std::max(Left_x, Right_x) && py >= std::min(Left_y, Right_y) &&
           py <= std::max(Left_y, Right_y);
  };
  if (inside(sx, sy)) return which = 1, true;
  if (inside(ex, ey)) return which = 2, true;
  double As, Ae;
  if (std::abs(henpei - 1) > 0.001) {
    // On a flattened figure a parameter angle differs from the direction seen from the centre, so
    // the directions are measured from the actual end points. On a circle, adding the tilt is
    // enough.
    As = AngleOfVector(cx, cy, sx, sy), Ae = AngleOfVector(cx, cy, ex, ey);
  } else {
    As = NormalizeAngle(tilt + start), Ae = NormalizeAngle(tilt + end);
  }
  if (Ae >= As) return As <= U && U <= Ae;
  // The arc passes through 0: with As = 350 and Ae = 20, U = 355 meets the first half and U = 5
  // the second.
  return (As <= U && U <= 360) || (0 <= U && U <= Ae);
}

// Draws an arc as a polygon of K segments, solid or dashed. Figures much larger than the view are
// first cut down to the angles facing it, so that the K segments are spent on the visible part.
// Dashed types go pixel by pixel through WalkSegmentD2D and DashStepD2D, which share the dash
// fields set here.
void TZukeiDraw::DrawTypedArcD2D(int lineType, DeviceContext& dc, double x, double y, double r, double henpei,
                                 double kaisikaku, double syurokaku, double katamuki) {
  // Types that draw nothing on this context.
  const bool solid = lineType == 1 || lineType == 10 || lineType == 20;
  const bool dashed = lineType >= 2 && lineType <= 9;
  if (!solid && !dashed) return;
  const double diff = std::abs(syurokaku - kaisikaku);
  double A = 2 * kPi * r;
  if (!(diff < 0.0001 || diff == 360)) A = A * (syurokaku > kaisikaku ? syurokaku - kaisikaku : 360 - diff) / 360;
  const double Q = std::abs(A * 1.2 * bairitu);
  const double P = std::abs(static_cast<double>(WorldToCellX(x - r)) - static_cast<double>(WorldToCellX(x + r)));
  const double F = std::min(2 * r, Q), H = std::abs(Right_y - Left_y) * 0.1;
  if (!(P >= 1.2) || (Q < 0.6 && bairitu < 1)) return;
  int K;
  bool tryWhole = true;
  // Longer figures get more segments, unless the figure is smaller than a tenth of the view's
  // height: Q = 200 gives 30 segments, or 14 if H exceeds F.
  if (Q >= 0.6 && Q < 2) K = H > F ? 8 : 14;
  else if (Q >= 2 && Q < 50) K = 14;
  else if (Q >= 50 && Q < 100) K = H > F ? 14 : 22;
  else if (Q >= 100 && Q < 300) K = H > F ? 14 : 30;
  else if (Q >= 300 && Q < 500) K = H > F ? 14 : 38;
  else if (Q >= 500 && Q < 700) K = H > F ? 14 : 50;
  else if (Q >= 700 && Q < 900) K = H > F ? 14 : 70, tryWhole = false;
  else K = H > F ? 14 : 100, tryWhole = false;
  if (tryWhole && DrawFullCircleD2D(lineType, dc, x, y, r, henpei, kaisikaku, syurokaku)) return;

  double a = ArcSweepAngle(kaisikaku, syurokaku), c = kaisikaku;
  bool whole = std::abs(a) <= 0.001 || std::abs(a - 360) <= 0.001;
  // K = 100 doubles as the mark of a large figure, so changing that count in the list above also
  // means changing this test.
  if (K == 100) {
    // A figure much larger than the view: only the part facing the view.
    const double bx = (Left_x + Right_x) / 2, by = (Left_y + Right_y) / 2;
    const double U = AngleOfVector(x, y, bx, by);
    // Folds a difference of directions taken across 0: between 350 and 10 the plain difference is
    // 340, which becomes 20.
    auto dev = [&](double v) { return v > 180 ? 360 - v : v; };
    const double d1 = std::abs(AngleOfVector(x, y, Left_x, Left_y) - U);
    const double d2 = std::abs(AngleOfVector(x, y, Left_x, Right_y) - U);
    const double d3 = std::abs(AngleOfVector(x, y, Right_x, Right_y) - U);
    const double d4 = std::abs(AngleOfVector(x, y, Right_x, Left_y) - U);
    double Dev = dev(std::max(d1, d2));
    Dev = dev(std::max(Dev, d3));
    Dev = dev(std::max(Dev, d4));
    const bool ellipse = std::abs(henpei - 1) > 0.001;
    const double q1000 = Q / 1000;
    if (whole && q1000 >= 5) {
      double end;
      if (ellipse) {
        if (F > H) K = q1000 > 50 ? 40 : 60;
        const double Wd = 3 * Dev;
        // U is a direction, but the points are computed from parameter angles, so the middle of
        // the window is converted first. These do not advance evenly along an ellipse, and the
        // window here is 3 * Dev to either side against 1.2 * Dev for a circle.
        const double t = EllipseArcAngleByQuadrant(U, r, r * henpei, katamuki);
        c = NormalizeAngle(t - Wd - katamuki);
        end = NormalizeAngle(t + Wd - katamuki);
      } else {
        if (F > H) K = q1000 > 50 ? 20 : 60;
        const double Wd = 1.2 * Dev;
        // With U = 90, Dev = 10 and no tilt, Wd is 12 and the window runs from 78 to 102. The tilt
        // is subtracted because the point loop turns the figure by it again.
        c = U - Wd - katamuki;
        end = U + Wd - katamuki;
      }
      a = ArcSweepAngle(c, end);
      // Left true, this would make the loop read the table of whole-figure directions and ignore
      // the window in c and a.
      whole = false;
    } else if (!whole && a > 0.001 && a < 359.999 && q1000 >= 20) {
      int which = 0;
      if (ArcEndInView(U, henpei, x, y, r, katamuki, kaisikaku, syurokaku, which)) {
        // The arc's ends and the window's ends are compared with the tilt included, while start
        // and end keep the untilted angles that the point loop expects.
        const double ws = NormalizeAngle(kaisikaku + katamuki), we = NormalizeAngle(syurokaku + katamuki);
        double start = kaisikaku, end = syurokaku;
        if (ellipse) {
          if (F > H) K = 60;
          const double Wd = 3 * Dev;
          const double t = EllipseArcAngleByQuadrant(U, r, r * henpei, katamuki);
          const double X = NormalizeAngle(t - Wd - katamuki), Y = NormalizeAngle(t + Wd - katamuki);
          const double xp = NormalizeAngle(katamuki + X), yp = NormalizeAngle(katamuki + Y);
          if (we >= ws) {
            // The arc's own end is replaced only where the window lies inside it. For an arc from
            // 10 to 200 and a window from 5 to 30, the start stays at 10 and the end moves to 30.
            if (xp > ws && yp > ws) start = X;
            if (xp < we && yp < we) end = Y;
          } else {
            if (ws < xp || yp < ws) start = X;
            if (we < xp || yp < we) end = Y;
          }
        } else {
          const double Wd = 1.8 * Dev;
          if (F > H) K = q1000 > 50 ? 40 : 60;
          double X = NormalizeAngle(U - Wd - katamuki), Y = NormalizeAngle(U + Wd - katamuki);
          // When an end of the arc is in view, the window is laid from that end instead of around
          // U, so the end itself is not cut away. With a start of 30 and Wd = 18 it runs from 30
          // to 48.
          if (which == 1) X = kaisikaku, Y = NormalizeAngle(kaisikaku + Wd);
          else if (which == 2) X = NormalizeAngle(syurokaku - Wd), Y = syurokaku;
          const double xp = NormalizeAngle(katamuki + X), yp = NormalizeAngle(katamuki + Y);
          if (we >= ws) {
            if (xp >= ws && yp >= ws) start = X;
            if (NormalizeAngle(katamuki + start) <= yp && yp <= we) end = Y;
          } else {
            start = X, end = Y;
          }
        }
        c = start;
        a = ArcSweepAngle(start, end);
        whole = false;
      }
    }
  }

  std::vector<QPoint> pts(static_cast<size_t>(K) + 1);
  int highX = 0, lowX = 0;
  // The points of EllipsePointCoarseTilt, with the tilt's cosine and sine taken once and a whole
  // figure's directions from the table of its segment count: the same values, without a sine
  // and cosine per point of every figure.
  const bool tilted = std::abs(katamuki) > 0.001;
  const double tc = tilted ? std::cos(katamuki * kDegToRad) : 1, ts = tilted ? std::sin(katamuki * kDegToRad) : 0;
  const double rx = r, ry = r * henpei;
  // The table starts at direction 0 whatever the figure's start angle, which makes no difference
  // to the outline of a closed figure.
  const std::vector<std::pair<double, double>>* table = whole ? &WholeFigureDirections(K) : nullptr;
  for (int i = 0; i <= K; ++i) {
    double cs, sn;
    if (table) {
      std::tie(cs, sn) = (*table)[size_t(i)];
    } else {
      const double t = NormalizeAngle(c + i * a / K) * kDegToRad;
      cs = std::cos(t), sn = std::sin(t);
    }
    const double u = rx * cs, v = ry * sn;
    double wx, wy;
    if (tilted) wx = x + u * tc - v * ts, wy = y + u * ts + v * tc;
    else wx = x + u, wy = y + v;
    int64_t px = WorldToCellX(wx), py = WorldToCellY(wy);
    py = std::clamp<int64_t>(py, -8000, 8000);
    // Successive points beyond the right limit get 8000, 8004, 8000 and so on, so neighbours never
    // coincide and one of any two in a row is exactly 8000, the value the dashed loop tests for.
    if (px > 8000) px = (highX++ % 2 == 0) ? 8000 : 8004;
    else if (px < -8000) px = (lowX++ % 2 == 0) ? -8000 : (whole ? -8004 : -7996);
    pts[size_t(i)] = QPoint(int(px), int(py));
  }
  if (solid) {
    if (Q > 900) {
      dc.MoveTo(pts[0].x(), pts[0].y());
      for (int i = 1; i <= K; ++i) dc.LineTo(pts[size_t(i)].x(), pts[size_t(i)].y());
    } else {
      dc.Polyline(pts);
    }
    return;
  }
  const auto& sp = Senpitch[size_t(lineType - 1)];  // first, second, third dash, gap
  ptyp = static_cast<uint8_t>(lineType);
  // The pattern starts afresh for the figure but not for its segments, so a dash begun on one
  // segment continues on the next.
  Cnt = 0;
  if (lineType <= 4 || lineType == 9) {
    // DashStepD2D moves at count 1 and draws at count A, which spans A - 1 pixels; the added 1
    // makes a single dash as long as its table entry.
    ppitch_a1 = uint8_t(sp[0] + 1), paki = uint8_t(sp[3]), ppitch_b1 = 0, ppitch_c1 = 0;
  } else if (lineType <= 6) {
    ppitch_a1 = uint8_t(sp[0]), paki = uint8_t(sp[3]), ppitch_b1 = uint8_t(sp[1]), ppitch_c1 = 0;
  } else {
    ppitch_a1 = uint8_t(sp[0]), paki = uint8_t(sp[3]), ppitch_b1 = uint8_t(sp[1]), ppitch_c1 = uint8_t(sp[1]);
  }
  for (int i = 0; i < K; ++i) {
    const QPoint p = pts[size_t(i)], q = pts[size_t(i) + 1];
    if (std::abs(p.x()) == 8000 || std::abs(p.y()) == 8000 || std::abs(q.x()) == 8000 || std::abs(q.y()) == 8000)
      continue;
    WalkSegmentD2D(p.x(), p.y(), q.x(), q.y(), dc);
  }
}

// Visits the pixels from one corner to the next, stepping the longer axis by one and the other
// whenever err falls below 0. For dx = 5 and dy = 2 that is six calls of DashStepD2D, the start
// included. A corner shared by two segments is therefore counted twice.
void TZukeiDraw::WalkSegmentD2D(int x1, int y1, int x2, int y2, DeviceContext& dc) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  int x = x1, y = y1;
  DashStepD2D(x, y, dc, x1, y1, x2, y2);
  if (dx > dy) {
    int err = dx / 2;
    for (int i = 0; i < dx; ++i) {
      x += sx;
      err -= dy;
      if (err < 0) err += dx, y += sy;
      DashStepD2D(x, y, dc, x1, y1, x2, y2);
    }
  } else {
    int err = dy / 2;
    for (int i = 0; i < dy; ++i) {
      y += sy;
      err -= dx;
      if (err < 0) err += dy, x += sx;
      DashStepD2D(x, y, dc, x1, y1, x2, y2);
    }
  }
}

// Advances the pattern by one pixel and moves or draws when the count reaches the edge of a dash.
// Cnt lives in the renderer between calls, so the steps have to arrive in drawing order.
void TZukeiDraw::DashStepD2D(int x, int y, DeviceContext& dc, int sx, int sy, int ex, int ey) {
  ++Cnt;
  const int A = ppitch_a1, K = paki, B = ppitch_b1;
  const int c = Cnt;
  // Move and line steps of each dash, and where the pattern restarts.
  int moves[3] = {1, -1, -1}, lines[3] = {A, -1, -1}, reset = A + K;
  if (ptyp == 5 || ptyp == 6) {
    moves[1] = A + K, lines[1] = A + K + B, reset = A + 2 * K + B;
  } else if (ptyp == 7 || ptyp == 8) {
    moves[1] = A + K, lines[1] = A + K + B;
    // With A = 16, K = 3 and B = 2 the dashes run from 1 to 16, 19 to 21 and 24 to 26, and the
    // count restarts after 29. B serves for both short dashes.
    moves[2] = A + 2 * K + B, lines[2] = A + 2 * K + 2 * B, reset = A + 3 * K + 2 * B;
  }
  for (int i = 0; i < 3; ++i) {
    if (c == moves[i]) dc.MoveTo(x, y);
    if (c == lines[i]) dc.LineTo(x, y);
    // Inside a dash the line follows the polygon's corners.
    if (ptyp != 9 && moves[i] >= 0 && c > moves[i] && c < lines[i] &&
        ((std::abs(x - sx) <= 1 && std::abs(y - sy) <= 1) || (std::abs(x - ex) <= 1 && std::abs(y - ey) <= 1)))
      dc.LineTo(x, y);
  }
  if (c == reset) Cnt = 0;
}

}  // namespace kelvo
