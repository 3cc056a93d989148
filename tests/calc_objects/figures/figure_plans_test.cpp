// Fitting plans (figure generator kinds 61 to 77): element counts, chosen rows and pens, base
// points, rotation, casings and envelope lines, the folding door's pairs, and a second reading of
// the aluminium sliding sash.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

struct Seg {
  double x1, y1, x2, y2;
};

// The settings the tests start from: no casing, no envelope lines, no frame offset of the base
// point (so that with position 2 the local origin lies on the cursor), one unit.
RFirstData15Rec Plain() {
  RFirstData15Rec r;
  r.W = 1800;
  r.Maisu = 1;
  r.HHoudatew = 70;
  r.ZenW = false;
  r.Mikomi = 70;
  r.Waku_Hw = 25;
  r.HG_w = 25;
  r.HG_H = 40;
  r.HG_Han = false;
  r.Hsen_typ = 0;
  r.H_Hanten = 0;
  r.H_Oyako = 0;
  r.Kaiichi = 0;
  r.H_color1 = 3;
  r.H_color2 = 6;
  r.H_Ley = 5;
  r.WakuSoNa = 1;
  r.WsunSoNa = 0;
  return r;
}

struct Run {
  double angle = 0;
  double scale = 1;
  uint8_t basePoint = 2;
};

// One compute at the cursor (100, 200); the cursor is taken off again. Ki receives the origin.
std::vector<Rdata> Build(uint8_t kind, const RFirstData15Rec& r, Run run = {}, double* kiX = nullptr,
                         double* kiY = nullptr) {
  FigureSettings set;
  set.RFirstData15 = r;
  set.BasePointPosition = run.basePoint;
  std::array<Rmoziretu2, 61> styles{};
  TBuzaidanmenobj g(styles, run.scale);
  test::ComputeAsPlaced(g, set, kind, 0, 0, 100, 200, 0, 0, 0, 0, 0, 0, run.angle);
  if (kiX) *kiX = g.Ki_x;
  if (kiY) *kiY = g.Ki_y;
  std::vector<Rdata> out = g.Out.BuzaiData;
  for (Rdata& d : out) {
    if (d.ztyp == Dren) {
      d.ex1 -= 100, d.ey1 -= 200;
    } else {
      d.x1 -= 100, d.x2 -= 100, d.y1 -= 200, d.y2 -= 200;
    }
  }
  return out;
}

size_t Count(const std::vector<Rdata>& out, ZuDrawType t) {
  size_t n = 0;
  for (const Rdata& d : out) n += d.ztyp == t;
  return n;
}

void ExpectLine(const Rdata& d, const Seg& s, double tol = 1e-9) {
  EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, s.x1, tol);
  EXPECT_NEAR(d.y1, s.y1, tol);
  EXPECT_NEAR(d.x2, s.x2, tol);
  EXPECT_NEAR(d.y2, s.y2, tol);
}

void ExpectLines(const std::vector<Rdata>& out, size_t from, const std::vector<Seg>& want) {
  ASSERT_GE(out.size(), from + want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << from + i);
    ExpectLine(out[from + i], want[i]);
  }
}

// ---- Counts -------------------------------------------------------------------------------------

struct CountCase {
  std::string name;
  uint8_t kind;
  std::function<void(RFirstData15Rec&)> set;
  size_t lines, arcs;
};

