// The prepared placement of copy-buffer records: translation by mode, the mirror rule and the
// placement of lines, points, texts and arcs.
#include "store/copy_placement.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

// Works out, once for a whole run of records, the rotation, centre and translation that place
// them, and mirrors arcs and texts. Prepare serves the drawings and CommitPlacement the commits;
// both refuse the same input through CopyPlacementRefused and finish in FromParts, which derives
// the sine and cosine from the final angle. The mirror helpers are called by PlaceArc and
// PlaceText when a factor is negative, before the record is turned.
void MirrorArcAbout(Rdata& c, double Mx, double My, double rr, bool acrossX) {
  double sx, sy, ex, ey;
  PolarPoint(NormalizeAngle(c.kaisikaku), rr, Mx, My, sx, sy);
  PolarPoint(NormalizeAngle(c.syurokaku), rr, Mx, My, ex, ey);
  if (acrossX)
    sx = 2 * Mx - sx, ex = 2 * Mx - ex;
  else
    sy = 2 * My - sy, ey = 2 * My - ey;
  // The mirrored end becomes the start: an arc from 0 to 90 degrees mirrored across the vertical
  // runs from 90 to 180.
  c.kaisikaku = AngleOfVector(Mx, My, ex, ey);
  c.syurokaku = AngleOfVector(Mx, My, sx, sy);
  c.katamuki = NormalizeAngle(-c.katamuki);
}

void MirrorTextCorners(Rdata& c, bool acrossX) {
  const double ax = acrossX ? -c.mx1 : c.mx1, ay = acrossX ? c.my1 : -c.my1;
  const double ex = acrossX ? -c.mx2 : c.mx2, ey = acrossX ? c.my2 : -c.my2;
  // Corners (1, 0) and (5, 0) mirrored across x = 0 become (-5, 0) and (-1, 0), so the angle stays
  // 0.
  c.mx1 = ex, c.my1 = ey, c.mx2 = ax, c.my2 = ay;
  c.kakudo = AngleOfVector(c.mx1, c.my1, c.mx2, c.my2);
}

// An offset with the value in just one coordinate passes. A zero factor must not, because PlaceArc
// divides one factor by the other.
bool CopyPlacementRefused(double dx, double dy, double sx, double sy) {
  return (IsNoPoint(dx) && IsNoPoint(dy)) || sx == 0 || sy == 0;
}

CopyPlacement CopyPlacement::FromParts(double theta, double Tx, double Ty, double Cx, double Cy, double sx,
                                       double sy) {
  CopyPlacement p;
  p.theta = theta;
  p.sinT = std::sin(theta * kDegToRad);
  p.cosT = std::cos(theta * kDegToRad);
  p.Tx = Tx, p.Ty = Ty, p.Cx = Cx, p.Cy = Cy, p.sx = sx, p.sy = sy;
  return p;
}

std::optional<CopyPlacement> CopyPlacement::Prepare(const CopyPlacementParams& p, double axis,
                                                    const Tpointdbl& dstart, PlacementBase base) {
  if (CopyPlacementRefused(p.dx, p.dy, p.sx, p.sy)) return std::nullopt;
  double theta = NormalizeAngle(p.kakudo);
  const Tpointdbl B = base == PlacementBase::Dstart ? dstart : Tpointdbl{p.cx - p.dx, p.cy - p.dy};
  // The shift that brings the scaled base point back to its place: a base of 10 with factor 2
  // lands on 20, so Ax is -10.
  const double Ax = B.x - B.x * p.sx, Ay = B.y - B.y * p.sy;
  double Tx = Ax + p.dx, Ty = Ay + p.dy;
  if (p.mode == 1 || p.mode == 2) {
    if (axis == 0) {
      if (p.mode == 1) Ty = Ay;
      else Tx = Ax;
    } else {
      const double a = axis * kDegToRad;
      // The length 10 only gives the axis a direction; the foot of the perpendicular does not
      // depend on it.
      const double ux = p.mode == 1 ? 10 * std::cos(a) : -10 * std::sin(a);
      const double uy = p.mode == 1 ? 10 * std::sin(a) : 10 * std::cos(a);
      double fx = Tx, fy = Ty;
      if (PerpendicularFoot(Ax, Ay, Ax + ux, Ay + uy, Ax + p.dx, Ay + p.dy, fx, fy)) Tx = fx, Ty = fy;
    }
  }
  // The mirror rule starts from the angle as the caller gave it.
  if (p.sx < 0 || p.sy < 0) theta = NormalizeAngle(2 * axis + p.kakudo);
  // Rot receives points already scaled, so the centre is scaled too.
  return FromParts(theta, Tx, Ty, (p.cx - p.dx) * p.sx, (p.cy - p.dy) * p.sy, p.sx, p.sy);
}

std::optional<CopyPlacement> CommitPlacement(double x0, double y0, int32_t mode, double kx, double ky, double kakudo,
                                             double zikukaku, double b_x, double b_y, bool second) {
  if (CopyPlacementRefused(x0, y0, b_x, b_y)) return std::nullopt;
  // The base point, not the offset: here x0 and y0 are the offset.
  const double dx = kx - x0, dy = ky - y0;
  const double Sx = dx - dx * b_x, Sy = dy - dy * b_y;
  const int m = (mode >= 1 && mode <= 3) ? mode : 0;
  double _x = Sx + x0, _y = Sy + y0;
  int chosen = m;
  // Mode 3 follows the larger component, scaling shift included; a tie goes to 2.
  if (m == 3) chosen = std::fabs(Sx + x0) > std::fabs(Sy + y0) ? 1 : 2;
  if (chosen == 1) _x = Sx + x0, _y = Sy;
  if (chosen == 2) _x = Sx, _y = Sy + y0;
  if (m != 0 && std::fabs(zikukaku) > 1e-6) {
    const double z = zikukaku * kDegToRad;
    const double ux = std::cos(z), uy = std::sin(z);
    const double axx = chosen == 1 ? ux : -uy, axy = chosen == 1 ? uy : ux;
    double fx = _x, fy = _y;
    // Mode 3 projects the already constrained translation onto the axis through the origin, modes
    // 1 and 2 the full one onto the axis through (Sx, Sy).
    if (m == 3)
      PerpendicularFoot(0, 0, axx, axy, _x, _y, fx, fy);
    else
      PerpendicularFoot(Sx, Sy, Sx + axx, Sy + axy, Sx + x0, Sy + y0, fx, fy);
    _x = fx, _y = fy;
  }
  const double a =
      second ? (b_x > 0 && b_y > 0 ? NormalizeAngle(kakudo) : NormalizeAngle(kakudo + 2 * zikukaku)) : kakudo;
  return CopyPlacement::FromParts(a, _x, _y, dx * b_x, dy * b_y, b_x, b_y);
}

}  // namespace kelvo
