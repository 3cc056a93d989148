// Huge-page advice for large buffers through madvise.
#include "platform/memory_hints.h"

#include "platform/tasks.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kelvo {

namespace {

// Linux 5.14 on; older headers lack the name, and older kernels refuse the value (nothing happens).
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Whether the system gives this process transparent huge pages for advised memory: not where the
// system's setting is "never" (read once) or the process has them turned off.
bool HugePagesRefused() {
  static const bool never = [] {
    char modes[128] = {};
    FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f) return true;
    const size_t n = std::fread(modes, 1, sizeof modes - 1, f);
    std::fclose(f);
    return n == 0 || std::strstr(modes, "[never]") != nullptr;
  }();
  return never || prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 1;
}

}  // namespace

void AdviseLargeBuffer(const void* data, size_t bytes, size_t filled) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  if (!data || bytes < kLargeBufferBytes) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
  const bool advised = end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
  // Without huge pages the buffer would fault in one 4 KB page at a time as it is filled; the
  // pages are taken here in one call instead, which costs the kernel far less per page. Only the
  // whole pages inside the buffer, and their contents stay as they are.
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0) return;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  // Pages beyond what is about to be written are left to fault in when they are.
  const uintptr_t written = (reinterpret_cast<uintptr_t>(data) + std::min(filled, bytes)) & ~(page - 1);
  const auto populate = [written](uintptr_t from, uintptr_t to) {
    to = std::min(to, written);
    if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  };
  if (advised && !HugePagesRefused()) {
    // The ends outside the whole huge pages (up to 2 MB each, most of a buffer of a few MB) would
    // still fault page by page: taken in one call each.
    populate(first, begin);
    populate(end, last);
    return;
  }
  populate(first, last);
#else
  (void)data;
  (void)bytes;
  (void)filled;
#endif
}

void TakeLargeBufferNow(const void* data, size_t bytes) {
  if (!data || bytes < kLargeBufferBytes) return;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0) return;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
  if (last <= first) return;
  // Slices of whole huge pages, so that no two threads fault in the same one.
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t base = first & ~(kHuge - 1);
  const uintptr_t blocks = (last - base + kHuge - 1) / kHuge;
  const auto parts = static_cast<uintptr_t>(std::min<uintptr_t>(blocks, static_cast<uintptr_t>(TaskPoolSize())));
  RunSlices(static_cast<int>(parts), [&](int j) {
    const auto slice = static_cast<uintptr_t>(j);
    const uintptr_t from = std::max(first, base + blocks * slice / parts * kHuge);
    const uintptr_t to = std::min(last, base + blocks * (slice + 1) / parts * kHuge);
    if (to > from) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
  });
}

std::optional<std::string> TunablesWithMallocHugePages(const char* current) {
  static constexpr char kName[] = "glibc.malloc.hugetlb";
  const std::string was = current ? current : "";
  // The value is colon-separated name=value pairs; look for the name as a whole pair's name.
  for (size_t at = 0; at <= was.size();) {
    const size_t end = std::min(was.find(':', at), was.size());
    const std::string pair = was.substr(at, end - at);
    if (pair.compare(0, std::strlen(kName), kName) == 0 &&
        (pair.size() == std::strlen(kName) || pair[std::strlen(kName)] == '='))
      return std::nullopt;
    at = end + 1;
  }
  return (was.empty() ? std::string() : was + ":") + kName + "=1";
}

}  // namespace kelvo
