// The snap-point evaluators over the candidate copies and the choice of the nearest point.
#include "snap/snap_points.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {
namespace {

// The running best point of one evaluator: strictly nearer than the best so far. A point lying
// exactly under the cursor counts: it is the point a right click on the very pixel of a line end
// drawn by a free click means.
struct Nearest {
  double bound;
  double cx, cy;
  bool found = false;
  Tpointdbl p{};

  Nearest(double start, double x, double y) : bound(start), cx(x), cy(y) {}
  void Offer(double x, double y) {
    const double d = PointDistance(x, y, cx, cy);
    if (d < bound) {
      bound = d;
      p = {x, y};
      found = true;
    }
  }
};

// Appends the evaluator's best point, when it found one, to the evaluation's list.
bool Keep(const Nearest& best, THitzakei& hz) {
  if (!best.found) return false;
  hz.HitZaData.push_back(best.p);
  ++hz.Z_Kazu;
  return true;
}

inline bool IsLine(const Rdata& d) { return d.ztyp == DrSen; }
inline bool IsArc(const Rdata& d) { return d.ztyp == Dren; }

// Square root of a value that rounding may have pushed a hair below zero where two curves touch.
// Values clearly below zero (curves that do not meet) give nothing.
inline bool TouchRoot(double v, double scale, double& h) {
  if (v >= 0) {
    h = std::sqrt(v);
    return true;
  }
  if (-v <= 1e-9 * scale) {
    h = 0;
    return true;
  }
  return false;
}

constexpr double kBoxSlack = 1e-9;

struct SegBox {
  double xmin, xmax, ymin, ymax;
  static SegBox Of(double x1, double y1, double x2, double y2) {
    const double k = kBoxSlack * (1 + std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)}));
    return {std::min(x1, x2) - k, std::max(x1, x2) + k, std::min(y1, y2) - k, std::max(y1, y2) + k};
  }
  template <class B>
  bool Meets(const B& b) const {
    return !(xmax < b.xmin || b.xmax < xmin || ymax < b.ymin || b.ymax < ymin);
  }
};

// The chord chain the ellipse crossing routines lay around the cursor's direction from a figure's
// centre, with its box, the box of each chord and the boxes of runs of kRun chords. One
// evaluation lays each figure's chain and its boxes once instead of once per pair, and the boxes
// let the pairs of chords that cannot meet go untested; what remains is tested in the same order
// by the same crossing routine, so the points found are the ones the routines give.
struct Chain {
  static constexpr size_t kRun = 8;
  std::vector<Tpointdbl> p;
  std::vector<SegBox> chords;  // chords[k]: the chord from p[k - 1] to p[k] (chords[0] unused)
  std::vector<SegBox> runs;    // runs[r]: around chords r * kRun to (r + 1) * kRun - 1
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool laid = false;
  SegBox reach{};            // a box around the chain's box, known before the chain is laid
  bool reachKnown = false;

  // The boxes, once the points are in place.
  void Boxes() {
    xmin = xmax = p[0].x;
    ymin = ymax = p[0].y;
    for (const Tpointdbl& q : p) {
      xmin = std::min(xmin, q.x), xmax = std::max(xmax, q.x);
      ymin = std::min(ymin, q.y), ymax = std::max(ymax, q.y);
    }
    const double k = kBoxSlack * (1 + std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)}));
    xmin -= k, xmax += k, ymin -= k, ymax += k;
    const size_t n = p.size();
    chords.resize(n);
    for (size_t k = 1; k < n; ++k) chords[k] = SegBox::Of(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y);
    // A chord that misses a run's box misses every chord of the run, so the run is passed over
    // whole. A run holding a NaN bound gets NaN bounds, which meet every box.
    runs.resize((n + kRun - 1) / kRun);
    for (size_t r = 0; r < runs.size(); ++r) {
      SegBox u = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
      bool odd = false;
      for (size_t k = std::max<size_t>(1, r * kRun); k < std::min(n, (r + 1) * kRun); ++k) {
        const SegBox& q = chords[k];
        odd = odd || q.xmin != q.xmin || q.xmax != q.xmax || q.ymin != q.ymin || q.ymax != q.ymax;
        u = {std::min(u.xmin, q.xmin), std::max(u.xmax, q.xmax), std::min(u.ymin, q.ymin), std::max(u.ymax, q.ymax)};
      }
      if (odd) u.xmin = u.xmax = u.ymin = u.ymax = std::numeric_limits<double>::quiet_NaN();
      runs[r] = u;
    }
    laid = true;
  }
};

