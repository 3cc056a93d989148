// The continuous drawing's figures besides lines: rectangle corners and labels, arrows, stairs,
// tables, rectangles, crosses, circles and division ticks, with their step back and confirm.
#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/continuous/continuous_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

constexpr double kDeg = M_PI / 180;

void ExpectPoint(const Tpointdbl& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// A full circle is an arc record whose start and end angles are equal. The ASSERT leaves just this
// helper when the record is no arc, so the calling test goes on with its next check.
void ExpectCircle(const RFigureElement& e, double x, double y, double r, double tol = 1e-9) {
  ASSERT_EQ(e.ztyp, kFigureArc);
  EXPECT_NEAR(e.en.x, x, tol);
  EXPECT_NEAR(e.en.y, y, tol);
  EXPECT_NEAR(e.en.r, r, tol);
  EXPECT_EQ(e.en.henpei, 1);
  EXPECT_EQ(e.en.kaisikaku, e.en.syurokaku);
}

// Direction of (dx, dy) in degrees, counted from the x axis counter-clockwise. atan2 gives -180 to
// 180, so the lower half is lifted by a full turn: (0, -1) gives -90 and comes out as 270.
double Direction(double dx, double dy) {
  const double a = std::atan2(dy, dx) / kDeg;
  return a < 0 ? a + 360 : a;
}

TEST(FigureKinds, BackDropsTheLastPointAndOneRecordAndConfirmKeepsTheCompletedSteps) {
  for (uint8_t kind = 2; kind <= 12; ++kind) {
    SCOPED_TRACE(int(kind));
    Engine t(kind);
    t.Pick({{0, 0}, {40, -30}, {90, 10}});
    t.Live({150, -40});
    const size_t n = t.e.FSenData.size();
    ASSERT_GT(n, 1u);
    // The copy is taken before Back, so that both ways of ending the drawing start from the same
    // three picks and live step.
    Engine confirm = t;
    t.e.Back();
    EXPECT_EQ(t.e.kazu, 2);
    EXPECT_EQ(t.e.FSenData.size(), n - 1);
    confirm.e.FTan_Ren = true;
    confirm.e.Hozon_Kakutei();
    EXPECT_EQ(confirm.e.kazu, 2);
    // Kinds 2 to 5 end with one live line, so the confirm drops one record. From kind 6 on a step
    // can have many records, and the confirm cuts the figure to KaidanHozonKazu, the number of
    // records that belong to the fixed steps. Back takes a single record in either case.
    const size_t kept = kind <= 5 ? n - 1 : static_cast<size_t>(confirm.e.KaidanHozonKazu);
    EXPECT_EQ(confirm.e.FSenData.size(), kept);
    EXPECT_LT(kept, n);
  }
}

// ---- Rectangle corners and labels ----------------------------------------------------------

struct CornerCase {
  const char* name;
  Tpointdbl A, B;
  double axis;
  // c1 is reached from A along the axis and c2 across it, so turning the axis from 0 to 90 swaps
  // the two.
  Tpointdbl c1, c2;
};

TEST(RectOtherCorners, CornersAlongAndAcrossTheAxis) {
  const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
  // Level picks under 30 degrees: the corner along the axis from A is the projection of B on it.
  const double along = 30 * c;
  // In the third case the projection is 30 * cos 30 = 25.98 long, which puts c1 at (22.5, 12.99);
  // c2 is what remains to B, (7.5, -12.99). Under axis 0 the same picks have no extent across, so
  // c1 falls on B and c2 on A.
  const CornerCase cases[] = {
      {"axis 0", {0, 0}, {30, 20}, 0, {30, 0}, {0, 20}},
      {"axis 90", {0, 0}, {30, 20}, 90, {0, 20}, {30, 0}},
      {"level picks under 30", {0, 0}, {30, 0}, 30, {along * c, along * s}, {30 - along * c, -along * s}},
      {"level picks under 0", {0, 0}, {30, 0}, 0, {30, 0}, {0, 0}},
  };
  for (const CornerCase& k : cases) {
    SCOPED_TRACE(k.name);
    // No case expects (-1, -1), so an output that is left unwritten fails.
    Tpointdbl c1{-1, -1}, c2{-1, -1};
    TRenzokuSenobj::RectOtherCorners(k.A.x, k.A.y, k.B.x, k.B.y, k.axis, c1.x, c1.y, c2.x, c2.y);
    ExpectPoint(c1, k.c1.x, k.c1.y);
    ExpectPoint(c2, k.c2.x, k.c2.y);
  }
}

TEST(RectOtherCorners, TiltedAxisGivesSidesAlongAndAcrossItAndEqualPicksKeepTheOutputs) {
  Tpointdbl c1, c2;
  const Tpointdbl A{1, 2}, B{31, 17};
  TRenzokuSenobj::RectOtherCorners(A.x, A.y, B.x, B.y, 30, c1.x, c1.y, c2.x, c2.y);
  // A side has no sense of direction here: folding by 180 makes 30 and 210 degrees the same, so
  // the order of its two ends does not matter.
  const auto angle = [](const Tpointdbl& p, const Tpointdbl& q) { return std::fmod(Direction(q.x - p.x, q.y - p.y), 180.0); };
  EXPECT_NEAR(angle(A, c1), 30, 1e-9);
  EXPECT_NEAR(angle(c2, B), 30, 1e-9);
  EXPECT_NEAR(angle(c1, B), 120, 1e-9);
  EXPECT_NEAR(angle(A, c2), 120, 1e-9);
  // Equal picks span no rectangle; the outputs must keep their earlier values exactly, hence the
  // tolerance of 0.
  Tpointdbl k1{7, 8}, k2{9, 10};
  TRenzokuSenobj::RectOtherCorners(5, 5, 5, 5, 30, k1.x, k1.y, k2.x, k2.y);
  ExpectPoint(k1, 7, 8, 0);
  ExpectPoint(k2, 9, 10, 0);
}

TEST(TextLabel, WidthCountsWideCharactersAndSurrogatePairsWithoutSpacingAfterTheLast) {
  TRenzokuSenobj e;
  Rmoziretu2 style;
  // The style's sizes are in tenths: characters 3 wide and 3 high with 1 between them. Three wide
  // characters take 3 * 3 + 2 * 1 = 11, so centred on x = 100 the text runs from 94.5 to 105.5,
  // and its lower edge lies half a height below 50, at 48.5.
  style.Haba = 30;
  style.takasa = 30;
  style.Pitch = 10;
  e.mozi_dai(&style, 1);
  RFigureElement rec;
  e.TextLabelRecord(rec, QStringLiteral("ＢＸＤ"), 100, 50, 0, 4, 6, 0);
  ASSERT_EQ(rec.ztyp, kFigureText);
  EXPECT_NEAR(rec.moji.mx1, 94.5, 1e-12);
  EXPECT_NEAR(rec.moji.my1, 48.5, 1e-12);
  EXPECT_NEAR(rec.moji.mx2, 105.5, 1e-12);
  EXPECT_NEAR(rec.moji.my2, 48.5, 1e-12);
  EXPECT_EQ(rec.s, 4);
  EXPECT_EQ(rec.moji.typ, 1);
  EXPECT_EQ(rec.moji.col, 1);
  // A surrogate pair and a narrow letter: 3 + 1 + 1.5 wide, from the lower left.
  e.TextLabelRecord(rec, QString::fromUtf8("\xF0\xA0\x80\x8B") + QLatin1Char('a'), 0, 0, 90, 0, 0, 0);
  // At 90 degrees the width of 5.5 runs up the y axis. The pair is two UTF-16 units but one
  // character; counting both units would make the text longer.
  EXPECT_NEAR(rec.moji.mx2, 0, 1e-12);
  EXPECT_NEAR(rec.moji.my2, 5.5, 1e-12);
  // An empty text leaves the slot as it was.
  RFigureElement untouched;
  e.TextLabelRecord(untouched, QString(), 1, 2, 0, 0, 0, 0);
  EXPECT_EQ(untouched.ztyp, kFigureNone);
}

// ---- Arrows ------------------------------------------------------------------------------------

TEST(Arrows, HeadsAtTheStartTheEndOrBothAndTheEndCircle) {
  // One leg of a head with the engine's initial sizes: 1.5 long and 15 degrees off the line. The
  // same values hold below at scale 100 and at scale 1, as heads are not divided by the scale.
  const double hx = 1.5 * std::cos(15 * kDeg), hy = 1.5 * std::sin(15 * kDeg);
  {
    Engine t(3);
    t.Pick({{0, 0}}, 100);
    t.Live({10, 0}, 100);
    ASSERT_EQ(t.e.FSenData.size(), 3u);
    ExpectLine(t.Line(0), 0, 0, 10, 0);
    ExpectLine(t.Line(1), 10, 0, 10 - hx, -hy);  // 195 degrees first
    ExpectLine(t.Line(2), 10, 0, 10 - hx, hy);
  }
  {
    Engine t(2);
    t.Pick({{0, 0}});
    t.Live({10, 0});
    ASSERT_EQ(t.e.FSenData.size(), 3u);
    ExpectLine(t.Line(1), 0, 0, hx, hy);
    ExpectLine(t.Line(2), 0, 0, hx, -hy);
  }
  {
    // The end circle has radius 2.5 around the cursor, and the line stops on its edge at 10 - 2.5
    // = 7.5 instead of running to the centre.
    Engine t(5);
    t.Pick({{0, 0}});
    t.Live({10, 0});
    ASSERT_EQ(t.e.FSenData.size(), 4u);
    ExpectLine(t.Line(0), 0, 0, 7.5, 0);
    ExpectLine(t.Line(1), 0, 0, hx, hy);
    ExpectCircle(t.e.FSenData[3], 10, 0, 2.5);
  }
  {
    // Arrow sizes are paper sizes; the sideways shift is a real one.
    Engine t(4);
    t.e.YaNagasa = 2;
    // The angle is that of one leg from the line, so 90 sets both legs square to it, 2 up and 2
    // down. The shift is scaled, 100 / 50 = 2, and carries the heads along with the line.
    t.e.YaKakudo = 90;
    t.v.Hensin_L = 100;
    t.Pick({{0, 0}}, 50);
    t.Live({10, 0}, 50);
    ASSERT_EQ(t.e.FSenData.size(), 5u);
    ExpectLine(t.Line(0), 0, 2, 10, 2);
    ExpectLine(t.Line(1), 0, 2, 0, 4);
    ExpectLine(t.Line(2), 0, 2, 0, 0);
    ExpectLine(t.Line(3), 10, 2, 10, 0);
    ExpectLine(t.Line(4), 10, 2, 10, 4);
  }
}

TEST(Arrows, ThreePointsOfBothHeadsKeepFixedLinesAndHeadsWhenConfirmed) {
  Engine t(4);
  t.Pick({{0, 0}, {10, 0}, {10, 10}});
  // Seven records: two fixed lines, two legs at the start, two at the end of the last fixed line,
  // and the live line last and without heads. That order lets Back and the confirm take the live
  // line off by cutting one record.
  t.Live({20, 10});
  ASSERT_EQ(t.e.FSenData.size(), 7u);
  ExpectLine(t.Line(0), 0, 0, 10, 0);
  ExpectLine(t.Line(1), 10, 0, 10, 10);
  EXPECT_EQ(t.Line(2).x1, 0);
  EXPECT_EQ(t.Line(4).y1, 10);  // the end heads at the end of the second line
  ExpectLine(t.Line(6), 10, 10, 20, 10);
  Engine back = t;
  back.e.Back();
  EXPECT_EQ(back.e.FSenData.size(), 6u);  // only the live line goes
  t.e.FTan_Ren = true;
  t.e.Hozon_Kakutei();
  EXPECT_EQ(t.e.FSenData.size(), 6u);
  // Kind 5: the circle follows the start heads at the end of the last fixed line, which stops on it.
  Engine c(5);
  c.Pick({{0, 0}, {10, 0}});
  c.Live({10, 10});
  ASSERT_EQ(c.e.FSenData.size(), 5u);
  ExpectLine(c.Line(0), 0, 0, 7.5, 0);
  ExpectCircle(c.e.FSenData[3], 10, 0, 2.5);
  // The live line leaves from the circle's centre, the pick itself, and not from its edge.
  ExpectLine(c.Line(4), 10, 0, 10, 10);
}

// ---- Stairs ------------------------------------------------------------------------------------

struct StairCase {
  const char* name;
  Tpointdbl cursor;
  size_t records;
  // The riser is slanted back by the kick, against the run of the flight; the tread begins at that
  // set-back point, so it is longer than the step by the kick.
  RSendata firstRiser, lastTread;
};

TEST(Stairs, StepCountFollowsTheHeightAndTheFlightRunsTowardsTheCursor) {
  // The initial sizes at scale 100 are a tread of 2, a riser of 2 and a kick of 0.3. A height of 7
  // needs 3.5 risers, so 4 steps of 1.75 with two records each; the last tread runs from 6 - 0.3 =
  // 5.7 to 8. The cursor's x sets just the direction. 8.0004 is 4.0002 risers, too much over 4 to
  // be forgiven, so it takes 5 steps of 1.60008.
  const StairCase cases[] = {
      {"up to the right", {5, 7}, 8, {0, 0, -0.3, 1.75}, {5.7, 7, 8, 7}},
      {"up to the left", {-5, 7}, 8, {0, 0, 0.3, 1.75}, {-5.7, 7, -8, 7}},
      {"level", {5, 0}, 2, {0, 0, -0.3, 0}, {-0.3, 0, 2, 0}},
      {"down", {5, -7}, 8, {0, 0, -0.3, -1.75}, {5.7, -7, 8, -7}},
      {"exactly four risers", {5, 8}, 8, {0, 0, -0.3, 2}, {5.7, 8, 8, 8}},
      {"a hair above four risers", {5, 8.0004}, 10, {0, 0, -0.3, 1.60008}, {7.7, 8.0004, 10, 8.0004}},
  };
  for (const StairCase& k : cases) {
    SCOPED_TRACE(k.name);
    Engine t(6);
    t.Pick({{0, 0}}, 100);
    t.Live(k.cursor, 100);
    ASSERT_EQ(t.e.FSenData.size(), k.records);
    const RSendata& r = k.firstRiser;
    ExpectLine(t.Line(0), r.x1, r.y1, r.x2, r.y2);
    const RSendata& l = k.lastTread;
    ExpectLine(t.Line(k.records - 1), l.x1, l.y1, l.x2, l.y2);
    // The live end stays at the cursor although the flight reaches past it.
    ExpectPoint(t.e.FLast_point, k.cursor.x, k.cursor.y, 0);
  }
}

TEST(Stairs, PickedPointsMoveOntoTheFlightTopAndTheConfirmDropsTheLastTread) {
  Engine t(6);
  t.Pick({{0, 0}, {5, 7}}, 100);
  t.Live({10, 10}, 100);
  // The pick at x = 5 moves to 6, three treads of 2 along, where the fourth riser stands. Its
  // height of 7 stays, and the next flight rises from there by 3 in two steps of 1.5.
  ExpectPoint({t.e.FSp_X[2], t.e.FSp_Y[2]}, 6, 7);
  ExpectLine(t.Line(8), 6, 7, 5.7, 8.5);  // the next flight starts on the top
  t.Pick({{10, 10}}, 100);
  t.Live({20, 12}, 100);
  // Flights of 4 and 2 steps fixed: 12 records, one less kept.
  EXPECT_EQ(t.e.KaidanHozonKazu, 11);
  t.e.FTan_Ren = true;
  t.e.Hozon_Kakutei();
  EXPECT_EQ(t.e.FSenData.size(), 11u);
}

TEST(Stairs, ARiserOfNoHeightOrTooManyStepsLeaveTheFigure) {
  Engine t(6);
  t.Pick({{0, 0}}, 100);
  t.Live({5, 7}, 100);
  // A riser of 0 has no step count, and 1e-9 would ask for some 1e12 steps. Both are refused
  // before anything changes, so the 8 records and the live end of the earlier flight remain.
  for (double riser : {0.0, 1e-9}) {
    t.v.Kai_Keage = riser;
    t.Live({6, 9}, 100);
    EXPECT_EQ(t.e.FSenData.size(), 8u);
    ExpectPoint(t.e.FLast_point, 5, 7, 0);
  }
}

// ---- Tables ------------------------------------------------------------------------------------

TEST(Tables, RowsEveryPitchAndTheFixedTableEndsOnItsLastRow) {
  Engine t(7);
  t.Pick({{0, 0}});
  t.Live({40, -23});
  // With rows 5 apart a depth of 23 holds 4 rows, and the top and two sides make 7 records. The
  // sides stop at the last row, -20, not at the cursor's -23.
  ASSERT_EQ(t.e.FSenData.size(), 7u);
  for (int k = 0; k < 4; ++k) ExpectLine(t.Line(k), 0, -5.0 * (k + 1), 40, -5.0 * (k + 1));
  ExpectLine(t.Line(4), 0, 0, 40, 0);
  ExpectLine(t.Line(5), 0, 0, 0, -20);
  ExpectLine(t.Line(6), 40, -20, 40, 0);
  t.Live({40, -20});
  EXPECT_EQ(t.e.FSenData.size(), 6u);  // the live table stops short of a row on its edge
  t.e.Add(40, -20, false, Nothing());
  t.Live({80, -20});
  EXPECT_EQ(t.e.KaidanHozonKazu, 7);  // fixed: the fourth row lies on the edge
  ExpectLine(t.Line(3), 0, -20, 40, -20);
}

TEST(Tables, AClickMovesOntoTheLastRowAndNearPointsChangeNothingOrAreDropped) {
  Engine t(7);
  t.Pick({{0, 0}, {40, -23}});
  t.Live({80, -40});
  ExpectPoint({t.e.FSp_X[2], t.e.FSp_Y[2]}, 40, -20);
  // A cursor nearer than 2.5 rows to the last pick leaves everything, the live end included.
  const TRFigure shown = t.e.FSenData;
  // 2.5 rows are 12.5 here, and (41, -21) is about 1.4 from the pick, which has moved to (40,
  // -20).
  t.Live({41, -21});
  EXPECT_EQ(t.e.FSenData.size(), shown.size());
  EXPECT_EQ(t.e.FLast_point.x, 80);
  // A second point nearer than 2.5 rows to the first is dropped at the next computation.
  Engine d(7);
  // Add is called directly, since Pick would compute first and then add FLast_point rather than
  // the raw point. The second point is 10 from the first, less than 12.5.
  d.e.Add(0, 0, false, Nothing());
  d.e.Add(10, 0, false, Nothing());
  d.Live({50, -50});
  EXPECT_EQ(d.e.kazu, 1);
}

TEST(Tables, RowsAdvanceTowardsTheFarCornerUnderATiltedAxis) {
  Engine t(7);
  t.axis = 300;
  t.Pick({{0, 0}});
  const Tpointdbl B{40 * std::cos(170 * kDeg), 40 * std::sin(170 * kDeg)};
  t.Live(B);
  ASSERT_GT(t.e.FSenData.size(), 3u);
  const RSendata& row = t.Line(0);
  // The first row is nearer to B than the side through A.
  const double mx = (row.x1 + row.x2) / 2, my = (row.y1 + row.y2) / 2;
  // The unit normal of the axis. As A is the origin, the dot product with it is the signed
  // distance from the side through A: about -30.6 for B. A positive product of two such distances
  // means that the row lies on B's side.
  const double n1 = -std::sin(300 * kDeg), n2 = std::cos(300 * kDeg);
  EXPECT_GT((mx * n1 + my * n2) * (B.x * n1 + B.y * n2), 0);
}

TEST(Tables, ATableShallowerThanARowClosesOnItsTopSide) {
  Engine t(7);
  t.Pick({{0, 0}, {40, -2}});
  t.Live({80, -30});
  // The fixed table has no row: its far corner comes up to the level of A.
  ExpectPoint({t.e.FSp_X[2], t.e.FSp_Y[2]}, 40, 0);
  // No rows plus the top and two sides; the sides are counted although they have no length.
  EXPECT_EQ(t.e.KaidanHozonKazu, 3);
  ExpectLine(t.Line(0), 0, 0, 40, 0);
}

TEST(Tables, NoOrNegativeRowPitchLeavesTheFigure) {
  // No row count comes from 0 or a negative pitch, and 1e-9 would ask for some 3e10 rows. The
  // whole computation is refused, so the live end stays at -23 too.
  for (double pitch : {0.0, -5.0, 1e-9}) {
    Engine t(7);
    t.Pick({{0, 0}});
    t.Live({40, -23});
    t.v.Hyou_Kan = pitch;
    t.Live({40, -30});
    EXPECT_EQ(t.e.FSenData.size(), 7u) << pitch;
    EXPECT_EQ(t.e.FLast_point.y, -23);
  }
}

// ---- Rectangles --------------------------------------------------------------------------------

struct SizedCase {
  const char* name;
  Tpointdbl live;
  // c1 is the corner the rectangle starts from and c2 the opposite one, which the engine reports
  // as FLast_point.
  Tpointdbl c1, c2;
};

TEST(Rectangles, FreeNestedAndSizedRectangles) {
  {
    Engine t(8);
    t.Pick({{0, 0}});
    t.Live({30, 20});
    ASSERT_EQ(t.e.FSenData.size(), 4u);
    ExpectLine(t.Line(0), 0, 0, 30, 0);
    ExpectLine(t.Line(1), 0, 0, 0, 20);
    ExpectLine(t.Line(2), 30, 20, 30, 0);
    ExpectLine(t.Line(3), 30, 20, 0, 20);
    ExpectPoint(t.e.FLast_point, 30, 20, 0);
  }
  {
    Engine t(8);
    // Three nested rectangles shrink by 30 / (2 * 3) = 5 a side each time, the outermost first: 0
    // to 30, 5 to 25, 10 to 20. Each takes four records, so the second starts at record 4 and the
    // third at 8.
    t.v.Tazyu_Kazu = 3;
    t.Pick({{0, 0}});
    t.Live({30, 30});
    ASSERT_EQ(t.e.FSenData.size(), 12u);
    ExpectLine(t.Line(4), 5, 5, 25, 5);
    ExpectLine(t.Line(8), 10, 10, 20, 10);
  }
  // The fixed size is 1 by 0.5 and the cursor chooses the side it lies on. With the cursor just
  // 0.2 beside the pick, the width is centred on the pick and runs from -0.5 to 0.5.
  const SizedCase cases[] = {
      {"along", {3, 2}, {0, 0}, {1, 0.5}},
      {"centred", {0.2, 2}, {-0.5, 0}, {0.5, 0.5}},
      {"reversed", {-3, -2}, {0, 0}, {-1, -0.5}},
  };
  for (const SizedCase& k : cases) {
    SCOPED_TRACE(k.name);
    Engine t(8);
    t.v.Box_B = 100;
    t.v.Box_D = 50;
    t.Pick({{0, 0}}, 100);
    t.Live(k.live, 100);
    ExpectLine(t.Line(0), k.c1.x, k.c1.y, k.c2.x, k.c1.y);
    ExpectPoint(t.e.FLast_point, k.c2.x, k.c2.y);
  }
  Engine t(8);
  // With the width alone fixed, the height still follows the cursor, up to 4.
  t.v.Box_B = 100;
  t.Pick({{0, 0}}, 100);
  t.Live({3, 4}, 100);
  ExpectPoint(t.e.FLast_point, 1, 4);
}

TEST(Rectangles, ACentredFirstRectangleIsConfirmedWhole) {
  Engine t(8);
  t.v.Box_B = 100;
  t.v.Box_D = 50;
  // The second click stores the far corner (0.5, 0.5) while the first pick is (0, 0). A rectangle
  // drawn straight between those two would be 0.5 wide, so the fixed step has to start at -0.5.
  t.Pick({{0, 0}, {0.2, 2}}, 100);
  t.Live({3, 3}, 100);
  // The first step is the centred rectangle shown before the second click, not half of it.
  ExpectLine(t.Line(0), -0.5, 0, 0.5, 0);
  t.e.FTan_Ren = true;
  t.e.Hozon_Kakutei();
  ASSERT_EQ(t.e.FSenData.size(), 4u);
  ExpectLine(t.Line(3), 0.5, 0.5, -0.5, 0.5);
}

TEST(Rectangles, StartOffsetsBySectorAndAlongATiltedAxis) {
  {
    Engine t(8);
    t.v.Zure_S = 100;
    t.Pick({{0, 0}}, 100);
    t.Live({10 * std::cos(30 * kDeg), 10 * std::sin(30 * kDeg)}, 100);
    // An offset of 100 / 100 = 1 towards a cursor at 30 degrees goes diagonally, by 1 in x and 1
    // in y. The stored point moves, while f_x and f_y keep the pick as it was clicked.
    ExpectPoint({t.e.FSp_X[1], t.e.FSp_Y[1]}, 1, 1);
    EXPECT_EQ(t.e.f_x, 0);
    EXPECT_EQ(t.e.f_y, 0);
  }
  for (const double dir : {200.0, 150.0}) {
    SCOPED_TRACE(dir);
    Engine t(8);
    t.axis = 10;
    t.v.Zure_S = 100;
    t.Pick({{0, 0}}, 100);
    t.Live({10 * std::cos(dir * kDeg), 10 * std::sin(dir * kDeg)}, 100);
    // Under the axis tilted by 10 degrees both offsets lie along the axis: backwards for 200
    // degrees, to about (-0.985, -0.174), and forwards for 150.
    const double sign = dir == 200 ? -1 : 1;
    ExpectPoint({t.e.FSp_X[1], t.e.FSp_Y[1]}, sign * std::cos(10 * kDeg), sign * std::sin(10 * kDeg));
  }
}

TEST(Rectangles, ChainsFromCornerToCornerAndNoCountOrANearPointChangeNothing) {
  Engine t(8);
  t.Pick({{0, 0}, {10, 5}, {20, 15}});
  t.Live({30, 20});
  ASSERT_EQ(t.e.FSenData.size(), 12u);
  // Two fixed rectangles of four records each; the live one begins at record 8, on the last pick.
  EXPECT_EQ(t.e.KaidanHozonKazu, 8);
  ExpectLine(t.Line(8), 20, 15, 30, 15);
  t.Live({20 + 1e-6, 15});
  ExpectPoint(t.e.FLast_point, 30, 20, 0);  // nearer than 1e-5 to the last pick: unchanged
  t.v.Tazyu_Kazu = 0;
  t.Live({40, 40});
  EXPECT_EQ(t.e.FSenData.size(), 12u);
  ExpectPoint(t.e.FLast_point, 30, 20, 0);
}

// ---- Crosses -----------------------------------------------------------------------------------

TEST(Crosses, DiagonalsWithAndWithoutGaps) {
  {
    Engine t(9);
    t.Pick({{0, 0}});
    t.Live({40, 30});
    ASSERT_EQ(t.e.FSenData.size(), 2u);
    ExpectLine(t.Line(0), 0, 0, 40, 30);
    ExpectLine(t.Line(1), 40, 0, 0, 30);
  }
  {
    Engine t(9);
    // A gap of 250 / 50 = 5 is measured along the diagonal, which is 50 long with direction (0.8,
    // 0.6), so each end moves in by (4, 3).
    t.v.Aki_S = t.v.Aki_E = 250;
    t.Pick({{0, 0}}, 50);
    t.Live({40, 30}, 50);
    ExpectLine(t.Line(0), 4, 3, 36, 27);
    ExpectLine(t.Line(1), 36, 3, 4, 27);
  }
  {
    Engine t(9);
    t.Pick({{0, 0}});
    t.Live({40, 0});
    ExpectLine(t.Line(1), 40, 0, 0, 0);  // lies on the first, reversed
    t.Live({5e-5, 0});
    EXPECT_EQ(t.e.FLast_point.x, 40);  // nearer than 1e-4 to the pick: unchanged
  }
  Engine t(9);
  t.Pick({{0, 0}, {10, 10}, {20, 0}});
  t.Live({30, 10});
  EXPECT_EQ(t.e.FSenData.size(), 6u);
  // Two diagonals a step: two fixed steps make 4 records and the live one brings the 6.
  EXPECT_EQ(t.e.KaidanHozonKazu, 4);
}

// ---- Circles -----------------------------------------------------------------------------------

TEST(Circles, TwoPointAndFixedRadiusCirclesConcentricWhenAsked) {
  {
    Engine t(10);
    // The two points span the diameter, so the centre is (5, 0) and the radius 5. Two concentric
    // circles divide that radius evenly, the inner one of 2.5 first.
    t.v.Tazyu_Kazu = 2;
    t.Pick({{0, 0}});
    t.Live({10, 0});
    ASSERT_EQ(t.e.FSenData.size(), 2u);
    ExpectCircle(t.e.FSenData[0], 5, 0, 2.5);
    ExpectCircle(t.e.FSenData[1], 5, 0, 5);
  }
  struct Case {
    Tpointdbl live, centre;
  };
  const double d = 5 * std::cos(45 * kDeg);
  // With the radius fixed at 5 the centre moves 5 from the pick in the nearest of eight
  // directions: a cursor at (20, 0.1) still counts as level, and (20, 20) gives 5 * cos 45 = 3.54
  // each way. A cursor at (3, 4), no farther off than the radius, leaves the circle centred on the
  // pick.
  for (const Case& k : {Case{{20, 0}, {5, 0}}, Case{{20, 20}, {d, d}}, Case{{3, 4}, {0, 0}}, Case{{20, 0.1}, {5, 0}}}) {
    Engine t(10);
    t.v.Kado_R = 500;
    t.Pick({{0, 0}}, 100);
    t.Live(k.live, 100);
    ASSERT_EQ(t.e.FSenData.size(), 1u);
    ExpectCircle(t.e.FSenData[0], k.centre.x, k.centre.y, 5);
  }
  Engine t(10);
  t.v.Tazyu_Kazu = 2;
  t.Pick({{0, 0}, {10, 0}, {10, 10}});
  t.Live({0, 10});
  EXPECT_EQ(t.e.FSenData.size(), 6u);
  EXPECT_EQ(t.e.KaidanHozonKazu, 4);
  // 5e-5 from the last pick is too near for a new circle, so the live end of the computation
  // before stays.
  t.Live({10 + 5e-5, 10});
  EXPECT_EQ(t.e.FLast_point.x, 0);
  EXPECT_EQ(OctantOffset(2, 3).x, 0);
  EXPECT_EQ(OctantOffset(9, 3).x, 3);
}

TEST(Circles, AConfirmRightAfterAClickKeepsTheStepThatClickFixed) {
  for (uint8_t kind : {8, 9, 10, 12}) {
    SCOPED_TRACE(int(kind));
    Engine t(kind);
    EXPECT_EQ(t.e.KaidanHozonKazu, 0);  // a fresh engine: no completed step counted yet
    t.Pick({{0, 0}, {10, 10}});
    const size_t shown = t.e.FSenData.size();
    ASSERT_GT(shown, 0u);
    // As this computation changes nothing, it cannot count the clicked step as fixed.
    // KaidanHozonKazu has to cover that step by the time of the confirm, or the cut would take the
    // step away.
    t.Live({10, 10});  // the canvas brings the figure up to the last point; these kinds refuse it
    t.e.FTan_Ren = true;
    t.e.Hozon_Kakutei();
    EXPECT_EQ(t.e.FSenData.size(), shown);
  }
}

// ---- Division ticks ----------------------------------------------------------------------------

std::vector<double> TickPositions(const TRenzokuSenobj& e) {
  std::vector<double> xs;
  // x1 alone gives a tick's place because the steps measured with this helper run along the x
  // axis, with their ticks square to it.
  for (const RFigureElement& r : e.FSenData) xs.push_back(r.sen.x1);
  return xs;
}

TEST(DivisionTicks, ByCountOrSpacingNeverAtTheEnds) {
  struct Case {
    const char* name;
    uint16_t count;
    double pitch;
    std::vector<double> at;
  };
  // A spacing above 0 goes before the count: 30 on a length of 100 gives three ticks and a short
  // rest of 10, whatever the count says. A spacing of 25 fits exactly four times, and the cut at
  // 100 gets no tick because it is the end. One part has no inner cut.
  const Case cases[] = {
      {"count 4", 4, 0, {25, 50, 75}},
      {"spacing 30", 3, 30, {30, 60, 90}},
      {"spacing 25", 3, 25, {25, 50, 75}},
      {"count 1", 1, 0, {}},
      {"count 0", 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine t(11);
    t.v.Bun_Kazu = k.count;
    t.v.Bun_Pitch = k.pitch;
    // W1 is the length to the left of the step and W2 the one to the right, hence y from 5 to -5.
    t.v.W1 = t.v.W2 = 5;
    t.Pick({{0, 0}});
    t.Live({100, 0});
    const std::vector<double> xs = TickPositions(t.e);
    ASSERT_EQ(xs.size(), k.at.size());
    for (size_t i = 0; i < xs.size(); ++i) {
      EXPECT_NEAR(xs[i], k.at[i], 1e-9);
      ExpectLine(t.Line(i), k.at[i], 5, k.at[i], -5);
    }
  }
}

TEST(DivisionTicks, ConvergingLengthsAndTheSidewaysShift) {
  {
    Engine t(11);
    t.v.Bun_Kazu = 4;
    t.v.W1 = t.v.W2 = 8;
    t.v.Bun_SyusokuHi = 0.5;
    t.Pick({{0, 0}});
    t.Live({100, 0});
    // The length falls evenly from 8 at the start to 8 * 0.5 at the end: after a quarter of the
    // step it is 8 * (1 - 0.25 * 0.5) = 7, then 6 and 5.
    for (int i = 0; i < 3; ++i) ExpectLine(t.Line(i), 25.0 * (i + 1), 7 - i, 25.0 * (i + 1), -(7 - i));
  }
  {
    Engine t(11);
    t.v.Bun_Kazu = 2;
    t.v.W1 = 10;
    t.v.W2 = 4;
    t.v.Bun_SyusokuHi = 0.5;
    t.Pick({{0, 0}});
    t.Live({100, 0});
    ASSERT_EQ(t.e.FSenData.size(), 1u);
    // Halfway along the factor is 0.75, applied to each side on its own: 10 gives 7.5 and 4 gives
    // 3.
    ExpectLine(t.Line(0), 50, 7.5, 50, -3);
  }
  Engine t(11);
  t.v.Bun_Kazu = 4;
  // In this kind the shift moves the ticks along the step: 25, 50 and 75 become 27, 52 and 77.
  t.v.Hensin_L = 2;
  t.Pick({{0, 0}});
  t.Live({100, 0});
  const std::vector<double> xs = TickPositions(t.e);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0], 27, 1e-9);
  EXPECT_NEAR(xs[1], 52, 1e-9);
  EXPECT_NEAR(xs[2], 77, 1e-9);
}

