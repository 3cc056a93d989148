// The range states through the canvas dispatch: the second click's button and Shift, the partial
// option, the parametric state, the turned range, the lone right click, drags and both-button
// drags dropping the first corner, and the range cancel.
#include "canvas/selection/range_handlers.h"
#include "canvas/preview_layer.h"
#include "canvas/selection/range_quad.h"
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

using test::SelectionFixture;
using test::SelLine;

// Not derived from ::testing::Test, so a plain TEST can build a fresh board for each row of a
// table and no mark, held corner or posted message passes from one case to the next.
struct RangeBoard : SelectionFixture {
  RangeBoard() {
    RegisterRangeHandlers(box->handlers());
    // Plain pixels, because whole screen images are compared for equality below, after a band has
    // been drawn and taken away.
    box->drawSettings.FDi2D_han = false;
    box->drawSettings.Color = 0x000000;
    box->drawSettings.FSentakucol = 0x0000FF;
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
    box->FDridoL1 = 10;
    box->FDridoL2 = 20;
  }
  int X(double x) { return box->WorldToPixelX(x); }
  int Y(double y) { return box->WorldToPixelY(y); }
  // The button follows from the shift state: ssRight presses the right button, anything else the
  // left, and Shift or Ctrl only ride along. Press and release fall on the same pixel, which keeps
  // this a click; the drag tests call MouseDown, MouseMove and MouseUp themselves.
  void Click(TShiftState held, double x, double y) {
    const TMouseButton button = (held & ssRight) ? mbRight : mbLeft;
    box->MouseMove(0, X(x), Y(y));
    box->MouseDown(button, held, X(x), Y(y));
    box->MouseUp(button, 0, X(x), Y(y));
  }
  // Notifications are deferred, so they must be run before they can be seen. The list is emptied
  // on the way out: each call reports only what was posted since the last one, and calling it
  // without looking at the result discards earlier messages.
  std::vector<int> Posted() {
    ports.RunDeferred();
    std::vector<int> codes;
    for (const auto& p : ports.posted) codes.push_back(p.second);
    ports.posted.clear();
    return codes;
  }
};

// One message exactly; a second one for the same click would fail the comparison too.
const std::vector<int> kNotified{kRangeChanged};
const std::vector<int> kSilent{};

