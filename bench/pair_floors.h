// Floors of the pair scans (double lines, range offsets, the crossing cut): the work each pair of
// segments that can meet needs, and each line's own work, with the pairs found beforehand (or, for the
// near ends, found in the pass by the least work a new selection needs).
#pragma once

#include "calc_objects/calc_support.h"
#include "geometry/geometry_records.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo::bench {

using SegmentPairs = std::vector<std::pair<uint32_t, uint32_t>>;

// The pairs i < j of segments whose boxes meet, in the scan's order; found once outside the timing.
inline SegmentPairs MeetingPairs(const std::vector<TpointDblDbl>& s) {
  SegmentPairs out;
  const auto lo = [](double a, double b) { return a < b ? a : b; };
  const auto hi = [](double a, double b) { return a < b ? b : a; };
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t j = i + 1; j < s.size(); ++j) {
      const TpointDblDbl &a = s[i], &b = s[j];
      if (hi(a.x1, a.x2) < lo(b.x1, b.x2) || hi(b.x1, b.x2) < lo(a.x1, a.x2) || hi(a.y1, a.y2) < lo(b.y1, b.y2) ||
          hi(b.y1, b.y2) < lo(a.y1, a.y2))
        continue;
      out.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    }
  return out;
}

// The pairs i < j of segments with an end of each within `reach` of the other's in x and y (the
// only pairs that can join at their ends), in the scan's order; found once outside the timing.
inline SegmentPairs NearEndPairs(const std::vector<TpointDblDbl>& s, double reach) {
  SegmentPairs out;
  const auto near = [reach](double ax, double ay, double bx, double by) {
    return ax - bx <= reach && bx - ax <= reach && ay - by <= reach && by - ay <= reach;
  };
  for (size_t i = 0; i < s.size(); ++i)
    for (size_t j = i + 1; j < s.size(); ++j) {
      const TpointDblDbl &a = s[i], &b = s[j];
      if (near(a.x1, a.y1, b.x1, b.y1) || near(a.x1, a.y1, b.x2, b.y2) || near(a.x2, a.y2, b.x1, b.y1) ||
          near(a.x2, a.y2, b.x2, b.y2))
        out.emplace_back(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    }
  return out;
}

// The same pairs, found by the least work a selection never seen needs: the ends put in cells
// of x at least `reach` wide by one counting pass, each end compared with those after it in its
// cell and in the next, and the pairs found put in the scan's order once each by a counting pass
// by the earlier segment. The working lists keep their memory between calls.
struct NearEndPairsByCells {
  struct End {
    double x, y;
    uint32_t k;
  };
  std::vector<uint32_t> cellOf, start, at, first;
  std::vector<End> ends;
  SegmentPairs found, pairs;
  const SegmentPairs& Find(const std::vector<TpointDblDbl>& s, double reach) {
    const size_t n = 2 * s.size();
    pairs.clear();
    if (n == 0) return pairs;
    double lo = s[0].x1, hi = s[0].x1;
    for (const TpointDblDbl& l : s) lo = std::min({lo, l.x1, l.x2}), hi = std::max({hi, l.x1, l.x2});
    const size_t cells = std::max<size_t>(1, std::min<size_t>(n, static_cast<size_t>((hi - lo) / reach)));
    const double per = static_cast<double>(cells) / (hi - lo > 0 ? hi - lo : 1);
    cellOf.resize(n);
    start.assign(cells + 2, 0);
    for (size_t e = 0; e < n; ++e) {
      const double x = e % 2 ? s[e / 2].x2 : s[e / 2].x1;
      cellOf[e] = static_cast<uint32_t>(std::min<double>(static_cast<double>(cells - 1), (x - lo) * per));
      ++start[cellOf[e] + 2];
    }
    for (size_t c = 2; c < cells + 2; ++c) start[c] += start[c - 1];
    ends.resize(n);
    for (size_t e = 0; e < n; ++e) {
      const TpointDblDbl& l = s[e / 2];
      ends[start[cellOf[e] + 1]++] = {e % 2 ? l.x2 : l.x1, e % 2 ? l.y2 : l.y1, static_cast<uint32_t>(e / 2)};
    }
    // start[c + 1] is now where cell c ends, start[c] where it begins.
    found.clear();
    for (size_t c = 0; c < cells; ++c)
      for (uint32_t e = start[c]; e < start[c + 1]; ++e)
        for (uint32_t f = e + 1; f < start[std::min(c + 2, cells)]; ++f) {
          const End &a = ends[e], &b = ends[f];
          if (a.k != b.k && a.x - b.x <= reach && b.x - a.x <= reach && a.y - b.y <= reach && b.y - a.y <= reach)
            found.emplace_back(std::min(a.k, b.k), std::max(a.k, b.k));
        }
    first.assign(s.size() + 1, 0);
    for (const auto& p : found) ++first[p.first + 1];
    for (size_t i = 0; i < s.size(); ++i) first[i + 1] += first[i];
    pairs.resize(found.size());
    for (const auto& p : found) pairs[first[p.first]++] = p;
    // Each segment's few partners sorted and kept once.
    size_t put = 0;
    for (size_t i = 0, from = 0; i < s.size(); ++i) {
      const size_t to = first[i], begin = put;
      std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(from), pairs.begin() + static_cast<std::ptrdiff_t>(to));
      for (; from < to; ++from)
        if (put == begin || pairs[put - 1] != pairs[from]) pairs[put++] = pairs[from];
    }
    pairs.resize(put);
    return pairs;
  }
};

