// Lines, continuous lines and rectangles drawn by world-coordinate clicks through the canvas's
// mouse dispatch: what enters the drawing, on which pen, group and layer, and as which undo step.
#include "canvas/aids_fixture.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/box_commands.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "canvas/commands/xor_board.h"
#include "canvas/commands/xor_ledger.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/commands/line_commands.h"
#include "canvas/selection/undo.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

using test::Segment;
using Board = test::CommandBoard;

void ExpectSegment(const Segment& s, double x1, double y1, double x2, double y2, double tol = 1e-9) {
  EXPECT_NEAR(s.x1, x1, tol);
  EXPECT_NEAR(s.y1, y1, tol);
  EXPECT_NEAR(s.x2, x2, tol);
  EXPECT_NEAR(s.y2, y2, tol);
}

// ---- Two-point line ----------------------------------------------------------------------------

TEST(LineCommand, TwoClicksAddOneLineWithTheCurrentPenOnTheWriteGroupAndLayerAsItsOwnUndoStep) {
  Board b;
  b.Start(dtDraf);
  b.Click(0, 0);
  EXPECT_TRUE(b.Elements().empty());
  b.Move(60, 0);
  b.Click(100, 0);
  ASSERT_EQ(b.Elements().size(), 1u);
  const Rdata& d = b.Elements()[0];
  EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_EQ(d.typ, 2);
  EXPECT_EQ(d.col, 5);
  EXPECT_EQ(d.glp, 3);
  EXPECT_EQ(d.lay, 7);
  ExpectSegment(b.Lines()[0], 0, 0, 100, 0);
  // The undo step is exactly the added line; the next line starts a step of its own.
  const Tdrawinp& store = b.box->MyDraw1();
  ASSERT_EQ(store.FDdata.size(), 1u);
  EXPECT_EQ(store.FDdata[0].UndoTyp, BDel);
  EXPECT_EQ(store.FDdata[0].x2, 100);
  b.Click(0, 50);
  b.Click(30, 50);
  ASSERT_EQ(b.Elements().size(), 2u);
  ASSERT_EQ(store.FDdata.size(), 1u);
  EXPECT_EQ(store.FDdata[0].y1, 50);
  EXPECT_EQ(b.box->FButonType, dtDraf);
  EXPECT_TRUE(b.Posted().empty());
  // One undo takes the last line away and leaves the first.
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 1u);
  ExpectSegment(b.Lines()[0], 0, 0, 100, 0);
}

TEST(LineCommand, AngleStepFixedLengthAndCtrlOffsetPlaceTheSecondPoint) {
  struct Case {
    const char* what;
    double step, length, scale, ofs_x, axis;
    TShiftState shift;
    double cx, cy;        // second click
    double ex, ey;        // expected end
  };
  const double c15 = std::cos(15 * M_PI / 180), s15 = std::sin(15 * M_PI / 180);
  const double foot = 10 * c15 + 3 * s15;
  const Case cases[] = {
      {"free", 0, 0, 1, 0, 0, 8, 10, 3, 10, 3},
      {"15-degree foot", 15, 0, 1, 0, 0, 8, 10, 3, foot * c15, foot * s15},
      {"fixed 1000 at scale 100", 15, 1000, 100, 0, 0, 8, 10, 3, 10 * c15, 10 * s15},
      {"Ctrl offset turned by the axis", 0, 0, 100, 500, 90, 12, 10, 3, 10, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.box->FGrupe_Scale().fill(c.scale);
    b.Start(dtDraf);
    b.box->SunPo.EnSets_r = c.step;
    b.box->SunPo.b_x = c.length;
    b.box->SunPo.ofs_x = c.ofs_x;
    b.box->SunPo.Zikukaku = c.axis;
    b.Click(0, 0);
    b.Click(c.cx, c.cy, c.shift);
    ASSERT_EQ(b.Lines().size(), 1u);
    // The first point was a plain click; with the axis turned the base angle turns too, but the
    // free cases do not depend on it.
    ExpectSegment(b.Lines()[0], 0, 0, c.ex, c.ey, 1e-9);
  }
}

TEST(LineCommand, RightClickOnNothingFixesNoPointAndReadsAnExistingEnd) {
  Board b;
  b.Start(dtDraf);
  b.Click(200, 150, 16);  // nothing to read (the sheet's corner at the origin is a point)
  EXPECT_FALSE(b.box->S_Switch);
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(50, 50);
  b.Click(99, 1, 16);  // reads the end (100, 0)
  ASSERT_EQ(b.Lines().size(), 2u);
  ExpectSegment(b.Lines()[1], 50, 50, 100, 0);
}

// The band of the line command is taken off with the pen it was drawn with, also when the pen,
// its width or its line type is switched while the band shows.
TEST(LineCommand, ThePenSwitchedWhileTheBandShowsLeavesNoBandBehind) {
  Board b;
  test::XorLedger ledger;
  ledger.Attach(*b.box);
  b.Start(dtDraf);
  b.box->FPenwidth = 3;
  b.Click(0, 0);
  b.Move(40, 20);
  b.box->FPencol = 2;
  b.box->FPenwidth = 1;
  b.box->FPentyp = 5;
  b.Move(60, 30);
  b.Click(80, 40);
  EXPECT_TRUE(ledger.Balanced());
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.Elements()[0].col, 2);
}

