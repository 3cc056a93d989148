// Room for more records in a growing list.
#pragma once

#include "platform/memory_hints.h"

#include <algorithm>
#include <cstddef>

namespace kelvo {

// Room for `extra` more records. Growing by at least doubling keeps many additions in a row (a
// figure placed at a thousand points, undo after undo) linear: an exact reserve would copy the
// whole list each time. A large list asks for huge pages over its new room; the part of the room
// beyond `extra` is not taken from the system until it is written.
template <class List>
void ReserveFor(List& list, size_t extra) {
  const size_t need = list.size() + extra;
  if (need > list.capacity()) ReserveAdvised(list, std::max(need, 2 * list.capacity()), need);
}

}  // namespace kelvo
