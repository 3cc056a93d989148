// Offsets of lines and circles clicked through the canvas dispatch: distances typed, measured and
// counted automatically in real and paper lengths, repeats, the corner join of right-button
// offsets with its undo, circles, the end-point variant and the balance of the XOR previews.
#include "canvas/commands/command_board.h"
#include "canvas/commands/offset_commands.h"
#include "canvas/commands/xor_ledger.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

using test::Segment;

// The ledger is attached in the constructor, before a case can click, so it sees the XOR drawing
// from the first pick on. An XOR figure is erased by drawing it a second time at the same place,
// so a balanced ledger means that no preview is left on the canvas.
struct Board : test::CommandBoard {
  test::XorLedger xor_;
  Board() {
    xor_.Attach(*box);
    box->SunPo.SyoukyoTyp = OffsetLineFilter();
  }
  int32_t AddLine(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1, d.col = 1, d.glp = 0, d.lay = 0;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  // Equal start and end angles, the defaults, give a full circle; a flattening of 1 keeps it
  // round.
  void AddCircle(double x, double y, double r, double s = 0, double e = 0) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = 1, d.col = 1;
    d.ex1 = x, d.ey1 = y, d.r = r, d.henpei = 1, d.kaisikaku = s, d.syurokaku = e;
    box->MyDraw1().data_add(d);
  }
  // Offset state with the distance, count and mode.
  void Offset(double distance, int32_t count, bool paper = false, Sbuttontype s = dtFukusen) {
    // A count of 0 asks for the automatic count. With paper set, the distance is used as it
    // stands; otherwise it is a real length, divided by the group scale to get the distance on the
    // sheet.
    Start(s);
    box->SunPo.FukuSun = distance;
    box->SunPo.RenzokuSen = count;
    box->SunPo.fukusen_zusun = paper;
  }
  // The sorted y of each line whose ends share exactly the same y. Sorting makes the comparison
  // independent of store order, and lines at any other angle are left out.
  std::vector<double> HorizontalYs() {
    std::vector<double> ys;
    for (const Segment& s : Lines())
      if (s.y1 == s.y2) ys.push_back(s.y1);
    std::sort(ys.begin(), ys.end());
    return ys;
  }
};