// The midpoint tool of the main window hands its points to the two-point line as free points:
// the first point, then the second, which commits the line.
TEST(LineCommand, TheMidpointToolGivesTheFirstAndThenTheSecondPoint) {
  test::GestureFixture f;
  TcadBox& b = *f.box;
  RegisterLineCommands(b.handlers());
  f.AddLine(40, 60, 140, 100);
  f.AddLine(20, 20, 20, 60);
  b.SwitchCommand(dtDraf, Keep::Everything);
  const auto midpoint = [&](Tpointdbl p, Tpointdbl q) {
    for (Tpointdbl at : {p, q}) {
      b.MouseDown(mbRight, ssRight, f.X(at.x), f.Y(at.y));
      b.MouseUp(mbRight, 0, f.X(at.x), f.Y(at.y));
    }
  };
  b.dtcommand_Stock(dtNitenkan);
  midpoint({40, 60}, {140, 100});
  EXPECT_EQ(b.FButonType, dtDraf);
  EXPECT_EQ(b.Dstart, (Tpointdbl{90, 80}));
  EXPECT_TRUE(b.S_Switch);
  b.dtcommand_Stock(dtNitenkan);
  b.S_Switch = true;  // the line keeps its first point across the interruption
  midpoint({20, 20}, {20, 60});
  EXPECT_EQ(b.FButonType, dtDraf);
  EXPECT_FALSE(b.S_Switch);
  const Rdata& added = b.MyDraw1().Fdata.back();
  EXPECT_EQ(added.ztyp, DrSen);
  EXPECT_EQ((Tpointdbl{added.x1, added.y1}), (Tpointdbl{90, 80}));
  EXPECT_EQ((Tpointdbl{added.x2, added.y2}), (Tpointdbl{20, 40}));
}

