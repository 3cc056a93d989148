// The near tests of circles, arcs and ellipses used while gathering snap candidates.
#include "snap/snap_arc_tests.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

inline double Wrap(double a) { return NormalizeAngle(a); }

// Negative results of atan2 are lifted by a full turn, so straight down (y = -1, x = 0) gives 270
// rather than -90.
inline double Atan2Deg(double y, double x) {
  double a = std::atan2(y, x) * kRadToDeg;
  if (a < 0) a += 360.0;
  return a;
}

// Counter-clockwise sweep from s to e.
inline double Sweep(double s, double e) { return e >= s ? e - s : e + 360.0 - s; }

// The new x waits in nx because the line for y still needs the old one.
inline void Turn(double tilt, double& x, double& y) {
  const double w = tilt * kDegToRad;
  const double c = std::cos(w), s = std::sin(w);
  const double nx = x * c - y * s;
  y = x * s + y * c;
  x = nx;
}

// A figure with its centre, its radius r along the tilt, the ratio f that makes r * f the radius
// across, and the tilt in degrees.
struct Figure {
  double cx, cy, r, f, tilt;
};

// The parametric point at t; the tilt is turned in when its size exceeds `tiltMin` (the
// geometry routine's own threshold, 0.0001, is the smaller of the two used here).
void ParamPoint(const Figure& g, double t, double tiltMin, double& x, double& y) {
  EllipsePointAtParam(t, std::fabs(g.tilt) > tiltMin ? g.tilt : 0.0, g.r, g.r * g.f, g.cx, g.cy, x, y);
}

// The point of the ellipse (rx along the tilt, ry across) in world direction a, with the
// parametric angle of that point in the figure's own frame.
void TowardDirection(const Figure& g, double rx, double ry, double a, double& x, double& y,
                     double& param) {
  if (std::fabs(rx - 1.0) < 0.001 && std::fabs(ry - 1.0) < 0.001) {
    ParamPoint(g, a, 0.001, x, y);
    param = Wrap(a);
    return;
  }
  const double b = Wrap(a - g.tilt);
  const int64_t q = Trunc(b / 90.0);
  // The direction is split into a quarter q and a rest t within it, since a direction and its
  // parametric angle differ on an ellipse. In an even quarter tan(phi) = rx * tan(t) / ry: with rx
  // 2, ry 1 and t 45, phi is about 63.43 and the point (0.894, 0.894), which does lie at 45
  // degrees. An odd quarter swaps the radii and adds 90.
  const double t = b - 90.0 * static_cast<double>(q);
  const double ts = std::sin(t * kDegToRad), tc = std::cos(t * kDegToRad);
  double phi;
  if (q % 2 == 0)
    phi = Atan2Deg(rx * ts, ry * tc);
  else
    phi = Wrap(Atan2Deg(ry * ts, rx * tc) + 90.0);
  double lx = rx * std::cos(phi * kDegToRad), ly = ry * std::sin(phi * kDegToRad);
  param = phi;
  // The two far quarters are solved as their opposites and mirrored through the centre: direction
  // 225 uses the phi of 45, about 63.43, and reports about 243.43.
  if (q == 2 || q == 3) {
    lx = -lx, ly = -ly;
    param = Wrap(phi + 180.0);
  }
  if (std::fabs(g.tilt) >= 0.0001) Turn(g.tilt, lx, ly);
  x = g.cx + lx;
  y = g.cy + ly;
}

inline bool InBox(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

// Folds an angular difference above 180 to the other side.
inline double Fold(double d) { return d > 180.0 ? 360.0 - d : d; }

}  // namespace

