// The element pick of a click: distances by kind, the first-come rule of points and the tie rule
// of lines that favours the shorter one.
#include "snap/element_pick.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {
namespace {

// The foot is taken as PerpendicularFoot gives it; no clamp to the two ends is added here.
double FootDistance(double x1, double y1, double x2, double y2, double px, double py) {
  double fx, fy;
  // A slanted line too short to have a direction is measured from its first end.
  if (!PerpendicularFoot(x1, y1, x2, y2, px, py, fx, fy)) return PointDistance(x1, y1, px, py);
  return PointDistance(fx, fy, px, py);
}

// Both ends beyond one side of the pick square: rejected at once.
bool BeyondPickSquare(double x1, double y1, double x2, double y2, double X, double Y, double a) {
  // The comparisons are strict, so an end exactly on the border keeps the segment in play: with X
  // = 10 and a = 2, ends at x 7 and 7.5 are rejected, while ends at 7 and 8 go on to the rectangle
  // test.
  return (x1 < X - a && x2 < X - a) || (x1 > X + a && x2 > X + a) || (y1 < Y - a && y2 < Y - a) ||
         (y1 > Y + a && y2 > Y + a);
}

bool SegmentInPickSquare(double x1, double y1, double x2, double y2, double X, double Y, double a) {
  if (BeyondPickSquare(x1, y1, x2, y2, X, Y, a)) return false;
  return SegmentTouchesRect(x1, y1, x2, y2, X - a, Y - a, X + a, Y + a);
}

}  // namespace

bool LineNearPoint(const Rdata& d, double X, double Y, double a) {
  if (BeyondPickSquare(d.x1, d.y1, d.x2, d.y2, X, Y, a)) return false;
  if (SegmentTouchesRect(d.x1, d.y1, d.x2, d.y2, X - a, Y - a, X + a, Y + a)) return true;
  // Half the diagonal of the pick square. The perpendicular fallback below serves only squares
  // where this is under 1e-4, that is a below about 0.00007; for larger ones the rectangle test
  // has the last word.
  const double half = a * std::sqrt(2.0);
  if (half >= 1e-4) return false;
  double fx = 0, fy = 0;
  if (!PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, X, Y, fx, fy)) return false;
  const double dist = PointDistance(X, Y, fx, fy);
  return dist > 0 && dist <= half;
}

bool ArcNearPoint(const Rdata& d, double X, double Y, double a) {
  return PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, a);
}

// The result takes the DrSen branches of the picks, so the text competes under the length and tie
// rules of lines and enters the lines-only pick, which skips a DrMozi record.
Rdata TextAsPickLine(const Rdata& t) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = 1, d.glp = 1, d.lay = 1;
  d.flg = 50;
  d.x1 = t.mx1, d.y1 = t.my1, d.x2 = t.mx2, d.y2 = t.my2;
  return d;
}

bool TextBaseNearPoint(const Rdata& t, double X, double Y, double a) {
  return SegmentInPickSquare(t.mx1, t.my1, t.mx2, t.my2, X, Y, a);
}

THitSen::THitSen(double _x, double _y, double _a) : x(_x), y(_y), a(_a) {}

// Both vectors must grow together, because Pick uses one k for the candidate and its index.
// Nothing here empties them, so earlier candidates still compete if an object is used for a second
// click.
void THitSen::Add(const Rdata& sakudata, int32_t index) {
  HitZaData.push_back(sakudata);
  HitPointbasyo.push_back(index);
  ++Z_Kazu;
}

double THitSen::DistanceTo(const Rdata& d) const {
  switch (d.ztyp) {
    case DrTen:
      return PointDistance(d.tx1, d.ty1, x, y);
    case DrSen:
      return FootDistance(d.x1, d.y1, d.x2, d.y2, x, y);
    case DrMozi:
      return FootDistance(d.mx1, d.my1, d.mx2, d.my2, x, y);
    case Dren: {
      // The figure's point in the cursor's direction stands for the arc, and the start and end
      // angles are not consulted. With centre (0, 0), r 5 and the cursor at (8, 0) that point is
      // (5, 0) and the distance 3.
      const double theta = AngleOfVector(d.ex1, d.ey1, x, y);
      double qx, qy;
      if (d.henpei == 1.0) {
        qx = d.ex1 + d.r * std::cos(theta * kDegToRad);
        qy = d.ey1 + d.r * std::sin(theta * kDegToRad);
      } else {
        EllipsePointAtAngle(theta, d.katamuki, d.r, d.r * d.henpei, d.ex1, d.ey1, qx, qy);
      }
      return PointDistance(qx, qy, x, y);
    }
    default:
      return std::numeric_limits<double>::infinity();
  }
}

void THitSen::Pick(size_t k) {
  FHitKeka = HitZaData[k];
  FHitpointKeka = HitPointbasyo[k];
  FHitaru = true;
}

