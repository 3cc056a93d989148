// The frame every bulk pass of the element store follows: contiguous slices of the element list,
// one task per slice on the shared pool, per-slice results joined in slice order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace kelvo {

// One slice [first, last] of a scan; empty when last < first.
struct ScanSlice {
  int32_t first = 0;
  int32_t last = -1;
  bool empty() const { return last < first; }
};

// The slices of a scan over `count` entries cut into `n` (>= 2) slices. Not sliced: slice 0 is
// [0, count - 1] and the others are empty. Sliced: with k = base / n (integer division; base is
// count or count - 1 as the scan states) the slices are [0, k], [(j - 1)k + 1, jk] for the middle
// ones and [(n - 1)k + 1, count - 1] for the last, which takes the remainder.
std::vector<ScanSlice> PlanScanSlices(int32_t count, int n, bool sliced, int32_t base);

// Runs body(slice, first, last) for every non-empty slice and returns when all have ended. With
// more than one non-empty slice they run as tasks of the shared pool (sequentially in slice order
// when the pool is in sequential mode); a single slice runs on the calling thread. A body that
// throws makes RunScan throw after every slice has ended.
void RunScan(const std::vector<ScanSlice>& slices,
             const std::function<void(int slice, int32_t first, int32_t last)>& body);

// A slice's own result list, held on the slice's thread while it runs: the list objects of
// neighbouring slices share cache lines, and growing them in place from several threads would
// make every append fight over those lines. The capacity travels with the swap.
template <class T>
class SliceList {
 public:
  explicit SliceList(std::vector<T>& home) : home_(home) { list_.swap(home_); }
  ~SliceList() { home_.swap(list_); }
  SliceList(const SliceList&) = delete;
  SliceList& operator=(const SliceList&) = delete;
  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  std::vector<T>& home_;
  std::vector<T> list_;
};

// Appends every per-slice list to `out` in slice order and empties the lists (they keep their
// capacity, so that lists reused from one scan to the next need no fresh memory).
template <class T>
void JoinSlices(std::vector<T>& out, std::vector<std::vector<T>>& lists) {
  size_t total = out.size();
  for (const auto& l : lists) total += l.size();
  out.reserve(total);
  for (auto& l : lists) {
    out.insert(out.end(), l.begin(), l.end());
    l.clear();
  }
}

// Runs the scan and joins the per-slice lists into `out` in slice order. When a slice throws,
// `out` and every list are left empty and the error reaches the caller.
template <class T>
void ScanAndJoin(const std::vector<ScanSlice>& slices, std::vector<T>& out, std::vector<std::vector<T>>& lists,
                 const std::function<void(int slice, int32_t first, int32_t last)>& body) {
  try {
    RunScan(slices, body);
  } catch (...) {
    out.clear();
    for (auto& l : lists) l.clear();
    throw;
  }
  JoinSlices(out, lists);
}

// What a slice that writes into its own elements' cells took: `low` entries upward from its
// first element and `high` entries downward from its last.
struct ScanSplit {
  int32_t low = 0;
  int32_t high = 0;
};

// Puts into `out`, in place of what it held, the entries a scan left in `cells` (slice j's in
// [first, last] as found[j] says): every slice's high entries in slice order, then every slice's
// low entries in slice order. High entries are read from the last slot down, so that each part
// keeps the order in which its slice found them; low ones are copied as they stand. The list is
// resized rather than emptied and refilled, so that a list as long as the last one is not
// written twice, and a long join copies the slices' parts at once on the pool, each to its place.
template <class T>
void JoinSplitSlots(std::vector<T>& out, const T* cells, const std::vector<ScanSlice>& slices,
                    const ScanSplit* found) {
  std::vector<size_t> high(slices.size()), low(slices.size());
  size_t total = 0;
  for (size_t j = 0; j < slices.size(); ++j) high[j] = total, total += static_cast<size_t>(found[j].high);
  for (size_t j = 0; j < slices.size(); ++j) low[j] = total, total += static_cast<size_t>(found[j].low);
  out.resize(total);
  T* to = out.data();
  const auto copy = [&](size_t j) {
    const T* end = cells + slices[j].last + 1;
    std::copy(std::make_reverse_iterator(end), std::make_reverse_iterator(end - found[j].high), to + high[j]);
    std::copy(cells + slices[j].first, cells + slices[j].first + found[j].low, to + low[j]);
  };
  constexpr size_t kCopiedAlone = 65536;  // below, handing the parts to the pool costs more than copying them
  if (total < kCopiedAlone) {
    for (size_t j = 0; j < slices.size(); ++j) copy(j);
    return;
  }
  RunScan(slices, [&](int j, int32_t, int32_t) { copy(static_cast<size_t>(j)); });
}

}  // namespace kelvo
