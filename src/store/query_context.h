// The per-element tests shared by the window query and the range query, with everything that
// depends only on the query rectangle and the zoom computed once before the slices run.
#pragma once

#include "geometry/point_angle.h"
#include "store/element_boxes.h"
#include "store/element_record.h"
#include "store/range_tests.h"

#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KELVO_QUERY_WIDE 1  // a four-at-once path for processors with AVX2, chosen at run time
#endif

namespace kelvo {

// Whether the queries test four elements at once (only where the processor has AVX2).
bool QueryFourAtOnce();
// Turns the four-at-once path off (tests check the one-at-a-time path too) or back on where
// the processor has it.
void SetQueryFourAtOnce(bool on);

// One query's rectangle and zoom with the per-kind tests.
struct QueryContext {
  RangeBox box;
  double txlo, txhi, tylo, tyhi;  // the text test's rectangle
  double bairitu;  // the zoom

  // Per-query constants of the box verdicts: what the zoom filters decide for every element alike.
  bool oddBox;        // a NaN bound or zoom: every element takes its own test
  bool linesShown;    // bairitu >= 1.2: every line passes its length filter
  bool zoomPositive;  // bairitu > 0: the squared screen length decides clear cases
  uint8_t textRule;   // 0 every text passes its zoom filters, 1 none does, 2 its screen length decides, 3 own test
  bool pointsShown;   // bairitu >= 0.2
  double zoom2;       // bairitu squared
#if defined(__SSE2__)
  __m128d lo_[8], hi_[8];  // per kind the rectangle's low and high corner, x and y (texts: lowered)
  unsigned passFixed_ = 0, failFixed_ = 0;  // filter bits per kind that do not depend on the element
  // Per kind the rectangle's sides in floats against an ElementBox's sides: any lane below
  // besideF_ puts the box wholly beside the rectangle, every lane below insideF_ strictly inside;
  // a lane above meetF_ puts the box's side surely within reach of the rectangle's opposite side
  // (its xhi above the rectangle's xlo, its xlo below the rectangle's xhi, and so on), a float's
  // rounding of the box's side included.
  __m128 besideF_[8], insideF_[8], meetF_[8];
  static constexpr unsigned kKnownKinds = (1u << DrSen) | (1u << DrMozi) | (1u << Dren) | (1u << DrTen);
  // Per kind: all bits set where the kind has one position (arcs, points), or a reach (arcs).
  static inline const __m128d kOnePosition[8] = {
      _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_castsi128_pd(_mm_set1_epi32(-1)),
      _mm_castsi128_pd(_mm_set1_epi32(-1)), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
  static inline const __m128d kReach[8] = {
      _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_castsi128_pd(_mm_set1_epi32(-1)),
      _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
#endif

  QueryContext(double left_x, double left_y, double Right_x, double Right_y, double zoom)
      : box(RangeBox::Of(left_x, left_y, Right_x, Right_y)), bairitu(zoom) {
    txlo = box.xlo, txhi = box.xhi;
    const double lowered = left_y - 0.1 * zoom;
    tylo = lowered <= Right_y ? lowered : Right_y;
    tyhi = lowered <= Right_y ? Right_y : lowered;
    auto nan = [](double v) { return v != v; };
    oddBox = nan(box.xlo) || nan(box.xhi) || nan(box.ylo) || nan(box.yhi) || nan(tylo) || nan(tyhi) ||
             nan(box.diag) || nan(zoom);
    linesShown = zoom >= 1.2;
    zoomPositive = zoom > 0;
    textRule = !(zoom <= 90) ? 1 : zoom >= 0.4 ? 0 : zoom > 0 ? 2 : 3;
    pointsShown = zoom >= 0.2;
    zoom2 = zoom * zoom;
#if defined(__SSE2__)
    for (int k = 0; k < 8; ++k) {
      const double ylo = k == DrMozi ? tylo : box.ylo, yhi = k == DrMozi ? tyhi : box.yhi;
      lo_[k] = _mm_set_pd(ylo, box.xlo);
      hi_[k] = _mm_set_pd(yhi, box.xhi);
      // Lanes: xhi, yhi, -xlo, -ylo of the box (ElementBox::side) against the sides below.
      besideF_[k] = _mm_setr_ps(FloatDown(box.xlo), FloatDown(ylo), -FloatUp(box.xhi), -FloatUp(yhi));
      insideF_[k] = _mm_setr_ps(FloatDown(box.xhi), FloatDown(yhi), -FloatUp(box.xlo), -FloatUp(ylo));
      meetF_[k] = _mm_setr_ps(FloatUp(box.xlo), FloatUp(ylo), -FloatDown(box.xhi), -FloatDown(yhi));
    }
    // Lines: all pass from 1.2 on, otherwise by length; texts by the rule; arcs by radius;
    // points from 0.2; other kinds never.
    passFixed_ = (linesShown ? 1u << DrSen : 0u) | (textRule == 0 ? 1u << DrMozi : 0u) |
                 (pointsShown ? 1u << DrTen : 0u);
    failFixed_ = ~kKnownKinds | (textRule == 1 ? 1u << DrMozi : 0u) | (pointsShown ? 0u : 1u << DrTen);
#endif
  }

  bool TextMeets(const Rdata& d) const {
    if (d.mx1 < txlo && d.mx2 < txlo) return false;
    if (d.mx1 > txhi && d.mx2 > txhi) return false;
    if (d.my1 < tylo && d.my2 < tylo) return false;
    if (d.my1 > tyhi && d.my2 > tyhi) return false;
    return true;
  }

  bool PointIn(const Rdata& d) const {
    return box.xlo <= d.tx1 && d.tx1 <= box.xhi && box.ylo <= d.ty1 && d.ty1 <= box.yhi;
  }

  bool ArcMeets(const Rdata& d) const {
    return ArcMeetsRange(d.ex1, d.ey1, d.r, d.henpei, d.katamuki, d.kaisikaku, d.syurokaku, box);
  }

  bool LineMeets(const Rdata& d) const { return SegmentMeetsRange(d.x1, d.y1, d.x2, d.y2, box); }

  // A quick rejection shared by the four kinds the range query takes, without branching on the kind
  // (most elements lie outside a range, and the kind of the next element is hard to predict):
  // false only where the element's own test rejects it for lying wholly beside the rectangle
  // (lines and texts: both ends beyond one side; points: beyond a side; arcs: the bounding box
  // of the whole curve). Lines and texts keep their two ends, and points and arcs their
  // position, at the same offsets, so one set of loads serves all kinds. Any comparison with a
  // NaN is false, so such an element is passed on to its own test.
  bool BoxMayMeet(const Rdata& d) const {
    const bool arc = d.ztyp == Dren;
    const bool single = arc || d.ztyp == DrTen;
    const bool text = d.ztyp == DrMozi;
    const double v0 = d.x1, v1 = d.y1, v2 = d.x2, v3 = d.y2;  // x1, y1, x2, y2 / centre, -, r
    const double k = d.henpei > 1 ? d.henpei : 1;
    const double rk = arc ? v3 * k : 0;
    const double ex = single ? v0 : v2, ey = single ? v1 : v3;
    // For arcs the low-side tests use centre + r*k and the high-side tests centre - r*k.
    const double lx1 = v0 + rk, lx2 = ex + rk, hx1 = v0 - rk, hx2 = ex - rk;
    const double ly1 = v1 + rk, ly2 = ey + rk, hy1 = v1 - rk, hy2 = ey - rk;
    const double ylo = text ? tylo : box.ylo, yhi = text ? tyhi : box.yhi;
    const bool beside = ((lx1 < box.xlo) & (lx2 < box.xlo)) | ((hx1 > box.xhi) & (hx2 > box.xhi)) |
                        ((ly1 < ylo) & (ly2 < ylo)) | ((hy1 > yhi) & (hy2 > yhi));
    return !beside;
  }

  // What WindowTakes (Filters) or RangeTakes returns for an element, decided without branching
  // on its kind where cheap, conclusive steps settle it: kDrop, kTake, or kExact where the
  // element's own test must decide (elements across a side of the rectangle, lengths within a
  // hair of a filter's bound, NaNs). Every kind keeps its first position (a line's or text's
  // first end, an arc's centre, a point) at the same offset, and lines and texts their second
  // end after it, so one set of loads serves all kinds; x and y are compared as a pair. The box
  // of an element (both ends; an arc's centre +- r * max(flattening, 1); a point) is tested
  // against the rectangle of its kind (texts: the lowered one): wholly beside a side, each
  // kind's own test rejects it; strictly inside, each kind's own test takes it (a line's end is
  // inside, a text's box meets, an arc's width lies between the sides, a point is in). A line
  // whose one end is strictly inside and a text whose box meets are taken across a side too, so
  // that the elements left to their own tests (each a read of a record the scan does not
  // otherwise touch) are the arcs across a side and the lines across a corner. The zoom filters
  // come as one pass bit and one fail bit per kind, and the element's kind picks its bits.
  enum Verdict : uint8_t { kDrop = 0, kTake = 1, kExact = 2 };

#if defined(__SSE2__)
  // The verdict of an element of kind `row` from its box's place (wholly beside the rectangle,
  // taken by its kind's geometry: InsideFor) and its kind's zoom filters: a line's or text's squared screen length,
  // an arc's radius, a line's tag. Without the filters every known kind passes.
  unsigned Settle(unsigned row, unsigned beside, unsigned inside, double screen2, double r, unsigned tagged) const {
    unsigned pass = passFixed_, fail = failFixed_;  // bit n: kind n
    if (!linesShown) {  // the same for every element of a query
      pass |= (tagged | (zoomPositive & (screen2 > 0.64 * (1 + 1e-9)))) << DrSen;
      fail |= (!tagged & zoomPositive & (screen2 < 0.64 * (1 - 1e-9))) << DrSen;
    }
    if (textRule == 2) {
      pass |= unsigned{screen2 > 0.16 * (1 + 1e-9)} << DrMozi;
      fail |= unsigned{screen2 < 0.16 * (1 - 1e-9)} << DrMozi;
    }
    const unsigned shown = r * bairitu >= 0.4;
    pass |= shown << Dren;
    fail |= (shown ^ 1u) << Dren;
    return Combine(row, beside, inside, pass, fail);
  }
  unsigned Settle(unsigned row, unsigned beside, unsigned inside) const {
    return Combine(row, beside, inside, kKnownKinds, ~kKnownKinds);
  }
  unsigned Combine(unsigned row, unsigned beside, unsigned inside, unsigned pass, unsigned fail) const {
    const unsigned open = ((beside | (fail >> row)) & 1) ^ 1u;
    const unsigned take = open & inside & (pass >> row);
    return oddBox ? unsigned{kExact} : take | ((open & ~take) << 1);
  }
#endif
  template <bool Filters>
  unsigned QuickVerdict(const Rdata& d) const {
#if defined(__SSE2__)
    const unsigned kind = d.ztyp;
    const unsigned row = kind < 8 ? kind : 7;  // kinds above 7 are dropped as kind 7 is
    const __m128d p1 = _mm_loadu_pd(&d.x1);  // first end, centre or position
    const __m128d q = _mm_loadu_pd(&d.x2);   // second end; for arcs (-, r)
    const double r = d.r;
    const __m128d single = kOnePosition[row];
    const __m128d p2 = _mm_or_pd(_mm_and_pd(single, p1), _mm_andnot_pd(single, q));
    // max(flattening, 1), and 1 when the flattening is NaN, as the arc test takes it.
    const double k = _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(d.henpei), _mm_set_sd(1.0)));
    const __m128d rk = _mm_and_pd(kReach[row], _mm_set1_pd(r * k));
    const __m128d wlo = lo_[row], whi = hi_[row];
    const __m128d p1lo = _mm_sub_pd(p1, rk), p1hi = _mm_add_pd(p1, rk);
    const __m128d p2lo = _mm_sub_pd(p2, rk), p2hi = _mm_add_pd(p2, rk);
    const __m128d below = _mm_and_pd(_mm_cmplt_pd(p1hi, wlo), _mm_cmplt_pd(p2hi, wlo));
    const __m128d above = _mm_and_pd(_mm_cmpgt_pd(p1lo, whi), _mm_cmpgt_pd(p2lo, whi));
    const unsigned beside = _mm_movemask_pd(_mm_or_pd(below, above)) != 0;
    const unsigned in1 = _mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(wlo, p1lo), _mm_cmplt_pd(p1hi, whi))) == 3;
    const unsigned in2 = _mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(wlo, p2lo), _mm_cmplt_pd(p2hi, whi))) == 3;
    // Lines: an end strictly inside; texts: a box that meets; the others: the whole box inside.
    const unsigned inside = row == DrSen ? in1 | in2 : row == DrMozi ? beside ^ 1u : in1 & in2;
    if constexpr (Filters) {
      const __m128d delta = _mm_sub_pd(q, p1);
      const __m128d sq = _mm_mul_pd(delta, delta);
      const double screen2 = _mm_cvtsd_f64(_mm_add_sd(sq, _mm_unpackhi_pd(sq, sq))) * zoom2;
      return Settle(row, beside, inside, screen2, r, d.sflg2 >= 64);
    }
    return Settle(row, beside, inside);
