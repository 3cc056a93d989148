// Range exclusion through the canvas dispatch: the closing button chooses selection outside the
// range, deselection inside it or nothing; lone right clicks toggle; the band always balances.
#include "canvas/selection/range_selection.h"
#include "range_board.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

using test::RangeBoard;
using test::SelLine;
using test::SelPoint;

struct Drawing {
  int32_t inside, crossing, outside, point;
};

Drawing Build(RangeBoard& b, bool smooth) {
  Drawing d;
  d.inside = b.Add(SelLine(20, 20, 40, 40));
  d.crossing = b.Add(SelLine(50, 30, 150, 30));
  d.outside = b.Add(SelLine(150, 150, 200, 150));
  d.point = b.Add(SelPoint(30, 70));
  b.Ready(smooth);
  return d;
}

TEST(RangeExclusion, TheClosingButtonChoosesTheOperation) {
  const struct {
    const char* name;
    TShiftState open, close;
    // Marks after the close, from everything unselected / from everything selected.
    uint8_t insideFromNone, crossingFromNone, insideFromAll, crossingFromAll;
  } cases[] = {
      {"left closes: outside selected", 8, 8, 0, 1, 1, 1},
      {"ctrl+left as left", 12, 12, 0, 1, 1, 1},
      {"right closes: inside deselected", 8, 16, 0, 0, 0, 1},
      {"ctrl+right as right", 8, 20, 0, 0, 0, 1},
      {"shift+left closes without effect", 8, 9, 0, 0, 1, 1},
      {"shift+right closes without effect", 8, 17, 0, 0, 1, 1},
  };
  for (Sbuttontype state : {dtHaniGai, dtHaniCopyGai}) {
    for (bool smooth : {false, true}) {
      for (bool preselected : {false, true}) {
        for (const auto& c : cases) {
          SCOPED_TRACE(testing::Message() << c.name << " state " << state << " smooth " << smooth << " preselected "
                                          << preselected);
          RangeBoard b;
          const Drawing d = Build(b, smooth);
          if (preselected)
            for (Rdata& e : b.box->MyDraw1().Fdata) e.flg = 1;
          b.Start(state);
          b.Record();
          b.Click(0, 0, c.open);
          EXPECT_TRUE(b.box->S_Switch);
          b.Move(60, 90);
          b.Move(3, 2, 8);  // a button held (too short for a gesture): the band stays
          EXPECT_EQ(b.box->Dold, (Tpointdbl{60, 90}));
          b.Move(100, 100);
          b.Click(100, 100, c.close);
          EXPECT_FALSE(b.box->S_Switch);
          EXPECT_EQ(b.box->T_button, none);
          EXPECT_EQ(b.Flg(d.inside), preselected ? c.insideFromAll : c.insideFromNone);
          EXPECT_EQ(b.Flg(d.crossing), preselected ? c.crossingFromAll : c.crossingFromNone);
          EXPECT_EQ(b.Flg(d.point), b.Flg(d.inside));
          // Outside the range: selected by a left close, kept otherwise.
          EXPECT_EQ(b.Flg(d.outside), preselected || c.close == 8 || c.close == 12 ? 1 : 0);
          EXPECT_EQ(b.Posted(), (std::vector<int>{kRangeChanged}));
          EXPECT_TRUE(b.XorLeft().empty());
          EXPECT_GT(b.xorCounts.size(), 0u);
          EXPECT_EQ(b.box->pen.mode, PenMode::Copy);
          if (c.close == 8 || c.close == 12) { EXPECT_TRUE(b.DrewWith(0x0000FF)); }
          if (preselected && (c.close == 16 || c.close == 20)) { EXPECT_TRUE(b.DrewWith(0x00FF00)); }
        }
      }
    }
  }
}

TEST(RangeExclusion, TheCornersRequestsReachTheMainWindow) {
  RangeBoard b;
  Build(b, false);
  std::vector<int32_t> requests;
  b.box->BanGo_Click = [&](TcadBox&, Sbuttontype, int32_t& genBan, int32_t, int32_t) {
    requests.push_back(genBan);
    genBan = 0;
  };
  b.Start(dtHaniGai);
  b.Click(0, 0);
  b.Move(100, 100);
  b.Click(100, 100);
  EXPECT_EQ(requests, (std::vector<int32_t>{1, 2}));
  b.Click(300, 300, 9);  // Shift+left takes no corner and asks nothing
  EXPECT_EQ(requests.back(), 0);
}

