// The free copy and move of the selection through the canvas dispatch: base point and buffer,
// preview and commit in agreement, one undo step per placement (a move's deletion included),
// right clicks on nothing, cancel and base restart, typed and repeated placements, and the lines
// behind the placed copy cut in the same step.
#include "canvas/aids_fixture.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/selection/undo.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "store/copy_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t flg = 0) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = 1, d.col = col, d.flg = flg;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// The command board with every layer editable, scripted message boxes, a clean image and unit
// scale factors.
struct Board : test::CommandBoard {
  ScopedScriptedDialogs dialogs;
  Board() {
    box->image().fill(0xFFFFFFFF);
    box->SunPo.b_x = box->SunPo.b_y = 1;
    Store().FRead_Check.fill(2);
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  void Selected(const Rdata& d) {
    Rdata s = d;
    s.flg = 1;
    Store().data_add(s);
  }
  void Other(const Rdata& d) { Store().data_add(d); }
  // Elements in, no step pending, then the state with its base point clicked at `base`.
  void StartAt(Sbuttontype state, Tpointdbl base = {0, 0}) {
    Store().Dcls();
    Start(state);
    Click(base.x, base.y);
  }
  std::vector<test::Segment> LinesOf(uint8_t col) { return test::LinesOf(Store(), col); }
};

// Twelve selected lines in six colours, each crossed by a line in another colour that is selected
// too when `all`, else left as the drawing around the selection.
void AddCrossingPairs(Board& b, bool all) {
  for (int k = 0; k < 12; ++k) {
    const double y = 4.0 * k;
    b.Selected(Line(0, y, 40, y + 7, uint8_t(1 + k % 6)));
    const Rdata other = Line(30, y, 90, y - 9, uint8_t(2 + k % 5));
    if (all) b.Selected(other);
    else b.Other(other);
  }
}

void ExpectSegment(const test::Segment& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, 1e-9);
  EXPECT_NEAR(s.y1, y1, 1e-9);
  EXPECT_NEAR(s.x2, x2, 1e-9);
  EXPECT_NEAR(s.y2, y2, 1e-9);
}

TEST(FreeMove, ThreeLinesMoveInOneUndoStep) {
  Board b;
  for (double y : {0.0, 10.0, 20.0}) b.Selected(Line(0, y, 30, y, 2));
  b.Other(Line(0, 100, 30, 100, 3));
  b.StartAt(dtIdoFree);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Store().FCopydata.size(), 3u);
  EXPECT_EQ(b.Posted(), std::vector<int>{kTakenIntoBuffer});
  const auto before = test::ElementBytes(b.Store());
  b.Move(100, 40);
  b.Click(100, 50);
  const auto moved = b.LinesOf(2);
  ASSERT_EQ(moved.size(), 3u);
  for (int i = 0; i < 3; ++i) ExpectSegment(moved[size_t(i)], 100, 50 + 10 * i, 130, 50 + 10 * i);
  EXPECT_EQ(b.LinesOf(3).size(), 1u);
  EXPECT_EQ(b.Posted(), std::vector<int>{kTakenIntoBuffer});  // no placement notice for a move
  EXPECT_DOUBLE_EQ(b.box->SunPo.Fm_x, 100);
  EXPECT_DOUBLE_EQ(b.box->SunPo.Fm_y, 50);
  const auto after = test::ElementBytes(b.Store());
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), before);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), after);
}

