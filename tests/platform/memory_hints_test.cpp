// Huge-page advice for large buffers: it reaches the whole 2 MB blocks of the memory a buffer will
// fill and nothing around them, small buffers are left alone, and a buffer's contents stay as they were.
#include "platform/memory_hints.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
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

// With huge pages turned off for the process, the advice takes the buffer's whole pages at once:
// they are resident after it, the pages it only partly covers are left alone, and what the buffer
// held stays.
// Huge pages turned off for the process for a scope, and an 8 MB mapping; `populates` is false where
// the kernel cannot take a range's pages in one call (before Linux 5.14).
class RefusedHugePages {
 public:
  RefusedHugePages() {
    constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
    populates = m.begin() && madvise(m.begin() + 7 * kMB, page, kPopulateWrite) == 0;
  }
  ~RefusedHugePages() {
    if (before_ >= 0) prctl(PR_SET_THP_DISABLE, before_, 0, 0, 0);
  }
  bool Resident(size_t at) const {
    unsigned char in = 0;
    return mincore(m.begin() + at, page, &in) == 0 && (in & 1) != 0;
  }

 private:
  const int before_ = prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0);

 public:
  // Turned off before the mapping is made.
  const bool refused = prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  Mapping m{8 * kMB};
  bool populates = false;
};

TEST(MemoryHints, RefusedHugePagesTakeTheBuffersPagesAtOnce) {
  RefusedHugePages r;
  ASSERT_TRUE(r.refused);
  if (!r.populates) GTEST_SKIP() << "the kernel cannot populate a range";
  Mapping& m = r.m;
  const size_t page = r.page;
  std::memset(m.begin() + 2 * kMB, 0x5A, 3);  // a page already written, inside the buffer
  char* const buffer = m.begin() + 100;        // starting inside the first page
  AdviseLargeBuffer(buffer, 6 * kMB);
  EXPECT_FALSE(r.Resident(0)) << "the page the buffer starts inside";
  EXPECT_TRUE(r.Resident(page));
  EXPECT_TRUE(r.Resident(6 * kMB - page));
  EXPECT_FALSE(r.Resident(6 * kMB + page)) << "beyond the buffer";
  EXPECT_EQ(m.begin()[2 * kMB], 0x5A);
  EXPECT_EQ(m.begin()[2 * kMB + 3], 0);
}

// Room kept spare for growth is not taken with the part about to be written: a list reserved at
// twice its records would otherwise hold twice their memory from the start.
TEST(MemoryHints, RefusedHugePagesLeaveTheSpareRoomUntaken) {
  RefusedHugePages r;
  ASSERT_TRUE(r.refused);
  if (!r.populates) GTEST_SKIP() << "the kernel cannot populate a range";
  AdviseLargeBuffer(r.m.begin(), 6 * kMB, 2 * kMB);
  EXPECT_TRUE(r.Resident(0));
  EXPECT_TRUE(r.Resident(2 * kMB - r.page)) << "the last page about to be written";
  EXPECT_FALSE(r.Resident(2 * kMB)) << "the spare room";
  EXPECT_FALSE(r.Resident(6 * kMB - r.page)) << "the spare room";
}

// Where huge pages are offered, the buffer's pages outside its whole 2 MB blocks are taken at once
// too (they would fault one by one), and nothing beyond the buffer's own whole pages.
TEST(MemoryHints, TheEndsBesideTheHugeBlocksAreTakenAtOnce) {
  if (!HugePagesOffered()) GTEST_SKIP() << "the kernel offers no huge pages";
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  Mapping m(16 * kMB + 2 * kMB);
  ASSERT_NE(m.begin(), nullptr);
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14 on
  if (madvise(m.begin() + 17 * kMB, page, kPopulateWrite) != 0) GTEST_SKIP() << "the kernel cannot populate a range";
  std::memset(m.begin() + kMB, 0x5A, 3);  // a page already written, inside the buffer's first end
  char* const buffer = m.begin() + 100;    // starting inside the first page, ending inside a block
  AdviseLargeBuffer(buffer, 7 * kMB);
  const auto resident = [&](size_t at) {
    unsigned char in = 0;
    return mincore(m.begin() + at, page, &in) == 0 && (in & 1) != 0;
  };
  EXPECT_FALSE(resident(0)) << "the page the buffer starts inside";
  EXPECT_TRUE(resident(page)) << "the first end";
  EXPECT_TRUE(resident(2 * kMB - page)) << "the first end";
  EXPECT_TRUE(resident(6 * kMB)) << "the last end";
  EXPECT_TRUE(resident(7 * kMB - page)) << "the last end";
  EXPECT_FALSE(resident(7 * kMB + page)) << "beyond the buffer";
  EXPECT_EQ(m.begin()[kMB], 0x5A);
  EXPECT_EQ(m.begin()[kMB + 3], 0);
}

