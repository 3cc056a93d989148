// Switching command: from every bound state with a command half done into every other, nothing of
// the first survives into the second (picks, XOR previews, the command's own records).
#include "canvas/commands/xor_board.h"
#include "canvas/preview_layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::XorBoard;

// A record a command keeps while it runs; the switch must hand the next command a fresh one.
struct HalfDoneProbe {
  int32_t picks = 0;
};

// The states whose cancel takes the half-drawn figure off by drawing its area (or the canvas)
// again from the drawing rather than by drawing the XOR figure a second time: the polygon range,
// the free curve that shares its point list, and the fixed print frame.
bool ErasedByRedraw(Sbuttontype s) {
  return s == dtHanipg || s == dtHanipgc || s == dthanipgm || s == dtSupuLine || s == dtprintsen;
}

// The pairs are split by their first state into this many parts, each a test of its own, so the
// parts run side by side on the test shards rather than as one long test.
constexpr int kParts = 16;

class CommandSwitch : public ::testing::TestWithParam<int> {};

TEST_P(CommandSwitch, NothingOfAHalfDoneCommandSurvivesASwitchToAnyOtherBoundState) {
  XorBoard f;
  TcadBox& b = *f.box;
  std::vector<Sbuttontype> states;
  for (int s = 0; s < 256; ++s)
    if (b.handlers().Bound(static_cast<Sbuttontype>(s))) states.push_back(static_cast<Sbuttontype>(s));
  ASSERT_GT(states.size(), 20u);

  for (size_t i = static_cast<size_t>(GetParam()); i < states.size(); i += kParts) {
    const Sbuttontype from = states[i];
    for (const Sbuttontype to : states) {
      if (from == to) continue;
      SCOPED_TRACE(std::string(StateName(from)) + " -> " + StateName(to));
      b.DataAllclear();
      f.AddLine(-20, 0, 60, 0);
      f.AddCircle(20, 40, 15);
      f.log.clear();
      f.xor_.counts.clear();
      b.SwitchCommand(from);
      // Half a command: a pick on the line and on the circle, then the pointer moves on so
      // that a rubber band or a preview is on the screen.
      f.Click(20, 0);
      f.Click(35, 40);
      f.Move(10, 25);
      HalfDoneProbe& probe = b.InFlightRecord<HalfDoneProbe>();
      probe.picks = 2;

      b.SwitchCommand(to);
      ASSERT_EQ(b.FButonType, to);
      EXPECT_EQ(probe.picks, 0);  // reset in place: the reference taken before is still good
      for (const int32_t picked : {b.DelsenNo, b.DelsenNo2, b.DelsenNo3, b.DelsenNo4, b.DelMoziNo})
        EXPECT_EQ(picked, -1);
      EXPECT_TRUE(b.P_Switch);
      EXPECT_TRUE(b.pm_switch);
      EXPECT_EQ(b.FB_Switch, _off);
      EXPECT_EQ(b.point_count, 0);
      if (ErasedByRedraw(from)) {
        // The figure left the screen with the area drawn again from the drawing.
        const QImage shown = ShownImage(b).copy();
        b.Drawit(false, false);
        EXPECT_EQ(shown, ShownImage(b));
      } else {
        EXPECT_TRUE(f.xor_.Balanced());  // every XOR preview drawn was erased
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPair, CommandSwitch, ::testing::Range(0, kParts));

}  // namespace
}  // namespace kelvo
