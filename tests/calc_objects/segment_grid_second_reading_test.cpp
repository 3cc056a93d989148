// A second reading of the pair scans' structures through their public calls: the parity of a
// ray's crossings with a boundary, the near ends and the meeting boxes, each against a plain test
// of every side or pair, on figures made to tie the sides' places (equal when rounded to floats,
// beyond the floats' range, signed zeros), to put rays and ends on borders, and to cross the
// counts where the structures change their working.
#include "calc_objects/segment_grid.h"

#include "geometry/segment_range.h"
#include "seeded_random.h"
#include "segment_boxes_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using Rand = test::SeededRandom;

using test::AllFinite;
using test::BoxesMeetWithin;
using test::MeetingPartners;
using test::SlackOf;

bool PlainOdd(const std::vector<TpointDblDbl>& sides, double slack, double x, double y, double ex, double ey) {
  const TpointDblDbl ray{x, y, ex, ey};
  bool odd = false;
  for (const TpointDblDbl& s : sides)
    if (BoxesMeetWithin(ray, s, slack) && SegmentsCross(x, y, ex, ey, s.x1, s.y1, s.x2, s.y2)) odd = !odd;
  return odd;
}

// Sides of several families: fans of steep sides whose least places differ by less than a float's
// step (or not at all, or by a signed zero), sides reaching beyond the floats' range, star-shaped
// rooms with holes, axis-parallel walls, sides across the whole figure, and a few not finite.
std::vector<TpointDblDbl> Sides(Rand& g, int n, double scale) {
  std::vector<TpointDblDbl> out;
  while (static_cast<int>(out.size()) < n) {
    const double x = g.Uni(-1, 1) * scale, y = g.Uni(-1, 1) * scale;
    switch (g.Int(0, 6)) {
      case 0: {  // a fan: least places a hair apart, ends spread
        const int m = g.Int(2, 80);
        const double base = y + 0.37 * scale;
        for (int k = 0; k < m; ++k) {
          const double hair = g.Int(0, 3) == 0 ? 0.0 : k * scale * 1e-13 * g.Int(-2, 2);
          const double lo = base + hair, hi = lo + g.Uni(0.01, 0.6) * scale * (g.Chance(0.1) ? 1e-7 : 1);
          const double at = x + g.Uni(-0.1, 0.1) * scale;
          TpointDblDbl s = g.Chance(0.5) ? TpointDblDbl{at, lo, at + g.Uni(-0.3, 0.3) * scale, hi}
                                         : TpointDblDbl{lo, at, hi, at + g.Uni(-0.3, 0.3) * scale};
          if (g.Chance(0.5)) std::swap(s.x1, s.x2), std::swap(s.y1, s.y2);
          out.push_back(s);
        }
        break;
      }
      case 1: {  // a room as a star around (x, y), sometimes with a hole
        const int m = g.Int(3, 12);
        for (int hole = 0; hole <= (g.Chance(0.4) ? 1 : 0); ++hole) {
          const double r = (hole ? 0.1 : 0.3) * scale;
          std::vector<std::pair<double, double>> p;
          for (int k = 0; k < m; ++k) {
            const double a = (k + g.Uni(0, 0.8)) * 2 * M_PI / m, rr = r * g.Uni(0.5, 1);
            p.emplace_back(x + rr * std::cos(a), y + rr * std::sin(a));
          }
          for (int k = 0; k < m; ++k)
            out.push_back({p[size_t(k)].first, p[size_t(k)].second, p[size_t((k + 1) % m)].first, p[size_t((k + 1) % m)].second});
        }
        break;
      }
      case 2:  // an axis-parallel wall
        out.push_back(g.Chance(0.5) ? TpointDblDbl{x, y, x + g.Uni(0, scale), y} : TpointDblDbl{x, y, x, y + g.Uni(0, scale)});
        break;
      case 3:  // across the whole figure
        out.push_back({-scale, y, scale, g.Uni(-1, 1) * scale});
        break;
      case 4: {  // beyond the floats' range on one end or both
        const double far = (g.Chance(0.5) ? 1 : -1) * (g.Chance(0.5) ? 4e38 : 1e60);
        out.push_back({x, far, x + g.Uni(-1, 1) * scale, g.Chance(0.3) ? -far : y});
        break;
      }
      case 5:  // signed zeros and the origin
        out.push_back({g.Chance(0.5) ? 0.0 : -0.0, -0.0, g.Uni(-1, 1) * scale, g.Chance(0.5) ? 0.0 : scale});
        break;
      default:
        if (g.Chance(0.1))
          out.push_back({x, y, g.Chance(0.5) ? NAN : HUGE_VAL, y});
        else
          out.push_back({x, y, x + g.Uni(-0.2, 0.2) * scale, y + g.Uni(-0.2, 0.2) * scale});
        break;
    }
  }
  out.resize(static_cast<size_t>(n));
  return out;
}

// Rays from points on the sides' ends, on the sides, a margin beside them, and anywhere; some
// ending where others start.
std::vector<Tpointdbl> Starts(Rand& g, const std::vector<TpointDblDbl>& sides, double scale, double ray, bool up) {
  std::vector<Tpointdbl> out;
  for (int q = 0; q < 400; ++q) {
    double x = g.Uni(-1.2, 1.2) * scale, y = g.Uni(-1.2, 1.2) * scale;
    if (!sides.empty() && g.Chance(0.7)) {
      const TpointDblDbl& s = sides[size_t(g.Int(0, int(sides.size()) - 1))];
      const double t = g.Chance(0.3) ? g.Int(0, 1) : g.Uni(0, 1);
      x = s.x1 + (s.x2 - s.x1) * t, y = s.y1 + (s.y2 - s.y1) * t;
      const double hair = scale * std::pow(10.0, -g.Int(5, 12)) * g.Int(-1, 1);
      (g.Chance(0.5) ? x : y) += hair;
    }
    if (g.Chance(0.3)) (up ? y : x) -= ray * (g.Chance(0.5) ? 1 : g.Uni(0, 1));  // ends on or beyond the point
    out.push_back({x, y});
  }
  return out;
}