TEST(FreeCopy, TheCommitLandsWhereThePreviewShowedInBothDrawingModes) {
  struct Case {
    const char* name;
    int mode;
    double axis, angle, bx, by;
    bool smooth;
  } cases[] = {
      {"scale 2 turned 90", 0, 0, 90, 2, 2, false},
      {"scale 2 turned 90, antialiased", 0, 0, 90, 2, 2, true},
      {"along x", 1, 0, 0, 1, 1, false},
      {"along a turned y, mirrored", 2, 30, 10, 1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.box->drawSettings.FDi2D_han = c.smooth;
    b.Selected(Line(3, 4, 13, 4, 2));
    RkoteiSun& s = b.box->SunPo;
    s.HeikoEncyoku = c.mode, s.Zikukaku = c.axis, s.H_kakudo = c.angle, s.b_x = c.bx, s.b_y = c.by;
    b.StartAt(dtCopyFree);
    const QImage blank = ShownImage(*b.box).copy();
    b.Move(40, 25);
    EXPECT_NE(ShownImage(*b.box), blank);
    b.Click(40, 25);
    EXPECT_EQ(b.Posted(), (std::vector<int>{kTakenIntoBuffer, kStepDone}));
    ASSERT_EQ(b.Store().Fdata.size(), 2u);  // the original stays
    const CopyPlacementParams p{c.mode, 40, 25, 40, 25, c.angle, c.bx, c.by};
    const auto shown = CopyPlacement::Prepare(p, c.axis, {0, 0}, PlacementBase::Dstart);
    Rdata expect = b.Store().FCopydata[0];
    ASSERT_TRUE(shown->PlaceLine(expect));
    const Rdata& put = b.Store().Fdata[1];
    EXPECT_NEAR(put.x1, expect.x1, 1e-9);
    EXPECT_NEAR(put.y1, expect.y1, 1e-9);
    EXPECT_NEAR(put.x2, expect.x2, 1e-9);
    EXPECT_NEAR(put.y2, expect.y2, 1e-9);
    if (c.mode == 1) { EXPECT_NEAR(put.y1, 4, 1e-9); }  // the cursor's y does not count
    EXPECT_EQ(put.glp, 0);
    Undo2(*b.box);
    EXPECT_EQ(b.Store().Fdata.size(), 1u);
  }
}

// Whether anything is drawn on the white image within a pixel of (px, py).
bool DrawnNear(const QImage& image, int px, int py) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.pixel(px + dx, py + dy) != 0xFFFFFFFFu) return true;
  return false;
}

TEST(FreeCopy, WithAShiftAndAScaleThePreviewShowsWhereTheClickPlaces) {
  Board b;
  b.Selected(Line(0, 0, 10, 0, 2));
  RkoteiSun& s = b.box->SunPo;
  s.b_x = s.b_y = 2;
  s.zuzure_x = 5;  // the write group's scale is 1: 5 mm on the paper
  b.StartAt(dtCopyFree);
  // The base point lands 5 mm left of the cursor's place, scaled: the copy runs from 50 to 70.
  b.Move(40, 25);
  const QImage shown = ShownImage(*b.box).copy();
  EXPECT_TRUE(DrawnNear(shown, b.Px(52), b.Py(25)));
  EXPECT_TRUE(DrawnNear(shown, b.Px(68), b.Py(25)));
  EXPECT_FALSE(DrawnNear(shown, b.Px(47), b.Py(25)));
  EXPECT_FALSE(DrawnNear(shown, b.Px(73), b.Py(25)));
  b.Click(40, 25);
  const auto placed = b.LinesOf(2);
  ASSERT_EQ(placed.size(), 2u);
  ExpectSegment(placed[1], 50, 25, 70, 25);
}

// The canvas runs a move where the pointer rests after each release, and may run more there (after
// a repaint): right after a placement they leave the picture as placed. A preview drawn then lies
// on the copy just drawn and, on the black screen, XOR in the copy's own colours blacks it out
// until the pointer moves.
TEST(FreeCopy, TheCopyStaysShownWhileThePointerRestsWhereItWasPlaced) {
  Board b;
  b.Selected(Line(0, 0, 10, 0, 2));
  b.StartAt(dtCopyFree);
  b.box->Paint_original(true);
  b.Move(40, 25);
  b.Click(40, 25);
  const QImage placed = ShownImage(*b.box).copy();
  ASSERT_TRUE(DrawnNear(placed, b.Px(45), b.Py(25)));
  for (int rest = 0; rest < 2; ++rest) {
    b.Move(40, 25);
    EXPECT_EQ(ShownImage(*b.box), placed) << "move at rest " << rest;
  }
  b.Move(60, 45);  // moving on shows the next placement again, the copy staying drawn
  EXPECT_TRUE(DrawnNear(ShownImage(*b.box), b.Px(45), b.Py(25)));
  EXPECT_TRUE(DrawnNear(ShownImage(*b.box), b.Px(65), b.Py(45)));
  b.Click(60, 45);
  EXPECT_EQ(b.LinesOf(2).size(), 3u);
}

