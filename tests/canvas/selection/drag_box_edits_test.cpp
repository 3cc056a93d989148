// Erase inside a dragged box and the envelope in a box or after a rectangle: what is deleted and
// kept, the pieces, the filters and limits with their message, the marks left behind, the copy
// buffer, and the undo step taken back and done again.
#include "canvas/selection/drag_box_edits.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/range_quad.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

struct Seg {
  double x1, y1, x2, y2;
  bool operator==(const Seg&) const = default;
};

std::vector<Seg> LinesOf(const Tdrawinp& store) {
  std::vector<Seg> out;
  for (const Rdata& d : store.Fdata)
    if (d.ztyp == DrSen) out.push_back({d.x1, d.y1, d.x2, d.y2});
  std::sort(out.begin(), out.end(), [](const Seg& a, const Seg& b) {
    return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
  });
  return out;
}

// A point of line type 1, as the point commands make them.
Rdata Point(double x, double y) {
  Rdata d = SelPoint(x, y);
  d.typ = 1;
  return d;
}

TEST(RotatedRangeSides, IsTheSelectionRangeAndRefusesAZeroWidthOrHeightAtEveryAngle) {
  for (double angle : {0.0, 30.0, 90.0}) {
    SCOPED_TRACE(angle);
    const RRangeQuad a = RotatedRangeSides(0, 0, 10, 10, angle), b = BuildRangeQuad(0, 0, 10, 10, angle);
    EXPECT_TRUE(a.valid);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(a.sides[i].x1, b.sides[i].x1);
      EXPECT_EQ(a.sides[i].y2, b.sides[i].y2);
    }
    EXPECT_FALSE(RotatedRangeSides(0, 0, 10, 0, angle).valid);
    EXPECT_FALSE(RotatedRangeSides(3, 0, 3, 10, angle).valid);
  }
  const RRangeQuad z = RotatedRangeSides(0, 0, 10, 10, 0);
  EXPECT_EQ(z.sides[1].x2, 10);  // C1 = (X2, Y1)
  EXPECT_EQ(z.sides[1].y2, 0);
}

TEST(EraseInsideDragBox, DeletesInsideKeepsOutsidePiecesAndLeavesTheRest) {
  SelectionFixture f;
  f.Add(SelLine(2, 2, 8, 8));      // inside: deleted
  f.Add(SelLine(-5, 5, 5, 5));     // one end inside: the outside part
  f.Add(SelLine(-5, 5, 15, 5));    // through: two pieces, each from the border to its end
  f.Add(SelLine(20, 0, 30, 0));    // outside
  f.Add(Point(5, 5));              // inside: deleted
  f.Add(Point(10, 3));             // on the border: stays
  f.Ready();
  EraseInsideDragBox(*f.box, 0, 0, 0, 10, 10, 0);
  const std::vector<Seg> want = {{-5, 5, 0, 5}, {0, 5, -5, 5}, {10, 5, 15, 5}, {20, 0, 30, 0}};
  EXPECT_EQ(LinesOf(f.store()), want);
  int points = 0;
  for (const Rdata& d : f.store().Fdata) points += d.ztyp == DrTen ? 1 : 0;
  EXPECT_EQ(points, 1);
  EXPECT_EQ(f.store().FSakugaData.size(), f.store().Fdata.size());  // the display set was rebuilt
}