// The directions (degrees) over which the chain of the crossing of two ellipses is laid: from
// `first` over twice `half` around the cursor's direction.
struct PairChainRange {
  double first, half;
  PairChainRange(const Rdata& d, double mx, double my, double bai)
      : first(0), half(bai < 10000 ? 10 : 30) {
    first = NormalizeAngle(AngleOfVector(d.ex1, d.ey1, mx, my) - half);
  }
};

// The chain of the crossing of two ellipses: 110 chords over +-10 degrees, or 40 over +-30 at a
// zoom of 10000 and more.
void LayPairChain(Chain& c, const Rdata& d, double mx, double my, double bai) {
  const int n = bai < 10000 ? 110 : 40;
  const PairChainRange range(d, mx, my, bai);
  const double half = range.half, a = range.first;
  const double step = 2 * half / n;
  const EllipseDirections figure(d.katamuki, d.r, d.r * d.henpei, d.ex1, d.ey1);
  c.p.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) figure.Point(a + i * step, c.p[i].x, c.p[i].y);
  c.Boxes();
}

// A box holding a chain laid over the directions first to last (degrees, first in -5 to 360,
// last at most 60 beyond), worked out with two sines and cosines instead of the chain's hundreds. Each point of the chain lies in its world direction from the centre,
// within far less than 0.1 degree (the near-unit figures, whose direction is taken as their
// parameter, stray the most: under 0.06 degree), and between min(rx, ry) and max(rx, ry) from it:
// the box is that of the ring's sector over the chain's directions widened by 0.1 degree each way,
// with a margin far beyond the rounding of the points and of the chain's own box. Figures with a
// radius or flattening not above zero, or any value not finite, get a NaN box, which meets
// everything.
SegBox ChainReach(const Rdata& d, double mx, double my, double first, double last) {
  const double rx = d.r, ry = d.r * d.henpei;
  if (!(d.r > 0 && d.henpei > 0 && std::isfinite(rx) && std::isfinite(ry) && std::isfinite(d.ex1) &&
        std::isfinite(d.ey1) && std::isfinite(d.katamuki) && std::isfinite(mx) && std::isfinite(my))) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan, nan};
  }
  const double lo = std::min(rx, ry), hi = std::max(rx, ry);
  const double t0 = first - 0.1, t1 = last + 0.1;
  const double c0 = std::cos(t0 * kDegToRad), s0 = std::sin(t0 * kDegToRad);
  const double c1 = std::cos(t1 * kDegToRad), s1 = std::sin(t1 * kDegToRad);
  double xmin = std::min({lo * c0, hi * c0, lo * c1, hi * c1}), xmax = std::max({lo * c0, hi * c0, lo * c1, hi * c1});
  double ymin = std::min({lo * s0, hi * s0, lo * s1, hi * s1}), ymax = std::max({lo * s0, hi * s0, lo * s1, hi * s1});
  // The ring's extremes along the axes whose directions the range holds.
  for (int k = -1; k <= 5; ++k) {
    const double axis = 90.0 * k;
    if (axis < t0 || axis > t1) continue;
    switch ((k + 4) % 4) {
      case 0: xmax = hi; break;
      case 1: ymax = hi; break;
      case 2: xmin = -hi; break;
      default: ymin = -hi; break;
    }
  }
  const double m = 1e-7 * (1 + std::fabs(d.ex1) + std::fabs(d.ey1) + hi);
  return {d.ex1 + xmin - m, d.ex1 + xmax + m, d.ey1 + ymin - m, d.ey1 + ymax + m};
}

