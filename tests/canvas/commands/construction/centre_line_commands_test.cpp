// The centre line between two lines or points clicked through the canvas dispatch (no panel
// selects the command yet): the pair kinds, the projected ends, the same line refused with its
// message, a line too short to have a direction refused, and the result as one undo step.
#include "canvas/commands/construction/centre_line_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/command_board.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr TShiftState kRight = 16;

struct Board : test::CommandBoard {
  ScopedScriptedDialogs dialogs;
  Board() {
    box->MyDraw1().FRead_Check.fill(2);
    box->image().fill(0xFFFFFFFF);
  }
  void Line(double x1, double y1, double x2, double y2) {
    box->MyDraw1().data_add(LineElement(x1, y1, x2, y2, 1, 1, 0, 0));
  }
  // The lines y = 0 and y = 10, the first picked.
  void FirstOfTwoParallelsPicked() {
    Line(0, 0, 100, 0);
    Line(0, 10, 100, 10);
    Start(dtSencyusin);
    Click(50, 0);
  }
};

struct Pick {
  double x, y;
  TShiftState shift;  // 8 a line under the click, 16 a point read there
};

struct CentreCase {
  const char* name;
  std::vector<std::array<double, 4>> lines;
  Pick first, second;
  Tpointdbl startClick, endClick;
  Tpointdbl start, end;  // the line added
};

TEST(CentreLine, ThePairKindsGiveTheCentreLineBetweenTheProjectedEnds) {
  const CentreCase cases[] = {
      {"two parallel lines", {{0, 0, 100, 0}, {0, 10, 100, 10}}, {50, 0, 8}, {50, 10, 8}, {3, 7}, {40, 2}, {3, 5}, {40, 5}},
      {"crossing axes, both positive", {{-50, 0, 50, 0}, {0, -50, 0, 50}}, {20, 0, 8}, {0, 20, 8}, {10, 10}, {30, 30},
       {10, 10}, {30, 30}},
      {"crossing axes, the second negative", {{-50, 0, 50, 0}, {0, -50, 0, 50}}, {20, 0, 8}, {0, -20, 8}, {-10, 10},
       {-30, 30}, {-10, 10}, {-30, 30}},
      {"two points", {{0, 0, 10, 0}}, {-1, 1, kRight}, {11, 1, kRight}, {7, 20}, {3, -30}, {5, 20}, {5, -30}},
      {"a point and a line", {{-20, 10, 0, 10}, {20, 0, 200, 0}}, {1, 11, kRight}, {50, 0, 8}, {20, 0}, {60, 9},
       {20, 5}, {60, 5}},
      {"a vertical line and a point", {{0, 20, 0, 100}, {10, 0, 10, -30}}, {0, 40, 8}, {11, 1, kRight}, {7, 3}, {1, 40},
       {5, 3}, {5, 40}},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    for (const auto& l : c.lines) b.Line(l[0], l[1], l[2], l[3]);
    const size_t before = b.Elements().size();
    b.Start(dtSencyusin);
    b.Click(c.first.x, c.first.y, c.first.shift);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Click(c.second.x, c.second.y, c.second.shift);
    ASSERT_EQ(b.box->FButonType, dtSencyusin2);
    b.Click(c.startClick.x, c.startClick.y);
    b.Move(c.endClick.x, c.endClick.y);
    b.Click(c.endClick.x, c.endClick.y);
    ASSERT_EQ(b.Elements().size(), before + 1);
    const Rdata& d = b.Elements().back();
    EXPECT_NEAR(d.x1, c.start.x, 1e-9);
    EXPECT_NEAR(d.y1, c.start.y, 1e-9);
    EXPECT_NEAR(d.x2, c.end.x, 1e-9);
    EXPECT_NEAR(d.y2, c.end.y, 1e-9);
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    // The next centre line starts, with the picked lines no longer highlighted.
    EXPECT_EQ(b.box->FButonType, dtSencyusin);
    EXPECT_EQ(b.box->FB_Switch, _off);
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(b.Elements()[i].flg, 0) << i;
    EXPECT_TRUE(b.dialogs->shown.isEmpty());
  }
}

// The rings that mark the points read for a centre line leave the screen with the line's commit:
// the screen is then what a fresh redraw shows.
TEST(CentreLine, TheReadMarksGoWhenTheLineIsAdded) {
  Board b;
  b.Line(0, 0, 10, 0);
  b.box->Drawit(false, false);
  b.Start(dtSencyusin);
  b.Click(-1, 1, kRight);
  b.Click(11, 1, kRight);
  ASSERT_EQ(b.box->FButonType, dtSencyusin2);
  b.Click(7, 20);
  b.Move(3, -30);
  b.Click(3, -30);
  ASSERT_EQ(b.Elements().size(), 2u);
  const QImage shown = ShownImage(*b.box).copy();
  b.box->Paint();
  EXPECT_TRUE(shown == ShownImage(*b.box));
}

TEST(CentreLine, TheLineIsOneUndoStepThatRedoRestores) {
  Board b;
  b.FirstOfTwoParallelsPicked();
  b.Click(50, 10);
  b.Click(3, 5);
  b.Click(40, 5);
  ASSERT_EQ(b.Elements().size(), 3u);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 2u);
  Undo2(*b.box);
  ASSERT_EQ(b.Elements().size(), 3u);
  EXPECT_NEAR(b.Elements().back().y1, 5, 1e-9);
}

TEST(CentreLine, TheSameLineTwiceIsRefusedAndTheCommandStartsOver) {
  Board b;
  b.Line(0, 0, 100, 0);
  b.Start(dtSencyusin);
  b.Click(20, 0);
  b.Click(70, 0);
  ASSERT_EQ(b.dialogs->shown.size(), 1);
  EXPECT_EQ(b.dialogs->shown[0], QStringLiteral("同一線上は計算できません！"));
  EXPECT_EQ(b.box->FButonType, dtSencyusin);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Elements()[0].flg, 0);
  EXPECT_EQ(b.Elements().size(), 1u);
}

// A line of no length has no direction to run along: its pick is refused, not computed with.
TEST(CentreLine, ALineWithoutLengthIsNoReference) {
  for (const bool first : {true, false}) {
    Board b;
    b.Line(0, 60, 100, 60);
    b.Line(40, 0, 40, 0);
    b.Start(dtSencyusin);
    if (!first) b.Click(50, 60);
    b.Click(40, 0);
    EXPECT_EQ(b.ports.hint.trimmed(), QStringLiteral("図形がありません"));
    EXPECT_EQ(b.box->FButonType, dtSencyusin);
    EXPECT_EQ(b.box->FB_Switch, first ? _off : on1);
    EXPECT_EQ(b.Elements()[1].flg, 0);
  }
}

TEST(CentreLine, AMissedSecondLineKeepsTheFirst) {
  Board b;
  b.FirstOfTwoParallelsPicked();
  b.Click(50, 60);
  EXPECT_EQ(b.ports.hint.trimmed(), QStringLiteral("図形がありません"));
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(50, 10);
  EXPECT_EQ(b.box->FButonType, dtSencyusin2);
  EXPECT_NEAR(b.box->Hit_sen.y1, 5, 1e-9);
  EXPECT_NEAR(b.box->Hit_sen.y2, 5, 1e-9);
}

}  // namespace
}  // namespace kelvo
