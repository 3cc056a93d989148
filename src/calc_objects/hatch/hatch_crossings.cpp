// The crossing order and the edge walk shared by the hatch objects.
#include "calc_objects/hatch/hatch_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kelvo {

namespace {

bool SamePoint(const Tpointdbl& a, const Tpointdbl& b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y);
}

// One turn of the selection sort: the first least point of positions i.. goes to position i, by
// y when the list's first two points have equal x, by x otherwise.
void SelectInto(std::vector<Tpointdbl>& points, size_t i) {
  const bool byY = points[0].x == points[1].x;
  size_t best = i;
  for (size_t j = i + 1; j < points.size(); ++j) {
    const bool less = byY ? points[j].y < points[best].y : points[j].x < points[best].x;
    if (less) best = j;
  }
  std::swap(points[i], points[best]);
}

}  // namespace

void SortHatchCrossings(std::vector<Tpointdbl>& points) {
  // The first two turns may take their key from points they are about to move; from the third on
  // the first two points stay, and so does the key.
  const size_t n = points.size();
  size_t i = 0;
  for (; i < 2 && i + 1 < n; ++i) SelectInto(points, i);
  if (i + 1 >= n) return;
  // With every key a number and equal keys only on identical points (a doubled element gives its
  // crossings twice), the turns to come leave the rest in ascending key order, which a faster sort
  // gives as well; other ties need the turns' own order.
  const bool byY = points[0].x == points[1].x;
  const auto key = [byY](const Tpointdbl& p) { return byY ? p.y : p.x; };
  const auto rest = points.begin() + 2;
  if (n > 10 && std::none_of(rest, points.end(), [&](const Tpointdbl& p) { return std::isnan(key(p)); })) {
    thread_local std::vector<Tpointdbl> sorted;
    sorted.assign(rest, points.end());
    std::sort(sorted.begin(), sorted.end(), [&](const Tpointdbl& a, const Tpointdbl& b) { return key(a) < key(b); });
    const auto tie = std::adjacent_find(sorted.begin(), sorted.end(), [&](const Tpointdbl& a, const Tpointdbl& b) {
      return key(a) == key(b) && !SamePoint(a, b);
    });
    if (tie == sorted.end()) {
      std::copy(sorted.begin(), sorted.end(), rest);
      return;
    }
  }
  for (; i + 1 < n; ++i) SelectInto(points, i);
}

std::vector<TpointDblDbl> PickedBoundaryEdges(std::span<const RHachiData> vertices) {
  std::vector<TpointDblDbl> edges;
  for (size_t i = 0; i + 1 < vertices.size(); ++i) {
    if (vertices[i].tunagi) edges.push_back({vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y});
  }
  return edges;
}

}  // namespace kelvo
