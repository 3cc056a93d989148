// The store's element boxes: rebuilt from the records when the records' generation has moved on.
#include "store/element_store.h"
#include "store/reserve_for.h"
#include "store/text_letters.h"

#include "platform/tasks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kelvo {

const ElementBox* Tdrawinp::ElementBoxes() {
  const std::vector<Rdata>& records = std::as_const(Fdata).view();
  const size_t n = records.size();
  if (boxesGeneration_ == Fdata.Generation() && boxes_.size() == n) {
#ifndef NDEBUG
    // A record written through a reference taken before the last rebuild leaves its summary stale
    // without moving the generation on; test builds check every kept summary against its record.
    for (size_t i = 0; i < n; ++i) {
      const ElementBox fresh = StoreBoxOf(records[i], FStrList);
      if (std::memcmp(&fresh, &boxes_[i], sizeof fresh) != 0) {
        std::fprintf(stderr, "element box %zu is stale: a record or its string was written without a change\n",
                     i);
        std::abort();
      }
    }
#endif
    return boxes_.data();
  }
  ReserveAdvised(boxes_, n);
  boxes_.resize(n);
  BuildBoxes(0, n);
  boxesGeneration_ = Fdata.Generation();
  return boxes_.data();
}

void Tdrawinp::BuildBoxes(size_t from, size_t to) {
  const Rdata* data = std::as_const(Fdata).view().data();
  ElementBox* out = boxes_.data();
  const QStringList& strings = FStrList;
  const size_t n = to - from;
  // Large runs are summarised on every thread of the pool, each over its own contiguous part.
  const int parts = n > 50000 ? TaskPoolSize() : 1;
  auto build = [&](int j) {
    const size_t first = from + n * static_cast<size_t>(j) / static_cast<size_t>(parts);
    const size_t last = from + n * static_cast<size_t>(j + 1) / static_cast<size_t>(parts);
    for (size_t i = first; i < last; ++i) out[i] = StoreBoxOf(data[i], strings);
  };
  if (parts > 1) {
    RunSlices(parts, build);
  } else {
    build(0);
  }
}

const BoxGrid& Tdrawinp::ElementGrid() {
  ElementBoxes();
  if (!GridCurrent()) {
    grid_.Build(boxes_.data(), boxes_.size());
    gridGeneration_ = boxesGeneration_;
  }
#ifndef NDEBUG
  // The grid's copy of the boxes, which its searches hand out in place of the boxes, is kept by
  // the same changes that keep the boxes: test builds check it against them.
  if (!grid_.CopyMatches(boxes_.data(), boxes_.size())) {
    std::fprintf(stderr, "the grid's copy of the element boxes is stale\n");
    std::abort();
  }
#endif
  return grid_;
}

const BoxGrid* Tdrawinp::UsableGrid() {
  const BoxGrid& grid = ElementGrid();
  return grid.RestCount() <= Fdata.size() / 8 ? &grid : nullptr;
}

const BoxGrid* Tdrawinp::GridForDisplaySet() { return DisplaySetInOrder() ? UsableGrid() : nullptr; }

// Each of the store's own changes below carries the grid along when it indexed the boxes before
// (taken before the boxes' generation moves on); otherwise the next use builds it again.

void Tdrawinp::BoxesRewritten(bool wereCurrent, const std::vector<int32_t>& changed) {
  if (!wereCurrent || boxes_.size() != Fdata.size()) return;
  const bool grid = GridCurrent();
  const std::vector<Rdata>& records = std::as_const(Fdata).view();
  for (int32_t i : changed) {
    if (i < 0 || static_cast<size_t>(i) >= records.size()) return;  // leaves the rebuild to the next use
    const auto k = static_cast<size_t>(i);
    const ElementBox fresh = StoreBoxOf(records[k], FStrList);
    if (grid && std::memcmp(&fresh, &boxes_[k], sizeof fresh) != 0) grid_.Rewrite(k, fresh);
    boxes_[k] = fresh;
  }
  boxesGeneration_ = Fdata.Generation();
  if (grid) gridGeneration_ = boxesGeneration_;
}

void Tdrawinp::BoxAppended(bool kept) {
  if (!kept || boxes_.size() + 1 != Fdata.size()) return;
  const bool grid = GridCurrent();
  ReserveFor(boxes_, 1);
  boxes_.push_back(StoreBoxOf(std::as_const(Fdata).back(), FStrList));
  boxesGeneration_ = Fdata.Generation();
  if (grid) grid_.Append(boxes_.back()), gridGeneration_ = boxesGeneration_;
}

void Tdrawinp::BoxesAppended(size_t from, bool grid) {
  const size_t to = Fdata.size();
  ReserveFor(boxes_, to - from);
  boxes_.resize(to);
  BuildBoxes(from, to);
  boxesGeneration_ = Fdata.Generation();
  if (grid) {
    for (size_t i = from; i < to; ++i) grid_.Append(boxes_[i]);
    gridGeneration_ = boxesGeneration_;
  }
}

void Tdrawinp::BoxRemoved(bool kept, size_t i) {
  if (!kept || boxes_.size() != Fdata.size() + 1 || i >= boxes_.size()) return;
  const bool grid = GridCurrent();
  boxes_[i] = boxes_.back();
  boxes_.pop_back();
  boxesGeneration_ = Fdata.Generation();
  if (grid) grid_.Remove(i), gridGeneration_ = boxesGeneration_;
}

}  // namespace kelvo
