// The offset circle and the stretch of a line or arc: worked cases and refused results.
#include "calc_objects/curves/offset_circle.h"
#include "calc_objects/stretch.h"

#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// The fields hold nonzero values, so one that the assignment left out would show up in the
// comparison with the source.
TEST(CalcRecords, AssignmentCopiesEveryField) {
  const RSendata s{1, 2, 3, 4, 5, 6, 7, 8, 2};
  RSendata t;
  t = s;
  EXPECT_EQ(t, s);
  EXPECT_EQ(t.flg, 2);
  const Renkodata e{1, 2, 3, 0.5, 30, 30, 15, 1, 2, 3, 4};
  Renkodata f;
  f = e;
  EXPECT_EQ(f, e);
  EXPECT_EQ(f.lay, 4);
}

// The side is judged by plain distance from the centre against r, whatever the flattening: with
// henpei 0.5 the point (0, 7) lies beyond the half height of 5, yet 7 < 10 makes it inside, and
// the radius becomes 10 - 1 = 9.
TEST(OffsetCircle, SideOfThePointDecidesShrinkOrGrow) {
  const struct {
    double r, henpei, width, mx, my;
    double want;  // 0: refused
  } cases[] = {
      {10, 1, 2, 3, 0, 8},       // inside
      {10, 1, 2, 12, 0, 12},     // outside
      {10, 1, 2, 10, 0, 12},     // on the circle counts as outside
      {10, 1, 2, 0, 0, 12},      // the centre itself counts as outside
      {10, 0.5, 1, 0, 7, 9},     // outside the ellipse but inside its circle of radius r
      {10, 1, -2, 12, 0, 8},     // a negative width moves to the other side
      {5, 1, 8, 1, 0, 0},        // radius -3: refused
      {10, 1, 10, 1, 0, 0},      // radius 0: refused
      {5, 1, -6, 20, 0, 0},      // radius -1 from a negative width: refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " width " << c.width << " at " << c.mx);
    TFukuenobj o(0, 0, c.r, c.henpei, 0, 0, 0);
    o.EnKeisan(c.mx, c.my, c.width);
    // Zero can stand for refusal in the table because a radius of 0 is itself refused.
    if (c.want == 0) {
      EXPECT_FALSE(o.kekaOK());
      // A refused offset leaves an empty record, not the reference circle.
      EXPECT_EQ(o.kekaendata(), Renkodata{});
    } else {
      EXPECT_TRUE(o.kekaOK());
      EXPECT_DOUBLE_EQ(o.kekaendata().r, c.want);
      EXPECT_EQ(o.kekaendata().henpei, c.henpei);
    }
  }
}

TEST(OffsetCircle, KeepsAnglesAndStartsAgainFromTheReference) {
  TFukuenobj o(1, 2, 10, 1, 30, 120, 15);
  o.EnKeisan(100, 0, 2);
  EXPECT_DOUBLE_EQ(o.kekaendata().r, 12);
  // Had the second call built on the first result, the radius would be 12 + 3 = 15; 13 shows that
  // it starts from the reference radius of 10.
  o.EnKeisan(100, 0, 3);
  const Renkodata& k = o.kekaendata();
  EXPECT_DOUBLE_EQ(k.r, 13);
  EXPECT_EQ(k.x, 1);
  EXPECT_EQ(k.y, 2);
  EXPECT_EQ(k.kaisikaku, 30);
  EXPECT_EQ(k.syurokaku, 120);
  EXPECT_EQ(k.katamuki, 15);
  EXPECT_EQ(o.Kizyunendata().r, 10);
  // A refused result does not stick: the next width works again.
  o.EnKeisan(2, 2, 50);
  EXPECT_FALSE(o.kekaOK());
  // The point (2, 2) is 1 from the centre (1, 2), so inside: width 50 gives 10 - 50 = -40, and
  // width 5 gives 10 - 5 = 5.
  o.EnKeisan(2, 2, 5);
  EXPECT_TRUE(o.kekaOK());
  EXPECT_DOUBLE_EQ(o.kekaendata().r, 5);
}

