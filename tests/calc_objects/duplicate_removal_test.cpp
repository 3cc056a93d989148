// Repeated lines, points, arcs and texts: which later copies are marked, how a line grows when it
// absorbs one inside it, the strict tolerances, and the ascending list of texts to delete.
#include "calc_objects/duplicate_removal.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1, uint8_t glp = 0,
           uint8_t lay = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = col, d.typ = typ, d.glp = glp, d.lay = lay;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct LineCase {
  const char* name;
  Rdata a, b;
  bool marked;                        // the later copy is removed
  double x1, y1, x2, y2;              // the earlier copy's ends afterwards
};

TEST(DuplicateRemoval, LinesAreAbsorbedOnlyWhenOneLiesInsideTheOther) {
  const std::vector<LineCase> cases = {
      {"identical", Line(0, 0, 10, 0), Line(0, 0, 10, 0), true, 0, 0, 10, 0},
      {"other line type", Line(0, 0, 10, 0), Line(0, 0, 10, 0, 1, 2), false, 0, 0, 10, 0},
      {"other pen", Line(0, 0, 10, 0), Line(0, 0, 10, 0, 3), false, 0, 0, 10, 0},
      {"other group and layer", Line(0, 0, 10, 0), Line(0, 0, 10, 0, 1, 1, 4, 5), true, 0, 0, 10, 0},
      {"later inside", Line(0, 0, 10, 0), Line(2, 0, 5, 0), true, 0, 0, 10, 0},
      {"earlier inside grows", Line(2, 0, 5, 0), Line(0, 0, 10, 0), true, 0, 0, 10, 0},
      {"reversed inside grows", Line(5, 0, 2, 0), Line(10, 0, 0, 0), true, 10, 0, 0, 0},
      {"a tie takes the earliest pair", Line(0, 0, 3, 0), Line(10, 0, 0, 0), true, 0, 0, 10, 0},
      {"overlapping", Line(0, 0, 10, 0), Line(5, 0, 15, 0), false, 0, 0, 10, 0},
      {"end to end", Line(0, 0, 10, 0), Line(10, 0, 20, 0), false, 0, 0, 10, 0},
      {"parallel 0.01 apart", Line(0, 0, 10, 0), Line(0, 0.01, 10, 0.01), false, 0, 0, 10, 0},
      {"diagonal inside", Line(0, 0, 10, 10), Line(7, 7, 3, 3), true, 0, 0, 10, 10},
      {"vertical grows", Line(0, 3, 0, 4), Line(0, 1, 0, 9), true, 0, 1, 0, 9},
      {"within the corner tolerance", Line(0, 0, 10, 0), Line(0, 0, 10.0009, 0), true, 0, 0, 10.0009, 0},
  };
  for (const LineCase& c : cases) {
    TSenSeiriobj o;
    o.Add(c.a);
    o.Add(c.b);
    o.Keisan();
    EXPECT_EQ(o.FSdata[1].ztyp == Drno, c.marked) << c.name;
    EXPECT_EQ(o.FDelkazu, c.marked ? 1 : 0) << c.name;
    EXPECT_EQ(o.FSdata[0].ztyp, DrSen) << c.name;
    EXPECT_DOUBLE_EQ(o.FSdata[0].x1, c.x1) << c.name;
    EXPECT_DOUBLE_EQ(o.FSdata[0].y1, c.y1) << c.name;
    EXPECT_DOUBLE_EQ(o.FSdata[0].x2, c.x2) << c.name;
    EXPECT_DOUBLE_EQ(o.FSdata[0].y2, c.y2) << c.name;
  }
}

TEST(DuplicateRemoval, AGrownLineGoesOnAbsorbingAndMarkedCopiesTakeNoPart) {
  TSenSeiriobj o;
  o.Add(Line(3, 0, 4, 0));
  o.Add(Line(0, 0, 10, 0));   // absorbed: the first grows to 0..10
  o.Add(Line(1, 0, 9, 0));    // inside the grown first line
  o.Add(Line(0, 0, 10, 0));   // the same as the grown line
  Rdata point;
  point.ztyp = DrTen;
  o.Add(point);               // other kinds are left alone
  o.Keisan();
  EXPECT_EQ(o.FDelkazu, 3);
  EXPECT_DOUBLE_EQ(o.FSdata[0].x1, 0);
  EXPECT_DOUBLE_EQ(o.FSdata[0].x2, 10);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(o.FSdata[i].ztyp, Drno) << i;
  EXPECT_EQ(o.FSdata[4].ztyp, DrTen);
}

