// The figure generator's reference lines: the lines along which the numbered marks and the batch
// dimensions are laid, from selected lines or from picked points, and their order.
#include "calc_objects/figures/figure_generator.h"

#include "geometry/point_angle.h"

#include <cmath>
#include <utility>
#include <vector>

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
  Out.BStrData.clear();
  BMyTateText.clear();
  fugorensenData.clear();
  Out.BuzaiData.clear();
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
  // The order is that of a selection with swaps: at each place p in turn, the first smallest key
  // from p on (a key that is no number is never taken, and one standing at p stays) changes
  // places with p. Equal keys end in the order those swaps leave them, not in input order. A
  // tournament tree over the places finds each smallest in log n instead of a scan of the rest.
  struct Leader {
    double key;
    size_t at;  // n: no place with a key that is a number
  };
  size_t leaves = 1;
  while (leaves < n) leaves *= 2;
  std::vector<Leader> tree(2 * leaves, Leader{0, n});
  // The earlier place wins a tie, and a place without a number loses to any other.
  const auto better = [n](const Leader& a, const Leader& b) {
    if (a.at == n) return b;
    if (b.at == n) return a;
    return b.key < a.key ? b : a;
  };
  const auto leaf = [&](size_t at) { return std::isnan(keys[at]) ? Leader{0, n} : Leader{keys[at], at}; };
  // Plays the matches above place `at` again after its leaf changed.
  const auto replay = [&](size_t at) {
    for (size_t t = (leaves + at) / 2; t >= 1; t /= 2) tree[t] = better(tree[2 * t], tree[2 * t + 1]);
  };
  for (size_t i = 0; i < n; ++i) tree[leaves + i] = leaf(i);
  for (size_t t = leaves - 1; t >= 1; --t) tree[t] = better(tree[2 * t], tree[2 * t + 1]);
  for (size_t p = 0; p + 1 < n; ++p) {
    // Place p leaves the contest; the smallest of the places after it challenges its key.
    tree[leaves + p] = Leader{0, n};
    replay(p);
    const Leader rest = tree[1];
    if (rest.at == n || !(rest.key < keys[p])) continue;
    std::swap(fugorensenData[p], fugorensenData[rest.at]);
    std::swap(keys[p], keys[rest.at]);
    tree[leaves + rest.at] = leaf(rest.at);
    replay(rest.at);
  }
}

}  // namespace kelvo
