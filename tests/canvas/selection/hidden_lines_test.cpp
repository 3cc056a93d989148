// The hidden-line cut behind a placed figure and the figure-hatch placements: what is cut and how
// the pieces keep their attributes, the filters, the limits with their texts, the outline placed
// as the commit places the figure, and the undo step that the cut and the figure always form.
#include "canvas/selection/hidden_lines.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;

struct HiddenFixture : SelectionFixture {
  HiddenFixture() { box->FSenUrakesicol.set(1); }
  // The buffer holds the square (0, 0)-(10, 10) of pen colour 1, line type 1.
  void SquareFigure() {
    store().FCopydata = {SelLine(0, 0, 10, 0), SelLine(10, 0, 10, 10), SelLine(10, 10, 0, 10),
                         SelLine(0, 10, 0, 0)};
  }
  // The caller's placement of the figure after the cut: no clear of its own.
  void PlaceFigure(const CopyPlacement& p) {
    for (Rdata c : store().FCopydata) {
      p.PlaceLine(c);
      store().data_add(c);
    }
  }
  std::vector<Rdata> LinesOfColour(uint8_t col) {
    std::vector<Rdata> out;
    for (const Rdata& d : store().Fdata)
      if (d.ztyp == DrSen && d.col == col) out.push_back(d);
    return out;
  }
};

const CopyPlacement kMoveBy100 = CopyPlacement::FromParts(0, 100, 100, 0, 0, 1, 1);

TEST(HiddenLineRemoval, CutsBehindTheFigureKeepingEveryAttributeAndIsOneStepWithIt) {
  HiddenFixture f;
  f.SquareFigure();
  f.Add(SelLine(90, 105, 120, 105, 5, 1, 2, 1));  // through the placed square: two pieces
  f.Add(SelLine(102, 102, 108, 108, 6));         // wholly behind: deleted
  f.Add(SelLine(90, 150, 120, 150, 7));          // elsewhere
  f.Add(SelLine(90, 103, 120, 103, 8, 2));       // line type 2: not cut with HorakuHanDel off
  f.Ready();
  f.store().data_add(SelLine(0, 200, 10, 200, 9));  // the previous step
  const auto before = test::ElementBytes(f.store());
  HiddenLineRemoval(*f.box, kMoveBy100);
  const std::vector<Rdata> pieces = f.LinesOfColour(5);
  ASSERT_EQ(pieces.size(), 2u);
  for (const Rdata& p : pieces) {
    EXPECT_EQ(p.glp, 2);
    EXPECT_EQ(p.lay, 1);
    EXPECT_EQ(p.y1, 105);
    EXPECT_TRUE(std::max(p.x1, p.x2) <= 100 + 1e-9 || std::min(p.x1, p.x2) >= 110 - 1e-9);
  }
  EXPECT_TRUE(f.LinesOfColour(6).empty());
  EXPECT_EQ(f.LinesOfColour(7).size(), 1u);
  EXPECT_EQ(f.LinesOfColour(8).size(), 1u);
  f.PlaceFigure(kMoveBy100);
  const auto after = test::ElementBytes(f.store());
  Undo2(*f.box);  // the figure, the pieces and the cut lines together
  EXPECT_EQ(test::ElementBytes(f.store()), before);
  Undo2(*f.box);
  EXPECT_EQ(test::ElementBytes(f.store()), after);
}

