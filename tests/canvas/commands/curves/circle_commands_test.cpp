// The circle commands clicked through the canvas dispatch: free circles and ellipses, arcs whose
// side follows the cursor, semicircles, three-point arcs, fixed circles and fixed-radius arcs,
// their messages, undo steps, the balance of their previews and the cancel that erases them.
#include "canvas/commands/curves/circle_commands.h"
#include "canvas/preview_layer.h"
#include "canvas/panel_notifications.h"
#include "canvas/commands/xor_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

struct Board : test::XorBoard {
  Board() {
    box->SunPo.En_henpei = 1;
    box->SunPo.En_katamuki = 0;
  }
  const Rdata* LastCircle() {
    const auto& f = Elements();
    return !f.empty() && f.back().ztyp == Dren ? &f.back() : nullptr;
  }
  size_t Circles() {
    size_t n = 0;
    for (const Rdata& d : Elements()) n += d.ztyp == Dren;
    return n;
  }
  // A move to the point at `deg` degrees, distance `r` from the origin.
  void MoveAt(double deg, double r = 10) { Move(r * std::cos(deg * M_PI / 180), r * std::sin(deg * M_PI / 180)); }
};

void ExpectArc(const Rdata* d, double x, double y, double r, double s, double e) {
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->ex1, x, 1e-9);
  EXPECT_NEAR(d->ey1, y, 1e-9);
  EXPECT_NEAR(d->r, r, 1e-9);
  EXPECT_NEAR(d->kaisikaku, s, 1e-6);
  EXPECT_NEAR(d->syurokaku, e, 1e-6);
}

// Implicit value of the tilted ellipse at (x, y): 1 on the curve.
double EllipseValue(const Rdata& d, double x, double y) {
  const double k = -d.katamuki * M_PI / 180;
  const double lx = (x - d.ex1) * std::cos(k) - (y - d.ey1) * std::sin(k);
  const double ly = (x - d.ex1) * std::sin(k) + (y - d.ey1) * std::cos(k);
  const double ry = d.r * d.henpei;
  return lx * lx / (d.r * d.r) + ly * ly / (ry * ry);
}

