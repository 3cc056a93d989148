// Range selection and deselection, select outside and select all, deselect all, per-kind
// deselection and forgetting the previous range, on a canvas with a small drawing.
#include "canvas/selection/range_selection.h"
#include "canvas/preview_layer.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

TEST(RangeSelect, FullAndPartialModesAndCornerOrder) {
  SelectionFixture f;
  const int32_t inside = f.Add(SelLine(10, 10, 20, 20));
  const int32_t oneEnd = f.Add(SelLine(15, 15, 60, 15));
  const int32_t across = f.Add(SelLine(-10, 25, 60, 25));
  const int32_t outside = f.Add(SelLine(100, 100, 110, 110));
  const int32_t zero = f.Add(SelLine(12, 12, 12, 12));
  Rdata box = SelLine(11, 11, 19, 19);
  box.ztyp = DrBox;
  const int32_t rect = f.Add(box);
  f.Ready();
  for (bool partial : {false, true}) {
    for (int order = 0; order < 2; ++order) {
      SCOPED_TRACE(partial ? "partial" : "full");
      for (Rdata& d : f.store().Fdata) d.flg = 0;
      if (order == 0) RangeSelect(*f.box, partial, 0, 0, 50, 50, 0);
      else RangeSelect(*f.box, partial, 50, 0, 0, 50, 0);  // lower right to upper left
      EXPECT_EQ(f.Flg(inside), 1);
      EXPECT_EQ(f.Flg(oneEnd), partial ? 1 : 0);
      EXPECT_EQ(f.Flg(across), partial ? 1 : 0);
      EXPECT_EQ(f.Flg(outside), 0);
      EXPECT_EQ(f.Flg(zero), 0);
      EXPECT_EQ(f.Flg(rect), 0);
    }
  }
  EXPECT_TRUE(f.box->FHaniAka_Cyu);
}

TEST(RangeSelect, RotatedRangeLeavesOutWhatOnlyItsBoundingBoxHolds) {
  SelectionFixture f;
  // A 40 x 40 square turned by 30 degrees about (100, 100); its bounding box holds the corner
  // region near (100 + 40, 100) that the turned square does not.
  const int32_t corner = f.Add(SelLine(128, 104, 131, 104));
  // Its first end lies level with the range's corner (134.64, 120): the ray from it runs through
  // that corner and must still count as one crossing.
  const int32_t middle = f.Add(SelLine(100, 120, 105, 125));
  f.Ready();
  const double a = 30 * M_PI / 180;
  const double x2 = 100 + 40 * std::cos(a) - 40 * std::sin(a), y2 = 100 + 40 * std::sin(a) + 40 * std::cos(a);
  RangeSelect(*f.box, false, 100, 100, x2, y2, 30);
  EXPECT_EQ(f.Flg(corner), 0);
  EXPECT_EQ(f.Flg(middle), 1);
}

TEST(RangeSelect, CirclesArcsAndTheirTestSegments) {
  SelectionFixture f;
  const int32_t small = f.Add(SelArc(10, 10, 5));
  const int32_t large = f.Add(SelArc(10, 22, 15));  // its curve passes through the range
  // An arc of 100 degrees whose chord lies at y 5.14 and whose top reaches y 8.
  const int32_t bulge = f.Add(SelArc(50, 0, 8, 40, 140));
  const int32_t tiny = f.Add(SelArc(70, 10, 5, 10, 10.0005));
  f.Ready();
  RangeSelect(*f.box, false, 0, 0, 20, 20, 0);
  EXPECT_EQ(f.Flg(small), 1);
  EXPECT_EQ(f.Flg(large), 0);
  RangeSelect(*f.box, false, 40, 2, 60, 7, 0);  // holds the chord, not the top of the bulge
  EXPECT_EQ(f.Flg(bulge), 1);
  RangeSelect(*f.box, true, 0, 0, 20, 20, 0);
  EXPECT_EQ(f.Flg(large), 1);  // its square's diagonal crosses a side
  RangeSelect(*f.box, true, 60, 0, 80, 20, 0);
  EXPECT_EQ(f.Flg(tiny), 0);  // open by less than 0.001 degree: nothing to test in partial mode
}

