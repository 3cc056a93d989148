// The envelope of lines in a window: window classes, the line-pair tests on hand-computed pairs,
// single passes, small wall drawings worked out by hand, and a randomised run.
#include "calc_objects/envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2, int col = 1, int typ = 1, int glp = 0, int lay = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = static_cast<uint8_t>(col), d.typ = static_cast<uint8_t>(typ);
  d.glp = static_cast<uint8_t>(glp), d.lay = static_cast<uint8_t>(lay);
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectLines(const std::vector<Rdata>& got, const std::vector<Seg>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9);
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9);
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9);
  }
}

TEST(Envelope, WindowClasses) {
  struct Case {
    const char* name;
    Seg in;
    uint8_t cls;
    Seg out;
  };
  const Case cases[] = {
      {"diagonal: corners of two edges", {0, 0, 100, 100}, 12, {0, 0, 100, 100}},
      {"start on an edge counts as inside", {0, 50, 50, 50}, 10, {0, 50, 50, 50}},
      {"from outside: inside end first", {150, 50, 50, 50}, 10, {50, 50, 150, 50}},
      {"along an edge: crosses the two at its corners", {0, 0, 100, 0}, 12, {0, 0, 100, 0}},
      {"inner", {10, 10, 20, 20}, 11, {10, 10, 20, 20}},
      {"wholly outside", {200, 200, 300, 300}, 0, {200, 200, 300, 300}},
  };
  THourakukei2 env(100, 100, 0, 0, 1);  // corners in any order
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rdata d = Line(c.in.x1, c.in.y1, c.in.x2, c.in.y2);
    EXPECT_EQ(env.ClassifyInWindow(d), c.cls);
    ExpectLines({d}, {c.out});
  }
}

TEST(Envelope, AddMarksClassifiedCopiesOnly) {
  THourakukei2 env(0, 0, 100, 100, 1);
  Rdata inner = Line(10, 10, 20, 20);
  inner.flg = 1, inner.Pflg = 20, inner.sflg10 = 7, inner.sflg2 = 0x1234;
  Rdata outside = inner;
  outside.x1 = 200, outside.x2 = 300;
  env.Add(inner);
  env.Add(outside);
  ASSERT_EQ(env.s_Kazu, 1);
  EXPECT_EQ(env.HoSakugaData[0].Pflg, 11);
  EXPECT_EQ(env.HoSakugaData[0].flg, 0);
  EXPECT_EQ(env.HoSakugaData[0].sflg10, 0);
  EXPECT_EQ(env.HoSakugaData[0].sflg2, 0x1234);  // carried
  EXPECT_EQ(env.HoSakugaData[1].Pflg, 20);       // unclassified: kept as it came
  EXPECT_EQ(env.HoSakugaData[1].flg, 1);
  EXPECT_EQ(env.HoSakugaData[1].sflg10, 7);
}

