// Hints to the system about how the program will use large blocks of memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kelvo {

// Buffers from this size on are large enough for the huge-page advice (two 2 MB blocks).
inline constexpr size_t kLargeBufferBytes = size_t{4} << 20;

// Asks the system to back a large buffer that is about to be filled with huge pages, so that
// filling it takes one page fault per 2 MB instead of one per 4 KB; the pages the huge ones do not
// cover (the ends, or the whole buffer where huge pages are refused) are taken in one call rather
// than one fault each. Only the first `filled` bytes are taken that way (the whole buffer by
// default): room kept spare for later growth stays untouched, so that it costs no memory until it is
// written. Only a hint: small buffers are left as they are, and nothing in the buffer changes.
void AdviseLargeBuffer(const void* data, size_t bytes, size_t filled = SIZE_MAX);

// Takes the first `bytes` of a large buffer from the system now, its blocks shared among the
// threads of the pool: a long write into fresh room (advised by AdviseLargeBuffer with less
// `filled`) would otherwise take each page's fault, and the kernel's clearing of it, on its own
// thread as it goes. Pages already taken, and the contents, stay as they are. Small buffers are
// left alone.
void TakeLargeBufferNow(const void* data, size_t bytes);

// The GLIBC_TUNABLES value that turns on huge pages for malloc's heap and arenas
// (glibc.malloc.hugetlb=1, glibc 2.35 on), kept after whatever `current` already sets; nothing when
// `current` names glibc.malloc.hugetlb itself, so that a user's own choice (0 too) stands. glibc
// reads the tunables only when a program starts, so the new value takes a start to act.
std::optional<std::string> TunablesWithMallocHugePages(const char* current);

// Room for `n` records in `list`, taken before they are written, with the huge-page advice over
// the whole room when it is large: the advice saves faults only when it comes before the first
// touch. A large list that already holds records (plain bytes) grows into fresh room that is
// advised before they are copied over, so the copy, too, is written into huge pages; a plain
// reserve would copy first and advise after. The records, their order and the capacity are those
// a plain reserve gives. A list that has the room is left alone. `filling` is how many records
// will soon be written (all `n` by default): the room beyond them is kept spare for growth, and
// is not taken from the system before it is written.
template <class T, class A>
void ReserveAdvised(std::vector<T, A>& list, size_t n, size_t filling = SIZE_MAX) {
  if (n <= list.capacity()) return;
  const size_t filled = std::min(filling, n) * sizeof(T);
  // Records that are not plain bytes move as the vector moves them.
  if (!std::is_trivially_copyable_v<T> || list.empty() || n * sizeof(T) < kLargeBufferBytes) {
    list.reserve(n);
    AdviseLargeBuffer(list.data(), list.capacity() * sizeof(T), filled);
    return;
  }
  std::vector<T, A> room(list.get_allocator());
  room.reserve(n);
  AdviseLargeBuffer(room.data(), room.capacity() * sizeof(T), filled);
  room.insert(room.end(), list.cbegin(), list.cend());
  list.swap(room);
}

}  // namespace kelvo
