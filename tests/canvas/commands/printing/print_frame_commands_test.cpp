// The print-range command through the canvas dispatch: the frame's corners by anchor, scale,
// page turn and angle; floating, fixing and releasing with their notifications; what a drag
// gesture, the pointer leaving and the panel's changes leave on the screen; the frame writing.
#include "canvas/commands/printing/print_frame_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/entity_commit.h"
#include "canvas/selection/undo.h"
#include "canvas/commands/command_board.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using Board = test::CommandBoard;

// A canvas in the print-range command with a 200 x 100 printable page at 100 per cent, the
// frame anchored at its lower-left corner.
struct FrameBoard : Board {
  FrameBoard() {
    Start(dtprintsen);
    box->Print_width = 200, box->Print_Height = 100, box->FPrintbairitu = 1;
    box->SunPo.P_kiten = 2;
    box->SunPo.pri_kakudo = 0;
    box->Paint_original(true);
  }
  bool Aqua(double x, double y) {
    return QColor(ShownImage(*box).pixel(Px(x), Py(y))) == QColor(0, 255, 255);
  }
};

bool HasPoint(const std::vector<test::Segment>& lines, double x, double y) {
  return std::any_of(lines.begin(), lines.end(), [&](const test::Segment& s) {
    return (std::fabs(s.x1 - x) < 1e-9 && std::fabs(s.y1 - y) < 1e-9) ||
           (std::fabs(s.x2 - x) < 1e-9 && std::fabs(s.y2 - y) < 1e-9);
  });
}

TEST(PrintFramePlace, CornersByAnchorScaleTurnAndAngle) {
  struct Case {
    uint8_t anchor;
    bool turned;
    double angle;
    double x1, y1, x2, y2;
  };
  // Width 200 and height 100 at scale 0.5: a 400 x 200 frame (200 x 400 turned), anchor (10, 20).
  const Case cases[] = {
      {0, false, 0, 10, -180, 410, 20},   {1, false, 0, 10, -80, 410, 120},   {2, false, 0, 10, 20, 410, 220},
      {3, false, 0, -190, -180, 210, 20}, {4, false, 0, -190, -80, 210, 120}, {5, false, 0, -190, 20, 210, 220},
      {6, false, 0, -390, -180, 10, 20},  {7, false, 0, -390, -80, 10, 120},  {8, false, 0, -390, 20, 10, 220},
      {4, true, 0, -90, -180, 110, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.anchor) << (c.turned ? " turned" : ""));
    FrameBoard b;
    b.box->Print_width = 200, b.box->Print_Height = 100, b.box->FPrintbairitu = 0.5;
    b.box->FPrintKaiten = c.turned;
    b.box->SunPo.P_kiten = c.anchor;
    b.box->Pleft_x = 10, b.box->Pleft_y = 20;
    b.box->RunCommandOperation("PrintFramePlace");
    EXPECT_DOUBLE_EQ(b.box->Pleft_x, c.x1);
    EXPECT_DOUBLE_EQ(b.box->Pleft_y, c.y1);
    EXPECT_DOUBLE_EQ(b.box->PRight_x, c.x2);
    EXPECT_DOUBLE_EQ(b.box->PRight_y, c.y2);
  }
}

TEST(PrintFramePlace, AnglesWrapOnceAndAQuarterTurnIsNeverTakenExactly) {
  FrameBoard b;
  TcadBox& c = *b.box;
  c.SunPo.P_kiten = 4;
  const auto at = [&c](double angle) {
    c.SunPo.pri_kakudo = angle;
    std::array<double, 4> v{3, 4, 0, 0};
    PrintFramePlace(c, v[0], v[1], v[2], v[3]);
    return v;
  };
  EXPECT_EQ(at(-30), at(330));
  EXPECT_EQ(at(400), at(40));
  // Type 2 at the origin, W 400 and H 200, a quarter turn: the far corner lies at (-200, 400)
  // but for the rounding of the cosine of 90 degrees, which is kept.
  c.Print_width = 400, c.Print_Height = 200, c.FPrintbairitu = 1;
  c.SunPo.P_kiten = 2;
  c.SunPo.pri_kakudo = 90;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PrintFramePlace(c, x1, y1, x2, y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 0);
  EXPECT_NEAR(x2, -200, 1e-9);
  EXPECT_NE(x2, -200);
  EXPECT_NEAR(y2, 400, 1e-9);
  // Type 6 returns the anchor as the far corner; a type above 8 leaves everything alone.
  c.SunPo.pri_kakudo = 0, c.SunPo.P_kiten = 6;
  x1 = 7, y1 = 8;
  PrintFramePlace(c, x1, y1, x2, y2);
  EXPECT_EQ(x2, 7);
  EXPECT_EQ(y2, 8);
  c.SunPo.P_kiten = 9;
  x1 = 1, y1 = 2, x2 = 3, y2 = 4;
  PrintFramePlace(c, x1, y1, x2, y2);
  EXPECT_EQ((std::array<double, 4>{x1, y1, x2, y2}), (std::array<double, 4>{1, 2, 3, 4}));
}