// The boxes around the chains the pair and the line crossings lay.
SegBox PairChainReach(const Rdata& d, double mx, double my, double bai) {
  const PairChainRange range(d, mx, my, bai);
  return ChainReach(d, mx, my, range.first, range.first + 2 * range.half);
}
SegBox LineChainReach(const Rdata& d, double mx, double my) {
  const double a = AngleOfVector(d.ex1, d.ey1, mx, my);
  return ChainReach(d, mx, my, a - 5, a + 5);
}

// The chain of the crossing of a line with an ellipse: 100 chords of 0.1 degree over +-5.
void LayLineChain(Chain& c, const Rdata& d, double mx, double my) {
  const double a = AngleOfVector(d.ex1, d.ey1, mx, my);
  const EllipseDirections figure(d.katamuki, d.r, d.r * d.henpei, d.ex1, d.ey1);
  c.p.resize(101);
  for (int i = 0; i <= 100; ++i) figure.Point(a - 5 + 0.1 * i, c.p[i].x, c.p[i].y);
  c.Boxes();
}

// Of all crossings of a chord of the first chain with one of the second, the one nearest the
// cursor. The point found lies on a chord of the first chain, so within that chain's box.
bool ChainsCrossing(const Chain& c1, const Chain& c2, double mx, double my, Tpointdbl& out) {
  if (!SegBox{c1.xmin, c1.xmax, c1.ymin, c1.ymax}.Meets(c2)) return false;
  constexpr size_t kRun = Chain::kRun;
  const size_t n1 = c1.p.size(), n2 = c2.p.size();
  double best = 1000000;
  bool found = false;
  for (size_t j = 1; j < n1; ++j) {
    const Tpointdbl& a = c1.p[j - 1];
    const Tpointdbl& b = c1.p[j];
    const SegBox& bj = c1.chords[j];
    if (!bj.Meets(c2)) continue;
    for (size_t k = 1; k < n2; ++k) {
      if (k % kRun == 0 || k == 1) {
        const size_t r = k / kRun;
        if (!bj.Meets(c2.runs[r])) {
          k = (r + 1) * kRun - 1;  // on to the next run
          continue;
        }
      }
      if (!bj.Meets(c2.chords[k])) continue;
      double x, y;
      if (!SegmentIntersection(a.x, a.y, b.x, b.y, c2.p[k - 1].x, c2.p[k - 1].y, c2.p[k].x, c2.p[k].y, x, y))
        continue;
      const double dist = PointDistance(x, y, mx, my);
      if (dist < best) {
        best = dist;
        found = true;
        out = {x, y};
      }
    }
  }
  return found;
}

// The first chord of the chain, in order, that the segment crosses.
bool LineChainCrossing(const Rdata& ln, const Chain& c, Tpointdbl& out) {
  const SegBox lb = SegBox::Of(ln.x1, ln.y1, ln.x2, ln.y2);
  if (!lb.Meets(c)) return false;
  for (size_t i = 1; i < c.p.size(); ++i) {
    if (!lb.Meets(c.chords[i])) continue;
    double x, y;
    if (SegmentIntersection(ln.x1, ln.y1, ln.x2, ln.y2, c.p[i - 1].x, c.p[i - 1].y, c.p[i].x, c.p[i].y, x, y)) {
      out = {x, y};
      return true;
    }
  }
  return false;
}

