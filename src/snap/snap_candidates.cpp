// The snap candidate scan over the display set, split into four tasks joined in display order.
#include "snap/snap_candidates.h"

#include "geometry/point_angle.h"
#include "platform/tasks.h"
#include "store/box_grid.h"
#include "store/element_boxes.h"
#include "store/query_context.h"
#include "snap/snap_arc_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvo {
namespace {

inline bool StrictlyInside(double x, double y, const SnapWindow& w) {
  return w.xmin < x && x < w.xmax && w.ymin < y && y < w.ymax;
}

bool TextNearWindow(const Rdata& d, const SnapWindow& w, double left_y, double Right_y, double bai) {
  if (bai > 90) return false;
  const double lowered = left_y - 0.1 * bai;
  const double tymin = std::min(lowered, Right_y), tymax = std::max(lowered, Right_y);
  // The four corners below lie within 3 * |bai| of the base line's ends. A base line farther than
  // that (with a margin for rounding) beyond a side is rejected before the square root; with a
  // NaN no comparison holds and the text takes the full test.
  const double reach = 3.0 * std::fabs(bai) * (1 + 1e-6) +
                       1e-9 * (std::fabs(d.mx1) + std::fabs(d.mx2) + std::fabs(d.my1) + std::fabs(d.my2) + 1);
  if ((d.mx1 + reach < w.xmin && d.mx2 + reach < w.xmin) || (d.mx1 - reach > w.xmax && d.mx2 - reach > w.xmax) ||
      (d.my1 + reach < tymin && d.my2 + reach < tymin) || (d.my1 - reach > tymax && d.my2 - reach > tymax))
    return false;
  if (bai < 0.4 && PointDistance(d.mx1, d.my1, d.mx2, d.my2) * bai <= 0.4) return false;
  double px[4] = {d.mx1, d.mx2, d.mx1, d.mx2};
  double py[4] = {d.my1, d.my2, d.my1, d.my2};
  const double dx = d.mx2 - d.mx1, dy = d.my2 - d.my1;
  if (!(std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)) {
    const double k = 3.0 * bai / std::sqrt(dx * dx + dy * dy);
    px[2] = d.mx1 - dy * k, py[2] = d.my1 + dx * k;
    px[3] = d.mx2 - dy * k, py[3] = d.my2 + dx * k;
  }
  auto all = [&](auto pred) {
    for (int i = 0; i < 4; ++i)
      if (!pred(px[i], py[i])) return false;
    return true;
  };
  if (all([&](double x, double) { return x < w.xmin; })) return false;
  if (all([&](double x, double) { return x > w.xmax; })) return false;
  if (all([&](double, double y) { return y < tymin; })) return false;
  if (all([&](double, double y) { return y > tymax; })) return false;
  return true;
}

// A circle (flattening within 0.001 of 1) whose centre lies farther from the cursor along x or y
// than r + ap, with a margin for rounding: its distance test |d - r| < ap fails whatever its arc
// extents, so it is rejected before the square root. Ellipses make their own box test.
inline bool CircleFarFromCursor(const Rdata& d, double cx, double cy, double ap) {
  if (!(std::fabs(d.henpei - 1.0) < 0.001) || !(d.r >= 0) || !(ap >= 0)) return false;
  const double bound = (d.r + ap) * (1 + 1e-6);
  return std::fabs(d.ex1 - cx) > bound || std::fabs(d.ey1 - cy) > bound;
}

// A rejection made before the kind's own test and without branching on the kind, for the
// elements far from the square (nearly all of a view): it rejects only what the kind's own test
// rejects. Each kind's box is its ends (lines, texts) or its position (points), or its centre
// (arcs), widened by a margin and tested against the rectangle of its kind: lines and points
// against the square with the comparisons of their own tests; texts with their own reach
// against the lowered square, as their own test does first; arcs by r * max(|flattening|, 1)
// with a relative margin, against the union of the square and the aperture square around its
// centre, so that the radial test (square) and the chord and circle tests (aperture around the
// centre) all reject what lies beyond it. Kinds without a test, texts above zoom 90 and arcs
// too small to show are rejected as their tests reject them.
class SnapPrefilter {
 public:
  SnapPrefilter(const SnapWindow& w, double left_y, double Right_y, double bairitu) : bairitu_(bairitu) {
#if defined(__SSE2__)
    const double lowered = left_y - 0.1 * bairitu;
    const double tymin = std::min(lowered, Right_y), tymax = std::max(lowered, Right_y);
    const double cx = (w.xmin + w.xmax) / 2, cy = (w.ymin + w.ymax) / 2;
    ap_ = 4.0 / bairitu;
    const double axlo = cx - ap_, axhi = cx + ap_, aylo = cy - ap_, ayhi = cy + ap_;
    const bool finite = std::isfinite(w.xmin) && std::isfinite(w.xmax) && std::isfinite(w.ymin) &&
                        std::isfinite(w.ymax) && std::isfinite(axlo) && std::isfinite(axhi) &&
                        std::isfinite(aylo) && std::isfinite(ayhi);
    arcsByBox_ = finite && ap_ >= 0;
    arcsByBoxMask_ = _mm_castsi128_pd(_mm_set1_epi64x(arcsByBox_ ? -1 : 0));
    centreSum_ = std::fabs(cx) + std::fabs(cy) + 1;
    for (int k = 0; k < 8; ++k) lo_[k] = _mm_set_pd(w.ymin, w.xmin), hi_[k] = _mm_set_pd(w.ymax, w.xmax);
    lo_[DrMozi] = _mm_set_pd(tymin, w.xmin), hi_[DrMozi] = _mm_set_pd(tymax, w.xmax);
    lo_[Dren] = _mm_set_pd(std::min(w.ymin, aylo), std::min(w.xmin, axlo));
    hi_[Dren] = _mm_set_pd(std::max(w.ymax, ayhi), std::max(w.xmax, axhi));
    for (int k = 0; k < 8; ++k) {
      rect_[k][0] = _mm_cvtsd_f64(lo_[k]), rect_[k][1] = _mm_cvtsd_f64(_mm_unpackhi_pd(lo_[k], lo_[k]));
      rect_[k][2] = _mm_cvtsd_f64(hi_[k]), rect_[k][3] = _mm_cvtsd_f64(_mm_unpackhi_pd(hi_[k], hi_[k]));
    }
    textReach_ = 3.0 * std::fabs(bairitu) * (1 + 1e-6);
    always_ = ~((1u << DrSen) | (1u << DrMozi) | (1u << Dren) | (1u << DrTen));
    if (bairitu > 90) always_ |= 1u << DrMozi;
#else
    (void)w, (void)left_y, (void)Right_y;
#endif
  }

#if defined(KELVO_QUERY_WIDE)
  // Rejects for the four records d[0..3] at once: bit j set where Rejects(*d[j]) is true. Each
  // lane takes the same operations in the same order as Rejects does.
  [[gnu::target("avx2")]] unsigned Rejects4(const Rdata* const* d) const {
    const QueryContext::Columns4 c = QueryContext::Load4(d[0], d[1], d[2], d[3]);
    const __m256d x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    const __m256i bits = c.bits;
    const __m256d arc = QueryContext::lanes(bits, 1u << Dren), text = QueryContext::lanes(bits, 1u << DrMozi);
    const __m256d single = QueryContext::lanes(bits, (1u << Dren) | (1u << DrTen));
    const __m256d p2x = _mm256_blendv_pd(x2, x1, single), p2y = _mm256_blendv_pd(y2, y1, single);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d s1 = _mm256_add_pd(_mm256_andnot_pd(sign, x1), _mm256_andnot_pd(sign, y1));
    const __m256d sq = _mm256_add_pd(_mm256_andnot_pd(sign, x2), _mm256_andnot_pd(sign, y2));
    const __m256d reach = _mm256_add_pd(
        _mm256_set1_pd(textReach_),
        _mm256_mul_pd(_mm256_set1_pd(2e-9), _mm256_add_pd(_mm256_add_pd(s1, sq), _mm256_set1_pd(1.0))));
    const __m256d r = y2;  // an arc's radius sits where a line's y2 does
    const __m256d h = _mm256_set_pd(d[3]->henpei, d[2]->henpei, d[1]->henpei, d[0]->henpei);
    const __m256d disc = _mm256_mul_pd(r, _mm256_max_pd(_mm256_set1_pd(1.0), _mm256_andnot_pd(sign, h)));
    const __m256d widened = _mm256_add_pd(
        _mm256_add_pd(disc, _mm256_mul_pd(_mm256_add_pd(disc, _mm256_set1_pd(ap_)), _mm256_set1_pd(1e-5))),
        _mm256_mul_pd(_mm256_set1_pd(1e-8), _mm256_add_pd(s1, _mm256_set1_pd(centreSum_))));
    const __m256d valid = _mm256_and_pd(_mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_GE_OQ),
                                        _mm256_set1_pd(_mm_cvtsd_f64(arcsByBoxMask_)));
    const __m256d arcReach = _mm256_blendv_pd(_mm256_set1_pd(_mm_cvtsd_f64(kNaN)), widened, valid);
    const __m256d m = _mm256_or_pd(_mm256_and_pd(text, reach), _mm256_and_pd(arc, arcReach));
    // The rectangle of each lane's kind: texts and arcs have their own, every other kind the square's.
    __m256d sides[4];
    for (int k = 0; k < 4; ++k)
      sides[k] = _mm256_blendv_pd(
          _mm256_blendv_pd(_mm256_set1_pd(rect_[DrSen][k]), _mm256_set1_pd(rect_[DrMozi][k]), text),
          _mm256_set1_pd(rect_[Dren][k]), arc);
    const __m256d xlo = sides[0], ylo = sides[1], xhi = sides[2], yhi = sides[3];
    using Q = QueryContext;
    const __m256d below = Q::either(Q::both(Q::lt(_mm256_add_pd(x1, m), xlo), Q::lt(_mm256_add_pd(p2x, m), xlo)),
                                    Q::both(Q::lt(_mm256_add_pd(y1, m), ylo), Q::lt(_mm256_add_pd(p2y, m), ylo)));
    const __m256d above = Q::either(Q::both(Q::gt(_mm256_sub_pd(x1, m), xhi), Q::gt(_mm256_sub_pd(p2x, m), xhi)),
                                    Q::both(Q::gt(_mm256_sub_pd(y1, m), yhi), Q::gt(_mm256_sub_pd(p2y, m), yhi)));
    const __m256d shown = _mm256_cmp_pd(_mm256_mul_pd(r, _mm256_set1_pd(bairitu_)), _mm256_set1_pd(0.4), _CMP_GE_OQ);
    const __m256d hidden = _mm256_andnot_pd(shown, arc);
    const __m256d always = QueryContext::lanes(bits, always_);
    return static_cast<unsigned>(_mm256_movemask_pd(Q::either(Q::either(below, above), Q::either(hidden, always))));
  }
#endif

