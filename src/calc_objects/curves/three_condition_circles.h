// The circles given by three conditions: the inscribed circle of three points, and the circle
// that touches three lines, circles or points (or one of a given radius that touches two).
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

namespace kelvo {

// The inscribed circle of the triangle of three points.
class TEnSeSantenobj {
 public:
  TEnSeSantenobj(double _px1, double _py1, double _px2, double _py2, double _px3, double _py3);

  double px1 = 0, py1 = 0, px2 = 0, py2 = 0, px3 = 0, py3 = 0;  // the three points
  bool EnHan = false;  // set once a circle was found; never cleared
  Rdata FEnData;       // the circle: centre, radius, flattening 1, whole

  // Computes the circle; false, with EnHan and FEnData untouched, when the two bisectors are
  // parallel or the side P1-P3 is too short to measure the radius to.
  bool Keisan();
};

// The circle touching three picks (lines, circles, or bare points it passes through), or the
// circle of a given radius touching the first two on the side of the third point. Found by
// moving a working point per pick to where the working circle would touch it.
class TEnSeSanSenobj {
 public:
  // A null element is a point pick. _Ddata3 is taken only for a free radius (_r exactly 0).
  TEnSeSanSenobj(const Rdata* _Ddata1, const Rdata* _Ddata2, const Rdata* _Ddata3, double _x1, double _y1,
                 double _x2, double _y2, double _x3, double _y3, double _r);

  double xx1 = 0, yy1 = 0;  // the point of the first pick
  double xx2 = 0, yy2 = 0;  // the point of the second pick
  double xx3 = 0, yy3 = 0;  // the point of the third pick
  double rr1 = 0;           // the given radius; 0 for a free one
  Rdata ZuData1, ZuData2, ZuData3;  // the picked elements (kind Drno for a point)
  Rdata FEnData;                    // the result circle

  // The preview computation (third pick a point, tolerance 0.1). FEnData is written as the
  // computation writes it; the result says whether it is a circle that meets the picks.
  bool Keisan();
  // The final computation (every combination, tolerance 0.0001); the result as Keisan's.
  bool Keisan_up();

 private:
  // One working-point step for a line or circle: moves (x, y) to where the working circle
  // (cx, cy, cr) touches the element; true when converged within tol (never in pass 0).
  static bool LineStep(int pass, const Rdata& e, double cx, double cy, double cr, double& x, double& y, double tol);
  static bool CircleStep(int pass, const Rdata& e, double cx, double cy, double cr, double& x, double& y,
                         double tol);
  bool Compute(bool up, double tol);
};

}  // namespace kelvo
