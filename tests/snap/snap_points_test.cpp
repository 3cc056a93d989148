// The snap-point evaluation: the nearest rule and its ties across evaluators, the centre rule
// of a lone figure, crossings and points on lines, and results at the origin.
#include "snap/snap_points.h"

#include "geometry/arc_ellipse.h"

#include "store/store_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;

THitzakei Evaluate(double x, double y, double a, std::initializer_list<Rdata> candidates,
                   uint8_t hit_typ = 0) {
  THitzakei hz(x, y, a, hit_typ, 1);
  for (const Rdata& d : candidates) hz.Add(d);
  hz.Zakeisancalc(false);
  return hz;
}

void ExpectPoint(const THitzakei& hz, double x, double y) {
  EXPECT_TRUE(hz.FHitaru);
  EXPECT_NEAR(hz.FHitKeka.x, x, 1e-9);
  EXPECT_NEAR(hz.FHitKeka.y, y, 1e-9);
}

TEST(SnapPoints, PointAtTheCursorIsNeverChosen) {
  EXPECT_FALSE(Evaluate(5, 5, 4, {Point(5, 5)}).FHitaru);
  ExpectPoint(Evaluate(5, 5, 4, {Point(5, 5), Point(7, 5)}), 7, 5);
  // An end point exactly under the cursor gives nothing either, though the end lies in the square.
  EXPECT_FALSE(Evaluate(0, 0, 4, {Line(0, 0, 30, 40)}).FHitaru);
}

TEST(SnapPoints, TiesGoToWhatCameFirst) {
  // Two ends at the same distance: the line added first.
  ExpectPoint(Evaluate(0, 0, 4, {Line(1, 0, 20, 30), Line(-1, 0, -20, 30)}), 1, 0);
  ExpectPoint(Evaluate(0, 0, 4, {Line(-1, 0, -20, 30), Line(1, 0, 20, 30)}), -1, 0);
  // A point element against a line end at the same distance: point elements run first.
  ExpectPoint(Evaluate(0, 0, 4, {Line(0, 1, 0, 30), Point(1, 0)}), 1, 0);
  // A line end against a crossing at the same distance: the end.
  ExpectPoint(Evaluate(0, 0, 4, {Line(-10, 1, 10, 1), Line(1, -10, 1, 10), Line(0, -1, 0, -30)}), 0, -1);
  // Strictly nearer wins over order.
  ExpectPoint(Evaluate(0, 0, 4, {Line(2, 0, 20, 30), Line(-10, 1, 10, 1), Line(1, -10, 1, 10)}), 1, 1);
}

TEST(SnapPoints, LoneCircleGivesItsCentre) {
  const THitzakei hz = Evaluate(10.5, 0, 1, {Arc(0, 0, 10)});
  ExpectPoint(hz, 0, 0);  // the centre at the origin is a result like any other
  EXPECT_TRUE(hz.FENcenterhan);
  EXPECT_EQ(hz.FENCData.r, 10);
  // Snap mode 10 refuses it.
  const THitzakei off = Evaluate(10.5, 0, 1, {Arc(0, 0, 10)}, 10);
  EXPECT_FALSE(off.FHitaru);
  EXPECT_FALSE(off.FENcenterhan);
  // Two identical circles count as one.
  ExpectPoint(Evaluate(10.5, 0, 1, {Arc(3, 4, 10), Arc(3, 4, 10, 0, 0, 1, 45)}), 3, 4);
}

TEST(SnapPoints, CircleWithALineEnd) {
  // The end is nearer than the aperture: the end. At the aperture or farther: the centre.
  const THitzakei near = Evaluate(10.5, 0, 1, {Arc(0, 0, 10), Line(10.5, 0.5, 30, 30)});
  ExpectPoint(near, 10.5, 0.5);
  EXPECT_TRUE(near.FENcenterhan);
  const THitzakei far = Evaluate(10.5, 0, 1, {Arc(0, 0, 10), Line(11.5, 0, 30, 30)});
  ExpectPoint(far, 0, 0);
  EXPECT_TRUE(far.FENcenterhan);
}