TEST(FreeMove, TheMovedFigureStaysSelectedAsPaintedAndTheNextClickMovesItAgain) {
  Board b;
  b.Selected(Line(0, 0, 30, 0, 2));
  b.Other(Line(0, 100, 30, 100, 3));
  b.StartAt(dtIdoFree);
  b.Click(100, 50);
  ASSERT_EQ(b.LinesOf(2).size(), 1u);
  ExpectSegment(b.LinesOf(2)[0], 100, 50, 130, 50);
  for (const Rdata& d : b.Store().Fdata) EXPECT_EQ(d.flg, d.col == 2 ? 1 : 0);
  // What the placement painted is what a redraw shows.
  const QRgb painted = ShownImage(*b.box).pixel(b.Px(115), b.Py(50));
  EXPECT_NE(painted, 0xFFFFFFFFu);
  b.box->Paint_original(true);
  EXPECT_EQ(ShownImage(*b.box).pixel(b.Px(115), b.Py(50)), painted);
  const auto afterFirst = test::ElementBytes(b.Store());
  // The next click moves the same figure from its first place; nothing is left behind.
  b.Click(200, 60);
  ASSERT_EQ(b.LinesOf(2).size(), 1u);
  ExpectSegment(b.LinesOf(2)[0], 200, 60, 230, 60);
  ASSERT_EQ(b.LinesOf(3).size(), 1u);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), afterFirst);
}

// A placement leaves the picture that the same placement leaves when no preview was ever shown:
// a copy erases its preview before painting the result, a move's whole redraw after deleting its
// selection takes the preview off without that erase. Plain and antialiased, with the selection
// the whole drawing or a part of it, and a placement overlapping what stays.
TEST(FreeCopy, APlacementLeavesThePictureOfOneThatNeverShowedAPreview) {
  struct Case {
    const char* name;
    Sbuttontype state;
    bool smooth, all;
  } cases[] = {
      {"move", dtIdoFree, false, false},          {"move, antialiased", dtIdoFree, true, false},
      {"move of everything", dtIdoFree, false, true}, {"move of everything, antialiased", dtIdoFree, true, true},
      {"copy", dtCopyFree, false, false},         {"copy, antialiased", dtCopyFree, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage pictures[2];
    for (int previewed = 0; previewed < 2; ++previewed) {
      Board b;
      b.box->drawSettings.FDi2D_han = b.box->drawSettings.FDi2Dsai_han = c.smooth;
      AddCrossingPairs(b, c.all);
      b.StartAt(c.state);
      b.box->Paint_original(true);
      if (previewed) {
        const QImage before = ShownImage(*b.box).copy();
        b.Move(33, 5);
        ASSERT_NE(ShownImage(*b.box), before);
      }
      b.box->MouseDown(mbLeft, 8, b.Px(33), b.Py(5));
      b.box->MouseUp(mbLeft, 0, b.Px(33), b.Py(5));
      pictures[previewed] = ShownImage(*b.box).copy();
    }
    EXPECT_EQ(pictures[1], pictures[0]);
  }
}

TEST(FreeCopy, ARightClickOnNothingErasesThePreviewAndHandsTheClickOn) {
  Board b;
  b.Selected(Line(0, 0, 10, 0, 2));
  b.StartAt(dtCopyFree);
  const QImage blank = ShownImage(*b.box).copy();
  b.Move(50, 40);
  ASSERT_FALSE(b.box->P_Switch);
  b.box->MouseDown(mbRight, 16, b.Px(50), b.Py(40));
  EXPECT_EQ(b.box->FMhan1, 1);
  EXPECT_EQ(ShownImage(*b.box), blank);
  b.box->MouseUp(mbRight, 0, b.Px(50), b.Py(40));
  EXPECT_EQ(b.Store().Fdata.size(), 1u);
  b.Move(60, 40);
  EXPECT_NE(ShownImage(*b.box), blank);
  // A right click on an end point places the copy there.
  b.Other(Line(80, 80, 90, 90, 3));
  b.box->MouseDown(mbRight, 16, b.Px(80), b.Py(81));
  b.box->MouseUp(mbRight, 0, b.Px(80), b.Py(81));
  ASSERT_EQ(b.LinesOf(2).size(), 2u);
  ExpectSegment(b.LinesOf(2)[1], 80, 80, 90, 80);
  EXPECT_EQ(b.box->FMhan1, 0);
}

TEST(FreeCopy, CancelAndBaseRestart) {
  Board b;
  b.Selected(Line(0, 0, 10, 0, 2));
  b.StartAt(dtCopyFree);
  const QImage blank = ShownImage(*b.box).copy();
  // Cancel while placing: the base-point step again, the preview gone, the prompt back.
  b.Move(50, 40);
  b.box->handlers().RunCancelStep(*b.box, "dtCopyFree_Esc");
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(ShownImage(*b.box), blank);
  b.Move(55, 40);
  EXPECT_EQ(b.box->Hint().trimmed(), QStringLiteral("基準点指示    [左クリック（自由）：右クリック（点読取り）]"));
  EXPECT_EQ(ShownImage(*b.box), blank);
  // A base point taken again holds the selection once.
  b.Click(5, 5);
  EXPECT_EQ(b.Store().FCopydata.size(), 1u);
  // The restart with the preview shown and without it: nothing is left drawn, the buffer empty.
  b.Move(50, 40);
  CopyKitenHenko(*b.box);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.Store().FCopydata.empty());
  EXPECT_EQ(ShownImage(*b.box), blank);
  b.Click(0, 0);
  b.Click(30, 0);
  const QImage placed = ShownImage(*b.box).copy();
  CopyKitenHenko(*b.box);
  EXPECT_EQ(ShownImage(*b.box), placed);
  EXPECT_EQ(b.box->FB_Switch, _off);
}

