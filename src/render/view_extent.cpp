// The view-extent classifier: extent tests first, then the outline's edges, then the parity of
// a test ray from the view's upper right corner.
#include "render/view_extent.h"

#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// A turned view is tested through the upright box around it. The corners are rotated by minus the
// angle about the lower-left corner and their extremes taken: a 100 by 50 view at the origin with
// 90 degrees gives x 0..50, y -100..0.
TZukeiHaninaiobj::TZukeiHaninaiobj(double _left_x, double _left_y, double _Right_x, double _Right_y,
                                   int32_t _cadbox_width, int32_t _cadbox_Height, double _kakudo)
    : cadbox_Width(_cadbox_width), cadbox_Height(_cadbox_Height) {
  if (std::fabs(_kakudo) > 0) {
    double a = -_kakudo;
    if (a >= 360) a -= 360;
    else if (a < 0) a += 360;
    const double r = a * kPi / 180, c = std::cos(r), s = std::sin(r);
    const double cx[4] = {_left_x, _Right_x, _Right_x, _left_x}, cy[4] = {_left_y, _left_y, _Right_y, _Right_y};
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
      const double dx = cx[i] - _left_x, dy = cy[i] - _left_y;
      xs[i] = _left_x + dx * c - dy * s;
      ys[i] = _left_y + dx * s + dy * c;
    }
    Dleft_x = *std::min_element(xs, xs + 4);
    DRight_x = *std::max_element(xs, xs + 4);
    Dleft_y = *std::min_element(ys, ys + 4);
    DRight_y = *std::max_element(ys, ys + 4);
  } else {
    Dleft_x = _left_x;
    Dleft_y = _left_y;
    DRight_x = _Right_x;
    DRight_y = _Right_y;
  }
}

void TZukeiHaninaiobj::Add(double _x, double _y) {
  Dpoints.push_back({_x, _y});
  ++_Kazu;
}

// The test box and the last answer stay, so one object can classify figure after figure in the
// same view.
void TZukeiHaninaiobj::cls() {
  Dpoints.clear();
  ZukeiPoints.clear();
  _Kazu = 0;
}

// Needs the closed outline added beforehand, since only consecutive points form edges. An extent
// that merely touches the box counts as outside.
void TZukeiHaninaiobj::KeiSan(double _min_x, double _min_y, double _max_x, double _max_y) {
  const auto inside = [this](double x, double y) {
    return x >= Dleft_x && x <= DRight_x && y >= Dleft_y && y <= DRight_y;
  };
  int32_t answer;
  if (_max_x <= Dleft_x || _max_y <= Dleft_y || _min_x >= DRight_x || _min_y >= DRight_y) {
    answer = -1;
  } else if (inside(_min_x, _min_y) && inside(_max_x, _max_y)) {
    answer = 0;
  } else {
    // Crossings of the outline with the test segment from the view's upper right corner.
    const double r1x = DRight_x, r1y = DRight_y, r2x = DRight_x + 80000, r2y = DRight_y;
    // Once no edge touches the box, the box lies wholly inside or wholly outside the outline, so
    // testing one corner decides for all of it. With a view of 0..100 and a square outline of
    // -10..110, only the edge x = 110 is crossed: odd, so answer 1.
    int crossings = 0;
    answer = -2;
    for (size_t i = 0; i + 1 < Dpoints.size(); ++i) {
      const Tpointdbl q1 = Dpoints[i], q2 = Dpoints[i + 1];
      if (inside(q1.x, q1.y) || SegmentTouchesRect(q1.x, q1.y, q2.x, q2.y, Dleft_x, Dleft_y, DRight_x, DRight_y)) {
        answer = 0;
        break;
      }
      const double den = (r2x - r1x) * (q2.y - q1.y) - (r2y - r1y) * (q2.x - q1.x);
      // Edges parallel to the horizontal test segment are skipped, which also avoids dividing by
      // zero. Below, t runs along the test segment and u along the edge.
      if (std::fabs(den) <= 1e-12) continue;
      const double t = ((r1y - q1.y) * (q2.x - q1.x) - (r1x - q1.x) * (q2.y - q1.y)) / den;
      const double u = ((r1y - q1.y) * (r2x - r1x) - (r1x - q1.x) * (r2y - r1y)) / den;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) ++crossings;
    }
    if (answer == -2) answer = crossings % 2 == 1 ? 1 : -1;
  }
  BetuSakuga = answer;
  // Filled for answer 1 only and not emptied otherwise, so check BetuSakuga before using the
  // corners.
  if (answer == 1) ZukeiPoints = {QPoint(0, 0), QPoint(0, cadbox_Height), QPoint(cadbox_Width, cadbox_Height), QPoint(cadbox_Width, 0)};
}

}  // namespace kelvo
