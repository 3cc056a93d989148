// SegmentGrid's pairs and RayCrossings' parities against plain scans over every segment.
#include "calc_objects/segment_grid.h"

#include "geometry/segment_range.h"
#include "segment_boxes_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

struct Gen {
  std::mt19937 rng;
  explicit Gen(uint32_t seed) : rng(seed) {}
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return Real(0, 1) < p; }
};

using test::AllFinite;
using test::BoxesMeetWithin;
using test::MeetingPartners;
using test::SlackOf;

// Rooms, long walls, slanted and nearly flat lines, repeats and copies moved by a hair, points, and a
// few NaN or infinite ends. With `comb`, slanted sides from everywhere whose high ends all fall
// within a hair of x = y = extent / 2 (many sides ending in one band, in either direction).
std::vector<TpointDblDbl> Segments(Gen& g, int n, double extent, bool odd, bool comb = false);

// A room at (x, y): four walls meeting at their corners.
void PushRoom(Gen& g, double x, double y, double extent, std::vector<TpointDblDbl>& out) {
  const double w = g.Real(0.5, extent / 8), h = g.Real(0.5, extent / 8);
  out.push_back({x, y, x + w, y});
  out.push_back({x + w, y, x + w, y + h});
  out.push_back({x + w, y + h, x, y + h});
  out.push_back({x, y + h, x, y});
}

// A plan of walls: rooms, long walls, walls skewed by a few least steps or by a hair (with
// `skewed`, some by more than the rays' sweep takes), walls lying along a ray but for a least step,
// short walls down to a few margins, points, repeats and copies moved by a hair, and a few NaN or
// infinite ends.
std::vector<TpointDblDbl> SquareSegments(Gen& g, int n, double extent, bool odd, bool skewed) {
  std::vector<TpointDblDbl> out;
  const auto steps = [&](double v, int k) {
    for (; k != 0; k += k > 0 ? -1 : 1) v = std::nextafter(v, k > 0 ? HUGE_VAL : -HUGE_VAL);
    return v;
  };
  while (static_cast<int>(out.size()) < n) {
    const double x = g.Real(0, extent), y = g.Real(0, extent);
    const double len = g.Chance(0.2) ? extent * 1e-7 * g.Real(0, 8) : g.Real(0, extent / 8);
    TpointDblDbl s = g.Chance(0.5) ? TpointDblDbl{x, y, x + len, y} : TpointDblDbl{x, y, x, y + len};
    switch (g.Int(0, 6)) {
      case 0:
        PushRoom(g, x, y, extent, out);
        continue;
      case 1:
        s = g.Chance(0.5) ? TpointDblDbl{0, y, extent, y} : TpointDblDbl{x, 0, x, extent};
        break;
      case 2: {  // an end moved by a few least steps, across or along the wall
        double& end = g.Chance(0.5) ? s.x1 : s.y2;
        end = steps(end, g.Int(-3, 3));
        if (g.Chance(0.5)) s.x2 = steps(s.x2, g.Int(-3, 3));
        break;
      }
      case 3:
        if (!out.empty()) {
          s = out[static_cast<size_t>(g.Int(0, static_cast<int>(out.size()) - 1))];
          if (g.Chance(0.5)) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
          if (g.Chance(0.5)) {
            const double d = g.Real(-1, 1) * extent * 1e-8 * g.Int(0, 6);
            (g.Chance(0.5) ? s.x1 : s.y1) += d, (g.Chance(0.5) ? s.x2 : s.y2) += d;
          }
        }
        break;
      case 4:
        s = {x, y, x, y};
        break;
      case 5:  // skewed by a hair
        (s.x1 == s.x2 ? s.x2 : s.y2) += g.Real(-1, 1) * extent * (skewed && g.Chance(0.3) ? 1e-5 : 1e-7);
        break;
      default:
        break;
    }
    out.push_back(s);
    if (odd && g.Chance(0.02)) out.back().y2 = g.Chance(0.5) ? std::nan("") : HUGE_VAL;
  }
  out.resize(static_cast<size_t>(n));
  return out;
}