TEST(FreeCopy, TypedAndRepeatedPlacements) {
  {
    // Right after the base point, before the pointer has moved, a typed offset places, and the
    // repeat goes on from it.
    Board t;
    t.Selected(Line(0, 0, 10, 0, 2));
    t.StartAt(dtCopyFree);
    t.box->SunPo.Fm_x = 50;
    CopyFree_suchi(*t.box);
    CopyFree_Renzoku(*t.box);
    std::vector<double> typed;
    for (const auto& s : t.LinesOf(2)) typed.push_back(s.x1);
    EXPECT_EQ(typed, (std::vector<double>{0, 50, 100}));
  }
  Board b;
  b.Selected(Line(0, 0, 10, 0, 2));
  b.StartAt(dtCopyFree);
  b.Move(100, 0);
  b.Click(100, 0);
  for (int i = 0; i < 3; ++i) CopyFree_Renzoku(*b.box);
  std::vector<double> starts;
  for (const auto& s : b.LinesOf(2)) starts.push_back(s.x1);
  EXPECT_EQ(starts, (std::vector<double>{0, 100, 200, 300, 400}));
  Undo2(*b.box);  // each is its own step
  EXPECT_EQ(b.LinesOf(2).size(), 4u);
  // The typed offset is turned by the axis angle.
  b.box->SunPo.Fm_x = 50, b.box->SunPo.Fm_y = 0, b.box->SunPo.Zikukaku = 90;
  CopyFree_suchi(*b.box);
  ASSERT_EQ(b.LinesOf(2).size(), 5u);
  ExpectSegment(b.LinesOf(2)[1], 0, 50, 10, 50);
}

TEST(FreeCopy, NothingToPlacePlacesNothingPostsNothingAndKeepsTheLastStep) {
  // Nothing selected, or a zero scale the commit refuses: nothing is added or deleted (a move
  // keeps its selection), the panel hears of no placement and the last undo step stays.
  for (bool zeroScale : {false, true}) {
    for (Sbuttontype state : {dtCopyFree, dtIdoFree}) {
      SCOPED_TRACE(testing::Message() << "zero scale " << zeroScale << " state " << state);
      Board b;
      if (zeroScale) b.Selected(Line(0, 0, 10, 0, 2));
      else b.Other(Line(0, 0, 10, 0, 2));
      b.StartAt(state);
      if (zeroScale) b.box->SunPo.b_x = 0;
      b.Store().data_add(Line(0, 50, 10, 50, 3));  // the last step
      const auto before = test::ElementBytes(b.Store());
      b.Move(30, 0);
      b.Click(30, 0);
      b.box->SunPo.Fm_x = 20;
      CopyFree_suchi(*b.box);
      CopyFree_Renzoku(*b.box);
      EXPECT_EQ(test::ElementBytes(b.Store()), before);
      EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kTakenIntoBuffer});
      Undo2(*b.box);
      EXPECT_TRUE(b.LinesOf(3).empty());
    }
  }
}

TEST(FreeMove, TypedPlacementMovesInOneStep) {
  // Also right after the base point, before any move of the pointer.
  for (bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "after a move" : "right after the base point");
    Board b;
    b.Selected(Line(0, 0, 10, 0, 2));
    b.StartAt(dtIdoFree);
    if (moved) b.Move(20, 0);
    b.box->SunPo.Fm_x = 0, b.box->SunPo.Fm_y = 30;
    const auto before = test::ElementBytes(b.Store());
    CopyFree_suchi(*b.box);
    ASSERT_EQ(b.LinesOf(2).size(), 1u);
    ExpectSegment(b.LinesOf(2)[0], 0, 30, 10, 30);
    Undo2(*b.box);
    EXPECT_EQ(test::ElementBytes(b.Store()), before);
  }
}

