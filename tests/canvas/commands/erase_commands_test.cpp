// The erase command through the canvas dispatch on both drawing contexts: the right click erasing
// the element under it (texts first unless Shift), the partial erase between two free or read
// points, the readings that find nothing, Ctrl clicks and the cancel, each change undone and redone.
#include "canvas/commands/erase_commands.h"
#include "canvas/commands/line_edit_board.h"
#include "canvas/selection/previous_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvo {
namespace {

using test::LineEditBoard;
using test::Segment;

// The same segment, whichever way it runs.
bool SameSegment(const Segment& a, const Segment& b) {
  // The coordinates come out of the canvas's arithmetic, so they are compared within 1e-9 instead
  // of exactly.
  const auto near = [](double p, double q) { return std::fabs(p - q) < 1e-9; };
  // The ends must match as pairs, straight or swapped: (0,0)-(20,0) equals (20,0)-(0,0), but
  // matching x and y values from different ends is not enough.
  return (near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2)) ||
         (near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1));
}

// A board already in the erase command when the constructor returns. `smooth` picks the drawing
// context, so a test can run the same clicks on both.
struct EraseBoard : LineEditBoard {
  explicit EraseBoard(bool smooth) {
    box->drawSettings.FDi2D_han = smooth;
    box->FMyMoziRetu()[1].takasa = 50;  // 5 mm
    box->FMyMoziRetu()[1].Haba = 50;
    InstallSelectionAids(*box);
    Start(dtSenDel);
  }
  // Adds a text along the x direction from (x, y) and returns its element index. The string is
  // appended first because the element stores the string's position, which is the list's new size
  // less one.
  int32_t AddText(const QString& s, double x, double y, double len) {
    Tdrawinp& store = box->MyDraw1();
    store.FStrList.append(s);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = 1, d.no = 1, d.glp = 1, d.lay = 2;
    d.mx1 = x, d.my1 = y, d.mx2 = x + len, d.my2 = y;
    d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    store.data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  int Count(ZuDrawType kind) {
    int n = 0;
    for (const Rdata& d : Elements()) n += d.ztyp == kind;
    return n;
  }
};

TEST(EraseCommand, RightClickErasesTheElementUnderItTextsFirstUnlessShift) {
  struct Case {
    const char* what;
    TShiftState click;
    double x, y;
    int texts, lines;  // left after the click
  };
  // Button values add up: 16 is the right button and 1 is Shift, so 17 is Shift-right. The click
  // at y = 2 is 1 from the line at y = 1 and 2 from the text's base line at y = 0, so distance
  // alone would choose the line.
  const Case cases[] = {
      {"right: the text although the line is nearer", 16, 10, 2, 0, 1},
      {"Shift-right: the line", 17, 10, 2, 1, 0},
      {"right on empty paper: nothing", 16, 150, 150, 1, 1},
  };
  for (const bool smooth : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (smooth ? " (antialiased)" : " (plain)"));
      EraseBoard b(smooth);
      b.AddText(QStringLiteral("壁"), 0, 0, 20);
      b.AddLine(0, 1, 20, 1);
      // Drops the journal entries of the setup, so that a later size of 0 means the click recorded
      // nothing.
      b.ClearJournal();
      const auto before = b.Snapshot();
      b.Click(c.x, c.y, c.click);
      EXPECT_EQ(b.Count(DrMozi), c.texts);
      EXPECT_EQ(b.Count(DrSen), c.lines);
      EXPECT_EQ(b.box->FB_Switch, _off);
      EXPECT_EQ(b.box->FButonType, dtSenDel);
      // Both elements are left, so nothing was erased and there is no step to undo.
      if (c.texts + c.lines == 2) {
        EXPECT_EQ(b.JournalSize(), 0u);
        continue;
      }
      const auto after = test::ElementBytes(b.box->MyDraw1());
      // The first call brings the erased element back; the second undoes that undo and so serves
      // as the redo.
      Undo2(*b.box);
      EXPECT_EQ(b.Elements().size(), before.size());
      Undo2(*b.box);
      EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), after);
    }
  }
}