TEST(EraseInsideDragBox, FiltersByTypeTagLayerKindAndOption) {
  struct Case {
    const char* name;
    Rdata element;
    uint8_t mode;
    bool optionDel;
    bool erased;
  };
  Rdata tagged = SelLine(2, 2, 8, 8);
  tagged.sflg2 = 0x9000;
  const Case cases[] = {
      {"type 2, mode 0", SelLine(2, 2, 8, 8, 1, 2), 0, false, false},
      {"type 2, mode 1", SelLine(2, 2, 8, 8, 1, 2), 1, false, true},
      {"type 2, option", SelLine(2, 2, 8, 8, 1, 2), 0, true, true},
      {"tag 0x9000", tagged, 1, true, false},
      {"shown-only layer", SelLine(2, 2, 8, 8, 1, 1, 0, 3), 0, false, false},
      {"arc", SelArc(5, 5, 2), 0, false, false},
      {"short outside piece", SelLine(2, 5, 10.000001, 5), 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionFixture f;
    f.store().FRead_Check[3] = 1;
    f.Add(c.element);
    f.Ready();
    f.box->FHorakuHanDel = c.optionDel;
    EraseInsideDragBox(*f.box, c.mode, 0, 0, 10, 10, 0);
    EXPECT_EQ(f.store().Fdata.empty(), c.erased);
  }
}

TEST(EraseInsideDragBox, ATurnedRangeLeavesWhatLiesOnlyInItsBoundingBox) {
  SelectionFixture f;
  f.Add(SelLine(38, 2, 42, 4));    // in the bounding box, outside the turned rectangle
  f.Add(SelLine(16, 16, 20, 20));  // near the middle: inside
  f.Ready();
  EraseInsideDragBox(*f.box, 0, 0, 0, 40, 40, 30);
  const std::vector<Seg> want = {{38, 2, 42, 4}};
  EXPECT_EQ(LinesOf(f.store()), want);
}

TEST(EraseInsideDragBox, OneUndoTakesItBackAndRedoAgainAndTheCopyBufferIsNotTouched) {
  SelectionFixture f;
  f.Add(SelLine(2, 2, 8, 8));
  f.Add(SelLine(-5, 5, 15, 5));
  f.Ready();
  const Rdata figure = SelLine(100, 100, 120, 100);
  f.store().FCopydata = {figure};  // the figure of an interrupted copy
  const auto before = test::ElementBytes(f.store());
  EraseInsideDragBox(*f.box, 0, 0, 0, 10, 10, 0);
  const auto after = test::ElementBytes(f.store());
  ASSERT_NE(after, before);
  ASSERT_EQ(f.store().FCopydata.size(), 1u);
  EXPECT_EQ(f.store().FCopydata[0].x1, 100);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), before);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), after);
}

TEST(EraseInsideDragBox, NothingFoundOrNoAreaChangesNothingAndKeepsTheStep) {
  for (const auto& corners : std::vector<std::array<double, 4>>{{50, 50, 60, 60}, {0, 5, 10, 5}, {5, 0, 5, 10}}) {
    SelectionFixture f;
    f.Add(SelLine(-5, 5, 15, 5));
    f.Add(SelLine(5, -5, 5, 15));
    f.Ready();
    f.store().Ddata_add(SelLine(1, 1, 2, 2));  // the previous step's record
    EraseInsideDragBox(*f.box, 0, corners[0], corners[1], corners[2], corners[3], 0);
    EXPECT_EQ(f.store().Fdata.size(), 2u);
    EXPECT_EQ(f.store().FDdata.size(), 1u);
  }
}

TEST(EraseInsideDragBox, RepaintsTheRangeFromTheDrawing) {
  SelectionFixture f;
  f.Add(SelLine(2, 2, 8, 8));
  f.Ready();
  const int32_t px = f.box->WorldToPixelX(5), py = f.box->WorldToPixelY(5);
  const QRgb background = ShownImage(*f.box).pixel(f.box->WorldToPixelX(5), f.box->WorldToPixelY(3));
  ASSERT_NE(ShownImage(*f.box).pixel(px, py), background);
  f.ports.invalidated.clear();
  EraseInsideDragBox(*f.box, 0, 0, 0, 10, 10, 0);
  EXPECT_EQ(ShownImage(*f.box).pixel(px, py), background);  // the line is gone
  ASSERT_FALSE(f.ports.invalidated.empty());
  EXPECT_TRUE(f.ports.invalidated.back().contains(px, py));
}

// Two overlapping pieces of one wall line, which the engine merges into one line.
void AddOverlap(SelectionFixture& f) {
  f.Add(SelLine(0, 5, 6, 5));
  f.Add(SelLine(4, 5, 10, 5));
}

TEST(EnvelopeInBox, ReplacesTheLinesAsOneUndoStepAndLeavesNoMarks) {
  SelectionFixture f;
  AddOverlap(f);
  f.Add(SelLine(100, 100, 120, 100));  // elsewhere
  f.Ready();
  const auto before = test::ElementBytes(f.store());
  EnvelopeInBox(*f.box, 0, 2, 2, 8, 8, 0);
  const auto after = test::ElementBytes(f.store());
  const std::vector<Seg> want = {{10, 5, 0, 5}, {100, 100, 120, 100}};
  EXPECT_EQ(LinesOf(f.store()), want);
  for (const Rdata& d : f.store().Fdata) EXPECT_EQ(d.Pflg, 0);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), before);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), after);
}

