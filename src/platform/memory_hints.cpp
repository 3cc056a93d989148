// Huge-page advice for large buffers through madvise.
#include "platform/memory_hints.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kelvo {

void AdviseLargeBuffer(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  if (!data || bytes < kLargeBufferBytes) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
  if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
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
