// Random drawings tidied by the indexed line scan and by the plain pairwise scan kept here as the
// model: every line must come out with the same kind and the same ends, bit for bit, and the same
// count removed. The drawings are dense in what makes the order matter: repeats, lines inside
// lines, ends within the tolerances, near-parallel neighbours, directions near 0, 180 and 360
// degrees, zero-length and very short lines, and a few ends too large or not finite.
#include "calc_objects/duplicate_removal.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// ---- the model: each line against every later one, in order ----
namespace model {

bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }
double Direction(double dx, double dy) { return AngleOfVector(0, 0, dx, dy); }
struct Pt {
  double x, y;
};

bool InBox(Pt p, Pt a, Pt b) {
  const double lx = std::min(a.x, b.x), hx = std::max(a.x, b.x);
  const double ly = std::min(a.y, b.y), hy = std::max(a.y, b.y);
  if (Near(p.x, lx, 0.001) && Near(p.y, ly, 0.001)) return true;
  if (Near(p.x, hx, 0.001) && Near(p.y, hy, 0.001)) return true;
  return lx <= p.x && p.x <= hx && ly <= p.y && p.y <= hy;
}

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

int32_t Tidy(std::vector<Rdata>& list) {
  int32_t count = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].ztyp != DrSen) continue;
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[j].ztyp != DrSen || !LinesMerge(list[i], list[j])) continue;
      list[j].ztyp = Drno;
      ++count;
    }
  }
  return count;
}

}  // namespace model

// The same kind and the same ends, bit for bit.
bool Same(const Rdata& a, const Rdata& b) {
  const double ea[4] = {a.x1, a.y1, a.x2, a.y2}, eb[4] = {b.x1, b.y1, b.x2, b.y2};
  return a.ztyp == b.ztyp && std::memcmp(ea, eb, sizeof ea) == 0;
}

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col, uint8_t typ) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = col, d.typ = typ;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// A drawing of n lines on a few carriers: pieces of each carrier's straight line (exact along
// axis and 45-degree carriers, rounded along others), nudged by amounts around the tolerances.
std::vector<Rdata> RandomDrawing(uint32_t seed, int n, double scale) {
  std::mt19937 rng(seed);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
  struct Carrier {
    double x, y, dx, dy;
  };
  std::vector<Carrier> carriers;
  const int nc = 2 + pick(6);
  for (int c = 0; c < nc; ++c) {
    static const std::array<std::pair<double, double>, 8> exact{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1e-9}, {-1, 1e-13}}};
    Carrier k{std::round(uni(-50, 50)) * scale, std::round(uni(-50, 50)) * scale, 0, 0};
    if (pick(3) > 0) {
      std::tie(k.dx, k.dy) = exact[size_t(pick(int(exact.size())))];
    } else {
      const double a = pick(2) ? uni(0, 2 * 3.14159265358979) : (pick(2) ? 1 : -1) * uni(0, 1e-6) + pick(2) * 3.14159265358979;
      k.dx = std::cos(a), k.dy = std::sin(a);
    }
    carriers.push_back(k);
  }
  static const std::array<double, 10> nudges{0, 0, 0, 0, 1e-4, 9.99e-4, 1.001e-3, 1e-9, 1e-12, 0.5};
  std::vector<Rdata> out;
  for (int i = 0; i < n; ++i) {
    const Carrier& k = carriers[size_t(pick(int(carriers.size())))];
    const uint8_t col = uint8_t(1 + pick(2)), typ = uint8_t(1 + (pick(8) == 0));
    const int shape = pick(20);
    if (shape == 0 && !out.empty()) {  // a repeat of an earlier line, maybe reversed
      Rdata d = out[size_t(pick(int(out.size())))];
      if (pick(2)) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
      out.push_back(d);
      continue;
    }
    double t1 = std::round(uni(-20, 20)) * scale / 2, t2 = std::round(uni(-20, 20)) * scale / 2;
    if (shape == 1) t2 = t1;                       // zero length
    if (shape == 2) t2 = t1 + uni(-1e-3, 1e-3);    // very short
    Rdata d = Line(k.x + t1 * k.dx, k.y + t1 * k.dy, k.x + t2 * k.dx, k.y + t2 * k.dy, col, typ);
    const double nudge = nudges[size_t(pick(int(nudges.size())))] * (pick(2) ? 1 : -1);
    switch (pick(6)) {
      case 0: d.x2 += nudge; break;
      case 1: d.y1 += nudge; break;
      case 2: {  // off the carrier by about its length times the direction tolerance
        const double len = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
        const double off = len * (pick(2) ? 1.74e-6 : 1.75e-6) * (pick(2) ? 1 : -1);
        d.x1 -= k.dy * off, d.y1 += k.dx * off, d.x2 -= k.dy * off, d.y2 += k.dx * off;
        break;
      }
      default: break;
    }
    if (pick(400) == 0) d.x1 = pick(2) ? std::numeric_limits<double>::quiet_NaN() : 1e200;
    out.push_back(d);
  }
  return out;
}

