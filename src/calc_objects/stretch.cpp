// Stretching a line or arc to a target.
#include "calc_objects/stretch.h"

#include "calc_objects/calc_support.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

TSinsyukuobj::TSinsyukuobj(double _ax1, double _ay1, double _ax2, double _ay2,
                           double _SikakuHani)
    : ax1(_ax1), ay1(_ay1), ax2(_ax2), ay2(_ay2), SikakuHani(_SikakuHani) {}

void TSinsyukuobj::Seninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ,
                            uint8_t _col, uint8_t _glp, uint8_t _lay) {
  sendata = RSendata{_x1, _y1, _x2, _y2, _typ, _col, _glp, _lay, 0};
  FSentyp = 0;
  FKekasendata = sendata;
  FKekaOK = false;

  double f1x = 0, f1y = 0, f2x = 0, f2y = 0;
  if (!PerpendicularFoot(_x1, _y1, _x2, _y2, ax1, ay1, f1x, f1y)) return;
  if (!PerpendicularFoot(_x1, _y1, _x2, _y2, ax2, ay2, f2x, f2y)) return;
  // Positions of the feet along the line from its first end (scaled by the squared length).
  const double dx = _x2 - _x1, dy = _y2 - _y1;
  const double along1 = (f1x - _x1) * dx + (f1y - _y1) * dy;
  const double along2 = (f2x - _x1) * dx + (f2y - _y1) * dy;
  bool moveStart;
  if (along1 >= 0 && along1 <= dx * dx + dy * dy) {
    // A pick on the line: the part on its side of the target stays. This is what the distances
    // below decide for such a pick, without their rounding when the target lies far out (the
    // crossing of nearly parallel lines), and a pick on the first end with a target before it
    // extends the first end, where the distances would turn the line over.
    moveStart = along2 < along1;
  } else if (along1 < 0 && along2 < 0) {
    // A pick just before the first end and a target before it: the first end is extended.
    moveStart = true;
  } else {
    // A pick beside an end: the distances carry no side, so the end beside the pick moves.
    const double d1 = PointDistance(_x1, _y1, f1x, f1y);
    const double d2 = PointDistance(_x1, _y1, f2x, f2y);
    const double d12 = PointDistance(f1x, f1y, f2x, f2y);
    if (d1 > d2)
      moveStart = PointDistance(_x2, _y2, f2x, f2y) >= d12;
    else
      moveStart = PointDistance(_x1, _y1, f2x, f2y) < d12;
  }

  RSendata result = sendata;
  if (moveStart) {
    result.x1 = f2x;
    result.y1 = f2y;
  } else {
    result.x2 = f2x;
    result.y2 = f2y;
  }
  if (!calc_detail::Finite(result)) return;
  if (PointDistance(result.x1, result.y1, result.x2, result.y2) < kMinResultLength) return;
  FKekasendata = result;
  FKekaOK = true;
}

void TSinsyukuobj::Eninput(double _ex, double _ey, double _er, double _henpei, double _kaisikaku,
                           double _syurokaku, double _katamuki, uint8_t _typ, uint8_t _col,
                           uint8_t _glp, uint8_t _lay) {
  endata = Renkodata{_ex, _ey, _er, _henpei, _kaisikaku, _syurokaku, _katamuki,
                     _typ, _col, _glp, _lay};
  FSentyp = 1;
  FKekaendata = endata;
  FKekaOK = false;

  // A whole circle or ellipse has no end to move; it is handed back unchanged.
  if (std::fabs(NormalizeAngle(_syurokaku) - NormalizeAngle(_kaisikaku)) < 0.01) {
    FKekaOK = true;
    return;
  }
  double a1 = AngleOfVector(_ex, _ey, ax1, ay1);
  double a2 = AngleOfVector(_ex, _ey, ax2, ay2);
  if (_henpei != 1.0) {
    a1 = EllipseParamAngle(a1, _katamuki, _er, _er * _henpei);
    a2 = EllipseParamAngle(a2, _katamuki, _er, _er * _henpei);
  }
  // The two directions are compared as numbers in [0, 360) against 270, not 180.
  const bool moveEnd = (a2 > a1 && a2 - a1 <= 270) || (a2 <= a1 && a1 - a2 > 270);
  Renkodata result = endata;
  if (moveEnd)
    result.syurokaku = NormalizeAngle(a2 - _katamuki);
  else
    result.kaisikaku = NormalizeAngle(a2 - _katamuki);
  if (!calc_detail::Finite(result)) return;
  // Equal start and end would read as a whole figure, not as an arc shrunk to nothing.
  if (std::fabs(NormalizeAngle(result.syurokaku) - NormalizeAngle(result.kaisikaku)) < 0.01)
    return;
  FKekaendata = result;
  FKekaOK = true;
}

}  // namespace kelvo
