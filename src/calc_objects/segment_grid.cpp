// The pairs of segments whose boxes meet, and the parity of a ray's crossings with a boundary
// (see segment_grid.h).
#include "calc_objects/segment_grid.h"

#include "geometry/segment_range.h"
#include "store/box_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvo {

namespace {

bool Finite(const TpointDblDbl& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// The largest magnitude of the finite segments' ends, at least 1.
double Magnitude(std::span<const TpointDblDbl> segments) {
  double m = 1;
  for (const TpointDblDbl& s : segments)
    if (Finite(s)) m = std::max({m, std::fabs(s.x1), std::fabs(s.y1), std::fabs(s.x2), std::fabs(s.y2)});
  return m;
}

// A double rounded down and up to a float (beyond the floats' range: the largest or infinity).
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();
float Down(double d) {
  if (d > kFloatMax) return kFloatMax;
  if (d < -kFloatMax) return -kFloatInf;
  const auto f = static_cast<float>(d);
  return f > d ? std::nextafter(f, -kFloatInf) : f;
}
float Up(double d) {
  if (d < -kFloatMax) return -kFloatMax;
  if (d > kFloatMax) return kFloatInf;
  const auto f = static_cast<float>(d);
  return f < d ? std::nextafter(f, kFloatInf) : f;
}

// The floor of t within [0, n - 1] (truncated only when not negative, where that is the floor).
int32_t Slot(double t, int32_t n) {
  if (!(t >= 0)) return 0;
  return t >= n - 1 ? n - 1 : static_cast<int32_t>(t);
}

// A place rounded to a float (beyond the floats' range: the largest), its bits turned to rise with
// it: an order of the keys is an order of the places but for places a float's step apart, which
// the bands put right where it matters.
uint32_t PlaceKey(double d) {
  const float f = d > kFloatMax ? kFloatMax : d < -kFloatMax ? -kFloatMax : static_cast<float>(d);
  const auto bits = std::bit_cast<uint32_t>(f);
  return bits >> 31 ? ~bits : bits | (uint32_t{1} << 31);
}

// Sorts records of a key (the high half) and a side (the low half) by key, stably: the sides came
// ascending, so ties stay ascending. Four byte-wide counting passes, counted in one read; `spare`
// is a working list kept by the caller.
void SortByKey(std::vector<uint64_t>& a, std::vector<uint64_t>& spare) {
  if (a.size() < 64) {
    std::sort(a.begin(), a.end());
    return;
  }
  spare.resize(a.size());
  uint32_t start[4][257] = {};
  for (const uint64_t r : a)
    for (int d = 0; d < 4; ++d) ++start[d][((r >> (32 + 8 * d)) & 255) + 1];
  for (int d = 0; d < 4; ++d) {
    uint32_t* at = start[d];
    if (at[((a[0] >> (32 + 8 * d)) & 255) + 1] == a.size()) continue;  // one digit: nothing moves
    for (int k = 0; k < 256; ++k) at[k + 1] += at[k];
    for (const uint64_t r : a) spare[at[(r >> (32 + 8 * d)) & 255]++] = r;
    a.swap(spare);
  }
}

// Sorts a run in place: a band's partial sides, mostly a few at a time, by insertion; a long run
// (many sides ending in one band) by std::sort, which insertion would take quadratic time over,
// unless `mayBeFar` is false: each record then lies a few places from its own at most.
template <class T, class Less>
void SortRun(T* first, T* last, Less less, bool mayBeFar = true) {
  if (mayBeFar && last - first > 32) {
    std::sort(first, last, less);
    return;
  }
  for (T* i = first + (first != last); i < last; ++i) {
    if (!less(*i, i[-1])) continue;
    T t = *i;
    T* j = i;
    do {
      *j = j[-1];
      --j;
    } while (j != first && less(t, j[-1]));
    *j = t;
  }
}

// The slot of `at` among `slotCount` slots over [low, low + slotCount / perSlot]: rising with
// `at`, so that a value in an earlier slot is below any in a later one.
size_t SlotAt(double at, double low, double perSlot, size_t slotCount) {
  const double t = (at - low) * perSlot;
  return t >= static_cast<double>(slotCount - 1) ? slotCount - 1 : t > 0 ? static_cast<size_t>(t) : 0;
}

}  // namespace

void RayCrossings::RisingList::Reserve(size_t n) {
  if (place_.capacity() < n + kWindow) place_.resize(n + kWindow), place_.clear();
  if (first_.capacity() < n + 1) first_.resize(n + 1), first_.clear();
}

void RayCrossings::RisingList::Sort(std::vector<Keyed>& a, std::vector<Keyed>& spare) {
  const size_t n = n_ = a.size();
  place_.resize(n + kWindow);
  std::fill(place_.begin() + static_cast<std::ptrdiff_t>(n), place_.end(), INFINITY);
  low_ = perSlot_ = 0;
  first_.assign(n + 1, 0);
  if (n < 2) {
    if (n == 1) place_[0] = a[0].v, low_ = a[0].v, first_[1] = 1;
    return;
  }
  double low = a[0].v, high = a[0].v;
  for (const Keyed& k : a) low = std::min(low, k.v), high = std::max(high, k.v);
  low_ = low;
  perSlot_ = high > low ? static_cast<double>(n) / (high - low) : 0;
  // Counted per slot, each slot's end, then each record put in its slot from the last back: each
  // slot's count then holds where it starts, and the records of one slot keep their order.
  uint32_t* const count = first_.data();
  for (const Keyed& k : a) ++count[SlotAt(k.v, low_, perSlot_, n)];
  size_t most = 0;
  for (size_t s = 0, sum = 0; s <= n; ++s) {
    most = std::max<size_t>(most, count[s]);
    sum += count[s];
    count[s] = static_cast<uint32_t>(sum);
  }
  spare.resize(n);
  for (size_t e = n; e-- > 0;) spare[--count[SlotAt(a[e].v, low_, perSlot_, n)]] = a[e];
  a.swap(spare);
  const auto less = [](const Keyed& x, const Keyed& y) { return x.v < y.v; };
  if (most <= 32) {
    // Each record moves back within its slot only: one pass of insertion over the whole list.
    SortRun(a.data(), a.data() + n, less, false);
  } else {
    // Places bunched in a few slots: each slot on its own.
    for (size_t s = 0; s < n; ++s)
      if (count[s + 1] - count[s] > 1) SortRun(a.data() + count[s], a.data() + count[s + 1], less);
  }
  for (size_t p = 0; p < n; ++p) place_[p] = a[p].v;
}

size_t RayCrossings::RisingList::Search(size_t p, double at, bool after) const {
  const double* const place = place_.data();
  const double* base = place + p;
  size_t len = n_ - p;
  while (len > 1) {
    const size_t half = len / 2;
    base += half & -static_cast<size_t>(after ? base[half - 1] <= at : base[half - 1] < at);
    len -= half;
  }
  return static_cast<size_t>(base - place) + (after ? *base <= at : *base < at);
}

[[gnu::always_inline]] inline size_t RayCrossings::RisingList::First(double at, bool after) const {
  // The places in earlier slots are below `at`, those in later ones above it: from the first in
  // its slot, the places below it (or not above) are counted over a few, then searched beyond.
  if (n_ == 0) return 0;
  const size_t p = first_[SlotAt(at, low_, perSlot_, n_)];
  const double* const q = place_.data() + p;
  size_t c = 0;
  for (size_t t = 0; t < kWindow; ++t) c += after ? q[t] <= at : q[t] < at;
  if (c < kWindow) [[likely]]
    return std::min(p + c, n_);
  return p + kWindow >= n_ ? n_ : Search(p + kWindow, at, after);
}

std::vector<TpointDblDbl> SegmentGrid::SegmentsOf(std::span<const Rdata> lines) {
  std::vector<TpointDblDbl> out;
  out.reserve(lines.size());
  for (const Rdata& l : lines) out.push_back({l.x1, l.y1, l.x2, l.y2});
  return out;
}

SegmentGrid::SegmentGrid(std::span<const TpointDblDbl> segments, size_t mostPairs, size_t together) {
  const size_t n = segments.size();
  const double slack = Magnitude(segments) * 1e-9;
  boxes_.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const TpointDblDbl& s = segments[i];
    if (!Finite(s)) {
      // NaN sides, which meet every box.
      boxes_.push_back({NAN, NAN, NAN, NAN});
      wild_.push_back(static_cast<int32_t>(i));
      continue;
    }
    boxes_.push_back({std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2) + slack,
                      std::max(s.y1, s.y2) + slack});
  }
  if (together == 2 && wild_.empty() && n % 2 == 0 && n > kDirect && FindPairsTwoByTwo(mostPairs)) return;
  FindPairs(mostPairs);
}

