// The snap-point evaluation: the nearest rule and its ties across evaluators, the centre rule
// of a lone figure, crossings and points on lines, and results at the origin.
#include "snap/snap_points.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include "store/store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// A right click on the very pixel a free click put a point on reads that point: refusing it lost
// the click without a word.
TEST(SnapPoints, APointExactlyUnderTheCursorIsChosen) {
  ExpectPoint(Evaluate(5, 5, 4, {Point(5, 5)}), 5, 5);
  ExpectPoint(Evaluate(5, 5, 4, {Point(7, 5), Point(5, 5)}), 5, 5);
  ExpectPoint(Evaluate(0, 0, 4, {Line(0, 0, 30, 40)}), 0, 0);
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

// The crossing evaluators worked out plainly: every pair of figures, every chord of each chain
// laid afresh by the crossing routines and tested against every chord of the other. The
// evaluation lays each chain once, passes over chords and pairs by their boxes and leaves out the
// pairs whose chain cannot hold a point to offer; its points must be these, bit for bit.
namespace model {

struct Best {
  double bound, cx, cy;
  std::optional<Tpointdbl> p;
  void Offer(double x, double y) {
    const double d = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
    if (d < bound && d > 0) bound = d, p = Tpointdbl{x, y};
  }
};

bool InSquare(double x, double y, double a, double px, double py) {
  return std::min(x - a, x + a) <= px && px <= std::max(x - a, x + a) && std::min(y - a, y + a) <= py &&
         py <= std::max(y - a, y + a);
}

bool Root(double v, double scale, double& h) {
  if (v >= 0) return h = std::sqrt(v), true;
  if (-v <= 1e-9 * scale) return h = 0, true;
  return false;
}

std::optional<Tpointdbl> CirclesAndEllipses(const std::vector<Rdata>& c, double x, double y, double a, double bai) {
  Best best{100000000, x, y, {}};
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = 0; j < c.size(); ++j) {
      const Rdata &p = c[i], &q = c[j];
      if (i == j || p.ztyp != Dren || q.ztyp != Dren) continue;
      if (p.r == q.r && p.ex1 == q.ex1 && p.ey1 == q.ey1 && p.kaisikaku == q.kaisikaku && p.syurokaku == q.syurokaku)
        continue;
      if (std::fabs(p.henpei - 1.0) <= 0.001 && std::fabs(q.henpei - 1.0) <= 0.001) {
        const Rdata& b = p.ex1 < q.ex1 ? p : q;
        const Rdata& o = p.ex1 < q.ex1 ? q : p;
        const double dist = std::sqrt((o.ex1 - b.ex1) * (o.ex1 - b.ex1) + (o.ey1 - b.ey1) * (o.ey1 - b.ey1));
        const double theta = std::atan2(o.ey1 - b.ey1, o.ex1 - b.ex1);
        const double f = (2 * dist + dist / 2 == 0) ? 0 : (b.r * b.r - o.r * o.r) / (2 * dist) + dist / 2;
        double h;
        if (!Root(b.r * b.r - f * f, b.r * b.r + o.r * o.r, h)) continue;
        const double cs = std::cos(theta), sn = std::sin(theta);
        const double mx = b.ex1 + f * cs, my = b.ey1 + f * sn;
        if (InSquare(x, y, a, mx + h * -sn, my + h * cs)) best.Offer(mx + h * -sn, my + h * cs);
        if (InSquare(x, y, a, mx - h * -sn, my - h * cs)) best.Offer(mx - h * -sn, my - h * cs);
      } else {
        TDaenKoten k;
        k.DaenDaenKeisan(p.r, p.ex1, p.ey1, 0, 0, p.katamuki, p.henpei, q.r, q.ex1, q.ey1, 0, 0, q.katamuki,
                         q.henpei, x, y, bai);
        if (k.FKotenHan && InSquare(x, y, a, k.Fkoten_x, k.Fkoten_y)) best.Offer(k.Fkoten_x, k.Fkoten_y);
      }
    }
  return best.p;
}

std::optional<Tpointdbl> LinesAndCircles(const std::vector<Rdata>& c, double x, double y) {
  Best best{1000000, x, y, {}};
  for (const Rdata& ln : c) {
    if (ln.ztyp != DrSen) continue;
    const double len = std::sqrt((ln.x2 - ln.x1) * (ln.x2 - ln.x1) + (ln.y2 - ln.y1) * (ln.y2 - ln.y1));
    if (len == 0) continue;
    for (const Rdata& arc : c) {
      if (arc.ztyp != Dren) continue;
      if (std::fabs(arc.henpei - 1.0) <= 0.001) {
        const double ux = (ln.x2 - ln.x1) / len, uy = (ln.y2 - ln.y1) / len;
        const double t = ((ln.y2 - ln.y1) * arc.ex1 + (ln.x1 - ln.x2) * arc.ey1 -
                          ((ln.y2 - ln.y1) * ln.x1 + (ln.x1 - ln.x2) * ln.y1)) / len;
        const double fx = arc.ex1 - t * uy, fy = arc.ey1 + t * ux;
        double h;
        if (t > arc.r || !Root(arc.r * arc.r - t * t, arc.r * arc.r, h)) continue;
        const double p1x = fx + h * ux, p1y = fy + h * uy, p2x = fx - h * ux, p2y = fy - h * uy;
        if (std::sqrt((x - p1x) * (x - p1x) + (y - p1y) * (y - p1y)) <
                std::sqrt((x - p2x) * (x - p2x) + (y - p2y) * (y - p2y)))
          best.Offer(p1x, p1y);
        else
          best.Offer(p2x, p2y);
      } else {
        TDaenKoten k;
        k.DaenSenKeisan(ln.x1, ln.y1, ln.x2, ln.y2, arc.r, arc.ex1, arc.ey1, 0, 0, arc.katamuki, arc.henpei, x, y, 10);
        if (k.FKotenHan) best.Offer(k.Fkoten_x, k.Fkoten_y);
      }
    }
  }
  return best.p;
}

}  // namespace model