TEST(Envelope, LinePairTests) {
  THourakukei2 near(0, 0, 1, 1, 1), far(0, 0, 1, 1, 5);  // meeting tolerance 30 and 6
  double x = -1, y = -1;
  // Parallel, even overlapping, and zero-length lines never meet or cross.
  EXPECT_FALSE(near.LinesMeet(x, y, Line(0, 0, 10, 0), Line(5, 0, 20, 0)));
  EXPECT_FALSE(THourakukei2::SegmentCrossPoint(x, y, Line(0, 0, 10, 0), Line(5, 0, 20, 0)));
  EXPECT_FALSE(near.LinesMeet(x, y, Line(0, 0, 10, 0), Line(5, 5, 5, 5)));
  EXPECT_EQ(x, -1);  // not written
  // Near-perpendicular lines meet however far away.
  ASSERT_TRUE(near.LinesMeet(x, y, Line(0, 0, 10, 0), Line(1000, 500, 1000, 600)));
  EXPECT_DOUBLE_EQ(x, 1000);
  EXPECT_DOUBLE_EQ(y, 0);
  // Extensions crossing at (20, 0), 10 from A's end: within 30, not within 6 (45 degrees apart).
  EXPECT_TRUE(near.LinesMeet(x, y, Line(0, 0, 10, 0), Line(30, 10, 40, 20)));
  x = y = -1;
  EXPECT_FALSE(far.LinesMeet(x, y, Line(0, 0, 10, 0), Line(30, 10, 40, 20)));
  EXPECT_DOUBLE_EQ(x, 20);  // the crossing is written all the same
  // 60 degrees apart and far away: no meeting.
  EXPECT_FALSE(far.LinesMeet(x, y, Line(0, 0, 10, 0), Line(1000, 1000, 1001, 1000 + std::sqrt(3.0))));
  // Touching at an end point crosses.
  ASSERT_TRUE(THourakukei2::SegmentCrossPoint(x, y, Line(0, 0, 10, 0), Line(10, 0, 10, 10)));
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_FALSE(THourakukei2::SegmentCrossPoint(x, y, Line(0, 0, 10, 0), Line(10.001, 0, 10.001, 10)));

  EXPECT_TRUE(THourakukei2::Collinear(Line(0, 0, 10, 0), Line(20, 0, 30, 0)));
  EXPECT_FALSE(THourakukei2::Collinear(Line(0, 0, 10, 0), Line(0, 100, 10, 100)));  // side by side
  // B's end on A's start: the direction to it is 0, so only lines at 0 or 180 degrees pass.
  EXPECT_TRUE(THourakukei2::Collinear(Line(0, 0, 10, 0), Line(-5, 0, 0, 0)));
  EXPECT_FALSE(THourakukei2::Collinear(Line(0, 0, 10, 10), Line(-5, -5, 0, 0)));
  // Slightly off the line: too far for the strict form, within the tolerant one.
  EXPECT_FALSE(THourakukei2::Collinear(Line(0, 0, 10, 0), Line(20, 0.002, 30, 0.002)));
  EXPECT_TRUE(THourakukei2::NearlyCollinear(Line(0, 0, 10, 0), Line(20, 0.002, 30, 0.002)));
  // The raw cross product grows with the lengths: 0.01 fails the strict test only.
  EXPECT_FALSE(THourakukei2::Collinear(Line(0, 0, 1000, 0), Line(2000, 0, 3000, 0.00001)));
  EXPECT_TRUE(THourakukei2::NearlyCollinear(Line(0, 0, 1000, 0), Line(2000, 0, 3000, 0.00001)));

  struct Far {
    Rdata a, b;
    Seg want;
  };
  const Far fars[] = {
      {Line(0, 0, 10, 0), Line(0, 0, 10, 0), {0, 0, 10, 0}},     // equal lines: A1->B2 wins the tie
      {Line(0, 0, 10, 0), Line(20, 0, 30, 0), {0, 0, 30, 0}},    // A1->B2
      {Line(10, 0, 0, 0), Line(30, 0, 20, 0), {30, 0, 0, 0}},    // B1->A2
      {Line(0, 0, 10, 0), Line(2, 0, 3, 0), {0, 0, 10, 0}},      // A itself
  };
  for (const Far& f : fars) {
    Seg s{};
    THourakukei2::FarthestEnds(f.a, f.b, s.x1, s.y1, s.x2, s.y2);
    ExpectLines({Line(s.x1, s.y1, s.x2, s.y2)}, {f.want});
  }

  EXPECT_TRUE(THourakukei2::ShareEndPoint(Line(0, 0, 10, 0), Line(10.00005, 0, 10, 10)));
  EXPECT_FALSE(THourakukei2::ShareEndPoint(Line(0, 0, 10, 0), Line(10, 0, 10, 10, 2)));  // other colour
  EXPECT_FALSE(THourakukei2::ShareEndPoint(Line(0, 0, 10, 0), Line(10.0002, 0, 10, 10)));
}