// The indexed tidy against the model on one drawing, element for element.
void ExpectAsThePairwiseScan(const std::vector<Rdata>& drawing, const std::string& name) {
  std::vector<Rdata> expected = drawing;
  const int32_t expectedCount = model::Tidy(expected);
  TSenSeiriobj tidy;
  tidy.FSdata = drawing;
  tidy.Keisan();
  ASSERT_EQ(tidy.FDelkazu, expectedCount) << name;
  ASSERT_EQ(tidy.FSdata.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_TRUE(Same(tidy.FSdata[i], expected[i])) << name << " element " << i;
}

// Drawings of many groups (pens and line types of their own, so that no two groups absorb each
// other and the pairwise scan of each group alone is the model), interleaved at random in a way
// that keeps each group's order, tidied as one drawing.
void ExpectGroupsAsThePairwiseScan(std::vector<std::vector<Rdata>> parts, uint32_t seed) {
  std::vector<int> owner;
  for (size_t c = 0; c < parts.size(); ++c) owner.insert(owner.end(), parts[c].size(), int(c));
  std::shuffle(owner.begin(), owner.end(), std::mt19937(seed));
  TSenSeiriobj tidy;
  std::vector<size_t> next(parts.size(), 0);
  for (const int c : owner) tidy.Add(parts[size_t(c)][next[size_t(c)]++]);
  tidy.Keisan();
  int32_t expectedCount = 0;
  for (std::vector<Rdata>& part : parts) expectedCount += model::Tidy(part);
  ASSERT_EQ(tidy.FDelkazu, expectedCount);
  std::fill(next.begin(), next.end(), 0);
  for (size_t i = 0; i < owner.size(); ++i) {
    const size_t c = size_t(owner[i]);
    ASSERT_TRUE(Same(tidy.FSdata[i], parts[c][next[c]++])) << "element " << i;
  }
}

TEST(DuplicateRemovalSecondReading, IndexedLineScanMatchesThePairwiseScanBitForBit) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const double scale = seed % 3 == 0 ? 1e-3 : (seed % 3 == 1 ? 1.0 : 1e4);
    std::vector<Rdata> drawing = RandomDrawing(seed, 40 + int(seed % 7) * 40, scale);
    if (seed % 10 == 0) {  // other kinds and already removed records pass through untouched
      Rdata point;
      point.ztyp = DrTen;
      drawing.insert(drawing.begin() + 3, point);
      drawing[5].ztyp = Drno;
    }
    std::vector<Rdata> expected = drawing;
    const int32_t expectedCount = model::Tidy(expected);
    TSenSeiriobj tidy;
    for (const Rdata& d : drawing) tidy.Add(d);
    tidy.Keisan();
    ASSERT_EQ(tidy.FDelkazu, expectedCount) << "seed " << seed;
    ASSERT_EQ(tidy.FSdata.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(Same(tidy.FSdata[i], expected[i])) << "seed " << seed << " element " << i;
  }
}

