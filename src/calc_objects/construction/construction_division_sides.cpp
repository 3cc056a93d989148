// Kinds 10 and 11 of the construction engine: the division of a circle, arc or ellipse into
// points or lines from the centre, and the two sides of a triangle over a picked base.
#include "calc_objects/calc_records.h"
#include "calc_objects/construction/construction_engine.h"

#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "geometry/triangle_apex.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {

// The one of a and b nearer to e; b on a tie. Distances equal but for rounding (a cursor on the
// base between two mirror images) are a tie, so that the side does not flip from one cursor
// position on the base to the next.
const Tpointdbl& Nearer(const Tpointdbl& a, const Tpointdbl& b, const Tpointdbl& e) {
  const double da = PointDistance(a.x, a.y, e.x, e.y), db = PointDistance(b.x, b.y, e.x, e.y);
  return da < db - 1e-9 * (1 + da + db) ? a : b;
}

}  // namespace

bool TRenSunpoSenobj::ThreePicksReady(double end_x, double end_y) {
  if (AtLastPick(end_x, end_y)) return false;
  if (kazu == 1) {
    SenData.clear();
    StrData.clear();
    K_j = -1;
  }
  return kazu == 3;
}

void TRenSunpoSenobj::CircleDivision(double end_x, double end_y) {
  if (!ThreePicksReady(end_x, end_y)) return;
  const Rdata& figure = HiroiData[1].HitRdata;
  if (figure.ztyp != Dren) return;
  const DrawingSettingsRec& d = Settings.drawing;
  const uint8_t mode = d.CircleDivisionKind;
  const bool byCount = mode == 0 || mode == 2, lines = mode >= 2;
  const double cx = figure.ex1, cy = figure.ey1, r = figure.r;
  // A figure without size has nothing to divide, and the pitch is laid along its radius.
  if (!(r > 0)) return;
  const double a0 = AngleOfVector(cx, cy, Sp_X[2], Sp_Y[2]);
  const double a1 = AngleOfVector(cx, cy, Sp_X[3], Sp_Y[3]);
  const double ae = AngleOfVector(cx, cy, end_x, end_y);
  const bool whole = std::fabs(ae - a0) <= 1e-4;
  // Counter-clockwise when the pass point lies less than a quarter turn counter-clockwise of the
  // start point.
  const double t = a1 - a0;
  const bool ccw = (t >= 0 && t < 90) || (t + 360 >= 0 && t + 360 < 90);
  const double sweep = ccw ? WrapAngle(ae - a0) : WrapAngle(a0 - ae);
  const double sign = ccw ? 1 : -1;
  double n, delta;
  if (byCount) {
    if (d.DivideCount == 0) return;
    n = d.DivideCount;
    delta = whole ? 360.0 / n : sign * sweep / n;
  } else {
    // A pitch or scale of 0 or less has no step; one too small for the figure gives more parts
    // than any drawing can hold.
    if (!(d.DividePitch > 0) || !(Scale > 0)) return;
    const double s = (d.DividePitch / Scale) / (2 * kPi * r) * 360;
    n = std::trunc((whole ? 360 : sweep) / s);
    delta = whole ? s : sign * s;
  }
  if (!(n <= kMaxDivisionParts)) return;
  SenData.clear();
  const auto parts = static_cast<int32_t>(n);
  for (int32_t i = 0; i <= parts; ++i) {
    // Equal steps of the direction seen from the centre, also on an ellipse.
    double x, y;
    EllipsePointAtAngle(WrapAngle(a0 + i * delta), figure.katamuki, r, r * figure.henpei, cx, cy, x, y);
    if (lines) {
      AppendLine(cx, cy, x, y);
      continue;
    }
    Rdata point;
    point.ztyp = DrTen;
    point.tx1 = x;
    point.ty1 = y;
    SenData.push_back(point);
  }
}

bool TRenSunpoSenobj::ApexByAngles(bool slope, Tpointdbl& apex, Tpointdbl& mirror, double ax, double ay, double bx,
                                   double by, double angleA, double angleB) {
  if (slope) {
    angleA = std::atan(0.1 * angleA) * kRadToDeg;
    angleB = std::atan(0.1 * angleB) * kRadToDeg;
  }
  TpointDblDbl p;
  if (!TriangleApexPoints(ax, ay, bx, by, angleA, angleB, p)) return false;
  apex = {p.x1, p.y1};
  mirror = {p.x2, p.y2};
  return true;
}

void TRenSunpoSenobj::TwoSideApex(double end_x, double end_y) {
  if (kazu != 2) return;
  const Tpointdbl p1{Sp_X[1], Sp_Y[1]}, p2{Sp_X[2], Sp_Y[2]}, e{end_x, end_y};
  if (PointDistance(e.x, e.y, p1.x, p1.y) < 1e-4 || PointDistance(e.x, e.y, p2.x, p2.y) < 1e-4 ||
      PointDistance(p1.x, p1.y, p2.x, p2.y) < 1e-4)
    return;
  const DrawingSettingsRec& d = Settings.drawing;
  const uint8_t option = d.TwoSideOption;
  if (option > 3 || (option == 0 && !(Scale > 0))) return;
  double a = std::fabs(d.TwoSideValue1), b = std::fabs(d.TwoSideValue2);
  if (option == 0) {
    a /= Scale;
    b /= Scale;
  }
  Tpointdbl x = e;
  if (option == 0) {
    const double l = PointDistance(p1.x, p1.y, p2.x, p2.y);
    if (a > 0 && b == 0) {
      x = ConstrainToAngleStep(p1.x, p1.y, e.x, e.y, 0, 1e-6, a);
    } else if (a == 0 && b > 0) {
      x = ConstrainToAngleStep(p2.x, p2.y, e.x, e.y, 0, 1e-6, b);
    } else if (a > 0 && b > 0 && l < a + b && b <= a + l && a <= b + l) {
      const TpointDblDbl c = CircleCircleIntersection(p1.x, p1.y, a, p2.x, p2.y, b);
      x = Nearer({c.x1, c.y1}, {c.x2, c.y2}, e);
    }
  } else if (option <= 2 && a != 0 && b != 0) {
    Tpointdbl apex, mirror;
    if (ApexByAngles(option == 2, apex, mirror, p1.x, p1.y, p2.x, p2.y, a, b)) x = Nearer(apex, mirror, e);
  }
  SenData.clear();
  StrData.clear();
  K_j = -1;
  if (option == 3) {
    Tpointdbl f = e;
    PerpendicularFoot(p1.x, p1.y, p2.x, p2.y, e.x, e.y, f.x, f.y);
    AppendLine(f.x, f.y, e.x, e.y);
  } else {
    if (!d.TwoSideHideFirst) AppendLine(p1.x, p1.y, x.x, x.y);
    AppendLine(p2.x, p2.y, x.x, x.y);
  }
  K_j = static_cast<int32_t>(SenData.size()) - 1;
}

}  // namespace kelvo
