// Mirroring one element record across a line.
#include "store/mirror_record.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

namespace {

// The whole turn into [0, 360), however far outside the value lies.
double WrapFull(double a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

struct Pt {
  double x, y;
};

Pt Image(const MirrorAxis& m, double px, double py) {
  double fx = px, fy = py;
  PerpendicularFoot(m.x1, m.y1, m.x2, m.y2, px, py, fx, fy);
  return Pt{2 * fx - px, 2 * fy - py};
}

}  // namespace

MirrorAxis MirrorAxisOf(double x1, double y1, double x2, double y2) {
  MirrorAxis m;
  m.x1 = x1, m.y1 = y1, m.x2 = x2, m.y2 = y2;
  m.vertical = std::fabs(x1 - x2) <= 1e-16;
  m.horizontal = std::fabs(y1 - y2) <= 1e-16;
  const double lx = x2 - x1, ly = y2 - y1;
  m.usable = m.vertical || m.horizontal || lx * lx + ly * ly > 1e-12;
  m.angle = AngleOfVector(x1, y1, x2, y2);
  return m;
}

bool MirrorRecord(const MirrorAxis& m, Rdata& c) {
  if (!m.usable) return false;
  switch (c.ztyp) {
    case DrSen: {
      const Pt p1 = Image(m, c.x1, c.y1), p2 = Image(m, c.x2, c.y2);
      c.x1 = p1.x, c.y1 = p1.y, c.x2 = p2.x, c.y2 = p2.y;
      return true;
    }
    case DrMozi: {
      const Pt A = Image(m, c.mx1, c.my1), E = Image(m, c.mx2, c.my2);
      c.mx1 = E.x, c.my1 = E.y, c.mx2 = A.x, c.my2 = A.y;
      c.kakudo = AngleOfVector(E.x, E.y, A.x, A.y);
      return true;
    }
    case Dren: {
      const Pt centre = Image(m, c.ex1, c.ey1);
      if (!m.vertical && !m.horizontal && c.henpei != 1) {
        // An ellipse across an oblique line: the mirrored tilt is twice the line's angle less
        // the old one, and the parametric angles change sign (start and end swap).
        const double s = c.kaisikaku, e = c.syurokaku;
        c.katamuki = WrapFull(2 * m.angle - c.katamuki);
        c.kaisikaku = WrapFull(-e);
        c.syurokaku = WrapFull(-s);
      } else {
        double sx, sy, ex, ey;
        PolarPoint(c.kaisikaku, c.r, c.ex1, c.ey1, sx, sy);
        PolarPoint(c.syurokaku, c.r, c.ex1, c.ey1, ex, ey);
        const Pt si = Image(m, sx, sy), ei = Image(m, ex, ey);
        c.kaisikaku = AngleOfVector(centre.x, centre.y, ei.x, ei.y);
        c.syurokaku = AngleOfVector(centre.x, centre.y, si.x, si.y);
        c.katamuki = NormalizeAngle(-c.katamuki);
      }
      c.ex1 = centre.x, c.ey1 = centre.y;
      return true;
    }
    case DrTen: {
      const Pt p = Image(m, c.tx1, c.ty1);
      c.tx1 = p.x, c.ty1 = p.y;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kelvo
