// Stretch and corner clicked through the canvas dispatch: stretches to a point and to another
// element, the right-click hand-over to the line replacement, corners of lines and curves with
// either index order, refusals and stale picks that change nothing, in-place drawing, and the
// one undo step of every edit.
#include "canvas/commands/line_edit_board.h"
#include "canvas/commands/trim_commands.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::Segment;

using Board = test::LineEditBoard;

// Compares the end points in either order, each coordinate within 1e-6, because an edit may store
// a line from its other end: 100,0 to 60,0 matches {60, 0, 100, 0}. The type is not looked at, so
// the caller must know that the record is a line.
bool SameSegment(const Rdata& d, const Segment& s) {
  const auto eq = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
  return (eq(d.x1, s.x1) && eq(d.y1, s.y1) && eq(d.x2, s.x2) && eq(d.y2, s.y2)) ||
         (eq(d.x1, s.x2) && eq(d.y1, s.y2) && eq(d.x2, s.x1) && eq(d.y2, s.y1));
}

// The type is tested before the coordinates, so that a circle or point is not compared as if it
// were a line.
bool HasSegment(const std::vector<Rdata>& all, const Segment& s) {
  return std::any_of(all.begin(), all.end(), [&](const Rdata& d) { return d.ztyp == DrSen && SameSegment(d, s); });
}

// ---- Stretch -------------------------------------------------------------------------------

