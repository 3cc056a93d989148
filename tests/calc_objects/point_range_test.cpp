// TTenHaniobj's collection and points computation: ends, divisions, centres, arc ends, crossings
// and point positions, as points or circles, with shared ends given once.
#include "calc_objects/point_range.h"

#include "construction_run.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using test::SameBytes;

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  d.sflg1 = 9, d.sflg2 = 9, d.sflg10 = 9, d.sflg11 = 9;  // marks Add clears
  return d;
}

// Angles are in degrees, counter-clockwise from the x axis: Arc(0, 0, 10, 0, 90) runs from (10, 0)
// to (0, 10). Equal start and end angles, as in Arc(1, 2, 5, 0, 0), stand for a whole circle, and
// henpei 1 keeps the figure round.
Rdata Arc(double cx, double cy, double r, double start, double end) {
  Rdata d;
  d.ztyp = Dren;
  d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = start, d.syurokaku = end;
  d.eflg1 = d.eflg2 = d.eflg3 = 9;
  return d;
}

Rdata Point(double x, double y) {
  Rdata d;
  d.ztyp = DrTen;
  d.tx1 = x, d.ty1 = y;
  d.tflg1 = d.ten_en = d.tdflg3 = 9;
  return d;
}

// One object for one run. Run adds to whatever o already holds, so each case needs a fresh
// PointRun. The initialiser fills PointRangeSettings by position, so its order must stay mode,
// count, figure, radius.
struct PointRun {
  PointRangeSettings set;
  TTenHaniobj o;
  PointRun(uint8_t mode, int32_t count = 2, uint8_t figure = 0, double radius = 1)
      : set{mode, count, figure, radius} {}
  // A circle in the result is read by its centre and anything else by tx1 and ty1, so one list of
  // expected points serves either figure. The order of TenData is kept.
  std::vector<Tpointdbl> Run(const std::vector<Rdata>& elements) {
    for (const Rdata& e : elements) o.Add(e);
    o.KeiSan(set);
    std::vector<Tpointdbl> out;
    for (const Rdata& d : o.TenData()) out.push_back(d.ztyp == Dren ? Tpointdbl{d.ex1, d.ey1} : Tpointdbl{d.tx1, d.ty1});
    return out;
  }
};

// Points are compared by index, so their order counts too. A size mismatch returns here, before
// the loop could read past the end of got, but the calling test goes on.
void ExpectPoints(const std::vector<Tpointdbl>& got, const std::vector<Tpointdbl>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
  }
}