TEST(LineOffset, CountsAndDistancesInRealAndPaperLengths) {
  struct Case {
    const char* what;
    bool paper;
    double distance, scale;
    int32_t count;
    double clickY;
    std::vector<double> ys;  // the offset lines after the commit and one repeat
  };
  // Automatic: a click at 25 on 1:100 is 2500 real, 2500 / 1000 = 2.5 is cut to 2 lines (10 and
  // 20), and the repeat adds 30. A click at 4 is 400 real, less than one distance, and still gives
  // one line. With a fixed count the click only chooses the side, so 2 gives three lines and -3
  // puts the line at -7.
  const Case cases[] = {
      {"automatic, real 1000 at 1:100", false, 1000, 100, 0, 25, {0, 10, 20, 30}},
      {"automatic, paper 10", true, 10, 100, 0, 25, {0, 10, 20, 30}},
      {"automatic below the distance gives one", false, 1000, 100, 0, 4, {0, 10, 20}},
      {"three by count", false, 500, 100, 3, 2, {0, 5, 10, 15, 20}},
      {"one below the line", true, 7, 50, 1, -3, {-14, -7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.box->FGrupe_Scale().fill(c.scale);
    b.AddLine(0, 0, 100, 0);
    b.Offset(c.distance, c.count, c.paper);
    // Shift state 16 is the right button. A right pick takes the distance as set, so the next
    // click commits without measuring.
    b.Click(50, 0, 16);
    EXPECT_EQ(b.box->FB_Switch, on1);
    // The move stops one unit off the commit point, so the preview on screen comes from another
    // position than the click and the commit still has to erase it.
    b.Move(50, c.clickY + 1);
    b.Click(50, c.clickY, 16);
    // The repeat adds one line, one distance beyond the last, whatever the count was: after 5, 10
    // and 15 comes 20.
    FukuSenRenzoku(*b.box);
    EXPECT_EQ(b.HorizontalYs(), c.ys);
    EXPECT_EQ(b.Posted(), (std::vector<int>{kRunEnded, kStepDone}));
    EXPECT_TRUE(b.xor_.Balanced());
    // The repeat is a step of its own; the undo before it takes the commit's lines all at once.
    Undo2(*b.box);
    EXPECT_EQ(b.HorizontalYs().size(), c.ys.size() - 1);
  }
}

TEST(LineOffset, OneUndoTakesBackAWholeCommitAndRedoPutsItBack) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.Offset(5, 3);
  b.Click(50, 0, 16);
  b.Click(50, 20, 16);
  EXPECT_EQ(b.HorizontalYs(), (std::vector<double>{0, 5, 10, 15}));
  Undo2(*b.box);
  EXPECT_EQ(b.HorizontalYs(), (std::vector<double>{0}));
  // Undo2 works as a toggle: called again straight after an undo, it puts the same step back.
  Undo2(*b.box);
  EXPECT_EQ(b.HorizontalYs(), (std::vector<double>{0, 5, 10, 15}));
}

// A left pick puts a measuring click between the pick and the commit. The click at 12 is 12 *
// 1.0288 = 12.3456 real and is stored as 12.345, where rounding would give 12.346. It adds no
// line; the click at 30 does, at 12.345 / 1.0288 from the base.
TEST(LineOffset, ALeftPickMeasuresTheDistanceTruncatedBeforeTheCommit) {
  Board b;
  b.box->FGrupe_Scale().fill(1.0288);  // 12 paper mm are 12.3456 real
  b.AddLine(0, 0, 100, 0);
  b.Offset(1000, 1);
  b.Click(50, 0);
  b.Click(40, 12);
  EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, 12.345);
  EXPECT_EQ(b.Lines().size(), 1u);
  b.Click(40, 30);
  ASSERT_EQ(b.Lines().size(), 2u);
  EXPECT_NEAR(b.Lines()[1].y1, 12.345 / 1.0288, 1e-9);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kRunEnded, kValueRead, kStepDone}));
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(LineOffset, AutomaticCountWithDistanceZeroIsRefusedAndLeavesTheJournal) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.Offset(0, 0);
  // Taken before the pick, so the size check below also covers a journal step opened by the pick
  // or by the refused commit.
  const std::vector<Rdata> journal = b.box->MyDraw1().FDdata;
  b.Click(50, 0, 16);
  b.Click(50, 20, 16);
  EXPECT_EQ(b.Lines().size(), 1u);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), journal.size());
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Posted();
  EXPECT_TRUE(std::none_of(b.ports.posted.begin(), b.ports.posted.end(),
                           [](auto& p) { return p.second == kStepDone; }));
  // The refusal leaves the step waiting for another click, so a cancel has to end it before the
  // ledger can balance.
  b.box->All_Esc(false);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(LineOffset, TwoPointVariantOffsetsTheSegmentBetweenTheReadPoints) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  // This line only supplies two end points to read; the offset is made from the segment between
  // them, not from a picked line.
  b.AddLine(20, 40, 60, 40);
  b.Offset(10, 1, true);
  b.Click(20, 41, 17);  // Shift+right reads (20, 40)
  EXPECT_EQ(b.box->FB_Switch, on10);
  b.Click(61, 40, 17);  // reads (60, 40)
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(40, 60, 16);
  ASSERT_EQ(b.Lines().size(), 3u);
  const Segment s = b.Lines()[2];
  // The order of the ends is not part of the expectation, so the smaller and larger x are
  // compared.
  EXPECT_NEAR(std::min(s.x1, s.x2), 20, 1e-9);
  EXPECT_NEAR(std::max(s.x1, s.x2), 60, 1e-9);
  EXPECT_NEAR(s.y1, 50, 1e-9);
  // Shift+right on nothing hands the click to the panel.
  int reported = 0;
  // The handler copies the flag while the event is running; the counter starts at 0, so the check
  // also fails if the handler is not called.
  b.box->Mouse_up = [&](TcadBox& c, TMouseButton, TShiftState, double, double) { reported = c.FMhan1; };
  b.Click(250, 250, 17);
  EXPECT_EQ(reported, 1);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(LineOffset, ConsecutiveRightCommitsJoinAtTheCornerAsPartOfTheSecondStep) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.AddLine(0, 0, 0, 100);
  b.Offset(10, 1, true);
  b.Click(50, 0, 16);
  b.Click(50, 20, 16);  // (0, 10)-(100, 10)
  b.Click(0, 50, 16);
  b.Click(20, 50, 16);  // (10, 0)-(10, 100), joined to the first at (10, 10)
  // Records 0 and 1 are the base lines, 2 and 3 their offsets. The lines y = 10 and x = 10 cross
  // at (10, 10), so after the join each offset must have one end there.
  const auto lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const auto touches = [](const Segment& s, double x, double y) {
    return (std::fabs(s.x1 - x) < 1e-9 && std::fabs(s.y1 - y) < 1e-9) ||
           (std::fabs(s.x2 - x) < 1e-9 && std::fabs(s.y2 - y) < 1e-9);
  };
  EXPECT_TRUE(touches(lines[2], 10, 10));
  EXPECT_TRUE(touches(lines[3], 10, 10));
  // One undo restores the first offset line whole and removes the second; redo joins again.
  Undo2(*b.box);
  ASSERT_EQ(b.Lines().size(), 3u);
  EXPECT_EQ(b.HorizontalYs(), (std::vector<double>{0, 10}));
  const Segment first = b.Lines()[2];
  EXPECT_DOUBLE_EQ(std::min(first.x1, first.x2), 0);
  EXPECT_DOUBLE_EQ(std::max(first.x1, first.x2), 100);
  Undo2(*b.box);
  ASSERT_EQ(b.Lines().size(), 4u);
  EXPECT_TRUE(touches(b.Lines()[2], 10, 10) || touches(b.Lines()[3], 10, 10));
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(LineOffset, NoCornerJoinWithALineThatIsNotThePreviousRightCommit) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.Offset(10, 1, true);
  b.Click(50, 0, 16);
  b.Click(50, 20, 16);      // right commit: (0, 10)-(100, 10)
  // Added straight to the store, this becomes the last record before the second commit, in the
  // place where the join would look for the first offset. The order is then base, first offset,
  // this line, second offset.
  b.AddLine(0, 0, 0, 100);  // drawn by another command
  b.Click(0, 50, 16);
  b.Click(20, 50, 16);      // the line before it is not the offset's: no join
  const auto lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_DOUBLE_EQ(std::max(lines[1].x1, lines[1].x2), 100);  // the first offset, whole
  EXPECT_DOUBLE_EQ(lines[2].x1, 0);                            // the other command's line, whole
  EXPECT_DOUBLE_EQ(std::max(lines[3].y1, lines[3].y2), 100);
}