struct LineStretchCase {
  double px, py, tx, ty;
  RSendata want;  // all zero: refused
};

// The target counts by its foot on the line, so (5, 3) acts as x = 5. Picked at 2, the part 0 to 5
// stays; picked at 8, the part 5 to 10 stays. When pick and target coincide at 2, the first end is
// kept and the second moves.
TEST(Stretch, LineKeepsThePickedSide) {
  const LineStretchCase cases[] = {
      {2, 1, 5, 3, {0, 0, 5, 0}},    {2, 1, -3, 0, {-3, 0, 10, 0}}, {2, 1, 1, 0, {1, 0, 10, 0}},
      {2, 1, 12, 0, {0, 0, 12, 0}},  {8, 1, 5, 0, {5, 0, 10, 0}},   {8, 1, 9, 0, {0, 0, 9, 0}},
      {2, 0, 2, 0, {0, 0, 2, 0}},    {-0.5, 0, 5, 0, {5, 0, 10, 0}},  {-0.5, 0, -3, 0, {-3, 0, 10, 0}},
      {0, 0, -3, 0, {-3, 0, 10, 0}},  // a pick on or beside the first end extends that end
      {0, 0, 0, 0, {}},  // would shrink to a point: refused
  };
  for (const LineStretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pick " << c.px << "," << c.py << " to " << c.tx << ","
                                    << c.ty);
    TSinsyukuobj o(c.px, c.py, c.tx, c.ty, 0.1);
    o.Seninput(0, 0, 10, 0, 2, 3, 4, 5);
    EXPECT_EQ(o.Sentyp(), 0);
    const RSendata& k = o.Kekasendata();
    const bool refused = c.want == RSendata{};
    EXPECT_EQ(o.kekaOK(), !refused);
    // Unlike the offset circle, a refused stretch hands back the line as it was given, attributes
    // included.
    const RSendata want = refused ? RSendata{0, 0, 10, 0} : c.want;
    EXPECT_NEAR(k.x1, want.x1, 1e-12);
    EXPECT_NEAR(k.y1, want.y1, 1e-12);
    EXPECT_NEAR(k.x2, want.x2, 1e-12);
    EXPECT_NEAR(k.y2, want.y2, 1e-12);
    EXPECT_EQ(k.typ, 2);
    EXPECT_EQ(k.lay, 5);
  }
}

// A line with both ends at (3, 1) has no direction, so the upright x = 3 is used: the target (5,
// 7) has its foot at (3, 7), which becomes the second end.
TEST(Stretch, LineWithoutLengthCountsAsUpright) {
  TSinsyukuobj o(5, 2, 5, 7, 0.1);
  o.Seninput(3, 1, 3, 1, 1, 1, 0, 0);
  EXPECT_TRUE(o.kekaOK());
  EXPECT_EQ(o.Kekasendata(), (RSendata{3, 1, 3, 7, 1, 1, 0, 0, 0}));
}

// This length is about 2.2e-7, not zero, so the upright rule above does not apply and the input
// comes back unchanged.
TEST(Stretch, LineTooShortForAFootGivesNoResult) {
  TSinsyukuobj o(5, 2, 5, 7, 0.1);
  o.Seninput(0, 0, 1e-7, 2e-7, 1, 1, 0, 0);
  EXPECT_FALSE(o.kekaOK());
  EXPECT_EQ(o.Kekasendata(), (RSendata{0, 0, 1e-7, 2e-7, 1, 1, 0, 0, 0}));
}

struct ArcStretchCase {
  double start, end, pick, target;
  double wantStart, wantEnd;  // equal: unchanged whole figure or refused (see `refused`)
  bool refused;
};