TEST(Stretch, LineToAPointMovesThePickedEndInOneUndoStep) {
  struct Case {
    const char* what;
    double pickX, targetX;
    Segment want;
  };
  // The pick decides what is kept. With the pick at 80 a target at 150 moves the right end, but a
  // target at 60 falls inside the line, and the part holding the pick, 60 to 100, stays. A pick at
  // 20 moves the left end instead.
  const Case cases[] = {
      {"longer at the right end", 80, 150, {0, 0, 150, 0}},
      {"shorter, keeping the picked part", 80, 60, {60, 0, 100, 0}},
      {"longer at the left end", 20, -40, {-40, 0, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    // A bystander 50 above the picked line: the count of two after the edit shows that it was
    // neither removed nor joined.
    b.AddLine(0, 50, 100, 50);
    const auto before = b.Snapshot();
    b.Start(dtSenSinsyuku);
    b.Click(c.pickX, 0);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Click(c.targetX, 0);
    EXPECT_EQ(b.box->FB_Switch, _off);
    ASSERT_EQ(b.Elements().size(), 2u);
    EXPECT_TRUE(HasSegment(b.Elements(), c.want));
    EXPECT_EQ(b.Elements()[1].col, 1);
    EXPECT_EQ(b.Elements()[1].glp, 1);
    EXPECT_EQ(b.Elements()[1].flg, 0);
    // DelsenNo holds the index of the picked element. The finished edit leaves it at -100, which
    // is no valid index, so that a later step cannot act on the replaced line.
    EXPECT_EQ(b.box->DelsenNo, -100);
    b.ExpectUndoRedo(before);
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

// The pick at 80 degrees lies nearer the end at 90 than the start at 0, so the end moves to the
// target's angle, 180, while the start and the radius stay.
TEST(Stretch, ArcEndFollowsTheTarget) {
  Board b;
  b.AddArc(0, 0, 50, 0, 90);
  b.Start(dtSenSinsyuku);
  b.Click(50 * std::cos(80 * kDegToRad), 50 * std::sin(80 * kDegToRad));
  ASSERT_EQ(b.box->FB_Switch, on1);
  b.Click(-50, 0);  // to 180 degrees
  ASSERT_EQ(b.Elements().size(), 1u);
  const Rdata& a = b.Elements()[0];
  EXPECT_NEAR(a.kaisikaku, 0, 1e-9);
  EXPECT_NEAR(a.syurokaku, 180, 1e-9);
  EXPECT_EQ(a.r, 50);
}

// The stretched line is drawn again from the drawing in its area; no background-coloured pen is
// run over the old one, which would take pixels from the lines meeting it.
TEST(Stretch, HorizontalLineIsDrawnAgainInItsArea) {
  Board b;
  b.AddLine(0, 0, 100, 0, 4);
  b.Start(dtSenSinsyuku);
  b.Click(80, 0);
  // The log is emptied after the pick and attached only around the second click, so that the
  // strokes examined below belong to the stretch itself.
  b.log.clear();
  b.box->contextLog = &b.log;
  b.Click(150, 0);
  b.box->contextLog = nullptr;
  const uint32_t background = b.box->drawSettings.Color;
  const uint32_t pen = b.box->Pen_color()[4];
  bool paintedOut = false, drawnNew = false;
  for (const GdiCall& c : b.log) {
    // Only strokes count: clearing the area with a fill in the background colour is allowed, a
    // line drawn in that colour is not.
    if (c.name != "LineTo" && c.name != "Polyline") continue;
    if (c.pen.color == background) paintedOut = true;
    if (c.pen.color == pen) drawnNew = true;
  }
  EXPECT_FALSE(paintedOut);
  EXPECT_TRUE(drawnNew);
}

TEST(Stretch, RightClickWithoutAPointExtendsToTheElementUnderIt) {
  struct Case {
    const char* what;
    bool circle;             // the target is a circle centred at (200, 0), radius 30
    double otherX;           // else a vertical line at this x
    bool stretched;
    Segment want;
    _Bswitch after;
  };
  // The circle crosses y = 0 at 170 and 230. The line ends at 100, so it must stop at 170, the
  // crossing it reaches first.
  const Case cases[] = {
      {"to a crossing line", false, 160, true, {0, 0, 160, 0}, _off},
      {"to the nearer crossing of a circle", true, 0, true, {0, 0, 170, 0}, _off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    if (c.circle) b.AddArc(200, 0, 30, 0, 0);
    else b.AddLine(c.otherX, -50, c.otherX, 50);
    b.Start(dtSenSinsyuku);
    b.Click(80, 0);
    // A right click on the target far from any end point or crossing reads no point.
    if (c.circle) b.Click(200 - 30 * std::cos(40 * kDegToRad), 30 * std::sin(40 * kDegToRad), 16);
    else b.Click(c.otherX, 37, 16);
    EXPECT_EQ(b.box->FB_Switch, c.after);
    EXPECT_TRUE(HasSegment(b.Elements(), c.want));
    // A flg of 1 marks a selected element, and neither the new line nor the target may be left
    // selected.
    for (const Rdata& d : b.Elements()) EXPECT_NE(d.flg, 1);
  }
}

TEST(Stretch, TargetsWithoutACrossingChangeNothing) {
  // A circle the line does not reach returns to the pick step; a parallel line keeps waiting.
  struct Case {
    const char* what;
    bool circle;
    _Bswitch after;
  };
  // The circle centred at (200, 100) with radius 30 comes down only to y = 70, so the line on y =
  // 0 misses it however far it is extended.
  for (const Case& c : {Case{"circle out of reach", true, _off}, Case{"parallel line", false, on1}}) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    if (c.circle) b.AddArc(200, 100, 30, 0, 0);
    else b.AddLine(0, 60, 100, 60);
    // Placing the elements may write to the journal, so it is emptied here. The size of 0 at the
    // end then shows that the refused stretch opened no undo step.
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.Start(dtSenSinsyuku);
    b.Click(80, 0);
    if (c.circle) b.Click(200, 130, 16);
    else b.Click(37, 60, 16);
    EXPECT_EQ(b.box->FB_Switch, c.after);
    b.ExpectSameDrawing(before);
    EXPECT_EQ(b.JournalSize(), 0u);
  }
}

TEST(Stretch, RightClickHandsTheLineOverWithItsFarEndKept) {
  Board b;
  b.AddLine(0, 0, 100, 0, 6, 2);
  b.Start(dtSenSinsyuku);
  // With FSinsikuTyp at 0 a right click on the line hands it over to the line command. With 1 the
  // same click cuts the line, as the CutAtClick test checks.
  b.box->FSinsikuTyp = 0;
  b.Click(90, 0, 16);
  EXPECT_EQ(b.box->FButonType, dtSen);
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(b.box->FMhan1, 0);
  // The click at 90 is near the right end, so that end is let go: the new line starts from the far
  // end (0, 0), and the old position of the free end, 100, is kept in Dold.
  EXPECT_EQ(b.box->Dstart.x, 0);
  EXPECT_EQ(b.box->Dold.x, 100);
  b.Move(120, 30);
  b.Click(120, 30);
  // Once the new line is placed the canvas returns to the stretch. The single element left shows
  // that the old line was replaced, and its colour 6 was carried over.
  EXPECT_EQ(b.box->FButonType, dtSenSinsyuku);
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_TRUE(SameSegment(b.Elements()[0], {0, 0, 120, 30}));
  EXPECT_EQ(b.Elements()[0].col, 6);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(Stretch, RightClickOnNothingLeavesTheClickToThePanel) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.Start(dtSenSinsyuku);
  // Starts at -1, a value the handler is not expected to report, so that a handler that was never
  // called fails the check. FMhan1 is read inside the handler because that is the moment the panel
  // sees it.
  int reported = -1;
  b.box->Mouse_up = [&](TcadBox& c, TMouseButton, TShiftState, double, double) { reported = c.FMhan1; };
  b.Click(50, 120, 16);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("図形がありません"));
}

TEST(Stretch, StalePicksChangeNothing) {
  struct Case {
    const char* what;
    int32_t index;
  };
  // The drawing holds the line at index 0 and the point at index 1, so 2 is the first index past
  // the end.
  for (const Case& c : {Case{"past the end", 2}, Case{"negative", -1}, Case{"a point", 1}}) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    Rdata t;
    t.ztyp = DrTen;
    b.box->MyDraw1().data_add(t);
    b.ClearJournal();
    const auto before = b.Snapshot();
    // The index is set by hand and the compute step called directly, since a click would make a
    // fresh pick of its own.
    b.box->DelsenNo = c.index;
    StretchCompute(*b.box, 80, 0, 150, 0);
    EXPECT_EQ(b.JournalSize(), 0u);
    ASSERT_EQ(b.Elements().size(), before.size());
    EXPECT_TRUE(SameSegment(b.Elements()[0], {0, 0, 100, 0}));
  }
}

// ---- Corner --------------------------------------------------------------------------------

TEST(Corner, TwoLinesMeetAtTheirCrossingWhicheverIndexIsPickedFirst) {
  // The clicks fall on the parts to keep: (10, 0) keeps 0 to 50 of the horizontal line, (50, 40)
  // keeps 0 to 60 of the vertical one. Both orders must store the same records in the same order,
  // because the elements are added by index and not by pick.
  for (const bool lowerFirst : {true, false}) {
    SCOPED_TRACE(lowerFirst);
    Board b;
    b.AddLine(0, 0, 100, 0, 2);
    b.AddLine(50, -40, 50, 60, 7);
    const auto before = b.Snapshot();
    b.Start(dttreming);
    if (lowerFirst) {
      b.Click(10, 0);
      EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("1線目ヒット"));
      b.Click(50, 40);
    } else {
      b.Click(50, 40);
      b.Click(10, 0);
    }
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.box->FKomand_ichi, 47);
    ASSERT_EQ(b.Elements().size(), 2u);
    // The Hi copy (the vertical line, index 1 before) is added first, then the Lo copy.
    EXPECT_TRUE(SameSegment(b.Elements()[0], {50, 0, 50, 60}));
    EXPECT_EQ(b.Elements()[0].col, 7);
    EXPECT_TRUE(SameSegment(b.Elements()[1], {0, 0, 50, 0}));
    EXPECT_EQ(b.Elements()[1].col, 2);
    EXPECT_EQ(b.box->DelsenNo, -100);
    EXPECT_EQ(b.box->DelsenNo2, -100);
    b.ExpectUndoRedo(before);
  }
}

