// A key's state read from a slow source (a round trip to the display server) at most once in a
// given stretch of wall time, so that a long loop may ask for it as often as it likes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvo {

// Asks `source` again only when `every` has passed on the steady clock since the last ask; in
// between, the last answer stands. The clock is the caller's to replace (tests step it).
class KeyStatePoll {
 public:
  using Clock = std::chrono::steady_clock;
  using Source = std::function<std::optional<bool>()>;
  static constexpr Clock::duration kEvery = std::chrono::milliseconds(30);

  explicit KeyStatePoll(Source source, Clock::duration every = kEvery,
                        std::function<Clock::time_point()> now = &Clock::now);

  std::optional<bool> Read();
  int64_t Asked() const { return asked_; }  // how many times the source was asked

 private:
  Source source_;
  Clock::duration every_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_{};
  int64_t asked_ = 0;
  std::optional<bool> answer_;
};

}  // namespace kelvo
