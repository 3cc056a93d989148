// Command drag gestures and the point readers they start, driven through the mouse dispatch of a
// canvas with a small two-point line command: offers by distance and direction, requests on
// release, pans, the line midpoint, the two-point and point-on-line sub-modes, and XOR balance.
#include "aids_fixture.h"
#include "canvas/preview_layer.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace kelvo {
namespace {

using test::AidLine;
using test::AidsFixture;
using test::GestureFixture;

TEST(DragGestures, SectorsOfEightDirections) {
  struct Case {
    double angle;
    int sector;
  };
  for (Case c : {Case{0, 0}, {22.4, 0}, {22.5, 1}, {90, 2}, {135, 3}, {180, 4}, {225, 5}, {270, 6}, {300, 7},
                 {337.5, 0}})
    EXPECT_EQ(GestureSector(c.angle), c.sector) << c.angle;
}

TEST(DragGestures, LeftDragUpRightOffersLineThenRectangleByDistance) {
  struct Case {
    int distance;  // pixels along the diagonal's x and y each
    Sbuttontype offer;
    int request;
  };
  // Diagonal moves of n pixels in x and y are n × 1.414 pixels long.
  for (Case c : {Case{40, dtNo, 0}, Case{43, dtDraf, 14}, Case{84, dtDraf, 14}, Case{86, dtBoxSen, 19}}) {
    GestureFixture f;
    TcadBox& b = *f.box;
    b.MouseDown(mbLeft, ssLeft, 200, 300);
    b.MouseMove(ssLeft, 200 + c.distance, 300 - c.distance);
    EXPECT_EQ(b.Hit_Hantei, c.offer != dtNo) << c.distance;
    if (c.offer != dtNo) {
      EXPECT_EQ(b.HitButonType, c.offer) << c.distance;
      EXPECT_EQ(b.FlgButonType, dtSen);
    }
    b.MouseUp(mbLeft, 0, 200 + c.distance, 300 - c.distance);
    EXPECT_EQ(f.request, c.request) << c.distance;
    EXPECT_FALSE(b.Hit_Hantei);
  }
}

TEST(DragGestures, AStatesOwnOfferAndExecuteRowsComeBeforeTheCanvasOnes) {
  GestureFixture f;
  TcadBox& b = *f.box;
  std::vector<int> sectors;
  b.handlers().RegisterGestureOffer("dtSen", [&](TcadBox& c, const GestureDrag& d) -> std::optional<bool> {
    sectors.push_back(d.sector);
    if (d.sector != 1 || !d.left) return std::nullopt;
    return c.OfferGesture(d.state, dtMentori, QString(), 0);
  });
  int executed = 0;
  b.handlers().RegisterGestureExecute("dtMentori", [&](TcadBox&, TShiftState) { ++executed; });
  // Up and to the right: the canvas would offer the line (request 14); the state's row offers its own.
  b.MouseDown(mbLeft, ssLeft, 200, 300);
  b.MouseMove(ssLeft, 243, 257);
  EXPECT_EQ(b.HitButonType, dtMentori);
  EXPECT_EQ(b.FlgButonType, dtSen);
  b.MouseUp(mbLeft, 0, 243, 257);
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(f.request, 0);
  EXPECT_EQ(sectors, std::vector<int>{1});
  // A sector the row leaves alone gets the canvas's offer.
  b.MouseDown(mbLeft, ssLeft, 200, 300);
  b.MouseMove(ssLeft, 139, 300);
  EXPECT_EQ(b.HitButonType, dtSenSinsyuku);
}

TEST(DragGestures, DownRightNeedsOneAndAHalfTimesTheFirstDistance) {
  GestureFixture f;
  TcadBox& b = *f.box;
  b.SwitchCommand(dtNo, Keep::Everything);
  b.MouseDown(mbLeft, ssLeft, 200, 200);
  Tpointdbl p;
  b.PixelToWorld(200 + 63, 200 + 63, p);  // 89 pixels down and right
  EXPECT_FALSE(b.DragGestureTrack(ssLeft, dtNo, p.x, p.y));
  EXPECT_FALSE(b.Hit_Hantei);
  b.PixelToWorld(200 + 64, 200 + 64, p);  // 90.5 pixels
  EXPECT_TRUE(b.DragGestureTrack(ssLeft, dtNo, p.x, p.y));
  EXPECT_EQ(b.HitButonType, dtZokuseiHen);
  b.PixelToWorld(200 + 107, 200 + 107, p);  // 151 pixels: second stage
  b.DragGestureTrack(ssLeft, dtNo, p.x, p.y);
  EXPECT_EQ(b.HitButonType, dtFukusen);
  // Exactly the first distance straight right counts as the first stage.
  b.PixelToWorld(260, 200, p);
  b.DragGestureTrack(ssLeft, dtNo, p.x, p.y);
  EXPECT_EQ(b.Fcoman_kirikae, 0);
}

TEST(DragGestures, ComingBackVoidsTheOfferAndKeysOrBothButtonsNeverOffer) {
  GestureFixture f;
  TcadBox& b = *f.box;
  b.MouseDown(mbLeft, ssLeft, 200, 300);
  b.MouseMove(ssLeft, 270, 230);
  ASSERT_TRUE(b.Hit_Hantei);
  b.MouseMove(ssLeft, 230, 270);  // back within t1
  EXPECT_FALSE(b.Hit_Hantei);
  b.SwitchCommand(dtDraf, Keep::Everything);
  Tpointdbl near;
  b.PixelToWorld(210, 290, near);  // within t1 / 3: the state comes back from the caller
  EXPECT_FALSE(b.DragGestureTrack(ssLeft, dtSen, near.x, near.y));
  EXPECT_EQ(b.FButonType, dtSen);
  b.MouseUp(mbLeft, 0, 210, 290);
  EXPECT_EQ(f.request, 0);
  for (TShiftState held : {TShiftState(ssCtrl), TShiftState(ssShift)}) {
    Tpointdbl p;
    b.PixelToWorld(400, 100, p);
    EXPECT_FALSE(b.DragGestureTrack(held, dtSen, p.x, p.y));
    EXPECT_FALSE(b.Hit_Hantei);
  }
}

TEST(DragGestures, MiddleDragPansEveryThirdMoveAndLeavesTheWheelZooming) {
  GestureFixture f;
  TcadBox& b = *f.box;
  b.handlers().RegisterMove("dtSen_MouseMove", [](TcadBox& c, TShiftState s, double x, double y) {
    c.DragGestureTrack(s, dtSen, x, y);
  });
  const double left = b.left_x;
  b.MouseDown(mbMiddle, ssMiddle, 300, 300);
  b.MouseMove(ssMiddle, 300, 220);  // beyond t1: pan stage, first counted move
  b.MouseMove(ssMiddle, 300, 215);
  EXPECT_EQ(b.left_x, left);
  b.MouseMove(ssMiddle, 380, 210);  // third: the press point comes back under the pointer
  EXPECT_NE(b.left_x, left);
  EXPECT_TRUE(b.ALT_han);
  b.MouseUp(mbMiddle, 0, 380, 210);
  EXPECT_EQ(b.Wheel_UD_LR, 0);
}

// A held middle button stops a drawing pass (so that a drag's next pan comes at once): on a
// drawing too large for one pass the drag's last picture is cut short, and the release draws it
// whole. A drawing small enough for its passes to end is not drawn again.
TEST(DragGestures, APanDragsPictureCutShortByTheHeldButtonIsDrawnWholeOnRelease) {
  for (const int lines : {20000, 40}) {
    GestureFixture f;
    TcadBox& b = *f.box;
    b.handlers().RegisterMove("dtSen_MouseMove", [](TcadBox& c, TShiftState s, double x, double y) {
      c.DragGestureTrack(s, dtSen, x, y);
    });
    for (int i = 0; i < lines; ++i) {
      const double x = (i * 37) % 330 - 80, y = (i * 53) % 250 - 60;  // around the view and its pans
      b.MyDraw1().Fdata.push_back(AidLine(x, y, x + 2, y + 1, 1, 1));
    }
    b.Paint_original(false);
    f.ports.buttons = ssMiddle;
    b.MouseDown(mbMiddle, ssMiddle, 300, 300);
    // Two pans, each on the third move beyond the first distance.
    for (const QPoint at : {QPoint(300, 220), QPoint(300, 215), QPoint(380, 210), QPoint(380, 130), QPoint(380, 125),
                            QPoint(460, 120)})
      b.MouseMove(ssMiddle, at.x(), at.y());
    const QImage held = ShownImage(b).copy();
    f.ports.buttons = 0;
    const int repaints = f.ports.repaints;
    b.MouseUp(mbMiddle, 0, 460, 120);
    const bool redrawn = f.ports.repaints != repaints;
    const QImage released = ShownImage(b).copy();
    b.Paint_original(false);  // the same view drawn whole
    EXPECT_EQ(f.Changed(released), 0) << lines;
    const bool cut = f.Changed(held) > 0;
    EXPECT_EQ(cut, lines > 1000) << lines;
    EXPECT_EQ(redrawn, cut) << lines;
  }
}

TEST(DragGestures, CtrlRightDragOverALineHandsItsMidpointToTheLineCommand) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(50, 100, 150, 140);
  // The line command has its first point; the gesture reads its second.
  b.Dstart = {20, 30};
  b.Dold = b.Dstart;
  b.S_Switch = true;
  b.P_Switch = true;
  b.FRing_han = 2;
  b.drawSettings.FRingcol = 0x808080;
  const QImage before = ShownImage(b).copy();
  f.Drag(mbRight, ssRight | ssCtrl, f.X(100), f.Y(120), 120, 0, ssCtrl);
  EXPECT_EQ(b.FButonType, dtSen);
  ASSERT_EQ(f.line.committed.size(), 1u);
  EXPECT_NEAR(f.line.committed[0].second.x, 100, 1e-9);
  EXPECT_NEAR(f.line.committed[0].second.y, 120, 1e-9);
  EXPECT_EQ(f.line.committed[0].first, (Tpointdbl{20, 30}));
  // Nothing of the rubber band or the guide is left once the guide is off and the mark erased.
  b.MarkHitPoint(0, 100, 120);
  b.CMMouseLeave();
  const QImage shown = ShownImage(b);
  int changed = 0;
  for (int y = 40; y < 480; ++y)
    for (int x = 0; x < 640; ++x) changed += shown.pixel(x, y) != before.pixel(x, y);
  EXPECT_EQ(changed, 0);
}

