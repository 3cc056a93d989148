// Parallel offsets: side selection, the degenerate-line rule, ties and negative distances.
#include "geometry/parallel_offset.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace kelvo {
namespace {

// Ends are compared in order, so a parallel returned with its ends swapped fails even though it
// covers the same points.
void ExpectLine(const TpointDblDbl& got, const TpointDblDbl& want) {
  EXPECT_NEAR(got.x1, want.x1, 1e-12);
  EXPECT_NEAR(got.y1, want.y1, 1e-12);
  EXPECT_NEAR(got.x2, want.x2, 1e-12);
  EXPECT_NEAR(got.y2, want.y2, 1e-12);
}

// The base line runs along +x from (0, 0) to (10, 0), so left of it is y = 2 (up) and right is y =
// -2 (down). Each result is computed while the table is built; the loop only compares.
TEST(ParallelOffset, SideSelection) {
  const TpointDblDbl up{0, 2, 10, 2}, down{0, -2, 10, -2};
  const struct {
    const char* name;
    TpointDblDbl got, want;
  } cases[] = {
      {"side 1 left", OffsetLineToSide(1, 0, 0, 10, 0, 2), up},
      {"side 0 right", OffsetLineToSide(0, 0, 0, 10, 0, 2), down},
      {"side 2 right", OffsetLineToSide(2, 0, 0, 10, 0, 2), down},
      {"negative distance swaps", OffsetLineToSide(1, 0, 0, 10, 0, -2), down},
      {"variant 2: side 2 left", OffsetLineToSide2(2, 0, 0, 10, 0, 2), up},
      {"variant 2: side 0 right", OffsetLineToSide2(0, 0, 0, 10, 0, 2), down},
      {"toward a point below", ParallelLineTowardPoint(0, 0, 10, 0, 5, -7, 2), down},
      {"toward a point on the line: left", ParallelLineTowardPoint(0, 0, 10, 0, 5, 0, 2), up},
      {"farther from a point above", ParallelLineNearOrFar(false, 0, 0, 10, 0, 5, 7, 2), down},
      {"nearer to a point above", ParallelLineNearOrFar(true, 0, 0, 10, 0, 5, 7, 2), up},
      {"nearer to a point below", ParallelLineNearOrFar(true, 0, 0, 10, 0, 5, -7, 2), down},
      {"tie, nearer: left", ParallelLineNearOrFar(true, 0, 0, 10, 0, 5, 0, 2), up},
      {"tie, farther: left", ParallelLineNearOrFar(false, 0, 0, 10, 0, 5, 0, 2), up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLine(c.got, c.want);
  }
  // A zero distance returns the line bit for bit.
  const TpointDblDbl line{0.1, 0.2, 0.30000000000000004, 7.7};
  // memcmp is stricter than comparing the doubles with ==, which would let -0.0 pass for 0.0.
  const TpointDblDbl same = OffsetLineToSide2(1, line.x1, line.y1, line.x2, line.y2, 0);
  EXPECT_EQ(std::memcmp(&same, &line, sizeof line), 0);
}

// With both extents under 0.0001 the line comes back exactly as given, although the distance is 2.
TEST(ParallelOffset, DegenerateOnlyWhenShortInBothAxes) {
  const TpointDblDbl tiny{0, 0, 0.00005, 0.00009};
  EXPECT_EQ(OffsetLineToSide(1, 0, 0, 0.00005, 0.00009, 2), tiny);
  EXPECT_EQ(OffsetLineToSide2(1, 0, 0, 0.00005, 0.00009, 2), tiny);
  EXPECT_EQ(ParallelLineTowardPoint(0, 0, 0.00005, 0.00009, 5, 5, 2), tiny);
  EXPECT_EQ(ParallelLineNearOrFar(false, 0, 0, 0.00005, 0.00009, 5, 5, 2), tiny);
  // One long axis is enough to be offset: this line points almost along +y, so its left is -x and
  // the first end lands near (-2, 0.00003).
  const TpointDblDbl p = OffsetLineToSide(1, 0, 0, 0.00005, 3, 2);
  EXPECT_NEAR(p.x1, -2, 1e-6);
  EXPECT_NEAR(PointDistance(p.x1, p.y1, 0, 0), 2, 1e-12);
}

TEST(ParallelOffset, RandomParallelsKeepDistance) {
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> c(-100, 100), dd(-20, 20);
  for (int i = 0; i < 500; ++i) {
    const double x1 = c(rng), y1 = c(rng), x2 = c(rng), y2 = c(rng), d = dd(rng);
    const double len = PointDistance(x1, y1, x2, y2);
    // A very short line may come back unshifted, and len is the divisor below.
    if (len < 1e-3) continue;
    for (const TpointDblDbl& p : {OffsetLineToSide(1, x1, y1, x2, y2, d),
                                  ParallelLineTowardPoint(x1, y1, x2, y2, c(rng), c(rng), d)}) {
      // Both ends lie at |d| from the line, on the same side, and the direction is kept.
      const double s1 = ((p.x1 - x1) * (y2 - y1) - (p.y1 - y1) * (x2 - x1)) / len;
      // The cross product over len is a signed distance, negative on the left: for the line (0,
      // 0)..(10, 0), a point at y = 2 gives -2.
      const double s2 = ((p.x2 - x1) * (y2 - y1) - (p.y2 - y1) * (x2 - x1)) / len;
      EXPECT_NEAR(std::fabs(s1), std::fabs(d), 1e-9);
      // Comparing the signed values catches ends on opposite sides, which the absolute check on s1
      // cannot see.
      EXPECT_NEAR(s1, s2, 1e-9);
      EXPECT_NEAR(p.x2 - p.x1, x2 - x1, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kelvo