TEST(Envelope, ScanningTests) {
  THourakukei2 env(-100, -100, 100, 100, 1);
  env.HoSakugaData = {Line(2, 2, 8, 2), Line(2, 2, 2, 8), Line(8, 2, 8, 8, 3)};
  env.HoSakugaData[0].Pflg = 11;
  EXPECT_TRUE(env.StartOnOtherEnd(env.HoSakugaData[0], 0));
  EXPECT_FALSE(env.StartOnOtherEnd(env.HoSakugaData[2], 2));  // alone of its colour
  // The shared start becomes the end: class 2.
  env.ClassifyEnds(env.HoSakugaData[0], 0);
  ExpectLines({env.HoSakugaData[0]}, {{8, 2, 2, 2}});
  EXPECT_EQ(env.HoSakugaData[0].sflg10, 2);

  // Two lines ending on L are few, a crossing one does not count, a third ending one is too many.
  THourakukei2 ends(-100, -100, 100, 100, 1);
  ends.HoSakugaData = {Line(0, 0, 30, 0), Line(5, 0, 5, 10), Line(10, 0, 10, 10)};
  EXPECT_TRUE(ends.FewEndsOnLine(ends.HoSakugaData[0], 0));
  ends.HoSakugaData.push_back(Line(25, -10, 25, 10));
  EXPECT_TRUE(ends.FewEndsOnLine(ends.HoSakugaData[0], 0));
  ends.HoSakugaData.push_back(Line(20, 10, 20, 0));
  EXPECT_FALSE(ends.FewEndsOnLine(ends.HoSakugaData[0], 0));
}

TEST(Envelope, EmptyInputGivesEmptyResult) {
  THourakukei2 env(0, 0, 10, 10, 1);
  env.HoKeiAll();
  EXPECT_TRUE(env.FKakogoData.empty());
  EXPECT_TRUE(env.HoSakugaData.empty());
}

