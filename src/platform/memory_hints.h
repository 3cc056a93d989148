// Hints to the system about how the program will use large blocks of memory.
#pragma once

#include <cstddef>
#include <utility>

namespace kelvo {

// Asks the system to back a large buffer that is about to be filled with huge pages, so that
// filling it takes one page fault per 2 MB instead of one per 4 KB. Only a hint: small buffers
// and systems without huge pages are left as they are, and nothing in the buffer changes.
void AdviseLargeBuffer(const void* data, size_t bytes);

// Room for `n` records in `list` (a std::vector or the store's element list), taken before they
// are written, with the huge-page advice over the whole room when it is large: the advice saves
// faults only when it comes before the first touch. A list that has the room is left alone.
template <class List>
void ReserveAdvised(List& list, size_t n) {
  if (n <= list.capacity()) return;
  list.reserve(n);
  const auto* data = std::as_const(list).data();
  AdviseLargeBuffer(data, list.capacity() * sizeof(*data));
}

}  // namespace kelvo