TEST(LineReplacement, ThePickedLineGivesWayToOneFromItsKeptEndAsOneStep) {
  Board b;
  Rdata old;
  old.ztyp = DrSen;
  old.typ = 4;
  old.col = 6;
  old.glp = 1;
  old.lay = 2;
  old.x1 = 0, old.y1 = 0, old.x2 = 50, old.y2 = 0;
  b.box->MyDraw1().data_add(old);
  b.Start(dtSen);
  b.box->SunPo.ZokuSeiData = old;
  b.box->DelsenNo4 = 0;
  b.box->Dstart = {0, 0};
  b.box->Dold = {50, 0};
  b.box->S_Switch = true;
  b.Move(70, 30);
  b.Click(80, 40);
  ASSERT_EQ(b.Elements().size(), 1u);
  const Rdata& d = b.Elements()[0];
  EXPECT_EQ(d.typ, 4);
  EXPECT_EQ(d.col, 6);
  EXPECT_EQ(d.glp, 1);
  EXPECT_EQ(d.lay, 2);
  ExpectSegment(b.Lines()[0], 0, 0, 80, 40);
  const Tdrawinp& store = b.box->MyDraw1();
  ASSERT_EQ(store.FDdata.size(), 2u);
  EXPECT_EQ(store.FDdata[0].UndoTyp, BDcopy);
  EXPECT_EQ(store.FDdata[1].UndoTyp, BDel);
  EXPECT_EQ(b.box->FButonType, dtSenSinsyuku);
  Undo2(*b.box);  // the old line is back, the new one gone
  ASSERT_EQ(b.Lines().size(), 1u);
  ExpectSegment(b.Lines()[0], 0, 0, 50, 0);
  EXPECT_EQ(b.Elements()[0].typ, 4);
}

TEST(LineReplacement, AStalePickAddsTheNewLineAsAStepOfItsOwn) {
  Board b;
  b.Start(dtDraf);
  b.Click(0, 0);
  b.Click(10, 0);
  b.Start(dtSen);
  b.box->SunPo.ZokuSeiData = b.Elements()[0];
  b.box->DelsenNo4 = 7;  // no such element any more
  b.box->Dstart = {0, 0};
  b.box->Dold = {10, 0};
  b.box->S_Switch = true;
  b.Click(20, 20);
  ASSERT_EQ(b.Elements().size(), 2u);
  ASSERT_EQ(b.box->MyDraw1().FDdata.size(), 1u);
  Undo2(*b.box);
  ASSERT_EQ(b.Lines().size(), 1u);
  ExpectSegment(b.Lines()[0], 0, 0, 10, 0);
}

// ---- Continuous drawing ------------------------------------------------------------------------

struct ContinuousCase : Board {
  explicit ContinuousCase(uint8_t kind, bool continuous) {
    settings().drawingValues.RenSakuga_Typ = kind;
    Start(dtDrafRen);
    box->Ftanren_Han = continuous;
  }
};

TEST(ContinuousCommand, NothingEntersTheDrawingUntilConfirmedThenTheFigureIsOneStep) {
  ContinuousCase b(0, true);
  b.Click(0, 0);
  b.Move(50, 10);
  b.Click(100, 0);
  b.Move(100, 20);
  b.Click(100, 50);
  b.Move(40, 60);
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepDone, kStepDone}));
  DrafRen_Zikou(*b.box, true, 0);
  const std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 2u);  // the pending segment toward the cursor is left out
  ExpectSegment(lines[0], 0, 0, 100, 0);
  ExpectSegment(lines[1], 100, 0, 100, 50);
  for (const Rdata& d : b.Elements()) {
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.typ, 2);
  }
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 2u);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepDone, kStepDone, kSequenceCommitted}));
  EXPECT_EQ(ContinuousEngine(*b.box).kazu, 0);
  EXPECT_FALSE(b.box->S_Switch);
  Undo2(*b.box);  // the whole figure goes in one undo
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ContinuousCommand, DoubleLineAlongAPolylineIsMitredAtTheCorner) {
  ContinuousCase b(1, true);
  settings().drawingValues.W1 = 10;
  settings().drawingValues.W2 = 10;
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(100, 100);
  DrafRen_Zikou(*b.box, true, 0);
  std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  ExpectSegment(lines[0], 0, -10, 110, -10);  // right of the direction, outer corner
  ExpectSegment(lines[1], 0, 10, 90, 10);     // left, inner corner
  ExpectSegment(lines[2], 110, -10, 110, 100);
  ExpectSegment(lines[3], 90, 10, 90, 100);
}