inline std::vector<TpointDblDbl> SegmentsOfLines(const std::vector<Rdata>& lines) {
  std::vector<TpointDblDbl> out;
  for (const Rdata& l : lines) out.push_back({l.x1, l.y1, l.x2, l.y2});
  return out;
}

// The crossing cut's floor: per pair one crossing test, a crossing's point kept on both segments
// with its distance from each start; per segment its points and ends sorted by distance and its
// pieces written as records.
class CutFloor {
 public:
  size_t Run(const std::vector<TpointDblDbl>& s, const SegmentPairs& pairs) {
    points_.resize(s.size());
    for (auto& p : points_) p.clear();
    for (const auto& [i, j] : pairs) {
      const TpointDblDbl &a = s[i], &b = s[j];
      double t, u;
      if (!CrossingParameters(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, t, u)) continue;
      if (t < 0 || t > 1 || u < 0 || u > 1) continue;
      const double ax = a.x1 + (a.x2 - a.x1) * t, ay = a.y1 + (a.y2 - a.y1) * t;
      const double bx = b.x1 + (b.x2 - b.x1) * u, by = b.y1 + (b.y2 - b.y1) * u;
      points_[i].push_back({ax, ay, PointDistance(a.x1, a.y1, ax, ay)});
      points_[j].push_back({bx, by, PointDistance(b.x1, b.y1, bx, by)});
    }
    pieces_.clear();
    for (size_t k = 0; k < s.size(); ++k) {
      std::vector<Point>& p = points_[k];
      const TpointDblDbl& l = s[k];
      p.push_back({l.x1, l.y1, 0});
      p.push_back({l.x2, l.y2, PointDistance(l.x1, l.y1, l.x2, l.y2)});
      std::sort(p.begin(), p.end(), [](const Point& a, const Point& b) { return a.d < b.d; });
      for (size_t h = 0; h + 1 < p.size(); h += 2)
        pieces_.push_back(calc_detail::BareLine(p[h].x, p[h].y, p[h + 1].x, p[h + 1].y));
    }
    return pieces_.size();
  }

 private:
  struct Point {
    double x, y, d;
  };
  std::vector<std::vector<Point>> points_;
  std::vector<Rdata> pieces_;
};

// The joints' floor: one crossing test (with its point) per given pair of lengthened lines.
inline size_t JointTests(const std::vector<TpointDblDbl>& lengthened, const SegmentPairs& pairs) {
  size_t hits = 0;
  for (auto p = pairs.rbegin(); p != pairs.rend(); ++p) {
    const TpointDblDbl &a = lengthened[p->first], &b = lengthened[p->second];
    double x, y;
    hits += SegmentIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y);
  }
  return hits;
}

}  // namespace kelvo::bench
