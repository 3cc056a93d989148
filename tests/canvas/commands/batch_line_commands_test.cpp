// Batch stretch and batch partial erase driven through the canvas dispatch with world clicks:
// base picks, fences that mark and unmark, single right clicks, which range line the execution
// takes, what it leaves out, the undo step, the cancel, and the fence band's XOR balance.
#include "canvas/commands/batch_line_commands.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/undo.h"
#include "command_board.h"
#include "xor_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kelvo {
namespace {

using test::CommandBoard;
using test::Segment;
using test::XorLedger;

constexpr TShiftState kLeft = 8;
constexpr TShiftState kRight = 16;

Rdata Line(double x1, double y1, double x2, double y2, uint8_t lay = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = 2, d.lay = lay;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct BatchBoard : CommandBoard {
  XorLedger ledger;
  explicit BatchBoard(bool smooth = false) {
    InstallSelectionAids(*box);
    box->SunPo.SyoukyoTyp.set();
    box->drawSettings.FDi2D_han = smooth;
    ledger.Attach(*box);
  }
  Tdrawinp& store() { return box->MyDraw1(); }
  int32_t Add(const Rdata& d) {
    store().data_add(d);
    return static_cast<int32_t>(store().Fdata.size() - 1);
  }
  // Ends the set-up: no undo step pending, the display set of the view current.
  void Ready() {
    store().Dcls();
    box->RebuildDisplaySet();
  }
  // A fence from a to b: a left press starts it, the end is given with `end` (left marks, right
  // unmarks).
  void Fence(double ax, double ay, double bx, double by, TShiftState end = kLeft) {
    Click(ax, ay, kLeft);
    Move((ax + bx) / 2, (ay + by) / 2);
    Click(bx, by, end);
  }
  uint8_t Flg(int32_t i) { return store().Fdata[static_cast<size_t>(i)].flg; }
  // The lines sorted, each with its ends in order, for comparing results whatever their order.
  std::vector<std::vector<double>> SortedLines() {
    std::vector<std::vector<double>> out;
    for (const Segment& s : Lines()) {
      std::vector<double> v{s.x1, s.y1, s.x2, s.y2};
      if (std::make_pair(v[2], v[3]) < std::make_pair(v[0], v[1])) v = {s.x2, s.y2, s.x1, s.y1};
      for (double& c : v) c = std::round(c * 1e6) / 1e6;
      out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

using Lines = std::vector<std::vector<double>>;

TEST(BatchStretch, FenceMarksAndTheExecutionStretchesToTheBase) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "antialiased" : "plain");
    BatchBoard f(smooth);
    f.store().FRead_Check[1] = 1;  // layer 1 shown, not editable
    f.Add(Line(100, -100, 100, 100));  // base
    const int32_t a = f.Add(Line(0, 0, 80, 0));
    const int32_t b = f.Add(Line(0, 30, 150, 30));  // crosses the base: trimmed
    const int32_t ro = f.Add(Line(0, 60, 120, 60, 1));
    Rdata circle;
    circle.ztyp = Dren;
    circle.col = 1, circle.typ = 1;
    circle.ex1 = 30, circle.ey1 = -60, circle.r = 10, circle.henpei = 1;
    f.Add(circle);
    f.Ready();
    const Lines before = f.SortedLines();
    f.Start(dtiikatusin);
    f.Click(100, 50, kLeft);
    EXPECT_EQ(f.box->FB_Switch, on1);
    // The fence crosses the three lines, the circle and the base too.
    f.Fence(20, -80, 110, 80);
    EXPECT_EQ(f.box->FB_Switch, on3);
    EXPECT_EQ(f.Flg(a), 1);
    EXPECT_EQ(f.Flg(b), 1);
    EXPECT_NE(f.Flg(ro), 1);
    EXPECT_NE(f.store().Fdata[4].flg, 1);
    EXPECT_TRUE(f.ledger.Balanced());
    EXPECT_GT(f.ledger.Drawn(), 0);
    iikatusinexe(*f.box);
    const Lines after{{0, 0, 100, 0}, {0, 30, 100, 30}, {0, 60, 120, 60}, {100, -100, 100, 100}};
    EXPECT_EQ(f.SortedLines(), after);
    EXPECT_EQ(f.box->FB_Switch, _off);
    for (const Rdata& d : f.store().Fdata) EXPECT_NE(d.flg, 1);
    Undo2(*f.box);
    EXPECT_EQ(f.SortedLines(), before);
    Undo2(*f.box);
    EXPECT_EQ(f.SortedLines(), after);
  }
}

TEST(BatchStretch, ARightEndedFenceUnmarks) {
  BatchBoard f;
  f.Add(Line(100, -100, 100, 100));
  const int32_t a = f.Add(Line(0, 0, 50, 0));
  const int32_t b = f.Add(Line(0, 30, 50, 30));
  f.Ready();
  f.Start(dtiikatusin);
  f.Click(100, 50, kLeft);
  f.Fence(20, -50, 20, 80);
  ASSERT_EQ(f.Flg(a), 1);
  f.Fence(30, -20, 30, 10, kRight);  // crosses only the first line
  EXPECT_NE(f.Flg(a), 1);
  EXPECT_EQ(f.Flg(b), 1);
  EXPECT_TRUE(f.ledger.Balanced());
  iikatusinexe(*f.box);
  EXPECT_EQ(f.SortedLines(), (Lines{{0, 0, 50, 0}, {0, 30, 100, 30}, {100, -100, 100, 100}}));
}

TEST(BatchStretch, SingleClicksToggleAndTheFirstOneIsTheRange) {
  BatchBoard f;
  f.Add(Line(100, -100, 100, 100));
  const int32_t a = f.Add(Line(0, 0, 50, 0));
  const int32_t b = f.Add(Line(0, 60, 150, 60));
  const int32_t c = f.Add(Line(0, -60, 50, -60));
  f.Ready();
  f.Start(dtiikatusin);
  f.Click(100, 50, kLeft);
  f.Click(10, 0, kRight);  // marks a; the range is this point
  EXPECT_EQ(f.box->FB_Switch, on3);
  f.Click(130, 60, kRight);  // marks b: the far side of the base, but the range stays
  f.Click(10, -60, kRight);  // marks c
  f.Click(10, -60, kRight);  // and unmarks it again
  EXPECT_EQ(f.Flg(a), 1);
  EXPECT_EQ(f.Flg(b), 1);
  EXPECT_NE(f.Flg(c), 1);
  EXPECT_DOUBLE_EQ(f.box->SunP1.x, 10);
  EXPECT_DOUBLE_EQ(f.box->SunP2.x, 10);
  // The drag gesture's execution reaches the same operation by name.
  f.box->RunCommandOperation("iikatusinexe");
  EXPECT_EQ(f.SortedLines(), (Lines{{0, -60, 50, -60}, {0, 0, 100, 0}, {0, 60, 100, 60}, {100, -100, 100, 100}}));
}

TEST(BatchStretch, ACircleBase) {
  BatchBoard f;
  Rdata circle;
  circle.ztyp = Dren;
  circle.col = 1, circle.typ = 1;
  circle.ex1 = 0, circle.ey1 = 0, circle.r = 50, circle.henpei = 1;
  f.Add(circle);
  f.Add(Line(-150, 10, -100, 10));
  f.Add(Line(150, -10, 100, -10));
  f.Ready();
  f.Start(dtiikatusin);
  f.Click(0, 50, kLeft);
  ASSERT_EQ(f.box->FB_Switch, on1);
  // The fence runs through the circle's centre and across both lines, outside the circle.
  f.Fence(-130, 130.0 / 12, 130, -130.0 / 12);
  iikatusinexe(*f.box);
  const double x = std::sqrt(50.0 * 50 - 10 * 10);
  const Lines got = f.SortedLines();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0][2], -x, 1e-6);  // the lines come back rounded to 1e-6
  EXPECT_NEAR(got[1][0], x, 1e-6);
}

