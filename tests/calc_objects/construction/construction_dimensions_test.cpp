// The construction engine's dimension kinds: chained arc-length and angle dimensions (kinds 0-3)
// and diameter and radius dimensions (kinds 4-5), driven as the canvas drives them.
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/dimensions/dimension_value_text.h"
#include "calc_objects/construction_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::ConstructionRun;
using test::PointElement;

// The expected angle texts end in this one character, U+FF9F, not in U+00B0, so a comparison with
// the usual degree sign would fail.
const QString kDeg = QString(QChar(0xFF9F));

// Takes degrees, counterclockwise from the x axis. At(90, 20) gives (0, 20) but for rounding,
// since the cosine of M_PI / 2 is not exactly zero.
Tpointdbl At(double angle, double r, double cx = 0, double cy = 0) {
  return {cx + r * std::cos(angle * M_PI / 180), cy + r * std::sin(angle * M_PI / 180)};
}

// Kinds 0-3 on centre (0, 0): the circle of radius 10 (or the origin point), guide radii 12 and
// 15, and the measurement points in the given directions.
void Chain(ConstructionRun& r, std::initializer_list<double> directions) {
  const uint8_t kind = r.values.command.ConstructionKind();
  if (kind < 2) r.First(10, 0, EllipseElement(0, 0, 10));
  else r.First(0, 0, PointElement(0, 0));
  // The two guide picks must come before the measurement points. Their distances from the centre,
  // 12 and 15, become the radii between which the extension lines run.
  r.Pick(0, 12);
  r.Pick(0, 15);
  for (double a : directions) {
    // The points lie at distance 20, beyond both guides, so a result on radius 15 shows that a
    // pick gives its direction and not its place.
    const Tpointdbl p = At(a, 20);
    r.Pick(p.x, p.y);
  }
}

// Moves the cursor twice to direction a: the first move makes room, the second fills.
void Follow(ConstructionRun& r, double a, double radius = 30) {
  // The second move is one percent further out, 30 and then 30.3, which keeps the direction. The
  // direction may equal that of the last pick, but the cursor must not lie on the pick itself,
  // because such a move computes nothing.
  const Tpointdbl p = At(a, radius);
  r.Move(p.x, p.y);
  r.Move(p.x * 1.01, p.y * 1.01);
}

// The tolerance takes up the rounding of the sine and cosine.
void ExpectPoint(double x, double y, const Tpointdbl& want) {
  EXPECT_NEAR(x, want.x, 1e-9);
  EXPECT_NEAR(y, want.y, 1e-9);
}

// The text start of a value centred on `anchor`, the gap above, reading at `angle`.
Tpointdbl ValueStart(const Tpointdbl& anchor, double angle, double w, double gap) {
  // Goes back half the width along the reading direction and then the gap along its left normal
  // (-s, c). With anchor (0, 0), angle 0, width 2 and gap 0.5 the start is (-1, 0.5).
  const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
  return {anchor.x - (w / 2 * c + gap * s), anchor.y - (w / 2 * s - gap * c)};
}

// With one pick, a move shows one circle about the picked circle's centre, through the cursor.
// After the second pick that circle stays at 12 and a second one follows.
TEST(ArcLengthDimension, GuideCirclesFollowTheFirstTwoPlacements) {
  ConstructionRun r(0);
  r.First(10, 0, EllipseElement(0, 0, 10));
  r.Move(0, 11);
  ASSERT_EQ(r.engine().SenData.size(), 1u);
  EXPECT_EQ(r.engine().K_j, 0);
  const Rdata& g0 = r.engine().SenData[0];
  EXPECT_EQ(g0.ztyp, Dren);
  // Type 9 and col 0 set the guides apart from the dimension arc, which has type 0 and col 1.
  // Equal start and end angles here belong to a whole circle.
  EXPECT_EQ(g0.typ, 9);
  EXPECT_EQ(g0.col, 0);
  EXPECT_EQ(g0.henpei, 1);
  EXPECT_EQ(g0.kaisikaku, 0);
  EXPECT_EQ(g0.syurokaku, 0);
  EXPECT_NEAR(g0.r, 11, 1e-12);
  r.Pick(0, 12);
  r.Move(16, 0);
  ASSERT_EQ(r.engine().SenData.size(), 2u);
  EXPECT_NEAR(r.engine().SenData[0].r, 12, 1e-12);
  EXPECT_NEAR(r.engine().SenData[1].r, 16, 1e-12);
  EXPECT_EQ(r.engine().SenData[1].typ, 9);
  // The cursor's distance from the centre gives the radius, so (0, -15) gives 15 whatever the
  // direction, and the second circle is changed in place.
  r.Move(0, -15);
  EXPECT_NEAR(r.engine().SenData[1].r, 15, 1e-12);
}