TEST(FreeCircle, CirclesAndEllipsesPassThroughTheRadiusPoint) {
  struct Case {
    double henpei, tilt;
  };
  for (const Case& k : {Case{1, 0}, Case{0.5, 30}, Case{2, -70}}) {
    Board b;
    b.Start(dtEnFree);
    b.box->SunPo.En_henpei = k.henpei;
    b.box->SunPo.En_katamuki = k.tilt;
    b.Move(10, 10);
    EXPECT_EQ(b.Prompt(), QStringLiteral("円中心点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
    b.Click(10, 10);
    b.Move(30, 20);
    EXPECT_EQ(b.Prompt(), QStringLiteral("円半径点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
    b.Click(40, 25);
    const Rdata* d = b.LastCircle();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(EllipseValue(*d, 40, 25), 1, 1e-9) << k.henpei;
    EXPECT_EQ(d->henpei, k.henpei);
    EXPECT_NEAR(d->katamuki, k.tilt < 0 ? k.tilt + 360 : k.tilt, 1e-12);
    EXPECT_TRUE(b.xor_.Balanced());
    b.Move(0, 0);
    EXPECT_EQ(b.Prompt(), QStringLiteral("円中心点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
  }
}

TEST(FreeCircle, AFreeSecondPointOnTheCentreGivesRadiusZeroAReadOneIsRefused) {
  Board b;
  b.AddLine(20, 20, 60, 20);
  b.Start(dtEnFree);
  b.Click(21, 21, 16);  // the centre read (a read takes no point exactly under the cursor)
  b.Click(19, 21, 16);  // the same point read again
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("1点目と同一です")));
  EXPECT_EQ(b.Circles(), 0u);
  EXPECT_TRUE(b.box->S_Switch);  // still waiting for the radius point
  b.Click(20, 20);                // a free point there is taken
  ExpectArc(b.LastCircle(), 20, 20, 0, 0, 0);
}

TEST(ArcByPoints, TheSideFollowsTheWayTheCursorLeftTheStart) {
  struct Case {
    const char* what;
    std::vector<double> path;  // cursor directions after the start point
    double s, e;
  };
  const Case cases[] = {
      {"counter-clockwise through 3", {3, 45, 90}, 0, 90},
      {"clockwise through 357", {357, 300, 200, 90}, 90, 0},
      {"back within 7 turns it again", {357, 300, 200, 120, 30, 3, 90}, 0, 90},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Board b;
    b.Start(dtEnko);
    b.Click(0, 0);
    b.Click(10, 0);
    for (double a : k.path) b.MoveAt(a);
    b.Click(0, 25);  // the end point fixes only the end angle
    ExpectArc(b.LastCircle(), 0, 0, 10, k.s, k.e);
    EXPECT_TRUE(b.xor_.Balanced());
    EXPECT_EQ(b.box->FB_Switch, _off);
  }
}

TEST(ArcByPoints, AStartAt357TakesTheSideAcrossTheSeam) {
  struct Case {
    double from, to;
    bool ccw;
  };
  for (const Case& k : {Case{340, 2, true}, Case{20, 352, false}}) {
    Board b;
    b.Start(dtEnko);
    b.Click(0, 0);
    b.Click(100 * std::cos(357 * M_PI / 180), 100 * std::sin(357 * M_PI / 180));
    b.MoveAt(k.from, 100);
    b.MoveAt(k.to, 100);
    EXPECT_EQ(b.box->en_han1, k.ccw) << k.from << " " << k.to;
  }
}

TEST(ArcByPoints, AReadSecondPointOnTheCentreIsRefusedAndAHitIsSaid) {
  Board b;
  b.AddLine(0, 0, 20, 0);
  b.Start(dtEnko);
  b.Click(1, 1, 16);
  b.Click(1, -1, 16);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("1点目と同一です")));
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(21, 1, 16);
  EXPECT_EQ(b.Prompt(), QStringLiteral("点ヒット"));
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_EQ(b.box->SunPo.En_r, 20);
}

TEST(Semicircle, TheHalfOnTheCursorsSideAndBothButtonsTakeNothing) {
  for (const bool above : {true, false}) {
    Board b;
    b.Start(dthanEn);
    b.Click(0, 0);
    b.Click(10, 0);
    b.Move(5, above ? 4 : -4);
    b.Move(6, above ? 3 : -3);
    b.Click(6, above ? 3 : -3);
    ExpectArc(b.LastCircle(), 5, 0, 5, above ? 0 : 180, above ? 180 : 0);
    EXPECT_TRUE(b.xor_.Balanced());
  }
  Board b;
  b.Start(dthanEn);
  b.Move(0, 0);
  b.box->MouseDown(mbLeft, ssLeft | ssRight, b.Px(0), b.Py(0));
  b.box->MouseUp(mbLeft, 0, b.Px(0), b.Py(0));
  EXPECT_EQ(b.box->FB_Switch, _off);
}

TEST(ThreePointArc, ArcsThroughThreePointsAndTheRefusals) {
  struct Case {
    Tpointdbl p3;
    double s, e;
  };
  for (const Case& k : {Case{{-10, 0}, 90, 0}, Case{{6, 8}, 0, 90}}) {
    Board b;
    b.Start(dtEn3ten);
    b.Move(10, 0);
    EXPECT_EQ(b.Prompt(), QStringLiteral("1点目指示    [左クリック（自由）：右クリック（点読取り）]"));
    b.Click(10, 0);
    b.Move(0, 10);
    EXPECT_EQ(b.Prompt(), QStringLiteral("2点目指示    [左クリック（自由）：右クリック（点読取り）]"));
    b.Click(0, 10);
    b.Move(3, 3);
    EXPECT_EQ(b.Prompt(), QStringLiteral("3点目指示    [左クリック：（自由）  右クリック：（点読取り）]"));
    b.Click(k.p3.x, k.p3.y);
    ExpectArc(b.LastCircle(), 0, 0, 10, k.s, k.e);
    EXPECT_TRUE(b.xor_.Balanced());
  }
  // Three points on a line: nothing is drawn or stored and the third point is still awaited.
  Board b;
  b.AddLine(0, 0, 30, 0);
  b.Start(dtEn3ten);
  b.Click(1, 1, 16);
  b.Click(1, -1, 16);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("1.2点目と同一点です")));
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(31, 1, 16);
  b.Click(15, 0);
  EXPECT_EQ(b.Circles(), 0u);
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_EQ(b.Prompt(), QStringLiteral("3点を通る円弧がありません"));
  EXPECT_TRUE(b.xor_.Balanced());
  b.Click(15, 15);
  EXPECT_EQ(b.Circles(), 1u);
}

