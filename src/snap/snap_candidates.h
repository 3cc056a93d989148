// Gathering the snap candidates: the elements of the display set that come near the aperture
// square around the cursor, left in the store's candidate set M_SakugaData in display order.
#pragma once

#include "store/element_store.h"

#include <cstdint>

namespace kelvo {

// The aperture square with its corners ordered.
struct SnapWindow {
  double xmin, ymin, xmax, ymax;
  static SnapWindow Of(double left_x, double left_y, double Right_x, double Right_y);
};

// How Point_kei finds the elements that come near the square.
enum class SnapGather : uint8_t {
  // Through the element-box grid when the grid and the snap's summary of the records are current,
  // or once the walks since the records last changed have read as much as making them costs;
  // otherwise the walk.
  Choose,
  Walk,  // every entry of the display set, in four tasks of the shared pool
  Grid,  // through the grid, made first where it is not current, wherever it can answer
};

// Leaves in M_SakugaData the elements of the display set FSakugaData, of visible layers (state 1
// or 2), that come near the square, in display order; true when any did. The display set is read
// in four quarters, and the quarter an entry stands in chooses its arc test. The corners may come
// in any order; the callers pass the cursor +- 4 / bairitu. Whichever way (`how`) the elements are
// found, the list is the same; `byGrid`, when given, tells whether the grid found them.
bool Point_kei(Tdrawinp& store, double left_x, double left_y, double Right_x, double Right_y,
               double bairitu, SnapGather how = SnapGather::Choose, bool* byGrid = nullptr);

// The per-element tests of the gathering. `quarter` (1..4) chooses the circle and ellipse test:
// the radial corner test in quarter 2, the chord test with 10 chords in quarter 3, otherwise the
// distance test with 100 chords for ellipses.
bool SnapCandidateTakes(const Rdata& d, const SnapWindow& w, double left_y, double Right_y,
                        double bairitu, int quarter);

// A line against the square: box rejection, an end strictly inside, a line under 1 unit of extent
// across or along, or a perpendicular distance from the square's centre in (0, half diagonal].
bool LineNearWindow(double x1, double y1, double x2, double y2, const SnapWindow& w);
// Bounds included.
bool PointInWindow(double x, double y, const SnapWindow& w);

}  // namespace kelvo
