// The wave line command through the canvas dispatch: a sine wave and an insulation band committed
// as one undo step with the marks of their place in the generated list, and the band preview that
// its cancel takes off the screen.
#include "canvas/commands/curves/sine_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct Board : test::XorBoard {
  Board() {
    box->drawSettings.FDi2D_han = false;
    RkoteiSun& s = box->SunPo;
    s.Bunkatu = 4;
    s.En_f_kaku = 2;  // height
    s.En_e_kaku = 4;  // cycle
    s.EnSets_r = 0;
    s.b_x = 0;
    s.H_kakudo = 0;
    s.Zikukaku = 0;
    s.Wsen_Kan1 = s.Wsen_kan2 = 1;
  }
  // A figure of `type` from (0, 0) to (length, 0) after a step of its own (a line far away).
  void FigureAfterAStep(uint8_t type, double length) {
    scoped.get().drawing.Dan_typ = type;
    box->AddLineEntity(box->MyDraw1(), -50, -50, -40, -50);
    Start(dtsinko);
    Click(0, 0);
    Click(length, 0);
  }
  std::vector<Rdata> Of(ZuDrawType kind) {
    std::vector<Rdata> out;
    for (const Rdata& d : Elements())
      if (d.ztyp == kind) out.push_back(d);
    return out;
  }
};

TEST(SineCommand, AWaveOfTenLinesMarkedByTheirPlaceAndUndoneAtOnce) {
  Board b;
  b.scoped.get().drawing.Dan_typ = 0;
  b.Start(dtsinko);
  // The cancel that starts a command empties these two fields: the panel sets them after it.
  b.box->SunPo.En_f_kaku = 2;
  b.box->SunPo.En_e_kaku = 4;
  b.Click(0, 0);
  b.Move(5, 0);
  b.Click(10, 0);
  const std::vector<Rdata> lines = b.Of(DrSen);
  ASSERT_EQ(lines.size(), 10u);
  // The two lines of no length past the end were dropped: the last kept is not the list's last.
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].sflg2, i == 0 ? 64 : 128) << i;
    EXPECT_EQ(lines[i].col, 5);
    EXPECT_EQ(lines[i].typ, 2);
    EXPECT_EQ(lines[i].glp, 3);
    EXPECT_EQ(lines[i].lay, 7);
  }
  EXPECT_NEAR(lines[0].x2, 1, 1e-9);
  EXPECT_NEAR(lines[0].y2, 1, 1e-9);
  EXPECT_NEAR(lines[9].x2, 10, 1e-9);
  EXPECT_FALSE(b.box->S_Switch);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(SineCommand, AnInsulationBandOfHalfCirclesAndConnectors) {
  Board b;
  b.FigureAfterAStep(1, 100);
  const std::vector<Rdata> arcs = b.Of(Dren);
  ASSERT_EQ(arcs.size(), 6u);
  EXPECT_NEAR(arcs[0].ex1, 10, 1e-9);
  EXPECT_NEAR(arcs[0].ey1, 15, 1e-9);
  EXPECT_EQ(arcs[0].col, 5);
  const std::vector<Rdata> lines = b.Of(DrSen);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.back().sflg2, 192);  // the last connector is the list's last record
  Undo2(*b.box);
  EXPECT_TRUE(b.Of(Dren).empty());
  EXPECT_EQ(b.Of(DrSen).size(), 1u);
}

TEST(SineCommand, ASegmentShorterThanOneLoopKeepsTheLastStepUndoable) {
  Board b;
  b.FigureAfterAStep(1, 15);
  EXPECT_EQ(b.Elements().size(), 1u);
  Undo2(*b.box);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(SineCommand, TheBandPreviewGoesWithTheCancel) {
  Board b;
  b.box->Drawit(true, true);
  const QImage before = ShownImage(*b.box).copy();
  b.Start(dtsinko);
  b.Click(0, 0);
  b.Move(30, 10);
  b.Move(40, 20);
  EXPECT_FALSE(b.box->P_Switch);
  EXPECT_FALSE(ShownImage(*b.box) == before);
  b.box->All_Esc(false);
  EXPECT_TRUE(b.xor_.Balanced());
  EXPECT_TRUE(ShownImage(*b.box) == before);
}

}  // namespace
}  // namespace kelvo
