/*
 * Checks how picked triangles, quadrilaterals, circles and arcs become rows of a floor-area table,
 * and how those rows become the drawn table and its total. Add and EnAdd append a row to FYukaData
 * and raise Fichi, or refuse the pick with a returned notice; Back takes the last row off again. A
 * row holds its texts already rounded, and its area follows from those rounded texts. HyouSakuZu
 * has to run after the picks, because it lays out the rows present at that moment and sums their
 * shown subtotals.
 */
#include "calc_objects/areas/floor_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area_test_support.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::RoundStyles;

// Millimetres, whole lengths, truncation, first number 1, measure lines of type 2, style 4.
RFirstData22Rec FloorSettings() {
  RFirstData22Rec r;
  r.SMen_Ban = 1;
  r.Sikichi_hyouziketa = 0;
  r.Sikichi_tani = 0;
  r.SYa_Typ = 2;
  r.str_no = 4;
  r.kiri_age = kRoundDown;
  return r;
}

TYukaMenobj Make(const RFirstData22Rec& s, double scale = 1) {
  return TYukaMenobj(3, 7, scale, RoundStyles(), 9, 9, s);
}

// Passes the corners on in pick order, so a test can hand them over crossed. The notices are
// returned because a refused quadrilateral is reported only through them.
CalcNotices AddQuad(TYukaMenobj& o, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
  return o.Add(x1, y1, x2, y2, x3, y3, x4, y4, kYukaQuadrilateral);
}

// The fourth point (99, 99) is a filler far from the figures used here: if it entered a triangle's
// calculation, the expected centroids and areas would no longer match.
void AddTriangle(TYukaMenobj& o, double x1, double y1, double x2, double y2, double x3, double y3) {
  o.Add(x1, y1, x2, y2, x3, y3, 99, 99, kYukaTriangle);
}

// Angles are in degrees and the centre keeps its default. Equal start and end angles stand for a
// whole circle, not for an empty arc.
Rdata Circle(double r, double start, double end, double tilt = 0, double flattening = 1) {
  Rdata d;
  d.ztyp = Dren;
  d.r = r;
  d.kaisikaku = start;
  d.syurokaku = end;
  d.katamuki = tilt;
  d.henpei = flattening;
  return d;
}

// The order of the ends counts: a line with the right points but swapped ends does not pass.
void ExpectLine(const RSendata& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, 1e-9);
  EXPECT_NEAR(s.y1, y1, 1e-9);
  EXPECT_NEAR(s.x2, x2, 1e-9);
  EXPECT_NEAR(s.y2, y2, 1e-9);
}

bool IsZero(const RSendata& s) { return s == RSendata{}; }

// The variant, the three dimension texts and the area of a row.
void ExpectRow(const RYukaData& r, int box, const char* yoko, const char* tate, const char* tate2,
               const char* area) {
  EXPECT_EQ(r.Box_Type, box);
  EXPECT_EQ(r.Yokostr.str, QString::fromUtf8(yoko));
  EXPECT_EQ(r.Tatestr.str, QString::fromUtf8(tate));
  EXPECT_EQ(r.Tate2str.str, QString::fromUtf8(tate2));
  EXPECT_EQ(r.syoukei, QString::fromUtf8(area));
}

