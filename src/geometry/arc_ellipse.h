// Circles, arcs and ellipses: points by parameter and by direction, arc end points, polylines,
// point-on-arc tests, line/circle/ellipse intersections and the chord hit test of elliptic arcs.
#pragma once

// A figure is centre, radius r, flattening (second semi-axis r * flattening), tilt and start
// and end angles running counter-clockwise; equal start and end mean the whole figure. For a
// circle the angles are directions measured from the tilt, for an ellipse parametric angles.

#include "geometry/geometry_records.h"

#include <cstdint>
#include <span>

namespace kelvo {

// The point at parametric angle t of the ellipse (rx, ry) tilted about (cx, cy).
void EllipsePointAtParam(double t, double tilt, double rx, double ry, double cx, double cy,
                         double& x, double& y);
// The point of the tilted ellipse lying in world direction `angle` seen from the centre.
void EllipsePointAtAngle(double angle, double tilt, double rx, double ry, double cx, double cy,
                         double& x, double& y);
// EllipsePointAtAngle for many directions of one figure: the tilt's sine and cosine are worked
// out once instead of once per point; each point is the one EllipsePointAtAngle gives.
class EllipseDirections {
 public:
  EllipseDirections(double tilt, double rx, double ry, double cx, double cy);
  void Point(double angle, double& x, double& y) const { Point(TurnOf(angle), x, y); }

  // What a point's working takes from its direction and the tilt alone: the direction from the
  // tilt, wrapped once, and (unless the figure is near-unit) its quadrant and the sine and cosine
  // of the angle within it. Figures that share a tilt, and are both near-unit or both not, share
  // it for equal directions, so a run of them can work it out once.
  struct Turn {
    double a = 0;
    double sinPhi = 0, cosPhi = 1;
    int64_t q = 0;
  };
  Turn TurnOf(double angle) const;
  void Point(const Turn& turn, double& x, double& y) const;
  bool nearUnit() const { return nearUnit_; }

 private:
  double tilt_, rx_, ry_, cx_, cy_;
  double sin_ = 0, cos_ = 1;  // of the tilt
  bool nearUnit_;             // both semi-axes within 0.001 of 1: the direction taken as the parameter
  bool turned_;               // the tilt is turned in
};
// The parametric angle of the point in direction `angle`, plus the tilt.
double EllipseParamAngle(double angle, double tilt, double rx, double ry);

// Start point in (x1, y1), end point in (x2, y2).
TpointDblDbl ArcEndPoints(double cx, double cy, double r, double start, double end, double tilt,
                          double flattening);
// Fills all points.size() points (n + 1, n >= 1) along the arc; true when start and end are
// within 0.01 of each other. A list of fewer than two points is left untouched (false).
bool ArcToPoints(std::span<Tpointdbl> points, double cx, double cy, double r, double flattening,
                 double start, double end, double tilt);

bool PointOnArc(double cx, double cy, double r, double start, double end, double tilt,
                double flattening, double px, double py, double tol);
// The snap routines' variant: wider circle test, inclusive distance test.
bool PointOnArc2(double cx, double cy, double r, double start, double end, double tilt,
                 double flattening, double px, double py, double tol);
bool PointOnEllipseArc(double cx, double cy, double r, double start, double end, double tilt,
                       double flattening, double px, double py, double tol);

// a2 within 7 degrees of a1: side 1 counter-clockwise (open end), 0 clockwise (closed end).
bool AngleNear(double a1, double a2, uint8_t& side);
// The sweep side of an arc drawn from the start direction to a cursor: set (counter-clockwise)
// when `angle` lies within 7 degrees counter-clockwise of `start`, cleared within 7 degrees
// clockwise, kept otherwise, so the side follows the way the cursor last left the start.
void UpdateArcSide(bool& counterClockwise, double start, double angle);

// The two points of the infinite line with the circle; all -90000 when there are none.
TpointDblDbl LineCircleIntersection(double x1, double y1, double x2, double y2, double cx,
                                    double cy, double r);
// The intersection of the line with the circle or ellipse nearest the cursor, in the first point
// of `result` (-90000 when none).
void NearestLineArcIntersection(double x1, double y1, double x2, double y2, double r, double cx,
                                double cy, double start, double end, double tilt,
                                double flattening, double mouse_x, double mouse_y,
                                TpointDblDbl& result);
// The two intersections of two circles; circles that do not meet give mirror points on the
// chord line.
TpointDblDbl CircleCircleIntersection(double x1, double y1, double r1, double x2, double y2,
                                      double r2);

// Intersections with an ellipse near the cursor's direction, by chords. One object per query.
class TDaenKoten {
 public:
  TDaenKoten() = default;

  double _bai = 0;         // not used by the queries
  double Fkoten_x = 0;     // the crossing found
  double Fkoten_y = 0;
  bool FKotenHan = false;  // a crossing was found

  // The line against the ellipse within 5 degrees either side of the cursor's direction.
  // _skaku, _ekaku and kyoyoukaku are not used.
  void DaenSenKeisan(double _x1, double _y1, double _x2, double _y2, double _r, double _cx,
                     double _cy, double _skaku, double _ekaku, double katamuki, double henpei,
                     double mouse_x, double mouse_y, double kyoyoukaku);
  // Two ellipses: the crossing nearest the cursor. The arc extents are not used; _bairitu is
  // the display scale.
  void DaenDaenKeisan(double _r1, double _cx1, double _cy1, double _skaku1, double _ekaku1,
                      double katamuki1, double henpei1, double _r2, double _cx2, double _cy2,
                      double _skaku2, double _ekaku2, double katamuki2, double henpei2,
                      double mouse_x, double mouse_y, double _bairitu);
};

// Counter-clockwise sweep from start to end; equal angles give 0.
double ArcSweepAngle(double start, double end);
// A circle, ellipse or arc of either passes through the axis-parallel rectangle (chord test).
bool ArcTouchesRect(double cx, double cy, double r, double flattening, double start, double end,
                    double tilt, double x1, double y1, double x2, double y2);

}  // namespace kelvo
