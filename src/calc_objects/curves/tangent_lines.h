// The tangent calculation objects: a tangent from a point to a circle, the outer and crossing
// tangents of two circles, and a tangent of a circle at a picked position or in a given direction.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

namespace kelvo {

// The segment from a through point to where a line through it touches a circle. Only the
// circle's centre and radius count: an arc is its whole circle, an ellipse the circle of radius r.
class TSesenTenenobj {
 public:
  // (_px, _py) is the pick near the circle, (_tx, _ty) the through point; nothing but EnHan
  // is stored when _Ddata is not a circle.
  TSesenTenenobj(double _px, double _py, double _tx, double _ty, const Rdata& _Ddata);

  double px = 0, py = 0;  // the pick; chooses between the two touching points
  double tx = 0, ty = 0;  // the through point
  Renkodata Kizyunendata;  // the circle
  double ex = 0, ey = 0, er = 0;  // the circle on the diameter from the through point to the centre
  bool EnHan = false;  // the element given is a circle
  double FSe_x1 = 0, FSe_y1 = 0, FSe_x2 = 0, FSe_y2 = 0;  // through point, touching point

  // Whether a tangent exists: a circle, and a through point on or outside it.
  bool Hantei();
  // The segment to the touching point nearer the pick (P2 on a tie).
  void Keisan();

 private:
  TpointDblDbl TouchingPoints();
};

// A segment that touches two circles: an outer tangent or a crossing one, chosen by the picks.
class TSesEnEnenobj {
 public:
  // Circle 1 becomes the smaller one (the first on equal radii), each keeping its own pick;
  // nothing but EnHan is stored unless both elements are circles.
  TSesEnEnenobj(double _px1, double _py1, double _px2, double _py2, const Rdata& _Ddata1, const Rdata& _Ddata2);

  double px1 = 0, py1 = 0;  // the pick that belongs to circle 1
  double px2 = 0, py2 = 0;  // the pick that belongs to circle 2
  Renkodata Kizyunendata1;  // the smaller circle
  Renkodata Kizyunendata2;  // the other circle
  double ex = 0, ey = 0, er = 0;  // midpoint of the centres and half their distance
  bool EnHan = false;  // both elements are circles
  double FSe_x1 = 0, FSe_y1 = 0, FSe_x2 = 0, FSe_y2 = 0;  // on circle 1, on circle 2

  // Whether the tangent of the kind the picks choose exists for these two circles.
  bool Hantei();
  // The tangent of the chosen kind whose circle-1 point is nearer pick 1 (tangent 1 on a tie).
  void Keisan();

 private:
  void Midpoint();
  bool OuterKind() const;
};

// A segment on a tangent of a circle, at the position of a pick or in a given direction.
class TSesSenEnSiteiobj {
 public:
  // (_px1, _py1) is the position pick; the kind of _Ddata is not tested.
  TSesSenEnSiteiobj(double _px1, double _py1, const Rdata& _Ddata);

  double px1 = 0, py1 = 0;  // the circle point in the direction of the position pick
  Rdata EData;              // the circle
  double _Enkaku = 0;       // direction from the centre to the position pick
  double FSe_x1 = 0, FSe_y1 = 0, FSe_x2 = 0, FSe_y2 = 0;  // the feet of the start and end picks

  // The feet of the start and end picks on the tangent at the position (_Sitei false) or on the
  // tangent in direction _KakuSitei on the position's side (_Sitei true).
  void Keisan(double _Dstart_x, double _Dstart_y, double _Dold_x, double _Dold_y, double _KakuSitei, bool _Sitei);
};

}  // namespace kelvo