#else
    (void)d;
    return kExact;
#endif
  }

  // QuickVerdict from an element's ElementBox: the same steps on the box in floats rounded
  // outward, so that every kDrop or kTake is the one QuickVerdict gives; a box within a float's
  // rounding of a side (and a NaN) gives kExact, for the element's own test.
#if defined(__SSE2__)
  // Whether a box's place settles that its kind's own test takes it, from the box's lanes (xhi,
  // yhi, xlo, ylo: bits 0..3) strictly inside the rectangle (`in`) and surely within reach of the
  // rectangle's opposite side (`meet`). Lines: an end strictly inside, that is both y lanes
  // inside and in x the low or the high end inside (the end there lies between both x sides), or
  // the same with x and y swapped; texts: every lane within reach (the box meets the rectangle);
  // the others: every lane inside.
  static unsigned InsideFor(unsigned row, unsigned in, unsigned meet) {
    const unsigned both = in & meet;
    const unsigned lineIn = (((in & 10u) == 10u) & ((both & 5u) != 0)) | (((in & 5u) == 5u) & ((both & 10u) != 0));
    return row == DrSen ? lineIn : row == DrMozi ? unsigned{meet == 15} : unsigned{in == 15};
  }
#endif

  template <bool Filters>
  unsigned BoxVerdict(const ElementBox& e) const {
#if defined(__SSE2__)
    const unsigned row = e.row;
    const __m128 sides = _mm_load_ps(e.side);
    const unsigned beside = _mm_movemask_ps(_mm_cmplt_ps(sides, besideF_[row])) != 0;
    const unsigned inside = InsideFor(row, static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(sides, insideF_[row]))),
                                      static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(sides, meetF_[row]))));
    if constexpr (Filters) return Settle(row, beside, inside, e.size * zoom2, e.size, e.tagged);
    return Settle(row, beside, inside);
