// The slow-state poll asks its slow source at most once per stretch of the (stepped) clock and
// gives the last answer in between.
#include "canvas/key_state_poll.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using namespace std::chrono_literals;

TEST(KeyStatePoll, AsksTheSourceAtMostOncePerStretchAndKeepsTheAnswerBetween) {
  KeyStatePoll::Clock::time_point now{};
  std::vector<std::optional<bool>> answers{false, true, std::nullopt};
  size_t next = 0;
  KeyStatePoll poll([&]() { return answers[next++ % answers.size()]; }, 30ms, [&] { return now; });
  struct Step {
    KeyStatePoll::Clock::duration advance;
    std::optional<bool> expected;
    int64_t asked;
  };
  const std::vector<Step> steps = {
      {0ms, false, 1},          // the first read asks
      {29ms, false, 1},         // within the stretch: the last answer
      {1ms, true, 2},           // 30 ms since the ask
      {10ms, true, 2},
      {25ms, std::nullopt, 3},  // no display server: nothing to tell
      {29ms, std::nullopt, 3},
  };
  for (size_t k = 0; k < steps.size(); ++k) {
    now += steps[k].advance;
    EXPECT_EQ(poll.Read(), steps[k].expected) << "step " << k;
    EXPECT_EQ(poll.Asked(), steps[k].asked) << "step " << k;
  }
  // A long loop reading every microsecond for a second asks 34 times, not a million.
  for (int i = 0; i < 1000000; ++i) {
    now += 1us;
    poll.Read();
  }
  EXPECT_EQ(poll.Asked(), 3 + 34);
}

// After Forget the next read asks at once, and the stretch starts again from that ask.
TEST(KeyStatePoll, ForgetMakesTheNextReadAsk) {
  SlowStatePoll<int>::Clock::time_point now{};
  int next = 0;
  SlowStatePoll<int> poll([&]() { return std::optional<int>(++next); }, 30ms, [&] { return now; });
  EXPECT_EQ(poll.Read(), 1);
  now += 5ms;
  EXPECT_EQ(poll.Read(), 1);
  poll.Forget();
  EXPECT_EQ(poll.Read(), 2);
  now += 29ms;  // 34 ms since the first ask, 29 since the second
  EXPECT_EQ(poll.Read(), 2);
  now += 1ms;
  EXPECT_EQ(poll.Read(), 3);
  EXPECT_EQ(poll.Asked(), 3);
}

}  // namespace
}  // namespace kelvo