// Whether a point of the box could be offered to `best` inside the aperture square
// [x - a, x + a] x [y - a, y + a]: the box meets the square, and its nearest point to the cursor
// is nearer than the best so far. The distance is formed as Nearest::Offer forms it, and
// rounding keeps its order, so a point of the box is never nearer than this bound.
template <class Box>
bool MayBeatInAperture(const Box& c, double x, double y, double a, double bound) {
  const double lox = std::min(x - a, x + a), hix = std::max(x - a, x + a);
  const double loy = std::min(y - a, y + a), hiy = std::max(y - a, y + a);
  if (c.xmax < lox || hix < c.xmin || c.ymax < loy || hiy < c.ymin) return false;
  const double nx = x < c.xmin ? c.xmin : (x > c.xmax ? c.xmax : x);
  const double ny = y < c.ymin ? c.ymin : (y > c.ymax ? c.ymax : y);
  return !(PointDistance(nx, ny, x, y) >= bound);
}

}  // namespace

bool EllipsePairCrossing(const Rdata& e1, const Rdata& e2, double mouse_x, double mouse_y,
                         double bairitu, Tpointdbl& point) {
  Chain c1, c2;
  LayPairChain(c1, e1, mouse_x, mouse_y, bairitu);
  LayPairChain(c2, e2, mouse_x, mouse_y, bairitu);
  return ChainsCrossing(c1, c2, mouse_x, mouse_y, point);
}

bool LineEllipseCrossing(const Rdata& line, const Rdata& e, double mouse_x, double mouse_y,
                         Tpointdbl& point) {
  Chain c;
  LayLineChain(c, e, mouse_x, mouse_y);
  return LineChainCrossing(line, c, point);
}

THitzakei::THitzakei(double _x, double _y, double _a, uint8_t _hit_typ, double _bairitu)
    : xx(_x), yy(_y), a(_a), hit_typ2(_hit_typ), _bai(_bairitu) {}

void THitzakei::Add(const Rdata& _sakudata) {
  ZaSakugaData.push_back(_sakudata);
  ++s_Kazu;
}

void THitzakei::SenZyoutenZainp(double _sx1, double _sy1, double _sx2, double _sy2, bool _kaisiten) {
  sx1 = _sx1, sy1 = _sy1, sx2 = _sx2, sy2 = _sy2;
  kaisiten = _kaisiten;
}

