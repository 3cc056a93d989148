// The tangent commands and the circles by three conditions clicked through the canvas dispatch:
// the circle through three points and its refusals, the repeat tolerances per state, tangents
// from a point and between circles, the circle touching three picks, the tangents between two
// picks, and previews whose erases leave the image as it was.
#include "calc_objects/curves/tangent_lines.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

struct Board : test::XorBoard {
  Board() { box->drawSettings.FDi2D_han = false; }
  // The elements added by the command, after the `before` ones the test placed.
  std::vector<Rdata> Added(size_t before) {
    const auto& f = Elements();
    return std::vector<Rdata>(f.begin() + static_cast<std::ptrdiff_t>(before), f.end());
  }
};

void ExpectCircle(const std::vector<Rdata>& added, double x, double y, double r, double tol) {
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0].ztyp, Dren);
  EXPECT_NEAR(added[0].ex1, x, tol);
  EXPECT_NEAR(added[0].ey1, y, tol);
  EXPECT_NEAR(added[0].r, r, tol);
}

TEST(TangentCommands, CircleThroughThreePointsAndNoCircleForADegenerateThirdPoint) {
  Board b;
  b.Start(dtEnSeSen3ten);
  b.Move(0, 0);
  EXPECT_EQ(b.Prompt(), QStringLiteral("1点目指示    [左クリック（自由）：右クリック（点読取り）]"));
  b.Click(0, 0);
  b.Click(2, 0);
  b.Move(1, 1);
  EXPECT_EQ(b.Prompt(), QStringLiteral("3点目指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  b.Move(0, 3);
  b.Click(0, 2);
  ExpectCircle(b.Added(0), 1, 1, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.xor_.Balanced());

  // A third point on the line of the first two: no preview, nothing added, still waiting.
  b.Click(0, 10);
  b.Click(10, 10);
  b.Move(20, 10);
  b.Click(20, 10);
  EXPECT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_TRUE(b.xor_.Balanced());
  b.Click(10, 20);
  EXPECT_EQ(b.Elements().size(), 2u);
  // One undo takes the last circle back.
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 1u);
}

TEST(TangentCommands, InscribedCircleAndItsRefusal) {
  Board b;
  b.Start(dtEnSeSen3tenN);
  b.Click(0, 0);
  b.Click(40, 0);
  b.Move(0, 20);
  b.Click(0, 30);
  ExpectCircle(b.Added(0), 10, 10, 10, 1e-9);
  // Three points on a line with the third between the others: no circle, still waiting.
  b.Click(0, 50);
  b.Click(20, 50);
  b.Move(10, 50);
  b.Click(10, 50);
  EXPECT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_TRUE(b.xor_.Balanced());
}

// A read second point repeating the first: dtEnSeSen3ten compares x within 0.00001 and y within
// 0.0001, the other two states both within 0.0001.
TEST(TangentCommands, RepeatTolerancesPerState) {
  struct Case {
    Sbuttontype state;
    double dx, dy;
    bool refused;
  };
  const Case cases[] = {
      {dtEnSeSen3ten, 0.00005, 0, false},  {dtEnSeSen3ten, 0, 0.00005, true},  {dtEnSeSen3ten, 0.000005, 0, true},
      {dtEnSeSen3tenN, 0.00005, 0, true},  {dtEnSeSen3tenN, 0, 0.00005, true}, {dtEnSeSen3tenN, 0.0002, 0, false},
      {dtEnSeSen3sen, 0.00005, 0, true},   {dtEnSeSen3sen, 0, 0.0002, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << StateName(c.state) << " " << c.dx << " " << c.dy);
    Board b;
    b.AddPoint(10, 10);
    b.AddPoint(10 + c.dx, 10 + c.dy);
    b.Start(c.state);
    // Each click lies a millimetre beside the point it is to read.
    const double ux = c.dx != 0 ? 1 : 0, uy = c.dx != 0 ? 0 : 1;
    b.Click(10 - ux, 10 - uy, 16);
    ASSERT_EQ(b.box->FB_Switch, on1);
    ASSERT_EQ(b.box->Dstart, (Tpointdbl{10, 10}));
    b.Click(10 + ux, 10 + uy, 16);
    EXPECT_EQ(b.CanvasSaid(QStringLiteral("同一点")), c.refused);
    EXPECT_EQ(b.box->FB_Switch, c.refused ? on1 : on2);
  }
}

TEST(TangentCommands, TangentFromAPointAndBetweenCircles) {
  Board b;
  b.AddCircle(0, 0, 20);
  b.AddCircle(60, 0, 10);
  b.AddLine(-50, -60, 50, -60);
  b.Start(dtSeSenTenEn);
  b.Move(50, 50);
  EXPECT_EQ(b.Prompt(), QStringLiteral("点指示    [左クリック（自由）：右クリック（指定）]"));
  b.Click(50, 50);
  b.Move(0, 21);
  EXPECT_EQ(b.Prompt(), QStringLiteral("円指示    [左クリック]"));
  b.Click(0, 20);
  std::vector<Rdata> added = b.Added(3);
  ASSERT_EQ(added.size(), 1u);
  TSesenTenenobj want(0, 20, 50, 50, b.Elements()[0]);
  want.Keisan();
  EXPECT_EQ(added[0].x1, 50);
  EXPECT_EQ(added[0].y1, 50);
  EXPECT_EQ(added[0].x2, want.FSe_x2);
  EXPECT_EQ(added[0].y2, want.FSe_y2);
  EXPECT_NEAR(std::hypot(added[0].x2, added[0].y2), 20, 1e-9);
  // The line is placed and the command starts again: the prompt asks for the next point at once.
  EXPECT_EQ(b.Prompt(), QStringLiteral("点指示    [左クリック（自由）：右クリック（指定）]"));
  EXPECT_EQ(b.box->FB_Switch, _off);

  // The outer tangent of the two circles above them.
  b.Start(dtSeSenEnEn);
  b.Click(0, 20);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("円ﾋｯﾄ1")));
  b.Click(60, 10);
  added = b.Added(4);
  ASSERT_EQ(added.size(), 1u);
  TSesEnEnenobj outer(0, 20, 60, 10, b.Elements()[0], b.Elements()[1]);
  outer.Keisan();
  EXPECT_EQ(added[0].x1, outer.FSe_x1);
  EXPECT_EQ(added[0].y2, outer.FSe_y2);
  EXPECT_GT(added[0].y1, 0);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 4u);

  // A line as second pick is taken but gives no tangent; the command starts over.
  b.Click(0, 20);
  b.Click(0, -60);
  EXPECT_EQ(b.Elements().size(), 4u);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Prompt(), QStringLiteral("円1指示    [左クリック]"));
  // A second click on nothing keeps the command at its second pick.
  b.Click(0, 20);
  b.Click(100, 100);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Prompt(), QStringLiteral("線がありません"));
}