TEST(ContinuousCommand, SingleModeCommitsEachSegmentAtItsSecondClick) {
  ContinuousCase b(0, false);
  b.Click(0, 0);
  b.Click(30, 40);
  DrafRen_Zikou(*b.box, false, 0);  // what the panel does on the kStepDone of single mode
  ASSERT_EQ(b.Lines().size(), 1u);
  ExpectSegment(b.Lines()[0], 0, 0, 30, 40);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepDone}));
}

// A double click arrives as press, release, double-click press, release: its second press lands
// on the point the first has just fixed. In continuous mode it adds no second point, so the run
// gets no zero-length segment, whether it starts or continues the run.
TEST(ContinuousCommand, ADoubleClickInContinuousModeAddsItsPointOnce) {
  ContinuousCase b(0, true);
  const auto doubleClick = [&b](double x, double y) {
    b.Click(x, y);
    b.box->MouseDown(mbLeft, ssLeft | ssDouble, b.Px(x), b.Py(y));
    b.box->MouseUp(mbLeft, 0, b.Px(x), b.Py(y));
  };
  doubleClick(0, 0);
  b.Click(100, 0);
  doubleClick(100, 50);
  b.Move(40, 60);
  EXPECT_EQ(ContinuousEngine(*b.box).kazu, 3);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepDone, kStepDone}));
  DrafRen_Zikou(*b.box, true, 0);
  const std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectSegment(lines[0], 0, 0, 100, 0);
  ExpectSegment(lines[1], 100, 0, 100, 50);
}

TEST(ContinuousCommand, ConfirmingAFigureOfOnePointAddsNothingAndKeepsTheLastUndoStep) {
  ContinuousCase b(0, true);
  b.Start(dtDraf);
  b.Click(0, 0);
  b.Click(10, 0);
  b.Start(dtDrafRen);
  b.Click(50, 50);
  DrafRen_Zikou(*b.box, true, 0);
  EXPECT_EQ(b.Elements().size(), 1u);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 1u);  // the line's step survives for its undo
}

TEST(ContinuousCommand, StepBackAndCancelLeaveTheDrawingUntouched) {
  ContinuousCase b(0, true);
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(100, 50);
  DrafRen_Back(*b.box);
  EXPECT_EQ(ContinuousEngine(*b.box).kazu, 2);
  DrafRen_Back(*b.box);  // two points: the panel hears that nothing is left to confirm
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepDone, kStepDone, kSequenceCommitted}));
  b.box->All_Esc(false);
  EXPECT_EQ(ContinuousEngine(*b.box).kazu, 0);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ContinuousCommand, AngleStepHoldsEachAddedPointToTheStep) {
  ContinuousCase b(0, true);
  b.box->SunPo.EnSets_r = 90;
  b.Click(0, 0);
  b.Click(100, 7);
  b.Click(96, 60);
  DrafRen_Zikou(*b.box, true, 0);
  ASSERT_EQ(b.Lines().size(), 2u);
  ExpectSegment(b.Lines()[0], 0, 0, 100, 0);
  ExpectSegment(b.Lines()[1], 100, 0, 100, 60);
}

