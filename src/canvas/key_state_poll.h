// A state read from a slow source (a round trip to the display server: a key, the pointer) at
// most once in a given stretch of wall time, so that a long loop may ask for it as often as it likes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace kelvo {

// Asks `source` again only when `every` has passed on the steady clock since the last ask (or
// Forget was called); in between, the last answer stands. The clock is the caller's to replace
// (tests step it).
template <class T>
class SlowStatePoll {
 public:
  using Clock = std::chrono::steady_clock;
  using Source = std::function<std::optional<T>()>;
  static constexpr Clock::duration kEvery = std::chrono::milliseconds(30);

  explicit SlowStatePoll(Source source, Clock::duration every = kEvery,
                         std::function<Clock::time_point()> now = &Clock::now)
      : source_(std::move(source)), every_(every), now_(std::move(now)) {}

  std::optional<T> Read() {
    const Clock::time_point t = now_();
    if (asked_ > 0 && !forgotten_ && t - last_ < every_) return answer_;
    last_ = t;
    ++asked_;
    forgotten_ = false;
    answer_ = source_();
    return answer_;
  }
  // The next Read asks the source, however soon it comes.
  void Forget() { forgotten_ = true; }
  int64_t Asked() const { return asked_; }  // how many times the source was asked

 private:
  Source source_;
  Clock::duration every_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_{};
  int64_t asked_ = 0;
  bool forgotten_ = false;
  std::optional<T> answer_;
};

using KeyStatePoll = SlowStatePoll<bool>;

}  // namespace kelvo
