// The line distance and the angle measurement driven through the canvas dispatch: distances to
// the infinite line in real and paper lengths with their 3-decimal cut, lines only at the first
// click, the resumed command; angles in both senses, refused and accepted end points, the arc
// erased again, and the hand-back to the free copy.
#include "canvas/commands/dimensions/distance_angle_commands.h"

#include "canvas/panel_notifications.h"
#include "canvas/commands/command_board.h"
#include "support/qstring_print.h"
#include "canvas/commands/xor_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvo {
namespace {

using test::CommandBoard;
using test::XorLedger;

constexpr TShiftState kRight = 16;

struct MeasuringBoard : CommandBoard {
  XorLedger ledger;
  MeasuringBoard() {
    ledger.Attach(*box);
    box->MyDraw1().FRead_Check.fill(2);  // every layer may be read
  }
  ~MeasuringBoard() { box->InstallDefaultFigures(); }  // the ledger goes before the canvas
  void AddLine(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen, d.typ = 1, d.col = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->Paint_original(false);  // the snap reads what the view shows
  }
  void AddCircle(double cx, double cy, double r) {
    Rdata d;
    d.ztyp = Dren, d.typ = 1, d.col = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1, d.kaisikaku = 0, d.syurokaku = 360;
    box->MyDraw1().data_add(d);
    box->MyDraw1().Dcls();
    box->Paint_original(false);  // the snap reads what the view shows
  }
  int Notes() {
    const std::vector<int> p = Posted();
    return static_cast<int>(std::count(p.begin(), p.end(), static_cast<int>(panel_note::kValueRead)));
  }
  // The distance command interrupting the parallel line.
  void StartDistance() {
    Start(dtFukusen);
    box->dtcommand_Stock(dtSenkankaku);
  }
};

TEST(LineDistance, ToTheInfiniteLineByScaleAndPaperAndThenTheCommandResumes) {
  struct Row {
    double y2;  // end of the line x = -148 from (-148, -190), away from the sheet's edges
    double scale;
    bool paper;
    double want;
  };
  const Row rows[] = {
      {-50, 10, false, 300},
      {-140, 10, false, 300},  // the point lies beyond the line's end: still the perpendicular
      {-50, 10, true, 30},
      {-50, 2.99999999 / 30, false, 3.0},  // cut to 3 decimals, kept from dropping to 2.999
      {-50, 2.9994 / 30, false, 2.999},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.want);
    MeasuringBoard f;
    f.box->FGrupe_Scale().fill(r.scale);
    f.box->SunPo.fukusen_zusun = r.paper;
    f.AddLine(-148, -190, -148, r.y2);
    f.AddLine(-118, -93, -60, -93);  // its end is the point read, 30 from the line
    f.StartDistance();
    f.Click(-148, -170);
    EXPECT_EQ(f.box->FB_Switch, on1);
    f.Click(-117, -92, kRight);  // a read takes no point exactly under the cursor
    EXPECT_DOUBLE_EQ(f.box->SunPo.FukuSun, r.want);
    EXPECT_EQ(f.box->FButonType, dtFukusen);
    EXPECT_EQ(f.box->FB_Switch, _off);
    EXPECT_EQ(f.Notes(), 1);
  }
}

TEST(LineDistance, ArcsAtTheFirstClickAndFreeSecondPointsAreRefused) {
  MeasuringBoard f;
  f.AddCircle(-150, -50, 30);
  f.AddLine(-250, -150, -50, -150);
  f.StartDistance();
  f.Click(-120, -50);  // a circle is no line
  EXPECT_EQ(f.box->FB_Switch, _off);
  f.Click(-200, -150);
  EXPECT_EQ(f.box->FB_Switch, on1);
  f.Click(-120, -100);  // a free second point takes nothing
  f.Click(-230, -100, kRight);  // nothing to read there
  EXPECT_EQ(f.box->FButonType, dtSenkankaku);
  EXPECT_EQ(f.Notes(), 0);
  f.Click(-121, -50, kRight);  // on the circle: its centre
  EXPECT_DOUBLE_EQ(f.box->SunPo.FukuSun, 100);
}