TEST(PrintFrameCommand, FloatsFixesOnALeftClickAndReleasesOnARightClick) {
  FrameBoard b;
  const QImage before = ShownImage(*b.box).copy();
  b.Move(10, 20);
  EXPECT_FALSE(b.box->P_Switch);
  EXPECT_EQ(b.box->Hint(), QStringLiteral("  印刷範囲を指定"));
  EXPECT_DOUBLE_EQ(b.box->PRight_x, 210);
  EXPECT_DOUBLE_EQ(b.box->PRight_y, 120);
  EXPECT_NE(ShownImage(*b.box), before);
  b.Click(10, 20);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kRangeFixed});
  EXPECT_TRUE(b.Aqua(110, 20));  // the fixed frame in aqua, drawn in copy mode
  EXPECT_TRUE(b.Aqua(10, 70));
  // A left click elsewhere and moves change nothing of a fixed frame.
  const QImage fixed = ShownImage(*b.box).copy();
  b.Click(-100, -100);
  EXPECT_EQ(ShownImage(*b.box), fixed);
  EXPECT_DOUBLE_EQ(b.box->Pleft_x, 10);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kRangeFixed});
  // A right click on the fixed frame releases it and wipes it.
  b.Click(-100, -100, 16);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Posted(), (std::vector<int>{panel_note::kRangeFixed, panel_note::kRunEnded}));
  EXPECT_EQ(ShownImage(*b.box), before);
}

TEST(PrintFrameCommand, ARightClickFixesAtTheReadPointOrLeavesTheAnchorPickerToTheWindow) {
  FrameBoard b;
  b.box->MyDraw1().data_add(LineElement(50, 50, 100, 50, 1, 1, 0, 0));
  b.box->Paint_original(true);
  uint8_t seen = 0;
  b.box->Mouse_up = [&seen](TcadBox& c, TMouseButton, TShiftState, double, double) { seen = c.FMhan1; };
  // Nothing to read: no frame, the window learns of it through FMhan1.
  b.Click(-200, -150, 16);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.Posted().empty());
  // A right click beside the line's end fixes the frame at the end.
  b.Click(51, 51, 16);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_DOUBLE_EQ(b.box->Pleft_x, 50);
  EXPECT_DOUBLE_EQ(b.box->Pleft_y, 50);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kRangeFixed});
  EXPECT_TRUE(b.Aqua(150, 50));
}

TEST(PrintFrameCommand, ADragGestureDropsTheClickAndTakesTheOutlineAway) {
  FrameBoard b;
  bool gesture = false;
  b.box->aids.DragGestureTrack = [&gesture](TcadBox&, TShiftState, double, double, Sbuttontype) { return gesture; };
  const QImage before = ShownImage(*b.box).copy();
  b.Move(60, 60);
  b.box->MouseDown(mbLeft, 8, b.Px(60), b.Py(60));
  // A move with the button held that is no gesture leaves the outline where it is.
  const QImage held = ShownImage(*b.box).copy();
  b.box->MouseMove(8, b.Px(70), b.Py(70));
  EXPECT_EQ(ShownImage(*b.box), held);
  gesture = true;
  b.box->MouseMove(8, b.Px(90), b.Py(90));
  EXPECT_EQ(ShownImage(*b.box), before);
  b.box->MouseUp(mbLeft, 0, b.Px(90), b.Py(90));
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.Posted().empty());
}

TEST(PrintFrameCommand, EveryWayOffTheScreenLeavesTheImageAsBefore) {
  // The pointer leaving, a scale change and a page turn, each with four sheets on the screen, so
  // that the further sheets go as well.
  enum Way { Leave, Scale, Turn };
  for (Way way : {Leave, Scale, Turn}) {
    SCOPED_TRACE(int(way));
    FrameBoard b;
    b.box->Fprint_htyp = 2, b.box->Fpaki_x = 5, b.box->Fpaki_y = 7;
    b.box->FPrintbairitu = 2;  // a 100 x 50 frame, four sheets in view
    const QImage before = ShownImage(*b.box).copy();
    b.Move(-50, -20);
    EXPECT_NE(ShownImage(*b.box), before);
    switch (way) {
      case Leave: b.box->CMMouseLeave(); break;
      case Scale:
        b.box->FPrintbairitu = 1;
        Print_HaniHen(*b.box);
        break;
      case Turn:
        b.box->FPrintKaiten = true;
        Print_KaitenHen(*b.box);
        Print_HaniHen(*b.box);
        break;
    }
    EXPECT_EQ(ShownImage(*b.box), before);
    EXPECT_EQ(b.box->FB_Switch, _off);
    if (way == Leave) continue;
    // The next move shows the frame of the new size or turn at the pointer.
    b.box->Ring_NaiGai = false;
    b.Move(0, 0);
    EXPECT_DOUBLE_EQ(b.box->PRight_x - b.box->Pleft_x, way == Scale ? 200 : 50);
    EXPECT_DOUBLE_EQ(b.box->PRight_y - b.box->Pleft_y, way == Scale ? 100 : 100);
  }
}