std::vector<TpointDblDbl> Segments(Gen& g, int n, double extent, bool odd, bool comb) {
  std::vector<TpointDblDbl> out;
  while (comb && static_cast<int>(out.size()) < n) {
    const double x = g.Real(0, extent / 2), y = g.Real(0, extent / 2), hair = g.Real(0, extent * 1e-6);
    out.push_back(g.Chance(0.5) ? TpointDblDbl{x, y, extent / 2 + hair, y + g.Real(0, extent / 2)}
                                : TpointDblDbl{x, y, x + g.Real(0, extent / 2), extent / 2 + hair});
  }
  while (static_cast<int>(out.size()) < n) {
    const double x = g.Real(0, extent), y = g.Real(0, extent);
    switch (g.Int(0, 5)) {
      case 0:
        PushRoom(g, x, y, extent, out);
        break;
      case 1:
        out.push_back(g.Chance(0.5) ? TpointDblDbl{0, y, extent, y} : TpointDblDbl{x, 0, x, extent});
        break;
      case 2: {  // steep, shallow or nearly flat
        const double a = g.Real(0, 2 * M_PI), len = g.Real(0, extent / 2);
        const double tilt = g.Chance(0.3) ? g.Real(-1e-9, 1e-9) : 0;
        out.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a) + tilt});
        break;
      }
      case 3:  // a repeat, or a copy moved by less than a float's step at this extent
        if (!out.empty()) {
          out.push_back(out[static_cast<size_t>(g.Int(0, static_cast<int>(out.size()) - 1))]);
          if (g.Chance(0.5)) {
            const double dx = g.Real(-1, 1) * extent * 1e-9, dy = g.Real(-1, 1) * extent * 1e-9;
            out.back().x1 += dx, out.back().x2 += dx, out.back().y1 += dy, out.back().y2 += dy;
          }
        }
        break;
      case 4:
        out.push_back({x, y, x, y});
        break;
      default: {
        const double len = g.Real(0, extent / 20);
        out.push_back({x, y, x + len, y + g.Real(-len, len) * 4});
      }
    }
    if (odd && g.Chance(0.02)) out.back().y2 = g.Chance(0.5) ? std::nan("") : HUGE_VAL;
  }
  out.resize(static_cast<size_t>(n));
  return out;
}

struct Case {
  uint32_t seed;
  int n;
  double extent;
  bool odd;
  bool comb = false;
  bool square = false;  // a plan of walls (SquareSegments, skewed where the seed is a multiple of 3)
};

std::vector<TpointDblDbl> CaseSegments(Gen& g, const Case& c) {
  return c.square ? SquareSegments(g, c.n, c.extent, c.odd, c.seed % 3 == 0) : Segments(g, c.n, c.extent, c.odd, c.comb);
}

class SegmentGridCase : public ::testing::TestWithParam<Case> {};

TEST_P(SegmentGridCase, PartnersAreTheMeetingBoxesAscending) {
  const Case c = GetParam();
  Gen g(c.seed);
  const std::vector<TpointDblDbl> s = CaseSegments(g, c);
  const double slack = SlackOf(s);
  size_t pairs = 0;
  const std::vector<std::vector<int32_t>> want = MeetingPartners(s, slack, pairs);
  // Kept pairs, the queries that read the cells when no pair may be kept, and the segments taken
  // two by two: kept, or with one pair too many to keep once the twos' pairs are split.
  const struct {
    size_t mostPairs, together;
  } ways[] = {{SegmentGrid::kMostPairs, 1}, {0, 1}, {SegmentGrid::kMostPairs, 2}, {pairs > 0 ? pairs - 1 : 0, 2}};
  std::vector<int32_t> scratch;
  for (const auto& way : ways) {
    const SegmentGrid grid(s, way.mostPairs, way.together);
    for (size_t i = 0; i < s.size(); ++i) {
      const std::span<const int32_t> a = grid.MeetingAfter(i, scratch);
      ASSERT_EQ(std::vector<int32_t>(a.begin(), a.end()), want[i])
          << "segment " << i << ", at most " << way.mostPairs << " pairs, by " << way.together;
    }
  }
}