TEST(TangentCommands, CircleTouchingThreePicks) {
  // The triangle x = 0, y = 0, x + y = 40: its inscribed circle.
  Board b;
  b.AddLine(0, -10, 0, 50);
  b.AddLine(-10, 0, 50, 0);
  b.AddLine(40, 0, 0, 40);
  b.Start(dtEnSeSen3sen);
  b.Move(5, 5);
  EXPECT_EQ(b.Prompt(), QStringLiteral("[1]　線、円、点指示  [左クリック（線、円読取り）：右クリック（点読取り）]"));
  b.Click(0, 10);
  b.Click(10, 0);
  b.Move(20, 20);
  b.Click(20, 20);
  const double in = 40 - 20 * std::sqrt(2.0);
  ExpectCircle(b.Added(3), in, in, in, 1e-3);
  EXPECT_EQ(b.box->SunPo.En_r, 0);
  EXPECT_TRUE(b.xor_.Balanced());

  // A given radius finishes on the third click without a third element.
  Board g;
  g.AddLine(0, -10, 0, 50);
  g.AddLine(-10, 0, 50, 0);
  g.Start(dtEnSeSen3sen);
  g.box->SunPo.EnSets_r = 10;
  g.Click(0, 20);
  g.Click(20, 0);
  g.Move(25, 25);
  g.Click(30, 30);
  ExpectCircle(g.Added(2), 10, 10, 10, 1e-3);
  EXPECT_TRUE(g.xor_.Balanced());

  // No circle: nothing added, the canvas says so, and the third pick may come again. Three
  // parallel lines, and a given radius too small to touch two lines 40 apart.
  struct NoCircle {
    double radius;
    std::vector<double> lineHeights;
    std::vector<Tpointdbl> clicks;
  };
  for (const NoCircle& c : {NoCircle{0, {0, 10, 20}, {{0, 0}, {5, 10}, {10, 20}}},
                            NoCircle{10, {0, 40}, {{0, 0}, {5, 40}, {10, 20}}}}) {
    SCOPED_TRACE(c.radius);
    Board n;
    for (double y : c.lineHeights) n.AddLine(-50, y, 50, y);
    n.Start(dtEnSeSen3sen);
    n.box->SunPo.EnSets_r = c.radius;
    for (const Tpointdbl& q : c.clicks) n.Click(q.x, q.y);
    EXPECT_EQ(n.Elements().size(), c.lineHeights.size());
    EXPECT_EQ(n.box->FB_Switch, on2);
    EXPECT_TRUE(n.CanvasSaid(QStringLiteral("条件に合う円がありません")));
  }
}

