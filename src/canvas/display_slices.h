// The walks of the display set that a single click makes, split into slices for the shared pool
// once the set is large; the caller joins the slices' results in slice order, so that the result
// equals one walk in list order.
#pragma once

#include "platform/tasks.h"

#include <cstddef>

namespace kelvo {

// How many slices a walk over n entries takes: one below 32768 entries, else one per worker.
inline int DisplaySliceCount(size_t n) {
  if (n < 32768) return 1;
  const int workers = TaskPoolSize();
  return workers < 1 ? 1 : workers;
}

// Runs body(slice, first, last) over the slices [first, last) of [0, n), slice 0 first in the
// list, and waits for all of them.
template <typename Body>
void RunDisplaySlices(size_t n, int slices, Body body) {
  RunSlices(slices, [&](int s) {
    const size_t first = n * static_cast<size_t>(s) / static_cast<size_t>(slices);
    const size_t last = n * static_cast<size_t>(s + 1) / static_cast<size_t>(slices);
    body(s, first, last);
  });
}

}  // namespace kelvo