TEST(PointRange, PositionsByTarget) {
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t count;
    std::vector<Rdata> elements;
    std::vector<Tpointdbl> want;
  };
  // A count of 4 on (0, 0)-(8, 4) gives the three inner points (2, 1), (4, 2) and (6, 3), without
  // the ends. Where two ends are shared, the later one stays: 10 and 10.003 leave 10.003, and the
  // arc end (10, 0) comes last, not first. Line ends merge at 0.003 but not at 0.005, while arc
  // ends 0.0005 apart already stay separate.
  const Case cases[] = {
      {"division count 0 is 2", 1, 0, {Line(0, 0, 8, 4)}, {{4, 2}}},
      {"division count 1 is 2", 1, 1, {Line(0, 0, 8, 4)}, {{4, 2}}},
      {"division count 4", 1, 4, {Line(0, 0, 8, 4), Arc(0, 0, 5, 0, 90)}, {{2, 1}, {4, 2}, {6, 3}}},
      {"zero-length line divided", 1, 3, {Line(5, 5, 5, 5)}, {{5, 5}, {5, 5}}},
      {"ends shared once", 0, 2, {Line(0, 0, 10, 0), Line(10, 0, 10, 10)}, {{0, 0}, {10, 0}, {10, 10}}},
      {"ends 0.003 apart shared", 0, 2, {Line(0, 0, 10, 0), Line(10.003, 0, 10, 10)},
       {{0, 0}, {10.003, 0}, {10, 10}}},
      {"ends 0.005 apart not", 0, 2, {Line(0, 0, 10, 0), Line(10.005, 0, 10, 10)},
       {{0, 0}, {10, 0}, {10.005, 0}, {10, 10}}},
      {"a mode above 5 is line ends", 9, 2, {Line(0, 0, 10, 0), Arc(0, 0, 5, 0, 90)}, {{0, 0}, {10, 0}}},
      {"centres of circles and arcs", 2, 2, {Arc(1, 2, 5, 0, 0), Line(0, 0, 1, 1), Arc(3, 4, 5, 10, 90)},
       {{1, 2}, {3, 4}}},
      // Arc ends: A from (10, 0) to (0, 10), B from (20, 10) to (10, 0); whole circles take no part.
      {"arc ends shared once", 3, 2, {Arc(0, 0, 10, 0, 90), Arc(10, 0, 10, 0, 0), Arc(0, 0, 10, 0, 360),
                                      Arc(20, 0, 10, 90, 180)},
       {{0, 10}, {20, 10}, {10, 0}}},
      {"arc ends 0.0005 apart not", 3, 2, {Arc(0, 0, 10, 0, 90), Arc(20.0005, 0, 10, 90, 180)},
       {{10, 0}, {0, 10}, {20.0005, 10}, {10.0005, 0}}},
      {"crossing at a shared end", 4, 2, {Line(0, 0, 10, 0), Line(10, 0, 10, 10)}, {{10, 0}}},
      {"three lines through one point", 4, 2, {Line(-5, 0, 5, 0), Line(0, -5, 0, 5), Line(-5, -5, 5, 5)},
       {{0, 0}, {0, 0}, {0, 0}}},
      {"parallel and collinear lines", 4, 2, {Line(0, 0, 10, 0), Line(0, 1, 10, 1), Line(5, 0, 15, 0)}, {}},
      {"points with figure 0 give nothing", 5, 2, {Point(1, 2)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointRun r(c.mode, c.count);
    ExpectPoints(r.Run(c.elements), c.want);
    // KeiSan must use up the collected elements, yet Fichi still reports how many were added,
    // including those the mode passes over.
    EXPECT_TRUE(r.o.MyData.empty());
    EXPECT_EQ(r.o.Fichi, static_cast<int32_t>(c.elements.size()));
  }
  // An empty collection gives no points in any mode, with 6 standing for the values above 5. The
  // cast makes a failure print a number, since uint8_t would print as a character.
  for (uint8_t mode = 0; mode <= 6; ++mode) {
    PointRun r(mode, 3, 1);
    EXPECT_TRUE(r.Run({}).empty()) << int(mode);
  }
}

TEST(PointRange, FiguresAreBareRecords) {
  {
    // Mode 5 takes only points, as circles of the radius as the panel holds it.
    PointRun r(5, 2, 1, 2.5);
    ExpectPoints(r.Run({Line(0, 0, 1, 1), Point(3, 4), Arc(0, 0, 1, 0, 0), Point(5, 6)}), {{3, 4}, {5, 6}});
    Rdata want;
    want.ztyp = Dren;
    want.ex1 = 3, want.ey1 = 4, want.r = 2.5, want.henpei = 1;
    // The expected record is a default one with only kind, centre, radius and henpei set, so
    // anything else carried over into the result fails the comparison.
    EXPECT_TRUE(SameBytes(r.o.TenData()[0], want));
    EXPECT_EQ(r.o.Ten_en(), 1);
  }
  // Figure 2 gives a point record instead: two divisions of (0, 0)-(2, 2) leave the single middle
  // point (1, 1).
  PointRun r(1, 2, 2);
  r.Run({Line(0, 0, 2, 2)});
  Rdata want;
  want.ztyp = DrTen;
  want.tx1 = 1, want.ty1 = 1;
  ASSERT_EQ(r.o.TenData().size(), 1u);
  EXPECT_TRUE(SameBytes(r.o.TenData()[0], want));
  EXPECT_EQ(r.o.Ten_en(), 2);
}

// KeiSan is not called here, because it would empty MyData before the marks could be read.
TEST(PointRange, AddClearsTheMarksOfItsKindOnly) {
  TTenHaniobj o;
  o.Add(Line(0, 0, 1, 1));
  o.Add(Arc(0, 0, 1, 0, 90));
  o.Add(Point(1, 1));
  Rdata text;
  text.ztyp = DrMozi;
  text.col = 4;
  o.Add(text);
  ASSERT_EQ(o.Fichi, 4);
  // The marks are joined with OR, so the result is 0 only when each of them was cleared.
  EXPECT_EQ(o.MyData[0].sflg1 | o.MyData[0].sflg2 | o.MyData[0].sflg10 | o.MyData[0].sflg11, 0);
  EXPECT_EQ(o.MyData[1].eflg1 | o.MyData[1].eflg2 | o.MyData[1].eflg3, 0);
  EXPECT_EQ(o.MyData[2].tflg1 | o.MyData[2].ten_en | o.MyData[2].tdflg3, 0);
  EXPECT_TRUE(SameBytes(o.MyData[3], text));
}

TEST(PointRange, ScaleReadsOneForZero) {
  TTenHaniobj o;
  EXPECT_EQ(o.scale(), 1.0);
  o.setScale(0);
  EXPECT_EQ(o.scale(), 1.0);
  // The field is checked besides the getter, so a scale() that returned 1 while Fscale kept the 0
  // would fail.
  EXPECT_EQ(o.Fscale, 1.0);
  o.setScale(2.5);
  EXPECT_EQ(o.scale(), 2.5);
}

}  // namespace
}  // namespace kelvo
