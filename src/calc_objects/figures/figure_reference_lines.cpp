// The figure generator's reference lines: the lines along which the numbered marks and the batch
// dimensions are laid, from selected lines or from picked points, and their order.
#include "calc_objects/figures/figure_generator.h"

#include "geometry/point_angle.h"

#include <cmath>
#include <utility>

namespace kelvo {

namespace {

// The length of the short line zaAdd puts at each marked point, paper mm.
constexpr double kPointLineLength = 10.0;

// The order key of a reference line seen from (sx, sy): the sum of the coordinates of the foot.
double FootKey(const Rdata& d, double sx, double sy) {
  double fx = 0, fy = 0;
  // An oblique line too short to have a direction has no foot: its first end stands for it.
  if (!PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, sx, sy, fx, fy)) return d.x1 + d.y1;
  return fx + fy;
}

}  // namespace

void TBuzaidanmenobj::Furencls() {
  BStrData.clear();
  BMyTateText.clear();
  fugorensenData.clear();
  BuzaiData.clear();
  furenkazu = -1;
}

void TBuzaidanmenobj::FurenAdd(const Rdata& _SenData) {
  if (_SenData.ztyp != DrSen) return;
  ++furenkazu;
  fugorensenData.push_back(_SenData);
  fugorensenData.back().flg = 0;
}

void TBuzaidanmenobj::zaAdd(std::span<const Rarray_za2> _za) {
  if (_za.size() < 2) return;
  fugorensenData.clear();
  bool haveDirection = false;
  double a = 0;
  for (size_t j = 0; j < _za.size(); ++j) {
    const Rarray_za2& p = _za[j];
    if (p.del_han) {
      // One direction for every line: from the first marked point to the point after it.
      // A first marked point at the end of the list has none after it and keeps 0.
      if (!haveDirection) {
        if (j + 1 < _za.size()) a = AngleOfVector(p.x, p.y, _za[j + 1].x, _za[j + 1].y);
        haveDirection = true;
      }
      const double b = WrapAngle360Once(a + 90);
      Rdata d;
      d.ztyp = DrSen;
      d.typ = 1;
      d.col = 1;
      d.x1 = p.x;
      d.y1 = p.y;
      PolarPoint(b, kPointLineLength, p.x, p.y, d.x2, d.y2);
      fugorensenData.push_back(d);
    }
    Furennarabekae(_za[0].x, _za[0].y);
  }
}

void TBuzaidanmenobj::Furennarabekae(double kaisi_x, double kaisi_y) {
  const size_t n = fugorensenData.size();
  if (n < 2) return;
  std::vector<double> keys(n);
  bool ascending = true;
  for (size_t i = 0; i < n; ++i) {
    keys[i] = FootKey(fugorensenData[i], kaisi_x, kaisi_y);
    // A key that is no number (a line at infinity) compares with nothing: let the swaps decide.
    if (std::isnan(keys[i]) || (i > 0 && keys[i] < keys[i - 1])) ascending = false;
  }
  // A list already in ascending order is what the swaps would leave (they move a line only for a
  // strictly smaller key): the numbered marks order their lines again at every mouse move, and
  // after the first time this keeps the move linear in the number of lines.
  if (ascending) return;
  // Selection with swaps: equal keys end in the order the swaps leave them, not in input order.
  for (size_t p = 0; p + 1 < n; ++p) {
    size_t m = p;
    for (size_t q = p + 1; q < n; ++q)
      if (keys[q] < keys[m]) m = q;
    if (m != p) {
      std::swap(fugorensenData[p], fugorensenData[m]);
      std::swap(keys[p], keys[m]);
    }
  }
}

}  // namespace kelvo
