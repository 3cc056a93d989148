// Grid lines (pitch kinds, density limit, main and sub lines counted from the base point, the
// turned grid) and the grid base point and angle commands.
#include "aids_fixture.h"
#include "canvas/preview_layer.h"

#include "platform/tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using test::AidsFixture;

// The x of the vertical lines, with their flags, in order.
std::vector<std::pair<double, int>> Verticals(const TGridobj& g) {
  std::vector<std::pair<double, int>> out;
  for (const Rdata& d : g.FGridData)
    if (d.x1 == d.x2) out.emplace_back(d.x1, d.flg);
  return out;
}

TEST(GridLines, RealPitchesAreDividedByTheScalePaperPitchesAreNot) {
  TGridobj g;
  g.gl_set(0, 0, 910, 910, 100, 1, 0, 0, 100, 80, 1, false, 10, 0);
  auto v = Verticals(g);
  ASSERT_GE(v.size(), 3u);
  EXPECT_NEAR(v[1].first - v[0].first, 9.1, 1e-9);
  g.gl_set(0, 0, 910, 910, 100, 1, 0, 0, 3000, 2000, 1, true, 10, 0);
  v = Verticals(g);
  ASSERT_GE(v.size(), 3u);
  EXPECT_NEAR(v[1].first - v[0].first, 910, 1e-9);
}

TEST(GridLines, DensityLimitComparesTwiceTheReferencePitchOnTheScreen) {
  TGridobj g;
  g.gl_set(0, 0, 10, 10, 1, 5, 0, 0, 100, 80, 1, true, 100, 0);
  EXPECT_TRUE(g.FGridData.empty());
  g.gl_set(0, 0, 10, 10, 1, 5.01, 0, 0, 100, 80, 1, true, 100, 0);
  EXPECT_FALSE(g.FGridData.empty());
  // Divisors outside 1..4 and zero pitches give no lines.
  for (uint8_t n : {0, 5}) {
    g.gl_set(0, 0, 10, 10, 1, 5.01, 0, 0, 100, 80, n, true, 100, 0);
    EXPECT_TRUE(g.FGridData.empty());
  }
  g.gl_set(0, 0, 10, 0, 1, 5.01, 0, 0, 100, 80, 1, true, 100, 0);
  EXPECT_TRUE(g.FGridData.empty());
  g.gl_set(0, 0, 10, 0, 1, 5.01, 0, 0, 100, 80, 1, true, 100, 30);
  EXPECT_TRUE(g.FGridData.empty());
}

TEST(GridLines, MainLinesFallOnMultiplesOfTheFullPitchFromTheBasePoint) {
  for (bool sequential : {true, false}) {
    SetTasksSequential(sequential);
    struct Case {
      double base;
    };
    for (Case c : {Case{0}, Case{100}}) {
      TGridobj g;
      g.gl_set(c.base, 0, 10, 10, 1, 10, 12, 0, 48, 30, 2, true, 1, 0);
      const auto v = Verticals(g);
      ASSERT_FALSE(v.empty());
      if (c.base == 0) {
        EXPECT_DOUBLE_EQ(v.front().first, 10);
      }
      for (const auto& [x, flg] : v) {
        const bool main = std::fabs(std::remainder(x, 10.0)) < 1e-9;
        EXPECT_EQ(flg, main ? 0 : 1) << x << " base " << c.base;
      }
      // Both halves of the split are there, in increasing order.
      EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
      EXPECT_GE(v.back().first, 45);
    }
  }
  SetTasksSequential(false);
}

TEST(GridLines, TurnedGridThroughTheBasePointEvenOutsideTheView) {
  TGridobj g;
  g.gl_set(0, 0, 10, 10, 1, 1, 0, 0, 100, 80, 1, true, 1, 0.0005);
  for (const Rdata& d : g.FGridData) EXPECT_TRUE(d.x1 == d.x2 || d.y1 == d.y2);
  // Base point left of and below the view.
  g.gl_set(-55, -37, 10, 10, 1, 1, 0, 0, 100, 80, 2, true, 1, 30);
  ASSERT_FALSE(g.FGridData.empty());
  bool throughBase = false;
  for (const Rdata& d : g.FGridData) {
    const double cross = (d.x2 - d.x1) * (-37 - d.y1) - (d.y2 - d.y1) * (-55 - d.x1);
    if (std::fabs(cross) / std::hypot(d.x2 - d.x1, d.y2 - d.y1) < 1e-6) {
      throughBase = true;
      EXPECT_EQ(d.flg, 0);
    }
    const double dir = std::fmod(std::atan2(d.y2 - d.y1, d.x2 - d.x1) * 180 / M_PI + 360, 90);
    EXPECT_NEAR(std::min(std::fabs(dir - 30), std::fabs(dir - 30 - 90)), 0, 1e-6);
  }
  EXPECT_TRUE(throughBase);
  // Lines cover the view: some vertical-ish line of the x family crosses the view's far corner area.
  EXPECT_GT(g.FGridData.size(), 20u);
}