// The rays from (or to) points on and near the sides, a few margins from their ends, the
// drawing's edges, through the sides' ends and along the sides, and far away: the parities, asked
// all at once first (a plan of walls is swept) and again from the bands, and one by one, equal a
// test of every side whose box meets the ray's.
TEST_P(SegmentGridCase, RayParitiesEqualATestOfEverySide) {
  const Case c = GetParam();
  Gen g(c.seed + 50);
  const std::vector<TpointDblDbl> s = CaseSegments(g, c);
  const double slack = SlackOf(s), ray = c.extent * g.Real(0.2, 3);
  const RayCrossings rays(s, ray);
  const auto plain = [&](double x, double y, double ex, double ey) {
    bool odd = false;
    const TpointDblDbl r{x, y, ex, ey};
    for (const TpointDblDbl& e : s)
      if ((!AllFinite(r) || BoxesMeetWithin(r, e, slack)) && SegmentsCross(x, y, ex, ey, e.x1, e.y1, e.x2, e.y2)) odd = !odd;
    return odd;
  };
  std::vector<Tpointdbl> right, up;
  for (int q = 0; q < 600; ++q) {
    double x = g.Real(-0.2, 1.2) * c.extent, y = g.Real(-0.2, 1.2) * c.extent;
    const TpointDblDbl* e = s.empty() ? nullptr : &s[static_cast<size_t>(g.Int(0, static_cast<int>(s.size()) - 1))];
    const double along = g.Real(0, 1) * ray;
    if (e && g.Chance(0.15)) {
      // A few margins (of the rays' tests) before or beyond the side along the ray, starting or
      // ending there.
      const double t = g.Real(0.05, 0.95), back = g.Chance(0.5) ? ray : 0;
      const double px = e->x1 + (e->x2 - e->x1) * t, py = e->y1 + (e->y2 - e->y1) * t;
      const double by = (slack * 10 + ray * 1e-8) * g.Int(-5, 5) * g.Real(0.99, 1.01);
      right.push_back({px + by - back, py}), up.push_back({px, py + by - back});
      continue;
    }
    if (e && g.Chance(0.15)) {
      // A few margins (of the rays' tests) beside an end of the side, across and along the ray.
      const double margin = (slack * 10 + ray * 1e-8) * (g.Chance(0.5) ? 1 : -1);
      const double across = margin * g.Int(0, 4) * g.Real(0.99, 1.01), along = margin * g.Int(0, 7);
      const double vx = g.Chance(0.5) ? e->x1 : e->x2, vy = g.Chance(0.5) ? e->y1 : e->y2;
      right.push_back({vx - along, vy + across}), up.push_back({vx + across, vy - along});
      continue;
    }
    if (e && g.Chance(0.15)) {
      // Through an end of the side: the ray starts short of it on its line.
      const bool first = g.Chance(0.5);
      const double vx = first ? e->x1 : e->x2, vy = first ? e->y1 : e->y2;
      right.push_back({vx - along, vy}), up.push_back({vx, vy - along});
      continue;
    }
    if (e && g.Chance(0.1)) {
      // Along the side (when it lies across one of the rays' directions, along its line).
      right.push_back({std::min(e->x1, e->x2) - along, e->y1}), up.push_back({e->x1, std::min(e->y1, e->y2) - along});
      continue;
    }
    if (e && g.Chance(0.6)) {
      const double t = g.Chance(0.3) ? g.Int(0, 1) : g.Real(0, 1);
      x = e->x1 + (e->x2 - e->x1) * t, y = e->y1 + (e->y2 - e->y1) * t;
      if (g.Chance(0.5)) x += g.Real(-1, 1) * c.extent * 1e-6;
      if (g.Chance(0.5)) y += g.Real(-1, 1) * c.extent * 1e-6;
    }
    if (g.Chance(0.02)) x = g.Chance(0.5) ? std::nan("") : c.extent * 1e3;
    // Some rays end at the point instead of starting there.
    const double back = g.Chance(0.3) ? ray : 0;
    right.push_back({x - back, y}), up.push_back({x, y - back});
  }
  std::vector<uint8_t> rightOdd(right.size()), upOdd(up.size());
  rays.OddRight(right, rightOdd);
  rays.OddUp(up, upOdd);
  // Built again in the memory of another figure (more sides, some NaN or infinite) asked once, as
  // a selection changing every time is (a plan of walls is then swept): the same.
  RayCrossings reused(Segments(g, 2 * c.n + 8, c.extent * 2, true), ray / 2);
  std::vector<uint8_t> rightAgain(right.size()), upAgain(up.size());
  reused.OddRight(right, rightAgain);
  reused.OddUp(up, upAgain);
  reused.Reset(s, ray);
  reused.OddRight(right, rightAgain);
  reused.OddUp(up, upAgain);
  // One ray alone gives what it gives among the others.
  std::vector<uint8_t> one(1);
  for (size_t q = 0; q < right.size(); ++q) {
    const auto [x, y] = right[q];
    const bool want = plain(x, y, x + ray, y);
    rays.OddRight(std::span(&right[q], 1), one);
    ASSERT_EQ(one[0] != 0, want) << "rightward from " << x << ", " << y;
    ASSERT_EQ(rightOdd[q] != 0, want) << "rightward from " << x << ", " << y << ", all at once";
    ASSERT_EQ(rightAgain[q] != 0, want) << "rightward from " << x << ", " << y << ", built again";
  }
  for (size_t q = 0; q < up.size(); ++q) {
    const auto [x, y] = up[q];
    const bool want = plain(x, y, x, y + ray);
    rays.OddUp(std::span(&up[q], 1), one);
    ASSERT_EQ(one[0] != 0, want) << "upward from " << x << ", " << y;
    ASSERT_EQ(upOdd[q] != 0, want) << "upward from " << x << ", " << y << ", all at once";
    ASSERT_EQ(upAgain[q] != 0, want) << "upward from " << x << ", " << y << ", built again";
  }
}