TEST(DivisionTicks, ConfirmKeepsTheTicksOfTheFixedSteps) {
  Engine t(11);
  t.v.Bun_Kazu = 4;
  t.Pick({{0, 0}, {100, 0}});
  t.Live({100, 100});
  EXPECT_EQ(t.e.FSenData.size(), 6u);
  // Four parts give three ticks a step, so the fixed step holds 3 of the 6 records.
  EXPECT_EQ(t.e.KaidanHozonKazu, 3);
  t.e.FTan_Ren = true;
  t.e.Hozon_Kakutei();
  EXPECT_EQ(t.e.FSenData.size(), 3u);
}

TEST(DivisionTicks, ASpacingThatAsksForTooManyTicksLeavesTheFigure) {
  Engine t(11);
  t.v.Bun_Kazu = 4;
  t.Pick({{0, 0}});
  t.Live({100, 0});
  // 200 / 0.0002 would be a million ticks. The refusal keeps the three ticks and the live end at
  // 100; in a fresh engine, as with kind 12 below, it leaves the figure empty.
  t.v.Bun_Pitch = 0.0002;
  t.Live({200, 0});
  EXPECT_EQ(t.e.FSenData.size(), 3u);
  EXPECT_EQ(t.e.FLast_point.x, 100);
  Engine c(12);
  c.v.Bun_Pitch = 0.0002;
  c.Pick({{0, 0}});
  c.Live({100, 0});
  EXPECT_TRUE(c.e.FSenData.empty());
}