TEST(GridLines, RedrawComputesAndDrawsTheGridOnlyWhileShown) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.drawSettings.FGridcolor1 = 0x0000FF;
  b.SunPo.Grd_x = b.SunPo.Grd_y = 20;
  b.FGridType = true;
  b.FGridviewHaba = 1;
  b.FGridview = 0;
  b.gridLines = {test::AidLine(0, 0, 1, 1)};
  b.Paint_original(false);
  EXPECT_EQ(b.gridLines.size(), 1u);  // hidden: the old contents stay
  b.FGridview = 1;
  b.Paint_original(false);
  EXPECT_GT(b.gridLines.size(), 10u);
  const int x = b.WorldToPixelX(40), y = b.WorldToPixelY(33);
  EXPECT_EQ(ShownImage(b).pixel(x, y) & 0xFFFFFF, 0xFF0000u);  // red, 0x00BBGGRR 0x0000FF
}

TEST(GridCommands, GridAnglesReduceIntoOneQuadrant) {
  for (double a : {30.0, 120.0, 210.0, 300.0}) EXPECT_NEAR(GridAngleOf(a), 30, 1e-12) << a;
  EXPECT_EQ(GridAngleOf(360), 0);
  EXPECT_EQ(GridAngleOf(89.5), 89.5);
}

TEST(GridCommands, BasePointClickMovesTheGridAndReturnsToTheCommand) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.SunPo.Grd_x = b.SunPo.Grd_y = 20;
  b.FGridType = true;
  b.FGridviewHaba = 1;
  b.SwitchCommand(dtSen, Keep::Everything);
  b.dtcommand_Stock(dtGridkizyunTen);
  // Hidden grid: the click does nothing and the state stays.
  b.MouseDown(mbLeft, ssLeft, 100, 300);
  b.MouseUp(mbLeft, 0, 100, 300);
  EXPECT_EQ(b.FButonType, dtGridkizyunTen);
  EXPECT_EQ(b.SunPo.Grd_kx, 0);
  b.FGridview = 1;
  // A right click on empty paper finds nothing to read.
  b.MouseDown(mbRight, ssRight, 100, 300);
  b.MouseUp(mbRight, 0, 100, 300);
  EXPECT_EQ(b.FButonType, dtGridkizyunTen);
  b.MouseDown(mbLeft, ssLeft, 100, 300);
  b.MouseUp(mbLeft, 0, 100, 300);
  EXPECT_EQ(b.FButonType, dtSen);
  Tpointdbl p;
  b.PixelToWorld(100, 300, p);
  EXPECT_EQ(b.SunPo.Grd_kx, p.x);
  EXPECT_EQ(b.SunPo.Grd_ky, p.y);
  // The redraw recomputed the grid through the new base point.
  bool through = false;
  for (const Rdata& d : b.gridLines) through |= d.x1 == d.x2 && std::fabs(d.x1 - p.x) < 1e-9;
  EXPECT_TRUE(through);
}

TEST(GridCommands, AngleCommandTakesTheReadDirectionAndKeepsTheStateWithoutAnElement) {
  AidsFixture f(1.0);
  TcadBox& b = *f.box;
  b.FGridview = 1;
  b.SwitchCommand(dtHani, Keep::Everything);
  b.dtcommand_Stock(dtGridKakudo);
  bool found = false;
  b.aids.ReadAngleFromEntity = [&](TcadBox& c, double, double, bool opposite) {
    c.SunPo.H_kakudo = opposite ? 210 : 120;
    return found;
  };
  b.MouseDown(mbLeft, ssLeft, 100, 300);
  b.MouseUp(mbLeft, 0, 100, 300);
  EXPECT_EQ(b.FButonType, dtGridKakudo);
  found = true;
  b.MouseDown(mbLeft, ssLeft, 100, 300);
  b.MouseUp(mbLeft, 0, 100, 300);
  EXPECT_EQ(b.FButonType, dtHani);
  EXPECT_NEAR(b.SunPo.Grd_Kakudo, 30, 1e-12);
}

}  // namespace
}  // namespace kelvo
