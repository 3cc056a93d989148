// Point placement and the origin pick clicked through the canvas dispatch: one point per undo
// step, reads, the origin in real lengths with its notification, and presses voided by a gesture.
#include "canvas/commands/command_board.h"
#include "canvas/panel_notifications.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Board : test::CommandBoard {
  Board() { box->MyDraw1().FRead_Check.fill(2); }
  size_t Points() {
    size_t n = 0;
    for (const Rdata& d : Elements()) n += d.ztyp == DrTen;
    return n;
  }
};

TEST(PointPlacement, EachClickIsOnePointAndOneUndoStep) {
  Board b;
  Rdata line = LineElement(40, 40, 80, 40, 1, 1, 0, 0);
  b.box->MyDraw1().data_add(line);
  b.box->Paint_original(false);
  b.Start(dttenk);
  b.Move(10, 20);
  EXPECT_EQ(b.ports.hint.trimmed(), QStringLiteral("点    [左クリック（自由）：右クリック（点読取り）]"));
  b.Click(10, 20);
  b.Click(41, 41, 16);    // reads the line's end
  b.Click(150, 150, 16);  // nothing to read: nothing added
  ASSERT_EQ(b.Points(), 2u);
  const Rdata& p = b.Elements().back();
  EXPECT_EQ(p.tx1, 40);
  EXPECT_EQ(p.ty1, 40);
  EXPECT_EQ(p.col, 5);
  EXPECT_EQ(p.typ, 2);
  EXPECT_EQ(p.glp, 3);
  EXPECT_EQ(p.lay, 7);
  Undo2(*b.box);
  EXPECT_EQ(b.Points(), 1u);
  EXPECT_EQ(b.Elements().back().tx1, 10);
  EXPECT_EQ(b.box->FButonType, dttenk);
}

TEST(OriginPick, TheOriginInRealLengthsWithOrWithoutTheNotification) {
  for (const bool notify : {true, false}) {
    Board b;
    b.box->Fpmsg_on = notify;
    b.box->FGrupe_Scale().fill(100.0);
    b.Start(dtTenza);
    // The world point lies between pixels, so the handlers take it straight from the table.
    b.box->handlers().Press(*b.box, dtTenza, ssLeft, 12.5, 30);
    b.box->handlers().Release(*b.box, dtTenza, 0, 12.5, 30);
    const Tpointdbl o = b.box->SunPo.Skiten_za;
    EXPECT_DOUBLE_EQ(o.x, 1250);
    EXPECT_DOUBLE_EQ(o.y, 3000);
    EXPECT_TRUE(b.Elements().empty());
    EXPECT_EQ(b.Posted(), notify ? std::vector<int>{panel_note::kPointPicked} : std::vector<int>{});
  }
}

// A press whose drag becomes a gesture places nothing on release.
TEST(PointPlacement, AGestureVoidsThePress) {
  Board b;
  b.box->FDridoL1 = 20;
  b.box->FDridoL2 = 20;
  b.Start(dttenk);
  b.Move(0, 0);
  b.box->MouseDown(mbLeft, ssLeft, b.Px(0), b.Py(0));
  for (int i = 1; i <= 10; ++i) b.box->MouseMove(ssLeft, b.Px(0), b.Py(-10.0 * i));
  b.box->MouseUp(mbLeft, 0, b.Px(0), b.Py(-100));
  EXPECT_EQ(b.Points(), 0u);
}

}  // namespace
}  // namespace kelvo