// Radius 10 about the origin, guides 12 and 15, points at 0 then 90 degrees.
TEST(ArcLengthDimension, QuarterCircleExample) {
  ConstructionRun r(0);
  Chain(r, {0});
  const auto& sen = r.engine().SenData;
  // Two guide circles, then the extension line and the dot of the first measurement point. This
  // point has no arc or text yet, because a value needs two points.
  ASSERT_EQ(sen.size(), 4u);
  EXPECT_EQ(sen[2].ztyp, DrSen);
  EXPECT_EQ(sen[2].col, 1);
  ExpectPoint(sen[2].x1, sen[2].y1, {12, 0});
  ExpectPoint(sen[2].x2, sen[2].y2, {15, 0});
  EXPECT_EQ(sen[3].ztyp, DrTen);
  ExpectPoint(sen[3].tx1, sen[3].ty1, {15, 0});
  // The first move after the click only makes room for the group.
  r.Move(0, 30);
  ASSERT_EQ(sen.size(), 8u);
  // Room is made by appending four blank elements and a one-space string. Code that reads the
  // result between these two moves meets elements without a kind.
  for (size_t i = 4; i < 8; ++i) EXPECT_TRUE(test::SameBytes(sen[i], Rdata{})) << i;
  EXPECT_EQ(r.engine().StrData, QStringList{QStringLiteral(" ")});
  // K_j is the index of the last element, here 8 - 1.
  EXPECT_EQ(r.engine().K_j, 7);
  r.Move(0, 31);
  // The group is filled in place in the order arc, extension line, dot, text, at indices 4 to 7.
  ASSERT_EQ(sen.size(), 8u);
  const Rdata& arc = sen[4];
  EXPECT_EQ(arc.ztyp, Dren);
  EXPECT_EQ(arc.col, 1);
  EXPECT_EQ(arc.typ, 0);
  EXPECT_EQ(arc.ex1, 0);
  // The arc is drawn on the outer guide, radius 15, while the value is measured on the picked
  // circle of radius 10.
  EXPECT_EQ(arc.r, 15);
  EXPECT_EQ(arc.henpei, 1);
  EXPECT_NEAR(arc.kaisikaku, 0, 1e-12);
  EXPECT_NEAR(arc.syurokaku, 90, 1e-12);
  ExpectPoint(sen[5].x1, sen[5].y1, {0, 12});
  ExpectPoint(sen[5].x2, sen[5].y2, {0, 15});
  EXPECT_EQ(sen[6].ztyp, DrTen);
  ExpectPoint(sen[6].tx1, sen[6].ty1, {0, 15});
  // 10 x 2 pi / 4 = 15.70796..., without decimals.
  ASSERT_EQ(r.engine().StrData, QStringList{QStringLiteral("16")});
  const Rdata& text = sen[7];
  EXPECT_EQ(text.ztyp, DrMozi);
  // s is the index in StrData of the string that the text element shows.
  EXPECT_EQ(text.s, 0);
  EXPECT_EQ(text.no, 3);
  // The text reads along the tangent at the middle of the arc: 45 - 90 = -45, which wraps to 315.
  EXPECT_NEAR(text.kakudo, 315, 1e-9);
  // Two characters of "16" at 20 x 0.05 give a width of 2. With the gap of 0.5 the start lies at
  // about (10.25, 11.67), some 15.53 from the centre.
  const double w = 2 * 20 * 0.05;
  const Tpointdbl start = ValueStart(At(45, 15), 315, w, 0.5);
  ExpectPoint(text.mx1, text.my1, start);
  // Standing outside the arc: the start lies further from the centre than the arc.
  EXPECT_GT(std::hypot(text.mx1, text.my1), 15);
}

