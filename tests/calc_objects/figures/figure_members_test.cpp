// The figure generator's stair plans (kinds 20 to 22), timber section (kind 50) and rebar hooks
// (kinds 91 to 94), driven as the canvas drives them: syokika, then Keisan.
#include "calc_objects/calc_records.h"
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

// The canvas's compute for one move: dimensions in paper mm (already divided by the scale).
struct Dims {
  double H = 0, B = 0, tw = 0, tf = 0, r = 0, r2 = 0;
};

void Move(TBuzaidanmenobj& g, uint8_t kind, double x, double y, const Dims& d, double angle = 0, double scale = 1) {
  const auto styles = test::FigureStyles();
  g.syokika(styles, scale);
  test::ComputeAsPlaced(g, kind, 0, 0, x, y, d.H, d.B, d.tw, d.tf, d.r, d.r2, angle);
}

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectLine(const Rdata& d, const Seg& s, double tol = kTol) {
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, s.x1, tol);
  EXPECT_NEAR(d.y1, s.y1, tol);
  EXPECT_NEAR(d.x2, s.x2, tol);
  EXPECT_NEAR(d.y2, s.y2, tol);
}

// (x, y) turned by `angle` degrees about (cx, cy).
Seg TurnSeg(const Seg& s, double angle, double cx, double cy) {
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

// ---- Stair plans ------------------------------------------------------------------------------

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
    ScopedSettings scoped;
    TBuzaidanmenobj g(test::FigureStyles(), c.scale);
    Move(g, 21, 0, 0, {c.riser / c.scale, 250 / c.scale, 1000 / c.scale, 0, c.storey / c.scale, 0}, 0, c.scale);
    EXPECT_EQ(g.Out.BuzaiData.size(), static_cast<size_t>(c.n + 2)) << c.storey << " " << c.riser << " " << c.scale;
  }
}

TEST(StairPlan, StraightStairsWithAndWithoutLanding) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 2;  // bottom left: the local origin is the base point
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // Kind 21, N = 15, T = 250: treads at 0, 250, .., 3500 and two sides 3500 long.
  Move(g, 21, 0, 0, {200, 250, 1000, 1000, 3, 0});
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
  Move(g, 22, 0, 0, {200, 250, 1000, 1000, 3, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), 17u);
  const double xs[15] = {0, 250, 500, 750, 1000, 1250, 1500, 2500, 2750, 3000, 3250, 3500, 3750, 4000, 4250};
  for (int k = 0; k < 15; ++k) ExpectLine(g.Out.BuzaiData[k], {xs[k], 0, xs[k], 1000});
  ExpectLine(g.Out.BuzaiData[16], {0, 1000, 4250, 1000});
  // Centre position: the middle of the stair (13 x 250 + 1000 wide) on the base point.
  scoped.get().command.BasePointPosition = 4;
  Move(g, 22, 10, 20, {200, 250, 1000, 1000, 3, 0});
  ExpectLine(g.Out.BuzaiData[0], {10 - 2125, 20 - 500, 10 - 2125, 20 + 500});
}

TEST(StairPlan, ReturnStairAlternatesTheFlightsFromTheLanding) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 2;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  const double T = 250, W = 1000, L = 1200, G = 100;
  // N = 15: 8 treads on the first flight, 7 on the second, N + 6 lines.
  Move(g, 20, 0, 0, {200, T, W, L, 3, G});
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
  Move(g, 20, 0, 0, {1000, T, W, L, 3, G});
  ASSERT_EQ(g.Out.BuzaiData.size(), 9u);
  ExpectLine(g.Out.BuzaiData[1], {L, 0, L, W});
  ExpectLine(g.Out.BuzaiData[2], {L, W + G, L, 2 * W + G});
  ExpectLine(g.Out.BuzaiData[3], {L + T, 0, L + T, W});
  ExpectLine(g.Out.BuzaiData[4], {0, 0, L + T, 0});
  ExpectLine(g.Out.BuzaiData[7], {L, W + G, L, W + G});
}

// Centre position: the landing's centre on the picked point; an angle turns it all about that point.
TEST(StairPlan, CentrePositionAndAngleTurnAboutThePickedPoint) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 4;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  const Dims d{200, 250, 1000, 1200, 3, 100};
  Move(g, 20, 500, 700, d);
  const TRdata upright = g.Out.BuzaiData;
  ExpectLine(upright[0], {500 - 600, 700 - 1050, 500 - 600, 700 + 1050});
  Move(g, 20, 500, 700, d, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), upright.size());
  for (size_t i = 0; i < upright.size(); ++i) {
    const Rdata& u = upright[i];
    ExpectLine(g.Out.BuzaiData[i], TurnSeg({u.x1, u.y1, u.x2, u.y2}, 90, 500, 700), 1e-6);
  }
  EXPECT_NEAR(g.Out.BuzaiData[0].y1, 700 - 600, 1e-9);
}