// Chains where each absorption changes the surviving line, so later lines are met only through
// the grown one, and a line moved off its carrier by the corner tolerance at every step.
TEST(DuplicateRemovalSecondReading, GrowingChainsKeepTheirOrder) {
  std::vector<Rdata> drawing;
  for (int i = 0; i < 60; ++i) {
    drawing.push_back(Line(-i, 0, i, 0, 1, 1));                      // each contains the last
    drawing.push_back(Line(0, 5, 10 + i * 0.0009, 5, 1, 1));         // each within the tolerance
    drawing.push_back(Line(3, 3 + i, 3 + 1e-9 * i, 3, 1, 1));        // near-vertical, tilting
    drawing.push_back(Line(1e4 - i, -7, 1e4 + 2 * i, -7 - 1e-13, 1, 1));  // direction just below 360
  }
  std::vector<Rdata> expected = drawing;
  const int32_t expectedCount = model::Tidy(expected);
  TSenSeiriobj tidy;
  for (const Rdata& d : drawing) tidy.Add(d);
  tidy.Keisan();
  EXPECT_GT(expectedCount, 0);
  ASSERT_EQ(tidy.FDelkazu, expectedCount);
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_TRUE(Same(tidy.FSdata[i], expected[i])) << "element " << i;
}

// A drawing large enough to be indexed and gathered in parts on the thread pool: many random
// drawings, each on pens and line types of its own, interleaved at random. Lines of different pens
// or line types never absorb each other, so the pairwise scan of each drawing alone is the model.
TEST(DuplicateRemovalSecondReading, ALargeDrawingGatheredInPartsMatchesThePairwiseScan) {
  constexpr int kDrawings = 400;
  std::vector<std::vector<Rdata>> parts;
  for (int c = 0; c < kDrawings; ++c) {
    std::vector<Rdata> part = RandomDrawing(1000 + uint32_t(c), 200, c % 2 ? 1.0 : 1e3);
    for (Rdata& d : part) {
      d.col = uint8_t(1 + 2 * (c % 120) + (d.col - 1));
      d.typ = uint8_t(1 + 2 * (c / 120) + (d.typ - 1));
    }
    parts.push_back(std::move(part));
  }
  ExpectGroupsAsThePairwiseScan(std::move(parts), 9);
}

