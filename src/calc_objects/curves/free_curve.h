// The point list of curves and polygons (TSupuLineobj): control points counted from 1, the free
// curves through or around them (splines, B-spline, Bezier curves, cloud marks) and the closed
// polygon through them, as line and arc elements.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Ordered control points and the elements built from them. The canvas keeps one for the whole
// session; the polygon range, the curve command and the point picks collect their points in it.
class TSupuLineobj {
 public:
  int32_t kazu = 0;           // number of points
  int32_t Bunkatu = 0;        // division count of the last spline of types 0, 2, 6 and 7
  uint8_t Sb_Type = 0;        // curve type of the last Keisan
  TRRdata SenHozonData;       // result elements from entry 1 on (entry 0 is no side)
  std::vector<double> Sp_X;   // x of the points: entry 0 is no point, points are 1..kazu
  std::vector<double> Sp_Y;   // y of the points, as Sp_X

  // Appends a point; on an empty list entry 0 (0, 0) is made first. Repeats are accepted.
  void Add(double _x1, double _y1);
  // Drops the last point; with one point left the list is emptied as by Cls.
  void Back();
  // Empties the point lists and the result.
  void Cls();
  // The free curve of `_type` through or around the points into SenHozonData (entry 0 no element):
  // 0/2 open/closed interpolating spline of lines, 6/7 the same of arcs, 1/3 open/closed Bezier
  // curve, 8 open Bezier curve on the smoothed polygon, 4/5 cloud mark of arcs/lines (bulge index
  // _Wariai for type 4, the panel's index `Kumo_wariNo` when 0 and always for type 5), 9 clamped
  // cubic B-spline. `_bunkatu` divides each span (not used by type 9). Input that gives no curve
  // (too few distinct points, a count below 1, or below 3 for the Bezier and cloud types, more
  // than kMaxDivisionParts steps) leaves entry 0 alone. A type above 9 keeps the last result.
  void Keisan(int32_t _bunkatu, uint8_t _type, double _Wariai, int32_t Kumo_wariNo);
  // The cloud arc on the chord E1-E2, bulging to its left by `q` times its length: the circle
  // through E1, E2 and the apex, running through the apex. False when there is none.
  static bool KumoEnko(const Tpointdbl& E1, const Tpointdbl& E2, double q, Rdata& arc);
  // The closed polygon into SenHozonData: entry 0 a line from (0, 0) to point 1, entries
  // 1..kazu - 1 the sides point i to point i + 1, entry kazu the side back to point 1.
  // Empty without points.
  void TakakuKeisan();

 private:
  void SplineCurve(uint8_t type);   // types 0, 2, 6, 7
  void BSplineCurve();              // type 9
  void BezierCurve(uint8_t type, int32_t c, double ratio);  // types 1, 3, 4, 5, 8
};

// A result line, and a circular arc counter-clockwise from kaisikaku to syurokaku, with the
// placeholder attributes (typ, col, glp, lay 1) that the consumers replace by their own.
Rdata FreeCurveLine(const Tpointdbl& a, const Tpointdbl& b);
Rdata FreeCurveArc(const Tpointdbl& centre, double r, double kaisikaku, double syurokaku);

// The bulge ratio of a cloud-mark index 0..8 (0.1 + 0.05 per step); an index outside takes 4.
double CloudRatio(double index);

}  // namespace kelvo