// No riser, no storey height, or more risers than a division may have: the previous figure stays.
TEST(StairPlan, UnbuildableStairsKeepThePreviousFigure) {
  ScopedSettings scoped;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, 21, 0, 0, {200, 250, 1000, 0, 3, 0});
  const TRdata before = g.Out.BuzaiData;
  ASSERT_EQ(before.size(), 17u);
  const Dims bad[] = {{0, 250, 1000, 0, 3, 0},   {-5, 250, 1000, 0, 3, 0},
                      {200, 250, 1000, 0, 0, 0}, {200, 250, 1000, 0, -1, 0},
                      {1e-9, 250, 1000, 0, 3, 0}, {200, 250, 1000, 0, NAN, 0}};
  for (uint8_t kind : {20, 21, 22}) {
    for (const Dims& d : bad) {
      Move(g, kind, 5, 5, d);
      ASSERT_EQ(g.Out.BuzaiData.size(), before.size());
      EXPECT_EQ(g.Out.BuzaiData[3].x1, before[3].x1);
    }
  }
  // At the limit the stair is still built.
  Move(g, 21, 0, 0, {1000.0 / kMaxDivisionParts, 1, 1, 0, 1, 0});
  EXPECT_EQ(g.Out.BuzaiData.size(), static_cast<size_t>(kMaxDivisionParts + 2));
}

// ---- Timber section ---------------------------------------------------------------------------

struct TimberCase {
  uint8_t type;
  size_t lines;
  size_t arcs;
};

class TimberTypes : public ::testing::TestWithParam<TimberCase> {};

// Each type's element count; the first four take the outline pen, the rest the hatch pen for the
// marked types 0 to 2 and the outline pen for the cornered types 3 to 5.
TEST_P(TimberTypes, CountsAndPens) {
  const TimberCase c = GetParam();
  ScopedSettings scoped;
  TimberSectionSettingsRec& t = scoped.get().timber;
  t.Moku_Typ = c.type;
  t.Moku_HatchPitch = 10;
  t.Moku_GaiCol = 2, t.Moku_GaiTyp = 3, t.Moku_NaiCol = 4, t.Moku_NaiTyp = 5;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, 50, 0, 0, {105, 105});
  ASSERT_EQ(g.Out.BuzaiData.size(), c.lines + c.arcs);
  for (size_t i = 0; i < g.Out.BuzaiData.size(); ++i) {
    const Rdata& d = g.Out.BuzaiData[i];
    EXPECT_EQ(d.ztyp, i < c.lines ? DrSen : Dren) << i;
    const bool outline = i < 4 || c.type > 2;
    EXPECT_EQ(d.col, outline ? 2 : 4) << i;
    EXPECT_EQ(d.typ, outline ? 3 : 5) << i;
    EXPECT_EQ(d.lay, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Timber, TimberTypes,
                         ::testing::Values(TimberCase{0, 5, 0}, TimberCase{1, 6, 0}, TimberCase{2, 18, 0},
                                           TimberCase{3, 12, 0}, TimberCase{4, 8, 0}, TimberCase{5, 4, 4}));

TEST(TimberSection, HatchLinesMeetTheSidesAtFortyFiveDegrees) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 2;
  TimberSectionSettingsRec& t = scoped.get().timber;
  t.Moku_Typ = 2;
  t.Moku_HatchPitch = 10;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // 105 square: 14 lines, the first 10 from the upper left corner.
  Move(g, 50, 0, 0, {105, 105});
  ASSERT_EQ(g.Out.BuzaiData.size(), 18u);
  const double q = 10 * std::sqrt(2.0);
  ExpectLine(g.Out.BuzaiData[4], {0, 105 - q, q, 105}, 1e-9);
  for (size_t i = 4; i < 18; ++i) {
    const Rdata& d = g.Out.BuzaiData[i];
    EXPECT_NEAR(d.x2 - d.x1, d.y2 - d.y1, 1e-9);  // 45 degrees
  }
  // 200 x 100: n = 22, but the line at 220 lies beyond the far corner (212.1).
  Move(g, 50, 0, 0, {100, 200});
  EXPECT_EQ(g.Out.BuzaiData.size(), 4u + 21u);
  // No pitch, or one that would make more lines than a division may have: no hatch at all.
  for (double pitch : {0.0, -1.0, 1e-9}) {
    t.Moku_HatchPitch = pitch;
    Move(g, 50, 0, 0, {105, 105});
    EXPECT_EQ(g.Out.BuzaiData.size(), 4u) << pitch;
  }
}