TEST(FixedCircle, ReferencePointsSizeInRealLengthAndTheNotification) {
  struct Case {
    uint8_t kiten;
    double cx;
  };
  for (const Case& k : {Case{0, 20}, Case{3, 30}}) {
    Board b;
    b.box->FGrupe_Scale().fill(100.0);
    b.Start(dtEnKotei);
    b.box->SunPo.En_r = 1000;
    b.box->SunPo.E_kiten = k.kiten;
    b.Move(20, 5);
    EXPECT_EQ(b.Prompt(), QStringLiteral("点指示    [左クリック：（自由）  右クリック：（点読取り）]"));
    b.Click(20, 5);
    ExpectArc(b.LastCircle(), k.cx, 5, 10, 0, 0);
    b.Click(-50, 5);
    b.Click(-80, 5);
    EXPECT_EQ(b.Circles(), 3u);
    EXPECT_EQ(b.box->FButonType, dtEnKotei);
    EXPECT_EQ(b.Posted(), (std::vector<int>{panel_note::kStepDone, panel_note::kStepDone, panel_note::kStepDone}));
    b.Move(0, 0);
    EXPECT_FALSE(b.box->P_Switch);  // a new preview shows
    b.box->All_Esc(false);
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

TEST(FixedRadiusArc, TheSideFollowsTheCursorAndAClickWithoutMoveCommits) {
  struct Case {
    double first, then, s, e;
  };
  for (const Case& k : {Case{3, 90, 0, 90}, Case{357, 270, 270, 0}}) {
    Board b;
    b.box->FGrupe_Scale().fill(100.0);
    b.Start(dtEnkoKotei);
    b.box->SunPo.En_r = 500;
    b.Click(0, 0);
    b.Click(10, 0);
    b.MoveAt(k.first);
    b.MoveAt(k.then);
    b.Click(10 * std::cos(k.then * M_PI / 180), 10 * std::sin(k.then * M_PI / 180));
    ExpectArc(b.LastCircle(), 0, 0, 5, k.s, k.e);
    EXPECT_TRUE(b.xor_.Balanced());
  }
  Board b;
  b.Start(dtEnkoKotei);
  b.box->SunPo.En_r = 5;
  b.Click(0, 0);
  b.box->MouseDown(mbLeft, ssLeft, b.Px(10), b.Py(0));
  b.box->MouseUp(mbLeft, 0, b.Px(10), b.Py(0));
  b.box->MouseDown(mbLeft, ssLeft, b.Px(0), b.Py(10));
  b.box->MouseUp(mbLeft, 0, b.Px(0), b.Py(10));
  ExpectArc(b.LastCircle(), 0, 0, 5, 0, 90);
  EXPECT_EQ(b.xor_.Drawn(), 0);
}

TEST(FixedRadiusArc, AMissedFirstReadSaysSo) {
  Board b;
  b.Start(dtEnkoKotei);
  b.Click(100, 100, 16);
  EXPECT_TRUE(b.CanvasSaid(QStringLiteral("点なし")));
  EXPECT_EQ(b.box->FB_Switch, _off);
}

// Each figure is one undo step; undo removes exactly it and the second undo restores it.
TEST(CircleCommands, OneUndoStepPerFigure) {
  Board b;
  b.Start(dtEnFree);
  b.Click(0, 0);
  b.Click(10, 0);
  const auto one = test::ElementBytes(b.box->MyDraw1());
  b.Click(50, 50);
  b.Click(60, 50);
  const auto two = test::ElementBytes(b.box->MyDraw1());
  ASSERT_EQ(two.size(), 2u);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), one);
  Undo2(*b.box);
  EXPECT_EQ(test::ElementBytes(b.box->MyDraw1()), two);
}