  bool Rejects(const Rdata& d) const {
#if defined(__SSE2__)
    const unsigned kind = d.ztyp;
    const unsigned row = kind < 8 ? kind : 7;
    const bool arc = kind == Dren;
    const __m128d p1 = _mm_loadu_pd(&d.x1);
    const __m128d q = _mm_loadu_pd(&d.x2);
    const __m128d single = QueryContext::kOnePosition[row];
    const __m128d p2 = _mm_or_pd(_mm_and_pd(single, p1), _mm_andnot_pd(single, q));
    // Sums of the coordinates' sizes for the rounding allowances below.
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d a1 = _mm_andnot_pd(sign, p1), aq = _mm_andnot_pd(sign, q);
    const double s1 = _mm_cvtsd_f64(_mm_add_sd(a1, _mm_unpackhi_pd(a1, a1)));
    const double sq = _mm_cvtsd_f64(_mm_add_sd(aq, _mm_unpackhi_pd(aq, aq)));
    // The text's reach, at least the one its own test forms (twice its allowance for rounding,
    // whatever the order of the sum).
    const double reach = textReach_ + 2e-9 * (s1 + sq + 1);
    // The arc's: its bounding disc with room for every rounding of the three tests; NaN (no
    // rejection) for a negative or NaN radius or flattening, or an odd square.
    const double r = d.r;
    const double disc = r * std::max(std::fabs(d.henpei), 1.0);
    const double widened = disc + (disc + ap_) * 1e-5 + 1e-8 * (s1 + centreSum_);
    // Picked by a mask: the sign of a line's or text's value here is hard to predict.
    const __m128d valid = _mm_and_pd(_mm_cmpge_sd(_mm_set_sd(r), _mm_setzero_pd()), arcsByBoxMask_);
    const double arcReach = _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(valid, _mm_set_sd(widened)), _mm_andnot_pd(valid, kNaN)));
    // The kind's margin, picked by masks rather than branches (the next kind is hard to predict).
    const __m128d m = _mm_or_pd(_mm_and_pd(kTextMask[row], _mm_set1_pd(reach)),
                                _mm_and_pd(QueryContext::kReach[row], _mm_set1_pd(arcReach)));
    const __m128d lo = lo_[row], hi = hi_[row];
    const __m128d below = _mm_and_pd(_mm_cmplt_pd(_mm_add_pd(p1, m), lo), _mm_cmplt_pd(_mm_add_pd(p2, m), lo));
    const __m128d above = _mm_and_pd(_mm_cmpgt_pd(_mm_sub_pd(p1, m), hi), _mm_cmpgt_pd(_mm_sub_pd(p2, m), hi));
    const unsigned beside = _mm_movemask_pd(_mm_or_pd(below, above)) != 0;
    const unsigned hidden = arc & !(r * bairitu_ >= 0.4);
    return (beside | hidden | (always_ >> row) | (kind >= 8)) & 1;