TEST(SnapPoints, ArcEndsAndWholeCircles) {
  // A whole circle has no ends; an arc has two, start first.
  THitzakei whole(10, 0.5, 1, 0, 1);
  whole.Add(Arc(0, 0, 10));
  whole.Entankeisan();
  EXPECT_TRUE(whole.HitZaData.empty());
  EXPECT_FALSE(whole.FENtanhan);
  const THitzakei arc = Evaluate(0.5, 10.2, 1, {Arc(0, 0, 10, 0, 90)});
  ExpectPoint(arc, 0, 10);  // the end; the centre lies farther than the aperture
  EXPECT_TRUE(arc.FENtanhan);
  EXPECT_TRUE(arc.FENcenterhan);
  // Start at 0 with a tilt of 360: the end is exactly (r, 0) from the centre.
  ExpectPoint(Evaluate(10.3, 0.3, 1, {Arc(0, 0, 10, 0, 90, 1, 360)}), 10, 0);
  // Elliptic arc: parametric ends, tilted.
  ExpectPoint(Evaluate(0.3, 10.3, 1, {Arc(0, 0, 10, 0, 90, 0.5, 90)}), 0, 10);
}

TEST(SnapPoints, LineCrossings) {
  THitzakei hz(0, 0, 4, 0, 1);
  hz.Add(Line(-10, 1, 10, 1));
  hz.Add(Line(-10, 2, 10, 2));   // parallel: nothing
  hz.Add(Line(1, 1, 5, 30));     // touches the first end to end... at (1, 1) on its inside
  hz.Add(Line(-3, -10, -3, 0));  // ends short of y = 1: nothing with the first line
  hz.SenSenKotenkeisan();
  ASSERT_EQ(hz.HitZaData.size(), 1u);
  EXPECT_EQ(hz.HitZaData[0], (Tpointdbl{1, 1}));
  // Segments meeting end to end give the shared end.
  THitzakei ends(0, 0, 4, 0, 1);
  ends.Add(Line(-10, -10, 2, 1));
  ends.Add(Line(2, 1, 10, -10));
  ends.SenSenKotenkeisan();
  ASSERT_EQ(ends.HitZaData.size(), 1u);
  EXPECT_EQ(ends.HitZaData[0], (Tpointdbl{2, 1}));
  // Crossings outside the aperture square are not offered.
  EXPECT_FALSE(Evaluate(0, 0, 4, {Line(-10, 5, 10, 5), Line(1, -10, 1, 10)}).FHitaru);
}

TEST(SnapPoints, CircleCrossings) {
  // Circles of radius 5 at (0, 0) and (6, 0) cross at (3, +-4).
  ExpectPoint(Evaluate(3.5, 3.5, 1, {Arc(0, 0, 5), Arc(6, 0, 5)}), 3, 4);
  ExpectPoint(Evaluate(3.5, -3.5, 1, {Arc(6, 0, 5), Arc(0, 0, 5)}), 3, -4);
  // Arcs count as their whole circles.
  ExpectPoint(Evaluate(3.5, -3.5, 1, {Arc(0, 0, 5, 0, 90), Arc(6, 0, 5, 90, 180)}), 3, -4);
  // Same centre x: the crossing still comes out right.
  ExpectPoint(Evaluate(3.5, 3.2, 1, {Arc(0, 0, 5), Arc(0, 6, 5)}), 4, 3);
  // Circles that do not meet offer no point of neither figure: the centre of the first stays.
  const THitzakei apart = Evaluate(5.3, 0, 1, {Arc(0, 0, 5), Arc(11, 0, 5)});
  ExpectPoint(apart, 0, 0);
}

TEST(SnapPoints, LineCircleCrossingOnTheUnboundedLine) {
  // The segment ends at x = 20 but the line's crossing with the circle at (10, 0) is offered,
  // with no aperture test of its own.
  ExpectPoint(Evaluate(10.5, 0.5, 1, {Arc(0, 0, 10), Line(20, 0, 30, 0)}), 10, 0);
  // Of the two crossings the one nearer the cursor.
  ExpectPoint(Evaluate(-10.5, 0.5, 1, {Line(20, 0, 30, 0), Arc(0, 0, 10)}), -10, 0);
  // An arc counts as its whole circle: the crossing lies where the arc from 0 to 90 is not drawn.
  ExpectPoint(Evaluate(-10.5, 0.5, 1, {Line(20, 0, 30, 0), Arc(0, 0, 10, 0, 90)}), -10, 0);
  // A line missing the circle gives nothing; the centre rule decides.
  ExpectPoint(Evaluate(0.5, 10.5, 1, {Arc(0, 0, 10), Line(20, 12, 30, 12)}), 0, 0);
  // Exactly tangent: the touching point.
  ExpectPoint(Evaluate(0.5, 10.5, 1, {Arc(0, 0, 10), Line(20, 10, 30, 10)}), 0, 10);
  ExpectPoint(Evaluate(0.5, 10.5, 1, {Arc(0, 0, 10), Line(30, 10, 20, 10)}), 0, 10);
  // A hair beyond the rim on the side of positive signed distance: no crossing, however small
  // the gap (the centre rule decides). Run the other way the line lies on the negative side,
  // where a near miss within rounding of tangency still gives the touching point.
  const double above = 10 + 1e-12;
  ExpectPoint(Evaluate(0.5, 10.5, 1, {Arc(0, 0, 10), Line(20, above, 30, above)}), 0, 0);
  ExpectPoint(Evaluate(0.5, 10.5, 1, {Arc(0, 0, 10), Line(30, above, 20, above)}), 0, above);
}

