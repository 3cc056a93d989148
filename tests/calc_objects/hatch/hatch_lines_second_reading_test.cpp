// A second reading of the hatch kinds: each kind written again, plainly and on its own, from the
// behaviour the hatch promises, and compared with the object on random boundaries (loops with
// holes and threaded arcs, range selections of lines and arcs), angles, pitches and base points.
#include "calc_objects/curves/arc_steps.h"
#include "calc_objects/hatch/hatch_lines.h"
#include "calc_objects/calc_test_support.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "platform/angle_units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace hatch_ref {

constexpr double kPi = 3.14159265358979323846;

struct P {
  double x = 0, y = 0;
};
struct S {
  P a, b;
};

// The parallel of a segment at distance d, to its left (left = true) or right; a zero distance or
// a segment shorter than 1e-4 in both axes stays.
S Parallel(bool left, double d, S s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  if (d == 0 || (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4)) return s;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double ox = left ? -dy * d / len : dy * d / len;
  const double oy = left ? dx * d / len : -dx * d / len;
  return {{s.a.x + ox, s.a.y + oy}, {s.b.x + ox, s.b.y + oy}};
}

double Wrap(double a) { return a >= 360 ? a - 360 : a < 0 ? a + 360 : a; }

// Selection sort on x, or on y for a position whose turn finds the list's first two x equal.
inline void Order(std::vector<P>& c) {
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    const bool useY = c[0].x == c[1].x;
    size_t m = i;
    for (size_t j = i + 1; j < c.size(); ++j) {
      if ((useY ? c[j].y : c[j].x) < (useY ? c[m].y : c[m].x)) m = j;
    }
    std::swap(c[i], c[m]);
  }
}

struct Box {
  double left = 0, right = 0, bottom = 0, top = 0;
};

struct Model {
  std::vector<S> edges;
  P first;
  P base;  // (0, 0): none
  Box box;
  int limit0 = 200;  // sweep limit of the single lines
  std::vector<S> out;

  // den, s along the hatch line, t along the edge.
  bool Meet(S line, S e, double& s, double& t) const {
    const double den = (line.b.x - line.a.x) * (e.b.y - e.a.y) - (line.b.y - line.a.y) * (e.b.x - e.a.x);
    if (std::fabs(den) <= 1e-12) return false;
    s = ((line.a.y - e.a.y) * (e.b.x - e.a.x) - (line.a.x - e.a.x) * (e.b.y - e.a.y)) / den;
    t = ((line.a.y - e.a.y) * (line.b.x - line.a.x) - (line.a.x - e.a.x) * (line.b.y - line.a.y)) / den;
    return true;
  }

  bool HatchLine(S line) {
    std::vector<P> c;
    for (const S& e : edges) {
      double s, t;
      if (Meet(line, e, s, t) && t >= 0 && t <= 1)
        c.push_back({line.a.x + s * (line.b.x - line.a.x), line.a.y + s * (line.b.y - line.a.y)});
    }
    Order(c);
    int made = 0;
    for (size_t i = 1; i < c.size(); i += 2, ++made) out.push_back({c[i - 1], c[i]});
    return made > 0;
  }

  P B() const { return base.x == 0 && base.y == 0 ? P{first.x - 0.01, first.y} : base; }
  S Ref(P b, double k) const { return {b, {b.x + 10 * std::cos(k * kPi / 180), b.y + 10 * std::sin(k * kPi / 180)}}; }

  void Single(double k, double p, int limit) {
    const S ref = Ref(B(), k);
    for (int n = 0;;) {
      const bool hit = HatchLine(Parallel(true, n * p, ref));
      ++n;
      if (!hit && n > limit) break;
    }
    for (int n = 1;;) {
      const bool hit = HatchLine(Parallel(false, n * p, ref));
      ++n;
      if (!hit && n > limit) break;
    }
  }

  void Paired(double k, double p1, double p2) {
    const S ref = Ref(B(), k);
    double sum = 0;
    for (int n = 0;;) {
      sum += n % 2 == 0 ? p2 : p1;
      const bool hit = HatchLine(Parallel(true, sum, ref));
      ++n;
      if (!hit && n > 200) break;
    }
    sum = 0;
    for (int n = 1;;) {
      const bool hit = HatchLine(Parallel(false, sum, ref));
      sum += n % 2 == 1 ? p1 : p2;
      ++n;
      if (!hit && n > 200) break;
    }
  }

