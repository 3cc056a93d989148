// Hit tests at a point, deletion of a hit element with stale indices, and selection of single
// elements by a click.
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/point_selection.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

TEST(HitTests, ApertureFollowsTheZoom) {
  SelectionFixture f;
  f.box->Fbairitu = 1;
  EXPECT_DOUBLE_EQ(PickAperture(*f.box), 4);
  f.box->Fbairitu = 10;
  EXPECT_DOUBLE_EQ(PickAperture(*f.box), 0.4);
  EXPECT_TRUE(LineNearPoint(SelLine(-10, 0.3, 10, -0.3), 0, 0, 0.4));  // crosses, no end inside
  EXPECT_FALSE(LineNearPoint(SelLine(1, -5, 1, 5), 0, 0, 0.4));        // both ends beyond one side
}

TEST(HitTests, KindsLayersAndMisses) {
  SelectionFixture f;
  const int32_t line = f.Add(SelLine(0, 100, 200, 100));
  const int32_t arc = f.Add(SelArc(100, 104, 3));  // its bottom at y 101
  const int32_t shown = f.Add(SelLine(0, 200, 200, 200, 1, 1, 0, 1));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = 99;
  EXPECT_TRUE(HitEntityAt(*f.box, idx, false, 100, 101.2, 1));  // the line behind a nearer arc
  EXPECT_EQ(idx, line);
  EXPECT_TRUE(HitEntityAt(*f.box, idx, false, 100, 101.2, 0));  // any kind: the nearer arc
  EXPECT_EQ(idx, arc);
  EXPECT_TRUE(HitEntityAt(*f.box, idx, false, 100, 99, 1));
  EXPECT_EQ(idx, line);
  EXPECT_TRUE(HitEntityAt(*f.box, idx, false, 100, 101.2, 2));
  EXPECT_EQ(idx, arc);
  EXPECT_TRUE(HitEntityAt(*f.box, idx, true, 50, 200, 0));  // a shown-only layer counts here
  EXPECT_EQ(idx, shown);
  EXPECT_EQ(f.Flg(shown), 1);  // highlighted
  EXPECT_FALSE(HitLineForChamfer(*f.box, idx, false, 50, 200));  // ... but not for editing
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(HitEntityAt(*f.box, idx, false, 100, 150, 0));
  EXPECT_EQ(idx, -1);
}

TEST(HitTests, EndOrderAndArrowDirection) {
  SelectionFixture f;
  f.Add(SelLine(0, 100, 100, 100));
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = -1;
  Rdata copy;
  ASSERT_TRUE(HitLineForDeformCopy(*f.box, idx, copy, 90, 100, false));
  EXPECT_EQ(copy.x1, 100);  // the nearer end first
  ASSERT_TRUE(HitLineForStretch(*f.box, idx, false, 90, 100));
  EXPECT_EQ(f.box->SunPo.ZokuSeiData.x2, 100);  // the nearer end last
  ASSERT_TRUE(HitLineForStretch(*f.box, idx, false, 50, 100));
  EXPECT_EQ(f.box->SunPo.ZokuSeiData.x2, 100);  // equal distances keep the stored order
  double x = 10, y = 100, angle = -1;
  ASSERT_TRUE(HitLineOrArcForArrow(*f.box, x, y, angle, false));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(angle, 180);
  x = 50, y = 500, angle = -1;
  EXPECT_FALSE(HitLineOrArcForArrow(*f.box, x, y, angle, false));
  EXPECT_EQ(angle, -1);
}

TEST(HitTests, PartialErasePickMarksWithoutHighlight) {
  SelectionFixture f;
  const int32_t line = f.Add(SelLine(0, 100, 100, 120));
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = -1;
  ASSERT_TRUE(HitLineForPartialErase(*f.box, idx, false, 50, 110));
  EXPECT_EQ(f.Flg(line), 1);
  f.box->SunPo.SyoukyoTyp.reset(SakLcol1);  // pen 1 filtered out
  EXPECT_FALSE(HitLineForPartialErase(*f.box, idx, false, 50, 110));
}

