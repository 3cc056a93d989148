// The tidy calculation of repeated lines, points, arcs and texts.
#include "calc_objects/duplicate_removal.h"

#include "geometry/point_angle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kelvo {

namespace {

// Every value pair of the tolerance tests agrees when its difference is strictly below t.
bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }

// The one scan of every operation: each unmarked copy of `kind` against every later unmarked one
// of that kind; a later copy that `matches` (which may grow the earlier one) is marked and counted.
template <typename Match>
void Scan(std::vector<Rdata>& list, ZuDrawType kind, int32_t& count, Match matches) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].ztyp != kind) continue;
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[j].ztyp != kind) continue;
      if (!matches(list[i], list[j])) continue;
      list[j].ztyp = Drno;
      ++count;
    }
  }
}

// The direction of (dx, dy) in degrees [0, 360); a zero vector gives 0.
double Direction(double dx, double dy) { return AngleOfVector(0, 0, dx, dy); }

struct Pt {
  double x, y;
};

// The point lies in the axis-aligned box of the segment (edges included); within 0.001 of its
// lower-left or its upper-right corner counts as that corner.
bool InBox(Pt p, Pt a, Pt b) {
  const double lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
  const double ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
  if (Near(p.x, lx, 0.001) && Near(p.y, ly, 0.001)) return true;
  if (Near(p.x, hx, 0.001) && Near(p.y, hy, 0.001)) return true;
  return lx <= p.x && p.x <= hx && ly <= p.y && p.y <= hy;
}

// Lines: q on p's straight line and one inside the other; p then takes the farthest pair of ends.
bool LinesMerge(Rdata& p, const Rdata& q) {
  if (p.col != q.col || p.typ != q.typ) return false;
  const Pt p1{p.x1, p.y1}, p2{p.x2, p.y2}, q1{q.x1, q.y1}, q2{q.x2, q.y2};
  const double cross = (p2.x - p1.x) * (q2.y - q1.y) - (p2.y - p1.y) * (q2.x - q1.x);
  if (!(std::fabs(cross) < 1e-12)) return false;
  const std::array<double, 2> a{Direction(p2.x - p1.x, p2.y - p1.y), Direction(p1.x - p2.x, p1.y - p2.y)};
  const std::array<double, 4> b{Direction(q1.x - p1.x, q1.y - p1.y), Direction(q2.x - p1.x, q2.y - p1.y),
                                Direction(q1.x - p2.x, q1.y - p2.y), Direction(q2.x - p2.x, q2.y - p2.y)};
  bool oneLine = false;
  for (double ai : a)
    for (double bi : b) oneLine = oneLine || Near(ai, bi, 1e-4);
  if (!oneLine) return false;
  const bool pInQ = InBox(p1, q1, q2) && InBox(p2, q1, q2);
  const bool qInP = InBox(q1, p1, p2) && InBox(q2, p1, p2);
  if (!pInQ && !qInP) return false;
  // The six pairs in their order of precedence; the first of the largest distance wins.
  const std::array<std::pair<Pt, Pt>, 6> pairs{{{p1, q1}, {p1, q2}, {q1, p2}, {p2, q2}, {p1, p2}, {q1, q2}}};
  size_t best = 0;
  double bestD = -1;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const double d = PointDistance(pairs[k].first.x, pairs[k].first.y, pairs[k].second.x, pairs[k].second.y);
    if (d > bestD) bestD = d, best = k;
  }
  p.x1 = pairs[best].first.x, p.y1 = pairs[best].first.y;
  p.x2 = pairs[best].second.x, p.y2 = pairs[best].second.y;
  return true;
}

}  // namespace

void TSenSeiriobj::Add(const Rdata& _Mydata) { FSdata.push_back(_Mydata); }

void TSenSeiriobj::Keisan() { Scan(FSdata, DrSen, FDelkazu, LinesMerge); }

void TSenSeiriobj::TenKeisan() {
  Scan(FSdata, DrTen, FDelkazu, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && Near(p.tx1, q.tx1, 0.001) && Near(p.ty1, q.ty1, 0.001);
  });
}

void TSenSeiriobj::EnKeisan() {
  Scan(FSdata, Dren, FDelkazu, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && p.typ == q.typ && q.eflg3 != 50 && Near(p.ex1, q.ex1, 0.001) &&
           Near(p.ey1, q.ey1, 0.001) && Near(p.r, q.r, 0.001) && Near(p.henpei, q.henpei, 0.001) &&
           Near(p.katamuki, q.katamuki, 0.001) && Near(p.kaisikaku, q.kaisikaku, 0.001) &&
           Near(p.syurokaku, q.syurokaku, 0.001);
  });
}

void TSenSeiriobj::MoziKeisan(const QStringList& _strdata) {
  Mdeldata.clear();
  // A text whose string index lies outside the list has no string to compare: it never matches.
  const auto text = [&](const Rdata& d) -> const QString* {
    return d.s >= 0 && d.s < _strdata.size() ? &_strdata[d.s] : nullptr;
  };
  Scan(FSdata, DrMozi, FDelkazu, [&](const Rdata& p, const Rdata& q) {
    if (!Near(p.mx1, q.mx1, 0.001) || !Near(p.my1, q.my1, 0.001) || !Near(p.mx2, q.mx2, 0.001) ||
        !Near(p.my2, q.my2, 0.001))
      return false;
    const QString *sp = text(p), *sq = text(q);
    if (!sp || !sq || *sp != *sq) return false;
    Mdeldata.push_back(q.Bs);
    return true;
  });
  std::sort(Mdeldata.begin(), Mdeldata.end());
}

}  // namespace kelvo