TEST(EraseCommand, PartialEraseBetweenFreeAndReadPoints) {
  struct Case {
    const char* what;
    TShiftState start, end;  // the buttons of the start and end points
    double sx, sy, ex, ey;   // where they are clicked
    Segment left, right;     // the pieces of the picked line
  };
  // The picked line runs from (0, 0) to (100, 0); a crossing line stands at x = 40.
  const Case cases[] = {
      {"two free points", 8, 8, 20, 0, 60, 0, {0, 0, 20, 0}, {60, 0, 100, 0}},
      {"a read start point", 16, 8, 42, 2, 60, 0, {0, 0, 40, 0}, {60, 0, 100, 0}},
      {"a read end point", 8, 17, 20, 0, 42, -2, {0, 0, 20, 0}, {40, 0, 100, 0}},
  };
  for (const bool smooth : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (smooth ? " (antialiased)" : " (plain)"));
      EraseBoard b(smooth);
      b.AddLine(0, 0, 100, 0);
      b.AddLine(40, -30, 40, 30);
      b.ClearJournal();
      const auto before = b.Snapshot();
      b.Move(80, 0);
      EXPECT_EQ(b.ports.hint, QStringLiteral("  左クリック[部分消去線始点指示]：右クリック[消去線指示]"));
      // Picked at x = 80, well away from the crossing line at x = 40, so the choice of line is not
      // in doubt.
      b.Click(80, 1);  // picks the line
      EXPECT_EQ(b.box->FB_Switch, on1);
      EXPECT_EQ(b.Elements()[static_cast<size_t>(b.box->DelsenNo)].flg, 1);
      b.Move(80, 5);
      EXPECT_TRUE(b.ports.hint.startsWith(QStringLiteral("  部分消去線始点指示")));
      // A right click reads an existing point: (42, 2) gives the crossing at (40, 0), which is why
      // the left piece then ends at 40. A left click at (20, 0) is taken as it is.
      b.Click(c.sx, c.sy, c.start);
      EXPECT_EQ(b.box->FB_Switch, on2);
      b.Move(80, 5);
      EXPECT_TRUE(b.ports.hint.startsWith(QStringLiteral("  部分消去線終点指示")));
      b.Click(c.ex, c.ey, c.end);
      EXPECT_EQ(b.box->FB_Switch, _off);
      // The crossing line must survive uncut. With three distinct lines wanted and exactly three
      // present, finding each one rules out leftovers.
      std::vector<Segment> want = {{40, -30, 40, 30}, c.left, c.right};
      ASSERT_EQ(b.Lines().size(), 3u);
      for (const Segment& w : want) {
        bool found = false;
        for (const Segment& s : b.Lines()) found = found || SameSegment(s, w);
        EXPECT_TRUE(found) << w.x1 << "," << w.y1 << " " << w.x2 << "," << w.y2;
      }
      b.ExpectUndoRedo(before);
    }
  }
}

TEST(EraseCommand, ReadingsThatFindNothingKeepTheStep) {
  EraseBoard b(false);
  b.AddLine(0, 0, 100, 0);
  b.ClearJournal();
  b.Click(80, 1);
  ASSERT_EQ(b.box->FB_Switch, on1);
  // The click is 100 above the line, out of reach of its points, so the step must stay at on1.
  b.Click(60, 100, 16);  // nothing to read there
  EXPECT_EQ(b.ports.hint, QStringLiteral("  図形がありません1"));
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(20, 0);  // the start point can still be given
  EXPECT_EQ(b.box->FB_Switch, on2);
  b.Click(60, 100, 16);
  EXPECT_EQ(b.ports.hint, QStringLiteral("  図形がありません2"));
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_EQ(b.Elements().size(), 1u);
  // Picking the line and giving a start point change no geometry, so nothing is journalled until
  // the end point is given.
  EXPECT_EQ(b.JournalSize(), 0u);
  // Erasing 20 to 60 from a line of 0 to 100 leaves two pieces, so one element becomes two.
  b.Click(60, 0);
  EXPECT_EQ(b.Elements().size(), 2u);
}

TEST(EraseCommand, CtrlClicksAndShiftLeftAtTheStartDoNothingAndTheCancelGoesBack) {
  EraseBoard b(false);
  const int32_t line = b.AddLine(0, 0, 100, 0);
  b.ClearJournal();
  // 8 is the left button, with 1 added for Shift and 4 for Ctrl: 9 is Shift-left, 12 Ctrl-left and
  // 20 Ctrl-right.
  b.Click(80, 0, 9);  // Shift-left at step 0
  EXPECT_EQ(b.box->FB_Switch, _off);
  b.Click(80, 0, 12);  // Ctrl-left
  b.Click(80, 0, 20);  // Ctrl-right
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Elements().size(), 1u);
  b.Click(80, 0);
  ASSERT_EQ(b.box->FB_Switch, on1);
  // Without Ctrl this click would be the start point and move the step to on2.
  b.Click(20, 0, 12);
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.box->All_Esc(true);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.box->FButonType, dtSenDel);
  // The index from AddLine still holds, since no element was added or removed in between.
  EXPECT_NE(b.Elements()[static_cast<size_t>(line)].flg, 1);  // the highlight went
  EXPECT_EQ(b.box->DelsenNo, -1);
}

TEST(EraseCommand, EveryPressClearsTheRightClickReport) {
  EraseBoard b(false);
  // Set to a nonzero value first, so that the 0 below can come only from the events that follow.
  b.box->FMhan1 = 1;
  b.Move(10, 10);
  // Pressed without a release, which shows that the clearing does not wait for the button to come
  // up.
  b.box->MouseDown(mbRight, 16, b.Px(10), b.Py(10));
  EXPECT_EQ(b.box->FMhan1, 0);
}

}  // namespace
}  // namespace kelvo
