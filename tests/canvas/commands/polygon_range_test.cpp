// The polygon range: the inside test of a segment against the clicked polygon and its bounds on
// plain records, the test segments of each kind, and the three states driven by world clicks.
#include "canvas/commands/polygon_range.h"
#include "canvas/preview_layer.h"
#include "range_board.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace kelvo {
namespace {

using namespace panel_note;

using test::RangeBoard;
using test::SelArc;
using test::SelLine;
using test::SelPoint;

// The polygon has gone from the screen: nothing was painted over in the background colour, and
// the last repaint covers both ends of every side and rubber line still drawn in XOR.
void ExpectRubberBandRepainted(RangeBoard& b) {
  EXPECT_TRUE(b.paintedOver.empty());
  // The world coordinates of the lines still left in XOR; when there are none, no repaint is
  // required.
  const std::set<RangeBoard::Key> left = b.XorLeft();
  if (left.empty()) return;
  // Guards the back() below. A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_FALSE(b.ports.invalidated.empty());
  // Only the last repaint is considered, so an earlier, larger one cannot hide that the final area
  // is too small.
  const QRect area = b.ports.invalidated.back();
  for (const auto& [x1, y1, x2, y2] : left) {
    EXPECT_TRUE(area.contains(b.box->WorldToPixelX(x1), b.box->WorldToPixelY(y1)));
    EXPECT_TRUE(area.contains(b.box->WorldToPixelX(x2), b.box->WorldToPixelY(y2)));
  }
}

// Builds the sides with the program's own spline object, so the tests see its real layout: n
// vertices give n + 1 entries, with the sides in 1 to n. The result is a copy and outlives the
// local object.
TRRdata Polygon(std::initializer_list<std::pair<double, double>> pts) {
  TSupuLineobj p;
  for (auto [x, y] : pts) p.Add(x, y);
  p.TakakuKeisan();
  return p.SenHozonData;
}

TEST(SegmentInPolygon, CountsRayCrossingsFromSideOne) {
  const TRRdata square = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  const TRRdata triangle = Polygon({{0, 0}, {100, 50}, {0, 100}});
  // Entry 0 runs from (0, 0) to (10, 10) and passes through (5, 5): it is no side.
  const TRRdata offset = Polygon({{10, 10}, {110, 10}, {110, 110}, {10, 110}});
  // In the last case, counting entry 0 would give the ray from (5, 5) one crossing and put the
  // point inside; sides 1 to 4 start at y = 10 and give none.
  const struct {
    const char* name;
    // A reference to one of the polygons above, which must therefore stay alive as long as the
    // table.
    const TRRdata& poly;
    double x1, y1, x2, y2;
    bool whole, partial;
  } cases[] = {
      {"inside", square, 10, 10, 90, 90, true, true},
      {"one end outside", square, 10, 10, 150, 10, false, true},
      {"both ends outside, crossing", square, -10, 50, 150, 50, false, true},
      {"far outside", square, 150, 150, 160, 160, false, false},
      {"a point inside", square, 50, 50, 50, 50, true, true},
      {"ray through a vertex meets both sides", triangle, 50, 50, 50, 50, false, false},
      {"ray missing the vertices", triangle, 20, 40, 20, 40, true, true},
      {"entry 0 is no side", offset, 5, 5, 5, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The number of the last side, one less than the size because of entry 0.
    const int32_t n = static_cast<int32_t>(c.poly.size()) - 1;
    EXPECT_EQ(SegmentInPolygon(c.poly, n, false, c.x1, c.y1, c.x2, c.y2), c.whole);
    EXPECT_EQ(SegmentInPolygon(c.poly, n, true, c.x1, c.y1, c.x2, c.y2), c.partial);
  }
  // Only sides 1..last count: here the closing side is the one the ray from the middle meets.
  const TRRdata turned = Polygon({{100, 100}, {0, 100}, {0, 0}, {100, 0}});
  EXPECT_TRUE(SegmentInPolygon(turned, 4, false, 50, 50, 50, 50));
  EXPECT_FALSE(SegmentInPolygon(turned, 3, false, 50, 50, 50, 50));
  // With a count of 0 there is no side to look at, so even partial mode finds nothing in an empty
  // list.
  EXPECT_FALSE(SegmentInPolygon({}, 0, true, 50, 50, 50, 50));
}

TEST(SegmentInPolygon, BoundsCoverSidesOneToLastOnly) {
  const TRRdata p = Polygon({{10, 20}, {50, 25}, {40, 60}});
  const PolygonBounds b = PolygonRangeBounds(p, 3);
  EXPECT_EQ(b.minx, 10);
  EXPECT_EQ(b.miny, 20);
  EXPECT_EQ(b.maxx, 50);
  EXPECT_EQ(b.maxy, 60);
  // Side 1 runs from (10, 20) to (50, 25). Including entry 0, which starts at the origin, would
  // pull minx down to 0, and including side 2 would raise maxy to 60.
  const PolygonBounds first = PolygonRangeBounds(p, 1);  // side 1 alone
  EXPECT_EQ(first.maxy, 25);
  EXPECT_EQ(first.minx, 10);
}

TEST(PolygonTestSegments, SelectAndDeselectBuildTheirOwn) {
  using S = TpointDblDbl;
  const S far{-10000, -10000, -10000, -10000};
  const S diag{40, 40, 60, 60};  // centre (50, 50), radius 10
  // Four expected segments per arc: two for selecting, then two for deselecting. The flattened box
  // appears only in the selecting pair, while deselecting keeps the plain diagonal for the same
  // ellipse.
  const struct {
    const char* name;
    Rdata arc;
    bool partial;
    S selFirst, selSecond, deFirst, deSecond;
  } cases[] = {
      {"circle", SelArc(50, 50, 10), false, diag, diag, diag, diag},
      {"circle, partial", SelArc(50, 50, 10), true, diag, diag, diag, diag},
      {"arc", SelArc(50, 50, 10, 0, 90), false, diag, {60, 50, 50, 60}, diag, {60, 50, 50, 60}},
      {"arc, partial", SelArc(50, 50, 10, 0, 90), true, far, {60, 50, 50, 60}, diag, {60, 50, 50, 60}},
      {"tilted arc, chord on the circle", SelArc(50, 50, 10, 0, 90, 0.5, 90), false, diag, {50, 60, 40, 50}, diag,
       {50, 60, 40, 50}},
      {"ellipse, tilt 80 (bound included)", SelArc(50, 50, 10, 0, 0, 0.5, 80), false, diag, {45, 40, 55, 60}, diag,
       diag},
      {"ellipse, tilt 280 (bound included)", SelArc(50, 50, 10, 0, 0, 0.5, 280), false, diag, {45, 40, 55, 60}, diag,
       diag},
      {"ellipse, tilt 45", SelArc(50, 50, 10, 0, 0, 0.5, 45), false, diag, {40, 45, 60, 55}, diag, diag},
      // Start and end 0.0005 apart: whole for the second segment, not for the first.
      {"nearly whole, partial", SelArc(50, 50, 10, 0, 0.0005, 1), true, far, diag, diag, diag},
  };
  const auto near = [](const S& a, const S& b) {
    return std::abs(a.x1 - b.x1) < 1e-9 && std::abs(a.y1 - b.y1) < 1e-9 && std::abs(a.x2 - b.x2) < 1e-9 &&
           std::abs(a.y2 - b.y2) < 1e-9;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PolygonTestSegments sel = PolygonSelectSegments(c.arc, c.partial);
    const PolygonTestSegments de = PolygonDeselectSegments(c.arc);
    EXPECT_TRUE(near(sel.first, c.selFirst));
    EXPECT_TRUE(near(sel.second, c.selSecond));
    EXPECT_TRUE(near(de.first, c.deFirst));
    EXPECT_TRUE(near(de.second, c.deSecond));
  }
  Rdata tri;
  tri.ztyp = Drsankaku;
  // An unsupported kind is marked by any alone; its segments are not looked at.
  EXPECT_FALSE(PolygonSelectSegments(tri, false).any);
}

// The square (0, 0), (100, 0), (100, 100) clicked with `first` and `second`, then (100, 100)
// left, closed with a right click at (0, 100).
void Square(RangeBoard& b, TShiftState first = 8, TShiftState second = 8) {
  // The modifiers of the first click choose whole or partial mode, and the button of the second
  // chooses between selecting and deselecting.
  b.Click(0, 0, first);
  b.Click(100, 0, second);
  b.Click(100, 100);
  // Two moves make the rubber lines be drawn and then carried on to the closing point before the
  // right click.
  b.Move(30, 120);
  b.Move(0, 100);
  b.Click(0, 100, 16);
}

TEST(PolygonRange, SelectsWhatLiesInsideInEveryStateAndMode) {
  const struct {
    const char* name;
    TShiftState first;
    bool bubun;
    bool crossingTaken;
  } cases[] = {
      {"plain", 8, false, false},
      {"partial option", 8, true, true},
      {"shift at the first point", 9, false, true},
      {"ctrl at the first point", 12, false, false},
  };
  // Three states, two drawing modes and four ways to start give 24 runs, each on a board of its
  // own so that no selection carries over.
  for (Sbuttontype state : {dtHanipg, dtHanipgc, dthanipgm}) {
    for (bool smooth : {false, true}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " state " << state << " smooth " << smooth);
        RangeBoard b;
        const int32_t inside = b.Add(SelLine(10, 10, 90, 90));
        const int32_t crossing = b.Add(SelLine(10, 10, 150, 10));
        const int32_t outside = b.Add(SelLine(150, 150, 200, 150));
        const int32_t point = b.Add(SelPoint(50, 20));
        const int32_t text = b.AddText(QStringLiteral("t"), 20, 60, 20);
        // Preset to nonzero values, so that the zeros expected below can only come from the
        // selecting pass.
        b.At(inside).sflg10 = 7;
        b.At(inside).sflg11 = 3;
        b.Ready(smooth);
        b.Start(state);
        // Set after Start, so that nothing done on entering the state can change the case.
        b.box->Fbubunhan = c.bubun;
        b.Record();
        Square(b, c.first);
        EXPECT_EQ(b.Flg(inside), 1);
        EXPECT_EQ(b.Flg(point), 1);
        EXPECT_EQ(b.Flg(text), 1);
        // This line starts inside at (10, 10) and leaves through the right side at (100, 10), so
        // whole mode refuses it and partial mode takes it.
        EXPECT_EQ(b.Flg(crossing), c.crossingTaken ? 1 : 0);
        EXPECT_EQ(b.Flg(outside), 0);
        EXPECT_EQ(b.At(inside).sflg10, 0);
        EXPECT_EQ(b.At(inside).sflg11, 0);
        EXPECT_TRUE(b.box->FHaniAka_Cyu);
        EXPECT_TRUE(b.DrewWith(0x0000FF));  // the selection colour
        // The order counts: the undo step is announced before the change of the range.
        EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kRangeChanged}));
        EXPECT_EQ(b.box->FB_Switch, _off);
        // No vertex may remain, or the next polygon would start with old corners.
        EXPECT_EQ(b.box->MySpline.kazu, 0);
        ExpectRubberBandRepainted(b);
        // A pen left in XOR mode would invert whatever is drawn next.
        EXPECT_EQ(b.box->pen.mode, PenMode::Copy);
      }
    }
  }
}

