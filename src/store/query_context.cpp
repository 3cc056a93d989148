// The run-time choice between the one-at-a-time and the four-at-once query paths.
#include "store/query_context.h"

#include <atomic>

namespace kelvo {

namespace {

bool ProcessorHasAvx2() {
#if defined(KELVO_QUERY_WIDE)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

std::atomic<bool>& FourAtOnce() {
  static std::atomic<bool> on{ProcessorHasAvx2()};
  return on;
}

}  // namespace

bool QueryFourAtOnce() { return FourAtOnce().load(std::memory_order_relaxed); }

void SetQueryFourAtOnce(bool on) { FourAtOnce().store(on && ProcessorHasAvx2(), std::memory_order_relaxed); }

}  // namespace kelvo
