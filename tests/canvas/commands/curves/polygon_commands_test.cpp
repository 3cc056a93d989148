// The regular polygon commands clicked through the canvas dispatch: triangles for small corner
// counts, the polygon from a centre to an end point as one undo step, the fixed polygon placed at
// the click plus the offset, refused end points, previews erased from what they drew even after a
// panel change, huge corner counts, and the generator the canvas keeps for its life.
#include "calc_objects/curves/regular_polygon.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

struct Board : test::XorBoard {
  Board() {
    box->drawSettings.FDi2D_han = false;
    box->SunPo.Bunkatu = 4;
    box->SunPo.En_r = 10;
  }
  TTakakukeiobj* Generator() { return box->MyTakakukei1.get<TTakakukeiobj>(); }
};

// The corners of the committed lines, each line's first end.
std::vector<Tpointdbl> Corners(const std::vector<test::Segment>& lines) {
  std::vector<Tpointdbl> out;
  for (const test::Segment& s : lines) out.push_back({s.x1, s.y1});
  return out;
}

TEST(PolygonCommands, TheCanvasKeepsOneGeneratorAndACancelEmptiesIt) {
  Board b;
  TTakakukeiobj* gen = b.Generator();
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->kakusu, 3);
  b.Start(dttakakukeikotei);
  b.Move(10, 10);
  EXPECT_EQ(gen->FTakData.size(), 4u);
  b.box->All_Esc(false);
  EXPECT_EQ(b.Generator(), gen);
  EXPECT_TRUE(gen->FTakData.empty());
  EXPECT_TRUE(b.xor_.Balanced());
}

TEST(PolygonCommands, CornerCountsBelowThreeCommitTriangles) {
  for (const int32_t n : {0, 1, 2}) {
    Board b;
    b.Start(dttakakukeiFree);
    b.box->SunPo.Bunkatu = n;
    b.Click(0, 0);
    b.Click(10, 0);
    EXPECT_EQ(b.Lines().size(), 3u) << n;
  }
}

TEST(PolygonCommands, FreePolygonFromCentreToEndIsOneUndoStep) {
  Board b;
  b.Start(dttakakukeiFree);
  b.box->SunPo.TakakuType = 0;
  b.Move(0, 0);
  EXPECT_EQ(b.Prompt(), QStringLiteral("中心点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  b.Click(0, 0);
  b.Move(5, 5);
  EXPECT_EQ(b.Prompt(), QStringLiteral("終了点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  b.Click(10, 0);
  const std::vector<test::Segment> lines = b.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const double h = 10 / std::sqrt(2.0);
  const Tpointdbl want[] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(lines[i].x1, want[i].x, 1e-4);
    EXPECT_NEAR(lines[i].y1, want[i].y, 1e-4);
  }
  for (const Rdata& d : b.Elements()) {
    EXPECT_EQ(d.col, 5);
    EXPECT_EQ(d.typ, 2);
    EXPECT_EQ(d.glp, 3);
    EXPECT_EQ(d.lay, 7);
  }
  EXPECT_TRUE(b.xor_.Balanced());
  // The next centre starts with no stale preview on the screen.
  b.Move(40, 40);
  EXPECT_TRUE(b.box->P_Switch);
  EXPECT_EQ(b.Prompt(), QStringLiteral("中心点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  b.Click(40, 40);
  b.Click(45, 40);
  EXPECT_EQ(b.Lines().size(), 8u);
  // One undo takes the whole last polygon back; a second call brings it again.
  Undo2(*b.box);
  EXPECT_EQ(b.Lines().size(), 4u);
  Undo2(*b.box);
  EXPECT_EQ(b.Lines().size(), 8u);
}

TEST(PolygonCommands, FixedPolygonIsPlacedAtTheClickPlusTheOffset) {
  Board b;
  b.Start(dttakakukeikotei);
  b.box->SunPo.TakakuType = 1;
  b.box->FOfsetRen = true;
  b.box->SunPo.ofs_x = 5;
  b.box->SunPo.ofs_y = -3;
  b.Move(20, 20);
  EXPECT_EQ(b.Prompt(), QStringLiteral("点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  // The preview stands at the cursor itself.
  ASSERT_EQ(b.Generator()->FTakData.size(), 4u);
  EXPECT_EQ(b.Generator()->px1, 20);
  b.Click(30, 30);
  const std::vector<Tpointdbl> corners = Corners(b.Lines());
  ASSERT_EQ(corners.size(), 4u);
  const double h = 10 / std::sqrt(2.0);
  EXPECT_NEAR(corners[0].x, 35 - h, 1e-9);
  EXPECT_NEAR(corners[0].y, 27 - h, 1e-9);
  EXPECT_NEAR(corners[3].x, 35 - h, 1e-9);
  EXPECT_NEAR(corners[3].y, 27 + h, 1e-9);
  EXPECT_TRUE(b.xor_.Balanced());
  Undo2(*b.box);
  EXPECT_TRUE(b.Lines().empty());
}

TEST(PolygonCommands, AnEndPointReadOnTheCentreIsRefused) {
  Board b;
  b.AddPoint(0, 0);
  b.Start(dttakakukeiFree);
  b.Click(1, 0, 16);
  ASSERT_TRUE(b.box->S_Switch);
  ASSERT_EQ(b.box->Dstart, (Tpointdbl{0, 0}));
  b.Click(-1, 0, 16);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("同一点")));
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_TRUE(b.Lines().empty());
  b.Click(10, 0);
  EXPECT_EQ(b.Lines().size(), 4u);
}

// The preview on the screen is erased as it was drawn, whatever the panel changed since the
// last move, and the image comes back bit for bit.
TEST(PolygonCommands, ErasesDrawWhatIsOnTheScreen) {
  for (const Sbuttontype s : {dttakakukeikotei, dttakakukeiFree}) {
    for (const bool click : {false, true}) {
      SCOPED_TRACE(testing::Message() << StateName(s) << (click ? " click" : " cancel"));
      Board b;
      b.Start(s);
      b.box->Drawit(true, true);
      if (s == dttakakukeiFree) b.Click(0, 0);
      const QImage before = ShownImage(*b.box).copy();
      b.Move(12, 3);
      EXPECT_FALSE(ShownImage(*b.box) == before);
      // The panel changes corner count, size, tilt and pen before the click.
      b.box->SunPo.Bunkatu = 6;
      b.box->SunPo.En_r = 25;
      b.box->SunPo.H_kakudo = 30;
      b.box->FPencol = 2;
      if (click) {
        b.box->MouseDown(mbLeft, ssLeft, b.Px(12), b.Py(3));
        b.box->MouseUp(mbLeft, 0, b.Px(12), b.Py(3));
        EXPECT_EQ(b.Lines().size(), 6u);
      } else {
        b.box->All_Esc(false);
        EXPECT_TRUE(ShownImage(*b.box) == before);
      }
      EXPECT_TRUE(b.xor_.Balanced());
    }
  }
}

TEST(PolygonCommands, CornerCountsBeyondTheBoundPreviewAndCommitNothing) {
  Board b;
  b.Start(dttakakukeiFree);
  b.box->SunPo.Bunkatu = 2147483647;
  b.Click(0, 0);
  b.Move(5, 5);
  EXPECT_TRUE(b.box->P_Switch);
  b.Click(10, 0);
  EXPECT_TRUE(b.Lines().empty());
  EXPECT_EQ(b.xor_.Drawn(), 0);
}

}  // namespace
}  // namespace kelvo
