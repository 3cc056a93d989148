// Chamfers clicked through the canvas dispatch and in a dragged box: the elements each kind adds
// and their order and attributes, sizes too small for a chamfer element, the one undo step,
// refused and stale picks, and the box that must hold exactly two line ends.
#include "canvas/commands/chamfer_commands.h"
#include "canvas/commands/line_edit_board.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// Chamfers are made in three ways here: by two clicks after a command start, by ChamferCompute on
// pick indices written straight into the canvas, and by ChamferInDragBox on the line ends caught
// in a box. For the clicked way, Board starts the command state that goes with the kind, then
// writes kind and size into SunPo before the first pick. The tests judge the result by the stored
// elements and their order. Where undo is checked, one Undo2 takes the whole chamfer back, and in
// the table of kinds a second does it again.
struct Board : test::LineEditBoard {
  void Chamfer(uint8_t kind, double size) {
    Start(kind == 0 || kind == 3 ? dtMentori : dtMentori2);
    box->SunPo.MentoriType = kind;
    box->SunPo.MentoriSunpo = size;
  }
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The ends may come in either order, so a trimmed or restored line matches whichever way round it
// is stored.
bool SameSegment(const Rdata& d, double x1, double y1, double x2, double y2) {
  return d.ztyp == DrSen && ((Near(d.x1, x1) && Near(d.y1, y1) && Near(d.x2, x2) && Near(d.y2, y2)) ||
                             (Near(d.x1, x2) && Near(d.y1, y2) && Near(d.x2, x1) && Near(d.y2, y1)));
}

TEST(Chamfer, EachKindAddsItsChamferElementsAfterTheTwoLines) {
  struct Case {
    const char* what;
    uint8_t kind;
    double size;
    // The two picked lines are included: 3 means one chamfer element was added, 2 means the corner
    // was worked without one.
    size_t count;       // elements after the chamfer
    // With a count of 2 the loop over added elements has no turns, so Drno is never compared.
    ZuDrawType added;   // kind of the chamfer elements (when any)
  };
  const Case cases[] = {
      {"straight by set-back", 0, 10, 3, DrSen},
      {"set-back too small for a line", 0, 1e-6, 2, Drno},
      {"arc with size zero", 2, 0, 2, Drno},
      {"convex arc", 2, 10, 3, Dren},
      {"concave arc", 3, 10, 3, Dren},
      {"arc by radius", 5, 10, 3, Dren},
      {"unknown kind", 9, 10, 2, Drno},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0, 2, 1);
    // Colour and type differ between the two lines (2 and 1 here, 7 and 3 below), which shows
    // whose attributes the chamfer element takes.
    b.AddLine(0, 0, 0, 100, 7, 3);
    const auto before = b.Elements();
    b.Chamfer(c.kind, c.size);
    // Both picks lie 60 from the shared corner, clear of the 10 that the set-back cuts off.
    b.Click(60, 0);
    EXPECT_EQ(b.box->FB_Switch, on1);
    b.Click(0, 60);
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.box->FKomand_ichi, 48);
    ASSERT_EQ(b.Elements().size(), c.count);
    // A (the first pick) then B, then the chamfer elements on B's attributes.
    EXPECT_EQ(b.Elements()[0].col, 2);
    EXPECT_EQ(b.Elements()[1].col, 7);
    for (size_t i = 2; i < c.count; ++i) {
      EXPECT_EQ(b.Elements()[i].ztyp, c.added);
      EXPECT_EQ(b.Elements()[i].col, 7);
      EXPECT_EQ(b.Elements()[i].typ, 3);
      EXPECT_EQ(b.Elements()[i].flg, 0);
      if (c.added == Dren) {
        EXPECT_EQ(b.Elements()[i].henpei, 1);
        EXPECT_EQ(b.Elements()[i].ez1, 0);
      }
    }
    // The size is measured along each line: 10 from the corner (0, 0) gives the ends (10, 0) and
    // (0, 10), and the chamfer joining them is about 14.14 long.
    if (c.kind == 0 && c.count == 3) {
      EXPECT_TRUE(SameSegment(b.Elements()[0], 10, 0, 100, 0));
      EXPECT_TRUE(SameSegment(b.Elements()[2], 10, 0, 0, 10));
    }
    const auto after = b.Elements();
    Undo2(*b.box);
    ASSERT_EQ(b.Elements().size(), 2u);
    // The first line is accepted at either index, as the undo need not restore the order of the
    // two.
    EXPECT_TRUE(SameSegment(b.Elements()[0], 0, 0, 100, 0) || SameSegment(b.Elements()[1], 0, 0, 100, 0));
    Undo2(*b.box);
    EXPECT_EQ(b.Elements().size(), after.size());
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

TEST(Chamfer, SizeZeroMakesASharpCorner) {
  for (const uint8_t kind : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Board b;
    // Both lines stop 10 short of the point where they would meet, so a sharp corner means
    // extending each one to (0, 0).
    b.AddLine(10, 0, 100, 0, 2, 1);
    b.AddLine(0, 10, 0, 100, 7, 3);
    b.Chamfer(kind, 0);
    b.Click(60, 0);
    b.Click(0, 60);
    ASSERT_EQ(b.Elements().size(), 2u);  // no chamfer line without length
    EXPECT_TRUE(SameSegment(b.Elements()[0], 0, 0, 100, 0));
    EXPECT_TRUE(SameSegment(b.Elements()[1], 0, 0, 0, 100));
  }
}

TEST(Chamfer, LNotchAddsTwoLinesInTheSameStep) {
  Board b;
  b.AddLine(0, 0, 100, 0);
  b.AddLine(0, 0, 0, 100);
  ScopedSettings scoped;
  settings().drawing.MentoriB = 10;
  settings().drawing.MentoriD = 20;
  // The size passed is 0, yet two lines are expected: this kind works from the two settings above.
  b.Chamfer(4, 0);
  b.Click(60, 0);
  b.Click(0, 60);
  ASSERT_EQ(b.Elements().size(), 4u);
  EXPECT_EQ(b.Elements()[2].ztyp, DrSen);
  EXPECT_EQ(b.Elements()[3].ztyp, DrSen);
  Undo2(*b.box);
  EXPECT_EQ(b.Elements().size(), 2u);
}

TEST(Chamfer, RefusedAndStalePicksChangeNothing) {
  struct Case {
    const char* what;
    // Indices into the elements added below: 0 and 1 are the parallel lines, 2 the arc, 3 the
    // upright line, so 4 is one past the end.
    int32_t first, second;
  };
  const Case cases[] = {
      {"parallel lines", 0, 1},      {"past the end", 0, 4},   {"negative", -1, 0},
      {"the same line", 0, 0},       {"an arc", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 100, 0);
    b.AddLine(0, 50, 100, 50);
    Rdata arc;
    arc.ztyp = Dren;
    arc.ex1 = 0, arc.ey1 = 0, arc.r = 30, arc.henpei = 1;
    b.box->MyDraw1().data_add(arc);
    b.AddLine(0, 0, 0, 100);
    b.box->MyDraw1().Dcls();
    const auto before = b.Elements();
    b.box->SunPo.MentoriType = 0;
    b.box->SunPo.MentoriSunpo = 10;
    // Written directly because a click could not produce an index outside the drawing.
    b.box->DelsenNo = c.first;
    b.box->DelsenNo2 = c.second;
    ChamferCompute(*b.box, 50, 0, 50, 50);
    EXPECT_EQ(b.JournalSize(), 0u);
    ASSERT_EQ(b.Elements().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(b.Elements()[i].x1, before[i].x1);
  }
}

TEST(ChamferInDragBox, TakesExactlyTwoLinesWithOneEndInside) {
  struct Case {
    const char* what;
    double angle, x1, y1, x2, y2;
    bool third;  // a third line with one end inside
    bool chamfered;
  };
  const Case cases[] = {
      {"two ends, a whole line inside does not count", 0, -10, -10, 20, 20, false, true},
      {"three ends", 0, -10, -10, 20, 20, true, false},
      {"quarter-turned box", 90, -10, -10, 20, 20, false, true},
      {"no end inside", 0, 200, 200, 220, 220, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedDialogs dialogs;
    Board b;
    b.AddLine(2, 0, 100, 0);
    b.AddLine(0, 2, 0, 100);
    b.AddLine(5, 5, 8, 8);  // wholly inside the axis-parallel boxes
    // The end at x = -5 is in the box and the one at x = -80 is not, which makes a third candidate
    // beside the two lines at the corner.
    if (c.third) b.AddLine(-5, 3, -80, 3);
    b.box->MyDraw1().Dcls();
    const size_t count = b.Elements().size();
    b.box->SunPo.MentoriType = 0;
    b.box->SunPo.MentoriSunpo = 10;
    ChamferInDragBox(*b.box, c.angle, c.x1, c.y1, c.x2, c.y2);
    if (c.chamfered) {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      // The two lines are trimmed but still counted, so only the chamfer line raises the total.
      EXPECT_EQ(b.Elements().size(), count + 1);
      Undo2(*b.box);
      EXPECT_EQ(b.Elements().size(), count);
    } else {
      ASSERT_EQ(dialogs->shown.size(), 1);
      EXPECT_EQ(dialogs->shown[0], QStringLiteral("面取りする２つの線の端点側のみ範囲内に入れてください。"));
      EXPECT_EQ(b.Elements().size(), count);
      EXPECT_EQ(b.JournalSize(), 0u);
    }
  }
}

}  // namespace
}  // namespace kelvo