TEST(Corner, CollinearLinesBecomeOneWithTheFirstPickedLinesAttributes) {
  Board b;
  b.AddLine(0, 0, 40, 0, 2);
  b.AddLine(60, 0, 100, 0, 7, 3);
  const auto before = b.Snapshot();
  b.Start(dttreming);
  // The line with the higher index is picked first, so that colour 7 and type 3 can only come from
  // the pick order. The joined line also spans the gap from 40 to 60.
  b.Click(80, 0);
  b.Click(20, 0);
  ASSERT_EQ(b.Elements().size(), 1u);
  EXPECT_TRUE(SameSegment(b.Elements()[0], {0, 0, 100, 0}));
  EXPECT_EQ(b.Elements()[0].col, 7);
  EXPECT_EQ(b.Elements()[0].typ, 3);
  b.ExpectUndoRedo(before);
}

TEST(Corner, LineAndArcEndOnTheirCommonPoint) {
  for (const bool arcFirst : {false, true}) {
    SCOPED_TRACE(arcFirst);
    Board b;
    b.AddLine(-100, 0, -20, 0);
    b.AddArc(0, 0, 50, 30, 150);
    const auto before = b.Snapshot();
    b.Start(dttreming);
    // At 100 degrees the pick is 50 from the arc's end at 150 and 70 from its start at 30, so the
    // end is the one to move. The line's circle crossing at (-50, 0) is at 180 degrees: the arc
    // grows to it, and the line, picked at -80, is shortened to -100 to -50.
    const Tpointdbl onArc{50 * std::cos(100 * kDegToRad), 50 * std::sin(100 * kDegToRad)};
    if (arcFirst) {
      b.Click(onArc.x, onArc.y);
      b.Click(-80, 0);
    } else {
      b.Click(-80, 0);
      b.Click(onArc.x, onArc.y);
    }
    ASSERT_EQ(b.Elements().size(), 2u);
    const Rdata& arc = b.Elements()[0];  // Hi first: the arc had the higher index
    const Rdata& line = b.Elements()[1];
    ASSERT_EQ(arc.ztyp, Dren);
    ASSERT_EQ(line.ztyp, DrSen);
    EXPECT_NEAR(line.x2, -50, 1e-6);
    EXPECT_NEAR(line.y2, 0, 1e-6);
    EXPECT_NEAR(arc.syurokaku, 180, 1e-6);
    b.ExpectUndoRedo(before);
  }
}