bool EllipseChordTest(double ex1, double ey1, double r, double henpei, double kaisikaku,
                      double syurokaku, double katamuki, double wx1, double wy1, double wx2,
                      double wy2, int chords) {
  const double xmin = std::min(wx1, wx2), xmax = std::max(wx1, wx2);
  const double ymin = std::min(wy1, wy2), ymax = std::max(wy1, wy2);
  // Every chord lies within the figure's bounding disc: a square that the disc's box misses
  // cannot be touched, so the chain need not be built (most figures of a view are far away).
  const double reach = std::fabs(r) * std::max(std::fabs(henpei), 1.0);
  // The slack scales with the coordinates, so rounding in large ones cannot reject a figure that
  // just reaches the window.
  const double slack = 1e-9 * (std::fabs(ex1) + std::fabs(ey1) + reach + 1.0);
  if (ex1 + reach + slack < xmin || ex1 - reach - slack > xmax || ey1 + reach + slack < ymin ||
      ey1 - reach - slack > ymax)
    return false;

  const Figure g{ex1, ey1, r, henpei, katamuki};
  const int n = chords < 1 ? 1 : chords;
  double start = kaisikaku;
  double sweep = Sweep(kaisikaku, syurokaku);
  // Equal start and end angles give a sweep of 0 and mean the whole figure, as does a sweep of
  // about 360.
  const bool whole = sweep <= 0.001 || std::fabs(sweep - 360.0) < 0.001;

  // A count of 10 spreads the chords over the full drawn sweep, 36 degrees each for a whole
  // figure. Other counts try to gather them on the part that faces the window.
  if (n == 10) {
    if (whole) start = 0, sweep = 360.0;
  } else {
    const double cx = (wx1 + wx2) / 2, cy = (wy1 + wy2) / 2;
    const double a0 = AngleOfVector(ex1, ey1, cx, cy);
    const double d1 = std::fabs(AngleOfVector(ex1, ey1, wx1, wy1) - a0);
    const double d2 = std::fabs(AngleOfVector(ex1, ey1, wx1, wy2) - a0);
    const double d3 = std::fabs(AngleOfVector(ex1, ey1, wx2, wy2) - a0);
    const double d4 = std::fabs(AngleOfVector(ex1, ey1, wx2, wy1) - a0);
    // The window's half width as seen from the figure's centre, the largest angle between its
    // middle and a corner. Folding handles the jump at 0: a middle at 10 and a corner at 350
    // differ by 340, which becomes 20, and b is then 60.
    double half = Fold(std::max(d1, d2));
    if (d3 >= half) half = Fold(d3);
    if (d4 >= half) half = Fold(d4);
    const double b = 3.0 * half;

    double qx, qy, phi;
    TowardDirection(g, r, r * henpei, a0, qx, qy, phi);
    double d = phi;
    // The tilt added here is taken off again in k and l, which leaves phi - b and phi + b in the
    // figure's own frame, as ParamPoint expects.
    if (std::fabs(katamuki) >= 0.0001) d = Wrap(phi + katamuki);
    const double k = Wrap(d - b - katamuki);
    const double l = Wrap(d + b - katamuki);

    if (whole) {
      start = k;
      sweep = Sweep(k, l);
    } else {
      double psx, psy, pex, pey;
      ParamPoint(g, kaisikaku, 0.0001, psx, psy);
      ParamPoint(g, syurokaku, 0.0001, pex, pey);
      bool near = InBox(psx, psy, xmin, ymin, xmax, ymax) || InBox(pex, pey, xmin, ymin, xmax, ymax);
      if (!near) {
        // The ends are compared by the direction in which they are seen from the centre, because
        // on an ellipse their parametric angles are not directions. When neither end is in the
        // window and a0 is outside the arc, the chords stay spread over the whole arc.
        const double x = AngleOfVector(ex1, ey1, psx, psy), y = AngleOfVector(ex1, ey1, pex, pey);
        near = y >= x ? (x <= a0 && a0 <= y) : ((x <= a0 && a0 <= 360.0) || (0.0 <= a0 && a0 <= y));
      }
      if (near) {
        const double s = Wrap(kaisikaku + katamuki), e = Wrap(syurokaku + katamuki);
        const double kk = Wrap(k + katamuki), ll = Wrap(l + katamuki);
        double end = syurokaku;
        // An arc that reaches past the facing part is cut to it: from 0 to 180 without tilt, with
        // k 60 and l 100, start becomes 60, end 100 and the sweep 40.
        if (s <= e) {
          if (s < kk && s < ll) start = k;
          if (e > kk && e > ll) end = l;
        } else {
          if (s < kk || s > ll) start = k;
          if (e < kk || e > ll) end = l;
        }
        sweep = Sweep(start, end);
      }
    }
  }

  double px, py;
  ParamPoint(g, start, 0.001, px, py);
  for (int i = 1; i <= n; ++i) {
    double x, y;
    // Each angle is worked out from start, not by adding steps, so rounding does not build up
    // along the chain; each chord begins where the last one ended.
    ParamPoint(g, start + i * sweep / n, 0.001, x, y);
    if (SegmentTouchesRect(px, py, x, y, wx1, wy1, wx2, wy2)) return true;
    px = x, py = y;
  }
  return false;
}

bool ArcNearCursor(double ex1, double ey1, double r, double kaisikaku, double syurokaku,
                   double katamuki, double henpei, double cx, double cy, double ap, int chords) {
  // The chord count matters only for ellipses; a figure within 0.001 of round is tested by radius
  // and angle instead.
  if (std::fabs(henpei - 1.0) >= 0.001)
    return EllipseChordTest(ex1, ey1, r, henpei, kaisikaku, syurokaku, katamuki, cx - ap, cy - ap,
                            cx + ap, cy + ap, chords);
  return PointOnArc(ex1, ey1, r, kaisikaku, syurokaku, katamuki, 1.0, cx, cy, ap) ||
         CircularArcEndNear(ex1, ey1, r, kaisikaku, syurokaku, katamuki, cx, cy, ap);
}

