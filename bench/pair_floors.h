// Floors of the pair scans (double lines, range offsets, the crossing cut): the work each pair of
// segments that can meet needs, and each line's own work, with the pairs found beforehand.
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
