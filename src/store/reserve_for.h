// Room for more records in a growing list.
#pragma once

#include <algorithm>
#include <cstddef>

namespace kelvo {

// Room for `extra` more records. Growing by at least doubling keeps many additions in a row (a
// figure placed at a thousand points, undo after undo) linear: an exact reserve would copy the
// whole list each time.
template <class List>
void ReserveFor(List& list, size_t extra) {
  const size_t need = list.size() + extra;
  if (need > list.capacity()) list.reserve(std::max(need, 2 * list.capacity()));
}

}  // namespace kelvo