#else
    (void)e;
    return kExact;
#endif
  }

#if defined(KELVO_QUERY_WIDE)
  // Helpers of BoxVerdict4 (lambdas would not take the function's instruction set).
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256d lanes(__m256i bits, unsigned kinds) {
    // all bits set in the lanes whose kind (bits: 1 << kind) is in `kinds`
    const __m256i m = _mm256_and_si256(bits, _mm256_set1_epi64x(kinds));
    return _mm256_castsi256_pd(_mm256_cmpeq_epi64(m, bits));
  }
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256d lt(__m256d a, __m256d b) {
    return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
  }
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256d gt(__m256d a, __m256d b) {
    return _mm256_cmp_pd(a, b, _CMP_GT_OQ);
  }
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256d both(__m256d a, __m256d b) {
    return _mm256_and_pd(a, b);
  }
  [[gnu::target("avx2"), gnu::always_inline]] static inline __m256d either(__m256d a, __m256d b) {
    return _mm256_or_pd(a, b);
  }

  // The per-kind limits `limits` (besideF_, insideF_, meetF_) of four boxes as columns against
  // their xhi, yhi, -xlo and -ylo: only texts (lanes in `textF`) have a rectangle of their own
  // (the lowered one); every other kind has the query's.
  struct SideLimits4 {
    __m128 xhi, yhi, nxlo, nylo;
  };
  [[gnu::target("avx2"), gnu::always_inline]] static inline SideLimits4 Limits4(const __m128* limits, __m128 textF) {
    const __m128 own = limits[DrSen], text = limits[DrMozi];
    return {_mm_shuffle_ps(own, own, 0x00),
            _mm_blendv_ps(_mm_shuffle_ps(own, own, 0x55), _mm_shuffle_ps(text, text, 0x55), textF),
            _mm_shuffle_ps(own, own, 0xaa),
            _mm_blendv_ps(_mm_shuffle_ps(own, own, 0xff), _mm_shuffle_ps(text, text, 0xff), textF)};
  }

  // The first 32 bytes after the header of four records as columns (x1, y1, x2, y2: a line's or
  // text's ends; an arc's centre, height and radius; a point's position), with 1 << kind per
  // lane (kinds above 7 as 7).
  struct Columns4 {
    __m256d x1, y1, x2, y2;
    __m256i bits;
  };
  [[gnu::target("avx2"), gnu::always_inline]] static inline Columns4 Load4(const Rdata* a, const Rdata* b,
                                                                           const Rdata* c, const Rdata* e) {
    const __m256d r0 = _mm256_loadu_pd(&a->x1), r1 = _mm256_loadu_pd(&b->x1);
    const __m256d r2 = _mm256_loadu_pd(&c->x1), r3 = _mm256_loadu_pd(&e->x1);
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
    const unsigned packed = a->ztyp | b->ztyp << 8 | c->ztyp << 16 | unsigned{e->ztyp} << 24;
    const __m128i rows = _mm_min_epu32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(packed))),
                                       _mm_set1_epi32(7));
    return {_mm256_permute2f128_pd(t0, t2, 0x20), _mm256_permute2f128_pd(t1, t3, 0x20),
            _mm256_permute2f128_pd(t0, t2, 0x31), _mm256_permute2f128_pd(t1, t3, 0x31),
            _mm256_sllv_epi64(_mm256_set1_epi64x(1), _mm256_cvtepu32_epi64(rows))};
  }

  // BoxVerdict for the four boxes e[0..3], bit j of each mask for e[j]: `take` where it returns
  // kTake, `exact` where kExact. The same comparisons and operations on each lane, so every
  // lane's verdict is the one-at-a-time verdict of its box.
  struct Verdicts4 {
    unsigned take, exact;
  };
  template <bool Filters>
  [[gnu::target("avx2")]] Verdicts4 BoxVerdict4(const ElementBox* e) const {
    if (oddBox) return {0, 15};
    __m128 xhi = _mm_load_ps(e[0].side), yhi = _mm_load_ps(e[1].side);
    __m128 nxlo = _mm_load_ps(e[2].side), nylo = _mm_load_ps(e[3].side);
    _MM_TRANSPOSE4_PS(xhi, yhi, nxlo, nylo);  // columns: xhi, yhi, -xlo, -ylo of the four boxes
    const unsigned packed = e[0].row | e[1].row << 8 | e[2].row << 16 | unsigned{e[3].row} << 24;
    const __m128i rows = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(packed)));
    const __m256i bits = _mm256_sllv_epi64(_mm256_set1_epi64x(1), _mm256_cvtepu32_epi64(rows));
    const __m128 textF = _mm_castsi128_ps(_mm_cmpeq_epi32(rows, _mm_set1_epi32(DrMozi)));
    const SideLimits4 bs = Limits4(besideF_, textF), is = Limits4(insideF_, textF), ms = Limits4(meetF_, textF);
    const __m128 b0 = _mm_cmplt_ps(xhi, bs.xhi), b1 = _mm_cmplt_ps(yhi, bs.yhi);
    const __m128 b2 = _mm_cmplt_ps(nxlo, bs.nxlo), b3 = _mm_cmplt_ps(nylo, bs.nylo);
    const __m128 i0 = _mm_cmplt_ps(xhi, is.xhi), i1 = _mm_cmplt_ps(yhi, is.yhi);
    const __m128 i2 = _mm_cmplt_ps(nxlo, is.nxlo), i3 = _mm_cmplt_ps(nylo, is.nylo);
    const __m128 m0 = _mm_cmpgt_ps(xhi, ms.xhi), m1 = _mm_cmpgt_ps(yhi, ms.yhi);
    const __m128 m2 = _mm_cmpgt_ps(nxlo, ms.nxlo), m3 = _mm_cmpgt_ps(nylo, ms.nylo);
    const unsigned beside = static_cast<unsigned>(_mm_movemask_ps(_mm_or_ps(_mm_or_ps(b0, b1), _mm_or_ps(b2, b3))));
    // InsideFor lane by lane.
    const __m128 allIn = _mm_and_ps(_mm_and_ps(i0, i1), _mm_and_ps(i2, i3));
    const __m128 textIn = _mm_and_ps(_mm_and_ps(m0, m1), _mm_and_ps(m2, m3));
    const __m128 lineIn = _mm_or_ps(
        _mm_and_ps(_mm_and_ps(i1, i3), _mm_or_ps(_mm_and_ps(i0, m0), _mm_and_ps(i2, m2))),
        _mm_and_ps(_mm_and_ps(i0, i2), _mm_or_ps(_mm_and_ps(i1, m1), _mm_and_ps(i3, m3))));
    const __m128 lineF = _mm_castsi128_ps(_mm_cmpeq_epi32(rows, _mm_set1_epi32(DrSen)));
    const unsigned inside = static_cast<unsigned>(
        _mm_movemask_ps(_mm_blendv_ps(_mm_blendv_ps(allIn, lineIn, lineF), textIn, textF)));
    unsigned pass, fail;
    if constexpr (Filters) {
      const __m256d size = _mm256_set_pd(e[3].size, e[2].size, e[1].size, e[0].size);
      const __m256d screen2 = _mm256_mul_pd(size, _mm256_set1_pd(zoom2));
      const __m256d text = lanes(bits, 1u << DrMozi), arc = lanes(bits, 1u << Dren);
      __m256d p = lanes(bits, passFixed_), f = lanes(bits, failFixed_);
      if (!linesShown) {
        const __m256d line = lanes(bits, 1u << DrSen);
        const __m256d tagged = _mm256_castsi256_pd(_mm256_cmpgt_epi64(
            _mm256_set_epi64x(e[3].tagged, e[2].tagged, e[1].tagged, e[0].tagged), _mm256_setzero_si256()));
        const __m256d positive = _mm256_castsi256_pd(_mm256_set1_epi64x(zoomPositive ? -1 : 0));
        const __m256d longer = both(positive, gt(screen2, _mm256_set1_pd(0.64 * (1 + 1e-9))));
        const __m256d shorter = both(positive, lt(screen2, _mm256_set1_pd(0.64 * (1 - 1e-9))));
        p = either(p, both(line, either(tagged, longer)));
        f = either(f, both(line, _mm256_andnot_pd(tagged, shorter)));
      }
      if (textRule == 2) {
        p = either(p, both(text, gt(screen2, _mm256_set1_pd(0.16 * (1 + 1e-9)))));
        f = either(f, both(text, lt(screen2, _mm256_set1_pd(0.16 * (1 - 1e-9)))));
      }
      const __m256d shown = _mm256_cmp_pd(_mm256_mul_pd(size, _mm256_set1_pd(bairitu)), _mm256_set1_pd(0.4), _CMP_GE_OQ);
      p = either(p, both(arc, shown));
      f = either(f, _mm256_andnot_pd(shown, arc));
      pass = static_cast<unsigned>(_mm256_movemask_pd(p)), fail = static_cast<unsigned>(_mm256_movemask_pd(f));
    } else {
      pass = static_cast<unsigned>(_mm256_movemask_pd(lanes(bits, kKnownKinds)));
      fail = static_cast<unsigned>(_mm256_movemask_pd(lanes(bits, ~kKnownKinds)));
    }
    const unsigned open = (beside | fail) ^ 15u;
    const unsigned take = open & inside & pass;
    return {take, open & ~take};
  }