TEST(Corner, SecondPickOnTheSameLineOrNothingKeepsWaiting) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.AddLine(50, -40, 50, 60);
  b.Start(dttreming);
  b.Click(10, 0);
  // A second pick on the first line must not be stored, or the corner would be computed from a
  // line and itself. DelsenNo2 therefore stays at -100.
  b.Click(30, 0);  // the same line
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.box->DelsenNo2, -100);
  b.Click(10, 120);  // nothing
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(50, 40);
  EXPECT_EQ(b.box->FB_Switch, _off);
  // The first pick outlives both failed clicks: the part of the horizontal line that holds it, 0
  // to 50, is what remains.
  EXPECT_TRUE(HasSegment(b.Elements(), {0, 0, 50, 0}));
}

TEST(Corner, RefusedCornersAndStalePicksChangeNothing) {
  struct Case {
    const char* what;
    int32_t first, second;
  };
  const Case cases[] = {
      {"parallel lines", 0, 1},
      {"second past the end", 0, 5},
      {"first negative, second valid", -1, 0},
      {"the same line twice", 0, 0},
      {"a point", 0, 4},
      {"two whole circles that do not meet", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    b.AddLine(0, 50, 100, 50);
    b.AddArc(300, 0, 10, 0, 0);
    b.AddArc(300, 100, 10, 0, 0);
    Rdata t;
    t.ztyp = DrTen;
    b.box->MyDraw1().data_add(t);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.box->DelsenNo = c.first;
    b.box->DelsenNo2 = c.second;
    TrimCompute(*b.box, 10, 0, 10, 50);
    EXPECT_EQ(b.JournalSize(), 0u);
    b.ExpectSameDrawing(before);
  }
}

// ---- Cuts at a click and at a crossing ----------------------------------------------------

TEST(CutAtClick, RightClickCutsThePickedLineWithASmallGap) {
  struct Case {
    const char* what;
    Sbuttontype state;
    uint8_t sinsikuTyp;
    uint8_t mentoriType;
  };
  // The stretch needs sinsikuTyp 1 here, because with 0 a right click hands the line over to the
  // line command instead of cutting it.
  const Case cases[] = {
      {"corner", dttreming, 0, 0},
      {"stretch set to cut", dtSenSinsyuku, 1, 0},
      {"chamfer", dtMentori, 0, 0},
      {"chamfer by face", dtMentori2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0, 5);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.Start(c.state);
    b.box->FSinsikuTyp = c.sinsikuTyp;
    b.box->SunPo.MentoriType = c.mentoriType;
    b.Click(50, 0, 16);
    EXPECT_EQ(b.box->FB_Switch, _off);
    ASSERT_EQ(b.Elements().size(), 2u);
    // The start values make the checks below fail if either piece is not found: 1e9 is not below
    // 50, and -1e9 is not above it.
    double leftEnd = 1e9, rightStart = -1e9;
    for (const Rdata& d : b.Elements()) {
      EXPECT_EQ(d.col, 5);
      const double lo = std::min(d.x1, d.x2), hi = std::max(d.x1, d.x2);
      // The piece that still begins at 0 is the left one, whichever way round its ends are stored
      // and whichever place it has in the list.
      if (lo < 1e-9) leftEnd = hi;
      else rightStart = lo;
    }
    const double v = 0.8 / b.box->Fbairitu;  // 0.8 device pixels
    EXPECT_LT(leftEnd, 50);
    EXPECT_GT(rightStart, 50);
    // The cut may take at most v on each side of the click. At a Fbairitu of 2, v would be 0.4 and
    // the gap at most 0.8 wide.
    EXPECT_LE(rightStart - leftEnd, 2 * v + 1e-9);
    b.ExpectUndoRedo(before);
  }
}

TEST(CutAtClick, ShiftClickCutsTheLinesCrossingThere) {
  for (const Sbuttontype state : {dttreming, dtMentori}) {
    SCOPED_TRACE(state);
    Board b;
    b.AddLine(0, 0, 100, 0);
    b.AddLine(50, -50, 50, 50);
    b.ClearJournal();
    const auto before = b.Snapshot();
    b.Start(state);
    b.Click(50, 0, 9);
    EXPECT_EQ(b.box->FB_Switch, _off);
    // Both lines are cut at (50, 0), so two become four. Unlike the cut at a click there is no
    // gap: the pieces checked here end exactly on the crossing.
    ASSERT_EQ(b.Elements().size(), 4u);
    EXPECT_TRUE(HasSegment(b.Elements(), {0, 0, 50, 0}));
    EXPECT_TRUE(HasSegment(b.Elements(), {50, 0, 50, 50}));
    b.ExpectUndoRedo(before);
  }
}

}  // namespace
}  // namespace kelvo