  void Triple(double k, double p1, double p2) {
    const S ref = Ref(B(), k);
    double sum = 0;
    int phase = 0;
    for (int n = 0;;) {
      sum += phase == 0 ? p1 : p2;
      phase = phase == 2 ? 0 : phase + 1;
      const bool hit = HatchLine(Parallel(true, sum, ref));
      ++n;
      if (!hit && n > 200) break;
    }
    sum = 0;
    phase = 1;
    for (int n = 1;;) {
      const bool hit = HatchLine(Parallel(false, sum, ref));
      sum += phase == 0 ? p1 : p2;
      phase = phase == 2 ? 0 : phase + 1;
      ++n;
      if (!hit && n > 200) break;
    }
  }

  bool InsideByRay(P q) const {
    int n = 0;
    for (const S& e : edges) {
      double s, t;
      if (Meet({q, {q.x + 500, q.y}}, e, s, t) && s >= 0 && s <= 1 && t >= 0 && t <= 1) ++n;
    }
    return n % 2 == 1;
  }

  void Joint(S j) {
    const bool inA = InsideByRay(j.a), inB = InsideByRay(j.b);
    if (inA && inB) {
      out.push_back(j);
      return;
    }
    if (inA == inB) return;
    bool any = false;
    P x;
    for (const S& e : edges) {
      double s, t;
      if (Meet(j, e, s, t) && s >= 0 && s <= 1 && t >= 0 && t <= 1) {
        any = true;
        x = {j.a.x + s * (j.b.x - j.a.x), j.a.y + s * (j.b.y - j.a.y)};
      }
    }
    if (any) out.push_back({x, inB ? j.b : j.a});
  }

  void Brick(double k, double p1, double p2) {
    k = Wrap(k);
    const double c = std::cos(k * kPi / 180), sn = std::sin(k * kPi / 180);
    const P b = B();
    const P o = base.x == 0 && base.y == 0 ? first : base;
    const S ref = Ref(b, k);
    // The foot of O on the reference line: exact coordinates when it is axis-parallel.
    P f{o.x, ref.a.y};
    if (std::fabs(ref.a.x - ref.b.x) <= 1e-16) {
      f = {ref.a.x, o.y};
    } else if (!(std::fabs(ref.a.y - ref.b.y) <= 1e-16)) {
      const double along = (o.x - b.x) * c + (o.y - b.y) * sn;
      f = {b.x + along * c, b.y + along * sn};
    }
    const double n1 = std::nearbyint(2 * std::hypot(box.left - b.x, box.top - b.y) / p2);
    const double n2 = std::nearbyint(2 * std::hypot(box.left - b.x, box.bottom - b.y) / p2);
    const double nmax = std::max(n1, n2);
    const P st{f.x - nmax * p2 * c, f.y - nmax * p2 * sn};
    const S row0 = Ref(st, k);
    const auto row = [&](bool left, int n) {
      const S r = Parallel(left, n * p1, row0);
      HatchLine(r);
      const double a = n % 2 == 1 ? p2 / 2 : p2;
      const P p{r.a.x + a * c, r.a.y + a * sn};
      const S pq{p, {p.x - p1 * sn, p.y + p1 * c}};
      for (int j = 0; j <= 400; ++j) {
        const S jt = Parallel(false, j * p2, pq);
        const bool off = (jt.a.y < box.bottom && jt.b.y < box.bottom) || (jt.a.x < box.left && jt.b.x < box.left) ||
                         (jt.a.x > box.right && jt.b.x > box.right) || (jt.a.y > box.top && jt.b.y > box.top);
        if (!off) Joint(jt);
      }
    };
    for (int n = 0; n <= 350; ++n) row(false, n);
    for (int n = 1; n <= 350; ++n) row(true, n);
  }

  void Run(int kind, double k, double p1, double p2) {
    out.clear();
    if (edges.empty()) return;
    switch (kind) {
      case 0:
        Single(k, p1, limit0);
        break;
      case 1:
        Paired(k, p1, p2);
        break;
      case 2:
        Triple(k, p1, p2);
        break;
      case 3:
        Single(k, p1, 200);
        Single(k > 180 ? k - 90 : k + 90, p2, 200);
        break;
      case 4:
        Brick(k, p1, p2);
        break;
    }
  }
};

}  // namespace hatch_ref