TEST(ContinuousCommand, ArrowPolylineConfirmedInContinuousModeCommitsLinesAndAllHeadsAsOneStep) {
  ContinuousCase b(4, true);
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(100, 50);
  b.Move(40, 60);
  DrafRen_Zikou(*b.box, true, 0);
  const std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 6u);  // two fixed lines and four heads; the live line is left out
  ExpectSegment(lines[0], 0, 0, 100, 0);
  ExpectSegment(lines[1], 100, 0, 100, 50);
  EXPECT_EQ(lines[2].x1, 0);
  EXPECT_EQ(lines[5].y1, 50);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 6u);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ContinuousCommand, AFigureTextIsCommittedWithItsStringAndItsOwnAttributes) {
  ContinuousCase b(0, false);
  b.Click(0, 0);
  b.Click(30, 40);
  TRenzokuSenobj& engine = ContinuousEngine(*b.box);
  Rmoziretu2 style;
  style.Haba = style.takasa = 30;
  engine.mozi_dai(&style, 1);
  engine.FStrData << QStringLiteral("unused") << QStringLiteral("ABC");
  RFigureElement text;
  engine.TextLabelRecord(text, QStringLiteral("ABC"), 10, 20, 0, 1, 0, 0);
  text.moji.lay = 9;
  engine.FSenData.push_back(text);
  const std::vector<Rdata> elements = FigureElements(*b.box);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1].ztyp, DrMozi);
  EXPECT_EQ(elements[1].col, 1);
  EXPECT_EQ(elements[1].lay, 9);
  EXPECT_EQ(elements[1].glp, 3);  // the write group
  DrafRen_Zikou(*b.box, false, 0);
  const Tdrawinp& store = b.box->MyDraw1();
  ASSERT_EQ(store.Fdata.size(), 2u);
  const Rdata& d = store.Fdata[1];
  ASSERT_EQ(d.ztyp, DrMozi);
  EXPECT_EQ(store.FStrList.at(d.s), QStringLiteral("ABC"));
  EXPECT_EQ(d.mx1, 10);
  EXPECT_NEAR(d.mx2, 14.5, 1e-12);
  EXPECT_EQ(store.FDdata.size(), 2u);
}

TEST(ContinuousCommand, FreeSizeRectangleOfAGivenSizeIsCommittedAtItsSecondClick) {
  Board b;
  b.box->FGrupe_Scale().fill(100.0);
  DrawingValuesRec& v = settings().drawingValues;
  v.RenSakuga_Typ = 8;
  v.Box_B = 1000;
  v.Box_D = 500;
  b.Start(dtDrafRenbox);
  b.box->SunPo.renbox = 8;
  b.Click(0, 0);
  b.Click(30, 20);
  DrafRen_Zikou(*b.box, false, 0);  // what the rectangle panel does on kStepDone
  const std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  ExpectSegment(lines[0], 0, 0, 10, 0);
  ExpectSegment(lines[1], 0, 0, 0, 5);
  ExpectSegment(lines[2], 10, 5, 10, 0);
  ExpectSegment(lines[3], 10, 5, 0, 5);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 4u);
}

TEST(ContinuousCommand, EveryFigureKindsPreviewAndItsEraseLeaveTheImageAsBefore) {
  for (uint8_t kind = 2; kind <= 12; ++kind) {
    SCOPED_TRACE(int(kind));
    ContinuousCase b(kind, true);
    settings().drawingValues.W1 = settings().drawingValues.W2 = 5;
    b.box->drawSettings.FSentakucol2 = 0x00FF00;
    b.box->Paint_original(true);
    const QImage before = ShownImage(*b.box).copy();
    b.Click(-100, -50);
    b.Click(0, 60);
    b.Move(40, 20);
    b.Move(120, 90);
    EXPECT_NE(ShownImage(*b.box), before);
    b.box->DrafRenSwitch_Esc();
    EXPECT_EQ(ShownImage(*b.box), before);
  }
}

// ---- Rubber bands ------------------------------------------------------------------------------

TEST(RubberBands, TheCanvasOwnEraseTakesEachBandOffTheScreenPixelForPixel) {
  struct Case {
    const char* what;
    Sbuttontype state;
  };
  for (const Case& c : {Case{"line", dtDraf}, Case{"rectangle", dtBoxsunpo}, Case{"continuous", dtDrafRen}}) {
    SCOPED_TRACE(c.what);
    Board b;
    b.Start(c.state);
    b.box->SunPo.Box_bd = {80, 50};
    b.box->SunPo.H_kakudo = 30;
    b.box->drawSettings.FSentakucol2 = 0x00FF00;
    b.box->Paint_original(true);
    const QImage before = ShownImage(*b.box).copy();
    if (c.state != dtBoxsunpo) b.Click(-100, -50);  // a rectangle click would place one
    if (c.state == dtDrafRen) b.Click(0, 60);
    b.Move(40, 20);
    b.Move(120, 90);
    EXPECT_NE(ShownImage(*b.box), before);
    if (c.state == dtDrafRen) b.box->DrafRenSwitch_Esc();
    else b.box->CMMouseLeave();
    EXPECT_EQ(ShownImage(*b.box), before);
  }
}

