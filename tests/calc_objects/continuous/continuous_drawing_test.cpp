// The continuous-drawing engine: its point list, step back and confirm per kind, and the single
// and double line figures with shifts, gaps, corners and end lines.
#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/continuous/continuous_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Picks are numbered from 1: slot 0 of FSp_X is a zero filler, so one pick gives a size of 2. A
// pick that comes with a circle of radius 0 is refused, while a radius of 1e-5 is kept.
TEST(ContinuousEngine, PointListStartsAtOneAndIgnoresPicksOnDegenerateCircles) {
  Engine t(0);
  t.e.Add(1, 2, false, Circle(0, 0, 0));
  EXPECT_EQ(t.e.kazu, 0);
  t.e.Add(1, 2, true, Circle(0, 0, 1e-5));
  EXPECT_EQ(t.e.kazu, 1);
  ASSERT_EQ(t.e.FSp_X.size(), 2u);
  EXPECT_EQ(t.e.FSp_X[0], 0);
  EXPECT_EQ(t.e.f_x, 1);
  EXPECT_EQ(t.e.f_y, 2);
  EXPECT_TRUE(t.e.FEncenterHan);
}

TEST(ContinuousEngine, BackAndConfirmRemoveRecordsByKind) {
  {
    Engine t(1);
    // Two fixed steps and the live one at two lines each make 6 records; in this kind Back takes
    // two records with the last pick.
    t.Pick({{0, 0}, {10, 0}, {10, 10}});
    t.Live({20, 10});
    EXPECT_EQ(t.e.FSenData.size(), 6u);
    t.e.Back();
    EXPECT_EQ(t.e.kazu, 2);
    EXPECT_EQ(t.e.FSenData.size(), 4u);
  }
  {
    Engine t(0);
    t.Pick({{0, 0}, {10, 0}});
    t.Live({10, 10});
    // With FTan_Ren set, the confirm drops the live record and the last pick; in the next block,
    // without it, the line drawn up to the second pick stays.
    t.e.FTan_Ren = true;
    t.e.Hozon_Kakutei();
    ASSERT_EQ(t.e.FSenData.size(), 1u);  // only the fixed segment
    EXPECT_EQ(t.e.kazu, 1);
  }
  {
    Engine t(0);
    t.Pick({{0, 0}, {10, 0}});
    t.e.FTan_Ren = false;
    t.e.Hozon_Kakutei();
    EXPECT_EQ(t.e.FSenData.size(), 1u);
  }
  {
    Engine t(0);
    // The first pick goes in without a computation, so there is no record to keep and the confirm
    // empties the point list.
    t.Pick({{0, 0}});
    t.e.Hozon_Kakutei();
    EXPECT_EQ(t.e.kazu, 0);
    EXPECT_TRUE(t.e.FSenData.empty());
    t.e.Back();  // an empty engine stays empty
    EXPECT_EQ(t.e.kazu, 0);
  }
}

TEST(ContinuousEngine, KindsOutsideTheRangeLeaveTheFigureAsItWas) {
  Engine t(0);
  t.Pick({{0, 0}});
  t.Live({5, 0});
  for (uint8_t kind : {22, 23, 255}) {
    t.v.RenSakuga_Typ = kind;
    t.Live({9, 9});
    ASSERT_EQ(t.e.FSenData.size(), 1u);
    ExpectLine(t.Line(0), 0, 0, 5, 0);
  }
}

