// TCyuusinzaobj: the line that runs between two picks of the construction engine (each a line, a
// circle, arc or ellipse, or a free point) at a ratio or a distance from the first, and the feet
// and crossings the centre lines and leaders take on it.
#pragma once

#include "calc_objects/construction/construction_engine.h"

#include <cstdint>

namespace kelvo {

// Distance from (px, py) to its perpendicular foot on the line through (ax, ay) and (bx, by);
// an oblique line too short for a foot gives 0.
double PointLineDistance(double ax, double ay, double bx, double by, double px, double py);

// How many lines at `step` fit between the picks (x1, y1) and (x2, y2), each taken onto its
// element when that is a line: 1..100; 1 for a step that is 0 or less.
int32_t IntervalLineCount(const Rdata& element1, const Rdata& element2, double step, double x1, double y1,
                          double x2, double y2);

// One object per computation: made from the first two picks, one centre-line call, then the
// projections. An arc or ellipse counts as the whole circle of its centre and radius.
class TCyuusinzaobj {
 public:
  TCyuusinzaobj(double _aX1, double _aY1, double _aX2, double _aY2, const RHiroiData& aSenData1,
                const RHiroiData& aSendata2);

  // The centre line at the fraction `_hiritu` of the way from the first pick toward the second.
  void Cyusin_SenZa(double _hiritu);
  // The centre line at the distance `_kyori` from the first pick toward the second; returns how
  // many such steps fit between the picks (at least 1).
  int32_t Cyusin_SenZa2(double _kyori);
  // The foot of the point on the centre line into Encyoku_x, Encyoku_y (kept when there is none).
  void Encyoku_Zakei(double _XX1, double _YY1);
  // The crossing of the centre line with the line of `S_Sendata` into Encyoku_x, Encyoku_y;
  // false, and the fields kept, when the two are parallel.
  bool Encyoku_Zakei_a(double _xx1, double _yy1, const Rdata& S_Sendata);
  // The feet of the point on the parallels half the pick distance to the right (Fukusen_x1, _y1)
  // and to the left (Fukusen_x2, _y2) of the centre line, as seen from its base point.
  void Encyoku_FukusenZakei(double _XX1, double _YY1);

  Rdata _SenData1;   // element of the first pick
  Rdata _Sendata2;   // element of the second pick
  Rdata Hit_sen;     // the centre line: base point (x1, y1) and a point along it (x2, y2)
  double _X1 = 0, _Y1 = 0, _X2 = 0, _Y2 = 0;  // the two pick points
  // 1 both picks hit an element, 2 only the second, 3 only the first, 4 neither.
  uint8_t _Ban = 0;
  double Encyoku_x = 0, Encyoku_y = 0;
  double Fukusen_x1 = 0, Fukusen_y1 = 0;
  double Fukusen_x2 = 0, Fukusen_y2 = 0;

 private:
  void SetLine(const Tpointdbl& base, double direction);
  // The centre line between two lines by the ratio h.
  void BetweenLines(double h);
};

}  // namespace kelvo