// A preview shown and cancelled leaves the image bit for bit as it was, and equal to a redraw;
// the arc's cancel no longer paints over the drawing under it.
TEST(CircleCommands, CancelLeavesTheImageAsARedrawWouldDrawIt) {
  for (const Sbuttontype s : {dtEnFree, dtEnko, dthanEn, dtEn3ten, dtEnKotei, dtEnkoKotei}) {
    SCOPED_TRACE(StateName(s));
    Board b;
    b.box->drawSettings.FDi2D_han = false;
    b.AddLine(-100, 0, 100, 0);
    b.box->SunPo.En_r = 10;
    b.box->Drawit(true, true);
    const QImage before = ShownImage(*b.box).copy();
    b.Start(s);
    b.box->Drawit(true, true);
    // The clicks up to the step that previews: the free circle's centre, the others' two points.
    const int clicks = s == dtEnKotei ? 0 : s == dtEnFree ? 1 : 2;
    for (int i = 0; i < clicks; ++i) {
      b.Move(10 * i, 0);
      b.box->MouseDown(mbLeft, ssLeft, b.Px(10 * i), b.Py(0));
      b.box->MouseUp(mbLeft, 0, b.Px(10 * i), b.Py(0));
    }
    b.Move(0, 10);
    b.Move(-3, 8);
    EXPECT_FALSE(b.box->P_Switch);
    EXPECT_FALSE(ShownImage(*b.box) == before);
    b.box->All_Esc(false);
    EXPECT_TRUE(b.xor_.Balanced());
    EXPECT_TRUE(ShownImage(*b.box) == before);
  }
}

// The final figure is drawn on the plain context, or on the antialiased one when the canvas draws
// with it: only then do blended pixels appear.
TEST(CircleCommands, TheFinalFigureFollowsTheCanvasContext) {
  for (const bool smooth : {false, true}) {
    Board b;
    // Smoothing on the antialiased back end, as the redraw draws it.
    b.box->drawSettings.FDi2D_han = smooth;
    b.box->drawSettings.FDi2Dsai_han = smooth;
    b.box->image().fill(0);
    b.Start(dtEnFree);
    b.Click(0, 0);
    b.Click(37, 23);
    const uint32_t pen = b.box->Pen_color()[5] & 0xFFFFFF;
    int blended = 0, inked = 0;
    const QImage& img = ShownImage(*b.box);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const uint32_t p = img.pixel(x, y) & 0xFFFFFF;
        if (p == 0) continue;
        ++inked;
        // The pen colour is 0x00BBGGRR, the image 0xRRGGBB.
        const uint32_t rgb = ((pen & 0xFF) << 16) | (pen & 0xFF00) | ((pen >> 16) & 0xFF);
        if (p != rgb) ++blended;
      }
    EXPECT_GT(inked, 100) << smooth;
    if (smooth) {
      EXPECT_GT(blended, 0);
    } else {
      EXPECT_EQ(blended, 0);
    }
  }
}

// A press with another button combination repeats the kind of the press before it; after a
// commit, which voids the kind, it does nothing.
TEST(CircleCommands, OtherButtonsRepeatThePressBefore) {
  Board b;
  b.Start(dtEnko);
  b.Click(0, 0);
  b.Move(10, 0);
  b.box->MouseDown(mbMiddle, ssMiddle, b.Px(10), b.Py(0));
  b.box->MouseUp(mbMiddle, 0, b.Px(10), b.Py(0));
  EXPECT_EQ(b.box->FB_Switch, on2);
  b.MoveAt(45);
  b.Click(0, 10);
  ASSERT_EQ(b.Circles(), 1u);
  b.box->MouseDown(mbMiddle, ssMiddle, b.Px(5), b.Py(5));
  b.box->MouseUp(mbMiddle, 0, b.Px(5), b.Py(5));
  EXPECT_EQ(b.box->FB_Switch, _off);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The pointer leaving the canvas right after a placement leaves the placed circle alone.
TEST(FixedCircle, LeavingTheCanvasAfterAPlacementKeepsThePlacedCircle) {
  Board b;
  b.box->drawSettings.FDi2D_han = false;
  b.Start(dtEnKotei);
  b.box->SunPo.En_r = 20;
  b.Click(30, 30);
  const QImage placed = ShownImage(*b.box).copy();
  b.box->HideRubberBand();
  EXPECT_TRUE(ShownImage(*b.box) == placed);
  b.Move(60, 60);  // back in: a new preview, taken off again by the next leave
  b.box->CMMouseEnter();
  b.box->HideRubberBand();
  EXPECT_TRUE(b.xor_.Balanced());
}

}  // namespace
}  // namespace kelvo