// Lines crossing the polygon's sides, not selected, keep every pixel: the screen after the close
// is what a full redraw shows.
TEST(PolygonRange, ClosingLeavesTheLinesItsSidesCrossWhole) {
  RangeBoard b;
  b.Add(SelLine(-50, 50, 150, 50));
  b.Add(SelLine(50, -50, 50, 150));
  b.Add(SelLine(-40, -30, 140, 130));
  b.Ready(false);
  b.Start(dtHanipg);
  Square(b);
  // The three lines cross the square with both ends outside, so whole mode must leave them
  // unselected and unchanged.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(b.Flg(i), 0);
  // The deep copy keeps the pixels as they are now; the redraw below must not reach the saved
  // image.
  const QImage shown = ShownImage(*b.box).copy();
  b.box->Drawit(false, false);
  EXPECT_TRUE(shown == ShownImage(*b.box));
}

TEST(PolygonRange, ASecondRightClickMakesADeselectingPolygon) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    RangeBoard b;
    const int32_t inside = b.Add(SelLine(10, 10, 90, 90));
    const int32_t outside = b.Add(SelLine(150, 150, 200, 150));
    const int32_t circle = b.Add(SelArc(50, 50, 20));
    const int32_t arc = b.Add(SelArc(50, 50, 30, 10, 80));
    b.Ready(smooth);
    // Everything starts out selected, so a cleared flag shows what the deselecting polygon
    // reached.
    for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1, d.Pflg = 3;
    b.At(inside).sflg10 = 7;
    b.box->FHaniAka_Cyu = true;
    b.Start(dtHanipg);
    b.Record();
    // The right button at the second point turns the polygon into a deselecting one; the closing
    // click is the same as for selecting.
    Square(b, 8, 16);
    EXPECT_TRUE(b.box->FpgHani_Han);
    EXPECT_EQ(b.Flg(inside), 0);
    EXPECT_EQ(b.At(inside).Pflg, 0);
    EXPECT_EQ(b.At(inside).sflg10, 7);  // only the select pass clears it
    EXPECT_EQ(b.Flg(circle), 0);
    EXPECT_EQ(b.Flg(arc), 0);
    EXPECT_EQ(b.Flg(outside), 1);
    EXPECT_TRUE(b.DrewWith(0x00FF00));  // their own pen colour
    EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kRangeChanged}));
    ExpectRubberBandRepainted(b);
  }
}

