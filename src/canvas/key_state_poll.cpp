// A key's state read from a slow source at most once in a given stretch of wall time.
#include "canvas/key_state_poll.h"

#include <utility>

namespace kelvo {

KeyStatePoll::KeyStatePoll(Source source, Clock::duration every, std::function<Clock::time_point()> now)
    : source_(std::move(source)), every_(every), now_(std::move(now)) {}

std::optional<bool> KeyStatePoll::Read() {
  const Clock::time_point t = now_();
  if (asked_ > 0 && t - last_ < every_) return answer_;
  last_ = t;
  ++asked_;
  answer_ = source_();
  return answer_;
}

}  // namespace kelvo