// Ends moved onto others by about the reach (either side of it) and onto the borders of the
// cells: the partners equal a plain scan of every later segment's ends.
TEST_P(SegmentGridCase, NearEndsAreTheEndsWithinReach) {
  const Case c = GetParam();
  Gen g(c.seed + 80);
  std::vector<TpointDblDbl> s = CaseSegments(g, c);
  // Built first for other segments, then again for these in the same memory: its partners are
  // the fresh one's.
  Gen other(c.seed + 81);
  NearEnds reused(Segments(other, 2 * c.n + 8, c.extent * 2, true), 1.0);
  for (const double reach : {0.05, c.extent * 1e-3}) {
    for (TpointDblDbl& e : s) {
      if (s.size() > 1 && g.Chance(0.4)) {  // an end onto another's, within about the reach
        const TpointDblDbl& o = s[static_cast<size_t>(g.Int(0, static_cast<int>(s.size()) - 1))];
        const double f = g.Chance(0.5) ? 1 : g.Real(0, 1.1);
        e.x1 = o.x2 + reach * f * (g.Chance(0.5) ? 1 : -1);
        e.y1 = o.y2 + reach * g.Real(-1.1, 1.1);
      }
      if (g.Chance(0.2)) {  // onto a cell border of a power-of-two cell, or beside it
        const double cell = std::exp2(std::round(std::log2(reach * 16)) + g.Int(-1, 1));
        e.x2 = std::round(e.x2 / cell) * cell + reach * g.Real(-1.1, 1.1) * g.Int(0, 1);
      }
    }
    if (g.Chance(0.5) && !s.empty()) s[0] = {0x1p61, -0x1p61, 0x1p61 + 512, -0x1p61};
    const NearEnds ends(s, reach);
    reused.Reset(s, reach);
    for (size_t i = 0; i < s.size(); ++i) {
      const std::vector<int32_t> want = test::EndsNearAbove(s, i, reach);
      const std::span<const int32_t> found = ends.After(i);
      ASSERT_EQ(std::vector<int32_t>(found.begin(), found.end()), want) << "segment " << i << ", reach " << reach;
      const std::span<const int32_t> foundAgain = reused.After(i);
      ASSERT_EQ(std::vector<int32_t>(foundAgain.begin(), foundAgain.end()), want) << "reused, segment " << i;
    }
  }
}