TEST(TimberSection, CornersInRealMillimetres) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 2;
  TimberSectionSettingsRec& t = scoped.get().timber;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // Chamfer 15: e = 10.61 on each side, each cut 15 long.
  t.Moku_Typ = 4;
  t.Moku_MenLR = 15;
  Move(g, 50, 0, 0, {105, 105});
  const double e = std::sqrt(15.0 * 15.0 / 2);
  ExpectLine(g.Out.BuzaiData[0], {0, e, 0, 105 - e});
  for (size_t i = 4; i < 8; ++i) {
    const Rdata& d = g.Out.BuzaiData[i];
    EXPECT_NEAR(std::hypot(d.x2 - d.x1, d.y2 - d.y1), 15, 1e-9);
  }
  // At scale 50 the same chamfer is 0.3 paper mm.
  Move(g, 50, 0, 0, {2.1, 2.1}, 0, 50);
  EXPECT_NEAR(std::hypot(g.Out.BuzaiData[4].x2 - g.Out.BuzaiData[4].x1, g.Out.BuzaiData[4].y2 - g.Out.BuzaiData[4].y1), 0.3, 1e-12);
  // Notch 20 x 10: sides of B - 40 and H - 20 and eight notch edges.
  t.Moku_Typ = 3;
  t.Moku_Men_b = 20;
  t.Moku_Men_h = 10;
  Move(g, 50, 0, 0, {100, 120});
  ExpectLine(g.Out.BuzaiData[0], {0, 10, 0, 90});
  ExpectLine(g.Out.BuzaiData[2], {20, 0, 100, 0});
  ExpectLine(g.Out.BuzaiData[11], {100, 100, 100, 90});
  // Rounded corners of radius 0: full sides and four arcs of radius 0.
  t.Moku_Typ = 5;
  t.Moku_MenLR = 0;
  Move(g, 50, 0, 0, {105, 105});
  ExpectLine(g.Out.BuzaiData[0], {0, 0, 0, 105});
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(g.Out.BuzaiData[i].r, 0);
  // Radius 20: the quarter arcs sit in the corners.
  t.Moku_MenLR = 20;
  Move(g, 50, 0, 0, {105, 105}, 30);
  const double from[4] = {0, 90, 180, 270}, to[4] = {90, 180, 270, 360};
  for (int k = 0; k < 4; ++k) {
    const Rdata& d = g.Out.BuzaiData[4 + k];
    EXPECT_EQ(d.kaisikaku, from[k]);
    EXPECT_EQ(d.syurokaku, to[k]);
    EXPECT_EQ(d.katamuki, 30);
    EXPECT_EQ(d.henpei, 1);
    EXPECT_NEAR(d.r, 20, 1e-12);
  }
}

// Centre position: the section's centre on the picked point, turning with its hatch about it.
TEST(TimberSection, CentrePositionAndAngle) {
  ScopedSettings scoped;
  scoped.get().command.BasePointPosition = 4;
  TimberSectionSettingsRec& t = scoped.get().timber;
  t.Moku_Typ = 2;
  t.Moku_HatchPitch = 10;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, 50, 40, 60, {105, 105});
  const TRdata upright = g.Out.BuzaiData;
  ExpectLine(upright[0], {40 - 52.5, 60 - 52.5, 40 - 52.5, 60 + 52.5});
  Move(g, 50, 40, 60, {105, 105}, 30);
  ASSERT_EQ(g.Out.BuzaiData.size(), upright.size());
  for (size_t i = 0; i < upright.size(); ++i) {
    const Rdata& u = upright[i];
    ExpectLine(g.Out.BuzaiData[i], TurnSeg({u.x1, u.y1, u.x2, u.y2}, 30, 40, 60), 1e-9);
  }
}

// ---- Rebar hooks ------------------------------------------------------------------------------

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
  ScopedSettings scoped;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  for (const Case& c : cases) {
    Move(g, c.kind, 10, 20, {L, R});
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
  ScopedSettings scoped;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, 91, 0, 0, {330, 88}, 90);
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
  ScopedSettings scoped;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, 21, 0, 0, {200, 250, 1000, 0, 3, 0});
  const TRdata stair = g.Out.BuzaiData;
  Move(g, 91, 7, 8, {0, 88});
  EXPECT_EQ(g.Out.BuzaiData.size(), stair.size());
  EXPECT_EQ(g.Ki_x, 7);  // the base point is taken before the sizes are looked at
  Move(g, 94, 7, 8, {330, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), stair.size());
  EXPECT_EQ(g.Out.BuzaiData[5].x1, stair[5].x1);
}

}  // namespace
}  // namespace kelvo