bool THitzakei::InAperture(double px, double py) const {
  const double x1 = std::min(xx - a, xx + a), x2 = std::max(xx - a, xx + a);
  const double y1 = std::min(yy - a, yy + a), y2 = std::max(yy - a, yy + a);
  return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

bool THitzakei::Tenkeisan() {
  Nearest best(1000000, xx, yy);
  for (const Rdata& d : ZaSakugaData)
    if (d.ztyp == DrTen && InAperture(d.tx1, d.ty1)) best.Offer(d.tx1, d.ty1);
  return Keep(best, *this);
}

void THitzakei::SentanHantei() {
  Sentan_han = false;
  for (const Rdata& d : ZaSakugaData)
    if (IsLine(d) && (InAperture(d.x1, d.y1) || InAperture(d.x2, d.y2))) {
      Sentan_han = true;
      return;
    }
}

void THitzakei::Sentankeisan() {
  Nearest best(1000000, xx, yy);
  for (const Rdata& d : ZaSakugaData) {
    if (!IsLine(d)) continue;
    if (InAperture(d.x1, d.y1)) best.Offer(d.x1, d.y1);
    if (InAperture(d.x2, d.y2)) best.Offer(d.x2, d.y2);
  }
  Keep(best, *this);
}

void THitzakei::SenSenKotenkeisan() {
  Nearest best(10000000, xx, yy);
  const size_t n = ZaSakugaData.size();
  for (size_t i = 0; i < n; ++i) {
    const Rdata& p = ZaSakugaData[i];
    if (!IsLine(p)) continue;
    for (size_t j = i + 1; j < n; ++j) {
      const Rdata& q = ZaSakugaData[j];
      if (!IsLine(q)) continue;
      // Closed segments, parallel within 1e-12.
      double x, y;
      if (SegmentIntersection(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1, q.x2, q.y2, x, y) && InAperture(x, y))
        best.Offer(x, y);
    }
  }
  Keep(best, *this);
}

void THitzakei::EnEnKotenkeisan() {
  Nearest best(100000000, xx, yy);
  const size_t n = ZaSakugaData.size();
  std::vector<Chain> chains(n);
  for (size_t i = 0; i < n; ++i) {
    const Rdata& ai = ZaSakugaData[i];
    if (!IsArc(ai)) continue;
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const Rdata& aj = ZaSakugaData[j];
      if (!IsArc(aj)) continue;
      if (ai.r == aj.r && ai.ex1 == aj.ex1 && ai.ey1 == aj.ey1 && ai.kaisikaku == aj.kaisikaku &&
          ai.syurokaku == aj.syurokaku)
        continue;
      if (std::fabs(ai.henpei - 1.0) <= 0.001 && std::fabs(aj.henpei - 1.0) <= 0.001) {
        const Rdata& b = ai.ex1 < aj.ex1 ? ai : aj;
        const Rdata& o = ai.ex1 < aj.ex1 ? aj : ai;
        const double dist = PointDistance(b.ex1, b.ey1, o.ex1, o.ey1);
        // The base has the smaller centre x, so the direction lies within +-90 degrees; centres
        // one above the other get exactly +-90 rather than a direction off by a tiny step in x.
        const double theta = std::atan2(o.ey1 - b.ey1, o.ex1 - b.ex1);
        const double f = (2 * dist + dist / 2 == 0) ? 0 : (b.r * b.r - o.r * o.r) / (2 * dist) + dist / 2;
        double h;
        if (!TouchRoot(b.r * b.r - f * f, b.r * b.r + o.r * o.r, h)) continue;
        const double c = std::cos(theta), s = std::sin(theta);
        const double mx = b.ex1 + f * c, my = b.ey1 + f * s;
        const double p1x = mx + h * -s, p1y = my + h * c;
        const double p2x = mx - h * -s, p2y = my - h * c;
        if (InAperture(p1x, p1y)) best.Offer(p1x, p1y);
        if (InAperture(p2x, p2y)) best.Offer(p2x, p2y);
      } else {
        // The crossing nearest the cursor of the chains around its direction; arc extents are not
        // looked at.
        // The crossing lies on a chord of the first chain: when that chain's box holds no point
        // inside the aperture nearer than the best so far, the pair cannot be offered. Chains
        // whose boxes miss each other give no crossing. Both are asked first of the boxes
        // around the chains, so that a chain is laid only when a pair may need it.
        Chain& ci = chains[i];
        Chain& cj = chains[j];
        if (!ci.laid) {
          if (!ci.reachKnown) ci.reach = PairChainReach(ai, xx, yy, _bai), ci.reachKnown = true;
          if (!MayBeatInAperture(ci.reach, xx, yy, a, best.bound)) continue;
        }
        if (!cj.laid) {
          if (!cj.reachKnown) cj.reach = PairChainReach(aj, xx, yy, _bai), cj.reachKnown = true;
          if (!(ci.laid ? SegBox{ci.xmin, ci.xmax, ci.ymin, ci.ymax} : ci.reach).Meets(cj.reach)) continue;
        }
        if (!ci.laid) LayPairChain(ci, ai, xx, yy, _bai);
        if (!MayBeatInAperture(ci, xx, yy, a, best.bound)) continue;
        if (!cj.laid) LayPairChain(cj, aj, xx, yy, _bai);
        Tpointdbl p;
        if (ChainsCrossing(ci, cj, xx, yy, p) && InAperture(p.x, p.y)) best.Offer(p.x, p.y);
      }
    }
  }
  Keep(best, *this);
}

