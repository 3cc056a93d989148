// The continuous drawing's section-list frames, measuring bands, tatami rooms, tile joints and
// point grids, computed through Keisan as the canvas drives it.
#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/continuous/continuous_engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kelvo {
namespace {

// The default of 3 is the expected label style, so expectation rows that leave the style out, as
// in the column and pile cases, still form a complete Placed.
struct Placed {
  QString text;
  double x, y;
  uint8_t style = 3;
};

std::vector<RSendata> Lines(const TRenzokuSenobj& e) {
  std::vector<RSendata> out;
  // Lines are copied out in record order, so a position in the result is the drawing order among
  // lines and not an index into FSenData once other record kinds are mixed in.
  for (const RFigureElement& r : e.FSenData)
    if (r.ztyp == kFigureLine) out.push_back(r.sen);
  return out;
}

// The labels with their strings; with the engine's empty styles a label starts at its base point.
std::vector<Placed> Labels(const TRenzokuSenobj& e) {
  std::vector<Placed> out;
  // A text record holds only an index s into FStrData, so the string is looked up here. at() needs
  // that index to be valid, which ties the two containers together.
  for (const RFigureElement& r : e.FSenData)
    if (r.ztyp == kFigureText) out.push_back({e.FStrData.at(r.s), r.moji.mx1, r.moji.my1, r.moji.No});
  return out;
}

// The match is directional: a line drawn from (100, 0) to (0, 0) does not match one asked for from
// (0, 0) to (100, 0). The type must match too, so a divider of type 9 is not found with the
// default 0.
bool HasLine(const std::vector<RSendata>& lines, double x1, double y1, double x2, double y2, uint8_t typ = 0) {
  return std::any_of(lines.begin(), lines.end(), [&](const RSendata& s) {
    return std::fabs(s.x1 - x1) < 1e-9 && std::fabs(s.y1 - y1) < 1e-9 && std::fabs(s.x2 - x2) < 1e-9 &&
           std::fabs(s.y2 - y2) < 1e-9 && s.typ == typ;
  });
}

// ---- Section-list frames ------------------------------------------------------------------------

struct FrameRun {
  Engine t;
  // Sets two floors, label style 3 and a column width of 30. Tests change single settings
  // afterwards but before Pick and Live, because the frame is computed from them there.
  explicit FrameRun(uint8_t kind, uint8_t frameTyp = 0) : t(kind) {
    t.v.Bun_Kazu = 2;
    t.aids.rcList = {frameTyp, 3, 30};
  }
};

TEST(SectionLists, BeamFrameLinesLabelsAndCellSize) {
  FrameRun r(13);
  r.t.Pick({{0, 100}});
  r.t.Live({100, 0});
  const std::vector<RSendata> lines = Lines(r.t.e);
  // 24 is 3 floor boundaries, 3 header rules and 5 rebar rules for each of the 2 floors, 2 sides,
  // the label column line and 2 column dividers: 3 + 6 + 10 + 2 + 1 + 2.
  ASSERT_EQ(lines.size(), 24u);
  // Every line comes before the first label.
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(r.t.e.FSenData[i].ztyp, kFigureLine);
  // Each floor is 100 / 2 = 50 high with rows of 5. In the upper floor the header rules go down
  // from 100 (95, 90, 85) and the rebar rules go up from 50 (55 to 75). The gap from 75 to 85 is
  // left for the section.
  for (double y : {100.0, 50.0, 0.0, 95.0, 90.0, 85.0, 45.0, 40.0, 35.0, 55.0, 60.0, 65.0, 70.0, 75.0, 5.0, 10.0, 15.0,
                   20.0, 25.0})
    EXPECT_TRUE(HasLine(lines, 0, y, 100, y)) << y;
  EXPECT_TRUE(HasLine(lines, 0, 100, 0, 0));
  EXPECT_TRUE(HasLine(lines, 100, 0, 100, 100));
  EXPECT_TRUE(HasLine(lines, 25, 100, 25, 0));
  // Dividers follow the label column line at 25 in steps of the column width: 25 + 30 = 55 and 55
  // + 30 = 85. The next, 115, would pass the right edge at 100.
  EXPECT_TRUE(HasLine(lines, 55, 100, 55, 0, 9));
  EXPECT_TRUE(HasLine(lines, 85, 100, 85, 0, 9));
  // The kept sizes are those of one cell, not of the whole frame: the floor height 50 and the
  // column width 30.
  EXPECT_DOUBLE_EQ(r.t.kept.HWaku_H, 50);
  EXPECT_DOUBLE_EQ(r.t.kept.HWaku_B, 30);

  const std::vector<Placed> labels = Labels(r.t.e);
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(r.t.e.FStrData.size(), 20);
  // Label positions are row centres: x is 25 / 2 = 12.5 and the first row, 95 to 100, gives 97.5.
  // The rebar labels run from the bottom row upward. The section label sits at 80, midway between
  // 75 and 85, with the floor label 5 above it.
  const std::vector<Placed> floor1 = {
      {QStringLiteral("符号"), 12.5, 97.5, 3},   {QStringLiteral("ＢＸＤ"), 12.5, 92.5, 3},
      {QStringLiteral("位置"), 12.5, 87.5, 3},   {QStringLiteral("幅止メ筋"), 12.5, 52.5, 3},
      {QStringLiteral("腹筋"), 12.5, 57.5, 3},   {QStringLiteral("ＳＴ"), 12.5, 62.5, 3},
      {QStringLiteral("下バ筋"), 12.5, 67.5, 3}, {QStringLiteral("上バ筋"), 12.5, 72.5, 3},
      {QStringLiteral("階"), 14.5, 85, 3},       {QStringLiteral("断面図"), 12.5, 80, 3}};
  for (size_t f = 0; f < 2; ++f)
    for (size_t i = 0; i < floor1.size(); ++i) {
      // Labels come floor by floor, so index f * 10 + i reaches label i of floor f, which lies 50
      // lower for the second floor.
      const Placed& got = labels[f * floor1.size() + i];
      EXPECT_EQ(got.text, floor1[i].text);
      EXPECT_NEAR(got.x, floor1[i].x, 1e-9) << got.text.toStdString();
      EXPECT_NEAR(got.y, floor1[i].y - 50.0 * f, 1e-9) << got.text.toStdString();
      EXPECT_EQ(got.style, 3);
    }
}

TEST(SectionLists, ColumnAndPileFramesByRebarOutput) {
  struct Case {
    uint8_t kind, frameTyp;
    std::vector<Placed> floor1;  // the labels after "位置"
    QString size;
  };
  const QString hoop = QStringLiteral("フ－プ"), diaphragm = QStringLiteral("ダイヤフ－プ"), bars = QStringLiteral("主筋");
  // The section label shows the effect of the rebar rows. Three rows end at 65, so the middle of
  // 65 to 85 is 75; two rows end at 60, which gives 72.5. Kind 15 has no floor label.
  const Case cases[] = {
      {14, 0, {{diaphragm, 12.5, 52.5}, {hoop, 12.5, 57.5}, {bars, 12.5, 62.5}, {QStringLiteral("階"), 14.5, 80},
               {QStringLiteral("断面図"), 12.5, 75}}, QStringLiteral("ＢＸＤ")},
      {14, 1, {{hoop, 12.5, 52.5}, {bars, 12.5, 57.5}, {QStringLiteral("階"), 14.5, 77.5},
               {QStringLiteral("断面図"), 12.5, 72.5}}, QStringLiteral("ＢＸＤ")},
      {15, 0, {{diaphragm, 12.5, 52.5}, {hoop, 12.5, 57.5}, {bars, 12.5, 62.5}, {QStringLiteral("断面図"), 12.5, 75}},
       QStringLiteral("杭径")},
      {15, 1, {{hoop, 12.5, 52.5}, {bars, 12.5, 57.5}, {QStringLiteral("断面図"), 12.5, 72.5}}, QStringLiteral("杭径")},
      // An edited settings file's frame kind 7 is read as 0.
      {14, 7, {{diaphragm, 12.5, 52.5}, {hoop, 12.5, 57.5}, {bars, 12.5, 62.5}, {QStringLiteral("階"), 14.5, 80},
               {QStringLiteral("断面図"), 12.5, 75}}, QStringLiteral("ＢＸＤ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << int(c.frameTyp));
    FrameRun r(c.kind, c.frameTyp);
    r.t.Pick({{0, 100}});
    r.t.Live({100, 0});
    // Every frame kind but 1 has three rebar rows, so the edited value 7 falls in with 0 here as
    // well.
    const size_t rebar = c.frameTyp == 1 ? 2 : 3;
    // Same sum as for the beam frame with a different rebar count: 20 lines with three rows, 18
    // with two.
    EXPECT_EQ(Lines(r.t.e).size(), 3 + 6 + 2 * rebar + 2 + 1 + 2);
    EXPECT_TRUE(HasLine(Lines(r.t.e), 0, 55, 100, 55));
    const std::vector<Placed> labels = Labels(r.t.e);
    // Three header labels precede floor1 on each floor, hence the 3 + i below. The second of them
    // is the size label, which depends on the kind.
    ASSERT_EQ(labels.size(), 2 * (3 + c.floor1.size()));
    EXPECT_EQ(labels[1].text, c.size);
    for (size_t i = 0; i < c.floor1.size(); ++i) {
      EXPECT_EQ(labels[3 + i].text, c.floor1[i].text);
      EXPECT_NEAR(labels[3 + i].x, c.floor1[i].x, 1e-9);
      EXPECT_NEAR(labels[3 + i].y, c.floor1[i].y, 1e-9);
    }
  }
}

TEST(SectionLists, ReversedDragNarrowFrameAndSettingsThatDivideByZero) {
  {
    FrameRun r(13);
    r.t.aids.rcList.RcMozino = 99;  // an edited settings file: the default style
    r.t.Pick({{100, 0}});
    r.t.Live({0, 100});
    // The frame grows from the first point toward the cursor, so dragging up and left mirrors it:
    // the label column line falls at 100 - 25 = 75, and the first label at 87.5 and 2.5.
    EXPECT_TRUE(HasLine(Lines(r.t.e), 100, 0, 100, 100));
    EXPECT_TRUE(HasLine(Lines(r.t.e), 75, 0, 75, 100));
    const std::vector<Placed> labels = Labels(r.t.e);
    ASSERT_FALSE(labels.empty());
    EXPECT_NEAR(labels[0].x, 87.5, 1e-9);
    EXPECT_NEAR(labels[0].y, 2.5, 1e-9);
    EXPECT_EQ(labels[0].style, 3);
  }
  {
    // 20 wide: the label column line lies outside the frame and no column fits beyond it.
    FrameRun r(13);
    // 77 is a marker: it must survive, because no column was laid out whose width could be kept.
    r.t.kept.HWaku_B = 77;
    r.t.Pick({{0, 100}});
    r.t.Live({20, 0});
    // 22 is the 24 lines of the full frame without its two dividers; the label column line is
    // still recorded.
    EXPECT_EQ(r.t.e.FSenData.size(), 22u);
    EXPECT_TRUE(r.t.e.FStrData.isEmpty());
    EXPECT_DOUBLE_EQ(r.t.kept.HWaku_B, 77);
  }
  {
    // A column width of 0: the frame without columns or labels.
    FrameRun r(13);
    r.t.aids.rcList.Rclistw = 0;
    r.t.kept.HWaku_B = 77;
    r.t.Pick({{0, 100}});
    r.t.Live({100, 0});
    EXPECT_EQ(r.t.e.FSenData.size(), 22u);
    EXPECT_TRUE(Labels(r.t.e).empty());
    EXPECT_DOUBLE_EQ(r.t.kept.HWaku_B, 77);
  }
  {
    // No floor: no frame, the one on screen stays.
    FrameRun r(13);
    r.t.Pick({{0, 100}});
    r.t.Live({100, 0});
    const size_t n = r.t.e.FSenData.size();
    r.t.v.Bun_Kazu = 0;
    r.t.Live({50, 0});
    EXPECT_EQ(r.t.e.FSenData.size(), n);
    // The live end stays at 100 although the cursor went to 50, so it keeps agreeing with the
    // frame on screen.
    EXPECT_NEAR(r.t.e.FLast_point.x, 100, 1e-12);
  }
}

TEST(SectionLists, TheFrameStaysFixedAndFurtherClicksAreTakenBackWithoutLosingRecords) {
  FrameRun r(13);
  r.t.Pick({{0, 100}, {100, 0}});
  // 24 lines and 20 labels. The second point fixes the frame, and later cursor moves must leave
  // both the records and the live end alone.
  ASSERT_EQ(r.t.e.FSenData.size(), 44u);
  r.t.Live({300, -200});
  EXPECT_EQ(r.t.e.FSenData.size(), 44u);
  EXPECT_NEAR(r.t.e.FLast_point.x, 100, 1e-12);
  // A third and a fourth click: each extra point is dropped again at the next computation.
  for (int i = 0; i < 2; ++i) {
    r.t.e.Add(300 + i, -200, false, Nothing());
    r.t.Live({310, -210});
    EXPECT_EQ(r.t.e.kazu, 2);
    EXPECT_EQ(r.t.e.FSenData.size(), 44u);
    // The strings are checked beside the records because labels point into them by index; a frame
    // rebuilt without clearing them would grow this list.
    EXPECT_EQ(r.t.e.FStrData.size(), 20);
  }
  // Taken back with "BK" before the cursor moves: only the point goes.
  r.t.e.Add(320, -220, false, Nothing());
  r.t.e.Back();
  EXPECT_EQ(r.t.e.kazu, 2);
  EXPECT_EQ(r.t.e.FSenData.size(), 44u);
  r.t.e.FTan_Ren = true;
  // Confirming after the dropped clicks must neither lose nor double the frame's records.
  r.t.e.Hozon_Kakutei();
  EXPECT_EQ(r.t.e.FSenData.size(), 44u);
}

// ---- Measuring -----------------------------------------------------------------------------------

TEST(Measuring, BoxAlongAndAcrossTheAxisAndItsSmallestStep) {
  {
    Engine t(16);
    t.Pick({{0, 0}});
    t.Live({30, 20});
    ASSERT_EQ(t.e.FSenData.size(), 2u);
    // The box is shown by its two diagonals, not by its sides.
    ExpectLine(t.Line(0), 0, 0, 30, 20);
    ExpectLine(t.Line(1), 30, 0, 0, 20);
    EXPECT_DOUBLE_EQ(t.kept.HWaku_B, 30);
    EXPECT_DOUBLE_EQ(t.kept.HWaku_H, 20);
  }
  {
    Engine t(16);
    t.axis = 90;
    t.Pick({{0, 0}});
    t.Live({30, 20});
    // With the axis at 90 degrees the width is measured along y and the height along x, so the 30
    // by 20 box reports 20 and 30.
    EXPECT_DOUBLE_EQ(t.kept.HWaku_B, 20);
    EXPECT_DOUBLE_EQ(t.kept.HWaku_H, 30);
  }
  for (uint8_t kind : {16, 17}) {
    Engine t(kind);
    t.Pick({{0, 0}});
    t.Live({5e-5, 0});
    // A step of 5e-5 is too small for kind 16 to draw, while kind 17 still gives both its lines.
    EXPECT_EQ(t.e.FSenData.size(), kind == 16 ? 0u : 2u);
  }
  {
    Engine t(16);
    t.Pick({{0, 0}, {30, 20}});
    t.kept.HWaku_B = 1;
    t.Pick({{50, 60}});
    t.Live({70, 90});
    // Three held points give two fixed boxes of two lines each, the 4 saved records, and the live
    // box adds two more starting at index 4.
    EXPECT_EQ(t.e.FSenData.size(), 6u);
    EXPECT_EQ(t.e.KaidanHozonKazu, 4);
    ExpectLine(t.Line(4), 50, 60, 70, 90);
    // The marker 1 set after the second point is still there, so the size is not measured anew
    // while several points are held.
    EXPECT_DOUBLE_EQ(t.kept.HWaku_B, 1);
  }
}

TEST(Measuring, DistanceTimesTheScaleOnlyWithOnePoint) {
  Engine t(18);
  t.Pick({{0, 0}});
  t.Live({3, 4}, 50);
  ASSERT_EQ(t.e.FSenData.size(), 1u);
  ExpectLine(t.Line(0), 0, 0, 3, 4);
  EXPECT_DOUBLE_EQ(t.kept.HWaku_B, 5);
  // The 3-4-5 triangle gives a distance of 5, and 5 times the scale 50 is 250. HWaku_B keeps the
  // unscaled value.
  EXPECT_DOUBLE_EQ(t.kept.W, 250);
  t.e.Add(3, 4, false, Nothing());
  t.Live({30, 40}, 50);
  EXPECT_EQ(t.e.FSenData.size(), 1u);
  EXPECT_NEAR(t.e.FLast_point.x, 3, 1e-12);
  EXPECT_DOUBLE_EQ(t.kept.W, 250);
}

// ---- Rooms ---------------------------------------------------------------------------------------

TEST(Rooms, OffsetSegmentInwardTakesItsSideFromTheRoomQuadrant) {
  TRenzokuSenobj e;
  e.Scale = 100;
  // The distance is divided by the scale: 30 / 100 = 0.3.
  const auto off = [&](const TpointDblDbl& s, const Tpointdbl& B) { return e.OffsetSegmentInward(s, {0, 0}, B, 0, 30); };
  EXPECT_EQ(off({0, 0, 10, 0}, {10, 10}), (TpointDblDbl{0, 0.3, 10, 0.3}));
  // The segment runs the other way but still moves up, toward the room corner at (-10, 10). An
  // offset to a fixed side of the direction would have moved it down, out of the room.
  EXPECT_EQ(off({0, 0, -10, 0}, {-10, 10}), (TpointDblDbl{0, 0.3, -10, 0.3}));
  // A segment about 7e-5 long has no dependable direction and comes back unchanged.
  EXPECT_EQ(off({5, 5, 5.00005, 5.00005}, {10, 10}), (TpointDblDbl{5, 5, 5.00005, 5.00005}));
}

TEST(Tatami, SixMatsJointsAndBordersMirroredPickAndOtherArrangements) {
  Engine t(19);
  t.v.Tatami_Typ = 2;
  t.Pick({{0, 0}});
  t.Live({3640, 2730});
  // The room is 4 by 3 cells of 910. Five joints come first, then ten borders, each 30 inside its
  // mat edge: 0 + 30 = 30 and 910 - 30 = 880.
  ASSERT_EQ(t.e.FSenData.size(), 15u);
  ExpectLine(t.Line(0), 0, 910, 3640, 910);
  ExpectLine(t.Line(1), 910, 1820, 2730, 1820);
  ExpectLine(t.Line(2), 910, 910, 910, 2730);
  ExpectLine(t.Line(3), 1820, 0, 1820, 910);
  ExpectLine(t.Line(4), 2730, 910, 2730, 2730);
  ExpectLine(t.Line(5), 0, 30, 3640, 30);
  ExpectLine(t.Line(6), 3640, 880, 0, 880);
  ExpectLine(t.Line(14), 3610, 910, 3610, 2730);

  Engine mirrored(19);
  mirrored.v.Tatami_Typ = 2;
  mirrored.Pick({{3640, 2730}});
  mirrored.Live({0, 0});
  // From the opposite corner the borders still go inward: 2730 - 30 = 2700.
  ExpectLine(mirrored.Line(5), 3640, 2700, 0, 2700);

  // Records per room for the five arrangements; another value gives none but follows the cursor.
  const size_t records[] = {12, 14, 15, 19, 23, 0};
  for (uint8_t typ = 0; typ <= 5; ++typ) {
    Engine k(19);
    k.v.Tatami_Typ = typ;
    k.Pick({{0, 0}});
    k.Live({3640, 2730});
    EXPECT_EQ(k.e.FSenData.size(), records[typ]) << int(typ);
    EXPECT_NEAR(k.e.FLast_point.x, 3640, 1e-12);
  }
}

TEST(Tatami, TenMatsTakeTheirFifthsAsMidpoints) {
  TatamiPoints p{};
  int c = 0, r = 0;
  ASSERT_TRUE(TatamiLattice({0, 0}, {5000, 0}, {0, 4000}, {5000, 4000}, 4, p, c, r));
  EXPECT_EQ(c, 5);
  EXPECT_EQ(r, 4);
  // The lattice is stored row by row with c + 1 = 6 points to a row, so index 6 + i is column i of
  // the second row, and 29 is the last of 6 * 5 points.
  for (int i = 0; i <= 5; ++i) EXPECT_NEAR(p[static_cast<size_t>(6 + i)].x, 1000.0 * i, 1e-9);
  // A tolerance of 0 demands the given corner exactly, without rounding from the division.
  EXPECT_NEAR(p[29].x, 5000, 0);
  EXPECT_NEAR(p[29].y, 4000, 0);
  EXPECT_FALSE(TatamiLattice({0, 0}, {1, 0}, {0, 1}, {1, 1}, 5, p, c, r));
}

TEST(Tatami, SeveralPointsGiveOneRoomPerPairAndTheCursorChangesNothingElse) {
  Engine t(19);
  t.v.Tatami_Typ = 2;
  t.Pick({{0, 0}, {3640, 2730}, {0, 5460}});
  t.Live({999, 999});
  // A copy, since the next Live may rebuild the records that it is compared with.
  const TRFigure first = t.e.FSenData;
  // Three points make two rooms of 15 records; no third room is drawn toward the cursor.
  EXPECT_EQ(first.size(), 30u);
  t.Live({-500, 12});
  ASSERT_EQ(t.e.FSenData.size(), 30u);
  for (size_t i = 0; i < 30; ++i) ExpectLine(t.Line(i), first[i].sen.x1, first[i].sen.y1, first[i].sen.x2, first[i].sen.y2);
  EXPECT_NEAR(t.e.FLast_point.x, -500, 1e-12);
  // The cursor on the last point changes nothing, FLast_point included.
  t.Live({0, 5460});
  EXPECT_NEAR(t.e.FLast_point.x, -500, 1e-12);

  // A room of coinciding corners still has all its records, each of no length.
  Engine same(19);
  same.v.Tatami_Typ = 2;
  same.e.Add(5, 5, false, Nothing());
  same.e.Add(5, 5, false, Nothing());
  same.Live({100, 100});
  ASSERT_EQ(same.e.FSenData.size(), 15u);
  for (size_t i = 0; i < 15; ++i) ExpectLine(same.Line(i), 5, 5, 5, 5);
}

// ---- Tiles ---------------------------------------------------------------------------------------

TEST(Tiles, JointsFromTheFirstCornerByWholeTiles) {
  struct Case {
    Tpointdbl cursor;
    std::vector<double> xs;
    size_t records;
  };
  // Joints are counted in whole tiles: 1000 / 300 gives 3 and 650 / 300 gives 2. The 900 by 600
  // room also gets 3 and 2, so a joint on the far edge is drawn.
  const Case cases[] = {
      {{1000, 650}, {300, 600, 900}, 5},
      {{900, 600}, {300, 600, 900}, 5},
      {{-1000, -650}, {-300, -600, -900}, 5},
  };
  for (const Case& c : cases) {
    Engine t(20);
    t.v.W1 = t.v.W2 = 300;
    t.Pick({{0, 0}});
    t.Live(c.cursor);
    ASSERT_EQ(t.e.FSenData.size(), c.records);
    for (size_t i = 0; i < c.xs.size(); ++i) {
      const double y = c.cursor.y;
      ExpectLine(t.Line(i), c.xs[i], y, c.xs[i], 0);
    }
    const double sy = c.cursor.y < 0 ? -1 : 1;
    // The joints parallel to x follow the three others and take their sign from the cursor's side.
    ExpectLine(t.Line(3), 0, 300 * sy, c.cursor.x, 300 * sy);
    ExpectLine(t.Line(4), 0, 600 * sy, c.cursor.x, 600 * sy);
  }
}

TEST(Tiles, ZeroSizesZeroHeightTheSpanGuardAndTheCapOfFixedRooms) {
  {
    Engine t(20);
    t.v.W1 = 0;
    t.v.W2 = 300;
    t.Pick({{0, 0}});
    t.Live({1000, 650});
    EXPECT_EQ(t.e.FSenData.size(), 2u);
    t.v.W1 = -300;  // a negative size counts no tile
    t.Live({1000, 651});
    EXPECT_EQ(t.e.FSenData.size(), 2u);
  }
  {
    Engine t(20);
    t.v.W1 = t.v.W2 = 300;
    t.Pick({{0, 0}});
    t.Live({1000, 0});
    // The width still counts 3 joints, but with no height each shrinks to a point on the first
    // corner; the other family counts 0.
    ASSERT_EQ(t.e.FSenData.size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectLine(t.Line(i), 0, 0, 0, 0);
  }
  {
    Engine t(20);
    t.v.W1 = t.v.W2 = 300000;
    t.Pick({{0, 0}}, 100);
    t.Live({3000, 0}, 100);  // 300000 itself draws
    EXPECT_EQ(t.e.FSenData.size(), 1u);
    // The span is checked at full size: 3000.01 * 100 = 300001 exceeds 300000, so the move is
    // refused and the live end stays at 3000.
    t.Live({3000.01, 0}, 100);
    EXPECT_NEAR(t.e.FLast_point.x, 3000, 1e-12);
  }
  {
    Engine t(20);
    t.v.W1 = 1e9;
    t.v.W2 = 1000;
    t.Pick({{0, 0}, {10, 20000}});
    t.Live({50, 50});
    // 20000 / 1000 would give 20 joints, but a fixed room is held to 10. The tile width of 1e9
    // leaves the other family empty.
    EXPECT_EQ(t.e.FSenData.size(), 10u);
  }
  {
    // Tiles far too small for the room: the family draws nothing.
    Engine t(20);
    t.v.W1 = 0.001;
    t.v.W2 = 300;
    t.Pick({{0, 0}});
    t.Live({1000, 650});
    // 1000 / 0.001 would be a million joints, so that family is dropped whole while the other
    // keeps its 2.
    EXPECT_EQ(t.e.FSenData.size(), 2u);
  }
}

// ---- Point grid ----------------------------------------------------------------------------------

std::vector<Tpointdbl> Points(const TRenzokuSenobj& e) {
  std::vector<Tpointdbl> out;
  for (const RFigureElement& r : e.FSenData) {
    // A non-fatal check, so a wrong record kind is reported and the positions are still compared.
    EXPECT_EQ(r.ztyp, kFigurePoint);
    out.push_back({r.sen.x1, r.sen.y1});
  }
  return out;
}

TEST(PointGrid, RegularStaggeredAndTowardTheCursor) {
  struct Case {
    const char* name;
    uint8_t stagger;
    Tpointdbl cursor;
    std::vector<Tpointdbl> points;
  };
  // Points run column by column from the first corner. Staggering keeps those whose column and row
  // numbers add up to an even number. An odd column therefore starts one row up, and does so even
  // when the cursor has no height, as (910, 910) in "on the line" shows.
  const Case cases[] = {
      {"regular", 0, {2000, 1000}, {{0, 0}, {0, 910}, {910, 0}, {910, 910}, {1820, 0}, {1820, 910}}},
      {"lower left", 0, {-2000, -1000}, {{0, 0}, {0, -910}, {-910, 0}, {-910, -910}, {-1820, 0}, {-1820, -910}}},
      {"staggered", 1, {2000, 2000}, {{0, 0}, {0, 1820}, {910, 910}, {1820, 0}, {1820, 1820}}},
      {"on the line", 1, {2000, 0}, {{0, 0}, {910, 910}, {1820, 0}}},
      {"straight above", 0, {0, 1000}, {{0, 0}, {0, 910}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine t(21);
    t.aids.Ten_Chidori = c.stagger;
    t.axis = 30;  // the axis never turns the grid
    t.Pick({{0, 0}});
    t.Live(c.cursor);
    const std::vector<Tpointdbl> got = Points(t.e);
    ASSERT_EQ(got.size(), c.points.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.points[i].x, 1e-9);
      EXPECT_NEAR(got[i].y, c.points[i].y, 1e-9);
    }
  }
}

TEST(PointGrid, PitchGuardSecondPointAndTooManyPoints) {
  Engine t(21);
  t.aids.Ten_HabaPitch = t.aids.Ten_TakaPitch = 4;
  t.Pick({{0, 0}}, 100);
  t.Live({1, 1}, 100);
  // A pitch of 4 at scale 100 is 0.04 on the drawing and gives no grid. A pitch of 10 is 0.1, so a
  // side of 1 holds 11 points and the grid 11 * 11 = 121.
  EXPECT_TRUE(t.e.FSenData.empty());
  t.aids.Ten_HabaPitch = t.aids.Ten_TakaPitch = 10;
  t.Live({1, 1}, 100);
  EXPECT_EQ(t.e.FSenData.size(), 121u);
  // A second point held: the grid and the live end stay.
  t.e.Add(1, 1, false, Nothing());
  t.Live({2, 2}, 100);
  EXPECT_EQ(t.e.FSenData.size(), 121u);
  EXPECT_NEAR(t.e.FLast_point.x, 1, 1e-12);

  Engine big(21);
  big.aids.Ten_HabaPitch = big.aids.Ten_TakaPitch = 1;
  big.Pick({{0, 0}});
  big.Live({10, 10});
  const size_t shown = big.e.FSenData.size();
  // At pitch 1 this area would need 1001 * 1001 points. The move is refused as a whole, so the
  // earlier records and live end remain.
  big.Live({1000, 1000});
  EXPECT_EQ(big.e.FSenData.size(), shown);
  EXPECT_NEAR(big.e.FLast_point.x, 10, 1e-12);
}

}  // namespace
}  // namespace kelvo
