// The spatial index over the element boxes: building the grids, keeping the lists along with the
// store's changes, and the search.
#include "store/box_grid.h"

#include "store/text_letters.h"

#include "platform/tasks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace kelvo {

namespace {

// The value at fraction q of the sorted values (which it partly sorts).
double Quantile(std::vector<double>& v, double q) {
  const auto k = static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[static_cast<size_t>(k)];
}

// Whether a sieve's table passes element i (a null table passes every element).
bool Passes(const uint64_t* mask, int32_t i) {
  return !mask || (mask[static_cast<uint32_t>(i) >> 6] >> (i & 63) & 1) != 0;
}

}  // namespace

GridExtent SampledGridExtent(std::vector<double>& xlo, std::vector<double>& ylo, std::vector<double>& xhi,
                             std::vector<double>& yhi) {
  double ex0 = 0, ex1 = 1, ey0 = 0, ey1 = 1;
  if (!xlo.empty()) {
    ex0 = Quantile(xlo, 0.005), ey0 = Quantile(ylo, 0.005);
    ex1 = std::max(ex0, Quantile(xhi, 0.995)), ey1 = std::max(ey0, Quantile(yhi, 0.995));
  }
  const double magnitude = std::max({std::fabs(ex0), std::fabs(ex1), std::fabs(ey0), std::fabs(ey1), 1.0});
  const double least = magnitude * 1e-9;
  return {ex0, ey0, std::max(ex1 - ex0, least), std::max(ey1 - ey0, least), least};
}

void BoxGrid::Clear() {
  built_ = false;
  levels_.clear();
  start_.clear(), entries_.clear(), copies_.clear(), late_.clear(), at_.clear();
  classLetters_.fill(0);
  classStyles_.fill(0);
  restCount_ = 0;
  holes_ = 0;
}

void BoxGrid::Build(const ElementBox* boxes, size_t n) {
  Clear();
  built_ = true;
  // The extent of the drawing from a sample of the boxes, leaving out the farthest few, whose
  // corners go to the border cells: a stray element far away does not coarsen every cell.
  std::vector<double> xlo, xhi, ylo, yhi;
  const size_t step = std::max<size_t>(1, n / 4096);
  for (size_t i = 0; i < n; i += step) {
    const ElementBox& b = boxes[i];
    const double s[4] = {b.side[0], b.side[1], -double(b.side[2]), -double(b.side[3])};
    if (!(std::isfinite(s[0]) && std::isfinite(s[1]) && std::isfinite(s[2]) && std::isfinite(s[3]))) continue;
    xhi.push_back(s[0]), yhi.push_back(s[1]), xlo.push_back(s[2]), ylo.push_back(s[3]);
  }
  const GridExtent extent = SampledGridExtent(xlo, ylo, xhi, yhi);
  const double ex0 = extent.x0, ey0 = extent.y0, W = extent.w, H = extent.h, least = extent.least;
  // About eight elements per cell of the finest grid.
  const double target = std::max(1.0, static_cast<double>(n) / 8);
  const double side = std::sqrt(W * H / target);
  const auto across = [&](double extent) {
    return static_cast<int32_t>(std::clamp(std::ceil(extent / side), 1.0, 4096.0));
  };
  Level l;
  l.nx = across(W), l.ny = across(H);
  l.w = std::max(W / l.nx, least), l.h = std::max(H / l.ny, least);
  x0_ = ex0, y0_ = ey0;
  // Up to one cell over the whole extent, and a few coarser ones for boxes beyond it.
  for (int beyond = 0; beyond < 4;) {
    levels_.push_back(l);
    l.base += static_cast<size_t>(l.nx) * static_cast<size_t>(l.ny);
    if (l.nx == 1 && l.ny == 1) ++beyond;
    l.nx = (l.nx + 1) / 2, l.ny = (l.ny + 1) / 2;
    l.w *= 2, l.h *= 2;
  }
  cells_ = l.base;
  restSlot_ = static_cast<uint32_t>(cells_ * kClasses);
  // The lists by counting: each element's list, the lists' lengths, their starts, the elements.
  std::vector<uint32_t> slot(n);
  // A large drawing's lists are found on every thread of the pool, each over its own part.
  const int parts = n > 50000 ? std::max(1, TaskPoolSize()) : 1;
  std::vector<std::array<uint32_t, kClasses>> letters(static_cast<size_t>(parts));
  std::vector<std::array<uint64_t, kClasses>> styles(static_cast<size_t>(parts));
  const auto find = [&](int j) {
    const size_t first = n * static_cast<size_t>(j) / static_cast<size_t>(parts);
    const size_t last = n * static_cast<size_t>(j + 1) / static_cast<size_t>(parts);
    auto& l = letters[static_cast<size_t>(j)];
    auto& st = styles[static_cast<size_t>(j)];
    l.fill(0), st.fill(0);
    for (size_t i = first; i < last; ++i) {
      slot[i] = SlotOf(boxes[i]);
      Note(slot[i], boxes[i], l, st);
    }
  };
  if (parts > 1) RunSlices(parts, find);
  else find(0);
  for (int j = 0; j < parts; ++j)
    for (size_t c = 0; c < kClasses; ++c) {
      classLetters_[c] = std::max(classLetters_[c], letters[static_cast<size_t>(j)][c]);
      classStyles_[c] |= styles[static_cast<size_t>(j)][c];
    }
  start_.assign(static_cast<size_t>(restSlot_) + 2, 0);
  for (const uint32_t k : slot) ++start_[k + 1];
  for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
  entries_.resize(n);
  copies_.resize(n);
  at_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = next[slot[i]]++;
    const ElementBox& b = boxes[i];
    entries_[p] = static_cast<int32_t>(i);
    copies_[p] = b;
    at_[i] = p;
  }
  restCount_ = start_[restSlot_ + 1] - start_[restSlot_];
  // Late comers are read by every search: a few thousand at most before the grid is built again.
  lateLimit_ = std::max<size_t>(4096, n / 256);
}

