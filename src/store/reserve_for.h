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

// ReserveFor, and the room the `extra` records are about to be written to taken from the system
// at once (huge pages where allowed) when it is large: room left spare by an earlier growth, or
// handed over from another list, would otherwise be faulted in a page at a time as it is written.
// Pages already taken stay as they are.
template <class List>
void ReserveForFilling(List& list, size_t extra) {
  ReserveFor(list, extra);
  const auto* end = static_cast<const List&>(list).data() + list.size();
  AdviseLargeBuffer(end, extra * sizeof(*end));
}

}  // namespace kelvo
