// The crossing cut of the double-line conversion (see double_line_crossings.h).
#include "calc_objects/double_line_crossings.h"

#include "calc_objects/calc_support.h"
#include "calc_objects/segment_grid.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <algorithm>

namespace kelvo {

namespace {

constexpr double kAtEnd = 1e-9;
// How far (as a share of the line) past a joined end a crossing still counts. Two offsets moved
// into one corner point cross exactly at their ends; rounding can put that crossing a hair beyond
// them, and the corner piece would be lost.
constexpr double kPastJoinedEnd = 1e-9;

// The parameter lies off the line, and not a hair beyond an end that the cut leaves alone. (A
// parameter that is not a number, from a line with an end at infinity, is not off it.)
bool OffLine(double t, const Rdata& L) {
  if (t < 0) return !(L.sflg2 != 0 && t >= -kPastJoinedEnd);
  if (t > 1) return !(L.sflg10 != 0 && t <= 1 + kPastJoinedEnd);
  return false;
}
constexpr uint8_t kWithEndLines = 3;

struct RCutPoint {
  double x = 0, y = 0;
  double dist = 0;  // from the line's start
};

// Selection with exchange: the first of equal distances met is taken, and the exchange may
// reorder the others. Distinct distances have one order only, which a quicker sort finds;
// only lists holding equal distances are sorted the slow way, to keep the pairing of the
// points that tie.
void SortByDistance(std::vector<RCutPoint>& list, std::vector<RCutPoint>& quick) {
  quick = list;
  std::sort(quick.begin(), quick.end(), [](const RCutPoint& a, const RCutPoint& b) { return a.dist < b.dist; });
  const bool ties = std::adjacent_find(quick.begin(), quick.end(), [](const RCutPoint& a, const RCutPoint& b) {
                      return a.dist == b.dist;
                    }) != quick.end();
  if (!ties) {
    list.swap(quick);
    return;
  }
  for (size_t h = 0; h + 1 < list.size(); ++h) {
    size_t best = h;
    for (size_t k = h + 1; k < list.size(); ++k)
      if (list[best].dist > list[k].dist) best = k;
    std::swap(list[h], list[best]);
  }
}

Rdata Piece(const RCutPoint& a, const RCutPoint& b) { return calc_detail::BareLine(a.x, a.y, b.x, b.y); }

}  // namespace

void CutAtCrossings(std::vector<Rdata>& result, std::span<const Rdata> Lines, std::span<const Rdata> Extra,
                    uint8_t Mode, size_t together) {
  result.clear();
  const size_t n = Lines.size();
  // Each pair is tested once: swapping the lines swaps the two parameters exactly, so the point
  // on each line is the one its own test would give. A line's crossings come in the order of
  // the other line, rising.
  // Only the pairs whose boxes meet can cross; the grid gives each line's partners after it
  // rising, so the pairs come in the order of the scan over all of them. The crossings are kept
  // in the order found, then put in order by line keeping that order: one list, not one per line.
  struct Hit {
    uint32_t line;
    double x, y;
  };
  std::vector<Hit> found;
  const SegmentGrid grid(SegmentGrid::SegmentsOf(Lines), SegmentGrid::kMostPairs, together);
  std::vector<int32_t> partners;
  for (size_t a = 0; a < n; ++a) {
    const Rdata& A = Lines[a];
    for (const int32_t p : grid.MeetingAfter(a, partners)) {
      const size_t b = static_cast<size_t>(p);
      const Rdata& B = Lines[b];
      double t, u;
      if (!CrossingParameters(A.x1, A.y1, A.x2, A.y2, B.x1, B.y1, B.x2, B.y2, t, u)) continue;
      if (OffLine(t, A) || OffLine(u, B)) continue;
      found.push_back({static_cast<uint32_t>(a), A.x1 + (A.x2 - A.x1) * t, A.y1 + (A.y2 - A.y1) * t});
      found.push_back({static_cast<uint32_t>(b), B.x1 + (B.x2 - B.x1) * u, B.y1 + (B.y2 - B.y1) * u});
    }
  }
  std::vector<uint32_t> first(n + 1, 0);
  for (const Hit& h : found) ++first[h.line + 1];
  for (size_t j = 0; j < n; ++j) first[j + 1] += first[j];
  std::vector<Tpointdbl> crossings(found.size());
  {
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    for (const Hit& h : found) crossings[next[h.line]++] = {h.x, h.y};
  }
  found = {};
  // At most one piece for every two cut points: the records are written once, not moved.
  size_t pieces = Mode == kWithEndLines ? Extra.size() : 0;
  for (size_t j = 0; j < n; ++j) pieces += (first[j + 1] - first[j] + 2) / 2;
  result.reserve(pieces);
  std::vector<RCutPoint> list, scratch;
  for (size_t j = 0; j < n; ++j) {
    const Rdata& L = Lines[j];
    const bool cutAtStart = L.sflg2 == 0, cutAtEnd = L.sflg10 == 0;
    list.clear();
    // The other lines from the last down: this order decides the order of equal distances.
    for (uint32_t k = first[j + 1]; k-- > first[j];) {
      const Tpointdbl* p = &crossings[k];
      // A crossing on an end that is itself a cut point would count that point twice and shift
      // the pairing of every later point by one.
      const double fromStart = PointDistance(L.x1, L.y1, p->x, p->y);
      if (cutAtStart && fromStart <= kAtEnd) continue;
      if (cutAtEnd && PointDistance(L.x2, L.y2, p->x, p->y) <= kAtEnd) continue;
      list.push_back({p->x, p->y, fromStart});
    }
    if (cutAtStart) list.push_back({L.x1, L.y1, 0});
    if (cutAtEnd) list.push_back({L.x2, L.y2, PointDistance(L.x1, L.y1, L.x2, L.y2)});
    SortByDistance(list, scratch);
    for (size_t h = 0; h + 1 < list.size(); h += 2) result.push_back(Piece(list[h], list[h + 1]));
  }
  if (Mode == kWithEndLines) result.insert(result.end(), Extra.begin(), Extra.end());
}

}  // namespace kelvo