bool SegmentGrid::FindPairsTwoByTwo(size_t mostPairs) {
  // A box holding both segments of each two meets every box that either of them meets.
  std::vector<Box> single = std::move(boxes_);
  const size_t n = single.size();
  boxes_.resize(n / 2);
  for (size_t g = 0; g < n / 2; ++g) {
    const Box &a = single[2 * g], &b = single[2 * g + 1];
    boxes_[g] = {std::min(a.xlo, b.xlo), std::min(a.ylo, b.ylo), std::max(a.xhi, b.xhi), std::max(a.yhi, b.yhi)};
  }
  FindPairs(mostPairs);
  boxes_ = std::move(single);
  if (!kept_) return false;
  const std::vector<uint32_t> twoFirst = std::move(first_);
  const std::vector<int32_t> twoPartners = std::move(partners_);
  first_.assign(n + 1, 0);
  partners_.clear();
  partners_.reserve(std::min(mostPairs, 4 * twoPartners.size() + n / 2));
  // Each two's partners ascending give their segments' partners ascending.
  for (size_t i = 0; i < n; ++i) {
    const Box& A = boxes_[i];
    if (i % 2 == 0 && Meets(A, boxes_[i + 1])) partners_.push_back(static_cast<int32_t>(i + 1));
    const size_t g = i / 2;
    for (uint32_t p = twoFirst[g]; p < twoFirst[g + 1]; ++p) {
      const auto k = 2 * static_cast<size_t>(twoPartners[p]);
      if (Meets(A, boxes_[k])) partners_.push_back(static_cast<int32_t>(k));
      if (Meets(A, boxes_[k + 1])) partners_.push_back(static_cast<int32_t>(k + 1));
    }
    if (partners_.size() > mostPairs) return false;
    first_[i + 1] = static_cast<uint32_t>(partners_.size());
  }
  return true;
}

int32_t SegmentGrid::CellX(double x) const { return Slot((x - x0_) / w_, nx_); }

int32_t SegmentGrid::CellY(double y) const { return Slot((y - y0_) / h_, ny_); }

template <class F>
void SegmentGrid::EachCellPair(F&& f) const {
  const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
  for (size_t c = 0; c < cells; ++c) {
    const Entry* e = cellBoxes_.data();
    const uint32_t* at = cellStart_.data() + 4 * c;
    // A pair is taken in the cell of the larger lower-left corners (its overlap's lower-left
    // corner lies there): a box starting here with any box, and a box starting left of here on
    // this row with one starting below here on this column.
    const auto pair = [&](const Entry& A, const Entry& B) {
      if (B.xlo > A.xhi || A.xlo > B.xhi || B.ylo > A.yhi || A.ylo > B.yhi) return;
      if (Meets(boxes_[static_cast<size_t>(A.k)], boxes_[static_cast<size_t>(B.k)]))
        f(std::min(A.k, B.k), std::max(A.k, B.k));
    };
    for (uint32_t p = at[kHere]; p < at[kHere + 1]; ++p)
      for (uint32_t q = p + 1; q < at[4]; ++q) pair(e[p], e[q]);
    for (uint32_t p = at[kLeft]; p < at[kLeft + 1]; ++p)
      for (uint32_t q = at[kBelow]; q < at[kBelow + 1]; ++q) pair(e[p], e[q]);
  }
}