TEST(Envelope, Merging) {
  struct Case {
    const char* name;
    std::vector<Rdata> in;
    std::vector<Seg> out;
  };
  const Case cases[] = {
      {"overlapping", {Line(0, 0, 10, 0), Line(5, 0, 20, 0)}, {{0, 0, 20, 0}}},
      {"across a gap", {Line(0, 0, 10, 0), Line(15, 0, 20, 0)}, {{0, 0, 20, 0}}},
      {"three pieces", {Line(0, 0, 10, 0), Line(30, 0, 40, 0), Line(15, 0, 20, 0)}, {{0, 0, 40, 0}}},
      {"other line type", {Line(0, 0, 10, 0), Line(15, 0, 20, 0, 1, 2)}, {{0, 0, 10, 0}, {15, 0, 20, 0}}},
      {"other colour", {Line(0, 0, 10, 0), Line(15, 0, 20, 0, 2)}, {{0, 0, 10, 0}, {15, 0, 20, 0}}},
      {"side by side", {Line(0, 0, 10, 0), Line(0, 100, 10, 100)}, {{0, 0, 10, 0}, {0, 100, 10, 100}}},
      {"equal lines", {Line(0, 0, 10, 0), Line(0, 0, 10, 0)}, {{0, 0, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THourakukei2 env(-50, -50, 150, 150, 1);
    for (const Rdata& d : c.in) env.Add(d);
    env.MergeCollinear();
    ExpectLines(env.HoSakugaData, c.out);
  }
  // Another group and layer merge too; the first line's stay.
  THourakukei2 env(-50, -50, 150, 150, 1);
  env.Add(Line(0, 0, 10, 0, 1, 1, 3, 4));
  env.Add(Line(15, 0, 20, 0, 1, 1, 5, 6));
  env.MergeCollinear();
  ASSERT_EQ(env.HoSakugaData.size(), 1u);
  EXPECT_EQ(env.HoSakugaData[0].glp, 3);
  EXPECT_EQ(env.HoSakugaData[0].lay, 4);
  // Two edge lines entering from opposite sides become one through line.
  THourakukei2 edges(0, 0, 100, 100, 1);
  edges.Add(Line(-10, 50, 40, 50));
  edges.Add(Line(60, 50, 110, 50));
  edges.MergeCollinear();
  ExpectLines(edges.HoSakugaData, {{-10, 50, 110, 50}});
  EXPECT_EQ(edges.HoSakugaData[0].Pflg, 12);
}

// An L corner of two double walls, the window around the corner cutting all four lines:
// the outer lines reach each other's ends, the inner ones stop at their crossing.
TEST(Envelope, LCornerCutByTheWindow) {
  THourakukei2 env(50, -5, 110, 50, 1);
  for (const Rdata& d : {Line(0, 0, 100, 0), Line(0, 10, 100, 10), Line(90, 0, 90, 100), Line(100, 0, 100, 100)})
    env.Add(d);
  env.HoKeiAll();
  ExpectLines(env.FKakogoData, {{100, 0, 0, 0}, {90, 10, 0, 10}, {90, 10, 90, 100}, {100, 0, 100, 100}});
  EXPECT_TRUE(env.HoSakugaData.empty());
}

// A wall meeting a through wall: the side it meets is opened between its two lines.
TEST(Envelope, TJunction) {
  THourakukei2 env(50, -5, 150, 50, 1);
  for (const Rdata& d : {Line(0, 0, 200, 0), Line(0, 10, 200, 10), Line(95, 0, 95, 100), Line(105, 0, 105, 100)})
    env.Add(d);
  env.HoKeiAll();
  ExpectLines(env.FKakogoData,
              {{0, 0, 200, 0}, {95, 10, 95, 100}, {105, 10, 105, 100}, {0, 10, 95, 10}, {105, 10, 200, 10}});
}

// A wall with an opening wholly inside the window: the pieces either side merge across the gap,
// the merged lines span between the jambs, and the four lines close the opening's outline.
TEST(Envelope, WallWithAnOpening) {
  THourakukei2 env(-10, -10, 110, 20, 1);
  for (const Rdata& d : {Line(0, 0, 40, 0), Line(60, 0, 100, 0), Line(0, 10, 40, 10), Line(60, 10, 100, 10),
                         Line(40, 0, 40, 10), Line(60, 0, 60, 10)})
    env.Add(d);
  env.HoKeiAll();
  ExpectLines(env.FKakogoData, {{40, 0, 60, 0}, {40, 10, 60, 10}, {40, 0, 40, 10}, {60, 0, 60, 10}});
  for (const Rdata& d : env.FKakogoData) EXPECT_EQ(d.sflg10, 3);
}

TEST(Envelope, Cuts) {
  // A through line crossed at x = 3 and 7 loses the middle; the crossing lines stay whole.
  THourakukei2 env(0, 0, 10, 10, 1);
  for (const Rdata& d : {Line(0, 5, 10, 5), Line(3, 0, 3, 10), Line(7, 0, 7, 10)}) env.Add(d);
  env.HoKeiAll();
  ExpectLines(env.FKakogoData, {{3, 0, 3, 10}, {7, 0, 7, 10}, {0, 5, 3, 5}, {7, 5, 10, 5}});

  // Crossings found at 5, 3 and 9: the middle one lies inside the cut part.
  THourakukei2 three(-100, -100, 100, 100, 1);
  three.FKakogoData = {Line(0, 0, 10, 0), Line(5, -1, 5, 1), Line(3, -1, 3, 1), Line(9, -1, 9, 1)};
  three.FKakogoData[0].Pflg = 12;
  three.CutThroughCrossings();
  ExpectLines(three.FKakogoData, {{5, -1, 5, 1}, {3, -1, 3, 1}, {9, -1, 9, 1}, {0, 0, 3, 0}, {9, 0, 10, 0}});

  // A line running the other way keeps its direction in both pieces.
  THourakukei2 back(-100, -100, 100, 100, 1);
  back.FKakogoData = {Line(10, 0, 0, 0), Line(3, -1, 3, 1), Line(7, -1, 7, 1)};
  back.FKakogoData[0].Pflg = 12;
  back.CutThroughCrossings();
  ExpectLines(back.FKakogoData, {{3, -1, 3, 1}, {7, -1, 7, 1}, {10, 0, 7, 0}, {3, 0, 0, 0}});

  // Pass 6 ignores a crossing line that shares an end point with the line; the split-off piece
  // comes after the lines of the pass.
  THourakukei2 inner(-100, -100, 100, 100, 1);
  inner.FKakogoData = {Line(0, 0, 10, 0), Line(3, -1, 3, 1), Line(10, 0, 10, 5), Line(7, -1, 7, 1)};
  inner.FKakogoData[0].Pflg = 11, inner.FKakogoData[0].sflg10 = 3;
  inner.CutInnerCrossings();
  ExpectLines(inner.FKakogoData, {{7, 0, 10, 0}, {3, -1, 3, 1}, {10, 0, 10, 5}, {7, -1, 7, 1}, {0, 0, 3, 0}});
}

TEST(Envelope, CarryingEnds) {
  // Pass 5: joined at its end (10, 0); crossings at distances 8 and 3 from it: the start goes to 3.
  THourakukei2 env(-100, -100, 100, 100, 1);
  env.FKakogoData = {Line(0, 0, 10, 0), Line(10, 0, 10, 5), Line(2, -5, 2, 5), Line(7, -5, 7, 5)};
  env.FKakogoData[0].Pflg = 11, env.FKakogoData[0].sflg10 = 2;
  env.CloseFreeEnds();
  ExpectLines({env.FKakogoData[0]}, {{7, 0, 10, 0}});

  // Pass 4 drops a free inner line of end class 1 and keeps one of class 4.
  THourakukei2 drop(-100, -100, 100, 100, 1);
  drop.FKakogoData = {Line(0, 0, 10, 0), Line(0, 20, 10, 20)};
  drop.FKakogoData[0].Pflg = 11, drop.FKakogoData[0].sflg10 = 1;
  drop.FKakogoData[1].Pflg = 11, drop.FKakogoData[1].sflg10 = 4;
  drop.ReachNearestMeeting();
  ExpectLines(drop.FKakogoData, {{0, 20, 10, 20}});

  // Pass 3: an inner line crossing three others and touching no ends gets class 1.
  THourakukei2 span(-100, -100, 100, 100, 1);
  span.FKakogoData = {Line(0, 0, 10, 0), Line(2, -1, 2, 1), Line(5, -1, 5, 1), Line(8, -1, 8, 1)};
  span.FKakogoData[0].Pflg = 11;
  span.SpanInnerLines();
  ExpectLines({span.FKakogoData[0]}, {{2, 0, 8, 0}});  // spans its outer meetings
  EXPECT_EQ(span.FKakogoData[0].sflg10, 1);

  // Pass 2: a meeting point beyond the outside end moves the start past it.
  THourakukei2 edge(0, 0, 100, 100, 1);
  edge.HoSakugaData = {Line(50, 50, 150, 50), Line(200, 0, 200, 100)};
  edge.HoSakugaData[0].Pflg = 10;
  edge.ReachFarthestMeeting();
  ExpectLines({edge.FKakogoData[0]}, {{200, 50, 150, 50}});
}

// Up to 100 lines, some of zero length, huge or not finite: the run ends, and every result line
// carries the line type, colour, group and layer of an input line.
TEST(Envelope, RandomisedRunsEndWithInputKinds) {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> coord(-20, 120);
  std::uniform_int_distribution<int> small(0, 3), pick(0, 19);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (int run = 0; run < 60; ++run) {
    THourakukei2 env(0, 0, 100, 100, 0.5 + run % 4);
    std::vector<Rdata> in;
    const int n = 1 + run * 99 / 59;
    for (int i = 0; i < n; ++i) {
      Rdata d = Line(coord(rng), coord(rng), coord(rng), coord(rng), 1 + small(rng), 1 + small(rng) % 2, small(rng) % 2,
                     small(rng) % 2);
      switch (pick(rng)) {
        case 0: d.x2 = d.x1, d.y2 = d.y1; break;                                     // zero length
        case 1: d.x2 = d.x1 + 1e-9; d.y2 = d.y1; break;                               // nearly so
        case 2: d.x1 = 1e300; break;                                                  // huge
        case 3: d.y2 = nan; break;                                                    // not finite
        case 4: d.x1 = -inf; break;
        case 5: d.x1 = std::round(d.x1 / 10) * 10, d.x2 = d.x1; break;               // on a grid
        case 6: d.y1 = std::round(d.y1 / 10) * 10, d.y2 = d.y1; break;
        default: break;
      }
      in.push_back(d);
      env.Add(d);
    }
    env.HoKeiAll();
    for (const Rdata& r : env.FKakogoData) {
      bool known = false;
      for (const Rdata& d : in) known = known || (d.typ == r.typ && d.col == r.col && d.glp == r.glp && d.lay == r.lay);
      EXPECT_TRUE(known);
      EXPECT_EQ(r.ztyp, DrSen);
    }
    EXPECT_TRUE(env.HoSakugaData.empty());
  }
}

}  // namespace
}  // namespace kelvo