#else
    (void)d;
    return false;
#endif
  }

 private:
  double bairitu_;
#if defined(__SSE2__)
  double ap_ = 0, centreSum_ = 0, textReach_ = 0;
  bool arcsByBox_ = false;
  __m128d arcsByBoxMask_ = _mm_setzero_pd();  // all bits set with arcsByBox_
  static inline const __m128d kNaN = _mm_set1_pd(std::numeric_limits<double>::quiet_NaN());
  unsigned always_ = 0;  // bit n: kind n is always rejected
  __m128d lo_[8], hi_[8];  // per kind the rectangle its box is tested against
  double rect_[8][4];      // the same as xlo, ylo, xhi, yhi
  // All bits set in the row of texts.
  static inline const __m128d kTextMask[8] = {
      _mm_setzero_pd(), _mm_setzero_pd(), _mm_castsi128_pd(_mm_set1_epi32(-1)), _mm_setzero_pd(),
      _mm_setzero_pd(),  _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
#endif
};

// The walk's test of one display-set entry: its kind and box against the square, its layer's
// state (shown or editable), then the kind's own test for the quarter.
inline bool Takes(const SnapPrefilter& filter, const uint8_t* states, const Rdata& d, const SnapWindow& w,
                  double left_y, double Right_y, double bairitu, int quarter) {
  if (filter.Rejects(d)) return false;
  const uint8_t s = LayerStateOf(states, d);
  return (s == 1 || s == 2) && SnapCandidateTakes(d, w, left_y, Right_y, bairitu, quarter);
}