TEST(ArcLengthDimension, MeasuringClockwiseGivesTheLongArc) {
  ConstructionRun r(0);
  // These two settings together give the value two decimals; by default the same kind of value is
  // a whole number.
  r.dim().set_SyosuTen(1);
  r.dim().set_SyosuKeta(2);
  Chain(r, {90});
  Follow(r, 0);
  const Rdata& arc = r.engine().SenData[4];
  // The sweep runs counterclockwise from the earlier point to the later one, so 90 to 0 covers 270
  // degrees. The end angle stays smaller than the start and is not raised by 360.
  EXPECT_NEAR(arc.kaisikaku, 90, 1e-9);
  EXPECT_NEAR(arc.syurokaku, 0, 1e-9);
  EXPECT_EQ(r.engine().StrData.back(), QStringLiteral("47.12"));  // 10 x 2 pi x 3/4
}

TEST(ArcLengthDimension, ValueUsesThePickedCircleAndTheScale) {
  ConstructionRun r(0);
  // The scale multiplies the length on the picked circle. Measured on the guide of radius 15, the
  // same quarter would read 1178 and not 785.
  r.scale = 50;
  Chain(r, {0, 90});
  Follow(r, 180);
  // 10 x 2 pi / 4 x 50 = 785.398..., twice.
  EXPECT_EQ(r.engine().StrData, (QStringList{QStringLiteral("785"), QStringLiteral("785")}));
  // The second group starts where the first one's point lies.
  const Rdata& arc2 = r.engine().SenData[8];
  EXPECT_NEAR(arc2.kaisikaku, 90, 1e-9);
  EXPECT_NEAR(arc2.syurokaku, 180, 1e-9);
  // The second group's text refers to the second string.
  EXPECT_EQ(r.engine().SenData[11].s, 1);
}

TEST(ArcLengthDimension, ExtensionLinesReachBeyondTheDimensionArc) {
  ConstructionRun r(0);
  // The setting lengthens the outer end from 15 to 15 + 2 = 17. The inner end stays on the first
  // guide at 12.
  r.dim().set_AtaiDe(2);
  Chain(r, {0});
  Follow(r, 90);
  const auto& sen = r.engine().SenData;
  ExpectPoint(sen[2].x2, sen[2].y2, {17, 0});
  ExpectPoint(sen[5].x1, sen[5].y1, {0, 12});
  ExpectPoint(sen[5].x2, sen[5].y2, {0, 17});
  ExpectPoint(sen[6].tx1, sen[6].ty1, {0, 15});  // the dot stays on the arc
}

TEST(AngleDimension, ThirtyToSeventyFive) {
  ConstructionRun r(2);
  Chain(r, {30});
  Follow(r, 75);
  EXPECT_EQ(r.engine().StrData, QStringList{QStringLiteral("45") + kDeg});
  // This setting changes the format from whole degrees to degrees, minutes and seconds. It takes
  // effect at the next computation, so another move is needed, and that move rebuilds the same
  // group without a new pick.
  r.dim().set_KakuHyouZi(1);
  Follow(r, 75, 40);
  EXPECT_EQ(r.engine().StrData, QStringList{QStringLiteral("45") + kDeg + QStringLiteral("0'0\"")});
  const Rdata& arc = r.engine().SenData[4];
  EXPECT_NEAR(arc.kaisikaku, 30, 1e-9);
  EXPECT_NEAR(arc.syurokaku, 75, 1e-9);
}

