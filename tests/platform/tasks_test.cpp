// Slices of a scan on the shared pool: each runs once, errors reach the waiter, nesting is safe.
#include "platform/tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

class Tasks : public ::testing::Test {
 protected:
  void TearDown() override { SetTasksSequential(false); }
};

// A little work per slice so that slices overlap on the workers.
double SliceValue(int slice) {
  double v = slice;
  for (int k = 0; k < 2000; ++k) v = v * 0.999 + k * 1e-3;
  return v;
}

TEST_F(Tasks, EverySliceRunsExactlyOnceAndMatchesSequentialPass) {
  for (int count : {0, 1, 2, 3, 17, 1000}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    std::vector<double> parallel(count), sequential(count);
    RunSlices(count, [&](int i) {
      runs[i].fetch_add(1);
      parallel[i] = SliceValue(i);
    });
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(runs[i].load(), 1) << "slice " << i;
      sequential[i] = SliceValue(i);
    }
    EXPECT_EQ(parallel, sequential);
  }
}

TEST_F(Tasks, SlicesRunAtTheSameTime) {
  // Two slices that each wait for the other can only both finish when they run concurrently.
  std::mutex m;
  std::condition_variable cv;
  int arrived = 0;
  std::atomic<int> met{0};
  RunSlices(2, [&](int) {
    std::unique_lock lock(m);
    ++arrived;
    cv.notify_all();
    if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return arrived == 2; })) met.fetch_add(1);
  });
  EXPECT_EQ(met.load(), 2);
}

TEST_F(Tasks, ExceptionReachesWaiterAfterAllSlicesEnded) {
  for (bool sequential : {false, true}) {
    SCOPED_TRACE(sequential);
    SetTasksSequential(sequential);
    std::atomic<int> ended{0};
    std::atomic<bool> allEndedWhenCaught{false};
    try {
      RunSlices(64, [&](int i) {
        if (i == 5 || i == 40) {
          ended.fetch_add(1);
          throw std::runtime_error("slice failed");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ended.fetch_add(1);
      });
      ADD_FAILURE() << "no exception reached the waiter";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "slice failed");
      allEndedWhenCaught = ended.load() == 64;
    }
    EXPECT_TRUE(allEndedWhenCaught.load());
  }
}

TEST_F(Tasks, SequentialModeRunsInOrderOnCallingThread) {
  SetTasksSequential(true);
  EXPECT_TRUE(TasksSequential());
  std::vector<int> order;
  bool otherThread = false;
  const auto caller = std::this_thread::get_id();
  RunSlices(50, [&](int i) {
    order.push_back(i);
    otherThread |= std::this_thread::get_id() != caller;
  });
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(otherThread);
}

TEST_F(Tasks, NestedCallsFromSlicesDoNotDeadlock) {
  // More outer slices than workers, each waiting on an inner scan: with nested scans queued on
  // the same pool every worker would wait for work that no free worker can take.
  const int outer = TaskPoolSize() * 3 + 1;
  std::vector<std::atomic<int>> sums(outer);
  RunSlices(outer, [&](int o) {
    RunSlices(8, [&](int i) {
      RunSlices(2, [&](int k) { sums[o].fetch_add(i * 2 + k + 1); });
    });
  });
  for (int o = 0; o < outer; ++o) EXPECT_EQ(sums[o].load(), 136) << o;  // 1 + 2 + ... + 16
}

TEST_F(Tasks, ScansFromSeveralThreadsAtOnce) {
  std::vector<std::thread> callers;
  std::atomic<int> total{0};
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&] { RunSlices(200, [&](int) { total.fetch_add(1); }); });
  for (auto& c : callers) c.join();
  EXPECT_EQ(total.load(), 800);
}

}  // namespace
}  // namespace kelvo
