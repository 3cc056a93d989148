// The arrow command through the canvas dispatch: an arrowhead at the nearer end of a picked line
// pointing outward, at a read base point turned towards a second point, one undo step each.
#include "canvas/selection/undo.h"
#include "command_board.h"
#include "element_snapshot.h"
#include "xor_ledger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

// An open arrowhead 3 long at 15 degrees, as the point panel sets it.
void StartArrow(test::CommandBoard& b) {
  b.Start(dtYazirusikotei);
  RkoteiSun& s = b.box->SunPo;
  s.Buzaityp = 110;
  s.SH = 3;
  s.SB = 15;
  s.Stw = 0;
  s.H_kakudo = 0;
}

// The stroke ends of the arrow with its tip at (tx, ty) pointing in direction `a` (degrees).
void ExpectArrowAt(const Tdrawinp& store, size_t from, double tx, double ty, double a) {
  ASSERT_EQ(store.Fdata.size(), from + 2);
  const double r = a * M_PI / 180;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const Rdata& d = store.Fdata[from + static_cast<size_t>(side)];
    const double s = (180 + (side == 0 ? 15 : -15)) * M_PI / 180;
    const double lx = 3 * std::cos(s), ly = 3 * std::sin(s);
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_NEAR(d.x1, tx, 1e-6);
    EXPECT_NEAR(d.y1, ty, 1e-6);
    EXPECT_NEAR(d.x2, tx + lx * std::cos(r) - ly * std::sin(r), 1e-6);
    EXPECT_NEAR(d.y2, ty + lx * std::sin(r) + ly * std::cos(r), 1e-6);
    EXPECT_EQ(d.col, 5);  // the current pen and line type
    EXPECT_EQ(d.typ, 2);
    EXPECT_EQ(d.lay, 7);
  }
}

TEST(ArrowCommand, LeftClickPutsTheArrowOutwardAtTheNearerEnd) {
  struct Case {
    const char* name;
    double click;
    double tipX, angle;
  };
  const Case cases[] = {
      {"near the second end", 90, 100, 0},
      {"near the first end", 10, 0, 180},
      {"halfway: the first end", 50, 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    Tdrawinp& store = b.box->MyDraw1();
    b.box->AddLineEntity(store, 0, 0, 100, 0);
    const std::vector<std::string> before = test::Snapshot(store);
    StartArrow(b);
    b.Move(c.click, 20);
    b.Click(c.click, 0);
    ExpectArrowAt(store, 1, c.tipX, 0, c.angle);
    EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(store), before);
  }
}

TEST(ArrowCommand, LeftClickOnEmptyPaperPlacesNothing) {
  test::CommandBoard b;
  StartArrow(b);
  b.Click(30, 30);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ArrowCommand, BasePointReadThenTurnedByTheSecondPoint) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  StartArrow(b);
  b.Click(99, 0, 16);  // reads the line's end near the click as the base point
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(store.Fdata.size(), 1u);
  b.Move(100, 40);
  b.Click(100, 50);
  // It points back at the base point, its strokes trailing towards the second point.
  ExpectArrowAt(store, 1, 100, 0, 270);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_FALSE(b.box->S_Switch);
}

TEST(ArrowCommand, EscapeAfterAPreviewLeavesTheScreenBalanced) {
  test::CommandBoard b;
  test::XorLedger ledger;
  ledger.Attach(*b.box);
  StartArrow(b);
  b.Move(10, 10);
  b.Move(20, 15);
  b.box->FPencol = 3;  // a pen change between the preview and the cancel
  b.box->All_Esc(false);
  EXPECT_GT(ledger.Drawn(), 0);
  EXPECT_TRUE(ledger.Balanced());
  EXPECT_FALSE(b.box->MyBuzai);
}

}  // namespace
}  // namespace kelvo