TEST(DragGestures, RightDragFromAPointStartsTheTwoPointMidpointRead) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(50, 100, 150, 100);
  // Right drag to the right starting on the line's end: the two-point sub-mode.
  f.Drag(mbRight, ssRight, f.X(50), f.Y(100), 100, 0, 0);
  ASSERT_EQ(b.FButonType, dthitsuru);
  EXPECT_EQ(b.FlgButonType, dtSen);
  EXPECT_EQ(b.Dstart, (Tpointdbl{50, 100}));
  // A left click reads and marks but hands nothing back to a line waiting for its first point.
  b.MouseDown(mbLeft, ssLeft, f.X(150), f.Y(100));
  b.MouseUp(mbLeft, 0, f.X(150), f.Y(100));
  EXPECT_EQ(b.FButonType, dthitsuru);
  EXPECT_TRUE(b.Hit_Switch);
  // The next right click hands back the same point without reading again (on empty paper).
  b.MouseDown(mbRight, ssRight, 300, 50);
  b.MouseUp(mbRight, 0, 300, 50);
  EXPECT_EQ(b.FButonType, dtSen);
  EXPECT_EQ(b.Dstart, (Tpointdbl{100, 100}));
  EXPECT_TRUE(b.S_Switch);  // the line's own release took the first point
  EXPECT_FALSE(b.Hit_Switch);
}

