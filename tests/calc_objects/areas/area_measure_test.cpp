#include "calc_objects/areas/area_measure.h"

#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

using test::CircleElement;

struct Pt {
  double x, y;
};

TEST(AreaMeasure, StraightOutlinesTable) {
  struct Case {
    const char* name;
    std::vector<Pt> pts;
    double scale, area, length, cx, cy;
  };
  const Case cases[] = {
      {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1, 3, 0.5, 0.5},
      {"unit square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, -1, 3, 0.5, 0.5},
      {"4-3 triangle", {{0, 0}, {4, 0}, {0, 3}}, 1, -6, 9, 4.0 / 3, 1},
      {"4-3 triangle at scale 1000", {{0, 0}, {4, 0}, {0, 3}}, 1000, -6e6, 9000, 4000.0 / 3, 1000},
      {"square away from the origin", {{10, 20}, {10, 21}, {11, 21}, {11, 20}}, 1, 1, 3, 10.5, 20.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSokuteiMenobj m;
    for (const Pt& p : c.pts) m.Add(p.x, p.y, c.scale);
    EXPECT_EQ(m.Fichi, static_cast<int32_t>(c.pts.size()));
    EXPECT_NEAR(m.FMenSeki, c.area, 1e-9 * std::fabs(c.area));
    EXPECT_NEAR(m.FNagasa, c.length, 1e-9 * c.length);
    EXPECT_NEAR(m.Fxc2, c.cx, 1e-9 * (1 + std::fabs(c.cx)));
    EXPECT_NEAR(m.Fyc2, c.cy, 1e-9 * (1 + std::fabs(c.cy)));
    EXPECT_NEAR(m.Fxc, c.cx - c.pts[0].x * c.scale, 1e-9 * (1 + std::fabs(c.cx)));
    EXPECT_DOUBLE_EQ(m.FGentenx, c.pts[0].x * c.scale);
  }
}

TEST(AreaMeasure, OneAndTwoVerticesAndTheLengthFields) {
  TSokuteiMenobj m;
  m.Add(1, 2, 10);
  EXPECT_EQ(m.FMenSeki, 0);
  EXPECT_EQ(m.FNagasa, 0);
  EXPECT_EQ(m.Fxc, 0);
  EXPECT_EQ(m.Fyc, 0);
  EXPECT_EQ(m.FMyMenData[0].L, 0);
  EXPECT_EQ(m.FMyMenData[0].total_L, 0);
  m.Add(4, 6, 10);
  EXPECT_EQ(m.FMenSeki, 0);
  EXPECT_DOUBLE_EQ(m.FNagasa, 50);
  EXPECT_DOUBLE_EQ(m.Fxd, 30);
  EXPECT_DOUBLE_EQ(m.Fyd, 40);
  // L is the length before the vertex's own side, total_L the length after it.
  EXPECT_EQ(m.FMyMenData[1].L, 0);
  EXPECT_DOUBLE_EQ(m.FMyMenData[1].total_L, 0.5);
  m.Add(4, 2, 10);
  EXPECT_DOUBLE_EQ(m.FMyMenData[2].L, 0.5);
  EXPECT_DOUBLE_EQ(m.FMyMenData[2].total_L, 0.9);
  EXPECT_DOUBLE_EQ(m.FBuMenSeki, (40 * 60 - 40 * 20) * 0.5);
  m.Back();
  m.Back();
  m.Back();
  EXPECT_EQ(m.Fichi, 0);
  EXPECT_EQ(m.FMenSeki, 0);
  EXPECT_EQ(m.FNagasa, 0);
  EXPECT_EQ(m.Fxc, 0);
}

// A bow tie: the triangle (0,0) (2,0) (0,2) has an area, the fourth point makes the net area 0.
// The totals then are those of the whole outline and the centroid sits at the first vertex, not
// at the triangle's.
TEST(AreaMeasure, AnOutlineOfNoNetAreaKeepsNoValuesOfAShorterOne) {
  TSokuteiMenobj m;
  for (const Pt& p : {Pt{0, 0}, Pt{2, 0}, Pt{0, 2}}) m.Add(p.x, p.y, 1);
  ASSERT_NE(m.FMenSeki, 0);
  ASSERT_NE(m.Fxc, 0);
  m.Add(2, 2, 1);
  EXPECT_EQ(m.FMenSeki, 0);
  // The moment sums run over every edge of (0,0)-(2,0)-(0,2)-(2,2)-(0,0), the closing one included.
  double gx = 0, gy = 0;
  const Pt w[] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    const Pt p = w[k], q = w[k + 1];
    gy += -(q.y - p.y) * (p.x * p.x + p.x * q.x + q.x * q.x) / 6;
    gx += (q.x - p.x) * (p.y * p.y + p.y * q.y + q.y * q.y) / 6;
  }
  EXPECT_NEAR(m.FTgy, gy, 1e-12);
  EXPECT_NEAR(m.FTgx, gx, 1e-12);
  EXPECT_EQ(m.Fxc, 0);
  EXPECT_EQ(m.Fyc, 0);
  EXPECT_EQ(m.Fxc2, 0);
}

// The quarter of the unit circle from (1, 0) over (0.707, 0.707) to (0, 1), closed through the
// centre: area pi/4 counter-clockwise, centroid 4/(3 pi) on both axes.
TEST(AreaMeasure, ArcSideAndItsStepBack) {
  TSokuteiMenobj m;
  m.Add(0, 0, 1);
  m.Add(1, 0, 1);
  const double areaBefore = m.FMenSeki, lengthBefore = m.FNagasa;
  m.EnAdd(std::sqrt(0.5), std::sqrt(0.5), CircleElement(0, 0, 1));
  EXPECT_TRUE(m.Entocyu);
  m.Add(0, 1, 1);
  EXPECT_FALSE(m.Entocyu);
  ASSERT_EQ(m.Fichi, 2 + 201);
  EXPECT_NEAR(m.FMyMenData[2].x, 1, 1e-12);  // the end nearer the previous vertex first
  EXPECT_NEAR(m.FMyMenData[2].y, 0, 1e-12);
  EXPECT_NEAR(m.FMyMenData[202].x, 0, 1e-12);
  EXPECT_NEAR(m.FMyMenData[202].y, 1, 1e-12);
  EXPECT_TRUE(m.FMyMenData[100].Entunagi);
  EXPECT_EQ(m.FMyMenData[100].L, 0);
  EXPECT_NEAR(m.ENDdata.kaisikaku, 0, 1e-9);
  EXPECT_NEAR(m.ENDdata.syurokaku, 90, 1e-9);
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(m.FMenSeki, -pi / 4, 1e-4);
  EXPECT_NEAR(m.Fxc2, 4 / (3 * pi), 1e-4);
  EXPECT_NEAR(m.Fyc2, 4 / (3 * pi), 1e-4);
  EXPECT_NEAR(m.FNagasa, 1 + pi / 2, 1e-4);
  m.Back();
  EXPECT_EQ(m.Fichi, 2);
  EXPECT_EQ(m.FMenSeki, areaBefore);
  EXPECT_EQ(m.FNagasa, lengthBefore);
}

// The far end picked before the near end in the arc's own direction: the side still starts at
// the previous vertex and runs the other way round.
TEST(AreaMeasure, ArcSideRunsFromTheNearerEnd) {
  TSokuteiMenobj m;
  m.Add(0, 1, 1);
  m.EnAdd(std::sqrt(0.5), std::sqrt(0.5), CircleElement(0, 0, 1));
  m.Add(1, 0, 1);
  ASSERT_EQ(m.Fichi, 202);
  EXPECT_NEAR(m.FMyMenData[1].x, 0, 1e-12);
  EXPECT_NEAR(m.FMyMenData[1].y, 1, 1e-12);
  EXPECT_NEAR(m.FMyMenData[201].x, 1, 1e-12);
}

TEST(AreaMeasure, WholeCircleSideStartsAndEndsAtTheVertex) {
  TSokuteiMenobj m;
  m.Add(2, 0, 1);
  m.EnAdd(0, 2, CircleElement(0, 0, 2));
  m.Add(2, 0, 1);
  ASSERT_EQ(m.Fichi, 202);
  EXPECT_NEAR(m.FMyMenData[1].x, 2, 1e-12);
  EXPECT_NEAR(m.FMyMenData[201].x, 2, 1e-12);
  EXPECT_NEAR(m.FMyMenData[201].y, 0, 1e-9);
  EXPECT_NEAR(std::fabs(m.FMenSeki), 4 * 3.14159265358979323846, 0.01);
  EXPECT_NEAR(m.Fxc2, 0, 1e-9);
}

// Two arc sides one after the other: one step back takes only the last of them (it used to walk
// back over both).
TEST(AreaMeasure, StepBackAfterTwoAdjacentArcSidesRemovesOne) {
  TSokuteiMenobj m;
  m.Add(1, 0, 1);
  m.EnAdd(std::sqrt(0.5), std::sqrt(0.5), CircleElement(0, 0, 1));
  m.Add(0, 1, 1);
  const double areaOne = m.FMenSeki, lengthOne = m.FNagasa;
  m.EnAdd(-std::sqrt(0.5), std::sqrt(0.5), CircleElement(0, 0, 1));
  m.Add(-1, 0, 1);
  ASSERT_EQ(m.Fichi, 1 + 201 + 201);
  m.Back();
  EXPECT_EQ(m.Fichi, 1 + 201);
  EXPECT_EQ(m.FMenSeki, areaOne);
  EXPECT_EQ(m.FNagasa, lengthOne);
  m.Back();
  EXPECT_EQ(m.Fichi, 1);
}

// An arc declared before any vertex has no near end: it is ignored and the next pick is the
// first vertex (it used to read the vertex before the first).
TEST(AreaMeasure, ArcBeforeAnyVertexAndNonArcElementsAreIgnored) {
  TSokuteiMenobj m;
  m.EnAdd(0, 1, CircleElement(0, 0, 1));
  EXPECT_FALSE(m.Entocyu);
  m.Add(1, 0, 1);
  EXPECT_EQ(m.Fichi, 1);
  Rdata line;
  line.ztyp = DrSen;
  line.x2 = 5;
  m.EnAdd(0, 1, line);
  EXPECT_FALSE(m.Entocyu);
  m.Add(1, 1, 1);
  EXPECT_EQ(m.Fichi, 2);
  EXPECT_DOUBLE_EQ(m.FNagasa, 1);
}

}  // namespace
}  // namespace kelvo