void SegmentGrid::FindPairs(size_t mostPairs) {
  const size_t n = boxes_.size();
  first_.assign(n + 1, 0);
  partners_.clear();
  if (n <= kDirect) {
    for (size_t i = 0; i < n; ++i) {
      for (size_t k = i + 1; k < n; ++k)
        if (Meets(boxes_[i], boxes_[k])) partners_.push_back(static_cast<int32_t>(k));
      first_[i + 1] = static_cast<uint32_t>(partners_.size());
    }
    kept_ = true;
    return;
  }
  // The grid's extent from a sample of the finite boxes, leaving out the farthest few, whose
  // corners go to the border cells: a stray segment far away does not coarsen every cell.
  std::vector<double> xlo, ylo, xhi, yhi, wide, high;
  const size_t step = std::max<size_t>(1, n / 512);
  for (size_t i = 0; i < n; i += step) {
    const Box& b = boxes_[i];
    if (std::isnan(b.xlo) || !std::isfinite(b.xhi) || !std::isfinite(b.yhi)) continue;
    xlo.push_back(b.xlo), ylo.push_back(b.ylo), xhi.push_back(b.xhi), yhi.push_back(b.yhi);
    wide.push_back(b.xhi - b.xlo), high.push_back(b.yhi - b.ylo);
  }
  const GridExtent extent = SampledGridExtent(xlo, ylo, xhi, yhi);
  const double ex0 = extent.x0, ey0 = extent.y0, W = extent.w, H = extent.h, least = extent.least;
  const size_t finite = n - wild_.size();
  x0_ = ex0, y0_ = ey0;
  cx0_.assign(n, 0), cy0_.assign(n, 0), cx1_.assign(n, -1), cy1_.assign(n, -1);
  // About one box per cell, coarser while the boxes would fill more than six cells each on
  // average (long segments).
  double side = std::max({std::sqrt(W) * std::sqrt(H / static_cast<double>(std::max<size_t>(finite, 1))), W / 4096, H / 4096});
  // Coarser at once where the sample's boxes, on average, would fill more than six cells.
  if (!wide.empty()) {
    double mw = 0, mh = 0;
    for (size_t k = 0; k < wide.size(); ++k) mw += std::min(wide[k], W), mh += std::min(high[k], H);
    mw /= static_cast<double>(wide.size()), mh /= static_cast<double>(wide.size());
    while ((mw / side + 1) * (mh / side + 1) > 6 && side < std::max(W, H)) side *= 2;
  }
  size_t entries = 0;
  for (int round = 0; round < 40; ++round, side *= 2) {
    nx_ = static_cast<int32_t>(std::clamp(std::ceil(W / side), 1.0, 4096.0));
    ny_ = static_cast<int32_t>(std::clamp(std::ceil(H / side), 1.0, 4096.0));
    w_ = std::max(W / nx_, least), h_ = std::max(H / ny_, least);
    entries = 0;
    for (size_t i = 0; i < n; ++i) {
      const Box& b = boxes_[i];
      if (std::isnan(b.xlo)) continue;
      cx0_[i] = CellX(b.xlo), cy0_[i] = CellY(b.ylo), cx1_[i] = CellX(b.xhi), cy1_[i] = CellY(b.yhi);
      entries += static_cast<size_t>(cx1_[i] - cx0_[i] + 1) * static_cast<size_t>(cy1_[i] - cy0_[i] + 1);
    }
    if (entries <= 6 * finite || (nx_ == 1 && ny_ == 1)) break;
  }
  const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
  cellStart_.assign(4 * cells + 1, 0);
  cellBoxes_.resize(entries);
  // Each cell's boxes by where they start: here, left of here, below here, left of and below.
  const auto each = [&](size_t i, auto&& f) {
    for (int32_t cy = cy0_[i]; cy <= cy1_[i]; ++cy)
      for (int32_t cx = cx0_[i]; cx <= cx1_[i]; ++cx)
        f(4 * (static_cast<size_t>(cy) * static_cast<size_t>(nx_) + static_cast<size_t>(cx)) +
          static_cast<size_t>(cx0_[i] < cx ? kLeft : kHere) + static_cast<size_t>(cy0_[i] < cy ? kBelow : kHere));
  };
  for (size_t i = 0; i < n; ++i) each(i, [&](size_t c) { ++cellStart_[c + 1]; });
  for (size_t c = 0; c < 4 * cells; ++c) cellStart_[c + 1] += cellStart_[c];
  {
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
      const Box& b = boxes_[i];
      const Entry e{Down(b.xlo), Down(b.ylo), Up(b.xhi), Up(b.yhi), static_cast<int32_t>(i)};
      each(i, [&](size_t c) { cellBoxes_[next[c]++] = e; });
    }
  }

  // The pairs in the order found, then each segment's partners together.
  struct Pair {
    int32_t a, b;
  };
  std::vector<Pair> found;
  found.reserve(std::min(mostPairs, 2 * entries));
  bool tooMany = false;
  const auto take = [&](int32_t a, int32_t b) {
    if (found.size() >= mostPairs) {
      tooMany = true;
      return;
    }
    found.push_back({a, b});
  };
  for (const int32_t w : wild_) {
    for (size_t k = 0; k < n && !tooMany; ++k) {
      const auto kk = static_cast<int32_t>(k);
      if (kk == w || (kk < w && std::isnan(boxes_[k].xlo))) continue;  // a pair of two wild ones once
      take(std::min(w, kk), std::max(w, kk));
    }
  }
  if (!tooMany) EachCellPair([&](int32_t a, int32_t b) { take(a, b); });
  if (tooMany) {
    found = {};
    first_ = {};
    kept_ = false;
    return;
  }
  // Each segment's partners in the order found, then put in order: the lists are short, so a
  // sort of each is cheaper than ordering all pairs by their second segment first.
  for (const Pair& p : found) ++first_[static_cast<size_t>(p.a) + 1];
  for (size_t k = 0; k < n; ++k) first_[k + 1] += first_[k];
  partners_.resize(found.size());
  {
    std::vector<uint32_t> next(first_.begin(), first_.end() - 1);
    for (const Pair& p : found) partners_[next[static_cast<size_t>(p.a)]++] = p.b;
  }
  found = {};
  for (size_t k = 0; k < n; ++k) std::sort(partners_.data() + first_[k], partners_.data() + first_[k + 1]);
  // The cells are read only by the queries of a grid whose pairs were too many to keep.
  cellStart_ = {}, cellBoxes_ = {};
  cx0_ = {}, cy0_ = {}, cx1_ = {}, cy1_ = {};
  kept_ = true;
}

std::span<const int32_t> SegmentGrid::MeetingAfter(size_t i, std::vector<int32_t>& scratch) const {
  if (kept_) return {partners_.data() + first_[i], partners_.data() + first_[i + 1]};
  // Too many pairs to keep: this segment's, from its cells.
  scratch.clear();
  const Box& A = boxes_[i];
  if (std::isnan(A.xlo)) {
    for (size_t k = i + 1; k < boxes_.size(); ++k) scratch.push_back(static_cast<int32_t>(k));
    return scratch;
  }
  for (int32_t cy = cy0_[i]; cy <= cy1_[i]; ++cy)
    for (int32_t cx = cx0_[i]; cx <= cx1_[i]; ++cx) {
      const size_t c = static_cast<size_t>(cy) * static_cast<size_t>(nx_) + static_cast<size_t>(cx);
      for (uint32_t p = cellStart_[4 * c]; p < cellStart_[4 * c + 4]; ++p) {
        const int32_t b = cellBoxes_[p].k;
        if (b <= static_cast<int32_t>(i)) continue;
        if (std::max(cx0_[i], cx0_[static_cast<size_t>(b)]) != cx ||
            std::max(cy0_[i], cy0_[static_cast<size_t>(b)]) != cy)
          continue;
        if (Meets(A, boxes_[static_cast<size_t>(b)])) scratch.push_back(b);
      }
    }
  for (const int32_t w : wild_)
    if (w > static_cast<int32_t>(i)) scratch.push_back(w);
  std::sort(scratch.begin(), scratch.end());
  return scratch;
}

// ---- NearEnds ----

namespace {

// The cell of a scaled coordinate (its floor), clamped: beyond 2^61 cells the doubles are 256
// cells apart, so two ends near each other there are equal and share the clamped cell. `part` is
// the scaled coordinate's place within its cell.
int64_t CellOf(double scaled, double& part) {
  constexpr double kLast = 0x1p61;
  part = 0;
  if (scaled >= kLast) return int64_t{1} << 61;
  if (scaled <= -kLast) return -(int64_t{1} << 61);
  auto c = static_cast<int64_t>(scaled);  // toward zero, then down
  c -= scaled < static_cast<double>(c);
  part = scaled - static_cast<double>(c);
  return c;
}

}  // namespace