TEST(PolygonRange, ObliqueOnlyFilterSelectsButDoesNotBindDeselection) {
  RangeBoard b;
  const int32_t steep = b.Add(SelLine(20, 20, 60, 60));  // 45 degrees
  const int32_t flat = b.Add(SelLine(20, 50, 60, 53.5));  // about 5 degrees
  b.Ready(false);
  b.box->SunPo.SyoukyoTyp.set(SakNanameSen);
  b.Start(dtHanipg);
  Square(b);
  EXPECT_EQ(b.Flg(steep), 1);
  EXPECT_EQ(b.Flg(flat), 0);
  // Selected by hand, since the filter refused it. The second polygon clears it all the same,
  // which shows that deselection does not ask the filter.
  b.At(flat).flg = 1;
  Square(b, 8, 16);
  EXPECT_EQ(b.Flg(steep), 0);
  EXPECT_EQ(b.Flg(flat), 0);
}

TEST(PolygonRange, AWholeCircleIsTestedByItsSquare) {
  RangeBoard b;
  // The diamond holds points with |x - 50| + |y - 50| up to 50. The diagonal's end (20, 20) gives
  // 60 and is outside, so whole mode refuses the circle; partial mode takes it because the
  // diagonal crosses a side at (25, 25).
  const int32_t circle = b.Add(SelArc(50, 50, 30));  // inside the diamond, its square is not
  b.Ready(false);
  // Whole mode runs first, while the circle is still unselected; the partial run leaves it
  // selected.
  for (bool partial : {false, true}) {
    b.Start(dtHanipg);
    b.box->Fbubunhan = partial;
    b.Click(50, 0);
    b.Click(100, 50);
    b.Click(50, 100);
    b.Click(0, 50, 16);
    EXPECT_EQ(b.Flg(circle), partial ? 1 : 0);
  }
}

