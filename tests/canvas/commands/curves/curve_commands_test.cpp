// The continuous arcs and the free curve clicked through the canvas dispatch: chains, steps back,
// confirms as one undo step with the curve marks, the cancels that leave the image as it was, the
// repaint of what is being collected, and the states and operations the curve panel asks for.
#include "calc_objects/continuous/continuous_arcs.h"
#include "canvas/preview_layer.h"
#include "canvas/panel_notifications.h"
#include "canvas/commands/curves/curve_commands.h"
#include "canvas/commands/polygon_range.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Board : test::XorBoard {
  Board() { box->drawSettings.FDi2D_han = false; }
  TRenzokuKoobj* Chain() { return box->MyKakuSokutei.get<TRenzokuKoobj>(); }
  std::vector<Rdata> Of(ZuDrawType kind) {
    std::vector<Rdata> out;
    for (const Rdata& d : Elements())
      if (d.ztyp == kind) out.push_back(d);
    return out;
  }
  // The chain of two arcs: (0, 0) over (10, 10) to (20, 0), then under (30, -10) to (40, 0).
  void TwoArcs() {
    Start(dtkyokusen3ten);
    for (const auto& p : {Tpointdbl{0, 0}, {10, 10}, {20, 0}, {30, -10}, {40, 0}}) Click(p.x, p.y);
  }
  // The image's colour of a 0x00BBGGRR colour.
  static QRgb Rgb(uint32_t c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  QRgb Pixel(double x, double y) { return ShownImage(*box).pixel(Px(x), Py(y)) | 0xFF000000u; }
};

TEST(ContinuousArcs, AChainOfTwoArcsIsConfirmedAsOneUndoStep) {
  Board b;
  b.box->AddLineEntity(b.box->MyDraw1(), -50, -50, -40, -50);  // an earlier step
  b.TwoArcs();
  ASSERT_NE(b.Chain(), nullptr);
  EXPECT_EQ(b.Chain()->kazu, 2);
  EXPECT_EQ(b.Posted(), (std::vector<int>{panel_note::kStepDone, panel_note::kStepDone}));
  EXPECT_EQ(b.box->FB_Switch, on1);  // the next arc starts at (40, 0)
  EXPECT_EQ(b.box->Dstart.x, 40);

  kyokusen3ten_Zikou(*b.box);
  const std::vector<Rdata> arcs = b.Of(Dren);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[0].ex1, 10, 1e-9);
  EXPECT_NEAR(arcs[0].kaisikaku, 0, 1e-9);
  EXPECT_NEAR(arcs[0].syurokaku, 180, 1e-9);
  EXPECT_NEAR(arcs[1].ex1, 30, 1e-9);
  EXPECT_NEAR(arcs[1].kaisikaku, 180, 1e-9);
  for (const Rdata& a : arcs) {
    EXPECT_EQ(a.typ, 2);
    EXPECT_EQ(a.col, 5);
    EXPECT_EQ(a.glp, 3);
    EXPECT_EQ(a.lay, 7);
  }
  EXPECT_EQ(b.Posted().back(), 1127);
  EXPECT_EQ(b.Chain()->kazu, 0);
  EXPECT_EQ(b.box->FB_Switch, _off);
  Undo2(*b.box);
  EXPECT_TRUE(b.Of(Dren).empty());
  EXPECT_EQ(b.Of(DrSen).size(), 1u);
}

TEST(ContinuousArcs, BackRestoresTheStartAndPostsAtTheFirstArc) {
  Board b;
  b.TwoArcs();
  b.Posted();  // the notifications so far are handed over before they are cleared
  b.ports.posted.clear();
  kyokusen3ten_Back(*b.box);
  EXPECT_EQ(b.Chain()->kazu, 1);
  EXPECT_EQ(b.box->Dstart.x, 20);
  EXPECT_TRUE(b.Posted().empty());
  kyokusen3ten_Back(*b.box);
  EXPECT_EQ(b.Chain()->kazu, 0);
  EXPECT_EQ(b.box->Dstart.x, 0);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kSequenceCommitted});
  kyokusen3ten_Back(*b.box);  // nothing stored: nothing happens
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kSequenceCommitted});
}

TEST(ContinuousArcs, PointsWithoutACircleAreRefusedAndAnEmptyConfirmKeepsTheLastStep) {
  Board b;
  b.box->AddLineEntity(b.box->MyDraw1(), -50, -50, -40, -50);
  b.Start(dtkyokusen3ten);
  for (double x : {0.0, 10.0, 20.0}) b.Click(x, 0);  // on one line
  EXPECT_EQ(b.Chain()->kazu, 0);
  EXPECT_EQ(b.box->FB_Switch, on2);  // still waiting for the end point
  kyokusen3ten_Zikou(*b.box);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kSequenceCommitted});
  Undo2(*b.box);  // the earlier line is still the step to take back
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ContinuousArcs, EscapeCommitsNothingAndLeavesTheImageAsItWas) {
  Board b;
  b.box->Drawit(true, true);
  const QImage before = ShownImage(*b.box).copy();
  b.TwoArcs();
  b.Click(45, 5);
  b.Move(50, 0);  // the rubber band of the third arc
  EXPECT_FALSE(ShownImage(*b.box) == before);
  b.box->All_Esc(false);
  EXPECT_EQ(b.box->MyKakuSokutei.get<TRenzokuKoobj>(), nullptr);
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_TRUE(ShownImage(*b.box) == before);
}