TEST(DragGestures, RightDragLeftCarriesTheNextPointOntoThePickedLine) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(80, 20, 80, 180);  // vertical
  f.Drag(mbRight, ssRight, f.X(80), f.Y(60), -100, 0, 0);
  ASSERT_EQ(b.FButonType, dtSenzyouten2);
  EXPECT_EQ(b.DelsenNo, 0);
  // A left click where no second line lies: the foot of the perpendicular, exactly on the line.
  b.MouseDown(mbLeft, ssLeft, f.X(123.4), f.Y(77.7));
  b.MouseUp(mbLeft, 0, f.X(123.4), f.Y(77.7));
  EXPECT_EQ(b.FButonType, dtSen);
  EXPECT_EQ(b.Dstart.x, 80);
  Tpointdbl p;
  b.PixelToWorld(f.X(123.4), f.Y(77.7), p);
  EXPECT_NEAR(b.Dstart.y, p.y, 1e-9);
}

TEST(DragGestures, PointOnLineLeftClickOnASecondLineTakesTheCrossing) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(80, 20, 80, 180);
  f.AddLine(20, 40, 200, 130);  // crosses the first at (80, 70)
  f.Drag(mbRight, ssRight, f.X(80), f.Y(160), -100, 0, 0);
  ASSERT_EQ(b.FButonType, dtSenzyouten2);
  ASSERT_EQ(b.DelsenNo, 0);
  b.MouseDown(mbLeft, ssLeft, f.X(140), f.Y(100));
  b.MouseUp(mbLeft, 0, f.X(140), f.Y(100));
  EXPECT_EQ(b.FButonType, dtSen);
  EXPECT_NEAR(b.Dstart.x, 80, 1e-9);
  EXPECT_NEAR(b.Dstart.y, 70, 1e-9);
}

