// A second reading of the H section: its outline with the four root fillets, placed on the base
// point by the nine positions with the member offsets and turned, written again plainly with
// complex numbers and compared with the generator on random sizes and angles.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <complex>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using Pt = std::complex<double>;

struct Seg {
  Pt a, b;
};
struct Fillet {
  Pt centre;
  double radius, start, end;
};
struct HFigure {
  std::vector<Seg> lines;
  std::vector<Fillet> fillets;
};

// The H drawn from its lower left corner round the outline: flange end, flange face, web face,
// and so on; each inner corner cut back by the fillet radius when there is one (0.0001 or more),
// with the quarter arcs bottom left, top left, bottom right, top right after the lines.
HFigure HByHand(double H, double B, double tw, double tf, double r) {
  const bool round = r >= 0.0001;
  const double f = round ? r : 0;
  const double left = B / 2 - tw / 2, right = B / 2 + tw / 2;
  HFigure h;
  const std::array<std::array<double, 4>, 12> rows{{
      {0, 0, 0, tf},
      {0, tf, left - f, tf},
      {left, tf + f, left, H - tf - f},
      {left - f, H - tf, 0, H - tf},
      {0, H - tf, 0, H},
      {0, H, B, H},
      {B, H, B, H - tf},
      {B, H - tf, right + f, H - tf},
      {right, H - tf - f, right, tf + f},
      {right + f, tf, B, tf},
      {B, tf, B, 0},
      {B, 0, 0, 0},
  }};
  for (const auto& q : rows) h.lines.push_back({{q[0], q[1]}, {q[2], q[3]}});
  if (round) {
    h.fillets.push_back({{left - r, tf + r}, r, 270, 359.999999});
    h.fillets.push_back({{left - r, H - tf - r}, r, 0, 90});
    h.fillets.push_back({{right + r, tf + r}, r, 180, 270});
    h.fillets.push_back({{right + r, H - tf - r}, r, 90, 180});
  }
  return h;
}

// Where the outline's corner (0, 0) goes, seen from the base point before the turn: the chosen
// point of the B-by-H extent on the base point, the offsets keeping it away across and up or
// down except on the centred axes.
Pt CornerFromBasePoint(int position, double H, double B, double dx, double dy) {
  const int column = position / 3, row = position % 3;  // left/centre/right, top/middle/bottom
  const double x = column == 0 ? dx : column == 1 ? -B / 2 : -B - dx;
  const double y = row == 0 ? -H - dy : row == 1 ? -H / 2 : dy;
  return {x, y};
}

TEST(SteelMembersSecondReading, HSectionMatchesAPlainRewriteOnRandomSizesAndAngles) {
  FigureSettings set;
  std::array<Rmoziretu2, 61> styles{};
  std::mt19937 rng(24107);
  std::uniform_real_distribution<double> depth(0.5, 20), width(0.3, 10), thick(0, 1.5), radius(0, 0.6),
      coord(-500, 500), off(-100, 100), turn(-360, 720);
  std::uniform_int_distribution<int> pos(0, 8);
  std::uniform_real_distribution<double> scales(1, 200);
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const double H = depth(rng), B = width(rng), tw = thick(rng), tf = thick(rng);
    // Every tenth case probes the fillet threshold.
    const double r = round % 10 == 0 ? (round % 20 == 0 ? 0.0001 : 0.00009) : radius(rng);
    const int position = pos(rng);
    const double zx = off(rng), zy = off(rng), scale = scales(rng);
    // Angles beyond a turn are handed on as they come; the canvas wraps its own.
    const double a = round % 7 == 0 ? 90.0 * (round % 4) : turn(rng);
    const Pt base{coord(rng), coord(rng)};

    set.BasePointPosition = static_cast<uint8_t>(position);
    set.Buzai_zure_x = zx;
    set.Buzai_zure_y = zy;
    set.BuzaiMei_han = 0;
    set.Buzai_hanten = round % 2 == 0;  // the H is never mirrored
    TBuzaidanmenobj g(styles, scale);
    test::ComputeAsPlaced(g, set, 0, 0, static_cast<uint8_t>(round % 6), base.real(), base.imag(), H, B, tw, tf, r, 0, a);

    const HFigure want = HByHand(H, B, tw, tf, r);
    const Pt spin = std::polar(1.0, a * std::acos(-1.0) / 180);
    const Pt corner = CornerFromBasePoint(position, H, B, zx / scale, zy / scale);
    auto place = [&](Pt p) { return base + spin * (corner + p); };

    ASSERT_EQ(g.Out.BuzaiData.size(), want.lines.size() + want.fillets.size());
    for (size_t i = 0; i < want.lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      const Rdata& d = g.Out.BuzaiData[i];
      ASSERT_EQ(d.ztyp, DrSen);
      EXPECT_EQ(d.typ, 0);
      EXPECT_EQ(d.col, 0);
      const Pt p1 = place(want.lines[i].a), p2 = place(want.lines[i].b);
      EXPECT_NEAR(d.x1, p1.real(), 1e-9);
      EXPECT_NEAR(d.y1, p1.imag(), 1e-9);
      EXPECT_NEAR(d.x2, p2.real(), 1e-9);
      EXPECT_NEAR(d.y2, p2.imag(), 1e-9);
    }
    for (size_t i = 0; i < want.fillets.size(); ++i) {
      SCOPED_TRACE("fillet " + std::to_string(i + 1));
      const Rdata& d = g.Out.BuzaiData[want.lines.size() + i];
      const Fillet& f = want.fillets[i];
      ASSERT_EQ(d.ztyp, Dren);
      const Pt c = place(f.centre);
      EXPECT_NEAR(d.ex1, c.real(), 1e-9);
      EXPECT_NEAR(d.ey1, c.imag(), 1e-9);
      EXPECT_NEAR(d.r, f.radius, 1e-12);
      EXPECT_EQ(d.kaisikaku, f.start);
      EXPECT_EQ(d.syurokaku, f.end);
      EXPECT_EQ(d.katamuki, a);
      EXPECT_EQ(d.henpei, 1);
      // The arc's ends, turned with the figure, are the ends of the lines it joins.
      const Pt e1 = c + spin * std::polar(f.radius, f.start * std::acos(-1.0) / 180);
      const Pt e2 = c + spin * std::polar(f.radius, f.end * std::acos(-1.0) / 180);
      const Pt joins[4][2] = {{place(want.lines[1].b), place(want.lines[2].a)},
                              {place(want.lines[2].b), place(want.lines[3].a)},
                              {place(want.lines[8].b), place(want.lines[9].a)},
                              {place(want.lines[7].b), place(want.lines[8].a)}};
      const double slack = 1e-9 + f.radius * 2e-8;  // the first fillet stops short of 360 degrees
      EXPECT_LT(std::min(std::abs(e1 - joins[i][0]), std::abs(e1 - joins[i][1])), slack);
      EXPECT_LT(std::min(std::abs(e2 - joins[i][0]), std::abs(e2 - joins[i][1])), slack);
    }
  }
}

}  // namespace
}  // namespace kelvo