// Drawings built to meet what the index sorts and groups by: ties in its keys, one carrier walked
// both ways, directions on and beside the edges of its direction buckets and around 0 and 180
// degrees, zero-length and short lines beside long ones, zeros of either sign, pens, line types,
// layers and groups mixed, a line copied past what the gathered lists hold, and offsets far apart.
TEST(DuplicateRemovalSecondReading, DrawingsAimedAtTheIndexMatchThePairwiseScan) {
  std::mt19937 rng(77);
  const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
  const double bucket = 1.0 / 65536;  // the index's bucket width in radians
  struct Case {
    std::string name;
    std::vector<Rdata> drawing;
  };
  std::vector<Case> cases;
  {  // many lines from one start along one carrier, both ways, on three pens
    std::vector<Rdata> d;
    for (int i = 0; i < 400; ++i) {
      const double x0 = (i % 5) * 10, len = 1 + (i * 7) % 13;
      Rdata l = Line(x0, 2, x0 + len, 2, uint8_t(1 + i % 3), 1);
      if (i % 2) std::swap(l.x1, l.x2);
      d.push_back(l);
    }
    cases.push_back({"ties along one carrier", d});
  }
  {  // pieces of slanted carriers in both directions, repeated, reversed and nudged
    std::vector<Rdata> d;
    for (int i = 0; i < 500; ++i) {
      const double dx = i % 3 == 0 ? 3 : (i % 3 == 1 ? -7 : 1e6), dy = i % 3 == 0 ? 7 : (i % 3 == 1 ? 2 : 1);
      const double t1 = pick(40) - 20, t2 = pick(40) - 20;
      Rdata l = Line(5 + t1 * dx, -3 + t1 * dy, 5 + t2 * dx, -3 + t2 * dy, 1, 1);
      if (pick(4) == 0) l.y2 += pick(2) ? 1e-9 : -1e-12;
      d.push_back(l);
      if (pick(5) == 0) {
        Rdata r = d[size_t(pick(int(d.size())))];
        if (pick(2)) std::swap(r.x1, r.x2), std::swap(r.y1, r.y2);
        d.push_back(r);
      }
    }
    cases.push_back({"one carrier both ways", d});
  }
  {  // directions on, just beside and between bucket edges, and around 0 and 180 degrees
    std::vector<Rdata> d;
    for (int i = 0; i < 500; ++i) {
      const int k = pick(6);
      double a = k == 0   ? 0
                 : k == 1 ? 3.14159265358979323846
                 : k == 2 ? pick(8) * bucket
                          : (pick(205888) + (k == 3 ? 0.0 : (k == 4 ? 1e-12 : -1e-12))) * bucket;
      a += pick(3) == 0 ? (pick(2) ? 1e-13 : -1e-13) : 0;
      const double len = 1 + pick(50), t = pick(20) - 10.0, off = pick(4) == 0 ? 1e-6 * pick(3) : 0;
      const double ux = std::cos(a), uy = std::sin(a);
      Rdata l = Line(t * ux - off * uy, t * uy + off * ux, (t + len) * ux - off * uy, (t + len) * uy + off * ux, 1, 1);
      if (pick(2)) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
      d.push_back(l);
      if (pick(3) == 0) d.push_back(d[size_t(pick(int(d.size())))]);
    }
    cases.push_back({"bucket edges and the turn at 180 degrees", d});
  }
  {  // zero-length and short lines at the ends and along long ones, with zeros of either sign
    std::vector<Rdata> d;
    for (int i = 0; i < 500; ++i) {
      const double x = pick(20), y = pick(3) * 5;
      const double z = pick(2) ? 0.0 : -0.0;
      switch (pick(5)) {
        case 0: d.push_back(Line(x, y, x, y, 1, 1)); break;
        case 1: d.push_back(Line(x + z, y, x + 5e-4, y + z, 1, 1)); break;
        case 2: d.push_back(Line(z, y, 20, y + z, 1, 1)); break;
        case 3: d.push_back(Line(x, z, x, 10, 1, 1)); break;
        default: d.push_back(Line(x, y, x + 3, y, 1, 1)); break;
      }
    }
    cases.push_back({"zero-length and short lines among long ones", d});
  }
  {  // a line whose ends keep their values but take a zero of the other sign, then a copy of it
    // as it was: the copy is met through the line as it has become
    std::vector<Rdata> d = {Line(10, 0, 0, 0, 1, 1), Line(-0.0, 0, 10, 0, 1, 1), Line(10, 0, 0, 0, 1, 1),
                            Line(0, 0, 10, 0, 1, 1), Line(0, 10, 0, -0.0, 1, 1), Line(0, 0, 0, 10, 1, 1),
                            Line(0, 10, 0, 0, 1, 1)};
    cases.push_back({"a zero that changes sign", d});
  }
  {  // one geometry on every mix of pen, line type, layer and group
    std::vector<Rdata> d;
    for (int i = 0; i < 400; ++i) {
      Rdata l = Line(pick(5), 1, 5 + pick(5), 1, uint8_t(1 + pick(3)), uint8_t(1 + pick(2)));
      l.lay = uint8_t(pick(16)), l.glp = uint8_t(pick(16));
      d.push_back(l);
    }
    cases.push_back({"pens, line types, layers and groups mixed", d});
  }
  {  // more copies of one line than the gathered lists hold
    std::vector<Rdata> d;
    for (int i = 0; i < 1500; ++i) {
      Rdata l = Line(i % 7 == 0 ? -0.0 : 0.0, 4, 9, 4, 1, 1);
      if (i % 2) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
      d.push_back(l);
      if (i % 100 == 0) d.push_back(Line(1, 4, 3, 4, 1, 1));
    }
    cases.push_back({"one line copied many times", d});
  }
  {  // offsets from the origin of the index wider than its cells can number
    std::vector<Rdata> d;
    for (int i = 0; i < 400; ++i) {
      const double at = pick(3) == 0 ? (pick(2) ? 1e140 : -1e13) : pick(100) * 1e10;
      const double len = 1 + pick(3);
      d.push_back(pick(2) ? Line(at, at, at + len, at, 1, 1) : Line(at, at, at + len, at + len, 1, 1));
      if (pick(3) == 0) d.push_back(d[size_t(pick(int(d.size())))]);
    }
    cases.push_back({"offsets far apart", d});
  }
  for (const Case& c : cases) ExpectAsThePairwiseScan(c.drawing, c.name);
}

