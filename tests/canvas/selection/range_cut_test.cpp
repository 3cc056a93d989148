// The range cut into the copy buffer: lines cut at the border, texts, circles, arcs and points by
// their inside tests, the filters, appending, the turned range, and a drawing left untouched.
#include "canvas/selection/range_cut.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

struct CutFixture : SelectionFixture {
  // The buffer's records of one kind.
  std::vector<Rdata> Buffer(ZuDrawType kind) {
    std::vector<Rdata> out;
    for (const Rdata& d : store().FCopydata)
      if (d.ztyp == kind) out.push_back(d);
    return out;
  }
};

TEST(RangeCut, TakesWhatLiesInsideByKind) {
  CutFixture f;
  f.Add(SelLine(-5, 5, 5, 5));
  f.Add(SelLine(2, 2, 8, 8));
  f.Add(SelPoint(5, 5));
  f.AddText(QStringLiteral("内"), 2, 2, 5);
  f.AddText(QStringLiteral("外"), 8, 2, 5);   // its end lies outside
  f.Add(SelArc(5, 5, 2));                      // square inside
  f.Add(SelArc(5, 5, 6));                      // square outside
  f.Add(SelArc(-10, 5, 20.2, 330, 30));        // ends outside
  f.Add(SelArc(-10, 5, 20.2, 350, 10));        // ends inside, middle outside
  f.Add(SelArc(-10, 5, 20.2, 10, 10));         // a whole circle from 10 degrees: square outside
  f.Ready();
  const size_t elements = f.store().Fdata.size();
  f.store().Dcls();
  RangeCut(*f.box, 0, 0, 10, 10, 0);
  const std::vector<Rdata> lines = f.Buffer(DrSen);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[0].x2, 5);
  EXPECT_EQ(lines[0].flg, 1);
  EXPECT_EQ(lines[1].x1, 2);
  EXPECT_EQ(f.Buffer(DrTen).size(), 1u);
  const std::vector<Rdata> texts = f.Buffer(DrMozi);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(f.store().FDDStrList.size(), 1);
  EXPECT_EQ(f.store().FDDStrList[texts[0].s], QStringLiteral("内"));
  const std::vector<Rdata> arcs = f.Buffer(Dren);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].r, 2);
  EXPECT_EQ(arcs[1].kaisikaku, 350);
  EXPECT_EQ(f.store().Fdata.size(), elements);  // the drawing is not changed
  EXPECT_TRUE(f.store().FDdata.empty());        // nor the journal
}

// A line from a point on the range's border out across another side is cut to its part inside,
// not to a point where it starts (which left nothing of it in the buffer).
TEST(RangeCut, ALineFromTheBorderKeepsItsPartInside) {
  CutFixture f;
  f.Add(SelLine(5, 0, 15, 5));   // from the bottom side out through the right one
  f.Add(SelLine(10, 5, 5, 15));  // from the right side out through the top one
  f.Ready();
  f.store().Dcls();
  RangeCut(*f.box, 0, 0, 10, 10, 0);
  const std::vector<Rdata> lines = f.Buffer(DrSen);
  ASSERT_EQ(lines.size(), 2u);
  const double want[2][4] = {{5, 0, 10, 2.5}, {10, 5, 7.5, 10}};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(lines[i].x1, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(lines[i].y1, want[i][1]) << i;
    EXPECT_DOUBLE_EQ(lines[i].x2, want[i][2]) << i;
    EXPECT_DOUBLE_EQ(lines[i].y2, want[i][3]) << i;
  }
}

TEST(RangeCut, FiltersAppendingTurnedRangeAndNoArea) {
  {
    CutFixture f;
    f.Add(SelLine(2, 2, 8, 8, 3));  // colour 3 excluded below
    f.Add(SelArc(5, 5, 2));
    Rdata arc = SelArc(5, 5, 1);
    arc.col = 3;  // circles are taken whatever their colour
    f.Add(arc);
    f.Ready();
    f.box->SunPo.SyoukyoTyp.reset(SakLcol1 + 2);
    RangeCut(*f.box, 0, 0, 10, 10, 0);
    EXPECT_TRUE(f.Buffer(DrSen).empty());
    EXPECT_EQ(f.Buffer(Dren).size(), 2u);
    RangeCut(*f.box, 0, 0, 10, 10, 0);  // appends
    EXPECT_EQ(f.store().FCopydata.size(), 4u);
  }
  {
    CutFixture f;
    f.Add(SelLine(-20, 20, 60, 20));
    f.Ready();
    RangeCut(*f.box, 0, 0, 40, 40, 30);
    const std::vector<Rdata> lines = f.Buffer(DrSen);
    ASSERT_EQ(lines.size(), 1u);
    // The sides along 30 degrees through P2 and P1 meet y = 20 here.
    const double t = std::tan(30 * M_PI / 180);
    EXPECT_NEAR(std::min(lines[0].x1, lines[0].x2), 40 - 20 / t, 1e-9);
    EXPECT_NEAR(std::max(lines[0].x1, lines[0].x2), 20 / t, 1e-9);
    RangeCut(*f.box, 0, 0, 40, 0, 30);  // no height: nothing
    EXPECT_EQ(f.store().FCopydata.size(), 1u);
  }
}

TEST(SegmentEndsInRange, AxisParallelAndTurned) {
  const RRangeQuad flat = RotatedRangeSides(0, 0, 10, 10, 0), turned = RotatedRangeSides(0, 0, 40, 40, 30);
  EXPECT_TRUE(SegmentEndsInRange(flat, 1, 1, 9, 9));
  EXPECT_FALSE(SegmentEndsInRange(flat, 1, 1, 11, 9));
  EXPECT_TRUE(SegmentEndsInRange(turned, 16, 16, 20, 20));
  EXPECT_FALSE(SegmentEndsInRange(turned, 16, 16, 38, 2));
}

}  // namespace
}  // namespace kelvo
