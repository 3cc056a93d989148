// The figure generator's stair plans (kinds 20 to 22), driven as the canvas drives them: syokika,
// then Keisan.
#include "calc_objects/figures/figure_line_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::Dims;
using test::ExpectLine;
using test::Move;
using test::TurnSeg;

// The risers: storey height in metres over the riser in mm, a fraction above 0.0001 adding one;
// the same at any scale. Seen in the tread lines of the straight stair (N + 2 lines).
TEST(StairPlan, RiserCountFromStoreyHeightAndRiserAtAnyScale) {
  struct Case {
    double storey, riser, scale;
    int n;
  };
  const Case cases[] = {
      {3, 200, 1, 15}, {3, 190, 1, 16}, {3, 3000 / 15.00001, 1, 15}, {3, 200, 50, 15}, {3, 190, 30, 16},
      {0.2, 200, 1, 1},
  };
  for (const Case& c : cases) {
    FigureSettings set;
    TBuzaidanmenobj g(test::FigureStyles(), c.scale);
    Move(g, set, 21, 0, 0, {c.riser / c.scale, 250 / c.scale, 1000 / c.scale, 0, c.storey / c.scale, 0}, 0, c.scale);
    EXPECT_EQ(g.Out.BuzaiData.size(), static_cast<size_t>(c.n + 2)) << c.storey << " " << c.riser << " " << c.scale;
  }
}

TEST(StairPlan, StraightStairsWithAndWithoutLanding) {
  FigureSettings set;
  set.BasePointPosition = 2;  // bottom left: the local origin is the base point
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // Kind 21, N = 15, T = 250: treads at 0, 250, .., 3500 and two sides 3500 long.
  Move(g, set, 21, 0, 0, {200, 250, 1000, 1000, 3, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), 17u);
  for (int k = 0; k < 15; ++k) ExpectLine(g.Out.BuzaiData[k], {k * 250.0, 0, k * 250.0, 1000});
  ExpectLine(g.Out.BuzaiData[15], {0, 0, 3500, 0});
  ExpectLine(g.Out.BuzaiData[16], {0, 1000, 3500, 1000});
  for (const Rdata& d : g.Out.BuzaiData) {
    EXPECT_EQ(d.typ, 0);
    EXPECT_EQ(d.col, 0);
    EXPECT_EQ(d.lay, 0);
  }
  // Kind 22 with a landing of 1000: treads 0 .. 1500, then 2500 .. 4250.
  Move(g, set, 22, 0, 0, {200, 250, 1000, 1000, 3, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), 17u);
  const double xs[15] = {0, 250, 500, 750, 1000, 1250, 1500, 2500, 2750, 3000, 3250, 3500, 3750, 4000, 4250};
  for (int k = 0; k < 15; ++k) ExpectLine(g.Out.BuzaiData[k], {xs[k], 0, xs[k], 1000});
  ExpectLine(g.Out.BuzaiData[16], {0, 1000, 4250, 1000});
  // Centre position: the middle of the stair (13 x 250 + 1000 wide) on the base point.
  set.BasePointPosition = 4;
  Move(g, set, 22, 10, 20, {200, 250, 1000, 1000, 3, 0});
  ExpectLine(g.Out.BuzaiData[0], {10 - 2125, 20 - 500, 10 - 2125, 20 + 500});
}