namespace kelvo {
namespace {

using hatch_ref::Model;

void ExpectSame(const RHSendata& got, const std::vector<hatch_ref::S>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_NEAR(got[i].x1, want[i].a.x, 1e-7) << i;
    ASSERT_NEAR(got[i].y1, want[i].a.y, 1e-7) << i;
    ASSERT_NEAR(got[i].x2, want[i].b.x, 1e-7) << i;
    ASSERT_NEAR(got[i].y2, want[i].b.y, 1e-7) << i;
  }
}

struct Draw {
  std::mt19937 rng;
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int I(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

// A star-shaped loop around (cx, cy) between radii r0 and r1, some of its sides threaded along
// circles through their ends; closed by repeating its first point.
void PickedLoop(THachiTenobj& h, Draw& d, double cx, double cy, double r0, double r1) {
  const int n = d.I(3, 9);
  std::vector<double> ang;
  for (int i = 0; i < n; ++i) ang.push_back(d.U(0, 360));
  std::sort(ang.begin(), ang.end());
  const auto at = [&](int i, double r) {
    const double a = ang[static_cast<size_t>(i % n)] * hatch_ref::kPi / 180;
    return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
  };
  const auto [x0, y0] = at(0, d.U(r0, r1));
  h.Add(x0, y0);
  for (int i = 1; i <= n; ++i) {
    const auto [x, y] = i == n ? std::pair{x0, y0} : at(i, d.U(r0, r1));
    if (i < n && d.I(0, 3) == 0) {
      // Thread an arc of the circle about the loop's centre through the next point.
      const double r = std::hypot(x - cx, y - cy);
      h.EnAdd(x, y, test::CircleElement(cx, cy, r, 0, 0));
      const auto [nx, ny] = at(i + 1, r);
      h.Add(nx, ny);
      ++i;
      if (i == n) h.Add(x0, y0);
      continue;
    }
    h.Add(x, y);
  }
}

Model PickedModel(const THachiTenobj& h, hatch_ref::P base) {
  Model m;
  const RHHachiData& v = h.MyhachiData();
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i].tunagi) m.edges.push_back({{v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}});
  m.first = {v[0].x, v[0].y};
  m.base = base;
  m.box = {v[0].x, v[0].x, v[0].y, v[0].y};
  for (const RHachiData& p : v) {
    m.box.left = std::min(m.box.left, p.x), m.box.right = std::max(m.box.right, p.x);
    m.box.bottom = std::min(m.box.bottom, p.y), m.box.top = std::max(m.box.top, p.y);
  }
  return m;
}

// The crossing order on lists long and short: x all different, x drawn from a few values, points
// doubled as a doubled element doubles its crossings (anywhere, at the least x, as the first two
// points), equal x with different y, and signed zeros and NaNs among them.
TEST(HatchSecondReading, CrossingOrderAgrees) {
  enum Mix { kDistinct, kFewX, kDoubled, kDoubledLeast, kDoubledFirst, kSameXFirst, kZerosAndNaNs };
  Draw d{std::mt19937(583)};
  for (int round = 0; round < 1400; ++round) {
    const Mix mix = static_cast<Mix>(round % 7);
    const int n = d.I(0, 1) == 0 ? d.I(0, 30) : d.I(30, 300);
    std::vector<Tpointdbl> got;
    for (int i = 0; i < n; ++i) {
      const double x = mix == kFewX ? d.I(0, 3) : d.U(-10, 10), y = d.U(-10, 10);
      got.push_back({x, y});
      if (mix != kDistinct && mix != kFewX && d.I(0, 3) == 0 && got.size() < static_cast<size_t>(n))
        got.push_back(got.back());
    }
    if (got.size() > static_cast<size_t>(n)) got.resize(static_cast<size_t>(n));
    if (n >= 4) {
      const auto least = std::min_element(got.begin(), got.end(), [](auto& a, auto& b) { return a.x < b.x; });
      if (mix == kDoubledLeast) got[static_cast<size_t>(d.I(0, n - 1))] = *least;
      if (mix == kDoubledFirst) got[1] = got[0];
      if (mix == kSameXFirst) got[1].x = got[0].x, got[2].x = got[3].x;
      if (mix == kZerosAndNaNs) {
        got[static_cast<size_t>(d.I(0, n - 1))] = {0.0, 1.0};
        got[static_cast<size_t>(d.I(0, n - 1))] = {-0.0, 1.0};
        if (d.I(0, 1) == 0) got[static_cast<size_t>(d.I(0, n - 1))].x = NAN;
        if (d.I(0, 1) == 0) got[static_cast<size_t>(d.I(0, n - 1))].y = NAN;
      }
    }
    std::vector<hatch_ref::P> want;
    for (const Tpointdbl& p : got) want.push_back({p.x, p.y});
    SortHatchCrossings(got);
    hatch_ref::Order(want);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(std::bit_cast<uint64_t>(got[i].x), std::bit_cast<uint64_t>(want[i].x)) << round << " " << i;
      ASSERT_EQ(std::bit_cast<uint64_t>(got[i].y), std::bit_cast<uint64_t>(want[i].y)) << round << " " << i;
    }
  }
}