// The grid gathering's margin for arcs rests on the prefilter, which rejects nothing without SSE2.
#if defined(__SSE2__)
constexpr bool kGridGathers = true;
#else
constexpr bool kGridGathers = false;
#endif

#if defined(KELVO_QUERY_WIDE)
// The gathering of display positions [p, end] four at a time, as the one-at-a-time loop does;
// returns where that loop is to go on: at the first group holding a stale entry (it stops
// there), or at the last few positions.
[[gnu::target("avx2")]] int32_t GatherWide(const SnapPrefilter& filter, const Rsakuga* set, const Rdata* data,
                                           const uint8_t* states, int32_t size, int32_t p, int32_t end,
                                           const SnapWindow& w, double left_y, double Right_y, double bairitu,
                                           int quarter, TRsakuga& out) {
  for (; p + 3 <= end; p += 4) {
    const int32_t i0 = set[p].DataBan, i1 = set[p + 1].DataBan, i2 = set[p + 2].DataBan, i3 = set[p + 3].DataBan;
    if (static_cast<uint32_t>(i0) >= static_cast<uint32_t>(size) || static_cast<uint32_t>(i1) >= static_cast<uint32_t>(size) ||
        static_cast<uint32_t>(i2) >= static_cast<uint32_t>(size) || static_cast<uint32_t>(i3) >= static_cast<uint32_t>(size))
      break;
    const Rdata* const d[4] = {data + i0, data + i1, data + i2, data + i3};
    unsigned open = filter.Rejects4(d) ^ 15u;
    while (open != 0) {
      const int j = __builtin_ctz(open);
      open &= open - 1;
      const uint8_t s = LayerStateOf(states, *d[j]);
      if (s != 1 && s != 2) continue;
      if (SnapCandidateTakes(*d[j], w, left_y, Right_y, bairitu, quarter)) out.push_back({static_cast<int32_t>(d[j] - data)});
    }
  }
  return p;
}
#endif

// The last display position of each of the quarters of a display set of n entries; quarters 2
// to 4 are empty unless the set holds more than 41.
std::array<int32_t, 4> QuarterEnds(int32_t n) {
  const int32_t e = n - 1;
  if (e <= 40) return {e, -1, -1, -1};
  const int32_t q = e / 4;
  return {q, 2 * q, 3 * q, e};
}