TEST(StairPlan, ReturnStairAlternatesTheFlightsFromTheLanding) {
  FigureSettings set;
  set.BasePointPosition = 2;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  const double T = 250, W = 1000, L = 1200, G = 100;
  // N = 15: 8 treads on the first flight, 7 on the second, N + 6 lines.
  Move(g, set, 20, 0, 0, {200, T, W, L, 3, G});
  ASSERT_EQ(g.Out.BuzaiData.size(), 21u);
  ExpectLine(g.Out.BuzaiData[0], {0, 0, 0, 2 * W + G});
  for (int k = 1; k <= 15; ++k) {
    const double x = L + ((k - 1) / 2) * T;
    if (k % 2 == 1) ExpectLine(g.Out.BuzaiData[k], {x, 0, x, W});
    else ExpectLine(g.Out.BuzaiData[k], {x, W + G, x, 2 * W + G});
  }
  ExpectLine(g.Out.BuzaiData[16], {0, 0, L + 7 * T, 0});
  ExpectLine(g.Out.BuzaiData[17], {0, 2 * W + G, L + 6 * T, 2 * W + G});
  ExpectLine(g.Out.BuzaiData[18], {L, W, L + 7 * T, W});
  ExpectLine(g.Out.BuzaiData[19], {L, W + G, L + 6 * T, W + G});
  ExpectLine(g.Out.BuzaiData[20], {L, W, L, W + G});
  // N = 3: the second flight's inner side ends where it starts, at the landing.
  Move(g, set, 20, 0, 0, {1000, T, W, L, 3, G});
  ASSERT_EQ(g.Out.BuzaiData.size(), 9u);
  ExpectLine(g.Out.BuzaiData[1], {L, 0, L, W});
  ExpectLine(g.Out.BuzaiData[2], {L, W + G, L, 2 * W + G});
  ExpectLine(g.Out.BuzaiData[3], {L + T, 0, L + T, W});
  ExpectLine(g.Out.BuzaiData[4], {0, 0, L + T, 0});
  ExpectLine(g.Out.BuzaiData[7], {L, W + G, L, W + G});
}

// Centre position: the landing's centre on the picked point; an angle turns it all about that point.
TEST(StairPlan, CentrePositionAndAngleTurnAboutThePickedPoint) {
  FigureSettings set;
  set.BasePointPosition = 4;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  const Dims d{200, 250, 1000, 1200, 3, 100};
  Move(g, set, 20, 500, 700, d);
  const TRdata upright = g.Out.BuzaiData;
  ExpectLine(upright[0], {500 - 600, 700 - 1050, 500 - 600, 700 + 1050});
  Move(g, set, 20, 500, 700, d, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), upright.size());
  for (size_t i = 0; i < upright.size(); ++i) {
    const Rdata& u = upright[i];
    ExpectLine(g.Out.BuzaiData[i], TurnSeg({u.x1, u.y1, u.x2, u.y2}, 90, 500, 700), 1e-6);
  }
  EXPECT_NEAR(g.Out.BuzaiData[0].y1, 700 - 600, 1e-9);
}

// No riser, no storey height, or more risers than a division may have: the previous figure stays.
TEST(StairPlan, UnbuildableStairsKeepThePreviousFigure) {
  FigureSettings set;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, set, 21, 0, 0, {200, 250, 1000, 0, 3, 0});
  const TRdata before = g.Out.BuzaiData;
  ASSERT_EQ(before.size(), 17u);
  const Dims bad[] = {{0, 250, 1000, 0, 3, 0},   {-5, 250, 1000, 0, 3, 0},
                      {200, 250, 1000, 0, 0, 0}, {200, 250, 1000, 0, -1, 0},
                      {1e-9, 250, 1000, 0, 3, 0}, {200, 250, 1000, 0, NAN, 0}};
  for (uint8_t kind : {20, 21, 22}) {
    for (const Dims& d : bad) {
      Move(g, set, kind, 5, 5, d);
      ASSERT_EQ(g.Out.BuzaiData.size(), before.size());
      EXPECT_EQ(g.Out.BuzaiData[3].x1, before[3].x1);
    }
  }
  // At the limit the stair is still built.
  Move(g, set, 21, 0, 0, {1000.0 / kMaxDivisionParts, 1, 1, 0, 1, 0});
  EXPECT_EQ(g.Out.BuzaiData.size(), static_cast<size_t>(kMaxDivisionParts + 2));
}

}  // namespace
}  // namespace kelvo
