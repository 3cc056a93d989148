// Helpers shared by the tests of the calculation objects: distances of points from lines and
// circles, the line comparison, and line and circle elements to feed the objects.
#pragma once

#include "calc_objects/calc_records.h"
#include "line_element.h"
#include "store/element_record.h"
#include "support/element_builders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo::test {

// Distance of (px, py) from the infinite line through the ends of s.
inline double DistanceToLine(const RSendata& s, double px, double py) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  return std::fabs((px - s.x1) * dy - (py - s.y1) * dx) / std::hypot(dx, dy);
}

inline double Length(const RSendata& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

// The point of a circle (centre, radius) at `angle` degrees.
inline void CirclePoint(double cx, double cy, double r, double angle, double& x, double& y) {
  x = cx + r * std::cos(angle * 0.017453292519943295);
  y = cy + r * std::sin(angle * 0.017453292519943295);
}

// Both ends of `got` within `tol` of those of `want`.
inline void ExpectLine(const RSendata& got, const RSendata& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x1, want.x1, tol);
  EXPECT_NEAR(got.y1, want.y1, tol);
  EXPECT_NEAR(got.x2, want.x2, tol);
  EXPECT_NEAR(got.y2, want.y2, tol);
}

}  // namespace kelvo::test