// The walk: every entry of the display set, each quarter in a task of the shared pool, joined in
// display order into `out`.
void WalkDisplaySet(Tdrawinp& store, const SnapWindow& w, double left_y, double Right_y, double bairitu,
                    const SnapPrefilter& prefilter, TRsakuga& out) {
  const int32_t n = static_cast<int32_t>(store.FSakugaData.size());
  const std::array<int32_t, 4> last = QuarterEnds(n);
  const bool split = last[1] >= 0;
  [[maybe_unused]] const bool wide = QueryFourAtOnce();
  const int32_t count = static_cast<int32_t>(store.Fdata.size());
  const Rsakuga* shown = store.FSakugaData.data();
  // Read through the const path: a non-const one would count as a change of every element box.
  const Rdata* elements = std::as_const(store.Fdata).data();
  const uint8_t* states = store.FRead_Check.data();
  // Per-quarter lists kept from one right click to the next (snapping runs on one thread at a
  // time), so that gathering needs no fresh memory once the lists have grown.
  // The slices run on pool threads, so they reach the lists through this reference.
  thread_local std::array<TRsakuga, 4> kept;
  std::array<TRsakuga, 4>& found = kept;
  for (TRsakuga& f : found) f.clear();

  RunSlices(4, [&](int slice) {
    if (slice > 0 && !split) return;
    const int32_t first = slice == 0 ? 0 : last[static_cast<size_t>(slice) - 1] + 1;
    TRsakuga& part = found[static_cast<size_t>(slice)];
    // Locals, so that appending to `part` does not make the loop read them again.
    const Rsakuga* const set = shown;
    const Rdata* const data = elements;
    const int32_t end = last[static_cast<size_t>(slice)], size = count;
    const SnapPrefilter filter = prefilter;
    int32_t p = first;
#if defined(KELVO_QUERY_WIDE)
    if (wide) p = GatherWide(filter, set, data, states, size, p, end, w, left_y, Right_y, bairitu, slice + 1, part);
#endif
    for (; p <= end; ++p) {
      const int32_t idx = set[p].DataBan;
      // A display set not rebuilt since elements were removed: the rest of this quarter is stale.
      if (idx > size - 1 || idx < 0) break;
      if (Takes(filter, states, data[idx], w, left_y, Right_y, bairitu, slice + 1)) part.push_back({idx});
    }
  });
  for (const TRsakuga& f : found) out.insert(out.end(), f.begin(), f.end());
}

// What the element boxes do not tell the grid gathering, for one state of the records (Fdata's
// instance and generation). An arc's box bounds r * max(flattening, 1) around its centre while
// the snap's tests reach r * max(|flattening|, 1): an arc of flattening below -1 or NaN, of a
// radius not a number at least 0, or of an infinite reach may be taken where its box lies far
// away, so it is tested on every right click. So are the few arcs of the largest reach, so that
// the margin each search adds for the others, which grows with their reach, stays small.
struct SnapRecordSummary {
  uint64_t instance = 0, generation = ~uint64_t{0};
  size_t size = 0;
  bool made = false;
  std::vector<int32_t> always;  // the arcs tested on every right click
  double reach = 0;             // r * max(|flattening|, 1) of every other arc is at most this
  double walked = 0;            // display-set entries the walks have read at this state
};
constexpr size_t kWidestArcsAlways = 32;

// The summary kept for the list's records, from one right click to the next while they stay as
// they are (snapping runs on one thread at a time): one for each of the last few stores snapped
// on, so that drawings open side by side do not push each other's out. A store not among them
// takes the place of the one snapped on longest ago, with nothing made.
SnapRecordSummary& SummaryFor(const ElementList& records) {
  thread_local std::array<SnapRecordSummary, 4> kept;
  thread_local std::array<uint64_t, 4> used{};
  thread_local uint64_t clicks = 0;
  size_t k = 0;
  for (size_t j = 0; j < kept.size(); ++j) {
    if (kept[j].instance == records.Instance()) {
      k = j;
      break;
    }
    if (used[j] < used[k]) k = j;
  }
  // A summary of the records as they were is made again from nothing.
  if (kept[k].instance != records.Instance() || kept[k].generation != records.Generation() ||
      kept[k].size != records.size()) {
    kept[k] = SnapRecordSummary{};
    kept[k].instance = records.Instance();
    kept[k].generation = records.Generation();
    kept[k].size = records.size();
  }
  used[k] = ++clicks;
  return kept[k];
}
// What making each part costs per record, in display-set entries walked (snap_bench's
// BM_Point_kei_AfterChange, rounded up): the summary, the boxes, the grid.
constexpr double kSummaryCost = 1.5, kBoxesCost = 2.5, kGridCost = 4.5;