TEST(AngleDimension, CentreIsTheFirstPickAndOnlyDirectionsCount) {
  ConstructionRun r(2);
  // A centre away from the origin makes a mix-up of offsets and absolute positions visible.
  r.First(100, 100, PointElement(100, 100));
  r.Pick(100, 110);
  r.Pick(100, 120);  // G1 radius 20
  // The two directions are given at distances 50 and 2 from the centre; the angle between them is
  // still 90.
  r.Pick(150, 100);  // direction 0, far out
  r.Move(100, 101);
  r.Move(100, 102);  // direction 90, close in
  const auto& sen = r.engine().SenData;
  EXPECT_EQ(sen[1].ex1, 100);
  EXPECT_EQ(sen[1].ey1, 100);
  // The dot is the centre plus the outer radius 20 in direction 90, not the cursor at (100, 102).
  ExpectPoint(sen[6].tx1, sen[6].ty1, {100, 120});
  EXPECT_EQ(r.engine().StrData, QStringList{QStringLiteral("90") + kDeg});
}

TEST(ChainedDimension, ConfirmWithOneMeasurementPointCommitsNothing) {
  for (uint8_t kind = 0; kind <= 3; ++kind) {
    ConstructionRun r(kind);
    Chain(r, {0});
    Follow(r, 90);
    // The arc to the cursor is not yet a picked measurement. With no finished group left, the
    // guides and the first point's extension line go as well.
    r.engine().Hozon_Kakutei();
    EXPECT_TRUE(r.engine().SenData.empty()) << int(kind);
  }
}

TEST(ChainedDimension, ArrowheadsAtBothPointsAlongTheArc) {
  ConstructionRun r(1);
  // Tanbustori 1 gives arrowheads in place of the dots.
  r.dim().set_Tanbustori(1);
  Chain(r, {0});
  // Without a dot the first point adds just its extension line, so there are 2 + 1 elements. Its
  // outer end is found in DammyData.
  ASSERT_EQ(r.engine().SenData.size(), 3u);
  ExpectPoint(r.engine().DammyData.x2, r.engine().DammyData.y2, {15, 0});
  Follow(r, 90);
  const auto& sen = r.engine().SenData;
  // An arrowhead group has seven elements: arc, extension line, four wings and text, so 3 + 7 =
  // 10.
  ASSERT_EQ(sen.size(), 10u);
  // Q lies at 0 degrees and P at 90, so the arc leaves Q in direction 90 and the way back from P
  // is direction 0. Fifteen degrees to either side give 105 and 75 at Q, 345 and 15 at P.
  const Tpointdbl Q{15, 0}, P{0, 15};
  // Wings at Q point along the arc towards P, at P back towards Q, 15 degrees to either side.
  const Tpointdbl want[4] = {{Q.x + 1.5 * std::cos(105 * M_PI / 180), 1.5 * std::sin(105 * M_PI / 180)},
                             {Q.x + 1.5 * std::cos(75 * M_PI / 180), 1.5 * std::sin(75 * M_PI / 180)},
                             {1.5 * std::cos(345 * M_PI / 180), P.y + 1.5 * std::sin(345 * M_PI / 180)},
                             {1.5 * std::cos(15 * M_PI / 180), P.y + 1.5 * std::sin(15 * M_PI / 180)}};
  for (int i = 0; i < 4; ++i) {
    const Rdata& l = sen[5 + static_cast<size_t>(i)];
    EXPECT_EQ(l.ztyp, DrSen);
    EXPECT_EQ(l.col, 1);
    // Each wing starts at the tip, the first two at Q and the last two at P.
    ExpectPoint(l.x1, l.y1, i < 2 ? Q : P);
    ExpectPoint(l.x2, l.y2, want[i]);
  }
  EXPECT_EQ(sen[9].ztyp, DrMozi);
}