bool CircularArcEndNear(double ex1, double ey1, double r, double kaisikaku, double syurokaku,
                        double katamuki, double cx, double cy, double ap) {
  // The cursor must first be within ap of the full circle's line; after that an arc end inside the
  // square is enough, even if the cursor's own direction lies past that end.
  if (!(std::fabs(PointDistance(ex1, ey1, cx, cy) - r) < ap)) return false;
  for (double a : {kaisikaku, syurokaku}) {
    const double w = Wrap(a + katamuki) * kDegToRad;
    if (InBox(ex1 + r * std::cos(w), ey1 + r * std::sin(w), cx - ap, cy - ap, cx + ap, cy + ap)) return true;
  }
  return false;
}

bool ArcNearWindowRadial(double ex1, double ey1, double r, double henpei, double katamuki,
                         double kaisikaku, double syurokaku, double left_x, double left_y,
                         double Right_x, double Right_y) {
  const double xmin = std::min(left_x, Right_x), xmax = std::max(left_x, Right_x);
  const double ymin = std::min(left_y, Right_y), ymax = std::max(left_y, Right_y);
  // The box rejection first: most figures of a view are far from the square.
  const double big = r * std::max(henpei, 1.0);
  if (ymin > ey1 + big || ymax < ey1 - big || xmin > ex1 + big || xmax < ex1 - big) return false;
  const double gx = (xmin + xmax) / 2, gy = (ymin + ymax) / 2;
  const double diag = PointDistance(xmin, ymin, xmax, ymax);
  const double dist = PointDistance(ex1, ey1, gx, gy);
  if (xmin < ex1 - big && xmax > ex1 + big) return true;
  // A window whose diagonal exceeds the diameter is accepted without a closer look: with r 5, a
  // diagonal of 12 passes.
  if (diag > 2.0 * r) return true;

  const double s = kaisikaku, e = syurokaku;
  // Arcs under 5 degrees are treated as the chord between their ends, including those that cross
  // 0: from 358 to 1 the sweep is 3. Equal angles are kept out because they would read as a sweep
  // of 0.
  if (std::fabs(s - e) >= 0.0001 &&
      ((0.0 <= e - s && e - s < 5.0) || (355.0 <= s && s < 360.0 && 0.0 <= e - s + 360.0 && e - s + 360.0 < 5.0))) {
    double x1, y1, x2, y2;
    if (henpei == 1.0) {
      auto end = [&](double a, double& x, double& y) {
        const double w = Wrap(a);
        if (std::fabs(w) <= 0.000001) {
          x = ex1 + r, y = ey1;
        } else {
          x = ex1 + r * std::cos(w * kDegToRad), y = ey1 + r * std::sin(w * kDegToRad);
        }
      };
      end(s + katamuki, x1, y1);
      end(e + katamuki, x2, y2);
    } else {
      const Figure g{ex1, ey1, r, henpei, katamuki};
      ParamPoint(g, s, 0.001, x1, y1);
      ParamPoint(g, e, 0.001, x2, y2);
    }
    // Only a chord wholly beyond one side is rejected, so one that slants past a corner without
    // touching still counts as near.
    if (x1 < xmin && x2 < xmin) return false;
    if (x1 > xmax && x2 > xmax) return false;
    if (y1 < ymin && y2 < ymin) return false;
    if (y1 > ymax && y2 > ymax) return false;
    return true;
  }

  const double small = r * std::min(henpei, 1.0);
  // With all four corners inside the largest circle that fits in the figure, the window lies
  // wholly in its interior and cannot meet the outline.
  if (PointDistance(ex1, ey1, xmin, ymin) < small && PointDistance(ex1, ey1, xmin, ymax) < small &&
      PointDistance(ex1, ey1, xmax, ymin) < small && PointDistance(ex1, ey1, xmax, ymax) < small)
    return false;

  if (std::fabs(henpei - 1.0) < 0.001) {
    const double h = diag / 2;
    // The window is replaced by the circle around it. With r 10 and a square of side 2, h is about
    // 1.41, so centre distances above 8.59 and up to 11.41 are accepted. The start and end angles
    // play no part from here on.
    if (dist <= r - h) return false;
    if (dist > r + h) return false;
    return true;
  }

  double v;
  if (henpei > 0 && henpei < 1)
    v = 2.0 / henpei;
  else if (henpei <= 0)
    v = 2.0;
  else
    v = 2.0 * henpei;
  const double rx = r;
  double ry = r * henpei;
  if (henpei > 0 && henpei < 0.0001) ry = r * 0.0001;
  // A coarse limit before the trigonometry: at henpei 0.5, v is 4, so a window centre more than 4
  // radii away is rejected unless the window holds the figure's centre.
  if (dist > r * v && !InBox(ex1, ey1, xmin, ymin, xmax, ymax)) return false;
  // A figure without extent across or along has no point toward a direction.
  if (rx == 0 || ry == 0) return false;
  const Figure g{ex1, ey1, r, henpei, katamuki};
  double qx, qy, param;
  // The ellipse is judged by a single point, the one toward the window's centre, which must lie in
  // the window or on its border.
  TowardDirection(g, rx, ry, AngleOfVector(ex1, ey1, gx, gy), qx, qy, param);
  return InBox(qx, qy, xmin, ymin, xmax, ymax);
}

}  // namespace kelvo
