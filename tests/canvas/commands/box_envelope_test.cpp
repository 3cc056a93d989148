// The rectangle command with its envelope option, through the canvas dispatch: the lines of the
// pen colour and type that reach into the new rectangle are enveloped with its sides in the
// rectangle's own undo step, which one undo takes back and a second one does again.
#include "canvas/selection/undo.h"
#include "command_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kelvo {
namespace {

using Board = test::CommandBoard;

// Places a 40 x 20 rectangle with its lower-left corner at the origin over a wall line of the
// pen colour and type and a line of another colour.
void PlaceOverLines(Board& b, bool envelope) {
  Rdata wall;
  wall.ztyp = DrSen;
  wall.col = 5, wall.typ = 2, wall.glp = 3, wall.lay = 7;
  wall.x1 = -20, wall.y1 = 10, wall.x2 = 60, wall.y2 = 10;
  Rdata other = wall;
  other.col = 1;
  other.x1 = 20, other.y1 = -20, other.x2 = 20, other.y2 = 40;
  b.box->MyDraw1().data_add(wall);
  b.box->MyDraw1().data_add(other);
  b.box->MyDraw1().Dcls();
  b.Start(dtBoxsunpo);
  b.box->FBoxHouraku = envelope ? 1 : 0;
  b.box->SunPo.Box_bd = {40, 20};
  b.box->SunPo.BoxKiten_ichi = 2;
  b.Click(0, 0);
}

TEST(RectangleEnvelope, EnvelopesThePenLinesInTheRectanglesStepUndoThenRedo) {
  Board plain, b;
  PlaceOverLines(plain, false);
  const auto initial = [] {
    Board fresh;
    PlaceOverLines(fresh, false);
    Undo2(*fresh.box);
    return test::ElementBytes(fresh.box->MyDraw1());
  }();
  PlaceOverLines(b, true);
  const auto after = test::ElementBytes(b.box->MyDraw1());
  EXPECT_NE(after, test::ElementBytes(plain.box->MyDraw1()));  // the envelope changed the lines
  bool otherKept = false;
  for (const Rdata& d : b.Elements()) {
    EXPECT_EQ(d.Pflg, 0);
    otherKept = otherKept || (d.col == 1 && d.x1 == 20 && d.y1 == -20 && d.y2 == 40);
  }
  EXPECT_TRUE(otherKept);
  Undo2(*b.box);  // the rectangle and its envelope together
  EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), initial);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), after);
}

}  // namespace
}  // namespace kelvo