// Angles are in degrees and an arc may run through 0, as 300 to 40 does: target 320 moves its
// start, target 10 its end. When pick and target coincide at 45 the start moves, whereas the line
// test moves the second end in such a tie. Whole figures, given as 0 to 0 or 0 to 360, are
// accepted unchanged.
TEST(Stretch, ArcMovesTheEndOnTheTargetsSide) {
  const ArcStretchCase cases[] = {
      {0, 90, 45, 120, 0, 120, false},       {0, 90, 45, 30, 30, 90, false},
      {0, 90, 45, 330, 330, 90, false},      {300, 40, 350, 320, 320, 40, false},
      {300, 40, 350, 10, 300, 10, false},    {0, 90, 45, 45, 45, 90, false},
      {0, 90, 10, 200, 0, 200, false},       {0, 90, 200, 10, 10, 90, false},
      {0, 0, 45, 120, 0, 0, false},          {0, 360, 45, 120, 0, 360, false},
      {359.995, 0.001, 10, 100, 359.995, 100, false},
      {0, 300, 10, 300, 0, 300, true},  // would close into a whole circle: refused
  };
  for (const ArcStretchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " pick " << c.pick << " to "
                                    << c.target);
    double px, py, tx, ty;
    test::CirclePoint(0, 0, 5, c.pick, px, py);
    test::CirclePoint(0, 0, 5, c.target, tx, ty);
    TSinsyukuobj o(px, py, tx, ty, 0.1);
    o.Eninput(0, 0, 5, 1, c.start, c.end, 0, 1, 2, 3, 4);
    EXPECT_EQ(o.Sentyp(), 1);
    EXPECT_EQ(o.kekaOK(), !c.refused);
    // The angles pass through point coordinates and back, hence the tolerance. In the refused row
    // the wanted angles are simply the input's.
    EXPECT_NEAR(o.Kekaendata().kaisikaku, c.wantStart, 1e-9);
    EXPECT_NEAR(o.Kekaendata().syurokaku, c.wantEnd, 1e-9);
    EXPECT_EQ(o.Kekaendata().r, 5);
    EXPECT_EQ(o.Kekaendata().col, 2);
  }
}

// The centre gives no direction to measure, so 0 is taken; with the pick at 45 that moves the
// start and leaves the end at 90.
TEST(Stretch, ArcTargetAtTheCentreHasDirectionZero) {
  double px, py;
  test::CirclePoint(0, 0, 5, 45, px, py);
  TSinsyukuobj o(px, py, 0, 0, 0.1);
  o.Eninput(0, 0, 5, 1, 0, 90, 0, 1, 1, 0, 0);
  // The start moves to 0, where it already was.
  EXPECT_TRUE(o.kekaOK());
  EXPECT_EQ(o.Kekaendata().kaisikaku, 0);
  EXPECT_EQ(o.Kekaendata().syurokaku, 90);
}

TEST(Stretch, TiltedArcAndEllipse) {
  double px, py, tx, ty;
  test::CirclePoint(0, 0, 5, 60, px, py);
  test::CirclePoint(0, 0, 5, 120, tx, ty);
  TSinsyukuobj tilted(px, py, tx, ty, 0.1);
  tilted.Eninput(0, 0, 5, 1, 0, 60, 30, 1, 1, 0, 0);
  // Stored angles are measured from the tilted axis: the target's direction of 120 less the tilt
  // of 30 gives 90.
  EXPECT_NEAR(tilted.Kekaendata().syurokaku, 90, 1e-9);

  for (const double tilt : {0.0, 30.0}) {
    // Pick and target turn with the tilt, so both passes must store the same angles. The points
    // lie at distance 1, off the ellipse, as only their direction matters.
    test::CirclePoint(0, 0, 1, 45 + tilt, px, py);
    test::CirclePoint(0, 0, 1, 135 + tilt, tx, ty);
    TSinsyukuobj e(px, py, tx, ty, 0.1);
    e.Eninput(0, 0, 2, 0.5, 0, 90, tilt, 1, 1, 0, 0);
    EXPECT_TRUE(e.kekaOK());
    // Ellipse angles are stored as on the circle before flattening: direction 135 has its height
    // divided by 0.5, and atan2(2, -1) is 116.565 degrees. The tolerance matches the three
    // decimals written here.
    EXPECT_NEAR(e.Kekaendata().syurokaku, 116.565, 5e-4) << tilt;
    EXPECT_EQ(e.Kekaendata().kaisikaku, 0);
  }
}

}  // namespace
}  // namespace kelvo