TEST(RangeSelect, FiltersLayersAndMarks) {
  SelectionFixture f;
  const int32_t horizontal = f.Add(SelLine(10, 10, 30, 10));
  const int32_t diagonal = f.Add(SelLine(10, 12, 20, 22));
  const int32_t shownOnly = f.Add(SelLine(10, 30, 20, 30, 1, 1, 0, 1));
  const int32_t redLine = f.Add(SelLine(10, 35, 20, 35, 2));
  const int32_t style0 = f.AddText(QStringLiteral("a"), 5, 40, 10, 0);
  const int32_t rejected = f.AddText(QStringLiteral("no"), 25, 40, 10, 1);
  const int32_t accepted = f.AddText(QStringLiteral("yes"), 25, 45, 10, 1);
  const int32_t outsideRange = f.Add(SelLine(45, 45, 55, 55));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  f.store().Fdata[static_cast<size_t>(shownOnly)].flg = 10;
  f.store().Fdata[static_cast<size_t>(outsideRange)].flg = 10;
  f.Ready();
  f.box->SunPo.SyoukyoTyp.set(SakNanameSen);
  f.box->SunPo.SyoukyoTyp.reset(SakLcol1 + 1);
  f.box->SunPo.SyoukyoTyp.set(SakMoziMei);
  f.box->SunPo.MoziRetu3 = QStringLiteral("yes\"x");
  RangeSelect(*f.box, false, 0, 0, 40, 50, 0);
  EXPECT_EQ(f.Flg(horizontal), 0);
  EXPECT_EQ(f.Flg(diagonal), 1);
  EXPECT_EQ(f.Flg(shownOnly), 10);  // a layer that is only shown keeps its mark
  EXPECT_EQ(f.Flg(redLine), 0);
  EXPECT_EQ(f.Flg(style0), 0);
  EXPECT_EQ(f.Flg(rejected), 0);
  EXPECT_EQ(f.Flg(accepted), 1);
  EXPECT_EQ(f.Flg(outsideRange), 10);  // not a candidate of this range's box
  RangeSelect(*f.box, false, 0, 0, 50, 50, 0);
  EXPECT_EQ(f.Flg(outsideRange), 0);  // in the box, outside the range: the previous mark ends
}

TEST(RangeSelect, FoundFlagAndTheRememberedSelection) {
  SelectionFixture f;
  f.Add(SelLine(10, 10, 20, 20));
  f.Ready();
  f.box->Hani_kiokuAru = true;
  RangeSelect(*f.box, false, 100, 100, 120, 120, 0);
  EXPECT_FALSE(f.box->FHaniAka_Cyu);
  EXPECT_FALSE(f.box->Hani_kiokuAru);  // the antialiased canvas stands for Direct2D
  f.box->drawSettings.FDi2D_han = false;
  f.box->Hani_kiokuAru = true;
  RangeSelect(*f.box, false, 100, 100, 120, 120, 0);
  EXPECT_TRUE(f.box->Hani_kiokuAru);
  RangeSelect(*f.box, false, 0, 0, 30, 30, 0);
  EXPECT_TRUE(f.box->FHaniAka_Cyu);
  RangeSelect(*f.box, false, 100, 100, 120, 120, 0);
  EXPECT_TRUE(f.box->FHaniAka_Cyu);  // never cleared here
}

TEST(RangeSelect, SelectedElementsAreDrawnInTheSelectionColour) {
  SelectionFixture f;
  f.Add(SelLine(10, 100, 200, 100));
  f.box->drawSettings.FDi2D_han = false;  // plain pixels
  f.box->drawSettings.FSentakucol = 0x0000FF;
  f.Ready();
  const int px = f.box->WorldToPixelX(100), py = f.box->WorldToPixelY(100);
  const QRgb before = ShownImage(*f.box).pixel(px, py);
  RangeSelect(*f.box, false, 0, 50, 300, 150, 0);
  const QRgb after = ShownImage(*f.box).pixel(px, py);
  EXPECT_NE(before, after);
  EXPECT_EQ(qRed(after), 0xFF);  // 0x0000FF is red
  EXPECT_EQ(qBlue(after), 0);
}

TEST(RangeDeselect, TakesMarkedElementsOnlyWithItsOwnRules) {
  SelectionFixture f;
  const int32_t marked = f.Add(SelLine(10, 10, 20, 20));
  const int32_t previous = f.Add(SelLine(10, 22, 20, 28));
  const int32_t unmarked = f.Add(SelLine(12, 10, 22, 20));
  const int32_t point = f.Add(SelPoint(5, 5, 3));
  const int32_t ellipse = f.Add(SelArc(30, 30, 8, 0, 0, 0.5));
  f.Ready();
  for (int32_t i : {marked, point, ellipse}) f.store().Fdata[static_cast<size_t>(i)].flg = 1;
  f.store().Fdata[static_cast<size_t>(previous)].flg = 10;
  f.store().Fdata[static_cast<size_t>(unmarked)].Pflg = 3;
  f.box->SunPo.SyoukyoTyp.reset(SakLTen1 + 2);  // the point filter is not applied here
  // The range holds the ellipse's tilted axis but not its whole square.
  RangeDeselect(*f.box, false, 0, 0, 40, 35, 0);
  EXPECT_EQ(f.Flg(marked), 0);
  EXPECT_EQ(f.Flg(previous), 0);
  EXPECT_EQ(f.store().Fdata[static_cast<size_t>(unmarked)].Pflg, 3);
  EXPECT_EQ(f.Flg(point), 0);
  EXPECT_EQ(f.Flg(ellipse), 1);
  RangeDeselect(*f.box, false, 0, 0, 40, 40, 0);
  EXPECT_EQ(f.Flg(ellipse), 0);
  // Oblique-only filter: range deselection leaves lines alone.
  f.store().Fdata[static_cast<size_t>(marked)].flg = 1;
  f.box->SunPo.SyoukyoTyp.set(SakNanameSen);
  f.box->SunPo.SyoukyoTyp.reset(SakSen);
  RangeDeselect(*f.box, false, 0, 0, 40, 40, 0);
  EXPECT_EQ(f.Flg(marked), 1);
}