TEST(HitTests, DeleteHitEntityChecksStaleIndices) {
  SelectionFixture f;
  f.Add(SelLine(0, 100, 100, 100));
  f.Add(SelPoint(50, 50));
  f.Add(SelLine(0, 200, 100, 200));
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  f.store().data_add(SelLine(5, 5, 6, 6));  // a pending step of its own
  const size_t journal = f.store().FDdata.size();
  for (int32_t stale : {-1, 4, 100}) {
    DeleteHitEntity(*f.box, stale);
    EXPECT_EQ(f.store().Fdata.size(), 4u);
    EXPECT_EQ(f.store().FDdata.size(), journal);  // the previous step can still be undone
  }
  DeleteHitEntity(*f.box, 1, DrSen);  // index 1 now holds a point, not the picked line
  EXPECT_EQ(f.store().Fdata.size(), 4u);
  DeleteHitEntity(*f.box, 0, DrSen);
  ASSERT_EQ(f.store().Fdata.size(), 3u);
  ASSERT_EQ(f.store().FDdata.size(), 1u);
  EXPECT_EQ(f.store().FDdata[0].UndoTyp, BDcopy);
  EXPECT_EQ(f.store().FDdata[0].y1, 100);
}

TEST(PointSelection, TogglesTextsBeforeLinesAndShorterTextsFirst) {
  SelectionFixture f;
  f.box->FMyMoziRetu()[1].takasa = 50;  // 5 mm high
  const int32_t line = f.Add(SelLine(0, 102, 100, 102));
  const int32_t longText = f.AddText(QStringLiteral("long"), 0, 100, 80);
  const int32_t shortText = f.AddText(QStringLiteral("short"), 40, 100, 20);
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = -1;
  ASSERT_TRUE(ToggleSelectAtPoint(*f.box, idx, true, 50, 102));
  EXPECT_EQ(f.Flg(shortText), 1);
  EXPECT_EQ(f.Flg(longText), 0);
  EXPECT_EQ(f.Flg(line), 0);
  ASSERT_TRUE(ToggleSelectAtPoint(*f.box, idx, false, 50, 102));  // Shift: texts left out
  EXPECT_EQ(idx, line);
  EXPECT_EQ(f.Flg(line), 1);
  ASSERT_TRUE(ToggleSelectAtPoint(*f.box, idx, false, 50, 102));
  EXPECT_EQ(f.Flg(line), 0);  // a second click undoes the first
  EXPECT_TRUE(f.box->Hani_kiokuAru);
  EXPECT_FALSE(ToggleSelectAtPoint(*f.box, idx, false, 50, 300));
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(f.box->Hani_kiokuAru);
}

TEST(PointSelection, TextOverrideHeightAndTheEndClicked) {
  SelectionFixture f;
  f.box->FMyMoziRetu()[1].takasa = 30;
  const int32_t t = f.AddText(QStringLiteral("abcdefgh##0/100/0"), 0, 100, 40);  // 10 mm high
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = -1;
  bool atEnd = false;
  ASSERT_TRUE(PickTextAt(*f.box, idx, true, 30, 108, atEnd));
  EXPECT_EQ(idx, t);
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(f.Flg(t), 1);
  ASSERT_TRUE(PickTextAt(*f.box, idx, false, 20, 101, atEnd));  // halfway: the end
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(f.Flg(t), 0);
  EXPECT_FALSE(ToggleTextSelectAt(*f.box, idx, true, 30, 108));  // the style's 3 mm only
  EXPECT_TRUE(ToggleTextSelectAt(*f.box, idx, true, 30, 102));
}

TEST(PointSelection, ShownOnlyAndFilteredElementsCannotBeToggled) {
  SelectionFixture f;
  f.Add(SelLine(0, 100, 100, 100, 1, 1, 0, 1));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  const int32_t point = f.Add(SelPoint(50, 200, 4));
  f.Ready();
  f.box->Fbairitu = 1;  // a 4 mm aperture
  int32_t idx = -1;
  EXPECT_FALSE(ToggleSelectAtPoint(*f.box, idx, false, 50, 100));
  f.box->SunPo.SyoukyoTyp.reset(SakLcol1 + 3);
  EXPECT_FALSE(ToggleSelectAtPoint(*f.box, idx, false, 50, 200));
  f.box->SunPo.SyoukyoTyp.set(SakLcol1 + 3);
  const double a = PickAperture(*f.box);
  EXPECT_TRUE(ToggleSelectAtPoint(*f.box, idx, false, 50 + a, 200));  // exactly the aperture away
  EXPECT_EQ(f.Flg(point), 1);
}

}  // namespace
}  // namespace kelvo