void THitzakei::Encyokukeisan() {
  Encyoku_x = 0;
  Encyoku_y = 0;
  Encyoku_han = false;
  // Keeps (px, py) when its measure is strictly below the best so far and above 0.
  auto better = [this](double dist, double px, double py) {
    if (!(dist < Encyoku_L && dist > 0)) return false;
    Encyoku_L = dist;
    Encyoku_x = px, Encyoku_y = py;
    Encyoku_han = true;
    return true;
  };
  for (const Rdata& d : ZaSakugaData) {
    if (!IsLine(d) || d.flg == 60) continue;
    double fx, fy;
    if (kaisiten) {
      if (PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, xx, yy, fx, fy))
        better(PointDistance(fx, fy, xx, yy), fx, fy);
      continue;
    }
    const double den = (d.x2 - d.x1) * (sy2 - sy1) - (d.y2 - d.y1) * (sx2 - sx1);
    if (std::fabs(den) <= 1e-12) continue;
    const double t = ((d.y1 - sy1) * (sx2 - sx1) - (d.x1 - sx1) * (sy2 - sy1)) / den;
    const double px = d.x1 + t * (d.x2 - d.x1), py = d.y1 + t * (d.y2 - d.y1);
    if (!InAperture(px, py)) continue;
    // The crossing is ranked by the distance from the reference segment's second end (the
    // cursor) to the foot of its first end (the start point) on the line.
    if (PerpendicularFoot(d.x1, d.y1, d.x2, d.y2, sx1, sy1, fx, fy) &&
        better(PointDistance(fx, fy, sx2, sy2), px, py))
      FSenzyouSen = d;
  }
}

void THitzakei::Entankeisan() {
  Nearest best(10000000, xx, yy);
  for (const Rdata& d : ZaSakugaData) {
    if (!IsArc(d) || !(std::fabs(d.kaisikaku - d.syurokaku) > 1e-5)) continue;
    for (const double angle : {d.kaisikaku, d.syurokaku}) {
      double x, y;
      if (d.henpei == 1.0) {
        const double phi = NormalizeAngle(NormalizeAngle(angle + d.katamuki));
        if (std::fabs(phi) <= 1e-6) {
          x = d.ex1 + d.r, y = d.ey1;
        } else {
          x = d.ex1 + d.r * std::cos(phi * kDegToRad), y = d.ey1 + d.r * std::sin(phi * kDegToRad);
        }
      } else {
        // The parametric point, turned by the tilt when it exceeds 1e-4.
        EllipsePointAtParam(angle, d.katamuki, d.r, d.r * d.henpei, d.ex1, d.ey1, x, y);
      }
      if (InAperture(x, y)) best.Offer(x, y);
    }
  }
  if (Keep(best, *this)) FENtanhan = true;
}