TEST(DuplicateRemoval, PointsWithinAThousandthInXAndYAreRepeats) {
  struct Case {
    double dx, dy;
    uint8_t col;
    bool marked;
  };
  const std::vector<Case> cases = {
      {0.0009, 0.0009, 1, true}, {0.0011, 0, 1, false}, {0, 0.0011, 1, false}, {0, 0, 2, false}};
  for (const Case& c : cases) {
    TSenSeiriobj o;
    Rdata p;
    p.ztyp = DrTen;
    p.col = 1, p.typ = 1;
    p.tx1 = 5, p.ty1 = 6;
    o.Add(p);
    p.tx1 += c.dx, p.ty1 += c.dy, p.col = c.col, p.typ = 4;  // the line type is not compared
    o.Add(p);
    o.TenKeisan();
    EXPECT_EQ(o.FSdata[1].ztyp == Drno, c.marked) << c.dx << " " << c.dy << " " << int(c.col);
    EXPECT_EQ(o.FDelkazu, c.marked ? 1 : 0);
  }
}

TEST(DuplicateRemoval, ArcsCompareEveryValueAsStored) {
  Rdata a;
  a.ztyp = Dren;
  a.col = 1, a.typ = 1;
  a.ex1 = 1, a.ey1 = 2, a.r = 3, a.henpei = 1, a.katamuki = 0, a.kaisikaku = 0, a.syurokaku = 0;
  struct Case {
    const char* name;
    void (*change)(Rdata&);
    bool marked;
  };
  const std::vector<Case> cases = {
      {"same", [](Rdata&) {}, true},
      {"radius 0.0009 more", [](Rdata& d) { d.r += 0.0009; }, true},
      {"radius 0.0011 more", [](Rdata& d) { d.r += 0.0011; }, false},
      {"full circle 0..0 and 360..360", [](Rdata& d) { d.kaisikaku = d.syurokaku = 360; }, false},
      {"other tilt", [](Rdata& d) { d.katamuki = 10; }, false},
      {"other flattening", [](Rdata& d) { d.henpei = 0.5; }, false},
      {"other line type", [](Rdata& d) { d.typ = 2; }, false},
      {"flag 50", [](Rdata& d) { d.eflg3 = 50; }, false},
  };
  for (const Case& c : cases) {
    TSenSeiriobj o;
    o.Add(a);
    Rdata b = a;
    c.change(b);
    o.Add(b);
    o.EnKeisan();
    EXPECT_EQ(o.FSdata[1].ztyp == Drno, c.marked) << c.name;
  }
  // The flag protects only the later copy: an earlier arc with flag 50 still absorbs its repeat.
  TSenSeiriobj o;
  Rdata flagged = a;
  flagged.eflg3 = 50;
  o.Add(flagged);
  o.Add(a);
  o.EnKeisan();
  EXPECT_EQ(o.FSdata[1].ztyp, Drno);
}

Rdata Text(double x, double y, int32_t s, int32_t index, uint8_t style) {
  Rdata d;
  d.ztyp = DrMozi;
  d.mx1 = x, d.my1 = y, d.mx2 = x + 10, d.my2 = y;
  d.s = s, d.Bs = index, d.no = style;
  return d;
}

TEST(DuplicateRemoval, TextsAtOnePlaceWithOneStringListTheirIndicesAscending) {
  const QStringList strings = {"ABC", "abc", "ABC", "ABC", "ABC"};
  TSenSeiriobj o;
  o.Add(Text(0, 0, 0, 40, 1));
  o.Add(Text(0, 0, 1, 12, 1));        // differs in letter case: stays
  o.Add(Text(0, 0, 2, 30, 7));        // another style: removed
  o.Add(Text(0.0009, 0, 3, 5, 1));    // within the tolerance: removed
  o.Add(Text(0, 0.0011, 4, 20, 1));   // outside it: stays
  o.Add(Text(0, 0, 9, 3, 1));         // a string index outside the list never matches
  o.MoziKeisan(strings);
  EXPECT_EQ(o.Mdeldata, (std::vector<int32_t>{5, 30}));
  EXPECT_EQ(o.FDelkazu, 2);
  EXPECT_EQ(o.FSdata[1].ztyp, DrMozi);
  EXPECT_EQ(o.FSdata[4].ztyp, DrMozi);
  EXPECT_EQ(o.FSdata[5].ztyp, DrMozi);
}

TEST(DuplicateRemoval, NothingOfTheKindLeavesEverythingAlone) {
  TSenSeiriobj o;
  o.Keisan();
  o.MoziKeisan({});
  o.Add(Line(0, 0, 1, 0));
  o.Add(Line(0, 0, 1, 0));
  o.TenKeisan();
  o.EnKeisan();
  o.MoziKeisan({});
  EXPECT_EQ(o.FDelkazu, 0);
  EXPECT_TRUE(o.Mdeldata.empty());
  EXPECT_EQ(o.FSdata[1].ztyp, DrSen);
}

}  // namespace
}  // namespace kelvo
