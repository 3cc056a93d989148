// Records shared by the two hatch objects (the hatch lines and the figure hatch): a boundary
// vertex, the vertex and line arrays, the order in which crossings along one line are paired,
// the walk over a picked boundary's edges and the message for a refused pitch.
#pragma once

#include "calc_objects/calc_records.h"
#include "geometry/geometry_records.h"

#include <span>
#include <vector>

namespace kelvo {

// One vertex of a picked hatch boundary.
struct RHachiData {
  double x = 0, y = 0;
  bool tunagi = false;        // joined to the next vertex by an edge; false where a loop ends
  bool Entunagi = false;      // generated along a circle or arc
  double L = 0, total_L = 0;  // segment and running length (unused by hatching)
};

using RHHachiData = std::vector<RHachiData>;  // the vertices of a picked boundary
using RHSendata = std::vector<RSendata>;      // a list of segments

// The message of a pitch too small for the hatch.
inline constexpr char16_t kHatchPitchTooSmall[] = u"ピッチを上げて下さい。";
// Told when a range outline that does not close gave no hatch line.
inline constexpr char16_t kOutlineNotClosed[] = u"閉じた図形ではありません";

// Puts the crossings of one line with a boundary in the order their pairs are taken: a selection
// sort on x (of equal keys the one met first is chosen), except that a position is filled by y
// whenever the first two entries of the list have exactly the same x at that moment.
void SortHatchCrossings(std::vector<Tpointdbl>& points);

// The edges of a picked boundary: vertex i to vertex i + 1 wherever vertex i is joined.
std::vector<TpointDblDbl> PickedBoundaryEdges(std::span<const RHachiData> vertices);

}  // namespace kelvo