TEST(PolygonRange, RightClickAtTheFirstPointTogglesOneElement) {
  RangeBoard b;
  const int32_t line = b.Add(SelLine(10, 10, 90, 10));
  const int32_t text = b.AddPickableText(20, 200);
  b.Ready(false);
  b.Start(dthanipgm);
  b.Click(50, 10, 16);
  EXPECT_EQ(b.Flg(line), 1);
  EXPECT_EQ(b.box->FB_Switch, _off);
  // Toggling one element announces the undo step but no change of range, unlike closing a polygon.
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack}));
  b.Click(30, 202, 17);  // Shift+right leaves texts out
  EXPECT_EQ(b.Flg(text), 0);
  b.Click(30, 202, 16);
  EXPECT_EQ(b.Flg(text), 1);
  b.Click(250, 250, 16);  // nothing there: no message, no polygon
  EXPECT_EQ(b.box->FB_Switch, _off);
  // One step each for the line and the text; the click with Shift and the one on empty ground add
  // none.
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kStepToTakeBack}));
}

TEST(PolygonRange, AFilteredOutPolygonKeepsEarlierSelectionsHighlighted) {
  RangeBoard b;
  const int32_t earlier = b.Add(SelLine(150, 150, 200, 150));
  b.Add(SelPoint(50, 50));
  b.Ready(false);
  b.At(earlier).flg = 1;
  b.box->FHaniAka_Cyu = true;
  // With points filtered out, the point at (50, 50) is refused and the polygon selects nothing.
  b.box->SunPo.SyoukyoTyp.reset(SakTen);
  b.Start(dtHanipg);
  // Set again after Start, so the final check does not depend on what entering the state does to
  // the flag.
  b.box->FHaniAka_Cyu = true;
  Square(b);
  EXPECT_TRUE(b.box->FHaniAka_Cyu);  // the earlier selection is still shown
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kRangeChanged}));
}