TEST(BatchStretch, NothingMarkedKeepsTheUndoStep) {
  BatchBoard f;
  const int32_t base = f.Add(Line(100, -100, 100, 100));
  f.Add(Line(0, 0, 50, 0));
  f.Ready();
  f.store().data_add(Line(0, 90, 10, 90));  // an earlier step
  f.Start(dtiikatusin);
  f.Click(100, 50, kLeft);
  ASSERT_EQ(f.Flg(base), 1);
  const size_t journal = f.store().FDdata.size();
  iikatusinexe(*f.box);
  EXPECT_EQ(f.store().FDdata.size(), journal);
  EXPECT_EQ(f.box->FB_Switch, _off);
  EXPECT_NE(f.Flg(base), 1);  // its highlight is gone
  Undo2(*f.box);  // still takes the earlier step back
  EXPECT_EQ(f.store().Fdata.size(), 2u);
}

TEST(BatchStretch, StaleOrForeignBaseDoesNothing) {
  for (const int kind : {0, 1}) {
    BatchBoard f;
    f.Add(Line(100, -100, 100, 100));
    const int32_t a = f.Add(Line(0, 0, 50, 0));
    f.Ready();
    f.Start(dtiikatusin);
    f.Click(100, 50, kLeft);
    f.Fence(20, -50, 20, 80);
    ASSERT_EQ(f.Flg(a), 1);
    if (kind == 0) {
      f.box->DelsenNo = 7;  // past the end
    } else {
      Rdata point;
      point.ztyp = DrTen;
      f.box->DelsenNo = f.Add(point);
    }
    const Lines before = f.SortedLines();
    const size_t journal = f.store().FDdata.size();
    iikatusinexe(*f.box);
    EXPECT_EQ(f.SortedLines(), before);
    EXPECT_EQ(f.store().FDdata.size(), journal);
  }
}