int32_t BoxGrid::CellX(const Level& l, double x) const {
  const double t = std::floor((x - x0_) / l.w);
  if (!(t >= 0)) return 0;
  return t >= l.nx - 1 ? l.nx - 1 : static_cast<int32_t>(t);
}

int32_t BoxGrid::CellY(const Level& l, double y) const {
  const double t = std::floor((y - y0_) / l.h);
  if (!(t >= 0)) return 0;
  return t >= l.ny - 1 ? l.ny - 1 : static_cast<int32_t>(t);
}

uint32_t BoxGrid::SlotOf(const ElementBox& b) const {
  const double xhi = b.side[0], yhi = b.side[1], xlo = -double(b.side[2]), ylo = -double(b.side[3]);
  const double bw = xhi - xlo, bh = yhi - ylo;
  // NaN or infinite sides.
  if (!(std::isfinite(bw) && std::isfinite(bh))) return restSlot_;
  int c = 0;
  if (b.row == DrMozi) {
    const uint32_t letters = LetterCount(b), style = LetterStyle(b);
    if (letters == kLettersOpen || style >= kStyles) return restSlot_;
    c = 1;
    while (c <= kTextClasses && letters > LettersOfClass(c)) ++c;
    if (c > kTextClasses) return restSlot_;
  } else if (b.row != DrSen && b.row != Dren && b.row != DrTen) {
    return restSlot_;
  }
  for (const Level& l : levels_) {
    if (bw <= l.w && bh <= l.h) {
      const size_t cell = l.base + static_cast<size_t>(CellY(l, ylo)) * static_cast<size_t>(l.nx) +
                          static_cast<size_t>(CellX(l, xlo));
      return static_cast<uint32_t>(static_cast<size_t>(c) * cells_ + cell);
    }
  }
  return restSlot_;
}

void BoxGrid::Note(uint32_t slot, const ElementBox& b, std::array<uint32_t, kClasses>& letters,
                   std::array<uint64_t, kClasses>& styles) const {
  if (slot >= restSlot_ || slot < cells_) return;  // the rest, or not a text
  const size_t c = slot / cells_;
  letters[c] = std::max(letters[c], LetterCount(b));
  styles[c] |= uint64_t{1} << LetterStyle(b);
}

void BoxGrid::Detach(int32_t i) {
  const uint32_t a = at_[static_cast<size_t>(i)];
  if (a & kLate) {
    const size_t k = a & ~kLate;
    const int32_t moved = late_.back();
    late_[k] = moved;
    at_[static_cast<size_t>(moved)] = kLate | static_cast<uint32_t>(k);
    late_.pop_back();
    return;
  }
  entries_[a] = -1;
  ++holes_;
  if (a >= start_[restSlot_]) --restCount_;
}

