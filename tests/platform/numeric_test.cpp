// Rounding semantics that stored files and computed geometry depend on.
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

struct RoundCase {
  double x;
  int64_t round, trunc, floor, ceil;
};

TEST(Numeric, RoundTruncFloorCeilTable) {
  const RoundCase cases[] = {
      {0.5, 0, 0, 0, 1},        {-0.5, 0, 0, -1, 0},      {1.5, 2, 1, 1, 2},
      {-1.5, -2, -1, -2, -1},   {2.5, 2, 2, 2, 3},        {-2.5, -2, -2, -3, -2},
      {3.5, 4, 3, 3, 4},        {2.4999999999999996, 2, 2, 2, 3},
      {-2.7, -3, -2, -3, -2},   {0.0, 0, 0, 0, 0},
      {4503599627370497.0, 4503599627370497, 4503599627370497, 4503599627370497, 4503599627370497},
      {1e15 + 0.5, 1000000000000000, 1000000000000000, 1000000000000000, 1000000000000001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Round(c.x), c.round);
    EXPECT_EQ(Trunc(c.x), c.trunc);
    EXPECT_EQ(Floor(c.x), c.floor);
    EXPECT_EQ(Ceil(c.x), c.ceil);
  }
}

TEST(Numeric, FracKeepsSign) {
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_EQ(Frac(3.0), 0.0);
}

TEST(Numeric, WildValuesSaturateInsteadOfUndefinedBehaviour) {
  EXPECT_EQ(Round(std::nan("")), 0);
  EXPECT_EQ(Round(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Trunc(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Floor(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundInt32Sat(3e9), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FloorInt32Sat(-3e9), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TruncInt32Sat(std::nan("")), 0);
}

TEST(Numeric, CheckedInt32Conversions) {
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);  // rounds to 2^31, out of range
  EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483648);  // halves to even stays in range
  EXPECT_EQ(TruncToInt32(-2147483648.9), -2147483648);
  EXPECT_EQ(FloorToInt32(-2147483648.5), std::nullopt);
  EXPECT_EQ(CeilToInt32(2147483646.5), 2147483647);
  EXPECT_EQ(RoundToInt32(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundToInt32(-0.5), 0);
}

}  // namespace
}  // namespace kelvo
