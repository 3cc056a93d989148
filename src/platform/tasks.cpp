// The shared thread pool behind RunSlices: slices are handed out one index at a time to the pool's
// workers and to the waiting caller, which joins in so that it never idles while slices remain.
#include "platform/tasks.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace kelvo {

namespace {

std::atomic<bool> g_sequential{false};

// Set while the current thread runs a slice. A RunSlices called from inside a slice runs its own
// slices on that thread: a slice waiting for pool workers that are all busy waiting in turn
// would never finish.
thread_local bool t_inSlice = false;

// What the caller and the workers of one RunSlices share. Workers that start after every slice
// has been handed out leave at once without touching `body`, so the caller need not wait for them
// (and `body` may be gone by then: it is only read for an index below `count`).
struct SliceRun {
  int count = 0;
  const std::function<void(int)>* body = nullptr;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable done;
  int finished = 0;              // guarded by mutex
  std::exception_ptr firstError; // guarded by mutex
};

class InSliceGuard {
 public:
  InSliceGuard() : saved_(t_inSlice) { t_inSlice = true; }
  ~InSliceGuard() { t_inSlice = saved_; }

 private:
  bool saved_;
};

// Takes slices until none is left; returns after the last one this thread took has ended.
void Drain(SliceRun& run) {
  for (;;) {
    const int index = run.next.fetch_add(1, std::memory_order_relaxed);
    if (index >= run.count) return;
    std::exception_ptr error;
    try {
      InSliceGuard guard;
      (*run.body)(index);
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard lock(run.mutex);
    if (error && !run.firstError) run.firstError = error;
    if (++run.finished == run.count) run.done.notify_all();
  }
}

void RunInOrder(int count, const std::function<void(int)>& body) {
  std::exception_ptr firstError;
  for (int i = 0; i < count; ++i) {
    try {
      InSliceGuard guard;
      body(i);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace

void RunSlices(int count, const std::function<void(int slice)>& body) {
  if (count <= 0) return;
  if (count == 1 || g_sequential.load() || t_inSlice) {
    RunInOrder(count, body);
    return;
  }
  auto run = std::make_shared<SliceRun>();
  run->count = count;
  run->body = &body;
  QThreadPool* pool = QThreadPool::globalInstance();
  const int workers = std::min(count - 1, std::max(1, pool->maxThreadCount()));
  for (int w = 0; w < workers; ++w) pool->start([run] { Drain(*run); });
  Drain(*run);
  std::unique_lock lock(run->mutex);
  run->done.wait(lock, [&] { return run->finished == run->count; });
  if (run->firstError) std::rethrow_exception(run->firstError);
}

void SetTasksSequential(bool on) { g_sequential.store(on); }

bool TasksSequential() { return g_sequential.load(); }

bool InSlice() { return t_inSlice; }

int TaskPoolSize() { return std::max(1, QThreadPool::globalInstance()->maxThreadCount()); }

}  // namespace kelvo