// Taking a buffer now, on the pool's threads, takes each of its whole pages (whatever slice they
// fall in) and nothing around them, and keeps what it held; a small buffer is left alone.
TEST(MemoryHints, ABufferTakenNowHasEveryWholePageAndKeepsItsContents) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  Mapping m(14 * kMB);
  ASSERT_NE(m.begin(), nullptr);
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14 on
  if (madvise(m.begin() + 13 * kMB, page, kPopulateWrite) != 0) GTEST_SKIP() << "the kernel cannot populate a range";
  const auto resident = [&](size_t at) {
    unsigned char in = 0;
    return mincore(m.begin() + at, page, &in) == 0 && (in & 1) != 0;
  };
  std::memset(m.begin() + 5 * kMB + 7, 0x5A, 3);  // written before, inside the buffer
  TakeLargeBufferNow(m.begin() + 100, 10 * kMB);  // starting and ending inside a page
  EXPECT_FALSE(resident(0)) << "the page the buffer starts inside";
  for (const size_t at : {page, 2 * kMB, 4 * kMB + page, 7 * kMB, 8 * kMB, 10 * kMB - page})
    EXPECT_TRUE(resident(at)) << at;
  EXPECT_FALSE(resident(10 * kMB)) << "the page the buffer ends inside";
  EXPECT_FALSE(resident(10 * kMB + page)) << "beyond the buffer";
  EXPECT_EQ(m.begin()[5 * kMB + 6], 0);
  EXPECT_EQ(m.begin()[5 * kMB + 7], 0x5A);
  EXPECT_EQ(m.begin()[5 * kMB + 10], 0);
  TakeLargeBufferNow(m.begin() + 12 * kMB, kLargeBufferBytes - 1);
  EXPECT_FALSE(resident(12 * kMB)) << "a small buffer";
}

TEST(MemoryHints, NoBufferIsNoAdvice) {
  AdviseLargeBuffer(nullptr, 64 * kMB);
  AdviseLargeBuffer(nullptr, 0);
}

// The model: the growth a plain reserve gives, the advice given after it.
template <class T>
void PlainReserve(std::vector<T>& list, size_t n) {
  if (n <= list.capacity()) return;
  list.reserve(n);
  AdviseLargeBuffer(list.data(), list.capacity() * sizeof(T));
}

// A record of the size of the store's element record, plain bytes.
struct Record {
  uint64_t words[13];
};
bool operator==(const Record& a, const Record& b) { return std::memcmp(&a, &b, sizeof(Record)) == 0; }

template <class T>
struct GrowthCase {
  const char* name;
  size_t size, room;  // records held, then room asked for
};

// Runs each case on a list filled by `make`, grown by ReserveAdvised and by the model: the same
// records in the same order and the same capacity; a large room carries the advice.
template <class T, class Make>
void CheckGrowth(const std::vector<GrowthCase<T>>& cases, Make make) {
  for (const GrowthCase<T>& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<T> records;
    for (size_t i = 0; i < c.size; ++i) records.push_back(make(i));
    std::vector<T> list(records), model(records);  // both hold exactly their records
    ReserveAdvised(list, c.room);
    PlainReserve(model, c.room);
    ASSERT_EQ(list.capacity(), model.capacity());
    ASSERT_EQ(list.size(), model.size());
    for (size_t i = 0; i < list.size(); ++i) ASSERT_TRUE(list[i] == model[i]) << i;
    if (HugePagesOffered() && c.room * sizeof(T) >= 8 * kMB) {
      EXPECT_EQ(AdvisedAt(list.data() + c.room / 2), std::optional<bool>(true));
    }
    // Room it already has leaves the list alone.
    const T* before = list.data();
    const size_t capacity = list.capacity();
    ReserveAdvised(list, c.size);
    EXPECT_EQ(list.data(), before);
    EXPECT_EQ(list.capacity(), capacity);
  }
}

TEST(MemoryHints, ReserveAdvisedGrowsAsAPlainReserveAndAdvisesTheNewRoom) {
  const size_t big = 48 * kMB / sizeof(Record);  // larger than any block the C library's heap hands out
  CheckGrowth<Record>(
      {
          {"empty, small room", 0, 10},
          {"empty, large room", 0, big},
          {"small list, small room", 300, 1000},
          {"small list, large room", 1000, big},
          {"large list, twice the room", big / 2, big},
          {"large list, a little more room", big / 2, big / 2 + 1},
      },
      [](size_t i) {
        Record r{};
        for (size_t w = 0; w < 13; ++w) r.words[w] = i * 13 + w;
        return r;
      });
  // Records that are not plain bytes move as the vector moves them.
  CheckGrowth<std::string>({{"strings, large room", 5000, 8 * kMB / sizeof(std::string) + 1}},
                           [](size_t i) { return std::string(40, char('a' + i % 26)) + std::to_string(i); });
}

TEST(MemoryHints, MallocHugePagesJoinTheTunablesUnlessNamed) {
  struct Case {
    const char* name;
    const char* current;  // nullptr: GLIBC_TUNABLES unset
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"unset", nullptr, "glibc.malloc.hugetlb=1"},
      {"empty", "", "glibc.malloc.hugetlb=1"},
      {"others kept first", "glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"already on", "glibc.malloc.hugetlb=1", std::nullopt},
      {"user turned it off", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", std::nullopt},
      {"user asked for a page size", "glibc.malloc.hugetlb=2:glibc.malloc.arena_max=2", std::nullopt},
      {"a longer name is another tunable", "glibc.malloc.hugetlbx=0",
       "glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"},
      {"the name as a value is no pair", "x.y=glibc.malloc.hugetlb", "x.y=glibc.malloc.hugetlb:glibc.malloc.hugetlb=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TunablesWithMallocHugePages(c.current), c.expected) << c.name;
}

}  // namespace
}  // namespace kelvo