void Summarise(const Tdrawinp& store, SnapRecordSummary& summary) {
  const Rdata* data = std::as_const(store.Fdata).data();
  const size_t n = store.Fdata.size();
  const int parts = n > 50000 ? 4 : 1;
  using Reach = std::pair<double, int32_t>;
  // Per part the odd arcs and, in a heap whose top is the least, the widest kWidestArcsAlways + 1.
  std::array<std::vector<int32_t>, 4> odd;
  std::array<std::vector<Reach>, 4> widest;
  const auto wider = [](const Reach& a, const Reach& b) { return a.first > b.first; };
  const auto scan = [&](int j) {
    std::vector<int32_t>& o = odd[static_cast<size_t>(j)];
    std::vector<Reach>& top = widest[static_cast<size_t>(j)];
    o.clear(), top.clear();
    const size_t first = n * static_cast<size_t>(j) / static_cast<size_t>(parts);
    const size_t last = n * static_cast<size_t>(j + 1) / static_cast<size_t>(parts);
    for (size_t i = first; i < last; ++i) {
      const Rdata& d = data[i];
      if (d.ztyp != Dren) continue;
      // As the prefilter forms it.
      const double reach = d.r * std::max(std::fabs(d.henpei), 1.0);
      if (!(d.r >= 0) || !(d.henpei >= -1) || !(reach <= std::numeric_limits<double>::max())) {
        o.push_back(static_cast<int32_t>(i));
      } else if (top.size() <= kWidestArcsAlways) {
        top.push_back({reach, static_cast<int32_t>(i)});
        std::push_heap(top.begin(), top.end(), wider);
      } else if (reach > top.front().first) {
        std::pop_heap(top.begin(), top.end(), wider);
        top.back() = {reach, static_cast<int32_t>(i)};
        std::push_heap(top.begin(), top.end(), wider);
      }
    }
  };
  if (parts > 1) {
    RunSlices(parts, scan);
  } else {
    scan(0);
  }
  std::vector<Reach> all;
  summary.always.clear();
  for (int j = 0; j < parts; ++j) {
    summary.always.insert(summary.always.end(), odd[static_cast<size_t>(j)].begin(), odd[static_cast<size_t>(j)].end());
    all.insert(all.end(), widest[static_cast<size_t>(j)].begin(), widest[static_cast<size_t>(j)].end());
  }
  // The widest of all parts are among the widest of each; the next one bounds every other arc.
  std::sort(all.begin(), all.end(), wider);
  for (size_t k = 0; k < all.size() && k < kWidestArcsAlways; ++k) summary.always.push_back(all[k].second);
  summary.reach = all.size() > kWidestArcsAlways ? all[kWidestArcsAlways].first : 0;
  summary.made = true;
}

// A rectangle in floats holding [xlo - widen, xhi + widen] x [ylo - widen, yhi + widen].
struct FloatRect {
  float xlo, ylo, xhi, yhi;
  static FloatRect Around(double xlo, double ylo, double xhi, double yhi, double widen) {
    return {FloatDown(xlo - widen), FloatDown(ylo - widen), FloatUp(xhi + widen), FloatUp(yhi + widen)};
  }
};

