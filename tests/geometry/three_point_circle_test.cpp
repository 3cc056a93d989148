// The circle through three points: the centre and radius, the coincidence and collinear
// refusals with the caller's tolerance and failure result.
#include "geometry/three_point_circle.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

TEST(ThreePointCircle, FindsTheCircleThroughAllThreePoints) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> c(-500, 500), r(0.1, 300), a(0, 360);
  for (int i = 0; i < 500; ++i) {
    const double cx = c(rng), cy = c(rng), rr = r(rng);
    Tpointdbl p[3];
    for (Tpointdbl& q : p) PolarPoint(a(rng), rr, cx, cy, q.x, q.y);
    const CircleOfPoints k = CircleThroughThreePoints(p[0], p[1], p[2], 1e-9);
    if (!k.found) continue;  // two random angles may nearly coincide
    for (const Tpointdbl& q : p) EXPECT_NEAR(PointDistance(k.centre.x, k.centre.y, q.x, q.y), k.r, 1e-6 * (1 + rr));
  }
}

TEST(ThreePointCircle, RefusesCoincidentOrCollinearPointsWithTheGivenResult) {
  const CircleOfPoints failure{{-9000, -9000}, -1, false};
  struct Case {
    Tpointdbl p1, p2, p3;
    bool found;
  };
  const Case cases[] = {
      {{10, 0}, {0, 10}, {-10, 0}, true},
      {{0, 0}, {0.009, 0.009}, {5, 3}, false},  // p1 and p2 within 0.01
      {{0, 0}, {5, 3}, {5.005, 3}, false},      // p2 and p3
      {{0, 0}, {5, 3}, {0, 0.0099}, false},     // p1 and p3
      {{0, 0}, {0.011, 0}, {5, 3}, true},       // just apart in x
      {{0, 0}, {5, 5}, {10, 10}, false},        // one line: parallel bisectors
  };
  for (const Case& k : cases) {
    const CircleOfPoints got = CircleThroughThreePoints(k.p1, k.p2, k.p3, 0.01, failure);
    EXPECT_EQ(got.found, k.found) << k.p1.x << "," << k.p2.x << "," << k.p3.x;
    if (!k.found) {
      EXPECT_EQ(got.r, -1);
    }
  }
  const CircleOfPoints q = CircleThroughThreePoints({10, 0}, {0, 10}, {-10, 0}, 0.01);
  EXPECT_NEAR(q.centre.x, 0, 1e-12);
  EXPECT_NEAR(q.centre.y, 0, 1e-12);
  EXPECT_NEAR(q.r, 10, 1e-12);
}

}  // namespace
}  // namespace kelvo