// Random candidates around the cursor: lines through the square, circles, arcs and ellipses of
// every flattening and tilt passing near it, with copies, mirror images about the cursor (crossings
// at equal distances) and figures well away from the square.
std::vector<Rdata> RandomCandidates(std::mt19937& rng, double x, double y, double a) {
  std::uniform_real_distribution<double> u(0, 1), ang(0, 360), rad(0.5, 40), jit(-1, 1);
  const double flats[] = {1.0, 1.0005, 0.3, 0.9, 2.5, 0.02, -0.6, 0.0, 1.3};
  const double tilts[] = {0, 0.00005, 0.0001, 35, -170};
  std::vector<Rdata> c;
  const int n = 2 + static_cast<int>(u(rng) * 14);
  for (int i = 0; i < n; ++i) {
    const double pick = u(rng);
    // Most figures pass through the square, some just outside it, some well away.
    const double far = u(rng) < 0.15 ? 6 : (u(rng) < 0.3 ? 1.6 : 1);
    if (pick < 0.3) {
      const double t = ang(rng) * kDegToRad, len = 5 + u(rng) * 40;
      const double px = x + jit(rng) * a * far, py = y + jit(rng) * a * far;
      c.push_back(Line(px - len * std::cos(t), py - len * std::sin(t), px + len * std::cos(t), py + len * std::sin(t)));
    } else {
      double r = rad(rng), f = flats[static_cast<size_t>(u(rng) * 9)];
      // Both semi-axes within 0.001 of 1: the figures whose direction is taken as their parameter.
      if (u(rng) < 0.1) r = 1 + jit(rng) * 0.0009, f = (1 + jit(rng) * 0.0009) / r;
      const double tilt = u(rng) < 0.5 ? tilts[static_cast<size_t>(u(rng) * 5)] : ang(rng);
      // A point of the figure near the cursor, the centre placed from it.
      double ox, oy;
      EllipsePointAtParam(ang(rng), tilt, r, r * f, 0, 0, ox, oy);
      const double cx = x + jit(rng) * a * far - ox, cy = y + jit(rng) * a * far - oy;
      const bool arc = u(rng) < 0.3;
      c.push_back(Arc(cx, cy, r, arc ? ang(rng) : 0, arc ? ang(rng) : 0, f, tilt));
    }
    const double extra = u(rng);
    if (extra < 0.1) {
      c.push_back(c.back());  // an exact copy
    } else if (extra < 0.2) {
      Rdata m = c.back();  // the mirror image about the cursor
      if (m.ztyp == DrSen) {
        m.x1 = 2 * x - m.x1, m.y1 = 2 * y - m.y1, m.x2 = 2 * x - m.x2, m.y2 = 2 * y - m.y2;
      } else {
        m.ex1 = 2 * x - m.ex1, m.ey1 = 2 * y - m.ey1, m.katamuki += 180;
      }
      c.push_back(m);
    }
  }
  if (u(rng) < 0.4) {
    // A pencil of figures through one point near the cursor: their crossings there lie at
    // nearly equal distances, so the pairs' order and the rounding decide.
    const double px = x + jit(rng) * a, py = y + jit(rng) * a;
    const int k = 3 + static_cast<int>(u(rng) * 5);
    for (int i = 0; i < k; ++i) {
      const double r = rad(rng), f = flats[static_cast<size_t>(u(rng) * 9)], tilt = ang(rng);
      double ox, oy;
      EllipsePointAtParam(ang(rng), tilt, r, r * f, 0, 0, ox, oy);
      c.push_back(Arc(px - ox, py - oy, r, 0, 0, f, tilt));
    }
  }
  std::shuffle(c.begin(), c.end(), rng);
  return c;
}

