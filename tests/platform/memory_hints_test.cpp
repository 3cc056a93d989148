// Huge-page advice for large buffers: it reaches the whole 2 MB blocks of the memory a buffer will
// fill and nothing around them, small buffers are left alone, and a buffer's contents stay as they were.
#include "platform/memory_hints.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr size_t kMB = size_t{1} << 20;

// Whether the kernel offers transparent huge pages at all (else advice is refused and not shown).
bool HugePagesOffered() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  return std::getline(f, modes) && modes.find("[never]") == std::string::npos;
}

// Whether the mapping that holds `p` carries the huge-page advice ("hg" among its VmFlags).
std::optional<bool> AdvisedAt(const void* p) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = begin <= at && at < end;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line.find(" hg") != std::string::npos;
  }
  return std::nullopt;
}

// A fresh private mapping of `bytes`, starting on a 2 MB boundary, unmapped when it goes.
class Mapping {
 public:
  explicit Mapping(size_t bytes) : bytes_(bytes + 2 * kMB) {
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    raw_ = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    if (raw_) begin_ = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw_) + 2 * kMB - 1) & ~(2 * kMB - 1));
  }
  ~Mapping() {
    if (raw_) munmap(raw_, bytes_);
  }
  char* begin() const { return begin_; }

 private:
  size_t bytes_;
  char* raw_ = nullptr;
  char* begin_ = nullptr;
};

struct AdviceCase {
  const char* name;
  size_t offset, bytes;  // the buffer within a fresh mapping that starts on a 2 MB boundary
  size_t probe;          // a place in the mapping, from its start
  bool advised;          // whether the place should carry the advice
};

TEST(MemoryHints, AdviceCoversTheWholeHugeBlocksOfALargeBufferOnly) {
  if (!HugePagesOffered()) GTEST_SKIP() << "the kernel offers no huge pages";
  const std::vector<AdviceCase> cases = {
      {"aligned, first block", 0, 16 * kMB, 0, true},
      {"aligned, last block", 0, 16 * kMB, 16 * kMB - 1, true},
      {"past the end", 0, 16 * kMB, 16 * kMB, false},
      {"unaligned, its partial first block", 4096, 8 * kMB, 4096, false},
      {"unaligned, its first whole block", 4096, 8 * kMB, 2 * kMB, true},
      {"unaligned, its partial last block", 4096, 8 * kMB, 8 * kMB, false},
      {"below a few megabytes", 0, 3 * kMB, 0, false},
      {"just large enough", 0, 4 * kMB, 2 * kMB, true},
  };
  for (const AdviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mapping m(16 * kMB + 2 * kMB);
    ASSERT_NE(m.begin(), nullptr);
    AdviseLargeBuffer(m.begin() + c.offset, c.bytes);
    EXPECT_EQ(AdvisedAt(m.begin() + c.probe), std::optional<bool>(c.advised));
  }
}

TEST(MemoryHints, NoBufferIsNoAdvice) {
  AdviseLargeBuffer(nullptr, 64 * kMB);
  AdviseLargeBuffer(nullptr, 0);
}

TEST(MemoryHints, ReserveAdvisedKeepsTheRecordsAndAdvisesTheNewRoom) {
  // Larger than any block the C library hands out of its heap, so that the vector has its own mapping.
  const size_t n = 48 * kMB / sizeof(uint64_t);
  std::vector<uint64_t> list(1000);
  std::iota(list.begin(), list.end(), uint64_t{7});
  ReserveAdvised(list, n);
  ASSERT_GE(list.capacity(), n);
  ASSERT_EQ(list.size(), 1000u);
  for (size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i], 7 + i) << i;
  if (HugePagesOffered()) EXPECT_EQ(AdvisedAt(list.data() + n / 2), std::optional<bool>(true));

  // A list that already has the room keeps its buffer.
  const uint64_t* before = list.data();
  const size_t capacity = list.capacity();
  ReserveAdvised(list, 10);
  EXPECT_EQ(list.data(), before);
  EXPECT_EQ(list.capacity(), capacity);
}

}  // namespace
}  // namespace kelvo