// A typed move draws the view once and leaves the picture and the drawing of the routine that
// redrew after deleting, painted the result and then redrew again (written out here as the
// model). Plain and antialiased, a part or all of the drawing moved, with and without a preview
// shown, onto what stays.
TEST(FreeMove, TypedPlacementDrawsOnceWithThePictureOfTheTwoRedraws) {
  struct Case {
    const char* name;
    bool smooth, all, previewed;
  } cases[] = {
      {"part", false, false, false},          {"part, antialiased", true, false, true},
      {"everything", false, true, true},      {"everything, antialiased", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage pictures[2];
    std::vector<std::string> elements[2], undone[2];
    for (int model = 0; model < 2; ++model) {
      Board b;
      b.box->drawSettings.FDi2D_han = b.box->drawSettings.FDi2Dsai_han = c.smooth;
      AddCrossingPairs(b, c.all);
      b.StartAt(dtIdoFree);
      b.box->Paint_original(true);
      if (c.previewed) b.Move(20, 3);
      else b.box->su_x = 1;  // the pointer has left the base point, with the preview not drawn
      const QImage before = ShownImage(*b.box).copy();
      b.box->SunPo.Fm_x = 23, b.box->SunPo.Fm_y = 6;
      if (!model) {
        CopyFree_suchi(*b.box);
      } else {
        TcadBox& box = *b.box;
        box.S_button = none;
        box.su_x2 = 23, box.su_y2 = 6;
        const RkoteiSun& s = box.SunPo;
        Sakuzyo(box, false, true, true);
        box.CopyResultDraw(s.HeikoEncyoku, 1, 23, 6, 23, 6, s.H_kakudo, s.b_x, s.b_y, 0);
        b.Store().Copy_Mainadd2(23, 6, s.HeikoEncyoku, 23, 6, s.H_kakudo, s.Zikukaku, s.b_x, s.b_y, s.KakikomiLay,
                                box.FWriteGrupe_No(), box.FWriteReiya_No(), false, 1, true, s.Pen_colsyu, box.FPencol,
                                box.FPentyp, false);
        box.Paint_original(true);
      }
      pictures[model] = ShownImage(*b.box).copy();
      elements[model] = test::ElementBytes(b.Store());
      ASSERT_NE(pictures[model], before);
      Undo2(*b.box);
      undone[model] = test::ElementBytes(b.Store());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_EQ(elements[0], elements[1]);
    EXPECT_EQ(undone[0], undone[1]);
  }
}

// The lines behind a copy of the square (0, 0)-(10, 10) are cut in the step that places it.
TEST(FreeCopy, HiddenLinesCutBehindThePlacedFigureInTheSameStep) {
  struct Case {
    const char* name;
    Sbuttontype state;
    uint8_t option;
    double angle, scale;
    double crossY;             // the drawing line from x 60 to 140 at this height
    double gapFrom, gapTo;     // the part cut out of it (none when equal)
  } cases[] = {
      {"copy", dtCopyFree, 1, 0, 1, 105, 100, 110},
      {"copy turned 90 and scaled 2", dtCopyFree, 1, 90, 2, 110, 80, 100},
      {"move cuts nothing", dtIdoFree, 1, 0, 1, 105, 0, 0},
      {"move with the figure option re-adds", dtIdoFree, 2, 0, 1, 105, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    b.box->FSenUrakesicol.set(1);
    b.box->SunPo.UrakesiSenTyp = 1;
    for (const Rdata& d : {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)})
      b.Selected(d);
    b.Other(Line(60, c.crossY, 140, c.crossY, 5));
    b.box->SunPo.H_kakudo = c.angle;
    b.box->SunPo.b_x = b.box->SunPo.b_y = c.scale;
    b.StartAt(c.state);
    b.box->FSenUrakesi = c.option;
    b.Store().data_add(Line(0, 200, 10, 200, 9));  // the previous step
    const auto before = test::ElementBytes(b.Store());
    b.Move(100, 100);
    b.Click(100, 100);
    const auto pieces = b.LinesOf(5);
    if (c.gapFrom == c.gapTo) {
      ASSERT_EQ(pieces.size(), 1u);
      ExpectSegment(pieces[0], 60, c.crossY, 140, c.crossY);
    } else {
      ASSERT_EQ(pieces.size(), 2u);
      ExpectSegment(pieces[0], 60, c.crossY, c.gapFrom, c.crossY);
      ExpectSegment(pieces[1], c.gapTo, c.crossY, 140, c.crossY);
    }
    EXPECT_EQ(b.LinesOf(1).size(), c.state == dtCopyFree ? 8u : 4u);
    const auto after = test::ElementBytes(b.Store());
    Undo2(*b.box);  // cut and figure (or deletion and figure) together, the previous step kept
    EXPECT_EQ(test::ElementBytes(b.Store()), before);
    Undo2(*b.box);
    EXPECT_EQ(test::ElementBytes(b.Store()), after);
  }
}

TEST(FreeCopy, FigureThroughTheDrawingsRegionsAndAZeroScale) {
  Board b;
  b.box->FSenUrakesicol.set(1);
  b.box->SunPo.UrakesiSenTyp = 1;
  b.Selected(Line(-100, 50, 0, 50, 2));
  for (const Rdata& d : {Line(100, 100, 200, 100), Line(200, 100, 200, 200), Line(200, 200, 100, 200),
                         Line(100, 200, 100, 100)})
    b.Other(d);
  b.StartAt(dtCopyFree);
  b.box->FSenUrakesi = 2;
  const auto before = test::ElementBytes(b.Store());
  const size_t count = b.Store().Fdata.size();
  b.Move(150, 100);
  b.Click(150, 100);  // the line lands from (50, 150) to (150, 150): half inside the square
  test::ExpectAddedLinesWithin(b.Store(), count, 100, 150, 150);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.Store()), before);
  // A zero scale places and cuts nothing.
  b.box->FSenUrakesi = 1;
  b.box->SunPo.b_x = 0;
  b.Move(150, 100);
  b.Click(150, 100);
  EXPECT_EQ(test::ElementBytes(b.Store()), before);
}

