// One placement for block inserts: the affine map of an insert, its composition through nested
// inserts and the placing of each element kind by it.
#include "files/block_placement.h"

#include "geometry/point_angle.h"
#include "platform/angle_units.h"

#include <cmath>
#include <numbers>

namespace kelvo {
namespace {


bool Near(double u, double v, double scale) { return std::abs(u - v) <= 1e-12 * scale; }

// Places a circle, arc, ellipse or elliptic arc. The figure is the image of the unit circle under
// A = L·R(tilt)·diag(r, r·henpei), its arc the image of the parameter range [start, end].
bool PlaceArc(Rdata& r, const BlockPlacement& p) {
  const double sweep = std::abs(r.syurokaku - r.kaisikaku);
  const bool whole = sweep < 1e-12 || std::abs(sweep - 360) < 1e-12;
  p.place(r.ex1, r.ey1, r.ex1, r.ey1);
  double start = r.kaisikaku, end = r.syurokaku, tilt = r.katamuki, radius = r.r, henpei = r.henpei;
  const double det = p.a * p.d - p.b * p.c;
  const double size = std::abs(p.a) + std::abs(p.b) + std::abs(p.c) + std::abs(p.d);
  const bool mirror = det < 0;
  // A similarity (equal factors, any turn, perhaps a mirror) keeps the figure's own axes: only the
  // tilt turns and the radius grows.
  const bool similar = mirror ? Near(p.a, -p.d, size) && Near(p.b, p.c, size)
                              : Near(p.a, p.d, size) && Near(p.b, -p.c, size);
  if (similar) {
    const double k = std::sqrt(std::abs(det));
    const double psi = std::atan2(p.c, p.a) * kRadToDeg;
    radius *= k;
    if (mirror) {
      // The mirror turns the figure over: tilt and parameter run the other way. Of the records
      // that give this curve, the one a mirror about the vertical axis gives in the JWW files is
      // kept (start 180 - end, end 180 - start, tilt -tilt), so that a saved file holds what
      // other programs write for it.
      tilt = psi - tilt - 180;
      const double s = start;
      start = 180 - end;
      end = 180 - s;
    } else {
      tilt += psi;
    }
  } else {
    // A = L·R(tilt)·diag(r, r·h); a mirror is taken into the parameter (u = -t), then
    // A = R(phi)·diag(s1, s2)·R(theta) gives the new axes (tilt phi, radii s1 and s2) and the new
    // parameter u + theta.
    const double ct = std::cos(tilt * kDegToRad), st = std::sin(tilt * kDegToRad);
    const double rx = radius, ry = radius * henpei;
    double m00 = (p.a * ct + p.b * st) * rx, m01 = (-p.a * st + p.b * ct) * ry;
    double m10 = (p.c * ct + p.d * st) * rx, m11 = (-p.c * st + p.d * ct) * ry;
    if (mirror) {
      m01 = -m01, m11 = -m11;
      const double s = start;
      start = -end;
      end = -s;
    }
    const double E = (m00 + m11) / 2, F = (m00 - m11) / 2, G = (m10 + m01) / 2, H = (m10 - m01) / 2;
    const double Q = std::hypot(E, H), R = std::hypot(F, G);
    const double a1 = std::atan2(G, F), a2 = std::atan2(H, E);
    const double theta = (a2 - a1) / 2 * kRadToDeg, phi = (a2 + a1) / 2 * kRadToDeg;
    if (Q + R == 0) return false;
    radius = Q + R;
    henpei = (Q - R) / (Q + R);
    tilt = phi;
    start += theta;
    end += theta;
  }
  r.r = std::abs(radius);
  r.henpei = std::abs(henpei);
  r.katamuki = WrapAngle360(tilt);
  if (whole) {
    r.kaisikaku = r.syurokaku = 0;
  } else {
    r.kaisikaku = WrapAngle360(start);
    r.syurokaku = WrapAngle360(end);
  }
  return std::isfinite(r.ex1) && std::isfinite(r.ey1) && std::isfinite(r.r) && std::isfinite(r.henpei) &&
         std::isfinite(r.katamuki) && r.r > 0 && r.henpei > 0;
}

}  // namespace

BlockPlacement BlockPlacement::Insert(double x0, double y0, double sx, double sy, double degrees, double baseX,
                                      double baseY) {
  const double t = WrapAngle360(degrees) * kDegToRad;
  // Quarter turns exactly, so that a door turned by 90 degrees keeps its coordinates whole.
  double cs = std::cos(t), sn = std::sin(t);
  const double q = WrapAngle360(degrees);
  if (q == 0) cs = 1, sn = 0;
  else if (q == 90) cs = 0, sn = 1;
  else if (q == 180) cs = -1, sn = 0;
  else if (q == 270) cs = 0, sn = -1;
  BlockPlacement p;
  p.a = cs * sx;
  p.b = -sn * sy;
  p.c = sn * sx;
  p.d = cs * sy;
  p.e = x0 - (p.a * baseX + p.b * baseY);
  p.f = y0 - (p.c * baseX + p.d * baseY);
  return p;
}

BlockPlacement BlockPlacement::ScaleMove(double k, double x0, double y0) { return {k, 0, 0, k, x0, y0}; }

BlockPlacement BlockPlacement::after(const BlockPlacement& in) const {
  BlockPlacement o;
  o.a = a * in.a + b * in.c;
  o.b = a * in.b + b * in.d;
  o.c = c * in.a + d * in.c;
  o.d = c * in.b + d * in.d;
  o.e = a * in.e + b * in.f + e;
  o.f = c * in.e + d * in.f + f;
  return o;
}

bool BlockPlacement::finite() const {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
         std::isfinite(f);
}

bool BlockPlacement::degenerate() const {
  const double det = a * d - b * c;
  const double size = std::abs(a) + std::abs(b) + std::abs(c) + std::abs(d);
  return !(std::abs(det) > 1e-300) || std::abs(det) <= 1e-15 * size * size;
}

bool PlaceElement(Rdata& r, const BlockPlacement& p, double* along, double* across) {
  if (!p.finite() || p.degenerate()) return false;
  switch (r.ztyp) {
    case DrSen:
      p.place(r.x1, r.y1, r.x1, r.y1);
      p.place(r.x2, r.y2, r.x2, r.y2);
      return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
    case DrTen:
      p.place(r.tx1, r.ty1, r.tx1, r.ty1);
      return std::isfinite(r.tx1) && std::isfinite(r.ty1);
    case Dren:
      return PlaceArc(r, p);
    case DrMozi: {
      p.place(r.mx1, r.my1, r.mx1, r.my1);
      p.place(r.mx2, r.my2, r.mx2, r.my2);
      // The run turns with its direction's image; the height takes what the area gains beyond
      // the run's own growth.
      const double k = r.kakudo * kDegToRad;
      const double ux = p.a * std::cos(k) + p.b * std::sin(k), uy = p.c * std::cos(k) + p.d * std::sin(k);
      const double run = std::hypot(ux, uy);
      if (!(run > 0)) return false;
      // A run along an axis under a quarter turn or none keeps its angle exact.
      r.kakudo = WrapAngle360(std::atan2(uy, ux) * kRadToDeg);
      if (std::abs(uy) <= 1e-15 * run) r.kakudo = ux > 0 ? 0 : 180;
      else if (std::abs(ux) <= 1e-15 * run) r.kakudo = uy > 0 ? 90 : 270;
      if (along) *along = run;
      if (across) *across = std::abs(p.a * p.d - p.b * p.c) / run;
      return std::isfinite(r.mx1) && std::isfinite(r.my1) && std::isfinite(r.mx2) && std::isfinite(r.my2) &&
             std::isfinite(r.kakudo);
    }
    default:
      return false;
  }
}

}  // namespace kelvo