void ExpectSamePoint(const THitzakei& hz, const std::optional<Tpointdbl>& want, int i) {
  ASSERT_EQ(hz.HitZaData.size(), want ? 1u : 0u) << i;
  if (want) {
    EXPECT_EQ(std::memcmp(&hz.HitZaData[0], &*want, sizeof(Tpointdbl)), 0)
        << i << ": " << hz.HitZaData[0].x << " " << hz.HitZaData[0].y << " against " << want->x << " " << want->y;
  }
}

TEST(SnapPoints, CrossingEvaluatorsEqualThePlainPairwiseWork) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> pos(-500, 500), ap(0.5, 12);
  const double zooms[] = {0.4, 2.0, 20000.0};
  int ellipsePoints = 0, linePoints = 0;
  for (int i = 0; i < 300; ++i) {
    const double x = pos(rng), y = pos(rng), a = ap(rng), bai = zooms[i % 3];
    const std::vector<Rdata> c = RandomCandidates(rng, x, y, a);
    THitzakei arcs(x, y, a, 0, bai), lines(x, y, a, 0, bai);
    for (const Rdata& d : c) arcs.Add(d), lines.Add(d);
    arcs.EnEnKotenkeisan();
    const std::optional<Tpointdbl> e = model::CirclesAndEllipses(c, x, y, a, bai);
    ExpectSamePoint(arcs, e, i);
    lines.SenEnKotenkeisan();
    const std::optional<Tpointdbl> l = model::LinesAndCircles(c, x, y);
    ExpectSamePoint(lines, l, i);
    ellipsePoints += e.has_value(), linePoints += l.has_value();
  }
  // Enough of the drawings have crossings for the comparison to say something.
  EXPECT_GT(ellipsePoints, 100) << ellipsePoints;
  EXPECT_GT(linePoints, 100) << linePoints;
}

}  // namespace
}  // namespace kelvo