TEST(RangeHandlers, SecondClickSelectsOrDeselectsByButtonShiftAndPartialOption) {
  struct Case {
    const char* what;
    Sbuttontype state;
    bool preselected;  // both lines selected before the range
    bool partialOption;
    TShiftState second;
    uint8_t inside, crossing;  // marks after the range
    bool paramet;
  };
  const Case cases[] = {
      {"left selects what lies inside", dtHani, false, false, ssLeft, 1, 0, false},
      {"Shift-left also takes what crosses", dtHaniCopy, false, false, ssLeft | ssShift, 1, 1, false},
      {"the partial option also takes what crosses", dtHaniMove, false, true, ssLeft, 1, 1, false},
      {"right deselects what lies inside", dtHani, true, false, ssRight, 0, 1, false},
      {"Shift-right also deselects what crosses", dtHanisunpo, true, false, ssRight | ssShift, 0, 0, false},
      {"the parametric state takes its own range", dtHaniParamet, false, false, ssLeft, 1, 1, true},
      {"a Ctrl second click does nothing", dtHani, false, false, ssLeft | ssCtrl, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RangeBoard b;
    // The range goes from (50, 150) to (150, 50). This line, x 80 to 120 at y 80, lies wholly in
    // it; the next one, x 80 to 220 at y 120, leaves through the side at x 150.
    const int32_t inside = b.Add(SelLine(80, 80, 120, 80));
    const int32_t crossing = b.Add(SelLine(80, 120, 220, 120));
    b.Ready();
    b.box->SwitchCommand(c.state, Keep::Everything);
    b.box->Fbubunhan = c.partialOption;
    if (c.preselected) {
      // With no first corner held, a right click toggles the line under the cursor, so two clicks
      // mark both lines.
      b.Click(ssRight, 100, 80);
      b.Click(ssRight, 100, 120);
      ASSERT_EQ(b.Flg(inside), 1);
      ASSERT_EQ(b.Flg(crossing), 1);
      // Drops the messages of the two toggles, so that the check at the end sees only those of the
      // range itself.
      b.Posted();
    }
    b.Click(ssLeft, 50, 150);
    EXPECT_TRUE(b.box->S_Switch);
    b.box->MouseMove(0, b.X(150), b.Y(50));
    b.Click(c.second, 150, 50);
    EXPECT_EQ(b.Flg(inside), c.inside);
    // Compared only as marked or not marked, while the inside line must have the exact mark value.
    EXPECT_EQ(b.Flg(crossing) == 1, c.crossing == 1);
    EXPECT_EQ(b.box->Paramet_Han, c.paramet);
    if (c.second & ssCtrl) {
      EXPECT_TRUE(b.box->S_Switch);  // the corner is still held
      EXPECT_EQ(b.Posted(), kSilent);
    } else {
      EXPECT_FALSE(b.box->S_Switch);
      EXPECT_EQ(b.box->T_button, none);
      // The expected message depends on the highlight flag and not on the marks: where a
      // deselecting range leaves both lines unmarked, one message is still due if the flag is set.
      EXPECT_EQ(b.Posted(), b.box->FHaniAka_Cyu ? kNotified : kSilent);
    }
  }
}

TEST(RangeHandlers, LoneRightClickTogglesAndNotifiesOnlyWhenSomethingToggled) {
  RangeBoard b;
  const int32_t line = b.Add(SelLine(20, 100, 200, 100));
  b.Ready();
  b.box->SwitchCommand(dtHaniCopy, Keep::Everything);
  // The line lies at y 100, so this click is 100 units away from it and finds nothing.
  b.Click(ssRight, 150, 200);  // empty paper
  EXPECT_EQ(b.Flg(line), 0);
  EXPECT_EQ(b.Posted(), kSilent);
  b.Click(ssRight, 150, 100);
  EXPECT_EQ(b.Flg(line), 1);
  EXPECT_EQ(b.Posted(), kNotified);
  // Shift makes no difference to a lone right click: the same line toggles back, and taking a mark
  // away notifies just as setting one does.
  b.Click(ssRight | ssShift, 150, 100);
  EXPECT_EQ(b.Flg(line), 0);
  EXPECT_EQ(b.Posted(), kNotified);
  EXPECT_FALSE(b.box->S_Switch);
}

TEST(RangeHandlers, TurnedRangeIsTheRubberBandsRectangle) {
  RangeBoard b;
  // Corners (100, 60) and (160, 140) at 30 degrees: the turned rectangle has the other corners
  // C1 and C2 off the axis-parallel box.
  const RRangeQuad q = BuildRangeQuad(100, 60, 160, 140, 30);
  const double c1x = q.sides[1].x2, c1y = q.sides[1].y2;  // the corner after P2
  const double c2x = q.sides[3].x2, c2y = q.sides[3].y2;  // the corner after P1
  const auto towards = [](double ax, double ay, double bx, double by, double t) {
    return Tpointdbl{ax + (bx - ax) * t, ay + (by - ay) * t};
  };
  const Tpointdbl mid{130, 100};
  // Nine tenths of the way from the centre to each outer corner. C1 is about (179.6, 106.0), so
  // the first probe is near (174.7, 105.4); C2 is about (80.4, 94.0), which gives (85.3, 94.6).
  // Both have an x outside 100 to 160, so a range that ignored the angle would miss them.
  const Tpointdbl nearC1 = towards(mid.x, mid.y, c1x, c1y, 0.9), nearC2 = towards(mid.x, mid.y, c2x, c2y, 0.9);
  // A short line near each outer corner (inside the turned rectangle, outside the corners' box)
  // and one inside the corners' box but outside the turned rectangle.
  const int32_t a = b.Add(SelLine(nearC1.x - 1, nearC1.y, nearC1.x + 1, nearC1.y));
  const int32_t c = b.Add(SelLine(nearC2.x - 1, nearC2.y, nearC2.x + 1, nearC2.y));
  // Inside the corners' box, but measured from (100, 60) across the 30 degree direction it lies
  // about 24 units on the wrong side, so only a range that ignored the angle would take it.
  const int32_t out = b.Add(SelLine(156, 64, 158, 64));
  b.Ready();
  b.box->SwitchCommand(dtHani, Keep::Everything);
  // Must equal the angle given to BuildRangeQuad above, since the probe lines were placed for that
  // rectangle.
  b.box->SunPo.Zikukaku = 30;
  struct Band {
    double x1, y1, x2, y2, angle;
  };
  std::vector<Band> bands;
  // The drawing hook is copied before it is replaced: the recorder below still has to call it, or
  // no band would reach the screen.
  auto draw = b.box->figures.BoxSenTod;
  b.box->figures.BoxSenTod = [&](TcadBox& t, double x1, double y1, double x2, double y2, double k, uint8_t typ) {
    bands.push_back({x1, y1, x2, y2, k});
    draw(t, x1, y1, x2, y2, k, typ);
  };
  b.Click(ssLeft, 100, 60);
  b.box->MouseMove(0, b.X(160), b.Y(140));
  ASSERT_FALSE(bands.empty());
  const Band shown = bands.back();
  b.Click(ssLeft, 160, 140);
  // The mouse delivers whole pixels, so the corner is compared with the band as recorded and not
  // with the requested (160, 140). Equality is exact: the range must use the very numbers the user
  // saw drawn.
  EXPECT_EQ(b.box->Kold.x, shown.x2);
  EXPECT_EQ(b.box->Kold.y, shown.y2);
  EXPECT_EQ(b.box->Dstart.x, shown.x1);
  EXPECT_EQ(shown.angle, 30);
  EXPECT_EQ(b.Flg(a), 1);
  EXPECT_EQ(b.Flg(c), 1);
  EXPECT_EQ(b.Flg(out), 0);
  // The band was taken away by drawing the same rectangle again.
  ASSERT_GE(bands.size(), 2u);
  EXPECT_EQ(bands.back().x2, shown.x2);
  EXPECT_EQ(bands.back().y2, shown.y2);
}

TEST(RangeHandlers, DragsDropTheFirstCornerWithoutSelecting) {
  {
    SCOPED_TRACE("a one-button drag becomes the box gesture");
    RangeBoard b;
    const int32_t line = b.Add(SelLine(80, 80, 120, 80));
    b.Ready();
    b.box->SwitchCommand(dtHani, Keep::Everything);
    const QImage clean = ShownImage(*b.box);
    b.Click(ssLeft, 50, 150);
    b.box->MouseMove(0, b.X(150), b.Y(50));
    EXPECT_NE(ShownImage(*b.box), clean);  // the band is on the screen
    b.box->MouseDown(mbLeft, ssLeft, b.X(150), b.Y(50));
    // Moving 50 units with the button held turns the press into a drag, and the corner and its
    // band must be gone at this move, before the button is released.
    b.box->MouseMove(ssLeft, b.X(200), b.Y(50));
    EXPECT_FALSE(b.box->S_Switch);
    EXPECT_EQ(ShownImage(*b.box), clean);  // the band went with the corner
    b.box->MouseUp(mbLeft, 0, b.X(200), b.Y(50));
    EXPECT_EQ(b.box->FButonType, dtDraggu);
    // The interrupted range state is kept here while the drag is the current state.
    EXPECT_EQ(b.box->FlgButonType, dtHani);
    // The line lies between the two corners, so a range completed by mistake would have marked it.
    EXPECT_EQ(b.Flg(line), 0);
  }
  {
    SCOPED_TRACE("a both-button view drag");
    RangeBoard b;
    const int32_t line = b.Add(SelLine(80, 80, 120, 80));
    b.Ready();
    b.box->SwitchCommand(dtHani, Keep::Everything);
    b.Click(ssLeft, 50, 150);
    b.box->MouseMove(0, b.X(150), b.Y(50));
    // The both-button drag is set up by hand and the release handler called directly, which tests
    // its branch without depending on how the canvas recognises the two buttons.
    b.box->M_button = Move;
    b.box->S_button = L;
    b.box->handlers().Release(*b.box, dtHani, 0, 150, 50);
    EXPECT_FALSE(b.box->S_Switch);
    EXPECT_TRUE(b.box->P_Switch);
    EXPECT_EQ(b.box->S_button, none);
    EXPECT_EQ(b.Flg(line), 0);
  }
}

TEST(RangeHandlers, RangeCancelActsOnlyInItsStates) {
  struct Case {
    const char* what;
    Sbuttontype state;
    bool acts;
  };
  const Case cases[] = {
      {"range state", dtHani, true},
      {"copy-buffer state", dtCopyFree, true},
      {"stored-shape state", dtZukeiHozon, true},
      {"a drawing command", dtSen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RangeBoard b;
    const int32_t line = b.Add(SelLine(80, 80, 120, 80));
    b.Ready();
    b.box->SwitchCommand(dtHani, Keep::Everything);
    b.Click(ssRight, 100, 80);  // selected
    const QImage selected = ShownImage(*b.box);
    b.Click(ssLeft, 50, 150);
    b.box->MouseMove(0, b.X(150), b.Y(50));
    // Switching with everything kept carries the selected line, the held corner and the band into
    // the state under test, so the rows differ in the state alone.
    b.box->SwitchCommand(c.state, Keep::Everything);
    Hani_Esc(*b.box, false);
    EXPECT_EQ(b.box->S_Switch, !c.acts);
    EXPECT_EQ(b.box->FHaniAka_Cyu, !c.acts);
    // A cancel that acts turns mark 1 into 10, the previous range; otherwise the line stays
    // selected.
    EXPECT_EQ(b.Flg(line), c.acts ? 10 : 1);
    if (c.acts) {
      EXPECT_NE(ShownImage(*b.box), selected);  // band gone and the line in its own colour
    }
  }
  {
    SCOPED_TRACE("the canvas cancel runs it for a range state and keeps nothing held");
    RangeBoard b;
    b.Add(SelLine(80, 80, 120, 80));
    b.Ready();
    b.box->SwitchCommand(dtHani, Keep::Everything);
    // Nothing is selected in this block, so the cancel must bring back exactly this picture.
    const QImage clean = ShownImage(*b.box);
    b.Click(ssLeft, 50, 150);
    b.box->MouseMove(0, b.X(150), b.Y(50));
    b.box->All_Esc(true);
    EXPECT_EQ(ShownImage(*b.box), clean);
    EXPECT_FALSE(b.box->S_Switch);
  }
}

}  // namespace
}  // namespace kelvo