TEST(HaniGai, SelectsWhatIsNotWhollyInsideAndAllZerosSelectEverything) {
  SelectionFixture f;
  const int32_t inside = f.Add(SelLine(10, 10, 20, 20));
  const int32_t out = f.Add(SelLine(100, 10, 120, 20));
  const int32_t crossing = f.Add(SelLine(10, 10, 100, 20));
  const int32_t text = f.AddText(QStringLiteral("t"), 200, 10, 10, 0);  // style 0: no style test here
  Rdata rectangle = SelLine(150, 150, 160, 160);
  rectangle.ztyp = DrBox;
  const int32_t rect = f.Add(rectangle);
  const int32_t hidden = f.Add(SelLine(100, 100, 120, 120, 1, 1, 2, 0));
  f.store().FRead_Check[LayerIndex(2, 0)] = 1;
  f.Ready();
  HaniGai(*f.box, 0, 0, 50, 50, 30);
  EXPECT_EQ(f.Flags()[static_cast<size_t>(inside)], 0);
  EXPECT_EQ(f.Flg(out), 1);
  EXPECT_EQ(f.Flg(crossing), 1);
  EXPECT_EQ(f.Flg(text), 1);
  EXPECT_EQ(f.Flg(rect), 0);
  EXPECT_EQ(f.Flg(hidden), 0);
  EXPECT_TRUE(f.box->FHaniAka_Cyu);
  HaniGai(*f.box, 0, 0, 0, 0, 0);
  EXPECT_EQ(f.Flg(inside), 1);
  EXPECT_EQ(f.Flg(rect), 0);
  EXPECT_EQ(f.Flg(hidden), 0);
  HaniGai(*f.box, -1000, -1000, 1000, 1000, 0);
  EXPECT_FALSE(f.box->FHaniAka_Cyu);  // everything inside: nothing found
}

TEST(Deselection, DeselectAllKeepsThePreviousRange) {
  SelectionFixture f;
  const int32_t a = f.Add(SelLine(10, 10, 20, 20));
  const int32_t b = f.Add(SelPoint(30, 30));
  const int32_t shownOnly = f.Add(SelLine(10, 30, 20, 30, 1, 1, 0, 1));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  f.Ready();
  for (Rdata& d : f.store().Fdata) d.flg = 1;
  f.box->FHaniAka_Cyu = false;
  ALLCancel(*f.box);
  EXPECT_EQ(f.Flg(a), 1);  // nothing while no highlight is shown
  f.box->FHaniAka_Cyu = true;
  ALLCancel(*f.box);
  EXPECT_EQ(f.Flg(a), 10);
  EXPECT_EQ(f.Flg(b), 10);
  EXPECT_EQ(f.Flg(shownOnly), 10);
  EXPECT_FALSE(f.box->FHaniAka_Cyu);
  f.box->FHaniAka_Cyu = true;
  ALLCancel(*f.box);  // nothing marked: the flag stays
  EXPECT_TRUE(f.box->FHaniAka_Cyu);
}

TEST(Deselection, PerKindKeepsOneKind) {
  const struct {
    uint8_t syu;
    uint8_t line, point, text;
  } cases[] = {{0, 1, 10, 10}, {1, 10, 1, 10}, {2, 10, 10, 1}, {3, 1, 1, 1}, {7, 10, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.syu));
    SelectionFixture f;
    const int32_t line = f.Add(SelLine(10, 10, 20, 20));
    const int32_t point = f.Add(SelPoint(30, 30));
    const int32_t text = f.AddText(QStringLiteral("x"), 40, 40);
    f.Ready();
    for (Rdata& d : f.store().Fdata) d.flg = 1, d.Pflg = 2;
    Hani_Hantenkobetu(*f.box, c.syu);
    EXPECT_EQ(f.Flg(line), c.line);
    EXPECT_EQ(f.Flg(point), c.point);
    EXPECT_EQ(f.Flg(text), c.text);
    if (c.line == 10) {
      EXPECT_EQ(f.store().Fdata[static_cast<size_t>(line)].Pflg, 0);
    }
  }
}

TEST(Deselection, ForgettingThePreviousRangeOnlyWhileOneIsRemembered) {
  SelectionFixture f;
  const int32_t a = f.Add(SelLine(10, 10, 20, 20));
  const int32_t b = f.Add(SelLine(30, 10, 40, 20));
  f.Ready();
  f.store().Fdata[static_cast<size_t>(a)].flg = 10;
  f.store().Fdata[static_cast<size_t>(b)].flg = 1;
  kioku_Cls(*f.box);
  EXPECT_EQ(f.Flg(a), 10);
  f.box->Hani_kiokuAru = true;
  kioku_Cls(*f.box);
  EXPECT_EQ(f.Flg(a), 0);
  EXPECT_EQ(f.Flg(b), 0);
  EXPECT_FALSE(f.box->Hani_kiokuAru);
}

}  // namespace
}  // namespace kelvo