TEST(HatchSecondReading, PickedBoundariesAgree) {
  Draw d{std::mt19937(581)};
  for (int round = 0; round < 60; ++round) {
    THachiTenobj h;
    const double cx = d.U(-500, 500), cy = d.U(-500, 500), size = d.U(20, 200);
    PickedLoop(h, d, cx, cy, 0.6 * size, size);
    if (d.I(0, 1) == 1) PickedLoop(h, d, cx, cy, 0.1 * size, 0.5 * size);  // a hole
    const int kind = round % 5;
    const double k = d.U(-200, 560);
    hatch_ref::P base;
    const int where = d.I(0, 5);
    if (where <= 1) base = {cx + d.U(-size, size), cy + d.U(-size, size)};
    // Far out along the hatch direction, so that the lines through it still cross the boundary.
    if (where == 2)
      base = {cx + 1e6 * std::cos(k * hatch_ref::kPi / 180), cy + 1e6 * std::sin(k * hatch_ref::kPi / 180)};
    if (where <= 2) h.kiten_set(base.x, base.y);
    const double p1 = size * d.U(0.03, 0.2), p2 = kind == 1 || kind == 2 ? size * d.U(0, 0.1) : size * d.U(0.03, 0.2);
    SCOPED_TRACE(::testing::Message() << "round " << round << " kind " << kind << " angle " << k);
    Model m = PickedModel(h, base);
    m.Run(kind, k, p1, p2);
    ASSERT_EQ(h.SenKei(k, p1, p2, kind), HatchOutcome::Done);
    ExpectSame(h.MySenData(), m.out);
  }
}

TEST(HatchSecondReading, RangeBoundariesAgree) {
  Draw d{std::mt19937(582)};
  for (int round = 0; round < 60; ++round) {
    THachiTenobj h;
    Model m;
    m.limit0 = 300;
    bool boxSet = false;
    const auto widen = [&](double l, double r, double b, double t) {
      if (!boxSet) m.box = {l, r, b, t}, boxSet = true;
      m.box.left = std::min(m.box.left, l), m.box.right = std::max(m.box.right, r);
      m.box.bottom = std::min(m.box.bottom, b), m.box.top = std::max(m.box.top, t);
    };
    const double size = d.U(20, 200);
    const int elements = d.I(1, 8);
    for (int e = 0; e < elements; ++e) {
      if (d.I(0, 2) == 0) {
        const double cx = d.U(-size, size), cy = d.U(-size, size), r = d.U(1, size);
        const double a = d.I(0, 1) == 0 ? 0 : d.U(0, 360), b = a == 0 ? 0 : d.U(0, 360);
        h.HaniAdd(test::CircleElement(cx, cy, r, a, b));
        std::array<Tpointdbl, 121> p{};
        ArcToPointsByAngle(p, 120, cx, cy, r, 1, a, b, 0);
        for (size_t i = 0; i < 120; ++i) {
          m.edges.push_back({{p[i].x, p[i].y}, {p[i + 1].x, p[i + 1].y}});
          widen(std::min(p[i].x, p[i + 1].x), cx + r, std::min(p[i].y, p[i + 1].y), std::max(p[i].y, p[i + 1].y));
        }
      } else {
        const double x1 = d.U(-size, size), y1 = d.U(-size, size), x2 = d.U(-size, size), y2 = d.U(-size, size);
        h.HaniAdd(test::LineElement(x1, y1, x2, y2));
        m.edges.push_back({{x1, y1}, {x2, y2}});
        widen(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2));
      }
    }
    m.first = m.edges[0].a;
    if (d.I(0, 2) == 0) m.base = {d.U(-size, size), d.U(-size, size)}, h.kiten_set(m.base.x, m.base.y);
    const int kind = round % 5;
    const double k = d.U(-200, 560);
    const double p1 = size * d.U(0.05, 0.3), p2 = kind == 1 || kind == 2 ? size * d.U(0, 0.1) : size * d.U(0.05, 0.3);
    SCOPED_TRACE(::testing::Message() << "round " << round << " kind " << kind << " angle " << k);
    ASSERT_EQ(h.MyData().size(), m.edges.size());
    EXPECT_EQ(h.Ld_x(), m.box.left);
    EXPECT_EQ(h.R_x(), m.box.right);
    EXPECT_EQ(h.Ld_y(), m.box.bottom);
    EXPECT_EQ(h.Lu_y(), m.box.top);
    m.Run(kind, hatch_ref::Wrap(k), p1, p2);
    ASSERT_EQ(h.HaniSenKei(k, p1, p2, kind), HatchOutcome::Done);
    ExpectSame(h.MySenData(), m.out);
  }
}