// A drawing large enough for the index to be built, sorted and walked in slices on the pool, its
// parts far apart (so the offsets take wide cells), on many pens, with every kind of line the
// random drawings hold (wild, zero-length and short lines among them).
TEST(DuplicateRemovalSecondReading, ALargeDrawingFarApartMatchesThePairwiseScan) {
  std::vector<std::vector<Rdata>> parts;
  std::mt19937 rng(31);
  for (int c = 0; c < 240; ++c) {
    std::vector<Rdata> part = RandomDrawing(5000 + uint32_t(c), 300, c % 3 == 0 ? 1e-3 : (c % 3 == 1 ? 1.0 : 1e4));
    const double ox = double(int(rng() % 2001) - 1000) * 1e8, oy = double(int(rng() % 2001) - 1000) * 1e8;
    for (Rdata& d : part) {
      d.x1 += ox, d.x2 += ox, d.y1 += oy, d.y2 += oy;
      d.col = uint8_t(1 + 2 * (c % 120) + (d.col - 1));
      d.typ = uint8_t(1 + 2 * (c / 120) + (d.typ - 1));
    }
    parts.push_back(std::move(part));
  }
  ExpectGroupsAsThePairwiseScan(std::move(parts), 12);
}

// ---- Points and circles tidied where they stand ----
// The plain tidy of copies: each copy still standing, in order, removes every later one still
// standing that repeats it (same pen, for arcs the same line type too and the later one's eflg3
// not 50, every compared value within 0.001). Run on clusters of records made so that no two
// clusters can repeat each other (a whole unit apart in y), each cluster pairwise.
bool RepeatsPlainly(ZuDrawType kind, const Rdata& p, const Rdata& q) {
  const auto near = [](double a, double b) { return std::fabs(a - b) < 0.001; };
  if (p.col != q.col) return false;
  if (kind == DrTen) return near(p.tx1, q.tx1) && near(p.ty1, q.ty1);
  return p.typ == q.typ && q.eflg3 != 50 && near(p.ex1, q.ex1) && near(p.ey1, q.ey1) && near(p.r, q.r) &&
         near(p.henpei, q.henpei) && near(p.katamuki, q.katamuki) && near(p.kaisikaku, q.kaisikaku) &&
         near(p.syurokaku, q.syurokaku);
}

struct Taken {
  std::vector<Rdata> records;   // the drawing: the taken ones among others
  std::vector<int32_t> take;    // the taken, ascending
  std::vector<int32_t> cluster; // per taken one
};