// Without wings to draw the arrowhead lines still hold their places, as lines of no length at
// their dimension points, so that a group stays seven elements and the confirmation holds.
TEST(ChainedDimension, MissingWingsAreLinesOfNoLength) {
  struct Case {
    uint8_t kind;
    float length;
    uint8_t marks;
  };
  // One case has arrowheads of length 0, the others have end mark settings other than 1. The odd
  // kinds keep the seven-element layout in these cases; the setting decides just whether the wings
  // have length.
  for (Case c : {Case{1, 0, 1}, Case{3, 1.5f, 0}, Case{1, 1.5f, 2}, Case{3, 1.5f, 255}}) {
    SCOPED_TRACE(int(c.kind));
    ConstructionRun r(c.kind);
    r.dim().set_YaNagasa(c.length);
    r.dim().set_Tanbustori(c.marks);
    Chain(r, {0, 90});
    Follow(r, 180);
    const auto& sen = r.engine().SenData;
    // Two guides, one extension line and two groups of seven: 2 + 1 + 14 = 17.
    ASSERT_EQ(sen.size(), 17u);
    // The groups start at 3 and 10. The wings follow the arc and the extension line, so they begin
    // at g + 2.
    for (size_t g : {3u, 10u}) {
      const Tpointdbl Q = g == 3 ? Tpointdbl{15, 0} : Tpointdbl{0, 15};
      const Tpointdbl P = g == 3 ? Tpointdbl{0, 15} : Tpointdbl{-15, 0};
      for (size_t i = 0; i < 4; ++i) {
        const Rdata& l = sen[g + 2 + i];
        EXPECT_EQ(l.ztyp, DrSen);
        ExpectPoint(l.x1, l.y1, i < 2 ? Q : P);
        ExpectPoint(l.x2, l.y2, i < 2 ? Q : P);
      }
    }
    r.engine().Hozon_Kakutei();
    // The confirmation drops the two guides and the unfinished second group: 17 - 2 - 7 = 8.
    EXPECT_EQ(r.engine().SenData.size(), 8u);
  }
}

TEST(ChainedDimension, CursorOnTheLastPickChangesNothing) {
  ConstructionRun r(0);
  Chain(r, {0});
  Follow(r, 90);
  // This must be a copy, since the engine changes its vector in place.
  const std::vector<Rdata> before = r.engine().SenData;
  const Tpointdbl last = At(0, 20);
  // A cursor 0.00005 from the last pick counts as lying on it, so the preview for direction 90
  // stays.
  r.Move(last.x + 5e-5, last.y);
  EXPECT_TRUE(test::SameElements(r.engine().SenData, before));
}

TEST(ChainedDimension, ArcLengthNeedsAPickedCircle) {
  ConstructionRun r(0);
  // A point has no radius to measure a length on, so kind 0 gives not even a guide circle, while
  // kinds 2 and 3 start from such a point.
  r.First(0, 0, PointElement(0, 0));
  r.Move(5, 5);
  EXPECT_TRUE(r.engine().SenData.empty());
}

// ---- Diameter and radius ----

struct Figure {
  ConstructionRun r;
  explicit Figure(uint8_t kind, uint8_t marks = 0) : r(kind) {
    // With scale 100 a radius of 5 reads 500 and its diameter 1,000.
    r.scale = 100;
    r.dim().set_Tanbustori(marks);
  }
  // Picks the figure and moves once, which is enough here because these kinds fill their elements
  // at the first move. The returned reference is to the engine's own vector, so it changes with
  // later moves and must not outlive the Figure.
  const std::vector<Rdata>& At(const Rdata& figure, double x, double y) {
    r.First(figure.ex1 + figure.r, figure.ey1, figure);
    r.Move(x, y);
    return r.engine().SenData;
  }
};