TEST(TangentCommands, TangentsBetweenTwoPicks) {
  struct Case {
    Sbuttontype state;
    double hk;
    Tpointdbl position, start, end;
    Tpointdbl want1, want2;
  };
  const Case cases[] = {
      {dtSesentenSitei, 0, {30, 0}, {0, -10}, {0, 15}, {20, -10}, {20, 15}},
      {dtSesenKakuSitei, 0, {0, 30}, {-10, 0}, {15, 0}, {-10, 20}, {15, 20}},
      {dtSesenKakuSitei, 90, {-30, 5}, {0, -10}, {0, 15}, {-20, -10}, {-20, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StateName(c.state));
    Board b;
    b.AddLine(-60, -50, 60, -50);
    b.AddCircle(0, 0, 20);
    b.Start(c.state);
    b.box->SunPo.H_kakudo = c.hk;
    // A line is no circle.
    b.Click(0, -50);
    EXPECT_TRUE(b.CanvasSaid(QStringLiteral("円無")));
    EXPECT_EQ(b.box->FB_Switch, _off);
    b.Click(20, 0);
    EXPECT_TRUE(b.CanvasSaid(QStringLiteral("円ﾋｯﾄ")));
    b.Click(c.position.x, c.position.y);
    b.Click(c.start.x, c.start.y);
    b.Move(5, 5);
    b.Move(c.end.x, c.end.y);
    EXPECT_FALSE(b.box->P_Switch);
    b.Click(c.end.x, c.end.y);
    const std::vector<Rdata> added = b.Added(2);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NEAR(added[0].x1, c.want1.x, 1e-12);
    EXPECT_NEAR(added[0].y1, c.want1.y, 1e-12);
    EXPECT_NEAR(added[0].x2, c.want2.x, 1e-12);
    EXPECT_NEAR(added[0].y2, c.want2.y, 1e-12);
    EXPECT_TRUE(b.xor_.Balanced());
    EXPECT_EQ(b.box->FB_Switch, _off);
  }
}

// A preview shown and cancelled leaves the image bit for bit as it was before the preview.
TEST(TangentCommands, CancelledPreviewsLeaveTheImageAsItWas) {
  for (const Sbuttontype s : {dtEnSeSen3ten, dtEnSeSen3tenN, dtEnSeSen3sen, dtSesentenSitei, dtSesenKakuSitei}) {
    SCOPED_TRACE(StateName(s));
    Board b;
    b.AddLine(-100, -40, 100, -40);
    b.AddLine(-100, 40, 100, 40);
    b.AddCircle(0, 0, 20);
    b.Start(s);
    b.box->Drawit(true, true);
    const QImage drawing = ShownImage(*b.box).copy();
    if (s == dtSesentenSitei || s == dtSesenKakuSitei) {
      for (const Tpointdbl& p : {Tpointdbl{20, 0}, Tpointdbl{30, 10}, Tpointdbl{-30, -20}}) b.Click(p.x, p.y);
    } else if (s == dtEnSeSen3sen) {
      b.Click(0, -40);
      b.Click(10, 40);
    } else {
      b.Click(-30, 0);
      b.Click(30, 0);
    }
    // The picks may highlight what they took; the preview comes on top of that.
    const QImage before = ShownImage(*b.box).copy();
    b.Move(5, 25);
    b.Move(-3, 28);
    EXPECT_FALSE(b.box->P_Switch);
    EXPECT_FALSE(ShownImage(*b.box) == before);
    b.box->All_Esc(false);
    EXPECT_TRUE(b.xor_.Balanced());
    // The cancel takes the preview and the picks' highlights and marks off: the drawing alone.
    EXPECT_TRUE(ShownImage(*b.box) == drawing);
  }
}

}  // namespace
}  // namespace kelvo