// The full pass written out: every line of a sweep tested against every edge in boundary order,
// its crossings put in order by the selection sort, paired. The sweep steps at distance(counter)
// on one side of the reference line from `counter` on and ends after a step that found nothing
// once the counter has passed the limit.
void FullPassSweep(const std::vector<TpointDblDbl>& edges, const TpointDblDbl& ref, uint8_t side, int64_t counter,
                   int64_t limit, const std::function<double(int64_t)>& distance, RHSendata& want) {
  for (;;) {
    const TpointDblDbl l = OffsetLineToSide2(side, ref.x1, ref.y1, ref.x2, ref.y2, distance(counter));
    std::vector<hatch_ref::P> c;
    for (const TpointDblDbl& e : edges) {
      double x = 0, y = 0;
      if (LineSegmentIntersection(l.x1, l.y1, l.x2, l.y2, e.x1, e.y1, e.x2, e.y2, x, y)) c.push_back({x, y});
    }
    hatch_ref::Order(c);
    for (size_t i = 0; i + 1 < c.size(); i += 2) want.push_back(RSendata{c[i].x, c[i].y, c[i + 1].x, c[i + 1].y});
    ++counter;
    if (c.size() < 2 && counter > limit) break;
  }
}

// The sweeps of kinds 0 to 3 (single, paired, triple, crossed lines) through the base point
// (none: just left of the first edge's first point), as the full pass gives them; `single` is the
// limit of the single lines' sweeps.
RHSendata FullPassKind(const std::vector<TpointDblDbl>& edges, int kind, double k, double p1, double p2,
                       const Tpointdbl* base = nullptr, int64_t single = 300) {
  const double bx = base ? base->x : edges[0].x1 - 0.01, by = base ? base->y : edges[0].y1;
  const auto ref = [&](double a) {
    return TpointDblDbl{bx, by, bx + 10 * std::cos(a * kDegToRad), by + 10 * std::sin(a * kDegToRad)};
  };
  const auto at = [](double p) { return [p](int64_t counter) { return static_cast<double>(counter) * p; }; };
  RHSendata want;
  double left = 0, right = 0;
  int leftPhase = 0, rightPhase = 1;
  switch (kind) {
    case 0:
    case 3: {
      const int64_t limit = kind == 0 ? single : 200;
      FullPassSweep(edges, ref(k), 1, 0, limit, at(p1), want);
      FullPassSweep(edges, ref(k), 0, 1, limit, at(p1), want);
      if (kind == 3) {
        const double k2 = k > 180 ? k - 90 : k + 90;
        FullPassSweep(edges, ref(k2), 1, 0, limit, at(p2), want);
        FullPassSweep(edges, ref(k2), 0, 1, limit, at(p2), want);
      }
      break;
    }
    case 1:
      FullPassSweep(edges, ref(k), 1, 0, 200, [&](int64_t n) { return left += n % 2 == 0 ? p2 : p1; }, want);
      FullPassSweep(edges, ref(k), 0, 1, 200, [&](int64_t n) {
        const double d = right;
        right += n % 2 == 1 ? p1 : p2;
        return d;
      }, want);
      break;
    default:
      FullPassSweep(edges, ref(k), 1, 0, 200, [&](int64_t) {
        left += leftPhase == 0 ? p1 : p2;
        leftPhase = (leftPhase + 1) % 3;
        return left;
      }, want);
      FullPassSweep(edges, ref(k), 0, 1, 200, [&](int64_t) {
        const double d = right;
        right += rightPhase == 0 ? p1 : p2;
        rightPhase = (rightPhase + 1) % 3;
        return d;
      }, want);
      break;
  }
  return want;
}

void ExpectSameBits(const RHSendata& got, const RHSendata& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(std::bit_cast<uint64_t>(got[i].x1), std::bit_cast<uint64_t>(want[i].x1)) << i;
    ASSERT_EQ(std::bit_cast<uint64_t>(got[i].y1), std::bit_cast<uint64_t>(want[i].y1)) << i;
    ASSERT_EQ(std::bit_cast<uint64_t>(got[i].x2), std::bit_cast<uint64_t>(want[i].x2)) << i;
    ASSERT_EQ(std::bit_cast<uint64_t>(got[i].y2), std::bit_cast<uint64_t>(want[i].y2)) << i;
  }
}

