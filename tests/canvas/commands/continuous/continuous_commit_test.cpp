// Commits of the continuous drawing through the canvas: a section-list frame whose labels show at
// once, and the point grid committed as copies of the clipboard stock (one undo step for all
// copies, nothing placed and the previous step kept for a stock too large).
#include "canvas/commands/command_board.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/selection/undo.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvo {
namespace {

struct GridBoard : test::CommandBoard {
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dialogs;
  GridBoard() {
    box->image().fill(0xFFFFFFFF);
    settings().drawing.Ten_HabaPitch = settings().drawing.Ten_TakaPitch = 10;
    box->SunPo.KakikomiLay = 1;
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  // A stock of n short lines from the base point (0, 0).
  void WriteStock(int n) {
    std::vector<Rdata> lines;
    for (int i = 0; i < n; ++i) {
      Rdata d;
      d.ztyp = DrSen;
      d.typ = 1, d.col = 2;
      d.x1 = 0, d.y1 = i * 0.01, d.x2 = 2, d.y2 = i * 0.01;
      lines.push_back(d);
    }
    Store().FCopydata = lines;
    box->Dstart = {0, 0};
    box->SunPo.H_kakudo = 0, box->SunPo.Zikukaku = 0, box->SunPo.b_x = box->SunPo.b_y = 1;
    Clip_Copy(*box);
    Store().CopyData_cls();
  }
  // A grid between two clicks committed in the "図形" way, as the point panel does.
  void PlaceGrid() {
    settings().drawingValues.RenSakuga_Typ = 21;
    Start(dtDrafRen);
    Click(0, 0);
    Click(25, 15);
    DrafRen_Zikou(*box, false, 1);
  }
};

// The measuring box (kind 16) measures at every move but leaves its sizes in the settings, where
// the panel that asked takes them, only as the step ends: the previews write nothing.
TEST(Measuring, TheSizesReachTheSettingsAsTheStepEndsNotAtEachPreview) {
  test::CommandBoard b;
  settings().drawingValues.RenSakuga_Typ = 16;
  RFirstData3Rec& rc = settings().RFirstData3;
  RFirstData15Rec& fittings = settings().RFirstData15;
  rc.HWaku_B = rc.HWaku_H = fittings.W = -1;  // what no measurement gives
  b.Start(dtDrafRen);
  b.Click(0, 0);
  b.Move(30, 20);
  b.Move(31, 21);
  ASSERT_TRUE(ContinuousEngine(*b.box).Measured.HWaku_B) << "the preview measures";
  EXPECT_EQ(rc.HWaku_B, -1);
  EXPECT_EQ(rc.HWaku_H, -1);
  b.Click(30, 20);
  const ContinuousMeasured& m = ContinuousEngine(*b.box).Measured;
  ASSERT_TRUE(m.HWaku_B && m.HWaku_H);
  EXPECT_EQ(rc.HWaku_B, *m.HWaku_B);
  EXPECT_EQ(rc.HWaku_H, *m.HWaku_H);
  EXPECT_GT(rc.HWaku_B, 0);
  EXPECT_EQ(fittings.W, -1);  // the box measures no fitting width
}

TEST(StockGrid, EveryGridPointGetsACopyOfTheStockInOneUndoStep) {
  GridBoard b;
  b.WriteStock(2);
  b.PlaceGrid();
  // Columns at x 0, 10, 20 and rows at y 0, 10: six points, two lines each.
  const Tdrawinp& st = b.Store();
  ASSERT_EQ(st.Fdata.size(), 12u);
  for (const Rdata& d : st.Fdata) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
    EXPECT_NEAR(d.x2 - d.x1, 2, 1e-9);
  }
  EXPECT_NEAR(st.Fdata[11].x1, 20, 1e-9);
  EXPECT_NEAR(st.Fdata[11].y1, 10.01, 1e-9);
  EXPECT_TRUE(st.FCopydata.empty());
  EXPECT_EQ(ContinuousEngine(*b.box).kazu, 0);
  Undo2(*b.box);
  EXPECT_TRUE(st.Fdata.empty());
}

TEST(StockGrid, AStockOfMoreThanAHundredElementsPlacesNothingAndKeepsThePreviousStep) {
  GridBoard b;
  b.Start(dtDraf);
  b.Click(-100, -100);
  b.Click(-50, -100);
  ASSERT_EQ(b.Store().Fdata.size(), 1u);
  b.WriteStock(101);
  b.PlaceGrid();
  EXPECT_EQ(b.Store().Fdata.size(), 1u);
  EXPECT_TRUE(b.Store().FCopydata.empty());
  // The line's own step is still there to be taken back.
  Undo2(*b.box);
  EXPECT_TRUE(b.Store().Fdata.empty());
}

TEST(FrameCommit, TheLabelsShowAsSoonAsTheFrameIsCommitted) {
  test::CommandBoard b;
  b.box->image().fill(0xFFFFFFFF);
  for (Rmoziretu2& st : b.box->FMyMoziRetu()) st.Haba = 50, st.takasa = 50, st.Pitch = 0;
  DrafRen_mojihen_dai(*b.box);
  settings().drawingValues.RenSakuga_Typ = 13;
  settings().drawingValues.Bun_Kazu = 2;
  b.Start(dtDrafRen);
  b.Click(0, 100);
  b.Click(200, 0);
  DrafRen_Zikou(*b.box, false, 0);
  ASSERT_EQ(b.box->MyDraw1().Fdata.size(), 47u);  // five section columns this wide
  // "断面図" of the upper floor is centred at (12.5, 80), clear of every line of the frame.
  // Without the text the spot is plain background: one colour only.
  b.ports.RunDeferred();
  const QImage& img = ShownImage(*b.box);
  std::set<QRgb> colours;
  for (int x = b.Px(6); x <= b.Px(19); ++x)
    for (int y = b.Py(82); y <= b.Py(78); ++y) colours.insert(img.pixel(x, y));
  EXPECT_GE(colours.size(), 2u);
}

}  // namespace
}  // namespace kelvo
