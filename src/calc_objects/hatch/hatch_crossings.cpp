// The crossing order and the edge walk shared by the hatch objects.
#include "calc_objects/hatch/hatch_records.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo {

void SortHatchCrossings(std::vector<Tpointdbl>& points) {
  // With every x different the key never turns to y and the selection sort yields the points in
  // ascending x, which a faster sort gives as well; ties need the selection sort's own order.
  const bool comparable =
      std::none_of(points.begin(), points.end(), [](const Tpointdbl& p) { return std::isnan(p.x); });
  if (points.size() > 8 && comparable) {
    thread_local std::vector<Tpointdbl> sorted;
    sorted.assign(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), [](const Tpointdbl& a, const Tpointdbl& b) { return a.x < b.x; });
    const auto tie = std::adjacent_find(sorted.begin(), sorted.end(),
                                        [](const Tpointdbl& a, const Tpointdbl& b) { return a.x == b.x; });
    if (tie == sorted.end()) {
      points.swap(sorted);
      return;
    }
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const bool byY = points[0].x == points[1].x;
    size_t best = i;
    for (size_t j = i + 1; j < points.size(); ++j) {
      const bool less = byY ? points[j].y < points[best].y : points[j].x < points[best].x;
      if (less) best = j;
    }
    std::swap(points[i], points[best]);
  }
}

std::vector<TpointDblDbl> PickedBoundaryEdges(std::span<const RHachiData> vertices) {
  std::vector<TpointDblDbl> edges;
  for (size_t i = 0; i + 1 < vertices.size(); ++i) {
    if (vertices[i].tunagi) edges.push_back({vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y});
  }
  return edges;
}

}  // namespace kelvo
