// The spatial index over the element boxes: building the grids, keeping the lists along with the
// store's changes, and the search.
#include "store/box_grid.h"

#include "store/text_letters.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The value at fraction q of the sorted values (which it partly sorts).
double Quantile(std::vector<double>& v, double q) {
  const auto k = static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[static_cast<size_t>(k)];
}

}  // namespace

void BoxGrid::Clear() {
  built_ = false;
  levels_.clear();
  heads_.clear();
  next_.clear(), prev_.clear(), list_.clear();
  classLetters_.fill(0);
  classStyles_.fill(0);
  restCount_ = 0;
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
  double ex0 = 0, ex1 = 1, ey0 = 0, ey1 = 1;
  if (!xlo.empty()) {
    ex0 = Quantile(xlo, 0.005), ey0 = Quantile(ylo, 0.005);
    ex1 = std::max(ex0, Quantile(xhi, 0.995)), ey1 = std::max(ey0, Quantile(yhi, 0.995));
  }
  // Cells no smaller than a billionth of the coordinates, so that the rounding of a corner's
  // cell is far below one cell, which the search's extra row of cells covers.
  const double magnitude = std::max({std::fabs(ex0), std::fabs(ex1), std::fabs(ey0), std::fabs(ey1), 1.0});
  const double least = magnitude * 1e-9;
  const double W = std::max(ex1 - ex0, least), H = std::max(ey1 - ey0, least);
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
  restSlot_ = static_cast<uint32_t>(l.base * kClasses);
  heads_.assign(l.base * kClasses + 1, -1);
  next_.resize(n), prev_.resize(n), list_.resize(n);
  for (size_t i = n; i-- > 0;) Link(static_cast<int32_t>(i), SlotOf(boxes[i]));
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

uint32_t BoxGrid::SlotOf(const ElementBox& b) {
  const double xhi = b.side[0], yhi = b.side[1], xlo = -double(b.side[2]), ylo = -double(b.side[3]);
  const double bw = xhi - xlo, bh = yhi - ylo;
  // NaN or infinite sides.
  if (!(std::isfinite(bw) && std::isfinite(bh))) return restSlot_;
  int c = 0;
  if (b.row == DrMozi) {
    const uint32_t letters = b.unused & kLettersOpen, style = b.unused >> 24;
    if (letters == kLettersOpen || style >= kStyles) return restSlot_;
    c = 1;
    while (c <= kTextClasses && letters > LettersOfClass(c)) ++c;
    if (c > kTextClasses) return restSlot_;
    classLetters_[static_cast<size_t>(c)] = std::max(classLetters_[static_cast<size_t>(c)], letters);
    classStyles_[static_cast<size_t>(c)] |= uint64_t{1} << style;
  } else if (b.row != DrSen && b.row != Dren && b.row != DrTen) {
    return restSlot_;
  }
  for (const Level& l : levels_) {
    if (bw <= l.w && bh <= l.h) {
      const size_t cell = l.base + static_cast<size_t>(CellY(l, ylo)) * static_cast<size_t>(l.nx) +
                          static_cast<size_t>(CellX(l, xlo));
      return static_cast<uint32_t>(cell * kClasses + static_cast<size_t>(c));
    }
  }
  return restSlot_;
}

void BoxGrid::Link(int32_t i, uint32_t slot) {
  const auto k = static_cast<size_t>(i);
  list_[k] = slot;
  prev_[k] = -1;
  next_[k] = heads_[slot];
  if (next_[k] >= 0) prev_[static_cast<size_t>(next_[k])] = i;
  heads_[slot] = i;
  restCount_ += slot == restSlot_ ? 1 : 0;
}

void BoxGrid::Unlink(int32_t i) {
  const auto k = static_cast<size_t>(i);
  const int32_t p = prev_[k], n = next_[k];
  if (p >= 0) next_[static_cast<size_t>(p)] = n;
  else heads_[list_[k]] = n;
  if (n >= 0) prev_[static_cast<size_t>(n)] = p;
  restCount_ -= list_[k] == restSlot_ ? 1 : 0;
}

void BoxGrid::Append(const ElementBox& b) {
  if (!built_) return;
  next_.push_back(-1), prev_.push_back(-1), list_.push_back(restSlot_);
  Link(static_cast<int32_t>(list_.size() - 1), SlotOf(b));
}

void BoxGrid::Remove(size_t i) {
  if (!built_ || i >= list_.size()) return;
  const size_t last = list_.size() - 1;
  Unlink(static_cast<int32_t>(i));
  if (i != last) {
    // The last element takes index i in its list.
    next_[i] = next_[last], prev_[i] = prev_[last], list_[i] = list_[last];
    const auto to = static_cast<int32_t>(i);
    if (prev_[i] >= 0) next_[static_cast<size_t>(prev_[i])] = to;
    else heads_[list_[i]] = to;
    if (next_[i] >= 0) prev_[static_cast<size_t>(next_[i])] = to;
  }
  next_.pop_back(), prev_.pop_back(), list_.pop_back();
}

void BoxGrid::Rewrite(size_t i, const ElementBox& b) {
  if (!built_ || i >= list_.size()) return;
  Unlink(static_cast<int32_t>(i));
  Link(static_cast<int32_t>(i), SlotOf(b));
}

bool BoxGrid::Candidates(double xlo, double ylo, double xhi, double yhi, const std::array<double, kClasses>& widen,
                         std::vector<int32_t>& out) const {
  if (!built_) return false;
  if (!(std::isfinite(xlo) && std::isfinite(ylo) && std::isfinite(xhi) && std::isfinite(yhi))) return false;
  for (const double w : widen)
    if (w >= 0 && !std::isfinite(w)) return false;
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
      for (int32_t cy = cy0; cy <= cy1; ++cy) {
        const size_t row = l.base + static_cast<size_t>(cy) * static_cast<size_t>(l.nx);
        for (int32_t cx = cx0; cx <= cx1; ++cx)
          for (int32_t i = heads_[(row + static_cast<size_t>(cx)) * kClasses + static_cast<size_t>(c)]; i >= 0;
               i = next_[static_cast<size_t>(i)])
            out.push_back(i);
      }
    }
  }
  for (int32_t i = heads_[restSlot_]; i >= 0; i = next_[static_cast<size_t>(i)]) out.push_back(i);
  return true;
}

}  // namespace kelvo
