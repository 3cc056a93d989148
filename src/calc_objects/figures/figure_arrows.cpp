// The figure generator's arrowheads (kinds 110 open, 111 closed, 112 notched), drawn as lines in
// paper sizes at the end of a picked line.
#include "calc_objects/figures/figure_generator.h"

#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

void TBuzaidanmenobj::BuildArrow(uint8_t kind, double ox, double oy, double A, double L, double D,
                                 std::vector<TpointDblDbl>& segments) {
  // The strokes leave the tip backwards at A degrees on either side of the shaft (+x).
  double w1x = 0, w1y = 0, w2x = 0, w2y = 0;
  PolarPoint(WrapAngle360Once(180 + A), L, ox, oy, w1x, w1y);
  PolarPoint(WrapAngle360Once(180 - A), L, ox, oy, w2x, w2y);
  // Everything lies D behind the base point.
  const double tx = ox - D, ty = oy;
  w1x -= D;
  w2x -= D;
  segments.push_back({tx, ty, w1x, w1y});
  segments.push_back({tx, ty, w2x, w2y});
  if (kind == 1) {
    segments.push_back({w1x, w1y, w2x, w2y});
  } else if (kind == 2) {
    // The notch: lines from the stroke ends at 80 and 280 degrees meet behind the tip.
    double q1x = 0, q1y = 0, q2x = 0, q2y = 0;
    PolarPoint(WrapAngle360Once(90 - 10), L, w1x, w1y, q1x, q1y);
    PolarPoint(WrapAngle360Once(270 + 10), L, w2x, w2y, q2x, q2y);
    const double d1x = q1x - w1x, d1y = q1y - w1y;
    const double d2x = q2x - w2x, d2y = q2y - w2y;
    const double cross = d1x * d2y - d1y * d2x;
    // With no stroke length the two lines have no direction and meet nowhere: no notch.
    if (std::fabs(cross) <= 1e-12) return;
    const double t = ((w2x - w1x) * d2y - (w2y - w1y) * d2x) / cross;
    const double xx = w1x + t * d1x, xy = w1y + t * d1y;
    segments.push_back({w1x, w1y, xx, xy});
    segments.push_back({w2x, w2y, xx, xy});
  }
}

void TBuzaidanmenobj::ArrowFigure(uint8_t kind) {
  Ki_x = 0;
  Ki_y = 0;
  std::vector<TpointDblDbl> segments;
  // Sizes are paper millimetres and degrees as the panel gives them: no scale applies.
  BuildArrow(kind, Ki_x, Ki_y, sb, sh, stw, segments);
  if (Set.ArrowFlip != 0) katamuki = WrapAngle360Once(katamuki + 180);
  if (katamuki != 0) {
    for (TpointDblDbl& s : segments) {
      RotateOffset(katamuki, s.x1 - Ki_x, s.y1 - Ki_y, Ki_x, Ki_y, s.x1, s.y1);
      RotateOffset(katamuki, s.x2 - Ki_x, s.y2 - Ki_y, Ki_x, Ki_y, s.x2, s.y2);
    }
  }
  Out.BuzaiData.assign(segments.size(), Rdata());
  for (size_t i = 0; i < segments.size(); ++i) {
    Rdata& d = Out.BuzaiData[i];
    d.ztyp = DrSen;
    d.x1 = segments[i].x1 + px1;
    d.y1 = segments[i].y1 + py1;
    d.x2 = segments[i].x2 + px1;
    d.y2 = segments[i].y2 + py1;
  }
}

}  // namespace kelvo