std::vector<TpointDblDbl> EdgesOf(const THachiTenobj& h) {
  std::vector<TpointDblDbl> edges;
  for (const RSendata& s : h.MyData()) edges.push_back({s.x1, s.y1, s.x2, s.y2});
  return edges;
}

// Many overlapping lines, circles, arcs and ellipses in a square of the given size, one in five
// doubled (as a drawing with doubled elements gives its crossings twice).
void OverlappingElements(THachiTenobj& h, Draw& d, int count, double size) {
  for (int e = 0; e < count; ++e) {
    Rdata el;
    const int kind = d.I(0, 3);
    const double x = d.U(0, size), y = d.U(0, size), reach = 0.4 * size;
    if (kind == 0) {
      el = test::LineElement(x, y, x + d.U(-reach, reach), y + d.U(-reach, reach));
    } else {
      const bool arc = kind == 2;
      el = test::CircleElement(x, y, d.U(0.01, 0.3) * size, arc ? d.U(0, 360) : 0, arc ? d.U(0, 360) : 0);
      if (kind == 3) el.henpei = d.U(0.2, 0.9), el.katamuki = d.U(0, 180);
    }
    h.HaniAdd(el);
    if (d.I(0, 4) == 0) h.HaniAdd(el);
  }
}

// The single lines over a range of many overlapping lines, circles, arcs and ellipses against
// the full pass written out: the same lines, bit for bit.
TEST(HatchSecondReading, OverlappingRangeMatchesTheFullPassBitForBit) {
  Draw d{std::mt19937(584)};
  for (int round = 0; round < 12; ++round) {
    THachiTenobj h;
    OverlappingElements(h, d, d.I(20, 40), 100);
    const double k = d.U(0, 360), p = d.U(0.5, 3);
    SCOPED_TRACE(::testing::Message() << "round " << round << " angle " << k << " pitch " << p);
    ASSERT_EQ(h.HaniSenKei(k, p, p, 0), HatchOutcome::Done);
    ExpectSameBits(h.MySenData(), FullPassKind(EdgesOf(h), 0, k, p, p));
  }
}

// The sweeping kinds over ranges that stretch how their lines find their edges, against the full
// pass, bit for bit: tens of thousands of edges (looked over in slices), long edges under lines
// so close that listing each edge for every line it meets would take too much room, and a range
// crossed by more lines than a sweep works out ahead.
TEST(HatchSecondReading, SweepsOverLargeAndDenseRangesMatchTheFullPassBitForBit) {
  struct Case {
    const char* name;
    int elements;  // overlapping elements, or 0
    int longLines;  // lines across the whole square, or 0
    double size, pitch;
  };
  const Case cases[] = {
      {"many edges", 100, 0, 100, 1.5},
      {"long edges, close lines", 0, 30, 100, 0.035},
      {"more lines than worked out ahead", 0, 0, 100, 100.0 / 20000},
  };
  Draw d{std::mt19937(585)};
  for (const Case& c : cases) {
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(::testing::Message() << c.name << " kind " << kind);
      if (c.elements == 0 && c.longLines == 0 && kind != 0) continue;  // one sweep over the square is enough
      THachiTenobj h;
      if (c.elements > 0) OverlappingElements(h, d, c.elements, c.size);
      for (int i = 0; i < c.longLines; ++i)
        h.HaniAdd(test::LineElement(d.U(0, 5), d.U(0, c.size), c.size - d.U(0, 5), d.U(0, c.size)));
      if (c.elements == 0 && c.longLines == 0) {
        h.HaniAdd(test::LineElement(0, 0, c.size, 0));
        h.HaniAdd(test::LineElement(c.size, 0, c.size, c.size));
        h.HaniAdd(test::LineElement(c.size, c.size, 0, c.size));
        h.HaniAdd(test::LineElement(0, c.size, 0, 0));
      }
      const double k = c.longLines > 0 ? d.U(60, 120) : c.elements > 0 ? d.U(0, 360) : 0;
      const double p2 = kind == 1 || kind == 2 ? c.pitch / 2 : c.pitch;
      ASSERT_EQ(h.HaniSenKei(k, c.pitch, p2, kind), HatchOutcome::Done);
      ExpectSameBits(h.MySenData(), FullPassKind(EdgesOf(h), kind, k, c.pitch, p2));
    }
  }
}