void THitzakei::SenEnKotenkeisan() {
  Nearest best(1000000, xx, yy);
  std::vector<Chain> chains(ZaSakugaData.size());
  for (const Rdata& ln : ZaSakugaData) {
    if (!IsLine(ln)) continue;
    const double len = PointDistance(ln.x1, ln.y1, ln.x2, ln.y2);
    if (len == 0) continue;
    for (const Rdata& arc : ZaSakugaData) {
      if (!IsArc(arc)) continue;
      if (std::fabs(arc.henpei - 1.0) <= 0.001) {
        // The whole circle against the unbounded line.
        const double ux = (ln.x2 - ln.x1) / len, uy = (ln.y2 - ln.y1) / len;
        const double t = ((ln.y2 - ln.y1) * arc.ex1 + (ln.x1 - ln.x2) * arc.ey1 -
                          ((ln.y2 - ln.y1) * ln.x1 + (ln.x1 - ln.x2) * ln.y1)) / len;
        const double fx = arc.ex1 - t * uy, fy = arc.ey1 + t * ux;
        // Beyond the rim on the side of positive signed distance there is never a crossing;
        // only a near miss on the other side may be a touch that rounding pushed outside.
        if (t > arc.r) continue;
        double h;
        if (!TouchRoot(arc.r * arc.r - t * t, arc.r * arc.r, h)) continue;
        const double p1x = fx + h * ux, p1y = fy + h * uy;
        const double p2x = fx - h * ux, p2y = fy - h * uy;
        if (PointDistance(p1x, p1y, xx, yy) < PointDistance(p2x, p2y, xx, yy))
          best.Offer(p1x, p1y);
        else
          best.Offer(p2x, p2y);
      } else {
        // The first chord, in order of direction, of the chain around the cursor's direction.
        // A segment whose box misses the chain's gives no crossing; the chain is laid only when
        // the segment meets the box around it.
        Chain& c = chains[static_cast<size_t>(&arc - ZaSakugaData.data())];
        if (!c.laid) {
          if (!c.reachKnown) c.reach = LineChainReach(arc, xx, yy), c.reachKnown = true;
          if (!SegBox::Of(ln.x1, ln.y1, ln.x2, ln.y2).Meets(c.reach)) continue;
          LayLineChain(c, arc, xx, yy);
        }
        Tpointdbl p;
        if (LineChainCrossing(ln, c, p)) best.Offer(p.x, p.y);
      }
    }
  }
  if (Keep(best, *this)) entan_han = true;
}

bool THitzakei::EnCenterSyutoku(Tpointdbl& centre) {
  for (const Rdata& d : ZaSakugaData)
    if (IsArc(d)) {
      centre = {d.ex1, d.ey1};
      FENCData = d;
      return true;
    }
  return false;
}

void THitzakei::Zakeisancalc(bool han) {
  FHitaru = false;
  FHitSenzyou = false;
  dbl_han = false;
  FENcenterhan = false;
  FENtanhan = false;

  if (ZaSakugaData.size() == 2) {
    const Rdata& p = ZaSakugaData[0];
    const Rdata& q = ZaSakugaData[1];
    if (IsArc(p) && IsArc(q) && p.r == q.r && p.ex1 == q.ex1 && p.ey1 == q.ey1 &&
        p.kaisikaku == q.kaisikaku && p.syurokaku == q.syurokaku && p.henpei == q.henpei) {
      ZaSakugaData.pop_back();
      --s_Kazu;
    }
  }

  const bool pointFound = Tenkeisan();
  SentanHantei();
  Sentankeisan();
  if (!han) SenSenKotenkeisan();
  EnEnKotenkeisan();
  Encyokukeisan();
  Entankeisan();
  SenEnKotenkeisan();
  Tpointdbl centre;
  const bool hasCentre = EnCenterSyutoku(centre);

  if (ZaSakugaData.size() == 1 && !Sentan_han && !pointFound && !FENtanhan) {
    FHitSenzyou = false;
    if (hit_typ2 == 10) return;
    if (hasCentre) {
      FHitKeka = centre;
      FHitaru = true;
      FENcenterhan = true;
      return;
    }
    if (Encyoku_han && Encyoku_L > 1e-5) {
      FHitKeka = {Encyoku_x, Encyoku_y};
      FHitSenzyou = true;
    }
    return;
  }

  Nearest best(100000000, xx, yy);
  for (const Tpointdbl& p : HitZaData) best.Offer(p.x, p.y);
  FHitaru = best.found;
  if (hasCentre) {
    FHitKeka = best.found && !(best.bound >= a) ? best.p : centre;
    FHitaru = true;
    FENcenterhan = true;
  } else {
    FHitKeka = best.found ? best.p : Tpointdbl{};
    FENcenterhan = false;
  }
}

void THitzakei::Zakeisancalc2(bool /*han*/) {
  FHitSenzyou = false;
  FHitaru = false;
  Encyokukeisan();
  if (Encyoku_han) {
    FHitKeka = {Encyoku_x, Encyoku_y};
    FHitSenzyou = true;
  }
}

}  // namespace kelvo