void BoxGrid::Place(int32_t i, const ElementBox& b) {
  Note(SlotOf(b), b, classLetters_, classStyles_);
  at_[static_cast<size_t>(i)] = kLate | static_cast<uint32_t>(late_.size());
  late_.push_back(i);
  if (late_.size() > lateLimit_) built_ = false;
}

void BoxGrid::Append(const ElementBox& b) {
  if (!built_) return;
  at_.push_back(0);
  Place(static_cast<int32_t>(at_.size() - 1), b);
}

void BoxGrid::Remove(size_t i) {
  if (!built_ || i >= at_.size()) return;
  const size_t last = at_.size() - 1;
  Detach(static_cast<int32_t>(i));
  if (i != last) {
    // The last element takes index i where it stands.
    const uint32_t a = at_[last];
    at_[i] = a;
    if (a & kLate) late_[a & ~kLate] = static_cast<int32_t>(i);
    else entries_[a] = static_cast<int32_t>(i);
  }
  at_.pop_back();
  // Mostly holes: the searches would read more holes than elements.
  if (holes_ > lateLimit_ && holes_ > entries_.size() / 2) built_ = false;
}

void BoxGrid::Rewrite(size_t i, const ElementBox& b) {
  if (!built_ || i >= at_.size()) return;
  Detach(static_cast<int32_t>(i));
  Place(static_cast<int32_t>(i), b);
}

bool BoxGrid::Candidates(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                         std::vector<int32_t>& out, size_t most) const {
  return Search<false>(xlo, ylo, xhi, yhi, widen, nullptr, Sieve{}, out, nullptr, most);
}

bool BoxGrid::CandidateBoxes(double xlo, double ylo, double xhi, double yhi,
                             const std::array<double, kClasses>& widen, const ElementBox* live,
                             std::vector<int32_t>& out, std::vector<ElementBox>& boxes, size_t most) const {
  return SievedBoxes(xlo, ylo, xhi, yhi, widen, live, Sieve{}, out, boxes, most);
}

bool BoxGrid::SievedBoxes(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                          const ElementBox* live, const Sieve& sieve, std::vector<int32_t>& out,
                          std::vector<ElementBox>& boxes, size_t most) const {
  boxes.resize(out.size());
  return Search<true>(xlo, ylo, xhi, yhi, widen, live, sieve, out, &boxes, most);
}

bool BoxGrid::CopyMatches(const ElementBox* live, size_t n) const {
  if (!built_ || at_.size() != n || copies_.size() != entries_.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = at_[i];
    if (a & kLate) {
      if ((a & ~kLate) >= late_.size() || late_[a & ~kLate] != static_cast<int32_t>(i)) return false;
      continue;
    }
    if (a >= entries_.size() || entries_[a] != static_cast<int32_t>(i)) return false;
    if (std::memcmp(&copies_[a], &live[i], sizeof(ElementBox)) != 0) return false;
  }
  return true;
}

