// Triangle apex points: the side of the apex, the mirror, and the degenerate angle pairs.
#include "geometry/triangle_apex.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(TriangleApex, Cases) {
  const double h = 8.660254037844386, q = 4.330127018922193;
  const struct {
    const char* name;
    double base[4], a1, a2;
    bool found;
    double out[4];
  } cases[] = {
      {"equilateral", {0, 0, 10, 0}, 60, 60, true, {5, h, 5, -h}},
      {"reversed base: apex on its left", {10, 0, 0, 0}, 60, 60, true, {5, -h, 5, h}},
      {"vertical base", {0, 0, 0, 10}, 60, 60, true, {-h, 5, h, 5}},
      {"30 and 60", {0, 0, 10, 0}, 30, 60, true, {7.5, q, 7.5, -q}},
      // A true apex at the origin is a result, not the "none" of a zero point.
      {"apex at the origin", {-5, -5, 5, -5}, 45, 45, true, {0, 0, 0, -10}},
      {"90 and 90", {0, 0, 10, 0}, 90, 90, false, {}},
      {"sum above 180", {0, 0, 10, 0}, 100, 85, false, {}},
      {"negative angles: apex on the right", {0, 0, 10, 0}, -60, -60, true, {5, -h, 5, h}},
      {"sum 0: parallel sides", {0, 0, 10, 0}, 30, -30, false, {}},
      {"zero-length base", {3, 4, 3, 4}, 60, 60, true, {3, 4, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TpointDblDbl r{-1, -2, -3, -4};
    ASSERT_EQ(TriangleApexPoints(c.base[0], c.base[1], c.base[2], c.base[3], c.a1, c.a2, r), c.found);
    if (!c.found) {
      EXPECT_EQ(r, (TpointDblDbl{-1, -2, -3, -4})) << "a refused apex leaves the output alone";
      continue;
    }
    EXPECT_NEAR(r.x1, c.out[0], 1e-9);
    EXPECT_NEAR(r.y1, c.out[1], 1e-9);
    EXPECT_NEAR(r.x2, c.out[2], 1e-9);
    EXPECT_NEAR(r.y2, c.out[3], 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
