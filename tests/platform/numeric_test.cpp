// Rounding semantics that stored files and computed geometry depend on.
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace kelvo {
namespace {

// One input with the result expected from each of the four conversions, held as 64-bit integers
// because some rows lie far beyond the 32-bit range.
struct RoundCase {
  double x;
  int64_t round, trunc, floor, ceil;
};

TEST(Numeric, RoundTruncFloorCeilTable) {
  // The halves pin Round to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5
  // gives 4. 4503599627370497 is 2^52 + 1, where doubles are 1 apart: rounding by adding 0.5 and
  // flooring would yield 4503599627370498.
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
  // Frac goes with Trunc, not Floor: -2 + -0.75 restores -2.75, while a part taken from the floor
  // would be 0.25.
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_EQ(Frac(3.0), 0.0);
}

TEST(Numeric, WildValuesSaturateInsteadOfUndefinedBehaviour) {
  // A plain cast of NaN or an out-of-range double to an integer is undefined in C++. Here NaN
  // becomes 0 and other values stop at the nearer end of the range.
  EXPECT_EQ(Round(std::nan("")), 0);
  EXPECT_EQ(Round(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Trunc(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Floor(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundInt32Sat(3e9), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FloorInt32Sat(-3e9), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TruncInt32Sat(std::nan("")), 0);
}

TEST(Numeric, CheckedInt32Conversions) {
  // The range check applies to the rounded result, not the input: 2147483647.4 is above the
  // largest int32_t yet passes, while -2147483648.5 floors to -2147483649 and yields nullopt.
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);  // rounds to 2^31, out of range
  EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483648);  // halves to even stays in range
  EXPECT_EQ(TruncToInt32(-2147483648.9), -2147483648);
  EXPECT_EQ(FloorToInt32(-2147483648.5), std::nullopt);
  EXPECT_EQ(CeilToInt32(2147483646.5), 2147483647);
  // Unlike the saturating forms, which turn NaN into 0, the checked ones report it as no value.
  EXPECT_EQ(RoundToInt32(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundToInt32(-0.5), 0);
}


TEST(Numeric, TruncAndFloorToInt32AgreeWithRoundingThenSaturating) {
  // Trunc and FloorInt32Sat convert directly where the value is in range; the first forms,
  // rounding in doubles and then saturating, are kept here as the model.
  auto modelTrunc = [](double x) { return numeric_detail::Saturate64(std::trunc(x)); };
  auto modelFloor32 = [](double x) { return numeric_detail::Saturate32(std::floor(x)); };
  std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.9999999999999999, -0.9999999999999999,
                                2147483647.0, 2147483647.5, 2147483648.0, -2147483648.0, -2147483648.5,
                                -2147483649.0, -2147483647.5, 4294967296.5, -4294967296.5,
                                9223372036854775807.0, 9223372036854774784.0, -9223372036854775808.0,
                                -9223372036854777856.0, 1e300, -1e300, std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::nan("")};
  // Range checks go wrong right at the limits, so the four nearest doubles on each side are added.
  // nextafter is needed because near 2^63 doubles are at least 1024 apart and adding 1 would
  // change nothing.
  for (const double edge : {2147483648.0, -2147483648.0, 9223372036854775808.0, -9223372036854775808.0, 0.0, 1.0}) {
    double up = edge, down = edge;
    for (int k = 0; k < 4; ++k) {
      up = std::nextafter(up, std::numeric_limits<double>::infinity());
      down = std::nextafter(down, -std::numeric_limits<double>::infinity());
      values.push_back(up), values.push_back(down);
    }
  }
  // Random doubles of every magnitude and sign, and random bit patterns.
  std::mt19937_64 random(17);
  for (int i = 0; i < 200000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random);
    // The exponent runs from -70 to 69, so magnitudes reach from tiny fractions to beyond both
    // 2^31 and 2^63.
    values.push_back(std::ldexp(mantissa, int(random() % 140) - 70));
    const uint64_t bits = random();
    double any;
    // Copying the bytes reinterprets the bits without breaking aliasing rules. The result may be
    // NaN or infinite, which is fine since only converted integers are compared below.
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
  }
  for (const double x : values) {
    ASSERT_EQ(Trunc(x), modelTrunc(x)) << x;
    ASSERT_EQ(FloorInt32Sat(x), modelFloor32(x)) << x;
  }
}

}  // namespace
}  // namespace kelvo