TEST(RubberBands, AGestureTakesTheBandAwayAndItsReleaseCommitsNothing) {
  Board b;
  bool gesture = false;
  b.box->aids.DragGestureTrack = [&gesture](TcadBox&, TShiftState, double, double, Sbuttontype) { return gesture; };
  b.Start(dtDraf);
  b.box->Paint_original(true);
  const QImage before = ShownImage(*b.box).copy();
  b.Click(0, 0);
  b.Move(50, 50);
  b.box->MouseDown(mbLeft, 8, b.Px(60), b.Py(60));
  gesture = true;
  b.box->MouseMove(8, b.Px(90), b.Py(90));
  EXPECT_EQ(ShownImage(*b.box), before);
  b.box->MouseUp(mbLeft, 0, b.Px(90), b.Py(90));
  gesture = false;
  EXPECT_TRUE(b.Elements().empty());
  b.Click(30, 0);
  ASSERT_EQ(b.Lines().size(), 1u);
  ExpectSegment(b.Lines()[0], 0, 0, 30, 0);
}

// ---- Rectangle by size and anchor --------------------------------------------------------------

// Corners of the placed rectangle by an independent model: at angle 0 the anchor sits on the
// rectangle where its name says; the rectangle is turned about that anchor point.
std::vector<Tpointdbl> ExpectedCorners(int anchor, double B, double D, double angle, Tpointdbl p) {
  const double ax = (anchor / 3 == 0) ? 0 : (anchor / 3 == 1 ? B / 2 : B);  // left, middle, right
  const double ay = (anchor % 3 == 0) ? D : (anchor % 3 == 1 ? D / 2 : 0);  // top, middle, bottom
  std::vector<Tpointdbl> out;
  const double a = angle * M_PI / 180;
  for (const auto& c : {Tpointdbl{0, 0}, Tpointdbl{B, 0}, Tpointdbl{0, D}, Tpointdbl{B, D}}) {
    const double vx = c.x - ax, vy = c.y - ay;
    out.push_back({p.x + vx * std::cos(a) - vy * std::sin(a), p.y + vx * std::sin(a) + vy * std::cos(a)});
  }
  return out;
}

TEST(RectangleCommand, CornersFollowTheAnchorTableForAllNineAnchorsAtZeroAndNinetyDegrees) {
  for (double angle : {0.0, 90.0}) {
    for (int anchor = 0; anchor < 9; ++anchor) {
      SCOPED_TRACE(testing::Message() << "anchor " << anchor << " at " << angle);
      Board b;
      b.box->FGrupe_Scale().fill(50.0);
      b.Start(dtBoxsunpo);
      b.box->SunPo.Box_bd = {3000, 2000};  // 60 x 40 paper mm at scale 50
      b.box->SunPo.BoxKiten_ichi = static_cast<uint8_t>(anchor);
      b.box->SunPo.H_kakudo = angle;
      b.Move(5, 5);
      b.Click(10, 20);
      const std::vector<Segment> lines = b.Lines();
      ASSERT_EQ(lines.size(), 4u);
      EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 4u);
      std::vector<Tpointdbl> got;
      for (const Segment& s : lines) {
        got.push_back({s.x1, s.y1});
        got.push_back({s.x2, s.y2});
      }
      for (const Tpointdbl& want : ExpectedCorners(anchor, 60, 40, angle, {10, 20})) {
        const bool found = std::any_of(got.begin(), got.end(), [&](const Tpointdbl& g) {
          return std::fabs(g.x - want.x) < 1e-9 && std::fabs(g.y - want.y) < 1e-9;
        });
        EXPECT_TRUE(found) << "corner " << want.x << "," << want.y;
      }
    }
  }
}

