// The nine base points of a text, with and without the base-point distances.
#include "text/text_base_point.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The numbers run round the rectangle of the text: 0, 1 and 2 along the bottom from left to right,
// 3 and 4 up the right side, 5 at top centre, 6 in the middle, 7 at top left and 8 halfway up the
// left side.
struct KitenCase {
  uint8_t kiten;
  double LL, dd;            // plain, for L = 10 and d = 4
  double LLzure, ddzure;    // with the distances below
};

TEST(MoziKiten, NineBasePoints) {
  TextBasePointDistances on;
  on.Switch = 1;
  on.a_left = 1;
  on.a_Ycenter = 2;
  on.a_right = 3;
  on.a_down = 0.5f;
  on.a_Tcenter = 0.25f;
  on.a_up = 0.75f;
  // Point 3 moves from 10 and 2 to 13 and 2.25, by a_right and a_Tcenter. The distances are exact
  // binary fractions, so the results can be compared with EXPECT_EQ.
  const KitenCase cases[] = {
      {0, 0, 0, 1, 0.5},   {1, 5, 0, 7, 0.5},   {2, 10, 0, 13, 0.5},
      {3, 10, 2, 13, 2.25}, {4, 10, 4, 13, 4.75}, {5, 5, 4, 7, 4.75},
      {6, 5, 2, 7, 2.25},  {7, 0, 4, 1, 4.75},  {8, 0, 2, 1, 2.25},
  };
  TextBasePointDistances switchedOff = on;
  switchedOff.Switch = 0;
  for (const KitenCase& c : cases) {
    SCOPED_TRACE(int(c.kiten));
    TMoziKiten plain, zure(on), off(switchedOff), notAsked(on);
    plain.KeiSan(c.kiten, 10, 4, false);
    zure.KeiSan(c.kiten, 10, 4, true);
    off.KeiSan(c.kiten, 10, 4, true);
    notAsked.KeiSan(c.kiten, 10, 4, false);
    EXPECT_EQ(plain.LL, c.LL);
    EXPECT_EQ(plain.dd, c.dd);
    EXPECT_EQ(zure.LL, c.LLzure);
    EXPECT_EQ(zure.dd, c.ddzure);
    EXPECT_EQ(off.LL, c.LL);
    EXPECT_EQ(off.dd, c.dd);
    EXPECT_EQ(notAsked.LL, c.LL);
    EXPECT_EQ(notAsked.dd, c.dd);
  }
}

// Numbers above 8 must not write: the 5 and 2 of point 6 survive two calls with other sizes.
TEST(MoziKiten, UnknownBasePointLeavesTheFields) {
  TMoziKiten k;
  EXPECT_EQ(k.LL, 0);
  EXPECT_EQ(k.dd, 0);
  k.KeiSan(6, 10, 4, false);
  k.KeiSan(9, 100, 100, false);
  k.KeiSan(255, 100, 100, true);
  EXPECT_EQ(k.LL, 5);
  EXPECT_EQ(k.dd, 2);
}

// Switch 2 and the request true (1) have no common bit, so a_left is not added.
TEST(MoziKiten, SwitchMustShareABitWithTheRequest) {
  TextBasePointDistances other;
  other.Switch = 2;
  other.a_left = 1;
  TMoziKiten k(other);
  k.KeiSan(0, 10, 4, true);
  EXPECT_EQ(k.LL, 0);
}

}  // namespace
}  // namespace kelvo