TEST(GroupRescale, TheWriteGroupAndTheHeldBaseGrowAndPlacingStatesKeepTheirBufferAtTheGroupScale) {
  struct Case {
    const char* name;
    Sbuttontype state;
    double bufferEnd;  // the end of the buffer line of the write group, 5 before
  } cases[] = {{"no command", dtNo, 10}, {"placing a shape", dtCopyZukei, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    Rdata own = Line(0, 0, 10, 0);
    own.glp = 3;
    b.Other(own);
    b.Other(Line(0, 0, 10, 0));  // group 0 stays
    Rdata buffered = Line(0, 0, 5, 0);
    buffered.glp = 3;
    b.Store().FCopydata = {buffered};
    b.box->SwitchCommand(c.state, Keep::Everything);
    b.box->Dstart = {4, 6};
    b.box->FGrupe_Scale()[3] = 50;  // from 100: everything of the group doubles
    CopyData_Kiten_henkou(*b.box, 2);
    EXPECT_EQ(b.Store().Fdata[0].x2, 20);
    EXPECT_EQ(b.Store().Fdata[1].x2, 10);
    ASSERT_EQ(b.Store().FCopydata.size(), 1u);
    EXPECT_DOUBLE_EQ(b.Store().FCopydata[0].x2, c.bufferEnd);
    EXPECT_EQ(b.box->Dstart.x, 8);
    EXPECT_EQ(b.box->Dstart.y, 12);
  }
}

// ---- Points handed back by the two-point sub-mode -------------------------------------------------

// The gesture fixture's canvas with the free copy's rows bound, and no handler of its own.
struct FreeCopyRows : test::GestureFixture {
  FreeCopyRows() { RegisterFreeCopyRows(box->handlers()); }
};

TEST(HandBack, FreeCopySecondStepLeftGivesThePointAndContinuousCopyRightTheMidpoint) {
  for (bool left : {true, false}) {
    FreeCopyRows f;
    TcadBox& b = *f.box;
    f.AddLine(50, 100, 150, 100);
    b.SwitchCommand(dthitsuru, Keep::Everything);
    b.FlgButonType = dtCopyFree;
    b.FB_Switch = on1;
    b.Kold = {10, 20};
    const TShiftState s = left ? ssLeft : ssRight;
    b.MouseDown(left ? mbLeft : mbRight, s, f.X(150), f.Y(100));
    b.MouseUp(left ? mbLeft : mbRight, 0, f.X(150), f.Y(100));
    EXPECT_EQ(b.FButonType, dtCopyFree);
    EXPECT_EQ(b.Kold, left ? (Tpointdbl{150, 100}) : (Tpointdbl{80, 60}));
    EXPECT_EQ(b.RenzokucopyHan, left);
    EXPECT_EQ(b.su_x, kNoDisplacement);
  }
}

}  // namespace
}  // namespace kelvo