// The gathering through the element-box grid: the elements whose boxes come near the square, as
// far as each kind's test reaches beyond its box, and the arcs the summary names, tested in
// display order as the walk tests them, so that the list is the walk's. False, with `out` left
// alone, where the grid cannot answer (an odd square or zoom, a display set changed since the
// query built it, a drawing the grid mostly leaves unplaced) or, unless `always`, would hand back
// much of the set.
bool GatherByGrid(Tdrawinp& store, const SnapWindow& w, double left_y, double Right_y, double bairitu,
                  const SnapPrefilter& filter, const SnapRecordSummary& summary, bool always, TRsakuga& out) {
  if (!(bairitu > 0)) return false;
  // The rectangles each kind's test holds it against: the square for lines and points; for texts
  // the square lowered by 0.1 * bairitu, as their own test lowers it; for arcs the square and the
  // aperture square around its centre, as the prefilter takes them.
  const double ap = 4.0 / bairitu;
  const double cx = (w.xmin + w.xmax) / 2, cy = (w.ymin + w.ymax) / 2;
  const double lowered = left_y - 0.1 * bairitu;
  const double tymin = std::min(lowered, Right_y), tymax = std::max(lowered, Right_y);
  const double ax0 = std::min(w.xmin, cx - ap), ax1 = std::max(w.xmax, cx + ap);
  const double ay0 = std::min(w.ymin, cy - ap), ay1 = std::max(w.ymax, cy + ap);
  const double size = std::max({std::fabs(ax0), std::fabs(ax1), std::fabs(ay0), std::fabs(ay1), std::fabs(tymin),
                                std::fabs(tymax)});
  // How far beyond its rectangle a kind's box may lie and the element still be taken:
  // - lines and points: not at all (their tests begin by holding their ends against the square);
  // - texts: a text is left out when all four corners of its frame lie beyond one side, and each
  //   corner lies within 3 * bairitu (with a few roundings) of an end of its base line;
  // - arcs: the prefilter leaves out an arc whose centre lies beyond a side by its margin m, and m
  //   exceeds the reach D of its box by at most (D + ap) * 1e-5 + 1e-8 * (|centre| + |square's
  //   centre| + 1); an arc it keeps has its centre within m of the rectangle, so
  //   |centre| <= 2 * (size + m), and with D at most the summary's reach (the others are tested
  //   every time) what exceeds D is below the widening here.
  const double textWiden = 3.0 * bairitu * (1 + 1e-6) + 1e-9 * (size + 1);
  const double arcWiden = 1.1e-5 * (summary.reach + ap) + 3e-8 * (size + summary.reach) +
                          2e-8 * (std::fabs(cx) + std::fabs(cy) + 1) + 1e-9 * (size + 1);
  const bool texts = bairitu <= 90;  // above, no text is taken
  if (!std::isfinite(size) || !std::isfinite(textWiden) || !std::isfinite(arcWiden) || !(ap > 0)) return false;
  const BoxGrid* grid = store.GridForDisplaySet();
  if (!grid) return false;
  const ElementBox* boxes = store.ElementBoxes();
  std::array<double, BoxGrid::kClasses> widen{};
  widen.fill(texts ? textWiden : -1);
  widen[0] = arcWiden;  // lines, arcs and points
  thread_local std::vector<int32_t> near, kept;
  near.clear(), kept.clear();
  const TRsakuga& set = store.FSakugaData;
  const size_t most = always ? SIZE_MAX : set.size() / 4 + 64;  // beyond, the walk reads them in order
  if (!grid->Candidates(std::min(ax0, w.xmin), std::min(ay0, tymin), std::max(ax1, w.xmax), std::max(ay1, tymax),
                        widen, near, most) ||
      near.size() > most)
    return false;
  const FloatRect square = FloatRect::Around(w.xmin, w.ymin, w.xmax, w.ymax, 0);
  const FloatRect arcs = FloatRect::Around(ax0, ay0, ax1, ay1, arcWiden);
  const FloatRect lowSquare = FloatRect::Around(w.xmin, tymin, w.xmax, tymax, textWiden);
  const size_t count = store.Fdata.size();
  for (const int32_t i : near) {
    if (static_cast<size_t>(i) >= count) continue;
    const ElementBox& b = boxes[i];
    // A side that is not finite settles nothing: the element takes its tests.
    const bool finite = std::isfinite(b.side[0]) && std::isfinite(b.side[1]) && std::isfinite(b.side[2]) &&
                        std::isfinite(b.side[3]);
    const FloatRect* r = b.row == DrSen || b.row == DrTen ? &square
                         : b.row == Dren                  ? &arcs
                         : b.row == DrMozi && texts       ? &lowSquare
                                                          : nullptr;
    if (r && (!finite || !b.Beside(r->xlo, r->ylo, r->xhi, r->yhi))) kept.push_back(i);
  }
  kept.insert(kept.end(), summary.always.begin(), summary.always.end());
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  thread_local std::vector<size_t> positions;
  store.DisplayPositions(kept, positions);
  const std::array<int32_t, 4> last = QuarterEnds(static_cast<int32_t>(set.size()));
  const Rdata* data = std::as_const(store.Fdata).data();
  const uint8_t* states = store.FRead_Check.data();
  int quarter = 0;
  for (const size_t p : positions) {
    while (static_cast<int32_t>(p) > last[static_cast<size_t>(quarter)]) ++quarter;
    const int32_t idx = set[p].DataBan;
    if (Takes(filter, states, data[idx], w, left_y, Right_y, bairitu, quarter + 1)) out.push_back({idx});
  }
  return true;
}

}  // namespace

SnapWindow SnapWindow::Of(double left_x, double left_y, double Right_x, double Right_y) {
  return {std::min(left_x, Right_x), std::min(left_y, Right_y), std::max(left_x, Right_x),
          std::max(left_y, Right_y)};
}

bool PointInWindow(double x, double y, const SnapWindow& w) {
  return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
}

