// The figure generator driven as the canvas drives it on a move (syokika, then one compute at the
// placing values), and the checks of the lines it gives, for the stair, timber and hook tests.
#pragma once

#include "calc_objects/calc_records.h"
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvo::test {

constexpr double kTol = 1e-9;

// The canvas's compute for one move: dimensions in paper mm (already divided by the scale).
struct Dims {
  double H = 0, B = 0, tw = 0, tf = 0, r = 0, r2 = 0;
};

inline void Move(TBuzaidanmenobj& g, FigureSettings& settings, uint8_t kind, double x, double y, const Dims& d,
                 double angle = 0, double scale = 1) {
  const auto styles = FigureStyles();
  g.syokika(styles, scale);
  ComputeAsPlaced(g, settings, kind, 0, 0, x, y, d.H, d.B, d.tw, d.tf, d.r, d.r2, angle);
}

struct Seg {
  double x1, y1, x2, y2;
};

inline void ExpectLine(const Rdata& d, const Seg& s, double tol = kTol) {
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, s.x1, tol);
  EXPECT_NEAR(d.y1, s.y1, tol);
  EXPECT_NEAR(d.x2, s.x2, tol);
  EXPECT_NEAR(d.y2, s.y2, tol);
}

// (x, y) turned by `angle` degrees about (cx, cy).
inline Seg TurnSeg(const Seg& s, double angle, double cx, double cy) {
  const double c = std::cos(angle * std::numbers::pi / 180), n = std::sin(angle * std::numbers::pi / 180);
  const auto t = [&](double x, double y, double& ox, double& oy) {
    ox = cx + (x - cx) * c - (y - cy) * n;
    oy = cy + (x - cx) * n + (y - cy) * c;
  };
  Seg o{};
  t(s.x1, s.y1, o.x1, o.y1);
  t(s.x2, s.y2, o.x2, o.y2);
  return o;
}

}  // namespace kelvo::test