// Some segments moved, 1 to 12 at a time (an end by the least step, a whole segment elsewhere,
// onto another's end, to a NaN or infinite end, or to the largest coordinate), over and over on
// one structure: where it takes them without building again, it answers as one built for them.
TEST_P(SegmentGridCase, PatchedAnswersAsBuiltAgain) {
  const Case c = GetParam();
  if (c.n == 0) GTEST_SKIP() << "nothing to move";
  Gen g(c.seed + 120);
  std::vector<TpointDblDbl> s = CaseSegments(g, c);
  const double ray = c.extent * g.Real(0.5, 2), reach = c.extent * 1e-3;
  RayCrossings rays(s, ray);
  NearEnds ends(s, reach);
  int patchedRays = 0, patchedEnds = 0;
  for (int round = 0; round < 12; ++round) {
    const int moves = g.Chance(0.6) ? g.Int(1, 3) : g.Int(1, 12);
    for (int m = 0; m < moves; ++m) {
      TpointDblDbl& e = s[static_cast<size_t>(g.Int(0, c.n - 1))];
      switch (g.Int(0, 5)) {
        case 0:
          e.x1 = std::nextafter(e.x1, g.Chance(0.5) ? HUGE_VAL : -HUGE_VAL);
          break;
        case 1:
          e = (c.square ? SquareSegments(g, 1, c.extent, false, c.seed % 3 == 0) : Segments(g, 1, c.extent, false))[0];
          break;
        case 2: {
          const TpointDblDbl& o = s[static_cast<size_t>(g.Int(0, c.n - 1))];
          e.x2 = o.x1 + reach * g.Real(-1.1, 1.1), e.y2 = o.y1 + reach * g.Real(-1.1, 1.1);
          break;
        }
        case 3:
          if (c.odd) {
            e.y1 = g.Chance(0.5) ? std::nan("") : -HUGE_VAL;
            break;
          }
          [[fallthrough]];
        case 4:
          if (g.Chance(0.2)) {
            e.x2 = c.extent * 1.5;  // the largest coordinate: the slack changes
            break;
          }
          [[fallthrough]];
        default:
          e.y2 = std::nextafter(e.y2, HUGE_VAL);
      }
    }
    const bool raysPatched = rays.Patch(s, ray, 8);
    if (!raysPatched) rays.Reset(s, ray);
    const bool endsPatched = ends.Patch(s, reach, 8);
    if (!endsPatched) ends.Reset(s, reach);
    patchedRays += raysPatched, patchedEnds += endsPatched;
    // Against fresh ones (themselves checked against plain scans above), from points on and near
    // the sides' ends and middles.
    const RayCrossings fresh(s, ray);
    const NearEnds freshEnds(s, reach);
    std::vector<Tpointdbl> from;
    for (int q = 0; q < 400; ++q) {
      const TpointDblDbl& e = s[static_cast<size_t>(g.Int(0, c.n - 1))];
      const double t = g.Chance(0.3) ? g.Int(0, 1) : g.Real(0, 1);
      double x = e.x1 + (e.x2 - e.x1) * t, y = e.y1 + (e.y2 - e.y1) * t;
      if (g.Chance(0.5)) x -= g.Real(0, 1) * ray;
      if (g.Chance(0.5)) y -= g.Real(0, 1) * ray;
      if (g.Chance(0.3)) x += g.Real(-1, 1) * c.extent * 1e-6, y += g.Real(-1, 1) * c.extent * 1e-6;
      from.push_back({x, y});
    }
    std::vector<uint8_t> got(from.size()), want(from.size());
    for (const bool up : {false, true}) {
      (up ? rays.OddUp(from, got) : rays.OddRight(from, got));
      (up ? fresh.OddUp(from, want) : fresh.OddRight(from, want));
      for (size_t q = 0; q < from.size(); ++q)
        ASSERT_EQ(got[q], want[q]) << (up ? "upward" : "rightward") << " from " << from[q].x << ", " << from[q].y
                                   << ", round " << round << (raysPatched ? ", patched" : ", built again");
    }
    for (size_t i = 0; i < s.size(); ++i) {
      const std::span<const int32_t> a = ends.After(i), b = freshEnds.After(i);
      ASSERT_EQ(std::vector<int32_t>(a.begin(), a.end()), std::vector<int32_t>(b.begin(), b.end()))
          << "segment " << i << ", round " << round << (endsPatched ? ", patched" : ", built again");
    }
  }
  EXPECT_GT(patchedRays, 0) << "the rays were never patched";
  EXPECT_GT(patchedEnds, 0) << "the ends were never patched";
}

INSTANTIATE_TEST_SUITE_P(RandomSegments, SegmentGridCase,
                         ::testing::Values(Case{1, 0, 10, false}, Case{2, 30, 100, false}, Case{3, 400, 1000, false},
                                           Case{4, 400, 1000, true}, Case{5, 1500, 20000, false},
                                           Case{6, 300, 3, false}, Case{7, 300, 1e7, true},
                                           Case{8, 2000, 50000, false}, Case{9, 300, 1e200, true},
                                           Case{10, 1201, 5000, false}, Case{11, 400, 1e-6, false},
                                           Case{12, 3000, 1e5, false}, Case{13, 2000, 1000, false, true},
                                           Case{14, 600, 1000, false, false, true}, Case{15, 2000, 20000, true, false, true},
                                           Case{16, 300, 1e-6, false, false, true}, Case{17, 300, 1e12, true, false, true},
                                           Case{18, 400, 1e200, true, false, true}, Case{19, 40, 3, false, false, true}));

}  // namespace
}  // namespace kelvo