// Clusters of points or circles about places on and beside the 0.004 cells' edges, near the
// origin (signed zeros) and far out, their members moved by nothing, by hairs, and by about the
// tolerance either side; between them lines, texts and records of the kind that are not taken.
Taken Clusters(ZuDrawType kind, uint32_t seed, int wanted) {
  std::mt19937_64 rng(seed);
  const auto pick = [&](int k) { return int(rng() % uint64_t(k)); };
  static const double moves[] = {0, 0, 0, 1e-13, -1e-13, 0.0005, -0.0009999, 0.001, -0.001, 0.0010001, 0.0004, -0.002};
  const auto move = [&] { return moves[pick(12)]; };
  std::vector<std::pair<Rdata, int32_t>> members;  // record and cluster (-1: not taken)
  for (int c = 0; members.size() < size_t(wanted); ++c) {
    // x shared among clusters (the origin with its signed zeros, cell edges, far out); y a whole
    // unit apart from any other cluster's.
    const double cx = pick(9) == 0 ? (pick(2) ? -0.0 : 0.0) : pick(11) == 0 ? 0x1p43 + pick(3) : 0.004 * (pick(200) - 100);
    const double cy = c == 0 && pick(2) ? -0.0
                                        : c * 3.0 + (pick(2) ? 0.004 * pick(100) : std::nextafter(0.012, pick(2) ? 1.0 : -1.0));
    const int size = 1 + pick(pick(4) == 0 ? 14 : 4);
    for (int k = 0; k < size; ++k) {
      Rdata d;
      d.ztyp = kind;
      d.col = uint8_t(1 + pick(2));
      d.typ = uint8_t(1 + pick(2));
      d.glp = uint8_t(pick(16));
      if (kind == DrTen) {
        d.tx1 = cx + move(), d.ty1 = cy + move();
        if (pick(300) == 0) d.ty1 = pick(2) ? NAN : HUGE_VAL;
      } else {
        d.ex1 = cx + move(), d.ey1 = cy + move(), d.r = 2 + move(), d.henpei = 1 + move() * pick(2);
        d.katamuki = move() * pick(2), d.kaisikaku = pick(5) == 0 ? 0 : 30 + move(), d.syurokaku = pick(5) == 0 ? 360 : 60 + move();
        if (pick(10) == 0) d.eflg3 = 50;
        if (pick(300) == 0) d.henpei = NAN;
      }
      members.push_back({d, pick(8) == 0 ? -1 : c});
    }
  }
  std::shuffle(members.begin(), members.end(), rng);
  Taken t;
  for (const auto& [d, c] : members) {
    if (pick(4) == 0) {  // a record of another kind
      Rdata other;
      other.ztyp = pick(2) ? DrSen : DrMozi;
      t.records.push_back(other);
    }
    if (c >= 0) t.take.push_back(int32_t(t.records.size())), t.cluster.push_back(c);
    t.records.push_back(d);
  }
  return t;
}

std::vector<uint8_t> PlainTidy(ZuDrawType kind, const Taken& t) {
  std::vector<std::vector<size_t>> byCluster;
  for (size_t k = 0; k < t.take.size(); ++k) {
    if (size_t(t.cluster[k]) >= byCluster.size()) byCluster.resize(size_t(t.cluster[k]) + 1);
    byCluster[size_t(t.cluster[k])].push_back(k);
  }
  std::vector<uint8_t> removed(t.take.size(), 0);
  for (const std::vector<size_t>& members : byCluster)
    for (size_t a = 0; a < members.size(); ++a) {
      if (removed[members[a]]) continue;
      const Rdata& p = t.records[size_t(t.take[members[a]])];
      for (size_t b = a + 1; b < members.size(); ++b)
        if (!removed[members[b]] && RepeatsPlainly(kind, p, t.records[size_t(t.take[members[b]])])) removed[members[b]] = 1;
    }
  return removed;
}

// Sizes on both sides of the powers of two that size the tidy's keys, of the count past which it
// works in slices, and runs of both kinds on one object, which keeps its lists between runs.
TEST(DuplicateRemovalSecondReading, PointsAndCirclesTidiedInPlaceAsPlainlyOnCopies) {
  const int sizes[] = {1, 2, 3, 255, 256, 257, 4000, 65535, 65537, 80000, 17, 0};
  TSenSeiriobj tidy;
  uint32_t seed = 70;
  for (const int n : sizes)
    for (const ZuDrawType kind : {DrTen, Dren}) {
      if (n >= 65535 && kind == DrTen && n != 65537) continue;
      ++seed;
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " size " << n << " seed " << seed);
      const Taken t = Clusters(kind, seed, n);
      const std::vector<uint8_t> want = PlainTidy(kind, t);
      int32_t wantCount = 0;
      for (const uint8_t r : want) wantCount += r;
      if (n >= 255) ASSERT_GT(wantCount, 0) << "clusters with repeats in them";
      const bool fresh = seed % 3 != 0;  // else the count goes on from the last run
      if (fresh) tidy.Clear();
      const int32_t before = tidy.FDelkazu;
      const std::vector<uint8_t>& got = tidy.NearKeisan(kind, t.records, t.take);
      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(got[k] != 0, want[k] != 0) << "taken " << k;
      ASSERT_EQ(tidy.FDelkazu - before, wantCount);
    }
}

}  // namespace
}  // namespace kelvo