#endif

  // Line visibility: the screen length PointDistance * bairitu exceeds 0.8. The squared length
  // decides every case clearly away from the bound without a square root; the few within a
  // relative 1e-9 of it take the exact form.
  bool LongEnough(const Rdata& d) const {
    const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
    const double screen2 = (dx * dx + dy * dy) * (bairitu * bairitu);
    if (bairitu > 0) {
      if (screen2 > 0.64 * (1 + 1e-9)) return true;
      if (screen2 < 0.64 * (1 - 1e-9)) return false;
    }
    return PointDistance(d.x1, d.y1, d.x2, d.y2) * bairitu > 0.8;
  }

  // The window query's test with its visibility filters (layer state checked by the caller).
  bool WindowTakes(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen:
        if (!(bairitu >= 1.2 || d.sflg2 >= 64 || LongEnough(d))) return false;
        return LineMeets(d);
      case DrMozi:
        if (!(bairitu <= 90)) return false;
        if (bairitu < 0.4 && PointDistance(d.mx1, d.my1, d.mx2, d.my2) * bairitu <= 0.4) return false;
        return TextMeets(d);
      case Dren:
        return d.r * bairitu >= 0.4 && ArcMeets(d);
      case DrTen:
        return bairitu >= 0.2 && PointIn(d);
      default:
        return false;
    }
  }

  // The range query's test: the same geometry without the visibility filters.
  bool RangeTakes(const Rdata& d) const {
    switch (d.ztyp) {
      case DrSen: return LineMeets(d);
      case DrMozi: return TextMeets(d);
      case Dren: return ArcMeets(d);
      case DrTen: return PointIn(d);
      default: return false;
    }
  }
};

