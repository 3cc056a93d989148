/*
 * Switches between dtYazirusikotei and every other bound command, in both directions, on one
 * shared board. Two clicks and a move before each switch give the first command a chance to hold
 * picks and previews. Afterwards the picks must be -1 and the step _off, and XOR figures must be
 * balanced unless ErasedByRedraw lists the state being left.
 */
#include "canvas/commands/xor_board.h"
#include <gtest/gtest.h>
#include <vector>
namespace kelvo {
namespace {
using test::XorBoard;
bool ErasedByRedraw(Sbuttontype s) {
  return s == dtHanipg || s == dtHanipgc || s == dthanipgm || s == dtSupuLine || s == dtprintsen;
}
TEST(ZzArrowSwitch, Both) {
  XorBoard f;
  TcadBox& b = *f.box;
  std::vector<Sbuttontype> states;
  for (int s = 0; s < 256; ++s)
    if (b.handlers().Bound(static_cast<Sbuttontype>(s))) states.push_back(static_cast<Sbuttontype>(s));
  std::vector<std::pair<Sbuttontype, Sbuttontype>> pairs;
  for (Sbuttontype s : states) if (s != dtYazirusikotei) { pairs.push_back({dtYazirusikotei, s}); pairs.push_back({s, dtYazirusikotei}); }
  for (const auto& [from, to] : pairs) {
      SCOPED_TRACE(std::string(StateName(from)) + " -> " + StateName(to));
      b.DataAllclear();
      f.AddLine(-20, 0, 60, 0);
      f.AddCircle(20, 40, 15);
      // Emptied for each pair, so that an unbalanced figure is charged to the switch that left it.
      f.log.clear();
      f.xor_.counts.clear();
      b.SwitchCommand(from);
      f.Click(20, 0);
      f.Click(35, 40);
      f.Move(10, 25);
      b.SwitchCommand(to);
      ASSERT_EQ(b.FButonType, to);
      for (const int32_t picked : {b.DelsenNo, b.DelsenNo2, b.DelsenNo3, b.DelsenNo4, b.DelMoziNo})
        EXPECT_EQ(picked, -1);
      EXPECT_TRUE(b.P_Switch);
      EXPECT_TRUE(b.pm_switch);
      EXPECT_EQ(b.FB_Switch, _off);
      EXPECT_EQ(b.point_count, 0);
      if (!ErasedByRedraw(from)) EXPECT_TRUE(f.xor_.Balanced());
  }
}
}  // namespace
}  // namespace kelvo