TEST(SegmentGridSecondReading, RayParitiesAsEverySideTested) {
  const int counts[] = {0, 1, 5, 63, 64, 65, 300, 1500};
  const double scales[] = {1, 1e-4, 3000, 2e7, 1e12};
  for (uint64_t seed = 1; seed <= 48; ++seed) {
    Rand g(seed);
    const int n = counts[seed % 8];
    const double scale = scales[(seed / 8) % 5];
    const std::vector<TpointDblDbl> sides = Sides(g, n, scale);
    const double slack = SlackOf(sides);
    const double ray = scale * g.Uni(0.1, 4);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " sides " << n << " scale " << scale << " ray " << ray);
    const RayCrossings rays(sides, ray);
    for (const bool up : {false, true}) {
      const std::vector<Tpointdbl> from = Starts(g, sides, scale, ray, up);
      std::vector<uint8_t> odd(from.size());
      up ? rays.OddUp(from, odd) : rays.OddRight(from, odd);
      for (size_t q = 0; q < from.size(); ++q) {
        const double x = from[q].x, y = from[q].y;
        const bool want = up ? PlainOdd(sides, slack, x, y, x, y + ray) : PlainOdd(sides, slack, x, y, x + ray, y);
        ASSERT_EQ(odd[q] != 0, want) << (up ? "upward" : "rightward") << " from " << x << ", " << y;
      }
    }
  }
}

TEST(SegmentGridSecondReading, NearEndsAsEveryPairTested) {
  const double reaches[] = {0.001, 1, 1e-9, 0.3, 1e6, 0, 1e306, HUGE_VAL};
  NearEnds kept;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Rand g(seed + 100);
    const double reach = reaches[seed % 8];
    const int n = seed % 5 == 0 ? g.Int(0, 3) : g.Int(10, 700);
    // Ends on a lattice a reach apart (so that many lie exactly at the reach), moved onto others,
    // on the borders of power-of-two cells, and a few far out or not finite.
    const double step = reach > 1e300 ? 1e303 : reach > 0 ? reach : 1e-3;
    const double cell = std::exp2(std::ceil(std::log2(step * 16)));
    std::vector<TpointDblDbl> s(static_cast<size_t>(n));
    const auto place = [&] {
      switch (g.Int(0, 5)) {
        case 0:
          return cell * g.Int(-6, 6) + step * g.Int(-1, 1) * (g.Chance(0.5) ? 1 : 0.5);
        case 1:
          return g.Uni(-40, 40) * step;
        case 2:
          return g.Int(-30, 30) * step;
        case 3:
          return g.Chance(0.5) ? 0x1p62 * step : -0x1p70 * step;
        default:
          return g.Int(-30, 30) * step + std::nextafter(0.0, 1.0) * g.Int(-1, 1);
      }
    };
    for (TpointDblDbl& e : s) {
      e = {place(), place(), place(), place()};
      if (g.Chance(0.02)) e.y2 = g.Chance(0.5) ? NAN : -HUGE_VAL;
    }
    for (TpointDblDbl& e : s)
      if (g.Chance(0.2)) {
        const TpointDblDbl& o = s[size_t(g.Int(0, n - 1))];
        e.x1 = o.x2 + (g.Chance(0.5) ? reach : std::nextafter(reach, 2 * reach + 1)) * g.Int(-1, 1), e.y1 = o.y2;
      }
    SCOPED_TRACE(testing::Message() << "seed " << seed << " reach " << reach << " ends " << 2 * n);
    kept.Reset(s, reach);
    const NearEnds fresh(s, reach);
    for (size_t i = 0; i < s.size(); ++i) {
      const std::vector<int32_t> want = test::EndsNearAbove(s, i, reach);
      const std::span<const int32_t> got = fresh.After(i), again = kept.After(i);
      ASSERT_EQ(std::vector<int32_t>(got.begin(), got.end()), want) << "segment " << i;
      ASSERT_EQ(std::vector<int32_t>(again.begin(), again.end()), want) << "segment " << i << ", reused";
    }
  }
}

TEST(SegmentGridSecondReading, MeetingBoxesAsEveryPairTested) {
  const int counts[] = {2, 255, 256, 257, 600};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Rand g(seed + 200);
    const int n = counts[seed % 5];
    const double scale = seed % 3 == 0 ? 1e9 : 50;
    const std::vector<TpointDblDbl> s = Sides(g, n, scale);
    const double slack = SlackOf(s);
    size_t pairs = 0;
    const std::vector<std::vector<int32_t>> want = MeetingPartners(s, slack, pairs);
    std::vector<int32_t> scratch;
    for (const size_t together : {size_t{1}, size_t{2}})
      for (const size_t most : {SegmentGrid::kMostPairs, pairs / 2, size_t{0}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " n " << n << " by " << together << " most " << most);
        const SegmentGrid grid(s, most, together);
        for (size_t i = 0; i < s.size(); ++i) {
          const std::span<const int32_t> got = grid.MeetingAfter(i, scratch);
          ASSERT_EQ(std::vector<int32_t>(got.begin(), got.end()), want[i]) << "segment " << i;
        }
      }
  }
}

}  // namespace
}  // namespace kelvo