TEST(CircleOffset, PickMeasureCommitAndTheSideOfTheClick) {
  struct Case {
    const char* what;
    double cx, cy;  // commit click
    double r;       // expected radius; 0 none
  };
  // The distance of the click from the centre decides: 70 is outside radius 50 and gives 60, 20 is
  // inside and gives 40. A click exactly at the centre counts as outside and gives 60.
  const Case cases[] = {{"outside", 70, 0, 60}, {"inside", 20, 0, 40}, {"at the centre", 0, 0, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddCircle(0, 0, 50);
    b.Offset(10, 1, true);
    b.Click(50, 0, 16);
    // Picking a circle switches from the line state to the circle state, and the commit switches
    // back, so the next pick may be a line again.
    EXPECT_EQ(b.box->FButonType, dtFukuen);
    // In the centre case the move to (1, 0) is inside the circle while the click itself offsets
    // outward, so the preview must be erased as it was drawn, not as the commit computes it.
    b.Move(c.cx + 1, c.cy);
    b.Click(c.cx, c.cy);
    ASSERT_EQ(b.Elements().size(), 2u);
    EXPECT_DOUBLE_EQ(b.Elements()[1].r, c.r);
    EXPECT_EQ(b.box->FButonType, dtFukusen);
    EXPECT_TRUE(b.xor_.Balanced());
    Undo2(*b.box);
    EXPECT_EQ(b.Elements().size(), 1u);
  }
}

// The click at (0, 72) is 72 - 50 = 22 from the arc, measured along the radius, and only sets the
// distance. The next click, outside, gives 50 + 22 = 72 and leaves the end angle at 90.
TEST(CircleOffset, ALeftPickMeasuresTheRadialDistanceFirst) {
  Board b;
  b.AddCircle(0, 0, 50, 0, 90);
  b.Offset(10, 1, false);
  b.Click(50, 0);
  b.Click(0, 72);
  EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, 22);
  EXPECT_EQ(b.Elements().size(), 1u);
  b.Click(0, 80);
  ASSERT_EQ(b.Elements().size(), 2u);
  EXPECT_DOUBLE_EQ(b.Elements()[1].r, 72);
  EXPECT_DOUBLE_EQ(b.Elements()[1].syurokaku, 90);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(CircleOffset, ARadiusOfZeroOrLessIsNeitherPreviewedNorCommitted) {
  Board b;
  b.AddCircle(0, 0, 50);
  b.Offset(60, 1, true);
  b.Click(50, 0, 16);
  // Counted after the pick, so only drawing caused by the move can change it. Inside, the radius
  // would be 50 - 60 = -10, so nothing is drawn or added, yet the pick stays and the click at 80
  // gives 110.
  const int drawn = b.xor_.Drawn();
  b.Move(10, 0);
  EXPECT_EQ(b.xor_.Drawn(), drawn);
  b.Click(10, 0);
  EXPECT_EQ(b.Elements().size(), 1u);
  b.Click(80, 0);  // outside the offset works
  ASSERT_EQ(b.Elements().size(), 2u);
  EXPECT_DOUBLE_EQ(b.Elements()[1].r, 110);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(EndPointOffset, TheOffsetRunsBetweenTheFeetOfTheTwoPoints) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  // The variant takes four clicks: the base line, the start, the end and the side. The points (20,
  // 30) and (60, 30) drop to x = 20 and x = 60 on the base, and the last click puts the result
  // above it.
  b.Offset(10, 1, true, dtFukuSenTanbu);
  b.Click(50, 0);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("線ﾋｯﾄ"));
  b.Click(20, 30);
  b.Click(60, 30);
  b.Click(40, 25);
  ASSERT_EQ(b.Lines().size(), 2u);
  const Segment s = b.Lines()[1];
  EXPECT_NEAR(std::min(s.x1, s.x2), 20, 1e-9);
  EXPECT_NEAR(std::max(s.x1, s.x2), 60, 1e-9);
  EXPECT_NEAR(s.y1, 10, 1e-9);
  EXPECT_TRUE(b.xor_.Balanced());
  // A start on the line's second end keeps the base line's direction.
  b.Click(50, 0);
  b.Click(100, 30);
  b.Click(30, 30);
  b.Click(40, 25);
  ASSERT_EQ(b.Lines().size(), 3u);
  EXPECT_NEAR(std::fabs(b.Lines()[2].x1 - b.Lines()[2].x2), 70, 1e-9);
  EXPECT_TRUE(b.xor_.Balanced());
  // Nothing under the pick.
  b.Click(200, 200);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("線がありません"));
}