TEST(EnvelopeInBox, TakesFiftyLinesAndRefusesFiftyOneWithTheMessageLeavingNoMarks) {
  for (int count : {50, 51}) {
    SCOPED_TRACE(count);
    ScopedScriptedDialogs dialogs;
    SelectionFixture f;
    for (int i = 0; i < count; ++i) f.Add(SelLine(0, 1 + i * 0.1, 10, 1 + i * 0.1));
    f.Ready();
    f.store().Ddata_add(SelLine(1, 1, 2, 2));
    const auto before = test::ElementBytes(f.store());
    EnvelopeInBox(*f.box, 0, 2, 0, 8, 20, 0);
    if (count == 51) {
      ASSERT_EQ(dialogs->shown.size(), 1u);
      EXPECT_EQ(dialogs->shown[0], QString::fromUtf16(kEnvelopeTooMany));
      EXPECT_EQ(test::ElementBytes(f.store()), before);
      EXPECT_EQ(f.store().FDdata.size(), 1u);  // the previous step stays
      for (const Rdata& d : f.store().Fdata) EXPECT_NE(d.Pflg, 20);
    } else {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      EXPECT_NE(f.store().FDdata.size(), 1u);
    }
  }
}

TEST(EnvelopeInBox, LineTypeTagAndLayerDecideWhoTakesPart) {
  struct Case {
    const char* name;
    int typ, layer;
    uint16_t tag;
    uint8_t mode;
    bool option, changed;
  };
  const Case cases[] = {
      {"type 2, mode 0", 2, 0, 0, 0, false, false}, {"type 2, mode 1", 2, 0, 0, 1, false, true},
      {"type 2, option", 2, 0, 0, 0, true, true},   {"tag 0x9000", 1, 0, 0x9000, 1, true, false},
      {"shown-only layer", 1, 3, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionFixture f;
    f.store().FRead_Check[3] = 1;
    for (Rdata d : {SelLine(0, 5, 6, 5, 1, c.typ, 0, c.layer), SelLine(4, 5, 10, 5, 1, c.typ, 0, c.layer)}) {
      d.sflg2 = c.tag;
      f.Add(d);
    }
    f.Ready();
    f.box->FHorakuHan = c.option;
    const auto before = test::ElementBytes(f.store());
    EnvelopeInBox(*f.box, c.mode, 2, 2, 8, 8, 0);
    EXPECT_EQ(test::ElementBytes(f.store()) != before, c.changed);
  }
}

TEST(EnvelopeInRotatedBox, TakesThePenColourAndTypeOnlyAndJoinsTheRectangleStep) {
  SelectionFixture f;
  f.Add(SelLine(-5, 5, 15, 5));        // pen colour 1, type 1: takes part
  f.Add(SelLine(5, -5, 5, 15, 2));     // colour 2: stays as it is
  f.Ready();
  const auto before = test::ElementBytes(f.store());
  f.box->FPencol = 1, f.box->FPentyp = 1;
  // The rectangle command's step: four sides added after a clear.
  f.box->AddRotatedBoxLines2(f.box->MyDraw1(), 0, 0, 10, 10, 0);
  EnvelopeInRotatedBox(*f.box, 0, 0, 10, 10, 0);
  const auto after = test::ElementBytes(f.store());
  bool otherColourKept = false;
  for (const Rdata& d : f.store().Fdata) {
    EXPECT_EQ(d.Pflg, 0);
    otherColourKept = otherColourKept || (d.col == 2 && d.x1 == 5 && d.y1 == -5 && d.y2 == 15);
  }
  EXPECT_TRUE(otherColourKept);
  Undo2(*f.box);  // the rectangle and the envelope together
  EXPECT_EQ(test::ElementBytes(f.store()), before);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), after);
}

TEST(EnvelopeInRotatedBox, TestsTheWidenedAxisParallelBoxAndStopsAtOneHundredAndOne) {
  {
    // At 45 degrees a line near a corner of the bounding box but outside the turned square takes
    // part.
    SelectionFixture f;
    f.Add(SelLine(-7, 13, -5, 13));  // top-left corner of the bounding box, outside the square
    f.Ready();
    EnvelopeInRotatedBox(*f.box, 0, 0, 10, 10, 45);
    EXPECT_FALSE(f.store().FDdata.empty());  // the corner line was handed over and replaced
  }
  for (int count : {100, 101}) {
    SCOPED_TRACE(count);
    ScopedScriptedDialogs dialogs;
    SelectionFixture f;
    for (int i = 0; i < count; ++i) f.Add(SelLine(0, 0.05 + i * 0.05, 10, 0.05 + i * 0.05));
    f.Ready();
    EnvelopeInRotatedBox(*f.box, 2, 0, 8, 10, 0);
    EXPECT_EQ(dialogs->shown.size(), count == 101 ? 1u : 0u);
    EXPECT_EQ(f.store().FDdata.empty(), count == 101);
  }
}

}  // namespace
}  // namespace kelvo
