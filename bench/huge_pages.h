// Benchmarks of large buffers with and without transparent huge pages: the process's own switch
// for them, and its count of page faults.
#pragma once

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdint>

namespace kelvo::bench {

// While alive, huge pages are allowed (or refused) for this whole process, whatever the buffers
// asked for; the earlier state comes back after. Lets one run measure a path both ways.
class ScopedHugePages {
 public:
  explicit ScopedHugePages(bool allowed) : before_(prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0)) {
    prctl(PR_SET_THP_DISABLE, allowed ? 0 : 1, 0, 0, 0);
  }
  ~ScopedHugePages() {
    if (before_ >= 0) prctl(PR_SET_THP_DISABLE, before_, 0, 0, 0);
  }
  ScopedHugePages(const ScopedHugePages&) = delete;
  ScopedHugePages& operator=(const ScopedHugePages&) = delete;

 private:
  int before_;
};

// The page faults this process has taken so far that needed no disk (fresh or shared pages).
inline int64_t MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

}  // namespace kelvo::bench