// The pick was refused, returning the warning `message` alone without showing it, and added no row.
void ExpectRefused(const TYukaMenobj& o, const CalcNotices& said, const ScriptedDialogs& dialogs,
                   const char16_t* message) {
  EXPECT_EQ(o.Fichi, 0);
  EXPECT_TRUE(o.FYukaData.empty());
  EXPECT_EQ(said, (CalcNotices{{CalcNotice::Kind::Warning, QString::fromUtf16(message)}}));
  EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The lengths of a rectangle's first side L as shown by mode and digits, and the area decimals.
TEST(FloorArea, DimensionTextsRoundByTheUsersModeAndUnit) {
  struct Case {
    uint8_t mode, digits, unit;
    double length;
    const char* text;
    const char* area;  // of the square L x L, or null
  };
  // Truncation first adds a tenth of the last shown digit, so 12.3495 becomes 12.3505 and shows
  // 12.35; without decimals nothing is added and 12.9 shows 12. Rounding up ignores an excess of
  // 0.001 but takes 0.02 to the next whole number. Nearest sends halves to the even neighbour. In
  // unit 1 the 3000 mm side shows as 3.00 m, and its area carries two decimals more than the
  // lengths.
  const Case cases[] = {
      {kRoundDown, 2, 0, 12.3495, "12.35", nullptr},
      {kRoundDown, 0, 0, 12.9, "12", nullptr},
      {kRoundUp, 0, 0, 12.001, "12", nullptr},
      {kRoundUp, 0, 0, 12.02, "13", nullptr},
      {kRoundNearest, 0, 0, 2.5, "2", nullptr},
      {kRoundNearest, 0, 0, 3.5, "4", nullptr},
      {kRoundDown, 2, 1, 3000, "3.00", "9.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RFirstData22Rec s = FloorSettings();
    s.kiri_age = c.mode;
    s.Sikichi_hyouziketa = c.digits;
    s.Sikichi_tani = c.unit;
    TYukaMenobj o = Make(s);
    AddQuad(o, 0, 0, c.length, 0, c.length, c.length, 0, c.length);
    ASSERT_EQ(o.Fichi, 1);
    EXPECT_EQ(o.FYukaData[0].Box_Type, 0);
    EXPECT_EQ(o.FYukaData[0].Yokostr.str, QString::fromLatin1(c.text));
    if (c.area != nullptr) {
      EXPECT_EQ(o.FYukaData[0].syoukei, QString::fromLatin1(c.area));
    }
  }
}

TEST(FloorArea, RightTriangleGetsItsRightAngleAtP2AndNoHeightLine) {
  TYukaMenobj o = Make(FloorSettings());
  AddTriangle(o, 0, 0, 40, 0, 0, 30);  // the right angle at the first pick
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& r = o.FYukaData[0];
  EXPECT_EQ(r.KType, kYukaTriangle);
  EXPECT_EQ(r.Yokostr.str, QStringLiteral("40"));
  EXPECT_EQ(r.Yokostr.kakudo, 180);  // from (40, 0) to the right angle at (0, 0)
  EXPECT_EQ(r.Tatestr.str, QStringLiteral("30"));
  EXPECT_EQ(r.Tatestr.kakudo, 90);
  // The leg from (0, 0) to (0, 30) is itself the height, so there is nothing to draw inside the
  // triangle.
  EXPECT_TRUE(IsZero(r.YaSen));
  EXPECT_EQ(r.syoukei, QStringLiteral("600.00"));
}

TEST(FloorArea, TriangleByBaseAndHeightWithNumberAtTheCentroid) {
  TYukaMenobj o = Make(FloorSettings(), 100);
  AddTriangle(o, 0, 0, 10, 0, 3, 5);
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& r = o.FYukaData[0];
  EXPECT_EQ(r.Yokostr.str, QStringLiteral("1000"));
  EXPECT_EQ(r.Tatestr.str, QStringLiteral("500"));
  EXPECT_EQ(r.syoukei, QStringLiteral("250000.00"));
  // Measure lines stay in drawing coordinates, running from the foot (3, 0) to the apex (3, 5);
  // only the texts carry the scale of 100.
  ExpectLine(r.YaSen, 3, 0, 3, 5);
  EXPECT_EQ(r.YaSen.typ, 2);
  // "1000" is 4 mm wide, centred on the base and left of its direction.
  EXPECT_NEAR(r.Yokostr.mx1, 3, 1e-9);
  EXPECT_NEAR(r.Yokostr.mx2, 7, 1e-9);
  EXPECT_EQ(r.Yokostr.No, 4);
  EXPECT_EQ(r.Fugostr.str, QStringLiteral("1"));
  // The centroid is (13/3, 5/3). The one-character number is 1 mm wide and so starts 0.5 to its
  // left, while its baseline lies on the centroid itself.
  EXPECT_NEAR(r.Fugostr.mx1, 13.0 / 3 - 0.5, 1e-9);
  EXPECT_NEAR(r.Fugostr.my1, 5.0 / 3, 1e-9);
  EXPECT_NEAR(r.FugoEn.x, 13.0 / 3, 1e-9);
  // The ring is centred on the text, not on its baseline, hence half of the 3 mm text height is
  // added.
  EXPECT_NEAR(r.FugoEn.y, 5.0 / 3 + 1.5, 1e-9);
  EXPECT_EQ(r.FugoEn.r, 3);
  EXPECT_EQ(r.FugoEn.henpei, 0.7);
  EXPECT_EQ(o.Kakudo, 0);
}

TEST(FloorArea, StepBackFreesTheNumberForTheNextRow) {
  RFirstData22Rec s = FloorSettings();
  s.SMen_Ban = 5;
  TYukaMenobj o = Make(s);
  AddTriangle(o, 0, 0, 10, 0, 3, 5);
  AddTriangle(o, 0, 0, 20, 0, 3, 5);
  // Numbers follow from the first number and the row's position: with 5 as the start the second
  // row is 6, and removing it lets the next row be 6 again without a gap.
  o.Back();
  ASSERT_EQ(o.Fichi, 1);
  AddTriangle(o, 0, 0, 30, 0, 3, 5);
  ASSERT_EQ(o.FYukaData.size(), 2u);
  EXPECT_EQ(o.FYukaData[0].Fugostr.str, QStringLiteral("5"));
  EXPECT_EQ(o.FYukaData[1].Fugostr.str, QStringLiteral("6"));
  // The base of 30 shows that the new row replaced the removed one, whose base was 20.
  EXPECT_EQ(o.FYukaData[1].Yokostr.str, QStringLiteral("30"));
  o.Back();
  o.Back();
  o.Back();  // with no rows left nothing happens
  EXPECT_EQ(o.Fichi, 0);
  EXPECT_TRUE(o.FYukaData.empty());
}

TEST(FloorArea, OutOfRangeStyleNumberFallsBackToTheDefault) {
  RFirstData22Rec s = FloorSettings();
  // Style numbers run up to 60; anything beyond falls back to 1 instead of indexing past the
  // styles.
  s.str_no = 200;
  TYukaMenobj o = Make(s);
  EXPECT_EQ(o.FStr_No, 1);
  EXPECT_EQ(o.Str_No2, 1);
}

TEST(FloorArea, RectanglePickedAcrossIsReordered) {
  TYukaMenobj o = Make(FloorSettings());
  // The first two picks are opposite corners. Put in outline order they read (0, 0), (0, 30), (40,
  // 30), (40, 0), which is why the 30 side comes first below.
  AddQuad(o, 0, 0, 40, 30, 40, 0, 0, 30);
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& r = o.FYukaData[0];
  EXPECT_EQ(r.KType, kYukaQuadrilateral);
  EXPECT_EQ(r.Box_Type, 0);
  EXPECT_EQ(r.Yokostr.str, QStringLiteral("30"));  // (0, 0) to (0, 30)
  EXPECT_EQ(r.Yokostr.kakudo, 90);
  EXPECT_NEAR(r.Yokostr.mx1, 0, 1e-9);
  // The two characters are 2 mm wide and run upwards along the side, so centring them on y = 15
  // starts them at 14.
  EXPECT_NEAR(r.Yokostr.my1, 14, 1e-9);
  EXPECT_EQ(r.Tatestr.str, QStringLiteral("40"));  // (0, 30) to (40, 30)
  EXPECT_EQ(r.Tatestr.kakudo, 0);
  EXPECT_EQ(r.syoukei, QStringLiteral("1200.00"));
  // Centred on the rectangle's centre.
  EXPECT_NEAR(r.Fugostr.mx1, 19.5, 1e-9);
  // Unlike a triangle's number, this one is centred vertically too: 15 less half of the 3 mm
  // height.
  EXPECT_NEAR(r.Fugostr.my1, 13.5, 1e-9);
  EXPECT_EQ(r.FugoEn.r, 3);
  EXPECT_EQ(r.FugoEn.henpei, 1);
  EXPECT_TRUE(IsZero(r.YaSen));
}

TEST(FloorArea, TrapezoidsTakeTheirHeightToTheParallelSide) {
  struct Case {
    const char* name;
    double p[8];
    uint8_t heikou;
    const char *yoko, *tate, *tate2, *area;
    double foot[4];  // the height line
  };
  // The height runs from its foot to a corner, and the foot may lie beyond the end of the parallel
  // side: with horizontal sides it is (0, 4), although that side spans x = 2 to 7. The area there
  // is (10 + 5) X 4 / 2 = 30. Heikou_ichi is 0 when the first and third sides are parallel and 1
  // when the second and fourth are.
  const Case cases[] = {
      {"parallelogram", {0, 0, 10, 0, 13, 5, 3, 5}, 0, "5", "10", "10", "50.00", {0, 5, 0, 0}},
      {"horizontal sides", {0, 0, 10, 0, 7, 4, 2, 4}, 0, "4", "10", "5", "30.00", {0, 4, 0, 0}},
      {"second pair", {0, 0, 2, 4, 7, 4, 10, 0}, 1, "4", "5", "10", "30.00", {2, 0, 2, 4}},
      // Corners of 90.01 and 89.99 degrees are no rectangle.
      {"leaning 0.01 degrees", {0, 0, 10, 0, 10.001745, 10, 0.001745, 10}, 0, "10", "10", "10", "100.00",
       {0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TYukaMenobj o = Make(FloorSettings());
    AddQuad(o, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
    ASSERT_EQ(o.Fichi, 1);
    const RYukaData& r = o.FYukaData[0];
    EXPECT_EQ(o.Heikou_ichi, c.heikou);
    ExpectRow(r, 1, c.yoko, c.tate, c.tate2, c.area);
    ExpectLine(r.YaSen, c.foot[0], c.foot[1], c.foot[2], c.foot[3]);
    EXPECT_TRUE(IsZero(r.YaSen2));
  }
}

TEST(FloorArea, OtherQuadrilateralIsTheSumOfItsTwoTrianglesOnTheDiagonal) {
  TYukaMenobj o = Make(FloorSettings());
  AddQuad(o, 0, 0, 4, -3, 10, 0, 7, 5);
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& r = o.FYukaData[0];
  ExpectRow(r, 2, "10", "3", "5", "40.00");  // 15 + 25
  ExpectLine(r.YaSen, 0, 0, 10, 0);
  // Here the heights run from the corner to the foot on the diagonal, the reverse of the
  // trapezoid's line.
  ExpectLine(r.YaSen2, 4, -3, 4, 0);
  ExpectLine(r.YaSen3, 7, 5, 7, 0);
  // The number sits at the mean of the four corners, (0 + 4 + 10 + 7) / 4 = 5.25 and (0 - 3 + 0 +
  // 5) / 4 = 0.5, not at the centroid of the area.
  EXPECT_NEAR(r.Fugostr.mx1, 5.25 - 0.5, 1e-9);
  EXPECT_NEAR(r.Fugostr.my1, 0.5, 1e-9);
}

TEST(FloorArea, FourPointsOutliningNoConvexFigureAreRefused) {
  const double picks[][8] = {
      {0, 0, 10, 0, 3, 3, 0, 10},  // a dart
      {0, 0, 1, 0, 2, 0, 3, 0},    // all on one line
  };
  for (const auto& p : picks) {
    // Has to exist before the pick, so that a dialog opened during it would be recorded.
    ScopedScriptedDialogs dialogs;
    TYukaMenobj o = Make(FloorSettings());
    const CalcNotices said = AddQuad(o, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    ExpectRefused(o, said, *dialogs.operator->(), kNotConvexMessage);
  }
}

TEST(FloorArea, FootOnANearlyPointLikeLineIsItsFirstEnd) {
  // A real projection onto this 45 degree direction would land at (4.5, 5.5). The ends are so
  // close that the direction is not used and the first end comes back unchanged.
  const Tpointdbl f = FloorAreaFoot({1, 2}, {1 + 1e-7, 2 + 1e-7}, {5, 5});
  EXPECT_EQ(f.x, 1);
  EXPECT_EQ(f.y, 2);
}

TEST(FloorArea, WholeCircleAndEllipseByTheirRadius) {
  for (double flattening : {1.0, 0.5}) {
    RFirstData22Rec s = FloorSettings();
    s.Sikichi_tani = 1;
    s.Sikichi_hyouziketa = 2;
    TYukaMenobj o = Make(s, 100);
    o.EnAdd(10, 0, Circle(5, 0, 0, 0, flattening), kYukaCircle);
    ASSERT_EQ(o.Fichi, 1);
    const RYukaData& r = o.FYukaData[0];
    EXPECT_EQ(r.KType, kYukaCircle);
    EXPECT_EQ(r.Box_Type, 0);
    // Radius 5 at scale 100 is 500 mm, or 0.50 m; the area is 0.50 X 0.50 X 3.14 = 0.785, filled
    // up to four decimals.
    EXPECT_EQ(r.Yokostr.str, QStringLiteral("0.50"));
    EXPECT_EQ(r.syoukei, QStringLiteral("0.7850"));
    ExpectLine(r.YaSen, 0, 0, 5, 0);
  }
}

TEST(FloorArea, QuarterArcIsASegment) {
  RFirstData22Rec s = FloorSettings();
  s.Sikichi_hyouziketa = 2;
  TYukaMenobj o = Make(s);
  o.EnAdd(0, 0, Circle(5, 0, 90), kYukaCircle);
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& r = o.FYukaData[0];
  // The sector 5.00 X 5.00 X 3.14 X 90 / 360 = 19.625 less the triangle 7.07 X 3.53 / 2 = 12.47855
  // leaves 7.14645, cut to 7.1464. Using the unrounded chord and height would give another figure
  // than the printed formula.
  ExpectRow(r, 1, "7.07", "3.53", "5.00", "7.1464");
  EXPECT_EQ(r.Ekakustr.str, QStringLiteral("90.00°"));
  // The four lines are the radius to the start, the radius to the end, the chord from end to
  // start, and the distance from the centre to the chord's middle.
  ExpectLine(r.YaSen, 0, 0, 5, 0);
  ExpectLine(r.YaSen2, 0, 0, 0, 5);
  ExpectLine(r.YaSen3, 0, 5, 5, 0);
  ExpectLine(r.YaSen4, 0, 0, 2.5, 2.5);
  EXPECT_NEAR(r.Yokostr.kakudo, 315, 1e-9);  // from E to S
  // The angle text 1.5 text heights below the centre.
  EXPECT_NEAR(r.Ekakustr.my1, -4.5, 1e-9);
  o.HyouSakuZu();
  EXPECT_EQ(o.FHyouStrData.at(1), QStringLiteral("5.00X5.00X3.14X90.00°/360-7.07X3.53X1/2"));
}

TEST(FloorArea, ArcsSortBySweepAndOverAHalfCircleAreRefused) {
  struct Case {
    double start, end;
    int box;  // -1 refused
  };
  // An end below the start wraps past 360: 350 to 10 sweeps 20 degrees and is a segment, while 10
  // to 5 sweeps 355 and is refused. A sweep within 0.005 of nothing or of a full turn counts as a
  // whole circle. The half circle is narrower: 179.99 is still a segment and 180.02 is already too
  // large.
  const Case cases[] = {{0, 180, 2},         {0, 180.02, -1}, {0, 350, -1}, {0, 0.005, 0},
                        {0, 359.995, 0},     {350, 10, 1},    {10, 5, -1},  {0, 179.99, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    ScopedScriptedDialogs dialogs;
    TYukaMenobj o = Make(FloorSettings());
    const CalcNotices said = o.EnAdd(0, 0, Circle(5, c.start, c.end), kYukaCircle);
    if (c.box < 0) {
      ExpectRefused(o, said, *dialogs.operator->(), kLargeArcMessage);
    } else {
      ASSERT_EQ(o.Fichi, 1);
      EXPECT_EQ(o.FYukaData[0].Box_Type, c.box);
      EXPECT_TRUE(said.empty());
      EXPECT_TRUE(dialogs->shown.empty());
    }
  }
}

TEST(FloorArea, HalfCircleAndTiltedArc) {
  TYukaMenobj o = Make(FloorSettings());
  o.EnAdd(0, 0, Circle(10, 0, 180), kYukaCircle);
  ASSERT_EQ(o.Fichi, 1);
  const RYukaData& h = o.FYukaData[0];
  EXPECT_EQ(h.Yokostr.str, QStringLiteral("10"));
  // Half of 10 X 10 X 3.14.
  EXPECT_EQ(h.syoukei, QStringLiteral("157.00"));
  ExpectLine(h.YaSen, -10, 0, 10, 0);
  EXPECT_NEAR(h.Fugostr.my1, 5, 1e-9);  // midway between the centre and the arc's middle

  o.EnAdd(0, 0, Circle(10, 0, 90, 30), kYukaCircle);
  ASSERT_EQ(o.Fichi, 2);
  const RYukaData& t = o.FYukaData[1];
  // The tilt of 30 degrees is added to both angles, so the radii point at 30 and 120 degrees.
  ExpectLine(t.YaSen, 0, 0, 10 * std::cos(M_PI / 6), 10 * std::sin(M_PI / 6));
  ExpectLine(t.YaSen2, 0, 0, 10 * std::cos(2 * M_PI / 3), 10 * std::sin(2 * M_PI / 3));

  // An element that is no arc, and an arc handed over under the triangle kind, both leave the row
  // count at 2.
  Rdata line;
  line.ztyp = DrSen;
  o.EnAdd(0, 0, line, kYukaCircle);
  o.EnAdd(0, 0, Circle(10, 0, 0), kYukaTriangle);
  EXPECT_EQ(o.Fichi, 2);
}

TEST(FloorArea, TableOfOneTriangle) {
  TYukaMenobj o = Make(FloorSettings(), 100);
  AddTriangle(o, 0, 0, 10, 0, 3, 5);
  // Rows are 7 mm high and stack downwards from y = 0, with the total row last. The row number is
  // centred in its 10 mm column, and the areas end 4 mm before the right edge at 96, so their
  // decimals line up.
  o.HyouSakuZu();
  // A 3 mm style stands 2 mm above each row's foot; half-width characters are 1 mm wide.
  test::ExpectTableElements(o.FHyouData, o.FHyouStrData,
                            {{0, 0, 96, 0},
                             {4.5, -5, 5.5, -5, u"1"},
                             {11.6, -5, 11.6 + 16, -5, u"1000 X 500 X 1/2"},
                             {83, -5, 92, -5, u"250000.00"},
                             {0, -7, 96, -7},
                             {0, -14, 96, -14},
                             {0, 0, 0, -14},
                             {10, 0, 10, -7},
                             {96, 0, 96, -14},
                             {71, 0, 71, -7},
                             {5, -12, 5 + 2 + 1 + 2, -12, u"合 計"},
                             {83, -12, 92, -12, u"250000.00"}},
                            4, 1, 3, 7);
  EXPECT_EQ(o.Yukamenseki, QStringLiteral("250000.00"));
}

TEST(FloorArea, TableTotalsTheShownSubtotals) {
  TYukaMenobj o = Make(FloorSettings());
  for (const char* sub : {"10.00", "20.50", "3.25"}) {
    RYukaData r;
    r.KType = kYukaTriangle;
    r.syoukei = QString::fromLatin1(sub);
    o.FYukaData.push_back(r);
  }
  // The rows were pushed in directly, bypassing Add, so the count must be set by hand to match
  // them.
  o.Fichi = 3;
  o.HyouSakuZu();
  EXPECT_EQ(o.Yukamenseki, QStringLiteral("33.75"));
  EXPECT_EQ(o.FHyouStrData.back(), QStringLiteral("33.75"));
  const Rdata& total = o.FHyouData.back();
  EXPECT_LT(total.my1, -21);
  EXPECT_GT(total.my1, -28);
  // Element 0 is the top border and each row adds three texts and its foot line, so after three
  // rows index 13 is the next line, four rows of 7 mm down.
  EXPECT_EQ(o.FHyouData[3 * 4 + 1].y1, -28);  // the foot of the total row
}

TEST(FloorArea, TableTextsSitInTheMiddleOfTheirRow) {
  // Heights are in tenths of a millimetre. A 3 mm text leaves (7 - 3) / 2 = 2 below it in the row,
  // giving -5; a 9 mm text is taller than the row and stands 1 mm above the foot, at -6.
  for (const auto& [height, baseline] : {std::pair{30, -5.0}, std::pair{90, -6.0}}) {
    std::vector<Rmoziretu2> styles = RoundStyles();
    styles[4].takasa = static_cast<uint16_t>(height);
    TYukaMenobj o(3, 7, 1, styles, 0, 0, FloorSettings());
    AddTriangle(o, 0, 0, 10, 0, 3, 5);
    o.HyouSakuZu();
    ASSERT_GT(o.FHyouData.size(), 1u);
    EXPECT_EQ(o.FHyouData[1].my1, baseline);
  }
}

TEST(FloorArea, NoRowsLeaveTheTableEmptyAndTheTotalAsItWas) {
  TYukaMenobj o = Make(FloorSettings());
  AddTriangle(o, 0, 0, 10, 0, 3, 5);
  o.HyouSakuZu();
  const QString before = o.Yukamenseki;
  o.Back();
  // Rebuilding without rows clears the drawn elements but leaves the last total standing, so
  // Yukamenseki alone does not tell whether a table exists.
  o.HyouSakuZu();
  EXPECT_TRUE(o.FHyouData.empty());
  EXPECT_TRUE(o.FHyouStrData.isEmpty());
  EXPECT_EQ(o.Yukamenseki, before);
}

}  // namespace
}  // namespace kelvo