TEST(CircleTicks, RadialTicksByCountOrSpacingFromTheLiveDirection) {
  {
    Engine t(12);
    t.v.Bun_Kazu = 4;
    // The pick is the centre, and the cursor gives both the radius of 10 and the direction of the
    // first tick. W2 reaches 2 to either side of the circle, from 8 to 12.
    t.v.W2 = 2;
    t.Pick({{0, 0}});
    t.Live({10, 0});
    ASSERT_EQ(t.e.FSenData.size(), 4u);
    EXPECT_EQ(t.Line(0), (RSendata{8, 0, 12, 0}));
    ExpectLine(t.Line(1), 0, 8, 0, 12);
    ExpectLine(t.Line(2), -8, 0, -12, 0);
    ExpectLine(t.Line(3), 0, -8, 0, -12);
  }
  {
    Engine t(12);
    t.v.Bun_Kazu = 7;
    t.Pick({{0, 0}});
    t.Live({0, 10});
    ASSERT_EQ(t.e.FSenData.size(), 7u);
    // 360 / 7 is 51.43, but the ticks stand a whole 52 degrees apart, so the last is at 42 and the
    // gap back to the first is 48. The outer end is measured because the inner one can lie beyond
    // the centre, in the opposite direction.
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(Direction(t.Line(i).x2, t.Line(i).y2), std::fmod(90 + 52.0 * i, 360), 1e-9);
  }
  {
    Engine t(12);
    // The spacing is measured along the circle: a circumference of 20 pi holds ten arcs of 2 pi,
    // 36 degrees each.
    t.v.Bun_Pitch = 2 * M_PI;
    t.Pick({{0, 0}});
    t.Live({10, 0});
    ASSERT_EQ(t.e.FSenData.size(), 10u);
    EXPECT_NEAR(Direction(t.Line(1).x2, t.Line(1).y2), 36, 1e-9);
  }
  Engine t(12);
  t.v.Bun_Kazu = 4;
  t.Pick({{0, 0}, {10, 0}});
  t.Live({20, 0});
  EXPECT_EQ(t.e.FSenData.size(), 8u);
  EXPECT_EQ(t.e.KaidanHozonKazu, 4);
  const TRFigure shown = t.e.FSenData;
  t.Live({10, 0});  // on the last pick: the preview stays
  EXPECT_EQ(t.e.FSenData.size(), shown.size());
  EXPECT_EQ(t.e.FLast_point.x, 20);
  t.e.FTan_Ren = true;
  t.e.Hozon_Kakutei();
  ASSERT_EQ(t.e.FSenData.size(), 4u);
  // The initial W2 of 50 is more than the radius of 10, so the tick runs through the centre, from
  // -40 to 60.
  ExpectLine(t.Line(0), 10 - 50, 0, 10 + 50, 0);
}

}  // namespace
}  // namespace kelvo
