// Test entry point: a QApplication on the offscreen platform when no display exists,
// so that widget and painting tests run (and are discovered) on a headless machine.
#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gui/fonts.h"

namespace {

// One process runs a whole shard of tests, so a test that hangs would otherwise hold the shard
// until its timeout and leave only the shard's name. The watchdog ends the process as soon as one
// test has run for longer than any test should, and says which test it was.
class HangWatchdog : public ::testing::EmptyTestEventListener {
 public:
  explicit HangWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}

  ~HangWatchdog() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void OnTestStart(const ::testing::TestInfo& info) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      name_ = std::string(info.test_suite_name()) + "." + info.name();
      deadline_ = std::chrono::steady_clock::now() + limit_;
      running_ = true;
      ++generation_;
    }
    changed_.notify_all();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_ = false;
      ++generation_;
    }
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (!running_) {
        changed_.wait(lock);
        continue;
      }
      const unsigned long generation = generation_;
      if (changed_.wait_until(lock, deadline_, [&] { return quit_ || generation_ != generation; }))
        continue;
      std::fprintf(stderr, "\n%s is still running after %lld s: stopped as hanging.\n", name_.c_str(),
                   static_cast<long long>(limit_.count()));
      std::fflush(stderr);
      std::fflush(stdout);
      std::_Exit(124);
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string name_;
  std::chrono::steady_clock::time_point deadline_{};
  bool running_ = false;
  bool quit_ = false;
  unsigned long generation_ = 0;
  std::thread thread_;  // last: starts once the fields above exist
};

}  // namespace

int main(int argc, char** argv) {
  // The window tests run on the X server test.sh started, falling back to offscreen (where they
  // skip) when it cannot be reached.
  if (std::getenv("KELVO_WINDOW_TESTS")) {
    const char* display = std::getenv("KELVO_TEST_DISPLAY");
    if (display && *display) {
      setenv("DISPLAY", display, 1);
      setenv("QT_QPA_PLATFORM", "xcb;offscreen", 1);
    } else {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  kelvo::InstallFontSubstitutes();
  // The slowest test takes a few seconds under the sanitizers, and past two minutes on a machine
  // running several sanitizer builds at once; only a test far beyond that is taken as hung.
  HangWatchdog watchdog(std::chrono::seconds(600));
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(&watchdog);
  const int result = RUN_ALL_TESTS();
  listeners.Release(&watchdog);
  return result;
}