TEST(PolygonRange, AGestureTakesBothRubberLinesAway) {
  RangeBoard b;
  b.Ready(false);
  b.Start(dtHanipg);
  bool gesture = false;
  // Stands in for the gesture recogniser. The lambda holds a reference to the local flag, so the
  // test can switch the gesture on and off between moves.
  b.box->aids.DragGestureTrack = [&gesture](TcadBox&, TShiftState, double, double, Sbuttontype) { return gesture; };
  b.Click(0, 0);
  b.Click(100, 0);
  b.Move(100, 100);
  b.Click(100, 100);
  // Puts both rubber lines on the screen, so the next move has something to take away.
  b.Move(40, 120);
  gesture = true;
  b.Move(60, 140, 8);
  gesture = false;
  // Only the fixed sides are on the screen while the gesture is shown.
  EXPECT_EQ(b.XorLeft(), (std::set<RangeBoard::Key>{{0, 0, 100, 0}, {100, 0, 100, 100}}));
  b.Move(0, 100);
  b.Click(0, 100, 16);
  // The four sides of the closed square. A rubber line left over from before the gesture would add
  // a fifth entry.
  EXPECT_EQ(b.XorLeft().size(), 4u);
  ExpectRubberBandRepainted(b);
}

TEST(PolygonRange, CancellingAHalfDrawnPolygonRepaintsItsArea) {
  for (int vertices : {1, 2, 3}) {
    SCOPED_TRACE(vertices);
    RangeBoard b;
    b.Ready(false);
    b.Start(dtHanipg);
    const double pts[][2] = {{0, 0}, {100, 0}, {100, 100}};
    for (int i = 0; i < vertices; ++i) b.Click(pts[i][0], pts[i][1]);
    // Draws the rubber lines first, so that there is something to repaint even after a single
    // vertex.
    b.Move(30, 120);
    b.box->All_Esc(true);
    ExpectRubberBandRepainted(b);
    EXPECT_EQ(b.box->MySpline.kazu, 0);
    EXPECT_EQ(b.box->FB_Switch, _off);
    // Compares the number of repaints, so a second cancel that repaints the same area again would
    // still be noticed.
    const size_t repaints = b.ports.invalidated.size();
    b.box->All_Esc(true);  // nothing left to repaint
    EXPECT_EQ(b.ports.invalidated.size(), repaints);
  }
}

TEST(PolygonRange, AnEmptyDrawingStillClosesAndNotifies) {
  RangeBoard b;
  b.Ready(true);
  b.Start(dtHanipgc);
  Square(b);
  // Both messages are sent although nothing could be selected, so a listener may not take them as
  // proof of a changed selection.
  EXPECT_EQ(b.Posted(), (std::vector<int>{kStepToTakeBack, kRangeChanged}));
  ExpectRubberBandRepainted(b);
}

}  // namespace
}  // namespace kelvo
