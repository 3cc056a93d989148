// The crossing order and the edge walk shared by the hatch objects.
#include "calc_objects/hatch_records.h"

#include <utility>

namespace kelvo {

// Selection sort: pass i swaps the smallest remaining point into place i. Writing the bound as i +
// 1 < size keeps lists of zero or one point out of the loop, so points[1] is read only when it
// exists.
void SortHatchCrossings(std::vector<Tpointdbl>& points) {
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
    // The flag of vertex i stands for the edge to vertex i + 1, so the last vertex's flag is not
    // read and no closing edge is made.
    if (vertices[i].tunagi) edges.push_back({vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y});
  }
  return edges;
}

}  // namespace kelvo