// The sweeping kinds on random picked and range boundaries against the full pass, bit for bit:
// angles on and off the axes, base points unset, inside or far out along the lines (more lines
// before the boundary than a sweep works out ahead), pitches from coarse to so fine that a sweep's
// plan runs out or its listings pass their room, doubled lines (a zero second pitch), ranges of
// thousands of chords (listed in slices), and boundaries far from the origin or beyond the numbers.
TEST(HatchSecondReading, SweepsOnRandomFormsMatchThePlainPassBitForBit) {
  Draw d{std::mt19937(586)};
  for (int round = 0; round < 160; ++round) {
    const bool picked = round % 3 == 0;
    const int kind = d.I(0, 3);
    const int regime = d.I(0, 5);  // 0 coarse, 1 fine, 2 finer than a plan, 3 many chords, 4 long edges, 5 far out
    const double size = regime == 5 ? d.U(1, 50) * 1e7 : d.U(5, 200);
    const double cx = regime == 5 ? d.U(-1, 1) * 1e9 : d.U(-300, 300), cy = d.U(-300, 300);
    THachiTenobj h;
    if (picked) {
      PickedLoop(h, d, cx, cy, 0.5 * size, size);
      if (d.I(0, 1) == 0) PickedLoop(h, d, cx, cy, 0.1 * size, 0.4 * size);
    } else {
      const int elements = regime == 3 ? d.I(35, 45) : regime == 4 ? d.I(20, 40) : d.I(1, 6);
      for (int e = 0; e < elements; ++e) {
        const double x = cx + d.U(-size, size), y = cy + d.U(-size, size);
        if (regime == 4) {
          h.HaniAdd(test::LineElement(cx - size, y, cx + size, cy + d.U(-size, size)));
        } else if (d.I(0, 2) == 0 || regime == 3) {
          Rdata c = test::CircleElement(x, y, d.U(0.05, 0.6) * size, d.I(0, 1) ? 0 : d.U(0, 360), d.I(0, 1) ? 0 : d.U(0, 360));
          if (d.I(0, 3) == 0) c.henpei = d.U(0.2, 1), c.katamuki = d.U(-90, 90);
          h.HaniAdd(c);
        } else {
          h.HaniAdd(test::LineElement(x, y, cx + d.U(-size, size), cy + d.U(-size, size)));
        }
      }
      if (round % 37 == 5) h.HaniAdd(test::LineElement(cx, cy, d.I(0, 1) ? HUGE_VAL : NAN, cy + size));
    }
    std::vector<TpointDblDbl> edges;
    if (picked) {
      const RHHachiData& v = h.MyhachiData();
      for (size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i].tunagi) edges.push_back({v[i].x, v[i].y, v[i + 1].x, v[i + 1].y});
    } else {
      edges = EdgesOf(h);
    }
    const double k = d.I(0, 2) == 0 ? 90.0 * d.I(-1, 4) : d.U(-200, 560);
    const double kw = picked ? k : WrapAngle360Once(k);
    double p1 = size * (regime == 0 ? d.U(0.1, 0.5) : d.U(0.02, 0.08));
    if (regime == 2 && edges.size() <= 40) p1 = size / d.U(9000, 12000);
    if (regime == 4) p1 = size / d.U(1500, 3000);
    double p2 = kind == 1 || kind == 2 ? (d.I(0, 3) == 0 ? 0.0 : p1 * d.U(0.1, 1)) : p1 * d.U(0.5, 2);
    Tpointdbl base{0, 0};
    const int where = d.I(0, 3);
    if (where == 1) base = {cx + d.U(-size, size) / 2, cy + d.U(-size, size) / 2};
    if (where == 2 && edges.size() <= 200)  // beyond the first sweep's plan, out along the normal
      base = {cx - std::sin(kw * kDegToRad) * p1 * 20000, cy + std::cos(kw * kDegToRad) * p1 * 20000};
    if (base.x != 0 || base.y != 0) h.kiten_set(base.x, base.y);
    const Tpointdbl* b = base.x != 0 || base.y != 0 ? &base : nullptr;
    Tpointdbl first = picked ? Tpointdbl{h.MyhachiData()[0].x - 0.01, h.MyhachiData()[0].y} : Tpointdbl{};
    if (picked && !b) b = &first;
    SCOPED_TRACE(::testing::Message() << "round " << round << (picked ? " picked" : " range") << " kind " << kind
                                      << " regime " << regime << " edges " << edges.size() << " angle " << k
                                      << " pitches " << p1 << " " << p2);
    const HatchOutcome got = picked ? h.SenKei(k, p1, p2, kind) : h.HaniSenKei(k, p1, p2, kind);
    ASSERT_EQ(got, HatchOutcome::Done);
    ExpectSameBits(h.MySenData(), FullPassKind(edges, kind, kw, p1, p2, b, picked ? 200 : 300));
  }
}