TEST(SnapPoints, LineEllipseCrossing) {
  // Ellipse 10 x 5 and the vertical line x = 6: crossing at (6, 4).
  const THitzakei hz = Evaluate(6.3, 4.3, 1, {Arc(0, 0, 10, 0, 0, 0.5), Line(6, -20, 6, 20)});
  EXPECT_TRUE(hz.FHitaru);
  EXPECT_NEAR(hz.FHitKeka.x, 6, 1e-9);
  EXPECT_NEAR(hz.FHitKeka.y, 4, 1e-3);
  EXPECT_TRUE(hz.entan_han);
}

TEST(SnapPoints, EveryKindOfPointAtTheOrigin) {
  // Each evaluator's point lying exactly on the origin is found like any other point.
  struct Case {
    const char* what;
    std::vector<Rdata> cands;
  };
  const Case cases[] = {
      {"point element", {Point(0, 0), Line(5, 5, 30, 30)}},
      {"line end", {Line(0, 0, -30, -20), Line(5, 5, 30, 30)}},
      {"crossing of two lines", {Line(-10, -10, 10, 10), Line(-10, 10, 10, -10)}},
      {"crossing of two circles", {Arc(-3, 4, 5), Arc(3, 4, 5)}},
      {"end of an arc", {Arc(-10, 0, 10, 0, 90), Line(5, 5, 30, 30)}},
      {"line crossing a circle", {Line(-20, 0, -15, 0), Arc(10, 0, 10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THitzakei hz(0.3, 0.2, 1, 0, 1);
    for (const Rdata& d : c.cands) hz.Add(d);
    hz.Zakeisancalc(false);
    EXPECT_TRUE(hz.FHitaru);
    EXPECT_NEAR(hz.FHitKeka.x, 0, 1e-12);
    EXPECT_NEAR(hz.FHitKeka.y, 0, 1e-12);
  }
}

TEST(SnapPoints, PointOnLineForALoneLine) {
  // No end in the square: nothing unless a point-on-line mode finds a foot.
  const THitzakei plain = Evaluate(50, 1, 4, {Line(0, 0, 100, 0)});
  EXPECT_FALSE(plain.FHitaru);
  EXPECT_FALSE(plain.FHitSenzyou);
}

TEST(SnapPoints, PointOnLineTable) {
  // One line near the cursor with no end in the square; the point-on-line mode is set from a
  // reference point (a perpendicular foot, or the crossing with the reference line).
  struct Case {
    const char* what;
    double x, y, ap;    // cursor and aperture
    double rx, ry;      // reference point
    bool perpendicular;
    Rdata line;
    bool full;          // the full evaluation, or the point-on-line one
    bool found;
    double fx, fy;      // the foot or crossing found
    double tol = 0;
    std::optional<double> lineX1 = {};  // the first x of the line the crossing was taken on
  };
  const Case cases[] = {
      {"foot on the segment", 50, 1, 4, 0, 0, true, Line(0, 0, 100, 0), true, true, 50, 0},
      {"foot on the unbounded line beyond the segment's end", 50, 1, 4, 0, 0, true, Line(0, 0, 10, 0), false,
       true, 50, 0},
      // Results at the origin are real points, not "no result".
      {"foot at the origin, full evaluation", -1, 1, 0.5, 0, 0, true, Line(-50, -50, 50, 50), true, true, 0, 0},
      {"foot at the origin, point-on-line evaluation", -1, 1, 0.5, 0, 0, true, Line(-50, -50, 50, 50), false, true,
       0, 0},
      {"crossing with the reference line at the origin", 0.5, 0.2, 1, -10, -4, false, Line(-50, 0, 50, 0), false,
       true, 0, 0, 1e-12, -50},
      // The cursor within 1e-5 of the line: the full evaluation offers no foot, the point-on-line
      // evaluation still does while the distance is above 0.
      {"cursor 5e-6 from the line, full evaluation", 50, 5e-6, 4, 0, 0, true, Line(0, 0, 100, 0), true, false, 0,
       0},
      {"cursor 5e-6 from the line, point-on-line evaluation", 50, 5e-6, 4, 0, 0, true, Line(0, 0, 100, 0), false,
       true, 50, 0},
      {"cursor on the line: distance 0, no foot", 50, 0, 4, 0, 0, true, Line(0, 0, 100, 0), false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THitzakei hz(c.x, c.y, c.ap, 0, 1);
    hz.SenZyoutenZainp(c.rx, c.ry, c.x, c.y, c.perpendicular);
    hz.Add(c.line);
    if (c.full) {
      hz.Zakeisancalc(false);
    } else {
      hz.Zakeisancalc2(false);
    }
    EXPECT_FALSE(hz.FHitaru);
    EXPECT_EQ(hz.FHitSenzyou, c.found);
    if (c.found) {
      EXPECT_NEAR(hz.FHitKeka.x, c.fx, c.tol);
      EXPECT_NEAR(hz.FHitKeka.y, c.fy, c.tol);
      if (c.lineX1) {
        EXPECT_EQ(hz.FSenzyouSen.x1, *c.lineX1);
      }
    }
  }
}

TEST(SnapPoints, PointOnLineSkipsMarkedLinesAndPicksNearest) {
  THitzakei hz(50, 3, 4, 0, 1);
  hz.SenZyoutenZainp(0, 0, 50, 3, true);
  Rdata grid = Line(0, 4, 100, 4);
  grid.flg = 60;
  hz.Add(grid);
  hz.Add(Line(0, 0, 100, 0));
  hz.Add(Line(0, 1, 100, 1));
  hz.Zakeisancalc2(false);
  EXPECT_TRUE(hz.FHitSenzyou);
  EXPECT_EQ(hz.FHitKeka, (Tpointdbl{50, 1}));
  // Without a reference segment the crossing mode finds nothing.
  THitzakei none(50, 3, 4, 0, 1);
  none.Add(Line(0, 0, 100, 0));
  none.Zakeisancalc2(false);
  EXPECT_FALSE(none.FHitSenzyou);
}

// The chain crossings of the evaluation give exactly the points of the crossing routines they
// stand in for, over many random figures near the cursor and at both zoom ranges.
TEST(SnapPoints, ChainCrossingsMatchTheCrossingRoutines) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> pos(-20, 20), rad(2, 30), ang(0, 360), flat(0.2, 1.5);
  int crossings = 0;
  for (int i = 0; i < 400; ++i) {
    // The cursor near the first figure's curve; the second figure and the line pass near it.
    const Rdata e1 = Arc(pos(rng), pos(rng), rad(rng), 0, 0, flat(rng), ang(rng));
    double mx, my;
    EllipsePointAtParam(ang(rng), e1.katamuki, e1.r, e1.r * e1.henpei, e1.ex1, e1.ey1, mx, my);
    const double r2 = rad(rng), a2 = ang(rng) * 0.017453292519943295;
    const Rdata e2 = Arc(mx - r2 * std::cos(a2) + pos(rng) / 20, my - r2 * std::sin(a2), r2, 0, 0,
                         i % 3 ? flat(rng) : 1.0, ang(rng));
    const double a3 = ang(rng) * 0.017453292519943295;
    const Rdata ln = Line(mx - 20 * std::cos(a3), my - 20 * std::sin(a3) + pos(rng) / 20,
                          mx + 20 * std::cos(a3), my + 20 * std::sin(a3));
    mx += pos(rng) / 20, my += pos(rng) / 20;
    const double bai = i % 4 ? 2.0 : 20000.0;

    TDaenKoten pair;
    pair.DaenDaenKeisan(e1.r, e1.ex1, e1.ey1, 0, 0, e1.katamuki, e1.henpei, e2.r, e2.ex1, e2.ey1, 0, 0,
                        e2.katamuki, e2.henpei, mx, my, bai);
    Tpointdbl p;
    ASSERT_EQ(EllipsePairCrossing(e1, e2, mx, my, bai, p), pair.FKotenHan) << i;
    if (pair.FKotenHan) {
      EXPECT_EQ(p, (Tpointdbl{pair.Fkoten_x, pair.Fkoten_y})) << i;
      ++crossings;
    }

    TDaenKoten line;
    line.DaenSenKeisan(ln.x1, ln.y1, ln.x2, ln.y2, e1.r, e1.ex1, e1.ey1, 0, 0, e1.katamuki, e1.henpei,
                       mx, my, 10.0);
    ASSERT_EQ(LineEllipseCrossing(ln, e1, mx, my, p), line.FKotenHan) << i;
    if (line.FKotenHan) {
      EXPECT_EQ(p, (Tpointdbl{line.Fkoten_x, line.Fkoten_y})) << i;
      ++crossings;
    }
  }
  EXPECT_GT(crossings, 100);  // the figures do meet often enough for the comparison to say something
}

}  // namespace
}  // namespace kelvo