TEST(DiameterRadius, DiameterOfACircle) {
  Figure f(4);
  const auto& sen = f.At(EllipseElement(10, 10, 5), 20, 10);
  ASSERT_EQ(sen.size(), 4u);
  EXPECT_EQ(sen[0].ztyp, DrSen);
  EXPECT_EQ(sen[0].col, 1);
  EXPECT_EQ(sen[0].typ, 0);
  // The line of a diameter starts at the end nearer the cursor and runs through the centre to the
  // opposite one.
  ExpectPoint(sen[0].x1, sen[0].y1, {15, 10});
  ExpectPoint(sen[0].x2, sen[0].y2, {5, 10});
  EXPECT_EQ(sen[1].ztyp, DrTen);
  ExpectPoint(sen[1].tx1, sen[1].ty1, {15, 10});
  ExpectPoint(sen[2].tx1, sen[2].ty1, {5, 10});
  // 10 x 100 = 1000 with a thousands separator, which counts as a character in the text width: 5 x
  // 20 x 0.05 = 5.
  EXPECT_EQ(f.r.engine().StrData, QStringList{QStringLiteral("1,000")});
  const Rdata& t = sen[3];
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.s, 0);
  EXPECT_EQ(t.kakudo, 0);
  const double w = 5 * 20 * 0.05;
  EXPECT_DOUBLE_EQ(t.mx1, 10 - w / 2);
  EXPECT_DOUBLE_EQ(t.my1, 10.5);
  EXPECT_DOUBLE_EQ(t.mx2, 10 + w / 2);
}

TEST(DiameterRadius, RadiusOfACircle) {
  Figure f(5);
  const auto& sen = f.At(EllipseElement(10, 10, 5), 20, 10);
  ASSERT_EQ(sen.size(), 4u);
  // The radius line starts at the centre and ends on the boundary towards the cursor, the reverse
  // of the diameter's first end.
  ExpectPoint(sen[0].x1, sen[0].y1, {10, 10});
  ExpectPoint(sen[0].x2, sen[0].y2, {15, 10});
  ExpectPoint(sen[1].tx1, sen[1].ty1, {10, 10});
  ExpectPoint(sen[2].tx1, sen[2].ty1, {15, 10});
  EXPECT_EQ(f.r.engine().StrData, QStringList{QStringLiteral("500")});
  // The value is centred on the middle of the radius line, x = 12.5, and is 3 wide, so it starts
  // at 11.
  EXPECT_DOUBLE_EQ(sen[3].mx1, 12.5 - 3 * 20 * 0.05 / 2);
  EXPECT_DOUBLE_EQ(sen[3].my1, 10.5);
}

TEST(DiameterRadius, TextBeforeOrAfterTheValue) {
  struct Case {
    uint8_t type;
    const char* want;
  };
  // Types 1 and 2 put the text before and after the value; the other types tried here leave the
  // value bare.
  for (Case c : {Case{0, "500"}, Case{1, "R=500"}, Case{2, "500R="}, Case{3, "500"}, Case{255, "500"}}) {
    Figure f(5);
    f.r.values.drawing.hankeimozi_type = c.type;
    f.At(EllipseElement(10, 10, 5), 20, 10);
    EXPECT_EQ(f.r.engine().StrData, QStringList{QString::fromLatin1(c.want)}) << int(c.type);
  }
  Figure f(4);
  f.r.values.drawing.hankeimozi_type = 1;
  // The diameter uses the same two settings as the radius. The text is taken as it stands, so an
  // equals sign appears only if it is part of it.
  f.r.values.drawing.hankeimozimei = QStringLiteral("φ");
  f.At(EllipseElement(10, 10, 5), 20, 10);
  EXPECT_EQ(f.r.engine().StrData, QStringList{QStringLiteral("φ1,000")});
}

TEST(DiameterRadius, CursorAboveTurnsTheLineUpright) {
  Figure f(4);
  const auto& sen = f.At(EllipseElement(10, 10, 5), 10, 20);
  ExpectPoint(sen[0].x1, sen[0].y1, {10, 15});
  ExpectPoint(sen[0].x2, sen[0].y2, {10, 5});
  EXPECT_EQ(sen[3].kakudo, 90);
  // At 90 degrees the left normal points to negative x, so the gap of 0.5 moves the text start to
  // about 9.5.
  EXPECT_LT(sen[3].mx1, 10);  // standing to the left of the upward line
}

