// Division between two picked lines by count and by pitch, clicked through the canvas dispatch:
// the lines made, the pairing of ends by the picks, the span of the first line, failed picks and
// the undo step.
#include "canvas/commands/command_board.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using test::Segment;

struct Board : test::CommandBoard {
  Board() { InstallSelectionAids(*box); }
  void AddLine(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
  }
  void Count(int32_t n, double ratio) {
    Start(dtsenbunkatu);
    box->SunPo.Bunkatu = n;
    box->SunPo.SyusokuHiritu = ratio;
  }
  std::vector<Segment> Made() {
    auto l = Lines();
    return {l.begin() + 2, l.end()};
  }
};

TEST(Division, ByCountWithConvergenceCrowdsTowardsTheFirstLine) {
  struct Case {
    int32_t n;
    double ratio;
    std::vector<double> ys;
  };
  const Case cases[] = {{2, 1, {50}}, {4, 0.9, {16.4025, 36.45, 60.75}}, {1, 1, {}}, {4, 0, {25, 50, 75}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n * 100 + c.ratio);
    Board b;
    b.AddLine(0, 0, 100, 0);
    b.AddLine(0, 100, 100, 100);
    b.Count(c.n, c.ratio);
    b.Click(10, 0);
    b.Click(10, 100);
    const auto made = b.Made();
    ASSERT_EQ(made.size(), c.ys.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_NEAR(made[i].y1, c.ys[i], 1e-9);
      EXPECT_NEAR(made[i].y2, c.ys[i], 1e-9);
      EXPECT_EQ(b.Elements()[i + 2].col, 5);
      EXPECT_EQ(b.Elements()[i + 2].glp, 3);
    }
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.Elements()[0].flg, 10);  // both picks lose their highlight, marked as cleared
    EXPECT_EQ(b.Elements()[1].flg, 10);
    EXPECT_TRUE(b.Posted().empty());
    if (made.empty()) continue;
    Undo2(*b.box);
    EXPECT_EQ(b.Lines().size(), 2u);
  }
}

TEST(Division, PicksNearOppositeEndsCrossTheDivisionLines) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.AddLine(0, 100, 100, 100);
  b.Count(2, 1);
  b.Click(10, 0);
  b.Click(90, 100);
  ASSERT_EQ(b.Made().size(), 1u);
  const Segment s = b.Made()[0];
  EXPECT_NEAR(s.x1, 50, 1e-9);  // (0,0)-(100,100) halfway, then (100,0)-(0,100) halfway
  EXPECT_NEAR(s.x2, 50, 1e-9);
}

TEST(Division, RightClickOnTheSecondLineDividesOnlyTheSpanOfTheFirst) {
  Board b;
  b.AddLine(20, 0, 60, 0);
  b.AddLine(-200, 100, 300, 100);
  b.Count(2, 1);
  b.Click(30, 0);
  b.Click(30, 100, 16);
  ASSERT_EQ(b.Made().size(), 1u);
  const Segment s = b.Made()[0];
  EXPECT_NEAR(std::min(s.x1, s.x2), 20, 1e-9);
  EXPECT_NEAR(std::max(s.x1, s.x2), 60, 1e-9);
  EXPECT_NEAR(s.y1, 50, 1e-9);
}

TEST(Division, MissedPicksAndArcsNearestAreNoPick) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.AddLine(0, 100, 100, 100);
  Rdata arc;
  arc.ztyp = Dren;
  arc.typ = arc.col = 1;
  arc.ex1 = 50, arc.ey1 = 102, arc.r = 1, arc.henpei = 1;
  b.box->MyDraw1().data_add(arc);
  b.Count(2, 1);
  b.Click(10, 200);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("図形がありません"));
  b.Click(10, 0);
  b.Click(50, 101);  // the arc is nearer than the line behind it
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Elements()[2].flg, 0);  // nor is the arc taken for a line
  EXPECT_EQ(b.Elements()[0].flg, 1);  // the first pick keeps its highlight
  b.Click(10, 100);
  EXPECT_EQ(b.Lines().size(), 3u);
}

TEST(Division, ByPitchInRealLengths) {
  struct Case {
    uint8_t kind;
    double pitch, scale;
    size_t lines;
  };
  const Case cases[] = {{0, 2500, 100, 3}, {0, 3000, 100, 3}, {1, 3000, 100, 2}, {0, 20000, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    Board b;
    b.box->FGrupe_Scale().fill(c.scale);
    b.AddLine(0, 0, 100, 0);
    b.AddLine(0, 100, 100, 100);
    b.Start(dtsenbunkatupitch);
    b.box->SunPo.BunPitch = c.pitch;
    b.box->SunPo.Bunika_izyo = c.kind;
    const size_t journal = b.box->MyDraw1().FDdata.size();
    b.Click(10, 0);
    b.Click(10, 100);
    EXPECT_EQ(b.Made().size(), c.lines);
    if (c.lines == 0) { EXPECT_EQ(b.box->MyDraw1().FDdata.size(), journal); }
  }
}

}  // namespace
}  // namespace kelvo