bool LineNearWindow(double x1, double y1, double x2, double y2, const SnapWindow& w) {
  if (x1 < w.xmin && x2 < w.xmin) return false;
  if (x1 > w.xmax && x2 > w.xmax) return false;
  if (y1 < w.ymin && y2 < w.ymin) return false;
  if (y1 > w.ymax && y2 > w.ymax) return false;
  if (StrictlyInside(x1, y1, w)) return true;
  if (StrictlyInside(x2, y2, w) || std::fabs(x2 - x1) < 1.0 || std::fabs(y2 - y1) < 1.0) return true;
  const double cx = (w.xmin + w.xmax) / 2, cy = (w.ymin + w.ymax) / 2;
  const double half = PointDistance(w.xmin, w.ymin, w.xmax, w.ymax) / 2;
  const double vx = x2 - x1, vy = y2 - y1;
  const double t = ((cx - x1) * vx + (cy - y1) * vy) / (vx * vx + vy * vy);
  const double d = PointDistance(cx, cy, x1 + t * vx, y1 + t * vy);
  return d <= half && d > 0;
}

bool SnapCandidateTakes(const Rdata& d, const SnapWindow& w, double left_y, double Right_y,
                        double bairitu, int quarter) {
  switch (d.ztyp) {
    case DrSen:
      // The box rejection inside LineNearWindow comes before the length's square root.
      if (!LineNearWindow(d.x1, d.y1, d.x2, d.y2, w)) return false;
      return !(PointDistance(d.x1, d.y1, d.x2, d.y2) * bairitu <= 0.8 && d.sflg2 < 64);
    case DrMozi:
      return TextNearWindow(d, w, left_y, Right_y, bairitu);
    case Dren: {
      if (!(d.r * bairitu >= 0.4)) return false;
      if (quarter == 2)
        return ArcNearWindowRadial(d.ex1, d.ey1, d.r, d.henpei, d.katamuki, d.kaisikaku,
                                   d.syurokaku, w.xmin, w.ymin, w.xmax, w.ymax);
      const double cx = (w.xmin + w.xmax) / 2, cy = (w.ymin + w.ymax) / 2;
      const double ap = 4.0 / bairitu;
      if (CircleFarFromCursor(d, cx, cy, ap)) return false;
      return ArcNearCursor(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, cx,
                           cy, ap, quarter == 3 ? 10 : 100);
    }
    case DrTen:
      return PointInWindow(d.tx1, d.ty1, w) && bairitu >= 0.2;
    default:
      return false;
  }
}

bool Point_kei(Tdrawinp& store, double left_x, double left_y, double Right_x, double Right_y,
               double bairitu, SnapGather how, bool* byGrid) {
  if (byGrid) *byGrid = false;
  store.M_SakugaData.clear();
  if (store.Fdata.empty()) return false;
  const int32_t n = static_cast<int32_t>(store.FSakugaData.size());
  if (n == 0) return false;
  const SnapWindow w = SnapWindow::Of(left_x, left_y, Right_x, Right_y);
  const SnapPrefilter prefilter(w, left_y, Right_y, bairitu);

  const size_t count = store.Fdata.size();
  SnapRecordSummary& summary = SummaryFor(store.Fdata);
  bool grid = false;
  if (how != SnapGather::Walk && kGridGathers && store.DisplaySetInOrder()) {
    grid = how == SnapGather::Grid;
    if (how == SnapGather::Choose) {
      // What making the grid's part would read, in display-set entries walked: the summary, and
      // the boxes and the grid where they are not current. Until the walks at this state of the
      // records have read as much, a right click walks: a drawing changed between every two
      // clicks never pays for more than it walks.
      const bool boxes = store.BoxesCurrent(), indexed = boxes && store.GridCurrent();
      const double records = static_cast<double>(count);
      const double cost = (summary.made ? 0 : kSummaryCost * records) + (boxes ? 0 : kBoxesCost * records) +
                          (indexed ? 0 : kGridCost * records);
      grid = cost == 0 || summary.walked + n >= cost;
    }
  }
  try {
    if (grid) {
      if (!summary.made) Summarise(store, summary);
      if (GatherByGrid(store, w, left_y, Right_y, bairitu, prefilter, summary, how == SnapGather::Grid,
                       store.M_SakugaData)) {
        if (byGrid) *byGrid = true;
        return !store.M_SakugaData.empty();
      }
    }
    if (how == SnapGather::Choose) summary.walked += n;
    WalkDisplaySet(store, w, left_y, Right_y, bairitu, prefilter, store.M_SakugaData);
  } catch (...) {
    store.M_SakugaData.clear();
    return false;
  }
  return !store.M_SakugaData.empty();
}

}  // namespace kelvo