void NearEnds::Reset(std::span<const TpointDblDbl> segments, double reach) {
  built_ = false;
  reach_ = reach;
  // Cells at least 16 reaches wide: two ends near each other lie in one cell or in neighbours, and
  // a query reads a neighbour only within a sixteenth of a cell (and a little) of the border. The
  // scale may go down to the least double: for a reach near the largest (or infinite) every end
  // then lies in the cells either side of 0, which read each other.
  scale_ = 1;
  while (scale_ * reach_ * 16 > 1 && scale_ > 0x1p-1074) scale_ /= 2;
  while (scale_ * reach_ * 32 <= 1 && scale_ < 0x1p1000) scale_ *= 2;
  border_ = reach_ * scale_ + 1.0 / 64;
  const size_t n = segments.size();
  ends_.resize(2 * n);
  size_t table = 16;
  while (table < 4 * n) table *= 2;
  shift_ = 64 - std::countr_zero(table);
  slots_.assign(table, -1);
  // Each pair is found as its later end comes, from the ends already kept: where two ends lie in
  // neighbouring cells, each lies within the border of the other's cell, so the later one reads
  // the earlier one's cell. The pairs come by their later segment, ascending.
  found_.clear();
  for (size_t k = 0; k < 2 * n; ++k) {
    const TpointDblDbl& s = segments[k / 2];
    End& e = ends_[k];
    e.x = k % 2 ? s.x2 : s.x1, e.y = k % 2 ? s.y2 : s.y1, e.next = -1;
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) {
      e.x = NAN;
      continue;
    }
    double fx, fy;
    const int64_t cx = CellOf(e.x * scale_, fx), cy = CellOf(e.y * scale_, fy);
    const int64_t x0 = cx - (fx < border_), x1 = cx + (fx > 1 - border_);
    const int64_t y0 = cy - (fy < border_), y1 = cy + (fy > 1 - border_);
    const auto j = static_cast<int32_t>(k / 2);
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t x = x0; x <= x1; ++x)
        for (int32_t o = slots_[SlotOf(x, y)]; o >= 0; o = ends_[static_cast<size_t>(o)].next) {
          const End& b = ends_[static_cast<size_t>(o)];
          if (o / 2 < j && std::fabs(e.x - b.x) <= reach_ && std::fabs(e.y - b.y) <= reach_) found_.push_back({o / 2, j});
        }
    int32_t& head = slots_[SlotOf(cx, cy)];
    e.next = head;
    head = static_cast<int32_t>(k);
  }
  // Each segment's partners in the order found (a counting pass by the earlier segment), so
  // ascending; a segment met by both ends, or through two cells hashed alike, comes more than
  // once, side by side.
  first_.assign(n + 1, 0);
  for (const Pair& p : found_) ++first_[static_cast<size_t>(p.i) + 1];
  for (size_t i = 0; i < n; ++i) first_[i + 1] += first_[i];
  partners_.resize(found_.size());
  for (const Pair& p : found_) partners_[first_[static_cast<size_t>(p.i)]++] = p.j;
  // first_[i] is now where segment i's partners end; each list kept once, its repeats left out.
  size_t put = 0, read = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t end = first_[i];
    first_[i] = static_cast<uint32_t>(put);
    for (; read < end; ++read)
      if (put == first_[i] || partners_[put - 1] != partners_[read]) partners_[put++] = partners_[read];
  }
  first_[n] = static_cast<uint32_t>(put);
  partners_.resize(put);
  built_ = true;
}

bool NearEnds::Patch(std::span<const TpointDblDbl> segments, double reach, size_t most) {
  const size_t n = segments.size();
  if (!built_ || 2 * n != ends_.size() || std::bit_cast<uint64_t>(reach) != std::bit_cast<uint64_t>(reach_))
    return false;
  // An end is kept as Reset keeps it (x NaN where not finite); a kept end is the same when its
  // bits are, an end not kept when it is again not finite.
  const auto keep = [](double x, double y, End& e) {
    e.x = x, e.y = y;
    if (!std::isfinite(x) || !std::isfinite(y)) e.x = NAN;
  };
  const auto same = [&](double x, double y, const End& e) {
    End k;
    keep(x, y, k);
    return std::isnan(e.x) ? std::isnan(k.x)
                           : std::bit_cast<uint64_t>(k.x) == std::bit_cast<uint64_t>(e.x) &&
                                 std::bit_cast<uint64_t>(k.y) == std::bit_cast<uint64_t>(e.y);
  };
  moved_.clear();
  for (size_t k = 0; k < n; ++k) {
    const TpointDblDbl& s = segments[k];
    if (same(s.x1, s.y1, ends_[2 * k]) && same(s.x2, s.y2, ends_[2 * k + 1])) continue;
    if (moved_.size() == most) return false;
    moved_.push_back(static_cast<int32_t>(k));
  }
  if (moved_.empty()) return true;
  // From here the ends are the new ones (the lists whole again only at the end); the hashed
  // cells, read only by Reset, are not kept.
  built_ = false;
  isMoved_.assign(n, 0);
  for (const int32_t k : moved_) {
    const TpointDblDbl& s = segments[static_cast<size_t>(k)];
    keep(s.x1, s.y1, ends_[2 * static_cast<size_t>(k)]);
    keep(s.x2, s.y2, ends_[2 * static_cast<size_t>(k) + 1]);
    isMoved_[static_cast<size_t>(k)] = 1;
  }
  // Every pair with a moved segment, from a scan of every end (a pair of two moved ones once).
  added_.clear();
  const End* e = ends_.data();
  for (const int32_t m : moved_) {
    const End& a = e[2 * m];
    const End& b = e[2 * m + 1];
    const auto near = [&](const End& p, const End& q) {
      return std::fabs(p.x - q.x) <= reach_ && std::fabs(p.y - q.y) <= reach_;
    };
    for (int32_t k = 0; k < static_cast<int32_t>(n); ++k) {
      const End& c = e[2 * k];
      const End& d = e[2 * k + 1];
      // All four tests, without branches: most segments are near neither moved end.
      if ((int{near(a, c)} | int{near(a, d)} | int{near(b, c)} | int{near(b, d)}) == 0) continue;
      if (k == m || (k < m && isMoved_[static_cast<size_t>(k)])) continue;
      added_.push_back({std::min(k, m), std::max(k, m)});
    }
  }
  std::sort(added_.begin(), added_.end(), [](const Pair& x, const Pair& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; });
  // Each list: its kept pairs without a moved segment, merged with the pairs found.
  spareFirst_.resize(n + 1);
  sparePartners_.clear();
  sparePartners_.reserve(partners_.size() + added_.size());
  size_t a = 0;
  for (size_t i = 0; i < n; ++i) {
    spareFirst_[i] = static_cast<uint32_t>(sparePartners_.size());
    const bool keptList = !isMoved_[i];
    for (uint32_t p = first_[i]; p < first_[i + 1]; ++p) {
      const int32_t j = partners_[p];
      if (!keptList || isMoved_[static_cast<size_t>(j)]) continue;
      for (; a < added_.size() && static_cast<size_t>(added_[a].i) == i && added_[a].j < j; ++a)
        sparePartners_.push_back(added_[a].j);
      sparePartners_.push_back(j);
    }
    for (; a < added_.size() && static_cast<size_t>(added_[a].i) == i; ++a) sparePartners_.push_back(added_[a].j);
  }
  spareFirst_[n] = static_cast<uint32_t>(sparePartners_.size());
  first_.swap(spareFirst_);
  partners_.swap(sparePartners_);
  built_ = true;
  return true;
}