template <bool kBoxes>
bool BoxGrid::Search(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                     const ElementBox* live, const Sieve& sieve, std::vector<int32_t>& out,
                     std::vector<ElementBox>* boxes, size_t most) const {
  if (!built_) return false;
  if (!(std::isfinite(xlo) && std::isfinite(ylo) && std::isfinite(xhi) && std::isfinite(yhi))) return false;
  for (const double w : widen)
    if (w >= 0 && !std::isfinite(w)) return false;
  // Calls run(c, first, end) for each run of the lists the rectangle reaches, class c's (-1 for
  // the rest's).
  const auto runs = [&](auto&& run) {
    for (int c = 0; c < kClasses; ++c) {
      const double w = widen[static_cast<size_t>(c)];
      if (!(w >= 0)) continue;
      for (const Level& l : levels_) {
        // A box of this level meeting the widened rectangle has its lower-left corner at most a
        // cell's width left of it and a cell's height below it. The slack, far above the rounding
        // of these sums and of the callers' own tests, keeps every such corner inside; the cells
        // grow with their coordinates, so a corner inside lies in the cells searched.
        const double slack = 1e-9 * (std::fabs(xlo) + std::fabs(xhi) + std::fabs(ylo) + std::fabs(yhi) + w + l.w + l.h);
        const int32_t cx0 = CellX(l, xlo - w - l.w - slack), cx1 = CellX(l, xhi + w + slack);
        const int32_t cy0 = CellY(l, ylo - w - l.h - slack), cy1 = CellY(l, yhi + w + slack);
        // A row of cells of one class is one run of the lists. The rows lie a grid's width apart,
        // beyond what the processor fetches ahead by itself: the starts of the row after next
        // and the first of the next row's lists are asked for while this row is read.
        const size_t nx = static_cast<size_t>(l.nx);
        for (int32_t cy = cy0; cy <= cy1; ++cy) {
          const size_t row = static_cast<size_t>(c) * cells_ + l.base + static_cast<size_t>(cy) * nx;
          if (cy + 2 <= cy1) __builtin_prefetch(&start_[row + 2 * nx + static_cast<size_t>(cx0)]);
          if (cy + 1 <= cy1) {
            const uint32_t next = start_[row + nx + static_cast<size_t>(cx0)];
            if (next < entries_.size()) {
              __builtin_prefetch(&entries_[next]);
              __builtin_prefetch(&copies_[next]);
            }
          }
          run(c, start_[row + static_cast<size_t>(cx0)], start_[row + static_cast<size_t>(cx1) + 1]);
        }
      }
    }
    run(-1, start_[restSlot_], start_[restSlot_ + 1]);
  };
  if (most != SIZE_MAX) {
    // The lists' lengths bound what would be appended, removed places included.
    size_t bound = late_.size();
    runs([&](int, uint32_t p, uint32_t end) { bound += end - p; });
    if (bound > most) return false;
  }
  // Per class, the widened rectangle in floats rounded outward (with the slack of the cells): the
  // cells reached hold mostly boxes that come nowhere near it (a cell of a coarse level holds the
  // large boxes of a whole stretch of the drawing), and a box beside it is settled here.
  std::array<std::array<float, 4>, kClasses> near{};
  const double slack = 1e-9 * (std::fabs(xlo) + std::fabs(xhi) + std::fabs(ylo) + std::fabs(yhi));
  for (int c = 0; c < kClasses; ++c) {
    const double w = widen[static_cast<size_t>(c)];
    if (!(w >= 0)) continue;
    const double e = w + slack + 1e-9 * w;
    near[static_cast<size_t>(c)] = {FloatDown(xlo - e), FloatDown(ylo - e), FloatUp(xhi + e), FloatUp(yhi + e)};
  }
  thread_local std::vector<uint32_t> places;
  runs([&](int c, uint32_t p, uint32_t end) {
    if (c < 0) {
      for (; p < end; ++p)
        if (entries_[p] >= 0 && Passes(sieve.shapes, entries_[p])) {
          out.push_back(entries_[p]);
          if constexpr (kBoxes) boxes->push_back(copies_[p]);
        }
      return;
    }
    const std::array<float, 4>& r = near[static_cast<size_t>(c)];
    const size_t from = out.size();
    size_t k = from;
    out.resize(k + (end - p));
    if constexpr (kBoxes) places.resize(end - p);
    // Without a branch: whether a box of the cells meets the rectangle follows no order, nor
    // whether the sieve passes it (a hole reads the first word, and is dropped all the same).
    const uint64_t* mask = c == 0 ? sieve.shapes : sieve.texts;
    const auto read = [&](auto sieved) {
      for (; p < end; ++p) {
        const float* b = copies_[p].side;
        const int32_t i = entries_[p];
        const int beside = int(b[0] < r[0]) | int(b[1] < r[1]) | int(-b[2] > r[2]) | int(-b[3] > r[3]);
        int passes = 1;
        if constexpr (decltype(sieved)::value) {
          const uint32_t at = i >= 0 ? static_cast<uint32_t>(i) : 0;
          passes = int(mask[at >> 6] >> (at & 63) & 1);
        }
        out[k] = i;
        if constexpr (kBoxes) places[k - from] = p;
        k += static_cast<size_t>(int(i >= 0) & (beside ^ 1) & passes);
      }
    };
    if (mask) read(std::true_type{});
    else read(std::false_type{});
    out.resize(k);
    // The rest of the boxes only of those kept, their places ascending.
    // Appended, not resized and then written: the zeroes a resize writes first cost as much as the boxes.
    if constexpr (kBoxes)
      for (size_t j = from; j < k; ++j) boxes->push_back(copies_[places[j - from]]);
  });
  out.insert(out.end(), late_.begin(), late_.end());
  if constexpr (kBoxes)
    for (const int32_t i : late_) boxes->push_back(live[i]);
  return true;
}

}  // namespace kelvo