// The fixed frame is drawn in copy mode over the drawing beneath (the left side covers a line of
// the view at x 0); taking it off must bring that back, not leave a gap.
TEST(PrintFrameCommand, AScaleChangeTakesTheFixedFrameOffAndTheCommandFloatsAgain) {
  FrameBoard b;
  const QImage before = ShownImage(*b.box).copy();
  b.Click(0, 0);
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.box->FPrintbairitu = 0.5;
  Print_HaniHen(*b.box);
  EXPECT_EQ(ShownImage(*b.box), before);
  EXPECT_EQ(b.box->FB_Switch, _off);
  b.Move(0, 0);
  EXPECT_DOUBLE_EQ(b.box->PRight_x, 400);
  // An angle changed while the frame floats: the outline drawn with the old angle is erased.
  b.box->SunPo.pri_kakudo = 30;
  b.Move(5, 5);
  EXPECT_EQ(b.box->HHkakudo, 30);
  b.box->CMMouseLeave();
  EXPECT_EQ(ShownImage(*b.box), before);
}

TEST(PrintFrameCommand, APrinterWithoutAPagePlacesNoFrame) {
  FrameBoard b;
  b.box->Print_width = 0;
  const QImage before = ShownImage(*b.box).copy();
  b.Click(0, 0);
  EXPECT_EQ(ShownImage(*b.box), before);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.Posted().empty());
}

TEST(PrintFrameWriting, SheetsByFrameType) {
  struct Case {
    const char* what;
    uint8_t htyp;
    double angle, x2, y2;
    int32_t cols, rows;
    std::vector<std::array<double, 4>> sheets;  // near and far corner of each sheet, in order
  };
  const Case cases[] = {
      {"four sheets", 2, 0, 100, 50, 1, 1,
       {{0, 0, 100, 50}, {105, 0, 205, 50}, {0, 57, 100, 107}, {105, 57, 205, 107}}},
      {"two sheets turned", 1, 90, -50, 100, 1, 1, {{0, 0, -50, 100}, {0, 105, -50, 205}}},
      {"tiles", 3, 0, 100, 50, 3, 2,
       {{0, 0, 100, 50},
        {0, -57, 100, -7},
        {105, 0, 205, 50},
        {105, -57, 205, -7},
        {210, 0, 310, 50},
        {210, -57, 310, -7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameBoard b;
    TcadBox& box = *b.box;
    box.Pleft_x = 0, box.Pleft_y = 0, box.PRight_x = c.x2, box.PRight_y = c.y2;
    box.SunPo.pri_kakudo = c.angle;
    box.Fprint_htyp = c.htyp, box.Fpaki_x = 5, box.Fpaki_y = 7, box.Fpr_mai_x = c.cols, box.Fpr_mai_y = c.rows;
    PrintWaku_Add(box);
    const auto& all = b.Elements();
    ASSERT_EQ(all.size(), 4 * c.sheets.size());
    for (size_t k = 0; k < c.sheets.size(); ++k) {
      SCOPED_TRACE(k);
      const auto& s = c.sheets[k];
      // Each sheet's first side starts at its near corner; its far corner is one of its ends.
      EXPECT_NEAR(all[4 * k].x1, s[0], 1e-9);
      EXPECT_NEAR(all[4 * k].y1, s[1], 1e-9);
      const std::vector<test::Segment> sides = {{all[4 * k].x1, all[4 * k].y1, all[4 * k].x2, all[4 * k].y2},
                                                {all[4 * k + 1].x1, all[4 * k + 1].y1, all[4 * k + 1].x2,
                                                 all[4 * k + 1].y2}};
      EXPECT_TRUE(HasPoint(sides, s[2], s[3]));
    }
    for (const Rdata& d : all) {
      EXPECT_EQ(d.ztyp, DrSen);
      EXPECT_EQ(d.col, 5);
      EXPECT_EQ(d.typ, 2);
      EXPECT_EQ(d.glp, 3);
      EXPECT_EQ(d.lay, 7);
    }
  }
}

TEST(PrintFrameWriting, OneUndoTakesEveryLineOfTheFourSheetsAndRedoBringsThemBack) {
  FrameBoard b;
  TcadBox& box = *b.box;
  box.Fprint_htyp = 2, box.Fpaki_x = 5, box.Fpaki_y = 7;
  b.Click(0, 0);
  const auto empty = test::ElementBytes(box.MyDraw1());
  PrintWaku_Add(box);
  const auto written = test::ElementBytes(box.MyDraw1());
  ASSERT_EQ(written.size(), 16u);
  Undo2(box);
  EXPECT_EQ(test::ElementBytes(box.MyDraw1()), empty);
  Undo2(box);
  EXPECT_EQ(test::ElementBytes(box.MyDraw1()), written);
}

}  // namespace
}  // namespace kelvo
