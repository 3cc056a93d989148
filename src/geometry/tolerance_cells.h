// Cells 0.004 wide for finding values that agree within the 0.001 tolerance without comparing
// every pair: two such values lie in the same cell or in cells next to each other.
#pragma once

#include <cmath>
#include <cstdint>

namespace kelvo {

// The cell of a value. Two finite values whose difference, as the tolerance test computes it, is
// below 0.001 lie in the same cell or in neighbouring ones: below 2^43 the product carries the
// difference (under 0.25) with an error under 0.25, and from 2^43 up two doubles that close are
// the same double. The floor is monotone, so the clamp at the ends is too. A value that is not a
// number agrees with nothing and may lie in any cell.
inline int64_t ToleranceCell(double v) {
  const double c = std::floor(v * 250);
  constexpr double kEdge = 4611686018427387904.0;  // 2^62
  if (!(c == c)) return 0;
  return c >= kEdge ? int64_t(1) << 62 : c <= -kEdge ? -(int64_t(1) << 62) : int64_t(c);
}

// The neighbouring cells of v's that may hold a value within the tolerance of it: the one below
// (lo = -1) when v lies within reach of its cell's lower edge, the one above (hi = +1) likewise.
// Below 2^40 the products differ by under 0.2501 and each is off by at most 2^-13; from there on
// (and for what is not a number), both.
inline void ToleranceReach(double v, int64_t& lo, int64_t& hi) {
  const double p = v * 250;
  if (!(std::fabs(p) < 1099511627776.0)) {  // 2^40
    lo = -1, hi = 1;
    return;
  }
  const double f = p - std::floor(p), slack = 0.2501 + 1.0 / 1024;
  lo = f < slack ? -1 : 0;
  hi = f > 1 - slack ? 1 : 0;
}

}  // namespace kelvo