TEST(LineDistance, ALineTooShortForAFootIsRefusedAndTheStepStays) {
  MeasuringBoard f;
  f.AddLine(-150, -150, -150 + 5e-7, -150 + 5e-7);  // oblique, squared length below 1e-12
  f.AddLine(-100, -100, -60, -100);
  f.StartDistance();
  f.Click(-150, -150);
  ASSERT_EQ(f.box->FB_Switch, on1);
  f.box->SunPo.FukuSun = 7;
  f.Click(-99, -99, kRight);
  EXPECT_EQ(f.box->SunPo.FukuSun, 7);
  EXPECT_EQ(f.box->FButonType, dtSenkankaku);
  EXPECT_EQ(f.box->FB_Switch, on1);
  EXPECT_EQ(f.Notes(), 0);
}

TEST(AngleMeasurement, SenseFollowsTheCursorAndTheArcIsErased) {
  struct Row {
    std::vector<Tpointdbl> path;  // cursor moves after the start point
    const char* want;
  };
  const Row rows[] = {
      {{{70, 70}, {0, 100}}, "90.000"},
      {{{100, -3}, {0, -100}, {-100, 0}, {0, 100}}, "-270.000"},  // clockwise first: the long way
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.want);
    MeasuringBoard f;
    f.Start(dtKakudoSokutei);
    f.Click(0, 0);
    f.Click(100, 0);
    for (const Tpointdbl& p : r.path) f.Move(p.x, p.y);
    f.Click(0, 100);
    EXPECT_EQ(f.box->SunPo.MoziRetu, QString::fromLatin1(r.want));
    EXPECT_EQ(f.box->FB_Switch, _off);
    EXPECT_EQ(f.Notes(), 1);
    EXPECT_GT(f.ledger.Drawn(), 0);
    EXPECT_TRUE(f.ledger.Balanced());
  }
}

TEST(AngleMeasurement, ReadEndPointOnTheOriginIsRefusedAFreeOneAccepted) {
  MeasuringBoard f;
  f.AddLine(-150, -100, -50, -100);  // away from the sheet's edges
  f.Start(dtKakudoSokutei);
  f.Click(-149, -99, kRight);  // reads take the ends near the cursor
  f.Click(-51, -99, kRight);
  EXPECT_EQ(f.box->FB_Switch, on2);
  f.Click(-149, -101, kRight);  // "同一点"
  EXPECT_EQ(f.box->FB_Switch, on2);
  EXPECT_EQ(f.Notes(), 0);
  f.Click(-150, -100);
  EXPECT_EQ(f.box->FB_Switch, _off);
  EXPECT_EQ(f.Notes(), 1);
  EXPECT_TRUE(f.ledger.Balanced());
}

TEST(AngleMeasurement, EscErasesTheArc) {
  MeasuringBoard f;
  f.Start(dtKakudoSokutei);
  f.Click(0, 0);
  f.Click(100, 0);
  f.Move(50, 50);
  EXPECT_FALSE(f.ledger.Balanced());
  f.box->All_Esc(false);
  EXPECT_TRUE(f.ledger.Balanced());
}

TEST(AngleMeasurement, HandsTheAngleBackToTheFreeCopy) {
  MeasuringBoard f;
  f.Start(dtCopyFree);
  f.box->dtcommand_Stock(dtKakudoSokutei);
  f.Click(0, 0);
  f.Click(100, 0);
  f.Move(70, 70);
  f.Click(0, 100);
  EXPECT_EQ(f.box->FButonType, dtCopyFree);
  EXPECT_DOUBLE_EQ(f.box->SunPo.H_kakudo, 90);
  EXPECT_EQ(f.box->FB_Switch, on1);
  EXPECT_EQ(f.Notes(), 1);
}

}  // namespace
}  // namespace kelvo
