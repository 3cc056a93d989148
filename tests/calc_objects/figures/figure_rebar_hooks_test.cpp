// The figure generator's rebar hooks (kinds 91 to 94), driven as the canvas drives them: syokika,
// then Keisan.
#include "calc_objects/figures/figure_line_checks.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::ExpectLine;
using test::kTol;
using test::Move;
using test::Seg;

TEST(RebarHook, EachKindAtItsBasePoint) {
  struct Case {
    uint8_t kind;
    Seg leg;
    double cx, from, to;
  };
  const double R = 88, L = 330;
  const Case cases[] = {
      {91, {2 * R, 0, 2 * R, -L}, R, 0, 180},
      {92, {R, R, R + L, R}, R, 90, 180},
      {93, {-2 * R, 0, -2 * R, -L}, -R, 0, 180},
      {94, {-R, R, -R - L, R}, -R, 0, 90},
  };
  FigureSettings set;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  for (const Case& c : cases) {
    Move(g, set, c.kind, 10, 20, {L, R});
    EXPECT_EQ(g.Ki_x, 10);
    EXPECT_EQ(g.Ki_y, 20);
    ASSERT_EQ(g.Out.BuzaiData.size(), 2u);
    ExpectLine(g.Out.BuzaiData[0], {c.leg.x1 + 10, c.leg.y1 + 20, c.leg.x2 + 10, c.leg.y2 + 20});
    const Rdata& a = g.Out.BuzaiData[1];
    EXPECT_EQ(a.ztyp, Dren);
    EXPECT_EQ(a.ex1, c.cx + 10);
    EXPECT_EQ(a.ey1, 20);
    EXPECT_EQ(a.r, R);
    EXPECT_EQ(a.kaisikaku, c.from);
    EXPECT_EQ(a.syurokaku, c.to);
    EXPECT_EQ(a.katamuki, 0);
    EXPECT_EQ(a.henpei, 1);
    for (const Rdata& d : g.Out.BuzaiData) EXPECT_EQ(d.typ + d.col + d.lay, 0);
  }
}

TEST(RebarHook, TurnedHookKeepsItsArcAnglesAndTakesTheTilt) {
  FigureSettings set;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, set, 91, 0, 0, {330, 88}, 90);
  ExpectLine(g.Out.BuzaiData[0], {0, 176, 330, 176});
  const Rdata& a = g.Out.BuzaiData[1];
  EXPECT_NEAR(a.ex1, 0, kTol);
  EXPECT_NEAR(a.ey1, 88, kTol);
  EXPECT_EQ(a.kaisikaku, 0);
  EXPECT_EQ(a.syurokaku, 180);
  EXPECT_EQ(a.katamuki, 90);
}

// A radius or length of 0 keeps what the previous compute left, a stair plan here.
TEST(RebarHook, ZeroSizeKeepsThePreviousFigure) {
  FigureSettings set;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, set, 21, 0, 0, {200, 250, 1000, 0, 3, 0});
  const TRdata stair = g.Out.BuzaiData;
  Move(g, set, 91, 7, 8, {0, 88});
  EXPECT_EQ(g.Out.BuzaiData.size(), stair.size());
  EXPECT_EQ(g.Ki_x, 7);  // the base point is taken before the sizes are looked at
  Move(g, set, 94, 7, 8, {330, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), stair.size());
  EXPECT_EQ(g.Out.BuzaiData[5].x1, stair[5].x1);
}


}  // namespace
}  // namespace kelvo
