// The figure generator's timber section (kind 50), driven as the canvas drives it: syokika, then
// Keisan.
#include "calc_objects/figures/figure_line_checks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::ExpectLine;
using test::Move;
using test::TurnSeg;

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
  FigureSettings set;
  TimberSectionSettingsRec& t = set.timber;
  t.Moku_Typ = c.type;
  t.Moku_HatchPitch = 10;
  t.Moku_GaiCol = 2, t.Moku_GaiTyp = 3, t.Moku_NaiCol = 4, t.Moku_NaiTyp = 5;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, set, 50, 0, 0, {105, 105});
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
  FigureSettings set;
  set.BasePointPosition = 2;
  TimberSectionSettingsRec& t = set.timber;
  t.Moku_Typ = 2;
  t.Moku_HatchPitch = 10;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // 105 square: 14 lines, the first 10 from the upper left corner.
  Move(g, set, 50, 0, 0, {105, 105});
  ASSERT_EQ(g.Out.BuzaiData.size(), 18u);
  const double q = 10 * std::sqrt(2.0);
  ExpectLine(g.Out.BuzaiData[4], {0, 105 - q, q, 105}, 1e-9);
  for (size_t i = 4; i < 18; ++i) {
    const Rdata& d = g.Out.BuzaiData[i];
    EXPECT_NEAR(d.x2 - d.x1, d.y2 - d.y1, 1e-9);  // 45 degrees
  }
  // 200 x 100: n = 22, but the line at 220 lies beyond the far corner (212.1).
  Move(g, set, 50, 0, 0, {100, 200});
  EXPECT_EQ(g.Out.BuzaiData.size(), 4u + 21u);
  // No pitch, or one that would make more lines than a division may have: no hatch at all.
  for (double pitch : {0.0, -1.0, 1e-9}) {
    t.Moku_HatchPitch = pitch;
    Move(g, set, 50, 0, 0, {105, 105});
    EXPECT_EQ(g.Out.BuzaiData.size(), 4u) << pitch;
  }
}

TEST(TimberSection, CornersInRealMillimetres) {
  FigureSettings set;
  set.BasePointPosition = 2;
  TimberSectionSettingsRec& t = set.timber;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // Chamfer 15: e = 10.61 on each side, each cut 15 long.
  t.Moku_Typ = 4;
  t.Moku_MenLR = 15;
  Move(g, set, 50, 0, 0, {105, 105});
  const double e = std::sqrt(15.0 * 15.0 / 2);
  ExpectLine(g.Out.BuzaiData[0], {0, e, 0, 105 - e});
  for (size_t i = 4; i < 8; ++i) {
    const Rdata& d = g.Out.BuzaiData[i];
    EXPECT_NEAR(std::hypot(d.x2 - d.x1, d.y2 - d.y1), 15, 1e-9);
  }
  // At scale 50 the same chamfer is 0.3 paper mm.
  Move(g, set, 50, 0, 0, {2.1, 2.1}, 0, 50);
  EXPECT_NEAR(std::hypot(g.Out.BuzaiData[4].x2 - g.Out.BuzaiData[4].x1, g.Out.BuzaiData[4].y2 - g.Out.BuzaiData[4].y1), 0.3, 1e-12);
  // Notch 20 x 10: sides of B - 40 and H - 20 and eight notch edges.
  t.Moku_Typ = 3;
  t.Moku_Men_b = 20;
  t.Moku_Men_h = 10;
  Move(g, set, 50, 0, 0, {100, 120});
  ExpectLine(g.Out.BuzaiData[0], {0, 10, 0, 90});
  ExpectLine(g.Out.BuzaiData[2], {20, 0, 100, 0});
  ExpectLine(g.Out.BuzaiData[11], {100, 100, 100, 90});
  // Rounded corners of radius 0: full sides and four arcs of radius 0.
  t.Moku_Typ = 5;
  t.Moku_MenLR = 0;
  Move(g, set, 50, 0, 0, {105, 105});
  ExpectLine(g.Out.BuzaiData[0], {0, 0, 0, 105});
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(g.Out.BuzaiData[i].r, 0);
  // Radius 20: the quarter arcs sit in the corners.
  t.Moku_MenLR = 20;
  Move(g, set, 50, 0, 0, {105, 105}, 30);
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
  FigureSettings set;
  set.BasePointPosition = 4;
  TimberSectionSettingsRec& t = set.timber;
  t.Moku_Typ = 2;
  t.Moku_HatchPitch = 10;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Move(g, set, 50, 40, 60, {105, 105});
  const TRdata upright = g.Out.BuzaiData;
  ExpectLine(upright[0], {40 - 52.5, 60 - 52.5, 40 - 52.5, 60 + 52.5});
  Move(g, set, 50, 40, 60, {105, 105}, 30);
  ASSERT_EQ(g.Out.BuzaiData.size(), upright.size());
  for (size_t i = 0; i < upright.size(); ++i) {
    const Rdata& u = upright[i];
    ExpectLine(g.Out.BuzaiData[i], TurnSeg({u.x1, u.y1, u.x2, u.y2}, 30, 40, 60), 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