TEST(HiddenLineRemoval, NothingCutOrRefusedStillStartsTheFiguresOwnStep) {
  struct Case {
    const char* name;
    int bufferSize;  // 0: the square; otherwise that many short lines
    uint8_t colourSet;
    bool message;
  };
  const Case cases[] = {
      {"colour outside the set", 0, 2, false},
      {"299 elements run", 299, 1, false},
      {"300 elements refused", 300, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedScriptedDialogs dialogs;
    HiddenFixture f;
    f.box->FSenUrakesicol.reset();
    f.box->FSenUrakesicol.set(c.colourSet);
    if (c.bufferSize == 0) {
      f.SquareFigure();
    } else {
      for (int i = 0; i < c.bufferSize; ++i) f.store().FCopydata.push_back(SelLine(i, 50, i + 0.5, 50));
    }
    f.Add(SelLine(0, 200, 10, 200, 9));
    f.Ready();
    f.store().data_add(SelLine(0, 220, 10, 220, 9));  // the previous step
    HiddenLineRemoval(*f.box, kMoveBy100);
    EXPECT_EQ(dialogs->shown.size(), c.message ? 1u : 0u);
    if (c.message) { EXPECT_EQ(dialogs->shown[0], QString::fromUtf16(kHiddenLineTooMany)); }
    const size_t withPrevious = f.store().Fdata.size();
    f.store().data_add(SelLine(100, 100, 110, 100));  // the caller's figure
    Undo2(*f.box);
    EXPECT_EQ(f.store().Fdata.size(), withPrevious);  // only the figure went
  }
}

TEST(HiddenLineRemoval, TheOutlineIsPlacedAsTheCommitPlacesTheFigure) {
  // A flat figure (0, 0)-(10, 2) turned by 90 degrees: it covers x -2..0, y 0..10 before the move.
  HiddenFixture f;
  f.store().FCopydata = {SelLine(0, 0, 10, 0), SelLine(10, 0, 10, 2), SelLine(10, 2, 0, 2), SelLine(0, 2, 0, 0)};
  const CopyPlacement turned = CopyPlacement::FromParts(90, 100, 100, 0, 0, 1, 1);
  f.Add(SelLine(97, 105, 103, 105, 5));    // across the placed figure (x 98..100 at y 105)
  f.Add(SelLine(105, 100.5, 105, 101.5, 6));  // behind where the figure would lie unturned
  f.Ready();
  HiddenLineRemoval(*f.box, turned);
  EXPECT_EQ(f.LinesOfColour(5).size(), 2u);
  ASSERT_EQ(f.LinesOfColour(6).size(), 1u);
  EXPECT_EQ(f.LinesOfColour(6)[0].y2, 101.5);
  // A mirrored quarter arc from 0 to 90 degrees gives an outline in the second quadrant.
  HiddenFixture g;
  g.store().FCopydata = {SelArc(0, 0, 10, 0, 90)};
  const std::vector<TpointDblDbl2> edges = HiddenLineOutline(*g.box, CopyPlacement::FromParts(0, 0, 0, 0, 0, -1, 1));
  ASSERT_EQ(edges.size(), 36u);
  for (const TpointDblDbl2& e : edges) {
    EXPECT_LE(e.x1, 1e-9);
    EXPECT_GE(e.y1, -1e-9);
    EXPECT_EQ(e.typ, 0);
  }
  // A zero scale places nothing and divides by nothing.
  HiddenFixture z;
  z.SquareFigure();
  z.Add(SelLine(-5, 5, 15, 5));
  z.Ready();
  HiddenLineRemoval(*z.box, CopyPlacement::FromParts(0, 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(z.store().Fdata.size(), 1u);
}

TEST(PlaceFigureHiddenLine, AddsTheFigureInsideTheRegionsAsOneStepOnTheWriteLayer) {
  HiddenFixture f;
  for (const Rdata& l : {SelLine(100, 100, 110, 100), SelLine(110, 100, 110, 110), SelLine(110, 110, 100, 110),
                         SelLine(100, 110, 100, 100)})
    f.Add(l);
  Rdata selected = SelLine(0, 0, 500, 0);
  f.Add(selected);
  f.Ready();
  f.store().Fdata.back().flg = 1;  // a selected line is no boundary
  f.store().FCopydata = {SelLine(-10, 5, 20, 5)};
  f.box->FPencol = 4, f.box->FPentyp = 1;
  f.box->FWriteReiya_No() = 3;
  const size_t before = f.store().Fdata.size();
  PlaceFigureHiddenLine(*f.box, kMoveBy100);
  ASSERT_EQ(f.store().Fdata.size(), before + 1);
  const Rdata& added = f.store().Fdata.back();
  EXPECT_NEAR(std::min(added.x1, added.x2), 100, 1e-9);
  EXPECT_NEAR(std::max(added.x1, added.x2), 110, 1e-9);
  EXPECT_EQ(added.col, 4);
  EXPECT_EQ(added.lay, 3);
  Undo2(*f.box);
  EXPECT_EQ(f.store().Fdata.size(), before);
  // No placement yet: nothing happens.
  PlaceFigureHiddenLine(*f.box, std::nullopt);
  EXPECT_EQ(f.store().Fdata.size(), before);
}

TEST(PlaceFigureHiddenLine, LimitsAndTheHeldBoundary) {
  struct Case {
    bool hatch;
    int size;
    bool refused;
    const char16_t* message;
  };
  const Case cases[] = {{false, 20000, true, kFigureHatchTooMany},
                        {false, 19999, false, nullptr},
                        {true, 8000, true, kBoundaryHatchTooMany},
                        {true, 7999, false, nullptr}};
  // The held boundary: the square (100, 100)-(110, 110); its last vertex is not joined on.
  const std::vector<RHachiData> boundary = {{100, 100, true}, {110, 100, true}, {110, 110, true},
                                            {100, 110, true}, {100, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ScopedScriptedDialogs dialogs;
    HiddenFixture f;
    f.store().FCopydata.assign(static_cast<size_t>(c.size), SelLine(-1, 5, -0.5, 5));
    f.store().FCopydata.back() = SelLine(-10, 5, 20, 5);
    if (c.hatch) {
      PlaceFigureHiddenLineHatch(*f.box, kMoveBy100, boundary);  // an empty drawing runs too
    } else {
      for (const Rdata& l : {SelLine(100, 100, 110, 100), SelLine(110, 100, 110, 110),
                             SelLine(110, 110, 100, 110), SelLine(100, 110, 100, 100)})
        f.Add(l);
      f.Ready();
      PlaceFigureHiddenLine(*f.box, kMoveBy100);
    }
    if (c.refused) {
      ASSERT_EQ(dialogs->shown.size(), 1u);
      EXPECT_EQ(dialogs->shown[0], QString::fromUtf16(c.message));
    } else {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      EXPECT_EQ(f.store().FDdata.size(), 1u);  // the one piece inside the square
    }
  }
}

}  // namespace
}  // namespace kelvo
namespace kelvo {
namespace {

// On the screen the cut lines leave at once: the area they covered is drawn again from the
// drawing and shows what a whole redraw shows (the status message in the corner aside).
TEST(HiddenLineRemoval, TheScreenShowsTheCutAsAWholeRedrawDoes) {
  HiddenFixture f;
  f.box->ZoomToBox(0, 250, 250, 0);
  f.SquareFigure();
  f.Add(SelLine(90, 105, 120, 105));
  f.Add(SelLine(102, 102, 108, 108));
  f.Ready();
  f.box->Drawit(false, false);
  const QRect cut(f.box->WorldToPixelX(85), f.box->WorldToPixelY(125), f.box->WorldToPixelX(125) -
                  f.box->WorldToPixelX(85), f.box->WorldToPixelY(95) - f.box->WorldToPixelY(125));
  const QImage before = ShownImage(*f.box).copy(cut);
  HiddenLineRemoval(*f.box, kMoveBy100);
  const QImage shown = ShownImage(*f.box).copy(cut);
  f.box->Drawit(false, false);
  const QImage whole = ShownImage(*f.box).copy(cut);
  ASSERT_NE(before, whole);  // the cut changed what this area shows
  EXPECT_EQ(shown, whole);
}

}  // namespace
}  // namespace kelvo