// The one-by-one working of arc points is the model for the working that keeps the last figure's
// directions: runs of figures sharing some of step count, start, sweep, tilt and nearness to the
// unit circle, and differing in the rest, must give the same points bit for bit. The one-by-one
// points lie in their directions from the centre on the tilted ellipse (near-unit figures take the
// direction as the parameter).
TEST(HatchSecondReading, ArcTurnsGiveTheOneByOnePoints) {
  Draw d{std::mt19937(587)};
  const int32_t counts[] = {0, 1, 2, 7, 50, 120, -1};
  const double radii[] = {1, 1.0005, 0.9992, 2, 35.5, 1e-3};
  const double flats[] = {1, 1, 1.0004, 0.5, 0.999, 2};
  const double tilts[] = {0, 0, -0.0, 0.0001, 0.00005, 30, -135.25, 1e-4 + 1e-12};
  const double angles[][2] = {{0, 0}, {0, 360}, {30, 30}, {350, 10}, {10, 350}, {-0.0, 0}, {90, 180.05}, {400, 20}};
  ArcTurns turns;
  for (int round = 0; round < 3000; ++round) {
    const int32_t n = counts[d.I(0, 6)];
    const double r = radii[d.I(0, 5)], f = flats[d.I(0, 5)], tilt = tilts[d.I(0, 7)];
    const auto& a = angles[d.I(0, 7)];
    const double cx = d.I(0, 1) ? 0 : d.U(-1e4, 1e4), cy = d.U(-10, 10);
    const size_t room = n < 0 ? 3 : static_cast<size_t>(n) + 1 + static_cast<size_t>(d.I(0, 1)) - (d.I(0, 9) == 0 ? 1 : 0);
    std::vector<Tpointdbl> got(room, Tpointdbl{-7, -7}), want(room, Tpointdbl{-7, -7});
    SCOPED_TRACE(::testing::Message() << "round " << round << " n " << n << " r " << r << " f " << f << " tilt "
                                      << tilt << " from " << a[0] << " to " << a[1]);
    const bool wholeGot = turns.Points(got, n, cx, cy, r, f, a[0], a[1], tilt);
    const bool wholeWant = ArcToPointsByAngle(want, n, cx, cy, r, f, a[0], a[1], tilt);
    ASSERT_EQ(wholeGot, wholeWant);
    ASSERT_EQ(wholeGot, std::fabs(a[1] - a[0]) < 0.1);
    for (size_t i = 0; i < room; ++i) {
      ASSERT_EQ(std::bit_cast<uint64_t>(got[i].x), std::bit_cast<uint64_t>(want[i].x)) << i;
      ASSERT_EQ(std::bit_cast<uint64_t>(got[i].y), std::bit_cast<uint64_t>(want[i].y)) << i;
    }
    const bool written = n >= 0 && room >= static_cast<size_t>(n) + 1;
    for (size_t i = 0; i < room; ++i) {
      if (!written || i > static_cast<size_t>(n)) {
        ASSERT_EQ(want[i].x, -7) << i;
        continue;
      }
      const double sweep = a[1] > a[0] ? a[1] - a[0] : std::fabs(a[1] + 360 - a[0]);
      const double dir = n == 0 ? (sweep == 0 ? 0 : a[0]) : sweep == 0 ? i * 360.0 / n : a[0] + i * sweep / n;
      const double phi = (dir - tilt) * hatch_ref::kPi / 180, ra = r, rb = r * f;
      const bool unit = std::fabs(ra - 1) < 0.001 && std::fabs(rb - 1) < 0.001;
      double lx, ly;
      if (unit) {
        lx = ra * std::cos(phi), ly = rb * std::sin(phi);
      } else {
        const double rho = ra * rb / std::hypot(rb * std::cos(phi), ra * std::sin(phi));
        lx = rho * std::cos(phi), ly = rho * std::sin(phi);
      }
      const double t = tilt * hatch_ref::kPi / 180;
      const double x = cx + lx * std::cos(t) - ly * std::sin(t), y = cy + lx * std::sin(t) + ly * std::cos(t);
      const double tol = 5e-6 * r + 1e-11 * std::fabs(cx);
      ASSERT_NEAR(want[i].x, x, tol) << i;
      ASSERT_NEAR(want[i].y, y, tol) << i;
    }
  }
}

}  // namespace
}  // namespace kelvo