TEST(DragGestures, AnInterruptedStateWithoutARowGetsNoPoint) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(50, 100, 150, 100);
  b.SwitchCommand(dthitsuru, Keep::Everything);
  b.FlgButonType = dtSenDel;
  b.MouseDown(mbRight, ssRight, f.X(150), f.Y(100));
  b.MouseUp(mbRight, 0, f.X(150), f.Y(100));
  EXPECT_EQ(b.FButonType, dtSenDel);
  EXPECT_FALSE(b.Hit_Switch);
}

TEST(HandBack, TheInterruptedStatesRowRegisteredByItsCommandTakesThePoint) {
  for (const bool takes : {true, false}) {
    SCOPED_TRACE(takes);
    GestureFixture f;
    TcadBox& b = *f.box;
    f.AddLine(50, 100, 150, 100);
    HandBack seen;
    b.handlers().RegisterHandBack("dtSenDel", [&](TcadBox& c, Sbuttontype s, HandBack& h) {
      EXPECT_EQ(s, dtSenDel);
      seen = h;
      if (takes) h.Put(c.Dstart);
      return takes;
    });
    b.SwitchCommand(dthitsuru, Keep::Everything);
    b.FlgButonType = dtSenDel;
    b.Dstart = {50, 100};
    b.MouseDown(mbRight, ssRight, f.X(150), f.Y(100));
    b.MouseUp(mbRight, 0, f.X(150), f.Y(100));
    EXPECT_TRUE(seen.midpoint);
    EXPECT_TRUE(seen.rightButton);
    EXPECT_EQ(seen.hit, (Tpointdbl{150, 100}));
    // A row that takes the point ends the sub-mode; one that does not leaves it reading.
    EXPECT_EQ(b.FButonType, takes ? dtSenDel : dthitsuru);
    EXPECT_EQ(b.Hit_Switch, !takes);
    EXPECT_EQ(b.Dstart, takes ? (Tpointdbl{100, 100}) : (Tpointdbl{50, 100}));
  }
}

TEST(HandBack, RangeCopyContinuesAsAFreeCopyFromTheMidpoint) {
  GestureFixture f;
  TcadBox& b = *f.box;
  f.AddLine(50, 100, 150, 100);
  b.SwitchCommand(dthitsuru, Keep::Everything);
  b.FlgButonType = dtHaniCopy;
  b.Dstart = b.Dold = b.Kold = {50, 100};
  b.MouseDown(mbRight, ssRight, f.X(150), f.Y(100));
  b.MouseUp(mbRight, 0, f.X(150), f.Y(100));
  EXPECT_EQ(b.FButonType, dtCopyFree);
  EXPECT_EQ(b.Dstart, (Tpointdbl{100, 100}));
  EXPECT_EQ(b.Dold, (Tpointdbl{100, 100}));
  EXPECT_TRUE(b.P_Switch);
}

}  // namespace
}  // namespace kelvo
