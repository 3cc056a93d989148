// Arc points at equal direction steps.
#include "calc_objects/curves/arc_steps.h"

#include <bit>
#include <cmath>

namespace kelvo {

namespace {

// The sweep of ArcToPointsByAngle: whether it is a whole turn from 0 and its step.
struct Sweep {
  // Of these two flags, whole is only reported to the caller, while fromZero changes which angles
  // are stepped.
  bool whole, fromZero;
  double step;
};

// An arc through 0 degrees gains a turn: start 350 and end 10 give |10 + 360 - 350| = 20, so n = 4
// steps by 5. The sweep is 0 only when end lies exactly 360 below start, as with 360 and 0. With n
// = 0 the step is 0, which avoids the division and leaves one point at start.
Sweep SweepOf(int32_t n, double start, double end) {
  const double sweep = end > start ? end - start : std::fabs(end + 360 - start);
  const bool fromZero = sweep == 0;
  return {std::fabs(end - start) < 0.1, fromZero, n == 0 ? 0.0 : fromZero ? 360.0 / n : sweep / n};
}

double AngleAt(const Sweep& s, double start, int32_t i) { return s.fromZero ? i * s.step : start + i * s.step; }

}  // namespace

bool ArcToPointsByAngle(std::span<Tpointdbl> points, int32_t n, double cx, double cy, double r, double flattening,
                        double start, double end, double tilt) {
  const Sweep s = SweepOf(n, start, end);
  // The sign test must come first, since a negative n cast to size_t would become huge or wrap to
  // 0.
  if (n < 0 || points.size() < static_cast<size_t>(n) + 1) return s.whole;
  const EllipseDirections figure(tilt, r, r * flattening, cx, cy);
  for (int32_t i = 0; i <= n; ++i) {
    Tpointdbl& p = points[static_cast<size_t>(i)];
    figure.Point(AngleAt(s, start, i), p.x, p.y);
  }
  return s.whole;
}

bool ArcTurns::Points(std::span<Tpointdbl> points, int32_t n, double cx, double cy, double r, double flattening,
                      double start, double end, double tilt) {
  const Sweep s = SweepOf(n, start, end);
  if (n < 0 || points.size() < static_cast<size_t>(n) + 1) return s.whole;
  const EllipseDirections figure(tilt, r, r * flattening, cx, cy);
  Key key;
  // Centre and radius stay out of the key, so circles that differ only in these reuse the
  // directions. When fromZero is set, AngleAt ignores start, so it is stored as 0 to let such
  // figures match.
  key.n = n, key.fromZero = s.fromZero, key.nearUnit = figure.nearUnit();
  key.start = s.fromZero ? 0 : std::bit_cast<uint64_t>(start);
  key.step = std::bit_cast<uint64_t>(s.step), key.tilt = std::bit_cast<uint64_t>(tilt);
  // A fresh key_ has n = -1, which cannot match here because n is at least 0, so the first call
  // fills turns_.
  if (!(key == key_)) {
    key_ = key;
    turns_.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) turns_[static_cast<size_t>(i)] = figure.TurnOf(AngleAt(s, start, i));
  }
  for (int32_t i = 0; i <= n; ++i) {
    Tpointdbl& p = points[static_cast<size_t>(i)];
    figure.Point(turns_[static_cast<size_t>(i)], p.x, p.y);
  }
  return s.whole;
}

}  // namespace kelvo