TEST(EndPointOffset, ALeftDragRightAtTheSecondStepSwitchesToItAndItsCommitReturns) {
  Board b;
  // The drag below covers 80 pixels, more than either of these values.
  b.box->FDridoL1 = 60;
  b.box->FDridoL2 = 60;
  b.AddLine(0, 0, 100, 0);
  b.Offset(10, 1, true);
  b.Click(50, 0);
  ASSERT_EQ(b.box->FB_Switch, on1);
  // A left drag of 80 pixels to the right offers the end-point offset; the release takes it,
  // through a cancel that keeps the picked line and the way back.
  const int32_t x = b.Px(50), y = b.Py(30);
  // Press, move and release are sent one by one because the offered command has to be read while
  // the button is still down.
  b.box->MouseDown(mbLeft, ssLeft, x, y);
  b.box->MouseMove(ssLeft, x + 80, y);
  EXPECT_EQ(b.box->HitButonType, dtFukuSenTanbu);
  b.box->MouseUp(mbLeft, 0, x + 80, y);
  EXPECT_EQ(b.box->FButonType, dtFukuSenTanbu);
  EXPECT_EQ(b.box->FB_Switch, on1);
  // The base line survived the switch, so only the start, the end and the side are clicked here.
  b.Click(20, 30);
  b.Click(60, 30);
  b.Click(40, 25);
  ASSERT_EQ(b.Lines().size(), 2u);
  EXPECT_NEAR(std::min(b.Lines()[1].x1, b.Lines()[1].x2), 20, 1e-9);
  EXPECT_EQ(b.box->FButonType, dtFukusen);
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(LineOffset, CancelErasesThePreview) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.Offset(10, 1, true);
  b.Click(50, 0, 16);
  b.Move(50, 30);
  // The second move has to erase the first preview before drawing its own. One preview is then
  // still on screen, which is why the ledger must be unbalanced until the cancel.
  b.Move(50, 40);
  EXPECT_FALSE(b.xor_.Balanced());
  b.box->All_Esc(false);
  EXPECT_TRUE(b.xor_.Balanced());
}

}  // namespace
}  // namespace kelvo