void THitSen::Senkeisancalc() {
  FHitaru = false;
  const size_t n = HitZaData.size();
  if (n == 0) return;

  bool have = false;
  size_t best = 0;
  double bestDist = std::numeric_limits<double>::infinity();
  double bestLen = 0;

  const Rdata& first = HitZaData[0];
  const double d0 = DistanceTo(first);
  switch (first.ztyp) {
    case DrTen:
      if (d0 <= a) {
        Pick(0);
        return;
      }
      break;
    case Dren:
    case DrMozi:
      // A text's distance is limited to 1000, an arc's is not; alone, either is picked however far.
      have = true, best = 0, bestDist = first.ztyp == DrMozi ? std::min(d0, 1000.0) : d0;
      if (n == 1) {
        Pick(0);
        return;
      }
      break;
    case DrSen:
      have = true, best = 0, bestDist = std::min(d0, 1000.0);
      bestLen = PointDistance(first.x1, first.y1, first.x2, first.y2);
      if (n == 1) {
        if (bestDist <= a) Pick(0);
        return;
      }
      break;
    default:
      break;
  }

  double lastTie = 10000;
  for (size_t k = 1; k < n; ++k) {
    const Rdata& c = HitZaData[k];
    const double d = DistanceTo(c);
    switch (c.ztyp) {
      case DrTen:
        // A point within the aperture ends the pick even when a nearer line, arc or text is
        // already held; a point outside it never becomes best.
        if (d <= a) {
          Pick(k);
          return;
        }
        break;
      case Dren:
      case DrMozi:
        if (!have || d < bestDist) have = true, best = k, bestDist = d;
        break;
      case DrSen: {
        const double len = PointDistance(c.x1, c.y1, c.x2, c.y2);
        if (!have) {
          have = true, best = k, bestDist = d, bestLen = len;
          break;
        }
        if (d > bestDist) break;
        // lastTie is set only on a tie, so a line a hair nearer than the last tie is still judged
        // by length: after a tie at 2.0, one at 1.9999995 does not win outright. Of two lines at
        // distance 2 with lengths 10 and 4, the second is kept. An arc or text held as best keeps
        // its place, and the kind check also stops a bestLen left over from an earlier line from
        // being compared.
        if (d == bestDist || std::fabs(lastTie - d) < 0.000001) {
          // Lines on one spot: the shorter one is the one drawn over the other.
          if (HitZaData[best].ztyp == DrSen && bestLen > len) best = k, bestLen = len;
          lastTie = d;
          bestDist = d;
          break;
        }
        best = k, bestDist = d, bestLen = len;
        break;
      }
      default:
        break;
    }
  }
  if (have && bestDist <= a) Pick(best);
}

// Lines are dropped by overwriting ztyp in HitZaData, so any later pick on the same object passes
// them over too.
void THitSen::Sennomikeisancalc() {
  FHitaru = false;
  const size_t n = HitZaData.size();
  if (n == 0) return;

  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < i; ++j) {
      Rdata& li = HitZaData[i];
      Rdata& lj = HitZaData[j];
      if (li.ztyp != DrSen) break;
      if (lj.ztyp != DrSen) continue;
      const double dxi = li.x2 - li.x1, dyi = li.y2 - li.y1;
      const double dxj = lj.x2 - lj.x1, dyj = lj.y2 - lj.y1;
      if (std::fabs(dxi * dyj - dyi * dxj) > 1e-12) continue;
      const double forward = AngleOfVector(li.x1, li.y1, li.x2, li.y2);
      const double backward = AngleOfVector(li.x2, li.y2, li.x1, li.y1);
      const double to1 = AngleOfVector(li.x1, li.y1, lj.x1, lj.y1);
      const double to2 = AngleOfVector(li.x1, li.y1, lj.x2, lj.y2);
      auto same = [](double p, double q) { return std::fabs(p - q) <= 0.0001; };
      // Two parallel lines share one straight line when, seen from li's first end, an end of lj
      // lies along li forwards or backwards. They need not overlap.
      if (!(same(to1, forward) || same(to1, backward) || same(to2, forward) || same(to2, backward)))
        continue;
      const double leni = PointDistance(li.x1, li.y1, li.x2, li.y2);
      const double lenj = PointDistance(lj.x1, lj.y1, lj.x2, lj.y2);
      // The longer line drops out, and on equal lengths the later added li does: with li 10 long
      // and lj 3, li becomes Drno.
      if (lenj > leni)
        lj.ztyp = Drno;
      else
        li.ztyp = Drno;
      break;
    }
  }

  bool have = false;
  size_t best = 0;
  double bestDist = 0;
  for (size_t k = 0; k < n; ++k) {
    if (HitZaData[k].ztyp != DrSen) continue;
    const double d = DistanceTo(HitZaData[k]);
    if (!have || d < bestDist) have = true, best = k, bestDist = d;
  }
  if (have && bestDist <= 2.5) Pick(best);
}

}  // namespace kelvo