size_t NearEnds::SlotOf(int64_t cx, int64_t cy) const {
  const uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>((h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull >> shift_);
}

std::span<const int32_t> NearEnds::After(size_t i) const {
  return {partners_.data() + first_[i], partners_.data() + first_[i + 1]};
}

// ---- RayCrossings ----

void RayCrossings::Reset(std::span<const TpointDblDbl> sides, double ray) {
  built_ = false;
  moved_.clear();
  sides_.assign(sides.begin(), sides.end());
  ray_ = ray;
  wild_.clear();
  const double magnitude = Magnitude(sides);
  magnitude_ = magnitude;
  slack_ = magnitude * 1e-9;
  margin_ = (magnitude + std::fabs(ray)) * 1e-8;
  reach_ = 2 * magnitude;
  // Products of coordinates this large overflow, and a crossing this small is called parallel:
  // the margins prove nothing there, so every side is tested.
  if (magnitude + std::fabs(ray) > 1e150 || !(std::fabs(ray) * margin_ > 1e-6)) reach_ = -1;
  for (size_t k = 0; k < sides_.size(); ++k)
    if (!Finite(sides_[k])) wild_.push_back(static_cast<int32_t>(k));
  // The sweep's lists take room for every side (the sides square to one direction may be more
  // than those to the other) and their fresh pages here, where the bands are built, rather than
  // in a later ask: fresh pages cost more than the sweep.
  const size_t most = sides_.size();
  const auto room = [](auto& list, size_t size) {
    if (list.capacity() < size) list.resize(size), list.clear();
  };
  room(sweepRays_, most), room(sweepSides_, most), room(spareKeyed_, most), room(spareOrder_, most);
  room(square_, most), room(rankOf_, most);
  raysAcross_.Reserve(most), sidesAlong_.Reserve(most);
  room(eventStart_, most + 2), room(spareEventStart_, most + 2), room(events_, 2 * most), room(spans_, 2 * most);
  // The bands are built when first needed. Where the last sides were asked only once in a
  // direction (a selection changing every time), these are likely to be too: swept when first
  // asked, built only when asked again.
  right_.up = false, up_.up = true;
  for (Bands* B : {&right_, &up_}) B->ready = false, B->sweepFirst = B->asked == 1, B->asked = 0;
  built_ = true;
}

bool RayCrossings::Patch(std::span<const TpointDblDbl> sides, double ray, size_t most) {
  if (!built_ || sides.size() != sides_.size() || std::bit_cast<uint64_t>(ray) != std::bit_cast<uint64_t>(ray_))
    return false;
  // The moved sides, compared bit for bit: a side the same in value but not in bits (a zero's
  // sign) counts as moved, which costs a correction and changes no answer.
  std::vector<Moved>& moved = spareMoved_;
  moved.clear();
  for (size_t k = 0; k < sides.size(); ++k) {
    if (std::memcmp(&sides[k], &sides_[k], sizeof(TpointDblDbl)) == 0) continue;
    if (moved.size() == most) return false;
    moved.push_back({static_cast<int32_t>(k), sides[k]});
  }
  // The box slack comes from the largest coordinate: another one would change the crossings of
  // sides that did not move.
  if (!moved.empty() && std::bit_cast<uint64_t>(Magnitude(sides)) != std::bit_cast<uint64_t>(magnitude_)) return false;
  moved_.swap(moved);
  return true;
}

void RayCrossings::Build(Bands& B, bool up) const {
  B.up = up;
  const auto V = [up](const TpointDblDbl& s, double& v1, double& w1, double& v2, double& w2) {
    v1 = up ? s.x1 : s.y1, w1 = up ? s.y1 : s.x1, v2 = up ? s.x2 : s.y2, w2 = up ? s.y2 : s.x2;
  };
  // The finite sides not along the ray (those never cross it: the crossing test finds them
  // parallel), by their least place along the ray, so that each band's through sides come
  // sorted when the sides run straight across the ray.
  std::vector<uint64_t>& order = order_;
  order.resize(sides_.size());
  size_t count = 0;
  double vmin = INFINITY, vmax = -INFINITY;
  for (size_t k = 0; k < sides_.size(); ++k) {
    const TpointDblDbl& s = sides_[k];
    if (!Finite(s)) continue;
    double v1, w1, v2, w2;
    V(s, v1, w1, v2, w2);
    if (v1 == v2) continue;
    vmin = std::min(vmin, std::min(v1, v2)), vmax = std::max(vmax, std::max(v1, v2));
    order[count++] = uint64_t{PlaceKey(std::min(w1, w2))} << 32 | k;
  }
  order.resize(count);
  B.n = 0;
  if (order.empty()) return;
  SortByKey(order, spareOrder_);
  B.vmin = vmin, B.vmax = vmax, B.v0 = vmin;
  const double m = margin_;
  // Bands far wider than the margin, a few sides' ends in each, fewer while the sides passing
  // through would fill more than 24 bands each on average (long sides):
  // narrower bands hold fewer partial sides, which every ray in them reads.
  const double extent = vmax - vmin;
  int32_t n = static_cast<int32_t>(
      std::clamp<double>(std::floor(std::min(static_cast<double>(count) / 4, extent / (64 * m))), 1, 65536));
  const auto bandOf = [&](double v) { return Slot((v - B.v0) / B.h, B.n); };
  // A side in its bands: through (its crossing's place along the ray within the band, widened),
  // or partial. The sides' own values are found once per side, in the order of their places.
  std::vector<Side>& ds = sides2_;
  ds.resize(count);
  for (size_t e = 0; e < count; ++e) {
    Side& d = ds[e];
    d.k = static_cast<int32_t>(order[e] & 0xFFFFFFFFu);
    V(sides_[static_cast<size_t>(d.k)], d.v1, d.w1, d.v2, d.w2);
    d.vlo = std::min(d.v1, d.v2), d.vhi = std::max(d.v1, d.v2);
    d.slope = (d.w2 - d.w1) / (d.v2 - d.v1);
    d.steep = std::fabs(d.slope) <= 4;
  }
  for (;;) {
    B.n = n;
    B.h = n > 1 ? extent / n : std::max(extent, 64 * m);
    size_t entries = 0;
    for (const Side& d : ds) entries += static_cast<size_t>(bandOf(d.vhi + m) - bandOf(d.vlo - m) + 1);
    if (n == 1 || entries <= 24 * count + static_cast<size_t>(n)) break;
    n = std::max(1, n / 2);
  }
  const size_t bands = static_cast<size_t>(B.n);
  const double v0 = B.v0, h = B.h;
  const auto low = [&](int32_t b) { return v0 + b * h; };
  const auto through = [&](const Side& d, int32_t b) {
    return d.steep && d.vlo < low(b) - 2 * m && d.vhi > low(b + 1) + 2 * m;
  };
  // A side is through in one run of bands (the band's low edge rises above its low end, and its
  // high edge stays below its high end, as the band rises): the run is found from its two ends.
  for (Side& d : ds) {
    d.first = bandOf(d.vlo - m), d.last = bandOf(d.vhi + m);
    d.tlo = d.last + 1, d.thi = d.last;
    if (d.steep) {
      int32_t lo = d.first;
      while (lo <= d.last && !through(d, lo)) ++lo;
      if (lo <= d.last) {
        int32_t hi = d.last;
        while (!through(d, hi)) --hi;
        d.tlo = lo, d.thi = hi;
      }
    }
  }
  // Each band's partial sides in three runs, so that a ray in the band reads the sides reaching
  // above it only up to the first starting above the ray, and those reaching below it only up to
  // the first ending below the ray: counted per band and run, then put straight in their runs.
  const auto runOf = [&](const Side& d, int32_t b) -> size_t {
    return d.vhi >= low(b + 1) ? 0 : d.vlo <= low(b) ? 1 : 2;
  };
  std::vector<uint32_t>& counts = runCounts_;
  counts.assign(3 * bands + 1, 0);
  std::vector<int32_t>& runs = runs_;
  runs.assign(bands + 1, 0);
  for (const Side& d : ds) {
    for (int32_t b = d.first; b < d.tlo; ++b) ++counts[3 * static_cast<size_t>(b) + runOf(d, b) + 1];
    for (int32_t b = d.thi + 1; b <= d.last; ++b) ++counts[3 * static_cast<size_t>(b) + runOf(d, b) + 1];
    if (d.tlo <= d.thi) ++runs[static_cast<size_t>(d.tlo)], --runs[static_cast<size_t>(d.thi) + 1];
  }
  for (size_t c = 0; c < 3 * bands; ++c) counts[c + 1] += counts[c];
  B.partialStart.resize(bands + 1), B.partialUp.resize(bands), B.partialDown.resize(bands);
  B.throughStart.resize(bands + 1);
  B.throughStart[0] = 0;
  for (size_t b = 0, inRun = 0; b < bands; ++b) {
    inRun += static_cast<size_t>(runs[b]);
    B.throughStart[b + 1] = B.throughStart[b] + static_cast<uint32_t>(inRun);
    B.partialStart[b] = counts[3 * b], B.partialUp[b] = counts[3 * b + 1], B.partialDown[b] = counts[3 * b + 2];
  }
  B.partialStart[bands] = counts[3 * bands];
  B.through.resize(B.throughStart[bands]);
  B.place.resize(B.throughStart[bands]);
  B.partial.resize(B.partialStart[bands]);
  std::vector<uint32_t>& nextT = nextThrough_;
  nextT.assign(B.throughStart.begin(), B.throughStart.end() - 1);
  // Written through local pointers: the stores into the bands cannot then change the band
  // edges or the next places, which are kept in registers.
  Through* const throughOut = B.through.data();
  double* const placeOut = B.place.data();
  Partial* const partialOut = B.partial.data();
  uint32_t* const nextThrough = nextT.data();
  uint32_t* const nextPartial = counts.data();  // each run's next place, from its start
  B.widest.assign(bands, 0);
  double* const widest = B.widest.data();
  for (const Side& d : ds) {
    const Partial P{d.vlo, d.vhi, std::min(d.w1, d.w2), std::max(d.w1, d.w2), d.v1, d.w1, d.slope, d.k, d.steep};
    for (int32_t b = d.first; b < d.tlo; ++b) partialOut[nextPartial[3 * b + runOf(d, b)]++] = P;
    for (int32_t b = d.thi + 1; b <= d.last; ++b) partialOut[nextPartial[3 * b + runOf(d, b)]++] = P;
    if (d.tlo > d.thi) continue;
    // The place at each band's edges, widened by six margins; the high edge of one band is the
    // low edge of the next.
    double wa = d.w1 + (low(d.tlo) - d.v1) * d.slope;
    for (int32_t b = d.tlo; b <= d.thi; ++b) {
      const double wb = d.w1 + (low(b + 1) - d.v1) * d.slope;
      const double wlo = std::min(wa, wb) - 6 * m, whi = std::max(wa, wb) + 6 * m;
      const uint32_t at = nextThrough[b]++;
      placeOut[at] = wlo;
      throughOut[at] = {whi, d.k};
      widest[b] = std::max(widest[b], whi - wlo);
      wa = wb;
    }
  }
  for (size_t b = 0; b < bands; ++b) {
    const uint32_t first = B.throughStart[b], last = B.throughStart[b + 1];
    // Slanted sides may come out of order, as may places a float's step apart.
    if (std::is_sorted(placeOut + first, placeOut + last)) continue;
    std::vector<std::pair<double, Through>>& run = unsorted_;
    run.clear();
    for (uint32_t e = first; e < last; ++e) run.emplace_back(placeOut[e], throughOut[e]);
    std::sort(run.begin(), run.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (uint32_t e = first; e < last; ++e) placeOut[e] = run[e - first].first, throughOut[e] = run[e - first].second;
  }
  for (size_t b = 0; b < bands; ++b) {
    SortRun(partialOut + B.partialStart[b], partialOut + B.partialUp[b],
            [](const Partial& x, const Partial& y) { return x.vlo < y.vlo; });
    SortRun(partialOut + B.partialUp[b], partialOut + B.partialDown[b],
            [](const Partial& x, const Partial& y) { return x.vhi > y.vhi; });
  }
  B.partialV.resize(2 * B.partial.size());
  for (size_t e = 0; e < B.partial.size(); ++e) B.partialV[2 * e] = B.partial[e].vlo, B.partialV[2 * e + 1] = B.partial[e].vhi;
}

bool RayCrossings::Crosses(const TpointDblDbl& s, double x, double y, double ex, double ey) const {
  const double qxlo = std::min(x, ex), qylo = std::min(y, ey), qxhi = std::max(x, ex), qyhi = std::max(y, ey);
  if (std::isfinite(qxlo) && std::isfinite(qylo) && std::isfinite(qxhi) && std::isfinite(qyhi) && Finite(s)) {
    const double sxlo = std::min(s.x1, s.x2), sylo = std::min(s.y1, s.y2);
    const double sxhi = std::max(s.x1, s.x2), syhi = std::max(s.y1, s.y2);
    if (qxhi + slack_ < sxlo || sxhi + slack_ < qxlo || qyhi + slack_ < sylo || syhi + slack_ < qylo) return false;
  }
  return SegmentsCross(x, y, ex, ey, s.x1, s.y1, s.x2, s.y2);
}

bool RayCrossings::Open(bool up, bool any, double vmin, double vmax, double x, double y, bool& odd) const {
  const double ex = up ? x : x + ray_, ey = up ? y + ray_ : y;
  odd = false;
  for (const int32_t k : wild_) odd ^= Crosses(static_cast<size_t>(k), x, y, ex, ey);
  if (!any) return false;
  const double v = up ? x : y, w = up ? y : x, wEnd = up ? ey : ex;
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(ex) && std::isfinite(ey)) || std::fabs(x) > reach_ ||
      std::fabs(y) > reach_ || !(wEnd > w)) {
    // Far out or odd: every side.
    for (size_t k = 0; k < sides_.size(); ++k)
      if (Finite(sides_[k])) odd ^= Crosses(k, x, y, ex, ey);
    return false;
  }
  // Beyond every side across the ray: no box meets the ray's.
  return !(v < vmin - margin_ || v > vmax + margin_);
}

