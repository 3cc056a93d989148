// A circle, arc or ellipse as a polyline of points at equal steps of the direction angle seen
// from its centre, shared by the hatch boundary and the figure hatch.
#pragma once

#include "geometry/arc_ellipse.h"
#include "geometry/geometry_records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kelvo {

// Writes points[0..n] of the figure (centre cx, cy; radius r; second semi-axis r * flattening;
// tilt in degrees) traced counter-clockwise from `start` to `end`: the sweep is end - start when
// end > start, else |end + 360 - start| (equal angles: a whole turn); a sweep of exactly 0 is a
// whole turn from 0 degrees. Angles are not wrapped. True when |end - start| < 0.1 (the angles
// name a whole figure); the points follow the sweep all the same. Nothing is written when n is
// negative or the span holds fewer than n + 1 points.
bool ArcToPointsByAngle(std::span<Tpointdbl> points, int32_t n, double cx, double cy, double r, double flattening,
                        double start, double end, double tilt);

// The directions of the last figure stepped with it. Every whole circle of a drawing steps through
// the same directions, so a run of figures that share their steps, start and tilt works out the
// directions' sines and cosines once; the points are those worked out afresh.
class ArcTurns {
 public:
  // The same as ArcToPointsByAngle.
  bool Points(std::span<Tpointdbl> points, int32_t n, double cx, double cy, double r, double flattening,
              double start, double end, double tilt);

 private:
  struct Key {
    int32_t n = -1;
    bool fromZero = false, nearUnit = false;
    uint64_t start = 0, step = 0, tilt = 0;  // bit patterns
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key key_;
  std::vector<EllipseDirections::Turn> turns_;
};

}  // namespace kelvo