TEST(RectangleCommand, SetBackMovesTheAnchorInwardAndIsIgnoredAtTheCentre) {
  struct Case {
    int anchor;
    double angle;
    Tpointdbl anchorAt;  // where the anchor point of the placed rectangle lands
  };
  // bx = 100, by = 200 real at scale 10: 10 and 20 paper mm.
  const Case cases[] = {
      {2, 0, {10, 20}},    // bottom-left: right and up
      {0, 0, {10, -20}},   // top-left: right and down
      {4, 0, {0, 0}},      // centre: no set-back
      {8, 90, {-20, -10}}, // bottom-right turned: (-bx, by) turned by 90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    Board b;
    b.box->FGrupe_Scale().fill(10.0);
    b.Start(dtBoxsunpo);
    b.box->SunPo.Box_bd = {400, 300};
    b.box->SunPo.BoxKiten_ichi = static_cast<uint8_t>(c.anchor);
    b.box->SunPo.bzure_x = 100;
    b.box->SunPo.bzure_y = 200;
    b.box->SunPo.H_kakudo = c.angle;
    b.Click(0, 0);
    std::vector<Tpointdbl> got;
    for (const Segment& s : b.Lines()) got.push_back({s.x1, s.y1}), got.push_back({s.x2, s.y2});
    for (const Tpointdbl& want : ExpectedCorners(c.anchor, 40, 30, c.angle, c.anchorAt)) {
      EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const Tpointdbl& g) {
        return std::fabs(g.x - want.x) < 1e-9 && std::fabs(g.y - want.y) < 1e-9;
      })) << want.x << "," << want.y;
    }
  }
}

// A point made by the point construction "2点間" (the middle of two clicked points) is handed
// back as a click: the outline goes, the rectangle is placed about that point as one undo step,
// and the command waits for the next one.
TEST(RectangleCommand, APointConstructedBetweenTwoPointsPlacesTheRectangleThere) {
  test::XorBoard b;
  b.box->InstallInteractionAids();  // the point constructions, as the canvas widget has them
  b.Start(dtBoxsunpo);
  b.box->SunPo.Box_bd = {10, 10};
  b.box->SunPo.BoxKiten_ichi = 4;  // the centre
  b.Move(70, 70);                  // the outline follows the cursor
  b.box->dtcommand_Stock(dtNitenkan);
  b.Click(0, 0);
  b.Click(40, 20);
  EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
  const std::vector<Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Segment& l : lines) {
    x0 = std::min({x0, l.x1, l.x2}), x1 = std::max({x1, l.x1, l.x2});
    y0 = std::min({y0, l.y1, l.y2}), y1 = std::max({y1, l.y1, l.y2});
  }
  EXPECT_NEAR(x1 - x0, 10, 1e-9);
  EXPECT_NEAR(y1 - y0, 10, 1e-9);
  // Centred on the middle of the two clicks (each read to the pixel).
  EXPECT_NEAR((x0 + x1) / 2, 20, 1);
  EXPECT_NEAR((y0 + y1) / 2, 10, 1);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 4u);
  EXPECT_TRUE(b.xor_.Balanced());
  Undo2(*b.box);
  EXPECT_TRUE(b.Lines().empty());
}

TEST(RectangleCommand, RightClickOnEmptySpacePlacesNothingAndReportsItToThePanel) {
  Board b;
  b.Start(dtBoxsunpo);
  b.box->SunPo.Box_bd = {10, 10};
  uint8_t seen = 0;
  b.box->Mouse_up = [&seen](TcadBox& c, TMouseButton, TShiftState, double, double) { seen = c.FMhan1; };
  b.Click(200, 150, 16);  // away from the sheet's corners, which are points
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(b.box->FMhan1, 0);
}

}  // namespace
}  // namespace kelvo