TEST(BatchStretch, CancelErasesTheBandAndTheMarks) {
  BatchBoard f;
  f.Add(Line(100, -100, 100, 100));
  const int32_t a = f.Add(Line(0, 0, 50, 0));
  f.Ready();
  f.Start(dtiikatusin);
  f.Click(100, 50, kLeft);
  f.Click(10, 0, kRight);
  ASSERT_EQ(f.Flg(a), 1);
  f.Click(20, -50, kLeft);  // a new fence starts
  f.Move(20, 80);
  ASSERT_EQ(f.box->FB_Switch, on2);
  EXPECT_FALSE(f.ledger.Balanced());  // the band is on screen
  f.box->All_Esc(true);
  EXPECT_TRUE(f.ledger.Balanced());
  EXPECT_NE(f.Flg(a), 1);
  EXPECT_FALSE(f.box->FHaniAka_Cyu);
  EXPECT_EQ(f.box->FB_Switch, _off);
}

TEST(BatchPartialErase, FenceOutsideKeepsTheOuterParts) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "antialiased" : "plain");
    BatchBoard f(smooth);
    f.Add(Line(0, -100, 0, 100));
    f.Add(Line(100, -100, 100, 100));
    f.Add(Line(-50, 0, 150, 0));
    f.Add(Line(-50, 30, 150, 30));
    f.Add(Line(20, 60, 150, 60));  // crosses one base only: unchanged
    f.Ready();
    const Lines before = f.SortedLines();
    f.Start(dtiikatuBubun);
    f.Click(0, 80, kLeft);
    EXPECT_EQ(f.box->FB_Switch, on1);
    f.Click(100, 80, kLeft);
    EXPECT_EQ(f.box->FB_Switch, on2);
    f.Fence(130, -50, 130, 90);
    EXPECT_EQ(f.box->FB_Switch, on4);
    EXPECT_TRUE(f.ledger.Balanced());
    f.box->RunCommandOperation("iikatuBubunexe");
    const Lines after{{-50, 0, 0, 0},       {-50, 30, 0, 30},     {0, -100, 0, 100}, {20, 60, 150, 60},
                      {100, -100, 100, 100}, {100, 0, 150, 0}, {100, 30, 150, 30}};
    EXPECT_EQ(f.SortedLines(), after);
    Undo2(*f.box);
    EXPECT_EQ(f.SortedLines(), before);
    Undo2(*f.box);
    EXPECT_EQ(f.SortedLines(), after);
  }
}

TEST(BatchPartialErase, TheLatestSingleClickIsTheRange) {
  struct Case {
    const char* name;
    double lastX;  // where the last right click falls on the second line
    Lines want;
  };
  const Case cases[] = {
      {"last click between the bases: the middles stay", 50, {{0, 0, 100, 0}, {0, 30, 100, 30}}},
      {"last click outside: the outer parts stay", 130,
       {{-50, 0, 0, 0}, {-50, 30, 0, 30}, {100, 0, 150, 0}, {100, 30, 150, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchBoard f;
    f.Add(Line(0, -100, 0, 100));
    f.Add(Line(100, -100, 100, 100));
    f.Add(Line(-50, 0, 150, 0));
    f.Add(Line(-50, 30, 150, 30));
    f.Ready();
    f.Start(dtiikatuBubun);
    f.Click(0, 80, kLeft);
    f.Click(100, 80, kLeft);
    f.Click(c.lastX == 50 ? 130 : 50, 0, kRight);
    f.Click(c.lastX, 30, kRight);
    iikatuBubunexe(*f.box);
    Lines want = c.want;
    want.push_back({0, -100, 0, 100});
    want.push_back({100, -100, 100, 100});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(f.SortedLines(), want);
  }
}

}  // namespace
}  // namespace kelvo
