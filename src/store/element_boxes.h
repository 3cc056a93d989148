// ElementBox: the few values of an element record that the queries' quick verdicts read, kept in
// a compact list beside the records so that a scan reads 32 bytes per element instead of 104.
#pragma once

#include "store/element_record.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvo {

// An element's box in floats rounded outward, so that a float comparison that settles a case
// settles it for the box in doubles too. The box is the one the window and range queries' quick
// verdicts test: a line's or text's two ends, a point's position, an arc's centre widened by
// r * max(flattening, 1) (a negative one is left to the element's own test), each end computed in doubles exactly as the verdict computes it. A NaN
// anywhere makes the sides NaN, which no comparison settles.
struct alignas(16) ElementBox {
  // xhi, yhi rounded up; -xlo, -ylo with xlo, ylo rounded down.
  float side[4];
  // The value the zoom filters read: a line's or text's squared length (in the same operations
  // as the verdict's), an arc's radius; 0 for other kinds.
  double size;
  uint16_t layer;  // group * 16 + layer, 256 for a record outside the tables
  uint8_t row;     // the kind, kinds above 7 as 7
  uint8_t tagged;  // 1 when the line tag word is 64 or more
  uint32_t letters;  // a text's style and letters (store/text_letters.h); 0 for other kinds

  // Whether the box lies beside the rectangle [xlo, xhi] x [ylo, yhi] on some side. Without a
  // branch: the kinds and places of a drawing's elements follow no order. A NaN side settles
  // nothing (false).
  bool Beside(float xlo, float ylo, float xhi, float yhi) const {
    return (side[0] < xlo) | (side[1] < ylo) | (-side[2] > xhi) | (-side[3] > yhi);
  }
};
static_assert(sizeof(ElementBox) == 32);

// The float nearest below / above v (v itself when it is a float; NaN stays NaN). Without a
// branch: whether the conversion rounded the wrong way is as likely as not for the ends of a
// drawing's elements, and a mispredicted branch per side cost more than the rest of the box.
// One unit on the bits is std::nextafter's step: the float a conversion lands on is never the
// zero of the other sign from v, the one case where the bits would step the wrong way.
inline float FloatOut(double v, bool up) {
  const float f = static_cast<float>(v);
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  const auto wrongWay = static_cast<uint32_t>(up ? static_cast<double>(f) < v : static_cast<double>(f) > v);
  // Away from zero the magnitude grows by one unit, towards it it shrinks by one.
  const uint32_t grows = (bits >> 31 == 0) == up;
  bits += grows ? wrongWay : 0u - wrongWay;
  float out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}
inline float FloatDown(double v) { return FloatOut(v, false); }
inline float FloatUp(double v) { return FloatOut(v, true); }

// The summary of one record.
inline ElementBox BoxOf(const Rdata& d) {
  ElementBox b{};
  const unsigned row = d.ztyp < 8 ? d.ztyp : 7;
  b.row = static_cast<uint8_t>(row);
  b.layer = static_cast<uint16_t>((d.glp | d.lay) < 16 ? d.glp * 16 + d.lay : 256);
  b.tagged = d.sflg2 >= 64;
  const bool arc = row == Dren, single = arc || row == DrTen;
  const double x1 = d.x1, y1 = d.y1;
  const double x2 = single ? x1 : d.x2, y2 = single ? y1 : d.y2;
#if defined(__SSE2__)
  // max(flattening, 1), and 1 when the flattening is NaN, as the verdict takes it.
  const double k = _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(d.henpei), _mm_set_sd(1.0)));
  const __m128d delta = _mm_sub_pd(_mm_loadu_pd(&d.x2), _mm_loadu_pd(&d.x1));
  const __m128d sq = _mm_mul_pd(delta, delta);
  const double length2 = _mm_cvtsd_f64(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq)));
#else
  const double k = d.henpei > 1 ? d.henpei : 1;
  const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
  const double length2 = dx * dx + dy * dy;
#endif
  const double rk = arc ? d.r * k : 0;
  b.size = arc ? d.r : row == DrSen || row == DrMozi ? length2 : 0;
  const double x1lo = x1 - rk, x1hi = x1 + rk, x2lo = x2 - rk, x2hi = x2 + rk;
  const double y1lo = y1 - rk, y1hi = y1 + rk, y2lo = y2 - rk, y2hi = y2 + rk;
  auto isnan = [](double v) { return v != v; };
  // A negative reach (an arc of negative radius) turns the box inside out, where the verdict's
  // comparisons of the ends no longer follow from the box's: such a record takes its own test.
  const bool odd = !(rk >= 0) || isnan(x1lo) || isnan(x1hi) || isnan(x2lo) || isnan(x2hi) || isnan(y1lo) || isnan(y1hi) ||
                   isnan(y2lo) || isnan(y2hi);
  if (odd) {
    b.side[0] = b.side[1] = b.side[2] = b.side[3] = NAN;
    return b;
  }
  b.side[0] = FloatUp(x1hi > x2hi ? x1hi : x2hi);
  b.side[1] = FloatUp(y1hi > y2hi ? y1hi : y2hi);
  b.side[2] = -FloatDown(x1lo < x2lo ? x1lo : x2lo);
  b.side[3] = -FloatDown(y1lo < y2lo ? y1lo : y2lo);
  return b;
}

// Whether BoxOf gives `a` and `b` the same box: every field it reads (kind, group, layer, tag word,
// the two ends, whose second end's y is an arc's radius, and the flattening) the same, bit for bit.
inline bool SameBoxOf(const Rdata& a, const Rdata& b) {
  static_assert(offsetof(Rdata, y2) == offsetof(Rdata, x1) + 3 * sizeof(double) && offsetof(Rdata, r) == offsetof(Rdata, y2));
  return a.ztyp == b.ztyp && a.glp == b.glp && a.lay == b.lay && a.sflg2 == b.sflg2 &&
         std::memcmp(&a.x1, &b.x1, 4 * sizeof(double)) == 0 && std::memcmp(&a.henpei, &b.henpei, sizeof(double)) == 0;
}

}  // namespace kelvo