TEST(SingleLine, OnePointWithShiftGapsOrAStartOnTheCircle) {
  {
    Engine t(0);
    // Sizes are divided by the scale: 10 / 100 = 0.1, to the left of the step.
    t.v.Hensin_L = 10;
    t.Pick({{0, 0}}, 100);
    t.Live({5, 0}, 100);
    ExpectLine(t.Line(0), 0, 0.1, 5, 0.1);
  }
  {
    Engine t(0);
    // Gaps of 1 and 0.5 on a step of length 5 along (0.6, 0.8): the line runs from 1 to 4.5, which
    // ends it at (2.7, 3.6).
    t.v.Aki_S = 100;
    t.v.Aki_E = 50;
    t.Pick({{0, 0}}, 100);
    t.Live({3, 4}, 100);
    ExpectLine(t.Line(0), 0.6, 0.8, 2.7, 3.6);
  }
  {
    Engine t(0);
    t.v.Ensyukiten_Han = 1;
    t.v.Tandoku_Han = 1;
    t.e.Add(0, 0, true, Circle(0, 0, 2));
    t.Live({0, 10});
    ExpectLine(t.Line(0), 0, 2, 0, 10);
    // An ellipse of flattening 0.5 tilted by 30 degrees: the start lies on it, on the ray.
    TRenzokuSenobj& e = t.e;
    e.Cls();
    e.Add(0, 0, true, Circle(0, 0, 2, 0.5, 30));
    t.Live({10, 10});
    const RSendata& s = t.Line(0);
    EXPECT_NEAR(std::atan2(s.y1, s.x1), M_PI / 4, 1e-9);
    // Turning the start back by the tilt puts it in the ellipse's own axes, where the half axes
    // are 2 and 2 * 0.5 = 1.
    const double a = -30 * M_PI / 180;
    const double u = s.x1 * std::cos(a) - s.y1 * std::sin(a), w = s.x1 * std::sin(a) + s.y1 * std::cos(a);
    EXPECT_NEAR(u * u / 4 + w * w / 1, 1, 1e-9);
  }
}

TEST(SingleLine, CornersAreMitredOrFilletedAndAFilletThatCannotBeMadeEndsTheFigure) {
  {
    Engine t(0);
    t.Pick({{0, 0}, {10, 0}, {10, 10}});
    t.Live({0, 10});
    ASSERT_EQ(t.e.FSenData.size(), 3u);
    ExpectLine(t.Line(0), 0, 0, 10, 0);
    ExpectLine(t.Line(1), 10, 0, 10, 10);
  }
  {
    Engine t(0);
    // The fillet of 5 touches the sides at (15, 0) and (20, 5), so its centre is (15, 5); the
    // corner at the last pick stays sharp.
    t.v.Kado_R = 5;
    t.Pick({{0, 0}, {20, 0}, {20, 20}});
    t.Live({0, 20});
    ASSERT_EQ(t.e.FSenData.size(), 4u);
    ExpectLine(t.Line(0), 0, 0, 15, 0);
    EXPECT_EQ(t.e.FSenData[1].ztyp, kFigureArc);
    const Renkodata& arc = t.e.FSenData[1].en;
    EXPECT_NEAR(arc.x, 15, 1e-9);
    EXPECT_NEAR(arc.y, 5, 1e-9);
    EXPECT_NEAR(arc.r, 5, 1e-12);
    ExpectLine(t.Line(2), 20, 5, 20, 20);
    EXPECT_EQ(t.e.FSenData[3].ztyp, kFigureLine);
  }
  {
    Engine t(0);
    t.v.Kado_R = 5;
    // Three picks in a line leave no corner to round.
    t.Pick({{0, 0}, {10, 0}, {20, 0}});
    t.Live({30, 5});
    ASSERT_EQ(t.e.FSenData.size(), 2u);  // the first line and the second, nothing live
    ExpectLine(t.Line(1), 10, 0, 20, 0);
  }
}

TEST(DoubleLine, StripWithEndLinesAndCoincidentLinesWithTheirFiller) {
  {
    Engine t(1);
    t.v.W1 = t.v.W2 = 50;
    t.v.Tansen_Han = 1;
    t.Pick({{0, 0}}, 100);
    t.Live({10, 0}, 100);
    ASSERT_EQ(t.e.FSenData.size(), 4u);
    ExpectLine(t.Line(0), 0, -0.5, 10, -0.5);
    ExpectLine(t.Line(1), 0, 0.5, 10, 0.5);
    ExpectLine(t.Line(2), 0, -0.5, 0, 0.5);
    ExpectLine(t.Line(3), 10, -0.5, 10, 0.5);
  }
  {
    Engine t(1);
    // With no spacing both lines coincide and a step gives one record; the live step gets a tiny
    // filler as its second.
    t.v.W1 = t.v.W2 = 0;
    t.Pick({{0, 0}, {10, 0}});
    t.Live({10, 10});
    ASSERT_EQ(t.e.FSenData.size(), 3u);
    ExpectLine(t.Line(0), 0, 0, 10, 0);
    ExpectLine(t.Line(1), 10, 0, 10, 10);
    ExpectLine(t.Line(2), 10, 0, 10.001, 0.001);
  }
}

}  // namespace
}  // namespace kelvo