TEST(FittingPlan, ElementCountsByKindAndOption) {
  const std::vector<CountCase> cases = {
      {"sash_one_unit", 61, [](auto&) {}, 22, 0},
      {"sash_three_units", 61, [](auto& r) { r.Maisu = 3; }, 22 + 22 + 20, 0},
      {"sash_casing_envelope", 61, [](auto& r) { r.HG_Han = true, r.Hsen_typ = 1; }, 30, 0},
      {"sash4_three_units", 66, [](auto& r) { r.Maisu = 3; }, 3 * 37, 0},
      {"wood2", 62, [](auto& r) { r.Maisu = 3; }, 11, 0},
      {"wood2_casing", 62, [](auto& r) { r.HG_Han = true; }, 19, 0},
      {"wood3", 67, [](auto&) {}, 16, 0},
      {"wood4", 68, [](auto&) {}, 21, 0},
      {"steel_door", 63, [](auto& r) { r.HG_Han = false; }, 17, 1},
      {"steel_door_pair_casing", 63, [](auto& r) { r.H_Oyako = 1, r.HG_Han = true; }, 2 + 15 + 1 + 8, 2},
      {"alu_door", 64, [](auto&) {}, 12, 1},
      {"wood_door", 65, [](auto&) {}, 2, 1},
      {"wood_door_casing", 65, [](auto& r) { r.HG_Han = true; }, 2 + 8 + 6 + 2, 1},
      {"tilt", 69, [](auto&) {}, 15, 0},
      {"fixed", 70, [](auto&) {}, 9, 0},
      {"shutter", 71, [](auto&) {}, 11, 0},
      {"shutter_three", 71, [](auto& r) { r.Maisu = 3; }, 32, 0},
      {"auto_bi_parting", 72, [](auto&) {}, 29, 0},
      {"auto_single_two", 73, [](auto& r) { r.Maisu = 2; }, 38, 0},
      {"folding", 74, [](auto& r) { r.W = 1000, r.Maisu = 3; }, 11, 0},
      {"flashing", 75, [](auto& r) { r.Maisu = 3; }, 3, 0},
      {"flashing_ignores_casing", 75, [](auto& r) { r.HG_Han = true, r.Hsen_typ = 3; }, 3, 0},
      {"casing_only", 76, [](auto& r) { r.HG_Han = false; }, 10, 0},
      {"casing_only_envelope", 76, [](auto& r) { r.Hsen_typ = 2; }, 12, 0},
      {"wood1", 77, [](auto&) {}, 11, 0},
      {"wood1_casing", 77, [](auto& r) { r.HG_Han = true; }, 19, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    RFirstData15Rec r = Plain();
    c.set(r);
    const std::vector<Rdata> out = Build(c.kind, r);
    EXPECT_EQ(Count(out, DrSen), c.lines);
    EXPECT_EQ(Count(out, Dren), c.arcs);
    EXPECT_EQ(out.size(), c.lines + c.arcs);
  }
}

TEST(FittingPlan, EnvelopeTypesAndTheirPens) {
  const size_t want[] = {0, 2, 2, 6, 6, 0};
  for (uint8_t t = 0; t <= 5; ++t) {
    SCOPED_TRACE(int(t));
    RFirstData15Rec r = Plain();
    r.Hsen_typ = t;
    const std::vector<Rdata> out = Build(62, r);
    ASSERT_EQ(out.size(), 11 + want[t]);
    for (size_t i = 0; i < out.size(); ++i) {
      const Rdata& d = out[i];
      if (i < 11) {
        EXPECT_TRUE(d.col == 3 || d.col == 6);
        EXPECT_EQ(d.lay, 5);
        EXPECT_EQ(d.sflg2, 0x9000);
      } else {
        EXPECT_EQ(d.col, 0);
        EXPECT_EQ(d.lay, 0);
        EXPECT_EQ(d.sflg2, 0);
      }
      EXPECT_EQ(d.typ, 0);
    }
  }
}

TEST(FittingPlan, EnvelopeVariantsStandWhereTheKindSays) {
  struct Case {
    uint8_t kind, type;
    Seg first, last;
  };
  // W 1800, Mikomi 70, T 25, Gw 25, Gh 40.
  const std::vector<Case> cases = {
      {62, 1, {0, 0, 0, 160}, {1800, 0, 1800, 160}},
      {62, 2, {-25, 0, -25, 160}, {1825, 0, 1825, 160}},
      {61, 1, {-15, 0, -15, 180}, {1815, 0, 1815, 180}},
      {63, 1, {0, 0, 0, -160}, {1800, 0, 1800, -160}},
      {64, 2, {-25, 0, -25, -160}, {1825, 0, 1825, -160}},
      {65, 2, {-25, 0, -25, -160}, {1825, 0, 1825, -160}},
      {70, 3, {-45, -80, -45, 80}, {1800, 90, 1800, 180}},
      {62, 4, {-45, -10, -45, 100}, {1800, -20, 1800, -60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " type " << int(c.type));
    RFirstData15Rec r = Plain();
    r.Hsen_typ = c.type;
    const std::vector<Rdata> out = Build(c.kind, r);
    const size_t n = c.type >= 3 ? 6 : 2;
    ASSERT_GE(out.size(), n);
    ExpectLine(out[out.size() - n], c.first);
    ExpectLine(out.back(), c.last);
  }
}

// ---- Chosen rows --------------------------------------------------------------------------------

TEST(FittingPlan, SlidingSashEndsAndMullions) {
  RFirstData15Rec r = Plain();
  r.W = 1000;
  r.Waku_Hw = 40;
  r.Maisu = 3;
  r.HHoudatew = 70;
  const std::vector<Rdata> out = Build(61, r);
  ASSERT_EQ(out.size(), 64u);
  // Unit 0: left ends reach T + 15, the mullion on its right drawn whole.
  ExpectLines(out, 0, {{0, 0, -55, 0}, {0, 70, -55, 70}});
  ExpectLines(out, 12, {{1000, 0, 1070, 0}, {1000, 70, 1070, 70}});
  // The middle unit draws frame-long left ends too; the last has none and starts at its jamb.
  ExpectLines(out, 22, {{1070, 0, 1015, 0}, {1070, 70, 1015, 70}});
  ExpectLine(out[44], {2125, 0, 2125, 70});
  ExpectLines(out, 44 + 10, {{3140, 0, 3195, 0}, {3140, 70, 3195, 70}});
  // Pens: the sills in the sill colour.
  EXPECT_EQ(out[20].col, 6);
  EXPECT_EQ(out[21].col, 6);
  EXPECT_EQ(out[19].col, 3);
}

TEST(FittingPlan, FourSashUnitsShareTheirMullionsByHalves) {
  RFirstData15Rec r = Plain();
  r.W = 2000;
  r.Waku_Hw = 40;
  r.Maisu = 2;
  r.HHoudatew = 70;
  const std::vector<Rdata> out = Build(66, r);
  ASSERT_EQ(out.size(), 74u);
  ExpectLines(out, 25, {{2000, 0, 2035, 0}});
  ExpectLines(out, 37, {{2070, 0, 2035, 0}});
  ExpectLine(out[37 + 36], {2070, 0, 4070, 0});
  ExpectLine(out[18], {1000, -145, 1000, 215});  // centre mark at a + 2q
}

TEST(FittingPlan, WoodenSlidingLeavesAndCasing) {
  RFirstData15Rec r = Plain();
  r.W = 900;
  r.HG_H = 60;
  r.HG_Han = true;
  r.WsunSoNa = 1;
  r.WakuSoNa = 0;
  double kx = 0;
  Build(62, r, {}, &kx);
  EXPECT_NEAR(kx, 25, kTol);
  // The casings' outer edges lie W apart: the opening is W - 2 Gw.
  r.WakuSoNa = 1;
  const std::vector<Rdata> out = Build(62, r);
  ExpectLines(out, 0, {{0, 30, 425, 30}, {0, 50, 445, 50}});
  ExpectLine(out[10], {425, -110, 425, 170});
  ExpectLines(out, 11, {{-25, 0, -25, 60}, {0, 0, 0, 60}, {-25, 0, 0, 0}, {-25, 60, 0, 60}});
  ExpectLines(out, 15, {{875, 0, 875, 60}, {850, 0, 850, 60}});
  // Without the casing the width stays W.
  r.HG_Han = false;
  EXPECT_NEAR(Build(62, r)[8].x2, 900, kTol);
}

struct HingeCase {
  std::string name;
  uint8_t oyako, hanten;
  double kaiichi;
  double arc1x, arc1r, arc1a0, mark;
};

TEST(FittingPlan, HingedDoorLeavesAndMeetingPoint) {
  // Kind 63, W 1800: hinge line at 50, mark from -45 to 315.
  const std::vector<HingeCase> cases = {
      {"single_left", 0, 0, 0, 0, 1800, 0, 900},
      {"single_right", 0, 1, 0, 1800, 1800, 90, 900},
      {"pair_centre", 1, 1, -5, 0, 900, 0, 900},
      {"pair_600", 1, 0, 600, 0, 600, 0, 600},
      {"pair_600_mirrored", 1, 1, 600, 0, 1200, 0, 1200},
  };
  for (const HingeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RFirstData15Rec r = Plain();
    r.H_Oyako = c.oyako;
    r.H_Hanten = c.hanten;
    r.Kaiichi = c.kaiichi;
    const std::vector<Rdata> out = Build(63, r);
    const Rdata& a = out[0];
    ASSERT_EQ(a.ztyp, Dren);
    EXPECT_NEAR(a.ex1, c.arc1x, kTol);
    EXPECT_NEAR(a.ey1, 50, kTol);
    EXPECT_NEAR(a.r, c.arc1r, kTol);
    EXPECT_EQ(a.kaisikaku, c.arc1a0);
    EXPECT_EQ(a.syurokaku, c.arc1a0 + 90);
    EXPECT_EQ(a.henpei, 1.0);
    EXPECT_EQ(a.col, 3);
    EXPECT_EQ(a.lay, 5);
    ExpectLine(out[1], {c.arc1x, 50, c.arc1x, 50 + c.arc1r});
    ExpectLine(out.back(), {c.mark, -45, c.mark, 315});
    if (c.oyako) {
      EXPECT_NEAR(out[2].r, 1800 - c.arc1r, kTol);
    }
  }
}

TEST(FittingPlan, AluminiumDoorDrawsOnItsDepthButPlacesOnSeventy) {
  RFirstData15Rec r = Plain();
  r.Mikomi = 100;
  r.WakuSoNa = 0;
  double kx = 0, ky = 0;
  const std::vector<Rdata> out = Build(64, r, {.basePoint = 0}, &kx, &ky);
  EXPECT_NEAR(kx, 20, kTol);
  EXPECT_NEAR(ky, -70, kTol);
  // Shift back by the base point to read local coordinates.
  EXPECT_NEAR(out[0].ey1 - ky, 60, kTol);
  ExpectLine(out[4], {20, -70, 20, 30});  // the left jamb spans the whole depth 100
}

TEST(FittingPlan, WoodenDoorCasingCarriesStopsAndSills) {
  RFirstData15Rec r = Plain();
  r.W = 800;
  r.HG_Han = true;
  r.HG_H = 120;
  const std::vector<Rdata> out = Build(65, r);
  ASSERT_EQ(out.size(), 19u);
  EXPECT_NEAR(out[0].ey1, 80, kTol);
  ExpectLines(out, 7, {{10, 80, 0, 80}, {10, 50, 0, 50}, {10, 80, 10, 50}});
  ExpectLines(out, 17, {{0, 120, 800, 120}, {10, 80, 790, 80}});
  EXPECT_EQ(out[17].col, 6);
  EXPECT_EQ(out[16].col, 3);
}

TEST(FittingPlan, WindowRowsSplitMullionsAndTakeTheirWidth) {
  struct Case {
    uint8_t kind;
    double unit, firstReach;
  };
  // ZenW over W 1800 with WsunSoNa: 69 deducts 2 (T + 15), 70 and 71 2 T; T 40, two units, M 70.
  for (const Case& c : std::vector<Case>{{69, (1690 - 70) / 2.0, 55}, {70, (1720 - 70) / 2.0, 40},
                                         {71, (1720 - 70) / 2.0, 40}}) {
    SCOPED_TRACE(int(c.kind));
    RFirstData15Rec r = Plain();
    r.Waku_Hw = 40;
    r.Maisu = 2;
    r.ZenW = true;
    r.WsunSoNa = 1;
    double kx = 0;
    const std::vector<Rdata> out = Build(c.kind, r, {.basePoint = 4}, &kx);
    const double E = 2 * c.unit + 70;
    EXPECT_NEAR(kx, -E / 2, kTol);
    EXPECT_NEAR(out[0].x1 - kx, 0, kTol);
    EXPECT_NEAR(out[0].x2 - kx, -c.firstReach, kTol);
  }
  // The plain fixed window: glass at mid-depth, sills last.
  RFirstData15Rec r = Plain();
  r.W = 1000;
  const std::vector<Rdata> out = Build(70, r);
  ExpectLines(out, 6, {{0, 35, 1000, 35}, {0, 70, 1000, 70}, {0, 0, 1000, 0}});
}

TEST(FittingPlan, AutomaticDoorsAndTheMirroredSingleDoor) {
  RFirstData15Rec r = Plain();
  r.W = 900;
  r.Mikomi = 70;
  std::vector<Rdata> out = Build(72, r);
  // U = 1900, h = 33: stile boxes at 450..500 and 1400..1450, meeting stiles about 950.
  ExpectLines(out, 3, {{450, 2, 500, 2}, {450, 35, 500, 35}, {450, 68, 500, 68}});
  ExpectLines(out, 8, {{950, 35, 900, 35}, {950, 2, 900, 2}});
  ExpectLine(out[14], {950, -145, 950, 215});
  ExpectLine(out[15], {1400, 2, 1450, 2});
  ExpectLine(out[23], {0, 51.5, 450, 51.5});
  ExpectLine(out[24], {500, 18.5, 900, 18.5});

  out = Build(73, r);
  // U = 1850: stile box at 900..950, closing stile at 1800..1850, mark at 1387.5.
  ExpectLine(out[3], {900, 2, 950, 2});
  ExpectLines(out, 8, {{1850, 35, 1800, 35}});
  ExpectLine(out[14], {1387.5, -145, 1387.5, 215});

  r.H_Hanten = 1;
  r.Hsen_typ = 3;
  r.Waku_Hw = 40;
  out = Build(73, r);
  ASSERT_EQ(out.size(), 25u);
  ExpectLine(out[0], {1850, 0, 1890, 0});
  ExpectLine(out[8], {0, 35, 50, 35});
  ExpectLine(out[14], {1850 - 1387.5, 215, 1850 - 1387.5, -145});
  // The envelope lines still bend outward at both ends.
  ExpectLine(out[19], {-60, -80, -60, 80});
  ExpectLine(out[22], {1910, -80, 1910, 80});

  // Band: 100 keeps the narrow band, 100.5 takes 50.
  r = Plain();
  r.Mikomi = 100;
  EXPECT_NEAR(Build(72, r)[3].y1, 2, kTol);
  r.Mikomi = 100.5;
  EXPECT_NEAR(Build(72, r)[3].y1, 0.25, kTol);
  // Neither ZenW nor WsunSoNa changes them.
  r = Plain();
  const std::vector<Rdata> plain = Build(72, r);
  r.ZenW = true, r.WsunSoNa = 1, r.Maisu = 1;
  const std::vector<Rdata> other = Build(72, r);
  ASSERT_EQ(plain.size(), other.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i].x2, other[i].x2);
}

TEST(FittingPlan, SillFlashingCasingAloneAndSingleSlidingDoor) {
  RFirstData15Rec r = Plain();
  r.W = 1690;
  r.Waku_Hw = 40;
  r.Mikomi = 70;
  r.Maisu = 3;
  r.WakuSoNa = 0;
  double kx = 0;
  std::vector<Rdata> out = Build(75, r, {.basePoint = 8}, &kx);
  EXPECT_NEAR(kx, -(3 * 1690 + 2 * 70 + 55), kTol);
  ASSERT_EQ(out.size(), 3u);
  ExpectLine(out[0], {-40 + kx, 70, 1730 + kx, 70});

  r = Plain();
  r.W = 1000;
  r.HG_H = 60;
  out = Build(76, r);
  ASSERT_EQ(out.size(), 10u);
  ExpectLines(out, 2, {{-25, 0, -25, 60}});
  ExpectLines(out, 6, {{1025, 0, 1025, 60}});

  r = Plain();
  r.W = 800;
  r.HG_H = 60;
  r.Mikomi = 20;
  out = Build(77, r);
  ASSERT_EQ(out.size(), 11u);
  ExpectLines(out, 0, {{0, 40, 850, 40}, {0, 20, 850, 20}});
  ExpectLines(out, 4, {{800, 40, 1650, 40}});
  EXPECT_EQ(out[0].typ, 3);
  EXPECT_EQ(out[4].typ, 0);
  ExpectLine(out[10], {1250, -110, 1250, 170});
  r.H_Hanten = 1;
  out = Build(77, r);
  EXPECT_EQ(out[0].typ, 0);
  EXPECT_EQ(out[4].typ, 3);
  ExpectLine(out[10], {400, -110, 400, 170});
}

TEST(FittingPlan, SingleSlidingDoorWidthIncludingCasings) {
  // The leaf narrows by the casings and the figure keeps the room the leaf slides into: the
  // opening with its two casings measures W.
  RFirstData15Rec r = Plain();
  r.W = 900;
  r.HG_w = 30;
  r.HG_Han = true;
  r.WsunSoNa = 1;
  const std::vector<Rdata> out = Build(77, r);
  const double U = 2 * (900 - 60 + 25);
  ExpectLine(out[4], {U / 2 - 25, 20, U, 20});
  EXPECT_NEAR(U - (U / 2 + 25) + 2 * 30, 900, kTol);
}

// ---- The folding door ---------------------------------------------------------------------------

TEST(FittingPlan, FoldingDoorPairsByRealWidth) {
  struct Case {
    double width;
    size_t pairs;
    double leaf;
  };
  const double c75 = std::cos(75 * M_PI / 180), s75 = std::sin(75 * M_PI / 180), c15 = std::cos(15 * M_PI / 180);
  for (const Case& c : std::vector<Case>{{1100, 1, 550}, {1100.5, 2, 275.125}, {1821, 2, 1821 / 4.0},
                                         {1822, 3, 1822 / 6.0}, {5000, 13, 5000 / 12.0}}) {
    SCOPED_TRACE(c.width);
    RFirstData15Rec r = Plain();
    r.W = c.width;
    r.HG_H = 60;
    r.Maisu = 3;
    // At 1:50 the pair count still follows the real width.
    const std::vector<Rdata> out = Build(74, r, {.scale = 50});
    ASSERT_EQ(out.size(), 8 * c.pairs + 3);
    const double X = 2 * (c.leaf * c75 + 20 * c15) / 50;
    ExpectLine(out[0], {0, 40 / 50.0, c.leaf * c75 / 50, (40 + c.leaf * s75) / 50});
    if (c.pairs == 2) {
      EXPECT_NEAR(out[8 + 4].x1, c.width / 50, 1e-9);
    }
    if (c.pairs == 13) {
      EXPECT_NEAR(out[8 * 12].x1, 12 * X, 1e-9);
    }
  }
}

TEST(FittingPlan, FoldingDoorBoundOnPairs) {
  RFirstData15Rec r = Plain();
  r.W = 450.0 * 9998;  // k = 9998: 9999 pairs
  EXPECT_EQ(Build(74, r).size(), 8u * 9999 + 3);
  for (const double w : {450.0 * 9999, 450.0 * 10000, 1e12, std::nan("")}) {
    SCOPED_TRACE(w);
    r.W = w;
    EXPECT_TRUE(Build(74, r).empty());
  }
}

// ---- Frame: base point, rotation, scale, repeat -------------------------------------------------

TEST(FittingPlan, BasePointPositions) {
  RFirstData15Rec r = Plain();
  r.W = 1800;
  r.Maisu = 3;
  r.HHoudatew = 70;
  r.ZenW = true;
  r.WsunSoNa = 1;
  r.Waku_Hw = 40;
  r.WakuSoNa = 0;
  const double E = 1690;
  struct Case {
    uint8_t pos;
    double kx, ky;
  };
  for (const Case& c : std::vector<Case>{{0, 55, -70}, {4, -E / 2, -35}, {8, -(E + 55), 0}}) {
    SCOPED_TRACE(int(c.pos));
    double kx = 0, ky = 0;
    const std::vector<Rdata> out = Build(61, r, {.basePoint = c.pos}, &kx, &ky);
    EXPECT_NEAR(kx, c.kx, kTol);
    EXPECT_NEAR(ky, c.ky, kTol);
    EXPECT_NEAR(out[0].x1, c.kx, kTol);
  }
  // A position beyond 8 keeps the origin of the previous figure.
  FigureSettings set;
  set.RFirstData15 = r;
  std::array<Rmoziretu2, 61> styles{};
  TBuzaidanmenobj g(styles, 1);
  set.BasePointPosition = 8;
  test::ComputeAsPlaced(g, set, 61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  set.BasePointPosition = 9;
  test::ComputeAsPlaced(g, set, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_NEAR(g.Ki_x, -(E + 55), kTol);
  EXPECT_NEAR(g.Ki_y, 0, kTol);
}

TEST(FittingPlan, RotationTurnsLinesAndArcCentresOnly) {
  RFirstData15Rec r = Plain();
  r.W = 900;
  r.HG_Han = true;
  const std::vector<Rdata> flat = Build(65, r);
  const std::vector<Rdata> tiny = Build(65, r, {.angle = 0.00005});
  ASSERT_EQ(flat.size(), tiny.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    if (flat[i].ztyp == Dren) {
      EXPECT_EQ(flat[i].ex1, tiny[i].ex1);
    } else {
      EXPECT_EQ(flat[i].x2, tiny[i].x2);
      EXPECT_EQ(flat[i].y2, tiny[i].y2);
    }
  }
  const std::vector<Rdata> turned = Build(65, r, {.angle = 90});
  ASSERT_EQ(flat.size(), turned.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    SCOPED_TRACE(i);
    if (flat[i].ztyp == Dren) {
      EXPECT_NEAR(turned[i].ex1, -flat[i].ey1, kTol);
      EXPECT_NEAR(turned[i].ey1, flat[i].ex1, kTol);
      EXPECT_EQ(turned[i].r, flat[i].r);
      EXPECT_EQ(turned[i].kaisikaku, flat[i].kaisikaku);
      EXPECT_EQ(turned[i].katamuki, 90);
    } else {
      ExpectLine(turned[i], {-flat[i].y1, flat[i].x1, -flat[i].y2, flat[i].x2});
    }
  }
}

TEST(FittingPlan, TableConstantsAreScaledAndTwoCallsGiveOneFigure) {
  RFirstData15Rec r = Plain();
  r.W = 1000;
  const std::vector<Rdata> real = Build(61, r);
  const std::vector<Rdata> paper = Build(61, r, {.scale = 20});
  ASSERT_EQ(real.size(), paper.size());
  for (size_t i = 0; i < real.size(); ++i) {
    EXPECT_NEAR(paper[i].x1 * 20, real[i].x1, 1e-9);
    EXPECT_NEAR(paper[i].y2 * 20, real[i].y2, 1e-9);
  }
  FigureSettings set;
  set.RFirstData15 = r;
  std::array<Rmoziretu2, 61> styles{};
  TBuzaidanmenobj g(styles, 1);
  test::ComputeAsPlaced(g, set, 61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  test::ComputeAsPlaced(g, set, 61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g.Out.BuzaiData.size(), 22u);
}

TEST(FittingPlan, NoUnitsCountAsOne) {
  RFirstData15Rec r = Plain();
  r.Maisu = 0;
  r.ZenW = true;
  r.W = 1200;
  for (const uint8_t kind : {61, 66, 69, 70, 71, 72, 73, 75}) {
    SCOPED_TRACE(int(kind));
    const std::vector<Rdata> out = Build(kind, r);
    ASSERT_FALSE(out.empty());
    for (const Rdata& d : out) {
      EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.x2));
    }
  }
}

// ---- Second reading -----------------------------------------------------------------------------

// Kind 61 drawn again from its description, in paper mm, as a set of lines per unit.
std::vector<Seg> SashByHand(double W, int n, double M, double T, double D, double S) {
  const double u = W, h = D / 2;
  std::vector<Seg> s;
  for (int i = 0; i < n; ++i) {
    const double L = i * (u + M), R = L + u, mid = L + u / 2;
    const double reachR = i + 1 == n ? T + 15 : M;
    const bool leftEnds = i == 0 || i + 1 < n;
    if (leftEnds) {
      s.push_back({L, 0, L - T - 15, 0});
      s.push_back({L, D, L - T - 15, D});
    }
    s.push_back({L - 15, 0, L - 15, D});
    for (double y : {h + 25, h}) s.push_back({L - 15, y, L + 25, y});
    s.push_back({L + 25, h, L + 25, h + 25});
    for (double y : {h - 25, h, h + 25}) s.push_back({mid - 20, y, mid + 20, y});
    for (double x : {mid - 20, mid + 20}) s.push_back({x, h - 25, x, h + 25});
    s.push_back({mid, h - 180, mid, h + 180});
    for (double y : {0.0, D}) s.push_back({R, y, R + reachR, y});
    s.push_back({R + 15, 0, R + 15, D});
    for (double y : {h, h - 25}) s.push_back({R + 15, y, R - 25, y});
    s.push_back({R - 25, h, R - 25, h - 25});
    s.push_back({L + 25, h + 12.5, mid - 20, h + 12.5});
    s.push_back({mid + 20, h - 12.5, R - 25, h - 12.5});
    s.push_back({L, D, R, D});
    s.push_back({L, 0, R, 0});
  }
  for (Seg& g : s) g = {g.x1 / S, g.y1 / S, g.x2 / S, g.y2 / S};
  return s;
}

TEST(FittingPlan, SecondReadingOfTheSlidingSashOnRandomSizes) {
  std::mt19937 rng(20261216);
  std::uniform_real_distribution<double> width(300, 3000), mull(0, 150), frame(0, 80), depth(30, 200), scale(1, 100);
  std::uniform_int_distribution<int> units(1, 7);
  for (int k = 0; k < 200; ++k) {
    RFirstData15Rec r = Plain();
    r.W = width(rng);
    r.Maisu = static_cast<uint8_t>(units(rng));
    r.HHoudatew = mull(rng);
    r.Waku_Hw = frame(rng);
    r.Mikomi = depth(rng);
    const double S = scale(rng);
    const std::vector<Rdata> out = Build(61, r, {.scale = S});
    const std::vector<Seg> want = SashByHand(r.W, r.Maisu, r.HHoudatew, r.Waku_Hw, r.Mikomi, S);
    ASSERT_EQ(out.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "case " << k << " line " << i);
      ExpectLine(out[i], want[i], 1e-9);
    }
  }
}

}  // namespace
}  // namespace kelvo