TEST(RangeExclusion, ShiftLeftNeitherOpensNorCloses) {
  RangeBoard b;
  Build(b, false);
  b.Start(dtHaniGai);
  b.Click(0, 0, 9);
  EXPECT_FALSE(b.box->S_Switch);
  b.Move(50, 50);
  EXPECT_TRUE(b.xorCounts.empty());
  EXPECT_TRUE(b.Posted().empty());
}

TEST(RangeExclusion, LoneRightClicksToggle) {
  RangeBoard b;
  const int32_t line = b.Add(SelLine(10, 10, 90, 10));
  const int32_t text = b.AddPickableText(20, 200);
  b.Ready(false);
  b.Start(dtHaniCopyGai);
  b.Click(50, 10, 16);
  EXPECT_EQ(b.Flg(line), 1);
  EXPECT_FALSE(b.box->S_Switch);
  b.Click(30, 202, 17);  // Shift+right leaves texts out
  EXPECT_EQ(b.Flg(text), 0);
  b.Click(30, 202, 20);  // Ctrl+right as right
  EXPECT_EQ(b.Flg(text), 1);
  b.Click(250, 250, 16);  // nothing there
  b.Click(50, 10, 16);
  EXPECT_EQ(b.Flg(line), 0);
  EXPECT_EQ(b.Posted(), (std::vector<int>{kRangeChanged, kRangeChanged, kRangeChanged}));
  EXPECT_TRUE(b.xorCounts.empty());
}

TEST(RangeExclusion, AGestureHidesTheBandAndTheRangeStaysOpen) {
  RangeBoard b;
  const Drawing d = Build(b, false);
  b.Start(dtHaniGai);
  bool gesture = false;
  b.box->aids.DragGestureTrack = [&gesture](TcadBox&, TShiftState, double, double, Sbuttontype) { return gesture; };
  b.Click(0, 0);
  b.Move(80, 80);
  gesture = true;
  b.Move(90, 120, 8);
  gesture = false;
  EXPECT_TRUE(b.XorLeft().empty());
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(b.box->S_button, none);
  b.box->MouseUp(mbLeft, 0, b.Px(90), b.Py(120));  // the release after the gesture does nothing
  EXPECT_TRUE(b.box->S_Switch);
  b.Move(100, 100);
  EXPECT_FALSE(b.XorLeft().empty());  // back with the next plain move
  b.Click(100, 100, 16);
  EXPECT_TRUE(b.XorLeft().empty());
  EXPECT_EQ(b.Flg(d.outside), 0);
}

// With an axis angle the range acts as its band shows it, for both closing buttons.
TEST(RangeExclusion, ATurnedRangeActsAsDrawn) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    RangeBoard b;
    // The band of corners (0, 0) and (10, 100) turned by 45 degrees has its other corners at
    // (55, 55) and (-45, 45); the plain rectangle of the corners is only 10 wide.
    const int32_t inTurned = b.Add(SelLine(-10, 50, 10, 50));
    const int32_t outsideBoth = b.Add(SelLine(30, 10, 40, 10));
    b.Ready(smooth);
    b.box->SunPo.Zikukaku = 45;
    b.Start(dtHaniGai);
    b.Click(0, 0);
    b.Move(10, 100);
    b.Click(10, 100);
    EXPECT_EQ(b.Flg(inTurned), 0);
    EXPECT_EQ(b.Flg(outsideBoth), 1);
    EXPECT_TRUE(b.XorLeft().empty());
    b.Click(0, 0);
    b.Move(10, 100);
    b.Click(10, 100, 16);
    EXPECT_EQ(b.Flg(outsideBoth), 1);
    b.At(inTurned).flg = 1;
    b.Click(0, 0);
    b.Click(10, 100, 16);
    EXPECT_EQ(b.Flg(inTurned), 0);
  }
}

// Selection outside a range of the two corners: at angle 0 the plain rectangle; turned, the
// range of the band, so that what the band encloses stays out.
TEST(RangeExclusion, OutsideSelectionFollowsTheAxisAngle) {
  const struct {
    double angle;
    uint8_t diagonalInside, besideCorner;
  } cases[] = {{0, 0, 0}, {30, 0, 1}, {45, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    RangeBoard b;
    const int32_t diagonal = b.Add(SelLine(5, 5, 95, 95));   // inside the plain square
    const int32_t corner = b.Add(SelLine(95, 2, 98, 4));     // near the lower right corner
    b.Ready(false);
    HaniGai(*b.box, 0, 0, 100, 100, c.angle);
    EXPECT_EQ(b.Flg(diagonal), c.diagonalInside);
    EXPECT_EQ(b.Flg(corner), c.besideCorner);
  }
}

}  // namespace
}  // namespace kelvo