TEST(ContinuousArcs, ARepaintShowsTheChainAgain) {
  Board b;
  b.TwoArcs();
  b.box->Paint_original(false);
  EXPECT_EQ(b.Pixel(10, 10), Board::Rgb(b.box->drawSettings.FSentakucol2));
}

// Five points of an open spline: the lines carry the curve marks, one undo removes them all.
TEST(FreeCurve, FivePointsConfirmedWithTheCurveMarksAndUndoneAtOnce) {
  Board b;
  b.Start(dtSupuLine);
  b.box->SunPo.SpBeze_type = 0;
  b.box->SunPo.RenzokuSen = 4;
  for (const auto& p : {Tpointdbl{0, 0}, {20, 20}, {40, 0}, {60, 20}, {80, 0}}) b.Click(p.x, p.y);
  EXPECT_EQ(b.box->MySpline.kazu, 5);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kStepDone});
  SupuLine_Zikou(*b.box, false);
  const std::vector<Rdata> lines = b.Of(DrSen);
  ASSERT_GE(lines.size(), 20u);  // 20 steps
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].sflg2, i == 0 ? 64 : i + 1 == lines.size() ? 192 : 128) << i;
    EXPECT_EQ(lines[i].col, 5);
    EXPECT_EQ(lines[i].typ, 2);
    EXPECT_EQ(lines[i].lay, 7);
  }
  EXPECT_EQ(lines.front().x1, 0);
  EXPECT_EQ(lines.back().x2, 80);
  EXPECT_EQ(b.Posted().back(), 1127);
  EXPECT_EQ(b.box->MySpline.kazu, 0);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
}

// A curve of one committed line marks it as the curve's end (the mark of the last result entry);
// too few points for the type commit nothing and reset the step.
TEST(FreeCurve, ACurveOfOneLineIsMarkedAsItsEndAndTooFewPointsCommitNothing) {
  Board b;
  b.Start(dtSupuLine);
  b.box->SunPo.SpBeze_type = 9;  // the B-spline needs 3 points
  b.Click(0, 0);
  b.Click(20, 20);
  SupuLine_Zikou(*b.box, false);
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.box->MySpline.kazu, 0);

  b.Click(0, 0);
  b.Click(30, 0);
  // Type 10 computes nothing and commits the result held: one line and a last entry of no length.
  b.box->SunPo.SpBeze_type = 10;
  Rdata line{};
  line.ztyp = DrSen;
  line.x2 = 30;
  b.box->MySpline.SenHozonData = {Rdata{}, line, Rdata{}};
  SupuLine_Zikou(*b.box, false);
  const std::vector<Rdata> lines = b.Of(DrSen);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sflg2, 192);
}

TEST(FreeCurve, BackNeedsTwoPointsAndPostsWhenOneIsLeft) {
  Board b;
  b.Start(dtSupuLine);
  b.Click(0, 0);
  b.Move(10, 10);
  SupuLine_Back(*b.box);
  EXPECT_EQ(b.box->MySpline.kazu, 1);
  b.Click(20, 0);
  b.Posted();
  b.ports.posted.clear();
  SupuLine_Back(*b.box);
  EXPECT_EQ(b.box->MySpline.kazu, 1);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kSequenceCommitted});
  EXPECT_EQ(b.box->FB_Switch, on2);
}

TEST(FreeCurve, EscapeAndARepaintOfTheControlPolygon) {
  Board b;
  b.box->Drawit(true, true);
  const QImage before = ShownImage(*b.box).copy();
  b.Start(dtSupuLine);
  for (const auto& p : {Tpointdbl{0, 0}, {20, 20}, {40, 0}}) b.Click(p.x, p.y);
  b.Move(50, 10);
  b.box->Paint_original(false);
  EXPECT_EQ(b.Pixel(10, 10), Board::Rgb(b.box->drawSettings.FSentakucol2));
  b.Move(55, 12);
  b.box->All_Esc(false);
  EXPECT_EQ(b.box->MySpline.kazu, 0);
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_TRUE(ShownImage(*b.box) == before);
}

TEST(CurveCommands, TheCurvePanelFindsItsStatesAndOperationsBound) {
  Board b;
  for (Sbuttontype s : {dtkyokusen3ten, dtSupuLine, dtsinko}) EXPECT_TRUE(b.box->handlers().Bound(s)) << StateName(s);
  EXPECT_TRUE(b.box->CommandOperationBound("kyokusen3ten_Zikou"));
  EXPECT_TRUE(b.box->CommandOperationBound("SupuLine_Zikou"));
}

}  // namespace
}  // namespace kelvo