int32_t RayCrossings::Start(const Bands& B, double x, double y, bool& odd) const {
  if (!Open(B.up, B.n != 0, B.vmin, B.vmax, x, y, odd)) return -1;
  return Slot(((B.up ? x : y) - B.v0) / B.h, B.n);
}

void RayCrossings::Answer(Bands& B, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const {
  B.asked = std::min(B.asked + 1, 2);
  if (!B.ready) {
    if (B.sweepFirst && B.asked == 1 && Sweep(B.up, from, odd)) return;
    Build(B, B.up);
    B.ready = true;
  }
  Odd(B, from, odd);
}

bool RayCrossings::Sweep(bool up, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const {
  // The finite sides across the rays (those along them never cross), each square across them to
  // within a few margins: its place along the ray is then known for every ray to within those.
  const double m = margin_;
  std::vector<Square>& sq = square_;
  sq.clear();
  double vmin = INFINITY, vmax = -INFINITY, widest = 0;
  for (size_t k = 0; k < sides_.size(); ++k) {
    const TpointDblDbl& s = sides_[k];
    if (!Finite(s)) continue;
    const double v1 = up ? s.x1 : s.y1, w1 = up ? s.y1 : s.x1, v2 = up ? s.x2 : s.y2, w2 = up ? s.y2 : s.x2;
    if (v1 == v2) continue;
    const double wlo = std::min(w1, w2), whi = std::max(w1, w2);
    const double lo = std::min(v1, v2), hi = std::max(v1, v2);
    // A side shorter across the rays than four margins is only ever tested (from its ends), one
    // lying along a ray but for a rounding among them.
    if (lo + 2 * m < hi - 2 * m) {
      if (!(whi - wlo <= 64 * m) || !(std::fabs((w2 - w1) / (v2 - v1)) <= 4)) return false;
      widest = std::max(widest, whi - wlo);
    }
    vmin = std::min(vmin, lo), vmax = std::max(vmax, hi);
    sq.push_back({wlo, whi, lo, hi, static_cast<int32_t>(k)});
  }
  const size_t n = sq.size();
  // A side's high place is below its low place and this.
  const double wide = widest + m;
  // The rays left to the square sides, by their place across the rays.
  std::vector<Keyed>& rays = sweepRays_;
  rays.clear();
  for (size_t i = 0; i < from.size(); ++i) {
    bool o;
    const bool open = Open(up, n != 0, vmin, vmax, from[i].x, from[i].y, o);
    odd[i] = o;
    if (open) rays.push_back({up ? from[i].x : from[i].y, static_cast<uint32_t>(i)});
  }
  if (!rays.empty()) {
    const size_t r = rays.size();
    RisingList& across = raysAcross_;
    across.Sort(rays, spareKeyed_);
    // The sides by place along the rays; each side's place in that order is its bit below.
    std::vector<Keyed>& sides = sweepSides_;
    sides.resize(n);
    for (size_t j = 0; j < n; ++j) sides[j] = {sq[j].wlo, static_cast<uint32_t>(j)};
    RisingList& along = sidesAlong_;
    along.Sort(sides, spareKeyed_);
    const double* const place = along.Places();
    std::vector<int32_t>& rank = rankOf_;
    rank.resize(n);
    for (size_t p = 0; p < n; ++p) rank[sides[p].i] = static_cast<int32_t>(p);
    // The sides the sweep is within, as bits by place; above them, a bit per word of the level
    // below holding that word's parity, up to a level of one word: the parity of the bits before
    // any place is then that of one masked word per level, with no steps that vary.
    std::vector<uint64_t>& bits = inSweep_;
    std::vector<size_t>& levelAt = levelAt_;
    levelAt.clear();
    size_t words = 0;
    for (size_t count = std::max<size_t>(n, 1);; count = (count + 63) / 64) {
      levelAt.push_back(words);
      words += (count + 63) / 64;
      if (count <= 64) break;
    }
    bits.assign(words, 0);
    const size_t levels = levelAt.size();
    bool all = false;  // the parity of every bit
    const auto toggle = [&](size_t p) {
      all = !all;
      for (size_t l = 0; l < levels; ++l, p >>= 6) bits[levelAt[l] + (p >> 6)] ^= uint64_t{1} << (p & 63);
    };
    const auto oddBefore = [&](size_t p) {
      uint64_t r = 0;
      for (size_t l = 0; l < levels; ++l, p >>= 6) r ^= bits[levelAt[l] + (p >> 6)] & ((uint64_t{1} << (p & 63)) - 1);
      // The parity of the bits of r, folded in halves.
      for (int half = 32; half > 0; half /= 2) r ^= r >> half;
      return (r & 1) != 0;
    };
    // Within a side: more than two margins from either end across the ray (as the bands' test of
    // a partial side), so each side is within the rays [a, b) in their order, from the first more
    // than two margins above its low end to the first not two margins below its high end; a side
    // short of four margins is never within. It comes into the sweep at ray a and leaves it at b.
    // The rays whose place across holds the side only to within two margins of an end (a margin
    // outside to two inside) are tested where the boxes meet: found from the side's ends among
    // the sorted rays, two searches per side, rather than from each ray's place among the sides.
    std::vector<uint32_t>& eventStart = eventStart_;
    std::vector<int32_t>& events = events_;
    eventStart.assign(r + 1, 0);
    std::vector<uint32_t>& spans = spans_;  // per side the rays it is within, [a, b)
    spans.resize(2 * n);
    const double* const rayV = across.Places();
    for (size_t j = 0; j < n; ++j) {
      const Square& S = sq[j];
      size_t a, b, lo, hi;
      if (S.vlo + 2 * m < S.vhi - 2 * m) {
        a = across.First(S.vlo + 2 * m, true), b = across.First(S.vhi - 2 * m, false);
        for (lo = a; lo > 0 && rayV[lo - 1] >= S.vlo - m;) --lo;
        for (hi = b; hi < r && rayV[hi] <= S.vhi + m;) ++hi;
      } else {
        lo = across.First(S.vlo - m, false), a = b = lo;
        for (hi = lo; hi < r && rayV[hi] <= S.vhi + m;) ++hi;
      }
      spans[2 * j] = static_cast<uint32_t>(a), spans[2 * j + 1] = static_cast<uint32_t>(b);
      if (a < b) {
        ++eventStart[a];
        if (b < r) ++eventStart[b];
      }
      const auto near = [&](size_t k) {
        const uint32_t i = rays[k].i;
        const double x = from[i].x, y = from[i].y, v = rays[k].v;
        const double ex = up ? x : x + ray_, ey = up ? y + ray_ : y;
        const double w = up ? y : x, wEnd = up ? ey : ex;
        const bool inSpan = v >= S.vlo - m && v <= S.vhi + m;
        const bool within = (v > S.vlo + 2 * m) & (v < S.vhi - 2 * m);
        const bool box = !(S.whi < w - m) & !(S.wlo > wEnd + m);
        if (inSpan && !within && box && Crosses(static_cast<size_t>(S.k), x, y, ex, ey)) odd[i] ^= 1;
      };
      for (size_t k = lo; k < a; ++k) near(k);
      for (size_t k = b; k < hi; ++k) near(k);
    }
    // The entries and exits by ray, as bits: a ray's are made before its parity is read.
    for (size_t k = 0, sum = 0; k <= r; ++k) {
      const size_t c = eventStart[k];
      eventStart[k] = static_cast<uint32_t>(sum);
      sum += c;
    }
    events.resize(eventStart[r]);
    {
      std::vector<uint32_t>& next = spareEventStart_;
      next.assign(eventStart.begin(), eventStart.end());
      for (size_t j = 0; j < n; ++j) {
        const uint32_t a = spans[2 * j], b = spans[2 * j + 1];
        if (a >= b) continue;
        events[next[a]++] = rank[j];
        if (b < r) events[next[b]++] = rank[j];
      }
    }
    size_t e = 0;
    for (size_t k = 0; k < r; ++k) {
      for (const size_t stop = eventStart[k + 1]; e < stop; ++e) toggle(static_cast<size_t>(events[e]));
      const uint32_t i = rays[k].i;
      const double x = from[i].x, y = from[i].y;
      const double ex = up ? x : x + ray_, ey = up ? y + ray_ : y;
      const double w = up ? y : x, wEnd = up ? ey : ex;
      bool o = odd[i] != 0;
      // A side within whose places lie more than three margins inside the ray crosses it; one
      // whose box misses the ray's (by more than a margin) does not; the others are tested.
      const double startOut = w - m, startIn = w + 3 * m, endIn = wEnd - 3 * m, endOut = wEnd + m;
      const auto test = [&](size_t a, size_t b) {
        for (size_t p = a; p < b; ++p)
          if ((bits[p >> 6] >> (p & 63)) & 1) {
            const Square& S = sq[sides[p].i];
            if ((S.wlo > startIn) & (S.whi < endIn))
              o = !o;
            else if (!(S.whi < startOut) & !(S.wlo > endOut))
              o ^= Crosses(static_cast<size_t>(S.k), x, y, ex, ey);
          }
      };
      // [p2, p3) cross for certain, [p1, p2) and [p3, p4) are tested, the others miss.
      const double before = startOut - wide, endCut = endIn - wide;
      const size_t p1 = n == 0 ? 0 : along.First(before, false);
      const size_t p2 = p1 < n && !(place[p1] > startIn) ? along.First(startIn, true) : p1;
      const size_t p3 = n == 0 || place[n - 1] < endCut ? n : along.First(endCut, false);
      const size_t p4 = p3 < n && !(place[p3] > endOut) ? along.First(endOut, true) : p3;
      if (p2 < p3) {
        o ^= (p3 == n ? all : oddBefore(p3)) != oddBefore(p2);
        test(p1, p2), test(p3, p4);
      } else {
        test(p1, p4);
      }
      odd[i] = o;
    }
  }
  TakeMoved(up, from, odd);
  return true;
}

void RayCrossings::TakeMoved(bool up, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const {
  // A moved side's crossing as built is counted: taken back, and its crossing now added.
  for (const Moved& m : moved_) {
    const TpointDblDbl& was = sides_[static_cast<size_t>(m.k)];
    for (size_t i = 0; i < from.size(); ++i) {
      const double x = from[i].x, y = from[i].y;
      const double ex = up ? x : x + ray_, ey = up ? y + ray_ : y;
      odd[i] ^= static_cast<uint8_t>(Crosses(was, x, y, ex, ey) != Crosses(m.now, x, y, ex, ey));
    }
  }
}

void RayCrossings::Odd(const Bands& B, std::span<const Tpointdbl> from, std::span<uint8_t> odd) const {
  // Each ray's band, then the rays in the order of their bands (a counting sort).
  std::vector<int32_t> band(from.size());
  std::vector<uint32_t> start(static_cast<size_t>(B.n) + 1, 0);
  for (size_t i = 0; i < from.size(); ++i) {
    bool o;
    band[i] = Start(B, from[i].x, from[i].y, o);
    odd[i] = o;
    if (band[i] >= 0) ++start[static_cast<size_t>(band[i])];
  }
  for (size_t b = 0, sum = 0; b <= static_cast<size_t>(B.n); ++b) {
    const size_t c = start[b];
    start[b] = static_cast<uint32_t>(sum);
    sum += c;
  }
  std::vector<uint32_t> order(start.back());
  for (size_t i = 0; i < from.size(); ++i)
    if (band[i] >= 0) order[start[static_cast<size_t>(band[i])]++] = static_cast<uint32_t>(i);
  // Per band, the first search of each of its rays (the through sides from those that may reach
  // the start) made side by side, so that one search's steps need not wait on another's; then
  // each ray in turn.
  std::vector<double> at(order.size());
  std::vector<size_t> found(order.size());
  const double* place = B.place.data();
  for (size_t r = 0; r < order.size();) {
    const auto bs = static_cast<size_t>(band[order[r]]);
    size_t e = r + 1;
    while (e < order.size() && band[order[e]] == band[order[r]]) ++e;
    const size_t first = B.throughStart[bs], last = B.throughStart[bs + 1];
    for (size_t k = r; k < e; ++k) at[k] = (B.up ? from[order[k]].y : from[order[k]].x) - B.widest[bs], found[k] = first;
    if (last > first) {
      for (size_t n = last - first; n > 1;) {
        const size_t half = n / 2;
        for (size_t k = r; k < e; ++k) found[k] += half & -static_cast<size_t>(place[found[k] + half - 1] < at[k]);
        n -= half;
      }
      for (size_t k = r; k < e; ++k) found[k] += place[found[k]] < at[k];
    }
    for (size_t k = r; k < e; ++k) {
      const uint32_t i = order[k];
      odd[i] = InBand(B, band[i], from[i].x, from[i].y, odd[i] != 0, found[k]);
    }
    r = e;
  }
  TakeMoved(B.up, from, odd);
}

bool RayCrossings::InBand(const Bands& B, int32_t b, double x, double y, bool odd, size_t nearStart) const {
  const double ex = B.up ? x : x + ray_, ey = B.up ? y + ray_ : y;
  const double v = B.up ? x : y, w = B.up ? y : x, wEnd = B.up ? ey : ex;
  const double m = margin_;
  const auto bs = static_cast<size_t>(b);
  const double* pv = B.partialV.data();
  // The test of partial side p, its v span known to hold the ray's.
  // Worked out without branches but for the rare side that needs the crossing test: which
  // sides a ray passes near comes with no pattern a branch could follow.
  const auto partial = [&](uint32_t p) __attribute__((always_inline)) {
    const Partial& P = B.partial[p];
    const bool box = !(P.whi < w - m) & !(P.wlo > wEnd + m);
    // A steep side the ray meets well within its span, as a through side: its place along the ray
    // decides, tested only near the ray's start or end.
    const bool within = P.steep & (v > P.vlo + 2 * m) & (v < P.vhi - 2 * m);
    const double at = P.w1 + (v - P.v1) * P.slope;
    const bool beside = (at < w - 3 * m) | (at > wEnd + 3 * m);
    const bool across = (at > w + 3 * m) & (at < wEnd - 3 * m);
    odd ^= box & within & across;
    if (box & !(within & (beside | across))) [[unlikely]]
      odd ^= Crosses(static_cast<size_t>(P.k), x, y, ex, ey);
  };
  const size_t first = B.throughStart[bs], last = B.throughStart[bs + 1];
  const double V0 = B.v0 + b * B.h, V1 = B.v0 + (b + 1) * B.h;
  if (!(v >= V0 - m && v <= V1 + m)) {
    for (uint32_t p = B.partialStart[bs]; p < B.partialStart[bs + 1]; ++p)
      if (v >= pv[2 * p] - m && v <= pv[2 * p + 1] + m) partial(p);
    for (size_t p = first; p != last; ++p) odd ^= Crosses(static_cast<size_t>(B.through[p].k), x, y, ex, ey);
    return odd;
  }
  // Within the band (to the margin): a side reaching above it holds the ray where it starts below
  // the ray, one reaching below it where it ends above the ray.
  uint32_t p = B.partialStart[bs];
  for (; p < B.partialUp[bs] && v >= pv[2 * p] - m; ++p) partial(p);
  for (p = B.partialUp[bs]; p < B.partialDown[bs] && v <= pv[2 * p + 1] + m; ++p) partial(p);
  for (p = B.partialDown[bs]; p < B.partialStart[bs + 1]; ++p)
    if (v >= pv[2 * p] - m && v <= pv[2 * p + 1] + m) partial(p);
  const double widest = B.widest[bs];
  const double* place = B.place.data();
  // The first of [lo, last) whose place is at least `at`.
  const auto from = [&](size_t lo, double at) {
    if (lo == last || !(place[last - 1] >= at)) return last;
    size_t n = last - lo;
    const double* base = place + lo;
    while (n > 1) {
      const size_t half = n / 2;
      base += half & -static_cast<size_t>(base[half - 1] < at);
      n -= half;
    }
    return static_cast<size_t>(base - place) + (*base < at);
  };
  // Each through side's crossing lies within [wlo + 2m, whi - 2m]. Before a: wholly before the
  // start. [a, c): near the start, tested unless wholly before it. [c, d): wholly between the
  // start and the end, each a crossing. [d, e): near the end, a crossing unless it reaches the
  // end, then tested. From e: beyond the end.
  size_t q = nearStart;
  for (; q != last && place[q] <= w; ++q)
    if (B.through[q].whi >= w) odd ^= Crosses(static_cast<size_t>(B.through[q].k), x, y, ex, ey);
  const size_t d = std::max(q, from(q, wEnd - widest));
  odd ^= ((d - q) & 1) != 0;
  for (q = d; q != last && place[q] <= wEnd; ++q)
    odd ^= B.through[q].whi < wEnd || Crosses(static_cast<size_t>(B.through[q].k), x, y, ex, ey);
  return odd;
}

void RayCrossings::OddRight(std::span<const Tpointdbl> from, std::span<uint8_t> odd) const { Answer(right_, from, odd); }

void RayCrossings::OddUp(std::span<const Tpointdbl> from, std::span<uint8_t> odd) const { Answer(up_, from, odd); }

}  // namespace kelvo