TEST(DiameterRadius, EllipseBoundaryLiesInTheCursorsDirection) {
  for (double tilt : {0.0, 90.0}) {
    Figure f(5);
    const auto& sen = f.At(EllipseElement(10, 10, 5, 0.5, tilt), 10, 30);
    // Untilted, the half axis upwards is 5 x 0.5 = 2.5, giving y = 12.5. A tilt of 90 stands the
    // long axis upright, giving 15.
    ExpectPoint(sen[0].x2, sen[0].y2, {10, tilt == 0 ? 12.5 : 15});
  }
}

TEST(DiameterRadius, ArrowheadsHaveTheirTipsAtTheLineEnds) {
  const double c15 = 1.5 * std::cos(15 * M_PI / 180), s15 = 1.5 * std::sin(15 * M_PI / 180);
  {
    Figure f(4, 1);
    const auto& sen = f.At(EllipseElement(10, 10, 5), 20, 10);
    ASSERT_EQ(sen.size(), 6u);
    // The wings run back over the line: from the tip (15, 10) to about (13.55, 9.61) and (13.55,
    // 10.39).
    ExpectPoint(sen[1].x2, sen[1].y2, {15 - c15, 10 - s15});
    ExpectPoint(sen[2].x2, sen[2].y2, {15 - c15, 10 + s15});
    ExpectPoint(sen[3].x2, sen[3].y2, {5 + c15, 10 - s15});
    ExpectPoint(sen[4].x2, sen[4].y2, {5 + c15, 10 + s15});
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(sen[static_cast<size_t>(i)].col, 1);
  }
  {
    Figure f(5, 1);
    const auto& sen = f.At(EllipseElement(10, 10, 5), 20, 10);
    ExpectPoint(sen[1].x1, sen[1].y1, {10, 10});
    // The order of the wings differs between the kinds: the radius stores the upper wing first at
    // both ends here, the diameter the lower one.
    ExpectPoint(sen[1].x2, sen[1].y2, {10 + c15, 10 + s15});
    ExpectPoint(sen[2].x2, sen[2].y2, {10 + c15, 10 - s15});
    ExpectPoint(sen[3].x1, sen[3].y1, {15, 10});
    ExpectPoint(sen[3].x2, sen[3].y2, {15 - c15, 10 + s15});
    ExpectPoint(sen[4].x2, sen[4].y2, {15 - c15, 10 - s15});
  }
  {
    Figure f(4, 1);
    f.r.dim().set_YaNagasa(0);
    const auto& sen = f.At(EllipseElement(10, 10, 5), 20, 10);
    // Length 0 keeps the four wing elements, each shrunk to its tip, so the text stays at index 5.
    ASSERT_EQ(sen.size(), 6u);
    ExpectPoint(sen[2].x2, sen[2].y2, {15, 10});
    ExpectPoint(sen[4].x2, sen[4].y2, {5, 10});
  }
}

TEST(DiameterRadius, ComputesOnlyWithOnePickAndKnownEndMarks) {
  // End mark 2 is neither dots nor arrowheads. These kinds then produce nothing, while the chained
  // kinds keep their places with lines of no length.
  Figure f(4, 2);
  EXPECT_TRUE(f.At(EllipseElement(10, 10, 5), 20, 10).empty());
  Figure g(4);
  g.At(EllipseElement(10, 10, 5), 20, 10);
  // Add records a second pick without computing. The move to (10, 30) would otherwise turn the
  // line upright.
  g.r.engine().Add(20, 10, true, false, PointElement(20, 10));
  const std::vector<Rdata> before = g.r.engine().SenData;
  g.r.Move(10, 30);
  EXPECT_TRUE(test::SameElements(g.r.engine().SenData, before));
}

TEST(DiameterRadius, FigureOfNoRadius) {
  Figure f(4);
  // The direction comes from the cursor, so a radius of 0 still gives a line, with both ends on
  // the centre, and the value 0.
  const auto& sen = f.At(EllipseElement(10, 10, 0), 20, 10);
  ExpectPoint(sen[0].x1, sen[0].y1, {10, 10});
  ExpectPoint(sen[0].x2, sen[0].y2, {10, 10});
  EXPECT_EQ(f.r.engine().StrData, QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace kelvo