// The layer state of an element from a snapshot; 0 (hidden) for a group or layer outside the
// tables, so that such a record is never read past the table's end nor taken.
inline uint8_t LayerStateOf(const uint8_t* states, const Rdata& d) {
  return (d.glp | d.lay) < 16 ? states[d.glp * 16 + d.lay] : 0;
}

#if defined(KELVO_QUERY_WIDE)
// Runs one(i, take, exact) for the elements from `i` on, four at a time, as long as four are
// left before `last`, and returns where the one-at-a-time loop is to go on. A chunk's verdicts
// come first, fetching ahead the records of the elements left to their own tests (the boxes
// spare reading the others, so those records are not in the cache), then the chunk's elements
// in order. The boxes themselves are fetched kBoxesAhead ahead of the verdicts: the processor's
// own fetching ahead falls behind a scan that spends a few dozen instructions on every two cache
// lines, and the scan then waits on memory for most of its time.
template <bool Filters, class One>
[[gnu::target("avx2")]] inline int32_t BoxChunks(const QueryContext& ctx, const ElementBox* boxes, const Rdata* data,
                                                 int32_t i, int32_t last, One&& one) {
  constexpr int32_t kGroups = 64;
  constexpr int32_t kBoxesAhead = 256;  // 8 KB
  QueryContext::Verdicts4 verdicts[kGroups];
  while (i + 3 <= last) {
    const int32_t groups = (last - i + 1) / 4 < kGroups ? (last - i + 1) / 4 : kGroups;
    for (int32_t g = 0; g < groups; ++g) {
      const int32_t ahead = i + 4 * g + kBoxesAhead;
      if (ahead <= last) {
        __builtin_prefetch(boxes + ahead);
        __builtin_prefetch(boxes + ahead + 2);
      }
      verdicts[g] = ctx.BoxVerdict4<Filters>(boxes + i + 4 * g);
      for (unsigned m = verdicts[g].exact; m != 0; m &= m - 1) {
        const char* record = reinterpret_cast<const char*>(data + i + 4 * g + __builtin_ctz(m));
        __builtin_prefetch(record);
        __builtin_prefetch(record + sizeof(Rdata) - 1);
      }
    }
    for (int32_t g = 0; g < groups; ++g, i += 4) {
      const QueryContext::Verdicts4 v = verdicts[g];
      for (int j = 0; j < 4; ++j) one(i + j, (v.take >> j) & 1, (v.exact >> j) & 1);
    }
  }
  return i;
}
#endif

// The layer states of a snapshot with one more entry, 0 (hidden), at ElementBox::layer 256 for
// records outside the tables.
class LayerStates {
 public:
  explicit LayerStates(const std::array<uint8_t, 256>& states) {
    for (size_t i = 0; i < states.size(); ++i) states_[i] = states[i];
    states_[256] = 0;
  }
  const uint8_t* data() const { return states_; }

 private:
  uint8_t states_[257];
};

// The box spanned by a text's base line against the rectangle whose lower edge is moved down by
// 0.1 * bairitu from left_y (touching counts).
inline bool TextMeetsRange(const Rdata& d, double left_x, double left_y, double Right_x, double Right_y, double bairitu) {
  return QueryContext(left_x, left_y, Right_x, Right_y, bairitu).TextMeets(d);
}

}  // namespace kelvo
